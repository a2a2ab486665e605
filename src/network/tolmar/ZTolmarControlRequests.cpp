// Requests on a Tolmar device's control connection: connections of one device, device
// information and the command family.
#include "network/tolmar/ZTolmarControlRequests.h"

#include "network/tolmar/ZTolmarService.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarServiceText.h"

#include <cstring>

using namespace ZTolmarServiceText;

bool ZreadTolmarAddress(ZDeviceID* device, ZTolmarDeviceAddress& address)
{
    const auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(device);
    if (tolmar == nullptr)
        return false;
    std::lock_guard<std::recursive_mutex> guard(tolmar->fieldLock);
    address.id = tolmar->deviceID;
    address.ip = tolmar->deviceIPAddressString;
    address.controlPort = (int) tolmar->deviceControlPort;
    address.updatePort = (int) tolmar->deviceUpdatePort;
    return true;
}

// ---- connections of one device ----

void ZTolmarService::zunsubscribeAll(const ZTolmarDeviceAddress& address)
{
    if (address.id == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::zunscribeAllforUpdateTCPConnection: Error writing TCP async "
                                  "message to remote, null connection or ID");
        return;
    }
    const auto client = zclient(updateClient);
    if (client == nullptr)
        return;
    juce::Array<juce::String*> list;
    if (client->ZcheckTCPConnectionExists(address.id, address.ip, address.updatePort) && dspServiceListeners.size() > 0)
        dspServiceListeners.callNewestFirst([&](ZTolmarDSPServiceListener& l)
                                            { l.ZObtainStartupSubscriptionList((long long) address.id, list); });
    if (list.isEmpty())
        return;
    ZTolmarNumericMessage unsubscribe;
    unsubscribe.ZinitializeMessage(TOLMAR_CMD_UNSUBSCRIBE);
    for (auto* target : list)
        if (target != nullptr)
            unsubscribe.ZaddSegment(TOLMAR_CMD_UNSUBSCRIBE, *target, {});
    if (!client->ZsendMessage(address.id, address.ip, address.updatePort, unsubscribe.ZgetMessageBuffer(),
                              unsubscribe.ZgetMessageLength()))
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::zunscribeAllforUpdateTCPConnection: Error sending unsubscribe all message");
}

bool ZTolmarControlRequests::ZdisconnectRemoteDevice(ZDeviceID* device, bool releaseControl)
{
    ZTolmarDeviceAddress address;
    if (!ZreadTolmarAddress(device, address))
        return false;
    if (const auto control = service.zcontrolClient(); releaseControl && control != nullptr)
        control->ZreleaseConnection(address.id, address.ip, address.controlPort);
    if (const auto update = service.zupdateClient())
    {
        service.zunsubscribeAll(address);
        update->ZreleaseConnection(address.id, address.ip, address.updatePort);
    }
    return true;
}

bool ZTolmarControlRequests::ZreconnectRemoteDeviceUpdateConnection(ZDeviceID* device)
{
    ZTolmarDeviceAddress address;
    const auto update = service.zupdateClient();
    if (update == nullptr || !ZreadTolmarAddress(device, address))
        return false;
    update->ZdiscardReleasedConnection(address.id, address.ip, address.updatePort);
    service.zcheckAndCreateUpdateTCPConnection(address.id, address.ip, address.updatePort);
    return update->ZcheckTCPConnectionExists(address.id, address.ip, address.updatePort);
}

bool ZTolmarControlRequests::ZsendDeviceInfoRequest(ZDeviceID* device)
{
    ZTolmarDeviceAddress address;
    if (!ZreadTolmarAddress(device, address))
        return false;
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    const auto client = service.zcontrolClient();
    const auto& request = service.deviceInfoRequestMessage;
    const int n = client != nullptr ? client->ZsendMessageAndGetReply(address.id, address.ip, address.controlPort,
                                                                      request.ZgetMessageBuffer(),
                                                                      request.ZgetMessageLength(), reply, replyLength)
                                    : -1;
    ZTolmarStringMessage answer;
    if (n > 0 && answer.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), (juce::uint32) n))
    {
        service.zhandleDeviceInfoReplyMessage(&answer);
        return true;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZsendDeviceInfoRequest: Error getting device info from device");
    return false;
}

bool ZTolmarControlRequests::ZsendWanDeviceInfoQueryRequest(ZDeviceID* device)
{
    const auto client = service.zcontrolClient();
    if (device == nullptr || client == nullptr)
        return false;
    std::memset(device->deviceMacAddress, 0, 6);
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    const auto& request = service.deviceInfoRequestMessage;
    const int n = client->ZsendMessageAndGetReply(device->deviceID, device->deviceIPAddressString,
                                                  ZTolmarService::C_systemControlPort, request.ZgetMessageBuffer(),
                                                  request.ZgetMessageLength(), reply, replyLength);
    ZTolmarStringMessage answer;
    if (n <= 0 || !answer.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), (juce::uint32) n))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::ZsendWanDeviceInfoQueryRequest: Error getting device info from device");
        return false;
    }
    ZSegmentReader segments(answer);
    while (segments.next())
    {
        if (segments.id == TOLMAR_SYS_MAC)
            ZUtility::ZconvertStringToMacAddress(segments.text(), device->deviceMacAddress);
        else if (segments.id == TOLMAR_DEV_NAME)
            device->deviceName = segments.text();
        else if (segments.id == TOLMAR_DEV_MODEL)
            device->deviceModelName = segments.text();
    }
    return true;
}

// ---- control requests ----

bool ZTolmarControlRequests::ztcpSendControlCommandAndGetReply(ZDeviceID* device, ZTolmarMessage* message,
                                                               juce::MemoryBlock& reply, juce::uint32& replyLength)
{
    ZTolmarDeviceAddress address;
    if (!ZreadTolmarAddress(device, address) || message == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::ztcpSendControlCommandAndGetReply: Null device to send to! Operation aborted!");
        return false;
    }
    const auto client = service.zcontrolClient();
    juce::uint32 length = 0;
    const int n = client != nullptr ? client->ZsendMessageAndGetReply(address.id, address.ip, address.controlPort,
                                                                      message->ZgetMessageBuffer(),
                                                                      message->ZgetMessageLength(), reply, length)
                                    : -1;
    if (n > 0 && reply.getSize() > 0 &&
        ZTolmarMessage::ZobtainValidateCommandID((const juce::uint8*) reply.getData(), length) == TOLMAR_CMD_OK)
    {
        replyLength = (juce::uint32) n;
        return true;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ztcpSendControlCommandAndGetReply: Error writing TCP message to "
                              "remote. Checking whether need to retry...");
    return false;
}

bool ZTolmarControlRequests::ztcpSendControlCommandNoReply(ZDeviceID* device, ZTolmarMessage* message)
{
    ZTolmarDeviceAddress address;
    if (!ZreadTolmarAddress(device, address) || message == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::ztcpSendControlCommandNoReply: Null device to send to! Operation aborted!");
        return false;
    }
    const auto client = service.zcontrolClient();
    if (client == nullptr || !client->ZsendMessage(address.id, address.ip, address.controlPort,
                                                   message->ZgetMessageBuffer(), message->ZgetMessageLength()))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ztcpSendControlCommandNoReply: Error writing TCP message to "
                                  "remote. Checking whether need to retry...");
        return false;
    }
    return true;
}

namespace
{
// One message of one segment sent with or without waiting for "Ok"; logs the member's line on failure.
bool sendOneSegment(ZTolmarControlRequests& requests, ZDeviceID* device, ZTolmarMessage& message,
                    ZorvanTolmarCommandID command, const juce::String& target, const juce::uint8* value,
                    juce::uint32 valueLength, bool waitForReply, const char* failureLine)
{
    const juce::String targetText = target;
    bool sent = message.ZinitializeMessage(command) &&
                message.ZaddSegment(command, (const juce::uint8*) targetText.toRawUTF8(),
                                    (juce::uint32) targetText.getNumBytesAsUTF8(), value, valueLength) > 0;
    if (sent)
    {
        juce::MemoryBlock reply(1024);
        juce::uint32 replyLength = 0;
        sent = waitForReply ? requests.ztcpSendControlCommandAndGetReply(device, &message, reply, replyLength)
                            : requests.ztcpSendControlCommandNoReply(device, &message);
    }
    if (!sent)
        ZLogger::Zlog(ZLOG_ERROR, failureLine);
    return sent;
}

bool sendText(ZTolmarControlRequests& requests, ZDeviceID* device, ZTolmarMessage& message,
              ZorvanTolmarCommandID command, const juce::String& target, const juce::String& value, bool waitForReply,
              const char* failureLine)
{
    return sendOneSegment(requests, device, message, command, target, (const juce::uint8*) value.toRawUTF8(),
                          (juce::uint32) value.getNumBytesAsUTF8(), waitForReply, failureLine);
}
} // namespace

bool ZTolmarControlRequests::ZsendTCPCommand(ZDeviceID* device, const juce::String& target, const juce::String& value)
{
    ZTolmarNumericMessage message;
    return sendText(*this, device, message, TOLMAR_CMD_SET, target, value, true,
                    "ZTolmarService->ZsendTCPCommand: Error sending message");
}

bool ZTolmarControlRequests::ZsendTCPCommand(ZDeviceID* device, ZorvanTolmarCommandID, const juce::String& target,
                                             const juce::String& value)
{
    return ZsendTCPCommand(device, target, value);
}

bool ZTolmarControlRequests::ZsendTCPStringCommand(ZDeviceID* device, ZorvanTolmarCommandID command,
                                                   const juce::String& target, const juce::String& value)
{
    ZTolmarStringMessage message;
    return sendText(*this, device, message, command, target, value, true,
                    "ZTolmarService->ZsendTCPStringCommand: Error sending message");
}

bool ZTolmarControlRequests::ZsendTCPStringCommandNoReply(ZDeviceID* device, ZorvanTolmarCommandID command,
                                                          const juce::String& target, const juce::String& value)
{
    ZTolmarStringMessage message;
    return sendText(*this, device, message, command, target, value, false,
                    "ZTolmarService->ZsendTCPStringCommandNoReply: Error sending message");
}

bool ZTolmarControlRequests::ZsendTCPBinaryCommand(ZDeviceID* device, ZorvanTolmarCommandID command,
                                                   const juce::String& target, const juce::uint8* data,
                                                   juce::int32 length)
{
    ZTolmarBinaryMessage message;
    if (length < 0 || (data == nullptr && length > 0))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendTCPBinaryCommand: Error sending message");
        return false;
    }
    return sendOneSegment(*this, device, message, command, target, data, (juce::uint32) length, true,
                          "ZTolmarService->ZsendTCPBinaryCommand: Error sending message");
}

bool ZTolmarControlRequests::ZsendDeviceFirmwareUpgradeRunRequest(ZDeviceID* device)
{
    return ZsendDeviceFirmwareUpgradeRunRequest(device, ZTolmarService::C_firmwarePath);
}

bool ZTolmarControlRequests::ZsendDeviceFirmwareUpgradeRunRequest(ZDeviceID* device, const juce::String& firmwareFile)
{
    return ZsendTCPStringCommandNoReply(device, TOLMAR_CMD_RUN,
                                        ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_FIRMWARERUN), firmwareFile);
}

bool ZTolmarControlRequests::ZsendDeviceFirmwareUpgradeSetRequest(ZDeviceID* device, int type)
{
    if (type < 0 || type > 8)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService->ZsendDeviceFirmwareUpgradeSetRequest: Error invalid Tolmar FW upgrade type");
        return false;
    }
    return ZsendTCPStringCommandNoReply(device, TOLMAR_CMD_SETSTR,
                                        ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_FIRMWARERUN),
                                        juce::String(type));
}

bool ZTolmarControlRequests::ZsendDevicePowerOnPresetRequest(ZDeviceID* device, juce::uint16 preset)
{
    return ZsendTCPCommand(device, ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_POWERONPRESET),
                           juce::String((int) preset));
}

bool ZTolmarControlRequests::zsendStringRequest(ZDeviceID* device, ZorvanTolmarCommandID command,
                                                const juce::StringArray& targets, const juce::StringArray& values,
                                                juce::MemoryBlock& reply, juce::uint32& replyLength)
{
    ZTolmarStringMessage message;
    if (!message.ZinitializeMessage(command) || targets.size() != values.size())
        return false;
    for (int i = 0; i < targets.size(); ++i)
        if (message.ZaddSegment(command, targets[i], values[i]) == 0)
            return false;
    return ztcpSendControlCommandAndGetReply(device, &message, reply, replyLength);
}

bool ZTolmarControlRequests::ZsendTCPMultiSegmentStringCommand(ZDeviceID* device, ZorvanTolmarCommandID command,
                                                               const juce::StringArray& targets,
                                                               const juce::StringArray& values)
{
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!zsendStringRequest(device, command, targets, values, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendTCPMultiSegmentStringCommand: Error sending message");
        return false;
    }
    return true;
}

bool ZTolmarControlRequests::ZsetDeviceConfigInfo(ZDeviceID* device, const juce::String& projectID,
                                                  const juce::String& netlistHash, juce::uint32 netlistSize,
                                                  const juce::String& schematicHash, juce::uint32 schematicSize)
{
    const juce::StringArray targets{ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_PROJECTID),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_NETLIST_HASH),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_NETLIST_SIZE),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_SCHEMATIC_HASH),
                                    ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_SCHEMATIC_SIZE)};
    const juce::StringArray values{projectID, netlistHash, juce::String(netlistSize), schematicHash,
                                   juce::String(schematicSize)};
    return ZsendTCPMultiSegmentStringCommand(device, TOLMAR_CMD_SETSTR, targets, values);
}

bool ZTolmarControlRequests::ZremoveDevicePreset(ZDeviceID* device, const juce::Array<juce::uint16>& presets)
{
    ZTolmarNumericMessage message;
    bool sent = message.ZinitializeMessage(TOLMAR_CMD_SET);
    for (const auto preset : presets)
        sent = sent && message.ZaddNumericSystemSegment(TOLMAR_CMD_SET, TOLMAR_DEV_PRESETDELETE, preset) > 0;
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    if (!sent || !ztcpSendControlCommandAndGetReply(device, &message, reply, replyLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZremoveDevicePreset: Error sending message");
        return false;
    }
    return true;
}
