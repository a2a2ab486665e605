#pragma once
#include "network/transport/ZUDPServer.h"

// VA232 gateway discovery replies: only datagrams of exactly 35 bytes. Its socket may also
// broadcast: the discovery probe leaves from it.
class ZUDPVA232Server : public ZUDPServer
{
public:
    ZUDPVA232Server(int port, bool& ok, const juce::String& localAddress = {});
    void run() override;
    static const juce::String C_serverName;
};
