#include "proxy/ZVarnelloPhysicalDevice.h"

#include "ids/ZZorvanNetworkConfig.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLiteral.h"

#include <cstring>

const juce::String ZVarnelloPhysicalDevice::C_deviceDefaultImageName{"device_default_png"};
const juce::String ZVarnelloPhysicalDevice::C_zorvanVendorName{"Zorvan"};

ZVarnelloPhysicalDevice::ZVarnelloPhysicalDevice(ZDeviceProxy* proxy) : ZPhysicalDevice(proxy) {}

ZVarnelloPhysicalDevice::~ZVarnelloPhysicalDevice() = default;

juce::String ZVarnelloPhysicalDevice::ZgetDeviceVendor()
{
    return C_zorvanVendorName;
}

void ZVarnelloPhysicalDevice::actionListenerCallback(const juce::String& text)
{
    const auto& letters = ZBaseProxy::C_actionText;
    const bool stage = text == letters[Z_ACTION_USB_STAGE_CHANGED];
    const bool done = text == letters[Z_ACTION_USB_UPGRADE_DONE];
    const bool failed = text == letters[Z_ACTION_USB_UPGRADE_FAILED];
    if (!(stage || done || failed) || zgetVarnelloProxy() == nullptr)
    {
        ZPhysicalDevice::actionListenerCallback(text);
        return;
    }
    zcallStatusListenersLastFirst([this, done, failed](ZPhysicalDeviceStatusListener& l)
                                  { l.ZdeviceUSBStatusChangedHandler(this, done, failed); });
    sendChangeMessage();
}

ZVarnelloDeviceProxy* ZVarnelloPhysicalDevice::zgetVarnelloProxy() const
{
    return dynamic_cast<ZVarnelloDeviceProxy*>(ZgetDeviceProxy());
}

bool ZVarnelloPhysicalDevice::ZsetDeviceEthernet(const unsigned char* ip, const unsigned char* mask,
                                                 const unsigned char* gateway, bool dhcp, const unsigned char* dns)
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    if (proxy == nullptr)
        return false;
    ZZorvanNetworkConfig::Ptr config = new ZZorvanNetworkConfig();
    const auto copy = [](unsigned char* target, const unsigned char* source)
    {
        if (source != nullptr)
            std::memcpy(target, source, 4);
    };
    copy(config->deviceIPAddress, ip);
    copy(config->deviceSubnetMask, mask);
    copy(config->deviceGateway, gateway);
    config->deviceDHCP = dhcp;
    copy(config->dnsServerAddress, dns);
    if (ZhasDanteProxy())
        for (int i = 0; i < ZZorvanNetworkConfig::C_danteInterfaceCount; ++i)
        {
            copy(config->danteIPAddress[i], ZgetDanteDeviceIp(i));
            copy(config->danteSubnetMask[i], ZgetDanteDeviceSubnetMask(i));
            copy(config->danteGateway[i], ZgetDanteDeviceGateway(i));
            config->danteDHCP[i] = ZgetDanteDeviceDHCP(i);
        }
    return proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZVarnelloDeviceProxy::C_commandSetNetwork,
                                        juce::var(config.get()));
}

bool ZVarnelloPhysicalDevice::ZperformTCPTest()
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr &&
           proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZVarnelloDeviceProxy::C_commandTCPTest);
}

bool ZVarnelloPhysicalDevice::ZperformUDPTest()
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr &&
           proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZVarnelloDeviceProxy::C_commandUDPTest);
}

bool ZVarnelloPhysicalDevice::ZperformUDPLoopTestStart(const juce::String& interfaceAddress)
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr &&
           proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZVarnelloDeviceProxy::C_commandLoopTestStart,
                                        interfaceAddress);
}

bool ZVarnelloPhysicalDevice::ZperformUDPLoopTestStop()
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr &&
           proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZVarnelloDeviceProxy::C_commandLoopTestStop);
}

const unsigned char* ZVarnelloPhysicalDevice::ZgetDeviceDNSIP()
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr ? proxy->ZgetDeviceDNSIP() : nullptr;
}

bool ZVarnelloPhysicalDevice::ZreconnectWanDevice()
{
    return false;
}

bool ZVarnelloPhysicalDevice::ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType,
                                                            const juce::File& file, juce::String& errorText)
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    if (proxy == nullptr)
        return false;
    if (!proxy->ZisProxyOnline())
    {
        errorText = ZLiteral::ZgetLiteral(210);
        return false;
    }
    ZZorvanFirmware::Ptr firmware = new ZZorvanFirmware();
    zsetCurrentFirmware(firmware.get());
    bool loaded = firmware->ZloadFirmwareFile(type, file, errorText);
    if (loaded && type == Z_FIRMWARE_VARNELLO_IMG)
    {
        const auto* definition = proxy->ZgetDeviceDefinitionCache();
        loaded = definition != nullptr && definition->bootID != 0 &&
                 firmware->ZvalidateFirmwareData(definition->bootID, 0, errorText);
    }
    if (!loaded)
    {
        zsetCurrentFirmware(nullptr);
        return false;
    }
    return proxy->ZloadFirmwareFile(firmware.get(), errorText);
}

bool ZVarnelloPhysicalDevice::ZperformDeviceNetworkRecovery(ZorvanFirmwareType, const juce::File&,
                                                            juce::String& errorText)
{
    errorText = ZLiteral::ZgetLiteral(327);
    return false;
}

bool ZVarnelloPhysicalDevice::ZperformDeviceUSBFirmwareRecovery(ZorvanTolmarRecoveryType recovery,
                                                                const juce::String& serialPort,
                                                                const juce::File& file, juce::String& errorText)
{
    if (recovery != Z_RECOVERY_VARNELLO_FIRMWARE && recovery != Z_RECOVERY_VARNELLO_DIAGNOSTIC)
        return false;
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    if (proxy == nullptr)
        return false;
    ZZorvanFirmware::Ptr firmware = new ZZorvanFirmware();
    zsetCurrentFirmware(firmware.get());
    const auto* definition = proxy->ZgetDeviceDefinitionCache();
    const juce::uint16 bootID = definition != nullptr ? definition->bootID : 0;
    bool ready = bootID != 0 && firmware->ZloadFirmwareFile(Z_FIRMWARE_VARNELLO_IMG, file, errorText);
    if (ready)
    {
        firmware->ZsetSerialPortName(serialPort);
        if (recovery == Z_RECOVERY_VARNELLO_FIRMWARE)
            ready = firmware->ZvalidateFirmwareData(bootID, 0, errorText);
        else if ((ready = firmware->ZvalidateFirmwareData(0x4040, 0, errorText)))
            firmware->ZreplaceFirmwareBootID(bootID);
    }
    if (!ready)
    {
        zsetCurrentFirmware(nullptr);
        return false;
    }
    return proxy->ZloadUSBFirmwareFile(firmware.get(), errorText);
}
