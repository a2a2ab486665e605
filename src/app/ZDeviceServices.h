#pragma once
// The online side of the application: after the layers are up, the device services and the
// physical device registry start; at shutdown they stop in reverse order, before the layers go.
namespace ZDeviceServices
{
// Starts the Varnello, Tolmar and generic-protocol services (not when the computer has no
// network interface), switches on the device cache file and asks the network for devices.
// Message thread. Returns false when the computer is offline.
bool Zstart();
// Forgets devices not yet announced, stops the services, then writes the device cache file a
// last time. Does nothing when Zstart did not run.
void Zstop();
bool ZisStarted();
} // namespace ZDeviceServices
