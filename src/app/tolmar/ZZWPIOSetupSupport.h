#pragma once
// Steps the wall-panel I/O box's Bluetooth, USB and amplifier tabs share: reading and writing
// the device's Tolmar identity under its lock and sending one setting or read on the proxy's
// pooled lane (never on the message thread).
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "proxy/ZPhysicalDevice.h"

#include <functional>

class ZTolmarZWPIODeviceProxy;

namespace zsetup
{
// The bound device's proxy when it is a ZWP I/O proxy, else null.
ZTolmarZWPIODeviceProxy* ZzwpProxyOf(ZPhysicalDevice* device);
// Runs read on a copy-free view of the proxy's Tolmar identity under its lock; false (read not
// run) without a proxy or Tolmar identity.
bool ZreadTolmarIdentity(ZPhysicalDevice* device, const std::function<void(const ZTolmarDeviceID&)>& read);
// Runs write on the proxy's Tolmar identity under its lock; false without one.
bool ZwriteTolmarIdentity(ZPhysicalDevice* device, const std::function<void(ZTolmarDeviceID&)>& write);
// Queues a "Set" (or "SetStr" when text) of target to value on the proxy's pooled lane.
void ZsendSetting(ZTolmarZWPIODeviceProxy& proxy, const juce::String& target, const juce::String& value,
                  bool text = false);
// Queues a pooled read command of the proxy (after anything queued before it).
void ZqueueRead(ZTolmarZWPIODeviceProxy& proxy, int command);
} // namespace zsetup
