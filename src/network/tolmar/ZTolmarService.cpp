#include "network/tolmar/ZTolmarService.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZThreadStop.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarServiceText.h"
#include "network/tolmar/ZUDPTolmarServer.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZUDPClient.h"

const char* const ZTolmarService::C_broadcastAddress = "255.255.255.255";
const char* const ZTolmarService::C_firmwarePath = "/root/tmp/Firmware.zip";

using namespace ZTolmarServiceText;

ZTolmarService::ZTolmarService() : juce::Thread("Tolmar Network Service")
{
    deviceInfoPool = std::make_unique<ZTolmarDeviceInfoPool>(
        [this](const ZTolmarDeviceInfoPool::Job& job, const juce::uint8* frame, juce::uint32 length)
        { zdeviceInfoReplied(job, frame, length); },
        [this](const ZTolmarDeviceInfoPool::Job& job) { zdeviceInfoFailed(job); },
        ZNetworkTime::Zlimits().maxDeviceInfoQueued);
}

ZTolmarService::~ZTolmarService()
{
    ZstopService();
    ZstopClient();
    deviceInfoPool.reset();
    stopRequested = true;
    ZThreadStop::Zstop(*this, ZNetworkTime::Zget().serverThreadStopMs);
}

// ---- start and stop ----

bool ZTolmarService::ZstartService(juce::Array<int>* failedPorts)
{
    ZstopClient();
    auto& s = *this;
    s.keepAliveMessage.ZinitializeMessage(TOLMAR_CMD_KEEPALIVE);
    const auto* keepAlive = s.keepAliveMessage.ZgetMessageBuffer();
    const auto keepAliveLength = s.keepAliveMessage.ZgetMessageLength();

    auto control = std::make_shared<ZTCPTolmarClient>();
    control->ZaddTolmarMessageListener(&s);
    control->Zconfigure(false, 2000, keepAlive, keepAliveLength);
    auto update = std::make_shared<ZTCPTolmarClient>();
    update->ZaddTolmarMessageListener(&s);
    update->Zconfigure(true, 2000, keepAlive, keepAliveLength);
    auto auxiliary = std::make_shared<ZTCPTolmarClient>();
    auxiliary->Zconfigure(false, -1, keepAlive, keepAliveLength);
    std::atomic_store(&s.controlClient, control);
    std::atomic_store(&s.updateClient, update);
    std::atomic_store(&s.auxiliaryClient, auxiliary);
    s.udpClient = std::make_unique<ZUDPClient>();
    s.udpClient->ZstartClient();

    ZstopService();

    s.systemDeviceID = ZSystemSetting::C_Singleton.systemDeviceID.get();
    s.systemMacText = s.systemDeviceID != nullptr
                          ? ZUtility::ZconvertMacAddressToString(s.systemDeviceID->deviceMacAddress).toUpperCase()
                          : juce::String();
    s.lastHeartbeatStatus = -1;
    s.zupdateSystemHeartBeatAndKeepAliveMessage();

    s.deviceInfoRequestMessage.ZinitializeMessage(TOLMAR_CMD_DEVINFO);
    s.deviceInfoRequestMessage.ZaddSegment(TOLMAR_CMD_DEVINFO,
                                           ZTolmarMessage::ZgetSystemTargetString(TOLMAR_INT_SRCMAC), s.systemMacText);
    s.deviceInfoRequestMessage.ZaddSegment(TOLMAR_CMD_DEVINFO,
                                           ZTolmarMessage::ZgetSystemTargetString(TOLMAR_INT_DESTMAC),
                                           ZTolmarMessage::C_systemBroadcastMacString);
    s.zbuildSystemDeviceInfoMessage();

    s.stopRequested = false;
    s.resetRequested = false; // a reset request belongs to one run of the service
    s.deviceInfoPool->Zstart();
    {
        const std::lock_guard<std::mutex> guard(s.answeredLock);
        s.answeredDevices.clear();
    }
    s.deviceInfoOnHeartbeat = true;
    s.deviceFilterEnabled = false;

    bool opened = false;
    s.udpServer = std::make_unique<ZUDPTolmarServer>(ZNetworkEnvironment::Zport(C_discoveryPort), opened);
    if (opened)
    {
        s.udpServer->serverListeners.add(&s);
        s.udpServer->startThread();
    }
    else
    {
        s.udpServer.reset();
        if (failedPorts != nullptr)
            failedPorts->add(C_discoveryPort);
    }
    // The computer announces itself only as a server of the protocol, which this program is not.
    if (s.heartbeatEnabled)
        s.zsendSystemHeartBeat();
    s.heartbeatEnabled = false;
    s.serviceStarted = true;
    s.startThread();
    return opened;
}

void ZTolmarService::zsendSystemHeartBeat()
{
    if (udpClient == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendSystemHeartBeat: UDP Client not available. Send Aborted!");
        return;
    }
    zupdateSystemHeartBeatAndKeepAliveMessage();
    if (!zudpSendBroadcastCommand(&heartbeatMessage))
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendSystemHeartBeat: Error writing UDP message to remote");
}

void ZTolmarService::ZstopService()
{
    auto& s = *this;
    if (s.heartbeatEnabled)
        s.zsendSystemHeartBeat();
    s.heartbeatEnabled = false;
    ZstopDeviceRole();
    // First the device information requests: a silent peer's reply wait ends now, not at its budget.
    s.deviceInfoPool->Zstop();
    if (s.udpServer != nullptr)
    {
        s.udpServer->ZstopServer();
        s.udpServer->ZstopThread();
        s.udpServer->serverListeners.remove(&s);
        s.udpServer.reset();
    }
    s.stopRequested = true;
    s.notify();
    if (juce::Thread::getCurrentThread() != &s)
        ZThreadStop::Zstop(s, ZNetworkTime::Zget().serverThreadStopMs);
}

void ZTolmarService::ZstopClient()
{
    auto& s = *this;
    for (auto* slot : {&s.controlClient, &s.updateClient, &s.auxiliaryClient})
    {
        // Operations still holding the client keep it alive; its stop has woken them.
        const auto client = std::atomic_exchange(slot, ClientPtr());
        if (client == nullptr)
            continue;
        client->ZstopClient();
        client->ZremoveTolmarMessageListener(&s);
    }
    if (s.udpClient != nullptr)
    {
        s.udpClient->ZstopClient();
        s.udpClient.reset();
    }
}

// ---- the service thread ----

void ZTolmarService::run()
{
    stopRequested = false;
    while (!threadShouldExit() && !stopRequested)
    {
        wait(ZNetworkTime::Zget().tickMs);
        if (threadShouldExit() || stopRequested)
            break;
        try
        {
            if (heartbeatEnabled && systemDeviceID != nullptr)
                zsendSystemHeartBeat();
            const juce::ScopedLock lock(groupDevicesLock);
            for (auto& entry : groupDeviceKeepAlive)
                if (entry.second >= 0)
                    --entry.second;
        }
        catch (...)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->run: Exception detected! Skipping...");
            break;
        }
    }
}

void ZTolmarService::ZreportDeviceLocalProgress(juce::uint64 id, bool started, bool finished, const juce::String& text,
                                                double progress)
{
    deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                           { l.ZDeviceLocalProgressUpdate(id, started, finished, text, progress); });
}

void ZTolmarService::ZreportDeviceInfo(juce::uint64 id, ZDeviceID* identity, bool online, bool wan)
{
    deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                           { l.ZDeviceInfoReceived(id, identity, online, wan); });
}

void ZTolmarService::ZclearAllGroupDevices()
{
    const juce::ScopedLock lock(groupDevicesLock);
    groupDeviceAddresses.clear();
    groupDeviceKeepAlive.clear();
}

int ZTolmarService::ZgetGroupDeviceKeepAlive(juce::uint64 macKey) const
{
    const juce::ScopedLock lock(groupDevicesLock);
    const auto found = groupDeviceKeepAlive.find(macKey);
    return found != groupDeviceKeepAlive.end() ? found->second : -1;
}

// ---- the computer's own frames ----

void ZTolmarService::zupdateSystemHeartBeatAndKeepAliveMessage()
{
    auto* identity = ZSystemSetting::C_Singleton.systemDeviceID.get();
    const int status = identity != nullptr ? (int) identity->deviceIDStatusFlag : 0;
    if (systemDeviceID == nullptr)
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZTolmarService::zupdateSystemHeartBeatAndKeepAliveMessage: cannot create system heartbeat message");
        return;
    }
    const juce::ScopedLock rebuild(systemMessagesLock);
    if (status == lastHeartbeatStatus)
        return;
    const auto& id = *systemDeviceID;
    ZSegmentList segments;
    segments.add(TOLMAR_INT_SRCMAC, systemMacText);
    segments.add(TOLMAR_INT_DESTMAC, ZTolmarMessage::C_systemBroadcastMacString);
    segments.add(TOLMAR_SYS_CTRLPORT, juce::String(C_systemControlPort));
    segments.add(TOLMAR_SYS_STATUS, juce::String(status));
    segments.add(TOLMAR_SYS_IP, ZUtility::ZconvertIpAddressToString(id.deviceIPAddress));
    segments.add(TOLMAR_DEV_MODEL, id.deviceModelName);
    segments.add(TOLMAR_SYS_GATEWAY, ZUtility::ZconvertIpAddressToString(id.deviceGatewayAddress));
    segments.add(TOLMAR_SYS_SUBNET, ZUtility::ZconvertIpAddressToString(id.deviceSubnetMaskAddress));
    segments.add(TOLMAR_SYS_DHCP, id.deviceDHCPEnableFlag != 0 ? "1" : "0");
    segments.build(heartbeatMessage, TOLMAR_CMD_HEARTBEAT);

    {
        const juce::ScopedLock lock(keepAliveReplyMessage.messageLock);
        keepAliveReplyMessage.ZinitializeMessage(TOLMAR_CMD_KEEPALIVE);
        keepAliveReplyMessage.pendingFlag = 0;
        keepAliveReplyMessage.ZaddNumericSystemSegment(TOLMAR_CMD_KEEPALIVE, TOLMAR_SYS_UPDATEPORT, C_systemUpdatePort);
        keepAliveReplyMessage.ZaddNumericSystemSegment(TOLMAR_CMD_KEEPALIVE, TOLMAR_SYS_STATUS, status);
    }
    lastHeartbeatStatus = status;
}

void ZTolmarService::zbuildSystemDeviceInfoMessage()
{
    if (systemDeviceID == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::ZupdateSystemDeviceInfoMessage: cannot create system device info message");
        return;
    }
    const auto& id = *systemDeviceID;
    ZSegmentList segments;
    segments.add(TOLMAR_INT_SRCMAC, systemMacText);
    segments.add(TOLMAR_INT_DESTMAC, ZTolmarMessage::C_systemBroadcastMacString);
    segments.add(TOLMAR_SYS_IP, ZUtility::ZconvertIpAddressToString(id.deviceIPAddress));
    segments.add(TOLMAR_SYS_GATEWAY, ZUtility::ZconvertIpAddressToString(id.deviceGatewayAddress));
    segments.add(TOLMAR_SYS_SUBNET, ZUtility::ZconvertIpAddressToString(id.deviceSubnetMaskAddress));
    segments.add(TOLMAR_SYS_DHCP, id.deviceDHCPEnableFlag != 0 ? "1" : "0");
    segments.add(TOLMAR_SYS_MAC, systemMacText);
    segments.add(TOLMAR_DEV_MODEL, id.deviceModelName);
    segments.add(TOLMAR_DEV_NAME, id.deviceName);
    segments.add(TOLMAR_SYS_CTRLPORT, juce::String(C_systemControlPort));
    segments.add(TOLMAR_SYS_UPDATEPORT, juce::String(C_systemUpdatePort));
    segments.add(TOLMAR_SYS_VERSION, id.ZgetDeviceVersion());
    // The Tolmar-only settings, when the computer's record is a Tolmar one. Its password is never
    // announced.
    if (const auto* tolmar = dynamic_cast<const ZTolmarDeviceID*>(&id))
    {
        segments.add(TOLMAR_SYS_DNSIP, ZUtility::ZconvertIpAddressToString(tolmar->deviceDNSIP));
        segments.add(TOLMAR_SYS_TIMEZONE, tolmar->deviceTimeZone);
        segments.add(TOLMAR_SYS_NTPENABLE, tolmar->deviceNTPEnabled ? "1" : "0");
        if (tolmar->deviceSerialNumber.isNotEmpty())
            segments.add(TOLMAR_DEV_SERIALNUMBER, tolmar->deviceSerialNumber);
        segments.add(TOLMAR_DEV_MAINBOARDVERSION, tolmar->deviceCardVersion[0]);
        segments.add(TOLMAR_DEV_OPTION_INSTALLED, tolmar->deviceAllOptionsInstalled ? "1" : "0");
        segments.add(TOLMAR_DEV_OPTION_ENABLED, tolmar->deviceAllOptionsEnabled ? "1" : "0");
        segments.add(TOLMAR_DEV_CARDID_DANTE, juce::String(tolmar->deviceCardID[0]));
        for (int slot = 1; slot <= ZTolmarDeviceID::C_numCardSlots; ++slot)
            segments.add((ZorvanSystemTargetID) (TOLMAR_DEV_CARDID_FIRST + slot - 1),
                         juce::String(tolmar->deviceCardID[slot]));
        segments.add(TOLMAR_SYS_DANTE1_MAC,
                     ZUtility::ZconvertMacAddressToString(tolmar->deviceDante1MacAddress).toUpperCase());
        for (int slot = 1; slot <= ZTolmarDeviceID::C_numCardSlots; ++slot)
            if (tolmar->deviceCardID[slot] != 0)
                segments.add((ZorvanSystemTargetID) (TOLMAR_DEV_CARDVERSION_FIRST + slot - 1),
                             tolmar->deviceCardVersion[slot]);
        segments.add(TOLMAR_DEV_SAMPLINGRATE, juce::String(tolmar->deviceSamplingRate));
        segments.add(TOLMAR_DEV_VRANGRECOVERY, tolmar->deviceVrangRecovery ? "1" : "0");
        segments.add(TOLMAR_DEV_3RDPARTYCTL, tolmar->device3rdPartyControl ? "1" : "0");
    }
    segments.build(systemDeviceInfoMessage, TOLMAR_CMD_OK);
}

// ---- broadcasts ----

bool ZTolmarService::zudpSendBroadcastCommand(ZTolmarMessage* message, bool)
{
    auto* identity = ZSystemSetting::C_Singleton.systemDeviceID.get();
    const juce::String address = identity != nullptr ? identity->deviceBroadcastAddressString : C_broadcastAddress;
    const int port = ZNetworkEnvironment::Zport(C_discoveryPort);
    if (message == nullptr || message->ZgetMessageBuffer() == nullptr || message->ZgetMessageLength() == 0 ||
        udpClient == nullptr ||
        !udpClient->ZsendMessage(address, port, udpClient->localPort, message->ZgetMessageBuffer(),
                                 message->ZgetMessageLength()))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::zudpSendBroadcastCommand: Error writing UDP message to remote");
        return false;
    }
    if (address == C_broadcastAddress)
        return true;
    if (!udpClient->ZsendMessage(C_broadcastAddress, port, udpClient->localPort, message->ZgetMessageBuffer(),
                                 message->ZgetMessageLength()))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::zudpSendBroadcastCommand: Error writing UDP message to 255.255.255.255");
        return false;
    }
    return true;
}

bool ZTolmarService::zudpSendBroadcastCommandToAllInterfaces(ZTolmarMessage* message)
{
    if (message == nullptr || message->ZgetMessageBuffer() == nullptr || message->ZgetMessageLength() == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::zudpSendBroadcastCommandToAllInterfaces: empty message. Abort!");
        return false;
    }
    if (udpClient == nullptr)
        return false;
    const int port = ZNetworkEnvironment::Zport(C_discoveryPort);
    const juce::StringArray interfaces = ZNetworkEnvironment::ZgetInterfaceAddresses();
    if (interfaces.isEmpty())
    {
        if (!udpClient->ZsendMessage({}, port, udpClient->localPort, message->ZgetMessageBuffer(),
                                     message->ZgetMessageLength()))
        {
            ZLogger::Zlog(ZLOG_ERROR, "TolmarService::zudpSendBroadcastCommandToAllInterfaces: *** Error writing UDP "
                                      "message to generic interface");
            return false;
        }
        return true;
    }
    for (const auto& interfaceAddress : interfaces)
    {
        juce::String broadcast = "0.0.0.0";
        for (const auto& found : juce::IPAddress::getAllAddresses(false))
            if (found.toString() == interfaceAddress)
                broadcast = juce::IPAddress::getInterfaceBroadcastAddress(found).toString();
        if (ZNetworkEnvironment::ZisTestEnvironment())
            broadcast = C_broadcastAddress;
        if (!udpClient->ZsendMessageToInterface(broadcast, interfaceAddress, port, message->ZgetMessageBuffer(),
                                                message->ZgetMessageLength()))
            ZLogger::Zlog(ZLOG_ERROR,
                          "TolmarService::zudpSendBroadcastCommandToAllInterfaces: *** Error writing UDP message to "
                          "interface :" +
                              interfaceAddress);
    }
    return true;
}

bool ZTolmarService::zudpSendBroadcastCommandToUniverse(ZTolmarMessage* message)
{
    if (message == nullptr || message->ZgetMessageBuffer() == nullptr || message->ZgetMessageLength() == 0 ||
        udpClient == nullptr ||
        !udpClient->ZsendMessage(C_broadcastAddress, ZNetworkEnvironment::Zport(C_discoveryPort), udpClient->localPort,
                                 message->ZgetMessageBuffer(), message->ZgetMessageLength()))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::zudpSendBroadcastCommandtoUniverse: Error writing UDP message to remote");
        return false;
    }
    return true;
}

bool ZTolmarService::zudpSendBroadcastCommandToSpecificInterfaces(ZTolmarMessage* message,
                                                                  const juce::String& interfaceAddress)
{
    if (message == nullptr || message->ZgetMessageBuffer() == nullptr || message->ZgetMessageLength() == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::zudpSendBroadcastCommandToSpecificInterfaces: empty message. Abort!");
        return false;
    }
    const juce::String local = ZNetworkEnvironment::ZgetInterfaceAddresses().contains(interfaceAddress)
                                   ? interfaceAddress
                                   : ZUDPClientConnection::C_emptyInterfaceIP;
    if (udpClient == nullptr ||
        !udpClient->ZsendMessageToInterface(C_broadcastAddress, local, ZNetworkEnvironment::Zport(C_discoveryPort),
                                            message->ZgetMessageBuffer(), message->ZgetMessageLength()))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::zudpSendBroadcastCommandToSpecificInterfaces: *** Error writing UDP "
                                  "message to interface :" +
                                      local);
        return false;
    }
    return true;
}

bool ZTolmarService::zcheckUDPSourceMac(const juce::uint8* text, juce::uint32 length, juce::uint64& macKey)
{
    if (text == nullptr)
        return false;
    const juce::String mac = ZbyteText(text, length);
    if (systemMacText.isNotEmpty() && mac == systemMacText)
        return false;
    unsigned char bytes[6] = {};
    if (!ZUtility::ZconvertStringToMacAddress(mac, bytes))
        return false;
    macKey = ZmacKey(bytes);
    return true;
}

bool ZTolmarService::zaddressedToComputer(const juce::uint8* value, juce::uint32 length) const
{
    const juce::String destination = ZbyteText(value, length);
    return destination == ZTolmarMessage::C_systemBroadcastMacString ||
           (systemMacText.isNotEmpty() && destination == systemMacText);
}

// ---- device information and update connections ----

namespace
{
// What a device-information reply gave so far.
struct DeviceInfoReply
{
    ZTolmarDeviceID identity;
    juce::uint64 macKey = 0;
    juce::String ip;
    int controlPort = 0;
    int updatePort = 0;
};

// The network and system fields of a reply; false for a segment that is none of them.
bool zreadSystemField(const ZSegmentReader& segments, const juce::String& text, DeviceInfoReply& reply)
{
    auto& identity = reply.identity;
    const auto* value = segments.value;
    const auto length = segments.valueLength;
    unsigned char address[6] = {};
    switch (segments.id)
    {
    case TOLMAR_SYS_IP:
        reply.ip = text;
        if (ZUtility::ZconvertStringToIPAddress(text, address))
            identity.ZsetDeviceIP(address);
        identity.deviceIPAddressString = text;
        break;
    case TOLMAR_SYS_GATEWAY:
        if (ZUtility::ZconvertStringToIPAddress(text, address))
            std::memcpy(identity.deviceGatewayAddress, address, 4);
        break;
    case TOLMAR_SYS_SUBNET:
        if (ZUtility::ZconvertStringToIPAddress(text, address))
        {
            std::memcpy(identity.deviceSubnetMaskAddress, address, 4);
            for (int i = 0; i < 4; ++i)
                identity.deviceBroadcastAddress[i] = (unsigned char) (identity.deviceIPAddress[i] | ~address[i]);
            identity.deviceBroadcastAddressString =
                ZUtility::ZconvertIpAddressToString(identity.deviceBroadcastAddress);
        }
        break;
    case TOLMAR_SYS_DHCP:
        identity.deviceDHCPEnableFlag = text == "1" ? 1 : 0;
        break;
    case TOLMAR_SYS_CTRLPORT:
        if (const int port = ZdecimalOf(value, length); port != 0)
            identity.deviceControlPort = (juce::uint32)(reply.controlPort = port);
        break;
    case TOLMAR_SYS_UPDATEPORT:
        if (const int port = ZdecimalOf(value, length); port != 0)
            identity.deviceUpdatePort = (juce::uint32)(reply.updatePort = port);
        break;
    case TOLMAR_SYS_MAC:
        if (ZUtility::ZconvertStringToMacAddress(text, address))
        {
            std::memcpy(identity.deviceMacAddress, address, 6);
            identity.deviceID = reply.macKey = ZmacKey(address);
        }
        break;
    case TOLMAR_SYS_VERSION:
        identity.deviceVersion = text;
        break;
    case TOLMAR_SYS_DANTE1_MAC:
        ZUtility::ZconvertStringToMacAddress(text, identity.deviceDante1MacAddress);
        break;
    case TOLMAR_SYS_DANTE2_MAC:
        ZUtility::ZconvertStringToMacAddress(text, identity.deviceDante2MacAddress);
        break;
    case TOLMAR_SYS_DNSIP:
        if (ZUtility::ZconvertStringToIPAddress(text, address))
            std::memcpy(identity.deviceDNSIP, address, 4);
        break;
    case TOLMAR_SYS_TIMEZONE:
        identity.deviceTimeZone = text;
        break;
    case TOLMAR_SYS_NTPENABLE:
        identity.deviceNTPEnabled = text == "1";
        break;
    default:
        return false;
    }
    return true;
}

// The device and card fields of a reply; a segment that is none of them is passed over.
void zreadDeviceField(const ZSegmentReader& segments, const juce::String& text, ZTolmarDeviceID& identity)
{
    const auto* value = segments.value;
    const auto length = segments.valueLength;
    switch (segments.id)
    {
    case TOLMAR_DEV_MODEL:
        identity.deviceModelName = text;
        break;
    case TOLMAR_DEV_NAME:
        identity.deviceName = text;
        break;
    case TOLMAR_DEV_PASSWORD:
        identity.devicePassword = text;
        break;
    case TOLMAR_DEV_SAMPLINGRATE:
        identity.deviceSamplingRate = ZdecimalOf(value, length);
        break;
    case TOLMAR_DEV_SERIALNUMBER:
        identity.ZsetDeviceSerialNumber(text);
        break;
    case TOLMAR_DEV_OPTION_INSTALLED:
        identity.ZsetAllSoftwareOptionInstalled(text);
        break;
    case TOLMAR_DEV_MAINBOARDVERSION:
        identity.ZsetDeviceMainBoardVersion(text);
        break;
    case TOLMAR_DEV_CARDID_DANTE:
        identity.deviceCardID[0] = ZdecimalOf(value, length);
        break;
    case TOLMAR_DEV_VRANGRECOVERY:
        identity.deviceVrangRecovery = text == "1";
        break;
    case TOLMAR_DEV_3RDPARTYCTL:
        identity.device3rdPartyControl = text == "1";
        break;
    default:
        if (segments.id >= TOLMAR_DEV_CARDID_FIRST && segments.id < TOLMAR_DEV_CARDID_FIRST + 24)
            identity.deviceCardID[segments.id - TOLMAR_DEV_CARDID_FIRST + 1] = ZdecimalOf(value, length);
        else if (segments.id >= TOLMAR_DEV_CARDVERSION_FIRST && segments.id < TOLMAR_DEV_CARDVERSION_FIRST + 24)
            identity.ZsetCardVersion(segments.id - TOLMAR_DEV_CARDVERSION_FIRST, text);
        break;
    }
}
} // namespace

void ZTolmarService::zhandleDeviceInfoReplyMessage(ZTolmarMessage* reply)
{
    if (reply == nullptr)
        return;
    DeviceInfoReply read;
    bool sourceSeen = false;
    bool destinationSeen = false;
    bool destinationAccepted = false;
    ZSegmentReader segments(*reply);
    while (segments.next())
    {
        if (!segments.hasValue())
            continue;
        if (segments.id == TOLMAR_INT_SRCMAC)
        {
            if (sourceSeen)
                continue;
            sourceSeen = true;
            // Another device's source ends the reading; what was read is judged.
            if (!zcheckUDPSourceMac(segments.value, segments.valueLength, read.macKey))
                break;
        }
        else if (segments.id == TOLMAR_INT_DESTMAC)
        {
            if (destinationSeen)
                continue;
            destinationSeen = true;
            if (!zaddressedToComputer(segments.value, segments.valueLength))
                return;
            destinationAccepted = true;
        }
        else if (const juce::String text = segments.text(); !zreadSystemField(segments, text, read))
            zreadDeviceField(segments, text, read.identity);
    }
    if (read.macKey == 0 || !destinationAccepted || read.ip.isEmpty() || read.controlPort == 0 || read.updatePort == 0)
        return;
    read.identity.deviceID = read.macKey;
    deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                           { l.ZDeviceInfoReceived(read.macKey, &read.identity, true, false); });
    zcheckAndCreateUpdateTCPConnection(read.macKey, read.ip, read.updatePort);
}

bool ZTolmarService::zcheckAndCreateUpdateTCPConnection(juce::uint64 macKey, const juce::String& ip, int updatePort)
{
    const auto client = zclient(updateClient);
    if (client == nullptr || macKey == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::zcheckAndCreateUpdateTCPConnection: Error writing TCP async "
                                  "message to remote, null connection or ID");
        return false;
    }
    if (client->ZcheckTCPConnectionExists(macKey, ip, updatePort))
        return false;
    juce::Array<juce::String*> list;
    dspServiceListeners.callNewestFirst([&](ZTolmarDSPServiceListener& l)
                                        { l.ZObtainStartupSubscriptionList((long long) macKey, list); });
    if (!list.isEmpty())
    {
        ZTolmarNumericMessage subscribe;
        subscribe.ZinitializeMessage(TOLMAR_CMD_SUBSCRIBE);
        for (auto* target : list)
            if (target != nullptr)
                subscribe.ZaddSegment(TOLMAR_CMD_SUBSCRIBE, *target, {});
        if (!client->ZsendStartupMessage(macKey, ip, updatePort, subscribe.ZgetMessageBuffer(),
                                         subscribe.ZgetMessageLength()))
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::zcheckAndCreateUpdateTCPConnection: Error sending initial "
                                      "startup subscription message");
        return true;
    }
    if (!client->ZsendMessage(macKey, ip, updatePort, keepAliveMessage.ZgetMessageBuffer(),
                              keepAliveMessage.ZgetMessageLength()))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::zcheckAndCreateUpdateTCPConnection: Error connectin update TCP connection");
        return false;
    }
    return true;
}

void ZTolmarService::ZtolmarMessageHandler(juce::uint64 macKey, juce::String& ip, int port, juce::MemoryBlock& frame,
                                           juce::uint32 size)
{
    const auto* bytes = (const juce::uint8*) frame.getData();
    const auto command = ZTolmarMessage::ZobtainValidateCommandID(bytes, size);
    if (command == TOLMAR_CMD_NONE)
    {
        ZLogger::ZlogRepeatable(ZLOG_ERROR, ip + ":" + juce::String(port),
                                "ZTolmarService->ZtolmarMessageHandler: Invalid command. Skipping message");
        return;
    }
    auto message = ZTolmarMessage::ZcreateMessageForCommand(command);
    switch (command)
    {
    case TOLMAR_CMD_UPDATE:
    case TOLMAR_CMD_UPDATESTR:
    {
        if (!message->ZinterpretMessageBuffer(bytes, size))
            return;
        deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                               { l.ZDeviceCheckDSPAllowUpdate(macKey); });
        const juce::uint8* target = nullptr;
        const juce::uint8* value = nullptr;
        juce::uint32 targetLength = 0, valueLength = 0;
        while (message->ZinterpretNextSegment(target, targetLength, value, valueLength))
        {
            const auto nul = std::memchr(target, 0, targetLength);
            const size_t cut = nul != nullptr ? (size_t) ((const juce::uint8*) nul - target) : targetLength;
            const auto hash = (long long) ZTolmarMessage::ZtargetHash(target, cut);
            juce::String text = value != nullptr ? ZbyteText(value, valueLength) : juce::String();
            dspServiceListeners.callNewestFirst([&](ZTolmarDSPServiceListener& l)
                                                { l.ZDSPTolmarDataUpdated((long long) macKey, hash, text); });
        }
        return;
    }
    case TOLMAR_CMD_KEEPALIVE:
    {
        if (port != C_systemControlPort || !message->ZinterpretMessageBuffer(bytes, size))
            return;
        int updatePort = 0;
        int status = 0;
        bool statusSeen = false;
        ZSegmentReader segments(*message);
        while (segments.next())
        {
            if (segments.id == TOLMAR_SYS_UPDATEPORT)
            {
                updatePort = ZdecimalOf(segments.value, segments.valueLength);
            }
            else if (segments.id == TOLMAR_SYS_STATUS)
            {
                status = segments.hasValue() ? ZdecimalOf(segments.value, segments.valueLength) : 0;
                statusSeen = statusSeen || segments.hasValue();
                if ((status & 32) == 0 && macKey != 99)
                    zcheckAndCreateUpdateTCPConnection(macKey, ip, updatePort);
            }
        }
        if (statusSeen)
            deviceServiceListeners.callNewestFirst([&](ZTolmarDeviceServiceListener& l)
                                                   { l.ZupdateDeviceOnlineCount(macKey, (unsigned int) status); });
        return;
    }
    default:
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService->ZtolmarMessageHandler: Error Invalid message command detected. Command:" +
                          juce::String((int) command));
        return;
    }
}
