#include "network/generic/ZUDPGenericServer.h"

#include "core/ZLogger.h"
#include "network/generic/ZGenericTimes.h"

ZUDPGenericServer::ZUDPGenericServer(int port, bool& ok, const juce::String& address,
                                     const ZGenericProtocolDescription* d)
    : ZUDPServer(port, ok), deviceAddress(address), description(d), openedPort(port)
{
}

ZUDPGenericServer::~ZUDPGenericServer()
{
    ZstopServer();
}

int ZUDPGenericServer::ZgetServiceSocket()
{
    // Unframed messages are never read, as before.
    if (stopped || socket == nullptr || description == nullptr || !ZGenericFrameBuffer::ZisFramed(description->frameType))
        return -1;
    return socket->getRawSocketHandle();
}

void ZUDPGenericServer::ztakeMessages(std::vector<std::vector<unsigned char>>& messages, juce::int64 now)
{
    unsigned char message[ZGenericFrameBuffer::C_size];
    bool took = false;
    for (;;)
    {
        int length = 0;
        const auto result = receiveBuffer.ZextractMessage(*description, message, length);
        if (result == ZGenericFrameBuffer::Z_MESSAGE)
        {
            messages.emplace_back(message, message + length);
            took = true;
            continue;
        }
        if (result == ZGenericFrameBuffer::Z_TOO_LONG)
        {
            ZLogger::Zlog(ZLOG_ERROR, description->frameType == Z_START_STOP_BYTE
                                          ? "ZUDPGenericServer::zreadNextStartStopFramingMessage: Error Processing "
                                            "message. Buffer too small to hold message. Skipped!"
                                          : "ZUDPGenericServer::zreadNextStopFramingMessage: Error Processing "
                                            "message. Buffer too small to hold message. Skipped!");
            receiveBuffer.Zclear();
        }
        break;
    }
    if (took)
        partialWaiting = false;
    if (receiveBuffer.ZgetCount() == 0)
    {
        partialWaiting = false;
    }
    else if (description->frameType == Z_START_STOP_BYTE && !partialWaiting)
    {
        partialWaiting = true;
        partialDeadline = now + ZGenericTime::Zget().udpFrameWaitMs;
    }
    else
    {
        receiveBuffer.Zclear(); // not whole after its datagrams: dropped
        partialWaiting = false;
    }
}

int ZUDPGenericServer::ZserviceTurn(bool readable)
{
    constexpr int idleMs = 1000;
    if (stopped || socket == nullptr || description == nullptr)
        return idleMs;
    std::vector<std::vector<unsigned char>> messages;
    const juce::int64 now = juce::Time::currentTimeMillis();
    if (partialWaiting && now >= partialDeadline)
    {
        receiveBuffer.Zclear();
        partialWaiting = false;
    }
    for (int reads = 0; readable && reads < C_readsPerTurn && !stopped; ++reads)
    {
        if (receiveBuffer.ZgetFreeSpace() == 0)
        {
            receiveBuffer.Zclear();
            partialWaiting = false;
        }
        juce::String sender;
        int senderPort = 0;
        const int n =
            zreceive(receiveBuffer.ZgetWritePointer(), receiveBuffer.ZgetFreeSpace(), 0, sender, senderPort);
        if (n <= 0)
            break;
        // Only the device this server receives for may feed it.
        if (sender != deviceAddress)
        {
            ZLogger::ZnetworkCapture(sender, senderPort, ZCAPTURE_IGNORE, receiveBuffer.ZgetWritePointer(), n);
            continue;
        }
        receiveBuffer.ZcommitWritten(n);
        ztakeMessages(messages, now);
    }
    for (auto& bytes : messages)
    {
        try
        {
            const int n = (int) bytes.size();
            ZLogger::ZnetworkCapture(deviceAddress, serverPort, ZCAPTURE_RECEIVE, bytes.data(), n);
            juce::String address = deviceAddress;
            const int port = openedPort;
            genericListeners.callNewestFirst(
                [&](ZGenericProtocolListener& l)
                { l.ZgenericMessageHandler(ZorvanControlTransportUDP, address, port, bytes.data(), (unsigned int) n); });
        }
        catch (...)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUDPGenericServer->run: Exception detected! Skipping message...");
        }
    }
    return partialWaiting ? (int) juce::jmax((juce::int64) 1, partialDeadline - now) : idleMs;
}
