// The Varnello mini panel device as an object: project-file element, default page, editor.
#include "model/varnello/ZVarnelloMiniDevice.h"

#include "core/ZLogger.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/containers/ZControlPanelKinds.h"

// ZupdateXML builds both the opening and the closing tag from this one string, so the pair cannot
// drift apart.
const juce::String ZVarnelloMiniDevice::C_elementTag = "VARPANEL_MINI_DEVICE";

ZVarnelloMiniDevice::ZVarnelloMiniDevice(ZPhysicalDevice* physicalDevice) : ZVarnelloDevice(physicalDevice)
{
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
    // The list and its count belong together: the count must equal the number of entries in
    // C_allowedXMLNode.
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
}

ZVarnelloMiniDevice::~ZVarnelloMiniDevice()
{
    zreleaseCompiledImages();
}

// Drops this device's references to both images together, so a later push finds either a compiled
// pair or nothing. An image that is still referenced elsewhere lives on until that holder lets go.
void ZVarnelloMiniDevice::zreleaseCompiledImages()
{
    compiledMiniPanel = nullptr;
    compiledSchematic = nullptr;
}

void ZVarnelloMiniDevice::ZobjectInitialize()
{
    // The base set-up runs first so that the size assigned after it is the one that stands. The
    // constructor sets the same 250 by 120, and the two places have to change together.
    ZVarnelloDevice::ZobjectInitialize();
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
}

bool ZVarnelloMiniDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The opening tag goes out without its closing bracket, and the base call continues from
    // there. The chain stops at the first failed write, and the false it returns makes
    // ZcaptureDesign give up the design file.
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZVarnelloDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZVarnelloMiniDevice::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // The type is tested through a plain pointer while the unique_ptr still owns the child, so a
    // rejected child is destroyed on return. A null child fails the cast as well and is logged
    // with ID 0.
    auto* child = owned.get();
    if (dynamic_cast<ZControlPanelMiniContainer*>(child) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniDevice::ZaddChild: Not a mini panel: " +
                                      juce::String(child != nullptr ? (int) child->objectID : 0));
        return false;
    }
    return ZVarnelloDevice::ZaddChild(std::move(owned));
}

bool ZVarnelloMiniDevice::ZcreateDefaultChild()
{
    // The unique_ptr owns the page until ZaddChild takes it, so each failure below also frees the
    // page. The tests run left to right: the pointers are checked before they are used, and the
    // template is loaded before the page becomes a child.
    std::unique_ptr<ZBaseObject> page(ZBaseObject::ZcreateObject(C_pageObjectID, this, nullptr));
    auto* mini = dynamic_cast<ZControlPanelMiniContainer*>(page.get());
    const auto* device = ZgetDeviceDefinition();
    if (mini == nullptr || device == nullptr || device->childName.isEmpty() ||
        !mini->ZloadContainerXMLFromResource(device->childName.toRawUTF8()) || !ZaddChild(std::move(page)))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniDevice::ZcreateDefaultChild: Error creating child mini panel");
        return false;
    }
    return true;
}

bool ZVarnelloMiniDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                              juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_EDITOR;
    auto* mini = children.isEmpty() ? nullptr : dynamic_cast<ZControlPanelMiniContainer*>(children.getFirst());
    if (mini == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniDevice::ZcreateObjectEditor: Not able to obtain mini panel for device");
        return false;
    }
    // If no editor comes back, the list stays as it was and the result is still true. Callers
    // should look at the list and not only at the return value.
    if (auto* editor = zcreateEditor(C_pageEditorObjectID, parent, mini))
        editors.add(editor);
    return true;
}

ZBaseObject* ZVarnelloMiniDevice::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    // The child has to be a mini page and also one of this device's own children. Unlike
    // ZcreateObjectEditor, this accepts a page at any position.
    auto* mini = dynamic_cast<ZControlPanelMiniContainer*>(child);
    if (mini == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniDevice->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return zcreateEditor(C_pageEditorObjectID, parent, mini);
}

juce::String ZVarnelloMiniDevice::ZgetDeviceVendor()
{
    return C_zorvanVendorName;
}

bool ZVarnelloMiniDevice::ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String&)
{
    // There is no condition to meet here: the status is set to success and the message is left
    // untouched.
    status = ZORVAN_RESULT_SUCCESS;
    return true;
}
