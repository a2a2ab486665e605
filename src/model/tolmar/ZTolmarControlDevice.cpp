// The Tolmar control device as an object of the design: its fields, element, pages, editors
// and the export of its pages as a control design file.
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "model/varnello/ZVarnelloPanelSteps.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLAttributes.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/devices/ZControlDesignSteps.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"

const juce::String ZTolmarControlDevice::C_elementTag = "TOLMAR_CONTROL_DEVICE";

namespace
{
const ZField<ZTolmarControlDevice> c_fields[] = {
    Zfield<&ZTolmarControlDevice::panelPassword>("PASSWORD", ZWhen::Set).Zsheet(69, ZSheet::Arranging),
    Zfield<&ZTolmarControlDevice::loadPassword>("LOAD_PASSWORD", ZWhen::Set).Zsheet(173, ZSheet::Arranging),
    Zfield<&ZTolmarControlDevice::accessPassword>("ACCESS_PASSWORD", ZWhen::Set).Zsheet(174, ZSheet::Arranging),
    Zfield<&ZTolmarControlDevice::accessTimeout>("ACCESS_TIMEOUT", ZWhen::NotFallback, -1)
        .Zsheet(175, ZSheet::Arranging),
    Zfield<&ZTolmarControlDevice::showLaunchpad>("SCREEN_MENU", ZWhen::Set).Zsheet(200, ZSheet::Arranging),
    Zfield<&ZTolmarControlDevice::installedDrivers, ZIDListCodec>("INSTALLED_DRIVERS", ZWhen::Set).ZnotCopied(),
};
} // namespace

const ZFieldList<ZTolmarControlDevice> ZTolmarControlDevice::C_fields("ZTolmarControlDevice", c_fields);

ZTolmarControlDevice::ZTolmarControlDevice(ZPhysicalDevice* physicalDevice) : ZFieldLevel(physicalDevice)
{
    ZSizableComponent::width = 200;
    ZSizableComponent::height = 300;
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
}

ZTolmarControlDevice::~ZTolmarControlDevice() = default;

void ZTolmarControlDevice::ZobjectInitialize()
{
    panelPassword.clear();
    loadPassword.clear();
    accessPassword.clear();
    accessTimeout = -1;
    showLaunchpad = true;
    ZFieldLevel::ZobjectInitialize();
    // The object set-up gives every sized item 10 by 10.
    ZSizableComponent::width = 200;
    ZSizableComponent::height = 300;
}

bool ZTolmarControlDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                      bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZCardBlockDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZTolmarControlDevice::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZFieldLevel::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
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
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    dspDevices.clearQuick();
    dspHashes.clear();
    for (const auto& token : ZControlDesignSteps::ZsplitIDList(ZXMLAttributes::ZreadText(*element, "DSP_DEVICES")))
    {
        dspHashes.add(ZXMLAttributes::ZreadText(*element, "DSP_HASH_" + juce::String(dspDevices.size())));
        dspDevices.add(ZXMLAttributes::ZwrappedDecimal(ZXMLAttributes::ZparseDecimal(token)));
    }
    return true;
}

bool ZTolmarControlDevice::zacceptsPage(ZBaseObject* child) const
{
    return dynamic_cast<ZTolmarControlPanelContainer*>(child) != nullptr;
}

bool ZTolmarControlDevice::zisPanelPage(ZBaseObject* child)
{
    return dynamic_cast<ZControlPanelContainer*>(child) != nullptr;
}

bool ZTolmarControlDevice::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    auto* child = owned.get();
    if (!zacceptsPage(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarControlDevice::ZaddChild: Not a control page: " +
                                      juce::String(child != nullptr ? (int) child->objectID : 0));
        return false;
    }
    return ZCardBlockDevice::ZaddChild(std::move(owned));
}

ZBaseObject* ZTolmarControlDevice::zaddControlScreenPage()
{
    std::unique_ptr<ZBaseObject> made(
        ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, this, nullptr));
    auto* page = dynamic_cast<ZTolmarControlPanelContainer*>(made.get());
    if (page == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarControlDevice::ZcreateDefaultChild: Cannot create control page");
        return nullptr;
    }
    page->ZsetName(C_deviceDefaultScreenName);
    if (!ZaddChild(std::move(made)))
        return nullptr;
    return page;
}

bool ZTolmarControlDevice::ZcreateDefaultChild()
{
    return zaddControlScreenPage() != nullptr;
}

void ZTolmarControlDevice::zaddPageEditors(ZBaseObject* parent, juce::Array<ZBaseObject*>& editors)
{
    ZVarnelloPanelSteps::ZcreatePageEditors(
        ZgetChildList(),
        [&](ZBaseObject* page) -> ZBaseObject*
        {
            auto* panel = dynamic_cast<ZTolmarControlPanelContainer*>(page);
            return panel != nullptr ? zcreateEditor(C_pageEditorObjectID, parent, panel) : nullptr;
        },
        editors);
}

bool ZTolmarControlDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                               juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    zaddPageEditors(parent, editors);
    return true;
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

bool ZTolmarControlDevice::ZexportUniversalControlDesign(const juce::File& target)
{
    const char* failedStep = "Error writing header";
    const auto written =
        ZSafeFile::ZwriteUnsynced(target,
                                  [&](juce::OutputStream& stream)
                                  {
                                      failedStep = "Error writing header";
                                      if (!ZXMLUtility::ZwriteXMLHeader(&stream, ZORVAN_XML_CONTROL_DESIGN))
                                          return false;
                                      failedStep = "Error writing panel XML";
                                      if (!ZupdateContainerXML(&stream, false, false, false))
                                          return false;
                                      failedStep = "Error writing footer";
                                      return ZXMLUtility::ZwriteXMLFooter(&stream);
                                  });
    if (written.ok())
        return true;
    const char* step = written.stage == ZSafeFile::Z_SAFE_CREATE_FAILED    ? "Error creating temp file"
                       : written.stage == ZSafeFile::Z_SAFE_REPLACE_FAILED ? "Error copying temp file"
                                                                           : failedStep;
    ZLogger::Zlog(ZLOG_ERROR,
                  juce::String("ZTolmarControlDevice::ZexportUniversalControlDesign: ") + step + ": " + written.error);
    return false;
}

ZChambroControlDevice::ZChambroControlDevice(ZPhysicalDevice* physicalDevice) : ZTolmarControlDevice(physicalDevice)
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 2;
}

ZChambroControlDevice::~ZChambroControlDevice() = default;

bool ZChambroControlDevice::zacceptsPage(ZBaseObject* child) const
{
    return ZTolmarControlDevice::zacceptsPage(child) || dynamic_cast<ZTouchLEDPanelContainer*>(child) != nullptr;
}

bool ZChambroControlDevice::ZcreateDefaultChild()
{
    ZTouchLEDPanelContainer* led = nullptr;
    for (auto* child : children)
        if ((led = dynamic_cast<ZTouchLEDPanelContainer*>(child)) != nullptr)
            break;
    if (led == nullptr)
    {
        std::unique_ptr<ZBaseObject> made(
            ZBaseObject::ZcreateObject(ZTouchLEDPanelContainer::C_objectID, this, nullptr));
        auto* panel = dynamic_cast<ZTouchLEDPanelContainer*>(made.get());
        const auto* definition = ZgetDeviceDefinition();
        if (panel != nullptr && definition != nullptr && definition->childName.isNotEmpty() &&
            panel->ZloadContainerXMLFromResource(definition->childName.toRawUTF8()))
        {
            panel->ZsetName("LED Panel Config");
            if (ZaddChild(std::move(made)))
                led = panel;
        }
    }
    auto* page = dynamic_cast<ZBaseContainer*>(zaddControlScreenPage());
    if (page == nullptr)
        return false;
    if (led != nullptr)
    {
        led->pageWidth = page->width;
        led->pageHeight = page->height;
    }
    return true;
}

bool ZChambroControlDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                                juce::Array<ZBaseObject*>& editors)
{
    for (auto* child : children)
        if (auto* led = dynamic_cast<ZTouchLEDPanelContainer*>(child))
        {
            if (auto* editor = zcreateEditor(C_ledEditorObjectID, parent, led))
                editors.add(editor);
            break;
        }
    zaddPageEditors(parent, editors);
    panelType = ZORVAN_EDITING_PANEL_CHAMBRO_MULTI_PAGE;
    return true;
}

void ZTolmarControlDevice::ZtakeControlTargets(const juce::Array<ZBaseDevice*>& devices)
{
    dspDevices.clear();
    dspHashes.clear();
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
            for (auto* item : page->children)
                if (auto* element = dynamic_cast<ZControlBaseComponent*>(item);
                    element != nullptr && element->ZgetBinding().ZmakerModuleTarget())
                    for (auto* parameter : element->parameterList)
                        if (dynamic_cast<ZDSPZorvanParameterID*>(parameter) != nullptr)
                            dspDevices.addIfNotAlreadyThere(parameter->ZgetDevicePhysicalID());
    for (auto target : dspDevices)
    {
        juce::String hash;
        for (auto* other : devices)
        {
            auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(other);
            auto* physical = dsp != nullptr ? dsp->mappedPhysicalDevice : nullptr;
            auto* proxy = physical != nullptr ? physical->ZgetDeviceProxy() : nullptr;
            auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
            if (identity == nullptr || identity->deviceID != target)
                continue;
            if (dsp->compiledNetlist != nullptr)
                hash = dsp->compiledNetlist->ZgetHash();
            break;
        }
        dspHashes.add(hash);
    }
}
