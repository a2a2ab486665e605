// The response graph: band expansion and its limits per graph type, the file and copies,
// values offline through a real module and online through parameter proxies handed out by the
// proxy manager, remapping, and proxies let go on clearing and destruction.
#include "ZControlTestSupport.h"

#include "model/controls/ZControlGraphComponent.h"
#include "model/modules/ZDSPComponentEditingAttributes.h"
#include "model/modules/ZModulePreset.h"

#include <set>

using namespace zcontrol;

namespace
{
constexpr ZorvanObjectID C_graphID = 112010;

std::unique_ptr<ZControlGraphComponent> makeGraph()
{
    // Definitions must be loaded before parameters are made for the graph, since role definitions
    // are looked up among them.
    zdsp::loadBuiltInDefinitions();
    return std::unique_ptr<ZControlGraphComponent>(
        dynamic_cast<ZControlGraphComponent*>(ZBaseObject::ZcreateObject(C_graphID, nullptr, nullptr)));
}

// A binding of the gain module: gain (parameter 1) for the gain role, mute (2) for the others;
// the fixed roles take their fixed IDs.
std::unique_ptr<ZControlGraphID> binding(int type, int bands, int storedType = -1)
{
    auto graph = std::make_unique<ZControlGraphID>();
    // storedType lets a test put one type's number into a binding laid out for another; by default
    // the two agree.
    graph->graphType = storedType < 0 ? type : storedType;
    graph->moduleID = 1;
    graph->moduleDefinitionName = C_gainName;
    // A zero in the role table means the type does not use that role, and its parameter ID is left
    // as constructed.
    for (int r = 0; r < ZControlGraphID::C_numOfNamedParam; ++r)
        if (ZControlGraphID::C_graphTypeValueParam[type][r] != 0)
            graph->paramID[r] = (juce::int16)(r == 0 ? 1 : 2);
    // Roles after the named ones do not take a caller's choice: their IDs come from a table
    // indexed from the first fixed role.
    for (int r = ZControlGraphID::C_numOfNamedParam; r < ZControlGraphID::C_numOfParam; ++r)
        if (ZControlGraphID::C_graphTypeValueParam[type][r] != 0)
            graph->paramID[r] = ZControlGraphID::C_fixedParamID[r - ZControlGraphID::C_numOfNamedParam];
    graph->numOfBand = (juce::uint8) bands;
    return graph;
}

// A graph anchored on the gain module of the given device, with bindings of (type, bands).
std::unique_ptr<ZControlGraphComponent> boundGraph(const std::vector<std::pair<int, int>>& bindings,
                                                   juce::uint64 device = 0)
{
    auto graph = makeGraph();
    // The anchor has to be in place before expansion, which takes device and channel from it and
    // binds nothing without one.
    graph->ZaddDSPParameter(gainParameter(0, 1, device));
    for (const auto& [type, bands] : bindings)
    {
        // Setting a binding only stores it. The per-band parameters appear when the type is
        // expanded or the number of bands is set.
        graph->ZsetControlGraphID((size_t) type, binding(type, bands));
        graph->zexpandDSPParameterBasedOnBand(type);
    }
    return graph;
}

// Registers itself for its whole lifetime and records the types in the order they are reported. It
// must be declared after the graph, so that it is destroyed first and can still unregister.
struct GraphListener : ZControlGraphComponentListener
{
    explicit GraphListener(ZControlGraphComponent& g) : graph(g) { graph.ZaddGraphListener(this); }
    ~GraphListener() override { graph.ZremoveGraphListener(this); }
    void ZcontrolGraphComponentValueChangedHandler(ZBaseObject*, ZorvanControlGraphType type) override
    {
        types.push_back((int) type);
    }
    ZControlGraphComponent& graph;
    std::vector<int> types;
};

std::vector<int> usedRoles(int type)
{
    std::vector<int> roles;
    for (int r = 0; r < ZControlGraphID::C_numOfParam; ++r)
        if (ZControlGraphID::C_graphTypeValueParam[type][r] != 0)
            roles.push_back(r);
    return roles;
}

// A set, because one proxy can serve several bands and types. Its size can therefore be smaller
// than the graph's count of attached proxies, which counts one per band shown.
std::set<ZDSPProxy*> proxiesOf(const ZControlGraphComponent& graph)
{
    std::set<ZDSPProxy*> found;
    for (int t = 0; t < 10; ++t)
        for (int r = 0; r < 12; ++r)
            for (int b = 0; b < graph.ZgetNumBands(t, r); ++b)
                if (auto* proxy = graph.ZgetBandProxy(t, r, b))
                    found.insert(proxy);
    return found;
}

void deliver(ZDSPProxy* proxy, const juce::var& value)
{
    // The status is set before the value arrives. Change messages travel through the message
    // queue, so it is pumped here and callers can check the result at once.
    proxy->ZsetProxyOnlineStatus(true);
    proxy->ZsetValueFromNetwork(value);
    ztest::pumpMessages();
}
} // namespace

TEST(ZControlGraphTest, BandCountsAreHeldToEachTypesLimits)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto graph = makeGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(graph->ZisOnline());
    graph->ZaddDSPParameter(gainParameter(0, 1));
    // Bindings are stored for all ten types without expanding them; setting the number of bands
    // below does that.
    for (int t = 0; t < 10; ++t)
        graph->ZsetControlGraphID((size_t) t, binding(t, 1));
    struct Case
    {
        unsigned char asked;
        std::array<int, 10> bands;
    };
    // Each type bends the request to its own limits. Type 0 takes 1 to 8 bands, types 1 to 6 stay
    // at 1, type 7 takes 10 to 31, and types 8 and 9 take 1 to 10. A request of 5 thus gives 5 for
    // type 0, 10 for type 7 and 5 for types 8 and 9, while 0 is raised to the lower limits.
    const Case cases[] = {
        {0, {1, 1, 1, 1, 1, 1, 1, 10, 1, 1}},     {5, {5, 1, 1, 1, 1, 1, 1, 10, 5, 5}},
        {15, {8, 1, 1, 1, 1, 1, 1, 15, 10, 10}},  {40, {8, 1, 1, 1, 1, 1, 1, 31, 10, 10}},
        {255, {8, 1, 1, 1, 1, 1, 1, 31, 10, 10}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.asked);
        graph->ZsetNumberOfFrequencyBand(c.asked);
        for (int t = 0; t < 10; ++t)
        {
            EXPECT_EQ(graph->ZgetBandCount(t), c.bands[(size_t) t]) << t;
            // The held count is put into the binding as well, not just into the graph. That is the
            // number that ends up in GRAPH_NUM_BAND.
            EXPECT_EQ(graph->ZgetControlGraphID((size_t) t)->numOfBand, c.bands[(size_t) t]) << t;
            for (int r = 0; r < 12; ++r)
            {
                const bool used = ZControlGraphID::C_graphTypeValueParam[t][r] != 0;
                // Roles a type does not use must have no bands at all, even after several changes
                // in a row.
                EXPECT_EQ(graph->ZgetNumBands(t, r), used ? c.bands[(size_t) t] : 0) << t << "/" << r;
            }
        }
    }
    EXPECT_FALSE(log.contains("NO Control Parameter"));
}

TEST(ZControlGraphTest, BandParametersTakeTheAnchorAndTheBinding)
{
    auto graph = makeGraph();
    auto anchor = gainParameter(0, 1, 0xABCD, ZORVAN_DSP_TYPE_TOLMAR, 3);
    anchor->ZsetDeviceProjectPermID(9);
    anchor->tolmarProcessType = ZTOLMAR_PROCESS_CONTROL;
    graph->ZaddDSPParameter(std::move(anchor));
    auto peq = binding(0, 5);
    // Differs from the usual module ID of 1, so that the band parameters can be seen to take the
    // module from the binding and not from the anchor.
    peq->moduleID = 42;
    graph->ZsetControlGraphID(0, std::move(peq));
    graph->ZsetControlGraphID(8, binding(8, 3));
    graph->zexpandDSPParameterBasedOnBand(0);
    graph->zexpandDSPParameterBasedOnBand(8);

    for (int r : usedRoles(0))
    {
        ASSERT_EQ(graph->ZgetNumBands(0, r), 5);
        for (int b = 0; b < 5; ++b)
        {
            auto* p = graph->ZgetBandParameter(0, r, b);
            EXPECT_EQ(p->ZgetDevicePhysicalID(), 0xABCDu);
            EXPECT_EQ(p->ZgetDeviceProjectPermID(), 9);
            EXPECT_EQ(p->ZgetModulePermID(), 42);
            EXPECT_EQ(p->ZgetModuleDefinitionName(), C_gainName);
            // Module type, device, family and process type come from the anchor; module ID, module
            // name and parameter IDs come from the binding.
            EXPECT_EQ(p->ZgetDSPModType(), 3);
            // The gain module keeps these values per channel: the anchor's channel.
            EXPECT_EQ(p->ZgetDSPChannelID(), 0);
            // The aux number is what sets one band apart from the next within a role.
            EXPECT_EQ(p->ZgetDSPAuxID(), b);
            EXPECT_EQ(p->ZgetDSPParamID(), r == 0 ? 1 : 2);
            EXPECT_EQ(p->dspType, ZORVAN_DSP_TYPE_TOLMAR);
            EXPECT_EQ(p->tolmarProcessType, ZTOLMAR_PROCESS_CONTROL);
            EXPECT_TRUE(graph->ZtypeHoldsKey(0, p->ZgenerateParamKey()));
            // Band 0 is left out because its aux number is also the one type 8 uses.
            if (b > 0)
                EXPECT_FALSE(graph->ZtypeHoldsKey(8, p->ZgenerateParamKey())) << "the FIR bands are all aux 0";
        }
    }
    // The FIR type addresses every band through aux 0, with the fixed parameter IDs.
    const int fixed[] = {0, 1, 3, 4};
    for (int r = 7; r <= 10; ++r)
    {
        ASSERT_EQ(graph->ZgetNumBands(8, r), 3);
        // The three bands share one address, so they will also share one proxy and show one value.
        for (int b = 0; b < 3; ++b)
        {
            EXPECT_EQ(graph->ZgetBandParameter(8, r, b)->ZgetDSPAuxID(), 0);
            EXPECT_EQ(graph->ZgetBandParameter(8, r, b)->ZgetDSPParamID(), fixed[r - 7]);
        }
    }
    // The gain role's definition is the gain parameter's; the mute role's the mute's.
    EXPECT_EQ(graph->ZgetRoleDefinition(0, 0), gainDefinition(1));
    EXPECT_EQ(graph->ZgetRoleDefinition(0, 5), gainDefinition(2));
}

TEST(ZControlGraphTest, MismatchedBindingAndMissingAnchorBindNothing)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto graph = makeGraph();
    // Slot 3 gets a binding laid out for type 3 that says it is type 2. The missing anchor is
    // reported first; the mismatch comes to light once there is an anchor.
    graph->ZsetControlGraphID(3, binding(3, 1, 2));
    graph->zexpandDSPParameterBasedOnBand(3);
    EXPECT_TRUE(log.contains("ZControlGraphComponent::zexpandDSPParameterBasedOnBand: NO Control Parameter detected! "
                             "ignore controlling of graph"));
    graph->ZsetNumberOfFrequencyBand(4);
    // The first report came from the direct expansion above and the second from this band change,
    // which goes through all types but reports once.
    EXPECT_EQ(log.count("NO Control Parameter detected!"), 2) << "logged once for the whole band change";
    EXPECT_EQ(graph->ZgetNumBands(3, 1), 0);

    graph->ZaddDSPParameter(gainParameter(0));
    graph->zexpandDSPParameterBasedOnBand(3);
    EXPECT_TRUE(log.contains("ZControlGraphComponent->zexpandDSPParameterBasedOnBand: Invalid mismatch graphType:2"));
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(graph->ZgetNumBands(3, r), 0);
    // Out-of-range indexes read as nothing and are refused for edits.
    EXPECT_EQ(graph->ZgetBandParameter(12, 0, 0), nullptr);
    // A role of -1 must be caught by the lower bound, not just by a comparison with the number of
    // roles.
    EXPECT_EQ(graph->ZgetGraphRawValue(0, -1, 0), 0);
    // Band 40 does not exist, so the edit is logged and dropped before it can touch a value or a
    // proxy.
    graph->ZupdateGraphNetworkDSPValue(0, 0, 40, 5);
    EXPECT_TRUE(log.contains("ZControlGraphComponent->ZupdateNetworkDSPValue: No such band parameter"));
}

TEST(ZControlGraphTest, LoadSaveLoadExpandsAndCloneCopiesBands)
{
    // Declared before the graphs, so the proxy manager outlives them and they can still release
    // their proxies.
    RecordingProxies proxies;
    const juce::String text =
        "<COMPONENT DEF_ID=\"112010\" X=\"4\" Y=\"8\" WIDTH=\"300\" HEIGHT=\"200\">"
        "<DSP_CONTROL DSP_TYPE=\"1\" MN=\"GAIN___0\" MID=\"1\" DEVICE_PERM_ID=\"1\" MT=\"0\" C=\"0\" A=\"0\" P=\"1\"/>"
        "<GRAPH_CONTROL GRAPH_TYPE=\"0\" GRAPH_MODULE_ID=\"1\" GRAPH_MODULE_DEF_NAME=\"GAIN___0\" "
        "GRAPH_GAIN_PARAM_ID=\"1\" GRAPH_FREQ_PARAM_ID=\"2\" GRAPH_BAND_PARAM_ID=\"2\" GRAPH_BYPASS_PARAM_ID=\"2\" "
        "GRAPH_NUM_BAND=\"4\"/>"
        "<GRAPH_CONTROL GRAPH_TYPE=\"7\" GRAPH_MODULE_ID=\"1\" GRAPH_MODULE_DEF_NAME=\"GAIN___0\" "
        "GRAPH_GAIN_PARAM_ID=\"1\" GRAPH_BYPASS_PARAM_ID=\"2\" GRAPH_NUM_BAND=\"31\"/>"
        "</COMPONENT>";
    auto element = ZInputText::ZparseXMLText(text);
    ASSERT_NE(element, nullptr);
    auto graph = makeGraph();
    ASSERT_TRUE(graph->ZloadXML(element.get()));
    EXPECT_EQ(graph->ZgetBandCount(0), 4);
    EXPECT_EQ(graph->ZgetBandCount(7), 31);
    EXPECT_EQ(graph->ZgetNumBands(7, 0), 31);
    // Type 0 has four roles with 4 bands each and type 7 has two roles with 31, making 16 + 62 =
    // 78 attachments without a separate remap call.
    EXPECT_EQ(graph->ZgetNumAttachedProxies(), 4 * 4 + 2 * 31) << "a loaded graph is attached at once";

    const auto saved = writeControl(*graph);
    // Only the roles that type 7 uses are written, here gain and bypass.
    EXPECT_TRUE(
        saved.contains("<GRAPH_CONTROL GRAPH_TYPE=\"7\" GRAPH_MODULE_ID=\"1\" GRAPH_MODULE_DEF_NAME=\"GAIN___0\" "
                       "GRAPH_GAIN_PARAM_ID=\"1\" GRAPH_BYPASS_PARAM_ID=\"2\" GRAPH_NUM_BAND=\"31\">"))
        << saved;
    auto again = makeGraph();
    auto reread = ZInputText::ZparseXMLText(saved);
    ASSERT_TRUE(again->ZloadXML(reread.get()));
    EXPECT_EQ(writeControl(*again), saved);

    // A copy with expansion binds its own parameters; without, only the counts and bindings.
    auto copy = makeGraph();
    graph->ZobjectClone(copy.get(), true);
    EXPECT_EQ(copy->ZgetBandCount(7), 31);
    EXPECT_EQ(copy->ZgetNumBands(0, 2), 4);
    // The copy has its own parameter objects, but their keys match the source's, so both address
    // the same values.
    EXPECT_NE(copy->ZgetBandParameter(0, 2, 3), graph->ZgetBandParameter(0, 2, 3));
    EXPECT_EQ(copy->ZgetBandParameter(0, 2, 3)->ZgenerateParamKey(),
              graph->ZgetBandParameter(0, 2, 3)->ZgenerateParamKey());
    // Cloning does not attach the copy, in contrast to loading. It stays without proxies until it
    // is remapped.
    EXPECT_EQ(copy->ZgetNumAttachedProxies(), 0);
    EXPECT_EQ(writeControl(*copy), saved);
    auto bare = makeGraph();
    graph->ZobjectClone(bare.get(), false);
    EXPECT_EQ(bare->ZgetBandCount(0), 4);
    // The band count is known but no parameter exists yet, so code reading such a copy must not
    // take the count as proof of band parameters.
    EXPECT_EQ(bare->ZgetNumBands(0, 0), 0);

    ztest::LogCapture log(ZLOG_ERROR);
    auto dial = makeDial();
    graph->ZobjectClone(dial.get(), true);
    EXPECT_TRUE(log.contains("ZControlGraphComponent::ZobjectClone: Invalid object type!"));
}

TEST(ZControlGraphTest, OfflineEditsAreStoredInTheModuleAndShownByOtherGraphs)
{
    auto module = zdsp::makeModule(zdsp::C_gain);
    ASSERT_NE(module, nullptr);
    // Both graphs bind the same gain module in the same way. Type 7 of the second one uses the
    // same gain parameter and aux numbers as type 0, so bands 0 to 2 are shown twice there.
    auto a = boundGraph({{0, 3}});
    auto b = boundGraph({{0, 3}, {7, 10}});
    for (auto* graph : {a.get(), b.get()})
    {
        // Proxies are let go and the mode is switched to offline before the module is attached.
        graph->zdetachAllDSPProxy();
        graph->ZsetDataValueMode(0);
        graph->zattachOfflineDSPModule(module.get());
        ASSERT_EQ(graph->ZgetOfflineModule(), module.get());
    }
    GraphListener la(*a), lb(*b);
    // Cleared after the setup, so that a set flag below can only come from the edit.
    module->modified = false;

    a->ZupdateGraphNetworkDSPValue(0, 0, 2, -125);
    EXPECT_EQ(a->ZgetGraphRawValue(0, 0, 2), -125);
    EXPECT_EQ(a->ZgetGraphDisplayString(0, 0, 2), "-12.5dB");
    juce::var stored;
    // The value is stored under the band parameter's key. This is how other graphs find it,
    // although their parameter objects are different ones.
    ASSERT_TRUE(module->currentValues->ZgetValue(a->ZgetBandParameter(0, 0, 2)->ZgenerateParamKey(), stored));
    EXPECT_EQ(stored, juce::var(-125));
    EXPECT_TRUE(module->modified);
    // The other graph shows it in both types that address that band of the module.
    EXPECT_EQ(b->ZgetGraphRawValue(0, 0, 2), -125);
    EXPECT_DOUBLE_EQ(b->ZgetGraphDisplayValue(0, 0, 2), -12.5);
    EXPECT_DOUBLE_EQ(b->ZgetGraphDisplayValueRounded(0, 0, 2), -12.5);
    EXPECT_EQ(b->ZgetGraphDisplayString(0, 0, 2), "-12.5dB");
    // Reached through type 7, but it is the same gain parameter with aux 2, so it carries the same
    // key as band 2 of type 0.
    EXPECT_EQ(b->ZgetGraphRawValue(7, 0, 2), -125);
    EXPECT_EQ(b->ZgetGraphRawValue(0, 0, 1), 0) << "other bands keep their values";
    // One report for each type that shows the band, in ascending order.
    EXPECT_EQ(lb.types, std::vector<int>({0, 7}));
    EXPECT_TRUE(la.types.empty()) << "the editing graph already shows its value";

    // An unchanged value goes nowhere unless forced.
    module->modified = false;
    a->ZupdateGraphNetworkDSPValue(0, 0, 2, -125);
    EXPECT_FALSE(module->modified);
    // Forcing passes an equal value on to the module, as after a lost write, and marks it
    // modified. Other graphs compare for themselves and stay quiet.
    a->ZsetForceValueUpdate(true);
    a->ZupdateGraphNetworkDSPValue(0, 0, 2, -125);
    EXPECT_TRUE(module->modified);
    EXPECT_EQ(lb.types.size(), 2u) << "an equal value is not news";

    // A full refresh from the module tells once for every type.
    module->currentValues->ZsetValue(b->ZgetBandParameter(7, 5, 9)->ZgenerateParamKey(), juce::var(1));
    // The value was put straight into the module's values, which tells nobody, so the graph has to
    // be asked to read them again.
    b->ZcurrentValueUpdatedHandler(0, true);
    EXPECT_EQ(b->ZgetGraphRawValue(7, 5, 9), 1);
    // Types run from 0 to 9; 10 is reported in place of a single type when all of them may have
    // changed.
    EXPECT_EQ(lb.types.back(), 10);

    // Graph display settings go to the module's editing attributes.
    module->modified = false;
    a->ZsetGraphEditingAttributes(12.0, -24.0, 2, 1);
    auto* attributes = dynamic_cast<ZDSPComponentEditingAttributes*>(module->editingAttributes.get());
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->graphMax, 12.0);
    EXPECT_EQ(attributes->graphMin, -24.0);
    EXPECT_EQ(attributes->graphShowMagnitude, 2);
    EXPECT_EQ(attributes->graphShowPhase, 1);
    EXPECT_TRUE(module->modified);
    module->modified = false;
    // Equal settings leave the module unmodified, so reopening a graph with the same view does not
    // count as a change.
    a->ZsetGraphEditingAttributes(12.0, -24.0, 2, 1);
    EXPECT_FALSE(module->modified);

    ztest::LogCapture log(ZLOG_ERROR);
    // Mode 1 is online, where values come from proxies and a refresh from the module is refused.
    a->ZsetDataValueMode(1);
    a->ZcurrentValueUpdatedHandler(0, true);
    EXPECT_TRUE(log.contains("ZControlGraphComponent::ZcurrentValueUpdatedHandler: Received data update while NOT in "
                             "offline mode!"));
    a->ZsetDataValueMode(0);
    // The module goes while the graph is still attached. The graph must then find no module and
    // log it, not follow a stale pointer.
    module.reset();
    a->ZupdateGraphNetworkDSPValue(0, 0, 1, -5);
    EXPECT_TRUE(log.contains("ZControlGraphComponent->ZupdateNetworkDSPValue: Error DSP module object null under "
                             "offline edit mode"));
    // Neither online nor offline: an edit in a mode the graph does not know is logged and goes
    // nowhere.
    a->ZsetDataValueMode(4);
    a->ZupdateGraphNetworkDSPValue(0, 0, 1, -6);
    EXPECT_TRUE(log.contains("ZControlGraphComponent->ZupdateNetworkDSPValue: Invalid Data Value Mode"));
}

TEST(ZControlGraphTest, OnlineABandProxyUpdatesOnlyItsBands)
{
    RecordingProxies proxies;
    auto graph = boundGraph({{0, 3}, {1, 1}, {9, 2}}, 11);
    Listener control(*graph);
    GraphListener listener(*graph);
    ASSERT_TRUE(graph->zremapAllDSPProxy());
    EXPECT_FALSE(graph->ZisOnline());
    EXPECT_EQ(control.states.getLast(), false);
    // Kept for the end of the test, where each of these proxies has to deliver before the graph
    // counts as online.
    const auto attached = proxiesOf(*graph);
    // Type 0 band 0 and the one band of type 1 are the same parameter, as are the two FIR bands.
    EXPECT_EQ(graph->ZgetBandProxy(0, 0, 0), graph->ZgetBandProxy(1, 0, 0));
    EXPECT_EQ(graph->ZgetBandProxy(9, 11, 0), graph->ZgetBandProxy(9, 11, 1));
    // Four roles with three bands for type 0, four roles with one band for type 1 and one role
    // with two bands for type 9 make 12 + 4 + 2 = 18. Shared proxies are counted once per band.
    EXPECT_EQ(graph->ZgetNumAttachedProxies(), 4 * 3 + 4 + 2);
    listener.types.clear();

    auto* band1 = graph->ZgetBandProxy(0, 0, 1);
    deliver(band1, -40);
    EXPECT_EQ(graph->ZgetGraphRawValue(0, 0, 1), -40);
    EXPECT_EQ(graph->ZgetGraphDisplayString(0, 0, 1), "-4.0dB");
    for (int b : {0, 2})
        EXPECT_EQ(graph->ZgetGraphRawValue(0, 0, b), 0);
    // Type 1 shows only band 0, so a value for band 1 must not reach it.
    EXPECT_EQ(graph->ZgetGraphRawValue(1, 0, 0), 0);
    EXPECT_EQ(listener.types, std::vector<int>({0}));
    EXPECT_FALSE(graph->ZisOnline()) << "the other proxies have not answered";
    // The same value again tells nobody.
    band1->ZsetValueFromNetwork(-40);
    // The message is sent by hand, so the graph is certain to be called and has to notice for
    // itself that nothing changed.
    band1->ZsendChangeMessage();
    ztest::pumpMessages();
    EXPECT_EQ(listener.types, std::vector<int>({0}));

    // A parameter shown by two types is matched by its proxy: both show it.
    deliver(graph->ZgetBandProxy(0, 0, 0), -70);
    EXPECT_EQ(graph->ZgetGraphRawValue(0, 0, 0), -70);
    EXPECT_EQ(graph->ZgetGraphRawValue(1, 0, 0), -70);
    EXPECT_EQ(listener.types, std::vector<int>({0, 0, 1}));

    // Binary values of the FIR type: copied, an equal block tells nobody.
    juce::MemoryBlock block("\x01\x02\x03", 3);
    deliver(graph->ZgetBandProxy(9, 11, 0), juce::var(block));
    // Delivered through band 0 and read from band 1: both are fed by the same proxy.
    EXPECT_EQ(graph->ZgetGraphBinaryValue(9, 11, 1), block);
    EXPECT_EQ(listener.types.back(), 9);
    const auto told = listener.types.size();
    // No new value this time, just the message again; the graph has to compare the contents of the
    // blocks to stay quiet.
    graph->ZgetBandProxy(9, 11, 0)->ZsendChangeMessage();
    ztest::pumpMessages();
    EXPECT_EQ(listener.types.size(), told);

    // Online once every proxy has delivered.
    for (auto* proxy : attached)
        if (!proxy->ZisValueReceived())
            deliver(proxy, 1);
    // The loop above skips proxies that already have a value, so the numbers and the binary block
    // delivered earlier are not overwritten.
    EXPECT_TRUE(graph->ZisOnline());
    EXPECT_EQ(control.states.getLast(), true);

    // A user's edit goes to that band's proxy only; equal values only when forced.
    graph->ZupdateGraphNetworkDSPValue(0, 0, 2, -55);
    ASSERT_EQ(writesOf(graph->ZgetBandProxy(0, 0, 2)).size(), 1u);
    EXPECT_EQ(writesOf(graph->ZgetBandProxy(0, 0, 2))[0].value, juce::var(-55));
    EXPECT_EQ(writesOf(graph->ZgetBandProxy(0, 0, 2))[0].interval, -1) << "graphs pass no write spacing";
    // The edit of band 2 must not write to the neighbour's proxy.
    EXPECT_TRUE(writesOf(band1).empty());
    graph->ZupdateGraphNetworkDSPValue(0, 0, 2, -55);
    // An equal value does not even reach the proxy, so the call count stays at one.
    EXPECT_EQ(callsOf(graph->ZgetBandProxy(0, 0, 2)), 1);
    graph->ZsetForceValueUpdate(true);
    graph->ZupdateGraphNetworkDSPValue(0, 0, 2, -55);
    ASSERT_EQ(writesOf(graph->ZgetBandProxy(0, 0, 2)).size(), 2u);
    // Forcing has to be passed on to the proxy as well, which could otherwise drop the equal value
    // itself.
    EXPECT_TRUE(writesOf(graph->ZgetBandProxy(0, 0, 2))[1].force);

    // Offline, proxy messages are refused.
    ztest::LogCapture log(ZLOG_ERROR);
    graph->ZsetDataValueMode(0);
    // Called directly with a proxy that is still attached, so the refusal depends on the mode and
    // not on who is calling.
    graph->changeListenerCallback(band1);
    EXPECT_TRUE(log.contains("ZControlGraphComponent::changeListenerCallback: Received DSP proxy update while NOT in "
                             "online mode!"));
}

TEST(ZControlGraphTest, RemapToANewDeviceTakesThatDevicesProxies)
{
    RecordingProxies proxies;
    auto graph = boundGraph({{0, 2}}, 11);
    ASSERT_TRUE(graph->zremapAllDSPProxy());
    const auto before = proxiesOf(*graph);
    for (auto* proxy : before)
        EXPECT_EQ(proxy->ZgetPhysicalDeviceID(), 11u);

    // A processor of another family: the band parameters' proxy keys follow.
    const auto oldKey = graph->ZgetBandParameter(0, 1, 1)->ZgetCachedProxyKey();
    // Done before the move to the new device, because proxies are looked up by the parameter's
    // cached key. A stale key would ask for one of the old family.
    graph->ZupdateZorvanDSPParameterDSPDeviceType(ZORVAN_DSP_TYPE_VARNELLO);
    const auto newKey = graph->ZgetBandParameter(0, 1, 1)->ZgetCachedProxyKey();
    EXPECT_NE(newKey, oldKey);
    EXPECT_EQ(graph->ZgetBandParameter(0, 1, 1)->dspType, ZORVAN_DSP_TYPE_VARNELLO);

    ASSERT_TRUE(graph->zremapAllDSPProxyToNewDevice(0x77, nullptr));
    const auto after = proxiesOf(*graph);
    // As many distinct proxies as before: which bands share one does not depend on the device.
    EXPECT_EQ(after.size(), before.size());
    int uses = 0;
    for (auto* proxy : after)
    {
        EXPECT_EQ(proxy->ZgetPhysicalDeviceID(), 0x77u);
        // None of the old proxies may be used again, since each one belongs to a single physical
        // device.
        EXPECT_EQ(before.count(proxy), 0u);
        uses += proxy->useCount.load();
    }
    // The use counts of the distinct proxies add up to the number of attached bands, so a shared
    // proxy is held once for each band it serves and must be let go just as often.
    EXPECT_EQ(uses, graph->ZgetNumAttachedProxies()) << "one use per band shown";
    for (auto* proxy : before)
        EXPECT_EQ(proxy->useCount.load(), 0) << "the old device's proxies are let go";
    auto* parameter = graph->ZgetBandParameter(0, 1, 1);
    EXPECT_EQ(parameter->ZgetDevicePhysicalID(), 0x77u);
    // The key with the new family, taken before the remap, is also the one the new proxy carries.
    // Moving to another device does not alter it.
    EXPECT_EQ(graph->ZgetBandProxy(0, 1, 1)->ZgetParameterID()->ZgenerateProxyKey(), newKey);

    // Compile-time mapping: project device 1 maps to its physical ID; module and project IDs follow.
    ZDeviceIDMap devices{{1, 0x1234}}, dsp;
    ZDeviceGenericParameterMap generic;
    ZDeviceDSPTypeMap types;
    graph->ZupdateDSPParameterPhysicalDeviceID(devices, dsp, generic, types);
    EXPECT_EQ(graph->ZgetBandParameter(0, 0, 0)->ZgetDevicePhysicalID(), 0x1234u);
    // The new module ID has to reach the band parameters, the stored binding and the anchor
    // together. If the binding kept the old one, a save or the next expansion would bring it back.
    graph->ZsetDSPParameterModuleID(17);
    graph->ZsetDSPParameterDeviceProjectID(5);
    EXPECT_EQ(graph->ZgetBandParameter(0, 5, 1)->ZgetModulePermID(), 17);
    EXPECT_EQ(graph->ZgetBandParameter(0, 5, 1)->ZgetDeviceProjectPermID(), 5);
    EXPECT_EQ(graph->ZgetControlGraphID(0)->moduleID, 17);
    EXPECT_EQ(graph->parameterList.getFirst()->ZgetModulePermID(), 17);
    devices.clear();
    graph->ZupdateDSPParameterPhysicalDeviceID(devices, dsp, generic, types);
    EXPECT_EQ(graph->ZgetBandParameter(0, 0, 0)->ZgetDevicePhysicalID(), 0u) << "an unmapped device is 0";
}

TEST(ZControlGraphTest, NoProxyHoldsTheGraphAfterClearingOrDestruction)
{
    RecordingProxies proxies;
    // Declared outside the block so the pointers can be checked after the graph is gone. They stay
    // valid because the manager owns the proxies until unused ones are removed.
    std::set<ZDSPProxy*> held;
    {
        auto graph = boundGraph({{0, 2}, {7, 10}}, 11);
        GraphListener listener(*graph);
        ASSERT_TRUE(graph->zremapAllDSPProxy());
        held = proxiesOf(*graph);
        ASSERT_FALSE(held.empty());

        // A band change while attached lets every proxy go first.
        graph->ZsetNumberOfFrequencyBand(3);
        for (auto* proxy : held)
            EXPECT_EQ(proxy->useCount.load(), 0);
        // A band change rebuilds the parameters but does not attach them again; zremapAllDSPProxy
        // has to be called for that.
        EXPECT_EQ(graph->ZgetNumAttachedProxies(), 0);
        // Emptied because the band change may have been reported itself; what counts is what
        // arrives after it.
        listener.types.clear();
        for (auto* proxy : held)
            deliver(proxy, 5);
        EXPECT_TRUE(listener.types.empty()) << "a detached proxy reaches nobody";

        ASSERT_TRUE(graph->zremapAllDSPProxy());
        held = proxiesOf(*graph);
        graph->zclearGraphDSPParameters();
        EXPECT_EQ(graph->ZgetNumBands(7, 0), 0);
        // With the parameters cleared there are no keys left to match, not even 0.
        EXPECT_FALSE(graph->ZtypeHoldsKey(0, 0));
        for (auto* proxy : held)
            EXPECT_EQ(proxy->useCount.load(), 0);

        // The bindings outlive the clearing, so setting the number of bands builds the parameters
        // anew and the remap can attach them.
        graph->ZsetNumberOfFrequencyBand(3);
        ASSERT_TRUE(graph->zremapAllDSPProxy());
        held = proxiesOf(*graph);
        graph->zclearGraphDSPProxys();
        for (auto* proxy : held)
            EXPECT_EQ(proxy->useCount.load(), 0);
        ASSERT_TRUE(graph->zremapAllDSPProxy());
        held = proxiesOf(*graph);
        // Reset just before the graph is destroyed, so that finding it set afterwards shows the
        // destructor released the proxies.
        ZDSPProxy::C_needDSPProxyCleanup = false;
        // Messages still queued when the graph goes.
        for (auto* proxy : held)
        {
            proxy->ZsetProxyOnlineStatus(true);
            proxy->ZsetValueFromNetwork(9);
        }
    }
    // Delivers what was queued before the graph was destroyed. If a proxy still had it as a
    // listener, the call would go to freed memory here.
    ztest::pumpMessages();
    for (auto* proxy : held)
        EXPECT_EQ(proxy->useCount.load(), 0);
    EXPECT_TRUE(ZDSPProxy::C_needDSPProxyCleanup.load());
    // Removes every proxy with no use left, so nothing in held may be dereferenced from here on.
    proxies.manager().ZremoveUnusedProxies();
    EXPECT_EQ(proxies.manager().ZgetNumProxies(), 0);
}

TEST(ZControlGraphTest, AModulesNewBandCountRebuildsTheGraphOffline)
{
    auto module = zdsp::makeModule(zdsp::C_gain);
    ASSERT_NE(module, nullptr);
    // Two types with different band counts, to show that the module's count is applied to both.
    auto graph = boundGraph({{0, 2}, {8, 1}});
    graph->ZsetDataValueMode(0);
    graph->zattachOfflineDSPModule(module.get());
    GraphListener listener(*graph);
    juce::var bands(5);
    // The property is set on the module alone. The attached graph has to hear of it and rebuild
    // its bands without being called by the test.
    ASSERT_TRUE(module->ZsetProperty((ZorvanPropertyID) 180, bands));
    EXPECT_EQ(graph->ZgetBandCount(0), 5);
    EXPECT_EQ(graph->ZgetNumBands(0, 2), 5);
    EXPECT_EQ(graph->ZgetNumBands(8, 7), 5);
    // The stored binding follows too, so a later save writes the module's new count and not the
    // old 1.
    EXPECT_EQ(graph->ZgetControlGraphID(8)->numOfBand, 5);
    ASSERT_FALSE(listener.types.empty());
    EXPECT_EQ(listener.types.back(), 10) << "the values are read again for every type";
}

// Graphs and preset store buttons have no web form: a page holding one keeps a whole script.
TEST(ZControlGraphTest, GraphAndPresetStoreWriteNoWebEntry)
{
    auto graph = boundGraph({{0, 3}});
    std::unique_ptr<ZControlBaseComponent> store(
        dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(112015, nullptr, nullptr)));
    ASSERT_NE(store, nullptr);
    // Both are cast to the common base because an initializer list needs elements of one type.
    for (ZControlBaseComponent* control : {(ZControlBaseComponent*) graph.get(), store.get()})
    {
        juce::MemoryOutputStream page, script;
        ZWebControlMap hash;
        // The counter starts at 3 rather than 0, so that resetting it would be noticed as well as
        // advancing it.
        int pageNumber = 0, counter = 3;
        // The result is true although nothing is written: having no web form is not a failure and
        // must not stop the page.
        EXPECT_TRUE(control->ZgenerateWebFiles(&page, &script, hash, pageNumber, counter));
        EXPECT_EQ(page.getDataSize(), 0u);
        EXPECT_EQ(script.getDataSize(), 0u);
        EXPECT_EQ(counter, 3);
        EXPECT_EQ(hash.size(), 0);
    }
}
