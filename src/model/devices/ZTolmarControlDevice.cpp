#include "model/devices/ZTolmarControlDevice.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlBaseComponent.h"

const juce::String ZTolmarControlDevice::C_elementTag = "TOLMAR_CONTROL_DEVICE";

ZTolmarControlDevice::ZTolmarControlDevice(ZPhysicalDevice* physicalDevice) : ZTolmarBaseDevice(physicalDevice)
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
}

ZTolmarControlDevice::~ZTolmarControlDevice() = default;

bool ZTolmarControlDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                      bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZTolmarBaseDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZTolmarControlDevice::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZTolmarBaseDevice::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    if (!dspDevices.isEmpty())
    {
        juce::StringArray ids;
        for (auto id : dspDevices)
            ids.add(juce::String(id));
        if (!ZXMLAttributes::Zwrite(stream, "DSP_DEVICES", ids.joinIntoString(" ")))
            return false;
    }
    for (int n = 0; n < dspHashes.size(); ++n)
        if (!ZXMLAttributes::Zwrite(stream, "DSP_HASH_" + juce::String(n), dspHashes[n]))
            return false;
    return true;
}

bool ZTolmarControlDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZTolmarBaseDevice::ZloadXMLAttribute(element))
        return false;
    dspDevices = ZControlBaseComponent::ZparseDeviceIDList(ZXMLAttributes::ZreadText(*element, "DSP_DEVICES"));
    dspHashes.clear();
    for (int n = 0; n < dspDevices.size(); ++n)
        dspHashes.add(ZXMLAttributes::ZreadText(*element, "DSP_HASH_" + juce::String(n)));
    return true;
}

bool ZTolmarControlDevice::ZaddChild(ZBaseObject* child)
{
    if (dynamic_cast<ZTolmarControlPanelContainer*>(child) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarControlDevice::ZaddChild: Not a control page: " +
                                      juce::String(child != nullptr ? (int) child->objectID : 0));
        return false;
    }
    return ZTolmarBaseDevice::ZaddChild(child);
}

bool ZTolmarControlDevice::ZcreateDefaultChild()
{
    std::unique_ptr<ZBaseObject> page(
        ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, this, nullptr));
    auto* named = dynamic_cast<ZTolmarControlPanelContainer*>(page.get());
    if (named == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarControlDevice::ZcreateDefaultChild: Cannot create control page");
        return false;
    }
    named->ZsetName(C_deviceDefaultScreenName);
    if (!ZaddChild(page.get()))
        return false;
    page.release(); // the device owns it now
    return true;
}

bool ZTolmarControlDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                               juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_MULTI_PAGE;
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
            return true;
        if (auto* panel = dynamic_cast<ZTolmarControlPanelContainer*>(page))
            if (auto* editor = zcreateEditor(C_pageEditorObjectID, parent, panel))
                editors.add(editor);
    }
}

ZBaseObject* ZTolmarControlDevice::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    auto* panel = dynamic_cast<ZTolmarControlPanelContainer*>(child);
    if (panel == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarControlDevice->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return zcreateEditor(C_pageEditorObjectID, parent, panel);
}

void ZTolmarControlDevice::ZupdateTolmarControlObjectTargetDeviceID(juce::uint16 componentID, juce::int64 physicalID)
{
    for (auto* child : children)
        if (auto* panel = dynamic_cast<ZControlPanelContainer*>(child))
            panel->ZupdateTolmarControlObjectTargetDeviceID(componentID, physicalID);
}

bool ZTolmarControlDevice::ZloadTolmarControlDeviceXML(const juce::File& file)
{
    if (!file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarControlDevice::ZloadTolmarControlDeviceXML: Panel Device file does not exists!");
        return false;
    }
    auto root = ZInputText::ZparseXMLFile(file);
    if (root == nullptr)
        return false;
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase(C_elementTag))
            return ZloadXML(child);
    return false;
}
