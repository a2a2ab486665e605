// Conversions between display raw values, display numbers and device values, per target kind.
#include "ZControlTestSupport.h"

#include "definitions/generic/ZGenericValueTable.h"

using namespace zcontrol;

namespace
{
// Builds a dial bound to a third-party target whose device range, dspMin to dspMax, is separate
// from the dial's display range, minimum to maximum. The initial parameter has to be created
// before the device range is set, because that range is written through the cache pointer.
std::unique_ptr<ZControlDialComponent> thirdPartyDial(int dspMin, int dspMax, int minimum, int maximum)
{
    auto dial = makeDial();
    dial->minValue = minimum;
    dial->maxValue = maximum;
    dial->ZcreateInitial3rdPartyControlParameter();
    dial->ZgetThirdPartyCache()->dspMin = dspMin;
    dial->ZgetThirdPartyCache()->dspMax = dspMax;
    return dial;
}
} // namespace

TEST(ZControlConversionTest, DefinitionBackedTargets)
{
    auto dial = makeDial();
    dial->minValue = -1000;
    dial->maxValue = 1000;
    ASSERT_TRUE(dial->ZaddDSPParameter(gainParameter(0)));
    ASSERT_NE(dial->ZgetDefinitionCache(), nullptr);
    int low, high, step;
    dial->ZgetEffectiveRange(low, high, step);
    // The upper end comes from the bound definition: 200 is taken although the dial itself allows
    // 1000. The step of 5 is not set on the dial here either.
    EXPECT_EQ(juce::Array<int>({low, high, step}), juce::Array<int>({-1000, 200, 5}));
    // Seeds a value that no accepted conversion below produces, so a refused input shows itself by
    // 17 coming back.
    setRaw(*dial, 17);
    struct Case
    {
        double display;
        int raw;
    };
    // One decimal means a factor of 10, with rounding before the range check. -12.34 becomes
    // -123.4 and then -123, -0.25 becomes -2.5 and then -2, and 20.04 becomes 200.4, which rounds
    // back into the range. 20.06 rounds to 201 and -120.0 gives -1200; both lie outside -1000 to
    // 200, so the current raw value is returned instead.
    const Case cases[] = {{-12.34, -123}, {-120.0, 17}, {-0.25, -2}, {20.0, 200}, {20.04, 200}, {20.06, 17}};
    for (const auto& c : cases)
        EXPECT_EQ(dial->ZconvertDisplayDoubleToDisplayRawValue(c.display), c.raw) << c.display;
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(-120.0), -1200);
    // Steps are counted up from the minimum and the rest is dropped: -123 lies 877 above -1000,
    // which holds 175 whole steps of 5, so the result is -1000 + 875 = -125.
    EXPECT_EQ(dial->ZsnapDisplayRawValue(-123), -125);
    EXPECT_EQ(dial->ZsnapDisplayRawValue(-1000), -1000);
    EXPECT_EQ(dial->ZsnapDisplayRawValue(-1003), -1003) << "beyond the range nothing is snapped (no clamping)";
    EXPECT_DOUBLE_EQ(dial->ZconvertDisplayRawValueToDisplayDouble(-25), -2.5);
    EXPECT_DOUBLE_EQ(dial->ZconvertDSPtoDoubleDisplayValue(-125), -12.5);
    EXPECT_EQ(dial->ZgetDSPDisplayStringFromDSPValue(-125), "-12.5dB");
    EXPECT_EQ(dial->ZgetDSPDisplayStirngFromDisplayRawValue(5), "0.5dB");
    // The device value is stored only inside the range.
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDSPRawValue(-3.0), -30);
    // -3000 is below the range, so the device value stored by the previous call comes back. The
    // two expectations depend on their order.
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDSPRawValue(-300.0), -30);
    EXPECT_EQ(dial->ZgetDSPMaxValue(), 200);
    EXPECT_EQ(dial->ZgetDSPDeviceType(), ZORVAN_DSP_TYPE_TOLMAR);
    // Dynamic display names replace the text of the values they name.
    dial->hasDynamicNames = true;
    dial->dynamicDisplayNames = juce::StringArray({"Zero", "", "Two"});
    // The device value is the index into the names. An empty name at that index falls back to the
    // formatted number, as value 1 shows.
    EXPECT_EQ(dial->ZgetDSPDisplayStringFromDSPValue(2), "Two");
    EXPECT_EQ(dial->ZgetDSPDisplayStringFromDSPValue(1), "0.1dB");
}

TEST(ZControlConversionTest, ThirdPartyTargets)
{
    auto dial = thirdPartyDial(0, 255, 0, 100);
    // 50 of 100 is 127.5 on the 0 to 255 device scale, and the fraction is dropped. Going back,
    // 128 is about 50.2 on the display scale and comes out as a whole 50.
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDSPRawValue(50.0), 127);
    EXPECT_DOUBLE_EQ(dial->ZconvertDSPtoDoubleDisplayValue(128), 50.0);
    dial->ZsetDataValueMode(0);
    dial->ZupdateNetworkDSPValue(50);
    EXPECT_EQ(dial->ZgetValue().ZgetDevice(), juce::var(127));
    juce::var fromDevice(128);
    dial->zupdateObjectDSPValue(fromDevice);
    EXPECT_EQ(dial->ZgetValue().ZgetRaw(), 50);

    auto& p = *dial->ZgetThirdPartyCache();
    p.valueFormat = Z3RDPARTY_VALUE_DECIMAL_TEXT;
    p.numOfDecimal = 4;
    p.dspMin = 0;
    p.dspMax = 100;
    // With four decimals the number is shown unscaled, while three divide it by 1000. The reverse
    // direction multiplies by the same 1000, so 0.05 becomes 50.
    EXPECT_EQ(dial->ZgetDSPDisplayStringFromDSPValue(57), "57");
    p.numOfDecimal = 3;
    EXPECT_EQ(dial->ZgetDSPDisplayStringFromDSPValue(57), "0.057");
    EXPECT_DOUBLE_EQ(dial->ZconvertDisplayRawValueToDisplayDouble(57), 0.057);
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDisplayRawValue(0.05), 50);

    // Empty ranges on either side give the lower end, never a division by zero.
    auto empty = thirdPartyDial(7, 7, 3, 3);
    EXPECT_EQ(empty->ZconvertDisplayDoubleToDSPRawValue(3.0), 7);
    EXPECT_DOUBLE_EQ(empty->ZconvertDSPtoDoubleDisplayValue(9), 3.0);
    // A step of 0 from a file snaps nothing.
    empty->minValue = 0;
    empty->maxValue = 100;
    empty->stepValue = 0;
    EXPECT_EQ(empty->ZsnapDisplayRawValue(51), 51);
    empty->stepValue = 10;
    // 57 goes down to 50 although 60 is nearer, because the part beyond a whole step is dropped.
    EXPECT_EQ(empty->ZsnapDisplayRawValue(57), 50);
}

TEST(ZControlConversionTest, GenericTargetsUseTheirValueTableBothWays)
{
    auto table = ZInputText::ZparseXMLText("<VALUE_TABLE TABLE_ID=\"1\"><ENTRY DSP=\"100\" UI=\"1\" DS=\"On\"/>"
                                           "<ENTRY DSP=\"0\" UI=\"0\" DS=\"Off\"/></VALUE_TABLE>");
    ASSERT_NE(table, nullptr);
    ZGenericValueTable values;
    values.ZloadXML(table.get());
    auto dial = makeDial();
    dial->minValue = 0;
    dial->maxValue = 10;
    ASSERT_FALSE(dial->ZcreateInitialGenericControlParameter()) << "only a definition makes the result true";
    // The cache is filled in spite of the false result. The cast is unchecked and relies on the
    // call above having bound the dial to a generic target.
    auto* p = static_cast<ZDSPGenericParameterID*>(dial->ZgetGenericCache());
    ASSERT_NE(p, nullptr);
    p->dspMin = 0;
    p->dspMax = 1000;
    // The target borrows the table by pointer. The table is declared before the dial, so it is
    // destroyed after it.
    p->valueTable = &values;
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDSPRawValue(1.0), 100);
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDSPRawValue(5.0), 500) << "values outside the table are scaled";
    EXPECT_DOUBLE_EQ(dial->ZconvertDSPtoDoubleDisplayValue(100), 1.0);
    // Without a table the decimals decide the raw value: 0.5 with one decimal is 5.
    p->valueTable = nullptr;
    p->numOfDecimal = 1;
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDisplayRawValue(0.5), 5);
    EXPECT_DOUBLE_EQ(dial->ZconvertDisplayRawValueToDisplayDouble(5), 0.5);
    EXPECT_EQ(dial->ZgetDSPMaxValue(), 1000);
}

TEST(ZControlConversionTest, NothingBound)
{
    auto dial = makeDial();
    setRaw(*dial, 9);
    EXPECT_DOUBLE_EQ(dial->ZconvertDisplayRawValueToDisplayDouble(5), 0.0);
    // With no target there is no scale to convert by, so the seeded raw value is returned
    // unchanged.
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDisplayRawValue(5.0), 9);
    EXPECT_EQ(dial->ZgetDSPMaxValue(), ZControlBaseComponent::C_notSetMax);
    EXPECT_TRUE(dial->ZgetParameterStringList().isEmpty());
    EXPECT_EQ(dial->ZgetDSPDisplayStringFromDSPValue(1), "");
    auto raruzoviru = makeDial();
    raruzoviru->ZsetControlType(Z_CONTROL_TYPE_RARUZOVIRU);
    raruzoviru->ZaddDSPParameter(std::make_unique<ZDSPRaruzoviruParameterID>());
    EXPECT_EQ(raruzoviru->ZgetDSPDeviceType(), ZORVAN_DSP_TYPE_NONE);
}

TEST(ZControlConversionTest, DialRemapShowsAndTakesValuesInItsOwnRange)
{
    // Display and device ranges are equal, which leaves the remap as the one scaling that can
    // change a number.
    auto dial = thirdPartyDial(0, 1000, 0, 1000);
    dial->ctlRemap = true;
    dial->ctlRemapMin = 0.0;
    dial->ctlRemapMax = 100.0;
    dial->ctlRemapDecimals = 1;
    dial->ctlRemapUnit = "%";
    // 250 of 1000 is a quarter, which is 25 on the 0 to 100 remap range, printed with one decimal
    // and the remap's own unit.
    EXPECT_EQ(dial->ZgetDSPDisplayStringFromDSPValue(250), "25.0%");
    dial->showUnit = false;
    EXPECT_EQ(dial->ZgetDSPDisplayStringFromDSPValue(250), "25.0");
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDisplayRawValue(50.0), 500);
    EXPECT_EQ(dial->ZconvertDisplayDoubleToDSPRawValue(50.0), 500);
    // The argument is read on the remap range here: 50 of 100 is half of the 0 to 1000 range,
    // hence 500.
    EXPECT_DOUBLE_EQ(dial->ZconvertDisplayRawValueToDisplayDouble(50), 500.0);
    setDevice(*dial, 1000);
    EXPECT_EQ(dial->ZgetDisplayString(), "100.0");

    // Empty ranges and a negative decimal count from a file never fault.
    dial->ctlRemapMax = dial->ctlRemapMin;
    // With equal remap ends there is no proportion to take, so the lower device end is used.
    EXPECT_EQ(dial->ZremapToDevice(42.0), 0);
    dial->ctlRemapDecimals = -3;
    EXPECT_EQ(dial->ZgetDSPDisplayStringFromDSPValue(250), "0");
    auto flat = thirdPartyDial(5, 5, 0, 10);
    flat->ctlRemap = true;
    flat->ctlRemapMax = 1.0;
    flat->showUnit = false;
    EXPECT_EQ(flat->ZgetDSPDisplayStringFromDSPValue(5), "0");
    // 1e300 in fixed notation has 301 digits before the point, so the text must be able to grow
    // past a small fixed buffer.
    EXPECT_EQ(ZControlDialComponent::ZformatFixed(1e300, 2).length() > 300, true);
}
