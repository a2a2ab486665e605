#pragma once
// The UDP server of one generic-protocol device: cuts the datagrams its device sends into messages by the
// protocol's framing and hands each to its listeners; datagrams from other senders are dropped. It has no
// thread of its own: a service pool's few threads read every device's socket.
#include "network/generic/ZGenericFrameBuffer.h"
#include "network/transport/ZSocketServicePool.h"
#include "network/transport/ZUDPServer.h"

class ZUDPGenericServer : public ZUDPServer, public ZSocketServiceClient
{
public:
    // Binds to the port (0: the system chooses; read it back with ZgetBoundPort).
    ZUDPGenericServer(int port, bool& ok, const juce::String& deviceAddress,
                      const ZGenericProtocolDescription* description);
    ~ZUDPGenericServer() override;

    // Never started: the server is read by adding it to a service pool (stopped is then false).
    void run() override {}
    // Served by the pool: reads the datagrams that came and hands each whole message to the listeners.
    int ZgetServiceSocket() override;
    int ZserviceTurn(bool readable) override;

    const juce::String deviceAddress;
    const ZGenericProtocolDescription* const description;
    // The port asked for (0 when the system chose): messages are reported under it, as the device was
    // registered under it.
    const int openedPort;
    ZListenerList<ZGenericProtocolListener> genericListeners;

private:
    // Datagrams read in one turn at most, so a flooding device never holds the thread's others.
    static constexpr int C_readsPerTurn = 16;
    // Cuts the whole messages out of the buffer; a partial one waits for one more datagram (start-stop
    // framing, within the frame wait) or is dropped.
    void ztakeMessages(std::vector<std::vector<unsigned char>>& messages, juce::int64 now);

    ZGenericFrameBuffer receiveBuffer;
    bool partialWaiting = false; // a partial message waits for its next datagram until partialDeadline
    juce::int64 partialDeadline = 0;
};
