#pragma once
// The CAN bus panels of a Tolmar DSP processor (object 130025, element CAN_CONTROLLER),
// created, cloned, read and written with the processor.
#include "objects/ZNamedContainer.h"

class ZCANControllerContainer : public ZNamedContainer
{
public:
    ZCANControllerContainer();
    ~ZCANControllerContainer() override;

    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    static const juce::String C_allowedXMLNode[1]; // CAN_PANEL
    static const juce::String C_elementTag;        // CAN_CONTROLLER
    static constexpr ZorvanObjectID C_objectID = 130025;

private:
    JUCE_DECLARE_NON_COPYABLE(ZCANControllerContainer)
};
