// The network view as shown under X: the heading, the tiles in their rows with the online state in
// colour, and the buttons of the top row, checked on a snapshot of the real window.
#include "app/panels/ZNetworkViewPanel.h"
#include "gui/harness/ZGuiHarness.h"
#include "network/transport/ZSenderAdmission.h"
#include "texts/ZLiteral.h"

#include "app/panels/ZControlPanel.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "model/containers/ZExpandableControlPanelContainer.h"
#include "model/tolmar/ZTolmarZWPIODevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "gui/raruzoviru/ZNVRaruzoviruDSPDeviceGUIComponent.h"
#include "app/panels/ZEditorPanel.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"
#include "model/modules/ZAWDSPModuleComponent.h"

#include <gtest/gtest.h>

namespace
{
class NamedProxy : public ZDeviceProxy
{
public:
    NamedProxy(const juce::String& name, juce::uint64 id) : ZDeviceProxy(std::make_unique<ZDeviceID>())
    {
        ZgetDeviceIdentity()->deviceName = name;
        ZgetDeviceIdentity()->deviceID = id;
    }
};

bool greenish(juce::Colour c)
{
    return c.getGreen() > 90 && c.getRed() < 60 && c.getBlue() < 60;
}
bool reddish(juce::Colour c)
{
    return c.getRed() > 180 && c.getGreen() < 60 && c.getBlue() < 60;
}
// The pink of the remove-offline button as the look and feel shades it.
bool pinkish(juce::Colour c)
{
    return c.getRed() > 200 && c.getRed() - c.getGreen() > 20 && c.getRed() - c.getBlue() > 15;
}
} // namespace

TEST(ZNetworkViewPanel, TheShownViewDrawsItsTilesHeadingAndButtons)
{
    juce::OwnedArray<NamedProxy> proxies;
    juce::OwnedArray<ZPhysicalDevice> devices;
    for (int i = 0; i < 3; ++i)
    {
        proxies.add(new NamedProxy("Rack " + juce::String(i + 1), (juce::uint64)(2000 + i)));
        devices.add(new ZPhysicalDevice(proxies.getLast()));
        devices.getLast()->ZobjectInitialize();
    }
    proxies[1]->ZsetDeviceOnlineStatus(true);

    ztest::ZTestWindow window(1200, 700);
    ZNetworkViewPanel panel;
    panel.ZadoptDisplay(std::make_unique<ZNetworkViewDisplay>());
    window.ZsetSlot(window.canvas, panel);
    for (auto* device : devices)
        panel.display->ZdeviceAddedHandler(device);
    ztest::ZpumpFor(100);

    // Structure: three tiles in two rows of a 750-pixel view, the heading, the buttons on the top row.
    const int w = panel.getWidth();
    ASSERT_EQ(w, 750);
    const auto tiles = panel.display->ZgetTiles();
    ASSERT_EQ(tiles.size(), 3) << [&]
    {
        // Which device came from elsewhere in the process, for the failure's message.
        juce::StringArray names;
        for (auto* tile : tiles)
        {
            auto* device = tile->ZgetPhysicalDevice();
            auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
            names.add(proxy != nullptr && proxy->ZgetDeviceIdentity() != nullptr
                          ? proxy->ZgetDeviceIdentity()->deviceName + " (" + typeid(*proxy).name() + ")"
                          : juce::String("no proxy"));
        }
        return "tiles: " + names.joinIntoString(", ");
    }();
    const juce::Point<int> places[] = {{20, 35}, {355, 35}, {20, 205}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tiles[i]->getPosition(), places[i]) << i;
    EXPECT_EQ(panel.removeOfflineButton.getBounds(), juce::Rectangle<int>(w - 132, 2, 100, 30));
    EXPECT_EQ(panel.createProjectButton.getBounds(), juce::Rectangle<int>(w - 462, 2, 130, 30));

    const juce::Image shot = ztest::ZTestWindow::Zsnapshot(panel);
    const auto origin = panel.display->getScreenPosition() - panel.getScreenPosition();
    const auto inShot = [&](juce::Point<int> p) { return p + origin; };
    // The view's background around the tiles, each tile's body in the tile colour.
    ztest::ZexpectPixel(shot, inShot({700, 450}), ZGUIConstant::C_editorBackColour, 3, "network view background");
    for (int i = 0; i < 3; ++i)
        ztest::ZexpectPixel(shot, inShot(places[i] + juce::Point<int>(10, 140)),
                            ZGUIConstant::C_networkViewDeviceColour, 3, "network view tile " + juce::String(i));
    // The online state in its badge: ON in green for the online device, OFF in red for the others.
    for (int i = 0; i < 3; ++i)
    {
        const juce::Rectangle<int> badge(inShot(places[i] + juce::Point<int>(5, 3)),
                                         inShot(places[i] + juce::Point<int>(35, 16)));
        if (i == 1)
            EXPECT_GT(ztest::ZcountPixels(shot, badge, greenish), 50) << "tile 1 online";
        else
            EXPECT_GT(ztest::ZcountPixels(shot, badge, reddish), 50) << "tile " << i << " offline";
        EXPECT_EQ(ztest::ZcountPixels(shot, badge, i == 1 ? reddish : greenish), 0) << i;
    }
    // The heading's grey text on the view's background, left of the buttons.
    EXPECT_GT(ztest::ZcountPixels(shot, juce::Rectangle<int>(inShot({20, 2}), inShot({260, 17})),
                                  [](juce::Colour c) { return c.getBrightness() < 0.6f; }),
              20)
        << "heading text";
    // The remove-offline button is pink, the others are not.
    EXPECT_GT(ztest::ZcountPixels(shot, panel.removeOfflineButton.getBounds().reduced(4), pinkish), 500)
        << "remove-offline button";
    EXPECT_EQ(ztest::ZcountPixels(shot, panel.syncClockButton.getBounds().reduced(4), pinkish), 0);
    if (::testing::Test::HasFailure())
        ztest::ZsavePNG(shot, "network-view");
    proxies[1]->ZsetDeviceOnlineStatus(false);
}

TEST(ZNetworkViewPanel, AWallPanelBoxOpensTheControlPageOfItsCPUModuleOnce)
{
    if (ZDefinitionLibraryManager::ZgetDefinition(700852u) == nullptr)
    {
        ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    }
    auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(700852u));
    ASSERT_NE(definition, nullptr);
    auto identity = std::make_unique<ZTolmarDeviceID>();
    identity->deviceID = 0x00A1B2C3D4E5ull;
    identity->deviceName = "Lobby Wall";
    ZTolmarDeviceProxy proxy(std::move(identity));
    proxy.ZsetDeviceDefinitionCache(definition);
    ZTolmarZWPIOPhysicalDevice device(&proxy);
    ZPhysicalDevice other(&proxy); // not a wall-panel box: ignored

    ztest::ZTestWindow window(1200, 700);
    ZNetworkViewPanel panel;
    panel.ZadoptDisplay(std::make_unique<ZNetworkViewDisplay>());
    window.ZsetSlot(window.canvas, panel);
    panel.ZopenSimpleDSPDeviceControlRequestHandler(&other, 40, 60);
    EXPECT_TRUE(panel.simpleControlPanels.empty());

    // Asked twice, the page opens once, placed at the tile and sized to the page, online for the box.
    panel.ZopenSimpleDSPDeviceControlRequestHandler(&device, 40, 60);
    panel.ZopenSimpleDSPDeviceControlRequestHandler(&device, 300, 60);
    ASSERT_EQ(panel.simpleControlPanels.size(), 1u);
    const juce::uint64 id = 0x00A1B2C3D4E5ull;
    auto* opened = panel.simpleControlPanels.at(id).get();
    auto* page = dynamic_cast<ZExpandableControlPanelContainer*>(panel.simpleControlPages.at(id).get());
    auto* box = dynamic_cast<ZTolmarZWPIODevice*>(panel.simpleControlDevices.at(id).get());
    ASSERT_TRUE(page != nullptr && box != nullptr);
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    box->ZgetSystemModules(hardware, system, cpu);
    EXPECT_EQ(page->boundModule, static_cast<ZCompilableComponent*>(cpu));
    EXPECT_EQ(opened->getParentComponent(), &panel);
    // Sized to the page (a page wider than the view is clamped into it), at the tile's height.
    EXPECT_EQ(opened->getY(), 60);
    EXPECT_EQ(opened->getWidth(), juce::jmin(page->ZBaseContainer::width + 4, panel.getWidth() - 4 - opened->getX()));
    EXPECT_EQ(opened->getHeight(), page->ZBaseContainer::height + 27);
    ASSERT_NE(opened->titleBar, nullptr);
    EXPECT_EQ(opened->titleBar->ZgetTitle(), "Lobby Wall");
    EXPECT_EQ(opened->operatingMode, Z_GUI_CONTROL_MODE);

    // Closed, everything it held goes; it opens again afterwards.
    panel.ZpanelCloseHandler(opened);
    EXPECT_TRUE(panel.simpleControlPanels.empty() && panel.simpleControlPages.empty() &&
                panel.simpleControlDevices.empty());
    ztest::ZpumpFor(20);
    panel.ZopenSimpleDSPDeviceControlRequestHandler(&device, 40, 60);
    EXPECT_EQ(panel.simpleControlPanels.size(), 1u);
}

// A Raruzoviru processor's tile opens its stored design as a live schematic: clicked in the window,
// the request goes through the view to the panel; an empty or broken design opens nothing, a
// fixed design opens the control page of its CPU module instead.
TEST(ZNetworkViewPanel, ARaruzoviruProcessorOpensItsStoredDesignOrItsFixedPage)
{
    if (ZDefinitionLibraryManager::ZgetDefinition(701500u) == nullptr)
    {
        ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    }
    auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(701500u));
    ASSERT_NE(definition, nullptr);
    ASSERT_FALSE(definition->fixedArchitecture);
    const juce::uint64 id = 0x001A2B3C4D70ull;
    auto identity = std::make_unique<ZRaruzoviruDeviceID>();
    identity->deviceID = id;
    identity->deviceName = "Hall DSP";
    ZRaruzoviruDSPDeviceProxy proxy(std::move(identity));
    proxy.ZobjectInitialize();
    proxy.ZsetDeviceDefinitionCache(definition);
    ZRaruzoviruDSPPhysicalDevice device(&proxy);

    ztest::ZTestWindow window(1200, 700);
    ZNetworkViewPanel panel;
    panel.ZadoptDisplay(std::make_unique<ZNetworkViewDisplay>());
    window.ZsetSlot(window.canvas, panel);
    ZNVRaruzoviruDSPDeviceGUIComponent tile(&device);
    tile.ZobjectInitialize();
    tile.ZaddNVListener(panel.display);
    tile.setBounds(20, 40, 320, 160);
    panel.addAndMakeVisible(tile);
    proxy.ZsetProxyOnlineStatus(true);
    proxy.ZsetReadyStatus(Z_DEVICE_READY);
    tile.ZdeviceOnlineStatusChangedHandler(&device, true);
    tile.ZsetSelectState(false);
    ASSERT_TRUE(tile.openControlButton.isEnabled());
    auto click = [&] { window.Zclick(tile.openControlButton, tile.openControlButton.getLocalBounds().getCentre()); };
    auto setDesign = [&](const juce::String& text)
    {
        auto& image = const_cast<ZDSPZorvanSchematic&>(proxy.ZgetSchematicImage()); // as a read from the device leaves it
        auto* bytes = image.ZcreateSchematicBuffer((juce::uint32) text.getNumBytesAsUTF8());
        memcpy(bytes, text.toRawUTF8(), text.getNumBytesAsUTF8());
    };

    struct Case
    {
        const char* design;
        bool opens;
        const char* module; // the Audio Weaver module the schematic shows, if any
    };
    for (const Case& c : {Case{"", false, nullptr}, Case{"{\"not\": [", false, nullptr},
                          Case{"[{\"mod_name\": \"Gain1\"}]", true, nullptr},
                          Case{"[{\"mod_name\": \"Hall scaler\", \"classID\": \"0x809\"}]", true, "Hall scaler"}})
    {
        SCOPED_TRACE(c.design);
        setDesign(c.design);
        click();
        click();
        ASSERT_EQ(panel.dspControlPanels.size(), c.opens ? 1u : 0u);
        if (!c.opens)
            continue;
        auto* opened = panel.dspControlPanels.at(id).get();
        EXPECT_EQ(opened->getParentComponent(), &panel);
        ASSERT_NE(opened->titleBar, nullptr);
        EXPECT_EQ(opened->titleBar->ZgetTitle(), "Hall DSP");
        EXPECT_EQ(opened->operatingMode, Z_GUI_CONTROL_MODE);
        ASSERT_EQ(panel.dspControlSchematics.count(id), 1u);
        // The description's module is placed in the schematic and shown on the opened canvas.
        auto* schematic = dynamic_cast<ZBaseContainer*>(panel.dspControlSchematics.at(id).get());
        ASSERT_NE(schematic, nullptr);
        juce::Array<ZAWDSPModuleComponent*> modules;
        for (auto* child : schematic->children)
            if (auto* module = dynamic_cast<ZAWDSPModuleComponent*>(child))
                modules.add(module);
        ASSERT_EQ(modules.size(), c.module != nullptr ? 1 : 0);
        if (c.module != nullptr)
        {
            EXPECT_EQ(modules[0]->name, c.module);
            auto* editor = opened->editor;
            ASSERT_NE(editor, nullptr);
            EXPECT_NE(editor->ZgetGUIObjectOf(modules[0]), nullptr);
        }
        panel.ZpanelCloseHandler(opened);
        EXPECT_TRUE(panel.dspControlPanels.empty() && panel.dspControlSchematics.empty());
        ztest::ZpumpFor(20);
    }

    // A fixed design: the CPU module's page, as a wall-panel box's, never the schematic.
    definition->fixedArchitecture = true;
    click();
    definition->fixedArchitecture = false;
    EXPECT_TRUE(panel.dspControlPanels.empty());
    ASSERT_EQ(panel.simpleControlPanels.size(), 1u);
    EXPECT_NE(dynamic_cast<ZRaruzoviruDSPDevice*>(panel.simpleControlDevices.at(id).get()), nullptr);
    EXPECT_EQ(panel.simpleControlPanels.at(id)->titleBar->ZgetTitle(), "Hall DSP");
    panel.ZpanelCloseHandler(panel.simpleControlPanels.at(id).get());
    tile.ZremoveNVListener(panel.display);
}

// While announcements of new devices are being dropped, the shown view says so on its top row,
// with how many; once they have not been for a while, the line goes.
TEST(ZNetworkViewPanel, TheTopRowSaysWhileAnnouncementsAreBeingDropped)
{
    auto* admission = ZSenderAdmission::ZgetInstance();
    ASSERT_NE(admission, nullptr);
    const auto productLimits = admission->ZgetLimits();
    admission->Zclear();
    auto limits = productLimits;
    limits.unconfirmed = 2;
    limits.droppingQuietMs = 300;
    admission->ZsetLimits(limits);

    ztest::ZTestWindow window(1200, 700);
    ZNetworkViewPanel panel;
    panel.ZadoptDisplay(std::make_unique<ZNetworkViewDisplay>());
    window.ZsetSlot(window.canvas, panel);
    ztest::ZpumpFor(100);
    EXPECT_FALSE(panel.announcementsLabel.isShowing());

    // A flood: a new address announcing a new device all the time pushes out the oldest record.
    juce::uint64 next = 0x0300;
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            if (panel.announcementsLabel.isShowing())
                return true;
            ++next;
            admission->Zadmit("127.0.3." + juce::String((int) (next % 250)), next);
            return false;
        },
        5000));
    EXPECT_EQ(panel.announcementsLabel.getText(),
              ZLiteral::ZgetLiteral(ZLITERAL_ANNOUNCEMENTS_DROPPED) + juce::String(admission->ZgetDroppedCount()));
    EXPECT_TRUE(panel.announcementsLabel.getText().startsWith("Announcements of new devices are being dropped"));
    const auto bounds = panel.announcementsLabel.getBounds();
    EXPECT_GT(bounds.getWidth(), 200);
    EXPECT_LE(bounds.getRight(), panel.createProjectButton.getX());

    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !panel.announcementsLabel.isShowing(); }, 5000));
    admission->Zclear();
    admission->ZsetLimits(productLimits);
}
