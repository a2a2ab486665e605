#pragma once
// Shared by the network block tests: settings in a block's current values, free loopback ports,
// and the loopback peers and hand ticks of the transport tests.
#include "../../network/transport/ZTransportTestSupport.h"

#include "ZCTLEvaluationDriver.h"
#include "ZCTLTestSupport.h"
#include "ZLogCapture.h"
#include "model/modules/ZModulePreset.h"

#include <gtest/gtest.h>

namespace ztest
{
// The definitions loaded, short network times, and a driver of the test's own.
class NetworkBlockTest : public ::testing::Test
{
protected:
    NetworkBlockTest() { zctl::loadDefinitions(); }

    ScopedNetworkTimes times{quickTimes()};
    ZCTLEvaluationDriver driver;
};

// A setting (module type 0, channel 255) in the block's current values.
inline void setSetting(ZCTLCompilableComponent& block, juce::uint8 param, const juce::var& value)
{
    if (block.ZgetPreset(ZCompilableComponent::C_currentValuePresetID) == nullptr)
        block.zcreateEmptyPreset(ZCompilableComponent::C_currentValuePresetID);
    block.ZgetPreset(ZCompilableComponent::C_currentValuePresetID)->ZsetValue(0, 255, 0, param, value);
}

// A TCP port nothing listens on right now (the test runs in a network namespace of its own).
inline int freeTcpPort()
{
    juce::StreamingSocket probe;
    probe.createListener(0, "127.0.0.1");
    return probe.getBoundPort();
}

inline int freeUdpPort()
{
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

inline juce::MemoryBlock block(const char* text)
{
    return juce::MemoryBlock(text, std::strlen(text));
}

// Whether something listens on the TCP port of 127.0.0.1.
inline bool tcpPortAnswers(int port)
{
    juce::StreamingSocket probe;
    return probe.connect("127.0.0.1", port, 300);
}

using Reports = std::vector<ZCTLEvaluationDriver::Report>;

inline Reports reportsOf(std::initializer_list<ZCTLEvaluationDriver::Report> list)
{
    return Reports(list);
}
} // namespace ztest
