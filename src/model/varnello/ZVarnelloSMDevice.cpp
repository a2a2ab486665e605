#include "model/varnello/ZVarnelloSMDevice.h"

#include "core/ZLogger.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"

#include <memory>

namespace
{
template <class T>
T* zfirstChild(const juce::Array<ZBaseObject*>& children)
{
    for (auto* child : children)
        if (auto* typed = dynamic_cast<T*>(child))
            return typed;
    return nullptr;
}
} // namespace

const juce::String ZVarnelloSMDevice::C_elementTag = "VARNELLO_SITE_MASTER_DEVICE";

ZVarnelloSMDevice::ZVarnelloSMDevice(ZPhysicalDevice* physicalDevice) : ZVarnelloDevice(physicalDevice)
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 3;
}

// The lists go first; a proxy worker still holding them keeps them alive.
ZVarnelloSMDevice::~ZVarnelloSMDevice()
{
    webFileList = nullptr;
    panelImageList = nullptr;
}

bool ZVarnelloSMDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZVarnelloDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZVarnelloSMDevice::ZcreateDefaultChild()
{
    return ZBlockDeviceSteps::ZaddSiteManagerChildren(*this, *this, "ZVarnelloSMDevice::ZcreateDefaultChild");
}

bool ZVarnelloSMDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                            juce::Array<ZBaseObject*>& editors)
{
    if (auto* web = ZgetWebServerContainer())
    {
        ZorvanEditingPanelType ignored = ZORVAN_EDITING_PANEL_EDITOR;
        web->ZcreateObjectEditor(parent, ignored, editors);
    }
    for (ZBaseContainer* list :
         {(ZBaseContainer*) ZgetScheduleContainer(), (ZBaseContainer*) ZgetThirdPartyControlContainer()})
    {
        if (list == nullptr)
            continue;
        ZorvanEditingPanelType ignored = ZORVAN_EDITING_PANEL_EDITOR;
        juce::Array<ZBaseObject*> own;
        list->ZcreateObjectEditor(parent, ignored, own);
        if (!own.isEmpty())
            editors.add(own.getFirst());
        // Only the first is shown; any further one is not kept.
        for (int i = 1; i < own.size(); ++i)
            std::unique_ptr<ZBaseObject> unused(own[i]);
    }
    panelType = ZORVAN_EDITING_PANEL_SITE_MANAGER;
    return true;
}

ZBaseObject* ZVarnelloSMDevice::ZcreateObjectEditorForChild(ZBaseObject*, ZBaseObject*)
{
    return nullptr;
}

bool ZVarnelloSMDevice::ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String&)
{
    status = ZORVAN_RESULT_SUCCESS;
    return true;
}

ZProjectWebServerContainer* ZVarnelloSMDevice::ZgetWebServerContainer() const
{
    return zfirstChild<ZProjectWebServerContainer>(ZgetChildList());
}

ZProjectScheduleContainer* ZVarnelloSMDevice::ZgetScheduleContainer() const
{
    return zfirstChild<ZProjectScheduleContainer>(ZgetChildList());
}

ZProjectThirdPartyControlContainer* ZVarnelloSMDevice::ZgetThirdPartyControlContainer() const
{
    return zfirstChild<ZProjectThirdPartyControlContainer>(ZgetChildList());
}

juce::File ZVarnelloSMDevice::ZgetDeviceFolder(juce::int64 mappedPhysicalDeviceID)
{
    const juce::File web = ZControlPanelWebContainer::ZgetWebFolder();
    return web == juce::File() ? juce::File() : web.getChildFile(juce::String(mappedPhysicalDeviceID));
}
