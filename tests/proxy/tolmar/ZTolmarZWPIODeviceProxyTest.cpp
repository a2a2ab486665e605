/*
 * Runs the ZWP I/O proxy against a scripted peer and checks both ends: the images, values, runs
 * and requests seen by the peer, and the status, identity, flags and log left by the proxy. A
 * proxy comes either from discovery, which takes the box through its online sequence, or from
 * direct construction, after which the test issues the check or command itself. Peer contents and
 * one-shot failures have to be in place before that step, because the outcome depends on what the
 * peer answers then. One test needs no peer and feeds hand-built frames to the static reply
 * parser.
 */
#include "ZTolmarProxyFixture.h"

#include "BinaryData.h"

#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

using namespace ztest;

namespace
{
using ZWP = ZTolmarZWPIODeviceProxy;

// Copies exactly the message's reported length out of its buffer, so the bytes stay valid whatever
// later happens to the message.
std::vector<juce::uint8> frameBytes(ZTolmarMessage& m)
{
    return std::vector<juce::uint8>(m.ZgetMessageBuffer(), m.ZgetMessageBuffer() + m.ZgetMessageLength());
}

// Takes the text byte for byte, without adding a terminator or any framing. An empty string gives
// an empty vector, which serves as the zero-length frame in the refusal cases.
std::vector<juce::uint8> rawFrame(const std::string& text)
{
    return std::vector<juce::uint8>(text.begin(), text.end());
}

class ZTolmarZWPIODeviceProxyTest : public TolmarProxyFixture
{
protected:
    static constexpr const char* C_xlrModel = "TW-700852";

    // Keeps the fixture's other options and replaces the model alone. The member is read at the
    // time of the call, so changing modelName does not alter options already handed out.
    TolmarTestPeer::Options peerOptions() const override
    {
        auto options = TolmarProxyFixture::peerOptions();
        options.model = modelName;
        return options;
    }

    // Returns null both when discovery yields nothing and when it yields another proxy type, so
    // callers assert on the pointer first. Waiting for the current value read keeps that traffic
    // from mixing with the requests and identity values a test then examines.
    ZWP* discoverBox()
    {
        auto* proxy = dynamic_cast<ZWP*>(discover());
        if (proxy != nullptr)
            proxy->ZwaitForCurrentValueRead();
        return proxy;
    }

    // A proxy of any model made directly around the peer's address, with the model's definition
    // or none.
    std::unique_ptr<ZWP> makeProxy(const juce::String& model, ZTolmarDeviceDefinition* modelDefinition)
    {
        auto identity = std::make_unique<ZTolmarDeviceID>();
        // The copy comes first and the model name second; in the other order the copied identity
        // could overwrite the requested model.
        identity->ZcopyFromIDObject(&device, false);
        identity->deviceModelName = model;
        // Ownership of the identity moves into the proxy here. Tests that want to change it
        // afterwards go through ZgetTolmarDeviceID.
        auto proxy = std::make_unique<ZWP>(std::move(identity));
        proxy->ZsetDeviceDefinitionCache(modelDefinition);
        return proxy;
    }

    // The peer holds a design of its own (not the default).
    void giveForeignDesign()
    {
        // The design is built for the peer's own key but with 9 where the tests' own designs use
        // 3, so its netlist is distinct from theirs as well as from the default.
        TolmarDesign foreign(peer->macKey(), 1, 9, {});
        const auto* bytes = foreign.netlist->ZgetBuffer();
        peer->setImage("/Dev/Netlist", std::vector<juce::uint8>(bytes, bytes + foreign.netlist->ZgetFilledSize()));
        // Hash and size are taken from the same netlist as the image, so what the peer reports
        // agrees with the bytes it returns when read.
        peer->setValue("/Dev/Netlist/Hash", foreign.netlist->ZgetHash());
        peer->setValue("/Dev/Netlist/Size", juce::String(foreign.netlist->ZgetFilledSize()));
        // The schematic is only described, by a hash and a size; no schematic bytes are placed on
        // the peer.
        peer->setValue("/Dev/Schematic/Hash", "0123456789abcdef0123456789abcdef");
        peer->setValue("/Dev/Schematic/Size", "10");
    }

    bool nonDefault(ZWP& proxy) const
    {
        // Masks the single bit, so other local status flags may be set without affecting the
        // answer.
        return (proxy.ZgetTolmarDeviceID()->deviceLocalStatusFlag & ZWP::C_nonDefaultDesign) != 0;
    }

    juce::String modelName = C_xlrModel;
};
} // namespace

TEST_F(ZTolmarZWPIODeviceProxyTest, AnEmptyBoxIsGivenItsDefaultDesign)
{
    auto* proxy = discoverBox();
    ASSERT_NE(proxy, nullptr) << "the manager makes the ZWP I/O proxy for the model";
    // Guards the comparisons below: with an empty default, an untouched peer could match it and
    // the test would prove nothing.
    ASSERT_GT(proxy->ZgetDefaultNetlistSize(), 0u);
    ASSERT_TRUE(proxy->ZgetDefaultNetlistHash().isNotEmpty());

    // The default netlist went in with its configuration information, then ran.
    const auto* bytes = proxy->ZgetDefaultNetlist().ZgetBuffer();
    // Compares whole vectors, so a short, long or altered upload fails alike.
    EXPECT_EQ(peer->image("/Dev/Netlist"), std::vector<juce::uint8>(bytes, bytes + proxy->ZgetDefaultNetlistSize()));
    EXPECT_EQ(peer->value("/Dev/Netlist/Hash"), proxy->ZgetDefaultNetlistHash());
    EXPECT_EQ(peer->value("/Dev/Netlist/Size"), juce::String(proxy->ZgetDefaultNetlistSize()));
    EXPECT_EQ(peer->value("/Dev/Schematic/Hash"), proxy->ZgetDefaultSchematicHash());
    EXPECT_EQ(peer->value("/Dev/Schematic/Size"), juce::String(proxy->ZgetDefaultSchematicSize()));
    // Equality of the full list fixes the order, Init before Run, and also that each happened
    // once.
    EXPECT_EQ(peer->runs(), juce::StringArray({"/Dev/NetlistInit:1", "/Dev/NetlistRun:1"}));
    // The schematic itself and presets are never sent.
    EXPECT_TRUE(peer->image("/Dev/Schematic").empty());
    EXPECT_TRUE(peer->presetSlots().empty());

    EXPECT_FALSE(nonDefault(*proxy));
    // The identity must carry the hash of the netlist just loaded, not the blank state the box had
    // when it was found.
    EXPECT_EQ(proxy->ZgetTolmarDeviceID()->deviceNetlistHash, proxy->ZgetDefaultNetlistHash());
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY) << log->text();
    EXPECT_FALSE(proxy->ZisLoading());
}

TEST_F(ZTolmarZWPIODeviceProxyTest, TheDefaultDesignLoadedAgainIsReadBackAndVerified)
{
    auto* proxy = discoverBox();
    ASSERT_NE(proxy, nullptr);
    ASSERT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY) << log->text();

    // The box's own default design, as a compile of the box gives it: no netlist step, the
    // netlist read back for the verification, renamed.
    TolmarDesign d(peer->macKey(), 1, 3, {});
    const auto& fallback = proxy->ZgetDefaultNetlist();
    // Replaces the design's own netlist with the default's bytes. The design then matches what the
    // box already runs, which is what lets the load skip its netlist step.
    ASSERT_TRUE(d.netlist->ZloadFromMemoryBuffer(fallback.ZgetBuffer(), proxy->ZgetDefaultNetlistSize()));
    // The hash is generated anew from the loaded bytes; if it differed from the default's, the
    // load would no longer exercise the unchanged-netlist path.
    ASSERT_EQ(d.netlist->ZgenerateHash(), proxy->ZgetDefaultNetlistHash());
    // Discovery has already caused two runs, so the test compares against this count instead of
    // expecting none.
    const int runsBefore = peer->runs().size();
    ASSERT_TRUE(d.load(*proxy, false, "Lobby")) << log->text();
    EXPECT_FALSE(log->text().contains("Netlist verification error"));
    EXPECT_EQ(peer->runs().size(), runsBefore);
    // The proxy's netlist image has to match the default after the read-back, even though nothing
    // was uploaded.
    EXPECT_EQ(proxy->ZgetNetlistImage().ZgetHash(), proxy->ZgetDefaultNetlistHash());
    EXPECT_EQ(peer->value("/Dev/Name"), "Lobby");
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
}

TEST_F(ZTolmarZWPIODeviceProxyTest, AFailedReloadLeavesTheBoxEmpty)
{
    // Refuses the initialisation once, before the check starts, so the reload of the empty box
    // breaks off at that step.
    peer->failTargetOnce("/Dev/NetlistInit");
    // The proxy is made directly so that the check's return value can be tested; with discovery
    // only the resulting state would be visible.
    auto proxy = makeProxy(C_xlrModel, dynamic_cast<ZTolmarDeviceDefinition*>(
                                           ZDefinitionLibraryManager::ZgetDefinition(juce::String(C_xlrModel))));
    EXPECT_FALSE(proxy->zcheckDSPDeviceOnlineAction(false, false, true));
    EXPECT_TRUE(log->text().contains("zreloadDefaultNetlistSchematic: error updating device Netlist!"));
    // A failed reload ends as "no configuration", which is distinct from the "check failed" status
    // given when the box's information cannot be read.
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    EXPECT_TRUE(peer->image("/Dev/Netlist").empty());
    // The loading mark has to be dropped on the failure path too, otherwise the proxy would go on
    // reporting a load that has ended.
    EXPECT_FALSE(proxy->ZisLoading());
}

TEST_F(ZTolmarZWPIODeviceProxyTest, AForeignDesignIsMarkedAndADesignLoadSendsNoPresets)
{
    // Has to precede discovery: an empty peer would be given the default design and the foreign
    // case would never arise.
    giveForeignDesign();
    auto* proxy = discoverBox();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(nonDefault(*proxy));
    EXPECT_TRUE(peer->runs().isEmpty()) << "a box holding a design is not reloaded";
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY) << log->text();

    // A design with presets: the netlist goes in, presets and schematic bytes never do.
    TolmarDesign d(peer->macKey(), 1, 3, {{0, 5}, {2, 1}});
    // Set before the load, which then sends the third-party configuration checked below.
    proxy->ZgetTolmarDeviceID()->device3rdPartyControl = true;
    ASSERT_TRUE(d.load(*proxy, false, "Lobby")) << log->text();
    const auto* bytes = d.netlist->ZgetBuffer();
    EXPECT_EQ(peer->image("/Dev/Netlist"), std::vector<juce::uint8>(bytes, bytes + d.netlist->ZgetFilledSize()));
    EXPECT_EQ(peer->value("/Dev/Netlist/Hash"), d.netlist->ZgetHash());
    EXPECT_EQ(peer->value("/Dev/Schematic/Hash"), d.schematic->ZgetHash());
    EXPECT_TRUE(peer->presetSlots().empty());
    EXPECT_TRUE(peer->image("/Dev/Schematic").empty());
    EXPECT_FALSE(peer->image("/Dev/3rdPartyConfig").empty());
    EXPECT_EQ(peer->value("/Dev/Name"), "Lobby");
    // Still marked after the load, because the new netlist is not the default either.
    EXPECT_TRUE(nonDefault(*proxy));
    EXPECT_TRUE(cacheFile("_Netlist.dat").existsAsFile());
    // Slot 0 is in the design's preset list, so its absence here shows that the presets were left
    // out of the proxy's image as well as off the wire.
    EXPECT_FALSE(proxy->ZgetPresetImage().ZhasPreset(0));
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_FALSE(proxy->ZisLoading());

    // The same netlist again, not forced: no netlist step, still verified, renamed and refreshed.
    const int runsBefore = peer->runs().size();
    // Marks where the second load's requests begin. The first load did upload the netlist, so
    // scanning from the start would find that frame.
    const int first = peer->requests().size();
    ASSERT_TRUE(d.load(*proxy, false, "Hall")) << log->text();
    EXPECT_EQ(peer->runs().size(), runsBefore);
    for (const auto& frame : requestsSince(first))
        EXPECT_FALSE(frame.startsWith("Upload /Dev/Netlist:")) << frame;
    EXPECT_EQ(peer->value("/Dev/Name"), "Hall");
}

TEST_F(ZTolmarZWPIODeviceProxyTest, OnlineCheckFailuresAreTruthful)
{
    auto proxy = makeProxy(C_xlrModel, dynamic_cast<ZTolmarDeviceDefinition*>(
                                           ZDefinitionLibraryManager::ZgetDefinition(juce::String(C_xlrModel))));
    // The configuration information refused.
    peer->failTargetOnce("/Dev/ProjectID");
    EXPECT_FALSE(proxy->zcheckDSPDeviceOnlineAction(false, false, true));
    EXPECT_TRUE(log->text().contains("zcheckDSPDeviceOnlineAction: error reading device config!"));
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);

    // A reported size over the netlist buffer fails the read; nothing is taken.
    peer->setValue("/Dev/Netlist/Hash", "0123456789abcdef0123456789abcdef");
    // One byte more than the buffer holds is the smallest size that must be refused: with a buffer
    // of N bytes the peer reports N + 1.
    peer->setValue("/Dev/Netlist/Size", juce::String(proxy->ZgetNetlistImage().ZgetTotalSize() + 1));
    EXPECT_FALSE(proxy->zcheckDSPDeviceOnlineAction(true, false, true));
    EXPECT_TRUE(log->text().contains("error reading Netlist Data from Device!"));
    EXPECT_FALSE(cacheFile("_Netlist.dat").existsAsFile());
    // The box reports a design, so even a failed read must not lead to the default being loaded
    // over it.
    EXPECT_EQ(peer->runs().size(), 0);
}

TEST_F(ZTolmarZWPIODeviceProxyTest, ModelsChooseTheirDefaultDesignAndSettings)
{
    auto* definition =
        dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(juce::String(C_xlrModel)));
    ASSERT_NE(definition, nullptr);
    // hasDefault and netlist are separate columns because they can disagree: the unknown model
    // reports a default design yet has no resource name and a schematic size of zero.
    struct Row
    {
        const char* model;
        ZWP::ZModelCategory category;
        bool bluetooth, usb, amp, hasDefault;
        const char* netlist;
    };
    // The last row differs from the first only in letter case and lands in the unknown category,
    // so model names are matched case-sensitively. TEV2-16 has a category of its own but shares
    // the XLR netlist.
    const Row rows[] = {
        {"TW-700852", ZWP::Z_MODEL_IO_XLR, false, false, false, true, "JovXLR_Netlist_dat"},
        {"TW-700854", ZWP::Z_MODEL_IO_USB, false, true, false, true, "JovUSB_Netlist_dat"},
        {"TW-700853", ZWP::Z_MODEL_IO_BLUETOOTH, true, false, false, true, "JovBT_Netlist_dat"},
        {"TA-2250-701037", ZWP::Z_MODEL_PIRRA_AMP, false, false, true, true, "PirraAmp_Netlist_dat"},
        {"TEV2-16", ZWP::Z_MODEL_TEV, false, false, false, true, "JovXLR_Netlist_dat"},
        {"PT-TVK-4250", ZWP::Z_MODEL_AMP_CONTROLLER, false, false, false, false, ""},
        {"tw-700852", ZWP::Z_MODEL_UNKNOWN, false, false, false, true, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.model);
        EXPECT_EQ(ZWP::ZfindModelCategory(row.model), row.category);
        EXPECT_STREQ(ZWP::ZgetDefaultNetlistResource(row.category), row.netlist);
        // Each row gets the same definition, so differences between rows come from the model name
        // alone.
        auto proxy = makeProxy(row.model, definition);
        EXPECT_EQ(proxy->ZhasBluetooth(), row.bluetooth);
        EXPECT_EQ(proxy->ZhasUSB(), row.usb);
        EXPECT_EQ(proxy->ZhasAmplifier(), row.amp);
        EXPECT_EQ(proxy->ZhasDefaultDesign(), row.hasDefault);
        // Tests the first character: an empty resource name means no built-in design, and the
        // schematic size must then be zero.
        const bool designed = *row.netlist != 0;
        EXPECT_EQ(proxy->ZgetDefaultSchematicSize() > 0, designed);
        if (designed)
        {
            // The whole built-in design is taken over: nothing cut, nothing refused.
            int netlistSize = 0, schematicSize = 0;
            ASSERT_NE(BinaryData::getNamedResource(row.netlist, netlistSize), nullptr);
            ASSERT_NE(BinaryData::getNamedResource(ZWP::ZgetDefaultSchematicResource(row.category), schematicSize),
                      nullptr);
            // The sizes embedded in the program are the reference, so a default cut to fit a
            // smaller buffer would show up as a smaller number.
            EXPECT_EQ(proxy->ZgetDefaultNetlistSize(), (juce::uint32) netlistSize);
            EXPECT_EQ(proxy->ZgetDefaultSchematicSize(), (juce::uint32) schematicSize);
        }
    }
    EXPECT_TRUE(log->text().contains("ZTolmarZWPIODeviceProxy->ZTolmarZWPIODeviceProxy: Unexpected model name : "
                                     "tw-700852"));

    // An amplifier controller keeps no default: an empty one is neither reloaded nor marked.
    auto controller = makeProxy("TVK-4250", definition);
    // The flag is raised by hand so that the last expectation proves the check clears it; starting
    // from a clear flag it would hold without any work being done.
    controller->ZgetTolmarDeviceID()->deviceLocalStatusFlag = ZWP::C_nonDefaultDesign;
    EXPECT_TRUE(controller->zcheckDSPDeviceOnlineAction(false, false, true)) << log->text();
    EXPECT_TRUE(peer->runs().isEmpty());
    EXPECT_FALSE(nonDefault(*controller));
}

TEST_F(ZTolmarZWPIODeviceProxyTest, InformationCommandsFillTheIdentity)
{
    modelName = "TW-700853";
    // No definition is supplied; the information commands must work without one.
    auto proxy = makeProxy(modelName, nullptr);
    // The odd values probe the conversion: " 2" reads as 2, "-3x" as -3 and an empty value as 0.
    // The broadcast name holds a two-byte UTF-8 character, hence fromUTF8 below.
    const std::vector<std::pair<const char*, const char*>> values{
        {"/CPU/BT/Enable", "1"},         {"/CPU/BT/Pairing", "01"},      {"/CPU/BT/LED", "1"},
        {"/CPU/BT/ConnectionMode", " 2"}, {"/CPU/BT/SupportedProfile", "-3x"}, {"/CPU/BT/PIN", ""},
        {"/CPU/BT/BroadcastName", "Caf\xc3\xa9"}, {"/CPU/BT/PinCode", "1234"},
        {"/CPU/USB/Enable", "1"},        {"/CPU/USB/ID", "4"},           {"/CPU/USB/Name", "Desk"},
        {"/CPU/PIRRA-AMP/InStatus", "7"}, {"/CPU/PIRRA-AMP/Out3Config", "5"}, {"/CPU/PIRRA-AMP/Standby", "2"},
        {"/CPU/PIRRA-AMP/Ch2Impedance", "8"}, {"/CPU/PIRRA-AMP/MasterMute", "0"}, {"/CPU/PIRRA-AMP/Ch4Mute", "-1"},
        {"/CPU/PIRRA-AMP/MicName", "Mic"}, {"/CPU/PIRRA-AMP/Ch3Name", "Bar"}};
    for (const auto& [key, value] : values)
        peer->setValue(key, juce::String::fromUTF8(value));

    EXPECT_TRUE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZWP::C_commandReadBluetoothInfo));
    EXPECT_TRUE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZWP::C_commandReadUSBInfo));
    EXPECT_TRUE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZWP::C_commandReadAmpInfo));
    // A reference into the proxy's identity, so it shows the state after all three commands.
    const auto& id = *proxy->ZgetTolmarDeviceID();
    EXPECT_TRUE(id.deviceBTEnabled);
    EXPECT_EQ(id.deviceBTPairing, 0) << "only \"1\" is on";
    EXPECT_EQ(id.deviceBTLED, 1);
    EXPECT_EQ(id.deviceBTConnectionMode, 2);
    EXPECT_EQ(id.deviceBTSupportedProfile, -3);
    EXPECT_EQ(id.deviceBTPin, 0);
    EXPECT_EQ(id.deviceBTPinCode, "1234");
    EXPECT_TRUE(id.deviceUSBEnabled);
    EXPECT_EQ(id.deviceUSBID, 4);
    EXPECT_EQ(id.deviceUSBName, "Desk");
    EXPECT_EQ(id.deviceAmpInputStatus, 7);
    // Channel numbers in the keys start at 1 and the arrays at 0, so Out3Config lands in element
    // 2.
    EXPECT_EQ(id.deviceAmpOutputConfig[2], 5);
    // The peer holds "2" here. Amplifier flags are on for a nonzero number, and "-1" counts as on
    // for the channel 4 mute, unlike the Bluetooth flags, where "01" is off.
    EXPECT_TRUE(id.deviceAmpStandby);
    EXPECT_EQ(id.deviceAmpImpedance[1], 8);
    EXPECT_FALSE(id.deviceAmpMasterMute);
    EXPECT_TRUE(id.deviceAmpChannelMute[3]);
    EXPECT_FALSE(id.deviceAmpChannelMute[0]);
    EXPECT_EQ(id.deviceAmpMicName, "Mic");
    EXPECT_EQ(id.deviceAmpChannelName[2], "Bar");
    // The numeric request names the amplifier's keys in order, each with "0".
    bool sawAmp = false;
    // The loop on its own would pass if no amplifier request had been sent, so sawAmp records that
    // one was examined.
    for (const auto& frame : peer->requests())
        if (frame.startsWith("Get /CPU/PIRRA-AMP/InStatus:0"))
        {
            sawAmp = true;
            EXPECT_TRUE(frame.contains("/CPU/PIRRA-AMP/Out4Status:0")) << frame;
        }
    EXPECT_TRUE(sawAmp);

    // A text request refused after the numbers were read: nothing changes.
    peer->setValue("/CPU/USB/ID", "9");
    peer->failTargetOnce("/CPU/USB/Name");
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZWP::C_commandReadUSBInfo));
    EXPECT_EQ(proxy->ZgetTolmarDeviceID()->deviceUSBID, 4);
    EXPECT_TRUE(log->text().contains("ZTolmarService->ZreadDeviceUSBInfo: Error writing TCP message to remote."));
    EXPECT_TRUE(log->text().contains("ZTolmarZWPIODeviceProxy->ZperformRemoteCommand: Error reading device usb info"));

    // An "Ok" reply that does not parse fails the read and keeps the values.
    peer->rawReplyOnce("/CPU/USB/Enable", rawFrame("\x1bOk garbage\r"));
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZWP::C_commandReadUSBInfo));
    EXPECT_EQ(proxy->ZgetTolmarDeviceID()->deviceUSBID, 4);
    EXPECT_TRUE(proxy->ZgetTolmarDeviceID()->deviceUSBEnabled);
}

TEST(ZTolmarZWPIOInfoReply, ValuesAreTakenByKey)
{
    // The position in this list decides the position in the result, whatever order the reply uses.
    const std::vector<ZWP::ZInfoKey> keys{{"/CPU/A", ZWP::Z_INFO_FLAG_ONE},
                                          {"/CPU/B", ZWP::Z_INFO_FLAG_NONZERO},
                                          {"/CPU/C", ZWP::Z_INFO_INTEGER},
                                          {"/CPU/D", ZWP::Z_INFO_INTEGER}};
    struct Row
    {
        std::vector<std::pair<const char*, const char*>> segments;
        std::vector<int> expected;
    };
    // In the first row "  +42z" skips the blanks, takes the sign and stops at the letter, giving
    // 42. In the third, B and D are absent and become 0, while the unrequested X is ignored. In
    // the last, "1 " is not exactly "1" and gives 0, and 4294967297, which is 2^32 + 1, wraps to
    // 1.
    const Row rows[] = {
        {{{"/CPU/A", "1"}, {"/CPU/B", "-1"}, {"/CPU/C", "  +42z"}, {"/CPU/D", "-7"}}, {1, 1, 42, -7}},
        {{{"/CPU/D", "3"}, {"/CPU/C", "2"}, {"/CPU/B", "0"}, {"/CPU/A", "01"}}, {0, 0, 2, 3}}, // any order
        {{{"/CPU/A", ""}, {"/CPU/C", "x9"}, {"/CPU/X", "5"}}, {0, 0, 0, 0}},                   // missing keys
        {{{"/CPU/A", "1 "}, {"/CPU/B", "2"}, {"/CPU/C", "4294967297"}}, {0, 1, 1, 0}},         // wraps
    };
    for (const auto& row : rows)
    {
        ZTolmarNumericMessage m;
        m.ZinitializeMessage(TOLMAR_CMD_OK);
        for (const auto& [key, value] : row.segments)
            m.ZaddSegment(TOLMAR_CMD_OK, key, value);
        std::vector<ZWP::ZInfoValue> values;
        const auto frame = frameBytes(m);
        ASSERT_TRUE(ZWP::ZparseInfoReply(frame.data(), (juce::uint32) frame.size(), keys, values));
        ASSERT_EQ(values.size(), keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(values[i].number, row.expected[i]) << keys[i].path << " in row " << (&row - rows);
    }

    // Texts read as ISO 8859-1, whatever their order.
    const std::vector<ZWP::ZInfoKey> texts{{"/CPU/N", ZWP::Z_INFO_TEXT}, {"/CPU/M", ZWP::Z_INFO_TEXT}};
    ZTolmarStringMessage m;
    m.ZinitializeMessage(TOLMAR_CMD_OK);
    // A lone 0xE9 is not valid UTF-8, so the expected text appears only if each byte is read as
    // one character. The overload with explicit lengths is used to pass these raw bytes: 6 for the
    // key, 3 for the value.
    const juce::uint8 latin[] = {0xE9, 't', 0xE9};
    m.ZaddSegment(TOLMAR_CMD_OK, (const juce::uint8*) "/CPU/M", 6, latin, 3);
    m.ZaddSegment(TOLMAR_CMD_OK, "/CPU/N", "ab");
    const auto frame = frameBytes(m);
    std::vector<ZWP::ZInfoValue> values;
    ASSERT_TRUE(ZWP::ZparseInfoReply(frame.data(), (juce::uint32) frame.size(), texts, values));
    EXPECT_EQ(values[0].text, "ab");
    EXPECT_EQ(values[1].text, juce::String(juce::CharPointer_UTF8("\xc3\xa9t\xc3\xa9")));

    // Anything but an "Ok" frame is refused and leaves the values alone.
    values.assign(1, ZWP::ZInfoValue{5, "kept"});
    // The cases are a wrong status, a missing start byte, an unparsable body and no bytes at all.
    // The first literal is split because E is a hexadecimal digit and would otherwise be absorbed
    // into the escape.
    for (const std::string& bad : {std::string("\x1b" "Error /CPU/N:1\r"), std::string("Ok /CPU/N:1"),
                                   std::string("\x1bOk garbage\r"), std::string()})
    {
        const auto b = rawFrame(bad);
        EXPECT_FALSE(ZWP::ZparseInfoReply(b.data(), (juce::uint32) b.size(), texts, values)) << bad;
        EXPECT_EQ(values[0].number, 5);
    }
}

TEST_F(ZTolmarZWPIODeviceProxyTest, VessaCommandsGiveTruthfulResults)
{
    auto identity = std::make_unique<ZTolmarDeviceID>();
    identity->ZcopyFromIDObject(&device, false);
    identity->deviceModelName = "ZV-1";
    ZZWPVessaDeviceProxy vessa(std::move(identity));
    // Online: ready, whatever the check found; offline: nothing to fail.
    EXPECT_TRUE(vessa.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZZWPVessaDeviceProxy::C_commandCameOnline));
    EXPECT_EQ(vessa.ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_TRUE(vessa.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZZWPVessaDeviceProxy::C_commandWentOffline));
    // A USB firmware command with nothing to load, or a firmware of another family, fails.
    ZZorvanFirmware::Ptr other = new ZZorvanFirmware();
    EXPECT_FALSE(vessa.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZTolmarDeviceProxy::C_commandUSBFirmware,
                                             juce::var(other.get())));
    // A string holds no object at all, which covers the case with no firmware beside the one with
    // the wrong kind.
    EXPECT_FALSE(vessa.ZprocessRemoteCommand(Z_PROXY_MODE_DIRECT, ZTolmarDeviceProxy::C_commandUSBFirmware,
                                             juce::var("none")));
    EXPECT_TRUE(log->text().contains("no Tolmar firmware to load"));
}
