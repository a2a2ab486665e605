// Replacing the parameter registry while the driver host lives: the deleted registry leaves the
// host's listeners (a driver's console log or value push never reaches it) and its successor
// hears the drivers in its place.
#include "ZLuaTestFixture.h"

#include "lua/ZLuaDriverParameters.h"
#include "proxy/ZDSPProxyManager.h"

#include <memory>

TEST_F(ZLuaDriverTest, AReplacedParameterRegistryIsNeverCalledAndItsSuccessorHearsTheDrivers)
{
    // Replaced before any driver runs: the registry owns the proxies the drivers use.
    const juce::String ip = "127.0.0.41";
    ZDSPProxyManager::ZdeleteInstance();
    // Holds the deleted registry's memory, zeroed, so its successor lands elsewhere and a
    // call still reaching the deleted one faults.
    const auto freedRegistry = std::make_unique<char[]>(sizeof(ZDSPProxyManager));
    ZDSPProxy::C_needDSPProxyCleanup = false;
    ZDSPProxyManager::ZcreateInstance();
    auto* registry = ZDSPProxyManager::ZgetInstance();
    ASSERT_NE(registry, nullptr);

    auto* processor = start(ZluaScript(R"(
function LuaDriverInitialization(id) P = id ZConsoleLog(id, 'started') put("Level", 5) end)"),
                            ip);
    ASSERT_NE(processor, nullptr) << ip;
    EXPECT_EQ(waitValue("Level"), "5");
    EXPECT_TRUE(processor->ZgetConsoleLog().contains("started"));
    processor->ZclearConsoleLog();

    ZDSPGenericParameterID parameter;
    ZLuaDriverParameters::ZmakeObjectParameter(parameter, ip, "Level", 4500001, true);
    EXPECT_TRUE(registry->ZhasDSPProxy(parameter.ZgetDevicePhysicalID(), &parameter)) << ip;
    const std::lock_guard<std::mutex> lock(values.mutex);
    values.values.clear();
}
