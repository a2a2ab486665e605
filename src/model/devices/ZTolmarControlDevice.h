#pragma once
// A control device of the Tolmar family (touch panel or controller) in a project.
#include "model/devices/ZTolmarBaseDevice.h"

class ZVarnelloPanelConfig;

class ZTolmarControlDevice : public ZTolmarBaseDevice
{
public:
    explicit ZTolmarControlDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZTolmarControlDevice() override;

    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The base's attributes, then DSP_DEVICES and one DSP_HASH_n per target.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // Only control pages: they are what the device writes and reads back (TOLMAR_PANEL).
    bool ZaddChild(ZBaseObject* child) override;
    // Every child from a file reaches ZaddChild, whose refusal fails the load.
    bool zacceptsLoadedChild(ZBaseObject&) override { return true; }
    // One control-screen page named "Page 1" (a newly placed device).
    bool ZcreateDefaultChild() override;
    // One page editor per control-screen page in display order, shown in a multi-page panel.
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;

    // Reads the first TOLMAR_CONTROL_DEVICE element under the root of an XML file (a
    // schematic file that carries the device's built-in control device).
    bool ZloadTolmarControlDeviceXML(const juce::File& file);
    // Points every control panel of this device at a DSP device (component ID) and its
    // processor (physical ID, 0 when not known yet).
    void ZupdateTolmarControlObjectTargetDeviceID(juce::uint16 componentID, juce::int64 physicalID);

    // Physical IDs of the DSP devices the pages' maker-DSP controls address, in order of first use,
    // and the netlist hash of the design's device mapped to each (empty when unknown). Refilled
    // just before the project is pushed; they travel to the panel in the device element.
    juce::Array<juce::uint64> dspDevices;
    juce::StringArray dspHashes;

    // Loads a compiled panel configuration into the physical device; false with a message
    // line when it cannot.
    static bool ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* physical,
                                                    ZVarnelloPanelConfig* panel, juce::Array<ZPhysicalDevice*>& loaded,
                                                    const juce::String& text, juce::String& message);

    static const juce::String C_allowedXMLNode[1]; // TOLMAR_PANEL
    static const juce::String C_elementTag;        // TOLMAR_CONTROL_DEVICE
    static constexpr ZorvanObjectID C_builtInObjectID = 701012;
    static constexpr ZorvanObjectID C_pageEditorObjectID = 220011;

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarControlDevice)
};
