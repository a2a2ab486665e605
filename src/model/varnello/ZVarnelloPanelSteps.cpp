#include "model/varnello/ZVarnelloPanelSteps.h"

#include "core/ZDeviceID.h"
#include "model/containers/ZControlPanelContainer.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"

void ZVarnelloPanelSteps::ZcreatePageEditors(const juce::Array<ZBaseObject*>& children,
                                             const std::function<ZBaseObject*(ZBaseObject*)>& editorFor,
                                             juce::Array<ZBaseObject*>& editors)
{
    for (int order = 0;; ++order)
    {
        ZBaseObject* page = nullptr;
        for (auto* child : children)
            if (child != nullptr && child->displayOrder == order)
            {
                page = child;
                break;
            }
        if (page == nullptr)
            return;
        if (auto* editor = editorFor(page))
            editors.add(editor);
    }
}

bool ZVarnelloPanelSteps::ZcompilePages(const juce::Array<ZBaseObject*>& children, ZDeviceIDMap& devices,
                                        ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                                        ZDeviceDSPTypeMap& dspTypes, ZorvanResultStatus& status, juce::String& message)
{
    int pageStatus = (int) status;
    bool compiled = true;
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
            if (!page->ZcompilePanel(devices, dspDevices, parameters, dspTypes, pageStatus, message))
            {
                compiled = false;
                break;
            }
    status = (ZorvanResultStatus) pageStatus;
    return compiled;
}

juce::String ZVarnelloPanelSteps::ZgetPhysicalName(ZPhysicalDevice& twin)
{
    const ZDeviceProxy* proxy = twin.ZgetDeviceProxy();
    const ZDeviceID* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    return identity != nullptr ? identity->deviceName : juce::String();
}
