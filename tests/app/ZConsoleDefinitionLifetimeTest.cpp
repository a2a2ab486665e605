// Definitions outlive the window that loaded them: what a proxy keeps from one window stays
// valid while the next window loads the libraries afresh.
#include "ZConsoleTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

using namespace zapp;

TEST_F(ConsoleTest, ADefinitionAProxyKeepsStaysValidWhileTheNextWindowLoadsTheLibraries)
{
    startToEnd();
    auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(700852u));
    ASSERT_NE(definition, nullptr);
    const juce::String description = definition->description;
    auto identity = std::make_unique<ZTolmarDeviceID>();
    identity->deviceID = 0x00A1B2C3D4F6ull;
    identity->deviceName = "Kept";
    ZTolmarDeviceProxy proxy(std::move(identity));
    proxy.ZsetDeviceDefinitionCache(definition);
    // A mark the next load would not write: freed, the definition's memory goes to that load.
    definition->description = "kept by the proxy";

    console.reset();
    recorder.steps.clear();
    startToEnd();
    auto* reloaded = ZDefinitionLibraryManager::ZgetDefinition(700852u);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, definition);
    EXPECT_EQ(reloaded->description, description);
    EXPECT_EQ(proxy.ZgetDeviceModelDescription(), "kept by the proxy");
}
