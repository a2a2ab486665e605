// The network layer's start-up: the tick and the clean-up exist, the tick runs only by hand
// in tests, and the control-logic processor is registered.
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZTCPServer.h"

#include <gtest/gtest.h>

TEST(ZNetworkLayer, StartsTickAndCleanupWithTheControllerProcessor)
{
    ASSERT_NE(ZNetworkTimerManager::ZgetInstance(), nullptr);
    ASSERT_NE(ZNetworkThreadCleanupManager::ZgetInstance(), nullptr);
    EXPECT_FALSE(ZNetworkTimerManager::ZgetInstance()->ZisTimerRunning());
    EXPECT_TRUE(ZNetworkEnvironment::ZisTestEnvironment());

    auto processor = ZTCPProcessorFactory::Zcreate(ControllerProtocol, std::make_unique<juce::StreamingSocket>(), nullptr);
    EXPECT_NE(dynamic_cast<ZTCPControllerProcessor*>(processor.get()), nullptr);
}
