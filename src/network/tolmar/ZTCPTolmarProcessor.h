#pragma once
// The accepting side's framing of Tolmar connections: every frame (ESC to CR) of the stream goes
// to the server's listeners, and the reply they write goes back.
#include "network/transport/ZTCPServer.h"

class ZTCPTolmarProcessor : public ZTCPProcessor
{
public:
    using ZTCPProcessor::ZTCPProcessor;
    void run() override;

    // Registers the processor of the Tolmar protocol with the TCP server's factory.
    static void ZregisterWithFactory();
};
