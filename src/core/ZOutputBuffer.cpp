/*
 * Gathers small writes in the block and empties it through zhandOver when a piece does not fit,
 * the position moves, or the caller flushes or finishes. Held bytes go out before a piece that
 * bypasses the block, which keeps the order.
 */
#include "core/ZOutputBuffer.h"

#include <cstring>
#include <string>

ZOutputBuffer::~ZOutputBuffer()
{
    zhandOver();
}

bool ZOutputBuffer::zhandOver()
{
    if (failed)
        return false;
    if (used > 0 && !target.write(block.data(), used))
        failed = true;
    // Cleared after a failure too: a second try could repeat bytes the stream already took.
    used = 0;
    return !failed;
}

char* ZOutputBuffer::zmakeRoom(size_t size)
{
    if (failed || size > block.size() || !zhandOver())
        return nullptr;
    return block.data();
}

bool ZOutputBuffer::zwriteJoinedApart(juce::OutputStream* stream, std::initializer_list<ZText> texts, size_t total)
{
    if (stream == nullptr)
        return false;
    std::string joined;
    joined.reserve(total);
    for (const ZText& text : texts)
        joined.append(text.bytes, text.size);
    return stream->write(joined.data(), joined.size());
}

bool ZOutputBuffer::write(const void* data, size_t size)
{
    // With 65530 bytes held, 10 more do not fit: the block goes out and restarts with those 10.
    if (size <= block.size() - used && !failed)
    {
        std::memcpy(block.data() + used, data, size);
        used += size;
        return true;
    }
    if (!zhandOver())
        return false;
    if (size >= block.size())
    {
        // Large pieces go to the stream as they are.
        if (!target.write(data, size))
            failed = true;
        return !failed;
    }
    std::memcpy(block.data(), data, size);
    used = size;
    return true;
}

void ZOutputBuffer::flush()
{
    if (zhandOver())
        target.flush();
}

juce::int64 ZOutputBuffer::getPosition()
{
    return target.getPosition() + (juce::int64) used;
}

bool ZOutputBuffer::setPosition(juce::int64 position)
{
    // Held bytes belong at the old position, so they go out before the move.
    return zhandOver() && target.setPosition(position);
}

bool ZOutputBuffer::Zfinish()
{
    return zhandOver();
}
