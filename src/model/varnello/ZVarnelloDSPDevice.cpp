// The Varnello DSP device as an object: project-file element, default schematic, hardware
// limits, schematic files, labels and what it forwards to its schematic.
#include "model/varnello/ZVarnelloDSPDevice.h"

#include "core/ZLogger.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/devices/ZDSPSchematicChildren.h"
#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZIO.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "texts/ZLiteral.h"

const juce::String ZVarnelloDSPDevice::C_elementTag = "VARNELLO_DEVICE";

namespace
{
std::unique_ptr<ZSchematicContainer> zcreateSchematic(ZVarnelloDSPDevice& device)
{
    return std::unique_ptr<ZSchematicContainer>(dynamic_cast<ZSchematicContainer*>(
        ZBaseObject::ZcreateObject(ZVarnelloDSPDevice::C_schematicObjectID, &device, nullptr)));
}
} // namespace

ZVarnelloDSPDevice::ZVarnelloDSPDevice(ZPhysicalDevice* physicalDevice) : ZDSPSchematicForwards(physicalDevice)
{
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
}

void ZVarnelloDSPDevice::ZobjectInitialize()
{
    ZDSPSchematicForwards<ZVarnelloDevice>::ZobjectInitialize();
    // The object set-up gives every sized item 10 by 10: a new processor is 250 by 120.
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
}

ZVarnelloDSPDevice::~ZVarnelloDSPDevice()
{
    thirdPartyNameChecker.Zclear();
    zreleaseCompiledImages();
}

void ZVarnelloDSPDevice::zreleaseCompiledImages()
{
    compiledNetlist = nullptr;
    compiledPreset = nullptr;
    compiledSchematic = nullptr;
    compiled3rdPartyConfig = nullptr;
}

ZProjectContainer* ZVarnelloDSPDevice::zgetProject() const
{
    return dynamic_cast<ZProjectContainer*>(const_cast<ZVarnelloDSPDevice*>(this)->ZgetContainerProject());
}

ZVarnelloDSPDeviceProxy* ZVarnelloDSPDevice::zgetProxy() const
{
    auto* processor = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(mappedPhysicalDevice);
    return processor != nullptr ? dynamic_cast<ZVarnelloDSPDeviceProxy*>(processor->ZgetDeviceProxy()) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Project file

bool ZVarnelloDSPDevice::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    auto* child = owned.get();
    return ZDSPSchematicChildren::ZisSchematicChild(child, "ZVarnelloDSPDevice::ZaddChild") &&
           ZVarnelloDevice::ZaddChild(std::move(owned));
}

bool ZVarnelloDSPDevice::ZloadXML(juce::XmlElement* element)
{
    // The base load maps to the stored physical device ID.
    if (element == nullptr || !ZVarnelloDevice::ZloadXML(element))
        return false;
    zupdateSchematicPhysicalIO();
    zrestore3rdPartyControlConfigs();
    return true;
}

bool ZVarnelloDSPDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                    bool deviceTarget)
{
    // The block (attributes, schematic, points, a configurable I/O board).
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZVarnelloDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

// ---------------------------------------------------------------------------------------
// Labels

bool ZVarnelloDSPDevice::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool, ZComponent*, ZComponent* point,
                                                                                juce::String& label)
{
    ZDSPSchematicChildren::ZlabelIOModulePoint(children, inputPoints, outputPoints, point, label);
    return true;
}

// ---------------------------------------------------------------------------------------
// Device operations

juce::String ZVarnelloDSPDevice::ZgetDeviceVendor()
{
    const auto* device = zgetDefinition();
    return device != nullptr ? device->manufacturer : C_zorvanVendorName;
}

bool ZVarnelloDSPDevice::ZcreateDefaultChild()
{
    const auto* device = zgetDefinition();
    auto schematic = zcreateSchematic(*this);
    if (schematic == nullptr || device == nullptr || device->childName.isEmpty() ||
        !schematic->ZloadContainerXMLFromResource(device->childName.toRawUTF8()))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloDSPDevice::ZcreateDefaultChild: Error creating child schematic");
        return false;
    }
    // The template gives no size and adds no module that would fit it.
    schematic->ZresizeDocumentContainerBasedOnChild();
    if (!ZaddChild(std::move(schematic)))
        return false;
    zupdateSchematicPhysicalIO();
    return true;
}

void ZVarnelloDSPDevice::zupdateSchematicPhysicalIO()
{
    const auto* device = zgetDefinition();
    if (device == nullptr)
        return;
    for (auto* child : children)
        if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child))
        {
            ZDSPSchematicChildren::ZapplyDefinitionLimits(*schematic, *device);
            if (device->dspDeviceType == 0)
            {
                schematic->ZsetAvailablePhysicalIO(Z_IO_SYSTEM_AUDIO, device->numIn, device->numOut);
                schematic->ZsetAvailablePhysicalIO(Z_IO_NETWORK_AUDIO, device->numNetIn, device->numNetOut);
                schematic->ZsetAvailablePhysicalIO(Z_IO_SYSTEM_LOGIC, device->numLogIn, device->numLogOut);
            }
        }
}

bool ZVarnelloDSPDevice::ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message)
{
    return ZDSPSchematicChildren::ZvalidateForSave(children, this, status, message);
}

bool ZVarnelloDSPDevice::ZretreveDataFromPhysicalDevice(ZorvanResultStatus&, juce::String&)
{
    auto* processor = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(mappedPhysicalDevice);
    if (processor != nullptr && processor->ZisDeviceOnline())
        ZDSPSchematicChildren::ZsetCurrentValueFromPhysicalDevice(children, mappedPhysicalDeviceID);
    return true;
}

bool ZVarnelloDSPDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                             juce::Array<ZBaseObject*>& editors)
{
    return zcreateSchematicEditor(parent, panelType, editors, "ZVarnelloDSPDevice");
}

ZBaseObject* ZVarnelloDSPDevice::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    return zcreateSchematicEditorForChild(parent, child, "ZVarnelloDSPDevice");
}

// ---------------------------------------------------------------------------------------
// Schematic files

bool ZVarnelloDSPDevice::ZexportSchematic(const juce::File& file)
{
    auto* schematic = ZDSPSchematicChildren::ZgetFirstSchematic(children);
    return schematic != nullptr && schematic->ZsaveSchematicXML(file, true);
}

bool ZVarnelloDSPDevice::ZimportSchematic(const juce::File& file, juce::String& errorText)
{
    const auto* device = zgetDefinition();
    auto schematic = ZDSPSchematicChildren::ZreadSchematicFile(device != nullptr ? zcreateSchematic(*this) : nullptr,
                                                               file, device != nullptr ? device->dspDeviceType : 0,
                                                               errorText);
    if (schematic == nullptr || !ZDSPSchematicChildren::ZreplaceChildrenWith(*this, std::move(schematic)))
        return false;
    zupdateSchematicPhysicalIO();
    if (auto* project = zgetProject())
        project->ZregenerateMissingPresetEntry();
    return true;
}

// ---------------------------------------------------------------------------------------
// Presets

bool ZVarnelloDSPDevice::ZactivateDevicePreset(bool online, juce::uint16 presetID, const juce::String& presetName)
{
    if (online)
    {
        auto* processor = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(mappedPhysicalDevice);
        return processor == nullptr || processor->ZrecallDevicePreset(presetID, presetName);
    }
    ZDSPSchematicChildren::ZapplyOfflinePreset(children, presetID);
    return true;
}
