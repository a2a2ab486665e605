#pragma once
// A Dante network for tests and benchmarks: a peer thread behind a UDP socket on a 127.0.0.x
// address, made the Dante environment's network while it runs. It announces its scripted
// devices as browse nodes when browsing starts (and when added, removed or renamed later),
// answers the control-and-monitoring connect, keep-alive subscriptions and control messages,
// each device as scripted (refuse, stay silent), and keeps every request it got.
#include "ZDanteStandInRouting.h"
#include "core/ZThreadStop.h"
#include "network/dante/api/ZDanteApi.h"
#include "network/dante/api/ZDanteEnvironment.h"
#include "network/dante/api/ZDanteWire.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ztest
{
class DanteStandIn
{
public:
    struct Device
    {
        std::string name;
        int browseTypes = 1;             // bit 0: a Dante device
        aud_error_t keepAliveResult = 0; // the answer to (un)subscriptions
        aud_error_t controlResult = 0;   // the answer to control messages
        bool silent = false;             // answers nothing
    };

    explicit DanteStandIn(std::string address = "127.0.0.3") : address(std::move(address)) {}
    ~DanteStandIn() { stop(); }
    DanteStandIn(const DanteStandIn&) = delete;
    DanteStandIn& operator=(const DanteStandIn&) = delete;

    // Binds, starts the peer thread and becomes the environment's network.
    bool start()
    {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, address.c_str(), &local.sin_addr);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
            return false;
        socklen_t length = sizeof(local);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        port = ntohs(local.sin_port);
        ZDanteEnvironment::ZsetNetworkPeer(juce::String(address), port);
        thread = std::thread([this] { run(); });
        return true;
    }

    void stop()
    {
        if (thread.joinable())
        {
            wake.Zraise();
            thread.join();
            ZDanteEnvironment::ZsetEmptyNetwork();
        }
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    // Scripted before or while browsing; announced as added once browsing has started.
    void addDevice(const Device& device)
    {
        {
            const std::lock_guard<std::mutex> guard(lock);
            devices[device.name] = device;
        }
        if (browsing)
            announce(DB_NODE_TYPE_DEVICE, DB_NODE_CHANGE_ADDED, device.browseTypes, device.name);
    }

    void removeDevice(const std::string& name)
    {
        int types = 1;
        {
            const std::lock_guard<std::mutex> guard(lock);
            const auto found = devices.find(name);
            if (found != devices.end())
                types = found->second.browseTypes;
            devices.erase(name);
        }
        announce(DB_NODE_TYPE_DEVICE, DB_NODE_CHANGE_REMOVED, types, name);
    }

    // The device goes under its old name and comes under the new one.
    void rename(const std::string& from, const std::string& to)
    {
        Device device;
        {
            const std::lock_guard<std::mutex> guard(lock);
            const auto found = devices.find(from);
            if (found == devices.end())
                return;
            device = found->second;
            devices.erase(found);
        }
        announce(DB_NODE_TYPE_DEVICE, DB_NODE_CHANGE_REMOVED, device.browseTypes, from);
        device.name = to;
        addDevice(device);
    }

    void announce(int kind, int change, int types, const std::string& name)
    {
        ZDanteWireMessage message;
        message.kind = ZDanteWireMessage::Kind::node;
        message.nodeKind = kind;
        message.change = change;
        message.browseTypes = types;
        message.name = name;
        sendRaw(ZDanteWire::Zencode(message));
    }

    // A datagram to the runtime as it is (nothing when the runtime has not spoken yet).
    void sendRaw(const std::string& datagram)
    {
        sockaddr_in to{};
        {
            const std::lock_guard<std::mutex> guard(lock);
            if (!haveRuntime)
                return;
            to = runtime;
        }
        ::sendto(fd, datagram.data(), datagram.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to),
                 sizeof(to));
    }

    void setConnectResult(aud_error_t result) { connectResult = result; }
    void setAnswering(bool on) { answering = on; }

    std::vector<ZDanteWireMessage> requests() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return received;
    }
    int count(ZDanteWireMessage::Kind kind, const std::string& name = {}) const
    {
        int n = 0;
        for (const auto& r : requests())
            n += r.kind == kind && (name.empty() || r.name == name) ? 1 : 0;
        return n;
    }
    // Waits until the condition holds (checked every 5 ms); false after the time-out.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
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

    const std::string address;
    int port = 0;
    std::atomic<bool> browsing{false};
    // The routing side: scripts, routing requests got, routing answers.
    DanteStandInRouting routing{[this](const std::string& datagram) { sendRaw(datagram); },
                                [this](const std::string& from, const std::string& to) { rename(from, to); }};

private:
    void run()
    {
        char buffer[ZDanteWire::C_maxDatagram + 1];
        while (!wake.ZisRaised())
        {
            if (wake.ZwaitForSocket(fd, true, -1) != 1)
                continue;
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const auto got = ::recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
            ZDanteWireMessage message;
            if (got <= 0)
                continue;
            if (!ZDanteWire::Zdecode(buffer, (size_t) got, message))
            {
                routing.handle(buffer, (size_t) got);
                continue;
            }
            {
                const std::lock_guard<std::mutex> guard(lock);
                runtime = from;
                haveRuntime = true;
                received.push_back(message);
            }
            answer(message);
        }
    }

    void answer(const ZDanteWireMessage& message)
    {
        using Kind = ZDanteWireMessage::Kind;
        if (message.kind == Kind::browse)
        {
            browsing = true;
            std::vector<Device> all;
            {
                const std::lock_guard<std::mutex> guard(lock);
                for (const auto& entry : devices)
                    all.push_back(entry.second);
            }
            for (const auto& device : all)
                announce(DB_NODE_TYPE_DEVICE, DB_NODE_CHANGE_ADDED, device.browseTypes, device.name);
            return;
        }
        if (!answering)
            return;
        int result = AUD_ERR_NOTFOUND;
        if (message.kind == Kind::connect)
            result = connectResult;
        else
        {
            const std::lock_guard<std::mutex> guard(lock);
            const auto found = devices.find(message.name);
            if (found != devices.end())
            {
                if (found->second.silent)
                    return;
                result = message.kind == Kind::control ? found->second.controlResult : found->second.keepAliveResult;
            }
        }
        ZDanteWireMessage reply;
        reply.kind = Kind::result;
        reply.id = message.id;
        reply.error = result;
        sendRaw(ZDanteWire::Zencode(reply));
    }

    mutable std::mutex lock;
    std::map<std::string, Device> devices;
    std::vector<ZDanteWireMessage> received;
    sockaddr_in runtime{};
    bool haveRuntime = false;
    std::atomic<int> connectResult{0};
    std::atomic<bool> answering{true};
    int fd = -1;
    ZStopWake wake;
    std::thread thread;
};
} // namespace ztest
