// Devices found on the network made into a project and taken online in the real window, by mouse
// and keys: three loopback processors show their tiles, the selected tiles become a project of
// mapped devices with the cards they reported, and Load Design to Device(s) puts the design into
// every processor. The blocks tell which processor they are mapped to, and the popup maps and
// unmaps them.
#include "ZJourneySupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/canvas/ZVarnelloDeviceGUIComponent.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/views/ZNVTolmarDSPDeviceGUIComponent.h"
#include "model/ZProjectContainer.h"
#include "model/ZTolmarDSPDevice.h"
#include "core/ZUtility.h"

using namespace zjourney;

namespace
{
// The MAC text of a peer as the program writes it.
juce::String macText(const ztest::TolmarTestPeer& peer)
{
    return peer.options.mac.toUpperCase();
}

class JourneyOnline : public Journey
{
protected:
    ZProjectEditor* projectEditor()
    {
        auto* panel = console().ZgetProjectEditorPanel();
        return panel != nullptr ? dynamic_cast<ZProjectEditor*>(panel->editor) : nullptr;
    }

    ZVarnelloDeviceGUIComponent* blockOf(ZBaseObject* device)
    {
        auto* editor = projectEditor();
        return editor != nullptr ? dynamic_cast<ZVarnelloDeviceGUIComponent*>(editor->ZgetGUIObjectOf(device))
                                 : nullptr;
    }

    // Right-clicks the block and chooses the entry of the mapping submenu that reads `item`.
    bool chooseFromMappingSubmenu(juce::Component& block, const juce::String& item)
    {
        user.Zclick(block, {block.getWidth() / 2, 8}, {}, juce::ModifierKeys::rightButtonModifier);
        // The first entry is the mapping submenu: the keys open it, the mouse picks the device.
        if (!ztest::ZpumpUntil([] { return ztest::ZUser::ZfindText(ZLabelText::ZgetLabelText(246)) != nullptr; }))
            return false;
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::rightKey));
        juce::Component* entry = nullptr;
        if (!ztest::ZpumpUntil([&] { return (entry = ztest::ZUser::ZfindText(item)) != nullptr; }))
        {
            ADD_FAILURE() << "the mapping submenu has no entry \"" << item << "\"";
            return false;
        }
        // A menu takes a click only once it has been open a moment, on the entry under the pointer.
        ztest::ZpumpFor(300);
        user.ZmouseMove(*entry, entry->getLocalBounds().getCentre());
        ztest::ZpumpFor(50);
        user.ZclickCentre(*entry);
        return true;
    }
};
} // namespace

TEST_F(JourneyOnline, SelectedProcessorsBecomeAProjectThatLoadsIntoThem)
{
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
        auto* block = blockOf(device);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->isShowing());
        EXPECT_EQ(block->ZgetMacLineText(), "Mac : " + macText(peer));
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

TEST_F(JourneyOnline, ABlockMapsAndUnmapsThroughItsPopupAndShowsTheMac)
{
    startPeers(1);
    startOnNetworkView();
    const auto tiles = waitForTiles();
    ASSERT_EQ(tiles.size(), 1u);
    selectTiles(tiles);
    ASSERT_TRUE(createProjectFromSelectedDevices());
    auto* device = dynamic_cast<ZTolmarDSPDevice*>(console().ZgetProjectContainer()->ZgetChildList().getFirst());
    ASSERT_NE(device, nullptr);
    auto* block = blockOf(device);
    ASSERT_NE(block, nullptr);
    const auto& peer = *peers[0];
    const juce::String item = peer.options.name + " <" + macText(peer) + ">";

    // The mapped processor is the ticked entry: choosing it unmaps the device.
    ASSERT_TRUE(chooseFromMappingSubmenu(*block, item));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return device->mappedPhysicalDevice == nullptr; }, 2000));
    EXPECT_EQ(block->ZgetMacLineText(), "Mac : Not Mapped");

    // Chosen again: mapped, and the block shows the processor's MAC.
    ASSERT_TRUE(chooseFromMappingSubmenu(*block, item));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return device->mappedPhysicalDevice != nullptr; }, 2000));
    EXPECT_EQ(device->mappedPhysicalDeviceID, (juce::int64) peer.macKey());
    EXPECT_EQ(block->ZgetMacLineText(), "Mac : " + macText(peer));
}
