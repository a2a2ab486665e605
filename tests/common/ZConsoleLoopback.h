#pragma once
// The console's network for tests that start it: loopback only, the well-known UDP ports standing
// in for free ports, Dante finding nothing amiss; and Tolmar test peers heartbeating to its
// discovery port as processors on the LAN do. Each start begins, as a new process does, with no
// sender address having registered a device.
#include "ZTolmarTestPeer.h"

#include "network/dante/ZDanteBase.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSenderAdmission.h"

#include <set>
#include <vector>

namespace ztest
{
// The ports handed out in this process. A port found free is given back at once, so the system
// may offer it again before the first taker binds it: each is handed out once only.
inline std::set<int>& ZhandedOutUDPPorts()
{
    static std::set<int> ports;
    return ports;
}

inline int ZfreeUDPPort()
{
    int port = -1;
    for (int tries = 0; tries < 100; ++tries)
    {
        juce::DatagramSocket socket;
        socket.bindToPort(0, "127.0.0.1");
        port = socket.getBoundPort();
        if (port > 0 && ZhandedOutUDPPorts().insert(port).second)
            return port;
    }
    return port;
}

inline void ZuseLoopbackConsoleNetwork()
{
    ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
    ZNetworkEnvironment::ZTestEnvironment environment;
    environment.interfaces = {"127.0.0.1"};
    environment.broadcastPeers = {"127.0.0.1"};
    for (int port : {10002, 10006, 10003, 19153})
        environment.ports[port] = ZfreeUDPPort();
    ZNetworkEnvironment::ZsetTestEnvironment(environment);
    if (auto* admission = ZSenderAdmission::ZgetInstance())
        admission->Zclear();
}

class ZPeerHeartbeat : public juce::Thread
{
public:
    explicit ZPeerHeartbeat(std::vector<TolmarTestPeer*> toBeat)
        : juce::Thread("peer heartbeat"), peers(std::move(toBeat))
    {
        startThread();
    }
    explicit ZPeerHeartbeat(TolmarTestPeer& peer) : ZPeerHeartbeat(std::vector<TolmarTestPeer*>{&peer}) {}
    ~ZPeerHeartbeat() override { stopThread(2000); }
    void run() override
    {
        while (!threadShouldExit())
        {
            for (auto* peer : peers)
                peer->sendDatagram(peer->heartbeatFrame(), "127.0.0.1",
                                   ZNetworkEnvironment::Zport(ZTolmarService::C_discoveryPort));
            wait(300);
        }
    }

private:
    std::vector<TolmarTestPeer*> peers;
};
} // namespace ztest
