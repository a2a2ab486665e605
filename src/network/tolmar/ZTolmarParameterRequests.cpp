// Parameter requests of the Tolmar service: DSP writes and reads and control-logic reads on a
// device's control connection, their command texts, and value subscriptions on its update
// connection.
#include "network/tolmar/ZTolmarParameterRequests.h"

#include "core/ZLogger.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/tolmar/ZTolmarServiceText.h"

using namespace ZTolmarServiceText;

namespace
{
// The first segment's value of a control reply read as `Message`, when its target has this
// hash; false for an unreadable reply or another target.
template <typename Message>
bool zreadControlReply(const juce::MemoryBlock& reply, juce::uint32 replyLength, juce::int64 targetHash, bool& hasValue,
                       juce::String& text)
{
    Message reader;
    if (!reader.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), replyLength))
        return false;
    ZSegmentReader segments(reader);
    if (!segments.next() || segments.targetLength == 0)
        return false;
    juce::int64 hash = 0;
    ZTolmarMessage::ZdetermineTargetID(segments.target, segments.targetLength, hash);
    if (hash != targetHash)
        return false;
    hasValue = segments.hasValue();
    text = segments.text();
    return true;
}
} // namespace

bool ZTolmarParameterRequests::ZsendDSPWrite(ZDeviceID* device, const juce::String& target, juce::int32 value)
{
    return service.control.ZsendTCPCommand(device, target, juce::String(value));
}

bool ZTolmarParameterRequests::ZsendCTLRead(ZDeviceID* device, const juce::String& target, juce::int64 targetHash,
                                            juce::String& value)
{
    if (dynamic_cast<ZTolmarDeviceID*>(device) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZsendCTLRead: Null device to send to! Operation aborted!");
        return false;
    }
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!service.control.zsendStringRequest(device, TOLMAR_CMD_GETSTR, {target}, {juce::String()}, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendDSPRead: Error sending message");
        return false;
    }
    bool hasValue = false;
    return zreadControlReply<ZTolmarStringMessage>(reply, replyLength, targetHash, hasValue, value);
}

bool ZTolmarParameterRequests::ZsendDSPRead(ZDeviceID* device, const juce::String& target, juce::int64 targetHash,
                                            juce::int32& value)
{
    if (dynamic_cast<ZTolmarDeviceID*>(device) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZsendDSPRead: Null device to send to! Operation aborted!");
        return false;
    }
    ZTolmarNumericMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_GET);
    message.ZaddSegment(TOLMAR_CMD_GET, target, {});
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!service.control.ztcpSendControlCommandAndGetReply(device, &message, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendDSPRead: Error sending message");
        return false;
    }
    bool hasValue = false;
    juce::String text;
    if (!zreadControlReply<ZTolmarNumericMessage>(reply, replyLength, targetHash, hasValue, text))
        return false;
    // Leading blanks and a sign allowed; digits beyond the 32-bit range are held at its ends.
    const juce::int64 number = hasValue ? text.trimStart().getLargeIntValue() : 0;
    value = (juce::int32) juce::jlimit<juce::int64>(INT32_MIN, INT32_MAX, number);
    return true;
}

void ZobtainTolmarDSPWriteCommandString(const juce::String& target, juce::int32 value, juce::String& command)
{
    ZTolmarNumericMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_SET);
    message.ZaddSegment(TOLMAR_CMD_SET, target, juce::String(value));
    command = message.ZgetFrameText();
}

void ZobtainTolmarDSPReadCommandString(const juce::String& target, juce::String& command)
{
    ZTolmarNumericMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_GET);
    message.ZaddSegment(TOLMAR_CMD_GET, target, {});
    command = message.ZgetFrameText();
}

// ---- subscriptions ----

bool ZTolmarParameterRequests::zsendUpdateAsyncCommand(ZDeviceID* device, ZTolmarMessage* message)
{
    ZTolmarDeviceAddress address;
    if (!ZreadTolmarAddress(device, address))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ztcpSendAysncCommand: Null device to send to! Operation aborted!");
        return false;
    }
    const auto client = service.zupdateClient();
    if (client != nullptr && address.id != 0)
    {
        service.zcheckAndCreateUpdateTCPConnection(address.id, address.ip, address.updatePort);
        if (client->ZsendMessage(address.id, address.ip, address.updatePort, message->ZgetMessageBuffer(),
                                 message->ZgetMessageLength()))
            return true;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ztcpSendAysncCommand: Error writing TCP async message to remote, null "
                              "connection or ID");
    return false;
}

void ZTolmarParameterRequests::zsendSubscription(ZDeviceID* device, juce::Array<juce::String*>& targets, bool subscribe)
{
    const juce::String operation = subscribe ? "ZsendDSPSubscriptionMessage" : "ZsendDSPUnsubscriptionMessage";
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::" + operation + ": Null device to send to! Operation aborted!");
        return;
    }
    if (targets.isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::" + operation + ": empty subscription list! Operation aborted!");
        return;
    }
    const auto command = subscribe ? TOLMAR_CMD_SUBSCRIBE : TOLMAR_CMD_UNSUBSCRIBE;
    ZTolmarNumericMessage message;
    message.ZinitializeMessage(command);
    for (auto* target : targets)
        if (target != nullptr)
            message.ZaddSegment(command, *target, {});
    zsendUpdateAsyncCommand(device, &message);
}

void ZTolmarParameterRequests::ZsendDSPSubscriptionMessage(ZDeviceID* device, juce::Array<juce::String*>& targets)
{
    zsendSubscription(device, targets, true);
}

void ZTolmarParameterRequests::ZsendDSPUnsubscriptionMessage(ZDeviceID* device, juce::Array<juce::String*>& targets)
{
    zsendSubscription(device, targets, false);
}
