// Response curves of the graph types: known values of each filter family, the FIR limits and
// floor, the limited sum, and an independent check against SciPy designs of the same filters.
#include "model/controls/ZResponseCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

namespace
{
// 2 pi / 48000 rounded to four digits. Multiplying a frequency by it gives the angle per sample,
// so 1000 Hz becomes 0.1309 rad.
constexpr double C_w48 = 0.0001309; // radians per sample of a hertz, sections at 48 kHz
constexpr double C_w96 = 6.545e-05; // crossovers at 96 kHz
constexpr double C_pi = 3.14159265358979323846;

// Sets the type and band count and leaves the other fields at the defaults of ZGraphCurveInput, so
// a test states just the values its check depends on. For the FIR types numBands selects the
// filter length instead of a number of bands.
ZGraphCurveInput inputOf(int type, int numBands = 1)
{
    ZGraphCurveInput input;
    input.graphType = type;
    input.numBands = numBands;
    return input;
}

// One drawn curve, magnitude in dB and phase in radians, with one element per grid point in both
// vectors.
struct Curve
{
    std::vector<double> magnitude, phase;
};

// Runs the full path a graph uses, from input to plotted arrays. The points argument is cast to
// size_t, so it must not be negative.
Curve curveOf(const ZGraphCurveInput& input, int points = 300)
{
    // One object serves the calls from all tests, so a curve that depended on what an earlier one
    // left behind could show up as a mismatch. The function is therefore not meant for concurrent
    // calls.
    static ZResponseCurves curves;
    // 99 is far outside the results the tests expect, so a point that ZcomputeCurve fails to write
    // stands out in the comparisons.
    Curve c{std::vector<double>((size_t) points, 99.0), std::vector<double>((size_t) points, 99.0)};
    curves.ZcomputeCurve(input, points, c.magnitude.data(), c.phase.data());
    return c;
}

// Magnitude (dB) and phase of a type's sections at one frequency.
std::pair<double, double> responseAt(const ZGraphCurveInput& input, double hertz)
{
    // Skips the plotting grid: the sections are designed and evaluated at exactly the frequency
    // asked for, which lets the tests hit a centre or corner without grid rounding.
    ZResponseCurves curves;
    ZResponseCurves::Section sections[ZResponseCurves::C_maxSections];
    const int count = curves.ZdesignSections(input, sections);
    double magnitude = 0.0, phase = 0.0;
    // The angle has to come from the type's own factor, because crossovers run at 96 kHz and the
    // other sections at 48 kHz. With the wrong factor 1000 Hz would be read as 500 Hz or 2000 Hz.
    ZResponseCurves::ZsectionResponseAt(sections, count,
                                        hertz * ZResponseCurves::ZsectionRadiansPerHertz(input.graphType), magnitude,
                                        phase);
    return {magnitude, phase};
}

// Largest deviation from zero, used to assert flatness. An empty vector gives 0, and an element
// that is not a number leaves the running maximum as it was.
double maxAbs(const std::vector<double>& v)
{
    double m = 0.0;
    for (double x : v)
        m = std::max(m, std::fabs(x));
    return m;
}

// A one-band crossover. The slope is a zero-based index, so 0 is first order and 7 is eighth
// order; the code selects the filter family, with 2 for Linkwitz-Riley and 3 for Bessel.
ZGraphCurveInput crossover(int type, double hertz, int slope, int code)
{
    auto input = inputOf(type);
    input.bands[0].frequency = hertz;
    input.bands[0].slope = slope;
    input.bands[0].filterType = code;
    return input;
}

// Builds a coefficient block as the custom FIR expects it, four bytes a value with the most
// significant first. For example 1.0f has the bit pattern 0x3f800000 and becomes 3f 80 00 00.
std::vector<juce::uint8> bigEndianFloats(const std::vector<float>& values)
{
    std::vector<juce::uint8> bytes;
    for (float v : values)
    {
        juce::uint32 word;
        // Copying the bits avoids an aliasing violation, and taking the bytes out by shifts gives
        // the same order on little-endian and big-endian hosts.
        std::memcpy(&word, &v, sizeof(word));
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back((juce::uint8)(word >> shift));
    }
    return bytes;
}
} // namespace

TEST(ZResponseCurves, GridSpansThreeDecadesAndSurvivesTinyPlots)
{
    // With 600 points a decade takes 200, so point k lies at 20 * 10^(k / 200). The last index is
    // 599, one step short of 20 kHz, at about 19,771 Hz.
    EXPECT_DOUBLE_EQ(ZResponseCurves::ZgridFrequency(0, 600), 20.0);
    EXPECT_NEAR(ZResponseCurves::ZgridFrequency(599, 600), 20.0 * std::pow(10.0, 599.0 / 200.0), 1e-9);
    EXPECT_NEAR(ZResponseCurves::ZgridFrequency(599, 600), 19770.0, 2.0);
    // Fewer than three points: one point a decade instead of a division by zero.
    EXPECT_DOUBLE_EQ(ZResponseCurves::ZgridFrequency(0, 1), 20.0);
    // Two points divided by three decades is 0 in whole numbers; held to 1, index 1 is a full
    // decade up, 20 * 10 = 200 Hz.
    EXPECT_DOUBLE_EQ(ZResponseCurves::ZgridFrequency(1, 2), 200.0);
    // The same tiny sizes through the whole curve calculation, with a real gain set, so an
    // infinite or undefined grid frequency would reach the magnitudes.
    for (int points : {1, 2})
    {
        auto input = inputOf(ZORVAN_GRAPH_PEQ);
        input.bands[0].gain = 6.0;
        const auto c = curveOf(input, points);
        for (double m : c.magnitude)
            EXPECT_TRUE(std::isfinite(m));
    }
}

TEST(ZResponseCurves, NothingIsWrittenWithoutPointsAndNullOutputsAreSkipped)
{
    ZResponseCurves curves;
    // Sentinels: with zero points both must come back untouched even though the pointers are
    // valid.
    double magnitude = 7.0, phase = 7.0;
    curves.ZcomputeCurve(inputOf(ZORVAN_GRAPH_PEQ), 0, &magnitude, &phase);
    EXPECT_EQ(magnitude, 7.0);
    EXPECT_EQ(phase, 7.0);

    auto input = inputOf(ZORVAN_GRAPH_LOW_PASS);
    input.bands[0].filterType = 1;
    // Magnitude is declined and phase requested. The result must equal, bit for bit, the phase
    // computed when both are requested, so leaving out one output may not change the other.
    std::vector<double> only(50, 3.0);
    curves.ZcomputeCurve(input, 50, nullptr, only.data());
    const auto both = curveOf(input, 50);
    EXPECT_EQ(only, both.phase);
}

TEST(ZResponseCurves, PeakingBandReachesItsGainAtTheCentre)
{
    // Boosts and cuts, from a third of an octave to four octaves wide, because the gain at the
    // centre must not depend on the bandwidth.
    struct Case
    {
        double gain, hertz, octaves;
    } cases[] = {{12.0, 1000.0, 1.0}, {-12.0, 1000.0, 1.0}, {6.0, 100.0, 0.33}, {-3.0, 8000.0, 3.0}, {15.0, 40.0, 4.0}};
    for (const auto& c : cases)
    {
        auto input = inputOf(ZORVAN_GRAPH_PEQ);
        input.bands[0].gain = c.gain;
        input.bands[0].frequency = c.hertz;
        input.bands[0].bandwidth = c.octaves;
        // At its centre a peaking band is purely real: the full gain, 12 dB being a ratio of about
        // 3.98, and no phase shift.
        const auto [magnitude, phase] = responseAt(input, c.hertz);
        EXPECT_NEAR(magnitude, c.gain, 1e-6) << c.gain << " dB at " << c.hertz;
        EXPECT_NEAR(phase, 0.0, 1e-6);
        // Far from the band the curve is back at 0 dB.
        EXPECT_NEAR(responseAt(input, c.hertz < 1000.0 ? 16000.0 : 20.0).first, 0.0, 0.1);
    }
}

TEST(ZResponseCurves, ZeroGainBandsAndAllPassFiltersAreFlat)
{
    // Eight active bands, centred from 50 to 400 Hz, whose gain stays at its default. They must
    // cancel to 0 dB and 0 rad, though only to within rounding, hence a small bound instead of
    // equality.
    auto peq = inputOf(ZORVAN_GRAPH_PEQ, 8);
    for (int i = 0; i < 8; ++i)
        peq.bands[(size_t) i].frequency = 50.0 * (i + 1);
    EXPECT_LT(maxAbs(curveOf(peq).magnitude), 1e-9);
    EXPECT_LT(maxAbs(curveOf(peq).phase), 1e-9);

    for (double hertz : {30.0, 1000.0, 15000.0})
        for (int type : {(int) ZORVAN_GRAPH_ALL_PASS_1, (int) ZORVAN_GRAPH_ALL_PASS_2})
        {
            auto input = inputOf(type);
            input.bands[0].frequency = hertz;
            // The first-order type takes its corner from the angle and the second-order type its
            // width from the bandwidth. Setting both lets one input serve either type.
            input.bands[0].angle = 45.0;
            input.bands[0].bandwidth = 0.5;
            const auto c = curveOf(input);
            EXPECT_LT(maxAbs(c.magnitude), 1e-9) << type << " at " << hertz;
            // A flat magnitude alone would also come from having no filter at all; the phase has
            // to move to prove that an all-pass is really there.
            EXPECT_GT(maxAbs(c.phase), 0.1) << type << " at " << hertz;
        }
}

TEST(ZResponseCurves, FirstOrderAllPassCornerFollowsTheAngle)
{
    // A quarter turn of lag at the corner (within the rounding of its constants); an angle of 0
    // puts the corner at 20 kHz, 90 degrees at f.
    auto input = inputOf(ZORVAN_GRAPH_ALL_PASS_1);
    input.bands[0].frequency = 1000.0;
    input.bands[0].angle = 0.0;
    EXPECT_NEAR(responseAt(input, 20000.0).second, C_pi / 2.0, 1e-5);
    input.bands[0].angle = 90.0;
    // The tolerance is wider than in the 20 kHz check, since rounding in the constants shifts the
    // corner by a larger share here.
    EXPECT_NEAR(responseAt(input, 1000.0).second, C_pi / 2.0, 1e-3);
    // Well below the corner the lag fades out: for a first-order all-pass it is about 2 * atan(20
    // / 1000) = 0.04 rad, just inside the bound.
    EXPECT_NEAR(responseAt(input, 20.0).second, 0.0, 0.05);
}

TEST(ZResponseCurves, ShelvesReachTheirGainOnOneSideAndHalfAtTheCorner)
{
    // A boost and a cut, so that the sign of the gain is carried through. With 9 dB the expected
    // values are 0, 4.5 and 9 dB across the shelf.
    for (double gain : {9.0, -6.0})
    {
        auto high = inputOf(ZORVAN_GRAPH_HIGH_SHELF);
        // The three values are gain, corner frequency and bandwidth in octaves; the members not
        // listed take their defaults.
        high.bands[0] = {gain, 2000.0, 1.0};
        auto low = inputOf(ZORVAN_GRAPH_LOW_SHELF);
        low.bands[0] = {gain, 2000.0, 1.0};
        // Half the sample rate expressed with the rounded constant, about 23,999.94 Hz, so that
        // its product with 0.0001309 comes to pi. A digital shelf reaches its exact end values at
        // w = 0 and w = pi.
        const double nyquist = C_pi / C_w48;
        EXPECT_NEAR(responseAt(high, 0.0).first, 0.0, 1e-9);
        EXPECT_NEAR(responseAt(high, nyquist).first, gain, 1e-6);
        EXPECT_NEAR(responseAt(high, 2000.0).first, gain / 2.0, 1e-6);
        EXPECT_NEAR(responseAt(low, 0.0).first, gain, 1e-9);
        EXPECT_NEAR(responseAt(low, nyquist).first, 0.0, 1e-6);
        EXPECT_NEAR(responseAt(low, 2000.0).first, gain / 2.0, 1e-6);
    }
}

TEST(ZResponseCurves, CrossoverFiguresAtTheCutOff)
{
    // The slope index runs over orders 1 to 8. The low-pass sits at half power, -3.01 dB, for each
    // order, while the high-pass figure lies slightly higher and has to stay within a range.
    for (int slope = 0; slope < 8; ++slope)
    {
        const double lowPass = responseAt(crossover(ZORVAN_GRAPH_LOW_PASS, 1000.0, slope, 1), 1000.0).first;
        EXPECT_NEAR(lowPass, -3.01, 0.01) << "order " << slope + 1;
        const double highPass = responseAt(crossover(ZORVAN_GRAPH_HIGH_PASS, 1000.0, slope, 1), 1000.0).first;
        EXPECT_GE(highPass, -2.99) << "order " << slope + 1;
        EXPECT_LE(highPass, -2.75) << "order " << slope + 1;
    }
    // These two pin the ends of that range: the high-pass figure drifts from -2.98 dB at order 1
    // to -2.76 dB at order 8. A change that made the high-pass match the low-pass would fail here.
    EXPECT_NEAR(responseAt(crossover(ZORVAN_GRAPH_HIGH_PASS, 1000.0, 0, 1), 1000.0).first, -2.98, 0.01);
    EXPECT_NEAR(responseAt(crossover(ZORVAN_GRAPH_HIGH_PASS, 1000.0, 7, 1), 1000.0).first, -2.76, 0.01);
    // Linkwitz-Riley: -6 dB at the cut-off, slopes 6 and 12 dB per octave draw the same curve.
    EXPECT_NEAR(responseAt(crossover(ZORVAN_GRAPH_LOW_PASS, 1000.0, 3, 2), 1000.0).first, -6.02, 0.01);
    // Exact equality is intended: slope indices 0 and 1 must lead to the same design, not merely
    // to similar curves.
    EXPECT_EQ(curveOf(crossover(ZORVAN_GRAPH_LOW_PASS, 500.0, 0, 2)).magnitude,
              curveOf(crossover(ZORVAN_GRAPH_LOW_PASS, 500.0, 1, 2)).magnitude);
    // Two octaves above a 12 dB per octave Linkwitz-Riley cut-off: about 24 dB down.
    EXPECT_NEAR(responseAt(crossover(ZORVAN_GRAPH_LOW_PASS, 500.0, 0, 2), 2000.0).first, -24.0, 1.5);
}

TEST(ZResponseCurves, CrossoverCodesAndSlopes)
{
    // Code 0 or below, or a bypassed filter: flat; codes above 3 are Bessel; slopes held to 0..7.
    for (int code : {0, -5})
    {
        // Slope and cut-off are those of a working filter, so the code alone has to switch it off.
        // The sum is compared with exact zero, not with a rounding bound.
        const auto c = curveOf(crossover(ZORVAN_GRAPH_HIGH_PASS, 1000.0, 3, code));
        EXPECT_EQ(maxAbs(c.magnitude) + maxAbs(c.phase), 0.0);
    }
    // Code 1 at index 3 would otherwise draw a fourth-order low-pass, so a flat result can come
    // only from the bypass flag.
    auto bypassed = crossover(ZORVAN_GRAPH_LOW_PASS, 1000.0, 3, 1);
    bypassed.bands[0].bypass = 1;
    EXPECT_EQ(maxAbs(curveOf(bypassed).magnitude) + maxAbs(curveOf(bypassed).phase), 0.0);
    EXPECT_EQ(curveOf(crossover(ZORVAN_GRAPH_LOW_PASS, 700.0, 4, 9)).magnitude,
              curveOf(crossover(ZORVAN_GRAPH_LOW_PASS, 700.0, 4, 3)).magnitude);
    // Gives the previous comparison its meaning: if codes 1 and 3 drew the same curve, 9 matching
    // 3 would not show which family was chosen.
    EXPECT_NE(curveOf(crossover(ZORVAN_GRAPH_LOW_PASS, 700.0, 4, 3)).magnitude,
              curveOf(crossover(ZORVAN_GRAPH_LOW_PASS, 700.0, 4, 1)).magnitude);
    // Too large an index falls back to 7, the eighth order, and a negative one to 0, the first
    // order.
    EXPECT_EQ(curveOf(crossover(ZORVAN_GRAPH_LOW_PASS, 700.0, 100, 1)).magnitude,
              curveOf(crossover(ZORVAN_GRAPH_LOW_PASS, 700.0, 7, 1)).magnitude);
    EXPECT_EQ(curveOf(crossover(ZORVAN_GRAPH_LOW_PASS, 700.0, -3, 1)).magnitude,
              curveOf(crossover(ZORVAN_GRAPH_LOW_PASS, 700.0, 0, 1)).magnitude);
}

TEST(ZResponseCurves, BandCountsAreHeldToTheTypeAndBypassedBandsSkipped)
{
    ZResponseCurves curves;
    // The caller supplies the storage and ZdesignSections returns how many entries it filled.
    // C_maxSections must cover the largest result, the 31 bands of the graphic equaliser.
    ZResponseCurves::Section sections[ZResponseCurves::C_maxSections];
    // A parametric equaliser has 1 to 8 bands, so 12 becomes 8 and 0 becomes 1. Bypassed bands
    // take up no section: 3 bands with one bypassed leave 2.
    auto peq = inputOf(ZORVAN_GRAPH_PEQ, 12);
    EXPECT_EQ(curves.ZdesignSections(peq, sections), 8);
    peq.numBands = 0;
    EXPECT_EQ(curves.ZdesignSections(peq, sections), 1);
    peq.numBands = 3;
    peq.bands[1].bypass = 1;
    EXPECT_EQ(curves.ZdesignSections(peq, sections), 2);
    // The graphic equaliser ends at 31 bands above and 10 below. A shelf has one band whatever was
    // asked for, and an unknown type such as 42 has none.
    EXPECT_EQ(curves.ZdesignSections(inputOf(ZORVAN_GRAPH_GEQ, 40), sections), 31);
    EXPECT_EQ(curves.ZdesignSections(inputOf(ZORVAN_GRAPH_GEQ, 2), sections), 10);
    EXPECT_EQ(ZResponseCurves::ZbandCount(ZORVAN_GRAPH_HIGH_SHELF, 5), 1);
    EXPECT_EQ(ZResponseCurves::ZbandCount(42, 5), 0);

    // Every band bypassed: 0 dB and 0 rad.
    auto all = inputOf(ZORVAN_GRAPH_PEQ, 2);
    // Listed in order are gain, frequency, bandwidth, angle, an integer left at 0, and the bypass
    // flag. The 6 dB gains would show clearly if a band were drawn after all.
    all.bands[0] = {6.0, 100.0, 1.0, 0.0, 0, 1};
    all.bands[1] = {6.0, 1000.0, 1.0, 0.0, 0, 1};
    const auto c = curveOf(all);
    EXPECT_EQ(maxAbs(c.magnitude) + maxAbs(c.phase), 0.0);
}

TEST(ZResponseCurves, GraphicEqualiserPlacesItsBands)
{
    // The 31-band layout uses the table as it is, 15 bands take every second entry from index 1,
    // and 10 bands every third from index 2. Both reduced layouts end at index 29: 2 * 14 + 1 and
    // 3 * 9 + 2.
    const double* iso = ZControlGraphID::C_GEQFreqValue;
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(ZResponseCurves::ZgeqBandFrequency(31, i), iso[i]);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(ZResponseCurves::ZgeqBandFrequency(15, i), iso[2 * i + 1]);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ZResponseCurves::ZgeqBandFrequency(10, i), iso[3 * i + 2]);
    EXPECT_EQ(ZResponseCurves::ZgeqBandFrequency(15, 0), 25.0);
    EXPECT_EQ(ZResponseCurves::ZgeqBandFrequency(15, 14), 16000.0);
    // 12 is not one of the three layouts, so each index gives 20 Hz and the width falls back to
    // that of 31 bands.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ZResponseCurves::ZgeqBandFrequency(12, i), 20.0);
    EXPECT_EQ(ZResponseCurves::ZgeqBandwidth(31), 0.33);
    EXPECT_EQ(ZResponseCurves::ZgeqBandwidth(15), 0.66);
    EXPECT_EQ(ZResponseCurves::ZgeqBandwidth(10), 1.0);
    EXPECT_EQ(ZResponseCurves::ZgeqBandwidth(12), 0.33);

    // One band raised: its gain at its placed centre, whatever frequency the band holds.
    for (int count : {31, 15, 10})
    {
        // Band 4 comes from table index 4, 9 or 14 depending on the layout. The stored 12,345 Hz
        // must be ignored, and the remaining bands must add nothing to the 9 dB.
        auto input = inputOf(ZORVAN_GRAPH_GEQ, count);
        input.bands[4].gain = 9.0;
        input.bands[4].frequency = 12345.0;
        EXPECT_NEAR(responseAt(input, ZResponseCurves::ZgeqBandFrequency(count, 4)).first, 9.0, 1e-6) << count;
    }
}

TEST(ZResponseCurves, FIRCutOffsAreHeldToTheLimitOfTheLength)
{
    // The first argument is a length step from 1 to 10, and values outside are held to the nearest
    // end. The designed filters have odd lengths; the custom one has 4096 taps at step 10, one
    // more than the designed filter.
    EXPECT_EQ(ZResponseCurves::ZfirTaps(1, false), 127);
    EXPECT_EQ(ZResponseCurves::ZfirTaps(10, false), 4095);
    EXPECT_EQ(ZResponseCurves::ZfirTaps(10, true), 4096);
    EXPECT_EQ(ZResponseCurves::ZfirTaps(0, false), 127);
    EXPECT_EQ(ZResponseCurves::ZfirTaps(12, false), 4095);
    // The lower bound of a cut-off depends on the length and on the filter: with 127 taps a
    // high-pass starts at 1200 Hz and a low-pass at 607 Hz, while 4095 taps allow both down to 26
    // Hz.
    EXPECT_EQ(ZResponseCurves::ZfirLowestHighPass(127), 1200);
    EXPECT_EQ(ZResponseCurves::ZfirLowestLowPass(127), 607);
    EXPECT_EQ(ZResponseCurves::ZfirLowestHighPass(4095), 26);
    EXPECT_EQ(ZResponseCurves::ZfirLowestLowPass(4095), 26);

    // Pairs of requested and limited cut-offs at 127 taps. A value already above its limit, such
    // as the 20 kHz low-pass, stays as it is, and a frequency that is not a number counts as too
    // low. The 0.0 entries belong to disabled filters.
    struct Case
    {
        bool hp, lp;
        double hpHertz, lpHertz, hpLimited, lpLimited;
    } cases[] = {{true, false, 100.0, 0.0, 1200.0, 0.0},
                 {false, true, 0.0, 100.0, 0.0, 607.0},
                 {true, true, 50.0, 20000.0, 1200.0, 20000.0},
                 {true, false, std::numeric_limits<double>::quiet_NaN(), 0.0, 1200.0, 0.0}};
    for (const auto& c : cases)
    {
        auto asked = inputOf(ZORVAN_GRAPH_FIR, 1);
        asked.hpfEnable = c.hp;
        asked.lpfEnable = c.lp;
        asked.hpFrequency = c.hpHertz;
        asked.lpFrequency = c.lpHertz;
        // The second input already holds the limited values and passes through the same limiting
        // again, so the test also requires that a limit maps to itself. The two magnitudes must
        // then be identical.
        auto limited = asked;
        limited.hpFrequency = c.hpLimited;
        limited.lpFrequency = c.lpLimited;
        EXPECT_EQ(curveOf(asked).magnitude, curveOf(limited).magnitude) << c.hpHertz << " " << c.lpHertz;
    }
}

TEST(ZResponseCurves, FIRPassStopAndFloor)
{
    // Neither filter: 0 dB and 0 rad; both with the low-pass not above the high-pass: -80 dB.
    auto input = inputOf(ZORVAN_GRAPH_FIR, 10);
    auto c = curveOf(input);
    EXPECT_EQ(maxAbs(c.magnitude) + maxAbs(c.phase), 0.0);
    // Equal cut-offs leave no pass band. The result is the fixed value for silence with zero
    // phase, compared exactly because no filter response is involved.
    input.hpfEnable = input.lpfEnable = 1;
    input.hpFrequency = 2000.0;
    input.lpFrequency = 2000.0;
    c = curveOf(input);
    for (size_t k = 0; k < c.magnitude.size(); ++k)
    {
        EXPECT_EQ(c.magnitude[k], -80.0);
        EXPECT_EQ(c.phase[k], 0.0);
    }

    // A 4,095-tap low-pass at 1 kHz: flat well inside the band, deep below it well outside.
    input.hpfEnable = 0;
    // Between 800 and 1200 Hz nothing is checked, which leaves room for the transition. The -90 dB
    // bound lies below the -80 dB used for silence, so that value must not act as a lower clamp on
    // a real filter's response.
    input.lpFrequency = 1000.0;
    c = curveOf(input, 600);
    for (size_t k = 0; k < c.magnitude.size(); ++k)
    {
        // The point count passed here must match the one given to curveOf, otherwise index k would
        // stand for a different frequency.
        const double hertz = ZResponseCurves::ZgridFrequency((int) k, 600);
        if (hertz < 800.0)
        {
            EXPECT_NEAR(c.magnitude[k], 0.0, 0.01) << hertz;
        }
        if (hertz > 1200.0)
        {
            EXPECT_LT(c.magnitude[k], -90.0) << hertz;
        }
    }
    // A band-pass 1 kHz to 4 kHz passes 2 kHz and stops 100 Hz.
    input.hpfEnable = 1;
    // Both transitions are left out of the checks, 700 to 1300 Hz around the high-pass and 3500 to
    // 4500 Hz around the low-pass.
    input.hpFrequency = 1000.0;
    input.lpFrequency = 4000.0;
    c = curveOf(input, 600);
    for (size_t k = 0; k < c.magnitude.size(); ++k)
    {
        const double hertz = ZResponseCurves::ZgridFrequency((int) k, 600);
        if (hertz > 1300.0 && hertz < 3500.0)
        {
            EXPECT_NEAR(c.magnitude[k], 0.0, 0.01) << hertz;
        }
        if (hertz < 700.0 || hertz > 4500.0)
        {
            EXPECT_LT(c.magnitude[k], -90.0) << hertz;
        }
    }
}

TEST(ZResponseCurves, CustomFIRReadsBigEndianFloatsAndLagsLikeTheSections)
{
    // h = {0, 1}: a one-sample delay, the same lag a section of b1 = 1 shows.
    const auto bytes = bigEndianFloats({0.0f, 1.0f});
    auto input = inputOf(ZORVAN_GRAPH_CUSTOM_FIR, 1);
    // The input holds a bare pointer into the vector, so the vector has to stay alive and
    // unchanged until the curve has been computed.
    input.coefficientData = bytes.data();
    input.coefficientBytes = bytes.size();
    const auto c = curveOf(input);
    ZResponseCurves::Section delay;
    delay.b0 = 0.0;
    delay.b1 = 1.0;
    for (size_t k = 0; k < c.magnitude.size(); ++k)
    {
        // The custom FIR is evaluated at whole hertz, so the expected value has to round down too:
        // with 300 points index 1 is 20.47 Hz and is computed at 20 Hz.
        const double hertz = std::floor(ZResponseCurves::ZgridFrequency((int) k, 300));
        EXPECT_NEAR(c.magnitude[k], 0.0, 1e-6);
        double sectionMagnitude = 0.0, sectionPhase = 0.0;
        ZResponseCurves::ZsectionResponseAt(&delay, 1, hertz * 2.0 * C_pi / 48000.0, sectionMagnitude, sectionPhase);
        EXPECT_NEAR(c.phase[k], sectionPhase, 1e-5) << hertz;
        // Lag is positive in these curves. The highest point is about 19.5 kHz, where one sample
        // of delay is 2.56 rad, still below pi, so the phase does not wrap to a negative value.
        EXPECT_GT(c.phase[k], 0.0);
    }

    // Half and half: the two-point average, |cos(w/2)|; a partial word and odd bytes are ignored,
    // a value that is not a number counts as zero.
    auto pair = bigEndianFloats({0.5f, 0.5f, std::numeric_limits<float>::quiet_NaN()});
    // The block is now 13 bytes: three whole words and one stray byte. The third word counts as
    // zero, so two taps of 0.5 remain.
    pair.push_back(0x3f);
    // The pointer is taken after push_back, which may move the vector's storage.
    input.coefficientData = pair.data();
    input.coefficientBytes = pair.size();
    const auto average = curveOf(input, 30);
    for (size_t k = 0; k < average.magnitude.size(); ++k)
    {
        const double w = std::floor(ZResponseCurves::ZgridFrequency((int) k, 30)) * 2.0 * C_pi / 48000.0;
        // At the last of the 30 points, 15,886 Hz, w / 2 is about 1.04 and the expected value
        // about -5.9 dB, so the logarithm's argument stays well above zero.
        EXPECT_NEAR(average.magnitude[k], 20.0 * std::log10(std::cos(w / 2.0)), 1e-5);
    }

    // No block, or a block beyond the work buffer: silence, or only the first taps of the length.
    input.coefficientData = nullptr;
    input.coefficientBytes = 0;
    for (double m : curveOf(input, 30).magnitude)
        EXPECT_EQ(m, -80.0);
    // Step 10 reads 4096 taps, so the 1000 at index 4500 must be left out. If it were read the
    // curve would rise to about 60 dB; with the first tap alone it is 0 dB.
    std::vector<float> many(5000, 0.0f);
    many[0] = 1.0f;
    many[4500] = 1000.0f;
    const auto large = bigEndianFloats(many);
    input.coefficientData = large.data();
    input.coefficientBytes = large.size();
    input.numBands = 10;
    for (double m : curveOf(input, 30).magnitude)
        EXPECT_NEAR(m, 0.0, 1e-6);
}

TEST(ZResponseCurves, FinalCurveSumsBoundTypesAndLimits)
{
    constexpr int n = 5;
    // Each column is its own case: an ordinary sum, one above the top, minus infinity, one that
    // falls below the bottom after adding, and a value that is not a number.
    const double peqMag[n] = {1.0, 50.0, -std::numeric_limits<double>::infinity(), 2.0, 0.5};
    const double peqPhase[n] = {0.1, 4.0, 0.0, -5.0, std::numeric_limits<double>::quiet_NaN()};
    const double lpMag[n] = {2.0, 0.0, 3.0, -60.0, std::numeric_limits<double>::quiet_NaN()};
    const double lpPhase[n] = {0.2, 0.0, 0.0, 0.0, 0.0};
    // Value-initialised, so the pointers are null, which marks a type as not bound. The array is
    // indexed by graph type.
    std::array<ZCurveArrays, ZResponseCurves::C_numGraphTypes> bound{};
    double magnitude[n], phase[n];

    // None bound: 0 dB, 0 rad.
    ZResponseCurves::ZcombineCurves(bound, n, -40.0, 40.0, magnitude, phase);
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(magnitude[k] + phase[k], 0.0);

    // One bound: its curve, limited (minus infinity and not-a-number to the bottom); the phase is
    // held, not wrapped.
    bound[ZORVAN_GRAPH_PEQ] = {peqMag, peqPhase};
    ZResponseCurves::ZcombineCurves(bound, n, -40.0, 40.0, magnitude, phase);
    const double oneMag[n] = {1.0, 40.0, -40.0, 2.0, 0.5};
    // 4.0 and -5.0 lie beyond the phase limit and are held at it with their sign. A phase that is
    // not a number becomes 0, unlike such a magnitude, which goes to the bottom.
    const double onePhase[n] = {0.1, ZResponseCurves::C_phaseLimit, 0.0, -ZResponseCurves::C_phaseLimit, 0.0};
    for (int k = 0; k < n; ++k)
    {
        EXPECT_EQ(magnitude[k], oneMag[k]) << k;
        EXPECT_EQ(phase[k], onePhase[k]) << k;
    }

    bound[ZORVAN_GRAPH_LOW_PASS] = {lpMag, lpPhase};
    ZResponseCurves::ZcombineCurves(bound, n, -40.0, 40.0, magnitude, phase);
    // The sums before limiting are 3, 50, minus infinity, -58 and not a number. The limits apply
    // to the sum: 2 and -60 add up to -58, which is then raised to -40.
    const double twoMag[n] = {3.0, 40.0, -40.0, -40.0, -40.0};
    // 0.1 + 0.2 is not exactly 0.3 in binary, so this value needs a tolerance while the limited
    // magnitudes are compared exactly.
    EXPECT_NEAR(phase[0], 0.3, 1e-12);
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(magnitude[k], twoMag[k]) << k;
}

// ---- an independent check ----

namespace
{
// Writes one named JSON array, with the number of digits set on the stream by the caller. An empty
// vector gives a valid empty array.
void writeArray(std::ostream& out, const char* name, const std::vector<double>& values)
{
    out << "\"" << name << "\": [";
    for (size_t i = 0; i < values.size(); ++i)
        out << (i ? "," : "") << values[i];
    out << "]";
}

// Writes one test case as a JSON object: the filter's parameters together with the curve computed
// from them, so the script can design the same filter and compare. The name is written without
// escaping and must be plain text.
void writeCase(std::ostream& out, const char* name, const ZGraphCurveInput& input, int points,
               const std::vector<float>& coefficients = {})
{
    // The coefficient pointer is set on a copy because it refers to a vector local to this
    // function; the caller's input never holds an address that is about to expire.
    ZGraphCurveInput in = input;
    const auto bytes = bigEndianFloats(coefficients);
    in.coefficientData = bytes.data();
    in.coefficientBytes = bytes.size();
    const auto c = curveOf(in, points);
    const int bandCount = ZResponseCurves::ZbandCount(input.graphType, input.numBands);
    out << "{\"name\": \"" << name << "\", \"type\": " << input.graphType << ", \"points\": " << points
        << ", \"taps\": " << ZResponseCurves::ZfirTaps(input.numBands, input.graphType == ZORVAN_GRAPH_CUSTOM_FIR)
        << ", \"hpf\": " << input.hpfEnable << ", \"lpf\": " << input.lpfEnable
        << ", \"hpHertz\": " << input.hpFrequency << ", \"lpHertz\": " << input.lpFrequency << ", \"bands\": [";
    for (int i = 0; i < bandCount; ++i)
    {
        const auto& b = input.bands[(size_t) i];
        const bool geq = input.graphType == ZORVAN_GRAPH_GEQ;
        // The graphic equaliser ignores the frequency and bandwidth stored in its bands, so the
        // script is given the placed centre and the layout's width instead.
        out << (i ? "," : "") << "{\"gain\": " << b.gain
            << ", \"hertz\": " << (geq ? ZResponseCurves::ZgeqBandFrequency(bandCount, i) : b.frequency)
            << ", \"octaves\": " << (geq ? ZResponseCurves::ZgeqBandwidth(bandCount) : b.bandwidth)
            << ", \"angle\": " << b.angle << ", \"slope\": " << b.slope << ", \"code\": " << b.filterType
            << ", \"bypass\": " << b.bypass << "}";
    }
    out << "], ";
    // Widening a float to double is exact, so the script receives the very values that were
    // encoded in the block.
    std::vector<double> coefficientValues(coefficients.begin(), coefficients.end());
    writeArray(out, "coefficients", coefficientValues);
    out << ", ";
    writeArray(out, "magnitude", c.magnitude);
    out << ", ";
    writeArray(out, "phase", c.phase);
    out << "}";
}
} // namespace

TEST(ZResponseCurves, AgreesWithSciPyDesignsOfTheSameFilters)
{
#ifndef Z_SCIPY_PYTHON
    GTEST_SKIP() << "no Python interpreter was found when the build was configured";
#else
    std::ostringstream out;
    // 17 significant digits are enough to read a double back unchanged, so the text adds no error
    // of its own to the comparison.
    out.precision(17);
    out << "[";
    // Empty before the first case and a comma afterwards, which keeps the list valid JSON without
    // a trailing comma.
    const char* separator = "";
    auto add = [&](const char* name, const ZGraphCurveInput& input, int points = 440,
                   const std::vector<float>& coefficients = {})
    {
        out << separator;
        separator = ",\n";
        writeCase(out, name, input, points, coefficients);
    };

    auto peq = inputOf(ZORVAN_GRAPH_PEQ, 8);
    const double gains[] = {12.0, -12.0, 6.0, -3.0, 0.5, -15.0, 9.0, 3.0};
    // Centres run from 25 Hz up to about 15.3 kHz and widths from 0.2 to 3.7 octaves. Band 3, at
    // about 391 Hz, is bypassed, so the script has to leave it out as well.
    for (int i = 0; i < 8; ++i)
        peq.bands[(size_t) i] = {gains[i], 25.0 * std::pow(2.5, i), 0.2 + 0.5 * i, 0.0, 0, i == 3 ? 1 : 0};
    add("peq", peq);
    for (int type : {(int) ZORVAN_GRAPH_HIGH_SHELF, (int) ZORVAN_GRAPH_LOW_SHELF})
        for (double gain : {10.0, -7.5})
        {
            auto shelf = inputOf(type);
            shelf.bands[0] = {gain, 900.0, 1.5};
            add(type == ZORVAN_GRAPH_HIGH_SHELF ? "high shelf" : "low shelf", shelf);
        }
    for (double angle : {30.0, 90.0, 150.0})
    {
        auto allPass = inputOf(ZORVAN_GRAPH_ALL_PASS_1);
        allPass.bands[0].frequency = 2000.0;
        allPass.bands[0].angle = angle;
        add("first-order all-pass", allPass);
    }
    for (double octaves : {0.05, 1.0, 4.0})
    {
        auto allPass = inputOf(ZORVAN_GRAPH_ALL_PASS_2);
        allPass.bands[0].frequency = 300.0;
        allPass.bands[0].bandwidth = octaves;
        add("second-order all-pass", allPass);
    }
    // Two types, three families and eight slopes make 48 cases, so these use half the usual number
    // of points.
    for (int type : {(int) ZORVAN_GRAPH_HIGH_PASS, (int) ZORVAN_GRAPH_LOW_PASS})
        for (int code : {1, 2, 3})
            for (int slope = 0; slope < 8; ++slope)
                add(type == ZORVAN_GRAPH_HIGH_PASS ? "high-pass" : "low-pass",
                    crossover(type, type == ZORVAN_GRAPH_HIGH_PASS ? 150.0 : 2500.0, slope, code), 220);
    auto geq = inputOf(ZORVAN_GRAPH_GEQ, 31);
    // Gains cycle from -3 to 3 dB, so neighbouring bands differ and a shift by one band would
    // change the curve.
    for (int i = 0; i < 31; ++i)
        geq.bands[(size_t) i].gain = (i % 7) - 3.0;
    add("graphic equaliser", geq);
    // Here bands is the length step, not a number of bands. The cases cover low-pass, high-pass
    // and both together at different lengths.
    struct FirCase
    {
        int bands, hp, lp;
        double hpHertz, lpHertz;
    } firs[] = {{1, 0, 1, 0.0, 3000.0}, {4, 1, 0, 700.0, 0.0}, {10, 1, 1, 100.0, 8000.0}, {7, 0, 1, 0.0, 250.0}};
    for (const auto& f : firs)
    {
        auto fir = inputOf(ZORVAN_GRAPH_FIR, f.bands);
        fir.hpfEnable = f.hp;
        fir.lpfEnable = f.lp;
        fir.hpFrequency = f.hpHertz;
        fir.lpFrequency = f.lpHertz;
        add("FIR", fir, 220);
    }
    // A decaying sine near 2.8 kHz, 0.37 rad per sample at 48 kHz. It is not symmetrical, so
    // reading the taps in reverse would change the phase.
    std::vector<float> custom(300);
    for (size_t n = 0; n < custom.size(); ++n)
        custom[n] = (float) (std::sin(0.37 * (double) n) * std::exp(-0.01 * (double) n));
    add("custom FIR", inputOf(ZORVAN_GRAPH_CUSTOM_FIR, 2), 220, custom);
    out << "]\n";

    // The temporary file is deleted when this object is destroyed, so the object has to outlive
    // the script that reads it.
    juce::TemporaryFile cases(".json");
    ASSERT_TRUE(cases.getFile().replaceWithText(out.str()));
    const juce::File script = juce::File(Z_SOURCE_DIR).getChildFile("tests/model/controls/response_curves_check.py");
    juce::ChildProcess process;
    ASSERT_TRUE(
        process.start(juce::StringArray{Z_SCIPY_PYTHON, script.getFullPathName(), cases.getFile().getFullPathName()},
                      juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    // The output is drained before waiting for the exit, since a script blocked on a full pipe
    // could not finish. Errors arrive in the same text because both streams were requested.
    const juce::String output = process.readAllProcessOutput();
    ASSERT_TRUE(process.waitForProcessToFinish(300000));
    // Exit code 77 is how the script reports that SciPy is unavailable, which skips the test. Any
    // other code except 0 is a failure and shows the script's output.
    if (process.getExitCode() == 77)
        GTEST_SKIP() << "SciPy is not installed (scripts/setup.sh installs python3-scipy): " << output;
    EXPECT_EQ(process.getExitCode(), 0u) << output;
    RecordProperty("scipy_check", output.trim().toStdString());
#endif
}
