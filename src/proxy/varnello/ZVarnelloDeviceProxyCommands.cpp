// The numbered device commands every Varnello-protocol proxy performs, and the device
// operations behind them.
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "ids/ZZorvanFirmware.h"
#include "ids/ZZorvanNetworkConfig.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZUDPClient.h"
#include "network/varnello/ZVarnelloCPUSetupMessages.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"
#include "proxy/varnello/ZVarnelloUSBUpgrade.h"
#include "texts/ZLiteral.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include <cstring>

bool ZVarnelloDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    switch (values.size())
    {
    case 0:
        switch (command)
        {
        case C_commandRemoteReset:
            return zremoteResetDevice();
        case C_commandTCPTest:
        {
            const bool result = zperformTCPTest();
            ZsendActionMessage(Z_ACTION_TCP_TEST_FINISHED);
            return result;
        }
        case C_commandUDPTest:
        {
            const bool result = zperformUDPTest();
            ZsendActionMessage(Z_ACTION_UDP_TEST_FINISHED);
            return result;
        }
        case C_commandLoopTestStop:
            loopTestMode = false;
            udpTestStatus = C_testIdle;
            ZsendActionMessage(Z_ACTION_UDP_TEST_FINISHED);
            return true;
        case C_commandClearUserData:
            return zperformClearAllUserData();
        case C_commandClockSync:
            return zsyncDeviceRealTimeClock();
        default:
            break;
        }
        break;
    case 1:
    {
        const juce::var& value = values[0];
        switch (command)
        {
        case C_commandSetName:
            return zsetDeviceName(value.toString());
        case C_commandFlashPanel:
            return zflashDeviceFrontPanel((bool) value);
        case C_commandMute:
            return zmuteDevice((bool) value);
        case C_commandSetPassword:
            return zsetDevicePassword(value.toString());
        case C_commandSetNetwork:
        {
            const auto* config = dynamic_cast<const ZZorvanNetworkConfig*>(value.getObject());
            return config != nullptr && zsetDeviceEthernet(*config);
        }
        case C_commandCameOnline:
            ZsetReadyStatus(Z_DEVICE_READY);
            return true;
        case C_commandLoopTestStart:
            return zstartLoopTest(value.toString());
        case C_commandSetDNS:
            return zsetDNSIP((juce::uint32)(juce::int64) value);
        case C_commandNetworkFirmware:
        {
            // Held for the load, whoever else lets go of it; the loader by the firmware's kind.
            const ZZorvanFirmware::Ptr firmware(dynamic_cast<ZZorvanFirmware*>(value.getObject()));
            if (firmware != nullptr && firmware->ZgetFirmwareType() == Z_FIRMWARE_ANDROID_ZIP)
                return zendNetworkFirmwareLoad(zloadAndroidDeviceFirmware(firmware.get()));
            return zendNetworkFirmwareLoad(zloadDeviceFirmware(firmware.get()));
        }
        case C_commandUSBFirmware:
        {
            // Held for the load, whoever else lets go of it; only a Varnello image goes on.
            const ZZorvanFirmware::Ptr firmware(dynamic_cast<ZZorvanFirmware*>(value.getObject()));
            if (firmware == nullptr || firmware->ZgetFirmwareType() == Z_FIRMWARE_VARNELLO_IMG)
                return zloadDeviceUSBFirmware(firmware.get());
            return false;
        }
        default:
            break;
        }
        break;
    }
    case 2:
        if (command == C_commandSetTimeZone)
            return zsetTimeZone((bool) values[0], values[1].toString());
        break;
    default:
        break;
    }
    return ZDeviceProxy::ZperformRemoteCommand(command, values);
}

bool ZVarnelloDeviceProxy::zendNetworkFirmwareLoad(bool started)
{
    lastFirmwareLoadStarted = started;
    ++firmwareLoadsEnded;
    // A load that stopped half-way leaves no progress showing; sends "f".
    ZupdateDeviceIDLocalStatusFlag(C_localProgressFlag, false);
    return started;
}

bool ZVarnelloDeviceProxy::zremoteResetDevice()
{
    return ZVarnelloFamily::Zservice()->ZsendRemoteResetRequest(ZcopyDeviceIdentity().get(), true);
}

bool ZVarnelloDeviceProxy::zsetDeviceName(const juce::String& name)
{
    return ZVarnelloFamily::Zservice()->ZsendDeviceNameChangeRequest(ZcopyDeviceIdentity().get(), name);
}

bool ZVarnelloDeviceProxy::zperformClearAllUserData()
{
    const bool result = ZVarnelloFamily::Zservice()->ztcpSendSimpleCPUCommandMessage(ZcopyDeviceIdentity().get(),
                                                                                     ZVARNELLO_CPU_CLEAR_USER_DATA);
    ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    return result;
}

bool ZVarnelloDeviceProxy::zperformTCPTest()
{
    tcpTestStatus = C_testRunning;
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_TCP_TEST);
    ZVarnelloCPUCommandMessage reply;
    reply.ZinitializeMessage();
    const bool result =
        ZVarnelloFamily::Zservice()->ztcpSendCommandAndGetReply(ZcopyDeviceIdentity().get(), &request, &reply);
    tcpTestStatus = result ? C_testPassed : C_testFailed;
    return result;
}

void ZVarnelloDeviceProxy::zsetUDPTestFailed()
{
    udpTestStatus = C_testFailed;
    udpTestTickCounter = -1;
}

bool ZVarnelloDeviceProxy::zrefuseUDPTest()
{
    ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->ZperformUdpTest: UDP Client not available. Send Aborted!");
    zsetUDPTestFailed();
    return false;
}

bool ZVarnelloDeviceProxy::zperformUDPTest()
{
    udpTestStatus = C_testRunning;
    ZVarnelloService* service = ZVarnelloFamily::Zservice();
    if (service == nullptr || service->ZgetUDPClient() == nullptr)
        return zrefuseUDPTest();
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_UDP_TEST);
    // Recorded before sending: an answer may arrive on the receiving thread before the send returns.
    zrecordUDPRequestSent();
    if (!service->zudpSendCommandToAllInterfaces(ZcopyDeviceIdentity().get(), &request))
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->ZperformUdpTest: Error writing UDP message to remote");
    return true;
}

bool ZVarnelloDeviceProxy::zperformUDPTestOnInterface(const juce::String& interfaceAddress)
{
    udpTestStatus = C_testRunning;
    ZVarnelloService* service = ZVarnelloFamily::Zservice();
    std::shared_ptr<ZUDPClient> client = service != nullptr ? service->ZgetUDPClient() : nullptr;
    if (client == nullptr)
        return zrefuseUDPTest();
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_UDP_TEST);
    juce::String destination;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        if (ZgetDeviceIdentity() != nullptr)
            destination = ZgetDeviceIdentity()->deviceIPAddressString;
    }
    ZDeviceID broadcast;
    std::memset(broadcast.deviceMacAddress, 0xFF, sizeof(broadcast.deviceMacAddress));
    request.ZloadDestinationDevice(&broadcast);
    request.ZloadSourceDevice();
    request.ZloadTransportType(ZVarnelloFrame::C_transportUDP);
    request.ZupdateMessageLengthAndCRC();
    const unsigned int count = juce::jmin(request.ZgetBufferSize(), (unsigned int) request.ZgetLengthField() + 2);
    const juce::String local = ZNetworkEnvironment::ZgetInterfaceAddresses().contains(interfaceAddress)
                                   ? interfaceAddress
                                   : ZUDPClientConnection::C_emptyInterfaceIP;
    // Recorded before sending: an answer may arrive on the receiving thread before the send returns.
    zrecordUDPRequestSent();
    if (!client->ZsendMessageToInterface(destination, local, ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort),
                                         request.ZgetBuffer(), count))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService::zudpSendBroadcastCommandToSpecificInterfaces: *** Error writing "
                                  "UDP message to interface :" +
                                      local);
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->ZperformUdpTest: Error writing UDP message to remote");
    }
    return true;
}

bool ZVarnelloDeviceProxy::zsetDevicePassword(const juce::String& password)
{
    return ZVarnelloFamily::Zservice()->ZsendRequestWithHeaderReply<ZVarnelloCPUPasswordMessage>(
        ZcopyDeviceIdentity().get(), ZVARNELLO_CPU_SET_PASSWORD,
        "ZVarnelloService->ZsendDevicePasswordChangeRequest: Error sending TCP password change message to device!",
        [&](ZVarnelloCPUPasswordMessage& request) { request.ZgetTypedPayload()->ZsetText(password); });
}

bool ZVarnelloDeviceProxy::zsetDeviceEthernet(const ZZorvanNetworkConfig& config)
{
    auto settings = [](const unsigned char* ip, const unsigned char* gateway, const unsigned char* mask, bool dhcp)
    {
        ZVarnelloInterfaceSettings s;
        std::memcpy(s.ip, ip, 4);
        std::memcpy(s.gateway, gateway, 4);
        std::memcpy(s.mask, mask, 4);
        s.dhcp = dhcp ? 1 : 0;
        return s;
    };
    return ZVarnelloFamily::Zservice()->ZsendRequestWithHeaderReply<ZVarnelloCPUEthernetInfoMessage>(
        ZcopyDeviceIdentity().get(), ZVARNELLO_CPU_SET_NETWORK,
        "ZVarnelloService->ZsendDeviceEthernetSetupRequest: Error sending IP setup message to device!",
        [&](ZVarnelloCPUEthernetInfoMessage& request)
        {
            auto* payload = request.ZgetTypedPayload();
            payload->ZsetInterface(0, settings(config.deviceIPAddress, config.deviceGateway, config.deviceSubnetMask,
                                               config.deviceDHCP));
            for (int i = 0; i < ZZorvanNetworkConfig::C_danteInterfaceCount; ++i)
                payload->ZsetInterface(i + 1, settings(config.danteIPAddress[i], config.danteGateway[i],
                                                       config.danteSubnetMask[i], config.danteDHCP[i]));
        });
}

bool ZVarnelloDeviceProxy::zflashDeviceFrontPanel(bool on)
{
    return ZVarnelloFamily::Zservice()->ztcpSendSimpleCPUActionCommandMessage(ZcopyDeviceIdentity().get(),
                                                                              ZVARNELLO_CPU_FLASH_PANEL, on ? 1 : 0);
}

bool ZVarnelloDeviceProxy::zmuteDevice(bool on)
{
    return ZVarnelloFamily::Zservice()->ztcpSendSimpleCPUActionCommandMessage(ZcopyDeviceIdentity().get(),
                                                                              ZVARNELLO_CPU_MUTE, on ? 1 : 0);
}

bool ZVarnelloDeviceProxy::zsendUDPTestResponse()
{
    ZVarnelloService* service = ZVarnelloFamily::Zservice();
    return service != nullptr && service->ZsendDeviceUDPTestResponse(ZcopyDeviceIdentity().get());
}

bool ZVarnelloDeviceProxy::zsyncDeviceRealTimeClock()
{
    const juce::String now = juce::Time::getCurrentTime().formatted(ZUtility::C_timeFormat);
    if (ZgetVarnelloDeviceID() == nullptr)
        return false;
    if (!ZVarnelloFamily::Zservice()->ZsendRequestWithHeaderReply<ZVarnelloCPURTCMessage>(
            ZcopyDeviceIdentity().get(), ZVARNELLO_CPU_SET_CLOCK,
            "ZVarnelloService->ZloadRTClockToDevice: Error sending Read Time Clock to device!",
            [&](ZVarnelloCPURTCMessage& request) { request.ZgetTypedPayload()->ZsetText(now); }))
        return false;
    juce::String deviceClock;
    if (!ZVarnelloFamily::Zservice()->ZreadDeviceRTClock(ZcopyDeviceIdentity().get(), deviceClock))
        return false;
    bool ahead = false;
    const bool valid = ZUtility::ZvalidateTimeWithSystemClock(deviceClock, ahead);
    ZupdateDeviceIDLocalStatusFlag(C_clockDiffers, !valid);
    ZupdateDeviceIDLocalStatusFlag(C_clockAhead, ahead);
    return true;
}

bool ZVarnelloDeviceProxy::zsetDNSIP(juce::uint32 address)
{
    if (ZgetVarnelloDeviceID() == nullptr)
        return false;
    return ZVarnelloFamily::Zservice()->ZsendRequestWithHeaderReply<ZVarnelloCPUDeviceDNSSetupMessage>(
        ZcopyDeviceIdentity().get(), ZVARNELLO_CPU_SET_DNS,
        "ZVarnelloService->ZloadDNSIPToDevice: Error sending DNS ip to device!",
        [&](ZVarnelloCPUDeviceDNSSetupMessage& request) { request.ZgetTypedPayload()->ZsetDNSAddress(address); });
}

bool ZVarnelloDeviceProxy::zsetTimeZone(bool ntp, const juce::String& zone)
{
    if (ZgetVarnelloDeviceID() == nullptr)
        return false;
    if (!ZVarnelloFamily::Zservice()->ZsendRequestWithHeaderReply<ZVarnelloCPUDeviceTimeZoneSetupMessage>(
            ZcopyDeviceIdentity().get(), ZVARNELLO_CPU_SET_TIME_ZONE,
            "ZVarnelloService->ZloadTimeZoneToDevice: Error sending timeZone to device!",
            [&](ZVarnelloCPUDeviceTimeZoneSetupMessage& request)
            { request.ZgetTypedPayload()->ZsetTimeZone(ntp, zone); }))
        return false;
    return zcheckDNSTimeZoneFromDevice();
}

bool ZVarnelloDeviceProxy::zcheckDNSTimeZoneFromDevice()
{
    if (ZgetVarnelloDeviceID() == nullptr)
        return false;
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_MOLENO_INFO_REQUEST);
    ZVarnelloCPUDeviceMolenoInfoMessage reply;
    reply.ZinitializeMessage();
    if (!ZVarnelloFamily::Zservice()->ZhasTCPClient() ||
        !ZVarnelloFamily::Zservice()->ztcpSendCommandAndGetReply(ZcopyDeviceIdentity().get(), &request, &reply))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloService->ZreadDeviceMolenoInfo: Error sending read Moleno Request to device!");
        return false;
    }
    ZVarnelloDeviceID read;
    reply.ZgetTypedPayload()->ZreadMolenoInfo(read);
    bool changed = false;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        auto* identity = ZgetVarnelloDeviceID();
        if (std::memcmp(identity->deviceDNSIP, read.deviceDNSIP, 4) != 0)
        {
            std::memcpy(identity->deviceDNSIP, read.deviceDNSIP, 4);
            changed = true;
        }
        if (identity->deviceNTPEnabled != read.deviceNTPEnabled)
        {
            identity->deviceNTPEnabled = read.deviceNTPEnabled;
            changed = true;
        }
        if (identity->deviceTimeZone != read.deviceTimeZone)
        {
            identity->deviceTimeZone = read.deviceTimeZone;
            changed = true;
        }
    }
    if (changed)
        ZsendActionMessage(Z_ACTION_IDENTITY_DETAIL_CHANGED);
    return true;
}

namespace
{
// Queues a firmware command; message 214 when no worker takes it.
bool zqueueFirmware(ZVarnelloDeviceProxy& proxy, ZProxyCommandType command, ZZorvanFirmware* firmware,
                    juce::String& message)
{
    if (firmware == nullptr)
        return false;
    // The value holds one more reference, so the firmware lives until the command has run.
    if (proxy.ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, command, juce::var(firmware)))
        return true;
    message = ZLiteral::ZgetLiteral(214);
    return false;
}
} // namespace

bool ZVarnelloDeviceProxy::ZloadFirmwareFile(ZZorvanFirmware* firmware, juce::String& message)
{
    return zqueueFirmware(*this, 23, firmware, message);
}

bool ZVarnelloDeviceProxy::ZloadUSBFirmwareFile(ZZorvanFirmware* firmware, juce::String& errorText)
{
    return zqueueFirmware(*this, 24, firmware, errorText);
}

namespace
{
const juce::String c_usbLoaderPrefix{"ZVarnelloDeviceProxy::zloadDeviceUSBFirmware: "};
} // namespace

bool ZVarnelloDeviceProxy::zloadDeviceUSBFirmware(ZZorvanFirmware* firmware)
{
    if (firmware == nullptr || firmware->ZgetSerialPortName().isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR, c_usbLoaderPrefix + "Null firmware data or null serial port passed in!");
        return false;
    }
    if (firmware->ZgetFirmwareType() != Z_FIRMWARE_VARNELLO_IMG)
        return false;
    if (ZgetVarnelloDeviceID() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_usbLoaderPrefix + "Invalid Device ID object");
        return false;
    }
    const juce::String badImage = c_usbLoaderPrefix + "Invalid buffer size or invalid buffer data!";
    unsigned char* image = firmware->ZgetFirmwareData();
    const juce::uint32 length = firmware->ZgetFirmwareSize();
    unsigned int recordCount = 0, recordLength = 0, firstStartByte = 0, secondStartByte = 0;
    // Records that would run past the image are refused: none is ever read beyond it.
    if (image == nullptr || length == 0 ||
        !ZUtility::ZgetVarnelloFirmwareInfo(image, length, recordCount, recordLength, firstStartByte,
                                            secondStartByte) ||
        !ZVarnelloUSBUpgrade::ZrecordsFit(length, recordCount, recordLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, badImage);
        return false;
    }
    const juce::String port = firmware->ZgetSerialPortName();
    bool busy = true;
    const bool result = ZUSBSerialProcedure::ZrunLoader(
        *this,
        [&]
        {
            return zprocessVarnelloUSBFirmwareUpgrade(port, image, length, recordCount, recordLength, firstStartByte,
                                                      secondStartByte);
        },
        [&]
        {
            // Written only once the busy flag is held, so no run in progress sees the image change.
            busy = false;
            const auto* definition = ZgetDeviceDefinitionCache();
            const juce::String model = definition != nullptr ? definition->baseName : juce::String();
            if (ZUtility::ZinsertModelStringIntoVarnelloFirmware(reinterpret_cast<char*>(image), length, recordCount,
                                                                 recordLength, model, model))
                return true;
            ZLogger::Zlog(ZLOG_ERROR, badImage);
            return false;
        });
    // The busy flag is tested and taken in one step; a refusal runs nothing.
    if (busy)
        ZLogger::Zlog(ZLOG_ERROR, c_usbLoaderPrefix + "Loading already in progress! Abort!");
    return result;
}

bool ZVarnelloDeviceProxy::zprocessVarnelloUSBFirmwareUpgrade(const juce::String& serialPort, unsigned char* image,
                                                              juce::uint32 imageLength, unsigned int recordCount,
                                                              unsigned int recordLength, unsigned int firstStartByte,
                                                              unsigned int secondStartByte)
{
    if (image == nullptr || serialPort.isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloDeviceProxy::zprocessVarnelloUSBFirmwareUpgrade: Invalid firmware data or serial port");
        return false;
    }
    ZUSBSerialPortLink link(serialPort);
    return ZVarnelloUSBUpgrade::Zrun(*this, link, image, imageLength, recordCount, recordLength, firstStartByte,
                                     secondStartByte);
}
