#pragma once
// The base of every device shown as a block with typed connection points and option-card
// slots: the card-connectivity component joined to the device base.
#include "objects/ZCardConnectivityComponent.h"
#include "model/ZBaseDevice.h"

class ZTolmarBaseDevice : public ZCardConnectivityComponent, public ZBaseDevice
{
public:
    ZTolmarBaseDevice();
    ~ZTolmarBaseDevice() override;

    // The device's component ID.
    juce::uint16 ZgetDeviceProjectPermID() override;
    unsigned short ZgetAssociatedDeviceProjectID() override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarBaseDevice)
};
