// Varnello-protocol panels against the test peer: a touch panel found on the network gets its
// proxy; the PC and touch panels load their configuration, their images by list position, the
// name and a reset; the Tolmar control panel the same without images; a refused step stops
// the load with its line and the failed status.
#include "ZVarnelloProxyTestSupport.h"

#include "ZLogCapture.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/varnello/ZVarnelloPanelConfig.h"
#include "ids/ZPanelImageConfig.h"
#include "proxy/tolmar/ZTolmarControlDeviceProxy.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

#include <cstring>

using namespace zvarnelloproxy;

namespace
{
constexpr juce::uint16 c_configLoad = 0x8200, c_imageLoad = 0x8202, c_rename = 11, c_reset = 1;

Bytes bytes(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

class VarnelloPanelProxyRoad : public VarnelloProxyFixture
{
protected:
    VarnelloPanelProxyRoad()
    {
        peerModelName = "VT-700104";
        peerBootID = 0x2040;
    }

    ZVarnelloTouchDeviceProxy* discoverTouch()
    {
        service->ZsendDeviceInfoRequest();
        ZVarnelloTouchDeviceProxy* proxy = nullptr;
        eventually(
            [&]
            {
                // Listed before it is set online: wait for the online step too.
                proxy = dynamic_cast<ZVarnelloTouchDeviceProxy*>(manager->ZgetDeviceProxy(deviceID()));
                return proxy != nullptr && proxy->ZgetReadyStatus() == Z_DEVICE_READY;
            });
        return proxy;
    }
    // A proxy of class P on the same device.
    template <class P>
    std::unique_ptr<P> sibling(ZVarnelloDeviceProxy& of)
    {
        auto identity = std::make_unique<ZVarnelloDeviceID>();
        identity->ZcopyFromIDObject(of.ZgetVarnelloDeviceID(), false);
        return std::make_unique<P>(std::move(identity));
    }
    ZVarnelloPanelConfig::Ptr config(const char* text, juce::uint64 id) const
    {
        ZVarnelloPanelConfig::Ptr image = new ZVarnelloPanelConfig();
        std::memcpy(image->ZcreatePanelConfigBuffer((juce::uint32) std::strlen(text)), text, std::strlen(text));
        image->ZsetDeviceID(id);
        return image;
    }
    // Three entries: "one", none, and an empty block.
    static ZPanelImageConfig::Ptr images()
    {
        ZPanelImageConfig::Ptr list = new ZPanelImageConfig();
        const juce::MemoryBlock one("one", 3), empty;
        list->ZsetNextImage(&one);
        list->ZsetNextImage(nullptr);
        list->ZsetNextImage(&empty);
        return list;
    }
    // The panel commands the peer received since the last call, and its files.
    std::vector<juce::uint16> takeCommands()
    {
        std::lock_guard<std::mutex> guard(peer.lock);
        std::vector<juce::uint16> panel;
        for (auto c : peer.commands)
            if (c == c_configLoad || c == c_imageLoad || c == c_rename || c == c_reset)
                panel.push_back(c);
        peer.commands.clear();
        return panel;
    }
    std::map<juce::String, Bytes> takeFiles()
    {
        std::lock_guard<std::mutex> guard(peer.lock);
        return std::exchange(peer.panelFiles, {});
    }
    void refuse(int command)
    {
        peer.Zscript([&](zvarnello::PeerScript& s) { s.failCommand = command; });
    }
};
} // namespace

TEST_F(VarnelloPanelProxyRoad, PCAndTouchPanelsLoadConfigurationImagesByPositionNameAndReset)
{
    ztest::LogCapture log;
    auto* touch = discoverTouch();
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->objectID, ZVarnelloTouchDeviceProxy::C_objectID);
    auto pc = sibling<ZVarnelloPCDeviceProxy>(*touch);

    const std::pair<ZVarnelloPanelDeviceProxy*, const char*> panels[] = {{touch, "TouchPanel.xml"},
                                                                         {pc.get(), "PCPanel.xml"}};
    for (const auto& [proxy, configName] : panels)
    {
        SCOPED_TRACE(configName);
        takeCommands();
        takeFiles();
        juce::File(cacheFile(ZVarnelloPanelConfig::C_cacheFileSuffix)).deleteFile();
        proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        ASSERT_TRUE(proxy->ZperformRemoteCommand(17, {juce::var(config("<pages/>", deviceID()).get()),
                                                      juce::var(images().get()), juce::var("Lobby")}))
            << log.text();
        EXPECT_EQ(takeFiles(), (std::map<juce::String, Bytes>{{configName, bytes("<pages/>")},
                                                              {"PanelImage_1", bytes("one")},
                                                              {"PanelImage_3", {}}}));
        EXPECT_EQ(takeCommands(),
                  (std::vector<juce::uint16>{c_configLoad, c_imageLoad, c_imageLoad, c_rename, c_reset}));
        EXPECT_EQ(peer.name, "Lobby");
        EXPECT_EQ(fileBytes(cacheFile(ZVarnelloPanelConfig::C_cacheFileSuffix)), bytes("<pages/>"));
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
        EXPECT_FALSE(proxy->ZisLoading());
    }

    // An empty list sends the configuration alone.
    EXPECT_TRUE(pc->ZperformRemoteCommand(17, {juce::var(config("<p/>", deviceID()).get()),
                                               juce::var(new ZPanelImageConfig()), juce::var("Hall")}));
    EXPECT_EQ(takeCommands(), (std::vector<juce::uint16>{c_configLoad, c_rename, c_reset}));
}

TEST_F(VarnelloPanelProxyRoad, ARefusedStepStopsTheLoadWithItsLine)
{
    ztest::LogCapture log;
    auto* touch = discoverTouch();
    ASSERT_NE(touch, nullptr);
    const juce::File cache = cacheFile(ZVarnelloPanelConfig::C_cacheFileSuffix);
    struct Case
    {
        juce::uint16 refused;
        std::vector<juce::uint16> sent;
        bool cached;
        const char* line;
    };
    const Case cases[] = {
        {c_configLoad, {c_configLoad}, false, "::zloadDevicePanelConfig: error updating device Panel Config!"},
        {c_imageLoad, {c_configLoad, c_imageLoad}, true, "->zloadDevicePanelConfig: error loading image to device!"},
        {c_rename,
         {c_configLoad, c_imageLoad, c_imageLoad, c_rename},
         true,
         "::zloadDevicePanelConfig: error setting device name!"},
        {c_reset,
         {c_configLoad, c_imageLoad, c_imageLoad, c_rename, c_reset},
         true,
         "::zloadDevicePanelConfig: error remote reset device!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        cache.deleteFile();
        takeCommands();
        refuse(c.refused);
        touch->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        EXPECT_FALSE(touch->ZperformRemoteCommand(17, {juce::var(config("<pages/>", deviceID()).get()),
                                                       juce::var(images().get()), juce::var("Lobby")}));
        refuse(-1);
        EXPECT_EQ(takeCommands(), c.sent);
        EXPECT_EQ(cache.existsAsFile(), c.cached);
        EXPECT_TRUE(log.contains(juce::String("ZVarnelloTouchDeviceProxy") + c.line));
        EXPECT_EQ(touch->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
        EXPECT_FALSE(touch->ZisLoading());
    }

    // A cache file that cannot be written (no device ID): no image, no name.
    EXPECT_FALSE(touch->ZperformRemoteCommand(17, {juce::var(config("<pages/>", 0).get()), juce::var(images().get()),
                                                   juce::var("Lobby")}));
    EXPECT_TRUE(log.contains(
        "ZVarnelloTouchDeviceProxy->zloadDevicePanelConfig: error writing Panel Schematic to cache file!"));
    EXPECT_EQ(takeCommands(), (std::vector<juce::uint16>{c_configLoad}));

    // Values without their objects: false, the status kept; coming online makes it ready.
    touch->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    EXPECT_FALSE(touch->ZperformRemoteCommand(17, {juce::var(config("<p/>", deviceID()).get()), juce::var(),
                                                   juce::var("Lobby")}));
    EXPECT_EQ(touch->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    EXPECT_TRUE(touch->ZperformRemoteCommand(7, {}));
    EXPECT_TRUE(touch->ZperformRemoteCommand(6, {}));
    EXPECT_EQ(touch->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_TRUE(takeCommands().empty());
}

TEST_F(VarnelloPanelProxyRoad, TolmarControlPanelLoadsItsConfigurationNameAndReset)
{
    ztest::LogCapture log;
    auto* touch = discoverTouch();
    ASSERT_NE(touch, nullptr);
    auto control = sibling<ZTolmarControlDeviceProxy>(*touch);
    takeCommands();
    takeFiles();

    control->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    ASSERT_TRUE(control->ZperformRemoteCommand(19, {juce::var(config("<ctl/>", deviceID()).get()), juce::var("Desk")}))
        << log.text();
    EXPECT_EQ(takeFiles(), (std::map<juce::String, Bytes>{{"ControlPanelConfig.xml", bytes("<ctl/>")}}));
    EXPECT_EQ(takeCommands(), (std::vector<juce::uint16>{c_configLoad, c_rename, c_reset}));
    EXPECT_EQ(peer.name, "Desk");
    EXPECT_EQ(control->ZgetReadyStatus(), Z_DEVICE_READY);

    // Refused by the device: no cache file, no rename, no reset.
    const juce::File cache = cacheFile(ZVarnelloPanelConfig::C_cacheFileSuffix);
    cache.deleteFile();
    refuse(c_configLoad);
    EXPECT_FALSE(control->ZperformRemoteCommand(19, {juce::var(config("<ctl/>", deviceID()).get()), juce::var("X")}));
    refuse(-1);
    EXPECT_EQ(takeCommands(), (std::vector<juce::uint16>{c_configLoad}));
    EXPECT_FALSE(cache.existsAsFile());
    EXPECT_TRUE(log.contains("ZTolmarControlDeviceProxy::zloadDevicePanelConfig: error updating device Panel Config!"));
    EXPECT_EQ(control->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);

    // Three values go to the Varnello base, which has no such command; a Tolmar identity is refused.
    EXPECT_FALSE(control->ZperformRemoteCommand(19, {juce::var(config("<ctl/>", deviceID()).get()), juce::var(""),
                                                     juce::var("X")}));
    ZTolmarControlDeviceProxy foreign(std::make_unique<ZTolmarDeviceID>());
    EXPECT_FALSE(foreign.ZperformRemoteCommand(19, {juce::var(config("<ctl/>", deviceID()).get()), juce::var("X")}));
    EXPECT_TRUE(log.contains("ZTolmarControlDeviceProxy::zloadDevicePanelConfig: Invalid Device ID object"));
    EXPECT_EQ(foreign.ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
}
