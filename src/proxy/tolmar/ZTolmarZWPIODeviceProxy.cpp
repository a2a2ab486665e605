// The ZWP I/O proxy: model categories with their default designs, the commands, the online
// check against the default design, its restoring, and the design load without presets.
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"

#include "BinaryData.h"
#include "core/ZLogger.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/tolmar/ZTolmarFamily.h"

namespace
{
const char* const c_commandPrefix = "ZTolmarZWPIODeviceProxy->ZperformRemoteCommand: ";
const char* const c_checkPrefix = "ZTolmarZWPIODeviceProxy->zcheckDSPDeviceOnlineAction: ";
const char* const c_reloadPrefix = "ZTolmarZWPIODeviceProxy->zreloadDefaultNetlistSchematic: ";
const char* const c_loadPrefix = "ZTolmarZWPIODeviceProxy->zloadDeviceNetlistPresetSchematic: ";
// The hash a device keeps while its netlist is being replaced.
const juce::String c_blankHash = juce::String::repeatedString(" ", 32);

struct ModelRow
{
    const char* model;
    ZTolmarZWPIODeviceProxy::ZModelCategory category;
};

// The model names the boxes report, by category (checked in this order).
const ModelRow c_models[] = {
    {"TW-700852", ZTolmarZWPIODeviceProxy::Z_MODEL_IO_XLR},
    {"TW-700854", ZTolmarZWPIODeviceProxy::Z_MODEL_IO_USB},
    {"TW-700853", ZTolmarZWPIODeviceProxy::Z_MODEL_IO_BLUETOOTH},
    {"TA-2250-701037", ZTolmarZWPIODeviceProxy::Z_MODEL_PIRRA_AMP},
    {"TVK-4125", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"TVK-4250", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"TVK-4500", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"TVK-8125", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"TVK-8250", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"TVK-8500", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"TVK-2K4", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"TVK-2K8", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"PT-TVK-4125", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"PT-TVK-4250", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"PT-TVK-4500", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"PT-TVK-8125", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"PT-TVK-8250", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"PT-TVK-8500", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"PT-TVK-2K4", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"PT-TVK-2K8", ZTolmarZWPIODeviceProxy::Z_MODEL_AMP_CONTROLLER},
    {"TEV2-16", ZTolmarZWPIODeviceProxy::Z_MODEL_TEV},
    {"TEV2-32", ZTolmarZWPIODeviceProxy::Z_MODEL_TEV},
};
} // namespace

ZTolmarZWPIODeviceProxy::ZModelCategory ZTolmarZWPIODeviceProxy::ZfindModelCategory(const juce::String& modelName)
{
    for (const auto& row : c_models)
        if (modelName == row.model)
            return row.category;
    return Z_MODEL_UNKNOWN;
}

const char* ZTolmarZWPIODeviceProxy::ZgetDefaultNetlistResource(ZModelCategory category)
{
    switch (category)
    {
    case Z_MODEL_IO_XLR:
    case Z_MODEL_TEV:
        return "JovXLR_Netlist_dat";
    case Z_MODEL_IO_USB:
        return "JovUSB_Netlist_dat";
    case Z_MODEL_IO_BLUETOOTH:
        return "JovBT_Netlist_dat";
    case Z_MODEL_PIRRA_AMP:
        return "PirraAmp_Netlist_dat";
    default:
        return "";
    }
}

const char* ZTolmarZWPIODeviceProxy::ZgetDefaultSchematicResource(ZModelCategory category)
{
    switch (category)
    {
    case Z_MODEL_IO_XLR:
    case Z_MODEL_TEV:
        return "JovXLR_Schematic_xml";
    case Z_MODEL_IO_USB:
        return "JovUSB_Schematic_xml";
    case Z_MODEL_IO_BLUETOOTH:
        return "JovBT_Schematic_xml";
    case Z_MODEL_PIRRA_AMP:
        return "PirraAmp_Schematic_xml";
    default:
        return "";
    }
}

ZTolmarZWPIODeviceProxy::ZTolmarZWPIODeviceProxy(std::unique_ptr<ZDeviceID> identity)
    : ZTolmarDSPDeviceProxy(std::move(identity)), defaultNetlist(new ZDSPTolmarNetlist()),
      defaultSchematic(new ZDSPZorvanSchematic())
{
}

ZTolmarZWPIODeviceProxy::~ZTolmarZWPIODeviceProxy() = default;

// ---- commands ----

bool ZTolmarZWPIODeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.empty())
    {
        switch (command)
        {
        case C_commandReadBluetoothInfo:
            if (zreadDeviceBluetoothInfo())
                return true;
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_commandPrefix) + "Error reading device bluetooth info");
            return false;
        case C_commandReadUSBInfo:
            if (zreadDeviceUSBInfo())
                return true;
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_commandPrefix) + "Error reading device usb info");
            return false;
        case C_commandReadAmpInfo:
            if (zreadDeviceAmpInfo())
                return true;
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_commandPrefix) + "Error reading device Amp info");
            return false;
        default:
            break;
        }
    }
    return ZTolmarDSPDeviceProxy::ZperformRemoteCommand(command, values);
}

// ---- definition ----

void ZTolmarZWPIODeviceProxy::ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition)
{
    ZTolmarDSPDeviceProxy::ZsetDeviceDefinitionCache(definition);
    auto* identity = ZgetTolmarDeviceID();
    if (identity == nullptr)
        return;
    bluetoothFlag = false;
    usbFlag = false;
    ampFlag = false;
    juce::String modelName;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        modelName = identity->deviceModelName;
    }
    const ZModelCategory category = ZfindModelCategory(modelName);
    switch (category)
    {
    case Z_MODEL_UNKNOWN:
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarZWPIODeviceProxy->ZTolmarZWPIODeviceProxy: Unexpected model name : " +
                                      modelName);
        return;
    case Z_MODEL_AMP_CONTROLLER:
        hasDefaultDesignFlag = false;
        break;
    case Z_MODEL_IO_USB:
        usbFlag = true;
        break;
    case Z_MODEL_IO_BLUETOOTH:
        bluetoothFlag = true;
        break;
    case Z_MODEL_PIRRA_AMP:
        ampFlag = true;
        break;
    default:
        break;
    }
    if (definition == nullptr)
        return;

    const int cores = juce::jmax(1, definition->ZgetNumOfDSPCore());
    defaultNetlist->ZinitializeNetlistHeader(identity->deviceID, (juce::uint32) cores);
    defaultNetlist->ZsetDeviceID(identity->deviceID);
    int size = 0;
    const char* netlistData = BinaryData::getNamedResource(ZgetDefaultNetlistResource(category), size);
    defaultNetlist->ZloadFromMemoryBuffer(netlistData, netlistData != nullptr ? (juce::uint32) size : 0);
    defaultNetlistHash = defaultNetlist->ZgenerateHash();

    size = 0;
    const char* schematicData = BinaryData::getNamedResource(ZgetDefaultSchematicResource(category), size);
    const auto schematicSize = schematicData != nullptr ? (juce::uint32) size : 0;
    unsigned char* buffer = defaultSchematic->ZcreateSchematicBuffer(schematicSize);
    if (buffer != nullptr && schematicSize > 0)
        std::memcpy(buffer, schematicData, schematicSize);
    defaultSchematicHash = defaultSchematic->ZgenerateHash();

    defaultNetlistSize = defaultNetlist->ZgetFilledSize();
    defaultSchematicSize = defaultSchematic->ZgetBufferSize();
}

// ---- online check ----

bool ZTolmarZWPIODeviceProxy::zcheckDSPDeviceOnlineAction(bool readNetlist, bool readCurrentValues, bool writeCache)
{
    if (ZisOnlineCheckInProgress())
    {
        ZLogger::Zlog(
            ZLOG_WARNING,
            "ZDeviceProxy->zstartOnlineCheckProcess: --- Online checking already in progress! Skip this one.");
        return true;
    }
    std::lock_guard<std::recursive_mutex> operation(operationLock);
    if (!zstartOnlineCheckProcess())
        return true;
    bool changed = false;
    const bool result = zonlineCheck(readNetlist, readCurrentValues, writeCache, changed);
    zfinishOnlineCheckProcess();
    return result;
}

namespace
{
bool zreadConfig(ZTolmarDeviceID* identity, juce::String& projectID, juce::String& netlistHash,
                 juce::uint32& netlistSize, juce::String& schematicHash, juce::uint32& schematicSize)
{
    return ZTolmarFamily::Zservice()->files.ZreadDeviceConfigInfo(identity, projectID, netlistHash, netlistSize,
                                                                  schematicHash, schematicSize) &&
           netlistSize != 0xFFFFFFFFu;
}
} // namespace

bool ZTolmarZWPIODeviceProxy::zonlineCheck(bool readNetlist, bool readCurrentValues, bool writeCache, bool& changed)
{
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_checkPrefix) + "Invalid Device ID object");
        return false;
    }
    auto sendChanged = [this, &changed]
    {
        if (changed)
            ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
    };
    auto configFailed = [this]
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_checkPrefix) + "error reading device config!");
        ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
        ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
        return false;
    };

    juce::String projectID, netlistHash, schematicHash;
    juce::uint32 netlistSize = 0, schematicSize = 0;
    if (!zreadConfig(identityCopy.get(), projectID, netlistHash, netlistSize, schematicHash, schematicSize))
        return configFailed();

    zcheckDSPDeviceConfigFileStatus(changed);

    // The model's settings; their results do not decide the check.
    if (bluetoothFlag)
        zreadDeviceBluetoothInfo();
    if (usbFlag)
        zreadDeviceUSBInfo();
    if (ampFlag)
        zreadDeviceAmpInfo();

    if (!zreadNetlistWhenDiffers(*identity, identityCopy.get(), netlistSize, netlistHash, readNetlist, writeCache,
                                 changed))
        return false;
    identity->ZsetDeviceNetlistHash(netlistHash);

    const bool holdsDesign = netlistSize != 0 && netlistHash.isNotEmpty();
    if (!hasDefaultDesignFlag)
        ZupdateDeviceIDLocalStatusFlag(C_nonDefaultDesign, false);
    else if (holdsDesign)
        ZupdateDeviceIDLocalStatusFlag(C_nonDefaultDesign, netlistHash != defaultNetlistHash);
    else
    {
        if (zreloadDefaultNetlistSchematic())
            ZupdateDeviceIDLocalStatusFlag(C_nonDefaultDesign, false);
        if (!zreadConfig(identityCopy.get(), projectID, netlistHash, netlistSize, schematicHash, schematicSize))
            return configFailed();
    }

    if (hasDefaultDesignFlag && (netlistSize == 0 || netlistHash.isEmpty()))
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_checkPrefix) + "detected empty device!");
        for (juce::uint16 slot = 0; slot < ZDSPZorvanPreset::C_maxNumOfSlots; ++slot)
            presetImage->ZclearPreset(slot);
        if (writeCache)
            presetImage->ZwriteToCacheFile();
        ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        sendChanged();
        return false;
    }

    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        identity->devicePresetNameMap.clear();
    }
    if (readCurrentValues && !ZupdateAllDSPValueFromNetwork())
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(c_checkPrefix) + "error reading or applying Current Value from Device!");
        sendChanged();
        return false;
    }
    sendChanged();
    return true;
}

// The netlist read when asked, or when the image does not hold what the device reports (after a
// default reload); false, told as a changed configuration, when it cannot be read.
bool ZTolmarZWPIODeviceProxy::zreadNetlistWhenDiffers(ZTolmarDeviceID& identity, ZTolmarDeviceID* device,
                                                      juce::uint32 netlistSize, const juce::String& netlistHash,
                                                      bool readNetlist, bool writeCache, bool& changed)
{
    if (netlistSize != 0 && netlistHash.isNotEmpty() &&
        (readNetlist || netlistHash != identity.deviceNetlistHash || netlistImage->ZgetHash() != netlistHash))
    {
        // A size over the image's buffer is refused, never cut.
        if (netlistSize > netlistImage->ZgetTotalSize() ||
            !ZTolmarFamily::Zservice()->files.ZreadDeviceNetlist(device, netlistImage->ZgetBuffer(), netlistSize))
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_checkPrefix) + "error reading Netlist Data from Device!");
            ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
            return false;
        }
        netlistImage->ZUpdateCacheFromBuffer(netlistSize);
        netlistImage->ZgenerateHash();
        if (writeCache)
        {
            identity.deviceNetlistSize = netlistSize;
            changed = true;
            if (!netlistImage->ZwriteToCacheFile())
                ZLogger::Zlog(ZLOG_ERROR, juce::String(c_checkPrefix) + "error writing Netlist to cache file!");
        }
    }
    return true;
}

bool ZTolmarZWPIODeviceProxy::zreloadDefaultNetlistSchematic()
{
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_reloadPrefix) + "Invalid Device ID object");
        return false;
    }
    progressStepsDone = 0;
    localOperationInProgress = true;
    const bool loaded =
        ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(identityCopy.get(), TOLMAR_CMD_RUN, "/Dev/NetlistInit",
                                                                 "1") &&
        ZTolmarFamily::Zservice()->control.ZsetDeviceConfigInfo(identityCopy.get(), {}, c_blankHash, 0, c_blankHash,
                                                                0) &&
        ZTolmarFamily::Zservice()->files.ZloadDeviceNetlist(identityCopy.get(), defaultNetlist->ZgetBuffer(),
                                                            defaultNetlistSize) &&
        ZTolmarFamily::Zservice()->control.ZsetDeviceConfigInfo(identityCopy.get(), {}, defaultNetlistHash,
                                                                defaultNetlistSize, defaultSchematicHash,
                                                                defaultSchematicSize);
    if (!loaded)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_reloadPrefix) + "error updating device Netlist!");
        localOperationInProgress = false;
        return false;
    }
    identity->ZsetDeviceNetlistHash(defaultNetlistHash);
    identity->deviceNetlistSize = defaultNetlistSize;
    ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
    const bool ran = ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(identityCopy.get(), TOLMAR_CMD_RUN,
                                                                              "/Dev/NetlistRun", "1");
    localOperationInProgress = false;
    if (!ran)
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_reloadPrefix) + "error issuing netlist run command to device!");
    return ran;
}

// ---- design load ----

bool ZTolmarZWPIODeviceProxy::zloadDeviceNetlistPresetSchematic(const DesignLoadValues& design, bool force)
{
    std::lock_guard<std::recursive_mutex> lock(operationLock);
    return zloadDesignWithoutPresets(design, force);
}

bool ZTolmarZWPIODeviceProxy::zloadDesignWithoutPresets(const DesignLoadValues& design, bool force)
{
    if (design.netlist == nullptr || design.preset == nullptr || design.schematic == nullptr ||
        design.config == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "Null netlist, preset, schematic or config passed in!");
        return false;
    }
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "Invalid Device ID object");
        return false;
    }
    auto& netlist = *design.netlist;
    auto& schematic = *design.schematic;
    auto& config = *design.config;
    const juce::uint32 netlistSize = netlist.ZgetFilledSize();
    const juce::String netlistHash = netlist.ZgetHash().isNotEmpty() ? netlist.ZgetHash() : netlist.ZgenerateHash();
    const juce::uint32 schematicSize = schematic.ZgetBufferSize();
    const juce::String schematicHash =
        schematic.ZgetHash().isNotEmpty() ? schematic.ZgetHash() : schematic.ZgenerateHash();
    juce::String projectID = schematic.ZgetProjectID();

    bool loadNetlist = true;
    if (!force && !zreadWhetherNetlistDiffers(identityCopy.get(), projectID, netlistHash, loadNetlist))
        return false;

    static const juce::uint8 noConfig[2] = {0, 0};
    const juce::uint16 configCount = config.ZgetNumOfConfig();
    const juce::uint8* configData = configCount != 0 ? config.ZgetBuffer() : noConfig;
    const juce::uint32 configLength = configCount != 0 ? config.ZgetBufferSize() : 2;

    ZsetLocalOperationSteps(loadNetlist ? 3 : 1);
    progressStepsDone = 0;
    localOperationInProgress = true;
    auto fail = [this](const char* message)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + message);
        localOperationInProgress = false;
        return false;
    };

    if (loadNetlist &&
        (!ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(identityCopy.get(), TOLMAR_CMD_RUN,
                                                                   "/Dev/NetlistInit", "1") ||
         !ZTolmarFamily::Zservice()->control.ZsetDeviceConfigInfo(identityCopy.get(), {}, c_blankHash, 0, c_blankHash,
                                                                  0) ||
         !ZTolmarFamily::Zservice()->files.ZloadDeviceNetlist(identityCopy.get(), netlist.ZgetBuffer(), netlistSize) ||
         !ZTolmarFamily::Zservice()->control.ZsetDeviceConfigInfo(identityCopy.get(), projectID, netlistHash,
                                                                  netlistSize, schematicHash, schematicSize)))
        return fail("error updating device Netlist!");

    bool thirdParty = false;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        thirdParty = identity->device3rdPartyControl;
    }
    if (thirdParty && configLength > 0 &&
        !ZTolmarFamily::Zservice()->files.ZloadDevice3rdPartyConfig(identityCopy.get(), configData, configLength))
        return fail("error updating device 3rd Party Config!");

    if (!zcheckDSPDeviceOnlineAction(loadNetlist, false, false) || netlistImage->ZgetHash() != netlistHash)
        return fail("Netlist verification error");
    if (thirdParty && !zverifyThirdPartyConfig(identityCopy.get(), config))
        return fail("3rd party config verification error!");
    if (!netlistImage->ZwriteToCacheFile() || !thirdPartyImage->ZwriteToCacheFile())
        return fail("error saving netlist, preset or 3rd party config to cache file!");

    identity->ZsetDeviceNetlistHash(netlistHash);
    identity->deviceNetlistSize = netlistSize;
    ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
    localOperationInProgress = false;

    return znameAndStartLoadedDesign(identityCopy.get(), design.deviceName, loadNetlist);
}

// Whether the device holds another netlist than the one to load; false when its info cannot be read.
bool ZTolmarZWPIODeviceProxy::zreadWhetherNetlistDiffers(ZTolmarDeviceID* device, juce::String& projectID,
                                                         const juce::String& netlistHash, bool& differs)
{
    juce::String deviceNetlistHash, deviceSchematicHash;
    juce::uint32 deviceNetlistSize = 0, deviceSchematicSize = 0;
    if (!ZTolmarFamily::Zservice()->files.ZreadDeviceConfigInfo(device, projectID, deviceNetlistHash, deviceNetlistSize,
                                                                deviceSchematicHash, deviceSchematicSize))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error reading Netlist or Schematic info!");
        return false;
    }
    if (deviceNetlistHash == netlistHash)
    {
        ZLogger::Zlog(ZLOG_INFO, juce::String(c_loadPrefix) + "No need to load same netlist to device. Return.");
        differs = false;
    }
    return true;
}

// The device named, its netlist run when one was loaded, its current values read back.
bool ZTolmarZWPIODeviceProxy::znameAndStartLoadedDesign(ZTolmarDeviceID* device, const juce::String& deviceName,
                                                        bool netlistLoaded)
{
    if (!ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(device, TOLMAR_CMD_SETSTR, "/Dev/Name", deviceName))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error setting device name!");
        return false;
    }
    ZadoptDeviceName(deviceName);
    if (netlistLoaded &&
        !ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(device, TOLMAR_CMD_RUN, "/Dev/NetlistRun", "1"))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error issuing netlist run command to device!");
        return false;
    }
    if (!ZupdateAllDSPValueFromNetwork())
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error reading back current value from device!");
        return false;
    }
    ZsetReadyStatus(Z_DEVICE_READY);
    return true;
}
