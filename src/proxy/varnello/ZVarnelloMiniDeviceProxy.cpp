#include "proxy/varnello/ZVarnelloMiniDeviceProxy.h"

#include "core/ZLogger.h"
#include "network/varnello/ZVarnelloCPULoadMessages.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZDeviceUpload.h"
#include "proxy/varnello/ZVarnelloFamily.h"

namespace
{
const juce::String c_loadPrefix{"ZVarnelloMiniDeviceProxy::zloadDeviceMiniPanelConfig: "};
const juce::String c_readPrefix{"ZVarnelloMiniDeviceProxy::zcheckMiniDeviceOnlineAction: "};
constexpr juce::uint32 c_emptySize = 0xFFFFFFFF;
constexpr int c_loadLabel = 279; // "Load Mini Panel"
constexpr int c_readLabel = 280; // "Reading Mini Panel"

juce::uint32 zroundedLength(juce::uint32 filled)
{
    const juce::uint32 block = ZVarnelloMiniPanelConfig::C_hashBlockSize;
    return juce::jmin((filled + block - 1) / block * block, ZVarnelloMiniPanelConfig::C_dataSize);
}

// The configuration in 1024-byte segments, loaded or read.
bool zconfigSequence(ZDeviceID* identity, bool load, unsigned char* data, juce::uint32 length)
{
    ZVarnelloCPUPanelMiniLoadMessage message;
    message.ZinitializeMessage();
    message.ZloadCommand(load ? ZVARNELLO_CPU_MINI_PANEL_LOAD_DATA : ZVARNELLO_CPU_MINI_PANEL_READ_DATA, 0, 0);
    return ZVarnelloFamily::Zservice()->ztcpSendCommandSequenceAndGetReply(
        identity, load ? ZVARNELLO_SEQUENCE_LOAD : ZVARNELLO_SEQUENCE_READ,
        load ? ZVARNELLO_CPU_MINI_PANEL_LOAD_BEGIN : ZVARNELLO_CPU_MINI_PANEL_READ_BEGIN,
        load ? ZVARNELLO_CPU_MINI_PANEL_LOAD_END : ZVARNELLO_CPU_MINI_PANEL_READ_END, ZVARNELLO_LOAD_TYPE_DEFAULT,
        ZVarnelloCPUPanelMiniLoadMessage::C_segmentSize, &message, data, length, false,
        load ? c_loadLabel : c_readLabel);
}
} // namespace

ZVarnelloMiniDeviceProxy::ZVarnelloMiniDeviceProxy(std::unique_ptr<ZDeviceID> identity)
    : ZVarnelloDeviceProxy(std::move(identity))
{
    schematicImage->ZsetDeviceID(0, {}, C_powerOnPreset);
    auto* varnello = ZgetVarnelloDeviceID();
    if (varnello == nullptr)
        return;
    juce::uint64 id = 0;
    juce::String netlistHash;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        id = varnello->deviceID;
        netlistHash = varnello->deviceNetlistHash;
    }
    configImage->ZsetDeviceID(id);
    const bool loaded = configImage->ZloadFromCacheFile();
    const juce::String cacheHash = configImage->ZgenerateHash();
    if (!loaded || cacheHash != netlistHash)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloMiniDeviceProxy::ZVarnelloMiniDeviceProxy: panel mini local cache and hash mismatch");
        ZLogger::Zlog(ZLOG_ERROR, "Cache File Hash:" + cacheHash);
        ZLogger::Zlog(ZLOG_ERROR, "DeviceID Hash:" + netlistHash);
    }
    schematicImage->ZsetDeviceID(id, {}, C_powerOnPreset);
}

ZVarnelloMiniDeviceProxy::~ZVarnelloMiniDeviceProxy()
{
    zleaveNetworkTimer();
}

bool ZVarnelloMiniDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.size() <= 1 && command == C_commandCameOnline)
    {
        ZsetReadyStatus(Z_DEVICE_READY);
        return true;
    }
    if (values.empty() && command == C_commandWentOffline)
        return true;
    if (values.size() == 4 && command == C_commandLoad)
    {
        // Held for the load, whoever else lets go of them.
        const ZVarnelloMiniPanelConfig::Ptr config(dynamic_cast<ZVarnelloMiniPanelConfig*>(values[0].getObject()));
        const ZDSPZorvanSchematic::Ptr schematic(dynamic_cast<ZDSPZorvanSchematic*>(values[1].getObject()));
        if (config == nullptr || schematic == nullptr)
            return false;
        // Ends the hand-over that marked the panel not ready before the load was queued.
        return ZDeviceUpload::Zfinish(
            *this, zloadDeviceMiniPanelConfig(*config, *schematic, values[2].toString(), (bool) values[3]));
    }
    return ZVarnelloDeviceProxy::ZperformRemoteCommand(command, values);
}

bool ZVarnelloMiniDeviceProxy::zloadDeviceMiniPanelConfig(ZVarnelloMiniPanelConfig& config,
                                                          ZDSPZorvanSchematic& schematic, const juce::String& name,
                                                          bool force)
{
    auto* identity = ZgetVarnelloDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZVarnelloDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniDeviceProxy::zloadDevicePanelConfig: Invalid Device ID object");
        return false;
    }
    const juce::uint32 length = zroundedLength(config.ZgetDataLength());
    const juce::String configHash = config.ZgenerateHash();
    if (!force)
    {
        unsigned int configSize = 0, schematicSize = 0;
        juce::String reportedConfigHash, reportedSchematicHash;
        if (!ZVarnelloFamily::Zservice()->ZsendNetlistInfoRequest(identityCopy.get(), &configSize,
                                                                  reportedConfigHash) ||
            !ZVarnelloFamily::Zservice()->ZsendSchematicInfoRequest(identityCopy.get(), &schematicSize,
                                                                    reportedSchematicHash))
        {
            ZLogger::Zlog(ZLOG_ERROR, c_loadPrefix + "error reading Config or Schematic info!");
            return false;
        }
        if (length == configSize && configHash == reportedConfigHash &&
            schematic.ZgetBufferSize() == schematicSize && schematic.ZgetHash() == reportedSchematicHash)
        {
            ZLogger::Zlog(ZLOG_INFO, c_loadPrefix + "the panel holds this configuration and schematic already");
            return true;
        }
    }

    ZsetLocalOperationSteps(4);
    localOperationInProgress = true;
    const auto fail = [this](const char* text)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_loadPrefix + text);
        localOperationInProgress = false;
        return false;
    };
    if (!ZVarnelloFamily::Zservice()->ZloadNetlistInfoToDevice(identityCopy.get(), 0, {}) ||
        !ZVarnelloFamily::Zservice()->ZloadSchematicInfoToDevice(identityCopy.get(), 0, {}) ||
        !zconfigSequence(identityCopy.get(), true, config.ZgetData(), length) ||
        !ZVarnelloFamily::Zservice()->ZloadSchematicToDevice(identityCopy.get(), schematic.ZgetBuffer(),
                                                             schematic.ZgetBufferSize()) ||
        !ZVarnelloFamily::Zservice()->ZloadNetlistInfoToDevice(identityCopy.get(), length, configHash) ||
        !ZVarnelloFamily::Zservice()->ZloadSchematicInfoToDevice(identityCopy.get(), schematic.ZgetBufferSize(),
                                                                 schematic.ZgetHash()))
        return fail("error updating device Panel Config!");
    if (!zcheckMiniDeviceOnlineAction() || configImage->ZgetHash() != configHash ||
        schematicImage->ZgetHash() != schematic.ZgetHash())
        return fail("error reading device Panel Config!");
    localOperationInProgress = false;

    if (!configImage->ZwriteToCacheFile() || !schematicImage->ZwriteToCacheFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniDeviceProxy->zloadDeviceMiniPanelConfig: error saving config to cache "
                                  "file!");
        return false;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        identity->deviceNetlistHash = configHash;
        identity->deviceNetlistSize = length;
        identity->deviceSchematicHash = schematicImage->ZgetHash();
        identity->deviceSchematicSize = schematicImage->ZgetBufferSize();
    }
    ZsendActionMessage(Z_ACTION_CONFIGURATION_CHANGED);
    if (!ZVarnelloFamily::Zservice()->ZsendDeviceNameChangeRequest(identityCopy.get(), name))
    {
        ZLogger::Zlog(ZLOG_ERROR, c_loadPrefix + "error setting device name!");
        return false;
    }
    ZadoptDeviceName(name);
    if (!ZVarnelloFamily::Zservice()->ZsendRemoteResetRequest(identityCopy.get(), false))
    {
        ZLogger::Zlog(ZLOG_ERROR, c_loadPrefix + "error remote reset device!");
        return false;
    }
    return true;
}

bool ZVarnelloMiniDeviceProxy::zcheckMiniDeviceOnlineAction()
{
    if (!zstartOnlineCheckProcess())
        return true;
    const bool read = zreadMiniPanel();
    zfinishOnlineCheckProcess();
    return read;
}

bool ZVarnelloMiniDeviceProxy::zreadMiniPanel()
{
    auto* identity = ZgetVarnelloDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZVarnelloDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_readPrefix + "Invalid Device ID object");
        return false;
    }
    unsigned int configSize = 0, schematicSize = 0;
    juce::String configHash, schematicHash;
    if (!ZVarnelloFamily::Zservice()->ZsendNetlistInfoRequest(identityCopy.get(), &configSize, configHash) ||
        !ZVarnelloFamily::Zservice()->ZsendSchematicInfoRequest(identityCopy.get(), &schematicSize, schematicHash))
    {
        ZLogger::Zlog(ZLOG_ERROR, c_readPrefix + "error reading Config or Schematic info!");
        return false;
    }
    if (configSize == c_emptySize || schematicSize == c_emptySize)
    {
        ZLogger::Zlog(ZLOG_INFO, c_readPrefix + "Empty Config and Schematic");
        ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        return false;
    }
    // A report larger than the image that takes it fails the read: nothing is read past it.
    if (configSize > ZVarnelloMiniPanelConfig::C_dataSize || schematicSize > C_maxSchematicSize)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_readPrefix + "the panel reports sizes larger than its images take (configuration " +
                                      juce::String(configSize) + ", schematic " + juce::String(schematicSize) + ")");
        return false;
    }
    if (configSize > 0 && !zconfigSequence(identityCopy.get(), false, configImage->ZgetData(), configSize))
    {
        ZLogger::Zlog(ZLOG_ERROR, c_readPrefix + "error reading Config Data from Device!");
        return false;
    }
    configImage->ZsetDataLength(configSize);
    configImage->ZsetWritePosition((juce::int32) configSize);
    configImage->ZgenerateHash();
    unsigned char* buffer = schematicImage->ZcreateSchematicBuffer(schematicSize);
    if (schematicSize > 0 &&
        (buffer == nullptr ||
         !ZVarnelloFamily::Zservice()->ZreadSchematicFromDevice(identityCopy.get(), buffer, schematicSize)))
    {
        ZLogger::Zlog(ZLOG_ERROR, c_readPrefix + "error reading Schematic Data from Device!");
        return false;
    }
    schematicImage->ZgenerateHash();
    return true;
}
