#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "network/varnello/ZVarnelloExchange.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceUpload.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/varnello/ZVarnelloFamily.h"

std::atomic<int> ZVarnelloDSPDeviceProxy::C_onlineRetryPauseMs{5000};

ZVarnelloDSPDeviceProxy::ZVarnelloDSPDeviceProxy(std::unique_ptr<ZDeviceID> identity)
    : ZVarnelloDeviceProxy(std::move(identity)), random(juce::Time::currentTimeMillis() % 86400000)
{
    thirdPartyImage.ZinitializeBuffer();
    const int period = ZSystemSetting::C_Singleton.dspPeriodicRead;
    dspSyncCounter = period <= 0 ? 0 : -zrandomOffset(period);
}

ZVarnelloDSPDeviceProxy::~ZVarnelloDSPDeviceProxy()
{
    zleaveNetworkTimer();
    const juce::ScopedLock guard(dspProxyListLock);
    for (ZDSPZorvanProxy* proxy : dspProxyList)
        proxy->ZreleaseUse();
    dspProxyList.clear();
}

bool ZVarnelloDSPDeviceProxy::ZgetContactProbe(ZContactProbe::ZTarget& target) const
{
    auto identity = ZcopyDeviceIdentity();
    if (identity == nullptr || identity->deviceIPAddressString.isEmpty())
        return false;
    target.address = identity->deviceIPAddressString;
    target.port = ZNetworkEnvironment::Zport(ZVarnelloService::C_tcpPort);
    target.request = ZVarnelloExchange::ZnetlistInfoRequestBytes(identity.get());
    target.who = "Varnello";
    return target.request.getSize() > 0;
}

int ZVarnelloDSPDeviceProxy::zrandomOffset(int modulo)
{
    std::lock_guard<std::mutex> guard(randomLock);
    return modulo > 0 ? random.nextInt(modulo) : 0;
}

bool ZVarnelloDSPDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.empty())
    {
        switch (command)
        {
        case C_commandCameOnline:
            return zrunOnlineFullRead(
                "ZVarnelloDSPDeviceProxy->ZperformRemoteCommand: ", C_onlineReadAttempts, C_onlineRetryPauseMs.load(),
                [this]
                {
                    if (auto* dspProxies = ZDSPProxyManager::ZgetInstance())
                        dspProxies->ZupdateDSPProxyOnlineStatus(ZgetDeviceID(), true);
                },
                [this] { return zcheckDSPDeviceOnlineAction(false, true, true); },
                [](int ms) { return ZProxyClock::Zpause(ms); });
        case C_commandWentOffline:
            if (auto* dspProxies = ZDSPProxyManager::ZgetInstance())
                dspProxies->ZupdateDSPProxyOnlineStatus(ZgetDeviceID(), false);
            return true;
        case C_commandOnlineRead:
        {
            const bool result = zcheckDSPDeviceOnlineAction(false, true, true);
            if (result)
                ZsetReadyStatus(Z_DEVICE_READY);
            return result;
        }
        case C_commandReadCurrentValues:
            return ZupdateAllDSPValueFromNetwork();
        default:
            break;
        }
    }
    else if (values.size() == 2 && command == C_commandRecallPreset)
    {
        return ZVarnelloFamily::Zservice()->ZsendDevicePresetRecallRequest(ZcopyDeviceIdentity().get(),
                                                                           (juce::uint16)(int) values[0]);
    }
    else if (values.size() == (size_t) C_designLoadValueCount &&
             (command == C_commandLoadDesign || command == C_commandLoadDesignForce))
    {
        auto* netlist = dynamic_cast<ZDSPZorvanNetlist*>(values[0].getObject());
        auto* schematic = dynamic_cast<ZDSPZorvanSchematic*>(values[1].getObject());
        auto* preset = dynamic_cast<ZDSPZorvanPreset*>(values[2].getObject());
        auto* config = dynamic_cast<ZDSPZorvan3rdPartyControlConfig*>(values[3].getObject());
        if (netlist == nullptr || schematic == nullptr || preset == nullptr || config == nullptr)
            return false;
        // A load that ends without success says so, so that nobody waits for it to become ready.
        return ZDeviceUpload::Zfinish(*this, zloadDeviceNetlistPresetSchematic(*netlist, *preset, *schematic, *config,
                                                                               values[4].toString(),
                                                                               command == C_commandLoadDesignForce));
    }
    return ZVarnelloDeviceProxy::ZperformRemoteCommand(command, values);
}

void ZVarnelloDSPDeviceProxy::ZtimerCallback()
{
    ZVarnelloDeviceProxy::ZtimerCallback();
    const int period = ZSystemSetting::C_Singleton.dspPeriodicRead;
    if (period <= 0)
    {
        if (dspSyncCounter > 0)
            dspSyncCounter = -zrandomOffset(60);
        return;
    }
    if (ZgetHeartbeatCountdown() > 0)
    {
        const int old = dspSyncCounter++;
        if (old > period)
        {
            dspSyncCounter = 0;
            if (!ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, C_commandReadCurrentValues))
                ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDeviceProxy::timerCallback: Error trying to sync DSP data!");
        }
    }
    else if (dspSyncCounter > 0)
    {
        dspSyncCounter = -zrandomOffset(period);
    }
}

void ZVarnelloDSPDeviceProxy::ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition)
{
    ZVarnelloDeviceProxy::ZsetDeviceDefinitionCache(definition);
    const juce::ScopedLock design(designLock);
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    auto* identity = ZgetVarnelloDeviceID();
    if (identity == nullptr)
        return;
    const juce::uint64 id = identity->deviceID;

    if (definition != nullptr && definition->processorDefinition != nullptr && definition->ZgetNumOfDSPCore() != 1)
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPVarnelloNetlist::ZinitializeNetlistHeader: number of core must be 1");
    else
        netlistImage.ZinitializeNetlistHeader(id, 1);
    if (!netlistImage.ZloadFromCacheFile() || netlistImage.ZgenerateHash() != identity->deviceNetlistHash)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDeviceProxy::ZsetDeviceDefinitionCache: netlist local cache and hash "
                                  "mismatch");
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDeviceProxy::ZsetDeviceDefinitionCache: clearing device ID hash value");
        identity->ZsetDeviceNetlistHash({});
    }

    schematicImage.ZsetDeviceID(id, {}, ZDSPZorvanSchematic::C_noPowerOnPreset);
    const bool schematicMatches = schematicImage.ZloadFromCacheFile() &&
                                  schematicImage.ZgenerateHash() == identity->deviceSchematicHash &&
                                  schematicImage.ZgetBufferSize() == identity->deviceSchematicSize;
    if (!schematicMatches)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDeviceProxy::ZsetDeviceDefinitionCache: schematic local cache and hash "
                                  "mismatch");
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDeviceProxy::ZsetDeviceDefinitionCache: clearing device ID schematic "
                                  "hash value");
        identity->ZsetDeviceSchematicHash({});
    }

    presetImage.ZsetDeviceID(id);
    if (!presetImage.ZloadFromCacheFile())
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloDSPDeviceProxy::ZsetDeviceDefinitionCache: Error loading preset local cache");
    presetImage.ZgenerateAllHash();
    thirdPartyImage.ZsetDeviceID(id);
}

juce::String ZVarnelloDSPDeviceProxy::ZgetNetlistHash() const
{
    const juce::ScopedLock guard(designLock);
    return netlistImage.ZgetHash();
}

juce::String ZVarnelloDSPDeviceProxy::ZgetSchematicHash() const
{
    const juce::ScopedLock guard(designLock);
    return schematicImage.ZgetHash();
}

juce::String ZVarnelloDSPDeviceProxy::ZgetPresetHash(juce::uint16 preset) const
{
    const juce::ScopedLock guard(designLock);
    return const_cast<ZDSPVarnelloPreset&>(presetImage).ZgetHash(preset);
}

void ZVarnelloDSPDeviceProxy::ZreadDesignImages(const ZDesignImageReader& read)
{
    const juce::ScopedLock guard(designLock);
    read(netlistImage, presetImage, schematicImage);
}

juce::MemoryBlock ZVarnelloDSPDeviceProxy::ZgetNetlistBytes() const
{
    const juce::ScopedLock guard(designLock);
    return juce::MemoryBlock(netlistImage.ZgetBuffer(), netlistImage.ZgetTotalSize());
}

juce::MemoryBlock ZVarnelloDSPDeviceProxy::ZgetSchematicBytes() const
{
    const juce::ScopedLock guard(designLock);
    return juce::MemoryBlock(schematicImage.ZgetBuffer(), schematicImage.ZgetBufferSize());
}

juce::MemoryBlock ZVarnelloDSPDeviceProxy::ZgetPresetBytes(juce::uint16 preset) const
{
    const juce::ScopedLock guard(designLock);
    auto& image = const_cast<ZDSPVarnelloPreset&>(presetImage);
    if (!image.ZhasPreset(preset))
        return {};
    juce::uint32 size = 0;
    const unsigned char* data = image.ZgetEntirePresetBuffer(preset, size);
    return juce::MemoryBlock(data, size);
}

int ZVarnelloDSPDeviceProxy::ZgetNumDSPProxies() const
{
    const juce::ScopedLock guard(dspProxyListLock);
    return dspProxyList.size();
}
