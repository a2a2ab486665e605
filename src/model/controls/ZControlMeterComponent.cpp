#include "model/controls/ZControlMeterComponent.h"

#include "core/ZFieldTable.h"
#include "objects/ZFieldLevel.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "model/controls/ZControlSheetEdit.h"

namespace
{
// Every row is on the sheet; its edits are checked by hand (ZupdatePropertyAttributes).
const ZField<ZControlMeterComponent> c_meterFields[] = {
    Zfield<&ZControlMeterComponent::numLED>("NUM_LED", ZWhen::NotFallback, ZControlMeterComponent::C_defaultSegments)
        .Zsheet(ZControlMeterComponent::C_propNumLED, ZSheet::Arranging),
    Zfield<&ZControlMeterComponent::meterType>("METER_TYPE", ZWhen::NotFallback, ZControlMeterComponent::C_typeNone)
        .Zsheet(ZControlMeterComponent::C_propMeterType, ZSheet::Arranging),
    Zfield<&ZControlMeterComponent::ledColor>("LED_COLOR", ZWhen::Set)
        .Zsheet(ZControlMeterComponent::C_propLedColor, ZSheet::Arranging),
    Zfield<&ZControlMeterComponent::ledOffColor>("LED_OFF_COLOR", ZWhen::Set)
        .Zsheet(ZControlMeterComponent::C_propLedOffColor, ZSheet::Arranging),
    Zfield<&ZControlMeterComponent::maxLabel>("MAX_LABEL", ZWhen::Set)
        .Zsheet(ZControlMeterComponent::C_propMaxLabel, ZSheet::Arranging),
    Zfield<&ZControlMeterComponent::minLabel>("MIN_LABEL", ZWhen::Set)
        .Zsheet(ZControlMeterComponent::C_propMinLabel, ZSheet::Arranging),
};

const char* const C_defNameTag = "DEF_NAME";

// DEF_NAME texts that give a meter type, in the order compared.
const struct
{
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
    if (numLED > C_maxSegments)
        numLED = C_maxSegments;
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
    if (deviceTarget && varconsoleMeterType.isNotEmpty())
        return ZXMLAttributes::Zwrite(stream, C_defNameTag, varconsoleMeterType);
    return true;
}

int ZControlMeterComponent::ZcountLitSegments(int segments, int value, int minimum, int maximum)
{
    const juce::int64 n = segments < 1 ? C_defaultSegments : segments;
    if (maximum <= minimum)
        return 0;
    const juce::int64 lit = n * ((juce::int64) value - minimum) / ((juce::int64) maximum - minimum);
    return (int) juce::jlimit<juce::int64>(0, n, lit);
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
    const ZControlSheetEdit edit{*this, value};
    switch ((int) id)
    {
    case C_propNumLED:
        numLED = (int) value;
        return edit.accepted();
    case C_propLedColor:
        return edit.colour(ledColor, false);
    case C_propLedOffColor:
        return edit.colour(ledOffColor, false);
    case C_propMeterType:
        if ((int) value == meterType)
            return false;
        meterType = (int) value;
        return edit.accepted();
    case C_propMaxLabel:
        return edit.text(maxLabel);
    case C_propMinLabel:
        return edit.text(minLabel);
    default:
        return false;
    }
}
