#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

#include "core/ZLogger.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "ids/varnello/ZVarnelloPanelConfig.h"
#include "ids/ZPanelImageConfig.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZDeviceUpload.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include <memory>
#include <vector>

const ZVarnelloPanelDeviceProxy::LoadKind ZVarnelloPCDeviceProxy::C_loadKind{
    "ZVarnelloPCDeviceProxy", "PCPanel.xml",
    "ZVarnelloPCDeviceProxy->zloadDevicePanelConfig: error writing Schematic to cache file!",
    ZVarnelloPanelLoads::C_commandLoadPanelConfig, true};

const ZVarnelloPanelDeviceProxy::LoadKind ZVarnelloTouchDeviceProxy::C_loadKind{
    "ZVarnelloTouchDeviceProxy", "TouchPanel.xml",
    "ZVarnelloTouchDeviceProxy->zloadDevicePanelConfig: error writing Panel Schematic to cache file!",
    ZVarnelloPanelLoads::C_commandLoadPanelConfig, true};

ZVarnelloPanelDeviceProxy::ZVarnelloPanelDeviceProxy(std::unique_ptr<ZDeviceID> identity, const LoadKind& kind)
    : ZVarnelloDeviceProxy(std::move(identity)), loadKind(kind)
{
}

ZVarnelloPanelDeviceProxy::~ZVarnelloPanelDeviceProxy() = default;

bool ZVarnelloPanelDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.empty() && command == C_commandCameOnline)
    {
        ZsetReadyStatus(Z_DEVICE_READY);
        return true;
    }
    if (values.empty() && command == C_commandWentOffline)
        return true;
    if (command == loadKind.command && values.size() == (loadKind.withImages ? 3u : 2u))
        return zloadDevicePanelConfig(values);
    return ZVarnelloDeviceProxy::ZperformRemoteCommand(command, values);
}

bool ZVarnelloPanelDeviceProxy::zloadDevicePanelConfig(const ZProxyValues& values)
{
    auto* config = dynamic_cast<ZVarnelloPanelConfig*>(values[0].getObject());
    auto* images = loadKind.withImages ? dynamic_cast<ZPanelImageConfig*>(values[1].getObject()) : nullptr;
    if (config == nullptr || (loadKind.withImages && images == nullptr))
        return false;
    const juce::String deviceName = values.back().toString();
    const juce::String name(loadKind.className);
    const auto fail = [&](const juce::String& line)
    {
        ZLogger::Zlog(ZLOG_ERROR, line);
        localOperationInProgress = false;
        return ZDeviceUpload::Zfinish(*this, false);
    };

    auto* identity = ZgetVarnelloDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZVarnelloDeviceID>();
    if (identity == nullptr)
        return fail(name + "::zloadDevicePanelConfig: Invalid Device ID object");

    // The entries are taken once: the list may change while the worker sends them.
    std::vector<std::shared_ptr<const juce::MemoryBlock>> blocks;
    if (images != nullptr)
        for (int i = 0; i < images->ZgetNumOfImages(); ++i)
            blocks.push_back(images->ZgetImage(i));
    if (loadKind.withImages)
    {
        ZsetLocalOperationSteps((int) blocks.size() + 1);
        localOperationInProgress = true;
    }

    if (!ZVarnelloFamily::Zservice()->ZloadPCPanelConfigToDevice(identityCopy.get(), loadKind.configName,
                                                                 config->ZgetPanelConfigBuffer(),
                                                                 config->ZgetPanelConfigSize()))
        return fail(name + "::zloadDevicePanelConfig: error updating device Panel Config!");
    if (!config->ZwriteToCacheFile())
        return fail(loadKind.cacheError);
    for (size_t i = 0; i < blocks.size(); ++i)
        if (const auto& block = blocks[i];
            block != nullptr &&
            !ZVarnelloFamily::Zservice()->ZloadPCImageFileToDevice(identityCopy.get(), ZgetImageTargetName((int) i + 1),
                                                                   (const unsigned char*) block->getData(),
                                                                   (juce::uint32) block->getSize()))
            return fail(name + "->zloadDevicePanelConfig: error loading image to device!");
    localOperationInProgress = false;

    if (!ZVarnelloFamily::Zservice()->ZsendDeviceNameChangeRequest(identityCopy.get(), deviceName))
        return fail(name + "::zloadDevicePanelConfig: error setting device name!");
    ZadoptDeviceName(deviceName);
    if (!ZVarnelloFamily::Zservice()->ZsendRemoteResetRequest(identityCopy.get(), false))
        return fail(name + "::zloadDevicePanelConfig: error remote reset device!");
    return ZDeviceUpload::Zfinish(*this, true);
}
