// The Varnello PC panel device as an object: project-file element, default page, editors.
#include "model/devices/ZVarnelloPCDevice.h"

#include "core/ZLogger.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZVarnelloPanelSteps.h"

const juce::String ZVarnelloPCDevice::C_elementTag = "VARPANEL_PC_DEVICE";

ZVarnelloPCDevice::ZVarnelloPCDevice(ZPhysicalDevice* physicalDevice) : ZVarnelloDevice(physicalDevice)
{
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
}

ZVarnelloPCDevice::~ZVarnelloPCDevice()
{
    compiledPanel = nullptr;
    compiledImages = nullptr;
}

void ZVarnelloPCDevice::ZobjectInitialize()
{
    ZVarnelloDevice::ZobjectInitialize();
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
}

bool ZVarnelloPCDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZVarnelloDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZVarnelloPCDevice::ZaddChild(ZBaseObject* child)
{
    if (dynamic_cast<ZControlPanelPCContainer*>(child) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloPCDevice::ZaddChild: Not a PC panel page: " +
                                      juce::String(child != nullptr ? (int) child->objectID : 0));
        return false;
    }
    return ZVarnelloDevice::ZaddChild(child);
}

bool ZVarnelloPCDevice::ZcreateDefaultChild()
{
    std::unique_ptr<ZBaseObject> page(ZBaseObject::ZcreateObject(C_pageObjectID, this, nullptr));
    auto* panel = dynamic_cast<ZControlPanelPCContainer*>(page.get());
    if (panel == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloPCDevice::ZcreateDefaultChild: Error creating child PC panel");
        return false;
    }
    panel->ZsetName(C_deviceDefaultScreenName);
    if (!ZaddChild(page.get()))
        return false;
    page.release(); // the device owns it now
    return true;
}

bool ZVarnelloPCDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                            juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    ZVarnelloPanelSteps::ZcreatePageEditors(
        ZgetChildList(),
        [&](ZBaseObject* child) -> ZBaseObject*
        {
            auto* page = dynamic_cast<ZControlPanelPCContainer*>(child);
            return page != nullptr ? zcreateEditor(C_pageEditorObjectID, parent, page) : nullptr;
        },
        editors);
    return true;
}

ZBaseObject* ZVarnelloPCDevice::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    auto* page = dynamic_cast<ZControlPanelPCContainer*>(child);
    if (page == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloPCDevice->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return zcreateEditor(C_pageEditorObjectID, parent, page);
}

juce::String ZVarnelloPCDevice::ZgetDeviceVendor()
{
    return C_zorvanVendorName;
}

void ZVarnelloPCDevice::ZsaveDevicePreProcessing(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                                 ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes)
{
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String discarded;
    ZVarnelloPanelSteps::ZcompilePages(ZgetChildList(), devices, dspDevices, parameters, dspTypes, status, discarded);
}

bool ZVarnelloPCDevice::ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String&)
{
    status = ZORVAN_RESULT_SUCCESS;
    return true;
}
