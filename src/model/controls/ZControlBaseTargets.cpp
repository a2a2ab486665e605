// Third-party, generic-protocol, Lua-driver and Raruzoviru targets, the first target's
// description and the tooltip.
#include "model/controls/ZControlBaseComponent.h"
#include "texts/ZLabelText.h"

#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/project/ZProjectContainer.h"
#include "model/modules/ZDSP3rdPartyControlList.h"
#include "model/modules/ZDSPModuleComponent.h"

namespace
{
bool zisModuleKind(int kind)
{
    return kind == Z_CONTROL_TYPE_ZORVAN || kind == Z_CONTROL_TYPE_RARUZOVIRU;
}
} // namespace

bool ZControlBaseComponent::zcreateInitialParameter(int kind, ZDSPParameterID* id)
{
    controlType = kind;
    id->ZregenerateProxyKey();
    parameterKeySet.insert(id->ZgenerateParamKey());
    parameterList.add(id);
    return zobtainDSPParameterCache(id) != nullptr;
}

bool ZControlBaseComponent::ZcreateInitial3rdPartyControlParameter()
{
    return zcreateInitialParameter(Z_CONTROL_TYPE_3RD_PARTY, new ZDSP3rdPartyParameterID());
}

bool ZControlBaseComponent::ZcreateInitialGenericControlParameter()
{
    return zcreateInitialParameter(Z_CONTROL_TYPE_GENERIC, new ZDSPGenericParameterID());
}

bool ZControlBaseComponent::ZcreateInitialLuaDriverControlParameter()
{
    auto* parameter = new ZDSPGenericParameterID();
    // A Lua-driver value starts with one text key, "Default".
    parameter->ZclearData();
    parameter->ZaddKeyAttr(juce::String("Default"));
    const bool result = zcreateInitialParameter(Z_CONTROL_TYPE_LUA_DRIVER, parameter);
    zupdateLuaControlParameterMaxMinFromUI();
    return result;
}

void ZControlBaseComponent::zupdateLuaControlParameterMaxMinFromUI()
{
    if (controlType != Z_CONTROL_TYPE_LUA_DRIVER || parameterList.isEmpty())
        return;
    auto* generic = dynamic_cast<ZDSPGenericParameterID*>(parameterList.getFirst());
    if (generic == nullptr)
        return;
    bool changed = false;
    if (generic->dspMax != maxValue && maxValue >= generic->dspMin)
    {
        generic->dspMax = maxValue;
        changed = true;
    }
    if (generic->dspMin != minValue && generic->dspMax >= minValue)
    {
        generic->dspMin = minValue;
        changed = true;
    }
    if (changed)
        ZpropagateParentModifiedState(true);
}

void ZControlBaseComponent::ZdetermineGenericProtocol(juce::Array<ZorvanObjectID>& ids)
{
    if (controlType == Z_CONTROL_TYPE_GENERIC && genericParameterCache != nullptr)
        ids.addIfNotAlreadyThere((ZorvanObjectID) genericParameterCache->protocolID);
}

void ZControlBaseComponent::ZdetermineLuaDriverProtocol(juce::Array<ZorvanObjectID>& ids)
{
    if (controlType == Z_CONTROL_TYPE_LUA_DRIVER && genericParameterCache != nullptr)
        ids.addIfNotAlreadyThere((ZorvanObjectID) genericParameterCache->protocolID);
}

bool ZControlBaseComponent::Zget3rdPartyConfigName(juce::String& name)
{
    name.clear();
    if (!zisModuleKind(controlType) || dataValueMode != 0 || parameterList.size() != 1)
        return false;
    auto* module = dynamic_cast<ZDSPModuleComponent*>(offlineModule);
    if (module == nullptr || module->thirdPartyControlList == nullptr || parameterList.getFirst() == nullptr)
        return false;
    return module->thirdPartyControlList->ZgetConfigName((int) parameterList.getFirst()->ZgenerateParamKey(), name);
}

bool ZControlBaseComponent::Zhas3rdPartyConfigDefined()
{
    juce::String name;
    return Zget3rdPartyConfigName(name);
}

bool ZControlBaseComponent::Zremove3rdPartyConfigRequest()
{
    if (!zisModuleKind(controlType) || parameterList.size() != 1 || parameterList.getFirst() == nullptr)
        return false;
    auto* module = dynamic_cast<ZDSPModuleComponent*>(offlineModule);
    if (module == nullptr)
        return false;
    return module->ZpropagateParentRemove3rdPartyControlConfigRequest(
        (int) parameterList.getFirst()->ZgenerateParamKey(), 0, module->componentID);
}

int ZControlBaseComponent::Zget3rdPartyConfigDataType()
{
    if (!zisModuleKind(controlType))
        return 0;
    if (auto* definition = dynamic_cast<ZDSPParameterDefinition*>(parameterDefinitionCache))
        return definition->thirdType;
    return 0;
}

juce::String ZControlBaseComponent::Zget3rdPartyTolmarControlTargetString()
{
    if (!zisModuleKind(controlType))
        return {};
    auto* maker = parameterList.isEmpty() ? nullptr : dynamic_cast<ZDSPZorvanParameterID*>(parameterList.getFirst());
    if (maker == nullptr)
        return {};
    maker->ZupdateZorvanControlString();
    return maker->controlString;
}

juce::String ZControlBaseComponent::Zget3rdPartyTolmarControlPrecision()
{
    if (!zisModuleKind(controlType))
        return {};
    if (parameterList.isEmpty() || dynamic_cast<ZDSPZorvanParameterID*>(parameterList.getFirst()) == nullptr)
        return {};
    switch (parameterDefinitionCache != nullptr ? (int) parameterDefinitionCache->precision : 0)
    {
    case 0:
        return "No decimal (value x 1)";
    case 1:
        return "1 decimal place (value x 10)";
    case 2:
        return "2 decimal places (value x 100)";
    case 3:
        return "3 decimal places (value x 1000)";
    case 4:
        return "4 decimal places (value x 10000)";
    default:
        return {};
    }
}

juce::String ZControlBaseComponent::ZgetFirstControlParamDescriptionName()
{
    auto* first = parameterList.isEmpty() ? nullptr : parameterList.getFirst();
    if (first == nullptr)
        return {};
    switch (controlType)
    {
    case Z_CONTROL_TYPE_ZORVAN:
    case Z_CONTROL_TYPE_RARUZOVIRU:
    {
        // A Raruzoviru target is described by the names its device's design gives, like a maker one.
        auto* project = zfindProject();
        if (project == nullptr)
            return {};
        const auto device = first->ZgetDeviceProjectPermID();
        const auto module = first->ZgetModulePermID();
        if (controlType == Z_CONTROL_TYPE_RARUZOVIRU)
            return project->ZgetChildComponentName(device) + "\n" +
                   project->ZgetProjectDeviceModuleName(device, module) + "\n" + first->ZgetParameterDescriptionName();
        if (dynamic_cast<ZDSPZorvanParameterID*>(first) == nullptr)
            return {};
        return project->ZgetChildComponentName(device) + "\n" + project->ZgetProjectDeviceModuleName(device, module) +
               "\nCh: " + juce::String((int) first->ZgetDSPChannelID() + 1) +
               " Aux: " + juce::String((int) first->ZgetDSPAuxID() + 1) + " - " +
               project->ZgetProjectDeviceModuleParamName(device, module, first->ZgetDSPParamID());
    }
    case Z_CONTROL_TYPE_3RD_PARTY:
        return first->ZgetParameterDescriptionName();
    case Z_CONTROL_TYPE_GENERIC:
    case Z_CONTROL_TYPE_LUA_DRIVER:
    {
        auto* project = zfindProject();
        auto* generic = dynamic_cast<ZDSPGenericParameterID*>(first);
        if (project == nullptr || generic == nullptr)
            return {};
        const auto device = generic->ZgetDeviceProjectPermID();
        const juce::String deviceName = device == 0 ? ZLabelText::ZgetLabelText(60) : project->ZgetChildComponentName(device);
        return deviceName + "\n" + generic->ZgetParameterDescriptionName();
    }
    default:
        return {};
    }
}

void ZControlBaseComponent::zupdateToolTips()
{
    if (toolTipText.isNotEmpty() || !zisModuleKind(controlType) || parameterList.size() != 1)
        return;
    auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(parameterList.getFirst());
    auto* project = zfindProject();
    if (maker == nullptr || project == nullptr)
        return;
    const int c = maker->ZgetDSPChannelID();
    const int a = maker->ZgetDSPAuxID();
    const juce::String p =
        project->ZgetProjectDeviceModuleParamName(maker->ZgetDeviceProjectPermID(), maker->ZgetModulePermID(),
                                                  maker->ZgetDSPParamID());
    if (c != 255 && a != 255 && useAux)
        toolTipText = "In " + juce::String(c + 1) + " Out " + juce::String(a + 1) + " " + p;
    else if (c == 255 && a != 255 && (perFrequency || perOutput))
        toolTipText = "Band " + juce::String(a + 1) + " " + p;
    else if (c == 255)
        toolTipText = p;
    else
        toolTipText = "Ch " + juce::String(c + 1) + " " + p;
}
