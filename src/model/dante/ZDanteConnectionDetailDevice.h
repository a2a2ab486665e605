#pragma once
// The block of one physical Dante device in the Dante view: a Dante device outside any
// project, bound to its physical device for its whole life. It sizes its channel points from
// the device, turns each Dante channel change into a numbered change for its connection
// listeners (the routing container), relays detail changes to its detail listeners, and
// forwards Dante settings to a physical device.
#include "core/ZListenerList.h"
#include "model/dante/ZDanteDevice.h"
#include "proxy/ZPhysicalDevice.h"

// Kinds of channel change told to connection listeners; the second of each pair is the device
// confirming a value this program asked for.
enum ZorvanDanteConnectionChangeType : int32_t
{
    Z_DANTE_RECEIVE_NAME = 0,
    Z_DANTE_RECEIVE_MUTE = 1,
    Z_DANTE_RECEIVE_SAMPLING = 2,
    Z_DANTE_RECEIVE_CONNECTION = 3,
    Z_DANTE_RECEIVE_NAME_CONFIRMED = 4,
    Z_DANTE_RECEIVE_MUTE_CONFIRMED = 5,
    Z_DANTE_RECEIVE_CONNECTION_CONFIRMED = 6,
    Z_DANTE_TRANSMIT_NAME = 7,
    Z_DANTE_TRANSMIT_LABEL = 8,
    Z_DANTE_TRANSMIT_MUTE = 9,
    Z_DANTE_TRANSMIT_SAMPLING = 10,
    Z_DANTE_TRANSMIT_ENABLED = 11,
    Z_DANTE_TRANSMIT_NAME_CONFIRMED = 12,
    Z_DANTE_TRANSMIT_LABEL_CONFIRMED = 13,
    Z_DANTE_TRANSMIT_MUTE_CONFIRMED = 14,
    Z_DANTE_TRANSMIT_ENABLED_CONFIRMED = 15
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

class ZDanteConnectionDetailDevice : public ZDanteDevice
{
public:
    // Follows the physical device (not owned; may be null).
    explicit ZDanteConnectionDetailDevice(ZPhysicalDevice* device = nullptr);
    // Tells its component-destroyed listeners while still whole, then lets go of the device.
    ~ZDanteConnectionDetailDevice() override;

    // Empties the display label, runs the Dante device set-up and marks the block non-editable.
    void ZobjectInitialize() override;
    // The card-connectivity clone; a routing-view target takes this block's display label.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    ZorvanObjectID ZgetNetworkViewGUIObjectID() override;

    ZPhysicalDevice* ZgetPhysicalDevice() const { return mappedPhysicalDevice; }

    // Each list holds a listener once; listeners may leave (or others) while being told.
    void ZaddDetailListener(ZDanteDetailListener* listener);
    void ZremoveDetailListener(ZDanteDetailListener* listener);
    void ZaddConnectionListener(ZDanteConnectionListener* listener);
    void ZremoveConnectionListener(ZDanteConnectionListener* listener);
    int ZgetNumDetailListeners() const { return detailListeners.size(); }
    int ZgetNumConnectionListeners() const { return connectionListeners.size(); }
    bool ZhasConnectionListener(ZDanteConnectionListener* listener) const
    {
        return connectionListeners.contains(listener);
    }

    // Point type 10 only: inputs are receive channels, outputs transmit channels; the first
    // argument plays no part.
    void ZsetNumOfDanteInputOutput(int interfaces, int inputs, int outputs) override;

    // Dante settings of the physical device given (the set-up screens pass theirs, a pin its
    // block's); nothing for a device without a Dante side.
    static void ZconfigDeviceEncodingFormat(ZPhysicalDevice* device, juce::uint64 encoding);
    static void ZconfigDeviceUnicastPerformance(ZPhysicalDevice* device, juce::uint64 latency, juce::uint64 fpp);
    static void ZconfigConnectDeviceReceiveChannel(ZPhysicalDevice* device, unsigned int channel,
                                                   const juce::String& sourceChannel, const juce::String& sourceDevice);

    static constexpr ZorvanObjectID C_objectID = 702000;
    static constexpr ZorvanObjectID C_guiObjectID = 420001;
    static constexpr int C_routingPointType = 10;

    // The physical device is going: forgotten, and a change message goes out.
    void ZdeviceDestroyedHandler(ZComponent* device) override;
    // The component name becomes the reported device name.
    void ZdeviceDanteIdentityChangedHandler(const juce::String& name, const juce::String& vendor,
                                            const juce::String& model) override;
    // The device's Dante details changed: every detail listener, last added first.
    void ZdeviceDanteDeviceDetailChangedHandler() override;
    void ZdeviceDanteTransmitNameChanged(bool confirmed, int channel, const juce::String& name) override;
    void ZdeviceDanteTransmitLabelChanged(bool confirmed, int channel, const juce::String& label) override;
    void ZdeviceDanteTransmitEnabledChanged(bool confirmed, int channel, bool enabled) override;
    void ZdeviceDanteTransmitMuteChanged(bool confirmed, int channel, bool muted) override;
    void ZdeviceDanteTransmitSamplingChanged(int channel, int rate) override;
    void ZdeviceDanteReceiveNameChanged(bool confirmed, int channel, const juce::String& name) override;
    void ZdeviceDanteReceiveMuteChanged(bool confirmed, int channel, bool muted) override;
    void ZdeviceDanteReceiveConnectionChanged(bool confirmed, int channel, const juce::String& connection) override;
    void ZdeviceDanteReceiveSamplingChanged(int channel, int rate) override;

    juce::String displayLabel;

protected:
    int zchannelPointType() const override { return C_routingPointType; }

private:
    void ztellInput(ZorvanDanteConnectionChangeType change, int channel);
    void ztellOutput(ZorvanDanteConnectionChangeType change, int channel);

    ZListenerList<ZDanteDetailListener> detailListeners;
    ZListenerList<ZDanteConnectionListener> connectionListeners;

    JUCE_DECLARE_NON_COPYABLE(ZDanteConnectionDetailDevice)
};
