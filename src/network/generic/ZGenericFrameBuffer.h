#pragma once
// The receive buffer of a generic connection or UDP server, cut into messages by the protocol's framing:
// start and stop bytes, stop bytes only, or one network read per message.
#include "definitions/generic/ZGenericProtocolDescription.h"

class ZGenericFrameBuffer
{
public:
    static constexpr int C_size = 1024;

    enum ZResult
    {
        Z_NEED_MORE = 0, // no whole message yet; the bytes stay
        Z_MESSAGE = 1,   // a message was copied out
        Z_TOO_LONG = -1  // a message longer than the buffer was dropped
    };

    // Whether the frame type has a framing here (1, 2 and 4).
    static bool ZisFramed(int frameType);

    unsigned char* ZgetWritePointer() { return data + count; }
    int ZgetFreeSpace() const { return C_size - count; }
    void ZcommitWritten(int n) { count = juce::jlimit(0, C_size, count + n); }
    int ZgetCount() const { return count; }
    void Zclear()
    {
        count = 0;
        discarding = false;
    }

    // Cuts the next message out of the buffer into message (C_size bytes) with its length. Frame types 1 and
    // 2 keep a partial message; type 4 takes everything held. A message that cannot fit is dropped up to its
    // stop bytes, which may still have to arrive.
    ZResult ZextractMessage(const ZGenericProtocolDescription& description, unsigned char* message, int& length);

private:
    // First occurrence of the bytes at or after from; -1 when absent.
    int zfind(const juce::MemoryBlock& bytes, int from) const;
    void zdrop(int n);
    // Keeps only the last keep bytes (a sequence may have begun there).
    void zkeepTail(int keep);

    unsigned char data[C_size];
    int count = 0;
    bool discarding = false;
};
