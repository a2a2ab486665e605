// The Tolmar service's handling of the discovery port's datagrams: heartbeats, UDP tests,
// resets and network settings addressed to the computer.
#include "network/tolmar/ZTolmarService.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "network/tolmar/ZTolmarServiceText.h"
#include "network/transport/ZSenderAdmission.h"

using namespace ZTolmarServiceText;

namespace
{
juce::int64 nowMs()
{
    return (juce::int64) juce::Time::getMillisecondCounterHiRes();
}

// The source and destination of a datagram addressed to the computer: the first /Int/SrcMac must
// be another device's, the first /Int/DestMac the computer's or everyone's.
struct AddressCheck
{
    enum Result
    {
        other,  // not an address segment
        taken,  // an address, accepted
        refused // reading ends
    };
    Result take(ZTolmarService& service, ZSegmentReader& segments)
    {
        if (segments.id == TOLMAR_INT_SRCMAC && !sourceSeen)
        {
            sourceSeen = true;
            if (!service.zcheckUDPSourceMac(segments.value, segments.valueLength, macKey))
                return refused;
            senderMac = segments.text();
            return taken;
        }
        if (segments.id == TOLMAR_INT_DESTMAC && !destinationSeen)
        {
            destinationSeen = true;
            accepted = service.zaddressedToComputer(segments.value, segments.valueLength);
            return accepted ? taken : refused;
        }
        return other;
    }
    bool sourceSeen = false;
    bool destinationSeen = false;
    bool accepted = false;
    juce::uint64 macKey = 0;
    juce::String senderMac;
};
} // namespace

void ZTolmarService::ZudpMessageHandler(juce::MemoryBlock& frame, unsigned int size, unsigned char* flag)
{
    ZudpMessageFromHandler(frame, size, flag, {}, 0);
}

void ZTolmarService::ZudpMessageFromHandler(juce::MemoryBlock& frame, unsigned int size, unsigned char*,
                                            const juce::String& senderAddress, int)
{
    size = (unsigned int) juce::jmin((size_t) size, frame.getSize());
    const auto* bytes = (const juce::uint8*) frame.getData();
    const auto command = ZTolmarMessage::ZobtainValidateCommandID(bytes, size);
    if (command == TOLMAR_CMD_NONE)
    {
        ZLogger::ZlogRepeatable(ZLOG_ERROR, senderAddress,
                                "ZTolmarService->ZudpMessageHandler: Invalid command. Skipping message");
        return;
    }
    auto message = ZTolmarMessage::ZcreateMessageForCommand(command);
    const bool readable = message->ZinterpretMessageBuffer(bytes, size);
    switch (command)
    {
    case TOLMAR_CMD_HEARTBEAT:
        if (!readable)
            ZLogger::ZlogRepeatable(ZLOG_ERROR, senderAddress,
                                    "ZTolmarService->ZudpMessageHandler: Error processing heartbeat message");
        else
            zhandleHeartBeat(*message, senderAddress);
        return;
    case TOLMAR_CMD_RUN:
        if (!readable)
            ZLogger::ZlogRepeatable(ZLOG_ERROR, senderAddress,
                                    "ZTolmarService->ZudpMessageHandler: Error processing UDP Run message");
        else
            zhandleUDPRun(*message);
        return;
    case TOLMAR_CMD_RESET:
        if (!readable)
            ZLogger::ZlogRepeatable(ZLOG_ERROR, senderAddress,
                                    "ZTolmarService->ZudpMessageHandler: Error processing UDP device reset message");
        else
            zhandleUDPReset(*message);
        return;
    case TOLMAR_CMD_SETETHERNET:
        if (!readable)
            ZLogger::ZlogRepeatable(
                ZLOG_ERROR, senderAddress,
                "ZTolmarService->ZudpMessageHandler: Error processing UDP device ethernet setup message");
        else
            zhandleUDPSetEthernet(*message);
        return;
    default:
        ZLogger::ZlogRepeatable(ZLOG_ERROR, senderAddress,
                                ("ZTolmarService->ZudpMessageHandler: Unexpected Message Command for UDP:" +
                                 juce::String((int) command))
                                    .toRawUTF8());
        return;
    }
}

// What a heartbeat said and what the device listeners made of it.
struct ZTolmarService::HeartBeat
{
    explicit HeartBeat(ZTolmarMessage& message) : segments(message) {}
    ZSegmentReader segments;
    juce::uint64 macKey = 0;
    juce::String ip, gateway, subnet, model;
    bool dhcp = false;
    int status = 0;
    int controlPort = 0;
    bool ignore = false, newDevice = false, needInfo = false;
};

void ZTolmarService::zhandleHeartBeat(ZTolmarMessage& message, const juce::String& sender)
{
    HeartBeat beat(message);
    if (!zreadHeartBeatAddress(beat) || !zreadHeartBeatEssentials(beat))
        return;
    zrefreshGroupDevice(beat.macKey, beat.ip);
    if (deviceFilterEnabled && !deviceFilter.contains(beat.macKey))
        return;

    deviceServiceListeners.callNewestFirst(
        [&](ZTolmarDeviceServiceListener& l)
        { l.ZDeviceHeartBeatReceived(beat.macKey, beat.ignore, beat.newDevice, beat.needInfo); });
    if (beat.ignore)
        return;
    // A device not known yet registers only as far as its sender address may (logged once a flood).
    if (beat.newDevice && !ZSenderAdmission::ZadmitFrom(sender, beat.macKey))
        return;
    deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                           { l.ZheartbeatFrom(beat.macKey, beat.ip); });
    if (beat.newDevice || beat.needInfo)
        zreadHeartBeatSettings(beat);
    if (zaskDeviceInfo(beat, sender))
        return;
    deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                           { l.ZupdateDeviceOnlineCount(beat.macKey, (unsigned int) beat.status); });
}

// The first pass: the addresses, up to an accepted destination; false when the heartbeat is not
// another device's addressed to the computer.
bool ZTolmarService::zreadHeartBeatAddress(HeartBeat& beat)
{
    AddressCheck address;
    while (!address.accepted && beat.segments.next())
        if (beat.segments.hasValue() && address.take(*this, beat.segments) == AddressCheck::refused)
            return false;
    beat.macKey = address.macKey;
    return address.accepted;
}

// The second pass: status, control port and address; false without a MAC, address or port.
bool ZTolmarService::zreadHeartBeatEssentials(HeartBeat& beat)
{
    auto& segments = beat.segments;
    bool statusSeen = false, portSeen = false, ipSeen = false;
    while (!(statusSeen && portSeen && ipSeen) && segments.next())
    {
        if (!segments.hasValue())
            continue;
        if (segments.id == TOLMAR_SYS_STATUS)
        {
            beat.status = ZdecimalOf(segments.value, segments.valueLength);
            statusSeen = true;
        }
        else if (segments.id == TOLMAR_SYS_CTRLPORT)
        {
            beat.controlPort = ZdecimalOf(segments.value, segments.valueLength);
            portSeen = true;
        }
        else if (segments.id == TOLMAR_SYS_IP)
        {
            beat.ip = segments.text();
            ipSeen = true;
        }
    }
    return beat.macKey != 0 && beat.ip.isNotEmpty() && beat.controlPort != 0;
}

// A project group member's heartbeat keeps it alive and keeps its address.
void ZTolmarService::zrefreshGroupDevice(juce::uint64 macKey, const juce::String& ip)
{
    const juce::ScopedLock lock(groupDevicesLock);
    auto keepAlive = groupDeviceKeepAlive.find(macKey);
    if (keepAlive != groupDeviceKeepAlive.end())
        keepAlive->second = ZSystemSetting::C_Singleton.offlineTolerance;
    auto address = groupDeviceAddresses.find(macKey);
    if (address != groupDeviceAddresses.end() && address->second != ip)
        address->second = ip;
}

// The rest of the heartbeat's settings, which a new device is announced with.
void ZTolmarService::zreadHeartBeatSettings(HeartBeat& beat)
{
    auto& segments = beat.segments;
    while (segments.next())
    {
        if (!segments.hasValue())
            continue;
        if (segments.id == TOLMAR_SYS_GATEWAY)
            beat.gateway = segments.text();
        else if (segments.id == TOLMAR_SYS_SUBNET)
            beat.subnet = segments.text();
        else if (segments.id == TOLMAR_DEV_MODEL)
            beat.model = segments.text();
        else if (segments.id == TOLMAR_SYS_DHCP)
            beat.dhcp = segments.text() == "1";
    }
    if (beat.newDevice)
        deviceServiceListeners.callNewestFirst(
            [&](ZTolmarDeviceServiceListener& l)
            { l.ZNewDeviceHeartBeatReceived(beat.macKey, beat.model, beat.ip, beat.gateway, beat.subnet, beat.dhcp); });
}

// True when the device's information was asked for: the pool then reports the outcome and its
// online count.
bool ZTolmarService::zaskDeviceInfo(const HeartBeat& beat, const juce::String& sender)
{
    const auto client = zclient(controlClient);
    // The information is fetched only from the address the heartbeat came from.
    const bool fromItsAddress = sender.isEmpty() || sender == beat.ip;
    // A device still new though it answered lately counts as asked. A kept control connection
    // answers for a device the listeners know; one a removed device's proxy left behind does not
    // keep that device from being asked when it heartbeats again.
    const bool asked = beat.newDevice && zansweredLately(beat.macKey, beat.ip, beat.controlPort);
    if (!beat.needInfo || !deviceInfoOnHeartbeat || client == nullptr || !fromItsAddress || asked ||
        (!beat.newDevice && client->ZcheckTCPConnectionExists(beat.macKey, beat.ip, beat.controlPort)))
        return false;
    // Asked on the pool's thread; a device or host with a request pending is asked again at a
    // later heartbeat.
    if (deviceInfoPool->Zsubmit({beat.macKey, beat.ip, beat.controlPort, beat.gateway, beat.subnet, beat.dhcp,
                                 beat.status},
                                deviceInfoRequestMessage.ZgetMessageBuffer(),
                                deviceInfoRequestMessage.ZgetMessageLength()))
        return true;
    ZLogger::Zlog(ZLOG_DEBUG, "ZTolmarService::zhandleHeartBeatMessage: device info request to " + beat.ip +
                                  " deferred; one is pending");
    return false;
}

void ZTolmarService::zdeviceInfoReplied(const ZTolmarDeviceInfoPool::Job& job, const juce::uint8* frame,
                                        juce::uint32 length)
{
    ZTolmarStringMessage answer;
    if (!answer.ZinterpretMessageBuffer(frame, length))
    {
        zdeviceInfoFailed(job);
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(answeredLock);
        const juce::int64 now = nowMs();
        if (answeredDevices.size() >= 1024) // many kept: the stale ones go
            for (auto entry = answeredDevices.begin(); entry != answeredDevices.end();)
                entry = now - entry->second.second >= C_answeredAskAgainMs ? answeredDevices.erase(entry) : ++entry;
        answeredDevices[job.macKey] = {job.ip + ":" + juce::String(job.controlPort), now};
    }
    ZSenderAdmission::ZconfirmIdentity(job.macKey);
    zhandleDeviceInfoReplyMessage(&answer);
    deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                           { l.ZupdateDeviceOnlineCount(job.macKey, (unsigned int) job.status); });
}

bool ZTolmarService::zansweredLately(juce::uint64 macKey, const juce::String& ip, int controlPort)
{
    const std::lock_guard<std::mutex> guard(answeredLock);
    const auto found = answeredDevices.find(macKey);
    if (found == answeredDevices.end())
        return false;
    if (found->second.first == ip + ":" + juce::String(controlPort) &&
        nowMs() - found->second.second < C_answeredAskAgainMs)
        return true;
    answeredDevices.erase(found);
    return false;
}

void ZTolmarService::ZforgetAnswered(juce::uint64 macKey)
{
    const std::lock_guard<std::mutex> guard(answeredLock);
    answeredDevices.erase(macKey);
}

void ZTolmarService::zdeviceInfoFailed(const ZTolmarDeviceInfoPool::Job& job)
{
    // Devices nothing has confirmed (forged announcements come thousands a second) share one
    // counted line a second; a device that answered before is logged every time.
    const auto* admission = ZSenderAdmission::ZgetInstance();
    const bool confirmed = admission == nullptr || admission->ZisConfirmed(job.macKey);
    const auto log = [confirmed](const char* text)
    {
        if (confirmed)
            ZLogger::Zlog(ZLOG_ERROR, text);
        else
            ZLogger::ZlogRepeatable(ZLOG_ERROR, "devices nothing has confirmed", text);
    };
    log("ZTolmarService::zhandleHeartBeatMessage: Error getting device info from device");
    deviceServiceListeners.callNewestFirst(
        [&](ZTolmarDeviceServiceListener& l)
        { l.ZUpdateDeviceIPConfigAfterFailed(job.macKey, job.ip, job.gateway, job.subnet, job.dhcp); });
    deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                           { l.ZupdateDeviceOnlineCount(job.macKey, (unsigned int) job.status); });
    log("ZTolmarService->ZudpMessageHandler: Error processing heartbeat message");
}

void ZTolmarService::zhandleUDPRun(ZTolmarMessage& message)
{
    AddressCheck address;
    bool request = false, answer = false;
    ZSegmentReader segments(message);
    while (segments.next())
    {
        if (!segments.hasValue())
            continue;
        const auto result = address.take(*this, segments);
        if (result == AddressCheck::refused)
            break;
        request = request || (result == AddressCheck::other && segments.id == TOLMAR_INT_UDPTEST);
        answer = answer || (result == AddressCheck::other && segments.id == TOLMAR_INT_UDPTESTRESP);
    }
    if (request && address.senderMac.isNotEmpty() && systemDeviceID != nullptr)
    {
        ZTolmarStringMessage response;
        ZSegmentList reply;
        reply.add(TOLMAR_INT_SRCMAC, systemMacText);
        reply.add(TOLMAR_INT_DESTMAC, address.senderMac);
        reply.add(TOLMAR_INT_UDPTESTRESP, "1");
        if (reply.build(response, TOLMAR_CMD_RUN))
            zudpSendBroadcastCommandToAllInterfaces(&response);
    }
    else if (answer && address.macKey != 0)
    {
        deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                               { l.ZDeviceUDPTestResultReceived(address.macKey); });
    }
}

void ZTolmarService::zhandleUDPReset(ZTolmarMessage& message)
{
    AddressCheck address;
    ZSegmentReader segments(message);
    while (segments.next())
        if (segments.hasValue() && address.take(*this, segments) == AddressCheck::refused)
            break;
    if (address.sourceSeen && address.accepted && !resetRequested.exchange(true))
    {
        controlCommandListeners.callNewestFirst([](ZTolmarControlCommandListener& l) { l.ZDeviceResetReceived(); });
        return;
    }
    if (!resetRequested)
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZudpMessageHandler: Error processing UDP device reset message");
}

void ZTolmarService::zhandleUDPSetEthernet(ZTolmarMessage& message)
{
    AddressCheck address;
    bool dhcp = true, failed = false;
    unsigned char ip[4] = {}, gateway[4] = {}, subnet[4] = {}, dns[4] = {};
    ZSegmentReader segments(message);
    while (!failed && segments.next())
    {
        if (!segments.hasValue())
            continue;
        const auto result = address.take(*this, segments);
        failed = result == AddressCheck::refused;
        if (result != AddressCheck::other)
            continue;
        unsigned char* setting = nullptr;
        switch (segments.id)
        {
        case TOLMAR_SYS_DHCP:
            dhcp = segments.text() == "1";
            break;
        case TOLMAR_SYS_IP:
            setting = ip;
            break;
        case TOLMAR_SYS_GATEWAY:
            setting = gateway;
            break;
        case TOLMAR_SYS_SUBNET:
            setting = subnet;
            break;
        case TOLMAR_SYS_DNSIP:
            setting = dns;
            break;
        default:
            break;
        }
        if (setting != nullptr && !ZUtility::ZconvertStringToIPAddress(segments.text(), setting))
            failed = true;
    }
    if (failed || !address.sourceSeen || !address.accepted)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService->ZudpMessageHandler: Error processing UDP device ethernet setup message");
        return;
    }
    controlCommandListeners.callNewestFirst([&](ZTolmarControlCommandListener& l)
                                            { l.ZDeviceEthernetSetupReceived(ip, gateway, subnet, dhcp, dns); });
}
