#include "network/varnello/ZVarnelloEndpoints.h"

#include "core/ZLogger.h"
#include "network/varnello/ZVarnelloMessage.h"

#include <cstring>

using namespace ZVarnelloFrame;

const juce::String ZUDPVarnelloServer::C_serverName("Varnello_UDP");

ZUDPVarnelloServer::~ZUDPVarnelloServer()
{
    stopped = true;
    stopThread(2000);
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
            const int n = zreceive(buffer.getData(), C_bufferSize, 20, sender, senderPort);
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

namespace
{
// A byte block that grows for a large frame and returns to its small size some frames later.
struct ZShrinkingBlock
{
    juce::MemoryBlock block{ZTCPVarnelloProcessor::C_blockSize, true};
    int countdown = 0; // 0: not running

    void grow(size_t size)
    {
        block.ensureSize(size, true);
        countdown = ZTCPVarnelloProcessor::C_shrinkFrames;
    }
    void frameDone()
    {
        if (countdown == 0 || --countdown > 0)
            return;
        if (block.getSize() > ZTCPVarnelloProcessor::C_shrunkSize)
            block.setSize(ZTCPVarnelloProcessor::C_shrunkSize);
    }
};
} // namespace

void ZTCPVarnelloProcessor::run()
{
    ZShrinkingBlock receive, reply;
    if (c_socket == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTCPVarnelloProcessor->run: Cannot Start TCP Server Thread. Socket is null");
        return;
    }
    ZLogger::Zlog(ZLOG_DEBUG, "ZTCPVarnelloProcessor->run: Start TCP Server Thread");
    c_stopped = false;
    size_t held = 0;

    // Drops what cannot begin a frame: everything up to the next start byte after the first.
    auto resync = [&]
    {
        auto* bytes = static_cast<unsigned char*>(receive.block.getData());
        const auto* next = static_cast<unsigned char*>(std::memchr(bytes + 1, C_startByte, held > 1 ? held - 1 : 0));
        const size_t keep = next != nullptr ? held - (size_t) (next - bytes) : 0;
        if (keep > 0)
            std::memmove(bytes, next, keep);
        held = keep;
    };
    // Reads until count bytes are held; false when the connection ends first.
    // The block grows with the bytes that arrive, never ahead of them, up to the frame's size.
    auto fill = [&](size_t count)
    {
        while (held < count && zshouldRun())
        {
            if (held == receive.block.getSize())
                receive.grow(juce::jmin(count, held * 2));
            auto* bytes = static_cast<unsigned char*>(receive.block.getData());
            const int n = zread(bytes + held, (int) (receive.block.getSize() - held), 20);
            if (n > 0)
                held += (size_t) n;
        }
        return held >= count;
    };

    while (zshouldRun())
    {
        try
        {
            if (held == 0 && !fill(1))
                continue;
            auto* bytes = static_cast<unsigned char*>(receive.block.getData());
            if (bytes[0] != C_startByte)
            {
                resync();
                continue;
            }
            if (!fill(3))
                continue;
            juce::uint64 length = ZreadU16(static_cast<unsigned char*>(receive.block.getData()) + C_lengthOffset);
            if (length == C_extendedMarker)
            {
                if (!fill(C_extendedLengthOffset + 4))
                    continue;
                length = ZreadU32(static_cast<unsigned char*>(receive.block.getData()) + C_extendedLengthOffset);
            }
            // Too short to be a frame, or longer than any frame is allowed to be: not a frame.
            if (length < C_headerLength || length > C_maxExtendedLength)
            {
                resync();
                continue;
            }
            const size_t frameSize = (size_t) length + 2;
            if (!fill(frameSize))
                continue;
            bytes = static_cast<unsigned char*>(receive.block.getData());
            if (bytes[frameSize - 1] != C_endByte)
            {
                resync();
                continue;
            }

            const size_t replySizeBefore = reply.block.getSize();
            unsigned int replyLength = (unsigned int) replySizeBefore;
            zdeliver(receive.block, (unsigned int) length, reply.block, &replyLength);
            if (reply.block.getSize() != replySizeBefore)
                reply.countdown = C_shrinkFrames;
            if (replyLength == 0 || replyLength > reply.block.getSize())
                ZLogger::Zlog(ZLOG_DEBUG, "ZTCPVarnelloProcessor->run: No reply message generated!");
            else if (!zwriteReply(reply.block.getData(), replyLength))
                ZLogger::Zlog(ZLOG_DEBUG, "ZTCPVarnelloProcessor->run: Error writing response back! ignore");
            else
                zcapture(ZCAPTURE_SEND, reply.block.getData(), replyLength);

            if (held > frameSize)
            {
                bytes = static_cast<unsigned char*>(receive.block.getData());
                std::memmove(bytes, bytes + frameSize, held - frameSize);
                held -= frameSize;
                ZLogger::Zlog(ZLOG_DEBUG,
                              "ZTCPVarnelloProcessor->run: Still has data in buffer size " + juce::String(held));
            }
            else
            {
                held = 0;
            }
            // Held bytes stay when the block shrinks: never below what is held.
            if (held <= C_shrunkSize)
                receive.frameDone();
            reply.frameDone();
        }
        catch (...)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTCPVarnelloProcessor->run: Exception in Message Processing");
        }
    }
    c_stopped = true;
    ZLogger::Zlog(ZLOG_DEBUG, "ZTCPVarnelloProcessor->run: Stopped TCP Server Thread");
}
