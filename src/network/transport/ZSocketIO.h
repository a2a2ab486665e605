#pragma once
// Socket steps shared by the transports: writes that never raise SIGPIPE, port reuse, reads
// that tell a closed peer from a quiet one.
#include <juce_core/juce_core.h>
#include "core/ZThreadStop.h"

#include <functional>
#include <memory>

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
// The same, the wait ending at once (ZreadNothing) when wake is raised.
int ZreadSome(juce::StreamingSocket& socket, void* buffer, int maxBytes, int waitMs, const ZStopWake& wake);

// Writes every byte, waiting up to waitMs each time for the socket to take data; false on a
// time-out, a failed write or a closed socket. Sets lastResult to the last write's result.
bool ZwriteAll(juce::StreamingSocket& socket, const void* data, int size, int waitMs, int& lastResult);
bool ZwriteAll(juce::StreamingSocket& socket, const void* data, int size, int waitMs);

// One write of up to size bytes, without SIGPIPE; -1 on failure.
int ZwriteOnce(juce::StreamingSocket& socket, const void* data, int size);

// Called on the sending thread right after each stream send returned bytes (tests and benches
// time what leaves the socket); null, the default, calls nothing.
using ZSentHook = void (*)(const void* data, int sent);
void ZsetSentHook(ZSentHook hook);

// Writes one datagram to address:port, waiting up to waitMs each time for the socket to take
// data; true when every byte went out. exception tells a failure by exception from others.
bool ZwriteDatagram(juce::DatagramSocket& socket, const juce::String& address, int port, const void* data,
                    unsigned int size, int waitMs, int& lastResult, bool& exception);

// The send of a cached TCP connection: up to three attempts, each writing the whole message,
// with a reconnect between them when the socket has dropped. Logs as className; records the
// bytes in the network capture. When it gives up, dropSocket is called. True when written.
bool ZsendWithRetries(const char* className, std::unique_ptr<juce::StreamingSocket>& socket,
                      const juce::String& address, int port, const void* data, unsigned int size,
                      const std::function<void()>& dropSocket);

// Waits until no connection of the map is in use (each checked under lock), then deletes them.
template <typename Map>
void ZdeleteWhenUnused(juce::CriticalSection& lock, Map& connections, int pollMs)
{
    const double start = juce::Time::getMillisecondCounterHiRes();
    for (;;)
    {
        {
            const juce::ScopedLock sl(lock);
            bool inUse = false;
            for (const auto& entry : connections)
                inUse = inUse || entry.second->useCount.load() > 0;
            if (!inUse)
            {
                connections.clear();
                return;
            }
        }
        ZThreadStop::ZpauseBeforeLookingAgain(start, pollMs);
    }
}

// One tick of a refusal table: every count goes down by one; a key at 1 or less is let go.
template <typename Map>
void ZcountDownRefusals(Map& refusals)
{
    for (auto it = refusals.begin(); it != refusals.end();)
        it = it->second <= 1 ? refusals.erase(it) : (--it->second, std::next(it));
}

// Opens socket to address:port within the connect time-out (refused outside loopback under a
// test environment); on failure logs "<who>: Cannot form connection to remore host ..." and
// leaves socket null, and cutShort (when given) tells whether it gave up at a short wait's bound
// (ZNetworkTime::ZShortWait) rather than being refused or running out of its own time.
bool Zconnect(std::unique_ptr<juce::StreamingSocket>& socket, const juce::String& address, int port, const char* who,
              bool* cutShort = nullptr);

// Sets SO_REUSEPORT on the socket; call before binding.
bool ZsetReusePort(juce::DatagramSocket& socket);

// Binds the socket to port on address (every address when empty). A given port is bound with
// SO_REUSEPORT, so the program's sockets may share it; port 0 is bound without port or address
// reuse, so the system gives a port no other socket holds: a shared system-chosen port would
// send one socket's datagrams to the other.
bool ZbindDatagram(juce::DatagramSocket& socket, int port, const juce::String& address);

// Asks for a receive buffer of the given size (the system may give less); the size the socket
// holds afterwards, or -1.
int ZsetReceiveBuffer(juce::DatagramSocket& socket, int bytes);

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
