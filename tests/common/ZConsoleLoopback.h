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

#include <vector>

namespace ztest
{
inline int ZfreeUDPPort()
{
    juce::DatagramSocket socket;
    socket.bindToPort(0, "127.0.0.1");
    return socket.getBoundPort();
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
