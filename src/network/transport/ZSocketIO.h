#pragma once
// Socket steps shared by the transports: writes that never raise SIGPIPE, port reuse, reads
// that tell a closed peer from a quiet one.
#include <juce_core/juce_core.h>

namespace ZSocketIO
{
// Result of waiting for and reading what a stream socket holds.
enum ZReadResult : int
{
    ZreadNothing = 0, // nothing arrived within the wait
    ZreadClosed = -1  // the peer closed the connection, or the socket failed
};

// Waits up to waitMs for data and reads at most maxBytes without blocking. Returns the
// count read (> 0), ZreadNothing, or ZreadClosed (also for readable-with-no-bytes).
int ZreadSome(juce::StreamingSocket& socket, void* buffer, int maxBytes, int waitMs);

// Writes every byte, waiting up to waitMs each time for the socket to take data; false on a
// time-out, a failed write or a closed socket. Sets lastResult to the last write's result.
bool ZwriteAll(juce::StreamingSocket& socket, const void* data, int size, int waitMs, int& lastResult);
bool ZwriteAll(juce::StreamingSocket& socket, const void* data, int size, int waitMs);

// One write of up to size bytes, without SIGPIPE; -1 on failure.
int ZwriteOnce(juce::StreamingSocket& socket, const void* data, int size);

// Sets SO_REUSEPORT on the socket; call before binding.
bool ZsetReusePort(juce::DatagramSocket& socket);

// Discards whatever is waiting on the socket without waiting; calls onChunk for each full
// chunk of chunkSize bytes read.
template <typename OnChunk>
void ZflushInput(juce::StreamingSocket& socket, int chunkSize, OnChunk&& onChunk)
{
    juce::HeapBlock<char> scratch((size_t) chunkSize);
    while (socket.isConnected() && socket.waitUntilReady(true, 0) == 1)
    {
        const int n = socket.read(scratch, chunkSize, false);
        if (n == chunkSize)
            onChunk(scratch.getData(), n);
        if (n < chunkSize)
            break;
    }
}
} // namespace ZSocketIO
