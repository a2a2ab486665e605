// Conversions between a control's display raw value, display number, device value and text.
#include "model/controls/ZControlValue.h"

#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZProtocolParameter.h"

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
    // NaN fails both comparisons below and would reach the cast, whose result is undefined for it.
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined.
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

// Outside 1 to 4 decimals a raw value counts as a whole number: 1234 with 2 decimals is 12.34,
// with 5 decimals it stays 1234.
bool zhasDecimalScale(int decimals)
{
    return decimals >= 1 && decimals <= 4;
}

double zdecimalScaled(int raw, int decimals)
{
    return zhasDecimalScale(decimals) ? (double) raw / zpow10(decimals) : (double) raw;
}

// x in raw units of a kind with e decimals, half-up rounded.
int zscaledRaw(double x, int decimals)
{
    // With 1 decimal, 0.25 becomes 2.5 and is rounded up to raw 3.
    return ZControlValue::ZroundHalfUp(zhasDecimalScale(decimals) ? x * zpow10(decimals) : x);
}

// low + (value - from) * (toHigh - toLow) / (fromHigh - fromLow) in 64 bits, product first,
// truncating; an empty source range gives the lower end of the target range.
int zscale(juce::int64 value, juce::int64 fromLow, juce::int64 fromHigh, juce::int64 toLow, juce::int64 toHigh)
{
    // The value is not held to the source range: mapping 0..100 to 0..255, 50 gives 127 (127.5
    // cut) and 150 gives 382.
    const juce::int64 span = fromHigh - fromLow;
    if (span == 0)
        return zclampToInt(toLow);
    // Dividing before multiplying would lose the fraction: 50 / 100 is already 0 in integers.
    return zclampToInt(toLow + (toHigh - toLow) * (value - fromLow) / span);
}

// The maximum comes before the minimum in these four helpers, while zscale takes the lower end
// first.
int zthirdPartyToDevice(const ZDSP3rdPartyParameterID& p, int raw, int maximum, int minimum)
{
    return zscale(raw, minimum, maximum, p.dspMin, p.dspMax);
}

// Both directions truncate, so a round trip can lose a unit: raw 50 of 0..100 becomes device 127
// of 0..255, and 127 comes back as 49.
int zthirdPartyFromDevice(const ZDSP3rdPartyParameterID& p, int value, int maximum, int minimum)
{
    return zscale(value, p.dspMin, p.dspMax, minimum, maximum);
}

int zgenericToDevice(const ZProtocolParameter& p, int raw, int maximum, int minimum)
{
    // An entry in the parameter's own lookup wins over the linear scaling, which serves only the
    // values without one.
    int mapped = 0;
    if (p.ZlookupDeviceValue(raw, mapped))
        return mapped;
    return zscale(raw, minimum, maximum, p.ZgetDSPMin(), p.ZgetDSPMax());
}

int zgenericFromDevice(const ZProtocolParameter& p, int value, int maximum, int minimum)
{
    int mapped = 0;
    if (p.ZlookupRawValue(value, mapped))
        return mapped;
    return zscale(value, p.ZgetDSPMin(), p.ZgetDSPMax(), minimum, maximum);
}

// The dynamic display name of a raw or device value, or empty.
juce::String zdynamicName(const ZControlScale& s, int v)
{
    // The value is used directly as an index, so negative values and values past the list give an
    // empty string. Callers take empty as "no name" and show the number instead, which also covers
    // an empty entry in the list.
    if (s.names != nullptr && v >= 0 && v < s.names->size())
        return (*s.names)[v];
    return {};
}
} // namespace

// Ties go towards plus infinity: 2.5 gives 3 and -2.5 gives -2. ZroundAway would give -3 for the
// latter.
int ZControlValue::ZroundHalfUp(double value)
{
    return zclampToInt(std::floor(value + 0.5));
}

double ZControlValue::ZroundAway(double value, int decimals)
{
    if (decimals <= 0)
        return value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5);
    const double scale = zpow10(decimals);
    // With 1 decimal, -0.25 is scaled to -2.5, moved to -3 and divided back to -0.3. Negative
    // values need ceil so that ties mirror the positive side.
    return value < 0 ? std::ceil(value * scale - 0.5) / scale : std::floor(value * scale + 0.5) / scale;
}

void ZControlValue::Zreset()
{
    raw = 0;
    display = rounded = 0.0;
    text.clear();
    device = juce::var(-1);
}

// ---- conversions ----

void ZControlValue::ZgetEffectiveRange(const ZControlScale& s, int& low, int& high, int& step)
{
    if (auto* definition = s.definition)
    {
        // The overlap of the two ranges is used: a control of 0..100 on a definition of 10..50
        // works in 10..50.
        low = juce::jmax(s.minimum, definition->minValue);
        high = juce::jmin(s.maximum, definition->maxValue);
        // The unset step is the largest int, so the "smaller than" test alone would let it through
        // as a real step. A step finer than the definition's is raised to the definition's.
        step =
            (s.step == ZControlScale::C_notSetStep || s.step < definition->stepValue) ? definition->stepValue : s.step;
        return;
    }
    // Here the step may still be C_notSetStep; a caller has to test for it, as Zsnap does on its
    // own path.
    low = s.minimum;
    high = s.maximum;
    step = s.step;
}

int ZControlValue::Zsnap(const ZControlScale& s, int r)
{
    if (s.definition != nullptr)
    {
        int low, high, step;
        ZgetEffectiveRange(s, low, high, step);
        // Snapping goes down, counted from low: with low 0 and step 5, 13 becomes 10. The ends are
        // left alone so that a high that is no multiple of the step can still be reached. The step
        // test avoids a remainder by zero, and the 64-bit subtraction avoids overflow on wide
        // ranges.
        if (step >= 1 && low < r && r < high)
            return r - (int) (((juce::int64) r - low) % step);
        return r;
    }
    // Without any description the value is returned as it came, whatever step the control has.
    const bool kindCache = s.thirdParty != nullptr || s.generic != nullptr;
    if (kindCache && s.step != ZControlScale::C_notSetStep && s.step >= 1 && s.minimum < r && r < s.maximum)
        return r - (int) (((juce::int64) r - s.minimum) % s.step);
    return r;
}

juce::String ZControlValue::ZtextOfDevice(const ZControlScale& s, int v)
{
    if (auto* definition = s.definition)
    {
        // A dynamic name replaces number and unit together.
        if (const auto name = zdynamicName(s, v); name.isNotEmpty())
            return name;
        return definition->ZconvertRawValueToDisplayString(v) + definition->unit;
    }
    if (auto* p = s.thirdParty)
    {
        // A device value is first taken back to the display raw scale, since the decimals describe
        // that scale.
        const int f = zthirdPartyFromDevice(*p, v, s.maximum, s.minimum);
        // Only this format with 1 to 3 decimals prints a fraction, such as raw 1234 with 2
        // decimals as 12.34; in the other cases the raw integer is printed undivided.
        if (p->valueFormat == Z3RDPARTY_VALUE_DECIMAL_TEXT && p->numOfDecimal >= 1 && p->numOfDecimal <= 3)
        {
            char out[64];
            const char* format = p->numOfDecimal == 1 ? "%.1f" : (p->numOfDecimal == 2 ? "%.2f" : "%.3f");
            std::snprintf(out, sizeof(out), format, (double) f / zpow10(p->numOfDecimal));
            return juce::String(out);
        }
        return juce::String(f);
    }
    if (auto* p = s.generic)
        return p->ZconvertDSPRawToUIString(s.maximum, s.minimum, v);
    return {};
}

juce::String ZControlValue::ZtextOfRaw(const ZControlScale& s, int r)
{
    // With a definition, raw and device values are the same number, so this branch matches the one
    // in ZtextOfDevice. The other kinds skip the device scaling because r is already on the
    // display scale.
    if (auto* definition = s.definition)
    {
        if (const auto name = zdynamicName(s, r); name.isNotEmpty())
            return name;
        return definition->ZconvertRawValueToDisplayString(r) + definition->unit;
    }
    if (auto* p = s.thirdParty)
        return ZDSP3rdPartyParameterID::ZconvertUIRawToUIString(p->numOfDecimal, r);
    if (auto* p = s.generic)
        return p->ZconvertUIRawToUIString(r);
    return {};
}

bool ZControlValue::ZdeviceOfDisplay(const ZControlScale& s, double x, int& v)
{
    if (auto* definition = s.definition)
    {
        int low, high, step;
        ZgetEffectiveRange(s, low, high, step);
        // The definition's precision is the power of ten between display and device: 1.5 with
        // precision 2 is 150.
        const int n = ZroundHalfUp(x * zpow10(definition->precision));
        // v is left untouched on a refusal. This is the only branch that checks a range; the two
        // below scale whatever number they get.
        if (n < low || n > high)
            return false;
        v = n;
        return true;
    }
    if (auto* p = s.generic)
    {
        v = zgenericToDevice(*p, zscaledRaw(x, p->ZgetNumOfDecimal()), s.maximum, s.minimum);
        return true;
    }
    if (auto* p = s.thirdParty)
    {
        v = zthirdPartyToDevice(*p, zscaledRaw(x, p->numOfDecimal), s.maximum, s.minimum);
        return true;
    }
    return false;
}

// r is written before the range check, so after a false result it may hold the rejected value;
// without a description it is not written at all.
bool ZControlValue::ZrawOfDisplay(const ZControlScale& s, double x, bool checkRange, int& r)
{
    int low = s.minimum, high = s.maximum;
    if (auto* definition = s.definition)
    {
        int step;
        // The definition narrows the limits used by the final check; the other kinds are checked
        // against the control's own range.
        ZgetEffectiveRange(s, low, high, step);
        r = ZroundHalfUp(x * zpow10(definition->precision));
    }
    else if (auto* p = s.thirdParty)
        r = zscaledRaw(x, p->numOfDecimal);
    else if (auto* g = s.generic)
        r = g->ZconvertUIDoubleToUIRaw(x);
    else
        return false;
    return !checkRange || (low <= r && r <= high);
}

double ZControlValue::ZdisplayOfRaw(const ZControlScale& s, int r)
{
    // Two different counts apply: precision places the decimal point and displayDecimals rounds
    // the result. Raw 1234 with precision 3 and 2 display decimals is 1.234, returned as 1.23.
    if (auto* definition = s.definition)
        return ZroundAway((double) r / zpow10(definition->precision), definition->displayDecimals);
    if (auto* p = s.thirdParty)
        return zdecimalScaled(r, p->numOfDecimal);
    if (auto* p = s.generic)
        return zdecimalScaled(r, p->ZgetNumOfDecimal());
    return 0.0;
}

// For third-party and generic targets the device value passes through the raw scale, so the result
// moves in whole raw units and carries the truncation of zscale.
bool ZControlValue::ZdisplayOfDevice(const ZControlScale& s, int v, double& x)
{
    if (auto* definition = s.definition)
        x = ZroundAway((double) v / zpow10(definition->precision), definition->displayDecimals);
    else if (auto* p = s.thirdParty)
        x = zdecimalScaled(zthirdPartyFromDevice(*p, v, s.maximum, s.minimum), p->numOfDecimal);
    else if (auto* g = s.generic)
        x = zdecimalScaled(zgenericFromDevice(*g, v, s.maximum, s.minimum), g->ZgetNumOfDecimal());
    else
        return false;
    return true;
}

int ZControlValue::ZdeviceMax(const ZControlScale& s)
{
    // The definition's full range is returned here, not the part narrowed by the control that
    // ZgetEffectiveRange gives.
    if (s.definition != nullptr)
        return s.definition->maxValue;
    if (s.thirdParty != nullptr)
        return s.thirdParty->dspMax;
    if (s.generic != nullptr)
        return s.generic->ZgetDSPMax();
    return s.maximum;
}

int ZControlValue::ZdeviceMin(const ZControlScale& s)
{
    if (s.definition != nullptr)
        return s.definition->minValue;
    if (s.thirdParty != nullptr)
        return s.thirdParty->dspMin;
    if (s.generic != nullptr)
        return s.generic->ZgetDSPMin();
    return s.minimum;
}

juce::String ZControlValue::Zunit(const ZControlScale& s)
{
    if (s.definition != nullptr)
        return s.definition->unit;
    if (s.thirdParty != nullptr)
        return s.thirdParty->displayUnit;
    if (s.generic != nullptr)
        return s.generic->ZgetDisplayUnit();
    return {};
}

// ---- remap ----

juce::String ZControlValue::ZformatFixed(double value, int decimals)
{
    // Panels show at most a few decimals; a count from a file is held to what a double carries.
    const int places = juce::jlimit(0, 17, decimals);
    // The largest double has 309 digits before the point; with a sign, the point and 17 decimals
    // that is 328 characters, which fits.
    char out[400];
    std::snprintf(out, sizeof(out), "%.*f", places, value);
    return juce::String(out);
}

juce::String ZControlValue::ZremapText(const ZControlRemap& remap, int low, int high, int v, bool showUnit)
{
    // The ends are widened to 64 bits because high - low can overflow an int.
    const juce::int64 dmax = high;
    const juce::int64 dmin = low;
    // Device 51 of 0..255 on a remap of 0..10 gives 10 * 51 / 255 = 2. Equal ends are caught first
    // because they would divide by zero.
    const double y =
        dmax == dmin ? remap.minimum
                     : (remap.maximum - remap.minimum) * (double) ((juce::int64) v - dmin) / (double) (dmax - dmin) +
                           remap.minimum;
    juce::String out = ZformatFixed(y, remap.decimals);
    if (showUnit)
    {
        if (out.isNotEmpty())
            out += remap.unit;
        else
            out = remap.unit;
    }
    return out;
}

// This is the inverse of the mapping in ZremapText: 2 on a remap of 0..10 gives device 51 of
// 0..255. x is not held to the remap range, so 12 gives 306.
int ZControlValue::ZremapToDevice(const ZControlRemap& remap, int low, int high, double x)
{
    if (remap.maximum == remap.minimum)
        return low;
    return zclampToInt((x - remap.minimum) * (double) ((juce::int64) high - low) / (remap.maximum - remap.minimum) +
                       (double) low);
}

// ---- refreshes ----

void ZControlValue::zappendUnit(const ZControlScale& s)
{
    if (s.showUnit)
        text += Zunit(s);
}

// The device form is not written here; ZrefreshFromRaw has set it before it calls this.
bool ZControlValue::ZrefreshFromDevice(const ZControlScale& s, int v)
{
    if (auto* definition = s.definition)
    {
        raw = v;
        // display keeps the full precision, while rounded holds what the display decimals leave of
        // it.
        display = (double) v / zpow10(definition->precision);
        rounded = ZroundAway(display, definition->displayDecimals);
        text = definition->ZconvertRawValueToDisplayString(v);
    }
    else if (auto* p = s.thirdParty)
    {
        raw = zthirdPartyFromDevice(*p, v, s.maximum, s.minimum);
        display = rounded = zdecimalScaled(raw, p->numOfDecimal);
        text = ZDSP3rdPartyParameterID::ZconvertUIRawToUIString(p->numOfDecimal, raw);
    }
    else if (auto* g = s.generic)
    {
        raw = zgenericFromDevice(*g, v, s.maximum, s.minimum);
        display = rounded = zdecimalScaled(raw, g->ZgetNumOfDecimal());
        text = g->ZconvertUIRawToUIString(raw);
    }
    else
        return false;
    zappendUnit(s);
    return true;
}

void ZControlValue::ZrefreshFromRaw(const ZControlScale& s, int r)
{
    raw = r;
    // For this kind the device value is the raw value itself. Without a definition the numbers and
    // text keep their former contents.
    if (s.moduleKind)
    {
        device = r;
        if (s.definition != nullptr)
            ZrefreshFromDevice(s, r);
        // Returning here also keeps the unit from being added twice, since ZrefreshFromDevice has
        // already added it.
        return;
    }
    // Numbers and text are made from r and not from the new device value, because the way back
    // through the device scale could land one unit lower.
    if (auto* p = s.thirdParty)
    {
        device = zthirdPartyToDevice(*p, r, s.maximum, s.minimum);
        display = rounded = zdecimalScaled(r, p->numOfDecimal);
        text = ZDSP3rdPartyParameterID::ZconvertUIRawToUIString(p->numOfDecimal, r);
    }
    else if (auto* g = s.generic)
    {
        device = zgenericToDevice(*g, r, s.maximum, s.minimum);
        display = rounded = zdecimalScaled(r, g->ZgetNumOfDecimal());
        text = g->ZconvertUIRawToUIString(r);
    }
    else
    {
        // With no description only raw and device change.
        device = r;
        return;
    }
    zappendUnit(s);
}

void ZControlValue::ZstartFromDefault(const ZControlScale& s)
{
    auto* definition = s.definition;
    if (definition == nullptr)
        return;
    // The default is kept in its own type, so a text default stays text in the device form while
    // raw and the number made from it become 0.
    device = definition->defaultValue;
    raw = definition->defaultValue.isString() ? 0 : (int) definition->defaultValue;
    display = (double) raw / zpow10(definition->precision);
    rounded = definition->ZconvertDSPtoDoubleDisplayValueWithCorrectDecimal(raw);
    text = definition->ZconvertRawValueToDisplayString(raw);
    if (s.showUnit)
        text += definition->unit;
}

void ZControlValue::ZsetTextValue(const ZControlScale& s, const juce::String& value)
{
    raw = 0;
    // The device form holds the bare text; the unit is added only to the shown text.
    device = value;
    display = rounded = 0.0;
    text = value;
    zappendUnit(s);
}
