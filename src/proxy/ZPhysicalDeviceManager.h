#pragma once
// The registry of physical devices, one per device proxy, keyed by the 64-bit device ID. The
// device-proxy managers tell it of added, updated and removed proxies; it creates and deletes
// the physical devices, pairs the Dante modules of the maker's devices with their device,
// announces new devices to its listeners on the message thread and keeps the device cache file.
#include <juce_core/juce_core.h>
#include "core/ZOwned.h"
#include <juce_events/juce_events.h>

#include "core/ZDeviceID.h"
#include "core/ZThreadRules.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZProxyListener.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

class ZComponent;
class ZDeviceFamily;
class ZDeviceListFile;

// Told of devices added to and removed from the registry, always on the message thread.
class ZPhysicalDeviceListener
{
public:
    virtual ~ZPhysicalDeviceListener() = default;
    // A new device is registered.
    virtual void ZdeviceAddedHandler(ZComponent* device) = 0;
    // The device is about to be deleted (it no longer answers from its proxies).
    virtual void ZdeviceRemovedHandler(ZComponent* device) = 0;
    // A Dante proxy was attached to the device.
    virtual void ZdeviceDanteAddedHandler(ZComponent* device) = 0;
};

class ZPhysicalDeviceManager : public ZProxyListener, public juce::ActionListener
{
public:
    ZPhysicalDeviceManager();
    // Stops the device cache writer (writing what is pending) and deletes every registered device.
    ~ZPhysicalDeviceManager() override;

    // The registry the proxy layer's start-up created.
    static ZPhysicalDeviceManager* ZgetInstance();
    static void ZcreateInstance();
    static void ZdeleteInstance();

    // How an offline device is parked: not at all, by its Dante interface MAC among the parked
    // Dante modules, or by its own MAC among Dante devices named by a MAC text.
    enum ZParking
    {
        Z_PARK_NONE,
        Z_PARK_BY_DANTE_MAC,
        Z_PARK_BY_MAC_NAME
    };
    // What the registry knows of one proxy class: its physical device's object ID, whether the
    // device is paired with its Dante interface when created, its parking and the text logged
    // when the device model has no definition (null: no definition needed).
    struct ZProxyKindRow
    {
        const char* proxyClassName;
        ZorvanObjectID physicalDeviceID;
        bool pairAtCreation;
        ZParking parking;
        const char* missingDefinitionText;
    };
    // A proxy family registers each of its classes with its row at start-up, a subclass before
    // its base (the registry asks the rows in the order registered), e.g.
    // ZregisterProxyClass<ZTolmarDSPDeviceProxy>({"ZTolmarDSPDeviceProxy", 320008, ...}); a
    // class registered again takes its new row in its old place. The class answers
    // ZgetDeviceDefinitionCache() and, when it has a Dante interface,
    // ZgetDeviceDante1MacAddress(). False for a row without a class name.
    template <class Proxy>
    bool ZregisterProxyClass(const ZProxyKindRow& row);
    // The rows registered, in the order the registry asks them.
    std::vector<ZProxyKindRow> ZgetProxyKindRows() const;

    // Each list holds a listener once.
    void ZaddDeviceListener(ZPhysicalDeviceListener* listener);
    void ZremoveDeviceListener(ZPhysicalDeviceListener* listener);
    void ZaddDeviceRemovalListener(ZPhysicalDeviceListener* listener);
    void ZremoveDeviceRemovalListener(ZPhysicalDeviceListener* listener);

    // Creates the physical device of a new proxy (not owned) and registers it (any thread).
    void ZproxyAddedHandler(ZBaseProxy* proxy) override;
    // Takes the proxy's physical device out of the registry and detaches it from its proxies
    // at once (the caller deletes the proxy next); a Dante proxy also leaves the device it was
    // paired with and the parking. The removal listeners hear of it and the device is deleted
    // on the message thread; a device not yet announced is never announced.
    void ZproxyRemovedHandler(ZBaseProxy* proxy) override;
    // Retries the Dante pairing of the proxy's device.
    void ZproxyUpdatedHandler(ZBaseProxy* proxy) override;
    // "P": announces the queued devices and finishes removals; "a", "d", "i", "j", "k" of a
    // proxy rewrite the device cache file.
    void actionListenerCallback(const juce::String& text) override;

    // The user's removal of an offline device: asks the families' proxy managers in the order
    // of ZDeviceFamily::Zall() (Varnello, Tolmar, Dante, VA232, Raruzoviru); true when one removed it.
    bool ZremoveOfflinePhysicalDevice(juce::uint64 deviceID);
    // A family's slot: its place in ZDeviceFamily::Zall() (ZDeviceFamily::Zslot).
    using ZProxyManagerSlot = int;
    // The proxy managers' offline removal (ZremoveOfflineProxy), set when the registry joins
    // their listener lists; an empty function leaves the slot out.
    void ZsetOfflineProxyRemoval(const ZDeviceFamily& family, std::function<bool(juce::int64)> removeOfflineProxy);
    // A family manager's offline removal: the proxy's state is read under the manager's lock; a
    // missing or online proxy is logged ("<managerName>::ZremoveOfflineProxy: ...") and kept, an
    // offline one removed through `remove` (after the lock is released, so no listener runs under it).
    static std::function<bool(juce::int64)> ZofflineRemoval(const juce::String& managerName, ZDeviceProxyFinder& finder,
                                                            std::function<void(juce::uint64)> remove);

    // The device registered under the ID, or null (looked up under the device lock).
    ZPhysicalDevice* ZgetDevice(juce::uint64 deviceID);
    // The first device whose proxy's MAC address text equals the text.
    ZPhysicalDevice* ZgetDeviceWithMacName(const juce::String& macText);
    // The first of the maker's devices whose Dante interface MAC text (upper case) equals the text.
    ZPhysicalDevice* ZgetDeviceWithDanteMac(const juce::String& macText);
    // Appends the IDs of the devices of this model; true when it appended one.
    bool ZgetDeviceListForModel(const juce::String& model, juce::Array<juce::int64>& deviceIDs);
    // True when no registered device has exactly this name.
    bool ZcheckAvailableDeviceName(const juce::String& name);
    int ZgetNumDevices();
    // Calls the function for every registered device under the device lock.
    void ZforEachDevice(const std::function<void(juce::uint64, ZPhysicalDevice&)>& call);
    // The device lock (recursive): callers that walk the registry hold it.
    juce::CriticalSection& ZgetDeviceLock() { return deviceLock; }
    // Shutdown: forgets the devices not yet announced.
    void ZclearNewDeviceQueue();

    // The device cache file: off until the application switches it on; then every change of
    // the registry schedules a rewrite, at most one write per spacing (a second by default).
    void ZsetDeviceListSaving(bool on);
    // Schedules a rewrite as a change of the registry does (nothing while saving is off).
    void ZrequestDeviceListWrite();
    // Writes a pending rewrite now (shutdown, tests); true only when the file was written.
    bool ZflushDeviceList();
    // Completed writes since start-up.
    int ZgetDeviceListWriteCount() const;
    void ZsetDeviceListSpacingMs(int spacingMs);
    // "Devices.xml" in the data folder.
    static juce::File ZgetDeviceListFile();
    // Writes the whole file's content (header, one element per device with an identity, footer).
    bool ZwriteDeviceList(juce::OutputStream& stream);
    // Start-up: reads the device cache file (not under the device lock) and hands each cached identity
    // to its family's proxy manager (set by the manager; one slot per family as for offline
    // removal), which makes an offline proxy and so a physical device. A missing, empty or
    // unparsable file is skipped. Returns the number of identities handed over.
    int ZreadDeviceListFile();
    // The identities a device cache file holds, each with its family's slot, in the order they
    // are handed over. Read on any thread: no proxy, manager or registry is touched.
    struct ZCachedDeviceList
    {
        std::vector<std::pair<ZProxyManagerSlot, std::unique_ptr<ZDeviceID>>> identities;
    };
    static ZCachedDeviceList ZparseDeviceListFile(const juce::File& file);
    // Hands each identity of the list to its slot's receiver, in order (the second half of
    // ZreadDeviceListFile). Returns the number in the list.
    int ZrestoreDeviceList(ZCachedDeviceList& list);
    void ZsetDeviceListReceiver(ZProxyManagerSlot slot, std::function<void(ZDeviceID& identity)> receiver);
    void ZsetDeviceListReceiver(const ZDeviceFamily& family, std::function<void(ZDeviceID& identity)> receiver);

    // The product types of the Dante modules built into the maker's devices.
    static const juce::StringArray C_danteModuleProductTypes;

private:
    // One row of the table of proxy classes, as registered.
    struct ZProxyKind
    {
        const char* proxyClassName;
        ZorvanObjectID physicalDeviceID;
        bool pairAtCreation;
        ZParking parking;
        const char* missingDefinitionText; // null: no definition needed
        std::function<bool(ZDeviceProxy*)> matches;
        std::function<const void*(ZDeviceProxy*)> definition;
        std::function<const unsigned char*(ZDeviceProxy*)> danteMac;
    };
    struct ZRegisteredDevice
    {
        std::unique_ptr<ZPhysicalDevice> device;
        const ZProxyKind* kind = nullptr;
    };

    // A MAC's text, upper case; empty for none.
    static juce::String zmacText(const unsigned char* mac);
    // The physical device of the object ID, made around the proxy; null when the factory makes none.
    static std::unique_ptr<ZPhysicalDevice> zcreateDevice(ZorvanObjectID id, ZDeviceProxy* proxy);
    bool zregisterProxyClass(const ZProxyKindRow& row, std::function<bool(ZDeviceProxy*)> matches,
                             std::function<const void*(ZDeviceProxy*)> definition,
                             std::function<const unsigned char*(ZDeviceProxy*)> danteMac);
    const ZProxyKind* zfindKind(ZDeviceProxy* proxy) const;
    // Registers the device under the proxy's ID; false (device not taken) when the ID is taken.
    bool zaddDevice(juce::uint64 deviceID, std::unique_ptr<ZPhysicalDevice>& device, const ZProxyKind* kind);
    // The entry of the device made for the proxy, whatever ID it was filed under (under the device lock).
    std::map<juce::uint64, ZRegisteredDevice>::iterator zfindDeviceOf(const ZDeviceProxy* proxy);
    // A proxy announced again keeps its one device, filed under the proxy's ID now (a provisional
    // ID replaced by its MAC-based one); false when the proxy has no device yet.
    bool zrekeyDeviceOf(ZDeviceProxy* proxy);
    // A Dante proxy's device, pairing or parking (defined beside the Dante proxy,
    // proxy/dante/ZPhysicalDeviceManagerDante.cpp).
    void zaddDanteProxy(ZDanteDeviceProxy* dante);
    void zpairDante(ZPhysicalDevice* device, ZDanteDeviceProxy* dante);
    // Pairs the Dante proxy with the device found, or parks it under the key until the device comes.
    void zpairOrPark(ZPhysicalDevice* device, ZDanteDeviceProxy* dante,
                     std::map<juce::uint64, ZDanteDeviceProxy*>& parking, const juce::String& key);
    void zattachDante(ZPhysicalDevice* device, ZDanteDeviceProxy* dante);
    bool zsearchDanteComponentForZorvanDevice(ZBaseProxy* proxy, ZPhysicalDevice* device);
    void zforgetDanteProxy(ZDanteDeviceProxy* dante);
    void zannounceDanteAdded(ZPhysicalDevice* device);
    void zfinishRemovals();
    // Announces the queued devices and Dante sides and deletes the removed devices.
    void zhandleQueues();
    void zupdateDeviceListXML();

    juce::CriticalSection deviceLock;
    juce::CriticalSection parkingLock;
    juce::Array<ZPhysicalDeviceListener*> deviceListeners;
    juce::Array<ZPhysicalDeviceListener*> deviceRemovalListeners;
    std::map<juce::uint64, ZRegisteredDevice> devices;
    // Dante proxies whose device is not registered yet, by the hash of a MAC text (not owned).
    std::map<juce::uint64, ZDanteDeviceProxy*> parkedByMacName;
    std::map<juce::uint64, ZDanteDeviceProxy*> parkedByDanteMac;
    juce::Array<ZPhysicalDevice*> newDeviceQueue;
    // Devices already announced that gained a Dante side off the message thread.
    juce::Array<ZPhysicalDevice*> danteAddedQueue;
    // Removed devices, detached from their proxies, waiting for the message thread; the flag
    // tells whether the device was announced.
    std::vector<std::pair<std::unique_ptr<ZPhysicalDevice>, bool>> removedDevices;
    // In the order registered; a deque, so the rows the devices point to stay where they are.
    std::deque<ZProxyKind> kinds;
    // One of each per family slot.
    std::vector<std::function<bool(juce::int64)>> offlineRemoval;
    std::vector<std::function<void(ZDeviceID&)>> deviceListReceivers;
    std::unique_ptr<ZDeviceListFile> deviceListFile;
    // The queues above are handled on the message thread, once for every change waiting.
    ZThreadRules::ZCoalescedSignal queuesChanged{[this] { zhandleQueues(); }};

    static ZSharedInstance<ZPhysicalDeviceManager> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZPhysicalDeviceManager)
};

namespace zphysicaldevice_detail
{
template <class, class = void>
struct HasDante1Mac : std::false_type
{
};
template <class P>
struct HasDante1Mac<P, std::void_t<decltype(std::declval<P&>().ZgetDeviceDante1MacAddress())>> : std::true_type
{
};
template <class, class = void>
struct HasDefinition : std::false_type
{
};
template <class P>
struct HasDefinition<P, std::void_t<decltype(std::declval<P&>().ZgetDeviceDefinitionCache())>> : std::true_type
{
};
} // namespace zphysicaldevice_detail

template <class Proxy>
bool ZPhysicalDeviceManager::ZregisterProxyClass(const ZProxyKindRow& row)
{
    std::function<const void*(ZDeviceProxy*)> definition;
    if constexpr (zphysicaldevice_detail::HasDefinition<Proxy>::value)
        definition = [](ZDeviceProxy* p) -> const void*
        { return static_cast<const void*>(static_cast<Proxy*>(p)->ZgetDeviceDefinitionCache()); };
    std::function<const unsigned char*(ZDeviceProxy*)> danteMac;
    if constexpr (zphysicaldevice_detail::HasDante1Mac<Proxy>::value)
        danteMac = [](ZDeviceProxy* p) -> const unsigned char*
        { return static_cast<Proxy*>(p)->ZgetDeviceDante1MacAddress(); };
    return zregisterProxyClass(
        row, [](ZDeviceProxy* p) { return dynamic_cast<Proxy*>(p) != nullptr; }, std::move(definition),
        std::move(danteMac));
}
