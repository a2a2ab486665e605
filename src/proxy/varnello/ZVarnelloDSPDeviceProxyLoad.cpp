// Loading a compiled design into a Varnello processor: what changed is sent, what the processor
// then holds is read back and compared, kept in the images, cache files and identity, and the
// processor is started.
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"

#include "core/ZLogger.h"
#include "network/varnello/ZVarnelloCPULoadMessages.h"
#include "network/varnello/ZVarnelloCPUSetupMessages.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZDSPDesignImages.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include <vector>

namespace
{
constexpr int C_loadNetlistLabel = 257;
constexpr int C_loadPresetLabel = 261;
constexpr int C_load3rdPartyLabel = 489;
constexpr juce::uint16 C_initialiseCommand = 80;
constexpr int C_maskSize = (int) ZDSPVarnelloPreset::C_numOfDeviceSlots;
const char* const C_prefix = "ZVarnelloDSPDeviceProxy->zloadDeviceNetlistPresetSchematic: ";

void zlogLoad(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, C_prefix + text);
}

// The load's steps as a person reads them.
constexpr int c_readingCurrentValue = 256;
constexpr int c_loadingNetlist = C_loadNetlistLabel;
constexpr int c_loadingPreset = C_loadPresetLabel;
constexpr int c_readingNetlist = 258;
constexpr int c_readingConfig = 264;
constexpr int c_loading3rdPartyConfig = C_load3rdPartyLabel;
constexpr int c_namingDevice = 594;   // a message
constexpr int c_startingDesign = 595; // a message

void zloadStep(ZDeviceProxy& proxy, int label)
{
    proxy.ZsetLoadStep(ZLabelText::ZgetLabelText(label));
}

// One load sequence of the given data message.
template <typename DataMessage>
bool zloadSequence(ZDeviceID* device, juce::uint16 begin, juce::uint16 dataCommand, juce::uint16 end,
                   juce::uint16 argument, const unsigned char* data, juce::uint32 length, int label)
{
    DataMessage message;
    message.ZinitializeMessage();
    message.ZloadCommand(dataCommand, argument, 0);
    return ZVarnelloFamily::Zservice()->ztcpSendCommandSequenceAndGetReply(device, ZVARNELLO_SEQUENCE_LOAD, begin, end,
                                                                           ZVARNELLO_LOAD_TYPE_DEFAULT,
                                                                           DataMessage::C_segmentSize, &message,
                                                                           const_cast<unsigned char*>(data), length,
                                                                           false, label);
}
} // namespace

bool ZVarnelloDSPDeviceProxy::zfailLoad()
{
    // A failed load shows no progress any more.
    localOperationInProgress = false;
    ZsetLocalOperationSteps(0);
    ZupdateDeviceIDLocalStatusFlag(C_localOperationRunning, false);
    return false;
}

// What one design load sends, worked out before anything is sent.
struct ZVarnelloDSPDeviceProxy::DesignLoad
{
    ZVarnelloDeviceID& identity;                     // the proxy's own, written under its lock
    std::unique_ptr<ZVarnelloDeviceID> identityCopy; // what the requests are sent with
    ZDSPZorvanNetlist& netlist;
    ZDSPZorvanPreset& preset;
    ZDSPZorvanSchematic& schematic;
    ZDSPZorvan3rdPartyControlConfig& config;
    const juce::String& deviceName;
    bool loadNetlist = true;
    std::vector<juce::uint16> changedPresets{};
    unsigned char mask[C_maskSize] = {};
    juce::uint16 configCount = 0;
};

bool ZVarnelloDSPDeviceProxy::zloadDeviceNetlistPresetSchematic(ZDSPZorvanNetlist& netlist, ZDSPZorvanPreset& preset,
                                                                ZDSPZorvanSchematic& schematic,
                                                                ZDSPZorvan3rdPartyControlConfig& config,
                                                                const juce::String& deviceName, bool force)
{
    auto* identity = ZgetVarnelloDeviceID();
    auto identityCopy = ZcopyDeviceIdentityAs<ZVarnelloDeviceID>();
    if (identity == nullptr)
    {
        zlogLoad("Invalid Device ID object");
        return false;
    }
    // No online read or current-value read of this proxy runs while the load does; one that
    // runs now is waited for.
    const juce::ScopedLock design(designLock);

    DesignLoad load{*identity, std::move(identityCopy), netlist, preset, schematic, config, deviceName};
    if (!zplanDesignLoad(load, force))
        return false;
    if (load.loadNetlist || !load.changedPresets.empty() || load.configCount != 0)
    {
        ZsetLocalOperationSteps((load.loadNetlist ? 5 : 1) + 2 * (int) load.changedPresets.size() +
                                (load.configCount != 0 ? 2 : 0));
        localOperationInProgress = true;
        if (!zsendDesign(load) || !zverifyLoadedDesign(load) || !zstoreLoadedDesign(load))
            return zfailLoad();
    }
    return zstartLoadedDesign(load);
}

// What the processor holds, the presets that differ and the mask of the presets the design has.
bool ZVarnelloDSPDeviceProxy::zplanDesignLoad(DesignLoad& load, bool force)
{
    zloadStep(*this, c_readingConfig);
    if (!force)
    {
        unsigned int netlistSize = 0, schematicSize = 0;
        juce::String netlistHash, schematicHash;
        if (!ZVarnelloFamily::Zservice()->ZsendNetlistInfoRequest(load.identityCopy.get(), &netlistSize, netlistHash) ||
            !ZVarnelloFamily::Zservice()->ZsendSchematicInfoRequest(load.identityCopy.get(), &schematicSize,
                                                                    schematicHash))
        {
            zlogLoad("error reading Netlist or Schematic info!");
            return false;
        }
        if (load.netlist.ZgetHash() == netlistHash && load.schematic.ZgetBufferSize() == schematicSize &&
            load.schematic.ZgetHash() == schematicHash)
        {
            ZLogger::Zlog(ZLOG_INFO, C_prefix + juce::String("No need to load same netlist to device. Return."));
            load.loadNetlist = false;
        }
    }
    load.changedPresets = ZDSPDesignImages::ZgetChangedPresets(load.preset, presetImage, C_maskSize);
    for (juce::uint16 i = 0; i < C_maskSize; ++i)
        load.mask[i] = load.preset.ZhasPreset(i) ? 0 : 0xFF;
    load.configCount = load.config.ZgetNumOfConfig();
    return true;
}

// Netlist and schematic when they differ, the presets that differ, the third-party configuration.
bool ZVarnelloDSPDeviceProxy::zsendDesign(DesignLoad& load)
{
    auto* device = load.identityCopy.get();
    auto& netlist = load.netlist;
    auto& schematic = load.schematic;
    if (load.loadNetlist)
    {
        zloadStep(*this, c_loadingNetlist);
        const bool loaded =
            ZVarnelloFamily::Zservice()->ZloadNetlistInfoToDevice(device, 0, {}) &&
            ZVarnelloFamily::Zservice()->ZloadSchematicInfoToDevice(device, 0, {}) &&
            zloadSequence<ZVarnelloCPUNetlistLoadMessage>(device, ZVARNELLO_CPU_NETLIST_LOAD_BEGIN,
                                                          ZVARNELLO_CPU_NETLIST_LOAD_DATA,
                                                          ZVARNELLO_CPU_NETLIST_LOAD_END, 0, netlist.ZgetBuffer(),
                                                          netlist.ZgetFilledSize(), C_loadNetlistLabel) &&
            ZVarnelloFamily::Zservice()->ZloadSchematicToDevice(device, schematic.ZgetBuffer(),
                                                                schematic.ZgetBufferSize()) &&
            ZVarnelloFamily::Zservice()->ZloadNetlistInfoToDevice(device, C_netlistInfoSize, netlist.ZgetHash()) &&
            ZVarnelloFamily::Zservice()->ZloadSchematicInfoToDevice(device, schematic.ZgetBufferSize(),
                                                                    schematic.ZgetHash());
        if (!loaded)
        {
            zlogLoad("error updating device Netlist/Schematic!");
            return false;
        }
    }

    if (!load.changedPresets.empty())
        zloadStep(*this, c_loadingPreset);
    for (juce::uint16 i : load.changedPresets)
    {
        juce::uint32 length = 0;
        const unsigned char* data = load.preset.ZgetFilledPresetBuffer(i, length);
        if (data == nullptr || length == 0 ||
            !zloadSequence<ZVarnelloCPUPresetLoadMessage>(device, ZVARNELLO_CPU_PRESET_LOAD_BEGIN,
                                                          ZVARNELLO_CPU_PRESET_LOAD_DATA, ZVARNELLO_CPU_PRESET_LOAD_END,
                                                          i, data, length, C_loadPresetLabel))
        {
            zlogLoad("error loading preset data for Preset ID:" + juce::String(i));
            return false;
        }
    }

    zloadStep(*this, c_loading3rdPartyConfig);
    auto& config = load.config;
    if (load.configCount != 0 && config.ZgetBufferSize() != 0 &&
        !zloadSequence<ZVarnelloCPU3rdPartyConfigLoadMessage>(device, ZVARNELLO_CPU_3RD_PARTY_LOAD_BEGIN,
                                                              ZVARNELLO_CPU_3RD_PARTY_LOAD_DATA,
                                                              ZVARNELLO_CPU_3RD_PARTY_LOAD_END, 0, config.ZgetBuffer(),
                                                              config.ZgetBufferSize(), C_load3rdPartyLabel))
    {
        zlogLoad("error updating device 3rd Party Config!");
        return false;
    }
    return true;
}

// Reads back what the processor now holds (the design lock is held, so no other read of this
// proxy is half way through) and compares it with what was sent.
bool ZVarnelloDSPDeviceProxy::zverifyLoadedDesign(DesignLoad& load)
{
    zloadStep(*this, c_readingNetlist);
    const bool started = zstartOnlineCheckProcess();
    const bool read = zreadDesign(load.loadNetlist, false, false);
    if (started)
        zfinishOnlineCheckProcess();
    if (!read || netlistImage.ZgetHash() != load.netlist.ZgetHash() ||
        schematicImage.ZgetHash() != load.schematic.ZgetHash())
    {
        zlogLoad("Netlist verification error");
        return false;
    }
    const int mismatch = ZDSPDesignImages::ZfindFirstPresetMismatch(load.preset, presetImage, C_maskSize);
    if (mismatch >= 0)
    {
        zlogLoad("Preset:" + juce::String(mismatch) + " verification error!");
        return false;
    }
    if (load.configCount == 0)
        return true;
    auto& config = load.config;
    const bool configRead =
        ZVarnelloFamily::Zservice()->Zread3rdPartyConfigFromDevice(load.identityCopy.get(),
                                                                   thirdPartyImage.ZgetBuffer(),
                                                                   thirdPartyImage.ZgetBufferSize());
    // A configuration larger than the processor's image cannot have been held whole.
    const juce::uint32 size = config.ZgetBufferSize();
    if (!configRead || size > thirdPartyImage.ZgetBufferSize() ||
        config.ZgenerateHash(config.ZgetBuffer(), (int) size) !=
            thirdPartyImage.ZgenerateHash(thirdPartyImage.ZgetBuffer(), (int) size))
    {
        zlogLoad("3rd party config verification error!");
        return false;
    }
    return true;
}

// What was verified kept in the cache files and the identity.
bool ZVarnelloDSPDeviceProxy::zstoreLoadedDesign(DesignLoad& load)
{
    if (!ZDSPDesignImages::ZwriteCacheFiles(netlistImage, schematicImage, presetImage, thirdPartyImage))
    {
        zlogLoad("error saving netlist, schematic, preset or 3rd party config to cache file!");
        return false;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        load.identity.ZsetDeviceNetlistHash(netlistImage.ZgetHash());
        load.identity.deviceNetlistSize = C_netlistInfoSize;
        load.identity.ZsetDeviceSchematicHash(schematicImage.ZgetHash());
        load.identity.deviceSchematicSize = schematicImage.ZgetBufferSize();
    }
    ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
    return true;
}

// The preset mask, the device name, the start and the current values read back.
bool ZVarnelloDSPDeviceProxy::zstartLoadedDesign(DesignLoad& load)
{
    auto* device = load.identityCopy.get();
    zloadStep(*this, c_loadingPreset);
    if (!ZVarnelloFamily::Zservice()->ZloadPresetMaskToDevice(device, load.mask))
    {
        zlogLoad("error loading preset mask");
        return zfailLoad();
    }
    ZsetLoadStep(ZLiteral::ZgetLiteral(c_namingDevice));
    if (!ZVarnelloFamily::Zservice()->ZsendDeviceNameChangeRequest(device, load.deviceName))
    {
        zlogLoad("error setting device name!");
        return zfailLoad();
    }
    ZadoptDeviceName(load.deviceName);
    ZsetLoadStep(ZLiteral::ZgetLiteral(c_startingDesign));
    if (!ZVarnelloFamily::Zservice()->ztcpSendSimpleCPUActionCommandMessage(device, C_initialiseCommand, 1))
    {
        zlogLoad("error initializing device!");
        return zfailLoad();
    }
    if (load.loadNetlist && !ZVarnelloFamily::Zservice()->ZsendDeviceNetlistRunRequest(device))
    {
        zlogLoad("error issuing netlist run command to device!");
        return zfailLoad();
    }
    zloadStep(*this, c_readingCurrentValue);
    if (!zreadCurrentValues())
    {
        zlogLoad("error reading back current value from device!");
        return zfailLoad();
    }
    ZsetReadyStatus(Z_DEVICE_READY);
    return true;
}
