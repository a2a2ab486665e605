// Network-view tiles: layout of the 320 x 160 tile, the pop-up by online state, ready-status
// labels by subnet, status words applied on first read, requests to the network view.
#include "gui/views/ZNVDeviceGUIComponent.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZLogCapture.h"

#include "core/ZSystemSetting.h"
#include "texts/ZTextTable.h"
#include "texts/ZTooltips.h"

namespace
{
// A device proxy whose identity and online state the test sets.
class SettableProxy : public ZDeviceProxy
{
public:
    SettableProxy() : ZDeviceProxy(std::make_unique<ZDeviceID>())
    {
        auto* id = ZgetDeviceIdentity();
        id->deviceName = "Rack 1";
        const unsigned char ip[4] = {192, 168, 1, 20};
        const unsigned char mask[4] = {255, 255, 255, 0};
        std::copy(ip, ip + 4, id->deviceIPAddress);
        std::copy(mask, mask + 4, id->deviceSubnetMaskAddress);
        id->deviceDHCPEnableFlag = 0;
    }
};

struct NetworkView : ZNVDeviceGUIComponentListener
{
    void ZnvComponentDeleteRequestHandler(ZBaseObject* tile) override { deleted.add(tile); }
    void ZnvComponentOpenControlRequestHandler(ZBaseObject*, int, int) override {}
    void ZnvComponentLocateDeviceRequestHandler(ZBaseObject* device) override { located.add(device); }
    void ZnvComponentSimpleDeviceOpenControlRequestHandler(ZBaseObject*, int, int) override {}
    juce::Array<ZBaseObject*> deleted, located;
};

struct TileFixture
{
    TileFixture()
    {
        device = std::make_unique<ZPhysicalDevice>(&proxy);
        device->ZobjectInitialize();
        tile.reset(dynamic_cast<ZNVDeviceGUIComponent*>(
            ZBaseObject::ZcreateObject(410000, nullptr, static_cast<ZComponent*>(device.get()))));
        if (tile == nullptr)
            return;
        tile->ZaddNVListener(&view);
        tile->ZsetComponentSize(320, 160);
        tile->setBounds(10, 10, 320, 160);
        window.canvas.addAndMakeVisible(tile.get());
    }
    ~TileFixture()
    {
        tile.reset();
        device.reset();
    }
    SettableProxy proxy;
    std::unique_ptr<ZPhysicalDevice> device;
    std::unique_ptr<ZNVDeviceGUIComponent> tile;
    NetworkView view;
    ztest::ZTestWindow window;
};
} // namespace

TEST(ZNVDeviceGUIComponentTest, PopupOffersRemovalOnlyWhileOffline)
{
    TileFixture f;
    ASSERT_NE(f.tile, nullptr);
    f.proxy.ZsetProxyOnlineStatus(true);
    juce::PopupMenu menu;
    EXPECT_TRUE(f.tile->ZpreparePopup(&menu));
    EXPECT_EQ(menu.getNumItems(), 0);

    f.proxy.ZsetProxyOnlineStatus(false);
    juce::PopupMenu offline;
    f.tile->ZpreparePopup(&offline);
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it(offline); it.next();)
        if (!it.getItem().isSeparator)
            texts.add(juce::String(it.getItem().itemID) + " " + it.getItem().text);
    EXPECT_EQ(texts.joinIntoString("|"), "15 Remove Device From Zadudedi");
    f.tile->ZperformPopupAction(15);
    EXPECT_EQ(f.view.deleted, juce::Array<ZBaseObject*>{f.tile.get()});

    // A double click on the plain tile performs the setup item: logged as invalid.
    ztest::LogCapture log;
    f.window.ZdoubleClick(*f.tile, {160, 80});
    EXPECT_TRUE(log.contains("Invalid Popup menu action ID=3"));
}

TEST(ZNVDeviceGUIComponentTest, ReadyStatusLabelFollowsTheLocalSubnets)
{
    TileFixture f;
    auto& settings = ZSystemSetting::C_Singleton;
    const auto saved = settings.interfaceAddresses;
    struct Case
    {
        juce::StringArray interfaces;
        const char* text;
    };
    for (const Case& c : {Case{{"192.168.1.5"}, "TCP Error"}, Case{{"10.0.0.1"}, "IP Issue"}, Case{{}, "IP Issue"}})
    {
        settings.interfaceAddresses = c.interfaces;
        f.tile->ZdeviceReadyStatusChangedHandler(f.device.get(), (ZorvanDeviceReadyStatus) 2);
        ASSERT_NE(f.tile->readyStatusLabel, nullptr);
        EXPECT_EQ(f.tile->readyStatusLabel->getText(), juce::String(c.text));
        EXPECT_EQ(f.tile->readyStatusLabel->getParentComponent(), f.tile.get());
        EXPECT_EQ(f.tile->readyStatusLabel->getBounds(), juce::Rectangle<int>(6, 19, 61, 13));
    }
    settings.interfaceAddresses = saved;
    f.tile->ZdeviceReadyStatusChangedHandler(f.device.get(), (ZorvanDeviceReadyStatus) 3);
    EXPECT_EQ(f.tile->readyStatusLabel->getText(), "No Data");
    f.tile->ZdeviceReadyStatusChangedHandler(f.device.get(), (ZorvanDeviceReadyStatus) 1);
    EXPECT_EQ(f.tile->readyStatusLabel->getParentComponent(), nullptr);
}

TEST(ZNVDeviceGUIComponentTest, StatusWordsAreStoredFromTheFirstReadAndTheTilePaints)
{
    TileFixture f;
    EXPECT_EQ(f.tile->statusFlag, ZNVDeviceGUIComponent::C_notApplied);
    f.tile->ZobtainDataFromModel();
    EXPECT_EQ(f.tile->statusFlag, 0u) << "a first word of 0 is applied";
    f.proxy.ZgetDeviceIdentity()->deviceIDStatusFlag = 0x6;
    f.proxy.ZgetDeviceIdentity()->deviceLocalStatusFlag = 0x40;
    f.tile->ZdeviceStatusFlagChangedHandler(f.device.get());
    f.tile->ZdeviceLocalStatusFlagChangedHandler(f.device.get());
    EXPECT_EQ(f.tile->statusFlag, 0x6u);
    EXPECT_EQ(f.tile->localStatusFlag, 0x40u);
    EXPECT_EQ(f.tile->identifyButton.getBounds(), juce::Rectangle<int>(270, 130, 40, 20));
    EXPECT_EQ(f.tile->identifyButton.getParentComponent(), nullptr) << "plain tiles cannot identify";
    EXPECT_EQ(f.tile->ZgetIPText(), "192.168.1.20 (FIXED IP)");

    // Badge: red OFF while offline, green ON online.
    auto offline = ztest::ZTestWindow::Zsnapshot(*f.tile);
    ztest::ZexpectPixel(offline, {6, 9}, juce::Colours::red, 8, "tile-offline-badge");
    f.proxy.ZsetProxyOnlineStatus(true);
    auto online = ztest::ZTestWindow::Zsnapshot(*f.tile);
    ztest::ZexpectPixel(online, {6, 9}, juce::Colours::green, 8, "tile-online-badge");
}

TEST(ZNVDeviceGUIComponentTest, DeviceGoneFirstLeavesAnEmptyTile)
{
    TileFixture f;
    f.device.reset();
    EXPECT_EQ(f.tile->ZgetPhysicalDevice(), nullptr);
    (void) ztest::ZTestWindow::Zsnapshot(*f.tile);
    f.tile->ZobtainDataFromModel();
    juce::PopupMenu menu;
    EXPECT_TRUE(f.tile->ZpreparePopup(&menu));
}

TEST(ZNVDeviceGUIComponentTest, TileTextsFollowTheLanguage)
{
    TileFixture f;
    ASSERT_NE(f.tile, nullptr);
    const auto english = ztest::ZTestWindow::Zsnapshot(*f.tile);
    ZTextTable::ZsetCurrentLanguage(3); // German
    struct Reset
    {
        ~Reset() { ZTextTable::ZsetCurrentLanguage(0); }
    } reset;
    f.tile->repaint();
    const auto german = ztest::ZTestWindow::Zsnapshot(*f.tile);

    EXPECT_EQ(f.tile->ZgetIPText(), "192.168.1.20 (FESTE IP)");
    juce::PopupMenu menu;
    f.tile->ZpreparePopup(&menu);
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (!it.getItem().isSeparator)
            items.add(it.getItem().text);
    EXPECT_EQ(items.joinIntoString("|"), juce::String(juce::CharPointer_UTF8("Ger\xc3\xa4t aus Zadudedi entfernen")));
    f.tile->ZdeviceReadyStatusChangedHandler(f.device.get(), (ZorvanDeviceReadyStatus) 3);
    ASSERT_NE(f.tile->readyStatusLabel, nullptr);
    EXPECT_EQ(f.tile->readyStatusLabel->getText(), "Keine Daten");
    EXPECT_EQ(f.tile->readyStatusLabel->getTooltip(), ZTooltips::ZgetTooltip(175));

    // The painted captions ("Mac Addr. :" ... "MAC-Adr. :") and the badge ("OFF", "AUS") change.
    const juce::Rectangle<int> captions(3, 20, 90, 75), badge(6, 3, 26, 13);
    EXPECT_GT(ztest::ZworstChannelDifference(english.getClippedImage(captions), german.getClippedImage(captions)), 64);
    EXPECT_GT(ztest::ZworstChannelDifference(english.getClippedImage(badge), german.getClippedImage(badge)), 64);
}
