// The control base's entries of the property sheet and the edits it accepts.
#include "model/controls/ZControlBaseComponent.h"
#include "model/controls/ZControlPresetComponents.h"

#include "core/ZNumberText.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZProtocolParameter.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/ZModelQuestions.h"
#include "objects/ZFieldLevel.h"
#include "texts/ZLiteral.h"

namespace
{
// Lets the callers below pass the C_prop constants as plain integers: the cast to ZorvanPropertyID
// is made here, once, for each entry they append.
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

// Device 0 means that no device is set: it gives an empty text without a project lookup.
juce::String zdeviceName(ZProjectContainer& project, juce::uint16 device)
{
    return device == 0 ? juce::String() : project.ZgetChildComponentName(device);
}
} // namespace

namespace
{
// The targets of a control with more than one, a text each: device, module, channel and aux of
// a maker's target (makerTargets), else device and description of a generic one.
juce::var zcontrolListEntries(const ZControlBaseComponent& control, ZProjectContainer& project, bool makerTargets)
{
    // The texts are gathered as strings first and turned into an array of var at the end, the form
    // in which a property entry carries a list. An empty list of targets gives an empty array, not
    // a void value.
    juce::StringArray texts;
    for (auto* entry : control.parameterList)
    {
        if (makerTargets)
        {
            auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(entry);
            // An entry of another parameter class has no module, channel or aux to show, so it
            // adds no text.
            if (maker == nullptr)
                continue;
            const auto device = maker->ZgetDeviceProjectPermID();
            auto* dsp = dynamic_cast<ZDSPBaseDevice*>(project.ZgetChildComponent(device));
            // The module name stays empty when the project has no such device or the component
            // found is not a ZDSPBaseDevice; the module's number is still shown in brackets after
            // it.
            const juce::String module = dsp != nullptr ? dsp->ZgetDSPModuleName(maker->ZgetModulePermID()) : "";
            // Channel and aux are stored from 0 and shown from 1. Channel 0 and aux 2 of module
            // 12, named Gain on device Hall, give "Hall", a line break, then "  Gain (12): Ch 1
            // Aux 3".
            texts.add(project.ZgetChildComponentName(device) + "\n  " + module + " (" +
                      juce::String(maker->ZgetModulePermID()) + "): Ch " +
                      juce::String((int) maker->ZgetDSPChannelID() + 1) + " Aux " +
                      juce::String((int) maker->ZgetDSPAuxID() + 1));
        }
        else if (entry != nullptr && entry->ZgetProtocolParameter() != nullptr)
            texts.add(zdeviceName(project, entry->ZgetDeviceProjectPermID()) + "\n  " +
                      entry->ZgetParameterDescriptionName());
    }
    juce::Array<juce::var> values;
    for (const auto& text : texts)
        values.add(text);
    return juce::var(values);
}

// The sheet describes a control by its first target. An empty list gives null, which each caller
// below has to test, as it does for a target of another class.
ZDSPParameterID* zsheetFirst(const ZControlBaseComponent& control)
{
    return control.parameterList.isEmpty() ? nullptr : control.parameterList.getFirst();
}
} // namespace

// Adds nothing unless there is a project to resolve names and the first target is a maker's. A
// control that is not a preset button gets the list of all its targets; a preset button gets the
// device, module, channel and aux of its first target as separate read-only entries instead.
void ZaddMakerSheetEntries(const ZControlSheetEntries& sheet)
{
    auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(zsheetFirst(sheet.control));
    auto* project = sheet.project;
    if (project == nullptr || maker == nullptr)
        return;
    auto& list = sheet.list;
    const auto device = maker->ZgetDeviceProjectPermID();
    const auto module = maker->ZgetModulePermID();
    // The name is followed by the parameter's number, so two parameters of the same name can be
    // told apart: name Gain with number 7 reads "Gain (7)".
    const juce::String parameterName =
        project->ZgetProjectDeviceModuleParamName(device, module, maker->ZgetDSPParamID()) + " (" +
        juce::String((int) maker->ZgetDSPParamID()) + ")";
    if (dynamic_cast<const ZControlPresetButtonComponent*>(&sheet.control) == nullptr)
    {
        zadd(list, ZControlBaseComponent::C_propModuleType, true, (int) maker->ZgetDSPModType());
        zadd(list, ZControlBaseComponent::C_propParameterName, true, parameterName);
        // The list is added as editable even when the rest is read only, because choosing a row is
        // how a target is removed: ZupdatePropertyAttributes takes the edited value as the index
        // of the target to drop.
        zadd(list, ZControlBaseComponent::C_propControlList, false, zcontrolListEntries(sheet.control, *project, true));
        return;
    }
    zadd(list, ZControlBaseComponent::C_propModuleType, true, (int) maker->ZgetDSPModType());
    zadd(list, ZControlBaseComponent::C_propParameterName, true, parameterName);
    zadd(list, ZControlBaseComponent::C_propDeviceName, true, project->ZgetChildComponentName(device));
    zadd(list, ZControlBaseComponent::C_propModuleName, true,
         project->ZgetProjectDeviceModuleName(device, module) + " (" + juce::String(module) + ")");
    // Stored from 0 and shown from 1, as in the target list.
    zadd(list, ZControlBaseComponent::C_propChannel, true, (int) maker->ZgetDSPChannelID() + 1);
    zadd(list, ZControlBaseComponent::C_propAux, true, (int) maker->ZgetDSPAuxID() + 1);
}

// All entries come from the parameter object itself, so no project is needed. They share one
// read-only flag, and zeditConnection is the counterpart that takes their edits back, apart from
// the display unit, which ZupdatePropertyAttributes handles.
void ZaddThirdPartySheetEntries(const ZControlSheetEntries& sheet)
{
    auto* p = dynamic_cast<ZDSP3rdPartyParameterID*>(zsheetFirst(sheet.control));
    if (p == nullptr)
        return;
    auto& list = sheet.list;
    const bool r = sheet.r;
    // The sheet's value is the stored count plus one, so 0 to 4 decimals appear as 1 to 5.
    // zeditConnection subtracts the one again; the two must change together.
    zadd(list, ZControlBaseComponent::C_propDecimals, r, p->numOfDecimal + 1);
    zadd(list, ZControlBaseComponent::C_propDisplayUnit, r, p->displayUnit);
    zadd(list, ZControlBaseComponent::C_propThirdPartyDescription, r, p->ZgetParameterDescriptionName());
    zadd(list, ZControlBaseComponent::C_propDeviceIP, r, p->deviceIP);
    zadd(list, ZControlBaseComponent::C_propPort, r, (int) p->ipPort);
    // Shifted by one like the decimals: transportType 0 is entry 1 of the sheet.
    zadd(list, ZControlBaseComponent::C_propProtocol, r, p->transportType + 1);
    // Keeping a connection open has a meaning only for transport 0, so the entry is left out for
    // the others. The sheet has to be loaded again after a change of protocol for it to appear or
    // go.
    if (p->transportType == 0)
        zadd(list, ZControlBaseComponent::C_propKeepConnected, r, p->keepTCPConnection);
    zadd(list, ZControlBaseComponent::C_propPeriodicRead, r, p->periodicRead);
}

// Works on the protocol parameter inside the first target and adds nothing when there is none or
// no project. Two read-only flags are in play: s follows the user's rights alone, while r follows
// the design mode and the control's own lock.
void ZaddGenericSheetEntries(const ZControlSheetEntries& sheet)
{
    auto* first = zsheetFirst(sheet.control);
    auto* p = first != nullptr ? first->ZgetProtocolParameter() : nullptr;
    auto* project = sheet.project;
    if (project == nullptr || p == nullptr)
        return;
    auto& list = sheet.list;
    const auto& control = sheet.control;
    const bool r = sheet.r, s = sheet.s;
    zadd(list, ZControlBaseComponent::C_propDecimals, s, p->ZgetNumOfDecimal() + 1);
    zadd(list, ZControlBaseComponent::C_propDisplayUnit, s, p->ZgetDisplayUnit());
    // The first target exists here, so a size other than 1 means several targets. Device,
    // description and address would then hold for the first one only, and the list of targets
    // takes their place.
    if (control.parameterList.size() != 1)
    {
        zadd(list, ZControlBaseComponent::C_propControlList, false, zcontrolListEntries(control, *project, false));
        return;
    }
    zadd(list, ZControlBaseComponent::C_propDeviceName, true, zdeviceName(*project, first->ZgetDeviceProjectPermID()));
    zadd(list, ZControlBaseComponent::C_propDescription, s, control.ZgetControlDescription());
    // Address and periodic reading are shown to a super user only; the other entries above appear
    // for everyone, though locked by s.
    if (sheet.superUser)
    {
        zadd(list, ZControlBaseComponent::C_propDeviceIP, r, p->ZgetDeviceIP());
        zadd(list, ZControlBaseComponent::C_propPeriodicRead, r, p->ZgetPeriodicRead());
    }
}

// Unlike the generic entries, a single target is shown even without a project: only the device
// name, which needs the lookup, is then left out. With several targets nothing is shown without a
// project, because the list of targets cannot be built.
void ZaddLuaDriverSheetEntries(const ZControlSheetEntries& sheet)
{
    auto* first = zsheetFirst(sheet.control);
    auto* p = first != nullptr ? first->ZgetProtocolParameter() : nullptr;
    if (p == nullptr)
        return;
    auto& list = sheet.list;
    const auto& control = sheet.control;
    const bool r = sheet.r;
    if (control.parameterList.size() == 1)
    {
        // The object name is the text key at index 0 of the protocol parameter, the same key that
        // an edit of C_propLuaObjectName replaces. If it cannot be read as text, a fixed wording
        // is shown in its place.
        juce::String objectName;
        if (!p->ZreadKeyText(0, objectName))
            objectName = "Unknown object name";
        zadd(list, ZControlBaseComponent::C_propDecimals, r, p->ZgetNumOfDecimal() + 1);
        zadd(list, ZControlBaseComponent::C_propDisplayUnit, r, p->ZgetDisplayUnit());
        zadd(list, ZControlBaseComponent::C_propDescription, r, control.ZgetControlDescription());
        zadd(list, ZControlBaseComponent::C_propLuaObjectName, r, objectName);
        if (sheet.project != nullptr)
            zadd(list, ZControlBaseComponent::C_propDeviceName, true,
                 zdeviceName(*sheet.project, first->ZgetDeviceProjectPermID()));
    }
    else if (sheet.project != nullptr)
    {
        zadd(list, ZControlBaseComponent::C_propDecimals, r, p->ZgetNumOfDecimal() + 1);
        zadd(list, ZControlBaseComponent::C_propDisplayUnit, r, p->ZgetDisplayUnit());
        zadd(list, ZControlBaseComponent::C_propControlList, false,
             zcontrolListEntries(control, *sheet.project, false));
    }
}

bool ZControlBaseComponent::zsheetShowsNonControllable(const ZControlBaseComponent& control)
{
    // The project is looked up as the sheet's loader does.
    return control.binding->ZsheetShowsNonControllable(control, ZSystemSetting::C_Singleton.superUser,
                                                       const_cast<ZControlBaseComponent&>(control).zfindProject());
}

// True only when all conditions hold at once: a super user, a binding whose connection a super
// user tunes, exactly one target with a protocol parameter, and a project. The null test on the
// first target comes before it is used. The const_cast is there because zfindProject is not const.
bool ZControlBaseComponent::zsheetShowsNetworkDelay(const ZControlBaseComponent& control)
{
    auto* first = control.parameterList.isEmpty() ? nullptr : control.parameterList.getFirst();
    return ZSystemSetting::C_Singleton.superUser && control.binding->ZsuperUserTunesConnection() &&
           first != nullptr && first->ZgetProtocolParameter() != nullptr && control.parameterList.size() == 1 &&
           const_cast<ZControlBaseComponent&>(control).zfindProject() != nullptr;
}

// The entries come in three layers: those of ZSizableComponent, those of the binding for the
// control's kind of target, and those of the field table C_fileFields. ZupdatePropertyAttributes
// goes through the same layers when an edit comes back.
bool ZControlBaseComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZSizableComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
    // Entries are open to editing only while both editing and dragAndDrop are set. Otherwise the
    // flag passed on is read only, whatever nonEditable says; in design mode nonEditable decides.
    const bool design = editing && dragAndDrop;
    const bool superUser = ZSystemSetting::C_Singleton.superUser;
    binding->ZaddSheetEntries({list, *this, zfindProject(), design ? nonEditable : true, !superUser, superUser});
    ZloadSheetFields(*this, list, editing, dragAndDrop, C_fileFields);
    return true;
}

// Gives the maximum, minimum or step as the text the user sees. The numbers come from the
// effective range, not straight from the maxValue, minValue and stepValue members, so the sheet
// shows the limits that are in force.
template <int Property>
juce::var ZControlBaseComponent::zsheetRange(const ZControlBaseComponent& control)
{
    int low, high, step;
    control.ZgetEffectiveRange(low, high, step);
    const int raw = Property == C_propMax ? high : (Property == C_propMin ? low : step);
    return const_cast<ZControlBaseComponent&>(control).ZgetDSPDisplayStirngFromDisplayRawValue(raw);
}

// Takes a typed maximum, minimum or step. True means that the member was changed; false means no
// number, no change, or a bound that would cross the other one, and only the last of these shows a
// message.
template <int Property>
bool ZControlBaseComponent::ztakeRange(ZControlBaseComponent& control, const juce::var& value, juce::String&)
{
    const juce::String text = value.toString();
    if (!ZUtility::ZisDoubleNumberString(text))
        return false;
    // The typed number is in display units and the members hold raw values, hence the conversion.
    // The variant without the max and min check is needed because a new bound may lie outside the
    // present range.
    const int raw = control.ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(ZNumberText::ZparseDouble(text));
    // The step has no counterpart to be compared with and is not passed on to a Lua-driver target,
    // so it leaves before the checks of the bounds.
    if constexpr (Property == C_propStep)
    {
        if (raw == control.stepValue)
            return false;
        control.stepValue = raw;
        return true;
    }
    constexpr bool max = Property == C_propMax;
    if (raw == (max ? control.maxValue : control.minValue))
        return false;
    // The range may not become empty, and equal bounds are refused too. With minimum 0 and maximum
    // 100, a raw maximum of 0 shows message 145 and a raw minimum of 100 shows message 146; a
    // maximum of 1 is taken.
    if (max ? raw <= control.minValue : raw >= control.maxValue)
        return zwarn(max ? 145 : 146);
    (max ? control.maxValue : control.minValue) = raw;
    // A Lua-driver target keeps its own limits, which have to follow the control's. For other
    // kinds the call returns at once.
    control.zupdateLuaControlParameterMaxMinFromUI();
    return true;
}

// The two templates are defined in this source file only, so each property that other sources use
// has to be instantiated here. A further property without its line would fail at link time.
template juce::var ZControlBaseComponent::zsheetRange<ZControlBaseComponent::C_propMax>(const ZControlBaseComponent&);
template juce::var ZControlBaseComponent::zsheetRange<ZControlBaseComponent::C_propMin>(const ZControlBaseComponent&);
template juce::var ZControlBaseComponent::zsheetRange<ZControlBaseComponent::C_propStep>(const ZControlBaseComponent&);
template bool ZControlBaseComponent::ztakeRange<ZControlBaseComponent::C_propMax>(ZControlBaseComponent&,
                                                                                 const juce::var&, juce::String&);
template bool ZControlBaseComponent::ztakeRange<ZControlBaseComponent::C_propMin>(ZControlBaseComponent&,
                                                                                 const juce::var&, juce::String&);
template bool ZControlBaseComponent::ztakeRange<ZControlBaseComponent::C_propStep>(ZControlBaseComponent&,
                                                                                  const juce::var&, juce::String&);

namespace
{
// What a step of an edit did: not its property, refused (any message shown), or changed.
enum class Edit
{
    notMine,
    refused,
    changed
};

// Lets a case of the switch show its message and return the refusal in one statement.
Edit zrefusedWith(int message)
{
    zwarn(message);
    return Edit::refused;
}

// The connection of a third-party or generic binding (either may be null): address, port,
// transport, reading and decimals; a generic one's reading only when tunedBySuperUser.
Edit zeditConnection(ZorvanPropertyID id, const juce::var& value, ZDSP3rdPartyParameterID* thirdParty,
                     ZProtocolParameter* generic, bool tunedBySuperUser)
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
        // A conversion result of 0 stands for a text that is no usable address: message 53 is
        // shown and the old address stays.
        if (ZUtility::ZconvertStringToIPAddress(text) == 0)
            return zrefusedWith(53);
        // A third-party target has precedence when both pointers are set; the same order is used
        // for periodic reading and decimals.
        if (thirdParty != nullptr)
            thirdParty->deviceIP = text;
        else
            generic->ZsetDeviceIP(text);
        return Edit::changed;
    }
    case ZControlBaseComponent::C_propPort:
    {
        if (thirdParty == nullptr)
            return Edit::refused;
        // Read as 64 bits so that the range test sees the typed number itself. Narrowed to the
        // unsigned field first, -1 would turn into 4294967295.
        const juce::int64 port = (juce::int64) value;
        if (port == (juce::int64) thirdParty->ipPort)
            return Edit::refused;
        // Ports 1 to 65535 are accepted; 0 and 65536 show message 143. An unchanged port has left
        // above without a message.
        if (port < 1 || port > 65535)
            return zrefusedWith(143);
        thirdParty->ipPort = (juce::uint32) port;
        return Edit::changed;
    }
    case ZControlBaseComponent::C_propProtocol:
        // The sheet counts transports from 1: the value 1 compares with, and is stored as,
        // transportType 0.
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
        // For a generic target the flag passed in by the binding is tested as well, so a kind that
        // does not allow tuning refuses the edit even if the entry reaches this point.
        if (generic == nullptr || !tunedBySuperUser || (bool) value == generic->ZgetPeriodicRead())
            return Edit::refused;
        generic->ZsetPeriodicRead((bool) value);
        return Edit::changed;
    case ZControlBaseComponent::C_propDecimals:
    {
        // The value is the sheet's, one above the stored count. An entry of 3 stores 2 decimals;
        // the accepted values 1 to 5 store 0 to 4.
        const int n = (int) value;
        if (thirdParty == nullptr && generic == nullptr)
            return Edit::refused;
        if (n - 1 == (thirdParty != nullptr ? thirdParty->numOfDecimal : generic->ZgetNumOfDecimal()))
            return Edit::changed;
        if (n > 5 || n < 1)
            return Edit::refused;
        if (thirdParty != nullptr)
            thirdParty->numOfDecimal = n - 1;
        else
            generic->ZsetNumOfDecimal(n - 1);
        return Edit::changed;
    }
    default:
        // Only this result lets ZupdatePropertyAttributes go on to the field table and its own
        // cases.
        return Edit::notMine;
    }
}
} // namespace

bool ZControlBaseComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    // The edit is offered to one layer after another, and the first that knows the property
    // settles it. The result is true when something was taken over, and false for a refused or
    // unknown property.
    ZASSERT_MODEL_THREAD();
    if (ZSizableComponent::ZupdatePropertyAttributes(id, value))
        return true;
    // Marks the owning document as modified and answers true, so that every accepted edit below
    // can end in one return.
    auto modified = [this]()
    {
        ZpropagateParentModifiedState(true);
        return true;
    };
    auto* first = parameterList.isEmpty() ? nullptr : parameterList.getFirst();
    // The binding decides which of the two pointers is set. Both may be null, for a maker's target
    // or an empty list, and zeditConnection then refuses the connection properties.
    auto* thirdParty = binding->ZthirdPartyTarget(first);
    auto* generic = binding->ZgenericProtocol() && first != nullptr ? first->ZgetProtocolParameter() : nullptr;
    const Edit edit = zeditConnection(id, value, thirdParty, generic, binding->ZsuperUserTunesConnection());
    // A refusal ends the edit here too, and modified() runs only for a change, because of the
    // short circuit.
    if (edit != Edit::notMine)
        return edit == Edit::changed && modified();
    if (ZupdateSheetField(*this, id, value, C_fileFields))
        return modified();
    switch ((int) id)
    {
    case C_propControlList:
    {
        const int index = (int) value;
        // The value is an index into parameterList. With fewer than two targets nothing is
        // removed, so the last target cannot be deleted through the list.
        if (parameterList.size() < 2 || index < 0 || index >= parameterList.size())
            return false;
        // The index was checked above, so a failure here means that the binding does not list
        // targets or the entry is null; message 63 tells the user.
        if (!ZremoveDSPParameter(parameterList[index]))
            return zwarn(63);
        // The removed target may have been the first one, from which the cached definition is
        // taken, so the cache is read again from the target that is first now.
        ZupdateDSPParameterCache();
        return modified();
    }
    case C_propDisplayUnit:
    {
        bool changed = false;
        const juce::String unit = value.toString();
        if (thirdParty != nullptr)
        {
            // The raw value stays as it is; only its text is built again by the target. The member
            // is written this->value because the parameter of the same name hides it.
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
        // The unit is appended to the text just built: "3.5" with unit "dB" becomes "3.5dB".
        // Without showUnit the unit is stored in the target but not in the text.
        if (showUnit)
            this->value.ZsetText(this->value.ZgetText() + unit);
        return modified();
    }
    case C_propDescription:
        if (!binding->ZgenericProtocol())
            return false;
        controlDescription = value.toString();
        return modified();
    case C_propLuaObjectName:
        // generic is set only for a binding with a generic protocol, hence the null test beside
        // the kind. Key 0 is the object name that the sheet reads.
        if (!binding->ZluaDriverObject() || generic == nullptr || !generic->ZreplaceKeyAttr(0, value.toString()))
            return false;
        return modified();
    default:
        return false;
    }
}

ZBaseObject::ZEditRecord ZControlBaseComponent::ZdescribeEdit(ZorvanPropertyID id,
                                                             std::vector<ZKeptField>& rows) const
{
    // Asks the base class first and the field table only if it has no answer, the same order in
    // which an edit is applied. The rows are filled in by whichever layer knows the property.
    const auto below = ZExpandableComponent::ZdescribeEdit(id, rows);
    return below != ZEditRecord::None ? below : ZdescribeSheetEdit(*this, id, rows, C_fileFields);
}

// ---- action value of keys and buttons ----

void ZControlBaseComponent::zaddActionValueProperty(ZPropertyDataList& list, bool readOnly)
{
    const juce::StringArray& names = ZgetParameterStringList();
    const juce::String text = ZgetDSPDisplayStirngFromDisplayRawValue(targetValue);
    // Without names of its own the parameter is a plain number or text, and the action value is
    // typed. With names the user picks one, and zeditActionValue looks the chosen name up again.
    if (names.isEmpty())
    {
        zadd(list, C_propActionText, readOnly, text);
        return;
    }
    // The ids have to match the names by position. Without a definition the shared empty array is
    // passed, and an edit of the option is then refused for want of an id.
    list.ZsetPropertyOptions((ZorvanPropertyID) C_propActionOption, names,
                             targets.definition != nullptr ? targets.definition->choiceItemIDs
                                                                 : C_emptyValueArray);
    zadd(list, C_propActionOption, readOnly, text);
}

// Turns the edited text back into a raw targetValue, by number or by name according to the
// property, and returns true only if it differs from the present one.
bool ZControlBaseComponent::zeditActionValue(int id, const juce::var& value)
{
    int raw = 0;
    if (id == C_propActionText)
    {
        const juce::String text = value.toString();
        if (!ZUtility::ZisDoubleNumberString(text))
            return false;
        // This is the conversion with the max and min check, unlike the one used for the range,
        // since an action value has to fit the range that is in force.
        raw = ZconvertDisplayDoubleToDisplayRawValue(ZNumberText::ZparseDouble(text));
    }
    else
    {
        const int position = ZgetParameterStringList().indexOf(value.toString());
        const juce::Array<int>& ids =
            targets.definition != nullptr ? targets.definition->choiceItemIDs : C_emptyValueArray;
        // The name may be unknown, giving -1, or lie beyond the ids, and an id below 1 has no raw
        // value. Each of these refuses the edit.
        if (position < 0 || position >= ids.size() || ids[position] < 1)
            return false;
        // The ids count from 1 and raw values from 0: picking the second name with ids {1, 3, 4}
        // finds id 3 and stores raw value 2.
        raw = ids[position] - 1;
    }
    if (raw == targetValue)
        return false;
    targetValue = raw;
    ZpropagateParentModifiedState(true);
    return true;
}
