#pragma once
// Owner of the proxies of the VA232 gateways: hears the VA232 service's discovery answers,
// creates one proxy per gateway on its first answer, keeps it online with every later answer and
// removes it only while it is offline, when the user asks. Proxies are announced and deleted on
// the message thread.
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "network/va232/ZVA232Service.h"
#include "proxy/ZProxyListener.h"
#include "proxy/va232/ZVA232DeviceProxy.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class ZVA232DeviceProxyManager : public ZVA232DeviceServiceListener, public ZDeviceProxyFinder
{
public:
    ZVA232DeviceProxyManager();
    // Deletes every proxy; listeners are not told.
    ~ZVA232DeviceProxyManager() override;

    static ZVA232DeviceProxyManager* ZgetInstance();
    static void ZcreateInstance();
    static void ZdeleteInstance();

    // A gateway's answer (the service's thread; the identity stays the caller's): the first one
    // creates, announces and brings online the gateway's proxy; every answer reloads its
    // heartbeat, refreshes its identity and makes it ready.
    void ZVA232DeviceInfoReceived(unsigned long long deviceID, ZVA232DeviceID* identity, bool online) override;

    bool ZfindDeviceProxyState(juce::uint64 deviceID, ZDeviceID*& identity, bool& online) override;
    // Takes the proxy out; listeners are told and the proxy deleted on the message thread. True
    // also when it had gone already (logged).
    bool zremoveDeviceProxy(juce::uint64 deviceID);

    // The proxy of a gateway, or null; it stays the manager's.
    ZVA232DeviceProxy* ZgetDeviceProxy(juce::uint64 deviceID) const;
    int ZgetNumProxies() const;

    // Listeners, not owned; told from the last added to the first.
    void ZaddProxyAddedListener(ZProxyListener* listener);
    void ZaddProxyRemovedListener(ZProxyListener* listener);
    void ZremoveProxyListener(ZProxyListener* listener);

private:
    std::vector<ZProxyListener*> zlisteners(const std::vector<ZProxyListener*>& list) const;

    mutable std::recursive_mutex managerLock; // guards the map and the listener lists
    std::map<juce::int64, std::unique_ptr<ZVA232DeviceProxy>> proxiesByID;
    std::vector<ZProxyListener*> proxyAddedListeners;
    std::vector<ZProxyListener*> proxyRemovedListeners;
    ZThreadRules::ZMessageThreadHandoff toMessageThread;

    static ZSharedInstance<ZVA232DeviceProxyManager> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZVA232DeviceProxyManager)
};
