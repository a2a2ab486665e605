#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/tolmar/ZTolmarServiceText.h"
#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"

const char* const ZTolmarDeviceProxy::C_logfileFileName = "/root/tmp/zorvan_runtime.log";
const char* const ZTolmarDeviceProxy::C_diagnosticZipFileName = "/root/tmp/zorvan_log.tar.gz";
std::atomic<int> ZTolmarDeviceProxy::C_tolmarDeviceProxyMode{0};

ZTolmarDeviceProxy::ZTolmarDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZDeviceProxy(std::move(identity)) {}

ZTolmarDeviceProxy::~ZTolmarDeviceProxy() = default;

ZTolmarDeviceID* ZTolmarDeviceProxy::ZgetTolmarDeviceID() const
{
    return dynamic_cast<ZTolmarDeviceID*>(deviceIdentity.get());
}

// ---- online state and heartbeat ----

bool ZTolmarDeviceProxy::ZsetProxyOnlineStatus(bool online)
{
    if (!ZDeviceProxy::ZsetProxyOnlineStatus(online))
        return false;
    ZsendActionMessage(Z_ACTION_ONLINE_STATUS_CHANGED);
    ZsendActionMessage(Z_ACTION_ONLINE_STATUS_CHANGED);
    return true;
}

void ZTolmarDeviceProxy::ZsetDeviceOnlineStatus(bool online)
{
    const bool wasOnline = ZisProxyOnline();
    ZDeviceProxy::ZsetDeviceOnlineStatus(online);
    if (wasOnline != ZisProxyOnline())
        ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, online ? C_commandCameOnline : C_commandWentOffline);
}

// ---- identity ----

void ZTolmarDeviceProxy::ZmapCardValues(ZTolmarDeviceID& identity, const ZDeviceModelDefinition* model)
{
    for (int slot = 0; slot < ZTolmarDeviceID::C_numCardEntries; ++slot)
    {
        const juce::int32 type = identity.deviceCardID[slot];
        juce::int32 value = C_unknownCard;
        if (model != nullptr && type >= 0 && type < ZDeviceModelDefinition::C_numBoardTypes)
            value = model->boardTable[(size_t) type];
        identity.deviceCardDefinitionID[slot] = value;
    }
}

bool ZTolmarDeviceProxy::ZcheckAndUpdateDeviceID(const ZDeviceID* report)
{
    std::lock_guard<std::mutex> update(identityUpdateLock);
    bool cardsChanged = false;
    if (const auto* own = ZgetTolmarDeviceID())
    {
        const auto* incoming = dynamic_cast<const ZTolmarDeviceID*>(report);
        cardsChanged = incoming == nullptr;
        for (int slot = 0; !cardsChanged && slot < ZTolmarDeviceID::C_numCardEntries; ++slot)
            cardsChanged = own->deviceCardDefinitionID[slot] != incoming->deviceCardDefinitionID[slot] ||
                           own->deviceCardID[slot] != incoming->deviceCardID[slot];
    }
    const bool changed = ZDeviceProxy::ZcheckAndUpdateDeviceID(report);
    if (changed)
    {
        if (auto* identity = ZgetTolmarDeviceID())
        {
            auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(
                ZDefinitionLibraryManager::ZgetDefinition(identity->deviceModelName));
            if (definition != nullptr)
                ZmapCardValues(*identity, definition->deviceModelDefinition);
        }
        ZreconstructCachedIOPoints();
    }
    if (cardsChanged)
        ZsendActionMessage(Z_ACTION_IDENTITY_DETAIL_CHANGED);
    return changed;
}

bool ZTolmarDeviceProxy::ZsetDeviceIDStatusFlag(juce::uint32 flags)
{
    auto* identity = ZgetTolmarDeviceID();
    if (identity == nullptr || identity->deviceIDStatusFlag == flags)
        return false;
    const juce::uint32 previous = identity->deviceIDStatusFlag;
    identity->deviceIDStatusFlag = flags;
    ZsendActionMessage(Z_ACTION_STATUS_FLAG_CHANGED);
    if (((previous ^ flags) & 0x40u) != 0)
    {
        identity->deviceFirmwareUpgrading = (flags & 0x40u) != 0;
        sendChangeMessage();
    }
    if ((previous & 0x100u) != 0 && (flags & 0x100u) == 0)
        ZTolmarService::ZsendDeviceInfoRequest(identity);
    return true;
}

bool ZTolmarDeviceProxy::ZisWanBasedDevice()
{
    const auto* identity = ZgetTolmarDeviceID();
    return identity != nullptr && identity->deviceWanBased;
}

void ZTolmarDeviceProxy::ZsetDeviceAsWanBased(bool wan)
{
    if (auto* identity = ZgetTolmarDeviceID())
    {
        identity->deviceWanBased = wan;
        sendChangeMessage();
    }
}

juce::String ZTolmarDeviceProxy::ZgetDeviceFullVersionString()
{
    const auto* identity = ZgetTolmarDeviceID();
    if (identity == nullptr)
        return {};
    return "CPU (" + identity->deviceVersion + ") Main Board (" +
           identity->ZextractMainBoardVersionFromVersionString() + ")";
}

int ZTolmarDeviceProxy::ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior)
{
    if ((int) type < 0 || (int) type >= C_numIOTypes || (int) behavior < 0 || (int) behavior >= C_numIOBehaviors)
        return 0;
    return ioPoints[(int) type][(int) behavior].load();
}

juce::String ZTolmarDeviceProxy::ZgetDevicePassword() const
{
    const auto* identity = ZgetTolmarDeviceID();
    return identity != nullptr ? identity->devicePassword : juce::String();
}

juce::String ZTolmarDeviceProxy::ZgetDeviceLocalPassword() const
{
    const auto* identity = ZgetTolmarDeviceID();
    return identity != nullptr ? identity->deviceLocalPassword : juce::String();
}

juce::String ZTolmarDeviceProxy::ZgetDeviceTimeZone() const
{
    const auto* identity = ZgetTolmarDeviceID();
    return identity != nullptr ? identity->deviceTimeZone : juce::String();
}

bool ZTolmarDeviceProxy::ZisDeviceHasPassword() const
{
    return ZgetDevicePassword().isNotEmpty();
}

bool ZTolmarDeviceProxy::ZisDevicePasswordValid() const
{
    const auto* identity = ZgetTolmarDeviceID();
    if (identity == nullptr)
        return false;
    return identity->devicePassword.isEmpty() || identity->deviceLocalPassword == identity->devicePassword;
}

bool ZTolmarDeviceProxy::ZloginToDevice(const juce::String& password, bool force)
{
    auto* identity = ZgetTolmarDeviceID();
    if (identity == nullptr)
        return false;
    identity->deviceLocalPassword = password;
    return force || identity->devicePassword.isEmpty() || identity->devicePassword == password;
}

bool ZTolmarDeviceProxy::ZisFirmwareUpgrading() const
{
    const auto* identity = ZgetTolmarDeviceID();
    return identity != nullptr && identity->deviceFirmwareUpgrading;
}

const unsigned char* ZTolmarDeviceProxy::ZgetDeviceDante1MacAddress() const
{
    const auto* identity = ZgetTolmarDeviceID();
    return identity != nullptr ? identity->deviceDante1MacAddress : nullptr;
}

const unsigned char* ZTolmarDeviceProxy::ZgetDeviceDNSIP() const
{
    const auto* identity = ZgetTolmarDeviceID();
    return identity != nullptr ? identity->deviceDNSIP : nullptr;
}

bool ZTolmarDeviceProxy::ZgetDeviceNTPEnabled() const
{
    const auto* identity = ZgetTolmarDeviceID();
    return identity != nullptr && identity->deviceNTPEnabled;
}

void ZTolmarDeviceProxy::ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition)
{
    deviceDefinition = definition;
    ZupdateDeviceFirmwareStatus();
    ZreconstructCachedIOPoints();
}

void ZTolmarDeviceProxy::ZreconstructCachedIOPoints()
{
    const auto* definition = deviceDefinition.load();
    if (definition == nullptr || !definition->ioCardConfigurable)
        return;
    int counts[C_numIOTypes][C_numIOBehaviors] = {};
    if (const auto* identity = ZgetTolmarDeviceID())
    {
        // Slots 1 to 24, then the Dante slot.
        for (int entry = 1; entry <= ZTolmarDeviceID::C_numCardEntries; ++entry)
        {
            const int slot = entry % ZTolmarDeviceID::C_numCardEntries;
            const juce::int32 value = identity->deviceCardDefinitionID[slot];
            if (value <= 0)
                continue;
            const auto* card = dynamic_cast<const ZIOBoardDefinition*>(
                ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) value));
            if (card == nullptr)
                continue;
            for (int type = 0; type < C_numIOTypes; ++type)
                for (int behavior = 0; behavior < C_numIOBehaviors; ++behavior)
                    counts[type][behavior] +=
                        card->ZgetDimension((ZorvanIOGroupType) 3, (ZorvanIOType) type, (ZorvanIOBehavior) behavior);
        }
    }
    for (int type = 0; type < C_numIOTypes; ++type)
        for (int behavior = 0; behavior < C_numIOBehaviors; ++behavior)
            ioPoints[type][behavior] = counts[type][behavior];
}

// ---- commands ----

bool ZTolmarDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.empty())
    {
        switch (command)
        {
        case C_commandReset:
            return zremoteResetDevice();
        case C_commandCameOnline:
            ZsetReadyStatus(Z_DEVICE_READY);
            return true;
        case C_commandClearUserData:
            if (!zperformClearAllUserData())
                return false;
            ZTolmarService::ZdisconnectRemoteDevice(deviceIdentity.get(), true);
            ZsetProxyOnlineStatus(false);
            return true;
        case C_commandClockSync:
            return zsyncDeviceRealTimeClock();
        case C_commandWanDeviceInfo:
            return zqueryWanDeviceInfo();
        case C_commandReadClock:
            if (auto* identity = ZgetTolmarDeviceID())
            {
                juce::String clock;
                if (ZTolmarService::ZreadDeviceRTClock(identity, clock))
                {
                    identity->deviceClockText = clock;
                    ZsendActionMessage(Z_ACTION_CLOCK_READ);
                }
            }
            return true;
        default:
            break;
        }
    }
    else if (values.size() == 1)
    {
        const juce::var& value = values[0];
        switch (command)
        {
        case C_commandName:
            return zsetDeviceName(value.toString());
        case C_commandFlash:
            return zflashDeviceFrontPanel((bool) value);
        case C_commandMute:
            return zmuteDevice((bool) value);
        case C_commandPassword:
            return zsetDevicePassword(value.toString());
        case C_commandCameOnline:
            ZsetReadyStatus(Z_DEVICE_READY);
            return true;
        case C_commandNetworkFirmware:
            // Network firmware loading is not part of the program yet.
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxy::zloadDeviceFirmware: network firmware loading unavailable");
            return false;
        case C_commandUSBFirmware:
            // Nothing to load is a failure, never a success.
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxy::zloadDeviceUSBFirmware: no Tolmar firmware to load");
            return false;
        case C_commandReadLog:
            return zreadDeviceFileToLocalFile(C_logfileFileName, value.toString(), false);
        case C_commandReadDiagnosticLog:
            return zreadDeviceFileToLocalFile(C_diagnosticZipFileName, value.toString(), false);
        default:
            break;
        }
    }
    return ZDeviceProxy::ZperformRemoteCommand(command, values);
}

namespace
{
bool zmacText(const juce::String& text, unsigned char* bytes)
{
    return ZUtility::ZconvertStringToMacAddress(text, bytes);
}

juce::uint64 zmacKey(const unsigned char* bytes)
{
    juce::uint64 key = 0;
    for (int i = 0; i < 6; ++i)
        key = (key << 8) | bytes[i];
    return key;
}

int zport(const juce::String& text)
{
    const int port = text.trim().getIntValue();
    return port > 0 && port <= 65535 && text.trim().containsOnly("0123456789") ? port : 0;
}
} // namespace

bool ZTolmarDeviceProxy::ZreadWanDeviceInfoReply(const juce::uint8* frame, juce::uint32 length,
                                                 const juce::String& computerMac, ZTolmarDeviceID& identity,
                                                 WanReply& reply)
{
    reply = {};
    ZTolmarStringMessage message;
    if (frame == nullptr || ZTolmarMessage::ZobtainValidateCommandID(frame, length) == TOLMAR_CMD_NONE ||
        !message.ZinterpretMessageBuffer(frame, length))
        return false;
    const juce::uint8* t = nullptr;
    const juce::uint8* v = nullptr;
    juce::uint32 tl = 0, vl = 0;
    bool sourceSeen = false, destinationSeen = false;
    unsigned char bytes[6] = {};
    unsigned char address[4] = {};
    while (message.ZinterpretNextSegment(t, tl, v, vl))
    {
        if (t == nullptr || v == nullptr || vl == 0)
            continue;
        const juce::String target = ZTolmarServiceText::ZbyteText(t, tl);
        const juce::String value = ZTolmarServiceText::ZbyteText(v, vl);
        if (target == "/Int/SrcMac")
        {
            if (sourceSeen)
                continue;
            sourceSeen = true;
            reply.sourceAccepted = value != computerMac && zmacText(value, bytes);
            if (!reply.sourceAccepted)
                break;
            reply.deviceID = zmacKey(bytes);
        }
        else if (target == "/Int/DestMac")
        {
            if (destinationSeen)
                continue;
            destinationSeen = true;
            reply.destinationAccepted = value == computerMac || value == "00-00-00-00-00-00";
            if (!reply.destinationAccepted)
                break;
        }
        else if (target == "/Sys/Ip")
        {
            if (ZUtility::ZconvertStringToIPAddress(value, address))
            {
                identity.ZsetDeviceIP(address);
                reply.ip = value;
            }
        }
        else if (target == "/Sys/Gateway")
        {
            if (ZUtility::ZconvertStringToIPAddress(value, address))
                std::memcpy(identity.deviceGatewayAddress, address, 4);
        }
        else if (target == "/Sys/Subnet")
        {
            if (ZUtility::ZconvertStringToIPAddress(value, address))
            {
                std::memcpy(identity.deviceSubnetMaskAddress, address, 4);
                for (int i = 0; i < 4; ++i)
                    identity.deviceBroadcastAddress[i] =
                        (unsigned char) ((identity.deviceIPAddress[i] & address[i]) | (unsigned char) ~address[i]);
                identity.deviceBroadcastAddressString =
                    ZUtility::ZconvertIpAddressToString(identity.deviceBroadcastAddress);
            }
        }
        else if (target == "/Sys/Dhcp")
            identity.deviceDHCPEnableFlag = value == "1" ? 1 : 0;
        else if (target == "/Sys/CtrlPort")
        {
            reply.controlPort = zport(value);
            identity.deviceControlPort = (juce::uint32) reply.controlPort;
        }
        else if (target == "/Sys/UpdatePort")
        {
            reply.updatePort = zport(value);
            identity.deviceUpdatePort = (juce::uint32) reply.updatePort;
        }
        else if (target == "/Sys/Mac")
        {
            if (zmacText(value, bytes))
            {
                std::memcpy(identity.deviceMacAddress, bytes, 6);
                reply.deviceID = zmacKey(bytes);
            }
        }
        else if (target == "/Sys/Version")
            identity.deviceVersion = value;
        else if (target == "/Sys/Dante1/Mac")
            zmacText(value, identity.deviceDante1MacAddress);
        else if (target == "/Sys/Dante2/Mac")
            zmacText(value, identity.deviceDante2MacAddress);
        else if (target == "/Sys/TimeZone")
            identity.deviceTimeZone = value;
        else if (target == "/Sys/NTPEnable")
            identity.deviceNTPEnabled = value == "1";
        else if (target == "/Sys/DNSIp")
            ZUtility::ZconvertStringToIPAddress(value, identity.deviceDNSIP);
        else if (target == "/Dev/Model")
            identity.deviceModelName = value;
        else if (target == "/Dev/Name")
            identity.deviceName = value;
        else if (target == "/Dev/Password")
            identity.devicePassword = value;
        else if (target == "/Dev/SerialNumber")
            identity.ZsetDeviceSerialNumber(value);
        else if (target == "/Dev/SamplingRate")
            identity.deviceSamplingRate = value.getIntValue();
        else if (target == "/Dev/Option/Installed")
            identity.ZsetAllSoftwareOptionInstalled(value);
        else if (target == "/Dev/MainBoardVersion")
            identity.ZsetDeviceMainBoardVersion(value);
        else if (target == "/Dev/VrangRecovery")
            identity.deviceVrangRecovery = value == "1";
        else if (target == "/Dev/3rdPartyCtl")
            identity.device3rdPartyControl = value == "1";
        else if (target == "/Dev/CardID/Dante")
            identity.deviceCardID[0] = value.getIntValue();
        else if (target.startsWith("/Dev/CardID/") || target.startsWith("/Dev/CardVersion/"))
        {
            const juce::String number = target.fromLastOccurrenceOf("/", false, false);
            const int slot = number.containsOnly("0123456789") && number.length() <= 2 ? number.getIntValue() : 0;
            if (slot < 1 || slot > ZTolmarDeviceID::C_numCardSlots)
                continue;
            if (target.startsWith("/Dev/CardID/"))
                identity.deviceCardID[slot] = value.getIntValue();
            else
                identity.ZsetCardVersion(slot - 1, value);
        }
    }
    return true;
}

bool ZTolmarDeviceProxy::zqueryWanDeviceInfo()
{
    auto* identity = ZgetTolmarDeviceID();
    if (identity == nullptr)
        return false;
    auto* service = ZTolmarService::ZgetInstance();
    auto* client = service != nullptr ? service->ZgetControlClient() : nullptr;
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    WanReply answer;
    const auto& request = service != nullptr ? &service->ZgetDeviceInfoRequestMessage() : nullptr;
    const bool answered =
        client != nullptr && request != nullptr &&
        client->ZsendMessageAndGetReply(identity->deviceID, identity->deviceIPAddressString,
                                        ZTolmarService::C_systemControlPort, request->ZgetMessageBuffer(),
                                        request->ZgetMessageLength(), reply, replyLength) > 0 &&
        ZreadWanDeviceInfoReply((const juce::uint8*) reply.getData(), replyLength, service->ZgetSystemMacText(),
                                *identity, answer);
    if (!answered)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::ZsendWanDeviceInfoQueryRequest: Error getting device info from device");
        return true;
    }
    if (answer.ZisComplete(identity->deviceID))
    {
        if (auto* manager = ZTolmarDeviceProxyManager::ZgetInstance())
            manager->ZDeviceInfoReceived(answer.deviceID, identity, true, true);
        service->zcheckAndCreateUpdateTCPConnection(answer.deviceID, answer.ip, answer.updatePort);
    }
    return true;
}

bool ZTolmarDeviceProxy::zremoteResetDevice()
{
    ZTolmarStringMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_RESET);
    juce::MemoryBlock reply(1024);
    juce::uint32 length = 0;
    if (ZTolmarService::ztcpSendControlCommandAndGetReply(deviceIdentity.get(), &message, reply, length))
        return true;
    ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendSimpleTCPStringCommand: Error sending message");
    auto* service = ZTolmarService::ZgetInstance();
    return service != nullptr && service->zudpSendBroadcastCommandToAllInterfaces(&message);
}

bool ZTolmarDeviceProxy::zperformClearAllUserData()
{
    const bool done =
        ZTolmarService::ZsendTCPStringCommand(deviceIdentity.get(), TOLMAR_CMD_RUN, "/Dev/ClearData", "1");
    ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    return done;
}

bool ZTolmarDeviceProxy::zsetDeviceName(const juce::String& name)
{
    if (!ZTolmarService::ZsendTCPStringCommand(deviceIdentity.get(), TOLMAR_CMD_SETSTR, "/Dev/Name", name))
        return false;
    return ZTolmarService::ZsendDeviceInfoRequest(deviceIdentity.get());
}

bool ZTolmarDeviceProxy::zsetDevicePassword(const juce::String& password)
{
    return ZTolmarService::ZsendTCPStringCommand(deviceIdentity.get(), TOLMAR_CMD_SETSTR, "/Dev/Password", password);
}

bool ZTolmarDeviceProxy::zflashDeviceFrontPanel(bool on)
{
    return ZTolmarService::ZsendTCPCommand(deviceIdentity.get(), "/Dev/Flash", on ? "1" : "0");
}

bool ZTolmarDeviceProxy::zmuteDevice(bool on)
{
    return ZTolmarService::ZsendTCPCommand(deviceIdentity.get(), "/Dev/Mute", on ? "1" : "0");
}

void ZTolmarDeviceProxy::zcheckDeviceClock()
{
    juce::String clock;
    bool later = false;
    bool valid = false;
    if (ZTolmarService::ZreadDeviceRTClock(deviceIdentity.get(), clock))
    {
        valid = ZUtility::ZvalidateTimeWithSystemClock(clock, later);
        if (auto* identity = ZgetTolmarDeviceID())
            identity->deviceClockText = clock;
    }
    ZupdateDeviceIDLocalStatusFlag(C_localClockInvalid, !valid);
    ZupdateDeviceIDLocalStatusFlag(C_localClockAhead, later);
}

bool ZTolmarDeviceProxy::zsyncDeviceRealTimeClock()
{
    if (ZgetTolmarDeviceID() == nullptr)
        return false;
    const juce::String now = juce::Time::getCurrentTime().formatted(ZUtility::C_timeFormat);
    if (!ZTolmarService::ZsendTCPStringCommand(deviceIdentity.get(), TOLMAR_CMD_SETSTR, "/Sys/Clock", now))
        return false;
    juce::String clock;
    if (!ZTolmarService::ZreadDeviceRTClock(deviceIdentity.get(), clock))
        return false;
    bool later = false;
    const bool valid = ZUtility::ZvalidateTimeWithSystemClock(clock, later);
    ZupdateDeviceIDLocalStatusFlag(C_localClockInvalid, !valid);
    ZupdateDeviceIDLocalStatusFlag(C_localClockAhead, later);
    return true;
}

bool ZTolmarDeviceProxy::zreadDeviceFileToLocalFile(const juce::String& deviceFile, const juce::String& localFile,
                                                    bool unzip)
{
    static const char* const prefix = "ZTolmarDeviceProxy->zreadDeviceFileToLocalFile: ";
    if (deviceFile.isEmpty() || localFile.isEmpty() || !juce::File::isAbsolutePath(localFile))
        return false;
    juce::uint32 size = 0;
    juce::String hash;
    if (!ZTolmarService::ZreadDeviceFileInfo(deviceIdentity.get(), deviceFile, size, hash) || size == 0)
        return false;
    // The size is the device's word: bounded before anything is allocated for it.
    if ((juce::int64) size > C_maxDeviceFileSize)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "device file too large: " + deviceFile);
        return false;
    }
    juce::MemoryBlock data(size, false);
    if (!ZTolmarService::ZreadDeviceFile(deviceIdentity.get(), deviceFile, (juce::uint8*) data.getData(), size))
        return false;
    juce::MemoryBlock unpacked;
    const juce::MemoryBlock* content = &data;
    if (unzip && ZUtility::ZisZipData(data.getData(), data.getSize()) &&
        ZUtility::ZunzipMemoryToMemory(data.getData(), data.getSize(), unpacked))
        content = &unpacked;
    const auto result = ZSafeFile::Zwrite(juce::File(localFile), content->getData(), content->getSize());
    if (!result.ok())
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "error writing File: " + localFile + " " + result.error);
        return false;
    }
    return true;
}
