#pragma once
// Creates, keeps and removes the proxies of Tolmar-family devices: one proxy per 64-bit
// device ID, of the class the device model's PROXY_ID names, made when the device answers a
// device-information request. Proxy listeners hear of added, updated and removed proxies on
// the message thread; proxies are deleted there too.
#include "core/ZThreadRules.h"
#include "network/tolmar/ZTolmarService.h"
#include "core/ZOwned.h"
#include "proxy/ZProxyListener.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

class ZTolmarDeviceProxyManager : public ZTolmarDeviceServiceListener, public ZDeviceProxyFinder
{
public:
    static constexpr juce::int64 C_refreshIntervalMs = 10001;
    static constexpr int C_wanHeartbeatBase = 10;

    // The manager (created by the proxy layer's start-up); null outside it.
    static ZTolmarDeviceProxyManager* ZgetInstance();
    static void ZcreateInstance();
    static void ZdeleteInstance();

    ZTolmarDeviceProxyManager();
    ~ZTolmarDeviceProxyManager() override;

    void ZaddProxyListener(ZProxyListener* listener);
    void ZremoveProxyListener(ZProxyListener* listener);
    void ZaddRemovalListener(ZProxyListener* listener);
    void ZremoveRemovalListener(ZProxyListener* listener);

    // ---- what the Tolmar service calls ----
    void ZDeviceHeartBeatReceived(juce::uint64 id, bool& repeat, bool& unknownDevice, bool& refreshDue) override;
    void ZNewDeviceHeartBeatReceived(juce::uint64 id, const juce::String& model, const juce::String& ip,
                                     const juce::String& gateway, const juce::String& subnet, bool dhcp) override;
    void ZUpdateDeviceIPConfigAfterFailed(juce::uint64 id, const juce::String& ip, const juce::String& gateway,
                                          const juce::String& subnet, bool dhcp) override;
    void ZupdateDeviceOnlineCount(juce::uint64 id, unsigned int flags) override;
    void ZDeviceLocalProgressUpdate(juce::uint64 id, bool first, bool nextStep, const juce::String& text,
                                    double fraction) override;
    void ZDeviceInfoReceived(juce::uint64 id, ZDeviceID* identity, bool online, bool wan) override;
    void ZDeviceUDPTestResultReceived(juce::uint64 id) override;
    // Waits until a current-value read of the device's DSP proxy has finished.
    void ZDeviceCheckDSPAllowUpdate(juce::uint64 id) override;

    // Removes the device's proxy: listeners told and the proxy deleted on the message thread
    // (at once when called there). Logs when there is none.
    void zremoveDeviceProxy(juce::int64 id);

    // The proxy of a device, or null; valid on the message thread, where proxies are deleted.
    ZTolmarDeviceProxy* ZgetDeviceProxy(juce::uint64 id) const;
    int ZgetNumProxies() const;
    // Under the manager's lock: the identity and online flag of the device's proxy.
    bool ZfindDeviceProxyState(juce::uint64 id, ZDeviceID*& identity, bool& online) override;

    // The 32-bit name hash of the name map: h = 31 h + code point from 0.
    static juce::uint32 ZnameHash(const juce::String& name);
    // The round-trip histogram bucket of a UDP test answer taking that many milliseconds.
    static int ZroundTripBucket(juce::int64 milliseconds);

private:
    struct Entry
    {
        std::unique_ptr<ZTolmarDeviceProxy> proxy;
    };
    // Tells the listeners on the message thread; a proxy removed meanwhile is never announced.
    void zannounce(juce::uint64 id, ZTolmarDeviceProxy* proxy, bool added);
    void zdeleteOnMessageThread(std::unique_ptr<ZTolmarDeviceProxy> proxy);
    ZTolmarDeviceProxy* zfind(juce::uint64 id) const;

    mutable std::recursive_mutex lock;
    std::map<juce::uint64, std::unique_ptr<ZTolmarDeviceProxy>> proxyMap;
    std::map<juce::uint32, ZTolmarDeviceProxy*> nameMap;
    std::map<juce::uint64, juce::int64> heartbeatTimeMap;
    ZListenerList<ZProxyListener> addedListeners;
    ZListenerList<ZProxyListener> removalListeners;
    // Announcements and removals, run on the message thread while the manager lives.
    ZThreadRules::ZMessageThreadHandoff toMessageThread;

    static ZSharedInstance<ZTolmarDeviceProxyManager> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZTolmarDeviceProxyManager)
};
