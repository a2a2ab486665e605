#pragma once
// Keeps one proxy per Dante device the Dante processors report, found by the device's Dante
// name and, once an interface report carried it, by its MAC-based device ID. The event hub
// calls the handlers on its processing thread; each handler copies its report and posts it,
// in order, to the message thread, where the report is applied: maps, proxies and their
// tables are touched there only. A proxy is announced to the added-listeners once its identity
// and channel counts are known, and the removal listeners hear of the user's removal.
#include "core/ZListenerList.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZUnique64BitID.h"
#include "network/dante/ZDanteTypes.h"
#include "proxy/ZProxyListener.h"
#include "proxy/dante/ZDanteDeviceProxy.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class ZDanteDeviceProxyManager : public ZDanteNetworkListener, public ZDeviceProxyFinder
{
public:
    // MAC-based device IDs are 48 bits; provisional ones start above them.
    static constexpr juce::int64 C_maxMacDeviceID = 0xFFFFFFFFFFFFLL;
    static constexpr juce::int64 C_firstProvisionalID = 0x1000000000000LL;
    static constexpr ZorvanObjectID C_proxyObjectID = 300006;
    static constexpr ZorvanObjectID C_proxyGUIObjectID = 9999999;

    ZDanteDeviceProxyManager();
    // Deletes every proxy without telling the listeners; reports still queued are dropped.
    ~ZDanteDeviceProxyManager() override;

    // The proxy layer creates the one manager at start-up and deletes it at shutdown.
    static ZDanteDeviceProxyManager* ZgetInstance();
    static void ZcreateInstance();
    static void ZdeleteInstance();

    // ---- the event hub's handlers (its processing thread): each posts its report ----
    void ZdeviceOnlineStatusUpdateHandler(const juce::String& name, bool online) override;
    void ZdeviceIdentityUpdateHandler(const juce::String& name, const juce::String& manufacturerName,
                                      juce::uint64 manufacturerID, const juce::String& modelName, juce::uint64 modelID,
                                      const juce::String& modelVersion) override;
    void ZdeviceInterfaceUpdateHandler(const juce::String& name, juce::int64 deviceID, int numInterfaces, int interface,
                                       const juce::uint8* mac, juce::uint32 ip) override;
    void ZdeviceInterfaceOnlineStatusUpdateHandler(const juce::String& name, juce::int64 deviceID, int interface,
                                                   bool up, juce::uint32 linkSpeed) override;
    void ZdeviceInterfaceDetailUpdateHandler(const juce::String& name, int interface, juce::uint32 subnet,
                                             juce::uint32 gateway, juce::uint32 dns, bool dhcp) override;
    void ZdeviceVersionUpdateHandler(const juce::String& name, const juce::String& danteModelName,
                                     const juce::String& softwareVersion, const juce::String& firmwareVersion,
                                     juce::uint32 capabilityFlags) override;
    void ZdeviceSamplingRateUpdateHandler(const juce::String& name, juce::uint64 sampleRate,
                                          juce::Array<juce::uint64>& availableSampleRates) override;
    void ZdeviceEncodingUpdateHandler(const juce::String& name, juce::uint64 encoding,
                                      juce::Array<juce::uint64>& availableEncodings) override;
    void ZdeviceClockingDetailUpdateHandler(const juce::String& name, ZorvanDanteClockServoState servo, bool preferred,
                                            int drift, int maxDrift, juce::uint16 capabilities) override;
    void ZdeviceClockingStateUpdateHandler(const juce::String& name, int interface,
                                           ZorvanDanteClockState state) override;
    void ZdeviceIfstatUpdateHandler(const juce::String& name, int interface, juce::uint64 tx, juce::uint64 rx,
                                    juce::uint16 flags) override;
    void ZdeviceUnicastLatencyUpdateHandler(const juce::String& name, juce::uint64 txLatencyMinUs,
                                            juce::uint64 txFramesPerPacket, juce::uint64 rxLatencyMinUs) override;
    void ZdeviceNumberOfDanteIOUpdateHandler(const juce::String& name, int numRx, int numTx) override;
    void ZdeviceDanteTransmitChannelNameChangedHandler(const juce::String& name, int channel,
                                                       const juce::String& channelName,
                                                       const juce::String& label) override;
    void ZdeviceDanteTransmitChannelInfoChangedHandler(const juce::String& name, int channel, int sampleRate,
                                                       bool enabled, bool muted) override;
    void ZdeviceDanteReceiveChannelNameChangedHandler(const juce::String& name, int channel,
                                                      const juce::String& channelName) override;
    void ZdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String& name, int channel,
                                                            const juce::String& subscription) override;
    void ZdeviceDanteReceiveChannelInfoChangedHandler(const juce::String& name, int channel, int sampleRate,
                                                      bool muted) override;

    // ---- the reports applied (message thread only; the handlers post these) ----
    // Creating reports: an unknown name makes a proxy with a provisional ID. Empty names are ignored.
    void ZapplyOnlineStatus(const juce::String& name, bool online);
    void ZapplyIdentity(const juce::String& name, const juce::String& manufacturerName, juce::uint64 manufacturerID,
                        const juce::String& modelName, juce::uint64 modelID, const juce::String& modelVersion);
    void ZapplyInterface(const juce::String& name, juce::int64 deviceID, int numInterfaces, int interface,
                         const std::array<juce::uint8, 6>& mac, juce::uint32 ip);
    void ZapplyInterfaceOnlineStatus(const juce::String& name, juce::int64 deviceID, int interface, bool up,
                                     juce::uint32 linkSpeed);
    // Counts of a known proxy (an unknown name is logged and ignored).
    void ZapplyNumberOfDanteIO(const juce::String& name, int numRx, int numTx);
    // Reports that only store state of a known proxy.
    void ZapplyInterfaceDetail(const juce::String& name, int interface, juce::uint32 subnet, juce::uint32 gateway,
                               juce::uint32 dns, bool dhcp);
    void ZapplyVersion(const juce::String& name, const juce::String& danteModelName,
                       const juce::String& softwareVersion, const juce::String& firmwareVersion,
                       juce::uint32 capabilityFlags);
    void ZapplySamplingRate(const juce::String& name, juce::uint64 sampleRate,
                            const juce::Array<juce::uint64>& availableSampleRates);
    void ZapplyEncoding(const juce::String& name, juce::uint64 encoding,
                        const juce::Array<juce::uint64>& availableEncodings);
    void ZapplyClockingDetail(const juce::String& name, ZorvanDanteClockServoState servo, bool preferred, int drift,
                              int maxDrift, juce::uint16 capabilities);
    // The clock roles kept in the device cache file (the preferred-master and slave-only flags).
    void ZapplyClockRoles(const juce::String& name, bool preferredMaster, bool slaveOnly);
    void ZapplyClockingState(const juce::String& name, int interface, ZorvanDanteClockState state);
    void ZapplyIfstat(const juce::String& name, int interface, juce::uint64 tx, juce::uint64 rx, juce::uint16 flags);
    void ZapplyUnicastLatency(const juce::String& name, juce::uint64 txLatencyMinUs, juce::uint64 txFramesPerPacket,
                              juce::uint64 rxLatencyMinUs);
    void ZapplyTransmitChannelName(const juce::String& name, int channel, const juce::String& channelName,
                                   const juce::String& label);
    void ZapplyTransmitChannelInfo(const juce::String& name, int channel, int sampleRate, bool enabled, bool muted);
    void ZapplyReceiveChannelName(const juce::String& name, int channel, const juce::String& channelName);
    void ZapplyReceiveChannelConnection(const juce::String& name, int channel, const juce::String& subscription);
    void ZapplyReceiveChannelInfo(const juce::String& name, int channel, int sampleRate, bool muted);

    // A device read from the device cache file (message thread): its identity, channel counts,
    // interfaces (addresses, subnet, gateway, DNS, DHCP), versions, sample rate, encoding and
    // clock roles are applied as the hub's reports are, every interface down, so its proxy is
    // announced offline. The identity stays the caller's.
    void ZrestoreCachedDevice(const ZDanteDeviceID& identity);

    // ---- removal (message thread) ----
    // The registry's offline removal: a proxy found by its MAC-based ID and offline is removed.
    bool ZremoveOfflineProxy(juce::int64 deviceID);
    // Takes the proxy out of both maps, tells the removal listeners, clears the parameter
    // proxies' links to the device and deletes the proxy; true also when it was gone (logged).
    bool zremoveDeviceProxy(juce::int64 deviceID);
    // The identity and online flag of the proxy under its MAC-based ID (message thread).
    bool ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& identity, bool& online) override;

    // ---- look-ups (message thread) ----
    ZDanteDeviceProxy* ZgetProxyByName(const juce::String& name) const;
    ZDanteDeviceProxy* ZgetProxyByID(juce::int64 deviceID) const;
    // Proxies owned, whether or not a map holds them.
    int ZgetNumProxies() const { return (int) proxies.size(); }

    // Listeners, not owned; each held once, told from the last added to the first.
    void ZaddProxyAddedListener(ZProxyListener* listener) { proxyAddedListeners.add(listener); }
    void ZaddProxyRemovedListener(ZProxyListener* listener) { proxyRemovedListeners.add(listener); }
    void ZremoveProxyListener(ZProxyListener* listener);

protected:
    // The one way a handler hands its report (a copy) to the message thread, in order.
    void zpostReport(std::function<void()> apply);

    // The proxy under the name, or null (an empty name finds none).
    ZDanteDeviceProxy* zfindProxy(const juce::String& name) const;
    // The proxy under the name, or a new one with a provisional ID entered under it; null for
    // an empty name. created tells which.
    ZDanteDeviceProxy* zfindOrCreateProxy(const juce::String& name, bool& created);
    // Enters the proxy under the ID (MAC-based IDs only) and the name; true when it is to be announced.
    bool zaddDeviceProxy(juce::int64 deviceID, const juce::String& name, ZDanteDeviceProxy* proxy);
    // True (and the flag set) when the proxy is not yet announced and its identity and counts are known.
    static bool zannouncementDue(ZDanteDeviceProxy& proxy);
    void zannounce(ZDanteDeviceProxy* proxy);
    // Gives the proxy the MAC-based ID (a provisional one is released) and enters it; true to announce.
    bool zgiveMacID(ZDanteDeviceProxy* proxy, juce::int64 deviceID, const juce::String& name);
    // The device now holding a cached proxy's name has another MAC: the proxy leaves the
    // registry under the cached ID and takes the reported one; true when it is to be announced.
    bool zrekeyCachedProxy(ZDanteDeviceProxy* proxy, juce::int64 cachedID, juce::int64 deviceID,
                           const juce::String& name);
    // Stores the ready status matching the online flag ("b" on a change).
    static void zsetReady(ZDanteDeviceProxy& proxy, bool online);

private:
    std::unique_ptr<ZDanteDeviceProxy> zmakeProxy(const juce::String& name);
    void zdeleteProxy(ZDanteDeviceProxy* proxy);

    // Every proxy; the maps below only index them.
    std::vector<std::unique_ptr<ZDanteDeviceProxy>> proxies;
    std::unordered_map<juce::int64, ZDanteDeviceProxy*> proxiesByID;
    std::map<juce::String, ZDanteDeviceProxy*> proxiesByName; // by the whole name, never a hash of it
    ZListenerList<ZProxyListener> proxyAddedListeners;
    ZListenerList<ZProxyListener> proxyRemovedListeners;
    ZUnique64BitID provisionalIDAllocator{ZUnique64BitID::C_danteFirstID};
    // Reports waiting for the message thread, in order; one posted call applies all that wait.
    std::mutex reportLock; // guards waitingReports only; never held while a report is applied
    std::vector<std::function<void()>> waitingReports;
    void zapplyWaitingReports();
    // Reports on their way to the message thread; revoked first at destruction.
    ZThreadRules::ZMessageThreadHandoff toMessageThread;

    static ZSharedInstance<ZDanteDeviceProxyManager> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceProxyManager)
};
