#pragma once
// The one registry of parameter proxies: per device key, the proxies of its parameters by proxy
// key, an alias map and the Tolmar subscription list. Find-or-create is one locked step; values
// the device services, drivers and device proxies report reach the proxies through it; its
// network tick frees unused proxies (their Tolmar unsubscriptions batched on a worker) and runs
// the periodic third-party read. Created and deleted by the proxy layer's start-up and shutdown.
#include "core/ZOwned.h"
#include "network/Z3rdPartyService.h"
#include "network/transport/ZNetworkTimer.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDeviceDriverInterface.h"

#include <functional>
#include <map>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

class ZDSPGenericParameterID;
class ZDSPZorvanParameterID;

// What the registry builds for one class of parameter. Each parameter class registers its row
// at the proxy layer's start-up; rows are asked in the order they were registered.
struct ZDSPProxyKind
{
    juce::int32 objectID;                        // the proxy's object ID
    bool (*accepts)(ZDSPParameterID& parameter); // whether the parameter is of this class
    std::unique_ptr<ZDSPProxy> (*make)();        // a new, uninitialised proxy of the kind
    bool (*online)(juce::uint64 deviceKey);      // its first online status; null: online
};

// A row's accepts for the parameter class Parameter, and its make for the proxy class Proxy.
template <class Parameter>
bool ZacceptsParameter(ZDSPParameterID& parameter)
{
    return dynamic_cast<Parameter*>(&parameter) != nullptr;
}
template <class Proxy>
std::unique_ptr<ZDSPProxy> ZmakeParameterProxy()
{
    return std::make_unique<Proxy>();
}

class ZDSPProxyManager : public Z3rdPartyDSPServiceListener,
                         public ZLuaDeviceDriverListener,
                         public ZDSPZorvanProxyListener,
                         public ZNetworkTimerListener
{
public:
    ZDSPProxyManager();
    ~ZDSPProxyManager() override;

    static ZDSPProxyManager* ZgetInstance();
    // Creates the registry and adds it to the network timer and the driver hosts; deleting
    // takes it off both first.
    static void ZcreateInstance();
    static void ZdeleteInstance();

    // ---- find or create ----
    // The proxy of the parameter on the device, made on the first request by the row of the
    // parameter's class (ZregisterProxyKind: maker 310001, third-party 310002, generic and
    // Lua-driver 310003, Raruzoviru 310004, Raruzoviru local 310005); null with a log line for a null parameter or a class without a row. The caller does not own it; a holder raises
    // its use count itself (on the message thread, or use ZholdDSPProxyObject).
    ZDSPProxy* ZgetDSPProxyObject(juce::uint64 deviceKey, ZDSPParameterID* parameter);
    // The same, with one use held for the caller (given back with ZDSPProxy::ZreleaseUse), so
    // the upkeep cannot free it meanwhile: for callers off the message thread.
    ZDSPProxy* ZholdDSPProxyObject(juce::uint64 deviceKey, ZDSPParameterID* parameter);
    // Whether the device has a proxy under the parameter's key (proxy or alias map); creates nothing.
    bool ZhasDSPProxy(juce::uint64 deviceKey, ZDSPParameterID* parameter);
    // The existing proxy with one use held for the caller, or null; creates nothing.
    ZDSPProxy* ZfindDSPProxyObject(juce::uint64 deviceKey, juce::int64 proxyKey);

    // The rows of the parameter classes; at most C_maxProxyKinds. A row registered twice is
    // kept once. Rows live as long as the program.
    static constexpr int C_maxProxyKinds = 8;
    static bool ZregisterProxyKind(const ZDSPProxyKind& kind);
    static void ZunregisterProxyKind(const ZDSPProxyKind& kind);

    // ---- walks over one device's proxies ----
    // Appends the parameter copies of the proxies in use whose parameter needs a periodic query.
    void ZgetAllDSPProxyParametersForDevice(juce::uint64 deviceKey, juce::Array<ZDSPParameterID*>& parameters);
    void ZupdateDSPProxyOnlineStatus(juce::uint64 deviceKey, bool online);
    void ZclearAllProxyObjectDeviceIDCache(juce::uint64 deviceKey);

    // ---- value data types of control-logic parameters ----
    // Rebuilds the cache from the control-logic block library, then the DSP module library.
    void ZconstructParamDataTypeCache();
    // The data type for a module definition name and parameter number; 0 when absent.
    int ZgetParamDataType(const juce::String& moduleName, int parameterNumber) const;
    // h = h * 101 + code point over the text, modulo 2^64.
    static juce::uint64 ZhashText(const juce::String& text);

    // ---- values from the device side (the families' services reach these through listeners of
    // their own, ZDeviceFamily::ZlinkDSPProxyManager) ----
    void ZDSPTolmarDataUpdated(long long deviceKey, long long proxyKey, juce::String& valueText);
    // The device's start-up subscriptions (the texts stay the registry's).
    void ZObtainStartupSubscriptionList(long long deviceKey, juce::Array<juce::String*>& targets);
    // The parameter lives only during the call.
    void ZDSPVarnelloDataUpdated(juce::uint64 deviceKey, ZDSPZorvanParameterID* parameter, int value);
    void ZDSPQueryInterestedInDevice(juce::uint64 deviceKey, bool& interested);
    void ZDSPGenericDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing);
    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing,
                                     ZDSPProxy*& proxy) override;
    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameter, juce::var& value) override;
    void ZLuaDeviceDriverConsoleLogUpdated(juce::String& text) override;
    // A value a Raruzoviru event stream reports: the proxy of the name, when there is one, takes it.
    void ZDSPRaruzoviruDataUpdated(juce::int64 deviceKey, juce::String& name, juce::String& value);
    // A value reported under a key text (its text hash is the proxy key).
    void ZupdateDSPProxyValueFromNetwork(juce::int64 deviceKey, juce::String& keyText, juce::String& valueText);
    // A value of a full read of a device's current values; creates the proxy when missing.
    void ZupdateDSPProxyValueFromNetwork(ZDSPParameterID* parameter, juce::String& valueText);
    // The same in one look-up; a proxy made for it comes back with one use for the caller to keep or
    // release (nullptr when the proxy was there already or cannot be made). Delivered, when given,
    // tells whether a proxy got the value.
    ZDSPProxy* ZupdateDSPProxyValueKeepingNew(ZDSPParameterID* parameter, const juce::String& valueText,
                                              bool* delivered = nullptr);
    // The proxies of many (device, proxy key) pairs in one locked pass, the look-ups' memory
    // fetched ahead: held[i] is pair i's proxy with one use for the caller to release, or null
    // when it has none (nothing is made).
    void ZholdDSPProxies(const std::vector<std::pair<juce::uint64, juce::int64>>& keys, std::vector<ZDSPProxy*>& held);
    // A read's value for a proxy the caller holds, as ZupdateDSPProxyValueKeepingNew delivers it.
    static void ZdeliverReadValue(ZDSPProxy& proxy, const juce::String& valueText);

    // ---- Tolmar subscriptions ----
    void ZDSPSubscriptionStateChangedHandler(juce::uint64 deviceKey, juce::String& target, bool subscribed) override;
    bool ZisSubscribed(juce::uint64 deviceKey, const juce::String& target) const;
    int ZgetNumSubscriptions() const;

    // ---- upkeep ----
    // One network tick: frees unused proxies when asked to (never blocking: the Tolmar
    // unsubscriptions go to a worker), then the periodic third-party read.
    void ZtimerCallback() override;
    // Stage one of the tick alone: frees the proxies nobody holds once the clean-up flag is up
    // and lowers it; the number freed.
    int ZremoveUnusedProxies();
    // The periodic third-party read: on or off, countdown reloaded from the setting.
    void ZsetPeriodicReadActive(bool active);

    int ZgetNumProxies() const;
    int ZgetNumDevices() const;

    // Makes the proxies instead of the built-in classes while set (tests put recording doubles
    // in place; the registry still initialises and binds them); null goes back to the built-in
    // classes. Gives the previous maker.
    using ZProxyMaker = std::function<std::unique_ptr<ZDSPProxy>(juce::uint64, ZDSPParameterID&)>;
    ZProxyMaker ZsetProxyMaker(ZProxyMaker maker);

    // Sends the Tolmar unsubscriptions of freed proxies: one call per device batch, on a worker.
    // Tests replace it; null restores the service call.
    using ZUnsubscribeSender = std::function<void(ZDeviceID*, juce::Array<juce::String*>&)>;
    void ZsetUnsubscribeSender(ZUnsubscribeSender sender);

private:
    struct Device
    {
        std::unordered_map<juce::int64, std::unique_ptr<ZDSPProxy>> proxies;
        // The same proxies by key in one open-addressed block (linear probing, at most half
        // full; an empty slot holds no proxy): a look-up reads one or two cache lines instead
        // of chasing the map's scattered nodes.
        std::vector<std::pair<juce::int64, ZDSPProxy*>> byKey;
        size_t indexed = 0;
        ZDSPProxy* Zfind(juce::int64 proxyKey) const;
        // Starts loading the first slot a look-up of the key reads.
        void Zprefetch(juce::int64 proxyKey) const;
        void Zindex(juce::int64 proxyKey, ZDSPProxy* proxy);
        // Drops the keys no longer in the proxy map.
        void ZdropUnindexed();
        std::unordered_map<juce::int64, ZDSPProxy*> aliases;
        juce::Array<juce::String*> subscriptions;
        // The service instance the device was last entered with as interested (ZDSPFamily::ZenterInterest).
        const void* interestEnteredWith = nullptr;
    };
    // Under lock: enters the device as interested in the following family's broadcasts, once per service.
    static void zenterInterest(juce::uint64 deviceKey, Device& device);

    // Under lock: the device's entry, created when asked.
    Device* zfindDevice(juce::uint64 deviceKey, bool create, bool& created);
    // Under lock: the proxy of the key in the proxy map, then the alias map.
    static ZDSPProxy* zfindProxy(Device& device, juce::int64 proxyKey);
    // The proxy of the key on a device already known, or null; the caller holds the lock.
    ZDSPProxy* zfindExisting(juce::uint64 deviceKey, juce::int64 proxyKey);
    // Calls deliver with the existing proxy of the key under the shared lock (the upkeep cannot
    // free it meanwhile, so no use is taken and given back per value); false when there is none.
    template <typename Deliver>
    bool zdeliverToExisting(juce::uint64 deviceKey, juce::int64 proxyKey, Deliver&& deliver);
    // Find-or-create in one locked step; the proxy comes back with one use held.
    ZDSPProxy* zholdOrCreate(juce::uint64 deviceKey, ZDSPParameterID* parameter, bool create, bool& created);
    // A new proxy of the parameter's class, initialised, bound and with its online status; null
    // for another class.
    std::unique_ptr<ZDSPProxy> zmakeProxy(juce::uint64 deviceKey, ZDSPParameterID* parameter);
    // The value text converted for the proxy.
    static juce::var zconvertValueText(ZDSPProxy& proxy, const juce::String& text);
    void zperiodicRead();
    // Deletes the unsubscription jobs whose worker has finished.
    void zpruneUnsubscribeJobs();

    // Look-ups and value deliveries share it and run side by side; creation, removal, upkeep
    // and the subscription lists take it alone. Never taken twice by one thread.
    mutable std::shared_mutex lock;
    std::unordered_map<juce::uint64, std::unique_ptr<Device>> devices;
    // Keyed by (module definition name, parameter number).
    std::map<std::pair<juce::String, int>, int> dataTypeCache;
    std::atomic<bool> periodicReadActive{false};
    int periodicReadCountdown = 5000;
    ZProxyMaker proxyMaker;
    ZUnsubscribeSender unsubscribeSender;
    std::vector<std::unique_ptr<ZBaseProxy>> unsubscribeJobs;

    static ZSharedInstance<ZDSPProxyManager> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZDSPProxyManager)
};
