// A Varnello touch panel found on the network: the manager makes the touch panel proxy its model
// names. The panel's own configuration load is not available yet: it is refused, logged once,
// and leaves the panel marked as failed.
#include "ZVarnelloProxyTestSupport.h"

#include "ZLogCapture.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

using namespace zvarnelloproxy;

namespace
{
class VarnelloPanelProxyRoad : public VarnelloProxyFixture
{
protected:
    VarnelloPanelProxyRoad()
    {
        peerModelName = "VT-700104";
        peerBootID = 0x2040;
    }
};
} // namespace

TEST_F(VarnelloPanelProxyRoad, TouchPanelGetsItsProxyAndRefusesThePanelLoadForNow)
{
    ztest::LogCapture log;
    useDataFolder("panel");
    ZVarnelloService::ZsendDeviceInfoRequest();
    ZVarnelloTouchDeviceProxy* proxy = nullptr;
    ASSERT_TRUE(eventually(
        [&]
        {
            proxy = dynamic_cast<ZVarnelloTouchDeviceProxy*>(manager->ZgetDeviceProxy(deviceID()));
            return proxy != nullptr;
        }));
    EXPECT_EQ(proxy->objectID, ZVarnelloTouchDeviceProxy::C_objectID);

    for (int attempt = 0; attempt < 2; ++attempt)
    {
        proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        EXPECT_FALSE(proxy->ZperformRemoteCommand(ZVarnelloTouchDeviceProxy::C_commandLoad, {}));
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
    }
    EXPECT_EQ(log.count("loading a panel configuration and its images is not built yet"), 1);
}
