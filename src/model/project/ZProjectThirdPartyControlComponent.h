#pragma once
// One entry of a third-party control list: the name under which third-party control
// systems address one DSP parameter of a device of the project.
#include "objects/ZNamedComponent.h"
#include "ids/ZDSPZorvanParameterID.h"

class ZProjectThirdPartyControlComponent : public ZNamedComponent
{
public:
    ZProjectThirdPartyControlComponent();
    ~ZProjectThirdPartyControlComponent() override;

    void ZobjectInitialize() override;
    // Copies name, parameter ID and precision into a target entry.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // The named-component attributes, the parameter ID's, then PRECISION (0 when absent).
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;

    ZDSPZorvanParameterID parameterID;
    juce::int32 precision = 0;

    static const juce::String C_elementTag; // THIRD_PARTY_CONTROL_OBJECT

private:
    JUCE_DECLARE_NON_COPYABLE(ZProjectThirdPartyControlComponent)
};
