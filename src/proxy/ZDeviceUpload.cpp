#include "proxy/ZDeviceUpload.h"

#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"

bool ZDeviceUpload::ZisSafeTargetName(const juce::String& name)
{
    if (name.isEmpty() || name.startsWithChar('/') || name.containsChar('\\'))
        return false;
    for (auto p = name.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    juce::StringArray segments;
    segments.addTokens(name, "/", "");
    return !segments.contains("..");
}

bool ZDeviceUpload::Zfinish(ZDeviceProxy& proxy, bool success)
{
    proxy.ZsetReadyStatus(success ? Z_DEVICE_READY : Z_DEVICE_READY_CHECK_FAILED);
    return success;
}

bool ZDeviceUpload::ZhandOver(ZDeviceProxy& proxy, ZPhysicalDevice* physical, const std::function<bool()>& queue)
{
    ZASSERT_MODEL_THREAD();
    const auto proxyStatus = proxy.ZgetReadyStatus();
    const auto physicalStatus = physical != nullptr ? physical->ZgetReadyStatus() : proxyStatus;
    if (physical != nullptr)
        physical->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    proxy.ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    if (queue())
        return true;
    if (physical != nullptr)
        physical->ZsetReadyStatus(physicalStatus);
    if (proxy.ZgetReadyStatus() == Z_DEVICE_NO_CONFIGURATION)
        proxy.ZsetReadyStatus(proxyStatus);
    return false;
}

bool ZDeviceUpload::ZhandOver(ZDeviceProxy& proxy, ZPhysicalDevice* physical, ZProxyCommandType command,
                              ZProxyValues values)
{
    // The values travel as counted references: the proxy's worker keeps them alive.
    return ZhandOver(proxy, physical,
                     [&]
                     { return proxy.ZprocessRemoteCommandValues(Z_PROXY_MODE_POOLED, command, std::move(values)); });
}
