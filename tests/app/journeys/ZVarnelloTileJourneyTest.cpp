// A Varnello DSP processor on loopback shows its tile in the network view; its pop-up, opened
// by a right click and walked by keys, flashes the processor's front panel.
#include "ZJourneySupport.h"

#include "gui/views/ZNVVarnelloDSPDeviceGUIComponent.h"
#include "network/varnello/ZVarnelloCPUMessage.h"

using namespace zjourney;

TEST_F(Journey, VarnelloProcessorTileFlashesTheFrontPanel)
{
    varnelloPeerAddress = "127.0.0.222";
    startVarnelloPeer("VD-440-700000", "Hall DSP");
    ASSERT_NO_FATAL_FAILURE(startOnNetworkView());
    auto& peer = *varnelloPeer;
    const juce::uint64 id = peer.identity.deviceID;
    ZNVVarnelloDSPDeviceGUIComponent* tile = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            tile = nullptr;
            if (auto* display = networkDisplay())
                for (auto* t : display->ZgetTiles())
                    if (ZNetworkViewDisplay::ZgetTileDeviceID(t) == id)
                        tile = dynamic_cast<ZNVVarnelloDSPDeviceGUIComponent*>(t);
            auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
            return tile != nullptr && tile->isShowing() && device != nullptr && device->ZisDeviceOnline();
        },
        10000))
        << "the processor's tile is shown";
    EXPECT_TRUE(tile->openControlButton.isShowing());

    // Right click, the keys down to "Flash Front Panel", Return: the processor is asked to flash.
    juce::PopupMenu menu;
    tile->ZpreparePopup(&menu);
    int downs = 0;
    bool found = false;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next() && !found;)
    {
        const auto& item = it.getItem();
        downs += item.isEnabled && !item.isSeparator ? 1 : 0;
        found = item.itemID == ZNVVarnelloDeviceGUIComponent::C_flashItem && item.isEnabled;
    }
    ASSERT_TRUE(found) << "an online processor granting FLASH offers it";
    user.Zclick(*tile, {tile->getWidth() / 2, 40}, {}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return ztest::ZUser::ZfindText(ZLabelText::ZgetLabelText(33)) != nullptr; }));
    for (int i = 0; i < downs; ++i)
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            std::lock_guard<std::mutex> guard(peer.lock);
            return std::find(peer.commands.begin(), peer.commands.end(), (juce::uint16) ZVARNELLO_CPU_FLASH_PANEL) !=
                   peer.commands.end();
        },
        5000));
}
