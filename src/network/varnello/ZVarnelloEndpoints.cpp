#include "network/varnello/ZVarnelloEndpoints.h"
#include "core/ZThreadStop.h"

#include "core/ZLogger.h"
#include "network/varnello/ZVarnelloMessage.h"

#include <cstring>

using namespace ZVarnelloFrame;

const juce::String ZUDPVarnelloServer::C_serverName("Varnello_UDP");

ZUDPVarnelloServer::~ZUDPVarnelloServer()
{
    stopped = true;
    ZThreadStop::Zstop(*this, 2000);
}

unsigned int ZUDPVarnelloServer::ZcheckDatagram(const unsigned char* datagram, int n)
{
    if (datagram == nullptr || n <= 0)
        return 0;
    if (datagram[0] != C_startByte)
    {
        ZLogger::Zlog(ZLOG_DEBUG, "ZUDPVarnelloServer->run: Invalid Start Byte Read \"" +
                                      juce::String((int) (signed char) datagram[0]) + "\". Ignore message.");
        return 0;
    }
    const unsigned int length = n >= 3 ? ZreadU16(datagram + C_lengthOffset) : 1;
    // An extended length (0xFFFF) never fits a datagram: extended frames are not received over UDP.
    if ((unsigned int) n < length + 2 || datagram[length + 1] != C_endByte)
    {
        ZLogger::Zlog(ZLOG_DEBUG, "ZUDPVarnelloServer->run: Message buffer \"" + juce::String(n) +
                                      "\" shorter than expected message size \"" + juce::String(length + 2) +
                                      "\". Ignore message.");
        return 0;
    }
    return length + 2;
}

void ZUDPVarnelloServer::run()
{
    juce::HeapBlock<unsigned char> buffer((size_t) C_bufferSize);
    if (socket == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZUDPVarnelloServer->run: Not able to run UDP Server Thread on port " + juce::String(serverPort));
        return;
    }
    stopped = false;
    zjoinTick();
    juce::String sender;
    int senderPort = 0;
    while (!threadShouldExit() && !stopped)
    {
        try
        {
            const int n = zreceive(buffer.getData(), C_bufferSize, C_receiveWaitMs, sender, senderPort);
            if (n < 0)
                wait(20);
            if (n <= 0)
                continue;
            const unsigned int size = ZcheckDatagram(buffer.getData(), n);
            if (size > 0)
                zfilterAndAssign(VarnelloProtocol, C_serverName, buffer.getData(), size, sender, senderPort);
        }
        catch (...)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUDPVarnelloServer->run: Exception detected! Skipping message...");
        }
    }
    zleaveTick();
}

// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------

ZVarnelloFrameAssembler::ZVarnelloFrameAssembler() : block(C_blockSize, true) {}

void ZVarnelloFrameAssembler::zresync()
{
    auto* bytes = static_cast<unsigned char*>(block.getData());
    const auto* next = static_cast<unsigned char*>(std::memchr(bytes + 1, C_startByte, held > 1 ? held - 1 : 0));
    const size_t keep = next != nullptr ? held - (size_t) (next - bytes) : 0;
    if (keep > 0)
        std::memmove(bytes, next, keep);
    held = keep;
}

void ZVarnelloFrameAssembler::zchargeBlock()
{
    // Shrinking always succeeds.
    share.Zresize(block.getSize() > C_blockSize ? block.getSize() - C_blockSize : 0);
}

bool ZVarnelloFrameAssembler::Zfeed(const void* data, size_t size, const FrameHandler& onFrame)
{
    if (data == nullptr || size == 0)
        return true;
    if (held + size > block.getSize())
    {
        // Doubling, but never past what the largest frame needs.
        const size_t wanted =
            juce::jmax(held + size, juce::jmin(block.getSize() * 2, (size_t) C_maxExtendedLength + 2));
        if (wanted > C_blockSize && !share.Zresize(wanted - C_blockSize))
            return false;
        block.ensureSize(wanted, true);
        countdown = C_shrinkFrames;
    }
    std::memcpy(static_cast<unsigned char*>(block.getData()) + held, data, size);
    held += size;

    while (held > 0)
    {
        const auto* bytes = static_cast<const unsigned char*>(block.getData());
        if (bytes[0] != C_startByte)
        {
            zresync();
            continue;
        }
        if (held < 3)
            return true;
        juce::uint64 length = ZreadU16(bytes + C_lengthOffset);
        if (length == C_extendedMarker)
        {
            if (held < C_extendedLengthOffset + 4)
                return true;
            length = ZreadU32(bytes + C_extendedLengthOffset);
        }
        // Too short to be a frame, or longer than any frame may be: not a frame.
        if (length < C_headerLength || length > C_maxExtendedLength)
        {
            zresync();
            continue;
        }
        const size_t frameSize = (size_t) length + 2;
        if (held < frameSize)
            return true;
        if (bytes[frameSize - 1] != C_endByte)
        {
            zresync();
            continue;
        }
        if (onFrame)
            onFrame(block, (unsigned int) length, held - frameSize);
        auto* writable = static_cast<unsigned char*>(block.getData());
        std::memmove(writable, writable + frameSize, held - frameSize);
        held -= frameSize;
        // Ten frames after it grew, the block returns to its small size (never below what it holds).
        if (countdown > 0 && --countdown == 0 && block.getSize() > C_shrunkSize)
        {
            block.setSize(juce::jmax((size_t) C_shrunkSize, held));
            zchargeBlock();
        }
    }
    return true;
}

void ZTCPVarnelloProcessor::zonFrame(juce::MemoryBlock& frame, unsigned int length, size_t remaining)
{
    try
    {
        const size_t replySizeBefore = reply.getSize();
        unsigned int replyLength = (unsigned int) replySizeBefore;
        zdeliver(frame, length, reply, &replyLength);
        if (reply.getSize() != replySizeBefore)
            replyCountdown = ZVarnelloFrameAssembler::C_shrinkFrames;
        if (replyLength == 0 || replyLength > reply.getSize())
            ZLogger::Zlog(ZLOG_DEBUG, "ZTCPVarnelloProcessor->run: No reply message generated!");
        else if (!zwriteReply(reply.getData(), replyLength))
            ZLogger::Zlog(ZLOG_DEBUG, "ZTCPVarnelloProcessor->run: Error writing response back! ignore");
        else
            zcapture(ZCAPTURE_SEND, reply.getData(), replyLength);
    }
    catch (...)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPVarnelloProcessor->run: Exception in Message Processing");
    }
    if (remaining > 0)
        ZLogger::Zlog(ZLOG_DEBUG, "ZTCPVarnelloProcessor->run: Still has data in buffer size " +
                                      juce::String((juce::int64) remaining));
    if (replyCountdown > 0 && --replyCountdown == 0 && reply.getSize() > ZVarnelloFrameAssembler::C_shrunkSize)
        reply.setSize(ZVarnelloFrameAssembler::C_shrunkSize);
}

void ZTCPVarnelloProcessor::zreceive()
{
    if (assembler == nullptr)
    {
        assembler = std::make_unique<ZVarnelloFrameAssembler>();
        assembler->ZsetBudget(c_frameBudget);
    }
    const auto onFrame = [this](juce::MemoryBlock& frame, unsigned int length, size_t remaining)
    { zonFrame(frame, length, remaining); };
    for (int reads = 0; reads < C_readsPerTurn && zshouldRun(); ++reads)
    {
        const int n = zread(chunk.getData(), C_readSize);
        if (n <= 0)
            return;
        if (!assembler->Zfeed(chunk.getData(), (size_t) n, onFrame))
        {
            zdropConnection("ZTCPVarnelloProcessor->run: Receive buffers of the server on port " +
                            juce::String(c_port) + " are full; connection from " + ZgetPeerAddress() + " dropped");
            return;
        }
    }
}
