/*
 * Holds messages with their schedules in parallel arrays that share one index, and tells by
 * counted time when a message is due. Calling ZisTimeout is what advances a counter, by C_passMs,
 * so poll an index once per pass.
 */
#include "network/generic/ZGenericMessageProcessingList.h"

ZGenericMessageProcessingList::ZGenericMessageProcessingList(const ZGenericProtocolDescription* d,
                                                             const juce::String& a, int p, int local)
    : description(d), address(a), port(p), localPort(local)
{
}

bool ZGenericMessageProcessingList::ZaddProcessingMessage(std::unique_ptr<ZGenericMessage>& message, int period,
                                                          int startOffset, int sendGap)
{
    if (message == nullptr)
        return false;
    // A refused message stays with the caller; ownership moves only at the final push_back.
    for (const auto& held : messages)
        if (held->ZgetDescription() == message->ZgetDescription())
            return false;
    // Period 1000 with offset 200 starts at 800, so the first send comes after 200 ms; without an
    // offset the first poll fires.
    const int counter = period > 0 ? (startOffset > 0 ? period - startOffset : period) : 0;
    // Points into the message's own buffer, which moving the unique_ptr leaves in place; the
    // length is a copy, so encode before adding.
    encodedBuffers.add(message->ZgetOutputBuffer());
    encodedLengths.add(message->ZgetOutputLength());
    periods.add(period);
    startOffsets.add(startOffset);
    counters.add(counter);
    sendGaps.add(sendGap);
    messages.push_back(std::move(message));
    return true;
}

bool ZGenericMessageProcessingList::ZisTimeout(int index, int)
{
    if (!juce::isPositiveAndBelow(index, periods.size()))
        return false;
    const int period = periods[index];
    if (period > 0)
    {
        counters.set(index, counters[index] + C_passMs);
        if (counters[index] < period)
            return false;
        counters.set(index, 0);
        return true;
    }
    // One-shot: fires once the counter exceeds the offset, then -1 disables it.
    if (startOffsets[index] > 0)
    {
        counters.set(index, counters[index] + C_passMs);
        if (counters[index] <= startOffsets[index])
            return false;
        counters.set(index, 0);
        startOffsets.set(index, -1);
        return true;
    }
    return false;
}
