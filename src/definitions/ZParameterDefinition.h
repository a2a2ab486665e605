#pragma once
// Definitions of module parameters: range, step, display, value map and flags.
#include "definitions/ZObjectDefinition.h"

#include "core/ZUtility.h"

#include <unordered_map>

class ZParameterDefinition : public ZObjectDefinition
{
public:
    ZParameterDefinition();

    // The text a user sees for a raw value (no unit).
    juce::String ZconvertRawValueToDisplayString(int raw) const;
    // raw / 10^precision rounded half away from zero to the definition's display decimals.
    double ZconvertDSPtoDoubleDisplayValueWithCorrectDecimal(int raw) const;
    // The same with an explicit precision and number of decimals.
    static double ZconvertDSPtoDoubleDisplayValueWithCorrectDecimal(short precision, int decimals, int raw);
    // The text of a raw value in the value map, or null.
    const juce::String* ZgetValueMapText(int raw) const;

    ZorvanValueDataType valueType = Z_VALUE_DATA_TYPE_INTEGER;
    juce::var defaultValue{0};
    int maxValue = 1;
    int minValue = 0;
    int stepValue = 1;
    bool hasValueMap = false;
    juce::uint8 modType = 0;
    juce::String unit;
    juce::uint16 precision = 0;
    bool noRead = false;
    juce::String displayFormat;
    int displayDecimals = 0;
    juce::StringArray choiceTexts;
    juce::Array<int> choiceItemIDs;
    std::unordered_map<int, juce::String> valueMap;
    bool nonCurrentValue = false;
    bool noPreset = false;
    int duplicatePolicy = 0;

    static constexpr int C_numStringMapNames = 257;
    static const juce::String C_stringMapName[C_numStringMapNames];
    static const juce::String C_policyString[6];

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};

// A parameter of a DSP or Audio Weaver module.
class ZDSPParameterDefinition : public ZParameterDefinition
{
public:
    int miniControlType = 0;
    bool micPreParam = false;
    bool hwLogicOutParam = false;
    bool usbCtlParam = false;
    bool limit = false;
    bool thirdToggle = false;
    bool thirdInc = false;
    juce::uint8 thirdType = 0;
    juce::uint8 thirdStringType = 0;

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};

// A parameter of a control-logic block.
class ZCTLParameterDefinition : public ZParameterDefinition
{
};
