#pragma once
// Creates, keeps and removes the proxies of Raruzoviru devices: one proxy per 64-bit device
// ID, of the class the device model's PROXY_ID names, made when the Raruzoviru service reports
// the device. Proxy listeners hear of added, updated and removed proxies on the message thread;
// proxies are deleted there too.
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyListener.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"

#include <map>
#include <memory>
#include <mutex>

class ZRaruzoviruDeviceProxyManager : public ZRaruzoviruDeviceServiceListener, public ZDeviceProxyFinder
{
public:
    // The manager (created by the proxy layer's start-up); null outside it.
    static ZRaruzoviruDeviceProxyManager* ZgetInstance();
    static void ZcreateInstance();
    static void ZdeleteInstance();

    ZRaruzoviruDeviceProxyManager();
    ~ZRaruzoviruDeviceProxyManager() override;

    void ZaddProxyListener(ZProxyListener* listener);
    void ZremoveProxyListener(ZProxyListener* listener);
    void ZaddRemovalListener(ZProxyListener* listener);
    void ZremoveRemovalListener(ZProxyListener* listener);

    // ---- what the Raruzoviru service calls ----
    void ZDeviceHeartBeatReceived(juce::uint64 id, bool& unknownDevice) override;
    void ZNewDeviceHeartBeatReceived(juce::uint64 id, const juce::String& model, const juce::String& ip,
                                     const juce::String& gateway, const juce::String& subnet, bool dhcp) override;
    void ZupdateDeviceOnlineCount(juce::uint64 id) override;
    void ZupdateDeviceStatus(juce::uint64 id, unsigned flags) override;
    void ZDeviceInfoReceived(juce::uint64 id, ZRaruzoviruDeviceID* identity, bool online) override;
    void ZDeviceParameterUpdated(juce::uint64, juce::String&, juce::String&) override {}

    // Removes the device's proxy: listeners told and the proxy deleted on the message thread.
    // Logs when there is none.
    void zremoveDeviceProxy(juce::int64 id);

    // The proxy of a device, or null; valid on the message thread, where proxies are deleted.
    ZRaruzoviruDSPDeviceProxy* ZgetDeviceProxy(juce::uint64 id) const;
    int ZgetNumProxies() const;
    bool ZfindDeviceProxyState(juce::uint64 id, ZDeviceID*& identity, bool& online) override;

private:
    void zannounce(juce::uint64 id, ZRaruzoviruDSPDeviceProxy* proxy, bool added);
    ZRaruzoviruDSPDeviceProxy* zfind(juce::uint64 id) const;

    mutable std::recursive_mutex lock;
    std::map<juce::uint64, std::unique_ptr<ZRaruzoviruDSPDeviceProxy>> proxyMap;
    std::map<juce::uint32, ZRaruzoviruDSPDeviceProxy*> nameMap;
    ZListenerList<ZProxyListener> addedListeners;
    ZListenerList<ZProxyListener> removalListeners;
    ZThreadRules::ZMessageThreadHandoff toMessageThread;

    static ZSharedInstance<ZRaruzoviruDeviceProxyManager> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruDeviceProxyManager)
};
