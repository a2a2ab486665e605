#pragma once
// Loopback stand-ins for third-party devices driven by a generic protocol: a TCP device that records what
// it receives per connection and answers by script, and a UDP device that records datagrams with their
// source port and sends from its own address.
#include "ZGenericTestSupport.h"

#include "network/transport/ZSocketIO.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>

namespace zgeneric
{
// Polls until the condition holds or the time is up.
inline bool eventually(const std::function<bool()>& condition, int timeoutMs = 30000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep(5);
    }
    return true;
}

class TCPPeer : private juce::Thread
{
public:
    // What the device sends back for the bytes it read (nothing when empty).
    std::function<Bytes(const Bytes&)> reply;

    explicit TCPPeer(const juce::String& address) : juce::Thread("generic TCP peer"), host(address)
    {
        ok = listener.createListener(0, host);
        port = listener.getBoundPort();
        startThread();
    }
    ~TCPPeer() override
    {
        signalThreadShouldExit();
        listener.close();
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (auto& c : connections)
                c->close();
        }
        stopThread(3000);
    }

    bool ok = false;
    int port = 0;
    const juce::String host;

    int connectionCount() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return (int) connections.size();
    }
    // Everything received on connection index, in order.
    Bytes received(int index = 0) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return index < (int) receivedBytes.size() ? receivedBytes[(size_t) index] : Bytes();
    }
    Bytes allReceived() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        Bytes all;
        for (const auto& r : receivedBytes)
            all.insert(all.end(), r.begin(), r.end());
        return all;
    }
    // Sends on the newest connection.
    bool send(const Bytes& bytes)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (connections.empty())
            return false;
        return connections.back()->write(bytes.data(), (int) bytes.size()) == (int) bytes.size();
    }
    // Closes every connection (the device drops the link).
    void dropConnections()
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& c : connections)
            c->close();
    }

private:
    void run() override
    {
        while (!threadShouldExit())
        {
            if (listener.waitUntilReady(true, 10) == 1)
                if (auto* accepted = listener.waitForNextConnection())
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    connections.emplace_back(accepted);
                    receivedBytes.emplace_back();
                }
            for (size_t i = 0;; ++i)
            {
                // Read and record under the lock; the answer is made without it, so that the
                // callback may ask the peer what it received.
                juce::StreamingSocket* c = nullptr;
                Bytes got;
                std::function<Bytes(const Bytes&)> answerFor;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (i >= connections.size())
                        break;
                    c = connections[i].get();
                    if (!c->isConnected() || c->waitUntilReady(true, 0) != 1)
                        continue;
                    unsigned char buffer[2048];
                    const int n = c->read(buffer, sizeof(buffer), false);
                    if (n <= 0)
                    {
                        c->close();
                        continue;
                    }
                    got.assign(buffer, buffer + n);
                    receivedBytes[i].insert(receivedBytes[i].end(), got.begin(), got.end());
                    answerFor = reply;
                }
                if (!answerFor)
                    continue;
                const Bytes answer = answerFor(got);
                if (answer.empty())
                    continue;
                std::lock_guard<std::mutex> lock(mutex);
                if (c->isConnected())
                    c->write(answer.data(), (int) answer.size());
            }
        }
    }

    juce::StreamingSocket listener;
    mutable std::mutex mutex;
    std::vector<std::unique_ptr<juce::StreamingSocket>> connections;
    std::vector<Bytes> receivedBytes;
};

class UDPPeer : private juce::Thread
{
public:
    struct Datagram
    {
        Bytes bytes;
        int sourcePort;
    };

    explicit UDPPeer(const juce::String& address) : juce::Thread("generic UDP peer"), host(address)
    {
        ok = ZSocketIO::ZbindDatagram(socket, 0, host); // a chosen port is the peer's alone
        port = socket.getBoundPort();
        startThread();
    }
    ~UDPPeer() override
    {
        signalThreadShouldExit();
        stopThread(3000);
        socket.shutdown();
    }

    bool ok = false;
    int port = 0;
    const juce::String host;

    std::vector<Datagram> datagrams() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }
    int count() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return (int) received.size();
    }
    bool sendTo(const juce::String& address, int toPort, const Bytes& bytes)
    {
        return socket.write(address, toPort, bytes.data(), (int) bytes.size()) == (int) bytes.size();
    }

private:
    void run() override
    {
        while (!threadShouldExit())
        {
            if (socket.waitUntilReady(true, 10) != 1)
                continue;
            unsigned char buffer[2048];
            juce::String sender;
            int senderPort = 0;
            const int n = socket.read(buffer, sizeof(buffer), false, sender, senderPort);
            if (n > 0)
            {
                std::lock_guard<std::mutex> lock(mutex);
                received.push_back({Bytes(buffer, buffer + n), senderPort});
            }
        }
    }

    juce::DatagramSocket socket;
    mutable std::mutex mutex;
    std::vector<Datagram> received;
};
} // namespace zgeneric
