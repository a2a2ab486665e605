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
    // The identity is handed to the base as a unique_ptr, so the body has to reach it again
    // through ZgetDeviceIdentity to fill in its fields.
    SettableProxy() : ZDeviceProxy(std::make_unique<ZDeviceID>())
    {
        auto* id = ZgetDeviceIdentity();
        id->deviceName = "Rack 1";
        const unsigned char ip[4] = {192, 168, 1, 20};
        const unsigned char mask[4] = {255, 255, 255, 0};
        std::copy(ip, ip + 4, id->deviceIPAddress);
        std::copy(mask, mask + 4, id->deviceSubnetMaskAddress);
        // A flag of 0 is what makes ZgetIPText append "(FIXED IP)", or "(FESTE IP)" in German; two
        // tests compare the whole text.
        id->deviceDHCPEnableFlag = 0;
    }
};

// Records the tiles and devices it is handed and acts on nothing, so a delete request leaves the
// tile alive and the fixture still owns it.
struct NetworkView : ZNVDeviceGUIComponentListener
{
    void ZnvComponentDeleteRequestHandler(ZBaseObject* tile) override { deleted.add(tile); }
    void ZnvComponentOpenControlRequestHandler(ZBaseObject*, int, int) override {}
    void ZnvComponentLocateDeviceRequestHandler(ZBaseObject* device) override { located.add(device); }
    void ZnvComponentSimpleDeviceOpenControlRequestHandler(ZBaseObject*, int, int) override {}
    juce::Array<ZBaseObject*> deleted, located;
};

// Builds the chain proxy, physical device, tile and puts the tile into a test window. Each part
// refers to the one before it by a plain pointer, so the order of building and of tearing down
// both matter.
struct TileFixture
{
    TileFixture()
    {
        device = std::make_unique<ZPhysicalDevice>(&proxy);
        device->ZobjectInitialize();
        // The factory returns a base object, so the cast also checks that 410000 really makes a
        // network-view tile; with another class the pointer ends up null.
        tile.reset(dynamic_cast<ZNVDeviceGUIComponent*>(
            ZBaseObject::ZcreateObject(410000, nullptr, static_cast<ZComponent*>(device.get()))));
        // A constructor cannot use gtest's fatal assertions, so a missing tile ends the set-up
        // quietly here and a test checks the pointer before using it.
        if (tile == nullptr)
            return;
        tile->ZaddNVListener(&view);
        tile->ZsetComponentSize(320, 160);
        tile->setBounds(10, 10, 320, 160);
        window.canvas.addAndMakeVisible(tile.get());
    }
    // Left to the members' own order, the window and the listener would go first, while the tile
    // still sits in the canvas and still knows the view. Resetting the tile first, then the device
    // it shows, avoids both.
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
    // getNumItems does not count separators, so this says that no item is offered while online,
    // not that the menu holds no separator.
    EXPECT_EQ(menu.getNumItems(), 0);

    f.proxy.ZsetProxyOnlineStatus(false);
    juce::PopupMenu offline;
    f.tile->ZpreparePopup(&offline);
    juce::StringArray texts;
    // Item IDs are joined with the texts because ZperformPopupAction is called with the ID: the 15
    // read here is the number passed below.
    for (juce::PopupMenu::MenuItemIterator it(offline); it.next();)
        if (!it.getItem().isSeparator)
            texts.add(juce::String(it.getItem().itemID) + " " + it.getItem().text);
    EXPECT_EQ(texts.joinIntoString("|"), "15 Remove Device From Zadudedi");
    // Calls the action directly instead of through an open menu. The tile passes itself to the
    // listener, which is why the recorded pointer must equal the fixture's tile.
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
    // The interface list lives in a process-wide singleton, so it is kept here and put back after
    // the loop; other tests would otherwise see the made-up addresses.
    const auto saved = settings.interfaceAddresses;
    struct Case
    {
        juce::StringArray interfaces;
        const char* text;
    };
    for (const Case& c : {Case{{"192.168.1.5"}, "TCP Error"}, Case{{"10.0.0.1"}, "IP Issue"}, Case{{}, "IP Issue"}})
    {
        settings.interfaceAddresses = c.interfaces;
        // The handler is called directly with the code as an argument. All turns use the same
        // tile, so the label also has to take a new text while it is already showing.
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
    // Code 1 takes the label off the tile but does not destroy it: the pointer is still used here,
    // and just its parent is gone.
    EXPECT_EQ(f.tile->readyStatusLabel->getParentComponent(), nullptr);
}

TEST(ZNVDeviceGUIComponentTest, StatusWordsAreStoredFromTheFirstReadAndTheTilePaints)
{
    TileFixture f;
    // The starting value must differ from 0. If it were 0, a first word of 0 would look unchanged,
    // and the next check could not tell an applied word from one never read.
    EXPECT_EQ(f.tile->statusFlag, ZNVDeviceGUIComponent::C_notApplied);
    f.tile->ZobtainDataFromModel();
    EXPECT_EQ(f.tile->statusFlag, 0u) << "a first word of 0 is applied";
    // The handlers receive the device, not the word, so both words have to be in the identity
    // before the handlers are called to fetch them.
    f.proxy.ZgetDeviceIdentity()->deviceIDStatusFlag = 0x6;
    f.proxy.ZgetDeviceIdentity()->deviceLocalStatusFlag = 0x40;
    f.tile->ZdeviceStatusFlagChangedHandler(f.device.get());
    f.tile->ZdeviceLocalStatusFlagChangedHandler(f.device.get());
    EXPECT_EQ(f.tile->statusFlag, 0x6u);
    EXPECT_EQ(f.tile->localStatusFlag, 0x40u);
    // The button gets its place even on a tile that does not show it, so bounds alone do not prove
    // that it is visible; the parent does.
    EXPECT_EQ(f.tile->identifyButton.getBounds(), juce::Rectangle<int>(270, 130, 40, 20));
    EXPECT_EQ(f.tile->identifyButton.getParentComponent(), nullptr) << "plain tiles cannot identify";
    EXPECT_EQ(f.tile->ZgetIPText(), "192.168.1.20 (FIXED IP)");

    // Badge: red OFF while offline, green ON online (no flashing overlay over it).
    f.proxy.ZgetDeviceIdentity()->deviceIDStatusFlag = 0;
    // The word 0x6 set above contains 0x2, the flashing bit, whose overlay darkens the tile. It is
    // cleared first so that the badge pixel keeps its pure colour.
    f.tile->ZdeviceStatusFlagChangedHandler(f.device.get());
    auto offline = ztest::ZTestWindow::Zsnapshot(*f.tile);
    ztest::ZexpectPixel(offline, {6, 9}, juce::Colours::red, 8, "tile-offline-badge");
    f.proxy.ZsetProxyOnlineStatus(true);
    auto online = ztest::ZTestWindow::Zsnapshot(*f.tile);
    ztest::ZexpectPixel(online, {6, 9}, juce::Colours::green, 8, "tile-online-badge");
}

TEST(ZNVDeviceGUIComponentTest, DeviceGoneFirstLeavesAnEmptyTile)
{
    TileFixture f;
    // Destroys the device before the tile, the reverse of the fixture's own order. The fixture's
    // later reset of the device then finds an empty pointer and does nothing.
    f.device.reset();
    // The tile has to drop its pointer when the device goes. The painting, the reading of the
    // model and the pop-up that follow would otherwise work on freed memory.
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
    // Has to be taken before the switch: texts are looked up in the current language when they are
    // drawn, so an English picture cannot be had afterwards without switching back.
    const auto english = ztest::ZTestWindow::Zsnapshot(*f.tile);
    ZTextTable::ZsetCurrentLanguage(3); // German
    struct Reset
    {
        // The language is global to the process. The destructor puts back 0 even when a fatal
        // assertion leaves the test early.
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
    // The umlaut is written as its two UTF-8 bytes and wrapped in CharPointer_UTF8, since a plain
    // char string is not read as UTF-8 by juce::String. The "t" after \xa4 is no hex digit, so the
    // escape ends where it should. The item appears because the proxy was never set online here.
    EXPECT_EQ(items.joinIntoString("|"), juce::String(juce::CharPointer_UTF8("Ger\xc3\xa4t aus Zadudedi entfernen")));
    f.tile->ZdeviceReadyStatusChangedHandler(f.device.get(), (ZorvanDeviceReadyStatus) 3);
    ASSERT_NE(f.tile->readyStatusLabel, nullptr);
    EXPECT_EQ(f.tile->readyStatusLabel->getText(), "Keine Daten");
    EXPECT_EQ(f.tile->readyStatusLabel->getTooltip(), ZTooltips::ZgetTooltip(175));

    // The painted captions ("Mac Addr. :" ... "MAC-Adr. :") and the badge ("OFF", "AUS") change.
    const juce::Rectangle<int> captions(3, 20, 90, 75), badge(6, 3, 26, 13);
    // The painted captions cannot be read back as text, so the two pictures are compared:
    // somewhere in the area at least one colour channel must differ by more than 64.
    EXPECT_GT(ztest::ZworstChannelDifference(english.getClippedImage(captions), german.getClippedImage(captions)), 64);
    EXPECT_GT(ztest::ZworstChannelDifference(english.getClippedImage(badge), german.getClippedImage(badge)), 64);
}

namespace
{
// The indicators a tile shows now, by name (shown: a visible child of the tile).
juce::StringArray zshownIndicators(ZNVDeviceGUIComponent& t)
{
    // Pairs each indicator with the name used in the expected strings. A pointer may be null, as
    // indicators are made when first needed, and the order of this table is the order of the names
    // in the result.
    const std::pair<const char*, juce::Component*> all[] = {
        {"busy", t.busyImage.get()},          {"mute", t.muteImage.get()},
        {"upgradeFailed", t.firmwareUpgradeFailedImage.get()},
        {"ampWarning", t.ampWarningImage.get()}, {"ampError", t.ampErrorImage.get()},
        {"heatInfo", t.heatInfoImage.get()},  {"heatWarning", t.heatWarningImage.get()},
        {"heatError", t.heatErrorImage.get()}, {"samplingRate", t.samplingRateLabel.get()},
        {"loading", t.loadingLabel.get()},    {"flashing", t.flashingLabel.get()},
        {"recovery", t.firmwareRecoveryLabel.get()}, {"progress", t.progressBar.get()}};
    juce::StringArray names;
    for (const auto& [name, c] : all)
        if (c != nullptr && c->isVisible() && c->getParentComponent() == &t)
            names.add(name);
    return names;
}

juce::String ztooltipOf(juce::Component* c)
{
    auto* client = dynamic_cast<juce::SettableTooltipClient*>(c);
    return client != nullptr ? client->getTooltip() : juce::String("<none>");
}

void zsetWords(TileFixture& f, juce::uint32 status, juce::uint32 local)
{
    // Both words are stored before either handler runs, then the local one is applied first. With
    // status 0x20 and local 0x40 the local step shows the load error and the status step, finding
    // bit 5 under that error, hides the label again, so the order of the two calls is part of the
    // expected result.
    f.proxy.ZgetDeviceIdentity()->deviceIDStatusFlag = status;
    f.proxy.ZgetDeviceIdentity()->deviceLocalStatusFlag = local;
    f.tile->ZdeviceLocalStatusFlagChangedHandler(f.device.get());
    f.tile->ZdeviceStatusFlagChangedHandler(f.device.get());
}
} // namespace

TEST(ZNVTileStatusDisplayTest, EachStatusBitShowsItsIndicatorAndClearingHidesIt)
{
    TileFixture f;
    ASSERT_NE(f.tile, nullptr);
    struct Case
    {
        juce::uint32 status, local;
        const char* shown;
    };
    // Two different bits may lead to one indicator: 0x4000 and 0x80000 both show the amplifier
    // warning, 0x40000 and 0x100000 both the error. The masked entry works out as 0x3D0 without
    // 0x3C0, leaving 0x10, so the word is 0xFF000010.
    const Case cases[] = {
        {0x1u, 0, "busy"},
        {0x2u, 0, "flashing"},
        {0x4u, 0, "mute"},
        {0x8u, 0, "heatError"},
        {0x20u, 0, "loading"},
        {0x800u, 0, "recovery"},
        {0x1000u, 0, "samplingRate"},
        {0x2000u, 0, "upgradeFailed"},
        {0x4000u, 0, "ampWarning"},
        {0x80000u, 0, "ampWarning"},
        {0x40000u, 0, "ampError"},
        {0x100000u, 0, "ampError"},
        {0x400000u, 0, "heatInfo"},
        {0x800000u, 0, "heatWarning"},
        {0xFF0003D0u & ~0x3C0u, 0, ""}, // bits 4, 24 to 31: nothing in the device tile
        {0x20u, 0x40u, ""},             // bit 5 under a load error hides the shared label
        {0, 0x40u, "loading"},
    };
    for (const auto& c : cases)
    {
        zsetWords(f, c.status, c.local);
        EXPECT_EQ(zshownIndicators(*f.tile).joinIntoString(","), juce::String(c.shown))
            << juce::String::toHexString((int) c.status);
        // Goes back to zero after each case, which tests the hiding and also gives the next case a
        // clean start on the same tile.
        zsetWords(f, 0, 0);
        EXPECT_EQ(zshownIndicators(*f.tile).joinIntoString(","), "") << "cleared after "
                                                                     << juce::String::toHexString((int) c.status);
    }
    // Hidden indicators are kept for the next time.
    EXPECT_NE(f.tile->busyImage, nullptr);
}

TEST(ZNVTileStatusDisplayTest, TextsTooltipsAndTheSharedLoadingLabel)
{
    TileFixture f;
    ASSERT_NE(f.tile, nullptr);
    // Amplifier lines in their fixed order, whatever the order of the bits.
    zsetWords(f, 0x4000u | 0x80000u | 0x40000u | 0x100000u, 0);
    EXPECT_EQ(ztooltipOf(f.tile->ampWarningImage.get()), "Amp DC voltage fault\nAmp over temp warning\n");
    EXPECT_EQ(ztooltipOf(f.tile->ampErrorImage.get()), "Amp over temp fault. Shutdown!\nAmp fault shutdown\n");
    // Three other bits replace the earlier four. The exact text shows that the tooltip is built
    // anew from the current word, since neither earlier warning line is left in it.
    zsetWords(f, 0x10000u | 0x8000u | 0x20000u, 0);
    EXPECT_EQ(ztooltipOf(f.tile->ampWarningImage.get()),
              "Amp over current fault\nAmp over voltage fault\nAmp under voltage fault\n");

    zsetWords(f, 0x1u | 0x1000u | 0x400000u, 0);
    EXPECT_EQ(ztooltipOf(f.tile->busyImage.get()), "Device busy");
    EXPECT_EQ(f.tile->samplingRateLabel->getText(), "Sampling Rate Error");
    EXPECT_EQ(f.tile->samplingRateLabel->findColour(juce::Label::backgroundColourId), juce::Colours::red);
    EXPECT_EQ(ztooltipOf(f.tile->heatInfoImage.get()),
              "Attention: Elevated temperature detected and low speed fan activated.\n");
    // The busy image is centred on the 320 x 160 tile: (320 - 100) / 2 = 110 and (160 - 100) / 2 =
    // 30.
    EXPECT_EQ(f.tile->busyImage->getBounds(), juce::Rectangle<int>(110, 30, 100, 100));
    EXPECT_EQ(f.tile->samplingRateLabel->getBounds(), juce::Rectangle<int>(200, 19, 96, 13));

    // Loading, then a load error over it: the error replaces the text; a status change with bit
    // 5 while the error holds hides the label; a local change without bit 6 hides it as well.
    zsetWords(f, 0x20u, 0);
    EXPECT_EQ(f.tile->loadingLabel->getText(), "Loading ...");
    EXPECT_EQ(f.tile->loadingLabel->findColour(juce::Label::textColourId), juce::Colours::grey);
    // Here just the local word changes and just its handler runs, so the status word 0x20 is still
    // in force and both causes compete for the one label.
    f.proxy.ZgetDeviceIdentity()->deviceLocalStatusFlag = 0x40u;
    f.tile->ZdeviceLocalStatusFlagChangedHandler(f.device.get());
    EXPECT_EQ(f.tile->loadingLabel->getText(), "Config. Load Error");
    EXPECT_EQ(ztooltipOf(f.tile->loadingLabel.get()),
              "Config loading error. Please retry loading to config to device.");
    // 0x21 keeps bit 5 and adds bit 0, so the word differs from the 0x20 applied before and counts
    // as a change.
    f.proxy.ZgetDeviceIdentity()->deviceIDStatusFlag = 0x21u;
    f.tile->ZdeviceStatusFlagChangedHandler(f.device.get());
    EXPECT_EQ(f.tile->loadingLabel->getParentComponent(), nullptr) << "bit 5 under a load error hides the label";
    f.proxy.ZgetDeviceIdentity()->deviceLocalStatusFlag = 0x0u;
    f.tile->ZdeviceLocalStatusFlagChangedHandler(f.device.get());
    EXPECT_EQ(f.tile->loadingLabel->getParentComponent(), nullptr) << "until the status word changes again";
    // From 0x21 back to 0x20 is a change again, and the local word is 0 by now, so bit 5 may show
    // the label once more.
    f.proxy.ZgetDeviceIdentity()->deviceIDStatusFlag = 0x20u;
    f.tile->ZdeviceStatusFlagChangedHandler(f.device.get());
    EXPECT_EQ(f.tile->loadingLabel->getText(), "Loading ...");
}

TEST(ZNVTileStatusDisplayTest, BottomIconsPackFromTheLeftInTheirFixedOrder)
{
    TileFixture f;
    ASSERT_NE(f.tile, nullptr);
    // heat error, amplifier warning and mute set: the row reads mute, warning, heat error.
    zsetWords(f, 0x8u | 0x4000u | 0x4u, 0);
    // Each icon starts where the one before it ends: 8, then 8 + 30 = 38, then 38 + 30 = 68.
    EXPECT_EQ(f.tile->muteImage->getBounds(), juce::Rectangle<int>(8, 123, 30, 30));
    EXPECT_EQ(f.tile->ampWarningImage->getBounds(), juce::Rectangle<int>(38, 123, 30, 30));
    EXPECT_EQ(f.tile->heatErrorImage->getBounds(), juce::Rectangle<int>(68, 123, 30, 30));
    // Without mute the rest moves left; the 23-pixel heat-info icon takes only its width.
    zsetWords(f, 0x8u | 0x400000u, 0);
    EXPECT_EQ(f.tile->heatInfoImage->getBounds(), juce::Rectangle<int>(8, 123, 23, 23));
    // The heat-info icon ends at 8 + 23 = 31, so the next one starts there and not at 38.
    EXPECT_EQ(f.tile->heatErrorImage->getBounds(), juce::Rectangle<int>(31, 123, 30, 30));

    // On screen: the overlay darkens the tile body, the mute icon covers its place in the row.
    const juce::Point<int> body(300, 150);
    zsetWords(f, 0, 0);
    auto plain = ztest::ZTestWindow::Zsnapshot(*f.tile);
    ztest::ZexpectPixel(plain, body, f.tile->tileColour, 8, "tile-body");
    zsetWords(f, 0x2u | 0x4u, 0);
    auto flashing = ztest::ZTestWindow::Zsnapshot(*f.tile);
    // Half-way to black halves each channel: a channel of 200 is expected near 100.
    ztest::ZexpectPixel(flashing, body, f.tile->tileColour.interpolatedWith(juce::Colours::black, 0.5f), 10,
                        "tile-flashing-overlay");
    EXPECT_GT(ztest::ZworstChannelDifference(plain.getClippedImage({8, 123, 30, 30}),
                                             flashing.getClippedImage({8, 123, 30, 30})),
              40);
}

TEST(ZNVTileStatusDisplayTest, TheProgressBarFollowsTheIdentityAndNeedsOne)
{
    TileFixture f;
    ASSERT_NE(f.tile, nullptr);
    auto* id = f.proxy.ZgetDeviceIdentity();
    // Set before the local bit shows the bar, so the first fraction the tile takes over is already
    // 0.25.
    id->deviceLocalProgress = 0.25;
    id->deviceLocalProgressText = "Loading firmware 25%";
    zsetWords(f, 0, 0x1u);
    ASSERT_NE(f.tile->progressBar, nullptr);
    EXPECT_EQ(f.tile->progressBar->getBounds(), juce::Rectangle<int>(37, 2, 280, 15));
    EXPECT_DOUBLE_EQ(f.tile->progressFraction, 0.25);
    id->deviceLocalProgress = 0.75;
    // No handler is called for the new value: the tile has to pick it up by itself while messages
    // are pumped. 0.25 and 0.75 are exact in binary, so comparing with == is sound.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return f.tile->progressFraction == 0.75; }));
    zsetWords(f, 0, 0);
    EXPECT_EQ(f.tile->progressBar->getParentComponent(), nullptr);

    // Without a proxy the bar stays hidden.
    ZPhysicalDevice bare(nullptr);
    // The tile is declared after the device it shows, so it is destroyed first when the test ends.
    std::unique_ptr<ZNVDeviceGUIComponent> tile(dynamic_cast<ZNVDeviceGUIComponent*>(
        ZBaseObject::ZcreateObject(410000, nullptr, static_cast<ZComponent*>(&bare))));
    ASSERT_NE(tile, nullptr);
    // Without a proxy there is no identity to hold the word, so the word is passed straight to the
    // method that applies it.
    tile->zupdateDeviceLocalStatusFlag(0x1u);
    EXPECT_EQ(tile->progressBar, nullptr);
}
