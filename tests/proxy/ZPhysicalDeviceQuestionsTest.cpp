// What the network view and the go-online check ask a physical device, answered by its class:
// the live control's design, the firmware verdict and the password state.
#include <gtest/gtest.h>

#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/dante/ZDantePhysicalDevice.h"
#include "proxy/va232/ZVA232PhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include <memory>

namespace
{
struct PlainProxy : ZDeviceProxy
{
    PlainProxy() : ZDeviceProxy(std::make_unique<ZDeviceID>()) {}
};
} // namespace

TEST(ZPhysicalDeviceQuestions, TheLiveControlFollowsTheDeviceClass)
{
    using Design = ZPhysicalDevice::ZControlDesign;
    PlainProxy proxy;
    ZVA232PhysicalDevice gateway(&proxy);
    ZVarnelloDSPPhysicalDevice varnello(&proxy);
    ZTolmarDSPPhysicalDevice tolmar(&proxy);
    ZTolmarZWPIOPhysicalDevice box(&proxy);
    ZRaruzoviruDSPPhysicalDevice raruzoviru(&proxy);
    const struct
    {
        ZPhysicalDevice& device;
        Design design;
        bool cpuPage;
    } rows[] = {
        {gateway, Design::none, false},
        {varnello, Design::schematic, false},
        {tolmar, Design::schematicWithDeviceIO, false},
        {box, Design::schematicWithDeviceIO, true},
        // The CPU page only through the family's own proxy.
        {raruzoviru, Design::awDesign, false},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.device.ZgetControlDesign(), row.design) << row.device.ZgetNetworkViewGUIObjectID();
        EXPECT_EQ(row.device.ZopensCPUControlPage(), row.cpuPage);
        // Without the family's proxy there are no design bytes.
        EXPECT_EQ(row.device.ZgetControlDesignBytes().getSize(), 0u);
    }
}

TEST(ZPhysicalDeviceQuestions, FirmwareVerdictAndPasswordFollowTheDeviceAndItsProxy)
{
    PlainProxy plain;
    auto identity = std::make_unique<ZVarnelloDeviceID>();
    auto* reported = identity.get();
    ZVarnelloDeviceProxy varnelloProxy(std::move(identity));
    ZVarnelloPhysicalDevice varnello(&varnelloProxy);
    ZVarnelloPhysicalDevice varnelloWithoutItsProxy(&plain);
    ZDantePhysicalDevice dante(&plain);
    ZRaruzoviruDSPPhysicalDevice raruzoviru(&plain);
    ZVA232PhysicalDevice gateway(&plain);

    // Status bit 3 is a firmware mismatch; a device not yet identified passes.
    EXPECT_TRUE(varnello.ZpassesFirmwareCheck(true, 0x00, false));
    EXPECT_TRUE(varnello.ZpassesFirmwareCheck(true, 0x07, false));
    EXPECT_FALSE(varnello.ZpassesFirmwareCheck(true, 0x08, true));
    EXPECT_TRUE(varnello.ZpassesFirmwareCheck(false, 0x08, false));
    EXPECT_FALSE(varnelloWithoutItsProxy.ZpassesFirmwareCheck(true, 0x00, true));
    // A Dante device passes where the design places one of the maker's blocks.
    EXPECT_TRUE(dante.ZpassesFirmwareCheck(true, 0x08, true));
    EXPECT_FALSE(dante.ZpassesFirmwareCheck(true, 0x00, false));
    EXPECT_TRUE(raruzoviru.ZpassesFirmwareCheck(true, 0x08, false));
    EXPECT_FALSE(gateway.ZpassesFirmwareCheck(true, 0x00, true));

    EXPECT_FALSE(varnello.ZawaitsPassword());
    reported->devicePassword = "SECRET";
    EXPECT_TRUE(varnello.ZawaitsPassword());
    reported->deviceLocalPassword = "SECRET";
    EXPECT_FALSE(varnello.ZawaitsPassword());
    EXPECT_FALSE(varnelloWithoutItsProxy.ZawaitsPassword());
    EXPECT_FALSE(dante.ZawaitsPassword());
}
