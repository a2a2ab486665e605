#pragma once
// The one owner of the parameter proxies: one proxy per parameter and physical device, made on
// the first request. Created and deleted by the proxy layer's start-up and shutdown; used on
// the message thread only.
#include "proxy/ZDSPProxy.h"

#include <functional>
#include <set>
#include <unordered_map>
#include <utility>

class ZDSPProxyManager : public ZDSPSubscriptionListener
{
public:
    ZDSPProxyManager();
    ~ZDSPProxyManager() override;

    static ZDSPProxyManager* ZgetInstance();
    static void ZcreateInstance();
    static void ZdeleteInstance();

    // The proxy of the parameter on the device, made on the first request: a maker proxy
    // (online as its device proxy is) for a maker parameter, a proxy that starts online for
    // third-party and generic parameters. Null, with a log line, for a null parameter and for
    // the other classes (Raruzoviru parameters get no proxy yet).
    ZDSPProxy* ZgetDSPProxyObject(juce::uint64 physicalDeviceID, ZDSPParameterID* parameter);

    // Deletes the proxies nobody uses once the clean-up flag is up; lowers the flag.
    int ZremoveUnusedProxies();
    int ZgetNumProxies() const { return (int) proxies.size(); }

    // Keeps the subscriptions to renew after a reconnection.
    void ZDSPSubscriptionStateChangedHandler(juce::uint64 physicalDeviceID, juce::String& controlString,
                                             bool subscribed) override;
    bool ZisSubscribed(juce::uint64 physicalDeviceID, const juce::String& controlString) const;
    int ZgetNumSubscriptions() const { return (int) subscriptions.size(); }

    // Makes the proxies instead of the built-in classes while set (tests put recording doubles
    // in place); null goes back to the built-in classes. Gives the previous maker.
    using ZProxyMaker = std::function<std::unique_ptr<ZDSPProxy>(juce::uint64, ZDSPParameterID&)>;
    ZProxyMaker ZsetProxyMaker(ZProxyMaker maker);

private:
    // Keyed on the whole of both numbers, so two parameters never share a proxy by accident.
    using Key = std::pair<juce::uint64, juce::int64>;
    struct KeyHash
    {
        size_t operator()(const Key& key) const noexcept
        {
            return std::hash<juce::uint64>()(key.first * 0x9E3779B97F4A7C15ull ^ (juce::uint64) key.second);
        }
    };
    std::unordered_map<Key, std::unique_ptr<ZDSPProxy>, KeyHash> proxies;
    std::set<std::pair<juce::uint64, juce::String>> subscriptions;
    ZProxyMaker proxyMaker;

    static ZDSPProxyManager* C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZDSPProxyManager)
};
