#pragma once
// The accepting side's framing of Tolmar connections: every frame (ESC to CR) of the stream goes
// to the server's listeners, and the reply they write goes back.
#include "network/transport/ZTCPServer.h"

#include <memory>

class ZTolmarFrameReader;

class ZTCPTolmarProcessor : public ZTCPProcessor
{
public:
    using ZTCPProcessor::ZTCPProcessor;
    ~ZTCPTolmarProcessor() override;

    // Registers the processor of the Tolmar protocol with the TCP server's factory.
    static void ZregisterWithFactory();

    // What the connections of one server may hold in grown receive buffers at once: one frame at
    // the reader's size cap and room for the others.
    static constexpr size_t C_serverFrameBudget = 96u * 1024u * 1024u;

protected:
    void zreceive() override;
    void zreleaseBuffers() override;

private:
    std::unique_ptr<ZTolmarFrameReader> reader; // made at the first bytes, with the server's budget
    juce::MemoryBlock frame{1024}, reply{1024};
};
