#include "model/containers/ZCANControllerContainer.h"

#include "core/ZLogger.h"
#include "model/containers/ZControlPanelCANContainer.h"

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

ZControlPanelCANContainer* ZCANControllerContainer::ZcreateSpecificChild(const juce::String& typeResourceName,
                                                                         const juce::String& name, juce::uint8 busID)
{
    if (busID > 15)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZCANControllerContainer::ZcreateSpecificChild: Invalid CAN bus ID:" + juce::String((int) busID));
        return nullptr;
    }
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(ZControlPanelCANContainer::C_objectID, this, nullptr));
    auto* panel = dynamic_cast<ZControlPanelCANContainer*>(made.get());
    if (panel == nullptr)
        return nullptr;
    panel->panelResourceName = typeResourceName;
    panel->name = ZobtainAvailableName(name);
    panel->ZsetCANBusID(busID);
    if (!ZaddChild(made.get()))
        return nullptr;
    made.release(); // the controller owns it now
    return panel;
}
