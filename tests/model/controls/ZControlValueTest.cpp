// The value domain on its own: a value's forms converted against a scale of each description
// (definition, third-party, generic, none), without a control around it.
#include "ZControlTestSupport.h"

#include "model/controls/ZControlValue.h"

using namespace zcontrol;

namespace
{
// The scales hold pointers to the third and generic members of the same object, so a Scales must
// stay where it was built and outlive every conversion made with it.
struct Scales
{
    Scales()
    {
        third.dspMin = 0;
        third.dspMax = 255;
        generic.dspMin = 0;
        generic.dspMax = 1000;
        generic.numOfDecimal = 1;
        generic.displayUnit = "Hz";
        definition.definition = gainDefinition(1); // precision 1, up to 20.0 dB by 0.5, unit dB
        // This range is wider than the definition's own, which ends at 200. The difference shows
        // which limit a conversion uses: the device maximum is 200, while snapping lets raw 1000
        // through.
        definition.minimum = -1000;
        definition.maximum = 1000;
        // With no step of its own the scale falls back to the definition's, 5 in raw units, so
        // -123 snaps to -125.
        definition.step = ZControlScale::C_notSetStep;
        thirdParty.moduleKind = false;
        thirdParty.thirdParty = &third;
        // Raw 0 to 100 is stretched over device 0 to 255. Raw 50 gives 127.5, cut to 127, and
        // device 128 gives about 50.2, which comes back as raw 50.
        thirdParty.minimum = 0;
        thirdParty.maximum = 100;
        thirdParty.step = 10;
        genericKind.moduleKind = false;
        genericKind.generic = &generic;
        // Raw 0 to 10 covers device 0 to 1000, and the single decimal counts on the raw value: raw
        // 5 is device 500 but is shown as 0.5.
        genericKind.minimum = 0;
        genericKind.maximum = 10;
        genericKind.step = ZControlScale::C_notSetStep;
        none.moduleKind = false;
        none.minimum = 0;
        none.maximum = 100;
        none.step = 1;
    }
    ZDSP3rdPartyParameterID third;
    ZDSPGenericParameterID generic;
    ZControlScale definition, thirdParty, genericKind, none;
};
} // namespace

TEST(ZControlValueTest, ConversionsAndRefreshesPerDescription)
{
    Scales s;
    ASSERT_NE(s.definition.definition, nullptr);
    struct Case
    {
        const char* name;
        const ZControlScale& scale;
        int raw;          // refreshed from this raw value...
        juce::var device; // ...gives this device value
        int fromDevice;   // this device value...
        int rawBack;      // ...refreshes to this raw value (unchanged 7 without a description)
        double typed;     // this display number...
        bool inRange;     // ...is in range...
        // A typed number is scaled by the decimals and then rounded: -12.34 becomes -123.4 and
        // ends as -123. In the out-of-range rows this is the result of the unchecked call, such as
        // 25.0 giving 250.
        int typedRaw;     // ...as this raw value
        // The third-party row has step 10 and takes 57 down to 50, not up to the nearer 60.
        int snapFrom, snapTo;
        int deviceMax;
    };
    const Case cases[] = {
        {"definition", s.definition, -125, -125, -125, -125, -12.34, true, -123, -123, -125, 200},
        {"definition out of range", s.definition, 200, 200, 150, 150, 25.0, false, 250, 1000, 1000, 200},
        {"third-party", s.thirdParty, 50, 127, 128, 50, 50.0, true, 50, 57, 50, 255},
        {"third-party out of range", s.thirdParty, 100, 255, 0, 0, 101.0, false, 101, 100, 100, 255},
        {"generic", s.genericKind, 5, 500, 500, 5, 0.5, true, 5, 5, 5, 1000},
        {"nothing described", s.none, 9, 9, 40, 7, 3.0, false, 0, 57, 57, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZControlValue value;
        value.ZrefreshFromRaw(c.scale, c.raw);
        EXPECT_EQ(value.ZgetRaw(), c.raw);
        EXPECT_EQ(value.ZgetDevice(), c.device);

        // A known raw value goes in first, so a refused refresh can be told from one that wrote
        // something: without a description the 7 must still be there.
        value.ZsetRaw(7);
        EXPECT_EQ(value.ZrefreshFromDevice(c.scale, c.fromDevice), c.scale.ZhasDescription());
        EXPECT_EQ(value.ZgetRaw(), c.rawBack);

        int raw = 0;
        EXPECT_EQ(ZControlValue::ZrawOfDisplay(c.scale, c.typed, true, raw), c.inRange);
        if (c.scale.ZhasDescription())
        {
            EXPECT_TRUE(ZControlValue::ZrawOfDisplay(c.scale, c.typed, false, raw)) << "unchecked takes any number";
            EXPECT_EQ(raw, c.typedRaw);
        }
        EXPECT_EQ(ZControlValue::Zsnap(c.scale, c.snapFrom), c.snapTo);
        EXPECT_EQ(ZControlValue::ZdeviceMax(c.scale), c.deviceMax);
    }
}

TEST(ZControlValueTest, NumbersTextsAndUnitsFollowTheScale)
{
    Scales s;
    ZControlValue value;
    value.ZrefreshFromRaw(s.definition, -125);
    EXPECT_DOUBLE_EQ(value.ZgetDisplay(), -12.5);
    EXPECT_EQ(value.ZgetText(), "-12.5dB");
    s.definition.showUnit = false;
    // The same value object is reused, so each refresh must replace the number and the text left
    // by the one before.
    value.ZrefreshFromDevice(s.definition, 35);
    EXPECT_EQ(value.ZgetText(), "3.5");
    EXPECT_EQ(ZControlValue::ZtextOfDevice(s.definition, 35), "3.5dB") << "a device value's text always has the unit";

    value.ZrefreshFromRaw(s.genericKind, 5);
    EXPECT_DOUBLE_EQ(value.ZgetDisplay(), 0.5);
    EXPECT_DOUBLE_EQ(value.ZgetRounded(), 0.5);
    EXPECT_TRUE(value.ZgetText().endsWith("Hz"));
    double shown = 0.0;
    // Device 1000 is first brought back to raw 10, and one decimal then makes it 1.0.
    ASSERT_TRUE(ZControlValue::ZdisplayOfDevice(s.genericKind, 1000, shown));
    EXPECT_DOUBLE_EQ(shown, 1.0);
    EXPECT_FALSE(ZControlValue::ZdisplayOfDevice(s.none, 1000, shown));
    EXPECT_DOUBLE_EQ(ZControlValue::ZdisplayOfRaw(s.none, 5), 0.0);

    // A text value: numbers 0, the text with the unit.
    value.ZsetTextValue(s.genericKind, "auto");
    EXPECT_EQ(value.ZgetRaw(), 0);
    EXPECT_EQ(value.ZgetDevice(), juce::var("auto"));
    EXPECT_EQ(value.ZgetDeviceInteger(), 0);
    EXPECT_EQ(value.ZgetText(), "autoHz");

    // A new value, and the definition's default.
    value.Zreset();
    // A reset value holds device -1, which keeps it apart from a text value, whose numbers are 0.
    EXPECT_EQ(value.ZgetDevice(), juce::var(-1));
    EXPECT_TRUE(value.ZgetText().isEmpty());
    s.definition.showUnit = true;
    value.ZstartFromDefault(s.definition);
    EXPECT_EQ(value.ZgetDevice(), s.definition.definition->defaultValue);
    EXPECT_TRUE(value.ZgetText().endsWith("dB"));
}

TEST(ZControlValueTest, RoundingRules)
{
    // Halves go towards positive infinity, so -2.5 gives -2 here, while ZroundAway below takes it
    // to -3.
    EXPECT_EQ(ZControlValue::ZroundHalfUp(-2.5), -2);
    EXPECT_EQ(ZControlValue::ZroundHalfUp(2.5), 3);
    EXPECT_EQ(ZControlValue::ZroundHalfUp(1e12), 2147483647) << "held to 32 bits";
    EXPECT_DOUBLE_EQ(ZControlValue::ZroundAway(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(ZControlValue::ZroundAway(2.5, 0), 3.0);
    // -1.25 is exact in binary, so this is a true half: scaled by 10 it is -12.5, which goes to
    // -13 and back to -1.3.
    EXPECT_DOUBLE_EQ(ZControlValue::ZroundAway(-1.25, 1), -1.3);
}

TEST(ZControlValueTest, RemapShowsAndTakesValuesInItsOwnRange)
{
    const ZControlRemap percent{0.0, 100.0, 1, "%"};
    struct Case
    {
        ZControlRemap remap;
        int low, high;
        int device;
        bool showUnit;
        const char* text;
        double typed;
        int toDevice;
    };
    // Both directions are linear. Device -300 lies 500 above -800 in a span of 1000, so it shows
    // the middle of -10 to 10, and typing 0.0 leads back to -300.
    const Case cases[] = {
        {percent, 0, 1000, 250, true, "25.0%", 50.0, 500},
        {percent, 0, 1000, 250, false, "25.0", 100.0, 1000},
        {{-10.0, 10.0, 2, "dB"}, -800, 200, -300, true, "0.00dB", 0.0, -300},
        {{-10.0, 10.0, 0, ""}, -800, 200, 200, true, "10", -10.0, -800},
        // Empty ranges: the remap minimum, the device minimum; a negative count as 0 decimals.
        {percent, 7, 7, 9, true, "0.0%", 50.0, 7},
        {{5.0, 5.0, -3, ""}, 0, 1000, 250, true, "5", 42.0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZControlValue::ZremapText(c.remap, c.low, c.high, c.device, c.showUnit), c.text);
        EXPECT_EQ(ZControlValue::ZremapToDevice(c.remap, c.low, c.high, c.typed), c.toDevice);
    }
    EXPECT_EQ(ZControlValue::ZformatFixed(1.0 / 3.0, 99), "0.33333333333333331") << "held to 17 decimals";
}
