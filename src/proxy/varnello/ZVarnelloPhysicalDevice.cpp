#include "proxy/varnello/ZVarnelloPhysicalDevice.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "core/ZLogger.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDesignExport.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/dante/ZPhysicalDeviceDante.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLiteral.h"

#include <cstring>
#include <utility>
#include <vector>

const juce::String ZVarnelloPhysicalDevice::C_deviceDefaultImageName{"device_default_png"};
const juce::String ZVarnelloPhysicalDevice::C_zorvanVendorName{"Zorvan"};

namespace
{
void zcopyAddress(unsigned char* target, const unsigned char* source)
{
    if (source != nullptr)
        std::memcpy(target, source, 4);
}
} // namespace

namespace
{
// The device's own proxy as the Varnello one; read through the base, which the Dante side
// outlives the Varnello part with.
ZVarnelloDeviceProxy* zownProxy(const ZPhysicalDevice& device)
{
    return dynamic_cast<ZVarnelloDeviceProxy*>(device.ZgetDeviceProxy());
}
} // namespace

ZVarnelloPhysicalDevice::ZVarnelloPhysicalDevice(ZDeviceProxy* proxy) : ZPhysicalDevice(proxy)
{
    // The built-in Dante interface: its addresses from the Dante proxy attached beside the
    // Varnello one (index passed on unchecked), else the first interface the Varnello proxy
    // reports, whatever the index; else null or false.
    const ZPhysicalDevice* device = this;
    ZPhysicalDeviceDante::ZBuiltInAddresses builtIn;
    builtIn.ip = [device]
    {
        ZVarnelloDeviceProxy* own = zownProxy(*device);
        return own != nullptr ? own->ZgetDeviceDante1IPAddress() : nullptr;
    };
    builtIn.mask = [device]
    {
        ZVarnelloDeviceProxy* own = zownProxy(*device);
        return own != nullptr ? own->ZgetDeviceDante1SubnetMaskAddress() : nullptr;
    };
    builtIn.gateway = [device]
    {
        ZVarnelloDeviceProxy* own = zownProxy(*device);
        return own != nullptr ? own->ZgetDeviceDante1GatewayAddress() : nullptr;
    };
    builtIn.dhcp = [device]
    {
        ZVarnelloDeviceProxy* own = zownProxy(*device);
        return own != nullptr && own->ZgetDeviceDante1DHCPEnableFlag();
    };
    ZsetNetworkAudio(std::make_unique<ZPhysicalDeviceDante>(*this, false, std::move(builtIn)));
}

ZVarnelloPhysicalDevice::~ZVarnelloPhysicalDevice()
{
    firmware = nullptr;
    networkConfig = nullptr;
}

ZVarnelloDeviceProxy* ZVarnelloPhysicalDevice::zgetVarnelloProxy() const
{
    return dynamic_cast<ZVarnelloDeviceProxy*>(ZgetDeviceProxy());
}

bool ZVarnelloPhysicalDevice::zqueue(ZProxyCommandType command, ZProxyValues values)
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr && proxy->ZprocessRemoteCommandValues(Z_PROXY_MODE_POOLED, command, std::move(values));
}

// ---- getters ----

int ZVarnelloPhysicalDevice::ZgetNetworkViewGUIObjectID()
{
    return 410001;
}

juce::String ZVarnelloPhysicalDevice::ZgetDeviceVendor()
{
    if (ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy())
        if (const auto* definition = proxy->ZgetDeviceDefinitionCache())
            return definition->manufacturer;
    return C_zorvanVendorName;
}

juce::String ZVarnelloPhysicalDevice::ZgetDeviceImageName()
{
    if (ZDeviceProxy* proxy = ZgetDeviceProxy())
        return proxy->ZgetDeviceImageName();
    if (const auto* definition = dynamic_cast<const ZTolmarDeviceDefinition*>(
            ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) objectID)))
        return definition->image;
    return C_deviceDefaultImageName;
}

juce::String ZVarnelloPhysicalDevice::ZgetDevicePassword()
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr ? proxy->ZgetDevicePassword() : juce::String();
}

bool ZVarnelloPhysicalDevice::ZisDanteDefined()
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    const ZTolmarDeviceDefinition* definition = proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr;
    if (definition == nullptr)
        return false;
    // (a Tolmar identity, its Dante option card)
    const std::pair<bool, juce::int32> card = proxy->ZreadDeviceIdentity(
        [](const ZDeviceID* identity)
        {
            const auto* tolmar = dynamic_cast<const ZTolmarDeviceID*>(identity);
            return tolmar != nullptr ? std::make_pair(true, tolmar->deviceCardDefinitionID[0])
                                     : std::make_pair(false, (juce::int32) 0);
        });
    if (card.first) // the option card decides
        return definition->dante && definition->danteOptionAvailable && card.second != 0;
    return definition->dante;
}

juce::uint16 ZVarnelloPhysicalDevice::ZgetDeviceBootID()
{
    const ZTolmarDeviceDefinition* definition = ZgetDeviceDefinitionCache();
    return definition != nullptr ? definition->bootID : (juce::uint16) 0;
}

ZTolmarDeviceDefinition* ZVarnelloPhysicalDevice::ZgetDeviceDefinitionCache()
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr;
}

const unsigned char* ZVarnelloPhysicalDevice::ZgetDeviceDNSIP()
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr ? proxy->ZgetDeviceDNSIP() : nullptr;
}

ZPhysicalDevice::ZNetworkPage ZVarnelloPhysicalDevice::ZgetNetworkPage() const
{
    ZNetworkPage page;
    auto* proxy = zgetVarnelloProxy();
    if (const auto* definition = proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr)
    {
        page.clock = definition->checkClock;
        page.tests = definition->netTest;
        page.setNetwork = definition->setNetwork;
    }
    return page;
}

bool ZVarnelloPhysicalDevice::ZgetDeviceNTPEnabled()
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr && proxy->ZgetDeviceNTPEnabled();
}

juce::String ZVarnelloPhysicalDevice::ZgetDeviceTimeZone()
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    return proxy != nullptr ? proxy->ZgetDeviceTimeZone() : juce::String();
}

bool ZVarnelloPhysicalDevice::ZreadNetworkTests(ZNetworkTests& tests) const
{
    const ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    if (proxy == nullptr)
        return false;
    tests.tcp = proxy->ZgetTCPTestStatus();
    tests.udp = proxy->ZgetUDPTestStatus();
    tests.sent = proxy->ZgetLoopRequestsSent();
    tests.lost = proxy->ZgetLoopRequestsLost();
    tests.histogram.clearQuick();
    for (int k = 0; k < ZVarnelloDeviceProxy::C_histogramBuckets; ++k)
        tests.histogram.add(proxy->ZgetHistogramBucket(k));
    return true;
}

// ---- login and set-up requests ----

bool ZVarnelloPhysicalDevice::ZloginToDevice(const juce::String& password, bool force)
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    const bool accepted = proxy != nullptr && proxy->ZloginToDevice(password, force);
    // Only a kept password (accepted, or the empty one of a logout) reaches the device list.
    if (accepted || password.isEmpty())
        if (auto* manager = ZPhysicalDeviceManager::ZgetInstance())
            manager->ZrequestDeviceListWrite();
    return accepted;
}

bool ZVarnelloPhysicalDevice::ZremoteResetDevice()
{
    return zqueue(ZVarnelloDeviceProxy::C_commandRemoteReset);
}

bool ZVarnelloPhysicalDevice::ZsetDevicePassword(const juce::String& text)
{
    return zqueue(ZVarnelloDeviceProxy::C_commandSetPassword, {juce::var(text)});
}

bool ZVarnelloPhysicalDevice::ZsetDeviceEthernet(const unsigned char* ip, const unsigned char* mask,
                                                 const unsigned char* gateway, bool dhcp, const unsigned char* dns)
{
    networkConfig = new ZZorvanNetworkConfig();
    ZZorvanNetworkConfig& config = *networkConfig;
    zcopyAddress(config.deviceIPAddress, ip);
    zcopyAddress(config.deviceSubnetMask, mask);
    zcopyAddress(config.deviceGateway, gateway);
    config.deviceDHCP = dhcp;
    zcopyAddress(config.dnsServerAddress, dns);

    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    // The Dante interfaces are sent as the device reports them, never as zeros: first the
    // Varnello proxy's report, then the Dante proxy's interfaces where it has them.
    if (proxy != nullptr)
    {
        zcopyAddress(config.danteIPAddress[0], proxy->ZgetDeviceDante1IPAddress());
        zcopyAddress(config.danteSubnetMask[0], proxy->ZgetDeviceDante1SubnetMaskAddress());
        zcopyAddress(config.danteGateway[0], proxy->ZgetDeviceDante1GatewayAddress());
        config.danteDHCP[0] = proxy->ZgetDeviceDante1DHCPEnableFlag();
        zcopyAddress(config.danteIPAddress[1], proxy->ZgetDeviceDante2IPAddress());
        zcopyAddress(config.danteSubnetMask[1], proxy->ZgetDeviceDante2SubnetMaskAddress());
        zcopyAddress(config.danteGateway[1], proxy->ZgetDeviceDante2GatewayAddress());
        config.danteDHCP[1] = proxy->ZgetDeviceDante2DHCPEnableFlag();
    }
    if (ZDanteDeviceProxy* dante = ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy())
    {
        const ZDanteDeviceID* identity = dante->ZgetDanteIdentity();
        const int count = identity != nullptr ? identity->danteNumOfInterface : 0;
        for (int i = 0; i < count && i < ZZorvanNetworkConfig::C_danteInterfaceCount; ++i)
        {
            zcopyAddress(config.danteIPAddress[i], dante->ZgetDanteDeviceIp(i));
            zcopyAddress(config.danteSubnetMask[i], dante->ZgetDanteDeviceSubnetMask(i));
            zcopyAddress(config.danteGateway[i], dante->ZgetDanteDeviceGateway(i));
            config.danteDHCP[i] = dante->ZgetDanteDeviceDHCP(i);
        }
    }
    return zqueue(ZVarnelloDeviceProxy::C_commandSetNetwork, {juce::var(networkConfig.get())});
}

bool ZVarnelloPhysicalDevice::ZsetDeviceDanteEthernet(const unsigned char* ip1, const unsigned char* mask1,
                                                      const unsigned char* gateway1, bool dhcp1,
                                                      const unsigned char* ip2, const unsigned char* mask2,
                                                      const unsigned char* gateway2, bool dhcp2)
{
    ZVarnelloDeviceProxy* proxy = zgetVarnelloProxy();
    if (proxy == nullptr)
        return false;
    networkConfig = new ZZorvanNetworkConfig();
    ZZorvanNetworkConfig& config = *networkConfig;
    zcopyAddress(config.deviceIPAddress, proxy->ZgetDeviceIPAddress());
    zcopyAddress(config.deviceSubnetMask, proxy->ZgetDeviceSubnetMaskAddress());
    zcopyAddress(config.deviceGateway, proxy->ZgetDeviceGatewayAddress());
    config.deviceDHCP = proxy->ZgetDeviceDHCPEnableFlag();
    zcopyAddress(config.danteIPAddress[0], ip1);
    zcopyAddress(config.danteSubnetMask[0], mask1);
    zcopyAddress(config.danteGateway[0], gateway1);
    config.danteDHCP[0] = dhcp1;
    zcopyAddress(config.danteIPAddress[1], ip2);
    zcopyAddress(config.danteSubnetMask[1], mask2);
    zcopyAddress(config.danteGateway[1], gateway2);
    config.danteDHCP[1] = dhcp2;
    return zqueue(ZVarnelloDeviceProxy::C_commandSetNetwork, {juce::var(networkConfig.get())});
}

bool ZVarnelloPhysicalDevice::ZperformTCPTest()
{
    return zqueue(ZVarnelloDeviceProxy::C_commandTCPTest);
}

bool ZVarnelloPhysicalDevice::ZperformUDPTest()
{
    return zqueue(ZVarnelloDeviceProxy::C_commandUDPTest);
}

bool ZVarnelloPhysicalDevice::ZperformUDPLoopTestStart(const juce::String& interfaceAddress)
{
    return zqueue(ZVarnelloDeviceProxy::C_commandLoopTestStart, {juce::var(interfaceAddress)});
}

bool ZVarnelloPhysicalDevice::ZperformUDPLoopTestStop()
{
    return zqueue(ZVarnelloDeviceProxy::C_commandLoopTestStop);
}

bool ZVarnelloPhysicalDevice::ZperformClearAllUserData()
{
    return zqueue(ZVarnelloDeviceProxy::C_commandClearUserData);
}

bool ZVarnelloPhysicalDevice::ZsynchroniseDeviceClock()
{
    return zqueue(ZVarnelloDeviceProxy::C_commandClockSync);
}

bool ZVarnelloPhysicalDevice::ZsetDeviceDNS(const unsigned char* dns)
{
    const juce::uint32 address = dns == nullptr ? 0u
                                                : ((juce::uint32) dns[0] << 24) | ((juce::uint32) dns[1] << 16) |
                                                      ((juce::uint32) dns[2] << 8) | (juce::uint32) dns[3];
    return zqueue(ZVarnelloDeviceProxy::C_commandSetDNS, {juce::var((juce::int64) address)});
}

bool ZVarnelloPhysicalDevice::ZsetTimeZone(bool ntp, const juce::String& zone)
{
    return zqueue(ZVarnelloDeviceProxy::C_commandSetTimeZone, {juce::var(ntp), juce::var(zone)});
}

// ---- firmware ----

bool ZVarnelloPhysicalDevice::ZreconnectWanDevice()
{
    return false;
}

bool ZVarnelloPhysicalDevice::zloadHeldFirmware(ZorvanFirmwareType type, const juce::File& file,
                                                juce::String& errorText)
{
    firmware = new ZZorvanFirmware();
    if (firmware->ZloadFirmwareFile(type, file, errorText))
        return true;
    firmware = nullptr;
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
    if (!zloadHeldFirmware(type, file, errorText))
        return false;
    if (type == Z_FIRMWARE_VARNELLO_IMG)
    {
        const juce::uint16 bootID = ZgetDeviceBootID();
        if (bootID == 0 || !firmware->ZvalidateFirmwareData(bootID, 0, errorText))
        {
            firmware = nullptr;
            return false;
        }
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
    firmware = new ZZorvanFirmware();
    const juce::uint16 bootID = ZgetDeviceBootID();
    if (bootID == 0 || !firmware->ZloadFirmwareFile(Z_FIRMWARE_VARNELLO_IMG, file, errorText))
    {
        firmware = nullptr;
        return false;
    }
    firmware->ZsetSerialPortName(serialPort);
    const bool diagnostic = recovery == Z_RECOVERY_VARNELLO_DIAGNOSTIC;
    if (!firmware->ZvalidateFirmwareData(diagnostic ? C_diagnosticBootID : bootID, 0, errorText))
    {
        firmware = nullptr;
        return false;
    }
    if (diagnostic)
        firmware->ZreplaceFirmwareBootID(bootID);
    return proxy->ZloadUSBFirmwareFile(firmware.get(), errorText);
}

// ---- action letters ----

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

// ---- Varnello DSP processor ----

ZVarnelloDSPDeviceProxy* ZVarnelloDSPPhysicalDevice::zgetDSPProxy() const
{
    return dynamic_cast<ZVarnelloDSPDeviceProxy*>(ZgetDeviceProxy());
}

bool ZVarnelloPhysicalDevice::ZpassesFirmwareCheck(bool hasIdentity, juce::uint32 statusFlags, bool) const
{
    constexpr juce::uint32 firmwareMismatchBit = 0x08;
    if (dynamic_cast<ZVarnelloDeviceProxy*>(ZgetDeviceProxy()) == nullptr)
        return false;
    return !hasIdentity || (statusFlags & firmwareMismatchBit) == 0;
}

bool ZVarnelloPhysicalDevice::ZawaitsPassword() const
{
    auto* proxy = dynamic_cast<ZVarnelloDeviceProxy*>(ZgetDeviceProxy());
    return proxy != nullptr && proxy->ZisDeviceHasPassword() && !proxy->ZisDevicePasswordValid();
}

bool ZVarnelloPhysicalDevice::ZtakesFlashCommand() const
{
    return dynamic_cast<ZVarnelloDeviceProxy*>(ZgetDeviceProxy()) != nullptr;
}

bool ZVarnelloPhysicalDevice::ZcanFlashFrontPanel() const
{
    auto* proxy = dynamic_cast<ZVarnelloDeviceProxy*>(ZgetDeviceProxy());
    const auto* definition = proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr;
    return definition != nullptr && definition->flash;
}

void ZVarnelloPhysicalDevice::ZsendFlashCommand(bool start)
{
    if (auto* proxy = dynamic_cast<ZVarnelloDeviceProxy*>(ZgetDeviceProxy()))
        proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, 2, start);
}

juce::MemoryBlock ZVarnelloDSPPhysicalDevice::ZgetControlDesignBytes() const
{
    auto* proxy = zgetDSPProxy();
    return proxy != nullptr ? proxy->ZgetSchematicBytes() : juce::MemoryBlock();
}

juce::String ZVarnelloDSPPhysicalDevice::ZgetPhysicalDeviceNetlistHash()
{
    ZVarnelloDSPDeviceProxy* proxy = zgetDSPProxy();
    if (proxy == nullptr)
        return {};
    return proxy->ZreadDeviceIdentity(
        [](const ZDeviceID* identity)
        {
            const auto* varnello = dynamic_cast<const ZVarnelloDeviceID*>(identity);
            return varnello != nullptr ? varnello->deviceNetlistHash : juce::String();
        });
}

juce::String ZVarnelloDSPPhysicalDevice::ZgetPhysicalDeviceSchematicHash()
{
    ZVarnelloDSPDeviceProxy* proxy = zgetDSPProxy();
    if (proxy == nullptr)
        return {};
    return proxy->ZreadDeviceIdentity(
        [](const ZDeviceID* identity)
        {
            const auto* varnello = dynamic_cast<const ZVarnelloDeviceID*>(identity);
            return varnello != nullptr ? varnello->deviceSchematicHash : juce::String();
        });
}

juce::String ZVarnelloDSPPhysicalDevice::ZgetPhysicalDevicePresetHash(unsigned short preset)
{
    ZVarnelloDSPDeviceProxy* proxy = zgetDSPProxy();
    if (proxy == nullptr)
        return {};
    return proxy->ZreadDeviceIdentity(
        [preset](const ZDeviceID* identity)
        {
            if (dynamic_cast<const ZVarnelloDeviceID*>(identity) == nullptr)
                return juce::String();
            const auto found = identity->devicePresetHashMap.find((short) preset);
            return found != identity->devicePresetHashMap.end() ? found->second : juce::String();
        });
}

bool ZVarnelloDSPPhysicalDevice::ZrecallDevicePreset(unsigned short preset, const juce::String& name)
{
    ZVarnelloDSPDeviceProxy* proxy = zgetDSPProxy();
    return proxy != nullptr && proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED,
                                                            ZVarnelloDSPDeviceProxy::C_commandRecallPreset,
                                                            (int) preset, name);
}

namespace
{
// What an export takes from the proxy's images, copied under its design lock.
struct ZVarnelloExportEntry
{
    juce::uint16 moduleID;
    juce::uint8 type, channel, aux, parameter;
    juce::String logLine; // made only while the log is written
};

struct ZVarnelloExportImages
{
    bool present = false;
    juce::HeapBlock<unsigned char> schematic;
    size_t schematicSize = 0;
    std::vector<ZVarnelloExportEntry> entries;
    // The presets the device holds, in order, and for each one its value (and whether it is set)
    // for every entry: preset k's run starts at k * entries.size().
    std::vector<juce::uint16> presets;
    std::vector<juce::int32> values;
    std::vector<unsigned char> set;
};

juce::String zexportLogLine(ZDSPZorvanParameterID& p)
{
    return "Varnello DSP Parameter: Protocol Type: " + juce::String(p.dspType) +
           " Tolmar processor type: " + juce::String(p.tolmarProcessType) +
           " Protocol Target String: " + p.controlString + " Physical Device: " +
           juce::String(p.ZgetDevicePhysicalID()) + " mod ID:" + juce::String(p.ZgetModulePermID()) + " ->" +
           p.ZgetModuleDefinitionName() + " ModType:" + juce::String(p.ZgetDSPModType()) +
           " Ch:" + juce::String(p.ZgetDSPChannelID()) + " Aux:" + juce::String(p.ZgetDSPAuxID()) +
           " Param:" + juce::String(p.ZgetDSPParamID());
}

void zcopyExportImages(ZDSPVarnelloNetlist& netlist, ZDSPVarnelloPreset& preset, ZDSPZorvanSchematic& schematic,
                       bool logging, ZVarnelloExportImages& out)
{
    out.present = netlist.ZgetFilledSize() > 0 && schematic.ZgetBufferSize() > 0 && schematic.ZgetBuffer() != nullptr;
    if (!out.present)
        return;
    out.schematicSize = schematic.ZgetBufferSize();
    out.schematic.malloc(out.schematicSize);
    std::memcpy(out.schematic.get(), schematic.ZgetBuffer(), out.schematicSize);

    out.entries.reserve(ZVarnelloDSPPhysicalDevice::C_exportedEntries);
    // One identifier for every entry, as the device's table is read: a field an entry does not
    // set keeps the previous entry's value.
    ZDSPZorvanParameterID parameter;
    for (juce::uint32 i = 0; i < ZVarnelloDSPPhysicalDevice::C_exportedEntries; ++i)
    {
        if (!netlist.ZobtainParamIDFromIndex(i, parameter))
            break;
        out.entries.push_back({parameter.ZgetModulePermID(), parameter.ZgetDSPModType(), parameter.ZgetDSPChannelID(),
                               parameter.ZgetDSPAuxID(), parameter.ZgetDSPParamID(),
                               logging ? zexportLogLine(parameter) : juce::String()});
    }
    // Each preset's values in one pass over its slot.
    const auto count = (juce::uint32) out.entries.size();
    for (int p = 0; p < ZVarnelloDSPPhysicalDevice::C_exportedPresets; ++p)
        if (preset.ZhasPreset((juce::uint16) p))
            out.presets.push_back((juce::uint16) p);
    out.values.resize(out.presets.size() * count);
    out.set.resize(out.presets.size() * count);
    for (size_t k = 0; k < out.presets.size() && count > 0; ++k)
        preset.ZgetPresetDataValues(out.presets[k], count, out.values.data() + k * count, out.set.data() + k * count);
}

} // namespace

namespace
{
const char* const c_exportPrefix = "ZVarnelloDSPPhysicalDevice::ZexportDeviceSchamaticAndPresetToFile: ";

bool zapplyExport(const ZVarnelloExportImages& images, juce::uint64 deviceID, ZDesignExportSchematic& target,
                  const juce::File& file, bool logging)
{
    if (!images.present)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(c_exportPrefix) + "cannot obtain device schematic or preset data. operation aborted!");
        return false;
    }
    if (images.schematicSize > 0xFFFFFFFFu ||
        !target.ZloadFromBuffer(images.schematic.get(), (unsigned int) images.schematicSize))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(c_exportPrefix) + "Error updating schamatic with current value. operation aborted!");
        return false;
    }
    target.ZsetCurrentValueFromPhysicalDevice(deviceID);
    const size_t count = images.entries.size();
    for (size_t i = 0; i < count; ++i)
    {
        const auto& entry = images.entries[i];
        if (logging)
            ZLogger::Zlog(ZLOG_ERROR, entry.logLine);
        for (size_t k = 0, v = i; k < images.presets.size(); ++k, v += count)
            if (images.set[v] != 0)
                target.ZsetDataValueToPreset(images.presets[k], entry.moduleID, entry.type, entry.channel, entry.aux,
                                             entry.parameter, juce::var(images.values[v]));
    }
    if (!target.ZsaveToFile(file))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_exportPrefix) + "Error saving schematic to file. operation aborted!");
        return false;
    }
    return true;
}
} // namespace

bool ZVarnelloDSPPhysicalDevice::ZexportDeviceSchamaticAndPresetToFile(const juce::File& file)
{
    ZVarnelloDSPDeviceProxy* proxy = zgetDSPProxy();
    std::unique_ptr<ZDesignExportSchematic> target = proxy != nullptr ? ZDesignExport::ZcreateSchematic() : nullptr;
    if (target == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_exportPrefix) + "error creating schematic. Operation aborted!");
        return false;
    }
    const bool logging = ZLogger::ZisLoggingToFile();
    ZVarnelloExportImages images;
    proxy->ZreadDesignImages([&images, logging](ZDSPVarnelloNetlist& netlist, ZDSPVarnelloPreset& preset,
                                                ZDSPZorvanSchematic& schematic)
                             { zcopyExportImages(netlist, preset, schematic, logging, images); });
    return zapplyExport(images, proxy->ZgetDeviceID(), *target, file, logging);
}

bool ZVarnelloDSPPhysicalDevice::ZexportDesignImages(ZDSPVarnelloNetlist& netlist, ZDSPVarnelloPreset& preset,
                                                     ZDSPZorvanSchematic& schematic, juce::uint64 deviceID,
                                                     ZDesignExportSchematic& target, const juce::File& file)
{
    const bool logging = ZLogger::ZisLoggingToFile();
    ZVarnelloExportImages images;
    zcopyExportImages(netlist, preset, schematic, logging, images);
    return zapplyExport(images, deviceID, target, file, logging);
}

bool ZVarnelloPhysicalDevice::ZisSetupPasswordValid() const
{
    auto* proxy = zgetVarnelloProxy();
    return proxy != nullptr && proxy->ZisDevicePasswordValid();
}

bool ZVarnelloPhysicalDevice::ZhasSetupPassword() const
{
    auto* proxy = zgetVarnelloProxy();
    return proxy != nullptr && proxy->ZisDeviceHasPassword();
}

bool ZVarnelloPhysicalDevice::ZofferedSetPassword() const
{
    auto* proxy = zgetVarnelloProxy();
    const ZTolmarDeviceDefinition* definition = proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr;
    return definition != nullptr && definition->setPassword;
}

bool ZVarnelloPhysicalDevice::ZofferedRemoteReset() const
{
    auto* proxy = zgetVarnelloProxy();
    const ZTolmarDeviceDefinition* definition = proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr;
    return definition != nullptr && definition->remoteReset;
}

bool ZVarnelloPhysicalDevice::ZrequestSetupName(const juce::String& name)
{
    auto* proxy = zgetVarnelloProxy();
    return proxy != nullptr && proxy->ZprocessRemoteCommand(0, ZVarnelloDeviceProxy::C_commandSetName, name);
}

void ZVarnelloPhysicalDevice::ZrequestSetupReset()
{
    if (auto* proxy = zgetVarnelloProxy())
        proxy->ZprocessRemoteCommand(0, ZVarnelloDeviceProxy::C_commandRemoteReset);
}
