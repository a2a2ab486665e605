#pragma once
// The two ends of a load into a device that every loading proxy shares. The caller hands the
// load over: the device and its proxy are marked not ready (3) before the command is queued, so
// a worker that ends the load first keeps its result, and get back their earlier status when
// the proxy refuses the command. The proxy's worker finishes it: ready (1) or failed (2), the
// change announced with "b" (delivered on the message thread).
#include "proxy/ZBaseProxy.h"

#include <functional>

class ZDeviceProxy;
class ZPhysicalDevice;

namespace ZDeviceUpload
{
// A file name a load may send to a device: not empty, no leading "/", no backslash, no control
// character and no ".." segment, so it cannot leave the device folder it is written under.
bool ZisSafeTargetName(const juce::String& name);

// Ready status 1 when success, else 2; "b" when it changed. Returns success.
bool Zfinish(ZDeviceProxy& proxy, bool success);

// Message thread. Marks physical (may be null) and proxy not ready, then asks queue whether
// the proxy took the load; when not, both get back their earlier status (the proxy only while
// nothing else changed it). Returns what queue answered.
bool ZhandOver(ZDeviceProxy& proxy, ZPhysicalDevice* physical, const std::function<bool()>& queue);
// The same, queueing command with values on the proxy pool.
bool ZhandOver(ZDeviceProxy& proxy, ZPhysicalDevice* physical, ZProxyCommandType command, ZProxyValues values);
} // namespace ZDeviceUpload
