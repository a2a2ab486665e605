#pragma once
// What the proxy managers of the device families share: the one instance, one proxy per 64-bit
// device ID (and by name hash), made of the class the device model's PROXY_ID names; proxy
// listeners hear of added, updated and removed proxies on the message thread, where proxies are
// deleted too. `Manager` is the family's manager (which also hears the family's
// service), `Proxy` the family's proxy class, `Identity` its device identity class.
#include "core/ZListenerList.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZSenderAdmission.h"
#include "objects/ZBaseObject.h"
#include "proxy/ZDeviceIdentityCopy.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyListener.h"
#include "proxy/ZProxyProcessorPool.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <type_traits>

namespace zfamilyproxy_detail
{
// The definition class a proxy caches: the parameter of its ZsetDeviceDefinitionCache.
template <class P, class D>
D* zdefinitionOf(void (P::*)(D*));
} // namespace zfamilyproxy_detail

template <class Manager, class Proxy, class Identity>
class ZFamilyProxyManager : public ZDeviceProxyFinder, public ZDeviceIdentitySource
{
public:
    // The manager (created by the proxy layer's start-up); null outside it.
    static Manager* ZgetInstance() { return C_Singleton.load(); }
    static void ZcreateInstance()
    {
        if (C_Singleton.load() == nullptr)
            C_Singleton.set(std::make_unique<Manager>());
    }
    static void ZdeleteInstance() { C_Singleton.take(); }

    // Listeners, not owned; told from the last added to the first.
    void ZaddProxyAddedListener(ZProxyListener* listener) { addedListeners.add(listener); }
    void ZaddProxyRemovedListener(ZProxyListener* listener) { removalListeners.add(listener); }
    // From both lists; waits for a call of it under way.
    void ZremoveProxyListener(ZProxyListener* listener)
    {
        addedListeners.remove(listener);
        removalListeners.remove(listener);
    }

    // The proxy of a device, or null; valid on the message thread, where proxies are deleted.
    Proxy* ZgetDeviceProxy(juce::uint64 id) const { return zfind(id); }

    // A device's proxy held by a service thread: a removal meanwhile keeps it whole until the
    // hold ends, and it is deleted on the message thread after.
    class Held
    {
    public:
        Held() = default;
        Held(const ZFamilyProxyManager* from, juce::uint64 device, std::shared_ptr<Proxy> held)
            : owner(from), id(device), proxy(std::move(held))
        {
        }
        Held(Held&& other) noexcept : owner(other.owner), id(other.id), proxy(std::move(other.proxy)) {}
        Held& operator=(Held&& other) noexcept
        {
            if (this != &other)
            {
                zrelease();
                owner = other.owner;
                id = other.id;
                proxy = std::move(other.proxy);
            }
            return *this;
        }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { zrelease(); }

        Proxy* get() const { return proxy.get(); }
        Proxy* operator->() const { return proxy.get(); }
        Proxy& operator*() const { return *proxy; }
        explicit operator bool() const { return proxy != nullptr; }

    private:
        void zrelease()
        {
            if (proxy == nullptr)
                return;
            std::shared_ptr<Proxy> last;
            {
                std::lock_guard<std::recursive_mutex> guard(owner->lock);
                const auto found = owner->proxyMap.find(id);
                if (found != owner->proxyMap.end() && found->second == proxy)
                {
                    proxy.reset(); // the map still holds it
                    return;
                }
                last = std::move(proxy);
            }
            // Taken out meanwhile: this may be the last hold.
            if (ZThreadRules::ZisModelThread())
                ZProxyProcessorPool::ZdeleteWhenIdle(std::move(last));
            else
                ZThreadRules::ZpostToMessageThread([last = std::move(last)]() mutable
                                                   { ZProxyProcessorPool::ZdeleteWhenIdle(std::move(last)); });
        }

        const ZFamilyProxyManager* owner = nullptr;
        juce::uint64 id = 0;
        std::shared_ptr<Proxy> proxy;
    };

    // The device's proxy held, or an empty hold: for use off the message thread.
    Held zhold(juce::uint64 id) const
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        const auto found = proxyMap.find(id);
        return found != proxyMap.end() && found->second != nullptr ? Held(this, id, found->second) : Held();
    }
    // The proxy last entered under the name, or null.
    Proxy* ZgetDeviceProxyByName(const juce::String& name) const
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        const auto found = nameMap.find(ZnameHash(name));
        return found != nameMap.end() ? found->second : nullptr;
    }
    int ZgetNumProxies() const
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        return (int) proxyMap.size();
    }
    // Under the manager's lock: the identity and online flag of the device's proxy.
    bool ZfindDeviceProxyState(juce::uint64 id, ZDeviceID*& identity, bool& online) override
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        auto* proxy = zfind(id);
        if (proxy == nullptr)
            return false;
        identity = proxy->ZgetDeviceIdentity();
        online = proxy->ZisProxyOnline();
        return true;
    }
    // Under the manager's lock: a proxy in the map is not handed on for deletion yet.
    std::unique_ptr<ZDeviceID> ZcopyDeviceProxyIdentity(juce::uint64 id) override
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        auto* proxy = zfind(id);
        return proxy != nullptr ? proxy->ZcopyDeviceIdentity() : nullptr;
    }
    std::unique_ptr<ZDeviceID> ZcopyDeviceProxyAddress(juce::uint64 id) override
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        auto* proxy = zfind(id);
        return proxy != nullptr ? proxy->ZcopyDeviceAddress() : nullptr;
    }

    // The device answered its first exchange: its proxy stays and the device cache holds it.
    void ZconfirmDevice(juce::uint64 id)
    {
        bool confirmed = false;
        {
            std::lock_guard<std::recursive_mutex> guard(lock);
            awaiting.erase(id);
            if (auto* proxy = zfind(id); proxy != nullptr && proxy->ZisAwaitingFirstAnswer())
            {
                proxy->ZsetAwaitingFirstAnswer(false);
                confirmed = true;
            }
        }
        if (confirmed)
            zrewriteDeviceCache();
    }
    // Devices registered from a datagram still waiting for their first answer.
    int ZgetNumAwaitingFirstAnswer() const
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        return (int) awaiting.size();
    }

    // Removes the device's proxy: listeners told and the proxy deleted on the message thread
    // (dropped with the manager, the call still deletes the proxy it holds). False, logged, when
    // there is none.
    bool zremoveDeviceProxy(juce::int64 id)
    {
        std::shared_ptr<Proxy> proxy;
        {
            std::lock_guard<std::recursive_mutex> guard(lock);
            const auto found = proxyMap.find((juce::uint64) id);
            if (found == proxyMap.end() || found->second == nullptr)
            {
                ZLogger::Zlog(ZLOG_ERROR, juce::String(className) + "::zremoveDeviceProxy: " + zmissingText(id));
                return false;
            }
            proxy = std::move(found->second);
            proxyMap.erase(found);
            awaiting.erase((juce::uint64) id);
            for (auto it = nameMap.begin(); it != nameMap.end();)
                it = it->second == proxy.get() ? nameMap.erase(it) : std::next(it);
            zforget((juce::uint64) id);
        }
        toMessageThread.Zrun(
            [this, id, removed = std::move(proxy)]() mutable
            {
                announced.erase(removed.get());
                removalListeners.callNewestFirst([&](ZProxyListener& listener)
                                                 { listener.ZproxyRemovedHandler(removed.get()); });
                zproxyRemoved((juce::uint64) id);
                ZProxyProcessorPool::ZdeleteWhenIdle(std::move(removed));
            });
        return true;
    }

    // The 32-bit name hash of the name map: h = 31 h + code point from 0.
    static juce::uint32 ZnameHash(const juce::String& name)
    {
        juce::uint32 h = 0;
        for (auto c = name.getCharPointer(); !c.isEmpty(); ++c)
            h = 31u * h + (juce::uint32) *c;
        return h;
    }

protected:
    // confirmedWhenReady: a device waiting for its first answer counts as answered once its
    // proxy has been ready (its coming online read the device); otherwise only ZconfirmDevice
    // confirms.
    explicit ZFamilyProxyManager(const char* managerName, bool confirmedWhenReady = false)
        : className(managerName), readyConfirms(confirmedWhenReady)
    {
        watch.tick = [this] { zwatchFirstAnswers(); };
    }
    ~ZFamilyProxyManager() override
    {
        if (watching.load())
            if (auto* timer = ZNetworkTimerManager::ZgetInstance())
                timer->ZremoveTimerListener(&watch);
        toMessageThread.Zrevoke();
        std::map<juce::uint64, std::shared_ptr<Proxy>> proxies;
        {
            std::lock_guard<std::recursive_mutex> guard(lock);
            proxies.swap(proxyMap);
            nameMap.clear();
        }
        addedListeners.clear();
        removalListeners.clear();
    }

    // A heartbeat of a known device, from its address (two devices with one MAC flip it).
    void znoteHeartbeat(juce::uint64 id, const juce::String& address) const
    {
        if (auto proxy = zhold(id))
            proxy->ZnoteHeartbeatAddress(address);
    }

    // The device's proxy, valid under the lock or on the message thread; elsewhere zhold.
    Proxy* zfind(juce::uint64 id) const
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        const auto found = proxyMap.find(id);
        return found != proxyMap.end() ? found->second.get() : nullptr;
    }

    // The identity a heartbeat of a device not known yet tells: its ID, the MAC the ID holds,
    // the model and the addresses.
    static void zfillFromHeartbeat(Identity& identity, juce::uint64 id, const juce::String& model,
                                   const juce::String& ip, const juce::String& gateway, const juce::String& subnet,
                                   bool dhcp)
    {
        identity.deviceID = id;
        for (int i = 0; i < 6; ++i)
            identity.deviceMacAddress[i] = (unsigned char) (id >> (8 * (5 - i)));
        identity.deviceModelName = model;
        unsigned char bytes[4];
        if (ZUtility::ZconvertStringToIPAddress(subnet, bytes))
            std::memcpy(identity.deviceSubnetMaskAddress, bytes, 4);
        if (ZUtility::ZconvertStringToIPAddress(gateway, bytes))
            std::memcpy(identity.deviceGatewayAddress, bytes, 4);
        // After the mask: the broadcast address is worked out from both.
        if (ZUtility::ZconvertStringToIPAddress(ip, bytes))
            identity.ZsetDeviceIP(bytes);
        identity.deviceDHCPEnableFlag = dhcp ? 1 : 0;
    }

    // The device's proxy, unless it is offline and the report names another model: then it is
    // removed and null returned, so a proxy of the new model is made.
    Held zfindForReport(juce::uint64 id, const ZDeviceID& report)
    {
        Held proxy = zhold(id);
        if (proxy && !proxy->ZisProxyOnline() &&
            proxy->ZreadDeviceIdentity([&report](const ZDeviceID* held)
                                       { return held != nullptr && held->deviceModelName != report.deviceModelName; }))
        {
            zremoveDeviceProxy((juce::int64) id);
            return {};
        }
        return proxy;
    }

    // A proxy of the class the report's model names, owning a copy of the report (adjusted by
    // `prepare`), its definition cached; null, logged, when the model is unknown or its proxy
    // is not of this family (logged once per device: another family's manager serves it).
    template <class Prepare>
    std::unique_ptr<Proxy> zmakeProxy(const ZDeviceID& report, Prepare&& prepare) const
    {
        using Definition =
            std::remove_pointer_t<decltype(zfamilyproxy_detail::zdefinitionOf(&Proxy::ZsetDeviceDefinitionCache))>;
        auto* definition = dynamic_cast<Definition*>(ZDefinitionLibraryManager::ZgetDefinition(report.deviceModelName));
        const ZDeviceModelDefinition* model = definition != nullptr ? definition->deviceModelDefinition : nullptr;
        std::unique_ptr<Proxy> created;
        if (definition != nullptr && model != nullptr && model->proxyID > 0)
        {
            auto copy = std::make_unique<Identity>();
            copy->ZcopyFromIDObject(&report, false);
            prepare(*copy, model);
            // The factory's context is the identity, which the new object owns.
            auto made =
                ZcreateObjectOwning<ZBaseObject>((ZorvanObjectID) model->proxyID, std::move(copy), Z_OBJECT_KIND_PROXY);
            const bool otherFamily = made != nullptr && dynamic_cast<Proxy*>(made.get()) == nullptr;
            created = ZownedAs<Proxy>(made);
            if (otherFamily)
            {
                ZLogger::ZlogOnce(ZLOG_WARNING,
                                  (juce::String(className) + "::ZDeviceInfoReceived: device ID \"" +
                                   juce::String(report.deviceID) + "\" reports model \"" + report.deviceModelName +
                                   "\", whose proxy (object " + juce::String(model->proxyID) +
                                   ") belongs to another protocol; no proxy made here")
                                      .toRawUTF8());
                return nullptr;
            }
        }
        if (created == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(className) +
                                          "::ZDeviceInfoReceived: Unknown device model proxy object NOT created! "
                                          "Device Name=\"" +
                                          report.deviceName + "\" device Model \"" + report.deviceModelName + "\"");
            return nullptr;
        }
        created->ZsetDeviceDefinitionCache(definition);
        return created;
    }

    // Enters the proxy made for the device. One proxy per device: a proxy another thread entered
    // meanwhile wins (logged at `level`) and the made one, never announced, is dropped. Returns
    // the device's proxy held; `added` when it is the made one.
    Held zenter(juce::uint64 id, std::unique_ptr<Proxy> made, const juce::String& name, ZLogLevel level, bool& added)
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        auto& slot = proxyMap[id];
        added = slot == nullptr;
        if (!added)
        {
            ZLogger::Zlog(level, juce::String(className) + "::zaddDeviceProxy: try to add in duplicate device ID \"" +
                                     juce::String(id) + "\" device Name \"" + name + "\"");
            if (!ZThreadRules::ZisModelThread())
                ZThreadRules::ZdeleteLater(std::move(made));
            return Held(this, id, slot);
        }
        slot = std::move(made);
        Proxy* proxy = slot.get();
        if (name.isNotEmpty())
        {
            auto& named = nameMap[ZnameHash(name)];
            if (named != nullptr && named != proxy)
                ZLogger::Zlog(level, juce::String(className) +
                                         "::zaddDeviceProxy: try to add in duplicate device Name for ID \"" +
                                         juce::String((juce::int64) id) + "\" device Name \"" + name + "\"");
            named = proxy;
        }
        return Held(this, id, slot);
    }

    // Tells the listeners on the message thread; a proxy removed meanwhile is never announced.
    // Listeners hear of a proxy as added before any update of it: a report on another thread that
    // found the proxy just entered may be handed over before the one that entered it.
    void zannounce(juce::uint64 id, Proxy* proxy)
    {
        toMessageThread.Zrun(
            [this, id, proxy]
            {
                if (zfind(id) != proxy)
                    return;
                const bool added = announced.insert(proxy).second;
                addedListeners.callNewestFirst(
                    [&](ZProxyListener& listener)
                    { added ? listener.ZproxyAddedHandler(proxy) : listener.ZproxyUpdatedHandler(proxy); });
            });
    }

    // The device's proxy was just made from a datagram: it waits ZDeviceProxy::C_firstAnswerTicks
    // network ticks for its first answer, kept out of the device cache, and is let go after.
    void zawaitFirstAnswer(juce::uint64 id)
    {
        {
            std::lock_guard<std::recursive_mutex> guard(lock);
            auto* proxy = zfind(id);
            if (proxy == nullptr || awaiting.count(id) != 0)
                return;
            proxy->ZsetAwaitingFirstAnswer(true);
            awaiting[id] = ZDeviceProxy::C_firstAnswerTicks.load();
        }
        if (auto* timer = ZNetworkTimerManager::ZgetInstance(); timer != nullptr && !watching.exchange(true))
            timer->ZaddTimerListener(&watch);
    }

    // On the message thread, after the removal listeners heard of the device's removed proxy.
    virtual void zproxyRemoved(juce::uint64 /*id*/) {}
    // Under the manager's lock, as the device's proxy is taken out.
    virtual void zforget(juce::uint64 /*id*/) {}
    // The log line's end when a removal finds no proxy.
    virtual juce::String zmissingText(juce::int64 id) const
    {
        return "no device proxy found for ID " + juce::String(id);
    }

    mutable std::recursive_mutex lock;

private:
    struct Watch : ZNetworkTimerListener
    {
        std::function<void()> tick;
        void ZtimerCallback() override { tick(); }
    };

    // Once a network tick (message thread): confirms the waiting devices that answered, counts
    // down the others and lets go of those whose wait ran out, in one log line a tick.
    void zwatchFirstAnswers()
    {
        std::vector<juce::uint64> expired;
        bool confirmed = false;
        {
            // A tick never waits: a busy manager is looked at on the next one.
            std::unique_lock<std::recursive_mutex> guard(lock, std::try_to_lock);
            if (!guard.owns_lock())
                return;
            for (auto it = awaiting.begin(); it != awaiting.end();)
            {
                auto* proxy = zfind(it->first);
                const bool ready = proxy != nullptr && readyConfirms && proxy->ZhasBeenReady();
                if (proxy == nullptr || !proxy->ZisAwaitingFirstAnswer() || ready)
                {
                    if (ready)
                    {
                        proxy->ZsetAwaitingFirstAnswer(false);
                        confirmed = true;
                    }
                    it = awaiting.erase(it);
                }
                else if (--it->second <= 0)
                {
                    expired.push_back(it->first);
                    it = awaiting.erase(it);
                }
                else
                    ++it;
            }
        }
        // One that answered meanwhile stays (proxies are deleted on this thread only).
        int letGo = 0;
        for (auto id : expired)
            if (auto* proxy = zfind(id); proxy != nullptr && proxy->ZisAwaitingFirstAnswer())
            {
                ZSenderAdmission::ZforgetIdentity(id);
                letGo += zremoveDeviceProxy((juce::int64) id) ? 1 : 0;
            }
        if (letGo > 0)
            ZLogger::Zlog(ZLOG_ERROR, juce::String(className) + ": " + juce::String(letGo) +
                                          " device(s) let go: they never answered their first exchange");
        if (confirmed)
            zrewriteDeviceCache();
    }

    static void zrewriteDeviceCache()
    {
        if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
            registry->ZrequestDeviceListWrite();
    }

    const char* const className;
    const bool readyConfirms;
    std::map<juce::uint64, int> awaiting; // device ID -> ticks left; under the lock
    Watch watch;
    std::atomic<bool> watching{false};
    std::map<juce::uint64, std::shared_ptr<Proxy>> proxyMap; // held by Held beyond a removal
    std::map<juce::uint32, Proxy*> nameMap;
    ZListenerList<ZProxyListener> addedListeners;
    ZListenerList<ZProxyListener> removalListeners;
    // Announcements and removals, run on the message thread while the manager lives.
    ZThreadRules::ZMessageThreadHandoff toMessageThread;
    // The proxies the listeners were told of as added (message thread).
    std::set<const Proxy*> announced;

    static ZSharedInstance<Manager> C_Singleton;
};

template <class Manager, class Proxy, class Identity>
ZSharedInstance<Manager> ZFamilyProxyManager<Manager, Proxy, Identity>::C_Singleton;
