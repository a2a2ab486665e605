// The control base's entries of the property sheet and the edits it accepts.
#include "model/controls/ZControlBaseComponent.h"
#include "model/controls/ZControlPresetComponents.h"

#include "core/ZNumberText.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/ZModelQuestions.h"
#include "texts/ZLiteral.h"

namespace
{
void zadd(ZPropertyDataList& list, int id, bool readOnly, const juce::var& value)
{
    list.ZaddPropertyData((ZorvanPropertyID) id, readOnly, value);
}

// Shows a message of the table and refuses the edit.
bool zwarn(int message)
{
    ZModelQuestions::Zwarn(ZLiteral::ZgetLiteral(message));
    return false;
}

juce::String zdeviceName(ZProjectContainer& project, juce::uint16 device)
{
    return device == 0 ? juce::String() : project.ZgetChildComponentName(device);
}
} // namespace

bool ZControlBaseComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZSizableComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
    const bool design = editing && dragAndDrop;
    const bool r = design ? nonEditable : true;
    const bool e = !design;
    const bool superUser = ZSystemSetting::C_Singleton.superUser;
    const bool s = !superUser;
    auto* first = parameterList.isEmpty() ? nullptr : parameterList.getFirst();
    auto* project = zfindProject();

    auto controlList = [&]()
    {
        juce::StringArray texts;
        for (auto* entry : parameterList)
        {
            if (ZgetControlType() == Z_CONTROL_TYPE_ZORVAN)
            {
                auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(entry);
                if (maker == nullptr)
                    continue;
                const auto device = maker->ZgetDeviceProjectPermID();
                auto* dsp = dynamic_cast<ZDSPBaseDevice*>(project->ZgetChildComponent(device));
                const juce::String module = dsp != nullptr ? dsp->ZgetDSPModuleName(maker->ZgetModulePermID()) : "";
                texts.add(project->ZgetChildComponentName(device) + "\n  " + module + " (" +
                          juce::String(maker->ZgetModulePermID()) + "): Ch " +
                          juce::String((int) maker->ZgetDSPChannelID() + 1) + " Aux " +
                          juce::String((int) maker->ZgetDSPAuxID() + 1));
            }
            else if (auto* generic = dynamic_cast<ZDSPGenericParameterID*>(entry))
                texts.add(zdeviceName(*project, generic->ZgetDeviceProjectPermID()) + "\n  " +
                          generic->ZgetParameterDescriptionName());
        }
        juce::Array<juce::var> values;
        for (const auto& text : texts)
            values.add(text);
        return juce::var(values);
    };

    switch (ZgetControlType())
    {
    case Z_CONTROL_TYPE_ZORVAN:
    {
        auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(first);
        if (project == nullptr || maker == nullptr)
            break;
        const auto device = maker->ZgetDeviceProjectPermID();
        const auto module = maker->ZgetModulePermID();
        const juce::String parameterName =
            project->ZgetProjectDeviceModuleParamName(device, module, maker->ZgetDSPParamID()) + " (" +
            juce::String((int) maker->ZgetDSPParamID()) + ")";
        if (dynamic_cast<const ZControlPresetButtonComponent*>(this) == nullptr)
        {
            if (superUser)
                zadd(list, C_propNonControllable, r, nonControllable);
            zadd(list, C_propModuleType, true, (int) maker->ZgetDSPModType());
            zadd(list, C_propParameterName, true, parameterName);
            zadd(list, C_propControlList, false, controlList());
        }
        else
        {
            zadd(list, C_propModuleType, true, (int) maker->ZgetDSPModType());
            zadd(list, C_propParameterName, true, parameterName);
            zadd(list, C_propDeviceName, true, project->ZgetChildComponentName(device));
            zadd(list, C_propModuleName, true,
                 project->ZgetProjectDeviceModuleName(device, module) + " (" + juce::String(module) + ")");
            zadd(list, C_propChannel, true, (int) maker->ZgetDSPChannelID() + 1);
            zadd(list, C_propAux, true, (int) maker->ZgetDSPAuxID() + 1);
        }
        break;
    }
    case Z_CONTROL_TYPE_3RD_PARTY:
    {
        auto* p = dynamic_cast<ZDSP3rdPartyParameterID*>(first);
        if (p == nullptr)
            break;
        zadd(list, C_propDecimals, r, p->numOfDecimal + 1);
        zadd(list, C_propDisplayUnit, r, p->displayUnit);
        zadd(list, C_propThirdPartyDescription, r, p->ZgetParameterDescriptionName());
        zadd(list, C_propDeviceIP, r, p->deviceIP);
        zadd(list, C_propPort, r, (int) p->ipPort);
        zadd(list, C_propProtocol, r, p->transportType + 1);
        if (p->transportType == 0)
            zadd(list, C_propKeepConnected, r, p->keepTCPConnection);
        zadd(list, C_propPeriodicRead, r, p->periodicRead);
        break;
    }
    case Z_CONTROL_TYPE_GENERIC:
    {
        auto* p = dynamic_cast<ZDSPGenericParameterID*>(first);
        if (project == nullptr || p == nullptr)
            break;
        zadd(list, C_propDecimals, s, p->numOfDecimal + 1);
        zadd(list, C_propDisplayUnit, s, p->displayUnit);
        if (parameterList.size() == 1)
        {
            zadd(list, C_propDeviceName, true, zdeviceName(*project, p->ZgetDeviceProjectPermID()));
            zadd(list, C_propDescription, s, controlDescription);
            if (superUser)
            {
                zadd(list, C_propDeviceIP, r, p->deviceIP);
                zadd(list, C_propPeriodicRead, r, p->periodicRead);
                zadd(list, C_propNetworkDelay, r, networkDelay);
                zadd(list, C_propNonControllable, r, nonControllable);
            }
        }
        else
            zadd(list, C_propControlList, false, controlList());
        break;
    }
    case Z_CONTROL_TYPE_LUA_DRIVER:
    {
        auto* p = dynamic_cast<ZDSPGenericParameterID*>(first);
        if (p == nullptr)
            break;
        if (parameterList.size() == 1)
        {
            juce::String objectName;
            if (!p->ZreadKeyAttr(0, objectName))
                objectName = "Unknown object name";
            zadd(list, C_propDecimals, r, p->numOfDecimal + 1);
            zadd(list, C_propDisplayUnit, r, p->displayUnit);
            zadd(list, C_propDescription, r, controlDescription);
            zadd(list, C_propNonControllable, r, nonControllable);
            zadd(list, C_propLuaObjectName, r, objectName);
            if (project != nullptr)
                zadd(list, C_propDeviceName, true, zdeviceName(*project, p->ZgetDeviceProjectPermID()));
        }
        else if (project != nullptr)
        {
            zadd(list, C_propDecimals, r, p->numOfDecimal + 1);
            zadd(list, C_propDisplayUnit, r, p->displayUnit);
            zadd(list, C_propControlList, false, controlList());
        }
        break;
    }
    default:
        break;
    }
    int low, high, step;
    ZgetEffectiveRange(low, high, step);
    zadd(list, C_propShowUnit, e, showUnit);
    zadd(list, C_propMax, e, ZgetDSPDisplayStirngFromDisplayRawValue(high));
    zadd(list, C_propMin, e, ZgetDSPDisplayStirngFromDisplayRawValue(low));
    zadd(list, C_propStep, e, ZgetDSPDisplayStirngFromDisplayRawValue(step));
    return true;
}

namespace
{
// What a step of an edit did: not its property, refused (any message shown), or changed.
enum class Edit
{
    notMine,
    refused,
    changed
};

Edit zrefusedWith(int message)
{
    zwarn(message);
    return Edit::refused;
}

// The UI range: maximum, minimum and step, each a plain decimal number shown as a display value.
Edit zeditRange(ZControlBaseComponent& control, ZorvanPropertyID id, const juce::var& value)
{
    const int which = (int) id;
    if (which != ZControlBaseComponent::C_propMax && which != ZControlBaseComponent::C_propMin &&
        which != ZControlBaseComponent::C_propStep)
        return Edit::notMine;
    const juce::String text = value.toString();
    if (!ZUtility::ZisDoubleNumberString(text))
        return Edit::refused;
    const int raw = control.ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(ZNumberText::ZparseDouble(text));
    if (which == ZControlBaseComponent::C_propStep)
    {
        if (raw == control.stepValue)
            return Edit::refused;
        control.stepValue = raw;
        return Edit::changed;
    }
    const bool max = which == ZControlBaseComponent::C_propMax;
    if (raw == (max ? control.maxValue : control.minValue))
        return Edit::refused;
    if (max ? raw <= control.minValue : raw >= control.maxValue)
        return zrefusedWith(max ? 145 : 146);
    (max ? control.maxValue : control.minValue) = raw;
    control.zupdateLuaControlParameterMaxMinFromUI();
    return Edit::changed;
}

// The connection of a third-party or generic binding (either may be null): address, port,
// transport, reading and decimals.
Edit zeditConnection(ZorvanPropertyID id, const juce::var& value, ZDSP3rdPartyParameterID* thirdParty,
                     ZDSPGenericParameterID* generic, bool genericControl)
{
    switch ((int) id)
    {
    case ZControlBaseComponent::C_propThirdPartyDescription:
        if (thirdParty == nullptr)
            return Edit::refused;
        thirdParty->ZsetParameterDescriptionName(value.toString());
        return Edit::changed;
    case ZControlBaseComponent::C_propDeviceIP:
    {
        if (thirdParty == nullptr && generic == nullptr)
            return Edit::refused;
        const juce::String text = value.toString();
        if (ZUtility::ZconvertStringToIPAddress(text) == 0)
            return zrefusedWith(53);
        if (thirdParty != nullptr)
            thirdParty->deviceIP = text;
        else
            generic->deviceIP = text;
        return Edit::changed;
    }
    case ZControlBaseComponent::C_propPort:
    {
        if (thirdParty == nullptr)
            return Edit::refused;
        const juce::int64 port = (juce::int64) value;
        if (port == (juce::int64) thirdParty->ipPort)
            return Edit::refused;
        if (port < 1 || port > 65535)
            return zrefusedWith(143);
        thirdParty->ipPort = (juce::uint32) port;
        return Edit::changed;
    }
    case ZControlBaseComponent::C_propProtocol:
        if (thirdParty == nullptr || (int) value == thirdParty->transportType + 1)
            return Edit::refused;
        thirdParty->transportType = (int) value - 1;
        return Edit::changed;
    case ZControlBaseComponent::C_propKeepConnected:
        if (thirdParty == nullptr || (bool) value == thirdParty->keepTCPConnection)
            return Edit::refused;
        thirdParty->keepTCPConnection = (bool) value;
        return Edit::changed;
    case ZControlBaseComponent::C_propPeriodicRead:
        if (thirdParty != nullptr)
        {
            if ((bool) value == thirdParty->periodicRead)
                return Edit::refused;
            thirdParty->periodicRead = (bool) value;
            return Edit::changed;
        }
        if (generic == nullptr || !genericControl || (bool) value == generic->periodicRead)
            return Edit::refused;
        generic->periodicRead = (bool) value;
        return Edit::changed;
    case ZControlBaseComponent::C_propDecimals:
    {
        const int n = (int) value;
        int* decimals =
            thirdParty != nullptr ? &thirdParty->numOfDecimal : (generic != nullptr ? &generic->numOfDecimal : nullptr);
        if (decimals == nullptr)
            return Edit::refused;
        if (n - 1 == *decimals)
            return Edit::changed;
        if (n > 5 || n < 1)
            return Edit::refused;
        *decimals = n - 1;
        return Edit::changed;
    }
    default:
        return Edit::notMine;
    }
}
} // namespace

bool ZControlBaseComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZSizableComponent::ZupdatePropertyAttributes(id, value))
        return true;
    auto modified = [this]()
    {
        ZpropagateParentModifiedState(true);
        return true;
    };
    auto* first = parameterList.isEmpty() ? nullptr : parameterList.getFirst();
    auto* thirdParty =
        ZgetControlType() == Z_CONTROL_TYPE_3RD_PARTY ? dynamic_cast<ZDSP3rdPartyParameterID*>(first) : nullptr;
    auto* generic = binding->ZgenericProtocol() ? dynamic_cast<ZDSPGenericParameterID*>(first) : nullptr;
    Edit edit = zeditRange(*this, id, value);
    if (edit == Edit::notMine)
        edit = zeditConnection(id, value, thirdParty, generic, ZgetControlType() == Z_CONTROL_TYPE_GENERIC);
    if (edit != Edit::notMine)
        return edit == Edit::changed && modified();
    switch ((int) id)
    {
    case C_propControlList:
    {
        const int index = (int) value;
        if (parameterList.size() < 2 || index < 0 || index >= parameterList.size())
            return false;
        if (!ZremoveDSPParameter(parameterList[index]))
            return zwarn(63);
        ZupdateDSPParameterCache();
        return modified();
    }
    case C_propShowUnit:
        if ((bool) value == showUnit)
            return false;
        showUnit = (bool) value;
        ZforceUpdateDisplayString();
        return modified();
    case C_propDisplayUnit:
    {
        bool changed = false;
        const juce::String unit = value.toString();
        if (thirdParty != nullptr)
        {
            thirdParty->ZsetDisplayUnit(unit, changed);
            this->value.ZsetText(thirdParty->ZconvertUIRawToUIString(this->value.ZgetRaw()));
        }
        else if (generic != nullptr)
        {
            generic->ZsetDisplayUnit(unit, changed);
            this->value.ZsetText(generic->ZconvertUIRawToUIString(this->value.ZgetRaw()));
        }
        else
            return false;
        if (showUnit)
            this->value.ZsetText(this->value.ZgetText() + unit);
        return modified();
    }
    case C_propNetworkDelay:
        if ((int) value == networkDelay)
            return false;
        networkDelay = (int) value;
        return modified();
    case C_propNonControllable:
        if ((bool) value == nonControllable)
            return false;
        nonControllable = (bool) value;
        return modified();
    case C_propDescription:
        if (!binding->ZgenericProtocol())
            return false;
        controlDescription = value.toString();
        return modified();
    case C_propLuaObjectName:
        if (ZgetControlType() != Z_CONTROL_TYPE_LUA_DRIVER || generic == nullptr ||
            !generic->ZreplaceKeyAttr(0, value.toString()))
            return false;
        return modified();
    default:
        return false;
    }
}

// ---- action value of keys and buttons ----

void ZControlBaseComponent::zaddActionValueProperty(ZPropertyDataList& list, bool readOnly)
{
    const juce::StringArray& names = ZgetParameterStringList();
    const juce::String text = ZgetDSPDisplayStirngFromDisplayRawValue(targetValue);
    if (names.isEmpty())
    {
        zadd(list, C_propActionText, readOnly, text);
        return;
    }
    list.ZsetPropertyOptions((ZorvanPropertyID) C_propActionOption, names,
                             targets.definition != nullptr ? targets.definition->choiceItemIDs
                                                                 : C_emptyValueArray);
    zadd(list, C_propActionOption, readOnly, text);
}

bool ZControlBaseComponent::zeditActionValue(int id, const juce::var& value)
{
    int raw = 0;
    if (id == C_propActionText)
    {
        const juce::String text = value.toString();
        if (!ZUtility::ZisDoubleNumberString(text))
            return false;
        raw = ZconvertDisplayDoubleToDisplayRawValue(ZNumberText::ZparseDouble(text));
    }
    else
    {
        const int position = ZgetParameterStringList().indexOf(value.toString());
        const juce::Array<int>& ids =
            targets.definition != nullptr ? targets.definition->choiceItemIDs : C_emptyValueArray;
        if (position < 0 || position >= ids.size() || ids[position] < 1)
            return false;
        raw = ids[position] - 1;
    }
    if (raw == targetValue)
        return false;
    targetValue = raw;
    ZpropagateParentModifiedState(true);
    return true;
}
