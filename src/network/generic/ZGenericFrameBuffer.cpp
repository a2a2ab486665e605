#include "network/generic/ZGenericFrameBuffer.h"

#include <cstring>

bool ZGenericFrameBuffer::ZisFramed(int frameType)
{
    return frameType == Z_START_STOP_BYTE || frameType == Z_STOP_BYTE_ONLY || frameType == Z_USE_IP_FRAME;
}

int ZGenericFrameBuffer::zfind(const juce::MemoryBlock& bytes, int from) const
{
    const int n = (int) bytes.getSize();
    const auto* b = static_cast<const unsigned char*>(bytes.getData());
    for (int i = juce::jmax(0, from); i + n <= count; ++i)
        if (std::memcmp(data + i, b, (size_t) n) == 0)
            return i;
    return -1;
}

void ZGenericFrameBuffer::zdrop(int n)
{
    n = juce::jlimit(0, count, n);
    std::memmove(data, data + n, (size_t) (count - n));
    count -= n;
}

void ZGenericFrameBuffer::zkeepTail(int keep)
{
    zdrop(count - juce::jlimit(0, count, keep));
}

ZGenericFrameBuffer::ZResult ZGenericFrameBuffer::ZextractMessage(const ZGenericProtocolDescription& d,
                                                                  unsigned char* message, int& length)
{
    length = 0;
    const juce::MemoryBlock& start = d.startBytes;
    const juce::MemoryBlock& stop = d.stopBytes;
    const int startSize = (int) start.getSize(), stopSize = (int) stop.getSize();
    int frameType = d.frameType;
    // Without stop bytes nothing ends a message: every read is one. Without start bytes one begins anywhere.
    if ((frameType == Z_START_STOP_BYTE || frameType == Z_STOP_BYTE_ONLY) && stopSize == 0)
        frameType = Z_USE_IP_FRAME;
    if (frameType == Z_START_STOP_BYTE && startSize == 0)
        frameType = Z_STOP_BYTE_ONLY;
    // A message keeps the first stop byte. With stop bytes only, the rest of a longer stop sequence goes with
    // it, or it would begin the next message; with start bytes the next start search passes over it.
    const int stopConsumed = frameType == Z_STOP_BYTE_ONLY ? stopSize : 1;

    if (discarding && frameType != Z_USE_IP_FRAME)
    {
        const int end = zfind(stop, 0);
        if (end < 0)
        {
            zkeepTail(stopSize - 1);
            return Z_NEED_MORE;
        }
        zdrop(end + stopConsumed);
        discarding = false;
    }
    discarding = false;

    switch (frameType)
    {
    case Z_USE_IP_FRAME:
        if (count == 0)
            return Z_NEED_MORE;
        std::memcpy(message, data, (size_t) count);
        length = count;
        count = 0;
        return Z_MESSAGE;
    case Z_START_STOP_BYTE:
    case Z_STOP_BYTE_ONLY:
    {
        int first = 0;
        if (frameType == Z_START_STOP_BYTE)
        {
            first = zfind(start, 0);
            if (first < 0)
            {
                zkeepTail(startSize - 1);
                return Z_NEED_MORE;
            }
            zdrop(first);
            first = 0;
        }
        const int end = zfind(stop, first + (frameType == Z_START_STOP_BYTE ? startSize : 0));
        if (end < 0)
        {
            if (count < C_size)
                return Z_NEED_MORE;
            // A full buffer without the end: the message cannot fit. Drop it up to its stop bytes.
            zkeepTail(stopSize - 1);
            discarding = true;
            return Z_TOO_LONG;
        }
        length = end - first + 1;
        std::memcpy(message, data + first, (size_t) length);
        zdrop(end + stopConsumed);
        return Z_MESSAGE;
    }
    default:
        count = 0;
        return Z_NEED_MORE;
    }
}
