// Plays Tolmar and Varnello devices, and lying hosts of every family, in a process of its own,
// driven by lines on stdin, each answered on stdout with "ok ..." or "error ..." (a word with
// spaces is given in double quotes):
//   tolmar <address> <mac> <model> <name>                                  -> ok <MAC key>
//   varnello <address> <tcpPort> <udpPort> <model> <name> <macByte4>       -> ok <device ID>
//   beat <periodMs> <tolmarDiscoveryPort> <varnelloUdpPort>                -> ok
//     (every device heartbeats to the computer until quit: Tolmar heartbeats, Varnello CPU frames)
//   computer <address>  -> ok (the computer's address for heartbeats from now on; 127.0.0.1 before)
//   gateway <address> <port> <replyAddress> <macByte>                      -> ok
//     (a VA232 gateway bound there, 0.0.0.0 to hear broadcasts, answering each probe as the
//     gateway of MAC 00-1E-C0-57-01-<macByte> at replyAddress)
//   relay <port>   -> ok (what reaches the port on any address, broadcasts too, every Varnello
//     device answers as if it had heard it: their sockets are bound to their own addresses)
//   asked          -> ok <how many Varnello devices received a command>
//   ready <i>      -> ok (Tolmar device i reports the values of a running processor)
//   current <i> <slot> <size> <valueOffset>                                -> ok
//     (Varnello device i holds current values in the preset slot: size bytes, enabled, every
//     value from valueOffset on zero)
//   silentfrom <i> <command> -> ok (Varnello device i answers nothing from that command on)
//   commands <i>   -> ok <every TCP command Varnello device i received, in order>
//   forge tolmar <address> <count> <discoveryPort>                        -> ok <ms taken>
//   forge varnello <address> <count> <command> <udpPort>                  -> ok <ms taken>
//     (one host forging devices as fast as it can, each with a MAC of its own: Tolmar
//     heartbeats naming a control port nobody serves, from 02-F1-00-00-00-00 up, and Varnello
//     device-information frames (command 0x800E) or header-only frames, from 02:F2:00:00:00:00)
//   swarm <count> <periodMs> <tolmarDiscoveryPort> <varnelloUdpPort>       -> ok
//     (count forging hosts on 127.1.<i / 250>.<1 + i % 250>, sent from one socket with
//     IP_PKTINFO, each announcing every period one forged Tolmar device (a heartbeat naming
//     the host's closed port 9, MAC 02-F3-00-00-<i>) and one forged Varnello device (its
//     device-information frame, MAC 02:F4:00:00:<i>); none answers anything)
//   swarm stop     -> ok <rounds sent> (the swarm ends)
//   holders <count> <tolmarToo 0|1> <varnelloTcpPort> <varnelloUdpPort> <tolmarDiscoveryPort> -> ok
//     (hosts that hold their connections: Varnello processors on 127.0.0.<10 + i> that answer
//     no request, every other one listening on the TCP port and never accepting; with
//     tolmarToo as many Tolmar processors on 127.0.0.<70 + i>, MAC 02-00-00-00-02-<i>, that
//     stop answering at the clock read; all heartbeating every 300 ms)
//   beat stop      -> ok (the heartbeats end; the devices stay)
//   liars <count> <tolmarDiscoveryPort> <varnelloUdpPort> <raruzoviruDiscoveryPort> <httpsPort> -> ok
//     (hosts on 127.0.0.<200 + i> announcing a made-up device of each family every 100 ms and
//     never answering for it: Tolmar heartbeats naming the host's control port, which takes the
//     request and stays silent; Varnello heartbeats of devices that never answer; a VA232
//     gateway answering the probe for a device at another address; Raruzoviru services whose
//     HTTPS port listens and never accepts)
//   spoofing <count> <varnelloUdpPort>      -> ok
//     (hosts on 127.0.0.<200 + i> each sending, every 100 ms, a Varnello heartbeat of a new
//     made-up device, MAC 02:5F:<i>:<serial>:00, and the identity of another, ...:01, that
//     nobody asked for)
//   rounds         -> ok <the rounds every spoofing host has sent>
//   spoofer <address>                      -> ok <i>
//     (a host whose Tolmar control port takes requests and stays silent)
//   spoof <i> <discoveryPort> <count> <firstSerial>                       -> ok
//     (spoofer i sends count heartbeats, each naming a new MAC 02-5F-00-00-<serial>, from
//     firstSerial on, all pointing at its control port)
//   requests <i>   -> ok <requests spoofer i's control port took>
//   silence <i>    -> ok (Tolmar holder i answers nothing from now on)
//   gateways <count>                       -> ok
//     (VA232 gateways on 127.0.0.<200 + i>: the even ones answer every probe with five replies
//     of made-up gateways at another address, the odd ones hear and never answer)
//   probes         -> ok <the fewest probes any lying gateway heard>
//   contacted      -> ok <how many Varnello holders took a TCP request>
//   quit           -> ok, and the process ends; it ends too when stdin closes.
#include "ZDatagramSender.h"
#include "ZTolmarTestPeer.h"
#include "ZVA232TestGateway.h"
#include "ZVarnelloTestPeer.h"
#include "ZVarnelloTestSupport.h"

#include "network/varnello/ZVarnelloMessage.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace
{
std::vector<std::unique_ptr<ztest::TolmarTestPeer>> g_tolmar;
std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>> g_varnello;
// Guards the two lists' growth against the heartbeat thread's copies; never held across a send.
std::mutex g_devicesLock;
// Where heartbeats go; set before the beats start.
juce::String g_computer{"127.0.0.1"};

class Beats : public juce::Thread
{
public:
    Beats(int period, int tolmarPort, int varnelloPort)
        : juce::Thread("peer host beats"), periodMs(period), tolmarDiscoveryPort(tolmarPort),
          varnelloUdpPort(varnelloPort)
    {
        startThread();
    }
    ~Beats() override { stopThread(3000); }
    void run() override
    {
        std::vector<ztest::TolmarTestPeer*> tolmar;
        std::vector<zvarnello::VarnelloTestPeer*> varnello;
        while (!threadShouldExit())
        {
            {
                // The devices outlive this thread; only the lists may grow meanwhile.
                const std::lock_guard<std::mutex> guard(g_devicesLock);
                tolmar.clear();
                for (auto& peer : g_tolmar)
                    tolmar.push_back(peer.get());
                varnello.clear();
                for (auto& peer : g_varnello)
                    varnello.push_back(peer.get());
            }
            for (auto* peer : tolmar)
                peer->sendDatagram(peer->heartbeatFrame(), g_computer, tolmarDiscoveryPort);
            for (auto* peer : varnello)
                peer->ZsendToComputer(peer->ZcpuFrame(0x8000), varnelloUdpPort);
            wait(periodMs);
        }
    }

private:
    const int periodMs, tolmarDiscoveryPort, varnelloUdpPort;
};

std::unique_ptr<Beats> g_beats;

// Hands each datagram reaching the port on any address to every Varnello device.
class Relay : public ztest::DatagramListener
{
public:
    explicit Relay(int port) : DatagramListener("peer host relay", "0.0.0.0", port, true) { startListening(); }
    ~Relay() override { stopListening(); }

private:
    void heard(const unsigned char* bytes, int size, const sockaddr_in& from, socklen_t) override
    {
        char sender[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, sender, sizeof(sender));
        {
            const std::lock_guard<std::mutex> guard(g_devicesLock);
            varnello.clear();
            for (auto& peer : g_varnello)
                varnello.push_back(peer.get());
        }
        const zvarnello::Bytes datagram(bytes, bytes + size);
        for (auto* peer : varnello)
            peer->ZanswerDatagram(datagram, sender);
    }
    std::vector<zvarnello::VarnelloTestPeer*> varnello;
};

std::unique_ptr<Relay> g_relay;

class Holders : public juce::Thread
{
public:
    Holders(int count, bool tolmarToo, int tcpPort, int udpPort, int tolmarPort)
        : juce::Thread("peer host holders"), varnelloUdpPort(udpPort), tolmarDiscoveryPort(tolmarPort)
    {
        for (int i = 0; tolmarToo && i < count; ++i)
        {
            ztest::TolmarTestPeer::Options options;
            options.address = "127.0.0." + juce::String(70 + i);
            options.mac = "02-00-00-00-02-" + juce::String::toHexString(i).paddedLeft('0', 2);
            options.model = "TD-6-700700";
            options.name = "TolmarHolder-" + juce::String(i);
            auto peer = std::make_unique<ztest::TolmarTestPeer>(options);
            peer->stopAnsweringAt("/Sys/Clock");
            started = peer->start() && started;
            tolmar.push_back(std::move(peer));
        }
        for (int i = 0; i < count; ++i)
        {
            const juce::String address = "127.0.0." + juce::String(10 + i);
            const bool accepts = i % 2 == 0;
            auto peer = std::make_unique<zvarnello::VarnelloTestPeer>(address, accepts ? tcpPort : tcpPort + 1, udpPort);
            peer->identity.deviceModelName = "VD-440-700000";
            peer->identity.deviceName = "Holder-" + juce::String(i);
            peer->script.silent = 1 << 30;
            started = peer->Zstart() && started;
            if (!accepts)
            {
                auto listening = std::make_unique<juce::StreamingSocket>();
                started = listening->createListener(tcpPort, address) && started;
                neverAccepting.push_back(std::move(listening));
            }
            varnello.push_back(std::move(peer));
        }
        startThread();
    }
    ~Holders() override { stopThread(3000); }

    int contacted()
    {
        int n = 0;
        for (auto& peer : varnello)
        {
            const std::lock_guard<std::mutex> guard(peer->lock);
            n += peer->commands.empty() ? 0 : 1;
        }
        return n;
    }
    bool silence(int i)
    {
        if (i < 0 || i >= (int) tolmar.size())
            return false;
        tolmar[(size_t) i]->silent = true;
        return true;
    }

    void run() override
    {
        while (!threadShouldExit())
        {
            for (auto& peer : varnello)
                peer->ZsendToComputer(peer->ZcpuFrame(0x8000), varnelloUdpPort);
            for (auto& peer : tolmar)
                peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", tolmarDiscoveryPort);
            if (wait(300))
                return;
        }
    }

    bool started = true;

private:
    const int varnelloUdpPort, tolmarDiscoveryPort;
    std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>> varnello;
    std::vector<std::unique_ptr<juce::StreamingSocket>> neverAccepting;
    std::vector<std::unique_ptr<ztest::TolmarTestPeer>> tolmar;
};

std::unique_ptr<Holders> g_holders;

class Liars : public juce::Thread
{
public:
    Liars(int count, int tolmarPort, int varnelloPort, int raruzoviruPort, int httpsPort)
        : juce::Thread("peer host liars"), tolmarDiscoveryPort(tolmarPort), varnelloUdpPort(varnelloPort),
          raruzoviruDiscoveryPort(raruzoviruPort)
    {
        for (int i = 0; i < count; ++i)
        {
            ztest::TolmarTestPeer::Options options;
            options.address = "127.0.0." + juce::String(200 + i);
            options.mac = "02-00-00-00-01-" + juce::String::toHexString(i).paddedLeft('0', 2);
            auto peer = std::make_unique<ztest::TolmarTestPeer>(options);
            peer->silent = true;
            started = peer->start() && started;
            tolmar.push_back(std::move(peer));
            varnello.push_back(std::make_unique<zvarnello::VarnelloTestPeer>(options.address, 1, 1));
            ztest::GatewayReply reply;
            reply.mac[3] = 0x66;
            reply.mac[5] = (unsigned char) i;
            reply.ip[3] = 9; // not the address it answers from
            gateways.push_back(std::make_unique<ztest::Gateway>(options.address, reply));
            auto silent = std::make_unique<juce::StreamingSocket>();
            started = silent->createListener(httpsPort, options.address) && started;
            https.push_back(std::move(silent));
        }
        startThread();
    }
    ~Liars() override { stopThread(3000); }

    void run() override
    {
        for (int serial = 0; !threadShouldExit(); ++serial)
        {
            for (size_t i = 0; i < tolmar.size(); ++i)
            {
                // A new made-up device at every beat, all pointing at the host's silent port.
                auto options = tolmar[i]->options;
                options.mac = juce::String::formatted("02-5F-%02X-00-%02X-%02X", (int) i, (serial >> 8) & 0xFF,
                                                      serial & 0xFF);
                const ztest::TolmarTestPeer made(options);
                tolmar[i]->sendDatagram(made.heartbeatFrame(), "127.0.0.1", tolmarDiscoveryPort);
                auto& lying = *varnello[i];
                lying.identity.deviceMacAddress[3] = (unsigned char) i;
                lying.identity.deviceMacAddress[4] = (unsigned char) (serial >> 8);
                lying.identity.deviceMacAddress[5] = (unsigned char) serial;
                const auto frame = lying.ZcpuFrame(0x8000);
                tolmar[i]->sendDatagram(juce::MemoryBlock(frame.data(), frame.size()), "127.0.0.1", varnelloUdpPort);
                const juce::String host = tolmar[i]->options.address;
                ztest::sendDatagramFrom(
                    host, raruzoviruDiscoveryPort,
                    juce::String::formatted("<RaruzoviruDSP id=\"lie-%d-%d\" name=\"RARUZOVIRU_DSP-02:5F:%02X:00:%02X:%02X-",
                                            (int) i, serial, (int) i, (serial >> 8) & 0xFF, serial & 0xFF) +
                        host + "\" port=\"443\"/>");
            }
            if (wait(100))
                return;
        }
    }

    bool started = true;

private:
    const int tolmarDiscoveryPort, varnelloUdpPort, raruzoviruDiscoveryPort;
    std::vector<std::unique_ptr<ztest::TolmarTestPeer>> tolmar;
    std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>> varnello;
    std::vector<std::unique_ptr<ztest::Gateway>> gateways;
    std::vector<std::unique_ptr<juce::StreamingSocket>> https; // listening, never accepting
};

std::unique_ptr<Liars> g_liars;

// Varnello hosts sending heartbeats of new made-up devices and identities nobody asked for.
class VarnelloSpoofers : public juce::Thread
{
public:
    VarnelloSpoofers(int count, int udpPort) : juce::Thread("peer host Varnello spoofers"), varnelloUdpPort(udpPort)
    {
        for (int i = 0; i < count; ++i)
        {
            const juce::String host = "127.0.0." + juce::String(200 + i);
            auto socket = std::make_unique<juce::DatagramSocket>(false);
            started = socket->bindToPort(0, host) && started;
            sockets.push_back(std::move(socket));
            made.push_back(std::make_unique<zvarnello::VarnelloTestPeer>(host, 1, 1));
        }
        startThread();
    }
    ~VarnelloSpoofers() override { stopThread(3000); }

    void run() override
    {
        for (int serial = 0; !threadShouldExit(); ++serial)
        {
            for (size_t i = 0; i < sockets.size(); ++i)
            {
                auto& device = *made[i];
                zvarnello::setMac(device.identity, {0x02, 0x5F, (unsigned char) i, (unsigned char) (serial >> 8),
                                                    (unsigned char) serial, 0x00});
                send(*sockets[i], device.ZcpuFrame(0x8000));
                zvarnello::setMac(device.identity, {0x02, 0x5F, (unsigned char) i, (unsigned char) (serial >> 8),
                                                    (unsigned char) serial, 0x01});
                send(*sockets[i], device.ZdeviceInfoFrame());
            }
            ++rounds;
            if (wait(100))
                return;
        }
    }

    bool started = true;
    std::atomic<int> rounds{0};

private:
    void send(juce::DatagramSocket& socket, const zvarnello::Bytes& frame)
    {
        socket.write("127.0.0.1", varnelloUdpPort, frame.data(), (int) frame.size());
    }

    const int varnelloUdpPort;
    std::vector<std::unique_ptr<juce::DatagramSocket>> sockets;
    std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>> made;
};

std::unique_ptr<VarnelloSpoofers> g_varnelloSpoofers;

// Answers every probe with several replies of made-up gateways at another address.
class LyingGateway : public ztest::DatagramListener
{
public:
    LyingGateway(const juce::String& address, int index)
        : DatagramListener("lying VA232 gateway", address, ztest::C_gatewayPort, false), first(index)
    {
        startListening();
    }
    ~LyingGateway() override { stopListening(); }
    std::atomic<int> probes{0};

private:
    void heard(const unsigned char*, int size, const sockaddr_in& from, socklen_t length) override
    {
        if (size != 40)
            return;
        ++probes;
        for (int i = 0; i < 5; ++i)
        {
            ztest::GatewayReply lie;
            lie.mac[3] = 0x66;
            lie.mac[4] = (unsigned char) first;
            lie.mac[5] = (unsigned char) (serial++);
            lie.ip[3] = 9; // not the address it answers from
            sendTo(lie.bytes(), from, length);
        }
    }
    const int first;
    int serial = 0;
};

std::vector<std::unique_ptr<LyingGateway>> g_lyingGateways;
std::vector<std::unique_ptr<ztest::Gateway>> g_silentGateways;
std::vector<std::unique_ptr<ztest::Gateway>> g_gateways;
std::vector<std::unique_ptr<ztest::TolmarTestPeer>> g_spoofers;

constexpr juce::uint64 C_forgedTolmar = 0x02F100000000ull, C_forgedVarnello = 0x02F200000000ull;

juce::String macText(juce::uint64 id)
{
    juce::StringArray bytes;
    for (int b = 0; b < 6; ++b)
        bytes.add(juce::String::toHexString((int) ((id >> (8 * (5 - b))) & 0xFF)).paddedLeft('0', 2).toUpperCase());
    return bytes.joinIntoString("-");
}

// Sends the forged frames from one socket on the address; the milliseconds taken, or -1.
int forge(const juce::StringArray& words)
{
    // One socket for each forging address, kept for the next forge.
    static std::map<juce::String, std::unique_ptr<juce::DatagramSocket>> sockets;
    auto& socket = sockets[words[2]];
    if (socket == nullptr)
    {
        socket = std::make_unique<juce::DatagramSocket>(false);
        if (!socket->bindToPort(0, words[2]))
        {
            socket.reset();
            return -1;
        }
    }
    const auto send = [&](const void* bytes, size_t size, int port)
    { socket->write("127.0.0.1", port, bytes, (int) size); };
    const int count = words[3].getIntValue();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    if (words[1] == "tolmar")
    {
        ztest::TolmarTestPeer::Options options;
        options.address = words[2];
        options.controlPort = 9; // closed
        options.model = "TD-6-700700";
        const int port = words[4].getIntValue();
        for (int i = 0; i < count; ++i)
        {
            options.mac = macText(C_forgedTolmar + (juce::uint64) i);
            const ztest::TolmarTestPeer made(options);
            const auto frame = made.heartbeatFrame();
            send(frame.getData(), frame.getSize(), port);
        }
    }
    else
    {
        zvarnello::VarnelloTestPeer made(words[2], 1, 1);
        made.identity.deviceModelName = "VD-440-700000";
        const auto command = (juce::uint16) words[4].getIntValue();
        const int port = words[5].getIntValue();
        for (int i = 0; i < count; ++i)
        {
            const juce::uint64 id = C_forgedVarnello + (juce::uint64) i;
            for (int b = 0; b < 6; ++b)
                made.identity.deviceMacAddress[b] = (unsigned char) (id >> (8 * (5 - b)));
            made.identity.deviceID = id;
            made.identity.deviceName = "Forged " + juce::String(i);
            const auto frame = command == 0x800E ? made.ZdeviceInfoFrame() : made.ZcpuFrame(command);
            send(frame.data(), frame.size(), port);
        }
    }
    return (int) (juce::Time::getMillisecondCounterHiRes() - start);
}

// Many forging hosts from one socket: each datagram leaves with its host's source address.
class Swarm : public juce::Thread
{
public:
    Swarm(int hosts, int period, int tolmarPort, int varnelloPort) : juce::Thread("peer host swarm"), periodMs(period)
    {
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        ztest::TolmarTestPeer::Options options;
        options.controlPort = 9; // closed
        options.model = "TD-6-700700";
        zvarnello::VarnelloTestPeer made("127.0.0.1", 1, 1);
        made.identity.deviceModelName = "VD-440-700000";
        for (int i = 0; i < hosts; ++i)
        {
            const juce::String host = "127.1." + juce::String(i / 250) + "." + juce::String(1 + i % 250);
            options.address = host;
            options.mac = macText(C_swarmTolmar + (juce::uint64) i);
            const auto beat = ztest::TolmarTestPeer(options).heartbeatFrame();
            const juce::uint64 id = C_swarmVarnello + (juce::uint64) i;
            for (int b = 0; b < 6; ++b)
                made.identity.deviceMacAddress[b] = (unsigned char) (id >> (8 * (5 - b)));
            made.identity.deviceID = id;
            made.identity.deviceName = "Swarm " + juce::String(i);
            in_addr source{};
            ::inet_pton(AF_INET, host.toRawUTF8(), &source);
            const auto* b = static_cast<const juce::uint8*>(beat.getData());
            sends.push_back({source, tolmarPort, std::vector<juce::uint8>(b, b + beat.getSize())});
            sends.push_back({source, varnelloPort, made.ZdeviceInfoFrame()});
        }
        startThread();
    }
    ~Swarm() override
    {
        stopThread(4000);
        if (fd >= 0)
            ::close(fd);
    }
    void run() override
    {
        while (!threadShouldExit())
        {
            for (const auto& send : sends)
                sendFrom(send);
            ++rounds;
            wait(periodMs);
        }
    }
    std::atomic<int> rounds{0};

private:
    struct Send
    {
        in_addr source;
        int port;
        std::vector<juce::uint8> frame;
    };
    void sendFrom(const Send& send) const
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons((uint16_t) send.port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        iovec data{const_cast<juce::uint8*>(send.frame.data()), send.frame.size()};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
        msghdr message{};
        message.msg_name = &to;
        message.msg_namelen = sizeof(to);
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_spec_dst = send.source;
        std::memcpy(CMSG_DATA(header), &info, sizeof(info));
        (void) ::sendmsg(fd, &message, 0);
    }
    static constexpr juce::uint64 C_swarmTolmar = 0x02F300000000ull, C_swarmVarnello = 0x02F400000000ull;
    const int periodMs;
    int fd = -1;
    std::vector<Send> sends;
};
std::unique_ptr<Swarm> g_swarm;

juce::String answer(const juce::StringArray& words)
{
    if (words[0] == "swarm" && words.size() == 2 && words[1] == "stop")
    {
        const int rounds = g_swarm != nullptr ? g_swarm->rounds.load() : 0;
        g_swarm.reset();
        return "ok " + juce::String(rounds);
    }
    if (words[0] == "swarm" && words.size() == 5)
    {
        g_swarm = std::make_unique<Swarm>(words[1].getIntValue(), words[2].getIntValue(), words[3].getIntValue(),
                                          words[4].getIntValue());
        return "ok";
    }
    const auto& verb = words[0];
    if (verb == "tolmar" && words.size() == 5)
    {
        ztest::TolmarTestPeer::Options options;
        options.address = words[1];
        options.mac = words[2];
        options.model = words[3];
        options.name = words[4];
        auto peer = std::make_unique<ztest::TolmarTestPeer>(options);
        if (!peer->start())
            return "error tolmar listen " + words[1];
        const auto key = peer->macKey();
        const std::lock_guard<std::mutex> guard(g_devicesLock);
        g_tolmar.push_back(std::move(peer));
        return "ok " + juce::String((juce::int64) key);
    }
    if (verb == "varnello" && words.size() == 7)
    {
        auto peer = std::make_unique<zvarnello::VarnelloTestPeer>(words[1], words[2].getIntValue(),
                                                                  words[3].getIntValue());
        peer->identity.deviceModelName = words[4];
        peer->identity.deviceName = words[5];
        peer->identity.deviceMacAddress[4] = (unsigned char) words[6].getIntValue();
        peer->identity.deviceID = ZVarnelloFrame::ZdeviceIDFromMac(peer->identity.deviceMacAddress);
        peer->computer = g_computer;
        if (!peer->Zstart())
            return "error varnello listen " + words[1];
        const auto id = peer->identity.deviceID;
        const std::lock_guard<std::mutex> guard(g_devicesLock);
        g_varnello.push_back(std::move(peer));
        return "ok " + juce::String((juce::int64) id);
    }
    if (verb == "computer" && words.size() == 2)
    {
        g_computer = words[1];
        return "ok";
    }
    if (verb == "relay" && words.size() == 2)
    {
        g_relay.reset();
        g_relay = std::make_unique<Relay>(words[1].getIntValue());
        return g_relay->bound ? "ok" : "error relay bind " + words[1];
    }
    if (verb == "gateway" && words.size() == 5)
    {
        ztest::GatewayReply reply;
        reply.mac[3] = 0x57;
        reply.mac[4] = 0x01;
        reply.mac[5] = (unsigned char) words[4].getIntValue();
        const auto parts = juce::StringArray::fromTokens(words[3], ".", "");
        for (int i = 0; i < 4 && i < parts.size(); ++i)
            reply.ip[i] = (unsigned char) parts[i].getIntValue();
        g_gateways.push_back(std::make_unique<ztest::Gateway>(words[1], reply, words[2].getIntValue()));
        return g_gateways.back()->bound ? "ok" : "error gateway bind " + words[1];
    }
    if (verb == "beat" && words.size() == 2 && words[1] == "stop")
    {
        g_beats.reset();
        return "ok";
    }
    if (verb == "liars" && words.size() == 6)
    {
        g_liars.reset();
        g_liars = std::make_unique<Liars>(words[1].getIntValue(), words[2].getIntValue(), words[3].getIntValue(),
                                          words[4].getIntValue(), words[5].getIntValue());
        return g_liars->started ? "ok" : "error a lying host could not listen";
    }
    if (verb == "spoofing" && words.size() == 3)
    {
        g_varnelloSpoofers.reset();
        g_varnelloSpoofers = std::make_unique<VarnelloSpoofers>(words[1].getIntValue(), words[2].getIntValue());
        return g_varnelloSpoofers->started ? "ok" : "error a spoofing host could not bind";
    }
    if (verb == "rounds" && words.size() == 1)
        return "ok " + juce::String(g_varnelloSpoofers != nullptr ? g_varnelloSpoofers->rounds.load() : 0);
    if (verb == "spoofer" && words.size() == 2)
    {
        ztest::TolmarTestPeer::Options options;
        options.address = words[1];
        options.mac = "02-00-00-00-00-00";
        auto peer = std::make_unique<ztest::TolmarTestPeer>(options);
        peer->silent = true;
        // The address's port may still be held by an earlier test's host for a moment.
        const auto until = juce::Time::getMillisecondCounter() + 2000;
        bool listening = peer->start();
        while (!listening && juce::Time::getMillisecondCounter() < until)
        {
            juce::Thread::sleep(10);
            listening = peer->start();
        }
        if (!listening)
            return "error spoofer listen " + words[1];
        g_spoofers.push_back(std::move(peer));
        return "ok " + juce::String((int) g_spoofers.size() - 1);
    }
    if ((verb == "spoof" && words.size() == 5) || (verb == "requests" && words.size() == 2))
    {
        const auto i = (size_t) words[1].getIntValue();
        if (i >= g_spoofers.size())
            return "error no spoofer " + words[1];
        auto& peer = *g_spoofers[i];
        if (verb == "requests")
            return "ok " + juce::String(peer.requestCount.load());
        const int port = words[2].getIntValue(), count = words[3].getIntValue();
        int serial = words[4].getIntValue();
        for (int n = 0; n < count; ++n, ++serial)
        {
            auto options = peer.options;
            options.mac = juce::String::formatted("02-5F-00-00-%02X-%02X", serial / 256, serial % 256);
            const ztest::TolmarTestPeer made(options);
            if (!peer.sendDatagram(made.heartbeatFrame(), "127.0.0.1", port))
                return "error spoof send";
        }
        return "ok";
    }
    if (verb == "beat" && words.size() == 4)
    {
        g_beats.reset();
        g_beats = std::make_unique<Beats>(words[1].getIntValue(), words[2].getIntValue(), words[3].getIntValue());
        return "ok";
    }
    if (verb == "asked" && words.size() == 1)
    {
        int asked = 0;
        for (auto& peer : g_varnello)
        {
            const std::lock_guard<std::mutex> guard(peer->lock);
            asked += peer->commands.empty() ? 0 : 1;
        }
        return "ok " + juce::String(asked);
    }
    if (verb == "ready" && words.size() == 2)
    {
        const auto i = (size_t) words[1].getIntValue();
        if (i >= g_tolmar.size())
            return "error no Tolmar device " + words[1];
        const std::string values = "/DSP/System/Ready:1;\r";
        g_tolmar[i]->setImage("/Dev/CurrentValue", std::vector<juce::uint8>(values.begin(), values.end()));
        return "ok";
    }
    if ((verb == "current" && words.size() == 5) || (verb == "silentfrom" && words.size() == 3) ||
        (verb == "commands" && words.size() == 2))
    {
        const auto i = (size_t) words[1].getIntValue();
        if (i >= g_varnello.size())
            return "error no Varnello device " + words[1];
        auto& peer = *g_varnello[i];
        const std::lock_guard<std::mutex> guard(peer.lock);
        if (verb == "current")
        {
            zvarnello::Bytes values((size_t) words[3].getIntValue(), 0xFF);
            values[0] = 0; // enabled
            for (size_t at = (size_t) words[4].getIntValue(); at < values.size(); ++at)
                values[at] = 0;
            peer.ZstorePreset(words[2].getIntValue(), values);
            return "ok";
        }
        if (verb == "silentfrom")
        {
            peer.script.silentFromCommand = words[2].getIntValue();
            return "ok";
        }
        juce::String list = "ok";
        for (auto command : peer.commands)
            list << " " << (int) command;
        return list;
    }
    if (verb == "holders" && words.size() == 6)
    {
        g_holders.reset();
        g_holders = std::make_unique<Holders>(words[1].getIntValue(), words[2] == "1", words[3].getIntValue(),
                                              words[4].getIntValue(), words[5].getIntValue());
        return g_holders->started ? "ok" : "error a holder could not listen";
    }
    if (verb == "silence" && words.size() == 2 && g_holders != nullptr)
        return g_holders->silence(words[1].getIntValue()) ? "ok" : "error no Tolmar holder " + words[1];
    if (verb == "gateways" && words.size() == 2)
    {
        g_lyingGateways.clear();
        g_silentGateways.clear();
        bool bound = true;
        for (int i = 0; i < words[1].getIntValue(); ++i)
        {
            const juce::String host = "127.0.0." + juce::String(200 + i);
            if (i % 2 == 0)
            {
                g_lyingGateways.push_back(std::make_unique<LyingGateway>(host, i));
                bound = g_lyingGateways.back()->bound && bound;
            }
            else
            {
                g_silentGateways.push_back(std::make_unique<ztest::Gateway>(host, ztest::GatewayReply{}));
                g_silentGateways.back()->answer = false;
                bound = g_silentGateways.back()->bound && bound;
            }
        }
        return bound ? "ok" : "error a gateway could not bind";
    }
    if (verb == "probes" && words.size() == 1)
    {
        int fewest = 0;
        for (size_t i = 0; i < g_lyingGateways.size(); ++i)
            fewest = i == 0 ? g_lyingGateways[i]->probes.load() : std::min(fewest, g_lyingGateways[i]->probes.load());
        return "ok " + juce::String(fewest);
    }
    if (verb == "contacted" && words.size() == 1)
        return "ok " + juce::String(g_holders != nullptr ? g_holders->contacted() : 0);
    if (verb == "forge" && ((words[1] == "tolmar" && words.size() == 5) || (words[1] == "varnello" && words.size() == 6)))
    {
        const int ms = forge(words);
        return ms < 0 ? "error forging host cannot bind " + words[2] : "ok " + juce::String(ms);
    }
    return "error unknown line: " + words.joinIntoString(" ");
}
} // namespace

int main()
{
    // Nothing the test program left open without close-on-exec (its devices' listening
    // sockets) stays held here.
    ::close_range(3, ~0U, 0);
    std::string line;
    while (std::getline(std::cin, line))
    {
        auto words = juce::StringArray::fromTokens(juce::String(line).trim(), " ", "\"");
        for (auto& word : words)
            word = word.unquoted();
        if (words.isEmpty())
            continue;
        if (words[0] == "quit")
        {
            std::cout << "ok" << std::endl;
            break;
        }
        std::cout << answer(words) << std::endl;
    }
    g_swarm.reset();
    g_beats.reset();
    g_relay.reset();
    g_holders.reset();
    g_liars.reset();
    g_varnelloSpoofers.reset();
    g_lyingGateways.clear();
    g_silentGateways.clear();
    g_gateways.clear();
    g_spoofers.clear();
    g_varnello.clear();
    g_tolmar.clear();
    return 0;
}
