#pragma once
// One device family as the program starts, links and stops it: its proxies (proxy layer), its
// device service (start-up and shutdown), its device cache records and the parameter proxy
// registry's link to its service. Each family has one descriptor; ZDeviceFamily::Zall() lists
// them, and the proxy layer, the registry, the device cache, the start-up and the shutdown walk
// that list or index by a family's place in it. A new family is one descriptor and one entry in
// the list.
#include "core/ZDeviceID.h"
#include "objects/ZBaseObject.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class ZDSPProxyManager;
class ZDeviceProxy;
class ZDeviceProxyFinder;

class ZDeviceFamily
{
public:
    virtual ~ZDeviceFamily() = default;

    // The family's name in logs and tests ("Tolmar").
    virtual const char* Zname() const = 0;

    // Proxy layer start-up: the family's proxy and physical device classes, its proxy manager
    // (hearing its service and telling the physical device registry), its DSP rows and
    // parameter proxy kinds. The registry exists.
    virtual void ZinitialiseProxies() const {}
    // Proxy layer shutdown, while the registry still exists: the manager leaves the service and
    // the registry, rows are taken back; a family whose proxies may go before the registry's
    // devices deletes them here.
    virtual void ZdetachProxies() const {}
    // Proxy layer shutdown, after the registry and its devices are gone.
    virtual void ZdeleteProxies() const {}
    // The first steps of the shutdown: ends the service's exchanges so commands waiting on a
    // device end within one poll.
    virtual void ZendExchanges() const {}

    // Whether the family has a device service the start-up starts.
    virtual bool ZhasService() const { return false; }
    // Starts the service; adds the fixed ports whose servers could not be opened and that the
    // user is told about.
    virtual void ZstartService(juce::Array<int>& /*reportedPorts*/) const {}
    virtual void ZstopService() const {}
    virtual bool ZisServiceRunning() const { return false; }
    // Adds the parameter proxy registry to the service's value listeners, or removes it.
    virtual void ZlinkDSPProxyManager(ZDSPProxyManager& /*proxies*/, bool /*add*/) const {}
    // Asks the network for the family's devices once the services run.
    virtual void ZaskForDevices() const {}
    // Drops what the service set up for the project's devices (their connections and messages),
    // when the project releases its devices.
    virtual void ZclearDeviceProcessing() const {}
    // A hub of the family's own (Dante's), started once the device cache is read and the
    // parameter proxy registry hears the services, and stopped after the services: `made` runs
    // between its making and its start, `stopped` between its stop and its deletion.
    virtual void ZstartHub(const std::function<void()>& /*made*/) const {}
    virtual void ZstopHub(const std::function<void()>& /*stopped*/) const {}
    // The identity of the computer itself as the family's device (the system device); null when
    // the family gives none. The start-up takes the first family's.
    virtual std::unique_ptr<ZDeviceID> ZmakeSystemDeviceIdentity() const { return nullptr; }

    // The family's proxy manager as the device proxy finder asks it (ZDeviceProxyFinder, under
    // the family's slot); null when the family's devices are not looked up. The proxy layer
    // registers it after ZinitialiseProxies and takes it back before ZdetachProxies.
    virtual ZDeviceProxyFinder* Zfinder() const { return nullptr; }
    // Whether the family's devices are those a maker DSP parameter names (asked in list order).
    virtual bool ZholdsMakerDevices() const { return false; }

    // The element of the family's records in the device cache file ("DEVICE_VA232") read back
    // at start-up, and a blank identity that reads one; null when the family reads none back.
    virtual const char* ZcacheElement() const { return nullptr; }
    virtual std::unique_ptr<ZDeviceID> ZmakeCachedIdentity() const { return nullptr; }
    // Whether a record read from the family's element is one of its devices (others are skipped).
    virtual bool ZisCachedDevice(const ZDeviceID& /*identity*/) const { return true; }
    // The family's slot when it reads cache records back, or -1.
    int ZcacheSlot() const { return ZcacheElement() != nullptr ? Zslot() : -1; }
    // A cached identity handed to the family's proxy manager, offline; false when the family
    // did not take it.
    virtual bool ZrestoreCachedDevice(ZDeviceID& /*identity*/) const { return false; }

    // ---- Asked by the application's dialogs (neutral defaults; a family overrides)
    // A proxy, not registered, for the device of the ID at the IP reached over a wide-area
    // network; null when the family reaches none that way.
    virtual std::unique_ptr<ZDeviceProxy> ZmakeWanProxy(juce::uint64 /*deviceID*/, const unsigned char* /*ip*/) const
    {
        return nullptr;
    }

    // The family's place in Zall(), which indexes its slots in the physical device registry
    // (offline removal, cache receiver) and the device proxy finder; -1 when not listed (or
    // the list is not built).
    int Zslot() const;
    // The number of families in the one list.
    static constexpr int C_count = 6;
    static int Zcount();

    // The one list as a view of an array built once: walked forwards or by index, no copy.
    class List
    {
    public:
        const ZDeviceFamily* const* begin() const { return first; }
        const ZDeviceFamily* const* end() const { return first + count; }
        int size() const { return count; }
        const ZDeviceFamily* operator[](int index) const { return first[index]; }

    private:
        friend class ZDeviceFamily;
        List(const ZDeviceFamily* const* families, int length) : first(families), count(length) {}
        const ZDeviceFamily* const* first;
        int count;
    };
    // Every family, in the order the start-up starts them and the shutdown stops them; empty
    // before the proxy layer's start-up (Zinitialise) and after its shutdown.
    static List Zall();
    // Builds the list (the proxy layer's start-up, before any family is asked) and empties it
    // (the end of the proxy layer's shutdown).
    static void Zinitialise();
    static void Zshutdown();

    // The object factory's maker of a device proxy: built around the identity it is given (the
    // factory's context), which it owns.
    template <class Proxy>
    static ZBaseObject* ZmakeProxy(const void* context)
    {
        return new Proxy(std::unique_ptr<ZDeviceID>(static_cast<ZDeviceID*>(const_cast<void*>(context))));
    }
    // The object factory's maker of a physical device: built around the proxy it is given (the
    // factory's context).
    template <class Device>
    static ZBaseObject* ZmakePhysicalDevice(const void* context)
    {
        return new Device(static_cast<ZDeviceProxy*>(const_cast<void*>(context)));
    }
    // Adds the listener to the list or removes it.
    template <class List, class Listener>
    static void Zlink(List& list, Listener* listener, bool add)
    {
        if (add)
            list.add(listener);
        else
            list.remove(listener);
    }
};

// The descriptors, one per family (each defined in its family's folder).
// The listeners of a family's service that pass its values on to a parameter proxy registry, one
// per registry linked (ZDeviceFamily::ZlinkDSPProxyManager): made on the link, handed back on the
// unlink for the family to take out of its service's list before it goes. Message thread.
template <class Listener>
class ZDSPValueListeners
{
public:
    Listener* Zmake(ZDSPProxyManager& proxies)
    {
        auto& listener = listeners[&proxies];
        if (listener == nullptr)
            listener = std::make_unique<Listener>(proxies);
        return listener.get();
    }
    // The registry's listener, no longer held here (null when none was made).
    std::unique_ptr<Listener> Ztake(ZDSPProxyManager& proxies)
    {
        std::unique_ptr<Listener> taken;
        const auto found = listeners.find(&proxies);
        if (found != listeners.end())
        {
            taken = std::move(found->second);
            listeners.erase(found);
        }
        return taken;
    }

private:
    std::map<ZDSPProxyManager*, std::unique_ptr<Listener>> listeners;
};

namespace ZDeviceFamilies
{
const ZDeviceFamily& Zvarnello();
const ZDeviceFamily& Ztolmar();
const ZDeviceFamily& Zva232();
const ZDeviceFamily& Zgeneric();
const ZDeviceFamily& Zraruzoviru();
const ZDeviceFamily& Zdante();
} // namespace ZDeviceFamilies
