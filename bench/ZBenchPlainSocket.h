#pragma once
// Plain blocking loopback connections for the network floors: none of the program's transport.
#include <juce_core/juce_core.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace zbench
{
// A blocking TCP connection to address:port with Nagle off; -1 when it cannot be made.
inline int ZplainConnect(const juce::String& address, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons((uint16_t) port);
    ::inet_pton(AF_INET, address.toRawUTF8(), &to.sin_addr);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to the end (a CR) of one reply.
inline bool ZplainReadReply(int fd)
{
    char reply[1024];
    for (;;)
    {
        const auto n = ::recv(fd, reply, sizeof(reply), 0);
        if (n <= 0)
            return false;
        if (std::memchr(reply, '\r', (size_t) n) != nullptr)
            return true;
    }
}
} // namespace zbench
