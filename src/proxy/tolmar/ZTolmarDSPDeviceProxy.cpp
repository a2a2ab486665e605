#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

#include "proxy/ZProxyClock.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "proxy/ZProxyProcessorPool.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/tolmar/ZTolmarServiceText.h"
#include "proxy/ZDSPDesignImages.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDeviceUpload.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/tolmar/ZSetupTabReplies.h"
#include "proxy/tolmar/ZTolmarFamily.h"

const char* const ZTolmarDSPDeviceProxy::C_diagnosticFileName = "/root/report";
const char* const ZTolmarDSPDeviceProxy::C_projectBackupFileName = "/root/data/ProjectFileBackup.xml";
const char* const ZTolmarDSPDeviceProxy::C_ztouchConfigFileName = "/root/data/ZTouchConfig.xml";

std::mutex ZTolmarDSPDeviceProxy::C_deviceLoadingLock;
int ZTolmarDSPDeviceProxy::C_concurrentProcessing = 0;
std::atomic<int> ZTolmarDSPDeviceProxy::C_onlineRetryPauseMs{5000};
std::atomic<int> ZTolmarDSPDeviceProxy::C_samplingRatePauseMs{3000};

namespace
{
const char* const c_commandPrefix = "ZTolmarDSPDeviceProxy->ZperformRemoteCommand: ";

} // namespace

ZTolmarDSPDeviceProxy::ZTolmarDSPDeviceProxy(std::unique_ptr<ZDeviceID> identity)
    : ZTolmarDeviceProxy(std::move(identity)), netlistImage(new ZDSPTolmarNetlist()),
      schematicImage(new ZDSPZorvanSchematic()), thirdPartyImage(new ZDSPTolmar3rdPartyControlConfig()),
      presetImage(new ZDSPTolmarPreset()), random(juce::Time::currentTimeMillis())
{
    schematicImage->ZsetDeviceID(0, {}, ZDSPZorvanSchematic::C_noPowerOnPreset);
    const int period = ZSystemSetting::C_Singleton.dspPeriodicRead;
    dspSyncCountdown = period > 0 ? znextSyncCountdown(period) : 0;
}

ZTolmarDSPDeviceProxy::~ZTolmarDSPDeviceProxy()
{
    zleaveNetworkTimer();
    std::lock_guard<std::mutex> lock(dspProxyListLock);
    for (auto* proxy : dspProxyList)
        proxy->ZreleaseUse();
    dspProxyList.clear();
}

int ZTolmarDSPDeviceProxy::znextSyncCountdown(int period)
{
    return -(random.nextInt(std::numeric_limits<int>::max()) % juce::jmax(1, period));
}

int ZTolmarDSPDeviceProxy::ZgetNumListedDSPProxies() const
{
    std::lock_guard<std::mutex> lock(dspProxyListLock);
    return (int) dspProxyList.size();
}

bool ZTolmarDSPDeviceProxy::ZgetContactProbe(ZContactProbe::ZTarget& target) const
{
    const auto identity = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr || identity->deviceIPAddressString.isEmpty() || identity->deviceControlPort == 0)
        return false;
    target.address = identity->deviceIPAddressString;
    target.port = (int) identity->deviceControlPort;
    target.request = ZTolmarFileTransfers::ZclockRequestBytes();
    target.who = "Tolmar";
    return target.request.getSize() > 0;
}

bool ZTolmarDSPDeviceProxy::ZreadDesignLoadValues(const ZProxyValues& values, DesignLoadValues& out)
{
    if (values.size() != (size_t) C_designLoadValueCount)
        return false;
    out.netlist = dynamic_cast<ZDSPZorvanNetlist*>(values[0].getObject());
    if (out.netlist == nullptr)
        return false;
    out.schematic = dynamic_cast<ZDSPZorvanSchematic*>(values[1].getObject());
    if (out.schematic == nullptr)
        return false;
    out.preset = dynamic_cast<ZDSPZorvanPreset*>(values[2].getObject());
    if (out.preset == nullptr)
        return false;
    out.config = dynamic_cast<ZDSPZorvan3rdPartyControlConfig*>(values[3].getObject());
    if (out.config == nullptr)
        return false;
    out.loadTouchConfig = (bool) values[4];
    out.deviceName = values[5].toString();
    out.backupMarker = values[6].toString();
    return true;
}

bool ZTolmarDSPDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    const size_t count = values.size();
    if (count == 0)
    {
        switch (command)
        {
        case C_commandCameOnline:
            return zrunOnlineFullRead(
                c_commandPrefix, 3, C_onlineRetryPauseMs.load(), [this] { zsetListedDSPProxiesOnline(true); },
                [this] { return zcheckDSPDeviceOnlineAction(false, true, true); },
                [](int ms) { return ZProxyProcessorPool::Zpause(ms); });
        case C_commandWentOffline:
        {
            zsetListedDSPProxiesOnline(false);
            const bool released =
                ZTolmarFamily::Zservice()->control.ZdisconnectRemoteDevice(ZcopyDeviceIdentity().get(), true);
            ZsetDeviceIDStatusFlag(0);
            diagnosticReportFlag = false;
            logFileFlag = false;
            if (!released)
                ZLogger::Zlog(ZLOG_ERROR, juce::String(c_commandPrefix) + "Error performing device offline action");
            return released;
        }
        case C_commandReadCurrentValues:
            return ZupdateAllDSPValueFromNetwork();
        case C_commandResourceUsage:
            if (zreadResourceUsage())
                return true;
            ZLogger::Zlog(ZLOG_ERROR, juce::String(c_commandPrefix) + "Error reading device usage info");
            return false;
        default:
            break;
        }
    }
    else if (count == 1)
    {
        switch (command)
        {
        case C_commandReadDiagnosticReport:
            return zreadDeviceFileToLocalFile(C_diagnosticFileName, values[0].toString(), false);
        case C_commandReadProjectBackup:
            return zreadDeviceFileToLocalFile(C_projectBackupFileName, values[0].toString(), true);
        case C_commandReadTouchConfig:
            return zreadDeviceFileToLocalFile(C_ztouchConfigFileName, values[0].toString(), false);
        case C_commandSetSamplingRate:
            return zsetSamplingRate((int) values[0]);
        default:
            break;
        }
    }
    else if (count == 2 && command == C_commandRecallPreset)
        return ZTolmarFamily::Zservice()->control.ZsendTCPCommand(ZcopyDeviceIdentity().get(), "/Dev/CurrentPreset",
                                                                  juce::String((int) values[0]));
    else if (count == (size_t) C_designLoadValueCount &&
             (command == C_commandLoadDesign || command == C_commandLoadDesignForce))
    {
        return zrunQueuedDesignLoad(values, command == C_commandLoadDesignForce);
    }
    // Commands of three to six values are the base's, and so is its result.
    return ZTolmarDeviceProxy::ZperformRemoteCommand(command, values);
}

// The sampling rate set after the user data is cleared and the device has had its pause.
bool ZTolmarDSPDeviceProxy::zsetSamplingRate(int rate)
{
    if (!zperformClearAllUserData())
        return false;
    if (!ZProxyProcessorPool::Zpause(C_samplingRatePauseMs.load()))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(c_commandPrefix) + "Sampling rate change abandoned: the program is shutting down.");
        return false;
    }
    ZTolmarNumericMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_SET);
    message.ZaddSegment(TOLMAR_CMD_SET, "/Dev/SamplingRate", juce::String(rate));
    if (ZTolmarFamily::Zservice()->control.ztcpSendControlCommandNoReply(ZcopyDeviceIdentity().get(), &message))
        return true;
    ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendTCPCommandNoReply: Error sending message");
    return false;
}

// A design load once fewer than the most loads at a time run; its end told to the upload.
bool ZTolmarDSPDeviceProxy::zrunQueuedDesignLoad(const ZProxyValues& values, bool force)
{
    DesignLoadValues design;
    if (!ZreadDesignLoadValues(values, design))
        return false;
    {
        std::unique_lock<std::mutex> lock(C_deviceLoadingLock);
        while (C_concurrentProcessing >= C_maxConcurrentLoads)
        {
            lock.unlock();
            if (!ZProxyProcessorPool::Zpause(20))
            {
                ZLogger::Zlog(ZLOG_ERROR,
                              juce::String(c_commandPrefix) + "Design load abandoned: the program is shutting down.");
                return false;
            }
            lock.lock();
        }
        ++C_concurrentProcessing;
    }
    const bool loaded = zloadDeviceNetlistPresetSchematic(design, force);
    {
        std::lock_guard<std::mutex> lock(C_deviceLoadingLock);
        if (C_concurrentProcessing > 0)
            --C_concurrentProcessing;
    }
    ZupdateDeviceIDLocalStatusFlag(C_designLoadFailed, !loaded);
    return ZDeviceUpload::Zfinish(*this, loaded);
}

bool ZTolmarDSPDeviceProxy::zperformClearAllUserData()
{
    const bool cleared = ZTolmarDeviceProxy::zperformClearAllUserData();
    if (cleared)
        for (juce::uint16 slot = 0; slot < ZDSPZorvanPreset::C_maxNumOfSlots; ++slot)
            presetImage->ZclearPreset(slot);
    return cleared;
}

bool ZTolmarDSPDeviceProxy::ZsetDeviceIDStatusFlag(juce::uint32 flags)
{
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    juce::uint32 previous = 0;
    if (identity != nullptr)
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        previous = identity->deviceIDStatusFlag;
    }
    if (!ZTolmarDeviceProxy::ZsetDeviceIDStatusFlag(flags))
        return false;
    if ((previous & 0x20u) != 0 && (flags & 0x20u) == 0)
    {
        ZTolmarFamily::Zservice()->control.ZdisconnectRemoteDevice(identityCopy.get(), false);
        bool changed = false;
        zcheckDSPDeviceConfigFileStatus(changed);
        ZTolmarFamily::Zservice()->control.ZreconnectRemoteDeviceUpdateConnection(identityCopy.get());
        if (changed)
            ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
        ZupdateAllDSPValueFromNetwork();
    }
    if ((previous & 0x80u) != 0 && (flags & 0x80u) == 0)
        ZTolmarFamily::Zservice()->control.ZdisconnectRemoteDevice(identityCopy.get(), true);
    return true;
}

void ZTolmarDSPDeviceProxy::ZtimerCallback()
{
    ZTolmarDeviceProxy::ZtimerCallback();
    const int period = ZSystemSetting::C_Singleton.dspPeriodicRead;
    const int countdown = dspSyncCountdown.load();
    if (period <= 0 || ZgetHeartbeatCountdown() <= 0)
    {
        if (countdown >= 1)
            dspSyncCountdown = znextSyncCountdown(period > 0 ? period : 60);
        return;
    }
    dspSyncCountdown = countdown + 1;
    if (countdown > period)
    {
        dspSyncCountdown = 0;
        if (!ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, C_commandReadCurrentValues))
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDSPDeviceProxy::timerCallback: Error trying to sync DSP data!");
    }
}

void ZTolmarDSPDeviceProxy::ZupdateDeviceFirmwareStatus()
{
    ZVarnelloDeviceProxy::ZupdateDeviceFirmwareStatus();
    const auto* definition = ZgetDeviceDefinitionCache();
    const auto* identity = ZgetTolmarDeviceID();
    if (definition == nullptr || identity == nullptr)
        return;
    const juce::String required = definition->deviceModelDefinition != nullptr
                                      ? definition->deviceModelDefinition->analogFirmwareVersion
                                      : juce::String();
    const bool current = ZUtility::ZcheckDeviceVersion(required, identity->ZextractMainBoardVersionFromVersionString());
    ZupdateDeviceIDLocalStatusFlag(C_localMainBoardOld, !current);
}

void ZTolmarDSPDeviceProxy::ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition)
{
    ZTolmarDeviceProxy::ZsetDeviceDefinitionCache(definition);
    auto* identity = ZgetTolmarDeviceID();
    if (identity == nullptr)
        return;
    const int cores = definition != nullptr ? juce::jmax(1, definition->ZgetNumOfDSPCore()) : 1;
    const auto found = ZDSPDesignImages::ZreloadCachedImages(
        identity->deviceID, (juce::uint32) cores, *netlistImage, *schematicImage, *presetImage, *thirdPartyImage,
        identity->deviceNetlistHash, identity->deviceSchematicHash, identity->deviceSchematicSize);

    ZDSPDesignImages::ZreportCachedImages(
        found, "ZTolmarDSPDeviceProxy::ZsetDeviceDefinitionCache: ", identity->deviceName,
        [identity] { identity->ZsetDeviceNetlistHash({}); }, [identity] { identity->ZsetDeviceSchematicHash({}); });
}

bool ZTolmarDSPDeviceProxy::zreadResourceUsage()
{
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::ZreadDeviceResourceInfo: Null device to send to! Operation aborted!");
        return false;
    }
    ZTolmarNumericMessage request;
    request.ZinitializeMessage(TOLMAR_CMD_GET);
    for (const char* target : ZSetupTabReplies::C_resourceTargets)
        request.ZaddSegment(TOLMAR_CMD_GET, target, "0");
    juce::MemoryBlock reply(1024);
    juce::uint32 length = 0;
    if (!ZTolmarFamily::Zservice()->control.ztcpSendControlCommandAndGetReply(identityCopy.get(), &request, reply,
                                                                              length) ||
        length == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceResourceInfo: Error writing TCP message to remote. "
                                  "Checking whether need to retry...");
        return false;
    }
    ZSetupTabReplies::ZResourceValues read{};
    if (!ZSetupTabReplies::ZparseResourceReply((const juce::uint8*) reply.getData(), length, read))
    {
        // A reply that does not parse is a failure, never a row of zeros.
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZreadDeviceResourceInfo: Error reading reply");
        return false;
    }
    {
        // The resource tab reads these under the same lock.
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        identity->deviceDMDAUsed1 = read[2];
        identity->deviceDMDAUsed2 = read[3];
        identity->devicePMDAUsed1 = read[0];
        identity->devicePMDAUsed2 = read[1];
        identity->deviceExtMemUsed1 = read[4];
        identity->deviceExtMemUsed2 = read[5];
        identity->deviceTemperature = read[6];
        identity->deviceDspError = read[7];
    }
    ZsendActionMessage(Z_ACTION_STATUS_FLAG_CHANGED);
    return true;
}

bool ZTolmarDSPDeviceProxy::ZsnapshotDesignImages(DesignSnapshot& snapshot, int waitMs)
{
    std::unique_lock<std::recursive_mutex> operation(operationLock, std::try_to_lock);
    for (int waited = 0; !operation.owns_lock() && waited < waitMs; waited += 5)
    {
        if (!ZProxyClock::ZwaitUnlessStopped(5))
            return false;
        operation.try_lock();
    }
    if (!operation.owns_lock())
        return false;
    snapshot.schematic.replaceAll(schematicImage->ZgetBuffer(), schematicImage->ZgetBufferSize());
    snapshot.presetDeviceID = presetImage->ZgetDeviceID();
    snapshot.numOfSlots = presetImage->ZgetNumOfSlots();
    snapshot.presets.clear();
    for (juce::uint16 slot = 0; slot < ZDSPZorvanPreset::C_maxNumOfSlots; ++slot)
    {
        if (!presetImage->ZhasPreset(slot))
            continue;
        juce::uint32 size = 0;
        const unsigned char* bytes = presetImage->ZgetFilledPresetBuffer(slot, size);
        size = std::min(size, presetImage->ZgetSlotCapacity(slot));
        if (bytes == nullptr || size <= ZDSPTolmarPreset::C_headerSize)
            snapshot.presets.emplace_back(slot, std::vector<unsigned char>());
        else
            snapshot.presets.emplace_back(slot, std::vector<unsigned char>(bytes + ZDSPTolmarPreset::C_headerSize,
                                                                            bytes + size));
    }
    return true;
}

const char* const ZSetupTabReplies::C_resourceTargets[C_resourceValues] = {
    "/CPU/PMDA/Used/1",   "/CPU/PMDA/Used/2",   "/CPU/DMDA/Used/1", "/CPU/DMDA/Used/2",
    "/CPU/ExtMem/Used/1", "/CPU/ExtMem/Used/2", "/CPU/Temperature", "/CPU/DspErr/Write"};

bool ZSetupTabReplies::ZparseResourceReply(const juce::uint8* frame, juce::uint32 length, ZResourceValues& values)
{
    ZTolmarNumericMessage parsed;
    if (frame == nullptr || !parsed.ZinterpretMessageBuffer(frame, length))
        return false;
    ZResourceValues read{};
    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;
    while (parsed.ZinterpretNextSegment(target, targetLength, value, valueLength))
    {
        const juce::String name = ZTolmarServiceText::ZbyteText(target, targetLength);
        for (int i = 0; i < C_resourceValues; ++i)
            if (name == C_resourceTargets[i] && value != nullptr)
                read[(size_t) i] = ZTolmarServiceText::ZbyteText(value, valueLength).getIntValue();
    }
    values = read;
    return true;
}
