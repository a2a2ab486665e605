/*
 * Incoming datagrams reach heard(), which logs each one before deciding what to do with it. A
 * 40-byte configuration that starts with the reply's mac changes the stored serial settings, and a
 * discovery probe is answered with the 35 bytes built by GatewayReply::bytes(). One mutex guards
 * both the log and the changeable reply, so a test can read the log while datagrams arrive.
 */
#pragma once
// A VA232 gateway on its own loopback address and the port standing in for 1500, for tests: it
// records every datagram that reaches it and answers each discovery probe with its reply; idle,
// it costs the computer nothing.
#include "ZDatagramListener.h"
#include "network/va232/ZVA232Service.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstring>
#include <mutex>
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
        // Low byte first, whatever the host's byte order; bits above count bytes are dropped. Port
        // 4001 (0x0FA1) becomes A1 0F, and 115200 in three bytes becomes 00 C2 01.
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

class Gateway : public DatagramListener
{
public:
    Gateway(const juce::String& address, const GatewayReply& answer, int port = C_gatewayPort)
        : DatagramListener("test VA232 gateway", address, port), reply(answer)
    {
        // Started in the body, once reply, mutex and got exist, because heard() uses all three.
        startListening();
    }
    // Must stop here, before the members that heard() uses are destroyed.
    ~Gateway() override { stopListening(); }
    struct Received
    {
        std::vector<unsigned char> bytes;
        int fromPort;
        double atMs;
    };
    // Returns a copy made under the lock, so the caller can walk it while got grows.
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
    // When false, probes are still logged but get no reply, which lets a test play a silent
    // gateway.
    std::atomic<bool> answer{true};

private:
    void heard(const unsigned char* buffer, int n, const sockaddr_in& from, socklen_t length) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            got.push_back({std::vector<unsigned char>(buffer, buffer + n), ntohs(from.sin_port),
                           juce::Time::getMillisecondCounterHiRes()});
        }
        // The length test comes first, so memcmp never reads past a short datagram.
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
                // The lock covers only building the bytes and is released before sending.
                std::lock_guard<std::mutex> lock(mutex);
                bytes = reply.bytes();
            }
            sendTo(bytes, from, length);
        }
    }
    GatewayReply reply;
    mutable std::mutex mutex;
    std::vector<Received> got;
};

} // namespace ztest
