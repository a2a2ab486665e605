// A Varnello DSP processor on loopback shows its tile in the network view; its pop-up, opened
// by a right click and walked by keys, flashes the processor's front panel, and after the question answered with
// Ok mutes it, clears its user data and reboots it.
#include "ZJourneySupport.h"
#include "gui/views/ZNVTileTestSupport.h"

#include "gui/views/ZNVVarnelloDSPDeviceGUIComponent.h"
#include "network/varnello/ZVarnelloCPUMessage.h"

using namespace zjourney;

TEST_F(Journey, VarnelloProcessorTileFlashesMutesClearsAndReboots)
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

    // Right click, the keys down to the item, Return.
    const auto choose = [&](int itemID) { return ztest::ZchooseTileItem(user, *tile, itemID); };
    const auto heard = [&](juce::uint16 command)
    {
        return ztest::ZpumpUntil(
            [&]
            {
                std::lock_guard<std::mutex> guard(peer.lock);
                return std::find(peer.commands.begin(), peer.commands.end(), command) != peer.commands.end();
            },
            5000);
    };

    ASSERT_TRUE(choose(ZNVVarnelloDeviceGUIComponent::C_flashItem)) << "an online processor granting FLASH offers it";
    EXPECT_TRUE(heard(ZVARNELLO_CPU_FLASH_PANEL));

    // Each device change asks first; Ok sends its command.
    const struct
    {
        int item;
        juce::uint16 command;
    } changes[] = {
        {ZNVVarnelloDeviceGUIComponent::C_muteItem, ZVARNELLO_CPU_MUTE},
        {ZNVVarnelloDeviceGUIComponent::C_clearDataItem, ZVARNELLO_CPU_CLEAR_USER_DATA},
        {ZNVVarnelloDeviceGUIComponent::C_rebootItem, ZVARNELLO_CPU_REMOTE_RESET},
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE(c.item);
        ztest::ZAlertClicker answerer(ZLabelText::ZgetLabelText(79));
        ASSERT_TRUE(choose(c.item));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return answerer.answered; }, 5000));
        EXPECT_EQ(answerer.title, "Please Select");
        EXPECT_TRUE(heard(c.command));
    }
    std::lock_guard<std::mutex> guard(peer.lock);
    const auto mute = std::find_if(peer.requestFields.begin(), peer.requestFields.end(),
                                   [](const auto& r) { return r.first == ZVARNELLO_CPU_MUTE; });
    ASSERT_NE(mute, peer.requestFields.end());
    ASSERT_FALSE(mute->second.empty());
    EXPECT_EQ(mute->second[0], 1) << "mute on";
}
