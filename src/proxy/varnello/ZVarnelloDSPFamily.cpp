#include "proxy/varnello/ZVarnelloDSPFamily.h"

#include "core/ZDeviceID.h"
#include "core/ZLogger.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "network/varnello/ZVarnelloDSPMessage.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include <memory>

const ZVarnelloDSPFamily ZVarnelloDSPFamily::C_row;

bool ZVarnelloDSPFamily::ZcommandText(ZDSPZorvanParameterID& parameter, ZDeviceID& device, bool write,
                                      juce::int32 value, juce::String& text) const
{
    std::unique_ptr<ZVarnelloMessage> message;
    if (write)
    {
        auto writeMessage = std::make_unique<ZVarnelloDSPWriteMessage>();
        writeMessage->ZinitializeMessage();
        writeMessage->ZgetWritePayload()->ZloadDSPParameter(&parameter);
        writeMessage->ZgetWritePayload()->ZsetValue(value);
        message = std::move(writeMessage);
    }
    else
    {
        auto readMessage = std::make_unique<ZVarnelloDSPReadMessage>();
        readMessage->ZinitializeMessage();
        readMessage->ZgetReadPayload()->ZloadDSPParameter(&parameter);
        message = std::move(readMessage);
    }
    message->ZloadDestinationDevice(&device);
    message->ZloadSourceDevice();
    message->ZloadTransportType(ZVarnelloFrame::C_transportTCP);
    if (!message->ZupdateMessageLengthAndCRC())
        return false;
    const unsigned int length = juce::jmin((unsigned int) message->ZgetLengthField() + 2, message->ZgetBufferSize());
    text = juce::String::toHexString(message->ZgetBuffer(), (int) length, 0);
    return true;
}

bool ZVarnelloDSPFamily::Zwrite(ZDSPZorvanParameterID& parameter, ZDeviceID& device, const juce::var& value, int,
                                const char*& failure) const
{
    juce::int32 number = 0;
    const bool numeric = ZintegerOf(value, number);
    ZVarnelloDSPWriteMessage request, reply;
    request.ZinitializeMessage();
    reply.ZinitializeMessage();
    request.ZgetWritePayload()->ZloadDSPParameter(&parameter);
    request.ZgetWritePayload()->ZsetValue(number);
    if (numeric && ZVarnelloFamily::Zservice()->ztcpSendCommandAndGetReply(&device, &request, &reply))
        return true;
    ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->ZsendDSPWriteCommand: Error sending DSP write command. Send Aborted!");
    failure = "ZDSPZorvanProxy->zDSPWrite: Error sending Varnello DSP write command";
    return false;
}

bool ZVarnelloDSPFamily::Zread(ZDSPZorvanParameterID& parameter, ZDeviceID& device, int, juce::var& value,
                               const char*& failure) const
{
    ZVarnelloDSPReadMessage request;
    ZVarnelloDSPWriteMessage reply;
    request.ZinitializeMessage();
    reply.ZinitializeMessage();
    request.ZgetReadPayload()->ZloadDSPParameter(&parameter);
    if (!ZVarnelloFamily::Zservice()->ztcpSendCommandAndGetReply(&device, &request, &reply))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloService->ZsendDSPReadCommand: Error sending DSP read command. Send Aborted!");
        failure = "ZDSPZorvanProxy->zDSPRead: Error sending Varnello DSP read command";
        return false;
    }
    // The reply's identifier goes into a copy: the proxy's own copy is read by other threads.
    ZDSPZorvanParameterID replied;
    replied.ZcopyFromIDObject(&parameter);
    int number = 0;
    reply.ZreadDSPParameter(&replied, &number);
    replied.ZregenerateProxyKey();
    if (auto* service = ZVarnelloFamily::Zservice())
        service->dspListeners.callNewestFirst(
            [&](ZVarnelloDSPServiceListener& listener)
            { listener.ZDSPVarnelloDataUpdated(device.deviceID, &replied, number); });
    value = number;
    return true;
}

const void* ZVarnelloDSPFamily::ZenterInterest(juce::uint64 deviceKey, const void* enteredWith) const
{
    ZVarnelloService* service = ZVarnelloFamily::Zservice();
    if (service == nullptr || enteredWith == service)
        return enteredWith;
    service->ZaddInterestedDSPBroadcastDeviceID(deviceKey);
    return service;
}

void ZVarnelloDSPFamily::ZleaveInterest(juce::uint64 deviceKey) const
{
    if (auto* varnello = ZVarnelloFamily::Zservice())
        varnello->ZremoveInterestedDSPBroadcastDeviceID(deviceKey);
}
