#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include "ids/ZZorvanFirmware.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/ZZorvanFirmware.h"
#include "ids/ZZorvanNetworkConfig.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/tolmar/ZTolmarServiceText.h"

#include <cstring>
#include "proxy/tolmar/ZTolmarFamily.h"

const char* const ZTolmarDeviceProxy::C_logfileFileName = "/root/tmp/zorvan_runtime.log";
const char* const ZTolmarDeviceProxy::C_diagnosticZipFileName = "/root/tmp/zorvan_log.tar.gz";

bool ZTolmarDeviceProxy::ZrequestUpgradeBoot(int kind)
{
    return ZTolmarFamily::Zservice()->control.ZsendDeviceFirmwareUpgradeSetRequest(ZcopyDeviceIdentity().get(), kind);
}

bool ZTolmarDeviceProxy::ZdisconnectRemote()
{
    return ZTolmarFamily::Zservice()->control.ZdisconnectRemoteDevice(ZcopyDeviceIdentity().get(), true);
}

bool ZTolmarDeviceProxy::ZsendSetting(const juce::String& target, const juce::String& value, bool text)
{
    if (text)
        return ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(ZcopyDeviceIdentity().get(), TOLMAR_CMD_SETSTR,
                                                                        target, value);
    return ZTolmarFamily::Zservice()->control.ZsendTCPCommand(ZcopyDeviceIdentity().get(), target, value);
}

bool ZTolmarDeviceProxy::ZprepareDiagnosticLog(ZTolmarDeviceID& identity)
{
    return ZTolmarFamily::Zservice()->control.ZsendTCPCommand(&identity, "/CPU/Log/Prepare", "1");
}

bool ZTolmarDeviceProxy::ZisDiagnosticLogReady(ZTolmarDeviceID& identity)
{
    juce::uint32 size = 0;
    juce::String hash;
    return ZTolmarFamily::Zservice()->files.ZreadDeviceFileInfo(&identity, C_diagnosticZipFileName, size, hash) &&
           size != 0;
}
std::atomic<int> ZTolmarDeviceProxy::C_tolmarDeviceProxyMode{0};

ZTolmarDeviceProxy::ZTolmarDeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZVarnelloDeviceProxy(std::move(identity))
{
}

ZTolmarDeviceProxy::~ZTolmarDeviceProxy()
{
    zleaveNetworkTimer();
}

ZTolmarDeviceID* ZTolmarDeviceProxy::ZgetTolmarDeviceID() const
{
    return dynamic_cast<ZTolmarDeviceID*>(ZgetDeviceIdentity());
}

// ---- online state ----

bool ZTolmarDeviceProxy::ZsetProxyOnlineStatus(bool online)
{
    if (!ZVarnelloDeviceProxy::ZsetProxyOnlineStatus(online))
        return false;
    ZsendActionMessage(Z_ACTION_ONLINE_STATUS_CHANGED);
    return true;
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
    // One update at a time: reports arrive on several service threads.
    std::lock_guard<std::recursive_mutex> update(identityLock);
    bool cardsChanged = false;
    if (const auto* own = ZgetTolmarDeviceID())
    {
        const auto* incoming = dynamic_cast<const ZTolmarDeviceID*>(report);
        cardsChanged = incoming == nullptr;
        for (int slot = 0; !cardsChanged && slot < ZTolmarDeviceID::C_numCardEntries; ++slot)
            cardsChanged = own->deviceCardDefinitionID[slot] != incoming->deviceCardDefinitionID[slot] ||
                           own->deviceCardID[slot] != incoming->deviceCardID[slot];
    }
    const bool changed = ZVarnelloDeviceProxy::ZcheckAndUpdateDeviceID(report);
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
    juce::uint32 previous = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        auto* identity = ZgetTolmarDeviceID();
        if (identity == nullptr || identity->deviceIDStatusFlag == flags)
            return false;
        previous = identity->deviceIDStatusFlag;
        identity->deviceIDStatusFlag = flags;
        if (((previous ^ flags) & 0x40u) != 0)
            identity->deviceFirmwareUpgrading = (flags & 0x40u) != 0;
    }
    ZsendActionMessage(Z_ACTION_STATUS_FLAG_CHANGED);
    if (((previous ^ flags) & 0x40u) != 0)
        ZsendChangeMessage();
    if ((previous & 0x100u) != 0 && (flags & 0x100u) == 0)
        ZTolmarFamily::Zservice()->control.ZsendDeviceInfoRequest(ZcopyDeviceIdentity().get());
    return true;
}

bool ZTolmarDeviceProxy::ZisWanBasedDevice()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    const auto* identity = ZgetTolmarDeviceID();
    return identity != nullptr && identity->deviceWanBased;
}

void ZTolmarDeviceProxy::ZsetDeviceAsWanBased(bool wan)
{
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        auto* identity = ZgetTolmarDeviceID();
        if (identity == nullptr)
            return;
        identity->deviceWanBased = wan;
    }
    ZsendChangeMessage();
}

juce::String ZTolmarDeviceProxy::ZgetDeviceFullVersionString()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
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

// The identity's fields, read under the identity lock; the fallback without a Tolmar identity.
#define Z_TOLMAR_FIELD(getter, type, expression, fallback)                                                             \
    Z_PROXY_IDENTITY_FIELD(ZTolmarDeviceProxy, ZgetTolmarDeviceID, getter, type, expression, fallback)

Z_TOLMAR_FIELD(ZgetDevicePassword, juce::String, identity->devicePassword, juce::String())
Z_TOLMAR_FIELD(ZgetDeviceLocalPassword, juce::String, identity->deviceLocalPassword, juce::String())
Z_TOLMAR_FIELD(ZgetDeviceTimeZone, juce::String, identity->deviceTimeZone, juce::String())
Z_TOLMAR_FIELD(ZisDeviceHasPassword, bool, identity->devicePassword.isNotEmpty(), false)
Z_TOLMAR_FIELD(ZisDevicePasswordValid, bool,
               identity->devicePassword.isEmpty() || identity->deviceLocalPassword == identity->devicePassword, false)
Z_TOLMAR_FIELD(ZisFirmwareUpgrading, bool, identity->deviceFirmwareUpgrading, false)
Z_TOLMAR_FIELD(ZgetDeviceDante1MacAddress, const unsigned char*, identity->deviceDante1MacAddress, nullptr)
Z_TOLMAR_FIELD(ZgetDeviceDante1IPAddress, const unsigned char*, identity->deviceDante1IPAddress, nullptr)
Z_TOLMAR_FIELD(ZgetDeviceDante1SubnetMaskAddress, const unsigned char*, identity->deviceDante1SubnetMaskAddress,
               nullptr)
Z_TOLMAR_FIELD(ZgetDeviceDante1GatewayAddress, const unsigned char*, identity->deviceDante1GatewayAddress, nullptr)
Z_TOLMAR_FIELD(ZgetDeviceDante1DHCPEnableFlag, bool, identity->deviceDante1DHCPEnableFlag != 0, false)
Z_TOLMAR_FIELD(ZgetDeviceDante2MacAddress, const unsigned char*, identity->deviceDante2MacAddress, nullptr)
Z_TOLMAR_FIELD(ZgetDeviceDante2IPAddress, const unsigned char*, identity->deviceDante2IPAddress, nullptr)
Z_TOLMAR_FIELD(ZgetDeviceDante2SubnetMaskAddress, const unsigned char*, identity->deviceDante2SubnetMaskAddress,
               nullptr)
Z_TOLMAR_FIELD(ZgetDeviceDante2GatewayAddress, const unsigned char*, identity->deviceDante2GatewayAddress, nullptr)
Z_TOLMAR_FIELD(ZgetDeviceDante2DHCPEnableFlag, bool, identity->deviceDante2DHCPEnableFlag != 0, false)
Z_TOLMAR_FIELD(ZgetDeviceDNSIP, const unsigned char*, identity->deviceDNSIP, nullptr)
Z_TOLMAR_FIELD(ZgetDeviceNTPEnabled, bool, identity->deviceNTPEnabled, false)
#undef Z_TOLMAR_FIELD

bool ZTolmarDeviceProxy::ZloginToDevice(const juce::String& password, bool force)
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    auto* identity = ZgetTolmarDeviceID();
    if (identity == nullptr)
        return false;
    const bool accepted = force || identity->devicePassword.isEmpty() || identity->devicePassword == password;
    // A refused password is not kept (the last accepted one stays); an empty one logs out.
    if (accepted || password.isEmpty())
        identity->deviceLocalPassword = password;
    return accepted;
}

void ZTolmarDeviceProxy::ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition)
{
    ZVarnelloDeviceProxy::ZsetDeviceDefinitionCache(definition);
    ZreconstructCachedIOPoints();
}

void ZTolmarDeviceProxy::ZreconstructCachedIOPoints()
{
    const auto* definition = ZgetDeviceDefinitionCache();
    if (definition == nullptr || !definition->ioCardConfigurable)
        return;
    int counts[C_numIOTypes][C_numIOBehaviors] = {};
    std::unique_lock<std::recursive_mutex> guard(identityLock);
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
    guard.unlock();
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
        case C_commandCameOnline:
            ZsetReadyStatus(Z_DEVICE_READY);
            return true;
        case C_commandClearUserData:
            if (!zperformClearAllUserData())
                return false;
            ZTolmarFamily::Zservice()->control.ZdisconnectRemoteDevice(ZcopyDeviceIdentity().get(), true);
            ZsetProxyOnlineStatus(false);
            return true;
        case C_commandWanDeviceInfo:
            return zqueryWanDeviceInfo();
        case C_commandReadClock:
            if (auto* identity = ZgetTolmarDeviceID())
            {
                juce::String clock;
                if (ZTolmarFamily::Zservice()->files.ZreadDeviceRTClock(ZcopyDeviceIdentity().get(), clock))
                {
                    {
                        std::lock_guard<std::recursive_mutex> guard(identityLock);
                        identity->deviceClockText = clock;
                    }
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
        case C_commandNetworkFirmware:
        {
            // Held for the load, whoever else lets go of it; no firmware is refused by the loader.
            const ZZorvanFirmware::Ptr firmware(dynamic_cast<ZZorvanFirmware*>(value.getObject()));
            return zendNetworkFirmwareLoad(zloadDeviceFirmware(firmware.get()));
        }
        case C_commandUSBFirmware:
        {
            const ZZorvanFirmware::Ptr firmware(dynamic_cast<ZZorvanFirmware*>(value.getObject()));
            if (firmware != nullptr && firmware->ZgetFirmwareType() == Z_FIRMWARE_TOLMAR_VOD)
                return zloadDeviceUSBFirmware(firmware.get());
            // Nothing to load is a failure, never a success.
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceProxy::zloadDeviceUSBFirmware: no Tolmar firmware to load");
            return false;
        }
        case C_commandReadLog:
            return zreadDeviceFileToLocalFile(C_logfileFileName, value.toString(), false);
        case C_commandReadDiagnosticLog:
            return zreadDeviceFileToLocalFile(C_diagnosticZipFileName, value.toString(), false);
        default:
            break;
        }
    }
    else if (values.size() == 2 && command == C_commandBootRecovery)
    {
        return zbootDeviceIntoRecoveryMode(values[0].toString(), (int) values[1]);
    }
    return ZVarnelloDeviceProxy::ZperformRemoteCommand(command, values);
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

// The network and system fields of a reply; false for a target that is none of them.
bool zreadWanSystemField(const juce::String& target, const juce::String& value, ZTolmarDeviceID& identity,
                         ZTolmarDeviceProxy::WanReply& reply)
{
    unsigned char bytes[6] = {};
    unsigned char address[4] = {};
    if (target == "/Sys/Ip")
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
    else
        return false;
    return true;
}

// The device fields of a reply; a target that is none of them is passed over.
void zreadWanDeviceField(const juce::String& target, const juce::String& value, ZTolmarDeviceID& identity)
{
    if (target == "/Dev/Model")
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
            return;
        if (target.startsWith("/Dev/CardID/"))
            identity.deviceCardID[slot] = value.getIntValue();
        else
            identity.ZsetCardVersion(slot - 1, value);
    }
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
        else if (!zreadWanSystemField(target, value, identity, reply))
            zreadWanDeviceField(target, value, identity);
    }
    return true;
}

bool ZTolmarDeviceProxy::zqueryWanDeviceInfo()
{
    auto* identity = ZgetTolmarDeviceID();
    if (identity == nullptr)
        return false;
    auto* service = ZTolmarFamily::Zservice();
    // Held for the request: a stop meanwhile wakes it and the client goes with its last holder.
    const auto client = service != nullptr ? service->ZgetControlClient() : nullptr;
    juce::MemoryBlock reply(1024);
    juce::uint32 replyLength = 0;
    WanReply answer;
    const auto& request = service != nullptr ? &service->ZgetDeviceInfoRequestMessage() : nullptr;
    const auto identityCopy = ZcopyDeviceIdentity();
    bool answered = client != nullptr && request != nullptr &&
                    client->ZsendMessageAndGetReply(identityCopy->deviceID, identityCopy->deviceIPAddressString,
                                                    ZTolmarService::C_systemControlPort, request->ZgetMessageBuffer(),
                                                    request->ZgetMessageLength(), reply, replyLength) > 0;
    if (answered)
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        answered = ZreadWanDeviceInfoReply((const juce::uint8*) reply.getData(), replyLength,
                                           service->ZgetSystemMacText(), *identity, answer);
    }
    if (!answered)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::ZsendWanDeviceInfoQueryRequest: Error getting device info from device");
        return true;
    }
    if (answer.ZisComplete(identity->deviceID))
    {
        // Every listener of the service hears of it, as of a device-information reply.
        service->ZreportDeviceInfo(answer.deviceID, identity, true, true);
        service->zcheckAndCreateUpdateTCPConnection(answer.deviceID, answer.ip, answer.updatePort);
    }
    return true;
}

bool ZTolmarDeviceProxy::zbuildAddressedMessage(ZTolmarMessage& message, int command) const
{
    auto* service = ZTolmarFamily::Zservice();
    const auto identity = ZcopyDeviceIdentity();
    if (service == nullptr || identity == nullptr)
        return false;
    const auto word = (ZorvanTolmarCommandID) command;
    message.ZinitializeMessage(word);
    message.ZaddSegment(word, "/Int/SrcMac", service->ZgetSystemMacText());
    message.ZaddSegment(word, "/Int/DestMac",
                        ZUtility::ZconvertMacAddressToString(identity->deviceMacAddress).toUpperCase());
    return true;
}

bool ZTolmarDeviceProxy::zbroadcastEverywhere(ZTolmarMessage& message)
{
    auto* service = ZTolmarFamily::Zservice();
    if (service == nullptr)
        return false;
    const bool sent = service->zudpSendBroadcastCommandToAllInterfaces(&message);
    service->zudpSendBroadcastCommandToUniverse(&message);
    return sent;
}

bool ZTolmarDeviceProxy::zremoteResetDevice()
{
    ZTolmarStringMessage request;
    request.ZinitializeMessage(TOLMAR_CMD_RESET);
    juce::MemoryBlock reply(1024);
    juce::uint32 length = 0;
    if (ZTolmarFamily::Zservice()->control.ztcpSendControlCommandAndGetReply(ZcopyDeviceIdentity().get(), &request,
                                                                             reply, length))
        return true;
    ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendSimpleTCPStringCommand: Error sending message");
    // A device with wrong address settings still hears a broadcast.
    ZTolmarStringMessage broadcast;
    return zbuildAddressedMessage(broadcast, TOLMAR_CMD_RESET) && zbroadcastEverywhere(broadcast);
}

bool ZTolmarDeviceProxy::zperformClearAllUserData()
{
    const bool done = ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(ZcopyDeviceIdentity().get(),
                                                                               TOLMAR_CMD_RUN, "/Dev/ClearData", "1");
    ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    return done;
}

bool ZTolmarDeviceProxy::zperformTCPTest()
{
    zsetTCPTestStatus(C_testRunning);
    const bool passed = ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(ZcopyDeviceIdentity().get(),
                                                                                 TOLMAR_CMD_RUN, "/Int/TcpTest", "1");
    zsetTCPTestStatus(passed ? C_testPassed : C_testFailed);
    ZsendActionMessage(Z_ACTION_TCP_TEST_FINISHED);
    return passed;
}

bool ZTolmarDeviceProxy::zperformUDPTest()
{
    zsetUDPTestRunning();
    ZTolmarStringMessage request;
    if (ZgetDeviceIdentity() == nullptr || !zbuildAddressedMessage(request, TOLMAR_CMD_RUN))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService::ZperformUdpTest: Null device to send to! Operation aborted!");
        zsetUDPTestFailed();
        return false;
    }
    request.ZaddSegment(TOLMAR_CMD_RUN, "/Int/UdpTest", "1");
    // Recorded before sending: the answer reaches the manager, maybe before the send returns; the
    // network tick fails the test without one.
    zrecordUDPRequestSent();
    ZTolmarFamily::Zservice()->zudpSendBroadcastCommandToAllInterfaces(&request);
    return true;
}

bool ZTolmarDeviceProxy::zperformUDPTestOnInterface(const juce::String& interfaceAddress)
{
    zsetUDPTestRunning();
    ZTolmarStringMessage request;
    if (ZgetDeviceIdentity() == nullptr || !zbuildAddressedMessage(request, TOLMAR_CMD_RUN))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::ZperformUdpTestOnInterface: Null device to send to! Operation aborted!");
        zsetUDPTestFailed();
        return false;
    }
    request.ZaddSegment(TOLMAR_CMD_RUN, "/Int/UdpTest", "1");
    // Recorded before sending: an answer may arrive on the receiving thread before the send
    // returns. A round whose request did not go out ends as lost on the tick.
    zrecordUDPRequestSent();
    ZTolmarFamily::Zservice()->zudpSendBroadcastCommandToSpecificInterfaces(&request, interfaceAddress);
    return true;
}

bool ZTolmarDeviceProxy::zsetDeviceName(const juce::String& name)
{
    if (!ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(ZcopyDeviceIdentity().get(), TOLMAR_CMD_SETSTR,
                                                                  "/Dev/Name", name))
        return false;
    return ZTolmarFamily::Zservice()->control.ZsendDeviceInfoRequest(ZcopyDeviceIdentity().get());
}

bool ZTolmarDeviceProxy::zsetDevicePassword(const juce::String& password)
{
    return ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(ZcopyDeviceIdentity().get(), TOLMAR_CMD_SETSTR,
                                                                    "/Dev/Password", password);
}

bool ZTolmarDeviceProxy::zsetDeviceEthernet(const ZZorvanNetworkConfig& config)
{
    // IP, gateway, subnet mask, DHCP flag, DNS server.
    juce::uint8 record[17] = {};
    std::memcpy(record, config.deviceIPAddress, 4);
    std::memcpy(record + 4, config.deviceGateway, 4);
    std::memcpy(record + 8, config.deviceSubnetMask, 4);
    record[12] = config.deviceDHCP ? 1 : 0;
    std::memcpy(record + 13, config.dnsServerAddress, 4);
    bool sent = ZTolmarFamily::Zservice()->control.ZsendTCPBinaryCommand(ZcopyDeviceIdentity().get(), TOLMAR_CMD_UPLOAD,
                                                                         "/Sys/NetworkConfig", record,
                                                                         (juce::int32) sizeof(record));
    if (!sent)
    {
        // A device with wrong address settings is reached by broadcast only.
        ZTolmarStringMessage broadcast;
        if (zbuildAddressedMessage(broadcast, TOLMAR_CMD_SETETHERNET))
        {
            broadcast.ZaddSegment(TOLMAR_CMD_SETETHERNET, "/Sys/Ip",
                                  ZUtility::ZconvertIpAddressToString(config.deviceIPAddress));
            broadcast.ZaddSegment(TOLMAR_CMD_SETETHERNET, "/Sys/Gateway",
                                  ZUtility::ZconvertIpAddressToString(config.deviceGateway));
            broadcast.ZaddSegment(TOLMAR_CMD_SETETHERNET, "/Sys/Subnet",
                                  ZUtility::ZconvertIpAddressToString(config.deviceSubnetMask));
            broadcast.ZaddSegment(TOLMAR_CMD_SETETHERNET, "/Sys/Dhcp", config.deviceDHCP ? "1" : "0");
            broadcast.ZaddSegment(TOLMAR_CMD_SETETHERNET, "/Sys/DNSIp",
                                  ZUtility::ZconvertIpAddressToString(config.dnsServerAddress));
            sent = zbroadcastEverywhere(broadcast);
        }
    }
    return sent && ZTolmarFamily::Zservice()->control.ZsendDeviceInfoRequest(ZcopyDeviceIdentity().get());
}

bool ZTolmarDeviceProxy::zflashDeviceFrontPanel(bool on)
{
    return ZTolmarFamily::Zservice()->control.ZsendTCPCommand(ZcopyDeviceIdentity().get(), "/Dev/Flash",
                                                              on ? "1" : "0");
}

bool ZTolmarDeviceProxy::zmuteDevice(bool on)
{
    return ZTolmarFamily::Zservice()->control.ZsendTCPCommand(ZcopyDeviceIdentity().get(), "/Dev/Mute", on ? "1" : "0");
}

void ZTolmarDeviceProxy::zcheckDeviceClock()
{
    juce::String clock;
    bool later = false;
    bool valid = false;
    if (ZTolmarFamily::Zservice()->files.ZreadDeviceRTClock(ZcopyDeviceIdentity().get(), clock))
    {
        valid = ZUtility::ZvalidateTimeWithSystemClock(clock, later);
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        if (auto* identity = ZgetTolmarDeviceID())
            identity->deviceClockText = clock;
    }
    ZupdateDeviceIDLocalStatusFlag(C_clockDiffers, !valid);
    ZupdateDeviceIDLocalStatusFlag(C_clockAhead, later);
}

bool ZTolmarDeviceProxy::zsyncDeviceRealTimeClock()
{
    if (ZgetTolmarDeviceID() == nullptr)
        return false;
    const juce::String now = juce::Time::getCurrentTime().formatted(ZUtility::C_timeFormat);
    if (!ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(ZcopyDeviceIdentity().get(), TOLMAR_CMD_SETSTR,
                                                                  "/Sys/Clock", now))
        return false;
    juce::String clock;
    if (!ZTolmarFamily::Zservice()->files.ZreadDeviceRTClock(ZcopyDeviceIdentity().get(), clock))
        return false;
    bool later = false;
    const bool valid = ZUtility::ZvalidateTimeWithSystemClock(clock, later);
    ZupdateDeviceIDLocalStatusFlag(C_clockDiffers, !valid);
    ZupdateDeviceIDLocalStatusFlag(C_clockAhead, later);
    return true;
}

bool ZTolmarDeviceProxy::zsetDNSIP(juce::uint32 address)
{
    if (ZgetTolmarDeviceID() == nullptr)
        return false;
    const unsigned char bytes[4] = {(unsigned char) (address >> 24), (unsigned char) (address >> 16),
                                    (unsigned char) (address >> 8), (unsigned char) address};
    return ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(ZcopyDeviceIdentity().get(), TOLMAR_CMD_SETSTR,
                                                                    "/Sys/DNSIp",
                                                                    ZUtility::ZconvertIpAddressToString(bytes));
}

bool ZTolmarDeviceProxy::zsetTimeZone(bool ntp, const juce::String& zone)
{
    if (ZgetTolmarDeviceID() == nullptr)
        return false;
    if (!ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(ZcopyDeviceIdentity().get(), TOLMAR_CMD_SETSTR,
                                                                  "/Sys/TimeZone", zone))
        return false;
    return ZTolmarFamily::Zservice()->control.ZsendTCPCommand(ZcopyDeviceIdentity().get(), "/Sys/NTPEnable",
                                                              ntp ? "1" : "0");
}

bool ZTolmarDeviceProxy::zreadDeviceFileToLocalFile(const juce::String& deviceFile, const juce::String& localFile,
                                                    bool unzip)
{
    static const char* const prefix = "ZTolmarDeviceProxy->zreadDeviceFileToLocalFile: ";
    if (deviceFile.isEmpty() || localFile.isEmpty() || !juce::File::isAbsolutePath(localFile))
        return false;
    juce::uint32 size = 0;
    juce::String hash;
    if (!ZTolmarFamily::Zservice()->files.ZreadDeviceFileInfo(ZcopyDeviceIdentity().get(), deviceFile, size, hash) ||
        size == 0)
        return false;
    // The size is the device's word: bounded before anything is allocated for it.
    if ((juce::int64) size > C_maxDeviceFileSize)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "device file too large: " + deviceFile);
        return false;
    }
    juce::MemoryBlock data(size, false);
    if (!ZTolmarFamily::Zservice()->files.ZreadDeviceFile(ZcopyDeviceIdentity().get(), deviceFile,
                                                          (juce::uint8*) data.getData(), size))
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
