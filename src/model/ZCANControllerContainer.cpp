#include "model/ZCANControllerContainer.h"

const juce::String ZCANControllerContainer::C_allowedXMLNode[1] = {"CAN_PANEL"};
const juce::String ZCANControllerContainer::C_elementTag = "CAN_CONTROLLER";

ZCANControllerContainer::ZCANControllerContainer()
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    acceptedChildKinds = Z_OBJECT_KIND_CONTAINER;
}

ZCANControllerContainer::~ZCANControllerContainer() = default;

bool ZCANControllerContainer::ZloadXML(juce::XmlElement* element)
{
    return ZloadXMLAttribute(element) && ZloadContainerXML(element);
}

bool ZCANControllerContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                         bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}
