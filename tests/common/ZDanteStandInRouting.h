#pragma once
// The routing side of the Dante stand-in network: each device's routing script (whether it
// opens, its answers, its channels and latencies), the routing requests it got, and the
// answers: an open reports the device querying (state 3), a capability query that succeeds is
// followed by the active state (5), a component update sends the component's channels or
// properties before its result, and requests change the script as a device would. A device that
// announces its changes follows an accepted channel request with the change message of that
// side on its status channel, as a device does.
#include "network/dante/api/ZDanteApiRouting.h"
#include "network/dante/api/ZDanteWireRouting.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ztest
{
class DanteStandInRouting
{
public:
    struct Tx
    {
        std::string name;
        std::string label;
        bool enabled = true;
        bool muted = false;
        uint32_t rate = 48000;
        bool named = true; // false: the channel's texts are not given (null)
    };
    struct Rx
    {
        std::string name;
        std::string subChannel, subDevice;
        bool muted = false;
        uint32_t rate = 48000;
        bool named = true;
    };
    struct Device
    {
        bool opens = true;            // false: the open reports the error state
        aud_error_t capsResult = 0;   // the capability query's answer
        aud_error_t pingResult = 0;
        aud_error_t requestResult = 0; // channel and performance requests
        bool silentPing = false;       // pings go unanswered
        bool silent = false;           // no routing request is answered
        bool announcesChanges = false; // accepted channel requests are followed by a change message
        int txCount = -1, rxCount = -1; // counts claimed; -1: the lists' sizes
        std::vector<Tx> tx;
        std::vector<Rx> rx;
        uint32_t txLatencyUs = 1000, framesPerPacket = 16, rxLatencyUs = 1000;
        int state = 0;
    };

    using Send = std::function<void(const std::string&)>;
    using Rename = std::function<void(const std::string&, const std::string&)>;
    // A monitoring change message (its type) of the named device.
    using Announce = std::function<void(const std::string&, uint16_t)>;
    DanteStandInRouting(Send sendDatagram, Rename renameDevice, Announce announceChange = {})
        : send(std::move(sendDatagram)), rename(std::move(renameDevice)), announce(std::move(announceChange))
    {
    }

    // A device with n channels a side named "Tx 1"... and "Rx 1"...
    static Device withChannels(int txCount, int rxCount)
    {
        Device d;
        for (int i = 0; i < txCount; ++i)
            d.tx.push_back({"Tx " + std::to_string(i + 1), {}, true, false, 48000, true});
        for (int i = 0; i < rxCount; ++i)
            d.rx.push_back({"Rx " + std::to_string(i + 1), {}, {}, false, 48000, true});
        return d;
    }

    void script(const std::string& name, const Device& device)
    {
        const std::lock_guard<std::mutex> guard(lock);
        devices[name] = device;
    }
    Device scripted(const std::string& name) const
    {
        const std::lock_guard<std::mutex> guard(lock);
        const auto found = devices.find(name);
        return found != devices.end() ? found->second : Device{};
    }
    template <typename F>
    void change(const std::string& name, F&& f)
    {
        const std::lock_guard<std::mutex> guard(lock);
        f(devices[name]);
    }

    std::vector<ZDanteRoutingMessage> requests() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return received;
    }
    int count(const std::string& operation, const std::string& name = {}) const
    {
        int n = 0;
        for (const auto& r : requests())
            n += r.operation == operation && (name.empty() || r.name == name) ? 1 : 0;
        return n;
    }
    // The last request of the operation (empty when none).
    ZDanteRoutingMessage last(const std::string& operation) const
    {
        ZDanteRoutingMessage found;
        for (const auto& r : requests())
            if (r.operation == operation)
                found = r;
        return found;
    }

    // Sends the device's state (and counts and latencies) as it is scripted.
    void reportState(const std::string& name, int state)
    {
        Device d;
        {
            const std::lock_guard<std::mutex> guard(lock);
            devices[name].state = state;
            d = devices[name];
        }
        sendDevice(name, d);
    }

    // A routing datagram from the runtime; false when it is not one.
    bool handle(const void* data, size_t size)
    {
        ZDanteRoutingMessage m;
        if (!ZDanteWireRouting::Zdecode(data, size, m) || m.kind != ZDanteRoutingMessage::Kind::route)
            return false;
        Device d;
        {
            const std::lock_guard<std::mutex> guard(lock);
            received.push_back(m);
            d = devices[m.name];
        }
        const auto& op = m.operation;
        if (op == "close")
            return true;
        if (op == "rename")
        {
            {
                const std::lock_guard<std::mutex> guard(lock);
                devices[m.a] = d;
                devices.erase(m.name);
            }
            rename(m.name, m.a);
            return true;
        }
        if (op == "open")
        {
            reportState(m.name, d.opens ? DR_DEVICE_STATE_QUERYING : DR_DEVICE_STATE_ERROR);
            return true;
        }
        if (d.silent || (op == "ping" && d.silentPing))
            return true;
        if (op == "caps")
        {
            result(m.id, d.capsResult);
            if (d.capsResult == AUD_SUCCESS)
                reportState(m.name, DR_DEVICE_STATE_ACTIVE);
            return true;
        }
        if (op == "ping")
        {
            result(m.id, d.pingResult);
            return true;
        }
        if (op == "update")
        {
            const int component = std::atoi(m.a.c_str());
            if (component == 0 || component == 2)
                sendTx(m.name, d);
            else if (component == 1 || component == 4)
                sendRx(m.name, d);
            else if (component == 5)
                sendDevice(m.name, d);
            result(m.id, AUD_SUCCESS);
            return true;
        }
        if (d.requestResult == AUD_SUCCESS)
            apply(m);
        result(m.id, d.requestResult);
        if (d.requestResult == AUD_SUCCESS && d.announcesChanges && announce)
            if (const uint16_t type = changeType(op))
                announce(m.name, type);
        return true;
    }

private:
    // The change message a device sends after the request: receive channels, transmit
    // channels, transmit labels; 0 for none.
    static uint16_t changeType(const std::string& op)
    {
        if (op == "subscribe" || op == "unsubscribe" || op == "rxmute" || op == "rxname")
            return 0x102;
        if (op == "txmute" || op == "txenable")
            return 0x101;
        if (op == "addlabel" || op == "removelabel")
            return 0x103;
        return 0;
    }

    void result(uint32_t id, aud_error_t error)
    {
        ZDanteRoutingMessage r;
        r.kind = ZDanteRoutingMessage::Kind::result;
        r.id = id;
        r.error = error;
        send(ZDanteWireRouting::Zencode(r));
    }

    void sendDevice(const std::string& name, const Device& d)
    {
        ZDanteRoutingMessage r;
        r.kind = ZDanteRoutingMessage::Kind::device;
        r.name = name;
        r.state = d.state;
        r.txCount = (uint32_t) (d.txCount >= 0 ? d.txCount : (int) d.tx.size());
        r.rxCount = (uint32_t) (d.rxCount >= 0 ? d.rxCount : (int) d.rx.size());
        r.txLatencyUs = d.txLatencyUs;
        r.framesPerPacket = d.framesPerPacket;
        r.rxLatencyUs = d.rxLatencyUs;
        send(ZDanteWireRouting::Zencode(r));
    }

    // Bursts are spaced so the runtime's socket keeps up.
    void pace(size_t i)
    {
        if (i % 32 == 31)
            juce::Thread::sleep(1);
    }

    void sendTx(const std::string& name, const Device& d)
    {
        for (size_t i = 0; i < d.tx.size(); ++i)
        {
            ZDanteRoutingMessage r;
            r.kind = ZDanteRoutingMessage::Kind::tx;
            r.name = name;
            r.index = (uint32_t) i;
            r.a = d.tx[i].name;
            r.b = d.tx[i].label;
            r.flags = (d.tx[i].named ? ZDanteRoutingMessage::C_flagNamed : 0) |
                      (d.tx[i].enabled ? ZDanteRoutingMessage::C_flagEnabled : 0) |
                      (d.tx[i].muted ? ZDanteRoutingMessage::C_flagMuted : 0);
            r.rate = d.tx[i].rate;
            send(ZDanteWireRouting::Zencode(r));
            pace(i);
        }
    }

    void sendRx(const std::string& name, const Device& d)
    {
        for (size_t i = 0; i < d.rx.size(); ++i)
        {
            ZDanteRoutingMessage r;
            r.kind = ZDanteRoutingMessage::Kind::rx;
            r.name = name;
            r.index = (uint32_t) i;
            r.a = d.rx[i].name;
            r.b = d.rx[i].subChannel;
            r.c = d.rx[i].subDevice;
            r.flags = (d.rx[i].named ? ZDanteRoutingMessage::C_flagNamed : 0) |
                      (d.rx[i].muted ? ZDanteRoutingMessage::C_flagMuted : 0);
            r.rate = d.rx[i].rate;
            send(ZDanteWireRouting::Zencode(r));
            pace(i);
        }
    }

    // What the device does with a request it accepts.
    void apply(const ZDanteRoutingMessage& m)
    {
        const std::lock_guard<std::mutex> guard(lock);
        auto& d = devices[m.name];
        const size_t i = (size_t) std::atoi(m.a.c_str());
        const auto& op = m.operation;
        if (op == "performance")
        {
            d.txLatencyUs = d.rxLatencyUs = (uint32_t) std::stoul(m.a);
            d.framesPerPacket = (uint32_t) std::stoul(m.b);
        }
        else if (op == "subscribe" && i < d.rx.size())
        {
            d.rx[i].subDevice = m.b;
            d.rx[i].subChannel = m.c;
        }
        else if (op == "unsubscribe" && i < d.rx.size())
            d.rx[i].subDevice = d.rx[i].subChannel = {};
        else if (op == "rxmute" && i < d.rx.size())
            d.rx[i].muted = m.b == "1";
        else if (op == "rxname" && i < d.rx.size())
            d.rx[i].name = m.b;
        else if (op == "txmute" && i < d.tx.size())
            d.tx[i].muted = m.b == "1";
        else if (op == "txenable" && i < d.tx.size())
            d.tx[i].enabled = m.b == "1";
        else if (op == "addlabel" && i < d.tx.size())
            d.tx[i].label = m.b;
        else if (op == "removelabel" && i < d.tx.size() && d.tx[i].label == m.b)
            d.tx[i].label.clear();
    }

    Send send;
    Rename rename;
    Announce announce;
    mutable std::mutex lock;
    std::map<std::string, Device> devices;
    std::vector<ZDanteRoutingMessage> received;
};
} // namespace ztest
