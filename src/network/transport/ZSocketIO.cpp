/*
 * Moves bytes over JUCE stream and datagram sockets and turns the outcome of waiting, reading and
 * sending into a few plain return values. Stream writes all end in zsend, which makes a single
 * send; ZwriteAll loops over it until a message is out, and ZsendWithRetries wraps that loop in
 * attempts with reconnects between them. Datagram writes go through the JUCE socket instead. The
 * one piece of state kept between calls is the sent hook, an atomic pointer. Options that affect a
 * datagram port are set before the bind.
 */
#include "network/transport/ZSocketIO.h"

#include "core/ZLogger.h"
#include "network/transport/ZNetworkSeams.h"

#include <atomic>
#include <cerrno>
#include <sys/socket.h>

namespace ZSocketIO
{
int ZreadSome(juce::StreamingSocket& socket, void* buffer, int maxBytes, int waitMs)
{
    if (!socket.isConnected())
        return ZreadClosed;
    // The wait comes first because the read below is told not to block until the buffer is full:
    // with 10 bytes waiting and maxBytes at 4096, it returns 10.
    const int ready = socket.waitUntilReady(true, waitMs);
    // A failed wait counts as closed only if the socket no longer reports itself connected;
    // otherwise the caller sees a quiet period and may call again.
    if (ready < 0)
        return socket.isConnected() ? ZreadNothing : ZreadClosed;
    if (ready == 0)
        return ZreadNothing;
    const int n = socket.read(buffer, maxBytes, false);
    // Readable with nothing to read: the peer has closed its side.
    return n > 0 ? n : ZreadClosed;
}

int ZreadSome(juce::StreamingSocket& socket, void* buffer, int maxBytes, int waitMs, const ZStopWake& wake)
{
    if (!socket.isConnected())
        return ZreadClosed;
    // Only the wait differs from the other overload. The result does not tell a raised wake from a
    // quiet socket, so the caller checks its own stop condition.
    const int ready = wake.ZwaitForSocket(socket.getRawSocketHandle(), true, waitMs);
    if (ready < 0)
        return socket.isConnected() ? ZreadNothing : ZreadClosed;
    if (ready == 0)
        return ZreadNothing;
    const int n = socket.read(buffer, maxBytes, false);
    // Readable with nothing to read: the peer has closed its side.
    return n > 0 ? n : ZreadClosed;
}

namespace
{
// Relaxed order covers the pointer alone: data a hook relies on needs its own synchronisation, and
// a send on another thread may still call the old hook just after a change.
std::atomic<ZSentHook> sentHook{nullptr};

// One send; 0 when it would block (dontWait) or was interrupted, -1 on failure.
int zsend(juce::StreamingSocket& socket, const void* data, int size, bool dontWait)
{
    if (!socket.isConnected() || socket.getRawSocketHandle() < 0)
        return -1;
    // Without MSG_NOSIGNAL a send to a closed peer would raise SIGPIPE, which ends the process by
    // default; with it the send fails and becomes -1.
    const int flags = MSG_NOSIGNAL | (dontWait ? MSG_DONTWAIT : 0);
    const auto n = ::send(socket.getRawSocketHandle(), data, (size_t) size, flags);
    // errno is read straight after the send, before another call can overwrite it. These three
    // values mean no byte was taken though the connection may still be good, hence 0 rather than
    // -1.
    if (n < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    if (const auto hook = sentHook.load(std::memory_order_relaxed); hook != nullptr && n > 0)
        hook(data, (int) n);
    return (int) n;
}
} // namespace

void ZsetSentHook(ZSentHook hook)
{
    sentHook.store(hook, std::memory_order_relaxed);
}

int ZwriteOnce(juce::StreamingSocket& socket, const void* data, int size)
{
    // This send may block until the socket has room. It can still return 0 when a signal
    // interrupts it, or less than size, so the caller has to carry on from the count returned.
    return zsend(socket, data, size, false);
}

// With 1000 bytes, a first send taking 600 moves straight on to the other 400; if that send
// returns 0, the loop waits for room and then sends the same 400 again from offset 600.
bool ZwriteAll(juce::StreamingSocket& socket, const void* data, int size, int waitMs, int& lastResult)
{
    lastResult = 0;
    int written = 0;
    // Sent at once while the socket takes bytes; waited for only when it would block.
    bool wait = false;
    while (written < size)
    {
        if (!socket.isConnected())
            return false;
        bool dontWait = true;
        if (wait)
        {
            // waitMs bounds each wait, not the whole write, so a slow peer can hold the caller
            // longer than waitMs in total. On a time-out here lastResult is 0, against -1 after a
            // failed send.
            const int ready = socket.waitUntilReady(false, waitMs);
            if (ready == 0)
                return false;
            dontWait = ready > 0; // a failed wait leaves the send to block, as the socket does
        }
        lastResult = zsend(socket, static_cast<const char*>(data) + written, size - written, dontWait);
        if (lastResult < 0)
            return false;
        wait = lastResult == 0;
        written += lastResult;
    }
    return true;
}

bool ZwriteAll(juce::StreamingSocket& socket, const void* data, int size, int waitMs)
{
    int lastResult = 0;
    return ZwriteAll(socket, data, size, waitMs, lastResult);
}

bool ZwriteDatagram(juce::DatagramSocket& socket, const juce::String& address, int port, const void* data,
                    unsigned int size, int waitMs, int& lastResult, bool& exception)
{
    lastResult = 0;
    exception = false;
    try
    {
        // The offset into data is size minus remaining, so it starts at 0 and grows with what was
        // written. A size of 0 skips the loop and returns true with nothing sent.
        for (unsigned int remaining = size; remaining > 0;)
        {
            if (socket.getRawSocketHandle() >= 0 && socket.waitUntilReady(false, waitMs) == 0)
                return false; // a wait error does not stop the write
            lastResult =
                socket.write(address, port, static_cast<const char*>(data) + (size - remaining), (int) remaining);
            if (lastResult < 0)
                return false;
            remaining -= (unsigned int) lastResult;
        }
        return true;
    }
    catch (...)
    {
        exception = true;
        return false;
    }
}

bool ZsendWithRetries(const char* className, std::unique_ptr<juce::StreamingSocket>& socket,
                      const juce::String& address, int port, const void* data, unsigned int size,
                      const std::function<void()>& dropSocket)
{
    const auto& times = ZNetworkTime::Zget();
    const juce::String prefix = juce::String(className) + "->ZsendMessage: ";
    const juce::String peer = address + ":" + juce::String(port);
    int lastResult = 0;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        bool ok = false;
        bool exception = false;
        try
        {
            // An empty message succeeds without a look at the socket, even a null one. A null
            // socket with bytes to send fails the attempt and leaves lastResult as it was.
            ok =
                size == 0 || (socket != nullptr && ZwriteAll(*socket, data, (int) size, times.writeWaitMs, lastResult));
        }
        catch (...)
        {
            exception = true;
        }
        if (ok)
        {
            if (ZLogger::C_networkCapture.load())
                ZLogger::ZnetworkCapture(address, port, attempt == 0 ? ZCAPTURE_SEND : ZCAPTURE_RESEND,
                                         static_cast<const unsigned char*>(data), size);
            return true;
        }
        ZLogger::Zlog(ZLOG_ERROR, prefix + (exception ? "Exception" : "Error") + " writing TCP message to " + peer +
                                      " : error =" + juce::String(lastResult) + ". Retry " + juce::String(2 - attempt) +
                                      "...");
        // A socket that still reports itself connected is kept for the next attempt. ZmayConnect
        // is asked first, so an address it refuses is not dialled.
        if (socket != nullptr && !socket->isConnected() &&
            !(ZNetworkEnvironment::ZmayConnect(address) && socket->connect(address, port, ZNetworkTime::ZconnectMs())))
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          prefix + "Cannot form connection to remote host " + peer + ". Abort message sent");
            // dropSocket can run here and again after the loop, so it must bear repeated calls. If
            // it empties socket, the remaining attempts fail at the null check without reaching
            // the network.
            dropSocket();
        }
    }
    dropSocket();
    ZLogger::Zlog(ZLOG_ERROR,
                  prefix + "All retry failed writing TCP message to " + peer + ". Inactivating the connection.");
    return false;
}

bool Zconnect(std::unique_ptr<juce::StreamingSocket>& socket, const juce::String& address, int port, const char* who,
              bool* cutShort)
{
    // Whatever socket held before is destroyed here, even if the connect below then fails.
    socket = std::make_unique<juce::StreamingSocket>();
    const int connectMs = ZNetworkTime::ZconnectMs();
    const auto started = juce::Time::getMillisecondCounter();
    if (cutShort != nullptr)
        *cutShort = false;
    if (ZNetworkEnvironment::ZmayConnect(address) && socket->connect(address, port, connectMs))
        return true;
    // The counter is unsigned, so the difference stays right when it wraps during the connect. An
    // address refused by ZmayConnect comes through here too, with almost no time elapsed.
    const bool ranOut = ZNetworkTime::ZnoteShortWaitRanOut((int) (juce::Time::getMillisecondCounter() - started));
    if (cutShort != nullptr)
        *cutShort = ranOut;
    ZLogger::Zlog(ZLOG_ERROR,
                  juce::String(who) + ": Cannot form connection to remore host " + address + ":" + juce::String(port));
    socket.reset();
    return false;
}

bool ZsetReusePort(juce::DatagramSocket& socket)
{
    const int handle = socket.getRawSocketHandle();
    if (handle < 0)
        return false;
    const int on = 1;
    return ::setsockopt(handle, SOL_SOCKET, SO_REUSEPORT, &on, sizeof(on)) == 0;
}

bool ZbindDatagram(juce::DatagramSocket& socket, int port, const juce::String& address)
{
    const int handle = socket.getRawSocketHandle();
    if (handle < 0)
        return false;
    // Both branches must finish before bindToPort, since the options decide how the port is
    // claimed. A failed option gives up the bind rather than binding with the wrong sharing.
    if (port != 0)
    {
        if (!ZsetReusePort(socket))
            return false;
    }
    else
    {
        // The framework makes every datagram socket reuse its address, which would share a chosen port too.
        const int off = 0;
        if (::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &off, sizeof(off)) != 0)
            return false;
    }
    return socket.bindToPort(port, address);
}

int ZsetReceiveBuffer(juce::DatagramSocket& socket, int bytes)
{
    const int handle = socket.getRawSocketHandle();
    if (handle < 0)
        return -1;
    (void) ::setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes));
    // The set call's result is ignored because the size is read back here. On Linux the value read
    // can differ from the request: the kernel doubles it for its own bookkeeping and caps it at a
    // system limit, so 65536 may read back as 131072.
    int held = -1;
    socklen_t length = sizeof(held);
    return ::getsockopt(handle, SOL_SOCKET, SO_RCVBUF, &held, &length) == 0 ? held : -1;
}
} // namespace ZSocketIO
