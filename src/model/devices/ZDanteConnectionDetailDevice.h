#pragma once
// The Dante side of one physical device as the Dante views and the Dante set-up dialog see
// it: it follows the physical device, tells its detail listeners when the device's Dante
// details change, and forgets the physical device when that goes.
#include "model/devices/ZBaseDevice.h"
#include "objects/ZComponent.h"
#include "proxy/ZPhysicalDevice.h"

// Kinds of channel change told to connection listeners.
enum ZorvanDanteConnectionChangeType : int32_t
{
    Z_DANTE_RECEIVE_NAME = 0,
    Z_DANTE_RECEIVE_MUTE = 1,
    Z_DANTE_RECEIVE_SAMPLING = 2,
    Z_DANTE_RECEIVE_CONNECTION = 3,
    Z_DANTE_TRANSMIT_NAME = 7,
    Z_DANTE_TRANSMIT_LABEL = 8,
    Z_DANTE_TRANSMIT_MUTE = 9,
    Z_DANTE_TRANSMIT_SAMPLING = 10,
    Z_DANTE_TRANSMIT_ENABLED = 11
};

class ZDanteDetailListener
{
public:
    virtual ~ZDanteDetailListener() = default;
    virtual void ZdanteDeviceDetailUpdatedHandler() {}
};

class ZDanteConnectionListener
{
public:
    virtual ~ZDanteConnectionListener() = default;
    virtual void ZdanteConnectionInputModifiedHandler(ZorvanDanteConnectionChangeType, ZBaseDevice*, int) {}
    virtual void ZdanteConnectionOutputModifiedHandler(ZorvanDanteConnectionChangeType, ZBaseDevice*, int) {}
};

class ZDanteConnectionDetailDevice : public ZComponent, public ZBaseDevice
{
public:
    // Follows the physical device (not owned; may be null).
    explicit ZDanteConnectionDetailDevice(ZPhysicalDevice* device);
    // Tells its component-destroyed listeners while still whole, then lets go of the device.
    ~ZDanteConnectionDetailDevice() override;

    ZPhysicalDevice* ZgetPhysicalDevice() const { return mappedPhysicalDevice; }

    // Each list holds a listener once.
    void ZaddDetailListener(ZDanteDetailListener* listener);
    void ZremoveDetailListener(ZDanteDetailListener* listener);
    void ZaddConnectionListener(ZDanteConnectionListener* listener);
    void ZremoveConnectionListener(ZDanteConnectionListener* listener);
    int ZgetNumDetailListeners() const { return detailListeners.size(); }
    int ZgetNumConnectionListeners() const { return connectionListeners.size(); }

    static constexpr ZorvanObjectID C_objectID = 702000;
    static constexpr ZorvanObjectID C_guiObjectID = 420001;

    // The physical device is going: forgotten, and a change message goes out.
    void ZdeviceDestroyedHandler(ZComponent* device) override;
    // The device's Dante details changed: every detail listener, last added first.
    void ZdeviceDanteDeviceDetailChangedHandler() override;

private:
    juce::Array<ZDanteDetailListener*> detailListeners;
    juce::Array<ZDanteConnectionListener*> connectionListeners;

    JUCE_DECLARE_NON_COPYABLE(ZDanteConnectionDetailDevice)
};
