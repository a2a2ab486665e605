// Drives the network blocks' transport handlers with arbitrary chunks, connection reports and
// settings, with evaluation passes between: the TCP server block (connections made, removed,
// repeated and unknown; chunks on any connection ID, with sizes beyond their buffers), the UDP
// input/output block's datagrams and the TCP client block's messages of any transport. No
// endpoint opens (no ports or addresses are set); every received chunk must come out on Rx
// unchanged, in order, up to the queue's bound.
#include "ZFuzzByteReader.h"
#include "ZCTLEvaluationDriver.h"

#include "core/ZLogger.h"
#include "model/controllogic/ZCTLNetworkBlocks.h"
#include "network/transport/ZTCPServer.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace
{
struct Input : ZFuzzByteReader
{
    // A chunk of up to 1,024 bytes (its length from two bytes).
    juce::MemoryBlock chunk()
    {
        const size_t wanted = (size_t) ((byte() << 8) | byte()) % 1025;
        const size_t n = std::min(wanted, size - std::min(size, at));
        juce::MemoryBlock out(data + at, n);
        at += n;
        return out;
    }
};
} // namespace

extern "C" int zfuzz_network_block_handlers_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    Input in{{data, size}};
    ZCTLEvaluationDriver driver;
    auto* server = dynamic_cast<ZCTLBTCPIN_CComponent*>(driver.Zadd(800002));
    auto* udp = dynamic_cast<ZCTLBUDPIO_CComponent*>(driver.Zadd(800007));
    auto* client = dynamic_cast<ZCTLBTCPOUTCComponent*>(driver.Zadd(800004));
    if (server == nullptr || udp == nullptr || client == nullptr)
        return 0;
    ZCTLCompilableComponent* blocks[] = {server, udp, client};
    int tx[3];
    for (int i = 0; i < 3; ++i)
    {
        tx[i] = driver.ZfeedInput(*blocks[i], 0);
        driver.ZtapOutput(*blocks[i], 0);
    }
    driver.Zinitialise();

    std::vector<std::unique_ptr<ZTCPControllerProcessor>> processors;
    std::deque<juce::MemoryBlock> expected[3];
    auto check = [&]
    {
        // What a pass put on Rx is the oldest chunk still expected of that block.
        for (const auto& report : driver.lastReports)
            for (int i = 0; i < 3; ++i)
                if (report.first == ZCTLtargetString(*blocks[i], 1, 255)) // Rx of each block
                {
                    if (expected[i].empty() || ZCTLBytesKind::Ztext(expected[i].front()) != report.second)
                        abort();
                    expected[i].pop_front();
                }
    };
    auto queue = [&](int i, const juce::MemoryBlock& chunk)
    {
        if (chunk.getSize() > 0 && (int) expected[i].size() < ZCTLReceiveQueue::C_defaultMaximumChunks)
            expected[i].push_back(chunk);
    };

    while (in.more())
    {
        switch (in.byte() % 9)
        {
        case 0:
            processors.push_back(std::make_unique<ZTCPControllerProcessor>(nullptr, nullptr));
            server->ZtcpConnectionCreatedHandler(processors.back().get(), 0);
            break;
        case 1: // reported again, or removed (twice, or never made)
            if (!processors.empty())
            {
                auto* p = processors[(size_t) in.byte() % processors.size()].get();
                if (in.byte() % 2 == 0)
                    server->ZtcpConnectionCreatedHandler(p, 0);
                else
                    server->ZtcpConnectionRemovedHandler(p, 0);
            }
            break;
        case 2:
        {
            auto chunk = in.chunk();
            juce::MemoryBlock reply;
            unsigned int replySize = 7;
            unsigned char flag = 9;
            // A size beyond the chunk's own must not be read past.
            const unsigned int claimed = (unsigned int) chunk.getSize() + (unsigned int) (in.byte() % 3);
            server->ZtcpMessageHandler(in.byte() - 1, chunk, claimed, reply, &replySize, &flag);
            if (replySize != 0 || flag != 0)
                abort();
            queue(0, chunk);
            break;
        }
        case 3:
        {
            auto chunk = in.chunk();
            unsigned char flag = 9;
            udp->ZudpMessageHandler(chunk, (unsigned int) chunk.getSize(), &flag);
            queue(1, chunk);
            break;
        }
        case 4:
        {
            auto chunk = in.chunk();
            const int transport = in.byte() % 3;
            juce::String address("127.0.0.9");
            client->ZgenericMessageHandler((ZorvanControlTransportType) transport, address, 5, chunk.getData(),
                                           (unsigned int) chunk.getSize());
            if (transport == 0)
                queue(2, chunk);
            break;
        }
        case 5:
        {
            auto* block = blocks[in.byte() % 3];
            const juce::uint8 channel = (juce::uint8) in.byte(), param = (juce::uint8) in.byte();
            const auto text = in.chunk();
            driver.ZdeliverFromNetwork(*block, channel, 0, param, text.toString());
            break;
        }
        case 6:
            driver.Zset<ZCTLBytesKind>(tx[in.byte() % 3], in.chunk());
            break;
        default:
            driver.Zpass();
            check();
            break;
        }
    }
    while (server->ZgetQueuedCount() + udp->ZgetQueuedCount() + client->ZgetQueuedCount() > 0)
    {
        driver.Zpass();
        check();
    }
    for (auto& q : expected)
        if (!q.empty())
            abort();
    driver.Zcleanup();
    return 0;
}
