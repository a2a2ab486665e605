// The Tolmar DSP proxy's reads of what the processor holds: the online read of its design,
// the check of its files, and the current-value read with its hand-over to the parameter proxies.
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/ZImageFile.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/tolmar/ZTolmarServiceText.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "texts/ZLabelText.h"
#include "proxy/tolmar/ZTolmarFamily.h"

namespace
{
const char* const c_readPrefix = "ZTolmarDSPDeviceProxy->zcheckDSPDeviceOnlineAction: ";
constexpr int c_labelReadingSchematic = 260;
constexpr int c_labelReadingPreset = 262;
constexpr int c_presetCount = (int) ZDSPZorvanPreset::C_maxNumOfSlots;

juce::String zpresetTarget(int slot)
{
    return "/Dev/Preset/" + juce::String(slot + 1);
}

} // namespace

void ZTolmarDSPDeviceProxy::zreportProgress(bool begin, bool step, int label, double fraction)
{
    ZTolmarFamily::Zservice()->ZreportDeviceLocalProgress(ZgetDeviceID(), begin, step, ZLabelText::ZgetLabelText(label),
                                                          fraction);
}

bool ZTolmarDSPDeviceProxy::zcheckDSPDeviceOnlineAction(bool readNetlist, bool readCurrentValues, bool writeCache)
{
    // A read running on another thread: this one is not needed.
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
    const bool result = zonlineRead(readNetlist, readCurrentValues, writeCache, changed);
    if (changed)
        ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
    zfinishOnlineCheckProcess();
    return result;
}

bool ZTolmarDSPDeviceProxy::zreadEnableFlag(ZTolmarDeviceID* identity, const juce::String& target, bool& enabled)
{
    ZTolmarNumericMessage request;
    request.ZinitializeMessage(TOLMAR_CMD_GET);
    request.ZaddSegment(TOLMAR_CMD_GET, target, "0");
    juce::MemoryBlock reply(1024);
    juce::uint32 length = 0;
    if (!ZTolmarFamily::Zservice()->control.ztcpSendControlCommandAndGetReply(identity, &request, reply, length))
        return false;
    ZTolmarNumericMessage parsed;
    if (!parsed.ZinterpretMessageBuffer((const juce::uint8*) reply.getData(), length))
        return false;
    const juce::uint8* t = nullptr;
    const juce::uint8* v = nullptr;
    juce::uint32 tl = 0, vl = 0;
    while (parsed.ZinterpretNextSegment(t, tl, v, vl))
        if (ZTolmarServiceText::ZbyteText(t, tl) == target)
        {
            enabled = v != nullptr && ZTolmarServiceText::ZbyteText(v, vl).getIntValue() != 0;
            return true;
        }
    return false;
}

bool ZTolmarDSPDeviceProxy::ZtakeDownloadReply(const juce::uint8* frame, juce::uint32 length,
                                               const juce::String& target, juce::uint32 capacity,
                                               juce::MemoryBlock& value)
{
    value.reset();
    if (frame == nullptr || ZTolmarMessage::ZobtainValidateCommandID(frame, length) != TOLMAR_CMD_OK)
        return false;
    ZTolmarBinaryMessage parsed;
    const juce::uint8* t = nullptr;
    const juce::uint8* v = nullptr;
    juce::uint32 tl = 0, vl = 0;
    if (!parsed.ZinterpretMessageBuffer(frame, length) || !parsed.ZinterpretNextSegment(t, tl, v, vl) || t == nullptr ||
        ZTolmarServiceText::ZbyteText(t, tl) != target || v == nullptr || vl > capacity)
        return false;
    // The value may lie in the reader's own buffer, which goes with it.
    value.replaceAll(v, vl);
    return true;
}

namespace
{
// Sends a "Download" of one target and keeps the reply; false when no "Ok" reply came.
bool zdownload(ZTolmarDeviceID* identity, const juce::String& target, juce::MemoryBlock& reply, juce::uint32& length)
{
    ZTolmarBinaryMessage request;
    request.ZinitializeMessage(TOLMAR_CMD_DOWNLOAD);
    request.ZaddSegment(TOLMAR_CMD_DOWNLOAD, target, {});
    return ZTolmarFamily::Zservice()->control.ztcpSendControlCommandAndGetReply(identity, &request, reply, length);
}
} // namespace

bool ZTolmarDSPDeviceProxy::zreadSchematic(ZTolmarDeviceID* identity, juce::uint32 size)
{
    if ((juce::int64) size > ZImageFile::C_maxCacheFileSize)
        return false;
    juce::MemoryBlock reply(1024);
    juce::uint32 length = 0;
    juce::MemoryBlock value;
    // The device's reported size bounds what is taken; other sizes are refused.
    if (!zdownload(identity, "/Dev/Schematic", reply, length) ||
        !ZtakeDownloadReply((const juce::uint8*) reply.getData(), length, "/Dev/Schematic", size, value) ||
        value.getSize() != size)
        return false;
    unsigned char* buffer = schematicImage->ZcreateSchematicBuffer(size);
    if (buffer == nullptr)
        return false;
    std::memcpy(buffer, value.getData(), value.getSize());
    return true;
}

bool ZTolmarDSPDeviceProxy::zreadPreset(ZTolmarDeviceID* identity, int slot)
{
    const juce::String target = zpresetTarget(slot);
    juce::MemoryBlock reply(1024);
    juce::uint32 length = 0;
    if (!zdownload(identity, target, reply, length))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService->ZreadDevicePresetData: Error writing TCP message to remote. Checking "
                      "whether need to retry...");
        return false;
    }
    juce::MemoryBlock value;
    // The slot's capacity bounds what is taken.
    if (!ZtakeDownloadReply((const juce::uint8*) reply.getData(), length, target, ZDSPTolmarPreset::C_slotSize,
                            value) ||
        !presetImage->ZsetPresetFromBytes((juce::uint16) slot, (const unsigned char*) value.getData(),
                                          (juce::uint32) value.getSize()))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDevicePresetData: Error reading back preset data");
        return false;
    }
    return true;
}

// What one online read found so far, passed from step to step.
struct ZTolmarDSPDeviceProxy::OnlineRead
{
    ZTolmarDeviceID& identity;                     // the proxy's own, read and written under its lock
    std::unique_ptr<ZTolmarDeviceID> identityCopy; // what the requests are sent with
    bool readNetlist;
    bool writeCache;
    bool& changed;
    juce::String projectID{};
    juce::String netlistHash{};
    juce::String schematicHash{};
    juce::uint32 netlistSize = 0;
    juce::uint32 schematicSize = 0;
    juce::String heldNetlistHash{};
    juce::String heldSchematicHash{};
    juce::uint64 deviceID = 0;
};

bool ZTolmarDSPDeviceProxy::zonlineRead(bool readNetlist, bool readCurrentValues, bool writeCache, bool& changed)
{
    auto* identity = ZgetTolmarDeviceID();
    auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_readPrefix) + "Invalid Device ID object");
        return false;
    }
    zcheckDeviceClock();

    OnlineRead read{*identity, std::move(identityCopy), readNetlist, writeCache, changed};
    if (!ZTolmarFamily::Zservice()->files.ZreadDeviceConfigInfo(read.identityCopy.get(), read.projectID,
                                                                read.netlistHash, read.netlistSize, read.schematicHash,
                                                                read.schematicSize))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_readPrefix) + "error reading Netlist or Schematic info!");
        ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
        return false;
    }
    zreadOnlineFileOptions(read);
    if (!zreadOnlineNetlist(read) || !zreadOnlineSchematic(read) || zclearPresetsOfEmptyDevice(read) ||
        !zreadOnlinePresets(read))
        return false;

    if (readCurrentValues && !ZupdateAllDSPValueFromNetwork())
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_readPrefix) + "error reading or applying Current Value from Device!");
        return false;
    }
    return true;
}

// Scheduler and controller with their files, then the check of the device's configuration files.
void ZTolmarDSPDeviceProxy::zreadOnlineFileOptions(OnlineRead& read)
{
    auto* identity = &read.identity;
    auto* device = read.identityCopy.get();
    bool scheduler = false, controller = false;
    juce::uint32 fileSize = 0;
    juce::String fileHash;
    if (zreadEnableFlag(device, "/Dev/Scheduler/Enable", scheduler))
    {
        fileHash = {};
        ZTolmarFamily::Zservice()->files.ZreadDeviceFileInfo(device, "/root/data/scheduler.conf", fileSize, fileHash);
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        if (identity->deviceSchedulerEnabled != scheduler || identity->deviceSchedulerHash != fileHash)
        {
            identity->deviceSchedulerEnabled = scheduler;
            identity->deviceSchedulerHash = fileHash;
            read.changed = true;
        }
    }
    if (zreadEnableFlag(device, "/Dev/Controller/Enable", controller))
    {
        fileHash = {};
        ZTolmarFamily::Zservice()->files.ZreadDeviceFileInfo(device, "/root/data/ProjectControlSchematic.xml", fileSize,
                                                             fileHash);
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        if (identity->deviceControllerEnabled != controller || identity->deviceControllerHash != fileHash)
        {
            identity->deviceControllerEnabled = controller;
            identity->deviceControllerHash = fileHash;
            read.changed = true;
        }
    }
    zcheckDSPDeviceConfigFileStatus(read.changed);
}

// The netlist, read when asked or when it differs from what is held. The identity's fields are
// read and written under its lock: reports copy it meanwhile.
bool ZTolmarDSPDeviceProxy::zreadOnlineNetlist(OnlineRead& read)
{
    auto* identity = &read.identity;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        read.heldNetlistHash = identity->deviceNetlistHash;
        read.heldSchematicHash = identity->deviceSchematicHash;
        read.deviceID = identity->deviceID;
    }
    const auto netlistSize = read.netlistSize;
    const auto& netlistHash = read.netlistHash;
    if (netlistSize > 0 && netlistHash.isNotEmpty() &&
        (read.readNetlist || netlistHash != read.heldNetlistHash || netlistImage->ZgetHash() != netlistHash))
    {
        if (netlistSize > netlistImage->ZgetTotalSize() ||
            !ZTolmarFamily::Zservice()->files.ZreadDeviceNetlist(read.identityCopy.get(), netlistImage->ZgetBuffer(),
                                                                 netlistSize))
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_readPrefix) + "error reading Netlist Data from Device!");
            return false;
        }
        netlistImage->ZUpdateCacheFromBuffer(netlistSize);
        netlistImage->ZgenerateHash();
        if (read.writeCache)
        {
            {
                std::lock_guard<std::recursive_mutex> guard(identityLock);
                identity->deviceNetlistSize = netlistSize;
            }
            read.changed = true;
            if (!netlistImage->ZwriteToCacheFile())
            {
                ZLogger::Zlog(ZLOG_ERROR, juce::String(c_readPrefix) + "error writing Netlist to cache file!");
                return false;
            }
        }
    }
    if (read.heldNetlistHash != netlistHash)
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        identity->ZsetDeviceNetlistHash(netlistHash);
        read.changed = true;
    }
    return true;
}

// The schematic, read when asked or when it differs from what is held.
bool ZTolmarDSPDeviceProxy::zreadOnlineSchematic(OnlineRead& read)
{
    const auto schematicSize = read.schematicSize;
    if (schematicSize == 0 || read.schematicHash.isEmpty() ||
        !(read.readNetlist || read.schematicHash != read.heldSchematicHash ||
          schematicImage->ZgetBufferSize() != schematicSize))
        return true;
    zreportProgress(true, false, c_labelReadingSchematic, 0.0);
    schematicImage->ZsetDeviceID(read.deviceID, read.projectID, schematicImage->ZgetPowerOnPreset());
    if (!zreadSchematic(read.identityCopy.get(), schematicSize))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_readPrefix) + "error reading Schematic Data from Device!");
        return false;
    }
    zreportProgress(false, true, c_labelReadingSchematic, 1.0);
    const juce::String hash = schematicImage->ZgenerateHash();
    if (!read.writeCache)
        return true;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        read.identity.ZsetDeviceSchematicHash(hash);
        read.identity.deviceSchematicSize = schematicSize;
    }
    read.changed = true;
    if (!schematicImage->ZwriteToCacheFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_readPrefix) + "error writing Schematic to cache file!");
        return false;
    }
    return true;
}

// A device without a netlist or schematic holds no presets either: true (the read ends) when it is one.
bool ZTolmarDSPDeviceProxy::zclearPresetsOfEmptyDevice(OnlineRead& read)
{
    if (read.netlistSize != 0 && read.netlistHash.isNotEmpty() && read.schematicSize != 0 &&
        read.schematicHash.isNotEmpty())
        return false;
    ZLogger::Zlog(ZLOG_DEBUG, juce::String(c_readPrefix) + "detected empty device!");
    for (juce::uint16 slot = 0; slot < c_presetCount; ++slot)
        presetImage->ZclearPreset(slot);
    if (read.writeCache)
        presetImage->ZwriteToCacheFile();
    ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    return true;
}

// The presets that differ from the images read, those the device no longer holds cleared.
bool ZTolmarDSPDeviceProxy::zreadOnlinePresets(OnlineRead& read)
{
    auto* device = read.identityCopy.get();
    juce::uint8 present[c_presetCount];
    juce::int32 sizes[c_presetCount];
    juce::String names[c_presetCount];
    juce::String hashes[c_presetCount];
    if (!ZTolmarFamily::Zservice()->files.ZreadDevicePresetInfo(device, present, sizes, names, hashes))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(c_readPrefix) + "error reading preset info!");
        return false;
    }
    bool presetsChanged = false;
    for (int slot = 0; slot < c_presetCount; ++slot)
    {
        const auto id = (juce::uint16) slot;
        if (present[slot] == 0xFF || sizes[slot] < 1)
        {
            if (presetImage->ZhasPreset(id) && presetImage->zgetFilledSize(id) > 0)
            {
                presetImage->ZclearPreset(id);
                presetsChanged = true;
            }
            continue;
        }
        if (hashes[slot] == presetImage->ZgetHash(id))
            continue;
        if (hashes[slot].isEmpty() || (juce::uint32) sizes[slot] > ZDSPTolmarPreset::C_slotSize)
        {
            presetImage->ZclearPreset(id);
            presetsChanged = true;
            continue;
        }
        zreportProgress(true, false, c_labelReadingPreset, 0.0);
        if (!zreadPreset(device, slot))
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_readPrefix) + "error reading preset data!");
            read.changed = read.changed || presetsChanged;
            return false;
        }
        zreportProgress(false, true, c_labelReadingPreset, 1.0);
        presetImage->ZgenerateHash(id);
        presetsChanged = true;
    }
    if (read.writeCache && presetsChanged)
        presetImage->ZwriteToCacheFile();
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        read.identity.devicePresetHashMap.clear();
        for (int slot = 0; slot < c_presetCount; ++slot)
            if (presetImage->ZhasPreset((juce::uint16) slot) && presetImage->zgetFilledSize((juce::uint16) slot) > 0 &&
                hashes[slot].isNotEmpty())
                read.identity.devicePresetHashMap[(short) slot] = hashes[slot];
    }
    read.changed = read.changed || presetsChanged;
    return true;
}

void ZTolmarDSPDeviceProxy::zcheckDSPDeviceConfigFileStatus(bool& changed)
{
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr)
        return;
    auto present = [&identityCopy](const char* path, juce::String* hashOut)
    {
        juce::uint32 size = 0;
        juce::String hash;
        const bool found =
            ZTolmarFamily::Zservice()->files.ZreadDeviceFileInfo(identityCopy.get(), path, size, hash) && size != 0;
        if (hashOut != nullptr)
            *hashOut = found ? hash : juce::String();
        return found;
    };
    juce::String backupHash, touchHash;
    const int mode = C_tolmarDeviceProxyMode.load();
    if (mode == 0)
    {
        diagnosticReportFlag = false;
        logFileFlag = false;
        projectBackupFlag = false;
    }
    else
    {
        diagnosticReportFlag = present(C_diagnosticFileName, nullptr);
        logFileFlag = mode == 1 && present(C_logfileFileName, nullptr);
        projectBackupFlag = mode == 1 && present(C_projectBackupFileName, &backupHash);
    }
    touchConfigFlag = present(C_ztouchConfigFileName, &touchHash);
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    if (backupHash != identity->deviceProjectHash || touchHash != identity->deviceZtouchConfigHash)
    {
        identity->deviceProjectHash = backupHash;
        identity->deviceZtouchConfigHash = touchHash;
        changed = true;
    }
}

// ---- current values ----

bool ZTolmarDSPDeviceProxy::ZupdateAllDSPValueFromNetwork()
{
    // A load or read running on another thread reads the values itself.
    std::unique_lock<std::recursive_mutex> operation(operationLock, std::try_to_lock);
    if (!operation.owns_lock() || currentValueReadFlag.exchange(true))
        return true;
    bool result = false;
    {
        std::lock_guard<std::recursive_mutex> lock(currentValueLock);
        if (!localOperationInProgress.load())
            ZsetLocalOperationSteps(1);
        const bool anyProxy = ZgetNumListedDSPProxies() > 0;
        if (!ZTolmarFamily::Zservice()->ZisServiceStarted() && !anyProxy)
            result = true;
        else
        {
            juce::MemoryBlock buffer(C_currentValueBufferSize, false);
            juce::uint32 length = C_currentValueBufferSize;
            result =
                ZTolmarFamily::Zservice()->files.ZreadDeviceCurrentDSPValue(ZcopyDeviceIdentity().get(),
                                                                            (juce::uint8*) buffer.getData(), length) &&
                zapplyDeviceCurrentValueToDSPProxy((const unsigned char*) buffer.getData(), length);
        }
        localOperationInProgress = false;
        ZsetLocalOperationSteps(0);
    }
    currentValueReadFlag = false;
    return result;
}

int ZTolmarDSPDeviceProxy::ZforEachCurrentValue(const unsigned char* data, unsigned int length,
                                                const ZCurrentValueVisitor& visit)
{
    if (data == nullptr)
        return 0;
    auto* bytes = const_cast<unsigned char*>(data); // read only: the reader takes a mutable buffer
    unsigned int position = 0;
    unsigned char* target = nullptr;
    unsigned char* value = nullptr;
    unsigned int targetLength = 0, valueLength = 0;
    int count = 0;
    while (ZUtility::ZobtainNextTargetDataPairFromBuffer(bytes, length, position, target, targetLength, value,
                                                         valueLength))
    {
        if (targetLength == 0)
            continue;
        visit((const char*) target, targetLength, (const char*) value, value != nullptr ? valueLength : 0);
        ++count;
    }
    return count;
}

int ZTolmarDSPDeviceProxy::ZapplyCurrentValues(juce::uint64 deviceID, const unsigned char* data, unsigned int length,
                                               const std::function<void(ZDSPProxy*)>& addProxy)
{
    auto* manager = ZDSPProxyManager::ZgetInstance();
    if (manager == nullptr)
        return 0;
    ZDSPZorvanParameterID parameter;
    parameter.ZsetDevicePhysicalID(deviceID);
    parameter.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    int applied = 0;
    juce::String valueText;

    // Entries go in batches: a batch's proxies are found in one locked pass with their memory
    // fetched ahead, then each entry's value is delivered in the buffer's order.
    struct Entry
    {
        const char* target;
        unsigned int targetLength;
        const char* value;
        unsigned int valueLength;
    };
    constexpr size_t c_batch = 256;
    std::vector<Entry> entries;
    std::vector<std::pair<juce::uint64, juce::int64>> keys;
    std::vector<ZDSPProxy*> held;
    entries.reserve(c_batch);
    keys.reserve(c_batch);

    const auto deliverBatch = [&]
    {
        manager->ZholdDSPProxies(keys, held);
        for (size_t k = 0; k < entries.size(); ++k)
        {
            const Entry& entry = entries[k];
            valueText = ZTolmarServiceText::ZbyteText((const juce::uint8*) entry.value, entry.valueLength);
            if (held[k] != nullptr)
            {
                ZDSPProxyManager::ZdeliverReadValue(*held[k], valueText);
                held[k]->ZreleaseUse();
                ++applied;
                continue;
            }
            // Not there when the batch was looked up: found or made in one look-up; a proxy made
            // here is handed over with one use held.
            if (!parameter.ZdecodeParameterFromControlString(entry.target, entry.targetLength))
                continue;
            parameter.ZregenerateProxyKey();
            bool delivered = false;
            if (auto* made = manager->ZupdateDSPProxyValueKeepingNew(&parameter, valueText, &delivered))
            {
                if (addProxy)
                    addProxy(made);
                else
                    made->ZreleaseUse();
            }
            if (delivered)
                ++applied;
        }
        entries.clear();
        keys.clear();
    };

    ZforEachCurrentValue(data, length,
                         [&](const char* target, unsigned int targetLength, const char* value, unsigned int valueLength)
                         {
                             if (!parameter.ZdecodeParameterFromControlString(target, targetLength))
                                 return;
                             keys.emplace_back(parameter.ZgetDevicePhysicalID(), parameter.ZregenerateProxyKey());
                             entries.push_back({target, targetLength, value, valueLength});
                             if (entries.size() == c_batch)
                                 deliverBatch();
                         });
    if (!entries.empty())
        deliverBatch();
    return applied;
}

bool ZTolmarDSPDeviceProxy::zapplyDeviceCurrentValueToDSPProxy(const unsigned char* data, unsigned int length)
{
    ZapplyCurrentValues(ZgetDeviceID(), data, length,
                        [this](ZDSPProxy* proxy)
                        {
                            std::lock_guard<std::mutex> lock(dspProxyListLock);
                            // The list keeps the use it was given; a second listing gives it back.
                            if (std::find(dspProxyList.begin(), dspProxyList.end(), proxy) != dspProxyList.end())
                                proxy->ZreleaseUse();
                            else
                                dspProxyList.push_back(proxy);
                        });
    return true;
}

void ZTolmarDSPDeviceProxy::zsetListedDSPProxiesOnline(bool online)
{
    if (auto* manager = ZDSPProxyManager::ZgetInstance())
        manager->ZupdateDSPProxyOnlineStatus(ZgetDeviceID(), online);
}
