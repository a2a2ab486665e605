// A Varnello DSP processor on loopback shows its tile in the network view; its pop-up, opened
// by a right click and walked by keys, flashes the processor's front panel, and after the question answered with
// Ok mutes it, clears its user data and reboots it; its clock item reboots it only after the clock was set; its
// firmware update shows the transfer on the tile and tells how it ended. The firmware manager explains an empty
// firmware list. At 1280x720 its set-up dialog's network screen shows the time section's labels whole.
#include "ZJourneySupport.h"
#include "gui/views/ZNVTileTestSupport.h"

#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZTextFit.h"

#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/varnello/ZNVVarnelloDSPDeviceGUIComponent.h"
#include "network/varnello/ZVarnelloCPUMessage.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "app/online/ZFirmwareCacheManager.h"
#include "network/transport/ZNetworkSeams.h"
#include "texts/ZLiteral.h"
#include "ZScopedSetting.h"
#include "proxy/varnello/ZVarnelloFamily.h"

using namespace zjourney;

namespace
{
// The tile of the loopback processor once it shows and its device is online; null otherwise.
ZNVVarnelloDSPDeviceGUIComponent* processorTile(ZNetworkViewDisplay* display, juce::uint64 id)
{
    ZNVVarnelloDSPDeviceGUIComponent* tile = nullptr;
    if (display != nullptr)
        for (auto* t : display->ZgetTiles())
            if (ZNetworkViewDisplay::ZgetTileDeviceID(t) == id)
                tile = dynamic_cast<ZNVVarnelloDSPDeviceGUIComponent*>(t);
    auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
    return tile != nullptr && tile->isShowing() && device != nullptr && device->ZisDeviceOnline() ? tile : nullptr;
}

// A journey on the network view with one loopback processor at the address, its tile shown.
class TileJourney : public Journey
{
protected:
    void startWithProcessorAt(const juce::String& address)
    {
        varnelloPeerAddress = address;
        startVarnelloPeer("VD-440-700000", "Hall DSP");
        ASSERT_NO_FATAL_FAILURE(startOnNetworkView());
        const juce::uint64 id = varnelloPeer->identity.deviceID;
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return (tile = processorTile(networkDisplay(), id)) != nullptr; }, 10000))
            << "the processor's tile is shown";
    }
    ZNVVarnelloDSPDeviceGUIComponent* tile = nullptr;
};


// A firmware image of the processors' boot ID: 6,000 bytes (twelve segments each way), then the
// trailer's text: the boot ID and the type code.
zvarnello::Bytes processorImage()
{
    zvarnello::Bytes bytes(6000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (unsigned char) (i * 13 + i / 256);
    for (char c : std::string("202000"))
        bytes.push_back((unsigned char) c);
    return bytes;
}
} // namespace

TEST_F(TileJourney, VarnelloProcessorTileFlashesMutesClearsAndReboots)
{
    throughDisplayServer();
    ASSERT_NO_FATAL_FAILURE(startWithProcessorAt("127.0.0.222"));
    auto& peer = *varnelloPeer;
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

// The clock item sets the clock and reboots the processor only once the clock has been set: the
// first clock request is answered busy, so a reset sent beside it would arrive first.
TEST_F(TileJourney, VarnelloTileClockSyncRebootsOnlyAfterTheClockWasSet)
{
    throughDisplayServer();
    ASSERT_NO_FATAL_FAILURE(startWithProcessorAt("127.0.0.223"));
    auto& peer = *varnelloPeer;
    const juce::uint64 id = peer.identity.deviceID;
    auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
    auto* proxy = dynamic_cast<ZVarnelloDeviceProxy*>(device->ZgetDeviceProxy());
    ASSERT_NE(proxy, nullptr);
    auto* definition = proxy->ZgetDeviceDefinitionCache();
    ASSERT_NE(definition, nullptr);
    const bool checkClock = definition->checkClock;
    definition->checkClock = true;
    proxy->ZupdateDeviceIDLocalStatusFlag(ZVarnelloDeviceProxy::C_clockDiffers, true);
    const auto times = ZVarnelloFamily::Zservice()->ZgetTimes();
    auto slow = times;
    slow.busyPauseMs = 400;
    ZVarnelloFamily::Zservice()->ZsetTimes(slow);
    size_t before = 0;
    {
        std::lock_guard<std::mutex> guard(peer.lock);
        before = peer.commands.size();
        peer.script.busy = 1;
        // Background reads of the processor may run meanwhile: only the clock command is refused.
        peer.script.busyCommand = ZVARNELLO_CPU_SET_CLOCK;
    }
    bool chosen = false, answered = false;
    {
        ztest::ZAlertClicker answerer(ZLabelText::ZgetLabelText(79));
        chosen = ztest::ZchooseTileItem(user, *tile, ZNVVarnelloDeviceGUIComponent::C_clockItem);
        answered = chosen && ztest::ZpumpUntil([&] { return answerer.answered; }, 5000);
    }
    const bool reset = answered && ztest::ZpumpUntil(
                                       [&]
                                       {
                                           std::lock_guard<std::mutex> guard(peer.lock);
                                           return std::find(peer.commands.begin() + (long) before, peer.commands.end(),
                                                            (juce::uint16) ZVARNELLO_CPU_REMOTE_RESET) !=
                                                  peer.commands.end();
                                       },
                                       8000);
    ZVarnelloFamily::Zservice()->ZsetTimes(times);
    definition->checkClock = checkClock;
    ASSERT_TRUE(chosen) << "an online processor whose clock differs offers the clock item";
    ASSERT_TRUE(answered);
    std::lock_guard<std::mutex> guard(peer.lock);
    std::vector<juce::uint16> sent(peer.commands.begin() + (long) before, peer.commands.end());
    juce::StringArray order;
    for (auto c : sent)
        order.add(juce::String(c));
    ASSERT_TRUE(reset) << order.joinIntoString(",") << " in flight " << proxy->ZgetCommandsInFlight();
    const auto at = [&](juce::uint16 command, bool last)
    {
        int found = -1;
        for (int i = 0; i < (int) sent.size(); ++i)
            if (sent[(size_t) i] == command && (found < 0 || last))
                found = i;
        return found;
    };
    const int resetAt = at(ZVARNELLO_CPU_REMOTE_RESET, false);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), (juce::uint16) ZVARNELLO_CPU_SET_CLOCK), 2)
        << "the busy answer and the resend: " << order.joinIntoString(",");
    EXPECT_LT(at(ZVARNELLO_CPU_SET_CLOCK, true), resetAt) << order.joinIntoString(",");
    EXPECT_LT(at(ZVARNELLO_CPU_READ_CLOCK, true), resetAt) << "the clock is read back first: " << order.joinIntoString(",");
}

// The firmware update from the tile's pop-up: the question answered Ok, the image typed into the
// file chooser, the transfer on the tile's progress bar; a read-back that never comes ends with the
// failure told and nothing started; a good transfer starts the upgrade, veils the tile and says so.
TEST_F(TileJourney, FirmwareUpdateShowsTheTransferAndTellsHowItEnded)
{
    throughDisplayServer();
    ASSERT_NO_FATAL_FAILURE(startWithProcessorAt("127.0.0.226"));
    auto& peer = *varnelloPeer;
    auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peer.identity.deviceID);
    auto* proxy = dynamic_cast<ZVarnelloDeviceProxy*>(device->ZgetDeviceProxy());
    ASSERT_NE(proxy, nullptr);
    const juce::File image = home.getChildFile("processor.img");
    const auto bytes = processorImage();
    ASSERT_TRUE(image.replaceWithData(bytes.data(), bytes.size()));
    const auto runRequests = [&]
    {
        std::lock_guard<std::mutex> guard(peer.lock);
        return std::count(peer.commands.begin(), peer.commands.end(), (juce::uint16) ZVARNELLO_CPU_FIRMWARE_UPGRADE_RUN);
    };
    // Chooses the item, answers the question and the chooser; the box that ends the update is read
    // and closed by its Ok.
    const auto update = [&](const std::function<void()>& whileTransferring, juce::String& told)
    {
        {
            ztest::ZAlertClicker question(ZLabelText::ZgetLabelText(79));
            ztest::ZFileChooserAnswerer chooser(image, "Open");
            if (!ztest::ZchooseTileItem(user, *tile, ZNVVarnelloDeviceGUIComponent::C_firmwareItem))
                return false;
            if (!ztest::ZpumpUntil([&] { return question.answered && chooser.answered; }, 10000))
                return false;
        }
        whileTransferring();
        ztest::ZAlertClicker end(ZLabelText::ZgetLabelText(79), {}, {},
                                 [&](juce::AlertWindow& box) { told = box.getDescription(); });
        return ztest::ZpumpUntil([&] { return end.answered; }, 20000);
    };

    juce::String told;
    {
        // The device stays silent once asked for the image back.
        const ztest::ZScopedTimes<ZNetworkTime> budget([](auto& times) { times.replyBudgetMs = 1500; });
        peer.Zscript([](zvarnello::PeerScript& s) { s.silentFromCommand = ZVARNELLO_CPU_FIRMWARE_READ_BEGIN; });
        bool barShown = false;
        juce::String progressText;
        ASSERT_TRUE(update(
            [&]
            {
                barShown = ztest::ZpumpUntil(
                    [&] { return tile->progressBar != nullptr && tile->progressBar->isVisible(); }, 10000);
                progressText = proxy->ZreadDeviceIdentity(
                    [](const ZDeviceID* identity) { return identity != nullptr ? identity->deviceLocalProgressText : juce::String(); });
            },
            told));
        // The device answers again: the silence it fell into ends with the script.
        peer.Zscript(
            [](zvarnello::PeerScript& s)
            {
                s.silentFromCommand = -1;
                s.silent = 0;
            });
        EXPECT_TRUE(barShown) << "the transfer shows on the tile";
        EXPECT_EQ(progressText, ZLabelText::ZgetLabelText(623));
    }
    EXPECT_TRUE(told.endsWith(ZLiteral::ZgetLiteral(ZLITERAL_FIRMWARE_LOAD_FAILED) + "\n" + "Hall DSP")) << told;
    EXPECT_EQ(runRequests(), 0) << "nothing is started after a failed read-back";
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return tile->progressBar == nullptr || !tile->progressBar->isShowing(); }, 5000))
        << "the progress bar goes with the failed transfer";
    EXPECT_FALSE(tile->firmwareUpgrading);

    told.clear();
    // The device answers again; its tile shows it online before the second try.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return (tile = processorTile(networkDisplay(), peer.identity.deviceID)) != nullptr; },
                                  15000));
    ASSERT_TRUE(update([] {}, told));
    EXPECT_TRUE(told.endsWith(ZLiteral::ZgetLiteral(ZLITERAL_FIRMWARE_UPGRADE_STARTED) + "\n" + "Hall DSP")) << told;
    EXPECT_EQ(runRequests(), 1);
    {
        std::lock_guard<std::mutex> guard(peer.lock);
        EXPECT_EQ(peer.stores[ZVARNELLO_CPU_FIRMWARE_LOAD_BEGIN], bytes) << "the whole image reached the device";
    }
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return tile->firmwareUpgrading; }, 5000)) << "the tile is veiled";
}

// With no firmware list yet, the firmware manager says where the list comes from instead of
// showing an empty window.
TEST_F(Journey, FirmwareManagerExplainsAnEmptyList)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    ASSERT_TRUE(chooseFromMenuBar(ZLabelText::ZgetLabelText(680), ZLabelText::ZgetLabelText(701) + " ..."));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialogTitled(ZLabelText::ZgetLabelText(701)) != nullptr; }, 3000));
    auto* screen = ZConsoleDeviceFirmwareManagerDialog::C_fwScreen;
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->entries.isEmpty());
    auto* shown = ztest::ZUser::ZfindText(ZLabelText::ZgetLabelText(ZLABEL_FIRMWARE_LIST_EMPTY));
    ASSERT_NE(shown, nullptr) << "the explanation shows";
    EXPECT_TRUE(shown->isShowing());
    EXPECT_TRUE(ZConsoleDeviceFirmwareManagerDialog::C_fwScroll->getScreenBounds().contains(shown->getScreenBounds()))
        << "whole in the window";
    EXPECT_TRUE(closeDialogByMouse(ZLabelText::ZgetLabelText(701), ZLabelText::ZgetLabelText(219)));
}

// At 1280x720 the set-up dialog, opened from the tile's pop-up, shows on its network tab the time
// section of a processor whose definition checks the clock, every caption of it whole.
TEST_F(TileJourney, VarnelloSetUpNetworkTabShowsTheTimeLabelsWholeAt1280x720)
{
    throughDisplayServer();
    ASSERT_NO_FATAL_FAILURE(startWithProcessorAt("127.0.0.227"));
    window->setBounds(0, 0, 1280, 720);
    ztest::ZpumpFor(100);
    const juce::uint64 id = varnelloPeer->identity.deviceID;
    auto* proxy =
        dynamic_cast<ZVarnelloDeviceProxy*>(ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id)->ZgetDeviceProxy());
    ASSERT_NE(proxy, nullptr);
    auto* definition = proxy->ZgetDeviceDefinitionCache();
    ASSERT_NE(definition, nullptr);
    // The processor's definition checks the clock while the test runs.
    struct ClockChecked
    {
        ZDeviceDefinitionFields& d;
        const bool was = d.checkClock;
        explicit ClockChecked(ZDeviceDefinitionFields& f) : d(f) { d.checkClock = true; }
        ~ClockChecked() { d.checkClock = was; }
    } clockChecked(*definition);

    const bool chosen = ztest::ZchooseTileItem(user, *tile, ZNVVarnelloDeviceGUIComponent::C_setupItem);
    auto* dialog = ZDeviceSetupDialog::C_Singleton.get();
    const bool shown =
        chosen &&
        ztest::ZpumpUntil(
            [&] { return (dialog = ZDeviceSetupDialog::C_Singleton.get()) != nullptr && dialog->isShowing(); }, 5000);
    ASSERT_TRUE(chosen) << "the tile offers its set-up";
    ASSERT_TRUE(shown) << "the set-up dialog opens";
    auto* tab = dialog->getTabbedButtonBar().getTabButton(1);
    ASSERT_NE(tab, nullptr);
    user.ZclickCentre(*tab);
    auto* screen = ZDeviceSetupDialog::C_networkScreen;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&] { return dialog->ZgetCurrentTabIndex() == 1 && screen != nullptr && screen->isShowing(); }, 3000))
        << "the network tab is shown";
    ASSERT_TRUE(screen->clockFlag) << "the time section is shown";
    EXPECT_TRUE(screen->networkTimeToggle.isVisible());
    EXPECT_TRUE(screen->timeZoneBox.isVisible());
    // The rows' fields stand right of the caption column, inside the screen.
    for (juce::Component* field :
         std::initializer_list<juce::Component*>{&screen->timeDnsEditor, &screen->networkTimeToggle,
                                                 &screen->timeZoneBox, &screen->customZoneEditor,
                                                 &screen->daylightToggle})
    {
        EXPECT_GE(field->getX(), 195) << field->getBounds().toString();
        EXPECT_GT(field->getWidth(), 0) << field->getBounds().toString();
        EXPECT_LE(field->getRight(), screen->getWidth()) << field->getBounds().toString();
    }
    EXPECT_TRUE(window->getScreenBounds().contains(dialog->getScreenBounds()))
        << dialog->getScreenBounds().toString() << " in " << window->getScreenBounds().toString();

    // The section's caption in its frame, its row captions in their column, each whole.
    EXPECT_LE(juce::Font(ZLookAndFeel::C_fontSizeMedium).getStringWidthFloat(label(685)),
              (float) (screen->getWidth() - 110))
        << "cut caption \"" << label(685) << "\" in " << screen->getWidth() - 110 << " pixels";
    for (int caption : {686, 687, 688, 689, 690})
        EXPECT_TRUE(ZTextFit::Zfits(label(caption), ZLookAndFeel::C_fontSizeLarge, 120))
            << "cut label \"" << label(caption) << "\"";

    user.ZclickCentre(dialog->doneButton);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !dialog->isShowing(); }, 3000));
}
