#include "definitions/ZParameterDefinition.h"

#include <cmath>

#define Z_STR10(d)                                                                                                     \
    "STR_" #d "0", "STR_" #d "1", "STR_" #d "2", "STR_" #d "3", "STR_" #d "4", "STR_" #d "5", "STR_" #d "6",           \
        "STR_" #d "7", "STR_" #d "8", "STR_" #d "9"
const juce::String ZParameterDefinition::C_stringMapName[C_numStringMapNames] = {
    "STR_0",     "STR_1",     "STR_2",     "STR_3",     "STR_4",     "STR_5",     "STR_6",     "STR_7",     "STR_8",
    "STR_9",     Z_STR10(1),  Z_STR10(2),  Z_STR10(3),  Z_STR10(4),  Z_STR10(5),  Z_STR10(6),  Z_STR10(7),  Z_STR10(8),
    Z_STR10(9),  Z_STR10(10), Z_STR10(11), Z_STR10(12), Z_STR10(13), Z_STR10(14), Z_STR10(15), Z_STR10(16), Z_STR10(17),
    Z_STR10(18), Z_STR10(19), Z_STR10(20), Z_STR10(21), Z_STR10(22), Z_STR10(23), Z_STR10(24), "STR_250",   "STR_251",
    "STR_252",   "STR_253",   "STR_254",   "STR_255",   "STR_256"};
#undef Z_STR10

const juce::String ZParameterDefinition::C_policyString[6] = {"NONE", "MODULE",    "CHANNEL",
                                                              "AUX",  "AUX_CHNL0", "CHANNEL_AUX"};

namespace
{
// "STR_v" with v from 0 to 256; -1 otherwise.
int parseStringMapName(const juce::String& name)
{
    if (!name.startsWith("STR_"))
        return -1;
    const int v = ZDefinitionText::ZparsePlainIndex(name, 4, name.length());
    return v <= 256 ? v : -1;
}

double roundHalfAwayFromZero(double value)
{
    return value >= 0.0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
}
} // namespace

ZParameterDefinition::ZParameterDefinition()
{
    allowNoID = true;
}

int ZParameterDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZObjectDefinition::zloadDefinition(element, a);
    valueType = (ZorvanValueDataType) a.Znumber("VT");
    const auto defaultText = a.Ztext("DEFAULT");
    if ((int) valueType >= 0 && (int) valueType <= 4)
        ZUtility::ZconvertStringToVarDataValue(defaultValue, valueType, defaultText);
    else
        defaultValue = 0;
    maxValue = a.Znumber("D_MAX", 1);
    minValue = a.Znumber("D_MIN", 0);
    stepValue = a.Znumber("D_STEP", 1);
    unit = a.Ztext("UNIT");
    precision = (juce::uint16) a.Znumber("PRECISION");
    noRead = a.Zflag("NOREAD");
    hasValueMap = a.Zflag("MAP_STR");
    modType = (juce::uint8) a.Znumber("MODTYPE");
    nonCurrentValue = a.Zflag("NON_CURRENT_VALUE_PARAM");
    noPreset = a.Zflag("NO_PRESET");

    if (hasValueMap)
    {
        // One pass over the attributes picks up the STR_v texts.
        const juce::String* texts[C_numStringMapNames] = {};
        for (int i = 0; i < a.Zsize(); ++i)
        {
            const int v = parseStringMapName(a.ZnameAt(i));
            if (v >= 0)
                texts[v] = &a.ZvalueAt(i);
        }
        for (int v = 0; v < C_numStringMapNames; ++v)
        {
            if (texts[v] != nullptr && texts[v]->isNotEmpty() && valueMap.count(v) == 0)
                valueMap.emplace(v, *texts[v]);
            if (minValue <= v && v <= maxValue)
            {
                choiceTexts.add(texts[v] != nullptr ? *texts[v] : juce::String());
                choiceItemIDs.add(v + 1);
            }
        }
    }
    else if (stepValue > 0 && minValue >= 0 && precision == 0 && maxValue >= minValue &&
             ((juce::int64) maxValue - minValue) / stepValue < 20)
    {
        for (juce::int64 g = minValue; g <= maxValue; g += stepValue)
        {
            choiceTexts.add(juce::String(g));
            choiceItemIDs.add((int) g + 1);
        }
    }

    const auto policy = a.Ztext("DUPLICATE_POLICY");
    duplicatePolicy = 0;
    for (int i = 1; i <= 5; ++i)
        if (policy == C_policyString[i])
        {
            duplicatePolicy = i;
            break;
        }

    if (displayFormat.isEmpty())
    {
        const int p = precision;
        const double s = (double) stepValue;
        int decimals = 0;
        double power = 1.0;
        for (int i = 0; i <= p; ++i, power *= 10.0)
            if (power > s)
            {
                decimals = p - i + 1;
                break;
            }
        decimals = juce::jmin(decimals, p);
        if (decimals >= 1 && decimals <= 3)
        {
            displayFormat = "%." + juce::String(decimals) + "f";
            displayDecimals = decimals;
        }
        else
        {
            displayFormat = "%.0f";
            displayDecimals = 0;
        }
    }
    return id;
}

const juce::String* ZParameterDefinition::ZgetValueMapText(int raw) const
{
    if (!hasValueMap || raw < 0 || raw > 256)
        return nullptr;
    auto it = valueMap.find(raw);
    return it == valueMap.end() ? nullptr : &it->second;
}

juce::String ZParameterDefinition::ZconvertRawValueToDisplayString(int raw) const
{
    if (auto* text = ZgetValueMapText(raw))
        return *text;
    if (displayFormat.isEmpty())
        return {};
    const double value = (double) raw / std::pow(10.0, (double) precision);
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), displayFormat.toRawUTF8(), value);
    return juce::String(buffer);
}

double ZParameterDefinition::ZconvertDSPtoDoubleDisplayValueWithCorrectDecimal(int raw) const
{
    return ZconvertDSPtoDoubleDisplayValueWithCorrectDecimal((short) precision, displayDecimals, raw);
}

double ZParameterDefinition::ZconvertDSPtoDoubleDisplayValueWithCorrectDecimal(short precision, int decimals, int raw)
{
    const double value = (double) raw / std::pow(10.0, (double) (juce::uint16) precision);
    if (decimals <= 0)
        return roundHalfAwayFromZero(value);
    const double factor = std::pow(10.0, (double) decimals);
    return roundHalfAwayFromZero(value * factor) / factor;
}

int ZDSPParameterDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZParameterDefinition::zloadDefinition(element, a);
    micPreParam = a.Zflag("MIC_PRE_PARAM");
    hwLogicOutParam = a.Zflag("HW_LOGIC_OUT_PARAM");
    usbCtlParam = a.Zflag("USB_CTL_PARAM");
    limit = a.Zflag("LIMIT");
    const auto mini = a.Ztext("MINI_CONTROL_TYPE");
    miniControlType = mini == "MINI_CONTROL_DIAL"          ? 1
                      : mini == "MINI_CONTROL_BUTTON"      ? 2
                      : mini == "MINI_CONTROL_DIAL_BUTTON" ? 3
                                                           : 0;
    thirdType = (juce::uint8) a.Znumber("THIRD_TYPE");
    thirdStringType = (juce::uint8) a.Znumber("THIRD_STRING_TYPE");
    thirdToggle = a.Zflag("THIRD_TOGGLE");
    thirdInc = a.Zflag("THIRD_INC");
    return id;
}
