#pragma once
// The UDP server of one generic-protocol device: cuts the datagrams its device sends into messages by the
// protocol's framing and hands each to its listeners; datagrams from other senders are dropped.
#include "network/generic/ZGenericFrameBuffer.h"
#include "network/transport/ZUDPServer.h"

class ZUDPGenericServer : public ZUDPServer
{
public:
    // Binds to the port (0: the system chooses; read it back with ZgetBoundPort).
    ZUDPGenericServer(int port, bool& ok, const juce::String& deviceAddress,
                      const ZGenericProtocolDescription* description);
    ~ZUDPGenericServer() override;

    void run() override;

    const juce::String deviceAddress;
    const ZGenericProtocolDescription* const description;
    // The port asked for (0 when the system chose): messages are reported under it, as the device was
    // registered under it.
    const int openedPort;
    ZListenerList<ZGenericProtocolListener> genericListeners;

private:
    // The wait for the first datagram of a message (a stop ends it at once).
    static constexpr int C_idleWaitMs = 1000;
    // Reads one datagram of the device into the buffer within the wait; false when none came.
    bool zreadDatagram(int waitMs);
    // One message by the frame type, or -1.
    int zreadNextMessage(unsigned char* message);

    ZGenericFrameBuffer receiveBuffer;
};
