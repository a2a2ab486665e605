#pragma once
// A control device of the Tolmar family (touch panel or controller) in a project.
#include "model/ZTolmarBaseDevice.h"

class ZTolmarControlDevice : public ZTolmarBaseDevice
{
public:
    explicit ZTolmarControlDevice(ZPhysicalDevice* device = nullptr);
    ~ZTolmarControlDevice() override;

    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    static const juce::String C_elementTag; // TOLMAR_CONTROL_DEVICE
    static const juce::String C_allowedXMLNode[1];

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarControlDevice)
};
