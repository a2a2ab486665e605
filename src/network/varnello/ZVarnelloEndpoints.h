#pragma once
// Receive endpoints: the UDP server thread that passes whole Varnello frames on, and the
// per-connection processor of a TCP server speaking the Varnello protocol.
#include "network/transport/ZTCPServer.h"
#include "network/transport/ZUDPServer.h"

#include <functional>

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

// Cuts whole frames out of a byte stream fed in chunks of any size. Bytes that cannot begin a frame
// are dropped up to the next start byte; a frame whose end byte is wrong is dropped the same way.
class ZVarnelloFrameAssembler
{
public:
    static constexpr unsigned int C_blockSize = 2048;
    static constexpr unsigned int C_shrunkSize = 1024;
    static constexpr int C_shrinkFrames = 10;

    // The frame (from offset 0 of the block), its length L (E for an extended frame) and the bytes
    // held behind it.
    using FrameHandler = std::function<void(juce::MemoryBlock& frame, unsigned int length, size_t remaining)>;

    ZVarnelloFrameAssembler();
    // Charges the block's growth beyond its first size to the budget (set before the first feed).
    void ZsetBudget(std::shared_ptr<ZFrameBudget> budget) { share.ZsetBudget(std::move(budget)); }
    // Takes the bytes and hands over every frame they complete; false (nothing taken) when the
    // block would have to grow past what the budget gives.
    bool Zfeed(const void* data, size_t size, const FrameHandler& onFrame);
    size_t ZgetHeld() const { return held; }
    size_t ZgetBlockSize() const { return block.getSize(); }

private:
    void zresync();

    void zchargeBlock();

    juce::MemoryBlock block;
    size_t held = 0;
    int countdown = 0;
    ZFrameBudgetShare share;
};

class ZTCPVarnelloProcessor : public ZTCPProcessor
{
public:
    using ZTCPProcessor::ZTCPProcessor;

    static constexpr int C_readSize = 4096;
    // What the connections of one server may hold in grown receive blocks at once: one frame of
    // the largest extended length and room for the others.
    static constexpr size_t C_serverFrameBudget = 288u * 1024u * 1024u;

protected:
    void zreceive() override;
    void zreleaseBuffers() override { assembler.reset(); }

private:
    void zonFrame(juce::MemoryBlock& frame, unsigned int length, size_t remaining);

    std::unique_ptr<ZVarnelloFrameAssembler> assembler; // made at the first bytes, with the server's budget
    juce::MemoryBlock reply{ZVarnelloFrameAssembler::C_blockSize, true};
    int replyCountdown = 0;
    juce::HeapBlock<unsigned char> chunk{(size_t) C_readSize};
};
