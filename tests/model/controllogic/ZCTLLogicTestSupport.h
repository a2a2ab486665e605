#pragma once
// What the logic block tests share: a driver with a hand-moved clock, and reports written short
// as "<module type>/<channel>/<aux>/<param>=<text>" (the part of the target after the block's
// name and component ID).
#include "model/controllogic/ZCTLClock.h"
#include "model/controllogic/ZCTLLogicBlocks.h"

#include "ZCTLTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zlogictest
{
using Reports = std::vector<std::string>;

inline std::string Zshort(const ZCTLEvaluationDriver::Report& report)
{
    // "/CTL/NAME/ID/type/channel/aux/param": keep the last four fields.
    const juce::StringArray parts = juce::StringArray::fromTokens(report.first, "/", "");
    juce::String address;
    for (int i = juce::jmax(0, parts.size() - 4); i < parts.size(); ++i)
        address << (address.isEmpty() ? "" : "/") << parts[i];
    return (address + "=" + report.second).toStdString();
}

inline Reports Zshort(const std::vector<ZCTLEvaluationDriver::Report>& reports)
{
    Reports out;
    for (const auto& report : reports)
        out.push_back(Zshort(report));
    return out;
}

// A driver whose timed blocks read a clock the test moves; time T is the clock's start.
class LogicBlockTest : public ::testing::Test
{
protected:
    static constexpr juce::int64 T = 1000000;

    static void SetUpTestSuite() { zctl::loadDefinitions(); }

    // Runs one pass at T + ms and gives its reports.
    Reports ZpassAt(juce::int64 ms)
    {
        clock.ZsetMs(T + ms);
        driver.Zpass();
        return Zshort(driver.lastReports);
    }
    Reports Zpass()
    {
        driver.Zpass();
        return Zshort(driver.lastReports);
    }

    // A block with stored values set before initialisation: (module type, channel, param) -> value.
    struct Stored
    {
        juce::uint8 type;
        juce::uint8 channel;
        juce::uint8 param;
        juce::var value;
    };
    static void Zstore(ZCTLCompilableComponent& block, const std::vector<Stored>& values)
    {
        if (block.currentValues == nullptr)
            block.zreGenerateCurrentValueList(true, false, 0);
        ASSERT_NE(block.currentValues, nullptr);
        for (const auto& v : values)
            block.currentValues->ZsetValue(v.type, v.channel, 0, v.param, v.value);
    }

    ZCTLManualClock clock{T};
    ZCTLClockScope clockScope{clock};
    ZCTLEvaluationDriver driver;
};
} // namespace zlogictest
