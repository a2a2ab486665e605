#pragma once
// The value of a control in its forms (display raw integer, display number, that number rounded
// to the display decimals, device value, text) and every conversion between them, measured
// against a scale: the control's range and the description of its primary target.
#include <juce_core/juce_core.h>

class ZDSP3rdPartyParameterID;
class ZParameterDefinition;
class ZProtocolParameter;

// What a value is measured against. At most one description is used: the definition when set,
// otherwise the third-party or the generic parameter; with none every conversion falls back.
struct ZControlScale
{
    int minimum = 0;
    int maximum = 0;
    int step = 0;
    bool showUnit = true;
    bool moduleKind = true; // a maker or Raruzoviru target: device values are display raw values
    const ZParameterDefinition* definition = nullptr;
    const ZDSP3rdPartyParameterID* thirdParty = nullptr;
    const ZProtocolParameter* generic = nullptr;
    const juce::StringArray* names = nullptr; // dynamic display names by raw value, when on

    static constexpr int C_notSetStep = 2147483647;

    bool ZhasDescription() const { return definition != nullptr || thirdParty != nullptr || generic != nullptr; }
};

// A dial's control-logic remap: values shown and typed in [minimum, maximum] with a number of
// decimals and a unit, while the target keeps its own device range.
struct ZControlRemap
{
    double minimum = 0.0;
    double maximum = 0.0;
    int decimals = 0;
    juce::String unit;
};

class ZControlValue
{
public:
    // ---- the forms ----
    int ZgetRaw() const { return raw; }
    double ZgetDisplay() const { return display; }
    double ZgetRounded() const { return rounded; }
    const juce::var& ZgetDevice() const { return device; }
    const juce::String& ZgetText() const { return text; }
    // The device value as an integer; 0 for a text value.
    int ZgetDeviceInteger() const { return device.isString() ? 0 : (int) device; }

    // The value of a new control: raw 0, numbers 0, no text, device value -1.
    void Zreset();
    // One form set as given (a copy's device value, a device value kept, set-ups).
    void ZsetRaw(int r) { raw = r; }
    void ZsetDisplay(double d) { display = d; }
    void ZsetDevice(const juce::var& v) { device = v; }
    void ZsetText(const juce::String& t) { text = t; }

    // ---- refreshes ----
    // From a device value v: raw, numbers and text of the scale's description; false (nothing
    // changed) without one.
    bool ZrefreshFromDevice(const ZControlScale& scale, int v);
    // From a display raw value r: raw, device value and, with a description, numbers and text.
    void ZrefreshFromRaw(const ZControlScale& scale, int r);
    // From the definition's default (a new primary target).
    void ZstartFromDefault(const ZControlScale& scale);
    // A text value: raw and numbers 0, the text with the unit when shown.
    void ZsetTextValue(const ZControlScale& scale, const juce::String& value);

    // ---- conversions ----
    // The range the widget works in: the control's narrowed by the definition.
    static void ZgetEffectiveRange(const ZControlScale& scale, int& low, int& high, int& step);
    // r snapped to the step, strictly inside the range only.
    static int Zsnap(const ZControlScale& scale, int r);
    // The text of a device value (the definition's unit always appended) and of a raw value.
    static juce::String ZtextOfDevice(const ZControlScale& scale, int v);
    static juce::String ZtextOfRaw(const ZControlScale& scale, int r);
    // The device value of a display number; false when out of the definition's range or when
    // nothing describes the value.
    static bool ZdeviceOfDisplay(const ZControlScale& scale, double x, int& v);
    // The raw value of a display number; false when out of range (checked) or undescribed.
    static bool ZrawOfDisplay(const ZControlScale& scale, double x, bool checkRange, int& r);
    // The display number of a raw value (0.0 undescribed) and of a device value (false undescribed).
    static double ZdisplayOfRaw(const ZControlScale& scale, int r);
    static bool ZdisplayOfDevice(const ZControlScale& scale, int v, double& x);
    // The device range of the description, the control range otherwise.
    static int ZdeviceMax(const ZControlScale& scale);
    static int ZdeviceMin(const ZControlScale& scale);
    // The unit of the description, empty without one.
    static juce::String Zunit(const ZControlScale& scale);

    // ---- remap ----
    // The remapped text of a device value v of the device range [low, high], with the unit when
    // shown (the unit alone when the number text is empty); an empty device range shows the
    // remap minimum.
    static juce::String ZremapText(const ZControlRemap& remap, int low, int high, int v, bool showUnit);
    // A remapped number as a device value of [low, high] (truncated, held to 32 bits); an empty
    // remap range gives the device minimum.
    static int ZremapToDevice(const ZControlRemap& remap, int low, int high, double x);
    // "%.<decimals>f" of the value, the count held to 0-17.
    static juce::String ZformatFixed(double value, int decimals);

    // Half-up rounding, floor(x + 0.5), held to 32 bits.
    static int ZroundHalfUp(double x);
    // Half away from zero to d decimals.
    static double ZroundAway(double x, int decimals);

private:
    void zappendUnit(const ZControlScale& scale);

    int raw = 0;
    double display = 0.0;
    double rounded = 0.0;
    juce::var device{-1};
    juce::String text;
};
