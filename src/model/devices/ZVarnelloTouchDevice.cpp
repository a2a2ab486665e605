// The Varnello touch panel device as an object: project-file element, default page, editors.
#include "model/devices/ZVarnelloTouchDevice.h"

#include "core/ZLogger.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZVarnelloPanelSteps.h"

const juce::String ZVarnelloTouchDevice::C_elementTag = "VARPANEL_TOUCH_DEVICE";

ZVarnelloTouchDevice::ZVarnelloTouchDevice(ZPhysicalDevice* physicalDevice) : ZVarnelloDevice(physicalDevice)
{
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
}

ZVarnelloTouchDevice::~ZVarnelloTouchDevice()
{
    compiledPanel = nullptr;
    compiledImages = nullptr;
}

void ZVarnelloTouchDevice::ZobjectInitialize()
{
    ZVarnelloDevice::ZobjectInitialize();
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
}

bool ZVarnelloTouchDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                      bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZVarnelloDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZVarnelloTouchDevice::ZaddChild(ZBaseObject* child)
{
    if (dynamic_cast<ZControlPanelTouchContainer*>(child) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloTouchDevice::ZaddChild: Not a touch panel page: " +
                                      juce::String(child != nullptr ? (int) child->objectID : 0));
        return false;
    }
    return ZVarnelloDevice::ZaddChild(child);
}

bool ZVarnelloTouchDevice::ZcreateDefaultChild()
{
    std::unique_ptr<ZBaseObject> page(ZBaseObject::ZcreateObject(C_pageObjectID, this, nullptr));
    auto* panel = dynamic_cast<ZControlPanelTouchContainer*>(page.get());
    if (panel == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloTouchDevice::ZcreateDefaultChild: Error creating child touch panel");
        return false;
    }
    panel->ZsetName(C_deviceDefaultScreenName);
    if (!ZaddChild(page.get()))
        return false;
    page.release(); // the device owns it now
    return true;
}

bool ZVarnelloTouchDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                               juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    ZVarnelloPanelSteps::ZcreatePageEditors(
        ZgetChildList(),
        [&](ZBaseObject* child) -> ZBaseObject*
        {
            auto* page = dynamic_cast<ZControlPanelTouchContainer*>(child);
            return page != nullptr ? zcreateEditor(C_pageEditorObjectID, parent, page) : nullptr;
        },
        editors);
    return true;
}

ZBaseObject* ZVarnelloTouchDevice::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    auto* page = dynamic_cast<ZControlPanelTouchContainer*>(child);
    if (page == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloTouchDevice->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return zcreateEditor(C_pageEditorObjectID, parent, page);
}

juce::String ZVarnelloTouchDevice::ZgetDeviceVendor()
{
    return C_zorvanVendorName;
}

void ZVarnelloTouchDevice::ZsaveDevicePreProcessing(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                                    ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes)
{
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String discarded;
    ZVarnelloPanelSteps::ZcompilePages(ZgetChildList(), devices, dspDevices, parameters, dspTypes, status, discarded);
}

bool ZVarnelloTouchDevice::ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String&)
{
    status = ZORVAN_RESULT_SUCCESS;
    return true;
}
