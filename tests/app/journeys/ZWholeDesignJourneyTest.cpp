// A whole design in the real window, by mouse and keys only, from a first start to a reopened
// project: the first-run dialogs, a new Tolmar series project, a DSP processor and a control panel
// dropped from the library, the processor's schematic filled with four wired modules, the gain
// renamed in the inspector, a control page with a dial on the gain, the gain turned, File > Save
// As, File > Exit, a new start on the same data folder and File > Open Recent Project. The file
// saves unchanged and the design is on screen as it was left.
#include "ZJourneySupport.h"

#include "gui/foundation/ZGUILink.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZLink.h"

using namespace zjourney;

namespace
{
const juce::String c_processor = "Tolmar DSP processor, 8 card slots";
const juce::String c_controlPanel = "Tolmar control panel (TC-701012)";
} // namespace

TEST_F(Journey, DesignSaveQuitRestartReopen)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";

    // First start: region and language dialogs, then New Design Project.
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->projectType, 1);
    auto* editor = projectEditor();
    ASSERT_NE(editor, nullptr);

    // The processor from the library: its block with pins, its schematic, its card dialog.
    ASSERT_TRUE(dropLibraryLeaf(c_processor, {120, 120}));
    ASSERT_TRUE(closeCardDialogByMouse());
    auto dsps = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(dsps.size(), 1);
    auto* dsp = dsps[0];
    auto* dspBlock = connectivityBlockOf(*editor, dsp);
    ASSERT_NE(dspBlock, nullptr);
    EXPECT_EQ(dspBlock->ZgetOutputPinCount(), dsp->outputPoints.size());
    EXPECT_GT(dspBlock->ZgetOutputPinCount(), 0);
    ASSERT_EQ(childrenOf<ZSchematicContainer>(*dsp).size(), 1);

    // The control panel from the library, with its first page.
    ASSERT_TRUE(dropLibraryLeaf(c_controlPanel, {660, 120}));
    auto panels = childrenOf<ZTolmarControlDevice>(*project);
    ASSERT_EQ(panels.size(), 1);
    auto* panel = panels[0];
    EXPECT_NE(connectivityBlockOf(*editor, panel), nullptr);
    EXPECT_FALSE(panel->children.isEmpty());
    const juce::String dspName = dsp->name;
    const juce::String panelName = panel->name;
    ASSERT_NE(dspName, panelName);

    // The schematic: input, gain, PEQ and output dropped and wired pin to pin.
    auto* schematicEditor = openSchematicOfBlock(dsp);
    ASSERT_NE(schematicEditor, nullptr);
    auto* schematic = dynamic_cast<ZSchematicContainer*>(schematicEditor->ZgetModelContainer());
    ASSERT_NE(schematic, nullptr);
    // The default schematic already holds the network card's modules.
    const auto existing = childrenOf<ZDSPModuleComponent>(*schematic);
    const int wiresBefore = showingWires(*schematicEditor);
    ASSERT_TRUE(dropLibraryLeaf("Audio Input", *schematicEditor, {20, 40}));
    ASSERT_TRUE(dropLibraryLeaf("Gain", *schematicEditor, {200, 40}));
    ASSERT_TRUE(dropLibraryLeaf("Parametric Equalizer", *schematicEditor, {20, 200}));
    ASSERT_TRUE(dropLibraryLeaf("Audio Output", *schematicEditor, {200, 200}));
    auto* input = moduleOf(*schematic, 3, existing);
    auto* gain = moduleOf(*schematic, 1, existing);
    auto* peq = moduleOf(*schematic, 11, existing);
    auto* output = moduleOf(*schematic, 4, existing);
    ASSERT_TRUE(input && gain && peq && output);
    wirePins(*schematicEditor, input, 0, gain, 0);
    wirePins(*schematicEditor, gain, 0, peq, 0);
    wirePins(*schematicEditor, peq, 0, output, 0);
    ASSERT_TRUE(linked(input, 0, gain, 0) && linked(gain, 0, peq, 0) && linked(peq, 0, output, 0));
    ASSERT_EQ(showingWires(*schematicEditor), wiresBefore + 3);
    const juce::Array<unsigned short> chain = {input->componentID, gain->componentID, peq->componentID,
                                               output->componentID};

    // The gain selected: the inspector shows its properties; its name typed there.
    selectBlock(*schematicEditor, gain);
    ASSERT_TRUE(inspector().ZisPropertyShown(Z_PROPERTY_NAME));
    ASSERT_EQ(inspector().selectedComponents.size(), 1);
    EXPECT_EQ(inspector().selectedComponents[0]->ZgetDataModel(), gain);
    editInInspector(Z_PROPERTY_NAME, "Zone gain");
    ASSERT_EQ(gain->name, "Zone gain");

    // A control page on the panel with the gain's dial on it.
    auto* pageDial = addControlPageWithDialOn(panelName, dspName, "Zone gain", "Zone page");
    ASSERT_NE(pageDial, nullptr);

    // The gain turned on its module page (offline the page being designed is not operated).
    auto* schematicPanel = openDeviceEditor(dspName);
    ASSERT_NE(schematicPanel, nullptr);
    auto* gainPage = openModulePage(*schematicPanel, dspName, "Zone gain");
    ASSERT_NE(gainPage, nullptr);
    auto* gainDial = firstBoundDial(*gainPage->display);
    ASSERT_NE(gainDial, nullptr);
    EXPECT_TRUE(sameParameter(*pageDial, *gainDial));
    const juce::var before = storedValue(*gain, *gainDial);
    ASSERT_TRUE(turnDial(*gainDial, 30));
    const juce::var turned = storedValue(*gain, *gainDial);
    EXPECT_NE(turned, before);
    EXPECT_EQ((int) turned, gainDial->ZgetShownValue());

    // Save As, Exit.
    const juce::File saved = home.getChildFile("whole design.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    juce::MemoryBlock written;
    ASSERT_TRUE(saved.loadFileAsData(written));
    ASSERT_TRUE(quitFromFileMenu());

    // A new start on the same data folder, the settings as a new process holds them before it
    // reads its files; the project from the recent list.
    ZSystemSetting::ZsingletonInitialization();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    ASSERT_TRUE(openRecentProject(0));
    ASSERT_EQ(console().ZgetProjectContainer()->projectFilePath, saved.getFullPathName());

    // Read back and saved again, it is the same bytes.
    ASSERT_TRUE(saveProject());
    juce::MemoryBlock again;
    ASSERT_TRUE(saved.loadFileAsData(again));
    EXPECT_TRUE(again == written) << "the file changed after reopening";

    // The schematic with its four modules and three wires.
    schematicPanel = openDeviceEditor(dspName);
    ASSERT_NE(schematicPanel, nullptr);
    auto* reopened = dynamic_cast<ZTolmarDSPDevice*>(projectDevice(dspName));
    ASSERT_TRUE(reopened != nullptr && reopened->zgetFirstSchematic() != nullptr);
    juce::Array<ZDSPModuleComponent*> modules;
    for (auto id : chain)
        for (auto* module : childrenOf<ZDSPModuleComponent>(*reopened->zgetFirstSchematic()))
            if (module->componentID == id)
                modules.add(module);
    ASSERT_EQ(modules.size(), 4);
    for (auto* module : modules)
    {
        auto* block = blockOf(*schematicPanel->editor, module);
        ASSERT_NE(block, nullptr) << module->name;
        EXPECT_TRUE(block->isShowing()) << module->name;
    }
    EXPECT_EQ(modules[1]->name, "Zone gain");
    EXPECT_TRUE(linked(modules[0], 0, modules[1], 0) && linked(modules[1], 0, modules[2], 0) &&
                linked(modules[2], 0, modules[3], 0));
    EXPECT_EQ(showingWires(*schematicPanel->editor), wiresBefore + 3);

    // The gain's value, on its page's dial.
    gain = schematicModule(dspName, "Zone gain");
    gainPage = openModulePage(*schematicPanel, dspName, "Zone gain");
    ASSERT_NE(gainPage, nullptr);
    gainDial = firstBoundDial(*gainPage->display);
    ASSERT_NE(gainDial, nullptr);
    EXPECT_EQ(storedValue(*gain, *gainDial), turned);
    EXPECT_EQ(gainDial->ZgetShownValue(), (int) turned);

    // The control page with its dial bound to the gain, chosen in the page list.
    pageDial = showPageOfPanel(panelName, "Zone page");
    ASSERT_NE(pageDial, nullptr);
    EXPECT_TRUE(pageDial->isShowing());
    EXPECT_TRUE(sameParameter(*pageDial, *gainDial));
}
