#pragma once
// A VA232 gateway on its own loopback address and the port standing in for 1500, for tests: it
// records every datagram that reaches it and answers each discovery probe with its reply.
#include "network/va232/ZVA232Service.h"

#include <juce_core/juce_core.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace ztest
{
inline constexpr int C_gatewayPort = 31500; // stands in for 1500

struct GatewayReply
{
    unsigned char mac[6] = {0x00, 0x1E, 0xC0, 0x12, 0x34, 0x56};
    unsigned char version = 0x12;
    unsigned char targetIP[4] = {10, 0, 0, 7};
    int targetPort = 4001;
    unsigned char ip[4] = {127, 0, 0, 5};
    int devicePort = 5001;
    unsigned char gateway[4] = {127, 0, 0, 254};
    unsigned char mode = 1;
    unsigned int baud = 115200;
    unsigned char parameter = 3;
    int id = 0x1234;
    unsigned char idType = 2;
    unsigned char mask[4] = {255, 255, 255, 0};

    std::vector<unsigned char> bytes() const
    {
        std::vector<unsigned char> b(35);
        std::memcpy(b.data(), mac, 6);
        b[6] = version;
        auto address = [&](int at, const unsigned char* a)
        {
            for (int i = 0; i < 4; ++i)
                b[(size_t) at + (size_t) i] = a[3 - i];
        };
        auto little = [&](int at, unsigned int value, int count)
        {
            for (int i = 0; i < count; ++i)
                b[(size_t) at + (size_t) i] = (unsigned char) (value >> (8 * i));
        };
        address(7, targetIP);
        little(11, (unsigned int) targetPort, 2);
        address(13, ip);
        little(17, (unsigned int) devicePort, 2);
        address(19, gateway);
        b[23] = mode;
        little(24, baud, 3);
        b[27] = parameter;
        little(28, (unsigned int) id, 2);
        b[30] = idType;
        address(31, mask);
        return b;
    }
};

class Gateway : private juce::Thread
{
public:
    Gateway(const juce::String& address, const GatewayReply& answer) : juce::Thread("test VA232 gateway"), reply(answer)
    {
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof(on));
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(C_gatewayPort);
        ::inet_pton(AF_INET, address.toRawUTF8(), &local.sin_addr);
        bound = ::bind(fd, (sockaddr*) &local, sizeof(local)) == 0;
        startThread();
    }
    ~Gateway() override
    {
        signalThreadShouldExit();
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stopFd, &one, sizeof(one));
        stopThread(2000);
        ::close(fd);
        ::close(stopFd);
    }
    struct Received
    {
        std::vector<unsigned char> bytes;
        int fromPort;
        double atMs;
    };
    std::vector<Received> received() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return got;
    }
    int probes() const
    {
        int n = 0;
        for (const auto& r : received())
            n += r.bytes.size() == 40 ? 1 : 0;
        return n;
    }
    bool bound = false;
    std::atomic<bool> answer{true};

private:
    void run() override
    {
        while (!threadShouldExit())
        {
            // Idle, it sleeps until a datagram comes or the stop wakes it (a real gateway costs the
            // computer nothing).
            pollfd p[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
            if (::poll(p, 2, -1) < 1 || (p[0].revents & POLLIN) == 0)
                continue;
            unsigned char buffer[2048];
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const ssize_t n = ::recvfrom(fd, buffer, sizeof(buffer), 0, (sockaddr*) &from, &length);
            if (n <= 0)
                continue;
            {
                std::lock_guard<std::mutex> lock(mutex);
                got.push_back({std::vector<unsigned char>(buffer, buffer + n), ntohs(from.sin_port),
                               juce::Time::getMillisecondCounterHiRes()});
            }
            const bool probe = n == 40 && std::memcmp(buffer, ZVA232Service::C_discoverRequest, 40) == 0;
            // A configuration naming this gateway: its serial settings answer the next probe.
            if (!probe && n == 40 && std::memcmp(buffer, reply.mac, 6) == 0)
            {
                std::lock_guard<std::mutex> lock(mutex);
                reply.mode = buffer[28];
                reply.baud = (unsigned int) buffer[29] | ((unsigned int) buffer[30] << 8) | ((unsigned int) buffer[31] << 16);
                reply.parameter = buffer[32];
            }
            if (probe && answer.load())
            {
                std::vector<unsigned char> bytes;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    bytes = reply.bytes();
                }
                ::sendto(fd, bytes.data(), bytes.size(), 0, (sockaddr*) &from, length);
            }
        }
    }
    int fd = -1;
    const int stopFd = ::eventfd(0, EFD_CLOEXEC);
    GatewayReply reply;
    mutable std::mutex mutex;
    std::vector<Received> got;
};

} // namespace ztest
