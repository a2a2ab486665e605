// Generic-protocol devices while many configured hosts on loopback addresses of their own are
// silent: half never complete a connection (their port's queue is full), half take it and never
// answer. Once their refused-peer pause ends, the genuine device still gets its periodic
// messages at their pace, and the service stops promptly.
#include "ZGenericTestPeer.h"
#include "ZMachinePace.h"

#include "network/generic/ZGenericDSPService.h"
#include "network/generic/ZGenericTimes.h"
#include "network/transport/ZNetworkSeams.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace zgenericsilent
{
using zgeneric::Bytes;

constexpr int C_pollLimitMs = 6000; // two polls are due in 2 s; room for a loaded sanitizer run
constexpr int C_stopLimitMs = 2000;

int elapsedSince(juce::uint32 start)
{
    return (int) (juce::Time::getMillisecondCounter() - start);
}

// A TCP device: "HI\r" on connecting, "P\r" every second.
juce::String attributes(int port)
{
    return "TRANSPORT=\"0\" REMOTE_PORT=\"" + juce::String(port) +
           "\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\" STOP_BYTES=\"0D\"";
}
const char* const C_children = "<MSG ID=\"5\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"3\" DEFINED_V=\"48 49 0D\"/></MSG>"
                               "<MSG ID=\"6\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"2\" DEFINED_V=\"50 0D\"/></MSG>"
                               "<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"5\"/></TCP_START_MESSAGE>"
                               "<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"6\" PERIODIC_TIME=\"1000\"/>"
                               "</TCP_PERIODIC_MESSAGE>";

int occurrences(const Bytes& haystack, const Bytes& needle)
{
    int n = 0;
    for (size_t i = 0; i + needle.size() <= haystack.size(); ++i)
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + (long) i))
            ++n;
    return n;
}

// A listening port whose queue is full: a connect to it is never completed.
struct FullQueue
{
    explicit FullQueue(const juce::String& address)
    {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, address.toRawUTF8(), &local.sin_addr);
        socklen_t length = sizeof(local);
        ok = listener >= 0 && ::bind(listener, (sockaddr*) &local, sizeof(local)) == 0 && ::listen(listener, 0) == 0 &&
             ::getsockname(listener, (sockaddr*) &local, &length) == 0;
        port = ntohs(local.sin_port);
        // The one place in the queue is taken; the next connect stays unanswered.
        ok = ok && connectWithin(filler, local, 2000) && !connectWithin(probe, local, 200);
    }
    ~FullQueue()
    {
        for (int fd : {listener, filler, probe})
            if (fd >= 0)
                ::close(fd);
    }
    static bool connectWithin(int fd, const sockaddr_in& to, int ms)
    {
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        if (::connect(fd, (const sockaddr*) &to, sizeof(to)) == 0)
            return true;
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof(error);
        return errno == EINPROGRESS && ::poll(&p, 1, ms) == 1 &&
               ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    bool ok = false;
};

class ZGenericSilentHostsTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ZGenericDSPService::ZstartService();
        service = ZGenericDSPService::ZgetInstance();
        ASSERT_NE(service, nullptr);
    }
    void TearDown() override
    {
        ZGenericDSPService::ZstopService();
        ZGenericTime::Zrestore();
    }
    const ZGenericProtocolDescription* describe(int port)
    {
        kept.push_back(zgeneric::protocol(attributes(port), C_children));
        return kept.back().get();
    }
    std::vector<std::shared_ptr<ZGenericProtocolDescription>> kept;
    ZGenericDSPService* service = nullptr;
};
} // namespace zgenericsilent

using zgenericsilent::ZGenericSilentHostsTest;

// Product times: a pass every 200 ms, a 3 s connect limit, a refused host left alone 30 ticks.
TEST_P(ZGenericSilentHostsTest, GenuineDeviceIsServedWhateverTheNumberOfSilentHosts)
{
    namespace z = zgenericsilent;
    const int hosts = GetParam();
    std::vector<std::unique_ptr<z::FullQueue>> unanswering;
    std::vector<std::unique_ptr<zgeneric::TCPPeer>> mute;
    std::vector<std::pair<juce::String, const ZGenericProtocolDescription*>> silent;
    for (int i = 0; i < hosts; ++i)
    {
        const juce::String host = "127.0.0." + juce::String(200 + i);
        if (i % 2 == 0)
        {
            unanswering.push_back(std::make_unique<z::FullQueue>(host));
            ASSERT_TRUE(unanswering.back()->ok) << host;
            silent.emplace_back(host, describe(unanswering.back()->port));
        }
        else
        {
            mute.push_back(std::make_unique<zgeneric::TCPPeer>(host));
            ASSERT_TRUE(mute.back()->ok) << host;
            silent.emplace_back(host, describe(mute.back()->port));
        }
    }
    // Configured side by side (each registration waits for its own connect).
    std::vector<std::thread> registering;
    for (const auto& [host, description] : silent)
        registering.emplace_back(
            [this, host = host, description = description]
            {
                juce::String error;
                service->ZregisterGenericProtocolProcessing(host, description, nullptr, error);
            });
    for (auto& thread : registering)
        thread.join();

    zgeneric::TCPPeer genuine("127.0.0.250");
    ASSERT_TRUE(genuine.ok);
    juce::String error;
    ASSERT_TRUE(service->ZregisterGenericProtocolProcessing(genuine.host, describe(genuine.port), nullptr, error))
        << error;
    ASSERT_TRUE(zgeneric::eventually([&] { return z::occurrences(genuine.received(0), zgeneric::text("HI\r")) == 1; }));

    // The refused-peer pause of the unanswering hosts runs out.
    const auto pausing = [&]
    {
        for (const auto& [host, description] : silent)
            if (service->tcpClient->ZisBackingOff(host, description->remotePort))
                return true;
        return false;
    };
    ASSERT_TRUE(pausing());
    ASSERT_TRUE(zgeneric::eventually(
        [&]
        {
            service->tcpClient->ZtimerCallback();
            return !pausing();
        },
        10000));
    const auto polls = [&] { return z::occurrences(genuine.received(0), zgeneric::text("P\r")); };
    const int before = polls();
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_TRUE(zgeneric::eventually([&] { return polls() >= before + 2; }, z::C_pollLimitMs))
        << "polls after " << z::elapsedSince(start) << " ms: " << polls() - before;
    RecordProperty("two_polls_ms", z::elapsedSince(start));
    EXPECT_EQ(genuine.connectionCount(), 1);

    const auto stopStart = juce::Time::getMillisecondCounter();
    ZGenericDSPService::ZstopService();
    const auto elapsedMs = z::elapsedSince(stopStart);
    EXPECT_LT(elapsedMs, ztest::ZatPace(z::C_stopLimitMs));
    RecordProperty("stopped_ms", z::elapsedSince(stopStart));
}

INSTANTIATE_TEST_SUITE_P(Hosts, ZGenericSilentHostsTest, ::testing::Values(1, 4, 8, 20));
