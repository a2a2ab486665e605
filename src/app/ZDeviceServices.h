#pragma once
// The online side of the start-up: the device services with their servers, the device cache
// and the first device-information request; stopped again, in reverse, by the shutdown.
#include <juce_core/juce_core.h>

namespace ZDeviceServices
{
// Starts the Varnello, Tolmar and generic-protocol (with the third-party) services, in that
// order. Returns the fixed ports whose servers could not be opened, in the order tried.
// Message thread.
juce::Array<int> ZstartServices();
// The registry keeps the device cache file from now on and gets the devices of the last run
// back, offline.
void ZreadDeviceCache();
// Asks the network for devices.
void ZsendFirstDeviceInfoRequest();
// Forgets devices not yet announced, stops the services (threads ended, servers closed),
// then stops the device cache. Does nothing when ZstartServices did not run.
void ZstopServices();
bool ZisStarted();
} // namespace ZDeviceServices
