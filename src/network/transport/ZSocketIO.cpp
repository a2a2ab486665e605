#include "network/transport/ZSocketIO.h"

#include <cerrno>
#include <sys/socket.h>

namespace ZSocketIO
{
int ZreadSome(juce::StreamingSocket& socket, void* buffer, int maxBytes, int waitMs)
{
    if (!socket.isConnected())
        return ZreadClosed;
    const int ready = socket.waitUntilReady(true, waitMs);
    if (ready < 0)
        return socket.isConnected() ? ZreadNothing : ZreadClosed;
    if (ready == 0)
        return ZreadNothing;
    const int n = socket.read(buffer, maxBytes, false);
    // Readable with nothing to read: the peer has closed its side.
    return n > 0 ? n : ZreadClosed;
}

int ZwriteOnce(juce::StreamingSocket& socket, const void* data, int size)
{
    if (!socket.isConnected() || socket.getRawSocketHandle() < 0)
        return -1;
    const auto n = ::send(socket.getRawSocketHandle(), data, (size_t) size, MSG_NOSIGNAL);
    if (n < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    return (int) n;
}

bool ZwriteAll(juce::StreamingSocket& socket, const void* data, int size, int waitMs, int& lastResult)
{
    lastResult = 0;
    int written = 0;
    while (written < size)
    {
        if (!socket.isConnected())
            return false;
        if (socket.waitUntilReady(false, waitMs) == 0)
            return false;
        lastResult = ZwriteOnce(socket, static_cast<const char*>(data) + written, size - written);
        if (lastResult < 0)
            return false;
        written += lastResult;
    }
    return true;
}

bool ZwriteAll(juce::StreamingSocket& socket, const void* data, int size, int waitMs)
{
    int lastResult = 0;
    return ZwriteAll(socket, data, size, waitMs, lastResult);
}

bool ZsetReusePort(juce::DatagramSocket& socket)
{
    const int handle = socket.getRawSocketHandle();
    if (handle < 0)
        return false;
    const int on = 1;
    return ::setsockopt(handle, SOL_SOCKET, SO_REUSEPORT, &on, sizeof(on)) == 0;
}
} // namespace ZSocketIO
