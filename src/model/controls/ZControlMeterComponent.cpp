/*
 * Stores a segmented meter's settings, moves them between memory, file and property sheet, and
 * computes how many segments a value lights. One table, c_meterFields, drives cloning, loading,
 * saving, sheet entries and edits, so a setting added there takes part in all of them. Each of
 * these methods calls the control base first and then works through the table. DEF_NAME stays
 * outside the table and is handled by hand: it supplies the meter type when METER_TYPE gives none,
 * and is written back for device targets.
 */
#include "model/controls/ZControlMeterComponent.h"

#include "core/ZFieldTable.h"
#include "objects/ZFieldLevel.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "model/controls/ZControlSheetEdit.h"

namespace
{
using Meter = ZControlMeterComponent;

// Every row is on the sheet; a type or label edit that changes nothing is refused.
const ZField<Meter> c_meterFields[] = {
    Zfield<&Meter::numLED>("NUM_LED", ZWhen::NotFallback, Meter::C_defaultSegments)
        .Zsheet(Meter::C_propNumLED, ZSheet::Arranging),
    Zfield<&Meter::meterType>("METER_TYPE", ZWhen::NotFallback, Meter::C_typeNone)
        .Zsheet(Meter::C_propMeterType, ZSheet::Arranging)
        .ZrefusingUnchanged(),
    Zfield<&Meter::ledColor>("LED_COLOR", ZWhen::Set)
        .Zsheet(Meter::C_propLedColor, ZSheet::Arranging)
        .ZthenOnRows(ZdefaultColourAsEmpty<Meter, &Meter::ledColor>),
    Zfield<&Meter::ledOffColor>("LED_OFF_COLOR", ZWhen::Set)
        .Zsheet(Meter::C_propLedOffColor, ZSheet::Arranging)
        .ZthenOnRows(ZdefaultColourAsEmpty<Meter, &Meter::ledOffColor>),
    Zfield<&Meter::maxLabel>("MAX_LABEL", ZWhen::Set)
        .Zsheet(Meter::C_propMaxLabel, ZSheet::Arranging)
        .ZrefusingUnchanged(),
    Zfield<&Meter::minLabel>("MIN_LABEL", ZWhen::Set)
        .Zsheet(Meter::C_propMinLabel, ZSheet::Arranging)
        .ZrefusingUnchanged(),
};

const char* const C_defNameTag = "DEF_NAME";

// DEF_NAME texts that give a meter type, in the order compared.
const struct
{
    // Names are compared whole, so "VerticalMeter" does not match "VerticalPeakMeter" and the
    // order does not change the result.
    const char* name;
    int type;
} c_definitionNames[] = {{"VerticalPeakMeter", ZControlMeterComponent::C_typeVerticalPeak},
                         {"VerticalMeter", ZControlMeterComponent::C_typeVertical},
                         {"HorizontalPeakMeter", ZControlMeterComponent::C_typeHorizontalPeak},
                         {"HorizontalMeter", ZControlMeterComponent::C_typeHorizontal}};
} // namespace

ZControlMeterComponent::ZControlMeterComponent() = default;

ZControlMeterComponent::~ZControlMeterComponent() = default;

void ZControlMeterComponent::ZobjectInitialize()
{
    numLED = C_defaultSegments;
    ledColor.clear();
    ledOffColor.clear();
    // A new meter starts as vertical, while the table's fallback for METER_TYPE is C_typeNone. The
    // difference lets ZloadXMLAttribute tell that a type is still to be found from DEF_NAME.
    meterType = C_typeVertical;
    maxLabel.clear();
    minLabel.clear();
    ZControlBaseComponent::ZobjectInitialize();
    zsetOnline(false);
    width = 50;
    height = 100;
}

void ZControlMeterComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZControlBaseComponent::ZobjectClone(target, asNewObject);
    // The cast gives null for a target of another class. The base's part has been cloned by then,
    // and only the meter's own rows are left out.
    auto* copy = dynamic_cast<ZControlMeterComponent*>(target);
    if (copy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlMeterComponent::ZobjectClone: Invalid object type!");
        return;
    }
    // DEF_NAME (varconsoleMeterType) is not in the table: a copy keeps its own.
    ZcopyFields(*copy, *this, c_meterFields);
}

bool ZControlMeterComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;
    ZloadFields(*this, *element, c_meterFields);
    varconsoleMeterType = ZXMLAttributes::ZreadText(*element, C_defNameTag);
    // Only the upper end is held here: NUM_LED 40 becomes 32. A number below 1 stays as loaded,
    // and ZcountLitSegments counts it as 16.
    if (numLED > C_maxSegments)
        numLED = C_maxSegments;
    // This must run after the table is loaded, since a type from METER_TYPE takes precedence over
    // the name. With no type and DEF_NAME "HorizontalMeter" the meter becomes type 2; an unknown
    // name leaves it at C_typeNone.
    if (meterType == C_typeNone && varconsoleMeterType.isNotEmpty())
        for (const auto& entry : c_definitionNames)
            if (varconsoleMeterType == entry.name)
            {
                meterType = entry.type;
                break;
            }
    return true;
}

bool ZControlMeterComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZControlBaseComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) ||
        !ZsaveFields(*this, stream, c_meterFields))
        return false;
    // The text goes out as it was loaded, because an edit of the type on the sheet does not touch
    // it.
    if (deviceTarget && varconsoleMeterType.isNotEmpty())
        return ZXMLAttributes::Zwrite(stream, C_defNameTag, varconsoleMeterType);
    return true;
}

int ZControlMeterComponent::ZcountLitSegments(int segments, int value, int minimum, int maximum)
{
    const juce::int64 n = segments < 1 ? C_defaultSegments : segments;
    // An empty or inverted range returns here, which also keeps the division below from having a
    // zero divisor.
    if (maximum <= minimum)
        return 0;
    // Multiplying before dividing keeps the fraction until the end, and the result is cut towards
    // zero. With 16 segments over 0..100, value 50 gives 800 / 100 = 8, 99 gives 15, and only 100
    // lights all 16. Value 120 gives 19 and is held to 16; -10 gives -1 and is held to 0. Even the
    // extreme int arguments keep the product below 2^63.
    const juce::int64 lit = n * ((juce::int64) value - minimum) / ((juce::int64) maximum - minimum);
    return (int) juce::jlimit<juce::int64>(0, n, lit);
}

ZBaseObject::ZEditRecord ZControlMeterComponent::ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const
{
    const auto below = ZControlBaseComponent::ZdescribeEdit(id, rows);
    // The table is asked only when the base describes no record for this id, the same order in
    // which ZupdatePropertyAttributes offers the edit.
    return below != ZEditRecord::None ? below : ZdescribeSheetEdit(*this, id, rows, c_meterFields);
}

bool ZControlMeterComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZControlBaseComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
    ZloadSheetFields(*this, list, editing, dragAndDrop, c_meterFields);
    return true;
}

bool ZControlMeterComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZControlBaseComponent::ZupdatePropertyAttributes(id, value))
        return true;
    if (!ZupdateSheetField(*this, id, value, c_meterFields))
        return false;
    // Reached only when a row has taken the value, so a refused edit, such as a label that stays
    // the same, does not mark the parent modified.
    ZpropagateParentModifiedState(true);
    return true;
}
