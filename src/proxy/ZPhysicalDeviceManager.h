#pragma once
// The registry of physical devices, one per device proxy, keyed by the 64-bit device ID. The
// device-proxy managers tell it of added, updated and removed proxies; it creates and deletes
// the physical devices and announces new ones to its listeners on the message thread.
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZProxyListener.h"

#include <map>
#include <memory>

class ZComponent;

// Told of devices added to and removed from the registry.
class ZPhysicalDeviceListener
{
public:
    virtual ~ZPhysicalDeviceListener() = default;
    // A new device is registered (message thread).
    virtual void ZdeviceAddedHandler(ZComponent* device) = 0;
    // The device is about to be deleted.
    virtual void ZdeviceRemovedHandler(ZComponent* device) = 0;
    // A Dante proxy was attached to the device.
    virtual void ZdeviceDanteAddedHandler(ZComponent* device) = 0;
};

class ZPhysicalDeviceManager : public ZProxyListener, public juce::ActionListener, public juce::ActionBroadcaster
{
public:
    ZPhysicalDeviceManager();
    // Deletes every registered device.
    ~ZPhysicalDeviceManager() override;

    // The registry the proxy layer's start-up created.
    static ZPhysicalDeviceManager* ZgetInstance();
    static void ZcreateInstance();
    static void ZdeleteInstance();

    // Each list holds a listener once.
    void ZaddDeviceListener(ZPhysicalDeviceListener* listener);
    void ZremoveDeviceListener(ZPhysicalDeviceListener* listener);
    void ZaddDeviceRemovalListener(ZPhysicalDeviceListener* listener);
    void ZremoveDeviceRemovalListener(ZPhysicalDeviceListener* listener);

    // Creates the physical device of a new proxy (not owned) and registers it.
    void ZproxyAddedHandler(ZBaseProxy* proxy) override;
    // Removes and deletes the proxy's physical device.
    void ZproxyRemovedHandler(ZBaseProxy* proxy) override;
    // Retries the Dante pairing of the proxy's device.
    void ZproxyUpdatedHandler(ZBaseProxy* proxy) override;
    // "P": announces the queued devices.
    void actionListenerCallback(const juce::String& text) override;

    // The device registered under the ID, or null (looked up under the device lock).
    ZPhysicalDevice* ZgetDevice(juce::uint64 deviceID);
    // The first device whose proxy's MAC address text equals the text.
    ZPhysicalDevice* ZgetDeviceWithMacName(const juce::String& macText);
    // The first Tolmar DSP device whose Dante interface MAC text (upper case) equals the text.
    ZPhysicalDevice* ZgetDeviceWithDanteMac(const juce::String& macText);
    // Appends the IDs of the devices of this model; true when it appended one.
    bool ZgetDeviceListForModel(const juce::String& model, juce::Array<juce::int64>& deviceIDs);
    // True when no registered device has exactly this name.
    bool ZcheckAvailableDeviceName(const juce::String& name);
    int ZgetNumDevices();

    // The product types of the Dante modules built into the maker's devices.
    static const juce::StringArray C_danteModuleProductTypes;

private:
    // Registers the device under the proxy's ID; false (device not taken) when the ID is taken.
    bool zaddDevice(juce::uint64 deviceID, std::unique_ptr<ZPhysicalDevice>& device);
    void zaddDanteProxy(ZDanteDeviceProxy* dante);
    void zpairDante(ZPhysicalDevice* device, ZDanteDeviceProxy* dante);
    bool zsearchDanteComponentForZorvanDevice(ZBaseProxy* proxy, ZPhysicalDevice* device);

    juce::CriticalSection deviceLock;
    juce::CriticalSection parkingLock;
    juce::Array<ZPhysicalDeviceListener*> deviceListeners;
    juce::Array<ZPhysicalDeviceListener*> deviceRemovalListeners;
    std::map<juce::uint64, std::unique_ptr<ZPhysicalDevice>> devices;
    // Dante modules whose device is not registered yet, by the hash of their MAC text (not owned).
    std::map<juce::uint64, ZDanteDeviceProxy*> parkedByDanteMac;
    juce::Array<ZPhysicalDevice*> newDeviceQueue;

    static ZPhysicalDeviceManager* C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZPhysicalDeviceManager)
};
