/*
 * Holds the web panels of one kind of server and makes the editors for them. The kind is given by
 * three constructor values, the type, the element tag and the allowed child tag, so a derived
 * server reuses all the code here with its own values. A default panel is built by the object
 * factory, set up for the server type and then passed through ZaddChild like other panels.
 * Accepting a panel and choosing its editor both go by the same object ID.
 */
#include "model/project/ZProjectWebServerContainer.h"

#include "core/ZLogger.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/devices/ZBaseDevice.h"

const juce::String ZProjectWebServerContainer::C_allowedXMLNode[1] = {"WEB_PANEL"};

ZProjectWebServerContainer::ZProjectWebServerContainer() : ZProjectWebServerContainer(0, "WEB_SERVER", C_allowedXMLNode)
{
}

ZProjectWebServerContainer::ZProjectWebServerContainer(juce::int32 type, const juce::String& tag,
                                                       const juce::String* allowedTags)
    : serverType(type), elementTag(tag)
{
    // Only the pointer is kept, so the array must outlive the container. The count is fixed at
    // one, so further tags in a caller's array would not be seen.
    allowedXMLNode = allowedTags;
    allowedXMLNodeCount = 1;
    acceptedChildKinds = Z_OBJECT_KIND_CONTAINER;
}

ZProjectWebServerContainer::~ZProjectWebServerContainer() = default;

bool ZProjectWebServerContainer::ZcreateDefaultChild()
{
    std::unique_ptr<ZBaseObject> panel(ZBaseObject::ZcreateObject(C_webPanelObjectID, this, nullptr));
    auto* panelContainer = dynamic_cast<ZBaseContainer*>(panel.get());
    // Covers both a factory that returned nothing and an object that is not a container; the
    // latter is destroyed by its unique_ptr on return.
    if (panelContainer == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectWebServerContainer::ZcreateDefaultChild: Error creating child web panel");
        return false;
    }
    // Raruzoviru pages show selection tree 8, site-master pages tree 4.
    panelContainer->selectionTree = ZgetPanelSelectionTree();
    // Type and name are set before the panel is added, so it joins the container complete.
    // ZaddChild takes ownership, and destroys the panel if it refuses it, so these raw pointers
    // must not be used after that call.
    if (auto* webPanel = dynamic_cast<ZControlPanelWebContainer*>(panelContainer))
    {
        webPanel->panelType = serverType;
        // Named as every device's first page, not the bare component default.
        webPanel->ZsetName(ZBaseDevice::C_deviceDefaultScreenName);
    }
    return ZaddChild(std::move(panel));
}

bool ZProjectWebServerContainer::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                                     juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    for (auto* child : children)
    {
        if (child == nullptr)
            break;
        if (child->objectID != C_webPanelObjectID)
            continue;
        ZBaseObject* editor = zcreateEditor(C_panelEditorObjectID, parent, dynamic_cast<ZBaseContainer*>(child));
        // Editors added before a failure stay in the array: if the second of three panels fails,
        // the caller gets false with one editor in the list.
        if (editor == nullptr)
            return false;
        editors.add(editor);
    }
    return true;
}

ZBaseObject* ZProjectWebServerContainer::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    // The order matters: the pointer is looked up among the children before its objectID is read,
    // so a pointer that is not a child is never followed.
    if (child == nullptr || !children.contains(child) || child->objectID != C_webPanelObjectID)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectWebServerContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return zcreateEditor(C_panelEditorObjectID, parent, dynamic_cast<ZBaseContainer*>(child));
}

bool ZProjectWebServerContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    auto* child = owned.get();
    // Anything else would be written under its own tag and lost on reading.
    if (child != nullptr && child->objectID != C_webPanelObjectID)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectWebServerContainer::ZaddChild: Not a web panel. Object ID:" +
                                      juce::String(child->objectID));
        return false;
    }
    return ZNamedContainer::ZaddChild(std::move(owned));
}

bool ZProjectWebServerContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                            bool deviceTarget)
{
    // The tag comes from the member rather than a constant, so each kind of server writes its own
    // element, WEB_SERVER by default.
    return ZwriteText(stream, "\n<" + elementTag) &&
           ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget) &&
           ZupdateContainerXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + elementTag + ">");
}
