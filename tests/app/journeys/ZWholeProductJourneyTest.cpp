// The whole product in one journey, by mouse and keys only, each stage ending with a screenshot
// checked on structure and colours: a first start; a project with a Tolmar processor, a Varnello
// device and a Dante interface, the processor's schematic of wired modules and a control page with
// a dial; the processor mapped to a loopback processor, the design compiled and loaded until it is
// ready, beside a Dante device on the loopback Dante network; the dial turned reaches the
// processor and a value the processor sends shows on it; back to design mode with the processor's
// values read back; saved; quit; a new start with the file: the same design and values, no
// thread of the session left and the settings written.
#include "ZBuiltApplication.h"
#include "ZJourneySupport.h"
#include "gui/dante/ZDanteNetwork.h"

#include "app/dialogs/ZConsoleGoOnlineDialog.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTitleBar.h"
#include "model/dante/ZDanteDevice.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/varnello/ZVarnelloMiniDevice.h"

#include <map>

using namespace zjourney;

namespace
{
const juce::String c_processor = "Tolmar DSP processor, 6 card slots (TD-6-700700)";
const juce::String c_varnello = "Varnello mini wall panel (VM-700110)";
const juce::String c_dante = "Dante interface (DN-700057)";
const juce::String c_controlPanel = "Tolmar control panel (TC-701012)";

class WholeProductJourney : public Journey
{
protected:
    ZProjectEditorPanel& panel() { return *console().ZgetProjectEditorPanel(); }
    ZProjectTitleBar& bar() { return *dynamic_cast<ZProjectTitleBar*>(panel().titleBar.get()); }

    // The spot of the project's title bar that shows its colour (left of its buttons).
    ScreenSpot titleBarSpot(juce::Colour colour)
    {
        return {&panel(), {120, 6}, colour, "title bar"};
    }
};
} // namespace

TEST_F(WholeProductJourney, DesignOnlineOfflineSaveQuitRelaunch)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    throughDisplayServer();
    const auto threadsBefore = threadNames();

    // The loopback network: a Tolmar processor and a Dante device.
    // A name no other test's Dante device had: the program keeps a Dante name on the first
    // device identity it was seen with.
    ztest::DanteStandIn dante("127.0.0.6");
    ASSERT_TRUE(dante.start());
    const juce::uint64 danteID = ztest::DanteNetwork::script(dante, "Balcony", 2, 2);
    startPeers(1);
    auto& peer = *peers[0];

    // ---- first run: region and language dialogs, then New Design Project ----
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(console().firstRun);
    auto* editor = projectEditor();
    ASSERT_NE(editor, nullptr);
    const juce::Colour designBar = bar().ZgetColour();
    checkScreenshot("first run", {editor}, {titleBarSpot(designBar)});

    // ---- the design: processor, Varnello device, Dante interface and control panel ----
    ASSERT_TRUE(dropLibraryLeaf(c_processor, {120, 120}));
    ASSERT_TRUE(closeCardDialogByMouse());
    auto dsps = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(dsps.size(), 1);
    auto* dsp = dsps[0];
    ASSERT_EQ(dsp->objectID, C_dspDeviceID);
    ASSERT_TRUE(dropLibraryLeaf(c_varnello, {420, 120}));
    const auto varnellos = childrenOf<ZVarnelloMiniDevice>(*project);
    ASSERT_EQ(varnellos.size(), 1);
    ASSERT_TRUE(dropLibraryLeaf(c_dante, {120, 380}));
    const auto dantes = childrenOf<ZDanteDevice>(*project);
    ASSERT_EQ(dantes.size(), 1);
    ASSERT_TRUE(dropLibraryLeaf(c_controlPanel, {660, 120}));
    const auto panels = childrenOf<ZTolmarControlDevice>(*project);
    ASSERT_EQ(panels.size(), 1);
    const juce::String dspName = dsp->name, panelName = panels[0]->name;
    const juce::String varnelloName = varnellos[0]->name, danteName = dantes[0]->name;

    // ---- mapped: the processor's block maps it to the loopback processor ----
    // The processor is known online (its tile is in the network view, behind the project view).
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peer.macKey());
            return device != nullptr && device->ZisDeviceOnline();
        },
        10000));
    auto* dspBlock = dynamic_cast<ZVarnelloDeviceGUIComponent*>(editor->ZgetGUIObjectOf(dsp));
    ASSERT_NE(dspBlock, nullptr);
    ASSERT_TRUE(chooseFromMappingSubmenu(*dspBlock, peer.options.name + " <" + macText(peer) + ">"));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dsp->mappedPhysicalDeviceID == (juce::int64) peer.macKey(); }, 3000));
    EXPECT_EQ(dspBlock->ZgetMacLineText(), label(ZLABEL_MAC_PREFIX) + macText(peer));
    auto* danteDevice = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(danteID);
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            danteDevice = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(danteID);
            return danteDevice != nullptr && danteDevice->ZisDeviceOnline();
        },
        10000))
        << "the Dante device is not known online";
    checkScreenshot("mapped", {dspBlock}, {titleBarSpot(designBar)});

    // The schematic: input, gain and output wired pin to pin.
    auto* schematicEditor = openSchematicOfBlock(dsp);
    ASSERT_NE(schematicEditor, nullptr);
    auto* schematic = dynamic_cast<ZSchematicContainer*>(schematicEditor->ZgetModelContainer());
    ASSERT_NE(schematic, nullptr);
    const auto existing = childrenOf<ZDSPModuleComponent>(*schematic);
    const int wiresBefore = showingWires(*schematicEditor);
    ASSERT_TRUE(dropLibraryLeaf("Audio Input", *schematicEditor, {20, 40}));
    ASSERT_TRUE(dropLibraryLeaf("Gain", *schematicEditor, {200, 40}));
    ASSERT_TRUE(dropLibraryLeaf("Audio Output", *schematicEditor, {200, 200}));
    auto* input = moduleOf(*schematic, 3, existing);
    auto* gain = moduleOf(*schematic, 1, existing);
    auto* output = moduleOf(*schematic, 4, existing);
    ASSERT_TRUE(input && gain && output);
    wirePins(*schematicEditor, input, 0, gain, 0);
    wirePins(*schematicEditor, gain, 0, output, 0);
    ASSERT_TRUE(linked(input, 0, gain, 0) && linked(gain, 0, output, 0));
    ASSERT_EQ(showingWires(*schematicEditor), wiresBefore + 2);
    const juce::String gainName = gain->name;
    const unsigned short gainID = gain->componentID;
    checkScreenshot("schematic", {blockOf(*schematicEditor, input), blockOf(*schematicEditor, gain),
                                  blockOf(*schematicEditor, output)},
                    {});

    // A control page on the panel with the gain's dial.
    auto* pageDial = addControlPageWithDialOn(panelName, dspName, gainName, "Zone page");
    ASSERT_NE(pageDial, nullptr);
    checkScreenshot("dial page", {pageDial}, {});

    // ---- compiled and loaded: the go-online dialog lists the compiled processor ----
    const juce::File saved = home.getChildFile("Whole product.pjxml");
    ASSERT_TRUE(saveProjectAs(saved));
    ASSERT_TRUE(loadDesignToDevices(saved,
                                    [&](ZConsoleGoOnlineDialog& dialog)
                                    {
                                        ASSERT_NE(ZConsoleGoOnlineDialog::C_onlineScreen, nullptr);
                                        auto& record = *ZConsoleGoOnlineDialog::C_onlineScreen;
                                        juce::StringArray names;
                                        for (int i = 0; i < record.ZgetRowCount(); ++i)
                                            names.add(record.nameLabels[i]->getText());
                                        EXPECT_TRUE(names.contains(dspName)) << names.joinIntoString(", ");
                                        const auto shot = screenshotOf(dialog);
                                        ztest::ZexpectPixel(shot, {20, 5}, ZGUIConstant::C_dialogScreenBackgroundColour,
                                                            2, "compiled - go-online dialog ground");
                                    },
                                    "Save"));
    EXPECT_TRUE(saved.existsAsFile());
    auto* physical = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peer.macKey());
    ASSERT_NE(physical, nullptr);
    auto* proxy = dynamic_cast<ZTolmarDSPDeviceProxy*>(physical->ZgetDeviceProxy());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_FALSE(peer.image("/Dev/Netlist").empty());
    EXPECT_EQ(peer.value("/Dev/Netlist/Hash"), proxy->ZgetTolmarDeviceID()->deviceNetlistHash);
    EXPECT_EQ(peer.value("/Dev/Name"), dspName);
    const juce::Colour onlineBar = bar().ZgetColour();
    EXPECT_NE(onlineBar, designBar);
    checkScreenshot("loaded and ready", {}, {titleBarSpot(onlineBar)});

    // ---- the dial: a value from the processor shows, the dial turned reaches it ----
    juce::String target;
    auto* dial = moduleDial(dspName, gainName, target);
    ASSERT_NE(dial, nullptr);
    auto* control = dial->ZgetControlModel();
    const auto pushed = [&](const juce::String& value)
    {
        peer.pushUpdate({{target, value}});
        return ztest::ZpumpUntil(
            [&]
            {
                settle();
                return control->ZgetValue().ZgetDevice().toString() == value &&
                       !dial->ZisCoverShown(Z_CONTROL_THUMB_OFFLINE);
            },
            8000);
    };
    ASSERT_TRUE(pushed("3")) << target << " holds " << control->ZgetValue().ZgetDevice().toString();
    const juce::Image atThree = screenshotOf(*dial);
    const int shownAtThree = dial->ZgetShownValue();
    ASSERT_TRUE(pushed("-12"));
    EXPECT_NE(dial->ZgetShownValue(), shownAtThree) << "the processor's value does not show";
    EXPECT_GT(ztest::ZworstChannelDifference(atThree, screenshotOf(*dial)), 0) << "the dial is drawn the same";
    ASSERT_TRUE(turnDial(*dial, 40));
    const juce::String turned = control->ZgetValue().ZgetDevice().toString();
    EXPECT_NE(turned, "-12");
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            settle();
            return peer.value(target) == turned;
        },
        4000))
        << target << " received " << peer.value(target) << ", the dial holds " << turned;
    checkScreenshot("dial reaches the processor", {dial}, {titleBarSpot(onlineBar)});

    // ---- offline with read-back: the processor's value taken into the design ----
    const std::string values = (target + ":" + turned + ";\r").toStdString();
    peer.setImage("/Dev/CurrentValue", std::vector<juce::uint8>(values.begin(), values.end()));
    {
        // Save / Discard / Cancel: the device's values are saved into the design.
        ztest::ZAlertClicker save(label(937));
        ASSERT_TRUE(bar().textButton.isShowing());
        user.ZclickCentre(bar().textButton);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return save.answered; }, 5000)) << "the read-back question never came";
        ASSERT_TRUE(ztest::ZpumpUntil(
            [&]
            {
                settle();
                return !panel().ZisOnline() && panel().operatingMode == Z_GUI_EDIT_MODE;
            },
            10000));
    }
    gain = schematicModule(dspName, gainName);
    ASSERT_NE(gain, nullptr);
    const juce::var designValue = storedValue(*gain, *dial);
    EXPECT_TRUE(project->modified);
    checkScreenshot("offline", {}, {titleBarSpot(designBar)});

    // ---- saved and quit ----
    ASSERT_TRUE(saveProject());
    juce::MemoryBlock written;
    ASSERT_TRUE(saved.loadFileAsData(written));
    const juce::File settings = ZSystemSetting::C_Singleton.ZgetSettingsFile();
    settings.deleteFile();
    ASSERT_TRUE(quitFromFileMenu());
    EXPECT_TRUE(log.has("settings written")) << log.steps.joinIntoString(", ");
    EXPECT_TRUE(settings.existsAsFile()) << "the settings were not written on the way out";

    // ---- a new start with the file: the same design and values ----
    ZSystemSetting::ZsingletonInitialization();
    startApplication();
    console().ZsetProjectFilePath(saved.getFullPathName()); // as given on the command line
    ASSERT_TRUE(runUntilStep("project opened", 20000)) << log.steps.joinIntoString(", ");
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    for (const auto& name : {dspName, varnelloName, danteName, panelName})
        EXPECT_NE(projectDevice(name), nullptr) << name;
    auto* reopened = dynamic_cast<ZTolmarDSPDevice*>(projectDevice(dspName));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->mappedPhysicalDeviceID, (juce::int64) peer.macKey());
    auto* schematicPanel = openDeviceEditor(dspName);
    ASSERT_NE(schematicPanel, nullptr);
    gain = schematicModule(dspName, gainName);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->componentID, gainID);
    auto* gainPage = openModulePage(*schematicPanel, dspName, gainName);
    ASSERT_NE(gainPage, nullptr);
    auto* gainDial = firstBoundDial(*gainPage->display);
    ASSERT_NE(gainDial, nullptr);
    EXPECT_EQ(storedValue(*gain, *gainDial), designValue);
    pageDial = showPageOfPanel(panelName, "Zone page");
    ASSERT_NE(pageDial, nullptr);
    EXPECT_TRUE(sameParameter(*pageDial, *gainDial));
    checkScreenshot("relaunched", {pageDial}, {});

    // Saved again unchanged, then quit: nothing of the sessions is left running.
    ASSERT_TRUE(saveProject());
    juce::MemoryBlock again;
    ASSERT_TRUE(saved.loadFileAsData(again));
    EXPECT_TRUE(again == written) << "the file changed after the new start";
    ASSERT_TRUE(quitFromFileMenu());
    heartbeat.reset();
    peers.clear();
    dante.stop();
    // The layers' own threads end when the layers shut down, which the built application's run
    // below ends with.
    juce::StringArray left;
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            left = sessionThreadsAdded(threadsBefore, threadNames());
            return left.isEmpty();
        },
        30000)) // bounds a hang only: a starved machine ends its threads late
        << "threads left: " << left.joinIntoString(", ");

    // ---- the built application with the file ----
    if (xvfbRun().existsAsFile())
    {
        const juce::File childHome = home.getChildFile("child home");
        ASSERT_TRUE(childHome.createDirectory());
        expectCleanRun(runBuiltApplication(juce::File(Z_APP_BINARY), childHome, saved));
    }
}

// The built application under xvfb-run, in a home folder of its own, opens a project file given
// as its argument and ends with exit code 0 when the system asks it to quit, leaving no process.
TEST_F(Journey, BuiltApplicationOpensTheProjectFileAndQuitsOnRequest)
{
    if (!xvfbRun().existsAsFile())
        GTEST_SKIP() << "xvfb-run is not installed here";
    const juce::File binary(Z_APP_BINARY);
    ASSERT_TRUE(binary.existsAsFile()) << binary.getFullPathName();
    const juce::File design = writeProjectWithDevice(home, "Hall B.pjxml", 1, C_dspDeviceID, "DSP-1");
    ASSERT_TRUE(design.existsAsFile());
    const juce::File childHome = home.getChildFile("child home");
    ASSERT_TRUE(childHome.createDirectory());
    expectCleanRun(runBuiltApplication(binary, childHome, design));
}
