#pragma once
// A Dante network for tests and benchmarks: a peer thread behind a UDP socket on a 127.0.0.x
// address, made the Dante environment's network while it runs. It announces its scripted
// devices as browse nodes when browsing starts (and when added, removed or renamed later),
// answers the control-and-monitoring connect, keep-alive subscriptions and control messages,
// each device as scripted (refuse, stay silent), and keeps every request it got. Monitoring:
// it answers the registrations, answers a device's scripted queries with a status message,
// and sends monitoring messages, keep-alive changes and interface-manager events on request.
// Routing answers are in ZDanteStandInRouting.h.
#include "ZDanteStandInConmon.h"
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
        // Query type -> the status body sent after the query's result.
        std::map<int, std::vector<uint8_t>> queryAnswers;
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
    // The answer to the monitoring registrations and the global subscription.
    void setRegisterResult(aud_error_t result) { registerResult = result; }

    // A monitoring message of the named device (on the status channel).
    void sendMonitoring(const std::string& name, const std::vector<uint8_t>& body, int channel = 2)
    {
        ZDanteWireMessage message;
        message.kind = ZDanteWireMessage::Kind::monitoring;
        message.channel = channel;
        message.name = name;
        message.body = body;
        sendRaw(ZDanteWire::Zencode(message));
    }
    void sendKeepAlive(const std::string& name, int status)
    {
        ZDanteWireMessage message;
        message.kind = ZDanteWireMessage::Kind::keepAlive;
        message.status = status;
        message.name = name;
        sendRaw(ZDanteWire::Zencode(message));
    }
    // An interface-manager event: flags, whether options exist, their interface names, the
    // current interface ("" for none) and the Dante networks the computer offers.
    void sendCMM(int flags, bool options, const std::vector<std::string>& names, const std::string& current,
                 int networks = 1)
    {
        ZDanteWireMessage message;
        message.kind = ZDanteWireMessage::Kind::cmmEvent;
        message.flags = flags;
        message.optionsPresent = options;
        message.names = names;
        message.name = current;
        message.networks = networks;
        sendRaw(ZDanteWire::Zencode(message));
    }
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
                                [this](const std::string& from, const std::string& to) { rename(from, to); },
                                [this](const std::string& name, uint16_t type) { sendMonitoring(name, conmon::change(type)); }};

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
        if (message.kind == Kind::cmmConfig)
            return;
        int result = AUD_ERR_NOTFOUND;
        std::vector<uint8_t> queryAnswer;
        if (message.kind == Kind::connect)
            result = connectResult;
        else if (message.kind == Kind::registerMonitoring || message.kind == Kind::subscribeGlobal)
            result = registerResult;
        else
        {
            const std::lock_guard<std::mutex> guard(lock);
            const auto found = devices.find(message.name);
            if (found != devices.end())
            {
                if (found->second.silent)
                    return;
                result = message.kind == Kind::control ? found->second.controlResult : found->second.keepAliveResult;
                // A query: a 16-bit kind 1, then the query type.
                const auto& b = message.body;
                if (message.kind == Kind::control && b.size() >= 4 && b[0] == 0 && b[1] == 1)
                {
                    const auto answer = found->second.queryAnswers.find((b[2] << 8) | b[3]);
                    if (answer != found->second.queryAnswers.end())
                        queryAnswer = answer->second;
                }
            }
        }
        ZDanteWireMessage reply;
        reply.kind = Kind::result;
        reply.id = message.id;
        reply.error = result;
        sendRaw(ZDanteWire::Zencode(reply));
        if (!queryAnswer.empty())
            sendMonitoring(message.name, queryAnswer);
    }

    mutable std::mutex lock;
    std::map<std::string, Device> devices;
    std::vector<ZDanteWireMessage> received;
    sockaddr_in runtime{};
    bool haveRuntime = false;
    std::atomic<int> connectResult{0};
    std::atomic<int> registerResult{0};
    std::atomic<bool> answering{true};
    int fd = -1;
    ZStopWake wake;
    std::thread thread;
};
} // namespace ztest
