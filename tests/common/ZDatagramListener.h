#pragma once
// A UDP socket bound to an address and port for stand-ins, each datagram handed to heard() on a
// thread of its own that sleeps until one comes or the stop wakes it. A derived class starts the
// thread last in its constructor and stops it first in its destructor.
#include <juce_core/juce_core.h>

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace ztest
{
class DatagramListener : private juce::Thread
{
public:
    DatagramListener(const char* name, const juce::String& address, int port, bool reuseAddress = false)
        : juce::Thread(name)
    {
        const int on = 1;
        if (reuseAddress)
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof(on));
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons((uint16_t) port);
        ::inet_pton(AF_INET, address.toRawUTF8(), &local.sin_addr);
        bound = ::bind(fd, (sockaddr*) &local, sizeof(local)) == 0;
    }
    ~DatagramListener() override
    {
        stopListening();
        ::close(fd);
        ::close(stopFd);
    }
    bool bound = false;

protected:
    virtual void heard(const unsigned char* bytes, int size, const sockaddr_in& from, socklen_t length) = 0;
    void startListening() { startThread(); }
    void stopListening()
    {
        signalThreadShouldExit();
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stopFd, &one, sizeof(one));
        stopThread(2000);
    }
    void sendTo(const std::vector<unsigned char>& bytes, const sockaddr_in& to, socklen_t length)
    {
        ::sendto(fd, bytes.data(), bytes.size(), 0, (const sockaddr*) &to, length);
    }

private:
    void run() override
    {
        while (!threadShouldExit())
        {
            pollfd p[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
            if (::poll(p, 2, -1) < 1 || (p[0].revents & POLLIN) == 0)
                continue;
            unsigned char buffer[2048];
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const auto n = ::recvfrom(fd, buffer, sizeof(buffer), 0, (sockaddr*) &from, &length);
            if (n > 0)
                heard(buffer, (int) n, from, length);
        }
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int stopFd = ::eventfd(0, EFD_CLOEXEC);
};
} // namespace ztest
