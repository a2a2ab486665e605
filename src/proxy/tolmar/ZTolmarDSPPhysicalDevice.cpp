#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/tolmar/ZTolmarFirmware.h"
#include "proxy/ZDesignExport.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "texts/ZLiteral.h"

#include <cstring>
#include <limits>

ZTolmarDSPPhysicalDevice::ZTolmarDSPPhysicalDevice(ZDeviceProxy* proxy) : ZTolmarPhysicalDevice(proxy) {}

ZTolmarDSPPhysicalDevice::~ZTolmarDSPPhysicalDevice() = default;

ZTolmarDSPDeviceProxy* ZTolmarDSPPhysicalDevice::ZgetTolmarDSPDeviceProxy() const
{
    return dynamic_cast<ZTolmarDSPDeviceProxy*>(ZgetDeviceProxy());
}

juce::MemoryBlock ZTolmarDSPPhysicalDevice::ZgetControlDesignBytes() const
{
    juce::MemoryBlock bytes;
    if (auto* proxy = ZgetTolmarDSPDeviceProxy())
    {
        const auto& schematic = proxy->ZgetSchematicImage();
        bytes.append(schematic.ZgetBuffer(), schematic.ZgetBufferSize());
    }
    return bytes;
}

ZTolmarDeviceID* ZTolmarDSPPhysicalDevice::zgetIdentity() const
{
    const auto* proxy = ZgetTolmarDSPDeviceProxy();
    return proxy != nullptr ? proxy->ZgetTolmarDeviceID() : nullptr;
}

const juce::String& ZTolmarDSPPhysicalDevice::ZgetPhysicalDeviceNetlistHash() const
{
    const auto* identity = zgetIdentity();
    return identity != nullptr ? identity->deviceNetlistHash : ZUtility::C_stringEmpty;
}

const juce::String& ZTolmarDSPPhysicalDevice::ZgetPhysicalDeviceSchematicHash() const
{
    const auto* identity = zgetIdentity();
    return identity != nullptr ? identity->deviceSchematicHash : ZUtility::C_stringEmpty;
}

juce::String ZTolmarDSPPhysicalDevice::ZgetPhysicalDevicePresetHash(unsigned short preset) const
{
    const auto* identity = zgetIdentity();
    if (identity == nullptr)
        return {};
    const auto found = identity->devicePresetHashMap.find((short) preset);
    return found != identity->devicePresetHashMap.end() ? found->second : juce::String();
}

const juce::String& ZTolmarDSPPhysicalDevice::ZgetPhysicalZtouchConfigFileHash() const
{
    const auto* identity = zgetIdentity();
    return identity != nullptr ? identity->deviceZtouchConfigHash : ZUtility::C_stringEmpty;
}

int ZTolmarDSPPhysicalDevice::ZgetPhysicalDeviceSamplingRate() const
{
    const auto* identity = zgetIdentity();
    return identity != nullptr ? identity->deviceSamplingRate : 0;
}

bool ZTolmarDSPPhysicalDevice::ZhasDanteOptionCardInstalled() const
{
    const auto* identity = zgetIdentity();
    return identity != nullptr && identity->deviceCardDefinitionID[0] != 0;
}

void ZTolmarDSPPhysicalDevice::ZsetDeviceSamplingRate(ZorvanDSPSamplingRate rate)
{
    if (auto* proxy = ZgetTolmarDSPDeviceProxy())
        proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDSPDeviceProxy::C_commandSetSamplingRate, (int) rate);
}

void ZTolmarDSPPhysicalDevice::ZreadProjectBackupFile(const juce::String& localPath)
{
    if (auto* proxy = ZgetTolmarDSPDeviceProxy())
        proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDSPDeviceProxy::C_commandReadProjectBackup, localPath);
}

// ---- firmware ----

bool ZTolmarDSPPhysicalDevice::ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type,
                                                             ZorvanTolmarFWUpgradeType upgrade,
                                                             const juce::File& file, juce::String& message)
{
    if (type != Z_FIRMWARE_TOLMAR_VOD)
        return false;
    auto* proxy = ZgetTolmarDSPDeviceProxy();
    const auto* definition = proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr;
    const auto* identity = zgetIdentity();
    if (definition == nullptr || definition->bootID == 0 || identity == nullptr)
        return false;
    if (!proxy->ZisProxyOnline())
    {
        message = ZLiteral::ZgetLiteral(210);
        return false;
    }
    const juce::uint16 bootID = definition->bootID;
    const juce::String given = message;
    ZTolmarFirmware::Ptr firmware = new ZTolmarFirmware();
    zsetCurrentFirmware(firmware.get());
    const bool cpuReady = ZUtility::ZcheckDeviceVersion(ZTolmarFirmware::C_cpuNewUpgradeVersion,
                                                        identity->ZgetDeviceVersion());
    const bool mainReady = ZTolmarFirmware::ZsupportNetworkMainBoardUpgrade(
        bootID, identity->ZextractMainBoardVersionFromVersionString());
    const auto loadPackage = [&]()
    { return firmware->ZloadFirmwareFile(type, file, message) && firmware->ZvalidateFirmwareData(bootID, 0, message); };
    bool accepted = false;
    switch (upgrade)
    {
        case Z_TOLMAR_FW_UPGRADE_MAIN_BOARD:
        case Z_TOLMAR_FW_UPGRADE_FRONT_PANEL:
            if (!cpuReady || !mainReady)
            {
                message = ZLiteral::ZgetLiteral(441);
                if (!cpuReady)
                    message += ZLiteral::ZgetLiteral(442);
                if (!mainReady)
                    message += ZLiteral::ZgetLiteral(443);
                zsetCurrentFirmware(nullptr);
                return false;
            }
            if (!(accepted = firmware->ZloadVODFirmwareFile(upgrade, file)))
                message = ZLiteral::ZgetLiteral(214);
            break;
        case Z_TOLMAR_FW_UPGRADE_CPU:
            accepted = loadPackage();
            break;
        case Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD:
            if (firmware->ZisFirmwareIncludeCPUAndMain(bootID, file, message))
            {
                // A combined package that does not load whole is refused, never sent in part.
                if (firmware->ZloadFirmwareIncludeCPUAndMain(bootID, upgrade, file))
                    accepted = firmware->ZvalidateFirmwareData(bootID, 0, message);
                else
                    message = ZLiteral::ZgetLiteral(214);
            }
            else
                accepted = loadPackage();
            break;
        case Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS:
            accepted = firmware->ZloadDataFromPlainZipFirmwareFile(file, message);
            break;
        default:
            // Upgrade types that load nothing are refused rather than sent empty.
            message = ZLiteral::ZgetLiteral(214);
            break;
    }
    if (!accepted)
    {
        // A loader that failed without a text of its own.
        if (message == given)
            message = ZLiteral::ZgetLiteral(214);
        zsetCurrentFirmware(nullptr);
        return false;
    }
    return zqueueCurrentFirmware(message);
}

bool ZTolmarZWPIOPhysicalDevice::ZperformDeviceFirmwareUpgrade(ZorvanFirmwareType type,
                                                               ZorvanTolmarFWUpgradeType upgrade,
                                                               const juce::File& file, juce::String& message)
{
    if (dynamic_cast<ZTolmarZWPIODeviceProxy*>(ZgetDeviceProxy()) == nullptr)
        return false;
    return zperformZWPFirmwareUpgrade(type, upgrade, file, message);
}

// ---- design export ----

namespace
{
const juce::String c_exportPrefix{"ZTolmarDSPPhysicalDevice::ZexportDeviceSchamaticAndPresetToFile: "};
const juce::String c_presetPrefix{"ZDSPTolmarPreset->ZobtainParamIDAndDateFromBuffer: "};
constexpr int c_exportWaitMs = 500;

// The bytes up to length or the first zero byte.
unsigned int zcutAtZero(const unsigned char* bytes, unsigned int length)
{
    const auto* zero = static_cast<const unsigned char*>(std::memchr(bytes, 0, length));
    return zero != nullptr ? (unsigned int) (zero - bytes) : length;
}

// Each byte one character of the Latin-1 set.
juce::String zlatin1(const unsigned char* bytes, unsigned int length)
{
    juce::String text;
    text.preallocateBytes(length * 2);
    for (unsigned int i = 0; i < length; ++i)
        text += (juce::juce_wchar) bytes[i];
    return text;
}

// Leading blanks, an optional sign, then decimal digits up to the first other byte; 0 without
// digits. Values beyond the int range are clamped.
int zdecimalValue(const unsigned char* bytes, unsigned int length)
{
    unsigned int i = 0;
    while (i < length && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < length && (bytes[i] == '+' || bytes[i] == '-'))
        negative = bytes[i++] == '-';
    juce::int64 value = 0;
    for (; i < length && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        if (value <= (juce::int64) 1 << 32)
            value = value * 10 + (bytes[i] - '0');
    value = negative ? -value : value;
    return (int) juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}
} // namespace

void ZTolmarDSPPhysicalDevice::ZexportPresetPairs(juce::uint16 preset, const unsigned char* data,
                                                  juce::uint32 length, juce::uint64 deviceID,
                                                  ZDSPZorvanTargetCache& targets, const ZPresetValueWriter& write)
{
    if (data == nullptr || length < 1)
        return;
    // The pair reader takes a writable buffer; it only reads.
    auto* buffer = const_cast<unsigned char*>(data);
    unsigned int position = 0;
    for (;;)
    {
        if (position >= ZDSPTolmarPreset::C_slotSize)
        {
            ZLogger::Zlog(ZLOG_ERROR, c_presetPrefix + "BufferIndex out of range." + " Max size of buffer:" +
                                          juce::String(ZDSPTolmarPreset::C_slotSize) + " pointer:" +
                                          juce::String(position));
            return;
        }
        unsigned char* target = nullptr;
        unsigned char* value = nullptr;
        unsigned int targetLength = 0, valueLength = 0;
        if (!ZUtility::ZobtainNextTargetDataPairFromBuffer(buffer, length, position, target, targetLength, value,
                                                           valueLength) ||
            target == nullptr || targetLength == 0)
            return;
        targetLength = zcutAtZero(target, targetLength);
        const int number = value != nullptr ? zdecimalValue(value, zcutAtZero(value, valueLength)) : 0;
        auto* id = targets.ZdecodeTarget((const char*) target, targetLength);
        if (id == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, c_presetPrefix + "Cannot decode target : " + zlatin1(target, targetLength));
            continue;
        }
        id->ZsetDevicePhysicalID(deviceID);
        write(preset, *id, number);
    }
}

bool ZTolmarDSPPhysicalDevice::ZexportDeviceSchamaticAndPresetToFile(const juce::File& file)
{
    auto* proxy = ZgetTolmarDSPDeviceProxy();
    auto schematic = proxy != nullptr ? ZDesignExport::ZcreateSchematic() : nullptr;
    if (schematic == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_exportPrefix + "error creating schematic. Operation aborted!");
        return false;
    }
    const auto* identity = zgetIdentity();
    ZTolmarDSPDeviceProxy::DesignSnapshot images;
    if (!proxy->ZsnapshotDesignImages(images, c_exportWaitMs))
    {
        ZLogger::Zlog(ZLOG_ERROR, c_exportPrefix + "device is reading or loading its design. operation aborted!");
        return false;
    }
    if (identity == nullptr || images.schematic.getSize() == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_exportPrefix + "cannot obtain device schematic or preset data. operation aborted!");
        return false;
    }
    if (!schematic->ZloadFromBuffer((const unsigned char*) images.schematic.getData(),
                                    (unsigned int) images.schematic.getSize()))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      c_exportPrefix + "Error updating schamatic with current value. operation aborted!");
        return false;
    }
    schematic->ZsetCurrentValueFromPhysicalDevice(identity->deviceID);
    ZDSPZorvanTargetCache targets(ZORVAN_DSP_TYPE_TOLMAR);
    const auto write = [&schematic](juce::uint16 preset, ZDSPZorvanParameterID& id, int value)
    {
        schematic->ZsetDataValueToPreset(preset, id.ZgetModulePermID(), id.ZgetDSPModType(), id.ZgetDSPChannelID(),
                                         id.ZgetDSPAuxID(), id.ZgetDSPParamID(), juce::var(value));
    };
    for (const auto& [preset, pairs] : images.presets)
    {
        if (preset >= images.numOfSlots)
        {
            ZLogger::Zlog(ZLOG_ERROR, c_presetPrefix + "Invalid preset ID:" + juce::String(preset));
            continue;
        }
        ZexportPresetPairs(preset, pairs.data(), (juce::uint32) pairs.size(), images.presetDeviceID, targets, write);
    }
    const auto* definition = proxy->ZgetDeviceDefinitionCache();
    if (definition != nullptr && !definition->hasHardcodedCards)
        schematic->ZclearAllCardModules();
    if (!schematic->ZsaveToFile(file))
    {
        ZLogger::Zlog(ZLOG_ERROR, c_exportPrefix + "Error saving schematic to file. operation aborted!");
        return false;
    }
    return true;
}

bool ZTolmarDSPPhysicalDevice::ZhasDiagnosticReport() const
{
    auto* proxy = ZgetTolmarDSPDeviceProxy();
    return proxy != nullptr && proxy->ZhasDiagnosticReport();
}

bool ZTolmarDSPPhysicalDevice::ZhasProjectBackup() const
{
    auto* proxy = ZgetTolmarDSPDeviceProxy();
    return proxy != nullptr && proxy->ZhasProjectBackup();
}

void ZTolmarDSPPhysicalDevice::ZreadDiagnosticReport(const juce::String& localPath)
{
    if (auto* proxy = ZgetTolmarDSPDeviceProxy())
        proxy->ZprocessRemoteCommand(0, ZTolmarDSPDeviceProxy::C_commandReadDiagnosticReport, localPath);
}

void ZTolmarDSPPhysicalDevice::ZrequestResourceUsage()
{
    auto* proxy = ZgetTolmarDSPDeviceProxy();
    if (proxy != nullptr && proxy->ZisProxyOnline())
        proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDSPDeviceProxy::C_commandResourceUsage);
}

bool ZTolmarDSPPhysicalDevice::ZreadResourceUsage(ZResourceUsage& values) const
{
    auto* proxy = ZgetTolmarDSPDeviceProxy();
    return proxy != nullptr && proxy->ZreadDeviceIdentity([&values](const ZDeviceID* identity) {
        const auto* id = dynamic_cast<const ZTolmarDeviceID*>(identity);
        if (id == nullptr)
            return false;
        values = {id->deviceTemperature, id->deviceDspError,   id->deviceDMDAUsed1,  id->deviceDMDAUsed2,
                  id->devicePMDAUsed1,   id->devicePMDAUsed2,  id->deviceExtMemUsed1, id->deviceExtMemUsed2};
        return true;
    });
}

ZPhysicalDevice::ZCardPage ZTolmarDSPPhysicalDevice::ZgetCardPage() const
{
    ZCardPage page = ZTolmarPhysicalDevice::ZgetCardPage();
    page.samplingRate = true;
    auto* proxy = ZgetTolmarDSPDeviceProxy();
    if (const auto* definition = proxy != nullptr ? proxy->ZgetDeviceDefinitionCache() : nullptr)
        page.rates = definition->ZgetSamplingRates();
    return page;
}

int ZTolmarDSPPhysicalDevice::ZgetSetupSamplingRate() const
{
    auto* proxy = ZgetTolmarDSPDeviceProxy();
    int rate = 0;
    if (proxy != nullptr)
        proxy->ZreadDeviceIdentity([&rate](const ZDeviceID* identity) {
            const auto* id = dynamic_cast<const ZTolmarDeviceID*>(identity);
            if (id == nullptr)
                return false;
            rate = id->deviceSamplingRate;
            return true;
        });
    return rate;
}

bool ZTolmarDSPPhysicalDevice::ZhasDanteOptionCard() const
{
    auto* proxy = ZgetTolmarDSPDeviceProxy();
    if (proxy == nullptr)
        return false;
    const std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
    return ZhasDanteOptionCardInstalled();
}

void ZTolmarDSPPhysicalDevice::ZrequestDeviceClock()
{
    // One read at a time: a silent device never gathers a queue of them.
    if (auto* proxy = ZgetTolmarDSPDeviceProxy(); proxy != nullptr && proxy->ZgetCommandsInFlight() == 0)
        proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZTolmarDeviceProxy::C_commandReadClock);
}

juce::String ZTolmarDSPPhysicalDevice::ZgetDeviceClockText() const
{
    auto* proxy = ZgetTolmarDSPDeviceProxy();
    if (proxy == nullptr)
        return {};
    return proxy->ZreadDeviceIdentity([](const ZDeviceID* identity) {
        const auto* tolmar = dynamic_cast<const ZTolmarDeviceID*>(identity);
        return tolmar != nullptr ? tolmar->deviceClockText : juce::String();
    });
}
