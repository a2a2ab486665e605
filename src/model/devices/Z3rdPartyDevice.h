#pragma once
// A device of another maker placed in the system view and controlled through a third-party
// protocol: a card block device with nothing of its own to load.
#include "model/devices/ZCardBlockDevice.h"

class Z3rdPartyDevice : public ZCardBlockDevice
{
public:
    explicit Z3rdPartyDevice(ZPhysicalDevice* device = nullptr);
    ~Z3rdPartyDevice() override;

    // The object set-up, then the block size of a new device (250 by 120).
    void ZobjectInitialize() override;

    // The THIRD_PARTY_DEVICE element: attributes, children, points and a configurable card.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    static const juce::String C_elementTag; // THIRD_PARTY_DEVICE
    static constexpr ZorvanObjectID C_objectID = 701005;
    static constexpr int C_defaultWidth = 250;
    static constexpr int C_defaultHeight = 120;

private:
    JUCE_DECLARE_NON_COPYABLE(Z3rdPartyDevice)
};
