// The Zwall wall controller as an object of the design: its fields, element, property sheet,
// page and editors.
#include "model/devices/ZZwallDevice.h"

#include "core/ZLogger.h"
#include "core/ZMemoryBlockText.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZControlDesignSteps.h"
#include "model/ZModelQuestions.h"
#include "texts/ZLiteral.h"

const juce::String ZZwallDevice::C_elementTag = "ZWALL_DEVICE";
const char* const ZZwallDevice::C_designFileName = "ZWallDevice.xml";

namespace
{
// A password is "" or four digits; any other text is told and refused.
bool zcheckPassword(const ZZwallDevice&, const juce::var& value, juce::String&)
{
    if (ZZwallDevice::ZisValidPassword(value.toString()))
        return true;
    ZModelQuestions::Zwarn(ZLiteral::ZgetLiteral(424));
    return false;
}

const ZField<ZZwallDevice> c_fields[] = {
    Zfield<&ZZwallDevice::password>("PASSWORD", ZWhen::Set)
        .Zsheet(ZZwallDevice::C_passwordProperty, ZSheet::Arranging)
        .Zchecked(zcheckPassword),
    Zfield<&ZZwallDevice::controlPassword>("CTRL_PASSWORD", ZWhen::Set)
        .Zsheet(ZZwallDevice::C_controlPasswordProperty, ZSheet::Arranging)
        .Zchecked(zcheckPassword),
    Zfield<&ZZwallDevice::logoName>("LOGO", ZWhen::Set),
    Zfield<&ZZwallDevice::installedDrivers, ZIDListCodec>("INSTALLED_DRIVERS", ZWhen::Set).ZnotCopied(),
    Zcopied<&ZZwallDevice::logoData>(),
};
constexpr size_t c_logoRow = 3; // LOGO_DATA is written by hand before INSTALLED_DRIVERS
constexpr size_t c_logoNameRow = 2, c_logoDataRow = 4;

// The same cap as the pictures of pages and controls.
constexpr size_t c_maxLogoBytes = (size_t) ZControlPanelContainer::C_maxImageBytes;
} // namespace

const ZFieldList<ZZwallDevice> ZZwallDevice::C_fields("ZZwallDevice", c_fields);

ZZwallDevice::ZZwallDevice(ZPhysicalDevice* physicalDevice) : ZFieldLevel(physicalDevice)
{
    ZSizableComponent::width = 200;
    ZSizableComponent::height = 300;
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
}

ZZwallDevice::~ZZwallDevice() = default;

bool ZZwallDevice::ZisValidPassword(const juce::String& text)
{
    return text.isEmpty() || (text.length() == 4 && text.containsOnly("0123456789"));
}

bool ZZwallDevice::zisWallPage(ZBaseObject* child)
{
    return dynamic_cast<ZWallPanelContainer*>(child) != nullptr;
}

void ZZwallDevice::ZobjectInitialize()
{
    password.clear();
    controlPassword.clear();
    logoName.clear();
    logoData.reset();
    ZFieldLevel::ZobjectInitialize();
    // The object set-up gives every sized item 10 by 10.
    ZSizableComponent::width = 200;
    ZSizableComponent::height = 300;
    ZBaseContainer::width = 200;
    ZBaseContainer::height = 800;
}

bool ZZwallDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    if (const juce::String* text = ZXMLAttributes::Zfind(*element, "LOGO_DATA"))
        if (ZMemoryBlockText::Zdecode(*text, logoData, c_maxLogoBytes) == ZMemoryBlockText::ZResult::CountRefused)
            ZLogger::Zlog(ZLOG_ERROR, "ZZwallDevice::ZloadXMLAttribute: LOGO_DATA refused");
    return true;
}

bool ZZwallDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZCardBlockDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZZwallDevice::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    return ZCardBlockDevice::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           ZsaveFields(*this, stream, C_fields.Zrows(0, c_logoRow)) &&
           (logoData.getSize() == 0 ||
            ZMemoryBlockText::ZwriteAttribute(stream, "LOGO_DATA", logoData)) &&
           ZsaveFields(*this, stream, C_fields.Zrows(c_logoRow, 1));
}

void ZZwallDevice::ZsetLogo(const juce::String& name, juce::MemoryBlock logo)
{
    zchangeRows(*this, {C_fields.Zrows(c_logoNameRow, 1), C_fields.Zrows(c_logoDataRow, 1)},
                [&]
                {
                    logoName = name;
                    logoData = std::move(logo);
                    ZpropagateParentModifiedState(true);
                });
}

bool ZZwallDevice::ZcreateDefaultChild()
{
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(ZWallPanelContainer::C_objectID, this, nullptr));
    auto* page = dynamic_cast<ZWallPanelContainer*>(made.get());
    const auto* definition = zfamilyDefinition();
    if (page != nullptr && definition != nullptr && definition->childName.isNotEmpty() &&
        page->ZloadContainerXMLFromResource(definition->childName.toRawUTF8()) && ZaddChild(std::move(made)))
        return true;
    ZLogger::Zlog(ZLOG_ERROR, "ZZwallDevice::ZcreateDefaultChild: Error creating child ZWall panel");
    return false;
}

bool ZZwallDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                       juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_EDITOR;
    auto* page = children.isEmpty() ? nullptr : dynamic_cast<ZWallPanelContainer*>(children.getFirst());
    if (page == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZZwallDevice::ZcreateObjectEditor: Not able to obtain ZWall panel for device");
        return false;
    }
    auto* editor = zcreateEditor(C_pageEditorObjectID, parent, page);
    if (editor == nullptr)
        return false;
    editors.add(editor);
    return true;
}

ZBaseObject* ZZwallDevice::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    auto* page = dynamic_cast<ZWallPanelContainer*>(child);
    if (page == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZZwallDevice->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return zcreateEditor(C_pageEditorObjectID, parent, page);
}

bool ZZwallDevice::ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String&)
{
    status = ZORVAN_RESULT_SUCCESS;
    return true;
}

ZZWPVessaDevice::ZZWPVessaDevice(ZPhysicalDevice* physicalDevice) : ZZwallDevice(physicalDevice)
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
}

ZZWPVessaDevice::~ZZWPVessaDevice() = default;
