#pragma once
// The CAN bus panels of a Tolmar DSP processor (object 130025, element CAN_CONTROLLER),
// created, cloned, read and written with the processor.
#include "objects/ZNamedContainer.h"

class ZControlPanelCANContainer;

class ZCANControllerContainer : public ZNamedContainer
{
public:
    ZCANControllerContainer();
    ~ZCANControllerContainer() override;

    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // A new CAN panel of the template type under the name and bus ID (0 to 15), added; null (and
    // an ERROR line) for another bus ID or when it cannot be added. The template's items are not
    // read yet.
    ZControlPanelCANContainer* ZcreateSpecificChild(const juce::String& typeResourceName, const juce::String& name,
                                                    juce::uint8 busID);

    static const juce::String C_allowedXMLNode[1]; // CAN_PANEL
    static const juce::String C_elementTag;        // CAN_CONTROLLER
    static constexpr ZorvanObjectID C_objectID = 130025;

private:
    JUCE_DECLARE_NON_COPYABLE(ZCANControllerContainer)
};
