/*
 * Keeps a list of CAN panels and passes reading and writing on to the inherited container code,
 * adding its own element tags and a filter that lets through CAN panels alone. New panels come
 * from a template: the panel is built and filled completely before it joins the children, so a
 * failed step leaves the list as it was. Editors are then made per panel from that same list.
 */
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
    return element != nullptr && ZloadXMLAttribute(element) && ZloadContainerXML(element);
}

bool ZCANControllerContainer::zacceptsLoadedChild(ZBaseObject& child)
{
    return dynamic_cast<const ZControlPanelCANContainer*>(&child) != nullptr;
}

bool ZCANControllerContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                         bool deviceTarget)
{
    // The base call gets false for children, because ZupdateContainerXML writes them next. The
    // chain stops at the first failed write, which leaves the element unfinished in the stream.
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

ZControlPanelCANContainer* ZCANControllerContainer::ZcreateSpecificChild(const juce::String& resourceName,
                                                                         const juce::String& name, juce::uint8 busID)
{
    // busID is unsigned, so the upper bound is the whole range check: 15 passes, 16 goes straight
    // to the error line.
    if (busID <= ZControlPanelCANContainer::C_maxBusID)
    {
        // Owns the new panel until ZaddChild takes it, so a failed cast or template read destroys
        // it on the way out.
        std::unique_ptr<ZBaseObject> made(
            ZBaseObject::ZcreateObject(ZControlPanelCANContainer::C_objectID, this, nullptr));
        auto* panel = dynamic_cast<ZControlPanelCANContainer*>(made.get());
        if (panel != nullptr && panel->ZloadContainerXMLFromResource(resourceName.toRawUTF8()))
        {
            // These settings follow the template read, which loads the same attributes and would
            // overwrite them. The name goes before the bus ID because ZsetCANBusID appends to it:
            // "Main" with bus 3 becomes "Main (ID:3)".
            panel->ZsetName(name);
            panel->ZsetCANBusID(busID);
            panel->panelResource = resourceName;
            if (ZaddChild(std::move(made)))
                return panel;
        }
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZCANControllerContainer::ZcreateSpecificChild: Error creating child web panel :" +
                                  resourceName + " ID :" + juce::String((int) busID));
    return nullptr;
}

bool ZCANControllerContainer::ZcreateDefaultChild()
{
    ZLogger::Zlog(ZLOG_ERROR,
                  "ZCANControllerContainer::ZcreateDefaultChild: CAN Controller does not support create default child");
    return false;
}

bool ZCANControllerContainer::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                                  juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    for (auto* child : children)
    {
        if (child == nullptr)
            break;
        if (auto* panel = dynamic_cast<ZControlPanelCANContainer*>(child))
            if (auto* editor = zcreateEditor(C_panelEditorObjectID, parent, panel))
                editors.add(editor);
    }
    return true;
}

ZBaseObject* ZCANControllerContainer::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    auto* panel = dynamic_cast<ZControlPanelCANContainer*>(child);
    // A CAN panel that belongs to another controller is refused as well; a null child fails the
    // cast and ends here too.
    if (panel == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCANControllerContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return zcreateEditor(C_panelEditorObjectID, parent, panel);
}
