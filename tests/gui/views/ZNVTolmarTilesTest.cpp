// The Tolmar-family network-view tiles against a loopback Tolmar device: real proxies and
// physical devices, tiles in a real window, menus opened by right clicks and items clicked by
// their text, questions and choosers answered by the scripted prompter.
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "ZNVTileTestSupport.h"
#include "ZLogCapture.h"
#include "ZScriptedPrompter.h"
#include "ZScopedSetting.h"
#include "ZTolmarServiceFixture.h"
#include "ZPtyPeer.h"

#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/canvas/ZDeviceBlockDialogProvider.h"
#include "gui/tolmar/ZNVTolmarControlDeviceGUIComponent.h"
#include "gui/tolmar/ZNVTolmarDSPDeviceGUIComponent.h"
#include "gui/tolmar/ZNVTolmarZWPIODeviceGUIComponent.h"
#include "gui/tolmar/ZNVZwallDeviceGUIComponent.h"
#include "network/serial/ZSerialPort.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

namespace
{
// Turns each request into a short text with the position it carries, so a test can compare the
// kind, the order and the coordinates in one string such as "open 20,30".
struct NetworkView : ZNVDeviceGUIComponentListener
{
    void ZnvComponentDeleteRequestHandler(ZBaseObject* tile) override { requests.add("delete"); (void) tile; }
    void ZnvComponentOpenControlRequestHandler(ZBaseObject*, int x, int y) override
    {
        requests.add("open " + juce::String(x) + "," + juce::String(y));
    }
    void ZnvComponentLocateDeviceRequestHandler(ZBaseObject*) override { requests.add("locate"); }
    void ZnvComponentSimpleDeviceOpenControlRequestHandler(ZBaseObject*, int x, int y) override
    {
        requests.add("simple " + juce::String(x) + "," + juce::String(y));
    }
    juce::StringArray requests;
};

using ScriptedOptions = ztest::ZScriptedOptions;

// Builds one tile at a time on top of a proxy that talks to the loopback peer. The members are
// declared so that the definition outlives the proxy that points to it.
class TolmarTiles : public ztest::TolmarServiceFixture
{
protected:
    void TearDown() override
    {
        // Work handed to the pool may still be using the proxy, so the pool has to run empty
        // before anything below is freed. The rest then goes in the reverse order of make.
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        tile.reset();
        physical.reset();
        proxy.reset();
        ztest::TolmarServiceFixture::TearDown();
        // Some tests turn this global switch on, and the menus of later tests depend on it.
        ZSystemSetting::C_Singleton.advanceManagement = false;
    }

    // A proxy of the class on the loopback peer's address, its physical device and its tile.
    template <class Proxy, class Physical>
    void make(bool online)
    {
        // The identity starts as a copy of the fixture's device. The ports are then set
        // explicitly, so that commands of this proxy go to the loopback peer.
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->ZcopyFromIDObject(&device, false);
        identity->deviceControlPort = device.deviceControlPort;
        identity->deviceUpdatePort = device.deviceUpdatePort;
        unsigned char ip[4] = {};
        ZUtility::ZconvertStringToIPAddress(peerAddress(), ip);
        identity->ZsetDeviceIP(ip);
        identity->deviceName = "Unit 7";
        auto made = std::make_unique<Proxy>(std::move(identity));
        // The proxy is given the address of the fixture's definition, not a copy. Tests rely on
        // this when they change a flag after make and expect the next menu to follow it.
        made->ZsetDeviceDefinitionCache(&definition);
        proxy = std::move(made);
        physical = std::make_unique<Physical>(proxy.get());
        physical->ZobjectInitialize();
        // The object ID comes from the physical device, so the factory picks the tile class that
        // belongs to the device class; each test then confirms it with a dynamic_cast.
        tile.reset(dynamic_cast<ZNVDeviceGUIComponent*>(ZBaseObject::ZcreateObject(
            physical->ZgetNetworkViewGUIObjectID(), nullptr, static_cast<ZComponent*>(physical.get()))));
        // A fatal assertion leaves just this function, not the test that called it, so callers
        // still check the tile themselves.
        ASSERT_NE(tile, nullptr);
        tile->ZaddNVListener(&view);
        tile->ZsetComponentSize(320, 160);
        tile->setBounds(20, 30, 320, 160);
        // The component position is kept apart from the JUCE bounds set above. It is the 20,30
        // that appears in the open requests.
        tile->ZsetComponentPosition(20, 30);
        window.canvas.addAndMakeVisible(tile.get());
        // Set last, with the tile already built and in its window, and followed by pumping so that
        // messages posted by the change are handled before the test looks at the tile.
        proxy->ZsetProxyOnlineStatus(online);
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
    }

    // The menu a right click would show: "id text" (with " (off)" when disabled), "-" for a separator.
    juce::String menuText()
    {
        // Builds the menu from the current state without opening it, so state can be changed and
        // read again without any mouse or wait.
        juce::PopupMenu menu;
        tile->ZpreparePopup(&menu);
        return ztest::ZtileItemsOf(menu);
    }

    // A person's way to an item: right click on the tile, Down to the item (separators and
    // disabled items are skipped), Return.
    void choose(const juce::String& itemText)
    {
        juce::PopupMenu menu;
        tile->ZpreparePopup(&menu);
        // Counts the Down presses needed. With "Login (off)", "Logout", a separator and "Device
        // Setup...", the first and third are passed over, Logout is step 1 and Device Setup step
        // 2.
        int steps = 0;
        bool found = false;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next() && !found;)
        {
            const auto& item = it.getItem();
            if (item.isSeparator || !item.isEnabled || item.itemID == 0)
                continue;
            ++steps;
            found = item.text == itemText;
        }
        // Stops before the click when the item is missing or disabled: the keys would otherwise
        // pick some other item, perhaps one that resets the device.
        ASSERT_TRUE(found) << itemText;
        window.Zclick(*tile, {160, 60}, {}, juce::ModifierKeys::rightButtonModifier);
        // The keys are sent to whatever component is modal, so the menu has to be up before the
        // first one.
        ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
        for (int i = 0; i < steps; ++i)
            ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey));
        ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
        // The chosen action runs after the menu has closed. Waiting for that and pumping a little
        // longer lets its prompts appear before the caller checks them.
        ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
    }

    // Waits until the peer received a request whose text contains the part.
    bool peerHeard(const juce::String& part)
    {
        return ztest::ZpumpUntil(
            [&]
            {
                ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
                for (const auto& r : peer->requests())
                    if (r.contains(part))
                        return true;
                return false;
            });
    }

    // Declared before the proxy, and so destroyed after it, because the proxy keeps its address.
    ZTolmarDeviceDefinition definition;
    std::unique_ptr<ZDeviceProxy> proxy;
    std::unique_ptr<ZPhysicalDevice> physical;
    std::unique_ptr<ZNVDeviceGUIComponent> tile;
    NetworkView view;
    ztest::ZTestWindow window;
};
} // namespace

TEST_F(TolmarTiles, ControlTileMenuFollowsCapabilitiesAndState)
{
    // Each flag switches a group of items on. The fourth case below clears them again and those
    // items vanish from the menu altogether, instead of being greyed out.
    definition.flash = definition.clearData = definition.fwUpgrade = definition.remoteReset = true;
    make<ZZtouchDeviceProxy, ZZtouchPhysicalDevice>(true);
    ASSERT_NE(dynamic_cast<ZNVTolmarControlDeviceGUIComponent*>(tile.get()), nullptr);
    auto* identity = dynamic_cast<ZTolmarDeviceID*>(proxy->ZgetDeviceIdentity());
    // A device password that the local one does not match yet is what makes the login item
    // available; with an empty password the login and logout items are left out.
    identity->devicePassword = "SECRET";

    struct Case
    {
        const char* what;
        std::function<void()> set;
        const char* menu;
    };
    // The cases build on each other, since nothing is reset between them. The offline case, for
    // example, still has the matching password and the flashing bit of the case before, and yet
    // both flash items and both login items are disabled.
    const Case cases[] = {
        {"online, password, not logged in", [] {},
         "1 Login to Device|2 Logout from Device (off)|-|3 Device Setup...|-|10 Flash Front Panel|"
         "11 Stop Front Panel Flashing (off)|-|13 Clear All User Data|4 Firmware update|-|14 Reboot Device|-"},
        {"flashing and logged in",
         [&]
         {
             identity->deviceLocalPassword = "SECRET";
             identity->deviceIDStatusFlag = 0x2u;
         },
         "1 Login to Device (off)|2 Logout from Device|-|3 Device Setup...|-|10 Flash Front Panel (off)|"
         "11 Stop Front Panel Flashing|-|13 Clear All User Data|4 Firmware update|-|14 Reboot Device|-"},
        {"offline", [&] { proxy->ZsetProxyOnlineStatus(false); },
         "1 Login to Device (off)|2 Logout from Device (off)|-|3 Device Setup...|-|10 Flash Front Panel (off)|"
         "11 Stop Front Panel Flashing (off)|-|13 Clear All User Data (off)|4 Firmware update (off)|-|"
         "14 Reboot Device (off)|-|15 Remove Device From Zadudedi"},
        {"recovery boot needs the definition, the device and advance management",
         [&]
         {
             proxy->ZsetProxyOnlineStatus(true);
             identity->devicePassword = "";
             definition.flash = definition.clearData = definition.fwUpgrade = definition.remoteReset = false;
             definition.vrangRecovery = definition.mute = true;
             identity->deviceVrangRecovery = true;
             ZSystemSetting::C_Singleton.advanceManagement = true;
             identity->deviceIDStatusFlag = 0x4u;
         },
         "3 Device Setup...|-|8 Mute Device (off)|9 UnMute Device|-|23 Boot device into Recovery mode"},
        {"no advance management", [] { ZSystemSetting::C_Singleton.advanceManagement = false; },
         "3 Device Setup...|-|8 Mute Device (off)|9 UnMute Device|-"},
    };
    for (const auto& c : cases)
    {
        // Changes the identity or the definition directly and calls no handler: the menu is put
        // together from the state at the moment it is asked for.
        c.set();
        EXPECT_EQ(menuText(), juce::String(c.menu)) << c.what;
    }

    // Without a proxy: setup and the removal only.
    ZZtouchPhysicalDevice bare(nullptr);
    // The object ID is written out here, and the tile is declared after its device so that it is
    // destroyed first.
    std::unique_ptr<ZNVDeviceGUIComponent> bareTile(dynamic_cast<ZNVDeviceGUIComponent*>(
        ZBaseObject::ZcreateObject(410009, nullptr, static_cast<ZComponent*>(&bare))));
    juce::PopupMenu menu;
    bareTile->ZpreparePopup(&menu);
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.add(it.getItem().isSeparator ? juce::String("-") : it.getItem().text);
    EXPECT_EQ(items.joinIntoString("|"), "Device Setup...|-|Remove Device From Zadudedi");
}

TEST_F(TolmarTiles, ControlTileActionsReachTheDeviceAfterOk)
{
    definition.flash = definition.clearData = definition.remoteReset = true;
    make<ZZtouchDeviceProxy, ZZtouchPhysicalDevice>(true);
    {
        // Cancel sends nothing.
        ztest::ZScriptedPrompter prompter;
        // The second argument is the answer given to the question: 1 cancels, 0 accepts.
        prompter.Zexpect(ZPromptKind::okCancel, 1, "This will remotely reboot the device : Unit 7\nIt will not "
                                                   "affect any user data or Ethernet settings.\n\nDo you want to "
                                                   "proceed?");
        choose("Reboot Device");
    }
    // A reboot sent by mistake could still be waiting in the pool, so the pool is emptied before
    // the count of 0 is believed.
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    EXPECT_EQ(peer->resets.load(), 0);
    {
        ztest::ZScriptedPrompter prompter;
        // The beginning of the question is enough here; the full wording was checked in the
        // cancelled run.
        prompter.Zexpect(ZPromptKind::okCancel, 0, "This will remotely reboot the device : Unit 7");
        choose("Reboot Device");
    }
    // The command travels through the pool to the peer, so the count is polled while messages run
    // instead of being read once.
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
            return peer->resets.load() == 1;
        }));
    // Taken after the reboot has arrived, so that request cannot be mistaken for the flash
    // command.
    const int before = peer->requests().size();
    choose("Flash Front Panel");
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
            return peer->requests().size() > before;
        }))
        << "the flash command reaches the device";
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, "Will clear all user data for device: Unit 7\nDo you want to proceed?");
        choose("Clear All User Data");
    }
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
            // The flash command accounts for one request, so the clear command has to bring the
            // next. With 5 before, the flash check passes at 6 and this one at 7.
            return peer->requests().size() > before + 1;
        }))
        << "the clear command reaches the device";
}

// Login and logout as on the Varnello tile: the masked prompt, upper case, a refusal warned and
// not kept; the logout asks first and forgets the password.
TEST_F(TolmarTiles, ControlTileLogsInAndOutLikeTheVarnelloTile)
{
    make<ZZtouchDeviceProxy, ZZtouchPhysicalDevice>(true);
    auto* identity = dynamic_cast<ZTolmarDeviceID*>(proxy->ZgetDeviceIdentity());
    // Stored in upper case, so the lower-case "secret" typed further down can match just because
    // the tile converts it.
    identity->devicePassword = "SECRET";
    auto* varnello = dynamic_cast<ZVarnelloDeviceProxy*>(proxy.get());
    ASSERT_NE(varnello, nullptr);
    {
        ztest::ZScriptedPrompter prompter;
        // The expectations are answered in this order: first the text prompt, then the warning
        // about the refused password.
        prompter.ZexpectText("wrong").Zexpect(ZPromptKind::warning, 0, "Invalid Password. Please retry.");
        choose("Login to Device");
        // Fatal, because the lines below index into the list of seen prompts.
        ASSERT_EQ(prompter.seen.size(), 2u);
        EXPECT_TRUE(prompter.seen[0].masked);
        EXPECT_EQ(prompter.seen[0].title, "Change Password");
    }
    EXPECT_FALSE(varnello->ZisDevicePasswordValid());
    // If the refused text stayed in the proxy, it would remain there as the local password
    // although the user was told to retry.
    EXPECT_EQ(varnello->ZgetDeviceLocalPassword(), "") << "a refused password is not kept";
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectText("secret");
        choose("Login to Device");
        // One prompt means the text question alone: any warning would have made it two.
        EXPECT_EQ(prompter.seen.size(), 1u) << "no warning for the right one";
    }
    EXPECT_TRUE(varnello->ZisDevicePasswordValid()) << "typed in lower case, sent in upper case";
    // The two items swap their states with the login, so this line and its counterpart at the end
    // of the test check the menu against the proxy's own answer.
    EXPECT_TRUE(menuText().startsWith("1 Login to Device (off)|2 Logout from Device|")) << menuText();
    {
        // A cancelled logout keeps the login.
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 1, "Are you sure you want to logout from device?");
        choose("Logout from Device");
    }
    EXPECT_TRUE(varnello->ZisDevicePasswordValid());
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, "Are you sure you want to logout from device?");
        choose("Logout from Device");
    }
    // After the accepted logout the local password no longer matches. The device's own password is
    // still set, which is why the login item is offered again.
    EXPECT_FALSE(varnello->ZisDevicePasswordValid());
    EXPECT_TRUE(menuText().startsWith("1 Login to Device|2 Logout from Device (off)|")) << menuText();
}

TEST_F(TolmarTiles, FirmwareUpdateOffersKnownVersionsAndFallsBackToTheChooser)
{
    definition.fwUpgrade = true;
    definition.firmwareType = Z_FIRMWARE_ANDROID_ZIP;
    // This number ties the device to its entry in the firmware list: the list loaded below carries
    // the same value as hex text in BOOT_ID.
    definition.bootID = 0x7A11;
    make<ZZtouchDeviceProxy, ZZtouchPhysicalDevice>(true);
    auto* controlTile = dynamic_cast<ZNVTolmarControlDeviceGUIComponent*>(tile.get());
    ASSERT_NE(controlTile, nullptr);
    // Registers itself as the application's dialog provider for as long as it lives, so the
    // version selection opens this test's dialog.
    ScriptedOptions options;
    juce::TemporaryFile image(".zip");
    // The content is no firmware on purpose; the tile's flow up to handing over the file is
    // tested, not an upgrade.
    ASSERT_TRUE(image.getFile().replaceWithText("not a firmware"));
    auto& settings = ZSystemSetting::C_Singleton;
    // Kept because choosing a file moves the global folder; the cancelled chooser later has to
    // leave exactly this value in place.
    const auto savedFolder = settings.lastUsedFolder;

    // No version list: after the question straight to the chooser ("*.zip" for an Android type).
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, "A firmware upgrade will ERASE ALL DATA");
        prompter.ZexpectFile(ZPromptKind::fileOpen, image.getFile());
        // The panel takes the file for its own check; a loaded touch-panel type gets the hint.
        prompter.Zexpect(ZPromptKind::info, 0, "After Upgrade Complete, Please also follow instruction on Touch Panel");
        choose("Firmware update");
        ASSERT_EQ(prompter.seen.size(), 3u);
        EXPECT_EQ(prompter.seen[1].title, "Please select the firmware file to upgrade to");
    }
    // An accepted file makes its folder the starting point for the next chooser, whether or not
    // the file is any good.
    EXPECT_EQ(settings.lastUsedFolder, image.getFile().getParentDirectory());
    // The tile asks for the option list even when the file system is the sole entry, so the
    // provider has recorded it although the dialog was not opened.
    EXPECT_EQ(options.options.joinIntoString("|"), "Select from file system ...");
    EXPECT_FALSE(options.dialog.isShowing()) << "no version selection shown without a list";

    // With a list: the selection first; a version not downloaded answers the download hint.
    const auto folder = juce::File::createTempFile("fwlist");
    ASSERT_TRUE(folder.createDirectory());
    // Feeds the list from text, so no download is needed. The empty temporary folder is given as
    // the place of the files, and tp.zip is not in it, which leads to "(Not Loaded Yet!)".
    const auto loadList = [&]
    {
        ZDeviceFirmwareInfo::C_downloaded.ZloadFromText(
            "<FIRMWARE_LIST FIRMWARE_FILE_VERSION=\"1\"><FIRMWARE NAME=\"Ztouch\" OEM=\"Zorvan\" BOOT_ID=\"7A11\">"
            "<VERSION FW_VERSION=\"2.0.1\" FW_FILE=\"tp.zip\" FW_URL=\"http://127.0.0.1/tp.zip\" FW_DESC_NAME=\"x\"/>"
            "</FIRMWARE></FIRMWARE_LIST>",
            folder.getFullPathName(), ZDeviceFirmwareInfo::C_downloaded.listVersion);
    };
    loadList();
    struct Clear
    {
        // The list is static, so it is emptied when the test ends, also when a fatal assertion
        // ends it early.
        ~Clear() { ZDeviceFirmwareInfo::C_downloaded.ZcleanupList(); }
    } clear;
    // The lookup takes a short: 0x7A11 is 31249 and still fits.
    ASSERT_NE(ZDeviceFirmwareInfo::ZgetFirmwareList((short) 0x7A11), nullptr);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, "A firmware upgrade will ERASE ALL DATA");
        // Both prompts are queued now, but the second comes just after the version dialog has been
        // answered further down.
        prompter.Zexpect(ZPromptKind::info, 0, "Firmware file not yet downloaded to this computer");
        choose("Firmware update");
        EXPECT_EQ(options.shownTitle, "Select which version of firmware to load");
        // Position 0 is the file system and position 1 the listed version, so the answer (0, 1)
        // below means OK with version 2.0.1 selected.
        EXPECT_EQ(options.options.joinIntoString("|"), "Select from file system ...|Version :2.0.1 (Not Loaded Yet!)");
        EXPECT_TRUE(controlTile->versionSelectionPending);
        // A second firmware update while the selection is open starts nothing.
        controlTile->ZperformPopupAction(4);
        ASSERT_TRUE(options.Zanswer(0, 1));
    }
    // Both traces of the open selection have to go once it is answered: a flag left set would
    // block the next update, and a listener left behind could outlive the tile.
    EXPECT_FALSE(controlTile->versionSelectionPending);
    EXPECT_FALSE(ZModalDialog::C_callbackListener.contains(controlTile));
    {
        // Cancelling the selection ends the update.
        ztest::ZScriptedPrompter prompter;
        // Nothing is queued after the question, so neither the download hint nor a chooser may
        // follow the cancelled selection, although position 1 was marked.
        prompter.Zexpect(ZPromptKind::okCancel, 0, "A firmware upgrade will ERASE ALL DATA");
        choose("Firmware update");
        ASSERT_TRUE(options.Zanswer(1, 1));
    }
    {
        // "Select from file system ..." leads to the chooser; cancelling it keeps the folder.
        settings.lastUsedFolder = savedFolder;
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, "A firmware upgrade will ERASE ALL DATA");
        // An empty file stands for a cancelled chooser.
        prompter.ZexpectFile(ZPromptKind::fileOpen, juce::File());
        choose("Firmware update");
        ASSERT_TRUE(options.Zanswer(0, 0));
    }
    EXPECT_EQ(settings.lastUsedFolder, savedFolder);

    // A destroyed tile hears nothing of a selection it left open.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, "A firmware upgrade will ERASE ALL DATA");
        choose("Firmware update");
        // The dialog must really be open before the tile is destroyed, or the case of an
        // unanswered selection would not be reached.
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return options.dialog.isShowing(); }));
        // From here on controlTile points to a deleted object. Its address is looked up in the
        // listener list, but it must not be dereferenced.
        tile.reset();
        EXPECT_FALSE(ZModalDialog::C_callbackListener.contains(controlTile));
        // The dialog outlives the tile and still closes with a result. Since the tile has left the
        // listener list, that result reaches nobody.
        ASSERT_TRUE(options.Zanswer(0, 0));
    }
    folder.deleteRecursively();
}

TEST_F(TolmarTiles, ZwallTileInRecoveryOffersOnlyRecoveryAndVeilsWhileUpgrading)
{
    definition.remoteReset = true;
    make<ZZwallDeviceProxy, ZZwallPhysicalDevice>(true);
    auto* zwall = dynamic_cast<ZNVZwallDeviceGUIComponent*>(tile.get());
    ASSERT_NE(zwall, nullptr);
    auto* identity = dynamic_cast<ZTolmarDeviceID*>(proxy->ZgetDeviceIdentity());
    EXPECT_EQ(menuText(), "3 Device Setup...|-|14 Reboot Device|-");
    // The recovery bit replaces the whole menu: setup and reboot disappear, and a single item
    // remains.
    identity->deviceIDStatusFlag = 0x800u;
    EXPECT_EQ(menuText(), "18 Firmware Recovery");
    proxy->ZsetProxyOnlineStatus(false);
    // Offline the item stays but is disabled, and the removal item that other offline menus offer
    // is not there.
    EXPECT_EQ(menuText(), "18 Firmware Recovery (off)");
    proxy->ZsetProxyOnlineStatus(true);

    // Recovery: cancelling the warning opens no chooser; a refused file shows the reason.
    {
        ztest::ZScriptedPrompter prompter;
        // With the answer 1 and no chooser queued, a chooser opened in spite of the cancel would
        // be unexpected.
        prompter.Zexpect(ZPromptKind::okCancel, 1, "--- WARNING ---\n\nPerforming Firmware Recovery to device.");
        choose("Firmware Recovery");
    }
    juce::TemporaryFile recovery(".vod");
    ASSERT_TRUE(recovery.getFile().replaceWithText("not a recovery image"));
    {
        ztest::ZScriptedPrompter prompter;
        // No text is given, since the wording of this question was checked in the cancelled run
        // just above.
        prompter.Zexpect(ZPromptKind::okCancel, 0);
        prompter.ZexpectFile(ZPromptKind::fileOpen, recovery.getFile());
        prompter.Zexpect(ZPromptKind::warning, 0);
        choose("Firmware Recovery");
        ASSERT_EQ(prompter.seen.size(), 3u);
        // The reason comes from the device object and its wording is left open here; it must just
        // not be empty.
        EXPECT_FALSE(prompter.seen[2].text.isEmpty()) << "the device object's reason";
    }

    // The veil covers the tile and its indicators while the proxy reports an upgrade.
    identity->deviceIDStatusFlag = 0x4u; // mute icon in the bottom row
    // Applies the mute bit before the reference picture is taken, so that an indicator is present
    // for the veil to cover.
    tile->ZobtainDataFromModel();
    const auto plain = ztest::ZTestWindow::Zsnapshot(*tile);
    identity->deviceFirmwareUpgrading = true;
    // The upgrade flag in the identity has no effect on the tile until the model is read again.
    tile->ZobtainDataFromModel();
    EXPECT_TRUE(zwall->firmwareUpgrading);
    const auto veiled = ztest::ZTestWindow::Zsnapshot(*tile);
    const juce::Point<int> body(300, 150);
    // 0xB2 / 255 is about 0.70, so the pixel lies some 70 percent of the way from the tile's
    // colour to white: a channel of 100 is expected near 208.
    ztest::ZexpectPixel(veiled, body, tile->tileColour.interpolatedWith(juce::Colours::white, 0xB2 / 255.0f), 10,
                        "zwall-veil");
    // The text is found by colour and not by place: more than 50 pixels must be clearly red, which
    // neither the white veil nor a lightened tile colour should give by itself.
    EXPECT_GT(ztest::ZcountPixels(veiled, veiled.getBounds(),
                                  [](juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 80 && c.getBlue() < 80; }),
              50)
        << "red text on the veil";
    const juce::Rectangle<int> mute(8, 123, 30, 30);
    // The mute icon sits in the first slot of the bottom row. If it were drawn above the veil,
    // this area would hardly change.
    EXPECT_GT(ztest::ZworstChannelDifference(plain.getClippedImage(mute), veiled.getClippedImage(mute)), 40);
}

// The recovery boot stops the device's program, so both tiles that offer it ask first.
TEST_F(TolmarTiles, RecoveryBootAsksFirstThenSendsKindEight)
{
    // make is a template, so each lambda fixes one pair of proxy and device classes. That lets one
    // loop body run for both tiles.
    const std::vector<std::pair<const char*, std::function<void()>>> tiles{
        {"Zwall", [&] { make<ZZwallDeviceProxy, ZZwallPhysicalDevice>(true); }},
        {"ZWP I/O", [&] { make<ZTolmarZWPIODeviceProxy, ZTolmarZWPIOPhysicalDevice>(true); }}};
    const juce::String question =
        "Unit 7 will restart into recovery mode and stop its program until it is loaded again.\nDo you want to proceed?";
    const auto bootsSent = [&]
    {
        int n = 0;
        // The closing bar belongs to the pattern: it ends the number, so that a value such as 80
        // is not counted as 8.
        for (const auto& frame : peer->controlFrames())
            n += frame.contains("SetStr /Dev/FirmwareRun:8|") ? 1 : 0;
        return n;
    };
    for (const auto& [name, makeTile] : tiles)
    {
        SCOPED_TRACE(name);
        // The peer is shared by both turns and keeps its frames, so the count is compared with its
        // value at the start of the turn and not with 0.
        const int before = bootsSent();
        definition.vrangRecovery = true;
        makeTile();
        // The item needs three things at once: the definition's flag, the device's own flag and
        // advance management. The identity is new after makeTile, so its flag has to be set again
        // in each turn.
        dynamic_cast<ZTolmarDeviceID*>(proxy->ZgetDeviceIdentity())->deviceVrangRecovery = true;
        ZSystemSetting::C_Singleton.advanceManagement = true;
        {
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(ZPromptKind::okCancel, 1, question); // Cancel
            choose("Boot device into Recovery mode");
        }
        // Gives a command sent by mistake the time to arrive before its absence is checked.
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ztest::ZpumpFor(100);
        ztest::pumpMessages();
        EXPECT_EQ(bootsSent(), before) << "cancelled";
        {
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(ZPromptKind::okCancel, 0, question); // Ok
            choose("Boot device into Recovery mode");
        }
        // Exactly one more than before: a command sent twice would not satisfy the condition for
        // long, and none at all lets it time out.
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return bootsSent() == before + 1; }))
            << peer->controlFrames().joinIntoString(" / ");
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        // Freed here in the right order because make assigns the proxy first: in the next turn the
        // old proxy would otherwise be destroyed under a tile and a device that still refer to it.
        tile.reset();
        physical.reset();
        proxy.reset();
    }
}

TEST_F(TolmarTiles, DSPTileOpenButtonReasonsAndExportAndFirmwareParts)
{
    definition.fwUpgrade = definition.ioFWUpgrade = definition.fpFWUpgrade = definition.mute = true;
    definition.firmwareType = Z_FIRMWARE_TOLMAR_VOD;
    make<ZTolmarDSPDeviceProxy, ZTolmarDSPPhysicalDevice>(false);
    auto* dsp = dynamic_cast<ZNVTolmarDSPDeviceGUIComponent*>(tile.get());
    ASSERT_NE(dsp, nullptr);
    auto& button = dsp->openControlButton;
    // The button is centred: (320 - 180) / 2 = 70.
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(70, 130, 180, 20));
    auto* identity = dynamic_cast<ZTolmarDeviceID*>(proxy->ZgetDeviceIdentity());
    struct Case
    {
        bool online;
        ZorvanDeviceReadyStatus ready;
        juce::uint32 local;
        const char* password;
        bool enabled;
        const char* tooltip;
    };
    // The tooltip names the first reason that applies, in the order online, ready, firmware,
    // login. The second case shows it: the device is not ready and also has the firmware bit 0x8,
    // and "Device not Ready." wins.
    const Case cases[] = {
        {false, Z_DEVICE_READY, 0, "", false, "Device not Online."},
        {true, (ZorvanDeviceReadyStatus) 3, 0x8u, "", false, "Device not Ready."},
        {true, Z_DEVICE_READY, 0x8u, "", false, "Does not support this firmware version."},
        {true, Z_DEVICE_READY, 0, "PW", false, "Device not login."},
        {true, Z_DEVICE_READY, 0, "", true, "Open device to control the DSP modules"},
    };
    for (const auto& c : cases)
    {
        identity->deviceLocalStatusFlag = c.local;
        identity->devicePassword = c.password;
        proxy->ZsetReadyStatus(c.ready);
        proxy->ZsetProxyOnlineStatus(c.online);
        // The handler is called after all the state is in place, since the button is worked out
        // from the whole state and not just from the ready code passed in.
        dsp->ZdeviceReadyStatusChangedHandler(physical.get(), c.ready);
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.tooltip;
        EXPECT_EQ(button.getTooltip(), juce::String(c.tooltip));
    }
    // The last case left the button enabled, so the click gets through; {90, 10} is the middle of
    // the 180 x 20 button.
    window.Zclick(button, {90, 10});
    EXPECT_EQ(view.requests.joinIntoString("|"), "open 20,30") << "the tile's own position";

    EXPECT_EQ(menuText(), "12 Export Device Design to File ...|-|3 Device Setup...|-|8 Mute Device|"
                          "9 UnMute Device (off)|-|4 Firmware update|7 Front Panel BIOS Upgrade|"
                          "5 I/O Card Update (All)|6 I/O Card Update (Single)|-");
    proxy->ZsetReadyStatus((ZorvanDeviceReadyStatus) 3);
    // A device that is not ready keeps the export item in the menu but disabled.
    EXPECT_TRUE(menuText().startsWith("12 Export Device Design to File ... (off)"));
    identity->deviceIDStatusFlag = 0x800u;
    EXPECT_EQ(menuText(), "18 Firmware Recovery");
    identity->deviceIDStatusFlag = 0;
    // Ready again, as the export item chosen below must be enabled.
    proxy->ZsetReadyStatus(Z_DEVICE_READY);

    // Export with nothing read from the device: the chosen file, the retry warning.
    const auto target = juce::File::createTempFile(".sxml");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, target);
        // The proxy has read no schematic from the device, so there is nothing to save, and the
        // failure is reported after the file has been chosen.
        prompter.Zexpect(ZPromptKind::warning, 0, "Error saving device design to file. Please retry.");
        choose("Export Device Design to File ...");
        ASSERT_GE(prompter.seen.size(), 1u);
        EXPECT_EQ(prompter.seen[0].title, "Please select the file to save design to.");
    }
    // The folder is remembered although the save failed: choosing the file is what counts.
    EXPECT_EQ(ZSystemSetting::C_Singleton.lastUsedFolder, target.getParentDirectory());

    // Each firmware item's part and file pattern; the front panel goes straight to the chooser.
    struct Part
    {
        const char* item;
        bool asks;
        int part;
        const char* pattern;
    };
    // Each item has to set its own part number, and two of them share the part 3. The general
    // update comes first with 2, so a value left over from the item before would be noticed for
    // the second and third items.
    for (const Part& p : {Part{"Firmware update", true, 2, "*.zip"}, Part{"I/O Card Update (All)", false, 7, "*.zip"},
                          Part{"I/O Card Update (Single)", false, 3, "*.vod"},
                          Part{"Front Panel BIOS Upgrade", false, 3, "*.vod"}})
    {
        ztest::ZScriptedPrompter prompter;
        if (p.asks)
            prompter.Zexpect(ZPromptKind::okCancel, 0, "A firmware upgrade will ERASE ALL DATA");
        // The chooser is cancelled each time, so no upgrade starts; the part number is set before
        // the chooser opens and stays readable afterwards.
        prompter.ZexpectFile(ZPromptKind::fileOpen, juce::File());
        choose(p.item);
        EXPECT_EQ(dsp->firmwareUpgradePart, p.part) << p.item;
    }

    // Mute asks first; OK sends the mute command to the device.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, "Will mute device: Unit 7\nDo you want to proceed?");
        // Taken before the item is chosen, so that any later growth comes after the accepted
        // question.
        const int before = peer->requests().size();
        choose("Mute Device");
        EXPECT_TRUE(ztest::ZpumpUntil(
            [&]
            {
                ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
                return peer->requests().size() > before;
            }));
    }
}

TEST_F(TolmarTiles, ZWPIOButtonReloadsOutdatedSettingsOrOpensTheSimpleView)
{
    make<ZTolmarZWPIODeviceProxy, ZTolmarZWPIOPhysicalDevice>(true);
    auto* zwp = dynamic_cast<ZNVTolmarZWPIODeviceGUIComponent*>(tile.get());
    ASSERT_NE(zwp, nullptr);
    auto* identity = dynamic_cast<ZTolmarDeviceID*>(proxy->ZgetDeviceIdentity());
    auto& button = zwp->openControlButton;
    proxy->ZsetReadyStatus(Z_DEVICE_READY);
    // This bit turns the button from opening the device into reloading its settings, provided the
    // device is online.
    identity->deviceLocalStatusFlag = 0x80u;
    tile->ZdeviceLocalStatusFlagChangedHandler(physical.get());
    EXPECT_EQ(button.getButtonText(), "Reload Device Settings");
    EXPECT_TRUE(button.isEnabled());
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 1,
                         "Are you sure you want to reload setting to device?\nThe reload clears all user data on the device.");
        window.Zclick(button, {90, 10});
    }
    // The click asked about the reload and was cancelled. No open request may slip out in its
    // place.
    EXPECT_TRUE(view.requests.isEmpty());

    identity->deviceLocalStatusFlag = 0;
    tile->ZdeviceLocalStatusFlagChangedHandler(physical.get());
    EXPECT_EQ(button.getButtonText(), "Open Device Configuration");
    window.Zclick(button, {90, 10});
    // This tile sends the simple request, not the "open" one of the DSP tile, with the same
    // component position.
    EXPECT_EQ(view.requests.joinIntoString("|"), "simple 20,30");

    // Offline with the bit: the open text, disabled, "Device not Online."
    identity->deviceLocalStatusFlag = 0x80u;
    // The bit alone is not enough: a reload needs the connection, so offline the button falls back
    // to its normal text and is disabled with the reason.
    proxy->ZsetProxyOnlineStatus(false);
    tile->ZdeviceLocalStatusFlagChangedHandler(physical.get());
    EXPECT_EQ(button.getButtonText(), "Open Device Configuration");
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.getTooltip(), "Device not Online.");
}

// "USB Firmware Recovery" of an offline Tolmar DSP or ZWP I/O box whose definition names a
// Varnello image: the questions, the image chooser, then the serial ports (pseudo-terminals
// here) in their own choice, whose pick goes to the device's USB recovery and is never read as
// a firmware version; a cancelled port choice ends the flow.
TEST_F(TolmarTiles, DSPTilesUSBRecoveryTakesThePortChoiceApartFromTheVersionChoice)
{
    ZPtyPeer first, second;
    ASSERT_TRUE(first.ZisReady() && second.ZisReady());
    // Replaces the system's port list. The lambda refers to the two local peers, so it must not
    // stay installed beyond this test.
    ZSerialPort::C_listSerialPorts = [&]
    {
        // Keys are the names shown to the user, values the paths that get opened; true makes the
        // lookup of keys ignore case.
        juce::StringPairArray ports(true);
        ports.set("ttyUSB0", first.path());
        ports.set("ttyUSB1", second.path());
        return ports;
    };
    struct Restore
    {
        // Declared after the peers, and so run before they are destroyed, which takes the lambda
        // away while its references are still valid.
        ~Restore() { ZSerialPort::C_listSerialPorts = nullptr; }
    } restore;
    juce::TemporaryFile image(".img");
    ASSERT_TRUE(image.getFile().replaceWithText("not a recovery image"));
    ScriptedOptions options;
    const std::vector<std::pair<const char*, std::function<void()>>> tiles{
        {"DSP", [&] { make<ZTolmarDSPDeviceProxy, ZTolmarDSPPhysicalDevice>(false); }},
        {"ZWP I/O", [&] { make<ZTolmarZWPIODeviceProxy, ZTolmarZWPIOPhysicalDevice>(false); }}};
    for (const auto& [name, makeTile] : tiles)
    {
        SCOPED_TRACE(name);
        definition.fwUpgrade = true;
        definition.firmwareType = Z_FIRMWARE_VARNELLO_IMG;
        definition.bootID = 0x2020;
        makeTile();
        // The same cast serves both turns and must succeed in both, so the ZWP I/O tile is a kind
        // of DSP tile and inherits the recovery flow.
        auto* dsp = dynamic_cast<ZNVTolmarDSPDeviceGUIComponent*>(tile.get());
        ASSERT_NE(dsp, nullptr);
        EXPECT_TRUE(menuText().contains("4 Firmware update (off)|16 USB Firmware Recovery|")) << menuText();
        // 0 accepts the port choice and 1 cancels it; everything before the choice is the same in
        // both runs.
        for (int result : {0, 1})
        {
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(ZPromptKind::okCancel, 0, "--- WARNING --- DEVICE DATA WILL BE ERASED.")
                .Zexpect(ZPromptKind::okCancel, 0, "Please select the firmware file to upgrade to")
                .ZexpectFile(ZPromptKind::fileOpen, image.getFile());
            // The device reads the chosen image and refuses it with its reason.
            if (result == 0)
                prompter.Zexpect(ZPromptKind::warning, 0);
            ztest::LogCapture log;
            choose("USB Firmware Recovery");
            // Position 1 marks the second port, ttyUSB1. The same position would mean a listed
            // version in the firmware dialog, and that mix-up is what the test rules out.
            ASSERT_TRUE(options.Zanswer(result, 1)) << log.text();
            EXPECT_EQ(options.shownTitle, "Please select the Serial Port for USB upgrade.");
            EXPECT_EQ(options.options.joinIntoString("|"), "ttyUSB0|ttyUSB1");
            // The image is remembered while the port choice is open, because the choice is
            // answered later, outside the call that opened the chooser.
            EXPECT_EQ(dsp->usbRecoveryFirmwareFile, image.getFile().getFullPathName());
            ztest::ZpumpFor(50);
            ztest::pumpMessages();
            // Two questions and the chooser make 3; the accepted port adds the device's refusal
            // and makes 4.
            ASSERT_EQ(prompter.seen.size(), result == 0 ? 4u : 3u) << "no firmware chooser follows the port";
            if (result == 0)
            {
                EXPECT_FALSE(prompter.seen[3].text.isEmpty()) << "the device's reason";
            }
            // The tile must leave the listener list after either answer, or the next dialog's
            // result would reach it as well.
            EXPECT_FALSE(ZModalDialog::C_callbackListener.contains(dsp));
        }
        // The count covers the runs of both tiles so far: the image is checked before the port is
        // touched.
        EXPECT_EQ(first.ZcountHostOpens() + second.ZcountHostOpens(), 0) << "a refused image opens no port";
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        tile.reset();
        physical.reset();
        proxy.reset();
    }
}

namespace
{
// Two processors of the built-in TD-6 model answer with one MAC, each on its own address.
class TwinTolmarTiles : public ztest::TolmarServiceFixture
{
protected:
    ztest::TolmarTestPeer::Options peerOptions() const override
    {
        ztest::TolmarTestPeer::Options options;
        options.model = "TD-6-700700";
        options.name = "Twin";
        return options;
    }
    void SetUp() override
    {
        // The libraries stay loaded for the whole process, so they are read just when no earlier
        // test has done it. The model must be known before the base set-up runs.
        if (ZDefinitionLibraryManager::ZgetDefinition(juce::String("TD-6-700700")) == nullptr)
        {
            ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        }
        ztest::TolmarServiceFixture::SetUp();
        // A copy of the first peer's options, so the twin answers with the same MAC; the address
        // alone is changed.
        auto options = peer->options;
        options.address = "127.0.0.231";
        twin = std::make_unique<ztest::TolmarTestPeer>(options);
        ASSERT_TRUE(ztest::waitFor([&] { return twin->start(); }, 2000));
    }
    void TearDown() override
    {
        // The proxy and the physical device belong to their managers here, not to this fixture. So
        // the tile goes first, and then the manager is told to remove the proxy.
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        tile.reset();
        if (auto* manager = ZTolmarDeviceProxyManager::ZgetInstance(); manager->ZgetDeviceProxy(peer->macKey()))
            manager->zremoveDeviceProxy((juce::int64) peer->macKey());
        // Lets messages caused by the removal run while the peers still exist.
        ztest::ZpumpFor(50);
        twin.reset();
        ztest::TolmarServiceFixture::TearDown();
    }
    // The device information, asked at one of the two addresses, as a heartbeat of that device asks it.
    bool askAt(const juce::String& address)
    {
        // A fresh identity for each request, so the address asked before leaves no trace. It is
        // the same device in everything but the IP address.
        ZTolmarDeviceID at;
        at.ZcopyFromIDObject(&device, false);
        at.deviceControlPort = device.deviceControlPort;
        at.deviceUpdatePort = device.deviceUpdatePort;
        unsigned char ip[4] = {};
        ZUtility::ZconvertStringToIPAddress(address, ip);
        at.ZsetDeviceIP(ip);
        const bool answered = service->control.ZsendDeviceInfoRequest(&at);
        // The answer is worked off by the pool and then by posted messages. Both are finished
        // before returning, so the caller sees the effect of this request and of no later one.
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
        return answered;
    }

    std::unique_ptr<ztest::TolmarTestPeer> twin;
    std::unique_ptr<ZNVDeviceGUIComponent> tile;
    ztest::ZTestWindow window;
    // The loopback processors answer at once: the online read's retry pause would only hold the test.
    ztest::ZScopedSetting<int> shortRetryPause{ZTolmarDSPDeviceProxy::C_onlineRetryPauseMs, 10};
};
} // namespace

// The device's reports go from one address to the other and back: the conflict is logged once
// and the device's tile in the window names both addresses.
TEST_F(TwinTolmarTiles, TwoDevicesWithOneMacAreNamedOnTheTileAndLoggedOnce)
{
    // Capturing starts before the first request, so the count at the end covers the whole
    // exchange.
    ztest::LogCapture log(ZLOG_ERROR);
    ASSERT_TRUE(askAt(peerAddress()));
    // The first answer makes the manager create the device. The pointer is the manager's, so the
    // test must not delete it.
    auto* physical = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peer->macKey());
    ASSERT_NE(physical, nullptr) << log.text();
    tile.reset(
        dynamic_cast<ZNVDeviceGUIComponent*>(ZBaseObject::ZcreateObject(physical->ZgetNetworkViewGUIObjectID(), nullptr,
                                                                        static_cast<ZComponent*>(physical))));
    ASSERT_NE(tile, nullptr);
    tile->ZsetComponentSize(320, 160);
    tile->setBounds(20, 30, 320, 160);
    window.canvas.addAndMakeVisible(tile.get());
    ztest::ZpumpFor(30);

    // A device that moves to another address is no conflict.
    ASSERT_TRUE(askAt(twin->options.address));
    EXPECT_TRUE(physical->ZgetDeviceProxy()->ZgetAddressConflict().isEmpty());
    EXPECT_EQ(ztest::ZUser::ZfindOf<juce::Label>([](juce::Label& l) { return l.getText().startsWith("MAC conflict"); }),
              nullptr);

    // Back at the first address at once: two devices.
    ASSERT_TRUE(askAt(peerAddress()));
    // The two addresses in text order.
    const juce::String shown = "MAC conflict: " + juce::jmin(peerAddress(), twin->options.address) + ", " +
                               juce::jmax(peerAddress(), twin->options.address);
    // The sequence is now A, B, A. The label is looked up by its text on screen, so this also
    // proves that the tile shows it and not just that the proxy knows it.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(shown) != nullptr; })) << "not on the tile";
    // Two more changes of address repeat the conflict. The label must stay, and the log entry must
    // not be written a second time.
    ASSERT_TRUE(askAt(twin->options.address));
    ASSERT_TRUE(askAt(peerAddress()));
    EXPECT_NE(ztest::ZUser::ZfindText(shown), nullptr);
    EXPECT_EQ(log.count("ZDeviceProxy: two devices answer with MAC " + peer->options.mac), 1) << log.text();
}
