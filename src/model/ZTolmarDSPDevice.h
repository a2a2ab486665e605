#pragma once
// A DSP processor of the Tolmar family in a project: its project-wide scheduler and
// controller options and the control devices associated with it.
#include "model/ZDSPBaseDevice.h"
#include "model/ZTolmarBaseDevice.h"

class ZTolmarDSPDevice : public ZTolmarBaseDevice, public ZDSPBaseDevice
{
public:
    explicit ZTolmarDSPDevice(ZPhysicalDevice* device = nullptr);
    ~ZTolmarDSPDevice() override;

    // All options off; the device counts as new until its attributes are read.
    void ZobjectInitialize() override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZisDSPDevice() override;
    int ZgetDSPDeviceType() override;

    // Drops a control device from the associated control devices.
    void ZremoveAssoicatedControlDevice(ZBaseObject* device);
    // Rebuilds the associated control objects from their IDs (parent's children by component ID).
    void ZreGenerateAssociatedControlDeviceObject();

    // What the mapped Tolmar DSP processor reported in its identity record: scheduler and
    // controller flags with their digests. False when the device is not mapped to such a
    // processor (or the processor has no record).
    virtual bool ZgetProcessorOptionRecord(bool& schedulerOn, juce::String& schedulerDigest, bool& controllerOn,
                                           juce::String& controllerDigest);

    bool webOption = false;
    bool scheduleOption = false;
    bool controllerOption = false;
    bool newDevice = true;
    juce::Array<juce::uint16> associatedControlDeviceIDs;
    juce::Array<ZBaseDevice*> associatedControlDevices; // not owned

    static const juce::String C_elementTag; // TOLMAR_DSP_DEVICE
    static const juce::String C_allowedXMLNode[1];

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolmarDSPDevice)
};
