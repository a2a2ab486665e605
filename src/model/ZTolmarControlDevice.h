#pragma once
// A control device of the Tolmar family (touch panel or controller) in a project.
#include "model/ZTolmarBaseDevice.h"

class ZTolmarControlDevice : public ZTolmarBaseDevice
{
public:
    explicit ZTolmarControlDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZTolmarControlDevice() override;

    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // Only control pages: they are what the device writes and reads back (TOLMAR_PANEL).
    bool ZaddChild(ZBaseObject* child) override;

    // Reads the first TOLMAR_CONTROL_DEVICE element under the root of an XML file (a
    // schematic file that carries the device's built-in control device).
    bool ZloadTolmarControlDeviceXML(const juce::File& file);
    // Points every control panel of this device at a DSP device (component ID) and its
    // processor (physical ID, 0 when not known yet).
    void ZupdateTolmarControlObjectTargetDeviceID(juce::uint16 componentID, juce::int64 physicalID);

    static const juce::String C_allowedXMLNode[1]; // TOLMAR_PANEL
    static const juce::String C_elementTag;        // TOLMAR_CONTROL_DEVICE
    static constexpr ZorvanObjectID C_builtInObjectID = 701012;

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarControlDevice)
};
