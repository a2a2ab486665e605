#pragma once
// The Tolmar discovery port: cuts the frames (ESC to CR) out of every datagram and hands each,
// with its sender, to a processor thread and so to the Tolmar service.
#include "network/transport/ZUDPServer.h"

class ZUDPTolmarServer : public ZUDPServer
{
public:
    using ZUDPServer::ZUDPServer;
    void run() override;
    // Hands over every complete frame of one datagram; bytes outside frames are dropped.
    void ZhandleDatagram(const juce::uint8* data, int size, const juce::String& sender, int senderPort);

    static constexpr int C_bufferSize = 2048;
    static const juce::String C_serverName; // "Tolmar_UDP"
};
