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
// What a design without third-party controls sends: a count of none.
const juce::uint8 c_noConfig[2] = {0, 0};

juce::File zdataFile(const juce::String& name)
{
    return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile(name);
}

// The file's bytes in place of what data held (loading appends).
bool zreadWhole(const juce::File& file, juce::MemoryBlock& data)
{
    // Callers reuse one block for several files, so without the reset a second file would be sent
    // with the first in front of it. After a false result the old bytes are gone too.
    data.reset();
    return file.existsAsFile() && file.loadFileAsData(data);
}
} // namespace

// Used for failures after zplanDesignLoad has raised localOperationInProgress, which is lowered
// again here. The message is copied into a string at once, so callers may pass the text of a
// temporary.
void ZTolmarDSPDeviceProxy::zsetLoadFailed(const char* message)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + message);
    localOperationInProgress = false;
}

// Reads the configuration back into thirdPartyImage, replacing what it held. zverifyAndStoreDesign
// later writes that same image to the cache, so this check must come before the cache files.
bool ZTolmarDSPDeviceProxy::zverifyThirdPartyConfig(ZTolmarDeviceID* identity,
                                                    const ZDSPZorvan3rdPartyControlConfig& config)
{
    if (!ZTolmarFamily::Zservice()->files.ZreadDevice3rdPartyConfig(identity, thirdPartyImage->ZgetBuffer(),
                                                                    thirdPartyImage->ZgetBufferSize()))
        return false;
    const auto* read = thirdPartyImage->ZgetBuffer();
    const juce::uint16 configCount = config.ZgetNumOfConfig();
    // The count is stored high byte first: bytes 01 02 read as 258.
    const juce::uint16 readCount = (juce::uint16)((read[0] << 8) | read[1]);
    // With no configuration on either side the equal counts are enough; the hashes are compared
    // only when there is something to hash.
    return readCount == configCount &&
           (configCount == 0 || config.ZgenerateHash(config.ZgetBuffer(), (int) config.ZgetBufferSize()) ==
                                    thirdPartyImage->ZgenerateHash(read, (int) thirdPartyImage->ZgetBufferSize()));
}

bool ZTolmarDSPDeviceProxy::zloadDeviceNetlistPresetSchematic(const DesignLoadValues& design, bool force)
{
    // Held for the whole load, network traffic included. The mutex is recursive, so methods called
    // from here on the same thread may lock it again.
    std::lock_guard<std::recursive_mutex> lock(operationLock);
    return zloadDesign(design, force);
}

// What one design load sends, worked out before anything is sent.
struct ZTolmarDSPDeviceProxy::DesignLoad
{
    const DesignLoadValues& design;
    ZTolmarDeviceID& identity;                     // the proxy's own, written under its lock at the end
    std::unique_ptr<ZTolmarDeviceID> identityCopy; // what the requests are sent with
    // Null when the netlist is of another type; the card slots, network tables and Lua drivers are
    // then skipped and both options count as off.
    ZDSPTolmarNetlist* tolmarNetlist = nullptr;
    juce::uint32 netlistSize = 0;
    juce::String netlistHash;
    juce::uint32 schematicSize = 0;
    juce::String schematicHash;
    juce::String projectID;
    // Stays true in a forced load. When false, the netlist and schematic are not sent and the run
    // command is left out, while presets, files and options are still handled.
    bool loadNeeded = true;
    // Zero-based preset slots; only the device path counts from one.
    juce::Array<int> toSend;
    juce::Array<juce::uint16> toRemove;
    // Points into the design's configuration or at c_noConfig, and is not owned here.
    const juce::uint8* configData = nullptr;
    juce::uint32 configLength = 0;
    bool schedulerOn = false;
    bool controllerOn = false;
};

bool ZTolmarDSPDeviceProxy::zloadDesign(const DesignLoadValues& design, bool force)
{
    // Refused before anything is sent, so the steps below can dereference all four without a
    // check.
    if (design.netlist == nullptr || design.preset == nullptr || design.schematic == nullptr ||
        design.config == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "Null netlist, preset, schematic or config passed in!");
        return false;
    }
    auto* identity = ZgetTolmarDeviceID();
    auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr || identityCopy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "Invalid Device ID object");
        return false;
    }
    DesignLoad load{design, *identity, std::move(identityCopy)};
    // The chain stops at the first step that returns false, and what was sent by then is not taken
    // back. The order matters: the plan fills the fields the other steps use, the read-back must
    // follow all sending, and the design is started only after it has been verified and stored.
    return zplanDesignLoad(load, force) && zloadNetlistAndSchematic(load) && zloadPresets(load) &&
           zloadConfigTablesAndGroups(load) && zloadDesignFiles(load) && zloadOptionsAndExtraFiles(load) &&
           zverifyAndStoreDesign(load) && zstartLoadedDesign(load);
}

// Steps 3 to 7: what the device holds, the presets to send and to remove, the third-party data
// and the progress steps.
bool ZTolmarDSPDeviceProxy::zplanDesignLoad(DesignLoad& load, bool force)
{
    auto& netlist = *load.design.netlist;
    auto& schematic = *load.design.schematic;
    auto& preset = *load.design.preset;
    auto& config = *load.design.config;
    load.tolmarNetlist = dynamic_cast<ZDSPTolmarNetlist*>(&netlist);

    load.netlistSize = netlist.ZgetFilledSize();
    // A hash the image already carries is used as it is; it is computed only when there is none.
    load.netlistHash = netlist.ZgetHash().isNotEmpty() ? netlist.ZgetHash() : netlist.ZgenerateHash();
    load.schematicSize = schematic.ZgetBufferSize();
    load.schematicHash = schematic.ZgetHash().isNotEmpty() ? schematic.ZgetHash() : schematic.ZgenerateHash();
    load.projectID = schematic.ZgetProjectID();

    // Step 3: what the device holds.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelReadingConfig));
    // Forcing skips only this comparison. Presets are still picked by difference below, so a
    // forced load does not resend those that match.
    if (!force)
    {
        juce::String deviceNetlistHash, deviceSchematicHash;
        juce::uint32 deviceNetlistSize = 0, deviceSchematicSize = 0;
        if (!ZTolmarFamily::Zservice()->files.ZreadDeviceConfigInfo(load.identityCopy.get(), load.projectID,
                                                                    deviceNetlistHash, deviceNetlistSize,
                                                                    deviceSchematicHash, deviceSchematicSize))
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error reading Netlist or Schematic info!");
            return false;
        }
        // All three must agree. A device with the right netlist but another schematic gets both
        // again, since they are sent together.
        if (deviceNetlistHash == load.netlistHash && deviceSchematicSize == load.schematicSize &&
            deviceSchematicHash == load.schematicHash)
        {
            ZLogger::Zlog(ZLOG_INFO, juce::String(c_loadPrefix) + "No need to load same netlist to device. Return.");
            load.loadNeeded = false;
        }
    }

    // Steps 4 and 5: presets to send and to remove.
    for (int slot = 0; slot < c_presetCount; ++slot)
    {
        const auto id = (juce::uint16) slot;
        // The hash is computed anew for each slot, so the comparison does not depend on one left
        // from an earlier state of the preset.
        preset.ZgenerateHash(id);
        // Presets are compared with presetImage, the proxy's own copy, not with a fresh read of
        // the device. A slot the design fills is sent if its hash differs; one it leaves empty is
        // removed if the image has a hash for it; a slot empty in both is left alone.
        if (preset.ZhasPreset(id))
        {
            if (preset.ZgetHash(id) != presetImage->ZgetHash(id))
                load.toSend.add(slot);
        }
        else if (presetImage->ZgetHash(id).isNotEmpty())
            load.toRemove.add(id);
    }
    const bool presetsDiffer = !load.toSend.isEmpty() || !load.toRemove.isEmpty();

    // Step 6: third-party data.
    const juce::uint16 configCount = config.ZgetNumOfConfig();
    // Even a design without third-party controls sends something: two bytes holding a count of
    // zero, which replace the configuration of an earlier design.
    load.configData = configCount != 0 ? config.ZgetBuffer() : c_noConfig;
    load.configLength = configCount != 0 ? config.ZgetBufferSize() : 2;

    load.schedulerOn = load.tolmarNetlist != nullptr &&
                       load.tolmarNetlist->ZgetOptionByte(ZDSPTolmarNetlist::C_scheduleOptionIndex) != 0;
    load.controllerOn = load.tolmarNetlist != nullptr &&
                        load.tolmarNetlist->ZgetOptionByte(ZDSPTolmarNetlist::C_controllerOptionIndex) != 0;

    // Step 7: progress.
    ZsetLocalOperationSteps((presetsDiffer ? 2 * load.toSend.size() : 0) + (load.loadNeeded ? 4 : 0) + 3);
    // Raised last, so the error return above has no flag to lower.
    localOperationInProgress = true;
    return true;
}

// Step 8: netlist, schematic, their configuration record and the card slots, when they differ.
bool ZTolmarDSPDeviceProxy::zloadNetlistAndSchematic(DesignLoad& load)
{
    // Nothing to send is a success, and the chain in zloadDesign goes on with the presets.
    if (!load.loadNeeded)
        return true;
    auto& tolmar = *ZTolmarFamily::Zservice();
    auto* device = load.identityCopy.get();
    auto* tolmarNetlist = load.tolmarNetlist;
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingNetlist));
    // The configuration record is emptied before the first byte of the netlist goes out and filled
    // in again only after netlist and schematic have both arrived. A transfer that breaks off
    // between them therefore leaves no record that a later plan could take for a complete design.
    bool sent = tolmar.control.ZsendTCPStringCommand(device, TOLMAR_CMD_RUN, "/Dev/NetlistInit", "1") &&
                tolmar.control.ZsetDeviceConfigInfo(device, {}, {}, 0, {}, 0) &&
                tolmar.files.ZloadDeviceNetlist(device, load.design.netlist->ZgetBuffer(), load.netlistSize);
    if (sent)
    {
        ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingSchematic));
        sent = tolmar.files.ZloadDeviceSchematic(device, load.design.schematic->ZgetBuffer(), load.schematicSize);
    }
    if (sent)
    {
        ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingConfig));
        sent = tolmar.control.ZsetDeviceConfigInfo(device, load.projectID, load.netlistHash, load.netlistSize,
                                                   load.schematicHash, load.schematicSize);
    }
    if (!sent)
    {
        zsetLoadFailed("error updating device Netlist/Schematic!");
        return false;
    }
    // Each card entry takes four bytes, so three entries are sent as 12. A design without entries
    // sends nothing.
    if (tolmarNetlist != nullptr && tolmarNetlist->ZgetCardConfigCount() > 0 &&
        !tolmar.files.ZloadDeviceCardConfigInfo(device, tolmarNetlist->ZgetCardConfigData(),
                                                4 * tolmarNetlist->ZgetCardConfigCount()))
    {
        zsetLoadFailed("error loading card config to device");
        return false;
    }
    return true;
}

// Step 9: the presets that differ sent, those the design no longer has removed.
bool ZTolmarDSPDeviceProxy::zloadPresets(DesignLoad& load)
{
    auto& tolmar = *ZTolmarFamily::Zservice();
    auto* device = load.identityCopy.get();
    auto& preset = *load.design.preset;
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingPreset));
    for (const int slot : load.toSend)
    {
        juce::uint32 size = 0;
        const unsigned char* data = preset.ZgetFilledPresetBuffer((juce::uint16) slot, size);
        zreportProgress(true, false, c_labelLoadingPreset, 0.0);
        // A slot was put on the list because the design has a preset for it, so an empty buffer
        // here is treated as an error and not skipped. The path counts from one: slot 0 goes to
        // /Dev/Preset/1, while the error text below names slot 0.
        if (data == nullptr || size == 0 ||
            !tolmar.control.ZsendTCPBinaryCommand(device, TOLMAR_CMD_UPLOAD, "/Dev/Preset/" + juce::String(slot + 1),
                                                  data, (juce::int32) size))
        {
            zsetLoadFailed(("error loading preset data for Preset ID:" + juce::String(slot)).toRawUTF8());
            return false;
        }
        zreportProgress(false, true, c_labelLoadingPreset, 1.0);
    }
    // All removals go in one request, and an empty list sends none.
    if (!load.toRemove.isEmpty() && !tolmar.control.ZremoveDevicePreset(device, load.toRemove))
    {
        zsetLoadFailed("error deleting old preset data");
        return false;
    }
    return true;
}

// Steps 10 to 12: third-party configuration, network GPIO tables, project group list.
bool ZTolmarDSPDeviceProxy::zloadConfigTablesAndGroups(DesignLoad& load)
{
    auto& tolmar = *ZTolmarFamily::Zservice();
    auto* device = load.identityCopy.get();
    auto* tolmarNetlist = load.tolmarNetlist;

    // Step 10: third-party configuration.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoading3rdPartyConfig));
    if (!tolmar.files.ZloadDevice3rdPartyConfig(device, load.configData, load.configLength))
    {
        zsetLoadFailed("error updating device 3rd Party Config!");
        return false;
    }

    // Step 11: network GPIO tables.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingFile));
    if (tolmarNetlist != nullptr)
    {
        // A failed upload of either network table is only logged and the load goes on, unlike the
        // third-party configuration above, which stops it.
        if (tolmarNetlist->ZgetNetworkLogicConfigSize() > 0 &&
            !tolmar.files.ZloadDeviceFile(device, "/root/data/NetworkLogicConfig.xml",
                                          tolmarNetlist->ZgetNetworkLogicConfig(),
                                          tolmarNetlist->ZgetNetworkLogicConfigSize()))
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error uploading Logic network config buffer");
        if (tolmarNetlist->ZgetNetworkControlConfigSize() > 0 &&
            !tolmar.files.ZloadDeviceFile(device, "/root/data/NetworkVoltageConfig.xml",
                                          tolmarNetlist->ZgetNetworkControlConfig(),
                                          tolmarNetlist->ZgetNetworkControlConfigSize()))
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error uploading Voltage network config buffer");
    }

    // Step 12: project group list.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingGroupList));
    const auto& groups = load.design.schematic->ZgetProjectGroupID();
    // At least one group ID is required; an empty list ends the load before the request is built.
    if (groups.isEmpty())
    {
        zsetLoadFailed("error updating empty device group ID!");
        return false;
    }
    // IDs beyond C_maxProjectGroupIDs are dropped without a message, and the first ones are kept.
    const int count = juce::jmin(groups.size(), C_maxProjectGroupIDs);
    juce::MemoryBlock list((size_t) count * 8, true);
    auto* bytes = (juce::uint8*) list.getData();
    // Each ID becomes eight bytes, highest first: the shift runs from 56 down to 0, so ID 258 is
    // written as 00 00 00 00 00 00 01 02.
    for (int i = 0; i < count; ++i)
        for (int b = 0; b < 8; ++b)
            bytes[i * 8 + b] = (juce::uint8)(((juce::uint64) groups[i]) >> (56 - 8 * b));
    zreportProgress(true, false, c_labelLoadingGroupList, 0.0);
    if (!tolmar.control.ZsendTCPBinaryCommand(device, TOLMAR_CMD_PROJECTGROUP, "/Dev/GroupID", bytes,
                                              (juce::int32) list.getSize()))
    {
        zsetLoadFailed("error updating device group ID!");
        return false;
    }
    zreportProgress(false, true, c_labelLoadingGroupList, 1.0);
    return true;
}

// Steps 13 to 16: scheduler and controller files, the generic-protocol definition, the cached
// files of the Lua drivers the design uses.
bool ZTolmarDSPDeviceProxy::zloadDesignFiles(DesignLoad& load)
{
    auto& tolmar = *ZTolmarFamily::Zservice();
    auto* device = load.identityCopy.get();
    auto* tolmarNetlist = load.tolmarNetlist;

    // Steps 13 and 14: scheduler and controller files.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingFile));
    juce::MemoryBlock fileData;
    // The load fails here only if the file was read and the device did not take it. A scheduler
    // file that is missing or unreadable is passed over, and the controller file below is treated
    // the same way.
    if (load.schedulerOn && zreadWhole(zdataFile("systemScheduler.conf"), fileData) &&
        !tolmar.files.ZloadDeviceFile(device, "/root/data/scheduler.conf", (const juce::uint8*) fileData.getData(),
                                      (juce::uint32) fileData.getSize()))
    {
        zsetLoadFailed("error loading scheduler config file");
        return false;
    }
    if (load.controllerOn && zreadWhole(zdataFile("ProjectControlSchematic.xml"), fileData) &&
        !tolmar.files.ZloadDeviceFile(device, "/root/data/ProjectControlSchematic.xml",
                                      (const juce::uint8*) fileData.getData(), (juce::uint32) fileData.getSize()))
    {
        zsetLoadFailed("error loading controller config file");
        return false;
    }

    // Step 15: generic-protocol definition.
    if (tolmarNetlist != nullptr && tolmarNetlist->ZgetGenericProtocolBufferSize() > 0)
    {
        if (!tolmar.files.ZloadDeviceFile(device, "/root/data/CustomGenericProtocolConf.xml",
                                          tolmarNetlist->ZgetGenericProtocolBuffer(),
                                          tolmarNetlist->ZgetGenericProtocolBufferSize()))
        {
            localOperationInProgress = false;
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDSPDeviceProxy::zloadDeviceNetlistPresetSchematic error updating device "
                                      "generic protocol definition!");
            return false;
        }
    }
    else if (!tolmar.files.ZdeleteDeviceFile(device, "/root/data/CustomGenericProtocolConf.xml"))
    {
        zsetLoadFailed("error deleting device generic protocol definition!");
        return false;
    }

    // Step 16: the cached files of the Lua drivers the design uses; a driver not cached here is left out.
    if (tolmarNetlist == nullptr || tolmarNetlist->ZgetLuaDriverList().isEmpty())
        return true;
    juce::StringArray tokens;
    // Two separators in a row yield an empty token, which the test below drops.
    tokens.addTokens(tolmarNetlist->ZgetLuaDriverList(), " \n\r\t", "");
    for (const auto& token : tokens)
    {
        // Digits only: the ID becomes part of a device path.
        const juce::int64 id = token.getLargeIntValue();
        // Ten digits are enough for the largest 32-bit value, and the length limit keeps longer
        // texts from overflowing the 64-bit reading into the valid range. "4294967295" passes,
        // while "4294967296", "0", "-5" and "12a" are skipped without a message.
        if (token.isEmpty() || !token.containsOnly("0123456789") || token.length() > 10 || id <= 0 ||
            id > (juce::int64) std::numeric_limits<juce::uint32>::max())
            continue;
        // The path is built from the number, not from the text, so "007" and "7" name the same
        // driver file.
        const auto driver = (juce::uint32) id;
        if (!zreadWhole(juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(driver)), fileData) ||
            fileData.getSize() == 0)
            continue;
        if (!tolmar.files.ZloadDeviceFile(device,
                                          "/root/data/LuaDriverCache/" +
                                              ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(driver),
                                          (const juce::uint8*) fileData.getData(), (juce::uint32) fileData.getSize()))
        {
            // A device without the driver its design uses does not hold the design.
            zsetLoadFailed("error updating Lua device driver definition!");
            return false;
        }
    }
    return true;
}

// Steps 17 to 19: options, the project backup, the touch-panel configuration.
bool ZTolmarDSPDeviceProxy::zloadOptionsAndExtraFiles(DesignLoad& load)
{
    auto& tolmar = *ZTolmarFamily::Zservice();
    auto* device = load.identityCopy.get();

    // Step 17: options.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingConfig));
    // Both options are sent even when off, so a scheduler or controller switched on by an earlier
    // design is switched off. If the first request fails, the second is not sent.
    if (!tolmar.control.ZsendTCPCommand(device, "/Dev/Scheduler/Enable", load.schedulerOn ? "1" : "0") ||
        !tolmar.control.ZsendTCPCommand(device, "/Dev/Controller/Enable", load.controllerOn ? "1" : "0"))
    {
        zsetLoadFailed("Device option setup error");
        return false;
    }

    // Step 18: project backup.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingFile));
    juce::MemoryBlock fileData;
    const juce::File backup = zdataFile("TempProjectXML.zip");
    // All three conditions are needed for an upload. If one is missing, for example because the
    // backup file does not exist, the branch below removes the device's backup when
    // projectBackupFlag is set, and the result of that deletion is not checked.
    if (load.schedulerOn && load.design.backupMarker.isNotEmpty() && backup.existsAsFile())
    {
        // An equal hash means that the device already has this backup, so it is neither read nor
        // sent. Otherwise an unreadable file fails the load just as a refused upload does.
        if (ZUtility::ZgenerateFileHashCode(backup) != device->deviceProjectHash &&
            (!zreadWhole(backup, fileData) ||
             !tolmar.files.ZloadDeviceFile(device, C_projectBackupFileName, (const juce::uint8*) fileData.getData(),
                                           (juce::uint32) fileData.getSize())))
        {
            zsetLoadFailed("error loading project backup file");
            return false;
        }
    }
    else if (projectBackupFlag.load())
        tolmar.files.ZdeleteDeviceFile(device, C_projectBackupFileName);

    // Step 19: touch-panel configuration.
    const juce::File touch = ZDeviceFiles::ZgetDeviceTemporaryFile(device->deviceID, "ZTouchConfig.xml");
    // Here the design's flag alone chooses the branch. If it is set but the temporary file is
    // missing, nothing is sent and the device's configuration is not deleted either.
    if (load.design.loadTouchConfig)
    {
        if (touch.existsAsFile() && ZUtility::ZgenerateFileHashCode(touch) != device->deviceZtouchConfigHash &&
            (!zreadWhole(touch, fileData) ||
             !tolmar.files.ZloadDeviceFile(device, C_ztouchConfigFileName, (const juce::uint8*) fileData.getData(),
                                           (juce::uint32) fileData.getSize())))
        {
            zsetLoadFailed("error loading touch panel config file");
            return false;
        }
    }
    else if (touchConfigFlag.load())
        tolmar.files.ZdeleteDeviceFile(device, C_ztouchConfigFileName);
    return true;
}

// Steps 20 to 22: verification by reading back, the cache files, the identity.
bool ZTolmarDSPDeviceProxy::zverifyAndStoreDesign(DesignLoad& load)
{
    auto& schematic = *load.design.schematic;

    // Step 20: verification (no other read of this proxy runs while the load holds it).
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelReadingNetlist));
    // The checks below compare the design with the proxy's images, so this call has to bring those
    // up to date first.
    bool verified = zcheckDSPDeviceOnlineAction(load.loadNeeded, false, false);
    if (verified)
        verified =
            netlistImage->ZgetHash() == load.netlistHash && schematicImage->ZgenerateHash() == load.schematicHash;
    if (!verified)
    {
        zsetLoadFailed("Netlist verification error");
        return false;
    }
    // A negative result means that no slot differs; otherwise the first differing slot is named,
    // counted from zero.
    if (const int slot = ZDSPDesignImages::ZfindFirstPresetMismatch(*load.design.preset, *presetImage, c_presetCount);
        slot >= 0)
    {
        zsetLoadFailed(("Preset:" + juce::String(slot) + " verification error!").toRawUTF8());
        return false;
    }
    if (!zverifyThirdPartyConfig(load.identityCopy.get(), *load.design.config))
    {
        zsetLoadFailed("3rd party config verification error!");
        return false;
    }

    // Step 21: cache files.
    schematicImage->ZsetDeviceID(load.identityCopy->deviceID, load.projectID, schematic.ZgetPowerOnPreset());
    // The images read back lack nothing the cache needs once the device ID, project ID, power-on
    // preset and group IDs are taken from the design, so this has to happen before the files are
    // written.
    schematicImage->ZsetProjectGroupID(schematic.ZgetProjectGroupID());
    // The cache is written from the images that passed verification, not from the design that was
    // passed in.
    if (!ZDSPDesignImages::ZwriteCacheFiles(*netlistImage, *schematicImage, *presetImage, *thirdPartyImage))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) +
                                      "error saving netlist, schematic, preset or 3rd party config to cache file!");
        return false;
    }

    // Step 22: identity, under its lock (reports copy it on the service threads meanwhile).
    {
        // The lock covers just these assignments and is released before the action message goes
        // out, so a receiver on another thread that copies the identity does not have to wait for
        // it.
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        load.identity.ZsetDeviceNetlistHash(netlistImage->ZgetHash());
        load.identity.deviceNetlistSize = load.netlistSize;
        load.identity.ZsetDeviceSchematicHash(schematicImage->ZgetHash());
        load.identity.deviceSchematicSize = schematicImage->ZgetBufferSize();
    }
    ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
    return true;
}

// Steps 23 to 27: power-on preset, name, run, the update connection of a device reached over a
// wide-area network, the current values.
bool ZTolmarDSPDeviceProxy::zstartLoadedDesign(DesignLoad& load)
{
    auto& tolmar = *ZTolmarFamily::Zservice();
    auto* device = load.identityCopy.get();

    // Steps 23 to 25: power-on preset, name, run.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelLoadingConfig));
    if (!tolmar.control.ZsendDevicePowerOnPresetRequest(device, load.design.schematic->ZgetPowerOnPreset()))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error setting device power on preset!");
        return false;
    }
    ZsetLoadStep(ZLiteral::ZgetLiteral(c_literalNamingDevice));
    if (!tolmar.control.ZsendTCPStringCommand(device, TOLMAR_CMD_SETSTR, "/Dev/Name", load.design.deviceName))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error setting device name!");
        return false;
    }
    // The proxy takes on the new name only after the device has accepted it, so a refused name
    // leaves the old one in place.
    ZadoptDeviceName(load.design.deviceName);
    ZsetLoadStep(ZLiteral::ZgetLiteral(c_literalStartingDesign));
    // The run command belongs to the NetlistInit sent with a new netlist. When the netlist was
    // left as it is, neither is sent.
    if (load.loadNeeded && !tolmar.control.ZsendTCPStringCommand(device, TOLMAR_CMD_RUN, "/Dev/NetlistRun", "1"))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error issuing netlist run command to device!");
        return false;
    }

    // Step 26: a device reached over a wide-area network gets its update connection anew.
    bool remote = false;
    {
        // The flag is copied into a local under the lock, so the lock is not held during the
        // network calls that follow.
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        remote = load.identity.deviceWanBased;
    }
    if (remote)
    {
        // The old connection is dropped before the new one is made. Only the reconnection decides
        // about success.
        tolmar.control.ZdisconnectRemoteDevice(device, false);
        if (!tolmar.control.ZreconnectRemoteDeviceUpdateConnection(device))
        {
            zsetLoadFailed("error reconnecting device update connection!");
            return false;
        }
    }

    // Step 27: the current values.
    ZsetLoadStep(ZLabelText::ZgetLabelText(c_labelReadingCurrentValue));
    // By now the design is loaded, verified and cached, so false from here means that the current
    // values could not be read, not that the design is missing.
    if (!ZupdateAllDSPValueFromNetwork())
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_loadPrefix) + "error reading back current value from device!");
        return false;
    }
    return true;
}
