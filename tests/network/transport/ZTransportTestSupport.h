#pragma once
// Helpers of the transport tests: shortened times, hand ticks, and loopback peers, each on its
// own 127.0.0.x address.
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZSocketIO.h"

#include <juce_core/juce_core.h>

#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <vector>

namespace ztest
{
// Replaces the network times while it lives.
struct ScopedNetworkTimes
{
    explicit ScopedNetworkTimes(const ZNetworkTimes& times) { ZNetworkTime::Zset(times); }
    ~ScopedNetworkTimes() { ZNetworkTime::Zrestore(); }
};

// Short times that keep tests quick.
inline ZNetworkTimes quickTimes()
{
    ZNetworkTimes t;
    t.connectMs = 500;
    t.writeWaitMs = 500;
    t.replyBudgetMs = 400;
    t.listenRetryPauseMs = 20;
    t.handedThreadStopMs = 2000;
    t.serverThreadStopMs = 3000;
    t.stopCheckMs = 20;
    return t;
}

// Replaces the network environment while it lives (the test main's one comes back afterwards).
struct ScopedNetworkEnvironment
{
    explicit ScopedNetworkEnvironment(const ZNetworkEnvironment::ZTestEnvironment& environment)
    {
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
    }
    ~ScopedNetworkEnvironment() { ZNetworkEnvironment::ZsetTestEnvironment({}); }
};

inline void tick(int count = 1)
{
    for (int i = 0; i < count; ++i)
        ZNetworkTimerManager::ZgetInstance()->ZtickNow();
}

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        juce::Thread::sleep(2);
    }
    return true;
}

// A TCP peer listening on its own loopback address; every accepted connection runs the script
// on its own thread (the socket closes when the script returns). A script that waits for more
// input ends when its thread is told to exit.
class TcpPeer : private juce::Thread
{
public:
    using Script = std::function<void(juce::StreamingSocket&)>;

    TcpPeer(const juce::String& address, Script connectionScript)
        : juce::Thread("test TCP peer"), host(address), script(std::move(connectionScript))
    {
        listener.createListener(0, host);
        port = listener.getBoundPort();
        startThread();
    }
    ~TcpPeer() override
    {
        signalThreadShouldExit();
        listener.close();
        stopThread(3000);
        for (auto& c : connections)
            c->finish();
    }

    juce::String host;
    int port = 0;
    std::atomic<int> accepted{0};

    // Reads up to n bytes, waiting up to timeoutMs in all; the bytes read.
    static juce::MemoryBlock readSome(juce::StreamingSocket& s, int n, int timeoutMs)
    {
        juce::MemoryBlock got;
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        char buf[4096];
        while ((int) got.getSize() < n && juce::Time::getMillisecondCounter() < end)
        {
            if (s.waitUntilReady(true, 10) != 1)
                continue;
            const int r = s.read(buf, juce::jmin((int) sizeof(buf), n - (int) got.getSize()), false);
            if (r <= 0)
                break;
            got.append(buf, (size_t) r);
        }
        return got;
    }

private:
    struct Connection : juce::Thread
    {
        Connection(std::unique_ptr<juce::StreamingSocket> s, Script& sc)
            : juce::Thread("test TCP peer connection"), socket(std::move(s)), script(sc)
        {
            startThread();
        }
        void run() override
        {
            script(*socket);
            socket->close();
        }
        // The socket is closed only once its script has ended: a socket is not closed from two
        // threads at once.
        void finish()
        {
            signalThreadShouldExit();
            waitForThreadToExit(-1);
            socket->close();
        }
        ~Connection() override { finish(); }
        std::unique_ptr<juce::StreamingSocket> socket;
        Script& script;
    };

    void run() override
    {
        while (!threadShouldExit())
        {
            std::unique_ptr<juce::StreamingSocket> s(listener.waitForNextConnection());
            if (s == nullptr || threadShouldExit())
                continue;
            ++accepted;
            connections.push_back(std::make_unique<Connection>(std::move(s), script));
        }
    }

    juce::StreamingSocket listener;
    Script script;
    std::vector<std::unique_ptr<Connection>> connections;
};

// A datagram socket bound on its own loopback address, for sending to servers and receiving
// from clients.
struct UdpPeer
{
    explicit UdpPeer(const juce::String& address, int port = 0) : host(address)
    {
        ZSocketIO::ZbindDatagram(socket, port, host); // a chosen port is the peer's alone
        this->port = socket.getBoundPort();
    }
    bool send(const juce::String& toAddress, int toPort, const juce::MemoryBlock& data)
    {
        return socket.write(toAddress, toPort, data.getData(), (int) data.getSize()) == (int) data.getSize();
    }
    // One datagram within the time, or an empty block.
    juce::MemoryBlock receive(int timeoutMs = 2000)
    {
        juce::MemoryBlock got;
        if (socket.waitUntilReady(true, timeoutMs) != 1)
            return got;
        char buf[4096];
        const int n = socket.read(buf, (int) sizeof(buf), false, lastSender, lastSenderPort);
        if (n > 0)
            got.append(buf, (size_t) n);
        return got;
    }
    juce::String host;
    int port = 0;
    juce::DatagramSocket socket{false};
    juce::String lastSender;
    int lastSenderPort = 0;
};

// A UDP port held on every address by a plain socket, without any port reuse.
struct ExclusiveUdpPort
{
    ExclusiveUdpPort()
    {
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::bind(fd, (sockaddr*) &address, sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(fd, (sockaddr*) &address, &length);
        port = ntohs(address.sin_port);
    }
    ~ExclusiveUdpPort() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

// The threads this process has now.
inline int threadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// Devices that listen, each on its own loopback address from 127.0.0.<firstHost>, with no thread
// of their own: the test takes each connection in hand once the client has connected.
struct QuietListeners
{
    QuietListeners(int count, int firstHost)
    {
        for (int i = 0; i < count; ++i)
        {
            auto socket = std::make_unique<juce::StreamingSocket>();
            addresses.push_back("127.0.0." + juce::String(firstHost + i));
            ports.push_back(socket->createListener(0, addresses.back()) ? socket->getBoundPort() : -1);
            listeners.push_back(std::move(socket));
        }
    }
    // The connection made to device i, or null when none came within the wait.
    std::unique_ptr<juce::StreamingSocket> accept(int i)
    {
        if (listeners[(size_t) i]->waitUntilReady(true, 5000) != 1)
            return nullptr;
        return std::unique_ptr<juce::StreamingSocket>(listeners[(size_t) i]->waitForNextConnection());
    }
    // Whether the peer of the connection closes it within the wait (what it still sends is skipped).
    static bool closedByPeer(juce::StreamingSocket& connection)
    {
        char chunk[256];
        while (connection.waitUntilReady(true, 5000) == 1)
            if (connection.read(chunk, (int) sizeof(chunk), false) <= 0)
                return true;
        return false;
    }
    std::vector<juce::String> addresses;
    std::vector<int> ports;
    std::vector<std::unique_ptr<juce::StreamingSocket>> listeners;
};

inline juce::MemoryBlock bytes(int n, char fill = 'x')
{
    juce::MemoryBlock b((size_t) n);
    b.fillWith((juce::uint8) fill);
    return b;
}
} // namespace ztest
