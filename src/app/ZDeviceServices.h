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
// The registry gets the devices of the last run back, offline, and keeps the device cache file
// from then on; a device found on the network while the file was read is written once.
void ZreadDeviceCache();
// The parameter proxy registry hears the values the Tolmar, Varnello and generic-protocol
// services receive (once each); ZstopServices lets it go again.
void ZconnectDSPProxyManager();
// Asks the network for devices.
void ZsendFirstDeviceInfoRequest();
// Forgets devices not yet announced, stops the services (threads ended, servers closed; the
// VA232 and Raruzoviru services too when running), then stops the device cache. Does nothing when ZstartServices did not run.
void ZstopServices();
bool ZisStarted();
} // namespace ZDeviceServices
