#pragma once
// Chunks a network block has received on a transport thread and not yet put on its output:
// first in, first out, bounded. A chunk that finds the queue full is dropped; the first drop of
// a run is logged at once and the run's count when the queue takes a chunk again.
#include <juce_core/juce_core.h>

#include <deque>

class ZCTLReceiveQueue
{
public:
    // ownerName: the block class named in the drop lines.
    explicit ZCTLReceiveQueue(const char* ownerName, int maximumChunks = C_defaultMaximumChunks);

    // Appends a copy of the bytes (size 0 is not queued); false when dropped or empty.
    bool Zappend(const void* data, size_t size);
    // Moves the oldest chunk into chunk; false when the queue is empty.
    bool ZtakeFirst(juce::MemoryBlock& chunk);
    bool ZisEmpty() const;
    int Zsize() const;
    void Zclear();
    // Chunks dropped, and chunks taken in, since construction.
    juce::int64 ZgetDroppedCount() const;
    juce::int64 ZgetAcceptedCount() const;

    // The queue lock: every operation above takes it; a block holds it where more than one of
    // them must be seen together.
    juce::CriticalSection& ZgetLock() const { return lock; }

    // At most 4,096 chunks of at most 1,024 bytes each wait per block.
    static constexpr int C_defaultMaximumChunks = 4096;

private:
    const char* ownerName;
    const int maximumChunks;
    mutable juce::CriticalSection lock;
    std::deque<juce::MemoryBlock> chunks;
    juce::int64 droppedTotal = 0;
    juce::int64 acceptedTotal = 0;
    juce::int64 droppedInRun = 0;
};
