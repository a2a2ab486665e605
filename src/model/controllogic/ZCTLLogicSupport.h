#pragma once
// Small helpers the logic blocks share: the logic value texts, the readings of texts the device
// reports, the channel rule of their updates, target lists and the removal of due times.
#include "model/controllogic/ZCTLBlockSupport.h"

#include <cmath>
#include <deque>
#include <vector>

namespace ZCTLLogicSupport
{
// "1" or "0", shared (a report copies a reference, not the characters).
const juce::String& ZlogicText(bool value);

// The text's leading decimal integer as atoi reads it (0 without digits; clamped to int).
int ZreadInteger(const juce::String& text);
// Whether a reported text means true: exactly "1".
inline bool ZisOne(const juce::String& text)
{
    return text == "1";
}

// A NaN differs from every value, itself included (byte strings have none).
inline bool ZisNaN(double value)
{
    return std::isnan(value);
}
inline bool ZisNaN(const juce::MemoryBlock&)
{
    return false;
}

// Whether an update with this channel is taken: 255 (the block), or one below the count.
inline bool ZtakesChannel(juce::uint8 channel, int count)
{
    return channel == 255 || (int) channel < count;
}

// One target per channel 0 .. count-1 of the parameter; the vector is not resized afterwards,
// so pointers to its strings stay valid until the next build or clear.
void ZbuildChannelTargets(ZCTLCompilableComponent& block, std::vector<juce::String>& targets, juce::uint8 param,
                          int count);
// The same for two parameters, built channel by channel (input target, then output target).
void ZbuildChannelTargetPairs(ZCTLCompilableComponent& block, std::vector<juce::String>& inTargets, juce::uint8 inParam,
                              std::vector<juce::String>& outTargets, juce::uint8 outParam, int count);

// Removes, in queue order, every time not later than now and calls due(t) for each.
template <typename Due>
void ZremoveDue(std::deque<juce::int64>& queue, juce::int64 now, Due&& due)
{
    auto kept = queue.begin();
    for (auto it = queue.begin(); it != queue.end(); ++it)
    {
        if (*it <= now)
            due(*it);
        else
            *kept++ = *it;
    }
    queue.erase(kept, queue.end());
}
} // namespace ZCTLLogicSupport
