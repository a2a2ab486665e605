/*
 * Supplies the logic blocks with shared report texts, a clamped integer reading and lists of
 * target strings, one per channel.
 */
#include "model/controllogic/ZCTLLogicSupport.h"

#include <limits>

namespace ZCTLLogicSupport
{
const juce::String& ZlogicText(bool value)
{
    // Function statics, so the returned reference stays valid after the call.
    static const juce::String one("1"), zero("0");
    return value ? one : zero;
}

int ZreadInteger(const juce::String& text)
{
    // The reading is done in 64 bits, so 3000000000 arrives whole and is clamped to 2147483647
    // instead of wrapping.
    const juce::int64 value = ZUtility::ZreadDecimal(text);
    return (int) juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

void ZbuildChannelTargets(ZCTLCompilableComponent& block, std::vector<juce::String>& targets, juce::uint8 param,
                          int count)
{
    targets.clear();
    // jmax keeps a negative count from becoming a huge size_t; the loop then adds nothing.
    targets.reserve((size_t) juce::jmax(0, count));
    for (int channel = 0; channel < count; ++channel)
        targets.push_back(ZCTLtargetString(block, param, (juce::uint8) channel));
}

void ZbuildChannelTargetPairs(ZCTLCompilableComponent& block, std::vector<juce::String>& inTargets, juce::uint8 inParam,
                              std::vector<juce::String>& outTargets, juce::uint8 outParam, int count)
{
    inTargets.clear();
    outTargets.clear();
    inTargets.reserve((size_t) juce::jmax(0, count));
    outTargets.reserve((size_t) juce::jmax(0, count));
    for (int channel = 0; channel < count; ++channel)
    {
        inTargets.push_back(ZCTLtargetString(block, inParam, (juce::uint8) channel));
        outTargets.push_back(ZCTLtargetString(block, outParam, (juce::uint8) channel));
    }
}
} // namespace ZCTLLogicSupport
