#include "network/tolmar/ZTCPTolmarProcessor.h"

#include "core/ZLogger.h"
#include "network/ZNetworkFamilies.h"
#include "network/tolmar/ZTCPTolmarClient.h"
#include "network/tolmar/ZTolmar3rdPartyControl.h"

void ZTCPTolmarProcessor::ZregisterWithFactory()
{
    ZTCPProcessorFactory::ZregisterProcessor(
        TolmarProtocol,
        [](std::unique_ptr<juce::StreamingSocket> socket, ZServerProcessListener* listener)
        { return std::unique_ptr<ZTCPProcessor>(std::make_unique<ZTCPTolmarProcessor>(std::move(socket), listener)); },
        C_serverFrameBudget);
    ZTCPProcessorFactory::ZregisterProcessor(
        Tolmar3rdPartyControlProtocol,
        [](std::unique_ptr<juce::StreamingSocket> socket, ZServerProcessListener* listener) {
            return std::unique_ptr<ZTCPProcessor>(
                std::make_unique<ZTCPTolmar3rdPartyControlProcessor>(std::move(socket), listener));
        });
}

void ZNetworkFamilies::Ztolmar()
{
    ZTCPTolmarProcessor::ZregisterWithFactory();
}

ZTCPTolmarProcessor::~ZTCPTolmarProcessor() = default;

void ZTCPTolmarProcessor::zreleaseBuffers()
{
    reader.reset();
}

void ZTCPTolmarProcessor::zreceive()
{
    if (reader == nullptr)
    {
        reader = std::make_unique<ZTolmarFrameReader>();
        reader->ZsetBudget(c_frameBudget);
    }
    int reads = 0;
    while (zshouldRun())
    {
        juce::uint32 length = 0;
        if (!reader->ZtakeFrame(frame, length))
        {
            if (reads++ >= C_readsPerTurn)
                return; // the rest at the next turn
            size_t room = 0;
            auto* area = reader->ZgetWriteArea(room);
            if (area == nullptr)
            {
                zdropConnection("ZTCPTolmarProcessor->run: Receive buffers of the server on port " +
                                juce::String(c_port) + " are full; connection from " + ZgetPeerAddress() +
                                " dropped");
                return;
            }
            const int count = zread(area, (int) juce::jmin(room, (size_t) 1 << 20));
            if (count <= 0)
                return;
            reader->ZcommitWrite((size_t) count);
            continue;
        }
        try
        {
            zcapture(ZCAPTURE_RECEIVE, frame.getData(), length);
            unsigned int replyLength = (unsigned int) reply.getSize();
            zdeliver(frame, length, reply, &replyLength);
            if (frame.getSize() > 1024)
                frame.setSize(1024); // a large frame's copy is not kept
            if (replyLength == 0)
                continue;
            if (replyLength > reply.getSize())
            {
                ZLogger::Zlog(ZLOG_DEBUG, "ZTCPTolmarProcessor->run: No reply message generated!");
                continue;
            }
            if (zwriteReply(reply.getData(), replyLength))
                zcapture(ZCAPTURE_SEND, reply.getData(), replyLength);
            else
                ZLogger::Zlog(ZLOG_DEBUG, "ZTCPTolmarProcessor->run: Error writing response back! ignore");
            if (reply.getSize() > 1024)
                reply.setSize(1024);
        }
        catch (...)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTCPTolmarProcessor->run: Exception in Message Processing");
        }
    }
}
