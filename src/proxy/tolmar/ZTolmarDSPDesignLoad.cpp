// The Tolmar DSP proxy's design load: sends what differs from what the processor holds,
// brings its files and options in line, verifies by reading back, and stores what it verified.
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

#include "core/ZDeviceFiles.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/ZDSPDesignImages.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <limits>
#include "proxy/tolmar/ZTolmarFamily.h"

namespace
{
const char* const c_loadPrefix = "ZTolmarDSPDeviceProxy->zloadDeviceNetlistPresetSchematic: ";
constexpr int c_labelLoadingPreset = 261;
constexpr int c_labelLoadingGroupList = 697;
// The load's steps as a person reads them.
constexpr int c_labelReadingCurrentValue = 256;
constexpr int c_labelLoadingNetlist = 257;
constexpr int c_labelReadingNetlist = 258;
constexpr int c_labelLoadingSchematic = 259;
constexpr int c_labelLoadingConfig = 263;
constexpr int c_labelReadingConfig = 264;
constexpr int c_labelLoadingFile = 281;
constexpr int c_labelLoading3rdPartyConfig = 489;
constexpr int c_literalNamingDevice = 594;
constexpr int c_literalStartingDesign = 595;
constexpr int c_presetCount = (int) ZDSPZorvanPreset::C_maxNumOfSlots;

juce::File zdataFile(const juce::String& name)
{
    return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile(name);
}

// The file's bytes in place of what data held (loading appends).
bool zreadWhole(const juce::File& file, juce::MemoryBlock& data)
{
    data.reset();
    return file.existsAsFile() && file.loadFileAsData(data);
}
} // namespace

void ZTolmarDSPDeviceProxy::zsetLoadFailed(const char* message)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + message);
    localOperationInProgress = false;
}

bool ZTolmarDSPDeviceProxy::zverifyThirdPartyConfig(ZTolmarDeviceID* identity,
                                                    const ZDSPZorvan3rdPartyControlConfig& config)
{
    if (!ZTolmarFamily::Zservice()->files.ZreadDevice3rdPartyConfig(identity, thirdPartyImage->ZgetBuffer(),
                                                                    thirdPartyImage->ZgetBufferSize()))
        return false;
    const auto* read = thirdPartyImage->ZgetBuffer();
    const juce::uint16 configCount = config.ZgetNumOfConfig();
    const juce::uint16 readCount = (juce::uint16)((read[0] << 8) | read[1]);
    return readCount == configCount &&
           (configCount == 0 || config.ZgenerateHash(config.ZgetBuffer(), (int) config.ZgetBufferSize()) ==
                                    thirdPartyImage->ZgenerateHash(read, (int) thirdPartyImage->ZgetBufferSize()));
}

bool ZTolmarDSPDeviceProxy::zloadDeviceNetlistPresetSchematic(const DesignLoadValues& design, bool force)
{
    std::lock_guard<std::recursive_mutex> lock(operationLock);
    return zloadDesign(design, force);
}

bool ZTolmarDSPDeviceProxy::zloadDesign(const DesignLoadValues& design, bool force)
{
    if (design.netlist == nullptr || design.preset == nullptr || design.schematic == nullptr ||
        design.config == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "Null netlist, preset, schematic or config passed in!");
        return false;
    }
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr || identityCopy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "Invalid Device ID object");
        return false;
    }
    auto& netlist = *design.netlist;
    auto& schematic = *design.schematic;
    auto& preset = *design.preset;
    auto& config = *design.config;
    auto* tolmarNetlist = dynamic_cast<ZDSPTolmarNetlist*>(&netlist);

    const juce::uint32 netlistSize = netlist.ZgetFilledSize();
    const juce::String netlistHash = netlist.ZgetHash().isNotEmpty() ? netlist.ZgetHash() : netlist.ZgenerateHash();
    const juce::uint32 schematicSize = schematic.ZgetBufferSize();
    const juce::String schematicHash =
        schematic.ZgetHash().isNotEmpty() ? schematic.ZgetHash() : schematic.ZgenerateHash();
    juce::String projectID = schematic.ZgetProjectID();

    // Step 3: what the device holds.
    bool loadNeeded = true;
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelReadingConfig));
    if (!force)
    {
        juce::String deviceNetlistHash, deviceSchematicHash;
        juce::uint32 deviceNetlistSize = 0, deviceSchematicSize = 0;
        if (!ZTolmarFamily::Zservice()->files.ZreadDeviceConfigInfo(identityCopy.get(), projectID, deviceNetlistHash,
                                                                    deviceNetlistSize, deviceSchematicHash,
                                                                    deviceSchematicSize))
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error reading Netlist or Schematic info!");
            return false;
        }
        if (deviceNetlistHash == netlistHash && deviceSchematicSize == schematicSize &&
            deviceSchematicHash == schematicHash)
        {
            ZLogger::Zlog(ZLOG_INFO, juce::String(c_loadPrefix) + "No need to load same netlist to device. Return.");
            loadNeeded = false;
        }
    }

    // Steps 4 and 5: presets to send and to remove.
    juce::Array<int> toSend;
    juce::Array<juce::uint16> toRemove;
    for (int slot = 0; slot < c_presetCount; ++slot)
    {
        const auto id = (juce::uint16) slot;
        preset.ZgenerateHash(id);
        if (preset.ZhasPreset(id))
        {
            if (preset.ZgetHash(id) != presetImage->ZgetHash(id))
                toSend.add(slot);
        }
        else if (presetImage->ZgetHash(id).isNotEmpty())
            toRemove.add(id);
    }
    const bool presetsDiffer = !toSend.isEmpty() || !toRemove.isEmpty();

    // Step 6: third-party data.
    static const juce::uint8 noConfig[2] = {0, 0};
    const juce::uint16 configCount = config.ZgetNumOfConfig();
    const juce::uint8* configData = configCount != 0 ? config.ZgetBuffer() : noConfig;
    const juce::uint32 configLength = configCount != 0 ? config.ZgetBufferSize() : 2;

    // Step 7: progress.
    ZsetLocalOperationSteps((presetsDiffer ? 2 * toSend.size() : 0) + (loadNeeded ? 4 : 0) + 3);
    localOperationInProgress = true;

    // Step 8: netlist and schematic.
    if (loadNeeded)
    {
        ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingNetlist));
        bool sent =
            ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(identityCopy.get(), TOLMAR_CMD_RUN,
                                                                     "/Dev/NetlistInit", "1") &&
            ZTolmarFamily::Zservice()->control.ZsetDeviceConfigInfo(identityCopy.get(), {}, {}, 0, {}, 0) &&
            ZTolmarFamily::Zservice()->files.ZloadDeviceNetlist(identityCopy.get(), netlist.ZgetBuffer(), netlistSize);
        if (sent)
        {
            ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingSchematic));
            sent = ZTolmarFamily::Zservice()->files.ZloadDeviceSchematic(identityCopy.get(), schematic.ZgetBuffer(),
                                                                         schematicSize);
        }
        if (sent)
        {
            ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingConfig));
            sent = ZTolmarFamily::Zservice()->control.ZsetDeviceConfigInfo(identityCopy.get(), projectID, netlistHash,
                                                                           netlistSize, schematicHash, schematicSize);
        }
        if (!sent)
        {
            zsetLoadFailed("error updating device Netlist/Schematic!");
            return false;
        }
        if (tolmarNetlist != nullptr && tolmarNetlist->ZgetCardConfigCount() > 0 &&
            !ZTolmarFamily::Zservice()->files.ZloadDeviceCardConfigInfo(identityCopy.get(),
                                                                        tolmarNetlist->ZgetCardConfigData(),
                                                                        4 * tolmarNetlist->ZgetCardConfigCount()))
        {
            zsetLoadFailed("error loading card config to device");
            return false;
        }
    }

    // Step 9: presets.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingPreset));
    for (const int slot : toSend)
    {
        juce::uint32 size = 0;
        const unsigned char* data = preset.ZgetFilledPresetBuffer((juce::uint16) slot, size);
        zreportProgress(true, false, c_labelLoadingPreset, 0.0);
        if (data == nullptr || size == 0 ||
            !ZTolmarFamily::Zservice()->control.ZsendTCPBinaryCommand(identityCopy.get(), TOLMAR_CMD_UPLOAD,
                                                                      "/Dev/Preset/" + juce::String(slot + 1), data,
                                                                      (juce::int32) size))
        {
            zsetLoadFailed(("error loading preset data for Preset ID:" + juce::String(slot)).toRawUTF8());
            return false;
        }
        zreportProgress(false, true, c_labelLoadingPreset, 1.0);
    }
    if (!toRemove.isEmpty() && !ZTolmarFamily::Zservice()->control.ZremoveDevicePreset(identityCopy.get(), toRemove))
    {
        zsetLoadFailed("error deleting old preset data");
        return false;
    }

    // Step 10: third-party configuration.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoading3rdPartyConfig));
    if (!ZTolmarFamily::Zservice()->files.ZloadDevice3rdPartyConfig(identityCopy.get(), configData, configLength))
    {
        zsetLoadFailed("error updating device 3rd Party Config!");
        return false;
    }

    // Step 11: network GPIO tables.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingFile));
    if (tolmarNetlist != nullptr)
    {
        if (tolmarNetlist->ZgetNetworkLogicConfigSize() > 0 &&
            !ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(), "/root/data/NetworkLogicConfig.xml",
                                                              tolmarNetlist->ZgetNetworkLogicConfig(),
                                                              tolmarNetlist->ZgetNetworkLogicConfigSize()))
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error uploading Logic network config buffer");
        if (tolmarNetlist->ZgetNetworkControlConfigSize() > 0 &&
            !ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(), "/root/data/NetworkVoltageConfig.xml",
                                                              tolmarNetlist->ZgetNetworkControlConfig(),
                                                              tolmarNetlist->ZgetNetworkControlConfigSize()))
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error uploading Voltage network config buffer");
    }

    // Step 12: project group list.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingGroupList));
    const auto& groups = schematic.ZgetProjectGroupID();
    if (groups.isEmpty())
    {
        zsetLoadFailed("error updating empty device group ID!");
        return false;
    }
    {
        const int count = juce::jmin(groups.size(), C_maxProjectGroupIDs);
        juce::MemoryBlock list((size_t) count * 8, true);
        auto* bytes = (juce::uint8*) list.getData();
        for (int i = 0; i < count; ++i)
            for (int b = 0; b < 8; ++b)
                bytes[i * 8 + b] = (juce::uint8)(((juce::uint64) groups[i]) >> (56 - 8 * b));
        zreportProgress(true, false, c_labelLoadingGroupList, 0.0);
        if (!ZTolmarFamily::Zservice()->control.ZsendTCPBinaryCommand(identityCopy.get(), TOLMAR_CMD_PROJECTGROUP,
                                                                      "/Dev/GroupID", bytes,
                                                                      (juce::int32) list.getSize()))
        {
            zsetLoadFailed("error updating device group ID!");
            return false;
        }
        zreportProgress(false, true, c_labelLoadingGroupList, 1.0);
    }

    const bool schedulerOn =
        tolmarNetlist != nullptr && tolmarNetlist->ZgetOptionByte(ZDSPTolmarNetlist::C_scheduleOptionIndex) != 0;
    const bool controllerOn =
        tolmarNetlist != nullptr && tolmarNetlist->ZgetOptionByte(ZDSPTolmarNetlist::C_controllerOptionIndex) != 0;

    // Steps 13 and 14: scheduler and controller files.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingFile));
    juce::MemoryBlock fileData;
    if (schedulerOn && zreadWhole(zdataFile("systemScheduler.conf"), fileData) &&
        !ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(), "/root/data/scheduler.conf",
                                                          (const juce::uint8*) fileData.getData(),
                                                          (juce::uint32) fileData.getSize()))
    {
        zsetLoadFailed("error loading scheduler config file");
        return false;
    }
    if (controllerOn && zreadWhole(zdataFile("ProjectControlSchematic.xml"), fileData) &&
        !ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(), "/root/data/ProjectControlSchematic.xml",
                                                          (const juce::uint8*) fileData.getData(),
                                                          (juce::uint32) fileData.getSize()))
    {
        zsetLoadFailed("error loading controller config file");
        return false;
    }

    // Step 15: generic-protocol definition.
    if (tolmarNetlist != nullptr && tolmarNetlist->ZgetGenericProtocolBufferSize() > 0)
    {
        if (!ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(),
                                                              "/root/data/CustomGenericProtocolConf.xml",
                                                              tolmarNetlist->ZgetGenericProtocolBuffer(),
                                                              tolmarNetlist->ZgetGenericProtocolBufferSize()))
        {
            localOperationInProgress = false;
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDSPDeviceProxy::zloadDeviceNetlistPresetSchematic error updating device "
                                      "generic protocol definition!");
            return false;
        }
    }
    else if (!ZTolmarFamily::Zservice()->files.ZdeleteDeviceFile(identityCopy.get(),
                                                                 "/root/data/CustomGenericProtocolConf.xml"))
    {
        zsetLoadFailed("error deleting device generic protocol definition!");
        return false;
    }

    // Step 16: the cached files of the Lua drivers the design uses; a driver not cached here is left out.
    if (tolmarNetlist != nullptr && tolmarNetlist->ZgetLuaDriverList().isNotEmpty())
    {
        juce::StringArray tokens;
        tokens.addTokens(tolmarNetlist->ZgetLuaDriverList(), " \n\r\t", "");
        for (const auto& token : tokens)
        {
            // Digits only: the ID becomes part of a device path.
            const juce::int64 id = token.getLargeIntValue();
            if (token.isEmpty() || !token.containsOnly("0123456789") || token.length() > 10 || id <= 0 ||
                id > (juce::int64) std::numeric_limits<juce::uint32>::max())
                continue;
            const auto driver = (juce::uint32) id;
            if (!zreadWhole(juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(driver)),
                            fileData) ||
                fileData.getSize() == 0)
                continue;
            if (!ZTolmarFamily::Zservice()->files.ZloadDeviceFile(
                    identityCopy.get(),
                    "/root/data/LuaDriverCache/" + ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(driver),
                    (const juce::uint8*) fileData.getData(), (juce::uint32) fileData.getSize()))
            {
                // A device without the driver its design uses does not hold the design.
                zsetLoadFailed("error updating Lua device driver definition!");
                return false;
            }
        }
    }

    // Step 17: options.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingConfig));
    if (!ZTolmarFamily::Zservice()->control.ZsendTCPCommand(identityCopy.get(), "/Dev/Scheduler/Enable",
                                                            schedulerOn ? "1" : "0") ||
        !ZTolmarFamily::Zservice()->control.ZsendTCPCommand(identityCopy.get(), "/Dev/Controller/Enable",
                                                            controllerOn ? "1" : "0"))
    {
        zsetLoadFailed("Device option setup error");
        return false;
    }

    // Step 18: project backup.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingFile));
    const juce::File backup = zdataFile("TempProjectXML.zip");
    if (schedulerOn && design.backupMarker.isNotEmpty() && backup.existsAsFile())
    {
        if (ZUtility::ZgenerateFileHashCode(backup) != identityCopy->deviceProjectHash &&
            (!zreadWhole(backup, fileData) ||
             !ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(), C_projectBackupFileName,
                                                               (const juce::uint8*) fileData.getData(),
                                                               (juce::uint32) fileData.getSize())))
        {
            zsetLoadFailed("error loading project backup file");
            return false;
        }
    }
    else if (projectBackupFlag.load())
        ZTolmarFamily::Zservice()->files.ZdeleteDeviceFile(identityCopy.get(), C_projectBackupFileName);

    // Step 19: touch-panel configuration.
    const juce::File touch = ZDeviceFiles::ZgetDeviceTemporaryFile(identityCopy->deviceID, "ZTouchConfig.xml");
    if (design.loadTouchConfig)
    {
        if (touch.existsAsFile() && ZUtility::ZgenerateFileHashCode(touch) != identityCopy->deviceZtouchConfigHash &&
            (!zreadWhole(touch, fileData) ||
             !ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(), C_ztouchConfigFileName,
                                                               (const juce::uint8*) fileData.getData(),
                                                               (juce::uint32) fileData.getSize())))
        {
            zsetLoadFailed("error loading touch panel config file");
            return false;
        }
    }
    else if (touchConfigFlag.load())
        ZTolmarFamily::Zservice()->files.ZdeleteDeviceFile(identityCopy.get(), C_ztouchConfigFileName);

    // Step 20: verification (no other read of this proxy runs while the load holds it).
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelReadingNetlist));
    bool verified = zcheckDSPDeviceOnlineAction(loadNeeded, false, false);
    if (verified)
        verified = netlistImage->ZgetHash() == netlistHash && schematicImage->ZgenerateHash() == schematicHash;
    if (!verified)
    {
        zsetLoadFailed("Netlist verification error");
        return false;
    }
    if (const int slot = ZDSPDesignImages::ZfindFirstPresetMismatch(preset, *presetImage, c_presetCount); slot >= 0)
    {
        zsetLoadFailed(("Preset:" + juce::String(slot) + " verification error!").toRawUTF8());
        return false;
    }
    if (!zverifyThirdPartyConfig(identityCopy.get(), config))
    {
        zsetLoadFailed("3rd party config verification error!");
        return false;
    }

    // Step 21: cache files.
    schematicImage->ZsetDeviceID(identityCopy->deviceID, projectID, schematic.ZgetPowerOnPreset());
    schematicImage->ZsetProjectGroupID(schematic.ZgetProjectGroupID());
    if (!ZDSPDesignImages::ZwriteCacheFiles(*netlistImage, *schematicImage, *presetImage, *thirdPartyImage))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) +
                                      "error saving netlist, schematic, preset or 3rd party config to cache file!");
        return false;
    }

    // Step 22: identity, under its lock (reports copy it on the service threads meanwhile).
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        identity->ZsetDeviceNetlistHash(netlistImage->ZgetHash());
        identity->deviceNetlistSize = netlistSize;
        identity->ZsetDeviceSchematicHash(schematicImage->ZgetHash());
        identity->deviceSchematicSize = schematicImage->ZgetBufferSize();
    }
    ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);

    // Steps 23 to 25: power-on preset, name, run.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingConfig));
    if (!ZTolmarFamily::Zservice()->control.ZsendDevicePowerOnPresetRequest(identityCopy.get(),
                                                                            schematic.ZgetPowerOnPreset()))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error setting device power on preset!");
        return false;
    }
    ZsetLoadStep(ZLiteral::ZgetLiteral(c_literalNamingDevice));
    if (!ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(identityCopy.get(), TOLMAR_CMD_SETSTR, "/Dev/Name",
                                                                  design.deviceName))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error setting device name!");
        return false;
    }
    ZadoptDeviceName(design.deviceName);
    ZsetLoadStep(ZLiteral::ZgetLiteral(c_literalStartingDesign));
    if (loadNeeded && !ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(identityCopy.get(), TOLMAR_CMD_RUN,
                                                                                "/Dev/NetlistRun", "1"))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error issuing netlist run command to device!");
        return false;
    }

    // Step 26: a device reached over a wide-area network gets its update connection anew.
    bool remote = false;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        remote = identity->deviceWanBased;
    }
    if (remote)
    {
        ZTolmarFamily::Zservice()->control.ZdisconnectRemoteDevice(identityCopy.get(), false);
        if (!ZTolmarFamily::Zservice()->control.ZreconnectRemoteDeviceUpdateConnection(identityCopy.get()))
        {
            zsetLoadFailed("error reconnecting device update connection!");
            return false;
        }
    }

    // Step 27: the current values.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelReadingCurrentValue));
    if (!ZupdateAllDSPValueFromNetwork())
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error reading back current value from device!");
        return false;
    }
    return true;
}
