#include "network/tolmar/ZTolmar3rdPartyControl.h"

#include "core/ZLogger.h"
#include "core/ZThreadStop.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZNetworkTimer.h"

#include <cstring>

namespace
{
void logError(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}
} // namespace

// ---- processor

void ZTCPTolmar3rdPartyControlProcessor::zreceive()
{
    int reads = 0;
    while (zshouldRun())
    {
        try
        {
            auto* bytes = static_cast<juce::uint8*>(input.getData());
            // An overlong line dropped just before its CR ends here.
            if (skipping && held > 0 && bytes[0] == 0x0D)
                skipping = false;
            // Leading CRs (empty lines) are dropped.
            size_t start = 0;
            while (start < held && bytes[start] == 0x0D)
                ++start;
            if (start > 0)
            {
                std::memmove(bytes, bytes + start, held - start);
                held -= start;
            }
            const auto* cr = held > 0 ? static_cast<const juce::uint8*>(std::memchr(bytes, 0x0D, held)) : nullptr;
            if (cr == nullptr)
            {
                if (held >= C_maxLine)
                {
                    logError("ZTCPTolmar3rdPartyControlProcessor->run: line longer than " + juce::String((int) C_maxLine) +
                             " bytes dropped");
                    held = 0;
                    skipping = true;
                }
                if (held == input.getSize())
                    input.setSize(juce::jmin(input.getSize() * 2, C_maxLine), true);
                if (reads++ >= C_readsPerTurn)
                    return; // the rest at the next turn
                const int count = zread(static_cast<juce::uint8*>(input.getData()) + held,
                                        (int) (input.getSize() - held));
                if (count <= 0)
                    return;
                held += (size_t) count;
                continue;
            }
            const auto length = (unsigned int) (cr - bytes) + 1;
            const bool deliver = !skipping;
            skipping = false;
            if (deliver)
            {
                if (line.getSize() < length)
                    line.setSize(length);
                std::memcpy(line.getData(), bytes, length);
            }
            std::memmove(bytes, bytes + length, held - length);
            held -= length;
            if (input.getSize() > 1024 && held <= 1024)
                input.setSize(1024);
            if (!deliver)
                continue;
            zcapture(ZCAPTURE_RECEIVE, line.getData(), length);
            unsigned int replyLength = (unsigned int) reply.getSize();
            zdeliver(line, length, reply, &replyLength);
            if (line.getSize() > 1024)
                line.setSize(1024);
            if (replyLength == 0)
                continue;
            if (replyLength > reply.getSize())
            {
                ZLogger::Zlog(ZLOG_DEBUG, "ZTCPTolmar3rdPartyControlProcessor->run: No reply message generated!");
                continue;
            }
            if (zwriteReply(reply.getData(), replyLength))
                zcapture(ZCAPTURE_SEND, reply.getData(), replyLength);
            else
                ZLogger::Zlog(ZLOG_DEBUG, "ZTCPTolmar3rdPartyControlProcessor->run: Error writing response back! ignore");
            if (reply.getSize() > 1024)
                reply.setSize(1024);
        }
        catch (...)
        {
            logError("ZTCPTolmar3rdPartyControlProcessor->run: Exception in Message Processing");
        }
    }
}

// ---- service

ZTolmar3rdPartyControlService::ZTolmar3rdPartyControlService() : juce::Thread("Tolmar 3rd Party Control Service") {}

ZTolmar3rdPartyControlService::~ZTolmar3rdPartyControlService()
{
    ZstopService();
}

void ZTolmar3rdPartyControlService::run()
{
    try
    {
        while (!threadShouldExit() && !stopRequested.load())
            wait(100);
    }
    catch (...)
    {
        logError("ZTolmar3rdPartyControlService->run: Exception detected! Skipping...");
    }
}

bool ZTolmar3rdPartyControlService::ZstopService()
{
    stopRequested = true;
    notify();
    const bool ended = ZThreadStop::Zstop(*this, ZNetworkTime::Zget().handedThreadStopMs);
    stopRequested = false;
    return ended;
}

void ZTolmar3rdPartyControlService::ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int)
{
    if (processor == nullptr)
        return;
    int id = 0;
    {
        const juce::ScopedLock lock(connectionLock);
        for (const auto& entry : connections)
            if (entry.second == processor)
            {
                logError("ZTolmar3rdPartyControlService::ZtcpConnectionCreatedHandler: duplicate TCP connection "
                         "detected. ignore this new one!");
                return;
            }
        const auto next = connectionIDs.ZnextID(processor);
        if (next == 0 || next > (juce::uint32) std::numeric_limits<int>::max() || connections.count((int) next) > 0)
        {
            logError("ZTolmar3rdPartyControlService::ZtcpConnectionCreatedHandler: Cannot obtain next unique ID. "
                     "ignore this connection");
            return;
        }
        id = (int) next;
        processor->c_connectionID = id;
        connections[id] = processor;
    }
    // Listeners are called without the lock.
    controlListeners.callNewestFirst([id](ZTolmar3rdPartyControlListener& l) { l.ZControlConnectionCreated(id); });
}

void ZTolmar3rdPartyControlService::ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int)
{
    if (processor == nullptr)
        return;
    const int id = processor->c_connectionID.load();
    {
        const juce::ScopedLock lock(connectionLock);
        const auto found = connections.find(id);
        if (found == connections.end() || found->second != processor)
        {
            logError("ZTolmarService::ZtcpConnectionRemovedHandler: Cannot location connection to remote. Ignore!");
            return;
        }
        connectionIDs.ZreleaseID((juce::uint32) id);
        connections.erase(found);
    }
    controlListeners.callNewestFirst([id](ZTolmar3rdPartyControlListener& l) { l.ZControlConnectionRemoved(id); });
}

void ZTolmar3rdPartyControlService::ZtcpMessageHandler(int connectionID, juce::MemoryBlock& message,
                                                       unsigned int messageSize, juce::MemoryBlock& reply,
                                                       unsigned int* replySize, unsigned char*)
{
    if (replySize == nullptr)
        return;
    *replySize = 0;
    juce::uint8 buffer[C_replyBufferSize];
    juce::uint32 size = 0;
    const auto length = (juce::uint32) juce::jmin((size_t) messageSize, message.getSize());
    controlListeners.callNewestFirst(
        [&](ZTolmar3rdPartyControlListener& l)
        {
            l.ZControlMessageReceived(connectionID, static_cast<const juce::uint8*>(message.getData()), length, buffer,
                                      C_replyBufferSize, &size);
        });
    if (size > C_replyBufferSize)
    {
        logError("ZTolmar3rdPartyControlService::ZtcpMessageHandler: reply message larger than provided buffer");
        return;
    }
    if (size == 0)
        return;
    if (reply.getSize() < size)
        reply.setSize(size);
    std::memcpy(reply.getData(), buffer, size);
    *replySize = size;
}

int ZTolmar3rdPartyControlService::ZgetConnectionCount() const
{
    const juce::ScopedLock lock(connectionLock);
    return (int) connections.size();
}
