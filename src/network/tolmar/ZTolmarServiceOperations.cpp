// The Tolmar service's device operations: connections of one device, device information and
// the command family sent on a device's control connection.
#include "network/tolmar/ZTolmarService.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarServiceText.h"

#include <cstring>

using namespace ZTolmarServiceText;

bool ZTolmarService::zaddress(ZDeviceID* device, DeviceAddress& address)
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

ZTolmarService::ClientPtr ZTolmarService::zcontrolClient()
{
    auto* service = ZgetInstance();
    return service != nullptr ? zclient(service->controlClient) : nullptr;
}

ZTolmarService::ClientPtr ZTolmarService::zupdateClient()
{
    auto* service = ZgetInstance();
    return service != nullptr ? zclient(service->updateClient) : nullptr;
}

// ---- connections of one device ----

void ZTolmarService::zunsubscribeAll(const DeviceAddress& address)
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

bool ZTolmarService::ZdisconnectRemoteDevice(ZDeviceID* device, bool releaseControl)
{
    DeviceAddress address;
    auto* service = ZgetInstance();
    if (!zaddress(device, address) || service == nullptr)
        return false;
    if (const auto control = zcontrolClient(); releaseControl && control != nullptr)
        control->ZreleaseConnection(address.id, address.ip, address.controlPort);
    if (const auto update = zupdateClient())
    {
        service->zunsubscribeAll(address);
        update->ZreleaseConnection(address.id, address.ip, address.updatePort);
    }
    return true;
}

bool ZTolmarService::ZreconnectRemoteDeviceUpdateConnection(ZDeviceID* device)
{
    DeviceAddress address;
    auto* service = ZgetInstance();
    const auto update = zupdateClient();
    if (service == nullptr || update == nullptr || !zaddress(device, address))
        return false;
    update->ZdiscardReleasedConnection(address.id, address.ip, address.updatePort);
    service->zcheckAndCreateUpdateTCPConnection(address.id, address.ip, address.updatePort);
    return update->ZcheckTCPConnectionExists(address.id, address.ip, address.updatePort);
}

void ZTolmarService::ZreportDeviceInfo(juce::uint64 id, ZDeviceID* identity, bool online, bool wan)
{
    if (auto* service = ZgetInstance())
        service->deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                                        { l.ZDeviceInfoReceived(id, identity, online, wan); });
}

bool ZTolmarService::ZsendDeviceInfoRequest(ZDeviceID* device)
{
    DeviceAddress address;
    auto* service = ZgetInstance();
    if (!zaddress(device, address) || service == nullptr)
        return false;
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    const auto client = zcontrolClient();
    const auto& request = service->deviceInfoRequestMessage;
    const int n = client != nullptr ? client->ZsendMessageAndGetReply(address.id, address.ip, address.controlPort,
                                                                      request.ZgetMessageBuffer(),
                                                                      request.ZgetMessageLength(), reply, replyLength)
                                    : -1;
    ZTolmarStringMessage answer;
    if (n > 0 && answer.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), (juce::uint32) n))
    {
        service->zhandleDeviceInfoReplyMessage(&answer);
        return true;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZsendDeviceInfoRequest: Error getting device info from device");
    return false;
}

bool ZTolmarService::ZsendWanDeviceInfoQueryRequest(ZDeviceID* device)
{
    auto* service = ZgetInstance();
    const auto client = zcontrolClient();
    if (device == nullptr || service == nullptr || client == nullptr)
        return false;
    std::memset(device->deviceMacAddress, 0, 6);
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    const auto& request = service->deviceInfoRequestMessage;
    const int n =
        client->ZsendMessageAndGetReply(device->deviceID, device->deviceIPAddressString, C_systemControlPort,
                                        request.ZgetMessageBuffer(), request.ZgetMessageLength(), reply, replyLength);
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

bool ZTolmarService::ztcpSendControlCommandAndGetReply(ZDeviceID* device, ZTolmarMessage* message,
                                                       juce::MemoryBlock& reply, juce::uint32& replyLength)
{
    DeviceAddress address;
    if (!zaddress(device, address) || message == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::ztcpSendControlCommandAndGetReply: Null device to send to! Operation aborted!");
        return false;
    }
    const auto client = zcontrolClient();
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

bool ZTolmarService::ztcpSendControlCommandNoReply(ZDeviceID* device, ZTolmarMessage* message)
{
    DeviceAddress address;
    if (!zaddress(device, address) || message == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::ztcpSendControlCommandNoReply: Null device to send to! Operation aborted!");
        return false;
    }
    const auto client = zcontrolClient();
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
bool sendOneSegment(ZDeviceID* device, ZTolmarMessage& message, ZorvanTolmarCommandID command,
                    const juce::String& target, const juce::uint8* value, juce::uint32 valueLength, bool waitForReply,
                    const char* failureLine)
{
    const juce::String targetText = target;
    bool sent = message.ZinitializeMessage(command) &&
                message.ZaddSegment(command, (const juce::uint8*) targetText.toRawUTF8(),
                                    (juce::uint32) targetText.getNumBytesAsUTF8(), value, valueLength) > 0;
    if (sent)
    {
        juce::MemoryBlock reply(1024);
        juce::uint32 replyLength = 0;
        sent = waitForReply ? ZTolmarService::ztcpSendControlCommandAndGetReply(device, &message, reply, replyLength)
                            : ZTolmarService::ztcpSendControlCommandNoReply(device, &message);
    }
    if (!sent)
        ZLogger::Zlog(ZLOG_ERROR, failureLine);
    return sent;
}

bool sendText(ZDeviceID* device, ZTolmarMessage& message, ZorvanTolmarCommandID command, const juce::String& target,
              const juce::String& value, bool waitForReply, const char* failureLine)
{
    return sendOneSegment(device, message, command, target, (const juce::uint8*) value.toRawUTF8(),
                          (juce::uint32) value.getNumBytesAsUTF8(), waitForReply, failureLine);
}
} // namespace

bool ZTolmarService::ZsendTCPCommand(ZDeviceID* device, const juce::String& target, const juce::String& value)
{
    ZTolmarNumericMessage message;
    return sendText(device, message, TOLMAR_CMD_SET, target, value, true,
                    "ZTolmarService->ZsendTCPCommand: Error sending message");
}

bool ZTolmarService::ZsendTCPCommand(ZDeviceID* device, ZorvanTolmarCommandID, const juce::String& target,
                                     const juce::String& value)
{
    return ZsendTCPCommand(device, target, value);
}

bool ZTolmarService::ZsendTCPStringCommand(ZDeviceID* device, ZorvanTolmarCommandID command, const juce::String& target,
                                           const juce::String& value)
{
    ZTolmarStringMessage message;
    return sendText(device, message, command, target, value, true,
                    "ZTolmarService->ZsendTCPStringCommand: Error sending message");
}

bool ZTolmarService::ZsendTCPStringCommandNoReply(ZDeviceID* device, ZorvanTolmarCommandID command,
                                                  const juce::String& target, const juce::String& value)
{
    ZTolmarStringMessage message;
    return sendText(device, message, command, target, value, false,
                    "ZTolmarService->ZsendTCPStringCommandNoReply: Error sending message");
}

bool ZTolmarService::ZsendTCPBinaryCommand(ZDeviceID* device, ZorvanTolmarCommandID command, const juce::String& target,
                                           const juce::uint8* data, juce::int32 length)
{
    ZTolmarBinaryMessage message;
    if (length < 0 || (data == nullptr && length > 0))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendTCPBinaryCommand: Error sending message");
        return false;
    }
    return sendOneSegment(device, message, command, target, data, (juce::uint32) length, true,
                          "ZTolmarService->ZsendTCPBinaryCommand: Error sending message");
}

bool ZTolmarService::ZsendDeviceFirmwareUpgradeRunRequest(ZDeviceID* device)
{
    return ZsendDeviceFirmwareUpgradeRunRequest(device, C_firmwarePath);
}

bool ZTolmarService::ZsendDeviceFirmwareUpgradeRunRequest(ZDeviceID* device, const juce::String& firmwareFile)
{
    return ZsendTCPStringCommandNoReply(device, TOLMAR_CMD_RUN,
                                        ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_FIRMWARERUN), firmwareFile);
}

bool ZTolmarService::ZsendDeviceFirmwareUpgradeSetRequest(ZDeviceID* device, int type)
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

bool ZTolmarService::ZsendDevicePowerOnPresetRequest(ZDeviceID* device, juce::uint16 preset)
{
    return ZsendTCPCommand(device, ZTolmarMessage::ZgetSystemTargetString(TOLMAR_DEV_POWERONPRESET),
                           juce::String((int) preset));
}

bool ZTolmarService::zsendStringRequest(ZDeviceID* device, ZorvanTolmarCommandID command,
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

bool ZTolmarService::ZsendTCPMultiSegmentStringCommand(ZDeviceID* device, ZorvanTolmarCommandID command,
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

bool ZTolmarService::ZsetDeviceConfigInfo(ZDeviceID* device, const juce::String& projectID,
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

bool ZTolmarService::ZremoveDevicePreset(ZDeviceID* device, const juce::Array<juce::uint16>& presets)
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
