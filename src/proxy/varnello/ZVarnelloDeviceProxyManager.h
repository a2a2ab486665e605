#pragma once
// Owner of every proxy of a Varnello-protocol device: creates the proxy class the device's
// model names when the device answers, keeps one proxy per device ID (and by name), keeps its
// online state with the heartbeats, asks unknown devices for their information and tells its
// proxy listeners of every proxy added and removed.
#include "core/ZThreadRules.h"
#include "network/varnello/ZVarnelloService.h"
#include "core/ZOwned.h"
#include "proxy/ZDeviceIdentityCopy.h"
#include "proxy/ZProxyListener.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class ZVarnelloDeviceProxyManager : public ZVarnelloDeviceServiceListener,
                                    public ZDeviceProxyFinder,
                                    public ZDeviceIdentitySource
{
public:
    ZVarnelloDeviceProxyManager();
    ~ZVarnelloDeviceProxyManager() override;

    // The proxy layer creates the one manager at start-up and deletes it at shutdown.
    static ZVarnelloDeviceProxyManager* ZgetInstance();
    static void ZcreateInstance();
    static void ZdeleteInstance();

    // ---- the service's listener (its thread; start-up for cached devices) ----
    void ZDeviceHeartBeatReceived(juce::uint64 deviceID, unsigned short status) override;
    void ZDeviceLocalProgressUpdate(juce::uint64 deviceID, bool first, bool last, const juce::String& text,
                                    double progress) override;
    // Creates the proxy the model names, or refreshes the known one.
    void ZDeviceInfoReceived(juce::uint64 deviceID, ZDeviceID* record, bool online) override;
    void ZDevicePresetRecalled(juce::uint64 deviceID) override;
    void ZDeviceNetlistRenewed(juce::uint64 deviceID) override;
    void ZConfigReLoadReceived() override {}
    void ZAndroidFirmwareLoadReceived() override {}
    void ZDeviceFlashActionReceived(bool) override {}
    void ZDeviceUDPTestResultReceived(juce::uint64 deviceID) override;

    // The identity and online flag of a device's proxy, under the manager's lock.
    bool ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& identity, bool& online) override;
    std::unique_ptr<ZDeviceID> ZcopyDeviceProxyIdentity(juce::uint64 deviceID) override;

    // Unregisters and deletes the proxy; listeners are told first.
    bool zremoveDeviceProxy(juce::uint64 deviceID);

    // The proxy of a device, or null. The proxy stays the manager's; callers on other threads
    // than the service's use it only while the device is registered.
    ZVarnelloDeviceProxy* ZgetDeviceProxy(juce::uint64 deviceID) const;
    ZVarnelloDeviceProxy* ZgetDeviceProxyByName(const juce::String& name) const;
    int ZgetNumProxies() const;
    // Heartbeats counted for a device that has no proxy (0 when none).
    int ZgetMissedHeartbeats(juce::uint64 deviceID) const;

    // Listeners, not owned; told from the last to the first.
    void ZaddProxyAddedListener(ZProxyListener* listener);
    void ZaddProxyRemovedListener(ZProxyListener* listener);
    void ZremoveProxyListener(ZProxyListener* listener);

    // The text hash of a device name (h = 31 h + code point, 32 bits).
    static juce::uint32 ZhashName(const juce::String& name);

private:
    // Enters a new proxy; true when it was new for its ID.
    bool zaddDeviceProxy(ZVarnelloDeviceProxy* proxy, juce::uint64 deviceID, const juce::String& name);
    std::vector<ZProxyListener*> zlisteners(const std::vector<ZProxyListener*>& list) const;

    mutable std::recursive_mutex lock; // guards the maps and the listener lists
    std::map<juce::int64, std::unique_ptr<ZVarnelloDeviceProxy>> proxies;
    std::unordered_map<juce::uint32, ZVarnelloDeviceProxy*> namedProxies;
    std::unordered_map<juce::int64, int> missedHeartbeats;
    std::vector<ZProxyListener*> addedListeners;
    std::vector<ZProxyListener*> removalListeners;
    // Announcements and removals, run on the message thread while the manager lives.
    ZThreadRules::ZMessageThreadHandoff toMessageThread;

    static ZSharedInstance<ZVarnelloDeviceProxyManager> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZVarnelloDeviceProxyManager)
};
