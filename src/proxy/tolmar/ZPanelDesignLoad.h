#pragma once
// What the proxies of the Tolmar control panels and wall controllers do with a design load
// (command 19) until the panels' file transfer is built: the values are checked, the load is
// refused, logged once per class, and the proxy reports the load failed (2).
#include "core/ZLogger.h"
#include "ids/ZVarnelloPanelConfig.h"
#include "proxy/ZDeviceProxy.h"

#include <atomic>

namespace ZPanelDesignLoad
{
constexpr ZProxyCommandType C_commandLoadDesign = 19;

// The configuration image of a design load's values, or null.
inline ZVarnelloPanelConfig* ZgetImage(const ZProxyValues& values)
{
    return values.empty() ? nullptr : dynamic_cast<ZVarnelloPanelConfig*>(values[0].getObject());
}

// Refuses the load: logged once (the text says what was not done), ready status 2.
inline bool Zrefuse(ZDeviceProxy& proxy, std::atomic<bool>& logged, const char* text)
{
    if (!logged.exchange(true))
        ZLogger::Zlog(ZLOG_WARNING, text);
    proxy.ZsetReadyStatus(Z_DEVICE_READY_CHECK_FAILED);
    return false;
}
} // namespace ZPanelDesignLoad
