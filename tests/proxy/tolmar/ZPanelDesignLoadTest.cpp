// The design load (command 19) of the wall controller, Ztouch and Tolmar control panel proxies:
// refused until the panels' file transfer exists, the proxy then reporting the load failed.
#include "ZLogCapture.h"
#include "ids/ZTolmarDeviceID.h"
#include "proxy/tolmar/ZTolmarControlDeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<ZDeviceID> identity()
{
    auto record = std::make_unique<ZTolmarDeviceID>();
    record->deviceID = 0x5030000000000777ull;
    record->deviceName = "Panel";
    return record;
}

template <class Proxy>
void expectRefusedLoad(size_t valueCount)
{
    ztest::LogCapture log;
    Proxy proxy(identity());
    proxy.ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    ZVarnelloPanelConfig::Ptr image = new ZVarnelloPanelConfig();

    // Values of the wrong kind or number: refused, nothing changes.
    EXPECT_FALSE(proxy.ZperformRemoteCommand(19, {juce::var("not an image"), juce::var(""), juce::var("Name")}));
    ZProxyValues other{juce::var(image.get())};
    EXPECT_FALSE(proxy.ZperformRemoteCommand(19, other));
    EXPECT_EQ(proxy.ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);

    // A design: refused as not available (logged once a process), the load reported failed.
    ZProxyValues values{juce::var(image.get()), juce::var("4500001"), juce::var("Name")};
    values.resize(valueCount);
    values.back() = juce::var("Name");
    EXPECT_FALSE(proxy.ZperformRemoteCommand(19, values));
    EXPECT_EQ(proxy.ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
}
} // namespace

TEST(ZPanelDesignLoad, WallZtouchAndControlPanelProxiesRefuseTheLoadAndReportIt)
{
    expectRefusedLoad<ZZwallDeviceProxy>(3);
    expectRefusedLoad<ZZWPVessaDeviceProxy>(3);
    expectRefusedLoad<ZZtouchDeviceProxy>(3);
    expectRefusedLoad<ZTolmarControlDeviceProxy>(2);
}
