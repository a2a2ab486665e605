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
    return ZVarnelloService::ztcpSendCommandSequenceAndGetReply(device, ZVARNELLO_SEQUENCE_LOAD, begin, end,
                                                                ZVARNELLO_LOAD_TYPE_DEFAULT, DataMessage::C_segmentSize,
                                                                &message, const_cast<unsigned char*>(data), length,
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

bool ZVarnelloDSPDeviceProxy::zloadDeviceNetlistPresetSchematic(ZDSPZorvanNetlist& netlist, ZDSPZorvanPreset& preset,
                                                                ZDSPZorvanSchematic& schematic,
                                                                ZDSPZorvan3rdPartyControlConfig& config,
                                                                const juce::String& deviceName, bool force)
{
    auto* identity = ZgetVarnelloDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZVarnelloDeviceID>();
    if (identity == nullptr)
    {
        zlogLoad("Invalid Device ID object");
        return false;
    }
    // No online read or current-value read of this proxy runs while the load does; one that
    // runs now is waited for.
    const juce::ScopedLock design(designLock);

    bool loadNetlist = true;
    zloadStep(*this, c_readingConfig);
    if (!force)
    {
        unsigned int netlistSize = 0, schematicSize = 0;
        juce::String netlistHash, schematicHash;
        if (!ZVarnelloService::ZsendNetlistInfoRequest(identityCopy.get(), &netlistSize, netlistHash) ||
            !ZVarnelloService::ZsendSchematicInfoRequest(identityCopy.get(), &schematicSize, schematicHash))
        {
            zlogLoad("error reading Netlist or Schematic info!");
            return false;
        }
        if (netlist.ZgetHash() == netlistHash && schematic.ZgetBufferSize() == schematicSize &&
            schematic.ZgetHash() == schematicHash)
        {
            ZLogger::Zlog(ZLOG_INFO, C_prefix + juce::String("No need to load same netlist to device. Return."));
            loadNetlist = false;
        }
    }

    unsigned char mask[C_maskSize];
    const std::vector<juce::uint16> changedPresets =
        ZDSPDesignImages::ZgetChangedPresets(preset, presetImage, C_maskSize);
    for (juce::uint16 i = 0; i < C_maskSize; ++i)
        mask[i] = preset.ZhasPreset(i) ? 0 : 0xFF;
    const juce::uint16 configCount = config.ZgetNumOfConfig();

    if (loadNetlist || !changedPresets.empty() || configCount != 0)
    {
        ZsetLocalOperationSteps((loadNetlist ? 5 : 1) + 2 * (int) changedPresets.size() + (configCount != 0 ? 2 : 0));
        localOperationInProgress = true;

        if (loadNetlist)
        {
            zloadStep(*this, c_loadingNetlist);
            const bool loaded =
                ZVarnelloService::ZloadNetlistInfoToDevice(identityCopy.get(), 0, {}) &&
                ZVarnelloService::ZloadSchematicInfoToDevice(identityCopy.get(), 0, {}) &&
                zloadSequence<ZVarnelloCPUNetlistLoadMessage>(identityCopy.get(), ZVARNELLO_CPU_NETLIST_LOAD_BEGIN,
                                                              ZVARNELLO_CPU_NETLIST_LOAD_DATA,
                                                              ZVARNELLO_CPU_NETLIST_LOAD_END, 0, netlist.ZgetBuffer(),
                                                              netlist.ZgetFilledSize(), C_loadNetlistLabel) &&
                ZVarnelloService::ZloadSchematicToDevice(identityCopy.get(), schematic.ZgetBuffer(),
                                                         schematic.ZgetBufferSize()) &&
                ZVarnelloService::ZloadNetlistInfoToDevice(identityCopy.get(), C_netlistInfoSize, netlist.ZgetHash()) &&
                ZVarnelloService::ZloadSchematicInfoToDevice(identityCopy.get(), schematic.ZgetBufferSize(),
                                                             schematic.ZgetHash());
            if (!loaded)
            {
                zlogLoad("error updating device Netlist/Schematic!");
                return zfailLoad();
            }
        }

        if (!changedPresets.empty())
            zloadStep(*this, c_loadingPreset);
        for (juce::uint16 i : changedPresets)
        {
            juce::uint32 length = 0;
            const unsigned char* data = preset.ZgetFilledPresetBuffer(i, length);
            if (data == nullptr || length == 0 ||
                !zloadSequence<ZVarnelloCPUPresetLoadMessage>(identityCopy.get(), ZVARNELLO_CPU_PRESET_LOAD_BEGIN,
                                                              ZVARNELLO_CPU_PRESET_LOAD_DATA,
                                                              ZVARNELLO_CPU_PRESET_LOAD_END, i, data, length,
                                                              C_loadPresetLabel))
            {
                zlogLoad("error loading preset data for Preset ID:" + juce::String(i));
                return zfailLoad();
            }
        }

        zloadStep(*this, c_loading3rdPartyConfig);
        if (configCount != 0 && config.ZgetBufferSize() != 0 &&
            !zloadSequence<ZVarnelloCPU3rdPartyConfigLoadMessage>(
                identityCopy.get(), ZVARNELLO_CPU_3RD_PARTY_LOAD_BEGIN, ZVARNELLO_CPU_3RD_PARTY_LOAD_DATA,
                ZVARNELLO_CPU_3RD_PARTY_LOAD_END, 0, config.ZgetBuffer(), config.ZgetBufferSize(), C_load3rdPartyLabel))
        {
            zlogLoad("error updating device 3rd Party Config!");
            return zfailLoad();
        }

        zloadStep(*this, c_readingNetlist);
        // Verify: read back what the processor now holds (the design lock is held, so no other
        // read of this proxy is half way through) and compare.
        const bool started = zstartOnlineCheckProcess();
        const bool read = zreadDesign(loadNetlist, false, false);
        if (started)
            zfinishOnlineCheckProcess();
        if (!read || netlistImage.ZgetHash() != netlist.ZgetHash() || schematicImage.ZgetHash() != schematic.ZgetHash())
        {
            zlogLoad("Netlist verification error");
            return zfailLoad();
        }
        const int mismatch = ZDSPDesignImages::ZfindFirstPresetMismatch(preset, presetImage, C_maskSize);
        if (mismatch >= 0)
        {
            zlogLoad("Preset:" + juce::String(mismatch) + " verification error!");
            return zfailLoad();
        }
        if (configCount != 0)
        {
            const bool configRead =
                ZVarnelloService::Zread3rdPartyConfigFromDevice(identityCopy.get(), thirdPartyImage.ZgetBuffer(),
                                                                thirdPartyImage.ZgetBufferSize());
            // A configuration larger than the processor's image cannot have been held whole.
            const juce::uint32 size = config.ZgetBufferSize();
            if (!configRead || size > thirdPartyImage.ZgetBufferSize() ||
                config.ZgenerateHash(config.ZgetBuffer(), (int) size) !=
                    thirdPartyImage.ZgenerateHash(thirdPartyImage.ZgetBuffer(), (int) size))
            {
                zlogLoad("3rd party config verification error!");
                return zfailLoad();
            }
        }

        if (!ZDSPDesignImages::ZwriteCacheFiles(netlistImage, schematicImage, presetImage, thirdPartyImage))
        {
            zlogLoad("error saving netlist, schematic, preset or 3rd party config to cache file!");
            return zfailLoad();
        }
        {
            std::lock_guard<std::recursive_mutex> guard(identityLock);
            identity->ZsetDeviceNetlistHash(netlistImage.ZgetHash());
            identity->deviceNetlistSize = C_netlistInfoSize;
            identity->ZsetDeviceSchematicHash(schematicImage.ZgetHash());
            identity->deviceSchematicSize = schematicImage.ZgetBufferSize();
        }
        ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
    }

    zloadStep(*this, c_loadingPreset);
    if (!ZVarnelloService::ZloadPresetMaskToDevice(identityCopy.get(), mask))
    {
        zlogLoad("error loading preset mask");
        return zfailLoad();
    }
    ZsetLoadStep(ZLiteral::ZgetLiteral(c_namingDevice));
    if (!ZVarnelloService::ZsendDeviceNameChangeRequest(identityCopy.get(), deviceName))
    {
        zlogLoad("error setting device name!");
        return zfailLoad();
    }
    ZadoptDeviceName(deviceName);
    ZsetLoadStep(ZLiteral::ZgetLiteral(c_startingDesign));
    if (!ZVarnelloService::ztcpSendSimpleCPUActionCommandMessage(identityCopy.get(), C_initialiseCommand, 1))
    {
        zlogLoad("error initializing device!");
        return zfailLoad();
    }
    if (loadNetlist && !ZVarnelloService::ZsendDeviceNetlistRunRequest(identityCopy.get()))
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
