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
    ZstopThread();
}

bool ZUDPGenericServer::zreadDatagram(int waitMs)
{
    const juce::uint32 started = juce::Time::getMillisecondCounter();
    for (;;)
    {
        juce::String sender;
        int senderPort = 0;
        const int left = waitMs - (int) (juce::Time::getMillisecondCounter() - started);
        if (left <= 0 || receiveBuffer.ZgetFreeSpace() == 0)
            return false;
        const int n =
            zreceive(receiveBuffer.ZgetWritePointer(), receiveBuffer.ZgetFreeSpace(), left, sender, senderPort);
        if (n <= 0)
            return false;
        // Only the device this server receives for may feed it.
        if (sender != deviceAddress)
        {
            ZLogger::ZnetworkCapture(sender, senderPort, ZCAPTURE_IGNORE, receiveBuffer.ZgetWritePointer(), n);
            continue;
        }
        receiveBuffer.ZcommitWritten(n);
        return true;
    }
}

int ZUDPGenericServer::zreadNextMessage(unsigned char* message)
{
    const int waitMs = ZGenericTime::Zget().udpFrameWaitMs;
    int length = 0;
    // The pass read one datagram; frame type 1 may read one more looking for the stop bytes.
    const int reads = description->frameType == Z_START_STOP_BYTE ? 1 : 0;
    for (int read = 0;; ++read)
    {
        const auto result = receiveBuffer.ZextractMessage(*description, message, length);
        if (result == ZGenericFrameBuffer::Z_MESSAGE)
            return length;
        if (result == ZGenericFrameBuffer::Z_TOO_LONG)
        {
            ZLogger::Zlog(ZLOG_ERROR, description->frameType == Z_START_STOP_BYTE
                                          ? "ZUDPGenericServer::zreadNextStartStopFramingMessage: Error Processing "
                                            "message. Buffer too small to hold message. Skipped!"
                                          : "ZUDPGenericServer::zreadNextStopFramingMessage: Error Processing "
                                            "message. Buffer too small to hold message. Skipped!");
            receiveBuffer.Zclear();
            return -1;
        }
        if (read >= reads || !zreadDatagram(waitMs))
            break;
    }
    // Not whole after its reads: dropped.
    receiveBuffer.Zclear();
    return -1;
}

void ZUDPGenericServer::run()
{
    if (socket == nullptr || description == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZUDPGenericServer->run: Not able to run UDP Server Thread on port " + juce::String(serverPort));
        return;
    }
    stopped = false;
    unsigned char message[ZGenericFrameBuffer::C_size];
    while (!threadShouldExit() && !stopped)
    {
        try
        {
            // Idle, the thread sleeps until a datagram comes or the stop wakes it; the frame wait
            // bounds only the datagrams that complete a message.
            if (!ZGenericFrameBuffer::ZisFramed(description->frameType))
            {
                stopWake.Zpause(C_idleWaitMs);
                continue;
            }
            if (receiveBuffer.ZgetCount() == 0 && !zreadDatagram(C_idleWaitMs))
                continue;
            const int n = zreadNextMessage(message);
            if (n <= 0)
                continue;
            ZLogger::ZnetworkCapture(deviceAddress, serverPort, ZCAPTURE_RECEIVE, message, n);
            juce::String address = deviceAddress;
            const int port = openedPort;
            genericListeners.callNewestFirst(
                [&](ZGenericProtocolListener& l)
                { l.ZgenericMessageHandler(ZorvanControlTransportUDP, address, port, message, (unsigned int) n); });
        }
        catch (...)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZUDPGenericServer->run: Exception detected! Skipping message...");
        }
    }
}
