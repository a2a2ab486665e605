// Plays Tolmar and Varnello devices in a process of its own, driven by lines on stdin, each
// answered on stdout with "ok ..." or "error ...":
//   tolmar <address> <mac> <model> <name>                                  -> ok <MAC key>
//   varnello <address> <tcpPort> <udpPort> <model> <name> <macByte4>       -> ok <device ID>
//   beat <periodMs> <tolmarDiscoveryPort> <varnelloUdpPort>                -> ok
//     (every device heartbeats to 127.0.0.1 until quit: Tolmar heartbeats, Varnello CPU frames)
//   asked          -> ok <how many Varnello devices received a command>
//   quit           -> ok, and the process ends; it ends too when stdin closes.
#include "ZTolmarTestPeer.h"
#include "ZVarnelloTestPeer.h"

#include "network/varnello/ZVarnelloMessage.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::unique_ptr<ztest::TolmarTestPeer>> g_tolmar;
std::vector<std::unique_ptr<zvarnello::VarnelloTestPeer>> g_varnello;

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
        while (!threadShouldExit())
        {
            for (auto& peer : g_tolmar)
                peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1", tolmarDiscoveryPort);
            for (auto& peer : g_varnello)
                peer->ZsendToComputer(peer->ZcpuFrame(0x8000), varnelloUdpPort);
            wait(periodMs);
        }
    }

private:
    const int periodMs, tolmarDiscoveryPort, varnelloUdpPort;
};

std::unique_ptr<Beats> g_beats;

juce::String answer(const juce::StringArray& words)
{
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
        if (!peer->Zstart())
            return "error varnello listen " + words[1];
        const auto id = peer->identity.deviceID;
        g_varnello.push_back(std::move(peer));
        return "ok " + juce::String((juce::int64) id);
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
    return "error unknown line: " + words.joinIntoString(" ");
}
} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line))
    {
        const auto words = juce::StringArray::fromTokens(juce::String(line).trim(), " ", "");
        if (words.isEmpty())
            continue;
        if (words[0] == "quit")
        {
            std::cout << "ok" << std::endl;
            break;
        }
        std::cout << answer(words) << std::endl;
    }
    g_beats.reset();
    g_varnello.clear();
    g_tolmar.clear();
    return 0;
}
