// The network view: tiles laid out in wrapping rows, the selection rules and what they announce,
// removal of offline devices, and a burst of devices laid out once.
#include "app/panels/ZNetworkViewDisplay.h"
#include "ZLogCapture.h"
#include "ZScriptedPrompter.h"

#include <gtest/gtest.h>

namespace
{
class NamedProxy : public ZDeviceProxy
{
public:
    explicit NamedProxy(const juce::String& name, juce::uint64 id) : ZDeviceProxy(std::make_unique<ZDeviceID>())
    {
        ZgetDeviceIdentity()->deviceName = name;
        ZgetDeviceIdentity()->deviceID = id;
    }
};

// Devices the registry never heard of (so their removal fails), with their proxies.
struct Devices
{
    explicit Devices(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            proxies.add(new NamedProxy("Rack " + juce::String(i + 1), (juce::uint64) (1000 + i)));
            devices.add(new ZPhysicalDevice(proxies.getLast()));
            devices.getLast()->ZobjectInitialize();
        }
    }
    juce::OwnedArray<NamedProxy> proxies;
    juce::OwnedArray<ZPhysicalDevice> devices;
};

struct Announcements : ZNetworkViewDisplayListener
{
    void ZupdateCreateButtonStateHandler(bool hasSelection) override { states.add(hasSelection); }
    void ZopenDSPDeviceControlRequestHandler(ZBaseObject* device, int x, int y) override
    {
        opened.add(device);
        juce::ignoreUnused(x, y);
    }
    juce::Array<bool> states;
    juce::Array<ZBaseObject*> opened;
};

juce::MouseEvent zclick(juce::Component& target, juce::ModifierKeys mods)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {5.0f, 5.0f}, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target,
                            juce::Time::getCurrentTime(), {5.0f, 5.0f}, juce::Time::getCurrentTime(), 1, false);
}
} // namespace

TEST(ZNetworkViewDisplay, TilesWrapIntoRows)
{
    struct Case
    {
        int width, height, tiles;
        std::vector<juce::Point<int>> places;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {
        // Two fit in a row 15 apart; the third wraps below the row, 10 under its tallest tile.
        {1000, 600, 3, {{20, 35}, {355, 35}, {20, 205}}, {0, 0, 995, 595}},
        // Not even the first fits: it wraps at once to the initial next-row top.
        {300, 300, 2, {{20, 20}, {20, 190}}, {0, 0, 275, 360}},
        // No tiles at all.
        {500, 300, 0, {}, {0, 0, 495, 295}},
        {500, 10, 0, {}, {0, 0, 475, 20}},
    };
    for (const auto& c : cases)
    {
        Devices devices(c.tiles);
        ZNetworkViewDisplay display;
        for (auto* device : devices.devices)
            display.ZdeviceAddedHandler(device);
        display.layoutWidth = c.width;
        display.layoutHeight = c.height;
        display.zlayoutChild();
        const auto tiles = display.ZgetTiles();
        ASSERT_EQ(tiles.size(), c.tiles);
        for (int i = 0; i < c.tiles; ++i)
        {
            EXPECT_EQ(tiles[i]->getPosition(), c.places[(size_t) i]) << c.width << " tile " << i;
            EXPECT_EQ(tiles[i]->getWidth(), ZNetworkViewDisplay::C_tileWidth);
        }
        EXPECT_EQ(display.getBounds(), c.bounds) << c.width << "x" << c.height;
    }
}

TEST(ZNetworkViewDisplay, SelectionRulesAnnounceTheCreateButtonState)
{
    ztest::LogCapture log(ZLOG_ERROR);
    Devices devices(3);
    ZNetworkViewDisplay display;
    Announcements heard;
    display.ZaddDisplayListener(&heard);
    for (auto* device : devices.devices)
        display.ZdeviceAddedHandler(device);
    auto tiles = display.ZgetTiles();

    display.ZguiComponentSingleSelectRequestHandler(tiles[0]);
    EXPECT_EQ(heard.states, juce::Array<bool>({false, true}));
    display.ZguiComponentToggleSelectRequestHandler(tiles[1]);
    EXPECT_EQ(display.selection, juce::Array<ZNVDeviceGUIComponent*>({tiles[0], tiles[1]}));
    // Selecting an already selected tile only re-announces.
    heard.states.clear();
    display.ZguiComponentSingleSelectRequestHandler(tiles[1]);
    EXPECT_EQ(heard.states, juce::Array<bool>({true}));
    EXPECT_EQ(display.selection.size(), 2);
    display.ZguiComponentDeSelectRequestHandler(tiles[0]);
    EXPECT_EQ(display.selection, juce::Array<ZNVDeviceGUIComponent*>({tiles[1]}));
    EXPECT_FALSE(tiles[0]->ZgetSelectState());

    // Objects that are not tiles change nothing; deselect and toggle say so in the log.
    display.ZguiComponentToggleSelectRequestHandler(devices.devices[0]);
    EXPECT_TRUE(log.contains("ZNetworkViewDisplay::ZguiComponentToggleSelectRequestHandler: Trying to handle "
                             "non-GUI object. Skipped!"));
    EXPECT_EQ(display.selection.size(), 1);

    // A right click on the background changes nothing; a left click clears the selection.
    display.mouseDown(zclick(display, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(display.selection.size(), 1);
    display.mouseDown(zclick(display, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE(display.selection.isEmpty());
    EXPECT_FALSE(heard.states.getLast());

    // A removed tile leaves the selection without an announcement.
    display.ZguiComponentSingleSelectRequestHandler(tiles[2]);
    const int announced = heard.states.size();
    display.ZdeviceRemovedHandler(devices.devices[2]);
    EXPECT_TRUE(display.selection.isEmpty());
    EXPECT_EQ(display.ZgetTiles().size(), 2);
    EXPECT_EQ(heard.states.size(), announced);
    display.ZremoveDisplayListener(&heard);
}

TEST(ZNetworkViewDisplay, DeleteRemovesOnlyOfflineDevicesAndReportsFailures)
{
    Devices devices(2);
    ZNetworkViewDisplay display;
    Announcements heard;
    display.ZaddDisplayListener(&heard);
    for (auto* device : devices.devices)
        display.ZdeviceAddedHandler(device);
    auto tiles = display.ZgetTiles();

    // Online: nothing but the re-announcement.
    devices.proxies[0]->ZsetProxyOnlineStatus(true);
    display.ZnvComponentDeleteRequestHandler(tiles[0]);
    EXPECT_EQ(heard.states, juce::Array<bool>({false}));

    // Offline and unknown to the registry: the failure box names the device.
    ztest::ZScriptedPrompter prompter;
    prompter.Zexpect(ZPromptKind::warning, 0, "Error removing device : Rack 2");
    display.ZnvComponentDeleteRequestHandler(tiles[1]);
    EXPECT_TRUE(prompter.answers.empty());
    EXPECT_EQ(display.ZgetTiles().size(), 2);

    // Open requests pass to the listeners unchanged.
    display.ZnvComponentOpenControlRequestHandler(devices.devices[0], 3, 4);
    EXPECT_EQ(heard.opened.getFirst(), devices.devices[0]);
    display.ZremoveDisplayListener(&heard);
}

TEST(ZNetworkViewDisplay, ABurstOfDevicesIsLaidOutOnce)
{
    Devices devices(40);
    ZNetworkViewDisplay display;
    display.layoutWidth = 1400;
    display.layoutHeight = 900;
    display.ZholdLayout();
    for (auto* device : devices.devices)
        display.ZdeviceAddedHandler(device);
    // Nothing placed while held.
    EXPECT_EQ(display.ZgetTiles().getLast()->getPosition(), juce::Point<int>(0, 0));
    display.ZreleaseLayout();
    const auto tiles = display.ZgetTiles();
    EXPECT_EQ(tiles[0]->getPosition(), juce::Point<int>(20, 35));
    // Four tiles a row at this width: the 40th ends row 10.
    EXPECT_EQ(tiles[39]->getPosition(), juce::Point<int>(1025, 35 + 9 * 170));
}
