/*
 * Keeps a dial's settings through cloning, XML and the property sheet, and converts its values
 * while a remap is on. The field tables drive most of this: copying, loading, saving, the sheet's
 * rows and the record of an edit read the same rows, and the few cases a table can't express are
 * handled by hand after them. With the remap off, the conversions pass straight to the base class.
 * With it on, a number first becomes a device value in ZremapToDevice and then takes the base
 * class's own path. Remapped texts are formed in remapDisplayString, which the next such call
 * overwrites.
 */
#include "model/controls/ZControlDialComponent.h"

#include "core/ZFieldTable.h"
#include "objects/ZFieldLevel.h"
#include "core/ZLogger.h"
#include "core/ZNumberText.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "definitions/ZParameterDefinition.h"
#include "model/controls/ZControlSheetEdit.h"

#include <cmath>

namespace
{
using Dial = ZControlDialComponent;

bool notRadio(const Dial& d)
{
    return d.dialType != Dial::C_radioButtonType;
}

bool labelsShown(const Dial& d)
{
    return notRadio(d) && !d.ctlRemap;
}

// ZgenerateWebFiles writes the knob and rail colours for the same three types, so a type added
// here needs adding there too.
bool coloursShown(const Dial& d)
{
    return d.dialType == 9 || d.dialType == 10 || d.dialType == 11;
}

// On the sheet by the dial's type: the scale labels (not while remapped), the text-input flag
// (not for an option box) and the colours (types 9 to 11) for any type but the radio button, the
// option label for an option box not bound to a module, the radio label for a radio button. An
// edit that changes nothing is refused.
const ZField<Dial> c_dialFields[] = {
    Zfield<&Dial::dialType>("DIAL_TYPE", ZWhen::NotFallback, 0)
        .Zsheet(Dial::C_propDialType, ZSheet::Arranging)
        .ZrefusingUnchanged(),
    Zfield<&Dial::maxLabel>("MAX_LABEL", ZWhen::Set)
        .Zsheet(Dial::C_propMaxLabel, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen(labelsShown),
    Zfield<&Dial::minLabel>("MIN_LABEL", ZWhen::Set)
        .Zsheet(Dial::C_propMinLabel, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen(labelsShown),
    Zfield<&Dial::optionLabel>("OPTION_LABEL", ZWhen::Set)
        .Zsheet(Dial::C_propOptionLabel, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen([](const Dial& d)
                   { return d.dialType == Dial::C_optionBoxType && !d.ZgetBinding().ZmoduleTarget(); }),
    Zfield<&Dial::radioLabel>("RADIO_LABEL", ZWhen::Set)
        .Zsheet(Dial::C_propRadioLabel, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen([](const Dial& d) { return !notRadio(d); }),
    Zfield<&Dial::knobColorName>("KNOB_COLOR", ZWhen::Set)
        .Zsheet(Dial::C_propKnobColor, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen(coloursShown)
        .ZthenOnRows(ZdefaultColourAsEmpty<Dial, &Dial::knobColorName>),
    Zfield<&Dial::railColorName>("RAIL_COLOR", ZWhen::Set)
        .Zsheet(Dial::C_propRailColor, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen(coloursShown)
        .ZthenOnRows(ZdefaultColourAsEmpty<Dial, &Dial::railColorName>),
    Zfield<&Dial::noTextInput>("NO_TEXT_INPUT", ZWhen::Set)
        .Zsheet(Dial::C_propNoTextInput, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen([](const Dial& d) { return notRadio(d) && d.dialType != Dial::C_optionBoxType; }),
};

// The base entries a radio button (the display unit) or a remapped dial (the range) leaves off.
const ZField<Dial> c_dialHiddenEntries[] = {
    Zhidden<Dial>(Dial::C_propDisplayUnit).ZonlyWhen([](const Dial& d) { return !notRadio(d); }),
    Zhidden<Dial>(Dial::C_propMax).ZonlyWhen([](const Dial& d) { return d.ctlRemap; }),
    Zhidden<Dial>(Dial::C_propMin).ZonlyWhen([](const Dial& d) { return d.ctlRemap; }),
    Zhidden<Dial>(Dial::C_propStep).ZonlyWhen([](const Dial& d) { return d.ctlRemap; }),
};

// Written only while the remap is on; read always.
const ZField<ZControlDialComponent> c_remapFields[] = {
    Zfield<&ZControlDialComponent::ctlRemap>("CTL_REMAP", ZWhen::Set),
    Zfield<&ZControlDialComponent::ctlRemapMax>("CTL_REMAP_MAX", ZWhen::Always, 1),
    Zfield<&ZControlDialComponent::ctlRemapMin>("CTL_REMAP_MIN", ZWhen::Always, 0),
    Zfield<&ZControlDialComponent::ctlRemapDecimals>("CTL_REMAP_DEC", ZWhen::Always, 0),
    Zfield<&ZControlDialComponent::ctlRemapUnit>("CTL_REMAP_UNIT", ZWhen::Always),
};

// Copied by a clone, never written.
const ZField<ZControlDialComponent> c_cloneFields[] = {
    Zcopied<&ZControlDialComponent::remapDisplayString>(),
};

const char* const C_defNameTag = "DEF_NAME";

// DEF_NAME texts that give a dial type, in the order compared.
const struct
{
    const char* name;
    int type;
} c_definitionNames[] = {{"Dial", 1},       {"VerticalSlider", 2},  {"HorizontalSlider", 3}, {"TextDial", 4},
                         {"UpDownDial", 5}, {"UpDownScaleDial", 6}, {"OptionDial", 7}};

// Converting a NaN or an out-of-range double to int is undefined in C++, so those cases are
// settled before the cast: NaN gives 0 and 3e9 gives 2147483647. In between, the cast truncates
// toward zero, so -2.9 gives -2.
int zclampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return (int) -2147483648.0;
    return (int) value;
}
} // namespace

ZControlDialComponent::ZControlDialComponent() = default;

ZControlDialComponent::~ZControlDialComponent() = default;

void ZControlDialComponent::ZobjectInitialize()
{
    dialType = 2;
    maxLabel.clear();
    minLabel.clear();
    optionLabel.clear();
    radioLabel.clear();
    knobColorName.clear();
    railColorName.clear();
    ctlRemap = false;
    ctlRemapMax = ctlRemapMin = 0.0;
    ctlRemapDecimals = 0;
    ctlRemapUnit.clear();
    remapDisplayString.clear();
    noTextInput = false;
    // The base class is reset after the dial's own fields. The offline state and the 50 by 100
    // size follow it so that they stand whatever the base sets.
    ZControlBaseComponent::ZobjectInitialize();
    zsetOnline(false);
    width = 50;
    height = 100;
}

void ZControlDialComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    // The base part is copied before the target's type is tested, so a target that is no dial has
    // received that part by the time the error is logged.
    ZControlBaseComponent::ZobjectClone(target, asNewObject);
    auto* copy = dynamic_cast<ZControlDialComponent*>(target);
    if (copy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlDialComponent::ZobjectClone: Invalid object type!");
        return;
    }
    // DEF_NAME (varconsoleDialType) is not in the tables: a copy carries none.
    ZcopyFields(*copy, *this, c_dialFields);
    ZcopyFields(*copy, *this, c_remapFields);
    ZcopyFields(*copy, *this, c_cloneFields);
}

bool ZControlDialComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;
    ZloadFields(*this, *element, c_dialFields);
    ZloadFields(*this, *element, c_remapFields);
    varconsoleDialType = ZXMLAttributes::ZreadText(*element, C_defNameTag);
    // DEF_NAME decides the type only when the loaded type is 0; any other type wins over it. A
    // type of 0 with the name TextDial becomes 4. The match is exact, and a name outside the table
    // leaves the type at 0.
    if (dialType == 0 && varconsoleDialType.isNotEmpty())
        for (const auto& entry : c_definitionNames)
            if (varconsoleDialType == entry.name)
            {
                dialType = entry.type;
                break;
            }
    return true;
}

bool ZControlDialComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZControlBaseComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) ||
        !ZsaveFields(*this, stream, c_dialFields))
        return false;
    // The remap's numbers and unit are saved only while it is on, so switching it off and saving
    // drops them from the file.
    if (ctlRemap && !ZsaveFields(*this, stream, c_remapFields))
        return false;
    // DEF_NAME goes out only for a device target, with the text that was loaded, even if dialType
    // has been changed since.
    if (deviceTarget && varconsoleDialType.isNotEmpty())
        return ZXMLAttributes::Zwrite(stream, C_defNameTag, varconsoleDialType);
    return true;
}

// ---- remap ----

juce::String ZControlDialComponent::ZformatFixed(double value, int decimals)
{
    return ZControlValue::ZformatFixed(value, decimals);
}

ZControlRemap ZControlDialComponent::ZgetRemap() const
{
    return {ctlRemapMin, ctlRemapMax, ctlRemapDecimals, ctlRemapUnit};
}

// The returned reference is to the member itself. A caller that needs the text beyond the next
// call must copy it, because ZgetDisplayString and ZgetDSPDisplayStringFromDSPValue both come
// through here while the remap is on.
const juce::String& ZControlDialComponent::ZformRemapText(int v)
{
    remapDisplayString = ZControlValue::ZremapText(ZgetRemap(), ZgetDSPMinValue(), ZgetDSPMaxValue(), v, showUnit);
    return remapDisplayString;
}

// The inverse of the text direction: x is a number of the remap range. With a remap of 0 to 100
// over a device range of 0 to 1000, 25 gives 250.
int ZControlDialComponent::ZremapToDevice(double x) const
{
    return ZControlValue::ZremapToDevice(ZgetRemap(), ZgetDSPMinValue(), ZgetDSPMaxValue(), x);
}

const juce::String& ZControlDialComponent::ZgetDisplayString()
{
    if (!ctlRemap)
        return ZgetValue().ZgetText();
    return ZformRemapText(ZgetValue().ZgetDeviceInteger());
}

juce::String ZControlDialComponent::ZgetDSPDisplayStringFromDSPValue(int v)
{
    if (!ctlRemap)
        return ZControlBaseComponent::ZgetDSPDisplayStringFromDSPValue(v);
    return ZformRemapText(v);
}

int ZControlDialComponent::ZconvertDisplayDoubleToDSPRawValue(double x)
{
    if (!ctlRemap)
        return ZControlBaseComponent::ZconvertDisplayDoubleToDSPRawValue(x);
    // The number takes two steps: from the remap range to a device value, then to the display
    // number the base class expects. Handing x to the base directly would read it in the
    // parameter's own units. The two methods that follow work the same way and differ in the base
    // conversion they end with.
    return ZControlBaseComponent::ZconvertDisplayDoubleToDSPRawValue(
        ZControlBaseComponent::ZconvertDSPtoDoubleDisplayValue(ZremapToDevice(x)));
}

int ZControlDialComponent::ZconvertDisplayDoubleToDisplayRawValue(double x)
{
    if (!ctlRemap)
        return ZControlBaseComponent::ZconvertDisplayDoubleToDisplayRawValue(x);
    return ZControlBaseComponent::ZconvertDisplayDoubleToDisplayRawValue(
        ZControlBaseComponent::ZconvertDSPtoDoubleDisplayValue(ZremapToDevice(x)));
}

int ZControlDialComponent::ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(double x)
{
    if (!ctlRemap)
        return ZControlBaseComponent::ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(x);
    return ZControlBaseComponent::ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(
        ZControlBaseComponent::ZconvertDSPtoDoubleDisplayValue(ZremapToDevice(x)));
}

double ZControlDialComponent::ZconvertDisplayRawValueToDisplayDouble(int r)
{
    if (!ctlRemap)
        return ZControlBaseComponent::ZconvertDisplayRawValueToDisplayDouble(r);
    const double d = ZControlBaseComponent::ZconvertDSPtoDoubleDisplayValue(ZremapToDevice((double) r));
    // The base method takes an int, so the display number loses its fraction here, and zclampToInt
    // covers values an int can't hold.
    return ZControlBaseComponent::ZconvertDisplayRawValueToDisplayDouble(zclampToInt(d));
}

// ---- property sheet ----

void ZControlDialComponent::zbuildActionOptions(juce::StringArray& names, juce::Array<int>& ids,
                                                juce::Array<int>& values, int& low)
{
    int high, step;
    ZgetEffectiveRange(low, high, step);
    const auto& options = ZgetParameterStringList();
    if (options.isEmpty())
        return;
    // A negative low end switches to the definition's own option texts and IDs. The values array
    // stays empty then, so callers must test low before they read it.
    if (low < 0)
    {
        names = options;
        ids = ZgetDefinitionCache() != nullptr ? ZgetDefinitionCache()->choiceItemIDs : C_emptyValueArray;
        return;
    }
    if (high < low)
        return;
    // A step below 1 offers the lower end alone.
    const juce::int64 increment = juce::jmax(1, step);
    // Counted in 64 bits because high - low can exceed an int. The division rounds down: 0 to 10
    // in steps of 5 offers 10, 5 and 0, while steps of 3 offer 9, 6, 3 and 0, counted from the low
    // end.
    const juce::int64 count = step >= 1 ? ((juce::int64) high - low) / increment : 0;
    for (juce::int64 k = count; k >= 0; --k)
    {
        const int q = (int) (low + k * increment);
        names.add(ZControlBaseComponent::ZgetDSPDisplayStirngFromDisplayRawValue(q) + " (" + juce::String(q) + ")");
        // The ID is the value plus one, which keeps it above 0: value 0 has ID 1. Names, IDs and
        // values are filled together, so one position serves all three.
        ids.add(q + 1);
        values.add(q);
    }
}

ZBaseObject::ZEditRecord ZControlDialComponent::ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const
{
    const auto below = ZControlBaseComponent::ZdescribeEdit(id, rows);
    if (below != ZEditRecord::None)
        return below;
    switch ((int) id)
    {
    case C_propRemapUnit:
    case C_propRemapMax:
    case C_propRemapMin:
    case C_propRemapDecimals:
        // Editing one remap setting keeps the values of all the remap rows and of the formed text,
        // so the record doesn't depend on which of the four was changed. These IDs have no sheet
        // row in c_dialFields and need this case of their own.
        ZkeepRowValues(*this, rows, c_remapFields);
        ZkeepRowValues(*this, rows, c_cloneFields);
        return ZEditRecord::Rows;
    default:
        return ZdescribeSheetEdit(*this, id, rows, c_dialFields);
    }
}

bool ZControlDialComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZControlBaseComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
    ZloadSheetFields(*this, list, editing, dragAndDrop, c_dialFields);
    // Has to follow the base call, because the entries it hides are the base class's.
    ZloadSheetFields(*this, list, editing, dragAndDrop, c_dialHiddenEntries);
    // The radio button's action and the remapped range are shown as texts, by hand.
    const bool r = ZisSheetReadOnly(*this, ZSheet::Arranging, editing, dragAndDrop);
    // Read-only unless both flags are set, a test of its own beside the table's Arranging rule
    // used for r.
    const bool e = !(editing && dragAndDrop);
    auto add = [&list](int id, bool readOnly, const juce::var& value)
    { list.ZaddPropertyData((ZorvanPropertyID) id, readOnly, value); };
    if (!notRadio(*this))
    {
        juce::StringArray names;
        juce::Array<int> ids, values;
        int low = 0;
        zbuildActionOptions(names, ids, values, low);
        if (ZgetParameterStringList().isEmpty())
            add(C_propActionText, r, ZgetDSPDisplayStringFromDSPValue(targetValue));
        else
        {
            list.ZsetPropertyOptions((ZorvanPropertyID) C_propActionOption, names, ids);
            const juce::String base = ZControlBaseComponent::ZgetDSPDisplayStirngFromDisplayRawValue(targetValue);
            // The text must be built exactly as zbuildActionOptions builds its names, since an
            // edit is matched by text. A target of 5 reads as its display text followed by " (5)"
            // when low is 0 or more.
            add(C_propActionOption, r, low < 0 ? base : base + " (" + juce::String(targetValue) + ")");
        }
    }
    if (ctlRemap)
    {
        add(C_propRemapMax, e, ZformatFixed(ctlRemapMax, ctlRemapDecimals));
        add(C_propRemapMin, e, ZformatFixed(ctlRemapMin, ctlRemapDecimals));
        // Shown one above the stored count, and the edit takes the one off again: a stored 2
        // appears as 3, and entering 3 stores 2.
        add(C_propRemapDecimals, e, ctlRemapDecimals + 1);
        add(C_propRemapUnit, e, ctlRemapUnit);
    }
    return true;
}

bool ZControlDialComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    // The base class gets the first chance, then the table, and the switch handles what neither
    // took. An ID handled earlier doesn't reach the cases below.
    if (ZControlBaseComponent::ZupdatePropertyAttributes(id, value))
        return true;
    const ZControlSheetEdit edit{*this, value};
    if (ZupdateSheetField(*this, id, value, c_dialFields))
        return edit.accepted();
    switch ((int) id)
    {
    case C_propRemapUnit:
        return edit.text(ctlRemapUnit);
    case C_propRemapMax:
    {
        const double number = ZNumberText::ZparseDouble(value.toString());
        // The maximum must stay strictly above the minimum, and the negated test also refuses a
        // NaN. Order matters when moving a range: from 0 to 1, a minimum of 20 is refused until
        // the maximum has been raised above 20.
        if (number == ctlRemapMax || !(number > ctlRemapMin))
            return false;
        ctlRemapMax = number;
        return edit.accepted();
    }
    case C_propRemapMin:
    {
        const double number = ZNumberText::ZparseDouble(value.toString());
        if (number == ctlRemapMin || !(number < ctlRemapMax))
            return false;
        ctlRemapMin = number;
        return edit.accepted();
    }
    case C_propRemapDecimals:
        if ((int) value - 1 == ctlRemapDecimals)
            return false;
        ctlRemapDecimals = (int) value - 1;
        return edit.accepted();
    case C_propActionText:
    {
        const juce::String text = value.toString();
        if (!ZUtility::ZisDoubleNumberString(text))
            return false;
        // This calls the dial's own override, so with the remap on the typed number is read in the
        // remap range.
        const int raw = ZconvertDisplayDoubleToDisplayRawValue(ZNumberText::ZparseDouble(text));
        if (raw == targetValue)
            return false;
        targetValue = raw;
        return edit.accepted();
    }
    case C_propActionOption:
    {
        juce::StringArray names;
        juce::Array<int> ids, values;
        int low = 0;
        zbuildActionOptions(names, ids, values, low);
        if (names.isEmpty())
            return false;
        const juce::String text = value.toString();
        // The list is rebuilt and searched by text. Where two option texts are equal, the first
        // one is taken.
        const int position = names.indexOf(text);
        if (position < 0)
            return false;
        if (low < 0)
        {
            // The IDs may be fewer than the texts, for example when there is no definition to take
            // them from, hence the bounds test. An ID is the raw value plus one: ID 3 selects 2,
            // and an ID of 0 or less selects nothing.
            if (position >= ids.size() || ids[position] <= 0 || ids[position] - 1 == targetValue)
                return false;
            targetValue = ids[position] - 1;
            return edit.accepted();
        }
        targetValue = values[position];
        return edit.accepted();
    }
    default:
        return false;
    }
}
