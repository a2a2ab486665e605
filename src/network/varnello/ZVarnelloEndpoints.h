#pragma once
// Receive endpoints: the UDP server thread that passes whole Varnello frames on, and the
// per-connection processor of a TCP server speaking the Varnello protocol.
#include "network/transport/ZTCPServer.h"
#include "network/transport/ZUDPServer.h"

class ZUDPVarnelloServer : public ZUDPServer
{
public:
    using ZUDPServer::ZUDPServer;
    ~ZUDPVarnelloServer() override;
    void run() override;

    // The frame's size when the datagram of n bytes holds a whole standard frame (start byte,
    // length, end byte); 0 otherwise, with the DEBUG line.
    static unsigned int ZcheckDatagram(const unsigned char* datagram, int n);

    static const juce::String C_serverName; // "Varnello_UDP"
    static constexpr int C_bufferSize = 2048;
};

class ZTCPVarnelloProcessor : public ZTCPProcessor
{
public:
    using ZTCPProcessor::ZTCPProcessor;
    void run() override;

    static constexpr unsigned int C_blockSize = 2048;
    static constexpr unsigned int C_shrunkSize = 1024;
    static constexpr int C_shrinkFrames = 10;
};
