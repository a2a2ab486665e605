#include "proxy/tolmar/ZTolmarPhysicalDevice.h"

#include "ids/tolmar/ZTolmarFirmware.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"
#include "texts/ZLiteral.h"

namespace
{
// The model's boot ID; 0 without a cached definition.
juce::uint16 zbootIDOf(const ZVarnelloDeviceProxy& proxy)
{
    const auto* definition = proxy.ZgetDeviceDefinitionCache();
    return definition != nullptr ? definition->bootID : 0;
}
} // namespace

ZTolmarDeviceProxy* ZTolmarPhysicalDevice::zgetTolmarProxy() const
{
    return dynamic_cast<ZTolmarDeviceProxy*>(ZgetDeviceProxy());
}

bool ZTolmarPhysicalDevice::zqueueCurrentFirmware(juce::String& message)
{
    auto* proxy = zgetVarnelloProxy();
    return proxy != nullptr && proxy->ZloadFirmwareFile(ZgetCurrentFirmware(), message);
}

bool ZTolmarPhysicalDevice::ZreconnectWanDevice()
{
    auto* proxy = zgetTolmarProxy();
    if (proxy == nullptr || !proxy->ZisWanBasedDevice())
        return false;
    return proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDeviceProxy::C_commandWanDeviceInfo);
}

bool ZTolmarPhysicalDevice::ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType,
                                                          const juce::File& file, juce::String& message)
{
    auto* proxy = zgetTolmarProxy();
    if (proxy == nullptr)
        return false;
    if (!proxy->ZisProxyOnline())
    {
        message = ZLiteral::ZgetLiteral(210);
        return false;
    }
    const juce::String given = message;
    ZTolmarFirmware::Ptr firmware = new ZTolmarFirmware();
    zsetCurrentFirmware(firmware.get());
    bool loaded = firmware->ZloadFirmwareFile(type, file, message);
    if (loaded && type == Z_FIRMWARE_TOLMAR_VOD)
    {
        const juce::uint16 bootID = zbootIDOf(*proxy);
        loaded = bootID != 0 && firmware->ZvalidateFirmwareData(bootID, 0, message);
    }
    if (!loaded)
    {
        // A loader that failed without a text of its own.
        if (message == given)
            message = ZLiteral::ZgetLiteral(214);
        zsetCurrentFirmware(nullptr);
        return false;
    }
    return zqueueCurrentFirmware(message);
}

bool ZTolmarPhysicalDevice::zperformZWPFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType upgrade,
                                                       const juce::File& file, juce::String& message)
{
    auto* proxy = zgetTolmarProxy();
    const juce::uint16 bootID = proxy != nullptr ? zbootIDOf(*proxy) : 0;
    if (bootID == 0 || proxy->ZgetTolmarDeviceID() == nullptr)
        return false;
    if (!proxy->ZisProxyOnline())
    {
        message = ZLiteral::ZgetLiteral(210);
        return false;
    }
    const juce::String given = message;
    ZTolmarFirmware::Ptr firmware = new ZTolmarFirmware();
    zsetCurrentFirmware(firmware.get());
    // Only a package holding the model's images is sent; a partial or empty one is refused.
    bool accepted = false;
    if (type == Z_FIRMWARE_TOLMAR_VOD && firmware->ZisFirmwareIncludeCPUAndMain(bootID, file, message))
    {
        if (firmware->ZloadFirmwareIncludeCPUAndMain(bootID, upgrade, file))
            accepted = firmware->ZvalidateFirmwareData(bootID, 0, message);
        else
            message = ZLiteral::ZgetLiteral(214);
    }
    else if (type != Z_FIRMWARE_TOLMAR_VOD)
        message = ZLiteral::ZgetLiteral(214);
    if (!accepted)
    {
        if (message == given)
            message = ZLiteral::ZgetLiteral(214);
        zsetCurrentFirmware(nullptr);
        return false;
    }
    return zqueueCurrentFirmware(message);
}

bool ZTolmarPhysicalDevice::ZperformDeviceNetworkRecovery(ZorvanFirmwareType type, const juce::File& file,
                                                          juce::String& message)
{
    auto* proxy = zgetTolmarProxy();
    if (proxy == nullptr)
        return false;
    if (!proxy->ZisProxyOnline())
    {
        message = ZLiteral::ZgetLiteral(210);
        return false;
    }
    const juce::uint16 bootID = zbootIDOf(*proxy);
    if ((type != Z_FIRMWARE_TOLMAR_VOD && type != Z_FIRMWARE_VRANG_RECOVERY) || bootID == 0 ||
        ZTolmarRecoveryFirmware::ZValidategetFWFileBootID(file) != bootID)
    {
        message = ZLiteral::ZgetLiteral(301);
        return false;
    }
    ZTolmarRecoveryFirmware::Ptr firmware = new ZTolmarRecoveryFirmware(Z_RECOVERY_TOLMAR_CPU_BOARD);
    zsetCurrentFirmware(firmware.get());
    const bool prepared = firmware->ZloadDataFromFirmwareFile(type, file) &&
                          (type == Z_FIRMWARE_TOLMAR_VOD ? firmware->ZprepareTolmarNetworkRecoveryBuffer()
                                                         : firmware->ZprepareVrangNetworkRecoveryBuffer());
    if (!prepared)
    {
        message = ZLiteral::ZgetLiteral(214);
        zsetCurrentFirmware(nullptr);
        return false;
    }
    return zqueueCurrentFirmware(message);
}

bool ZTolmarPhysicalDevice::ZperformDeviceUSBFirmwareRecovery(ZorvanTolmarRecoveryType recovery,
                                                              const juce::String& serialPort, const juce::File& file,
                                                              juce::String& message)
{
    auto* proxy = zgetTolmarProxy();
    if (proxy == nullptr)
        return false;
    ZTolmarRecoveryFirmware::Ptr firmware = new ZTolmarRecoveryFirmware(recovery);
    zsetCurrentFirmware(firmware.get());
    const juce::uint16 bootID = zbootIDOf(*proxy);
    if (bootID == 0 || !firmware->ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file))
    {
        message = ZLiteral::ZgetLiteral(214);
        zsetCurrentFirmware(nullptr);
        return false;
    }
    // Board images shared by several models carry no model's boot ID.
    const bool anyBootID = recovery == Z_RECOVERY_TOLMAR_IO_BOARD || recovery == Z_RECOVERY_TOLMAR_FRONT_PANEL ||
                           (recovery >= Z_RECOVERY_VESSA && recovery <= Z_RECOVERY_PIRRA);
    const juce::uint8 high = firmware->ZgetFileBootIDHigh();
    const juce::uint8 low = firmware->ZgetFileBootIDLow();
    if (!anyBootID && (high != (bootID >> 8) || low != (bootID & 0xFF)))
    {
        message = ZLiteral::ZgetLiteral(213) + juce::String::toHexString((int) bootID) + "->" +
                  juce::String::formatted("%2x%2x", (unsigned int) high, (unsigned int) low);
        zsetCurrentFirmware(nullptr);
        return false;
    }
    firmware->ZsetSerialPortName(serialPort);
    return proxy->ZloadUSBFirmwareFile(firmware.get(), message);
}

void ZTolmarPhysicalDevice::ZreadDiagnosticZipFile(const juce::String& localPath)
{
    if (auto* proxy = zgetTolmarProxy())
        proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDeviceProxy::C_commandReadDiagnosticLog, localPath);
}

bool ZZWPVessaPhysicalDevice::ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type,
                                                            ZorvanTolmarFWUpgradeType upgrade,
                                                            const juce::File& file, juce::String& message)
{
    if (dynamic_cast<ZZWPVessaDeviceProxy*>(ZgetDeviceProxy()) == nullptr)
        return false;
    return zperformZWPFirmwareUpgrade(type, upgrade, file, message);
}

bool ZZtouchPhysicalDevice::ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type, ZorvanTolmarFWUpgradeType,
                                                          const juce::File& file, juce::String& message)
{
    auto* proxy = dynamic_cast<ZZtouchDeviceProxy*>(ZgetDeviceProxy());
    if (proxy == nullptr)
        return false;
    if (!proxy->ZisProxyOnline())
    {
        message = ZLiteral::ZgetLiteral(210);
        return false;
    }
    ZZorvanFirmware::Ptr firmware = new ZZorvanFirmware();
    zsetCurrentFirmware(firmware.get());
    if (type != Z_FIRMWARE_ANDROID_ZIP || !firmware->ZloadFirmwareFile(Z_FIRMWARE_ANDROID_ZIP, file, message))
    {
        zsetCurrentFirmware(nullptr);
        return false;
    }
    return zqueueCurrentFirmware(message);
}

std::function<void()> ZTolmarPhysicalDevice::ZdiagnosticLogRequest() const
{
    auto* proxy = zgetTolmarProxy();
    if (proxy == nullptr)
        return {};
    auto identity = std::make_shared<ZTolmarDeviceID>();
    proxy->ZreadDeviceIdentity([&](const ZDeviceID* id) {
        if (id != nullptr)
            identity->ZcopyFromIDObject(id, false);
        return 0;
    });
    return [identity] { ZTolmarDeviceProxy::ZprepareDiagnosticLog(*identity); };
}

std::function<bool()> ZTolmarPhysicalDevice::ZdiagnosticLogPoll() const
{
    auto* proxy = zgetTolmarProxy();
    auto identity = std::make_shared<ZTolmarDeviceID>();
    const bool known = proxy != nullptr && proxy->ZreadDeviceIdentity([&](const ZDeviceID* id) {
        if (dynamic_cast<const ZTolmarDeviceID*>(id) == nullptr)
            return false;
        identity->ZcopyFromIDObject(id, false);
        return true;
    });
    if (!known)
        return {};
    return [identity] { return ZTolmarDeviceProxy::ZisDiagnosticLogReady(*identity); };
}

ZPhysicalDevice::ZCardPage ZTolmarPhysicalDevice::ZgetCardPage() const
{
    ZCardPage page;
    auto* proxy = zgetTolmarProxy();
    if (const auto* definition = proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr)
    {
        page.slots = definition->ioCardConfigurable ? definition->ioCardMax : 0;
        page.danteCard = definition->danteOptionAvailable;
    }
    return page;
}

bool ZTolmarPhysicalDevice::ZreadCardReport(ZCardReport& report) const
{
    auto* proxy = zgetTolmarProxy();
    return proxy != nullptr && proxy->ZreadDeviceIdentity([&report](const ZDeviceID* identity) {
        const auto* id = dynamic_cast<const ZTolmarDeviceID*>(identity);
        if (id == nullptr)
            return false;
        report.danteCard = id->deviceCardDefinitionID[0];
        report.slotCards.clearQuick();
        report.slotVersions.clearQuick();
        for (int i = 1; i <= ZTolmarDeviceID::C_numCardSlots; ++i)
        {
            report.slotCards.add(id->deviceCardDefinitionID[i]);
            report.slotVersions.add(id->deviceCardVersion[i]);
        }
        return true;
    });
}
