// Devices found on the network made into a project and taken online in the real window, by mouse
// and keys: three loopback processors show their tiles, the selected tiles become a project of
// mapped devices with the cards they reported, and Load Design to Device(s) puts the design into
// every processor. The blocks tell which processor they are mapped to, and the popup maps and
// unmaps them. On a loaded design a value the processor sends moves the dial of its page, and
// the dial turned by mouse sends its value to the processor. In one chain: a gain added to the
// schematic of a project made from the found processors loads into them all and is tuned live.
#include "ZJourneySupport.h"

#include "app/dialogs/ZConsoleNativeControlStringDialog.h"
#include "app/tolmar/ZDeviceCardConfigWarningDialog.h"
#include "gui/foundation/ZGUIConstant.h"
#include "app/panels/ZControlPanel.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/tolmar/ZNVTolmarControlDeviceGUIComponent.h"
#include "gui/tolmar/ZNVTolmarDSPDeviceGUIComponent.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectPresetContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "network/ZNetworkLayer.h"
#include "network/transport/ZNetworkTimer.h"

using namespace zjourney;

namespace
{
// The MAC text of a Varnello peer as the program writes it.
juce::String varnelloMacText(const zvarnello::VarnelloTestPeer& peer)
{
    juce::StringArray bytes;
    for (auto byte : peer.identity.deviceMacAddress)
        bytes.add(juce::String::toHexString((int) byte).paddedLeft('0', 2).toUpperCase());
    return bytes.joinIntoString("-");
}

class JourneyOnline : public Journey
{
protected:
    ZProjectEditor* projectEditor()
    {
        auto* panel = console().ZgetProjectEditorPanel();
        return panel != nullptr ? dynamic_cast<ZProjectEditor*>(panel->editor) : nullptr;
    }

    ZVarnelloDeviceGUIComponent* deviceBlock(ZBaseObject* device)
    {
        auto* editor = projectEditor();
        return editor != nullptr ? dynamic_cast<ZVarnelloDeviceGUIComponent*>(editor->ZgetGUIObjectOf(device))
                                 : nullptr;
    }

    // Clicks the entry of the open menu as a person does: a moment after the menu opened, with
    // the pointer resting on the entry.
    bool clickMenuEntry(const juce::String& text)
    {
        juce::Component* entry = nullptr;
        if (!ztest::ZpumpUntil([&] { return (entry = ztest::ZUser::ZfindText(text)) != nullptr; }))
        {
            ADD_FAILURE() << "the menu has no entry \"" << text << "\"";
            return false;
        }
        // The pointer goes to the entry at once (a sub-menu whose parent entry the pointer
        // leaves closes), rests there a moment, then clicks.
        pointTo(*entry);
        ztest::ZpumpFor(300);
        // Found again: a menu that closed meanwhile has taken its entries with it.
        if ((entry = ztest::ZUser::ZfindText(text)) == nullptr)
        {
            ADD_FAILURE() << "the menu closed before \"" << text << "\" was clicked";
            return false;
        }
        pointTo(*entry);
        ztest::ZpumpFor(50);
        if ((entry = ztest::ZUser::ZfindText(text)) == nullptr)
            return false;
        user.ZclickCentre(*entry);
        return true;
    }
};
} // namespace

TEST_F(JourneyOnline, SelectedProcessorsBecomeAProjectThatLoadsIntoThem)
{
    throughDisplayServer();
    // Slot 1 reports an 8-input analog card, slot 3 an 8-output one; the others none.
    startPeers(3, "TD-6-700700", {{1, 4}, {3, 5}});
    startOnNetworkView();
    const auto tiles = waitForTiles();
    ASSERT_EQ(tiles.size(), 3u) << "every processor shows its tile";
    auto& view = *console().networkViewPanel;
    EXPECT_FALSE(view.createProjectButton.isEnabled()) << "nothing is selected yet";

    // The tiles' configuration button sits between the tile's left labels and its identify button.
    for (auto* tile : tiles)
    {
        auto* dsp = dynamic_cast<ZNVTolmarDSPDeviceGUIComponent*>(tile);
        ASSERT_NE(dsp, nullptr);
        EXPECT_EQ(dsp->openControlButton.getBounds(),
                  juce::Rectangle<int>(70, tile->getHeight() - 30, tile->getWidth() - 140, 20));
    }

    // The second, third and first processors, in that order.
    selectTiles({tiles[1], tiles[2], tiles[0]});
    EXPECT_EQ(networkDisplay()->selection.size(), 3);
    EXPECT_TRUE(view.createProjectButton.isEnabled());
    ASSERT_TRUE(createProjectFromSelectedDevices());

    auto* project = console().ZgetProjectContainer();
    EXPECT_EQ(project->projectType, 1);
    EXPECT_TRUE(project->modified);
    EXPECT_TRUE(console().ZgetProjectEditorPanel()->isShowing()) << "the project view is shown";
    const auto children = project->ZgetChildList();
    std::vector<ZTolmarDSPDevice*> devices;
    for (auto* child : children)
        if (auto* device = dynamic_cast<ZTolmarDSPDevice*>(child))
            devices.push_back(device);
    ASSERT_EQ(devices.size(), 3u);
    const auto* analogIn8 = ZDefinitionLibraryManager::ZgetDefinition(600103);
    const auto* analogOut8 = ZDefinitionLibraryManager::ZgetDefinition(600104);
    ASSERT_NE(analogIn8, nullptr);
    ASSERT_NE(analogOut8, nullptr);
    const int order[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const auto& peer = *peers[(size_t) order[i]];
        auto* device = devices[(size_t) i];
        EXPECT_EQ(device->name, peer.options.name);
        EXPECT_EQ(device->mappedPhysicalDeviceID, (juce::int64) peer.macKey());
        EXPECT_EQ((int) device->x, 100 + 150 * i);
        EXPECT_EQ((int) device->y, 50);
        EXPECT_EQ(device->slotCardNames[0], analogIn8->name);
        EXPECT_NE(device->slotCards[0], nullptr);
        EXPECT_TRUE(device->slotCardNames[1].isEmpty());
        EXPECT_EQ(device->slotCards[1], nullptr);
        EXPECT_EQ(device->slotCardNames[2], analogOut8->name);
        // Its block on the canvas tells the processor it is mapped to.
        auto* block = deviceBlock(device);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->isShowing());
        EXPECT_EQ(block->ZgetMacLineText(), ZLabelText::ZgetLabelText(ZLABEL_MAC_PREFIX) + macText(peer));
    }

    // Load Design to Device(s): saved first, then every processor gets the design.
    const juce::File file = home.getChildFile("Racks.pjxml");
    ASSERT_TRUE(loadDesignToDevices(file));
    EXPECT_TRUE(file.existsAsFile());
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const auto& peer = *peers[(size_t) order[i]];
        auto* physical = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peer.macKey());
        ASSERT_NE(physical, nullptr);
        auto* proxy = dynamic_cast<ZTolmarDSPDeviceProxy*>(physical->ZgetDeviceProxy());
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
        EXPECT_FALSE(peer.image("/Dev/Netlist").empty()) << "the netlist";
        EXPECT_FALSE(peer.image("/Dev/Schematic").empty()) << "the schematic";
        EXPECT_EQ(peer.value("/Dev/Netlist/Hash"), proxy->ZgetTolmarDeviceID()->deviceNetlistHash);
        EXPECT_EQ(peer.value("/Dev/Name"), peer.options.name);
    }
}

TEST_F(JourneyOnline, FoundProcessorsBecomeADesignThatLoadsAndIsTunedLive)
{
    throughDisplayServer();
    // Three processors found on the network, made into a project by mouse.
    startPeers(3);
    startOnNetworkView();
    const auto tiles = waitForTiles();
    ASSERT_EQ(tiles.size(), 3u) << "every processor shows its tile";
    selectTiles(tiles);
    ASSERT_TRUE(createProjectFromSelectedDevices());
    auto* project = console().ZgetProjectContainer();
    std::vector<ZTolmarDSPDevice*> devices;
    for (auto* child : project->ZgetChildList())
        if (auto* device = dynamic_cast<ZTolmarDSPDevice*>(child))
            devices.push_back(device);
    ASSERT_EQ(devices.size(), 3u);
    auto* first = devices[0];
    ASSERT_EQ(first->mappedPhysicalDeviceID, (juce::int64) peers[0]->macKey());

    // The first processor's schematic: an input, a gain and an output from the library, wired.
    auto* schematicEditor = openSchematicOfBlock(first);
    ASSERT_NE(schematicEditor, nullptr);
    auto* schematic = dynamic_cast<ZSchematicContainer*>(schematicEditor->ZgetModelContainer());
    ASSERT_NE(schematic, nullptr);
    juce::Array<ZDSPModuleComponent*> existing;
    for (auto* child : schematic->children)
        if (auto* module = dynamic_cast<ZDSPModuleComponent*>(child))
            existing.add(module);
    const auto added = [&](ZorvanObjectID id) -> ZDSPModuleComponent*
    {
        for (auto* child : schematic->children)
            if (auto* module = dynamic_cast<ZDSPModuleComponent*>(child);
                module != nullptr && module->objectID == id && !existing.contains(module))
                return module;
        return nullptr;
    };
    ASSERT_TRUE(dropLibraryLeaf("Audio Input", *schematicEditor, {20, 40}));
    ASSERT_TRUE(dropLibraryLeaf("Gain", *schematicEditor, {200, 40}));
    ASSERT_TRUE(dropLibraryLeaf("Audio Output", *schematicEditor, {200, 200}));
    auto* input = added(3);
    auto* gain = added(1);
    auto* output = added(4);
    ASSERT_TRUE(input && gain && output);
    wirePins(*schematicEditor, input, 0, gain, 0);
    wirePins(*schematicEditor, gain, 0, output, 0);
    const juce::String gainName = gain->name;

    // Load Design to Device(s): every processor holds its netlist, its schematic and the
    // project's presets (the project made from the devices holds none yet).
    const juce::File file = home.getChildFile("Live.pjxml");
    ASSERT_TRUE(loadDesignToDevices(file));
    std::vector<int> projectPresets;
    for (int id = 0; project->presetList != nullptr && id < 200; ++id)
        if (project->presetList->ZgetPresetTableName(id).isNotEmpty())
            projectPresets.push_back(id);
    for (size_t i = 0; i < peers.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& peer = *peers[i];
        auto* physical = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peer.macKey());
        ASSERT_NE(physical, nullptr);
        auto* proxy = dynamic_cast<ZTolmarDSPDeviceProxy*>(physical->ZgetDeviceProxy());
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
        EXPECT_FALSE(peer.image("/Dev/Netlist").empty()) << "the netlist";
        EXPECT_FALSE(peer.image("/Dev/Schematic").empty()) << "the schematic";
        EXPECT_EQ(peer.presetSlots(), projectPresets) << "the presets";
        EXPECT_EQ(peer.value("/Dev/Netlist/Hash"), proxy->ZgetTolmarDeviceID()->deviceNetlistHash);
    }

    // The gain's page from the first processor's schematic, each by a double-click.
    juce::String target;
    auto* dial = moduleDial(first->name, gainName, target);
    ASSERT_NE(dial, nullptr);
    auto* control = dial->ZgetControlModel();
    auto& peer = *peers[0];

    // A value changed on the processor moves the dial (it takes a value before it can be turned).
    const auto pushed = [&](const juce::String& value)
    {
        const int shown = dial->ZgetShownValue();
        peer.pushUpdate({{target, value}});
        const bool arrived = ztest::ZpumpUntil(
            [&]
            {
                settle();
                return control->ZgetValue().ZgetDevice().toString() == value &&
                       !dial->ZisCoverShown(Z_CONTROL_THUMB_OFFLINE);
            },
            8000);
        EXPECT_TRUE(arrived) << target << " holds " << control->ZgetValue().ZgetDevice().toString();
        return arrived && dial->ZgetShownValue() != shown;
    };
    ASSERT_TRUE(pushed("3"));

    // Turned by mouse: the processor receives the dial's new value.
    ASSERT_TRUE(turnDial(*dial, 40));
    EXPECT_NE(control->ZgetValue().ZgetDevice().toString(), "3");
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            settle();
            const juce::String received = peer.value(target);
            return received.isNotEmpty() && received != "3" && received == control->ZgetValue().ZgetDevice().toString();
        },
        4000))
        << target << " received " << peer.value(target) << ", the dial holds "
        << control->ZgetValue().ZgetDevice().toString();

    // Changed on the processor again: the dial follows.
    EXPECT_TRUE(pushed("-6"));
}

TEST_F(JourneyOnline, ABlockMapsAndUnmapsThroughItsPopupAndShowsTheMac)
{
    throughDisplayServer();
    startPeers(1);
    startOnNetworkView();
    const auto tiles = waitForTiles();
    ASSERT_EQ(tiles.size(), 1u);
    selectTiles(tiles);
    ASSERT_TRUE(createProjectFromSelectedDevices());
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(console().ZgetProjectContainer()->ZgetChildList().getFirst());
    ASSERT_NE(device, nullptr);
    auto* block = deviceBlock(device);
    ASSERT_NE(block, nullptr);
    const auto& peer = *peers[0];
    const juce::String item = peer.options.name + " <" + macText(peer) + ">";

    // The mapped processor is the ticked entry: choosing it unmaps the device.
    ASSERT_TRUE(chooseFromMappingSubmenu(*block, item));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return device->mappedPhysicalDevice == nullptr; }, 2000));
    EXPECT_EQ(block->ZgetMacLineText(),
              ZLabelText::ZgetLabelText(ZLABEL_MAC_PREFIX) + ZLabelText::ZgetLabelText(ZLABEL_NOT_MAPPED));

    // Chosen again: mapped, and the block shows the processor's MAC.
    ASSERT_TRUE(chooseFromMappingSubmenu(*block, item));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return device->mappedPhysicalDevice != nullptr; }, 2000));
    EXPECT_EQ(device->mappedPhysicalDeviceID, (juce::int64) peer.macKey());
    EXPECT_EQ(block->ZgetMacLineText(), ZLabelText::ZgetLabelText(ZLABEL_MAC_PREFIX) + macText(peer));
}

TEST_F(JourneyOnline, MappingADesignOntoAProcessorWithOtherCardsShowsTheMismatch)
{
    throughDisplayServer();
    // The processor reports an 8-output card in slot 3; the design's slot 3 is empty.
    startPeers(1, "TD-6-700700", {{3, 5}});
    startOnNetworkView();
    ASSERT_EQ(waitForTiles().size(), 1u);
    const juce::File file = writeDesignProject(home.getChildFile("Cards.pjxml"));
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_TRUE(openProjectFromFileMenu(file));
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(projectDevice("DSP-1"));
    ASSERT_NE(device, nullptr);
    const auto& peer = *peers[0];
    const juce::String item = peer.options.name + " <" + macText(peer) + "> " + ZLabelText::ZgetLabelText(675);
    ASSERT_TRUE(chooseFromMappingSubmenu(*deviceBlock(device), item));

    // The warning shows the slot side by side, marked; "Ok" closes it and the mapping stays.
    ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(ZLabelText::ZgetLabelText(700)) != nullptr; }, 3000));
    auto* dialog = ZDeviceCardConfigWarningDialog::ZgetInstance();
    auto& screen = *ZDeviceCardConfigWarningDialog::C_warningScreen;
    EXPECT_EQ(screen.slotCount, 6);
    EXPECT_FALSE(screen.rowAgrees[2]);
    EXPECT_EQ(screen.physicalFields[2].getText(), "ANALOG_OUT_8");
    EXPECT_EQ(screen.designFields[2].getText(), ZLabelText::ZgetLabelText(676));
    EXPECT_TRUE(screen.rowAgrees[0]);
    const auto shot = dialog->createComponentSnapshot(dialog->getLocalBounds(), true, 1.0f);
    ztest::ZexpectPixel(shot, {20, 5}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "warning ground");
    const auto field = screen.designFields[2].getBounds() + screen.getPosition();
    ztest::ZexpectPixel(shot, {field.getRight() - 4, field.getCentreY()}, juce::Colours::pink, 6, "pink field");
    const auto agreeing = screen.designFields[0].getBounds() + screen.getPosition();
    ztest::ZexpectPixel(shot, {agreeing.getRight() - 4, agreeing.getCentreY()}, ZGUIConstant::C_fieldDisabledColour, 6,
                        "agreeing field");
    user.ZclickCentre(dialog->okButton);
    EXPECT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(ZLabelText::ZgetLabelText(700)) == nullptr; }, 3000));
    EXPECT_EQ(device->mappedPhysicalDeviceID, (juce::int64) peer.macKey());
}

TEST_F(JourneyOnline, TheDialOfTheLoadedDesignFollowsTheProcessorAndTurnsIt)
{
    throughDisplayServer();
    startPeers(1);
    startOnNetworkView();
    ASSERT_EQ(waitForTiles().size(), 1u);
    // Set-up: a saved design whose processor "DSP-1" has a "Gain" module.
    const juce::File file = writeDesignProject(home.getChildFile("Dial.pjxml"));
    ASSERT_TRUE(file.existsAsFile());

    // File > Open Project..., the design mapped to the processor from its block, then loaded.
    ASSERT_TRUE(openProjectFromFileMenu(file));
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(projectDevice("DSP-1"));
    ASSERT_NE(device, nullptr);
    const auto& peer = *peers[0];
    ASSERT_TRUE(chooseFromMappingSubmenu(*deviceBlock(device), peer.options.name + " <" + macText(peer) + ">"));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->mappedPhysicalDevice != nullptr; }, 2000));
    ASSERT_TRUE(loadDesignToDevices(file));

    // The device's schematic, then the module's page, each by a double-click.
    juce::String target;
    auto* dial = moduleDial("DSP-1", "Gain", target);
    ASSERT_NE(dial, nullptr);
    auto* control = dial->ZgetControlModel();

    // Changed on the processor: the dial shows the value (until a value came it shows none and
    // cannot be turned).
    const int shown = dial->ZgetShownValue();
    peers[0]->pushUpdate({{target, "3"}});
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            settle();
            return control->ZgetValue().ZgetDevice().toString() == "3" && !dial->ZisCoverShown(Z_CONTROL_THUMB_OFFLINE);
        },
        8000))
        << target << " holds " << control->ZgetValue().ZgetDevice().toString();
    EXPECT_NE(dial->ZgetShownValue(), shown);

    // Turned with the mouse, the dial shows the new value and the processor receives it.
    ASSERT_TRUE(turnDial(*dial, 40));
    EXPECT_NE(control->ZgetValue().ZgetDevice().toString(), "3");
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            settle();
            const juce::String received = peers[0]->value(target);
            return received.isNotEmpty() && received != "3" && received == control->ZgetValue().ZgetDevice().toString();
        },
        4000))
        << target << " received " << peers[0]->value(target) << ", the dial holds "
        << control->ZgetValue().ZgetDevice().toString();
}

TEST_F(JourneyOnline, AProcessorOverItsAnalogLimitOrAnOpenProjectRefuseTheNewProject)
{
    throughDisplayServer();
    // Rack-1 reports four 8-input analog cards: 32 inputs where its model allows 28.
    startPeers(1, "TD-6-700700", {{1, 4}, {2, 4}, {3, 4}, {4, 4}});
    startPeers(1);
    startOnNetworkView();
    const auto tiles = waitForTiles();
    ASSERT_EQ(tiles.size(), 2u);
    const juce::String warningTitle = ZLabelText::ZgetLabelText(ZLABEL_WARNING_DETECTED);

    {
        ztest::ZAlertClicker ok(ZLabelText::ZgetLabelText(ZLABEL_OK));
        selectTiles({tiles[0]});
        ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(172)));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }));
        EXPECT_EQ(ok.title, warningTitle);
    }
    EXPECT_EQ(console().ZgetProjectContainer(), nullptr) << "no project remains";

    // Rack-2 alone makes a project; asked again while it is open, the program refuses.
    selectTiles({tiles[1]});
    ASSERT_TRUE(createProjectFromSelectedDevices());
    auto* project = console().ZgetProjectContainer();
    ASSERT_EQ(project->ZgetChildList().size(), 1);

    // Back in the network view (its button on the menu bar), the same request is refused.
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(0)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return tiles[1]->isShowing(); }));
    selectTiles({tiles[1]});
    {
        ztest::ZAlertClicker ok(ZLabelText::ZgetLabelText(ZLABEL_OK));
        ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(172)));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }));
        EXPECT_EQ(ok.title, warningTitle);
    }
    EXPECT_EQ(console().ZgetProjectContainer(), project) << "the open project stays";
    EXPECT_EQ(project->ZgetChildList().size(), 1);
}

TEST_F(JourneyOnline, AControlPanelsPopupAssociatesItsDesignWithTheProjectsProcessors)
{
    throughDisplayServer();
    startOnNetworkView();
    // Set-up: a saved design with the processor "DSP-1" and the control panel "Panel-1".
    const juce::File file = writeDesignProject(home.getChildFile("Panels.pjxml"));
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_TRUE(openProjectFromFileMenu(file));
    auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(projectDevice("DSP-1"));
    auto* panel = projectDevice("Panel-1");
    ASSERT_NE(dsp, nullptr);
    ASSERT_NE(panel, nullptr);
    auto* block = dynamic_cast<juce::Component*>(projectEditor()->ZgetGUIObjectOf(panel));
    ASSERT_NE(block, nullptr);
    const auto* definition = ZTolmarDeviceDefinition::Zof(dsp->definition);
    ASSERT_NE(definition, nullptr);
    const juce::String item = "DSP-1 (" + definition->description + ")";

    // No panel of its models is on the network: the association submenu stands in the menu
    // itself; the pointer opens it and picks the processor (the menu opens under the pointer,
    // which lights an entry a count of keys would start from).
    const auto choose = [&]
    {
        rightClick(*block, {block->getWidth() / 2, 8});
        if (!ztest::ZpumpUntil([] { return ztest::ZUser::ZfindText(ZLabelText::ZgetLabelText(828)) != nullptr; }))
            return false;
        EXPECT_EQ(ztest::ZUser::ZfindText(ZLabelText::ZgetLabelText(246)), nullptr);
        return walkBlockMenu({ZLabelText::ZgetLabelText(828), item});
    };
    ASSERT_TRUE(choose());
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] { return dsp->ZgetAssociatedControlDeviceList().contains(dynamic_cast<ZBaseDevice*>(panel)); }, 2000));
    // Chosen again (now ticked): the association goes.
    ASSERT_TRUE(choose());
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return dsp->ZgetAssociatedControlDeviceList().isEmpty(); }, 2000));
}

TEST_F(JourneyOnline, AControlPanelsPopupListsThePanelsFoundWithTheirModelAndMapsOne)
{
    throughDisplayServer();
    // The control panel speaks the Varnello protocol: the application's Varnello service finds it.
    startVarnelloPeer("TC-701012");
    startOnNetworkView();
    auto& peer = *varnelloPeer;
    const juce::uint64 id = peer.identity.deviceID;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
            return device != nullptr && device->ZisDeviceOnline();
        },
        10000))
        << "the panel is found";
    const juce::File file = writeDesignProject(home.getChildFile("Lobby.pjxml"));
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_TRUE(openProjectFromFileMenu(file));
    auto* panel = dynamic_cast<ZBaseDevice*>(projectDevice("Panel-1"));
    ASSERT_NE(panel, nullptr);
    auto* block = dynamic_cast<juce::Component*>(projectEditor()->ZgetGUIObjectOf(projectDevice("Panel-1")));
    ASSERT_NE(block, nullptr);
    const auto* model = ZDefinitionLibraryManager::ZgetDefinition("TC-701012");
    ASSERT_NE(model, nullptr);
    const juce::String item = peer.identity.deviceName + " (" + model->description + ") <" + varnelloMacText(peer) + ">";

    // With processors in the project too, "Map Physical Device ..." holds "Physical Devices ..."
    // and the association submenu. The pointer walks to the panel's entry, which names the
    // panel, its model and its MAC, and clicks it.
    rightClick(*block, {block->getWidth() / 2, 8});
    ASSERT_TRUE(ztest::ZpumpUntil([] { return ztest::ZUser::ZfindText(ZLabelText::ZgetLabelText(246)) != nullptr; }));
    auto* mapping = inOpenMenu(ZLabelText::ZgetLabelText(246));
    ASSERT_NE(mapping, nullptr);
    pointTo(*mapping);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return inOpenMenu(ZLabelText::ZgetLabelText(827)) != nullptr; }));
    EXPECT_NE(ztest::ZUser::ZfindText(ZLabelText::ZgetLabelText(828)), nullptr);
    ASSERT_TRUE(walkBlockMenu({ZLabelText::ZgetLabelText(246), ZLabelText::ZgetLabelText(827), item}));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return panel->mappedPhysicalDeviceID == (juce::int64) id; }, 2000));
}

// Online, the selected dial's pop-up offers its native control strings, which open their dialog.
TEST_F(JourneyOnline, AnOnlineDialsPopupOpensItsNativeControlStrings)
{
    throughDisplayServer();
    startPeers(1);
    startOnNetworkView();
    ASSERT_EQ(waitForTiles().size(), 1u);
    const juce::File file = writeDesignProject(home.getChildFile("Strings.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(file));
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(projectDevice("DSP-1"));
    ASSERT_NE(device, nullptr);
    const auto& peer = *peers[0];
    ASSERT_TRUE(chooseFromMappingSubmenu(*deviceBlock(device), peer.options.name + " <" + macText(peer) + ">"));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->mappedPhysicalDevice != nullptr; }, 2000));
    ASSERT_TRUE(loadDesignToDevices(file));
    juce::String target;
    auto* dial = moduleDial("DSP-1", "Gain", target);
    ASSERT_NE(dial, nullptr);
    // A value from the processor takes the dial online.
    peers[0]->pushUpdate({{target, "3"}});
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            settle();
            return dial->ZgetControlModel()->ZisOnline();
        },
        8000));

    ASSERT_TRUE(chooseFromWidgetPopup(*dial, 99));
    auto* dialog = ZConsoleNativeControlStringDialog::ZgetInstance();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }, 3000));
    auto* window = dialog->findParentComponentOfClass<juce::DialogWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), label(660));
}

// A Tolmar control panel TC-700165 speaks the Varnello protocol: found by the application's
// Varnello service from start-up, it shows its panel tile in the network view, online. The panel
// is played in a process of its own.
TEST_F(JourneyOnline, ATolmarControlPanelOnTheVarnelloProtocolShowsItsTile)
{
    throughDisplayServer();
    const juce::uint64 id = startHostedVarnelloPeer("TC-700165", "Lobby Panel");
    ASSERT_NE(id, 0u);
    startOnNetworkView();
    ZNVTolmarControlDeviceGUIComponent* tile = nullptr;
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            if (auto* display = networkDisplay())
                for (auto* t : display->ZgetTiles())
                    if (ZNetworkViewDisplay::ZgetTileDeviceID(t) == id)
                        tile = dynamic_cast<ZNVTolmarControlDeviceGUIComponent*>(t);
            auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
            return tile != nullptr && tile->isShowing() && device != nullptr && device->ZisDeviceOnline();
        },
        10000))
        << "the panel's tile is shown, online";
}

// A processor lost while the project is online: the process playing it ends, and the project's
// block, where the person works, marks its MAC line " [OFF]" once the processor no longer answers;
// back (a new process playing the same processor), the mark goes again.
TEST_F(JourneyOnline, AProcessorLostWhileOnlineIsMarkedOffOnItsBlock)
{
    // The application's start-up runs the network tick, which counts down missed heartbeats; the
    // console alone does not start it. It runs for this test only.
    ZNetwork::ZstartNetworkTimer();
    struct TickStop
    {
        ~TickStop()
        {
            if (auto* timer = ZNetworkTimerManager::ZgetInstance())
                timer->ZstopTimer();
        }
    } tickStop;
    throughDisplayServer();
    const auto options = nextPeerOptions(0);
    peerHost = std::make_unique<ZPeerHost>();
    const auto key = hostTolmarPeer(*peerHost, options);
    ASSERT_NE(key, 0u);
    startOnNetworkView();
    const auto tiles = waitForTiles(std::vector<juce::uint64>{key});
    ASSERT_EQ(tiles.size(), 1u);
    selectTiles(tiles);
    ASSERT_TRUE(createProjectFromSelectedDevices());
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(console().ZgetProjectContainer()->ZgetChildList().getFirst());
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(loadDesignToDevices(home.getChildFile("Lost.pjxml")));
    ASSERT_TRUE(console().ZgetProjectEditorPanel()->ZisOnline());
    auto* block = deviceBlock(device);
    ASSERT_NE(block, nullptr);
    const juce::String mapped = ZLabelText::ZgetLabelText(ZLABEL_MAC_PREFIX) + options.mac.toUpperCase();
    EXPECT_EQ(block->ZgetMacLineText(), mapped);

    // The process playing it ends: no heartbeat, no answer.
    peerHost.reset();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !device->ZisOnline(); }, 30000)) << "the processor is seen lost";
    EXPECT_TRUE(block->isShowing());
    EXPECT_EQ(block->ZgetMacLineText(), mapped + " [OFF]");
    EXPECT_EQ(device->mappedPhysicalDeviceID, (juce::int64) key) << "the mapping stays";

    // Back: a new process plays it, heartbeats again, and the mark goes.
    peerHost = std::make_unique<ZPeerHost>();
    ASSERT_EQ(hostTolmarPeer(*peerHost, options), key);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return device->ZisOnline(); }, 30000)) << "the processor is back";
    EXPECT_EQ(block->ZgetMacLineText(), mapped);
}
