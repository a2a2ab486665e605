// Varnello, Varnello DSP, Dante, VA232 and Raruzoviru tiles: the pop-up by password, capability,
// status words and ready state; login through the real window; the open button's state and
// reasons; the clock and firmware icons and the upgrade veil; one pending selection a tile.
#include "gui/dante/ZNVDanteDeviceGUIComponent.h"
#include "gui/raruzoviru/ZNVRaruzoviruDSPDeviceGUIComponent.h"
#include "gui/va232/ZNVVA232DeviceGUIComponent.h"
#include "gui/varnello/ZNVVarnelloDSPDeviceGUIComponent.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZNVTileTestSupport.h"
#include "ZProxyTestDoubles.h"
#include "ZLogCapture.h"
#include "ZScriptedPrompter.h"

#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZSystemSetting.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/dante/ZDantePhysicalDevice.h"
#include "proxy/va232/ZVA232PhysicalDevice.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZTooltips.h"

namespace
{
struct NetworkView : ZNVDeviceGUIComponentListener
{
    void ZnvComponentDeleteRequestHandler(ZBaseObject* tile) override { deleted.add(tile); }
    void ZnvComponentOpenControlRequestHandler(ZBaseObject* device, int x, int y) override
    {
        opened.add(device);
        at = {x, y};
    }
    void ZnvComponentLocateDeviceRequestHandler(ZBaseObject*) override {}
    void ZnvComponentSimpleDeviceOpenControlRequestHandler(ZBaseObject*, int, int) override {}
    juce::Array<ZBaseObject*> deleted, opened;
    juce::Point<int> at;
};

std::unique_ptr<ZDeviceID> varnelloIdentity(const juce::String& name)
{
    auto identity = std::make_unique<ZVarnelloDeviceID>();
    identity->deviceName = name;
    return identity;
}

using ztest::ZchooseTileItem;
using ztest::ZtileItemsOf;

// A Varnello DSP processor with a real proxy whose identity, definition and state the test sets,
// its tile in a window.
template <class Device = ZVarnelloDSPPhysicalDevice, class Tile = ZNVVarnelloDSPDeviceGUIComponent>
struct VarnelloTile
{
    VarnelloTile() : proxy(varnelloIdentity("Stage Left"))
    {
        definition.mute = definition.flash = definition.clearData = definition.fwUpgrade = definition.remoteReset = true;
        definition.firmwareType = Z_FIRMWARE_VARNELLO_IMG;
        proxy.ZsetDeviceDefinitionCache(&definition);
        device = std::make_unique<Device>(&proxy);
        device->ZobjectInitialize();
        tile = std::make_unique<Tile>(device.get());
        tile->ZobjectInitialize();
        tile->ZaddNVListener(&view);
        tile->ZsetComponentSize(320, 160);
        tile->setBounds(10, 10, 320, 160);
        window.canvas.addAndMakeVisible(tile.get());
    }
    ~VarnelloTile()
    {
        tile.reset();
        device.reset();
    }
    juce::String popup()
    {
        juce::PopupMenu menu;
        EXPECT_TRUE(tile->ZpreparePopup(&menu));
        return ZtileItemsOf(menu);
    }
    void setOnline(bool online, int ready = 1)
    {
        proxy.ZsetProxyOnlineStatus(online);
        proxy.ZsetReadyStatus((ZorvanDeviceReadyStatus) ready);
        tile->ZdeviceOnlineStatusChangedHandler(device.get(), online);
        tile->ZdeviceReadyStatusChangedHandler(device.get(), (ZorvanDeviceReadyStatus) ready);
    }
    void setPassword(const juce::String& password)
    {
        proxy.ZgetVarnelloDeviceID()->devicePassword = password;
    }
    ZTolmarDeviceDefinition definition;
    ZVarnelloDSPDeviceProxy proxy;
    std::unique_ptr<Device> device;
    std::unique_ptr<Tile> tile;
    NetworkView view;
    ztest::ZTestWindow window;
};
} // namespace

TEST(ZNVVarnelloTileTest, PopupFollowsPasswordCapabilitiesAndState)
{
    VarnelloTile<> f;
    f.setPassword("SECRET");
    f.setOnline(true);
    const juce::String deviceItems = "1 Login to Device|2 Logout from Device (off)|-|3 Device Setup...|-|"
                                     "8 Mute Device|9 UnMute Device (off)|-|10 Flash Front Panel|"
                                     "11 Stop Front Panel Flashing (off)|-|13 Clear All User Data|-|4 Firmware update|-|";
    EXPECT_EQ(f.popup(), "12 Export Device Design to File ...|-|" + deviceItems + "14 Reboot Device|-");

    struct Case
    {
        const char* what;
        bool online;
        int ready;
        juce::uint32 status;
        const char* expected;
    };
    const Case cases[] = {
        {"offline: device items off, USB recovery, removal", false, 0, 0,
         "12 Export Device Design to File ... (off)|-|1 Login to Device (off)|2 Logout from Device (off)|-|"
         "3 Device Setup...|-|8 Mute Device (off)|9 UnMute Device (off)|-|10 Flash Front Panel (off)|"
         "11 Stop Front Panel Flashing (off)|-|13 Clear All User Data (off)|-|4 Firmware update (off)|"
         "16 USB Firmware Recovery|-|14 Reboot Device (off)|-|15 Remove Device From Zadudedi"},
        {"muted and flashing, TCP error: re-synchronise offered", true, 2, 0x6,
         "12 Export Device Design to File ... (off)|-|1 Login to Device|2 Logout from Device (off)|-|"
         "3 Device Setup...|-|8 Mute Device (off)|9 UnMute Device|-|10 Flash Front Panel (off)|"
         "11 Stop Front Panel Flashing|-|13 Clear All User Data|-|4 Firmware update|-|"
         "21 Re-synchronize device data|-|14 Reboot Device|-"},
    };
    for (const auto& c : cases)
    {
        f.proxy.ZgetDeviceIdentity()->deviceIDStatusFlag = c.status;
        f.setOnline(c.online, c.ready);
        EXPECT_EQ(f.popup(), juce::String(c.expected)) << c.what;
    }

    // A panel granting the clock check with a clock that differs: the clock item and icon.
    VarnelloTile<ZVarnelloTouchPhysicalDevice, ZNVVarnelloTouchDeviceGUIComponent> touch;
    touch.definition.mute = touch.definition.flash = touch.definition.fwUpgrade = false;
    touch.definition.remoteReset = false;
    touch.definition.checkClock = true;
    touch.setOnline(true);
    touch.proxy.ZgetDeviceIdentity()->deviceLocalStatusFlag = 0x2;
    touch.tile->ZdeviceLocalStatusFlagChangedHandler(touch.device.get());
    EXPECT_EQ(touch.popup(), "3 Device Setup...|-|13 Clear All User Data|17 Synchronize Device Clock|-");
    ASSERT_NE(touch.tile->clockErrorImage, nullptr);
    EXPECT_EQ(touch.tile->clockErrorImage->getParentComponent(), touch.tile.get());
    EXPECT_EQ(touch.tile->clockErrorImage->getY(), 160 - ZGUIConstant::C_deviceMuteImageHeight - 7);
    EXPECT_EQ(touch.tile->clockErrorImage->getTooltip(), ZTooltips::ZgetTooltip(31));
    touch.proxy.ZgetDeviceIdentity()->deviceLocalStatusFlag = 0x8;
    touch.tile->ZdeviceLocalStatusFlagChangedHandler(touch.device.get());
    EXPECT_EQ(touch.popup(), "3 Device Setup...|-|13 Clear All User Data|-");
    EXPECT_EQ(touch.tile->clockErrorImage->getParentComponent(), nullptr);
    ASSERT_NE(touch.tile->clockOKImage, nullptr);
    EXPECT_EQ(touch.tile->clockOKImage->getParentComponent(), touch.tile.get());
    ASSERT_NE(touch.tile->firmwareErrorImage, nullptr);
    EXPECT_EQ(touch.tile->firmwareErrorImage->getX(), touch.tile->clockOKImage->getRight());
}

TEST(ZNVVarnelloTileTest, LoginThroughTheWindowSendsUpperCaseAndUnlocksTheOpenButton)
{
    VarnelloTile<> f;
    f.setPassword("SECRET");
    f.setOnline(true);
    auto& button = f.tile->openControlButton;
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.getTooltip(), ZTooltips::ZgetTooltip(3)) << "not logged in";
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(70, 130, 180, 20));
    const auto locked = ztest::ZTestWindow::Zsnapshot(*f.tile);

    // A wrong password: the warning; the tile stays locked.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectText("wrong").Zexpect(ZPromptKind::warning, 0, "Invalid Password");
        ASSERT_TRUE(ZchooseTileItem(f.window, *f.tile, ZNVVarnelloDeviceGUIComponent::C_loginItem));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.seen.size() == 2; }));
        EXPECT_TRUE(prompter.seen[0].masked);
    }
    EXPECT_EQ(f.proxy.ZgetDeviceLocalPassword(), "") << "a refused password is not kept";
    EXPECT_EQ(f.tile->getTooltip(), ZTooltips::ZgetTooltip(26));

    // The right one in lower case logs in: the tooltip, the button and the lock icon follow.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectText("secret");
        ASSERT_TRUE(ZchooseTileItem(f.window, *f.tile, ZNVVarnelloDeviceGUIComponent::C_loginItem));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return f.proxy.ZisDevicePasswordValid(); }));
    }
    EXPECT_EQ(f.tile->getTooltip(), ZTooltips::ZgetTooltip(32));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.getTooltip(), ZTooltips::ZgetTooltip(4));
    const auto unlocked = ztest::ZTestWindow::Zsnapshot(*f.tile);
    const juce::Rectangle<int> lockArea(285, 89, 30, 41);
    EXPECT_GT(ztest::ZworstChannelDifference(locked.getClippedImage(lockArea), unlocked.getClippedImage(lockArea)),
              32);

    // The button asks the network view to open the control at the tile's own position.
    f.window.Zclick(button, button.getLocalBounds().getCentre());
    ASSERT_EQ(f.view.opened.size(), 1);
    EXPECT_EQ(f.view.opened[0], f.device.get());
    EXPECT_EQ(f.view.at, juce::Point<int>(f.tile->ZgetComponentX(), f.tile->ZgetComponentY()));
}

TEST(ZNVVarnelloTileTest, OpenButtonTellsTheFirstReason)
{
    VarnelloTile<> f;
    struct Case
    {
        bool online;
        int ready;
        juce::uint32 local;
        const char* password;
        int tooltip;
    };
    // Not online, not ready, firmware not supported (before the login reason), not logged in, all hold.
    for (const Case& c : {Case{false, 1, 0, "", 0}, Case{true, 3, 0, "", 1}, Case{true, 1, 0x8, "PW", 2},
                          Case{true, 1, 0, "PW", 3}, Case{true, 1, 0, "", 4}})
    {
        f.setPassword(c.password);
        f.proxy.ZgetDeviceIdentity()->deviceLocalStatusFlag = c.local;
        f.setOnline(c.online, c.ready);
        EXPECT_EQ(f.tile->openControlButton.getTooltip(), ZTooltips::ZgetTooltip(c.tooltip)) << c.tooltip;
        EXPECT_EQ(f.tile->openControlButton.isEnabled(), c.tooltip == 4);
    }
}

TEST(ZNVVarnelloTileTest, UpgradeVeilAndClockQuestion)
{
    VarnelloTile<> f;
    f.setOnline(true);
    auto* identity = dynamic_cast<ZVarnelloDeviceID*>(f.proxy.ZgetDeviceIdentity());
    ASSERT_NE(identity, nullptr);
    f.proxy.ZsetFirmwareUpgrading(true);
    f.tile->ZobtainDataFromModel();
    EXPECT_TRUE(f.tile->firmwareUpgrading);
    const auto veiled = ztest::ZTestWindow::Zsnapshot(*f.tile);
    // The veil lightens the tile body; the name band no longer shows the plain body colour.
    const auto body = veiled.getPixelAt(5, 150);
    EXPECT_GT(body.getBrightness(), 0.6f);

    const juce::Time at(2024, 4, 1, 14, 3, 7, 0, true);
    const juce::String question = ZNVVarnelloDeviceGUIComponent::ZclockQuestion("Stage Left", at.toMilliseconds());
    EXPECT_TRUE(question.contains("for device : Stage Left -> 2024-05-01 14:03:07\n\n--- WARNING ---")) << question;
}

TEST(ZNVVarnelloTileTest, OnePendingSelectionAndNoneAfterDestruction)
{
    VarnelloTile<> f;
    f.setOnline(true);
    ZModalDialog::ZaddDialogResultListener(f.tile.get()); // a version selection is shown
    {
        ztest::ZScriptedPrompter prompter; // a second firmware update asks nothing
        f.tile->ZperformPopupAction(ZNVVarnelloDeviceGUIComponent::C_firmwareItem);
        EXPECT_TRUE(prompter.seen.empty());
    }
    {
        // A version selection cancelled (1) ends the flow and unregisters the tile.
        ztest::ZScriptedPrompter prompter;
        ZModalDialog::ZdialogExitCallback(1, ZNVVarnelloDeviceGUIComponent::C_versionSelectionDialog);
        EXPECT_FALSE(ZModalDialog::C_callbackListener.contains(f.tile.get()));
        EXPECT_TRUE(prompter.seen.empty());
    }
    ZModalDialog::ZaddDialogResultListener(f.tile.get());
    f.tile.reset();
    EXPECT_EQ(ZModalDialog::C_callbackListener.size(), 0);
    ZModalDialog::ZdialogExitCallback(0, ZNVVarnelloDeviceGUIComponent::C_versionSelectionDialog);

    // Without a firmware list the confirmation leads straight to the file chooser (".img").
    VarnelloTile<> g;
    g.setOnline(true);
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::okCancel, 0, "ERASE ALL DATA").ZexpectFile(ZPromptKind::fileOpen, juce::File());
    g.tile->ZperformPopupAction(ZNVVarnelloDeviceGUIComponent::C_firmwareItem);
    ASSERT_EQ(prompter.seen.size(), 2u);
}

TEST(ZNVVarnelloTileTest, FirmwareUpdateOffersTheKnownVersionsAndHandsTheChosenFileToTheDevice)
{
    VarnelloTile<> f;
    f.definition.bootID = 0x2020;
    f.setOnline(true);
    ztest::ZScriptedOptions options;
    ztest::TempFolder folder;
    const juce::File image = folder.dir.getChildFile(ZDeviceFirmwareInfo::C_cacheFolderName).getChildFile("vd_2.0.img");
    ASSERT_TRUE(image.create().wasOk() && image.replaceWithText("not a firmware image"));
    ZDeviceFirmwareInfo::C_downloaded.ZloadFromText(
        "<FIRMWARE_LIST FIRMWARE_FILE_VERSION=\"1\"><FIRMWARE NAME=\"VD\" OEM=\"Zorvan\" BOOT_ID=\"2020\">"
        "<VERSION FW_VERSION=\"1.0\" FW_FILE=\"vd_1.0.img\" FW_URL=\"http://127.0.0.1/a\" FW_DESC_NAME=\"x\"/>"
        "<VERSION FW_VERSION=\"2.0\" FW_FILE=\"vd_2.0.img\" FW_URL=\"http://127.0.0.1/b\" FW_DESC_NAME=\"x\"/>"
        "</FIRMWARE></FIRMWARE_LIST>",
        folder.dir.getFullPathName(), ZDeviceFirmwareInfo::C_downloaded.listVersion);
    struct Clear
    {
        ~Clear() { ZDeviceFirmwareInfo::C_downloaded.ZcleanupList(); }
    } clear;
    auto* tile = f.tile.get();

    // Each way out of the selection, chosen after the question: the position, and what follows.
    struct Case
    {
        const char* what;
        int result, position;
        std::function<void(ztest::ZScriptedPrompter&)> expect;
    };
    const Case cases[] = {
        {"a version not downloaded: the download hint", 0, 1,
         [](auto& p) { p.Zexpect(ZPromptKind::info, 0, "Firmware file not yet downloaded to this computer"); }},
        {"a downloaded version: the device takes the file and gives its reason to refuse it", 0, 2,
         [](auto& p) { p.Zexpect(ZPromptKind::warning, 0); }},
        {"from the file system: the chooser", 0, 0,
         [](auto& p) { p.ZexpectFile(ZPromptKind::fileOpen, juce::File()); }},
        {"cancelled: nothing", 1, 2, [](auto&) {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, "A firmware upgrade will ERASE ALL DATA");
        c.expect(prompter);
        ASSERT_TRUE(ZchooseTileItem(f.window, *tile, ZNVVarnelloDeviceGUIComponent::C_firmwareItem));
        ASSERT_TRUE(options.Zanswer(c.result, c.position));
        EXPECT_EQ(options.shownTitle, "Select which version of firmware to load");
        EXPECT_EQ(options.options.joinIntoString("|"),
                  "Select from file system ...|Version :1.0 (Not Loaded Yet!)|Version :2.0");
        EXPECT_FALSE(ZModalDialog::C_callbackListener.contains(tile));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.answers.empty(); }, 2000));
        if (c.position == 2 && c.result == 0)
        {
            ASSERT_EQ(prompter.seen.size(), 2u);
            EXPECT_FALSE(prompter.seen[1].text.isEmpty()) << "the device object's reason";
        }
    }
}

TEST(ZNVVarnelloTileTest, DanteVA232AndRaruzoviruTiles)
{
    ztest::ZTestWindow window;
    NetworkView view;
    // Dante and VA232: "Device Setup...", a separator, then the removal while offline.
    {
        struct PlainProxy : ZDeviceProxy
        {
            PlainProxy() : ZDeviceProxy(std::make_unique<ZDeviceID>()) {}
        } proxy;
        ZDantePhysicalDevice dante(&proxy);
        ZVA232PhysicalDevice va232(&proxy);
        ZNVDanteDeviceGUIComponent danteTile(&dante);
        ZNVVA232DeviceGUIComponent va232Tile(&va232);
        for (ZNVDeviceGUIComponent* tile : {(ZNVDeviceGUIComponent*) &danteTile, (ZNVDeviceGUIComponent*) &va232Tile})
        {
            proxy.ZsetProxyOnlineStatus(true);
            juce::PopupMenu online, offline;
            tile->ZpreparePopup(&online);
            EXPECT_EQ(ZtileItemsOf(online), "3 Device Setup...|-");
            proxy.ZsetProxyOnlineStatus(false);
            tile->ZpreparePopup(&offline);
            EXPECT_EQ(ZtileItemsOf(offline), "3 Device Setup...|-|15 Remove Device From Zadudedi");
        }
        // Without the dialogs installed a double click opens nothing and says so.
        ztest::LogCapture log;
        danteTile.ZobjectInitialize();
        danteTile.setBounds(0, 0, 320, 160);
        window.canvas.addAndMakeVisible(danteTile);
        window.ZdoubleClick(danteTile, {160, 80});
        EXPECT_TRUE(log.contains("no setup dialogs"));
        EXPECT_FALSE(log.contains("Invalid Popup menu action"));
    }
    // Raruzoviru: the open button follows online and ready, also on a repeated selection.
    ZRaruzoviruDSPDeviceProxy proxy(std::make_unique<ZDeviceID>());
    ZRaruzoviruDSPPhysicalDevice device(&proxy);
    ZNVRaruzoviruDSPDeviceGUIComponent tile(&device);
    tile.ZobjectInitialize();
    tile.ZaddNVListener(&view);
    tile.setBounds(0, 0, 320, 160);
    window.canvas.addAndMakeVisible(tile);
    EXPECT_EQ(tile.openControlButton.getParentComponent(), &tile);
    EXPECT_FALSE(tile.openControlButton.isEnabled());
    EXPECT_EQ(tile.openControlButton.getBounds(), juce::Rectangle<int>(70, 130, 180, 20));
    proxy.ZsetProxyOnlineStatus(true);
    proxy.ZsetReadyStatus((ZorvanDeviceReadyStatus) 3);
    tile.ZdeviceOnlineStatusChangedHandler(&device, true);
    EXPECT_EQ(tile.openControlButton.getTooltip(), ZTooltips::ZgetTooltip(1));
    proxy.ZsetReadyStatus(Z_DEVICE_READY);
    tile.ZsetSelectState(false);
    EXPECT_TRUE(tile.openControlButton.isEnabled());
    EXPECT_EQ(tile.openControlButton.getTooltip(), ZTooltips::ZgetTooltip(4));
    juce::PopupMenu menu;
    tile.ZpreparePopup(&menu);
    EXPECT_EQ(menu.getNumItems(), 0);
    tile.setTopLeftPosition(40, 50);
    window.Zclick(tile.openControlButton, tile.openControlButton.getLocalBounds().getCentre());
    ASSERT_EQ(view.opened.size(), 1);
    EXPECT_EQ(view.at, juce::Point<int>(tile.ZgetComponentX(), tile.ZgetComponentY()));
}

TEST(ZNVVarnelloTileTest, ExportAndMuteAskFirst)
{
    VarnelloTile<> f;
    f.setOnline(true);
    auto& settings = ZSystemSetting::C_Singleton;
    const auto savedFolder = settings.lastUsedFolder;
    const juce::File folder = juce::File::createTempFile("tile-export");
    ASSERT_TRUE(folder.createDirectory());
    {
        // The processor has not read its design: the export says so and writes nothing; the
        // chosen folder is remembered.
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, folder.getChildFile("hall.sxml"))
            .Zexpect(ZPromptKind::warning, 0, "Error saving device design");
        f.tile->ZperformPopupAction(ZNVVarnelloDeviceGUIComponent::C_exportItem);
        ASSERT_GE(prompter.seen.size(), 1u);
        EXPECT_TRUE(prompter.seen[0].title.contains("save design"));
    }
    EXPECT_FALSE(folder.getChildFile("hall.sxml").exists());
    EXPECT_EQ(settings.lastUsedFolder, folder);
    settings.lastUsedFolder = savedFolder;
    folder.deleteRecursively();
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 1, "Will mute device: Stage Left\nDo you want to proceed?");
        f.tile->ZperformPopupAction(ZNVVarnelloDeviceGUIComponent::C_muteItem);
    }
}

// The identify button and the front-panel flashing: only a device whose proxy speaks the
// Varnello protocol and whose definition has FLASH shows the button; choosing the device starts
// the flashing (command 2), choosing another while it flashes stops it.
TEST(ZNVVarnelloTileTest, IdentifyButtonAndFlashingNeedTheVarnelloProtocolAndFlash)
{
    ZTolmarDeviceDefinition definition;
    ztest::VarnelloDSPProxyDouble proxy(std::make_unique<ZVarnelloDeviceID>());
    proxy.ZsetDeviceDefinitionCache(&definition);
    ZVarnelloDSPPhysicalDevice device(&proxy);
    ZNVVarnelloDSPDeviceGUIComponent tile(&device);
    tile.ZobtainDataFromModel();
    EXPECT_EQ(tile.identifyButton.getParentComponent(), nullptr) << "no FLASH capability";

    definition.flash = true;
    tile.ZobtainDataFromModel();
    EXPECT_EQ(tile.identifyButton.getParentComponent(), &tile);
    tile.ZsetDeviceFlashingState(nullptr);
    EXPECT_TRUE(proxy.commands.empty()) << "another device chosen while not flashing";
    tile.ZsetDeviceFlashingState(&device);
    ASSERT_EQ(proxy.commands.size(), 1u);
    EXPECT_EQ(proxy.commands[0].mode, Z_PROXY_MODE_POOLED);
    EXPECT_EQ(proxy.commands[0].code, 2);
    ASSERT_EQ(proxy.commands[0].values.size(), 1u);
    EXPECT_TRUE((bool) proxy.commands[0].values[0]);

    proxy.ZgetVarnelloDeviceID()->deviceIDStatusFlag = 0x2u; // flashing
    tile.ZobtainDataFromModel();
    EXPECT_EQ(tile.identifyButton.getParentComponent(), nullptr) << "hidden while flashing";
    tile.ZsetDeviceFlashingState(&device);
    EXPECT_EQ(proxy.commands.size(), 1u) << "chosen again while flashing";
    tile.ZsetDeviceFlashingState(nullptr);
    ASSERT_EQ(proxy.commands.size(), 2u);
    EXPECT_FALSE((bool) proxy.commands[1].values[0]);

    // A proxy of another protocol, even with a flashing status: no button and no command, on a
    // Varnello device or a Dante one.
    auto flashing = std::make_unique<ZVarnelloDeviceID>();
    flashing->deviceIDStatusFlag = 0x2u;
    ztest::RecordingProxyDouble<ZDeviceProxy> plain(std::move(flashing), 300000);
    ZVarnelloDSPPhysicalDevice varnello(&plain);
    ZDantePhysicalDevice dante(&plain);
    ZNVVarnelloDSPDeviceGUIComponent varnelloTile(&varnello);
    ZNVDanteDeviceGUIComponent danteTile(&dante);
    for (ZNVDeviceGUIComponent* other : {(ZNVDeviceGUIComponent*) &varnelloTile, (ZNVDeviceGUIComponent*) &danteTile})
    {
        other->ZobtainDataFromModel();
        EXPECT_EQ(other->identifyButton.getParentComponent(), nullptr);
        other->ZsetDeviceFlashingState(nullptr);
    }
    EXPECT_TRUE(plain.commands.empty());
}
