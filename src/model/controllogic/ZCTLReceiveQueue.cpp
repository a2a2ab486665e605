/*
 * Keeps received byte chunks in order between the thread that appends them and the one that takes
 * them, with one lock over the chunks and the counters. Zappend copies bytes in at the back until
 * the limit is reached, and ZtakeFirst hands them out from the front.
 */
#include "model/controllogic/ZCTLReceiveQueue.h"

#include "core/ZLogger.h"

ZCTLReceiveQueue::ZCTLReceiveQueue(const char* owner, int maximum)
    : ownerName(owner), maximumChunks(juce::jmax(1, maximum))
{
}

bool ZCTLReceiveQueue::Zappend(const void* data, size_t size)
{
    if (size == 0 || data == nullptr)
        return false;
    // The count leaves the locked block in this variable, so the line that ends a run is logged
    // after the lock is released.
    juce::int64 endedRun = 0;
    {
        const juce::ScopedLock sl(lock);
        if ((int) chunks.size() >= maximumChunks)
        {
            ++droppedTotal;
            // The old value is tested, so with a limit of 2 the third and fourth appends drop but
            // log once.
            if (droppedInRun++ == 0)
                ZLogger::Zlog(ZLOG_WARNING, juce::String(ownerName) +
                                                "->Zappend: Receive queue full; dropping received data. Limit : " +
                                                juce::String(maximumChunks));
            return false;
        }
        chunks.emplace_back(data, size);
        ++acceptedTotal;
        endedRun = droppedInRun;
        droppedInRun = 0;
    }
    if (endedRun > 0)
        ZLogger::Zlog(ZLOG_WARNING, juce::String(ownerName) +
                                        "->Zappend: Receive queue took data again; chunks dropped : " +
                                        juce::String(endedRun));
    return true;
}

bool ZCTLReceiveQueue::ZtakeFirst(juce::MemoryBlock& chunk)
{
    const juce::ScopedLock sl(lock);
    if (chunks.empty())
        return false;
    // Swapping hands the buffer over without copying; the caller's old content is destroyed by the
    // pop.
    chunk.swapWith(chunks.front());
    chunks.pop_front();
    return true;
}

bool ZCTLReceiveQueue::ZisEmpty() const
{
    const juce::ScopedLock sl(lock);
    return chunks.empty();
}

int ZCTLReceiveQueue::Zsize() const
{
    const juce::ScopedLock sl(lock);
    return (int) chunks.size();
}

void ZCTLReceiveQueue::Zclear()
{
    const juce::ScopedLock sl(lock);
    chunks.clear();
    // The open run is forgotten without its closing log line, while both totals stay.
    droppedInRun = 0;
}

juce::int64 ZCTLReceiveQueue::ZgetDroppedCount() const
{
    const juce::ScopedLock sl(lock);
    return droppedTotal;
}

juce::int64 ZCTLReceiveQueue::ZgetAcceptedCount() const
{
    const juce::ScopedLock sl(lock);
    return acceptedTotal;
}
