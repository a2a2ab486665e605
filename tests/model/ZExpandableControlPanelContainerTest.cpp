// A module's control page: the template found as a built-in resource or in the data folder's
// Audio Weaver store (with the logged failures), and its expansion per channel, output and band:
// positions, bindings, label texts, online-disabled copies, the skipped repeat and the page size.
#include "model/containers/ZExpandableControlPanelContainer.h"

#include "ZLogCapture.h"
#include "controls/ZControlTestSupport.h"

#include "core/ZSystemSetting.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionAttributes.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlGraphComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/modules/ZDSPModuleComponent.h"

#include <array>
#include <map>
#include <set>

namespace
{
// No 7 appears in this binding, so the module id 7 that the tests read back after an expansion can
// only come from the module handed to expand().
const juce::String C_gainControl = "<DSP_CONTROL DSP_TYPE=\"0\" MN=\"GAIN___0\" MT=\"0\" C=\"0\" A=\"0\" P=\"1\"/>";

// Writes the template into the data folder's store and loads it under that name.
bool loadTemplate(ZExpandableControlPanelContainer& page, const juce::String& components,
                  const juce::String& name = "TestPanel")
{
    // Each call overwrites the file of that name, so a loop over cases that keeps the default name
    // still loads its own template every time. The folder has to exist before the file is written.
    const juce::File store = juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("AWSchematicStore");
    store.createDirectory();
    // The tag must be spelled exactly like this to be found; a template with another panel tag
    // fails to load, as the NoPanel case shows. The 100 by 100 size is only a starting value,
    // because the expansion sizes the page anew.
    store.getChildFile(name).replaceWithText("<ZORVAN><EXPANABLE_PANEL DEF_ID=\"130021\" COMP_ID=\"0\" NAME=\"T\" "
                                             "WIDTH=\"100\" HEIGHT=\"100\">" +
                                             components + "</EXPANABLE_PANEL></ZORVAN>");
    return page.ZloadContainerXMLFromResource(name.toRawUTF8());
}

juce::String dial(const juce::String& attributes, const juce::String& controls = C_gainControl)
{
    // The box and the gaps fix the grid the tests expect: a step across is 60 + 10 = 70 and a step
    // down is 50 + 5 = 55, counted from (100, 40).
    return "<COMPONENT DEF_ID=\"112000\" X=\"100\" Y=\"40\" WIDTH=\"60\" HEIGHT=\"50\" MULTI_X_OFFSET=\"10\" "
           "MULTI_Y_OFFSET=\"5\" " +
           attributes + ">" + controls + "</COMPONENT>";
}

juce::String label(const juce::String& attributes)
{
    // Labels step 60 + 10 = 70 across or 20 + 5 = 25 down from (100, 10). They carry no control
    // element, so there is no binding to check on them.
    return "<COMPONENT DEF_ID=\"112100\" X=\"100\" Y=\"10\" WIDTH=\"60\" HEIGHT=\"20\" MULTI_X_OFFSET=\"10\" "
           "MULTI_Y_OFFSET=\"5\" " +
           attributes + "/>";
}

template <class T>
juce::Array<T*> childrenOf(ZExpandableControlPanelContainer& page)
{
    // Keeps the order of the page's child list and leaves out children of other types. The array
    // only borrows the pointers; the children stay with the page.
    juce::Array<T*> found;
    for (auto* child : page.ZgetChildList())
        if (auto* t = dynamic_cast<T*>(child))
            found.add(t);
    return found;
}

std::unique_ptr<ZDSPModuleComponent> gainModule(unsigned short id = 7)
{
    // The definitions have to be loaded before the module is created from its definition id. If no
    // DSP module comes back, the result is null and the caller has to check for it.
    zdsp::loadBuiltInDefinitions();
    std::unique_ptr<ZDSPModuleComponent> module(
        dynamic_cast<ZDSPModuleComponent*>(ZBaseObject::ZcreateObject(1, nullptr, nullptr)));
    if (module != nullptr)
        module->componentID = id;
    return module;
}

ZDSPParameterID& target(ZControlBaseComponent* control)
{
    // Needs a control with at least one parameter: getFirst() gives a null pointer for an empty
    // list, and it is dereferenced here.
    return *control->parameterList.getFirst();
}

struct Expansion
{
    // A case sets just the figures it is about; a count left at 0 means the page has none of that
    // kind.
    int inputs = 0, outputs = 0, bands = 0, offset = 0, physicalInputs = -1, physicalOutputs = -1;
    // These are bare pointers to strings owned by the test, so the strings must outlive each
    // expand() call that uses them. An entry may be null.
    juce::Array<juce::String*> inputLabels, outputLabels;
};

void expand(ZExpandableControlPanelContainer& page, ZCompilableComponent* module, const Expansion& e)
{
    // The order of the arguments matters, since the counts are all plain ints and a swap would
    // still compile. The single module is passed as a list of one.
    page.ZexpandMultiChannelControlElements(e.inputs, e.outputs, e.bands, e.offset, e.inputLabels, e.outputLabels,
                                            e.physicalInputs, e.physicalOutputs, {module});
}
} // namespace

TEST(ZExpandableControlPanelContainer, PerChannelControlsAreRepeatedPlacedAndBound)
{
    ztest::LogCapture log;
    auto module = gainModule();
    ASSERT_NE(module, nullptr);
    struct Case
    {
        const char* what;
        juce::String attributes;
        Expansion e;
        // (x, y, channel, aux) of every control, in page order
        std::vector<std::array<int, 4>> expected;
    };
    Expansion four;
    four.inputs = 4;
    // With an offset of 2 the four inputs bind to channels 2, 3, 4 and 5, while their positions
    // still start at the template's place.
    four.offset = 2;
    Expansion twoByThree;
    twoByThree.inputs = 2;
    twoByThree.outputs = 3;
    Expansion bands;
    bands.bands = 3;
    Expansion none;
    // Positions follow from the dial's steps of 70 across and 55 down. Four inputs side by side
    // stand at x = 100, 170, 240 and 310, and downwards at y = 40, 95, 150 and 205. When inputs
    // and outputs are combined, inputs run across and outputs run down, so input 1 with output 2
    // lands at (170, 150).
    const Case cases[] = {
        {"per input, side by side, channel offset",
         "PER_INPUT=\"TRUE\" CHANNEL_DIRECTION=\"Horizontal\"",
         four,
         {{100, 40, 2, 0}, {170, 40, 3, 0}, {240, 40, 4, 0}, {310, 40, 5, 0}}},
        {"per input, downwards",
         "PER_INPUT=\"TRUE\" CHANNEL_DIRECTION=\"Vertical\"",
         four,
         {{100, 40, 2, 0}, {100, 95, 3, 0}, {100, 150, 4, 0}, {100, 205, 5, 0}}},
        {"per input and output with aux: channel is the input, aux the output",
         "PER_INPUT=\"TRUE\" PER_OUTPUT=\"TRUE\" USE_AUX=\"TRUE\"",
         twoByThree,
         {{100, 40, 0, 0}, {100, 95, 0, 1}, {100, 150, 0, 2}, {170, 40, 1, 0}, {170, 95, 1, 1}, {170, 150, 1, 2}}},
        {"per band with aux: aux is the band, across the page",
         "PER_FREQUENCY=\"TRUE\" USE_AUX=\"TRUE\"",
         bands,
         {{100, 40, 0, 0}, {170, 40, 0, 1}, {240, 40, 0, 2}}},
        {"per input without inputs stays single", "PER_INPUT=\"TRUE\"", none, {{100, 40, 0, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZExpandableControlPanelContainer page;
        ASSERT_TRUE(loadTemplate(page, dial(c.attributes)));
        expand(page, module.get(), c.e);
        const auto controls = childrenOf<ZControlBaseComponent>(page);
        // The count is checked before the set is filled, because a set would swallow a second
        // control with the same place and binding.
        ASSERT_EQ(controls.size(), (int) c.expected.size());
        std::set<std::array<int, 4>> seen;
        for (auto* control : controls)
        {
            seen.insert({(int) control->x, (int) control->y, target(control).ZgetDSPChannelID(),
                         target(control).ZgetDSPAuxID()});
            EXPECT_EQ(target(control).ZgetModulePermID(), 7);
            EXPECT_EQ(control->ZgetOfflineModule(), module.get());
            EXPECT_EQ(control->ZgetDataValueMode(), 0);
            // The control's key set has to follow its rewritten binding. A copy that kept the
            // template's keys would still be listed under channel 0 and miss its own.
            EXPECT_EQ(control->ZgetParameterKeySet().count(target(control).ZgenerateParamKey()), 1u);
        }
        const std::set<std::array<int, 4>> wanted(c.expected.begin(), c.expected.end());
        EXPECT_EQ(seen, wanted);
        // The page is sized around the elements.
        int right = 0, bottom = 0;
        for (auto& p : c.expected)
            right = juce::jmax(right, p[0] + 60), bottom = juce::jmax(bottom, p[1] + 50);
        // The page ends 10 units past the furthest right and bottom edges. Four dials side by side
        // give a width of 310 + 60 + 10 = 380 and a height of 40 + 50 + 10 = 100.
        EXPECT_EQ(page.ZBaseContainer::width, right + 10);
        EXPECT_EQ(page.ZBaseContainer::height, bottom + 10);
    }
}

TEST(ZExpandableControlPanelContainer, LabelsAreNumberedOrNamedAfterTheChannels)
{
    ztest::LogCapture log;
    auto module = gainModule();
    juce::String mic = "Mic", empty, aux = "Aux";
    struct Case
    {
        juce::String attributes;
        Expansion e;
        juce::StringArray expected;
    };
    Expansion numbered;
    numbered.inputs = 3;
    Expansion named;
    named.inputs = 4;
    // Channels 2 and 3 have a null and an empty name, and both fall back to the channel's number.
    // The result is therefore "Mic", "2", "3", "Aux".
    named.inputLabels = {&mic, nullptr, &empty, &aux};
    Expansion outputs;
    outputs.outputs = 2;
    // The band count picks the list of frequencies: 15 bands start at 25 and 10 bands at 31.5, and
    // both end at 16K.
    Expansion geq15, geq10;
    geq15.bands = 15;
    geq10.bands = 10;
    // The numbers put in for #i and #o count from 1, although the channel ids in the bindings
    // count from 0.
    const Case cases[] = {
        {"DYNAMIC_LABEL_TEXT=\"Input #i\" PER_INPUT=\"TRUE\"", numbered, {"Input 1", "Input 2", "Input 3"}},
        {"DYNAMIC_LABEL_TEXT=\"#i\" PER_INPUT=\"TRUE\"", named, {"Mic", "2", "3", "Aux"}},
        {"DYNAMIC_LABEL_TEXT=\"Out #o\" PER_OUTPUT=\"TRUE\"", outputs, {"Out 1", "Out 2"}},
        // Only a whole-word token is replaced.
        {"DYNAMIC_LABEL_TEXT=\"x#i #i\" PER_INPUT=\"TRUE\"", numbered, {"x#i 1", "x#i 2", "x#i 3"}},
        {"DYNAMIC_LABEL_TEXT=\"#GEQFrequency\" PER_FREQUENCY=\"TRUE\"",
         geq15,
         {"25", "40", "63", "100", "160", "250", "400", "630", "1K", "1.6K", "2.5K", "4K", "6.3K", "10K", "16K"}},
        {"DYNAMIC_LABEL_TEXT=\"#GEQFrequency\" PER_FREQUENCY=\"TRUE\"",
         geq10,
         {"31.5", "63", "125", "250", "500", "1K", "2K", "4K", "8K", "16K"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        ZExpandableControlPanelContainer page;
        ASSERT_TRUE(loadTemplate(page, label(c.attributes)));
        expand(page, module.get(), c.e);
        juce::StringArray texts;
        auto labels = childrenOf<ZDrawingLabelComponent>(page);
        // The copies of one label lie in a single row or column, so x + y grows with every copy
        // whichever way they run. Sorting by the sum gives channel order without relying on the
        // order of the child list.
        std::sort(labels.begin(), labels.end(),
                  [](auto* a, auto* b) { return (int) a->x + (int) a->y < (int) b->x + (int) b->y; });
        for (auto* l : labels)
            texts.add(l->labelText);
        EXPECT_EQ(texts, c.expected);
    }
}

TEST(ZExpandableControlPanelContainer, CopiesPastThePhysicalInputsAreDisabledOnline)
{
    ztest::LogCapture log;
    auto module = gainModule();
    ZExpandableControlPanelContainer page;
    ASSERT_TRUE(loadTemplate(page, dial("PER_INPUT=\"TRUE\"")));
    Expansion e;
    e.inputs = 4;
    // Four inputs are drawn but only two exist physically, so the copies for channels 0 and 1 stay
    // enabled and those for 2 and 3 are disabled. The page still shows all four.
    e.physicalInputs = 2;
    expand(page, module.get(), e);
    std::map<int, bool> disabled;
    for (auto* control : childrenOf<ZControlBaseComponent>(page))
        disabled[target(control).ZgetDSPChannelID()] = control->ZisOnlineDisabled();
    const std::map<int, bool> wanted{{0, false}, {1, false}, {2, true}, {3, true}};
    EXPECT_EQ(disabled, wanted);
}

TEST(ZExpandableControlPanelContainer, TheSameFiguresExpandOnceAndNewNamesExpandAgain)
{
    ztest::LogCapture log;
    auto module = gainModule();
    ZExpandableControlPanelContainer page;
    ASSERT_TRUE(
        loadTemplate(page, label("DYNAMIC_LABEL_TEXT=\"#o\" PER_OUTPUT=\"TRUE\"") + dial("PER_OUTPUT=\"TRUE\"")));
    juce::String left = "L", right = "R", side = "S";
    Expansion e;
    e.outputs = 2;
    e.outputLabels = {&left, &right};
    expand(page, module.get(), e);
    // Two templates for two outputs make four children: each template serves as the first output's
    // element and gets one copy for the second.
    ASSERT_EQ(page.ZgetChildList().size(), 4);
    // The lists hold pointers, so equality after the second call means the very same objects are
    // still there, not equal replacements.
    const auto before = page.ZgetChildList();
    // A skipped expansion must not leave an undo group behind either, or the user would have an
    // undo step that changes nothing.
    const auto undoGroups = page.undoGroups.size();
    expand(page, module.get(), e);
    EXPECT_EQ(page.ZgetChildList(), before) << "nothing is rebuilt";
    EXPECT_EQ(page.undoGroups.size(), undoGroups);

    // Only a name changes here and every count stays the same, so comparing the counts alone would
    // wrongly skip this expansion.
    e.outputLabels = {&left, &side};
    expand(page, module.get(), e);
    ASSERT_EQ(page.ZgetChildList().size(), 4) << "the old copies went, new ones came";
    juce::StringArray texts;
    for (auto* l : childrenOf<ZDrawingLabelComponent>(page))
        texts.add(l->labelText);
    // The order of the children after a rebuild is not part of the check, so the texts are sorted
    // first; false makes the sort case-sensitive.
    texts.sort(false);
    EXPECT_EQ(texts, juce::StringArray({"L", "S"}));
    int copies = 0;
    // The two templates survive the rebuild and are not marked as copies, so 4 children - 2
    // templates = 2 copies. The cast result is used unchecked, which needs every child of the page
    // to be an expandable component.
    for (auto* child : page.ZgetChildList())
        copies += dynamic_cast<ZExpandableComponent*>(child)->expansionCopy ? 1 : 0;
    EXPECT_EQ(copies, 2);
}

TEST(ZExpandableControlPanelContainer, AControlOfSeveralParametersIsNotRepeated)
{
    ztest::LogCapture log;
    auto module = gainModule();
    ZExpandableControlPanelContainer page;
    // Two bindings in one control are enough to stop the repeat, even though the element asks for
    // one copy per input.
    const juce::String twoTargets =
        C_gainControl + "<DSP_CONTROL DSP_TYPE=\"0\" MN=\"GAIN___0\" MT=\"0\" C=\"0\" A=\"0\" P=\"2\"/>";
    ASSERT_TRUE(loadTemplate(page, dial("PER_INPUT=\"TRUE\"", twoTargets)));
    Expansion e;
    e.inputs = 3;
    expand(page, module.get(), e);
    EXPECT_EQ(page.ZgetChildList().size(), 1);
    // The message comes once for each of the three inputs, not once for the element, and the
    // template itself stays on the page as the only child.
    EXPECT_EQ(log.count("ZExpandableControlPanelContainer->ZexpandMultiChannelControlElements: Cannot expand object "
                        "with more than 1 DSP parameters"),
              3);
}

TEST(ZExpandableControlPanelContainer, AnEmptyPageIsTenByTen)
{
    ztest::LogCapture log;
    auto module = gainModule();
    ZExpandableControlPanelContainer page;
    // With no elements the furthest edges are 0, which leaves just the margin of 10 each way; the
    // 100 by 100 from the template is not kept.
    ASSERT_TRUE(loadTemplate(page, ""));
    Expansion e;
    e.inputs = 2;
    expand(page, module.get(), e);
    EXPECT_EQ(page.ZBaseContainer::width, 10);
    EXPECT_EQ(page.ZBaseContainer::height, 10);
}

TEST(ZExpandableControlPanelContainer, TemplatesThatCannotBeLoadedAreLogged)
{
    ztest::LogCapture log;
    // Built with a plain slash because the logged message is compared with this exact path.
    const juce::String store = ZSystemSetting::C_Singleton.dataFolder + "/AWSchematicStore/";
    {
        ZExpandableControlPanelContainer page;
        EXPECT_FALSE(page.ZloadContainerXMLFromResource("Zorvan_NoSuchModule_xml"));
        EXPECT_TRUE(log.contains("ZExpandableControlPanelContainer::zcheckAWSuperModulePanelResource: Panel file not "
                                 "found : " +
                                 store + "Zorvan_NoSuchModule_xml"));
    }
    {
        // A name is a file of the store, never a path out of it.
        juce::File(store).createDirectory();
        // This file exists and is well formed, one level above the store. If the name were
        // followed as a path, the file would be found and the message below would be missing.
        juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("Outside").replaceWithText("<ZORVAN/>");
        ZExpandableControlPanelContainer page;
        EXPECT_FALSE(page.ZloadContainerXMLFromResource("../Outside"));
        // The log is shared by all blocks of this test, so the count of 2 includes the message
        // from the first block.
        EXPECT_EQ(log.count("Panel file not found"), 2);
    }
    {
        // The file is found, but its text breaks off inside a tag, so loading fails at the parsing
        // step. Only the start of the message is compared, since the parser's own wording follows
        // it.
        juce::File(store).getChildFile("Broken").replaceWithText("<ZORVAN><EXPANABLE_PANEL");
        ZExpandableControlPanelContainer page;
        EXPECT_FALSE(page.ZloadContainerXMLFromResource("Broken"));
        EXPECT_TRUE(log.contains("ZExpandableControlPanelContainer->ZloadContainerXMLFromResource: Cannot Parse XML "
                                 "from resource:Broken *** Error : "));
    }
    {
        // This text parses, so the load gets past the two earlier failures and stops at the search
        // for the panel's tag.
        juce::File(store).getChildFile("NoPanel").replaceWithText("<ZORVAN><TOLMAR_PANEL/></ZORVAN>");
        ZExpandableControlPanelContainer page;
        EXPECT_FALSE(page.ZloadContainerXMLFromResource("NoPanel"));
        EXPECT_TRUE(log.contains("ZExpandableControlPanelContainer->ZloadContainerXMLFromResource: Node NOT found:"));
    }
    {
        juce::File(store).getChildFile("Empty").replaceWithText("");
        ZExpandableControlPanelContainer page;
        // For an empty file only the refusal is checked, not which message is logged.
        EXPECT_FALSE(page.ZloadContainerXMLFromResource("Empty"));
    }
}

// Every built-in page loads and holds controls bound to parameters of its own module.
TEST(ZExpandableControlPanelContainer, EveryBuiltInModulePageBindsItsModulesParameters)
{
    ztest::LogCapture log;
    zdsp::loadBuiltInDefinitions();
    int pages = 0;
    for (auto id : ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_DSP))
    {
        auto* definition = dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(id));
        if (definition == nullptr)
            continue;
        ZExpandableControlPanelContainer page;
        bool found = false;
        // Only the found flag matters here. A definition without a built-in page is skipped, while
        // one that has a page must load and expand.
        ZDefinitionText::ZgetResourceText(("Zorvan_" + definition->name + "_xml").toRawUTF8(), found);
        if (!found)
            continue;
        SCOPED_TRACE(definition->name);
        ++pages;
        ASSERT_TRUE(page.ZloadContainerXMLFromResource(("Zorvan_" + definition->name + "_xml").toRawUTF8()));
        std::unique_ptr<ZDSPModuleComponent> module(
            dynamic_cast<ZDSPModuleComponent*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
        ASSERT_NE(module, nullptr);
        Expansion e;
        // Inputs, outputs and bands are all above zero, so controls repeated by any of the three
        // get copies whose bindings are checked too.
        e.inputs = 2;
        e.outputs = 2;
        e.bands = 3;
        expand(page, module.get(), e);
        const auto controls = childrenOf<ZControlBaseComponent>(page);
        // A card with nothing to set has a page listing its channels, with no controls.
        EXPECT_EQ(controls.isEmpty(), definition->parameterIDList.isEmpty());
        for (auto* control : controls)
        {
            // Must come before target(), which needs a first parameter. More than one would also
            // keep the control from being repeated.
            ASSERT_EQ(control->parameterList.size(), 1);
            EXPECT_EQ(target(control).ZgetModuleDefinitionName(), definition->name);
            // The bound parameter id has to exist in the module's own definition, so a page that
            // names the right module but a wrong parameter is caught.
            EXPECT_NE(definition->ZgetParameter((juce::int8) target(control).ZgetDSPParamID()), nullptr);
            EXPECT_NE(control->ZgetDefinitionCache(), nullptr);
        }
    }
    // Keeps the test from passing on nothing: if the resource names stopped matching, every
    // definition would be skipped and no check would run.
    EXPECT_GT(pages, 50);
}

// A re-expansion replaces many copies as one undo entry; one undo brings the previous copies
// back and the page remembers their figures, so the same expansion runs again.
TEST(ZExpandableControlPanelContainer, AnExpansionIsOneUndoEntry)
{
    ztest::LogCapture log;
    auto module = gainModule();
    ZExpandableControlPanelContainer page;
    ASSERT_TRUE(loadTemplate(page, label("DYNAMIC_LABEL_TEXT=\"#i\" PER_INPUT=\"TRUE\"") + dial("PER_INPUT=\"TRUE\"")));
    Expansion e;
    e.inputs = 40;
    expand(page, module.get(), e);
    const auto first = page.ZgetChildList();
    // Two templates for 40 inputs give 80 children, and for 60 inputs 120.
    ASSERT_EQ(first.size(), 80);
    // Adds up the entries of all groups, because one new group could still hold an entry for every
    // child replaced.
    auto entries = [&page]
    {
        int count = 0;
        for (const auto& group : page.undoGroups)
            count += (int) group->entries.size();
        return count;
    };
    // Both figures are taken after the first expansion, so the differences below belong to the
    // second one alone.
    const int groups = (int) page.undoGroups.size(), before = entries();

    e.inputs = 60;
    expand(page, module.get(), e);
    ASSERT_EQ(page.ZgetChildList().size(), 120);
    EXPECT_EQ((int) page.undoGroups.size(), groups + 1);
    EXPECT_EQ(entries(), before + 1);

    page.ZperformUndoAction();
    auto restored = page.ZgetChildList();
    EXPECT_EQ(restored.size(), 80);
    // Compares pointers: undo must put back the same objects, not rebuild equal ones, so the
    // replaced children have to stay alive in the undo entry.
    for (auto* child : first)
        EXPECT_TRUE(restored.contains(child));
    // If the page still remembered 60 after the undo, the next call with 60 would count as a
    // repeat and be skipped, leaving 80 children.
    EXPECT_EQ(page.lastInputCount, 40);
    expand(page, module.get(), e);
    EXPECT_EQ(page.ZgetChildList().size(), 120);
}

// A response graph on a module's page takes the module's band count and its module.
TEST(ZExpandableControlPanelContainer, AGraphTakesTheBandCount)
{
    ztest::LogCapture log;
    auto module = gainModule(7);
    // The template names module 1 and 10 bands; the checks expect module 7 and the expansion's own
    // band count in their place.
    const juce::String graph =
        "<COMPONENT DEF_ID=\"112010\" X=\"10\" Y=\"10\" WIDTH=\"300\" HEIGHT=\"200\">" + C_gainControl +
        "<GRAPH_CONTROL GRAPH_TYPE=\"7\" GRAPH_MODULE_ID=\"1\" GRAPH_MODULE_DEF_NAME=\"GAIN___0\" "
        "GRAPH_GAIN_PARAM_ID=\"1\" GRAPH_BYPASS_PARAM_ID=\"2\" GRAPH_NUM_BAND=\"10\"/></COMPONENT>";
    struct Case
    {
        int bands, expected;
    };
    // A count of 15 is taken as it is, 0 keeps the template's 10, and 256 is cut to 31.
    for (const auto& c : {Case{15, 15}, Case{0, 10}, Case{256, 31}})
    {
        SCOPED_TRACE(c.bands);
        ZExpandableControlPanelContainer page;
        ASSERT_TRUE(loadTemplate(page, graph));
        Expansion e;
        e.bands = c.bands;
        expand(page, module.get(), e);
        const auto graphs = childrenOf<ZControlGraphComponent>(page);
        ASSERT_EQ(graphs.size(), 1);
        EXPECT_EQ(graphs[0]->ZgetBandCount(7), c.expected);
        // Stops the case here if the count is wrong, because the lines below dereference the
        // parameter of the last band.
        ASSERT_EQ(graphs[0]->ZgetNumBands(7, 0), c.expected);
        EXPECT_EQ(graphs[0]->ZgetControlGraphID(7)->moduleID, 7);
        EXPECT_EQ(graphs[0]->ZgetBandParameter(7, 5, c.expected - 1)->ZgetModulePermID(), 7);
        // Each band's aux id is its index counted from 0, so with 15 bands the last one has aux
        // 14.
        EXPECT_EQ(graphs[0]->ZgetBandParameter(7, 5, c.expected - 1)->ZgetDSPAuxID(), c.expected - 1);
    }
}
