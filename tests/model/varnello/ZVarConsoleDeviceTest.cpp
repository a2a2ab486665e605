// The console device of the earlier Varnello-family definitions: the default child of each
// COMPILE_TYPE, the project file round trip of every kind, the schematic limits and design
// import of the DSP kind, and the neutral DSP answers of the other kinds.
#include "../ZDeviceTestSupport.h"
#include "../ZProjectTestSupport.h"
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZDSPSchematicChildren.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "model/varnello/ZVarConsoleDevice.h"
#include "model/modules/ZDSPIOModuleComponent.h"
#include "objects/ZIO.h"
#include "model/project/ZProjectFile.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZNamedComponent.h"
#include "texts/ZLiteral.h"

namespace
{
using namespace zproj;

using zdev::firstVarnelloDefinitionOf;

// Placed with whatever default children its kind makes; the channel offsets not counted yet.
ZVarConsoleDevice* placeConsole(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name)
{
    return zdev::placeDeviceAs<ZVarConsoleDevice>(project, id, name, false, false);
}

// One row of expectations per console kind. A null firstChildIs goes with zero children, and an
// empty firstChildName means the child's name is not checked.
struct Kind
{
    ZorvanCompileType kind;
    int children;
    bool (*firstChildIs)(ZBaseObject*);
    juce::String firstChildName;
};

// Each instance has the same plain function signature, so its address fits the firstChildIs
// pointer in the table. A null object or one of an unrelated type gives false.
template <class T>
bool is(ZBaseObject* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}

// The order of the rows matters: the round trip places the consoles in this order and matches the
// reopened ones by position. A row added here is placed, saved and reopened without further
// changes to the test.
const Kind c_kinds[] = {
    {Z_COMPILE_VARNELLO_DSP, 1, &is<ZSchematicContainer>, {}},
    {Z_COMPILE_VARNELLO_TOUCH, 1, &is<ZControlPanelTouchContainer>, "Page 1"},
    {Z_COMPILE_VARNELLO_MINI, 1, &is<ZControlPanelMiniContainer>, {}},
    {Z_COMPILE_VARNELLO_PC, 1, &is<ZControlPanelPCContainer>, "Page 1"},
    {Z_COMPILE_VARNELLO_SITE_MANAGER, 3, &is<ZProjectWebServerContainer>, {}},
    {Z_COMPILE_TOLMAR_CONTROL, 1, &is<ZTolmarControlPanelContainer>, "Page 1"},
    {Z_COMPILE_NONE, 0, nullptr, {}},
};

struct ZVarConsoleDeviceTest : LogCapture, ::testing::Test
{
};

// All kinds are put into one project first, each checked as it is placed. Then the project is
// saved, opened and saved again, and the two files are compared as text.
TEST_F(ZVarConsoleDeviceTest, EveryKindGetsItsChildAndSavesOpensAndSavesTheSame)
{
    auto project = newProject();
    ASSERT_NE(project, nullptr);
    for (const auto& k : c_kinds)
    {
        SCOPED_TRACE((int) k.kind);
        const auto id = firstVarnelloDefinitionOf(k.kind);
        // An id of 0 would mean that no definition of this kind was found, so the test stops
        // before placing anything.
        ASSERT_NE(id, 0);
        auto* device = placeConsole(*project, id, "Console " + juce::String((int) k.kind));
        ASSERT_NE(device, nullptr) << text();
        EXPECT_EQ(device->ZisDSPDevice(), k.kind == Z_COMPILE_VARNELLO_DSP);
        EXPECT_EQ((int) device->ZSizableComponent::width, 250);
        EXPECT_EQ((int) device->ZSizableComponent::height, 120);
        // This must stop the test on a mismatch, because the lines below index into the children.
        ASSERT_EQ(device->children.size(), k.children);
        if (k.firstChildIs != nullptr)
        {
            EXPECT_TRUE(k.firstChildIs(device->children[0]));
            if (k.firstChildName.isNotEmpty())
            {
                auto* page = dynamic_cast<ZNamedComponent*>(device->children[0]);
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(page->name, k.firstChildName);
            }
        }
        if (k.kind == Z_COMPILE_VARNELLO_SITE_MANAGER)
        {
            // The site manager's lists are told apart by position: web server at 0, third-party
            // control at 1, schedule at 2.
            EXPECT_TRUE(is<ZProjectThirdPartyControlContainer>(device->children[1]));
            EXPECT_TRUE(is<ZProjectScheduleContainer>(device->children[2]));
        }
        const juce::String element = write(*device);
        // The element opens with its own line break and has none after the closing tag. The
        // closing tag is written even for the kind with no children, so the element is never
        // collapsed to a self-closing one.
        EXPECT_TRUE(element.startsWith("\n<VARCONSOLE_DEVICE DEF_ID=\"" + juce::String((int) id) + "\""));
        EXPECT_TRUE(element.endsWith("\n</VARCONSOLE_DEVICE>"));
    }
    project->ZsetName("consoles"); // an opened project takes its file's name
    ztest::TempFolder folder;
    // The first file's base name equals the project name set above. With another name, the
    // reopened project would carry "consoles" where the first file had something else, and the
    // final comparison would fail.
    const juce::File first = folder.file("consoles.pjxml"), second = folder.file("again.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(first));
    Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(first);
    ASSERT_NE(opened, nullptr) << boxes.texts.joinIntoString("|") << text();
    int consoles = 0;
    for (auto* child : opened->children)
        if (auto* console = dynamic_cast<ZVarConsoleDevice*>(child))
        {
            // The n-th console found belongs to row n, so this also checks that the file keeps the
            // order of placement. Children of other types are passed over and do not advance the
            // index.
            const auto& k = c_kinds[consoles++];
            EXPECT_EQ(console->ZgetCompileType(), k.kind);
            EXPECT_EQ(console->children.size(), k.children) << (int) k.kind;
        }
    // The loop alone would pass if consoles were missing from the opened project; the count
    // catches that.
    EXPECT_EQ(consoles, (int) std::size(c_kinds));
    ASSERT_TRUE(opened->ZsaveProjectXML(second));
    EXPECT_EQ(readFile(second), readFile(first));
}

TEST_F(ZVarConsoleDeviceTest, ProcessorSchematicTakesTheDefinitionsLimitsAndImportsOnlyItsOwnDesigns)
{
    auto project = newProject();
    const auto id = firstVarnelloDefinitionOf(Z_COMPILE_VARNELLO_DSP);
    auto* device = placeConsole(*project, id, "Old DSP");
    ASSERT_NE(device, nullptr);
    const auto* definition = device->ZgetVarnelloDefinition();
    ASSERT_NE(definition, nullptr);
    auto* schematic = ZDSPSchematicChildren::ZgetFirstSchematic(device->children);
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(schematic->hwPanelName, definition->hwPanelName);
    EXPECT_EQ(schematic->dspType, definition->dspDeviceType);
    // Slot 0 of deviceMemory holds the data memory limit and slot 1 the program memory limit.
    EXPECT_EQ(schematic->deviceMemory[0], (juce::uint32) definition->maxDataMemory);
    EXPECT_EQ(schematic->deviceMemory[1], (juce::uint32) definition->maxProgramMemory);

    ztest::TempFolder folder;
    const juce::File own = folder.file("own.xml"), foreign = folder.file("foreign.xml");
    ASSERT_TRUE(device->ZexportSchematic(own));
    // Both files come from the same schematic. The type is changed only around the second export,
    // so own.xml keeps the device's type and foreign.xml carries 3.
    schematic->dspType = 3; // a design of another processor family
    ASSERT_TRUE(device->ZexportSchematic(foreign));
    schematic->dspType = 0;

    // The message is the number of the expected literal; the 0 of a successful case is not looked
    // up.
    struct Case
    {
        juce::File file;
        bool result;
        int message;
    };
    // The refused imports run first, against the original design. The successful one replaces the
    // schematic, so the pointer taken above must not be used after it.
    const Case cases[] = {
        {foreign, false, 261},
        {folder.file("missing.xml"), false, 260},
        {own, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file.getFileName());
        auto* before = device->children.getFirst();
        // A marker text shows whether the import wrote a message: success leaves it alone, a
        // refusal overwrites it.
        juce::String message = "unchanged";
        EXPECT_EQ(device->ZimportSchematic(c.file, message), c.result);
        // An import swaps the design and does not add a second one beside it, so there is one
        // child after success and after refusal alike.
        ASSERT_EQ(device->children.size(), 1);
        if (c.result)
        {
            EXPECT_EQ(message, "unchanged");
            EXPECT_NE(device->children.getFirst(), before);
            EXPECT_EQ(ZDSPSchematicChildren::ZgetFirstSchematic(device->children)->hwPanelName,
                      definition->hwPanelName);
        }
        else
        {
            EXPECT_EQ(message, ZLiteral::ZgetLiteral(c.message));
            EXPECT_EQ(device->children.getFirst(), before) << "the design is kept";
        }
    }
}

TEST_F(ZVarConsoleDeviceTest, OtherKindsGiveTheNeutralDSPAnswers)
{
    auto project = newProject();
    for (auto kind : {Z_COMPILE_NONE, Z_COMPILE_VARNELLO_TOUCH})
    {
        SCOPED_TRACE((int) kind);
        auto* device = placeConsole(*project, firstVarnelloDefinitionOf(kind), "Panel");
        ASSERT_NE(device, nullptr);
        // Every console has the DSP interface whatever its kind, so callers holding the base type
        // can reach these methods on a panel too.
        ZDSPBaseDevice& dsp = *device;
        juce::String name = "x", message;
        // Arbitrary starting values: if the call wrote any default range, at least one of them
        // would change.
        double minimum = -7, maximum = 7;
        int step = 3, decimals = 2;
        juce::String unit = "dB";
        dsp.ZgetDSPModuleParameterRange(1, 0, minimum, maximum, step, decimals, unit);
        EXPECT_TRUE(minimum == -7 && maximum == 7 && step == 3 && decimals == 2 && unit == "dB");
        int count = 5;
        dsp.Zcheck3rdPartyControlConfigCount(count);
        EXPECT_EQ(count, 5);
        EXPECT_FALSE(dsp.ZexportSchematic(juce::File()));
        // The answer is literal 140, not the 260 a DSP console gives for a missing file, so the
        // refusal here is about the kind and not the file.
        EXPECT_FALSE(dsp.ZimportSchematic(juce::File(), message));
        EXPECT_EQ(message, ZLiteral::ZgetLiteral(140));
        EXPECT_TRUE(dsp.ZgetDSPModuleName(1).isEmpty());
        EXPECT_TRUE(dsp.ZgetDSPModuleParamName(1, 0).isEmpty());
        EXPECT_TRUE(dsp.ZactivateDevicePreset(true, 1, "P") && dsp.ZactivateDevicePreset(false, 1, "P"));
        EXPECT_FALSE(dsp.ZhasPresetDefined(1));
        EXPECT_FALSE(dsp.Zhas3rdPartyConfigDefined());
        EXPECT_FALSE(dsp.ZsetCurrentValueToPreset(1));
        // Copying and removing report success with no preset defined, while storing current values
        // above reports failure. Callers cannot read true as proof that a preset exists.
        EXPECT_TRUE(dsp.ZcopyPresetValues(1, 2));
        EXPECT_TRUE(dsp.ZremovePresetValues(1));
        EXPECT_FALSE(dsp.Zcheck3rdPartyControlConfigName(name));
        EXPECT_EQ(dsp.Zget3rdPartyControlConfigCount(), 0);
        EXPECT_FALSE(dsp.Zset3rdPartyControlConfig(0, 1, name));
        EXPECT_FALSE(dsp.Zremove3rdPartyControlConfig(0, 1));
        EXPECT_FALSE(device->ZpropagateParentCheck3rdPartyControlConfigNameRequest(0, name));
    }
    // A processor outside any component answers its children's third-party requests with false.
    std::unique_ptr<ZVarConsoleDevice> loose(dynamic_cast<ZVarConsoleDevice*>(
        ZBaseObject::ZcreateObject(firstVarnelloDefinitionOf(Z_COMPILE_VARNELLO_DSP), nullptr, nullptr)));
    // No project owns this device, so the unique_ptr must delete it.
    ASSERT_NE(loose, nullptr);
    juce::String name = "x";
    EXPECT_FALSE(loose->ZpropagateParentCheck3rdPartyControlConfigNameRequest(0, name));
    EXPECT_EQ(loose->ZpropagateParentCheck3rdPartyControlConfigCountRequest(0), 0);
    EXPECT_FALSE(loose->ZpropagateParentSet3rdPartyControlConfigRequest(0, 0, 1, name));
    EXPECT_FALSE(loose->ZpropagateParentRemove3rdPartyControlConfigRequest(0, 0, 1));
}
TEST_F(ZVarConsoleDeviceTest, ProcessorPointLabelsReachTheSchematicsIOModulesAndPanelsTakeNone)
{
    auto project = newProject();
    auto* device = placeConsole(*project, firstVarnelloDefinitionOf(Z_COMPILE_VARNELLO_DSP), "Old DSP");
    ASSERT_NE(device, nullptr);
    ZIO* input = zdev::firstAudioInput(*device);
    ASSERT_NE(input, nullptr);
    auto* schematic = ZDSPSchematicChildren::ZgetFirstSchematic(device->children);
    ASSERT_NE(schematic, nullptr);
    // The modules have to exist before the label is set, or the schematic would have nothing to
    // show it on.
    ASSERT_TRUE(zdev::addAudioIOModules(*schematic));

    juce::String label = "Lectern";
    // Labelling takes two calls in this order: the first stores the text on the point, the second
    // carries it to the schematic's modules.
    EXPECT_TRUE(device->ZtriggerConnectivityComponentLabelChange(true, device, input, false, label));
    EXPECT_EQ(input->label, "Lectern");
    EXPECT_TRUE(device->ZtriggerConnectivityComponentPostLabelChangeProcessing(true, device, input, label));
    EXPECT_TRUE(zdev::audioSourceShows(*schematic, "Lectern"));
    // A label of spaces counts as no label: two spaces go in and the point ends up with an empty
    // text.
    juce::String blank = "  ";
    EXPECT_TRUE(device->ZtriggerConnectivityComponentLabelChange(true, device, input, false, blank));
    EXPECT_EQ(input->label, "");

    // A touch panel console is no DSP device: its points take no labels this way.
    auto* panel = placeConsole(*project, firstVarnelloDefinitionOf(Z_COMPILE_VARNELLO_TOUCH), "Panel");
    ASSERT_NE(panel, nullptr);
    // (the kind is asked first, so any point shows it)
    EXPECT_FALSE(panel->ZtriggerConnectivityComponentLabelChange(true, panel, input, false, label));
    EXPECT_FALSE(panel->ZtriggerConnectivityComponentPostLabelChangeProcessing(true, panel, input, label));
}
} // namespace
