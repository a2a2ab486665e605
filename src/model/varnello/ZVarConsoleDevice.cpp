// The console device as an object: its element, the default child of its kind, the
// schematic's hardware limits and what the DSP kind forwards to its schematics.
#include "model/varnello/ZVarConsoleDevice.h"

#include "core/ZLogger.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZDSPSchematicChildren.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "objects/ZIO.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "texts/ZLiteral.h"

const juce::String ZVarConsoleDevice::C_elementTag = "VARCONSOLE_DEVICE";
const juce::String ZVarConsoleDevice::C_allowedXMLNode[8] = {
    "SCHEMATIC",  "MINI_PANEL", "PC_PANEL",           "TOUCH_PANEL",
    "TOLMAR_PANEL", "WEB_SERVER", "THIRD_PARTY_CONTROL", "SCHEDULER",
};


ZVarConsoleDevice::ZVarConsoleDevice(ZPhysicalDevice* physicalDevice) : ZVarnelloBaseDevice(physicalDevice)
{
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 8;
}

void ZVarConsoleDevice::ZobjectInitialize()
{
    ZVarnelloBaseDevice::ZobjectInitialize();
    // The object set-up gives every sized item 10 by 10: a new device is 250 by 120.
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
}

ZVarConsoleDevice::~ZVarConsoleDevice()
{
    zreleaseCompiledImages();
    thirdPartyNameChecker.Zclear();
}

ZorvanCompileType ZVarConsoleDevice::ZgetCompileType() const
{
    const auto* device = ZgetVarnelloDefinition();
    return device != nullptr ? device->compileType : Z_COMPILE_NONE;
}

ZProjectContainer* ZVarConsoleDevice::zgetProject() const
{
    return dynamic_cast<ZProjectContainer*>(const_cast<ZVarConsoleDevice*>(this)->ZgetContainerProject());
}

// ---------------------------------------------------------------------------------------
// Project file

bool ZVarConsoleDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return zwriteElement(stream, C_elementTag, withChildren, panelTarget, deviceTarget);
}

bool ZVarConsoleDevice::ZupdateXMLWithNodeName(juce::OutputStream* stream, const juce::String& elementName, bool flag1,
                                               bool, bool)
{
    return zwriteElement(stream, elementName, false, flag1, true);
}

bool ZVarConsoleDevice::zwriteElement(juce::OutputStream* stream, const juce::String& elementName, bool flag1,
                                      bool flag2, bool flag3)
{
    return ZwriteText(stream, "\n<" + elementName) && ZVarnelloBaseDevice::ZupdateXML(stream, flag1, flag2, flag3) &&
           ZwriteText(stream, "\n</" + elementName + ">");
}

bool ZVarConsoleDevice::ZloadXML(juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const bool loaded = ZVarnelloBaseDevice::ZloadXML(element);
    if (!loaded)
        return loaded;
    // A mapping that fails leaves the device unmapped; the load still holds.
    if (mappedPhysicalDeviceID > 0)
        ZmapPhysicalDevice(mappedPhysicalDeviceID);
    zupdateSchematicPhysicalIO();
    ZDSPSchematicChildren::ZrestoreConfigs(*this, thirdPartyConfigCount);
    return loaded;
}

// ---------------------------------------------------------------------------------------
// Requests and labels

bool ZVarConsoleDevice::ZpropagateParentCheck3rdPartyControlConfigNameRequest(unsigned short, juce::String& name)
{
    return zisDSPKind() && ZDSPSchematicChildren::ZpassUpConfigNameRequest(*this, name);
}

int ZVarConsoleDevice::ZpropagateParentCheck3rdPartyControlConfigCountRequest(unsigned short)
{
    return zisDSPKind() ? ZDSPSchematicChildren::ZpassUpConfigCountRequest(*this) : 0;
}

bool ZVarConsoleDevice::ZpropagateParentSet3rdPartyControlConfigRequest(int entry, unsigned short, unsigned short item,
                                                                        juce::String& name)
{
    return zisDSPKind() && ZDSPSchematicChildren::ZpassUpSetConfigRequest(*this, entry, item, name);
}

bool ZVarConsoleDevice::ZpropagateParentRemove3rdPartyControlConfigRequest(int entry, unsigned short,
                                                                           unsigned short item)
{
    return zisDSPKind() && ZDSPSchematicChildren::ZpassUpRemoveConfigRequest(*this, entry, item);
}

bool ZVarConsoleDevice::ZtriggerConnectivityComponentLabelChange(bool, ZComponent*, ZComponent* point, bool byType,
                                                                 juce::String& label)
{
    return zisDSPKind() &&
           ZDSPSchematicChildren::ZtakePointLabel(*this, inputPoints, outputPoints, point, byType, label);
}

bool ZVarConsoleDevice::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool, ZComponent*, ZComponent* point,
                                                                               juce::String& label)
{
    ZDSPSchematicChildren::ZlabelIOModulePoint(children, inputPoints, outputPoints, point, label);
    return zisDSPKind();
}

// ---------------------------------------------------------------------------------------
// Device operations

bool ZVarConsoleDevice::ZisDSPDevice()
{
    return zisDSPKind();
}

juce::String ZVarConsoleDevice::ZgetDeviceVendor()
{
    const auto* device = ZgetVarnelloDefinition();
    return device != nullptr ? device->manufacturer : C_zorvanVendorName;
}

juce::String ZVarConsoleDevice::ZgetDeviceImageName()
{
    if (mappedPhysicalDevice != nullptr)
        return ZBaseDevice::ZgetDeviceImageName();
    if (const auto* device = ZgetVarnelloDefinition())
        return device->image;
    return C_deviceDefaultImageName;
}

ZorvanObjectID ZVarConsoleDevice::ZgetNetworkViewGUIObjectID()
{
    return C_networkViewGUIObjectID;
}

bool ZVarConsoleDevice::ZcreateDefaultChild()
{
    const auto* device = ZgetVarnelloDefinition();
    if (device == nullptr)
        return false;
    const auto addPage = [this](std::unique_ptr<ZControlPanelContainer> page, const char* failure)
    {
        if (page == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String("ZVarConsoleDevice::ZcreateDefaultChild: ") + failure);
            return false;
        }
        page->ZsetName(C_deviceDefaultScreenName);
        return ZaddChild(std::move(page));
    };
    switch (device->compileType)
    {
        case Z_COMPILE_VARNELLO_DSP:
        case Z_COMPILE_VARNELLO_MINI:
        {
            const bool dsp = device->compileType == Z_COMPILE_VARNELLO_DSP;
            std::unique_ptr<ZBaseObject> child(ZBaseObject::ZcreateObject(
                dsp ? C_schematicObjectID : ZControlPanelMiniContainer::C_objectID, this, nullptr));
            auto* loaded = dsp ? static_cast<ZBaseContainer*>(dynamic_cast<ZSchematicContainer*>(child.get()))
                               : static_cast<ZBaseContainer*>(dynamic_cast<ZControlPanelMiniContainer*>(child.get()));
            if (loaded == nullptr || device->childName.isEmpty() ||
                !loaded->ZloadContainerXMLFromResource(device->childName.toRawUTF8()) || !ZaddChild(std::move(child)))
            {
                ZLogger::Zlog(ZLOG_ERROR, dsp ? "ZVarConsoleDevice::ZcreateDefaultChild: Error creating child schematic"
                                              : "ZVarConsoleDevice::ZcreateDefaultChild: Error creating child mini panel");
                return false;
            }
            if (dsp)
                zupdateSchematicPhysicalIO();
            return true;
        }
        case Z_COMPILE_VARNELLO_PC:
            return addPage(ZcreateObjectAs<ZControlPanelContainer>(ZControlPanelPCContainer::C_objectID, this),
                           "Error creating child PC panel");
        case Z_COMPILE_VARNELLO_TOUCH:
            return addPage(ZcreateObjectAs<ZControlPanelContainer>(ZControlPanelTouchContainer::C_objectID, this),
                           "Error creating child touch panel");
        case Z_COMPILE_TOLMAR_CONTROL:
            return addPage(ZcreateObjectAs<ZControlPanelContainer>(ZTolmarControlPanelContainer::C_objectID, this),
                           "Error creating child Tolmar control panel");
        case Z_COMPILE_VARNELLO_SITE_MANAGER:
            return ZBlockDeviceSteps::ZaddSiteManagerChildren(*this, *this, "ZVarConsoleDevice::ZcreateDefaultChild");
        case Z_COMPILE_NONE:
        case Z_COMPILE_TOLMAR_DSP:
        default:
            return false;
    }
}

void ZVarConsoleDevice::zupdateSchematicPhysicalIO()
{
    const auto* device = ZgetVarnelloDefinition();
    if (device == nullptr || device->compileType != Z_COMPILE_VARNELLO_DSP)
        return;
    std::array<juce::uint32, ZSchematicContainer::C_numMemories> memory{};
    memory[0] = (juce::uint32) juce::jmax(0, device->maxDataMemory);
    memory[1] = (juce::uint32) juce::jmax(0, device->maxProgramMemory);
    memory[2] = (juce::uint32) juce::jmax(0, device->maxExternalMemory);
    juce::Array<ZorvanDSPSamplingRate> rates;
    for (int rate : device->samplingRates)
        rates.add((ZorvanDSPSamplingRate) rate);
    for (auto* child : children)
        if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child))
        {
            schematic->hwPanelName = device->hwPanelName;
            // No mic-pre or logic-output channels on these processors.
            schematic->ZsetSystemModuleChannelCounts(device->maxHWChannel, 0, 0, device->maxSysChannel,
                                                     device->maxCPUChannel);
            schematic->ZsetDSPTypeAndCoreCount(device->dspDeviceType, schematic->numOfDSPCore);
            if (device->dspDeviceType == 0)
            {
                schematic->ZsetAvailablePhysicalIO(Z_IO_SYSTEM_AUDIO, device->numIn, device->numOut);
                schematic->ZsetAvailablePhysicalIO(Z_IO_NETWORK_AUDIO, device->numNetIn, device->numNetOut);
                schematic->ZsetAvailablePhysicalIO(Z_IO_SYSTEM_LOGIC, device->numLogIn, device->numLogOut);
            }
            schematic->ZsetDeviceResource((juce::uint32) juce::jmax(0, device->maxMIPS), memory, device->maxIO,
                                          device->maxNetworkIO, rates);
        }
}

// ---------------------------------------------------------------------------------------
// Schematic files

bool ZVarConsoleDevice::ZexportSchematic(const juce::File& file)
{
    auto* schematic = zisDSPKind() ? ZDSPSchematicChildren::ZgetFirstSchematic(children) : nullptr;
    return schematic != nullptr && schematic->ZsaveSchematicXML(file, true);
}

bool ZVarConsoleDevice::ZimportSchematic(const juce::File& file, juce::String& errorText)
{
    // These processors take only designs of DSP type 0.
    auto schematic = ZDSPSchematicChildren::ZreadSchematicFile(
        zisDSPKind() ? ZcreateObjectAs<ZSchematicContainer>(C_schematicObjectID, this) : nullptr, file, 0, errorText);
    if (schematic == nullptr || !ZDSPSchematicChildren::ZreplaceChildrenWith(*this, std::move(schematic)))
        return false;
    zupdateSchematicPhysicalIO();
    if (auto* project = zgetProject())
        project->ZregenerateMissingPresetEntry();
    return true;
}

// ---------------------------------------------------------------------------------------
// Forwarding to the schematics

juce::String ZVarConsoleDevice::ZgetDSPModuleName(juce::uint16 module)
{
    return zisDSPKind() ? ZDSPSchematicChildren::ZgetDSPModuleName(children, module) : juce::String();
}

juce::String ZVarConsoleDevice::ZgetDSPModuleParamName(juce::uint16 module, juce::uint8 parameter)
{
    return zisDSPKind() ? ZDSPSchematicChildren::ZgetDSPModuleParamName(children, module, parameter) : juce::String();
}

void ZVarConsoleDevice::ZgetDSPModuleParameterRange(juce::uint16 module, juce::uint8 parameter, double& minimum,
                                                    double& maximum, int& step, int& decimals, juce::String& unit)
{
    if (zisDSPKind())
        ZDSPSchematicChildren::ZgetDSPModuleParameterRange(children, module, parameter, minimum, maximum, step,
                                                           decimals, unit);
}

bool ZVarConsoleDevice::ZactivateDevicePreset(bool online, juce::uint16 presetID, const juce::String& presetName)
{
    if (!zisDSPKind())
        return true;
    if (online)
    {
        auto* processor = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(mappedPhysicalDevice);
        if (processor == nullptr)
            return true;
        auto* proxy = dynamic_cast<ZVarnelloDSPDeviceProxy*>(processor->ZgetDeviceProxy());
        return proxy != nullptr && proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED,
                                                                ZVarnelloDSPDeviceProxy::C_commandRecallPreset,
                                                                (int) presetID, presetName);
    }
    ZDSPSchematicChildren::ZapplyOfflinePreset(children, presetID);
    return true;
}

bool ZVarConsoleDevice::ZhasPresetDefined(juce::uint16 presetID)
{
    return zisDSPKind() && ZDSPSchematicChildren::ZhasPresetDefined(children, presetID);
}

bool ZVarConsoleDevice::Zhas3rdPartyConfigDefined()
{
    return zisDSPKind() && ZDSPSchematicChildren::Zhas3rdPartyConfigDefined(children);
}

bool ZVarConsoleDevice::ZsetCurrentValueToPreset(juce::uint16 presetID)
{
    return zisDSPKind() && ZDSPSchematicChildren::ZsetCurrentValueToPreset(children, presetID);
}

bool ZVarConsoleDevice::ZcopyPresetValues(juce::uint16 from, juce::uint16 to)
{
    return !zisDSPKind() || ZDSPSchematicChildren::ZcopyPresetValues(children, from, to);
}

bool ZVarConsoleDevice::ZremovePresetValues(juce::uint16 presetID)
{
    if (zisDSPKind())
        ZDSPSchematicChildren::ZremovePresetValues(children, presetID);
    return true;
}

bool ZVarConsoleDevice::Zcheck3rdPartyControlConfigName(juce::String& configName)
{
    return zisDSPKind() && !thirdPartyNameChecker.ZisNameUsed(configName);
}

void ZVarConsoleDevice::Zcheck3rdPartyControlConfigCount(int& count)
{
    if (zisDSPKind())
        ZDSPSchematicChildren::Zcheck3rdPartyControlConfigCount(children, count);
}

void ZVarConsoleDevice::Zregenerate3rdPartyControlNameChecker()
{
    if (zisDSPKind())
        ZDSPSchematicChildren::Zregenerate3rdPartyControlNameChecker(children, thirdPartyNameChecker);
}

void ZVarConsoleDevice::ZfillDevice3rdPartyControlConfigList(juce::Array<ZDSP3rdPartyConfigData*>& list)
{
    if (zisDSPKind())
        ZDSPSchematicChildren::ZfillDevice3rdPartyControlConfigList(children, list, componentID, name);
}

void ZVarConsoleDevice::ZfillDevicePresetList(juce::Array<ZModuleValue*>& list, juce::uint16 presetID)
{
    if (zisDSPKind())
        ZDSPSchematicChildren::ZfillDevicePresetList(children, list, presetID, name);
}

int ZVarConsoleDevice::Zget3rdPartyControlConfigCount()
{
    return zisDSPKind() ? (int) thirdPartyConfigCount : 0;
}

bool ZVarConsoleDevice::Zset3rdPartyControlConfig(int index, juce::uint16 module, juce::String& configName)
{
    return zisDSPKind() && ZDSPSchematicChildren::Zset3rdPartyControlConfig(children, index, module, configName,
                                                                            thirdPartyNameChecker,
                                                                            thirdPartyConfigCount);
}

bool ZVarConsoleDevice::Zremove3rdPartyControlConfig(int index, juce::uint16 module)
{
    return zisDSPKind() && ZDSPSchematicChildren::Zremove3rdPartyControlConfig(children, index, module,
                                                                               thirdPartyNameChecker,
                                                                               thirdPartyConfigCount);
}
