// Third-party, generic-protocol, Lua-driver and Raruzoviru targets, the first target's
// description and the tooltip.
#include "model/controls/ZControlBaseComponent.h"
#include "texts/ZLabelText.h"

#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZProtocolParameter.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/project/ZProjectContainer.h"
#include "model/modules/ZDSP3rdPartyControlList.h"
#include "model/modules/ZDSPModuleComponent.h"

// Binds the first parameter of a new control. The list takes over the pointer, so callers hand in
// an object they own and must not delete it. The result tells whether a definition was found, not
// whether the parameter was bound: a target that is described by itself gives false although it is
// in the list.
bool ZControlBaseComponent::zcreateInitialParameter(int kind, ZDSPParameterID* id)
{
    // The kind is set first, because the last step describes the target through the control's
    // binding.
    ZsetControlType(kind);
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
    // The binding object serves only as a factory here. The parameter it makes is released from
    // its unique_ptr because zcreateInitialParameter takes a plain pointer.
    return zcreateInitialParameter(Z_CONTROL_TYPE_GENERIC, ZgenericControlBinding().ZmakeParameter().release());
}

bool ZControlBaseComponent::ZcreateInitialLuaDriverControlParameter()
{
    auto* parameter = ZluaDriverControlBinding().ZmakeParameter().release();
    // A Lua-driver value starts with one text key, "Default".
    parameter->ZgetProtocolParameter()->ZresetKeysToText(juce::String("Default"));
    const bool result = zcreateInitialParameter(Z_CONTROL_TYPE_LUA_DRIVER, parameter);
    // Runs after the parameter is in the list, since it works on the first target; before that it
    // would return without doing anything.
    zupdateLuaControlParameterMaxMinFromUI();
    return result;
}

// Passes the control's minimum and maximum to the first target of a Lua-driver control. It is
// called when the control is created and after each accepted change of a bound.
void ZControlBaseComponent::zupdateLuaControlParameterMaxMinFromUI()
{
    if (!binding->ZluaDriverObject() || parameterList.isEmpty())
        return;
    auto* generic = parameterList.getFirst()->ZgetProtocolParameter();
    if (generic == nullptr)
        return;
    bool changed = false;
    // Each bound is written only if the target's minimum does not exceed its maximum afterwards.
    // With 0 to 100 in the target and 200 to 300 in the control, the maximum goes to 300 first,
    // and then the minimum of 200 passes its test.
    if (generic->ZgetDSPMax() != maxValue && maxValue >= generic->ZgetDSPMin())
    {
        generic->ZsetDSPMax(maxValue);
        changed = true;
    }
    if (generic->ZgetDSPMin() != minValue && generic->ZgetDSPMax() >= minValue)
    {
        generic->ZsetDSPMin(minValue);
        changed = true;
    }
    if (changed)
        ZpropagateParentModifiedState(true);
}

void ZControlBaseComponent::ZdetermineGenericProtocol(juce::Array<ZorvanObjectID>& ids)
{
    // The Lua-driver binding counts as a generic protocol too, so it is excluded here; its ids are
    // gathered by ZdetermineLuaDriverProtocol. Controls sharing a protocol add its id once.
    if (binding->ZgenericProtocol() && !binding->ZluaDriverObject() && targets.generic != nullptr)
        ids.addIfNotAlreadyThere((ZorvanObjectID) targets.generic->ZgetProtocolID());
}

void ZControlBaseComponent::ZdetermineLuaDriverProtocol(juce::Array<ZorvanObjectID>& ids)
{
    if (binding->ZluaDriverObject() && targets.generic != nullptr)
        ids.addIfNotAlreadyThere((ZorvanObjectID) targets.generic->ZgetProtocolID());
}

bool ZControlBaseComponent::Zget3rdPartyConfigName(juce::String& name)
{
    // Cleared before any test, so a false result always leaves an empty name. The lookup needs
    // offline mode, exactly one target and an attached module that has a list of configurations.
    name.clear();
    if (!binding->ZmoduleTarget() || dataValueMode != 0 || parameterList.size() != 1)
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
    if (!binding->ZmoduleTarget() || parameterList.size() != 1 || parameterList.getFirst() == nullptr)
        return false;
    auto* module = dynamic_cast<ZDSPModuleComponent*>(offlineModule);
    if (module == nullptr)
        return false;
    // The module passes the request up to its parents. The target's parameter key and the module's
    // componentID say which configuration is meant.
    return module->ZpropagateParentRemove3rdPartyControlConfigRequest(
        (int) parameterList.getFirst()->ZgenerateParamKey(), 0, module->componentID);
}

int ZControlBaseComponent::Zget3rdPartyConfigDataType()
{
    if (!binding->ZmoduleTarget())
        return 0;
    // Only a ZDSPParameterDefinition has this type; a missing definition or one of another class
    // gives 0, as does a control without a module target.
    if (auto* definition = dynamic_cast<ZDSPParameterDefinition*>(targets.definition))
        return definition->thirdType;
    return 0;
}

juce::String ZControlBaseComponent::Zget3rdPartyTolmarControlTargetString()
{
    if (!binding->ZmoduleTarget())
        return {};
    auto* maker = parameterList.isEmpty() ? nullptr : dynamic_cast<ZDSPZorvanParameterID*>(parameterList.getFirst());
    if (maker == nullptr)
        return {};
    // The string is kept in the parameter and has to be rebuilt before it is read, or it could
    // describe an earlier state of the target.
    maker->ZupdateZorvanControlString();
    return maker->controlString;
}

juce::String ZControlBaseComponent::Zget3rdPartyTolmarControlPrecision()
{
    if (!binding->ZmoduleTarget())
        return {};
    if (parameterList.isEmpty() || dynamic_cast<ZDSPZorvanParameterID*>(parameterList.getFirst()) == nullptr)
        return {};
    // The precision is the power of ten by which a value is multiplied: with precision 2, 1.25 is
    // written as 125. A missing definition counts as precision 0, and a precision above 4 gives an
    // empty text.
    switch (targets.definition != nullptr ? (int) targets.definition->precision : 0)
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
    return binding->ZdescribeFirst(*first, zfindProject());
}

void ZControlBaseComponent::zupdateToolTips()
{
    // A text that is already there is kept, so the mode changes that call this can do so
    // repeatedly. Only a control with a single module target gets a tooltip made for it.
    if (toolTipText.isNotEmpty() || !binding->ZmoduleTarget() || parameterList.size() != 1)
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
    // 255 is treated as "no channel" or "no aux", and both count from 0. Channel 0 and aux 1 with
    // useAux give "In 1 Out 2 Gain"; channel 255 and aux 3 with perFrequency give "Band 4 Gain";
    // channel 0 and aux 255 give "Ch 1 Gain".
    if (c != 255 && a != 255 && useAux)
        toolTipText = "In " + juce::String(c + 1) + " Out " + juce::String(a + 1) + " " + p;
    else if (c == 255 && a != 255 && (perFrequency || perOutput))
        toolTipText = "Band " + juce::String(a + 1) + " " + p;
    else if (c == 255)
        toolTipText = p;
    else
        toolTipText = "Ch " + juce::String(c + 1) + " " + p;
}
