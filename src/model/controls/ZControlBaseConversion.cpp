// Conversions between a control's display raw value, display number and device value.
#include "model/controls/ZControlBaseComponent.h"

#include "definitions/ZGenericValueTable.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"

#include <cmath>
#include <limits>

namespace
{
double zpow10(int n)
{
    return std::pow(10.0, (double) n);
}

// A double as a 32-bit integer, held at the limits (NaN gives 0).
int zclampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return (int) value;
}

int zclampToInt(juce::int64 value)
{
    return (int) juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

// round(x) = floor(x + 0.5).
int zroundHalfUp(double value)
{
    return zclampToInt(std::floor(value + 0.5));
}

// Half away from zero to d decimals.
double zroundAway(double value, int decimals)
{
    if (decimals <= 0)
        return value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5);
    const double scale = zpow10(decimals);
    return value < 0 ? std::ceil(value * scale - 0.5) / scale : std::floor(value * scale + 0.5) / scale;
}

bool zhasDecimalScale(int decimals)
{
    return decimals >= 1 && decimals <= 4;
}

double zdecimalScaled(int raw, int decimals)
{
    return zhasDecimalScale(decimals) ? (double) raw / zpow10(decimals) : (double) raw;
}

// low + (value - from) * (toHigh - toLow) / (fromHigh - fromLow) in 64 bits, product first,
// truncating; an empty source range gives the lower end of the target range.
int zscale(juce::int64 value, juce::int64 fromLow, juce::int64 fromHigh, juce::int64 toLow, juce::int64 toHigh)
{
    const juce::int64 span = fromHigh - fromLow;
    if (span == 0)
        return zclampToInt(toLow);
    return zclampToInt(toLow + (toHigh - toLow) * (value - fromLow) / span);
}

int zthirdPartyToDevice(const ZDSP3rdPartyParameterID& p, int raw, int maximum, int minimum)
{
    return zscale(raw, minimum, maximum, p.dspMin, p.dspMax);
}

int zthirdPartyFromDevice(const ZDSP3rdPartyParameterID& p, int value, int maximum, int minimum)
{
    return zscale(value, p.dspMin, p.dspMax, minimum, maximum);
}

int zgenericToDevice(const ZDSPGenericParameterID& p, int raw, int maximum, int minimum)
{
    int mapped = 0;
    if (p.valueTable != nullptr && p.valueTable->ZlookupDSPRaw(raw, mapped))
        return mapped;
    return zscale(raw, minimum, maximum, p.dspMin, p.dspMax);
}

int zgenericFromDevice(const ZDSPGenericParameterID& p, int value, int maximum, int minimum)
{
    int mapped = 0;
    if (p.valueTable != nullptr && p.valueTable->ZlookupUIRaw(value, mapped))
        return mapped;
    return zscale(value, p.dspMin, p.dspMax, minimum, maximum);
}
} // namespace

const juce::String& ZControlBaseComponent::ZgetDisplayString()
{
    return displayString;
}

const juce::StringArray& ZControlBaseComponent::ZgetParameterStringList()
{
    return parameterDefinitionCache != nullptr ? parameterDefinitionCache->choiceTexts : C_emptyStringArray;
}

juce::String ZControlBaseComponent::ZgetDSPDisplayStringFromDSPValue(int v)
{
    if (auto* definition = parameterDefinitionCache)
    {
        if (hasDynamicNames && v >= 0 && v < dynamicDisplayNames.size() && dynamicDisplayNames[v].isNotEmpty())
            return dynamicDisplayNames[v];
        return definition->ZconvertRawValueToDisplayString(v) + definition->unit;
    }
    if (zthirdPartyBound())
    {
        const auto& p = *thirdPartyParameterCache;
        const int f = zthirdPartyFromDevice(p, v, maxValue, minValue);
        if (p.valueFormat == Z3RDPARTY_VALUE_DECIMAL_TEXT && p.numOfDecimal >= 1 && p.numOfDecimal <= 3)
        {
            char text[64];
            const char* format = p.numOfDecimal == 1 ? "%.1f" : (p.numOfDecimal == 2 ? "%.2f" : "%.3f");
            std::snprintf(text, sizeof(text), format, (double) f / zpow10(p.numOfDecimal));
            return juce::String(text);
        }
        return juce::String(f);
    }
    if (zgenericBound())
        return genericParameterCache->ZconvertDSPRawToUIString(maxValue, minValue, v);
    return {};
}

juce::String ZControlBaseComponent::ZgetDSPDisplayStirngFromDisplayRawValue(int r)
{
    if (auto* definition = parameterDefinitionCache)
    {
        if (hasDynamicNames && r >= 0 && r < dynamicDisplayNames.size() && dynamicDisplayNames[r].isNotEmpty())
            return dynamicDisplayNames[r];
        return definition->ZconvertRawValueToDisplayString(r) + definition->unit;
    }
    if (zthirdPartyBound())
        return ZDSP3rdPartyParameterID::ZconvertUIRawToUIString(thirdPartyParameterCache->numOfDecimal, r);
    if (zgenericBound())
        return genericParameterCache->ZconvertUIRawToUIString(r);
    return {};
}

void ZControlBaseComponent::ZgetEffectiveRange(int& low, int& high, int& step) const
{
    if (auto* definition = parameterDefinitionCache)
    {
        low = juce::jmax(minValue, definition->minValue);
        high = juce::jmin(maxValue, definition->maxValue);
        step = (stepValue == C_notSetStep || stepValue < definition->stepValue) ? definition->stepValue : stepValue;
        return;
    }
    low = minValue;
    high = maxValue;
    step = stepValue;
}

int ZControlBaseComponent::ZconvertDisplayDoubleToDSPRawValue(double x)
{
    if (auto* definition = parameterDefinitionCache)
    {
        int low, high, step;
        ZgetEffectiveRange(low, high, step);
        const int n = zroundHalfUp(x * zpow10(definition->precision));
        if (low <= n && n <= high)
            dspValue = n;
    }
    else if (zgenericBound())
    {
        const int e = genericParameterCache->numOfDecimal;
        const int f = zroundHalfUp(zhasDecimalScale(e) ? x * zpow10(e) : x);
        dspValue = zgenericToDevice(*genericParameterCache, f, maxValue, minValue);
    }
    else if (zthirdPartyBound())
    {
        const int e = thirdPartyParameterCache->numOfDecimal;
        const int f = zroundHalfUp(zhasDecimalScale(e) ? x * zpow10(e) : x);
        dspValue = zthirdPartyToDevice(*thirdPartyParameterCache, f, maxValue, minValue);
    }
    return dspValue.isString() ? 0 : (int) dspValue;
}

int ZControlBaseComponent::ZconvertDisplayDoubleToDisplayRawValue(double x)
{
    if (auto* definition = parameterDefinitionCache)
    {
        int low, high, step;
        ZgetEffectiveRange(low, high, step);
        const int r = zroundHalfUp(x * zpow10(definition->precision));
        return low <= r && r <= high ? r : currentRawValue;
    }
    if (zthirdPartyBound())
    {
        const int e = thirdPartyParameterCache->numOfDecimal;
        const int r = zroundHalfUp(zhasDecimalScale(e) ? x * zpow10(e) : x);
        return minValue <= r && r <= maxValue ? r : currentRawValue;
    }
    if (zgenericBound())
    {
        const int r = genericParameterCache->ZconvertUIDoubleToUIRaw(x);
        return minValue <= r && r <= maxValue ? r : currentRawValue;
    }
    return currentRawValue;
}

int ZControlBaseComponent::ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(double x)
{
    if (auto* definition = parameterDefinitionCache)
        return zroundHalfUp(x * zpow10(definition->precision));
    if (zthirdPartyBound())
    {
        const int e = thirdPartyParameterCache->numOfDecimal;
        return zroundHalfUp(zhasDecimalScale(e) ? x * zpow10(e) : x);
    }
    if (zgenericBound())
        return genericParameterCache->ZconvertUIDoubleToUIRaw(x);
    return currentRawValue;
}

double ZControlBaseComponent::ZconvertDisplayRawValueToDisplayDouble(int r)
{
    if (auto* definition = parameterDefinitionCache)
        return zroundAway((double) r / zpow10(definition->precision), definition->displayDecimals);
    if (zthirdPartyBound())
        return zdecimalScaled(r, thirdPartyParameterCache->numOfDecimal);
    if (zgenericBound())
        return zdecimalScaled(r, genericParameterCache->numOfDecimal);
    return 0.0;
}

double ZControlBaseComponent::ZconvertDSPtoDoubleDisplayValue(int v)
{
    if (auto* definition = parameterDefinitionCache)
        return zroundAway((double) v / zpow10(definition->precision), definition->displayDecimals);
    if (zthirdPartyBound())
        return zdecimalScaled(zthirdPartyFromDevice(*thirdPartyParameterCache, v, maxValue, minValue),
                              thirdPartyParameterCache->numOfDecimal);
    if (zgenericBound())
        return zdecimalScaled(zgenericFromDevice(*genericParameterCache, v, maxValue, minValue),
                              genericParameterCache->numOfDecimal);
    return currentDisplayValue;
}

int ZControlBaseComponent::ZgetDSPMaxValue() const
{
    if (parameterDefinitionCache != nullptr)
        return parameterDefinitionCache->maxValue;
    if (zthirdPartyBound())
        return thirdPartyParameterCache->dspMax;
    if (zgenericBound())
        return genericParameterCache->dspMax;
    return maxValue;
}

int ZControlBaseComponent::ZgetDSPMinValue() const
{
    if (parameterDefinitionCache != nullptr)
        return parameterDefinitionCache->minValue;
    if (zthirdPartyBound())
        return thirdPartyParameterCache->dspMin;
    if (zgenericBound())
        return genericParameterCache->dspMin;
    return minValue;
}

int ZControlBaseComponent::ZgetDSPDeviceType() const
{
    if ((controlType == Z_CONTROL_TYPE_ZORVAN || controlType == Z_CONTROL_TYPE_RARUZOVIRU) && !parameterList.isEmpty())
        if (auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(parameterList.getFirst()))
            return maker->dspType;
    return ZORVAN_DSP_TYPE_NONE;
}

int ZControlBaseComponent::ZsnapDisplayRawValue(int r) const
{
    if (parameterDefinitionCache != nullptr)
    {
        int low, high, step;
        ZgetEffectiveRange(low, high, step);
        if (step >= 1 && low < r && r < high)
            return r - (int) (((juce::int64) r - low) % step);
        return r;
    }
    const bool kindCache = zthirdPartyBound() || zgenericBound();
    if (kindCache && stepValue != C_notSetStep && stepValue >= 1 && minValue < r && r < maxValue)
        return r - (int) (((juce::int64) r - minValue) % stepValue);
    return r;
}

juce::String ZControlBaseComponent::zgetUnit() const
{
    if (parameterDefinitionCache != nullptr)
        return parameterDefinitionCache->unit;
    if (zthirdPartyBound())
        return thirdPartyParameterCache->displayUnit;
    if (zgenericBound())
        return genericParameterCache->displayUnit;
    return {};
}

void ZControlBaseComponent::zrefreshFromDeviceValue(int v)
{
    if (auto* definition = parameterDefinitionCache)
    {
        currentRawValue = v;
        currentDisplayValue = (double) v / zpow10(definition->precision);
        currentDisplayValueRounded = zroundAway(currentDisplayValue, definition->displayDecimals);
        displayString = definition->ZconvertRawValueToDisplayString(v);
    }
    else if (zthirdPartyBound())
    {
        const int r = zthirdPartyFromDevice(*thirdPartyParameterCache, v, maxValue, minValue);
        currentRawValue = r;
        currentDisplayValue = currentDisplayValueRounded = zdecimalScaled(r, thirdPartyParameterCache->numOfDecimal);
        displayString = ZDSP3rdPartyParameterID::ZconvertUIRawToUIString(thirdPartyParameterCache->numOfDecimal, r);
    }
    else if (zgenericBound())
    {
        const int r = zgenericFromDevice(*genericParameterCache, v, maxValue, minValue);
        currentRawValue = r;
        currentDisplayValue = currentDisplayValueRounded = zdecimalScaled(r, genericParameterCache->numOfDecimal);
        displayString = genericParameterCache->ZconvertUIRawToUIString(r);
    }
    else
        return;
    if (showUnit)
        displayString += zgetUnit();
}

void ZControlBaseComponent::zrefreshFromDisplayRaw(int r)
{
    currentRawValue = r;
    if (controlType == Z_CONTROL_TYPE_ZORVAN || controlType == Z_CONTROL_TYPE_RARUZOVIRU)
    {
        dspValue = r;
        if (parameterDefinitionCache == nullptr)
            return;
        zrefreshFromDeviceValue(r);
        return;
    }
    if (zthirdPartyBound())
    {
        const auto& p = *thirdPartyParameterCache;
        dspValue = zthirdPartyToDevice(p, r, maxValue, minValue);
        currentDisplayValue = currentDisplayValueRounded = zdecimalScaled(r, p.numOfDecimal);
        displayString = ZDSP3rdPartyParameterID::ZconvertUIRawToUIString(p.numOfDecimal, r);
    }
    else if (zgenericBound())
    {
        const auto& p = *genericParameterCache;
        dspValue = zgenericToDevice(p, r, maxValue, minValue);
        currentDisplayValue = currentDisplayValueRounded = zdecimalScaled(r, p.numOfDecimal);
        displayString = p.ZconvertUIRawToUIString(r);
    }
    else
    {
        dspValue = r;
        return;
    }
    if (showUnit)
        displayString += zgetUnit();
}
