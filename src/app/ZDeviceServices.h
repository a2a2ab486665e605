#pragma once
// The online side of the start-up: the device services with their servers, the device cache
// and the first device-information request; stopped again, in reverse, by the shutdown.
#include <juce_core/juce_core.h>

#include "core/ZReadAhead.h"
#include "proxy/ZPhysicalDeviceManager.h"

#include <memory>

// The device cache file read ahead on a worker while start-up goes on; its reading is handed
// to the message thread once, at the device cache step. Message thread.
class ZDeviceCacheReadAhead
{
public:
    // Starts reading the registry's cache file on the pool (here, when the pool takes no job).
    void Zstart(ZWorkerPool& pool);
    // What was read, waiting for the worker while it reads; nothing when none was started, or
    // when the file is no longer the one read (another folder, or changed since).
    std::unique_ptr<ZPhysicalDeviceManager::ZCachedDeviceList> Ztake();

private:
    struct Reading
    {
        ZFileVersion version;
        ZPhysicalDeviceManager::ZCachedDeviceList list;
    };
    juce::File file;
    ZReadAhead<Reading> reading;
};

namespace ZDeviceServices
{
// Starts the service of every device family that has one (ZDeviceFamily::Zall(): Varnello,
// Tolmar, VA232, generic protocol with the third-party service, Raruzoviru). Returns the fixed
// ports whose servers could not be opened and that the user is told about, in the order tried
// (a VA232 or Raruzoviru port is only logged). Message thread.
juce::Array<int> ZstartServices();
// The registry gets the devices of the last run back, offline, and keeps the device cache file
// from then on; a device found on the network while the file was read is written once. The file
// is taken from the read-ahead when it holds the current one, else read here.
void ZreadDeviceCache(ZDeviceCacheReadAhead* readAhead = nullptr);
// The parameter proxy registry hears the values the families' services receive (once each);
// ZstopServices lets it go again.
void ZconnectDSPProxyManager();
// Asks the network for devices (each family that asks): at start-up and on the refresh button.
void ZaskForDevices();
// Forgets devices not yet announced, stops the families' services in the same order (threads
// ended, servers closed), then stops the device cache. Does nothing when ZstartServices did
// not run.
void ZstopServices();
bool ZisStarted();
} // namespace ZDeviceServices
