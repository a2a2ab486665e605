#include "network/tolmar/ZUDPTolmarServer.h"

#include "core/ZLogger.h"
#include "network/tolmar/ZTolmarMessage.h"

#include <cstring>

const juce::String ZUDPTolmarServer::C_serverName{"Tolmar_UDP"};

void ZUDPTolmarServer::ZhandleDatagram(const juce::uint8* data, int size, const juce::String& sender, int senderPort)
{
    int position = 0;
    while (position < size)
    {
        const void* esc = std::memchr(data + position, ZTolmarMessage::C_startByte, (size_t) (size - position));
        if (esc == nullptr)
            return;
        const int start = (int) ((const juce::uint8*) esc - data);
        const void* cr = std::memchr(data + start + 1, ZTolmarMessage::C_stopByte, (size_t) (size - start - 1));
        if (cr == nullptr)
            return;
        const int end = (int) ((const juce::uint8*) cr - data);
        const int length = end - start + 1;
        if (length >= C_bufferSize)
        {
            ZLogger::Zlog(
                ZLOG_ERROR,
                "ZUDPTolmarServer::run: Error Processing message. Buffer too small to hold message. Skipped!");
        }
        else
        {
            try
            {
                zfilterAndAssign(TolmarProtocol, C_serverName, data + start, (unsigned int) length, sender, senderPort);
            }
            catch (...)
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZUDPTolmarServer->run: Exception detected! Skipping message...");
            }
        }
        position = end + 1;
    }
}

void ZUDPTolmarServer::run()
{
    if (socket == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZUDPTolmarServer->run: Not able to run UDP Server Thread on port " + juce::String(serverPort));
        return;
    }
    stopped = false;
    zjoinTick();
    juce::HeapBlock<juce::uint8> buffer((size_t) C_bufferSize);
    while (!threadShouldExit() && !stopped)
    {
        juce::String sender;
        int senderPort = 0;
        const int n = zreceive(buffer.get(), C_bufferSize, C_receiveWaitMs, sender, senderPort);
        if (n > 0 && !stopped)
            ZhandleDatagram(buffer.get(), n, sender, senderPort);
        else if (n < 0)
            wait(20);
    }
    zleaveTick();
}
