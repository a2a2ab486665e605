#include "model/ZControlPanelContainer.h"

#include "core/ZXMLAttributes.h"

const juce::String ZControlPanelContainer::C_allowedXMLNode[1] = {"COMPONENT"};
const juce::String ZTolmarControlPanelContainer::C_elementTag = "TOLMAR_PANEL";

ZControlPanelContainer::ZControlPanelContainer()
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    acceptedChildKinds = Z_OBJECT_KIND_COMPONENT | Z_OBJECT_KIND_LINK;
}

ZControlPanelContainer::~ZControlPanelContainer() = default;

bool ZControlPanelContainer::ZloadXML(juce::XmlElement* element)
{
    if (!ZloadXMLAttribute(element))
        return false;
    loading = true;
    const bool read = ZloadContainerXML(element);
    loading = false;
    return read;
}

bool ZControlPanelContainer::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (element == nullptr || !ZUndoableContainer::ZloadXMLAttribute(element))
        return false;
    password = element->getStringAttribute("PASSWORD");
    return true;
}

bool ZControlPanelContainer::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    return ZUndoableContainer::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           (password.isEmpty() || ZXMLAttributes::Zwrite(stream, "PASSWORD", password));
}

void ZControlPanelContainer::ZupdateTolmarControlObjectTargetDeviceID(juce::uint16 componentID, juce::int64 physicalID)
{
    targetComponentID = componentID;
    targetPhysicalID = physicalID;
}

bool ZControlPanelContainer::zupdateElementXML(const juce::String& tag, juce::OutputStream* stream, bool withChildren,
                                               bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + tag) && ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + tag + ">");
}

ZTolmarControlPanelContainer::ZTolmarControlPanelContainer() = default;

ZTolmarControlPanelContainer::~ZTolmarControlPanelContainer() = default;

bool ZTolmarControlPanelContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                              bool deviceTarget)
{
    return zupdateElementXML(C_elementTag, stream, withChildren, panelTarget, deviceTarget);
}
