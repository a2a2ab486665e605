// Response curves of the graph types: section designs, FIR kernels, evaluation on the log grid.
#include "model/controls/ZResponseCurves.h"

#include "model/modules/ZDSPModuleComponent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// An angle of 2 pi per 48000 Hz, rounded. The constant below is exactly half of it and serves as
// the half angle in the peak design and as the full angle of the pass filters.
constexpr double C_radiansPerHertz48k = 0.0001309;
constexpr double C_radiansPerHertz96k = 6.545e-05;
constexpr float C_twoPiFloat = 6.2831854820251465f;
constexpr float C_piFloat = 3.14159265358979f;
// The window's value at its outer end and also its scale: I0 of the Kaiser argument times this
// runs from this value at the edge to about 1 near the middle.
constexpr float C_windowEdge = 4.0942792e-05f;
constexpr float C_kaiserBeta = 12.265f;

// v held to lo..hi; a value that is not a number gives lo.
double zlimit(double v, double lo, double hi)
{
    // The test is written as v >= lo because a comparison with NaN is false, which sends NaN to
    // lo.
    return v >= lo ? (v <= hi ? v : hi) : lo;
}

// graphType is used as a table row without a check, so the caller must have checked it, as
// ZdesignSections does.
bool zhasSlot(int graphType, int slot)
{
    return ZControlGraphID::C_graphTypeValueParam[graphType][slot] != 0;
}

// Modified Bessel function I0 by the polynomial approximations of Abramowitz and Stegun
// (9.8.1 below 3.75, 9.8.2 above).
float zbesselI0(float x)
{
    // I0 is an even function, so the sign can be dropped.
    const float ax = std::fabs(x);
    if (ax < 3.75f)
    {
        float t = x / 3.75f;
        t *= t;
        return 1.0f + t * (3.5156229f +
                           t * (3.0899424f + t * (1.2067492f + t * (0.2659732f + t * (0.0360768f + t * 0.0045813f)))));
    }
    const float t = 3.75f / ax;
    const float series =
        0.39894228f +
        t * (0.01328592f +
             t * (0.00225319f +
                  t * (-0.00157565f +
                       t * (0.00916281f +
                            t * (-0.02057706f + t * (0.02635537f + t * (-0.01647633f + t * 0.00392377f)))))));
    return std::exp(ax) / std::sqrt(ax) * series;
}

// One prototype row moved to the cut-off by z^-1 -> (z^-1 - alpha) / (1 - alpha z^-1).
ZResponseCurves::Section ztransformRow(const double* e, bool firstOrder, double alpha, double gain)
{
    // A row holds the feedback terms of z^-2 and z^-1 with their sign turned, then the numerator
    // terms of z^-2 and z^-1 after a leading 1. With alpha 0 the section is simply b = gain * (1,
    // e[3], e[2]) and a1 = -e[1], a2 = -e[0].
    ZResponseCurves::Section s;
    const double a2 = alpha * alpha;
    if (firstOrder)
    {
        // Pole at the origin; b1 = b0 (e3 - alpha) / (1 - alpha e3) without its 0/0 point.
        s.b0 = gain * (1.0 - alpha * e[3]);
        s.b1 = gain * (e[3] - alpha);
        s.a1 = -alpha;
        return s;
    }
    // Dividing by d brings the leading denominator term back to 1, which Section takes for granted
    // as it has no a0.
    const double d = 1.0 + alpha * e[1] - a2 * e[0];
    s.b0 = gain * (1.0 - alpha * e[3] + a2 * e[2]) / d;
    s.b1 = gain * (e[3] * (1.0 + a2) - 2.0 * alpha - 2.0 * alpha * e[2]) / d;
    s.b2 = gain * (e[2] + a2 - alpha * e[3]) / d;
    s.a1 = -(2.0 * alpha + e[1] * (1.0 + a2) - 2.0 * alpha * e[0]) / d;
    s.a2 = (a2 + alpha * e[1] - e[0]) / d;
    return s;
}

// The low-pass prototype of an order from a table, moved to the cut-off; returns the sections added.
int zaddPrototype(const double (&table)[8][4][4], const double (&gains)[8], int order, double alpha, bool highPass,
                  ZResponseCurves::Section* out)
{
    // Each row covers two orders and an odd order has one first-order row in front: order 5 uses 3
    // rows. Order must be 1 to 8 because it indexes the tables.
    const int rows = (order + 1) / 2;
    for (int r = 0; r < rows; ++r)
    {
        // The table's gain is for the whole cascade, so only the first row carries it.
        auto s = ztransformRow(table[order - 1][r], r == 0 && order % 2 == 1, alpha, r == 0 ? gains[order - 1] : 1.0);
        if (highPass)
        {
            // z -> -z turns the low-pass at 48 kHz - f into the high-pass at f.
            s.b1 = -s.b1;
            s.a1 = -s.a1;
        }
        out[r] = s;
    }
    return rows;
}

// Band values of types 0..4 and 7 as one section.
ZResponseCurves::Section zbandSection(int type, double g, double f, double bandwidth)
{
    ZResponseCurves::Section s;
    // a is the square root of the linear gain: for 12 dB it is about 2.0, and a * a is about 3.98.
    const double a = std::pow(10.0, g / 40.0);
    const double w0 = f * C_radiansPerHertz48k;
    const double sn = std::sin(w0), cs = std::cos(w0);
    // The bandwidth is in octaves: 1 gives a q of about 1.41. A bandwidth of 0 would divide by
    // zero, which the caller's lower limit of 0.01 prevents.
    const double q = std::pow(2.0, bandwidth / 2.0) / (std::pow(2.0, bandwidth) - 1.0);
    switch (type)
    {
    case ZORVAN_GRAPH_PEQ:
    case ZORVAN_GRAPH_GEQ:
    {
        // This is the tangent of half the band's angle; at the highest frequency of 20000 Hz the
        // argument is about 1.31, still below pi / 2.
        const double k = std::tan(f * C_radiansPerHertz96k);
        const double v = a * a;
        // A boost widens the numerator and a cut widens the denominator by the inverse gain, so
        // -12 dB is the exact mirror of +12 dB. At 0 dB both factors are 1 and the section is
        // flat.
        const double boost = v >= 1.0 ? v : 1.0;
        const double cut = v >= 1.0 ? 1.0 : 1.0 / v;
        const double k2 = k * k;
        const double d = 1.0 + cut * k / q + k2;
        s.b0 = (1.0 + boost * k / q + k2) / d;
        s.b1 = s.a1 = 2.0 * (k2 - 1.0) / d;
        s.b2 = (1.0 - boost * k / q + k2) / d;
        s.a2 = (1.0 - cut * k / q + k2) / d;
        break;
    }
    case ZORVAN_GRAPH_HIGH_SHELF:
    case ZORVAN_GRAPH_LOW_SHELF:
    {
        const double term = std::sqrt(a) * sn / q; // 2 sqrt(A) alpha
        // One set of formulas serves both shelves, as they differ only in the sign of certain
        // terms.
        const double sign = type == ZORVAN_GRAPH_HIGH_SHELF ? 1.0 : -1.0;
        const double a0 = (a + 1.0) - sign * (a - 1.0) * cs + term;
        s.b0 = a * ((a + 1.0) + sign * (a - 1.0) * cs + term) / a0;
        s.b1 = -sign * 2.0 * a * ((a - 1.0) + sign * (a + 1.0) * cs) / a0;
        s.b2 = a * ((a + 1.0) + sign * (a - 1.0) * cs - term) / a0;
        s.a1 = sign * 2.0 * ((a - 1.0) - sign * (a + 1.0) * cs) / a0;
        s.a2 = ((a + 1.0) - sign * (a - 1.0) * cs - term) / a0;
        break;
    }
    case ZORVAN_GRAPH_ALL_PASS_1:
    {
        const double c = cs - sn / std::tan((w0 + 1.5708) / 2.0);
        // The numerator is the denominator in reverse order, which holds the magnitude at 1 and
        // moves only the phase.
        s.b0 = s.a1 = -c;
        s.b1 = 1.0;
        break;
    }
    case ZORVAN_GRAPH_ALL_PASS_2:
    {
        const double x = f / 19200.0 + 0.001;
        // r is the pole radius; the upper limit keeps the poles inside the unit circle.
        const double r = std::min(0.999999, std::max(1.0 - x, (1.0 - x) + x * std::log10(q + 0.5) / 1.86));
        s.a1 = s.b1 = -2.0 * r * cs;
        // The coefficients are mirrored here too (b0 = a2, b1 = a1, b2 = 1), so the magnitude
        // stays at 1.
        s.a2 = s.b0 = r * r;
        s.b2 = 1.0;
        break;
    }
    default:
        break;
    }
    return s;
}

// Joining the bytes by shifts gives the same word on any host byte order. The casts come first
// because a byte promoted to int could be shifted into the sign bit.
juce::uint32 zreadBigEndian(const juce::uint8* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | (juce::uint32) p[3];
}

// Goertzel recursions of `lanes` grid points side by side over the reversed taps x: returns
// Sc + j Ss = sum h[n] e^(j n w) per lane.
template <int lanes>
void zgoertzel(const double* x, int count, const double* w, double* sc, double* ss)
{
    // Each lane has its own state and the lanes never mix, so every lane count gives the same
    // recursion per grid point.
    double coef[lanes], s1[lanes], s2[lanes];
    for (int l = 0; l < lanes; ++l)
    {
        coef[l] = 2.0 * std::cos(w[l]);
        s1[l] = s2[l] = 0.0;
    }
    for (int n = 0; n < count; ++n)
    {
        const double v = x[n];
        for (int l = 0; l < lanes; ++l)
        {
            // The order of these three assignments matters: s2 has to take the old s1 before s1
            // receives the new value.
            const double s0 = v + coef[l] * s1[l] - s2[l];
            s2[l] = s1[l];
            s1[l] = s0;
        }
    }
    for (int l = 0; l < lanes; ++l)
    {
        // This last step turns the two remaining states into the real and imaginary sums. With no
        // taps the states are still 0 and so are both sums.
        sc[l] = s1[l] - std::cos(w[l]) * s2[l];
        ss[l] = std::sin(w[l]) * s2[l];
    }
}
} // namespace

// Indexed by order - 1, then by section, then by the four terms that ztransformRow reads. The
// all-zero rows fill up the lower orders and are not reached, because zaddPrototype reads only
// (order + 1) / 2 rows.
const double ZResponseCurves::C_butCoefBiquad[8][4][4] = {
    {{0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}},
    {{-0.17157287525381, 0.0, 1.0, 2.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}},
    {{0.0, 0.0, 0.0, 0.99999355358615},
     {-0.33333333333333, 0.0, 1.00000644645541, 2.00000644641385},
     {0.0, 0.0, 0.0, 0.0},
     {0.0, 0.0, 0.0, 0.0}},
    {{-0.03956612989658, 0.0, 1.00022093312721, 2.0002209087228},
     {-0.44646269217169, 0.0, 0.99977911567345, 1.9997790912772},
     {0.0, 0.0, 0.0, 0.0},
     {0.0, 0.0, 0.0, 0.0}},
    {{0.0, 0.0, 0.0, 0.99909115029337},
     {-0.10557280900008, 0.0, 1.00147283669477, 2.001472008539},
     {-0.52786404500042, 0.0, 0.99943766799426, 1.99943684116763},
     {0.0, 0.0, 0.0, 0.0}},
    {{-0.017332380121, 0.0, 1.00547998758214, 2.0054699997854},
     {-0.17157287525381, 0.0, 0.99999448865228, 1.99998454322776},
     {-0.58879070648086, 0.0, 0.9945553603536, 1.99454545698684},
     {0.0, 0.0, 0.0, 0.0}},
    {{0.0, 0.0, 0.0, 1.0073742906477},
     {-0.05209508360169, 0.0, 1.00918143375029, 2.00912727891265},
     {-0.23191411347962, 0.0, 0.99671821350378, 1.99666455600004},
     {-0.63596380597559, 0.0, 0.98688714181414, 1.98683387443961}},
    {{-0.00970055653526, 0.0, 1.00014639027911, 2.00026829614123},
     {-0.09201921045557, 0.0, 1.01573592035324, 2.01561191281211},
     {-0.28570215445541, 0.0, 0.99985362335448, 1.99973173916826},
     {-0.67351367771599, 0.0, 0.98450787035941, 1.98438805187841}},
};
// Each gain brings its cascade to 1 at 0 Hz. For order 2 the numerator sums to 1 + 2 + 1 = 4,
// times 0.29289 gives 1.17157, and the denominator is 1 + 0.17157.
const double ZResponseCurves::C_butCoefGain[8] = {0.5,
                                                  0.29289321881345,
                                                  0.16666666666667,
                                                  0.09398085143379,
                                                  0.05278640450004,
                                                  0.02958822363866,
                                                  0.01656529381997,
                                                  0.00926728558409};

// Same layout as the Butterworth table, so both go through zaddPrototype; a table must be paired
// with its own gains.
const double ZResponseCurves::C_besCoefBiquad[8][4][4] = {
    {{0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}},
    {{-0.07179676972449, 0.0, 1.0, 2.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}},
    {{0.0, 0.03007827187305, 0.0, 1.00000387857164},
     {-0.16062275450442, -0.03490952675204, 0.9999961214434, 1.99999612142836},
     {0.0, 0.0, 0.0, 0.0},
     {0.0, 0.0, 0.0, 0.0}},
    {{-0.0222795566903, 0.05836254016518, 0.99999998669674, 2.0000000077272},
     {-0.23480373352421, -0.07049567021299, 1.00000001330326, 1.99999999227281},
     {0.0, 0.0, 0.0, 0.0},
     {0.0, 0.0, 0.0, 0.0}},
    {{0.0, 0.03818330354992, 0.0, 0.99932690480944},
     {-0.06016006273788, 0.04351669452695, 1.00108953360396, 2.00108908055799},
     {-0.29545636012909, -0.10247915491313, 0.99958446768532, 1.99958401463258},
     {0.0, 0.0, 0.0, 0.0}},
    {{-0.01160061056321, 0.07528031736186, 1.00000634204414, 2.00001695033541},
     {-0.1001958707308, 0.02504569644997, 1.00325914082033, 2.00324850500353},
     {-0.3456200289754, -0.13054861015659, 0.99674512527084, 1.99673454466106},
     {0.0, 0.0, 0.0, 0.0}},
    {{0.0, 0.04194497687261, 0.0, 0.99362893173158},
     {-0.03240015043829, 0.0671414669925, 1.01164767940731, 2.01160608144291},
     {-0.13854757195486, 0.00588148495324, 1.00282009654651, 2.00277886316429},
     {-0.38776582275944, -0.15514175112202, 0.99202691028051, 1.99198612366122}},
    {{-0.00766516845325, 0.08319248506883, 1.00021142677972, 2.00033343603152},
     {-0.05695654049672, 0.05600881542157, 1.01574443759679, 2.01561979262407},
     {-0.17416444795019, -0.01287740938279, 0.99978869164355, 1.99966667404518},
     {-0.42370748844835, -0.17679082911154, 0.98449953476383, 1.98438009729923}},
};
const double ZResponseCurves::C_besCoefGain[8] = {0.5,
                                                  0.26794919243112,
                                                  0.14494659203348,
                                                  0.07863751918265,
                                                  0.04271674025391,
                                                  0.02321932371665,
                                                  0.01262600649202,
                                                  0.00686731185442};

// Entry i belongs to 50 * (i + 1) taps, so the position of a number is its meaning: longer filters
// may cut lower.
const int ZResponseCurves::C_nFIRFreqLimit[C_numFIRFreqLimits] = {
    2400, 1200, 800, 500, 400, 350, 335, 325, 265, 250, 210, 180, 170, 160, 155, 140, 135, 125, 115, 110, 105,
    103,  100,  97,  93,  90,  87,  86,  84,  82,  80,  78,  76,  74,  74,  74,  72,  72,  70,  68,  66,  64,
    62,   60,   58,  56,  54,  52,  50,  50,  48,  46,  44,  43,  41,  41,  40,  39,  38,  38,  38,  37,  36,
    36,   35,   34,  33,  32,  32,  32,  30,  29,  29,  28,  28,  28,  28,  28,  27,  26,  26,  26,  26};

// ---- the grid and the band layout ----

double ZResponseCurves::ZgridFrequency(int k, int numPoints)
{
    // The grid starts at 20 Hz and gives each decade a third of the points: with 300 points, k =
    // 100 is 200 Hz and the last point lies just below 20000 Hz. Fewer than 3 points would
    // otherwise divide by zero.
    const int perDecade = std::max(1, numPoints / 3);
    return 20.0 * std::pow(10.0, (double) k / perDecade);
}

int ZResponseCurves::ZbandCount(int graphType, int numBands)
{
    // The type indexes both limit tables below, so an unknown one has to leave first.
    if (graphType < 0 || graphType >= C_numGraphTypes)
        return 0;
    return juce::jlimit((int) ZControlGraphID::C_minNumOfBand[graphType],
                        (int) ZControlGraphID::C_maxNumOfBand[graphType], numBands);
}

double ZResponseCurves::ZgeqBandFrequency(int bandCount, int band)
{
    // The smaller layouts pick from the one 31-band table: 15 bands take every second entry from
    // index 1, 10 bands every third from index 2. The last band of either one lands on index 29.
    int index = 0;
    if (bandCount == 31)
        index = band;
    else if (bandCount == 15)
        index = 2 * band + 1;
    else if (bandCount == 10)
        index = 3 * band + 2;
    return ZControlGraphID::C_GEQFreqValue[juce::jlimit(0, ZControlGraphID::C_numOfGEQBand - 1, index)];
}

double ZResponseCurves::ZgeqBandwidth(int bandCount)
{
    return bandCount == 15 ? 0.66 : bandCount == 10 ? 1.0 : 0.33;
}

int ZResponseCurves::ZfirTaps(int numBands, bool custom)
{
    // The band count selects the tap count here; values outside 1 to 10 use the nearest table
    // entry, and a custom filter has one tap more.
    return ZDSPModuleComponent::C_firTapTable[juce::jlimit(1, 10, numBands) - 1] + (custom ? 1 : 0);
}

int ZResponseCurves::ZfirLowestHighPass(int taps)
{
    // Integer division gives one entry per 50 taps: 200 taps read index 3, which is 500 Hz.
    return C_nFIRFreqLimit[juce::jlimit(0, C_numFIRFreqLimits - 1, taps / 50 - 1)];
}

int ZResponseCurves::ZfirLowestLowPass(int taps)
{
    const int blocks = std::max(1, taps / 50);
    // The low-pass limit starts at half the high-pass limit and its share grows with the length:
    // 200 taps are 4 blocks, so 500 * 0.51875 = 259.375 gives 259 Hz.
    return (int) std::floor(ZfirLowestHighPass(taps) * (0.5 + 0.5 * (blocks - 1) / 80.0));
}

// ---- designs ----

double ZResponseCurves::ZsectionRadiansPerHertz(int graphType)
{
    // The pass filters are designed on a scale with half the angle per hertz. Evaluating them with
    // the other constant would put their corner an octave off.
    return graphType == ZORVAN_GRAPH_HIGH_PASS || graphType == ZORVAN_GRAPH_LOW_PASS ? C_radiansPerHertz96k
                                                                                     : C_radiansPerHertz48k;
}

// Writes the sections packed from out[0] and returns their number. out needs room for four
// sections for a pass filter and for one per band otherwise. A result of 0 means a flat curve,
// since ZaddSectionResponse then adds nothing.
int ZResponseCurves::ZdesignSections(const ZGraphCurveInput& input, Section* out) const
{
    const int type = input.graphType;
    const int bandCount = ZbandCount(type, input.numBands);
    if (type == ZORVAN_GRAPH_HIGH_PASS || type == ZORVAN_GRAPH_LOW_PASS)
    {
        const auto& band = input.bands[0];
        if (band.bypass == 1 || band.filterType <= 0)
            return 0;
        const double f = zlimit(band.frequency, 20.0, 20000.0);
        const bool highPass = type == ZORVAN_GRAPH_HIGH_PASS;
        // The high-pass is designed as a low-pass at the mirrored frequency, which zaddPrototype
        // turns back by changing signs. The two steps belong together.
        const double x = (highPass ? 48000.0 - f : f) * 3.273e-05;
        // 0.7854 is pi / 4 rounded, so alpha passes through 0 near 24000 Hz, where the prototype
        // is used unmoved.
        const double alpha = std::sin(0.7854 - x) / std::sin(0.7854 + x);
        // Slope 0 to 7 stands for order 1 to 8; the limit keeps the table index in range.
        const int slope = juce::jlimit(0, 7, (int) band.slope);
        if (band.filterType == 2)
        {
            // Linkwitz-Riley: the Butterworth filter of half the order, twice.
            const int order = slope / 2 + 1;
            int count = zaddPrototype(C_butCoefBiquad, C_butCoefGain, order, alpha, highPass, out);
            count += zaddPrototype(C_butCoefBiquad, C_butCoefGain, order, alpha, highPass, out + count);
            return count;
        }
        if (band.filterType == 1)
            return zaddPrototype(C_butCoefBiquad, C_butCoefGain, slope + 1, alpha, highPass, out);
        // Any positive filter type other than 1 and 2 ends up here.
        return zaddPrototype(C_besCoefBiquad, C_besCoefGain, slope + 1, alpha, highPass, out);
    }
    // This range test relies on the order of the graph type constants, and it also protects the
    // table lookup in zhasSlot.
    if (type < ZORVAN_GRAPH_PEQ || type > ZORVAN_GRAPH_GEQ)
        return 0;

    int count = 0;
    for (int i = 0; i < bandCount; ++i)
    {
        const auto& band = input.bands[(size_t) i];
        // Bypassed bands leave no gap in out, so the result can be smaller than the band count.
        if (band.bypass == 1)
            continue;
        // NaN is handled apart because zlimit would turn it into the lowest gain, whereas no gain
        // should mean 0 dB.
        const double g = zhasSlot(type, ZControlGraphID::ZPARAM_GAIN)
                             ? (std::isnan(band.gain) ? 0.0 : zlimit(band.gain, -C_gainLimit, C_gainLimit))
                             : 0.0;
        double f = zlimit(band.frequency, 20.0, 20000.0);
        double bandwidth = zlimit(band.bandwidth, 0.01, 4.0);
        if (type == ZORVAN_GRAPH_ALL_PASS_1)
        {
            // The corner is f divided by the tangent of half the angle: at 90 degrees it is f
            // itself, at 45 degrees 1000 Hz becomes about 2414 Hz. Negative angles give a negative
            // quotient, which the limit turns into 20 Hz.
            const double theta = zlimit(band.angle, -180.0, 180.0);
            // An angle of 0 (of either sign) puts the corner at the top.
            f = theta == 0.0 ? 20000.0 : zlimit(f / std::tan(theta * 3.1416 / 360.0), 20.0, 20000.0);
        }
        // The stored frequency and bandwidth are ignored for this type. The band's own index i
        // counts here, not count, because bypassed bands still keep their place in the layout.
        if (type == ZORVAN_GRAPH_GEQ)
        {
            f = ZgeqBandFrequency(bandCount, i);
            bandwidth = ZgeqBandwidth(bandCount);
        }
        out[count++] = zbandSection(type, g, f, bandwidth);
    }
    return count;
}

// Leaves the taps in firBuffer and returns how many count, 0 for a type that is no FIR. The buffer
// is overwritten by each design, so zcomputeFIR evaluates it straight away.
int ZResponseCurves::ZdesignFIR(const ZGraphCurveInput& input)
{
    if (input.graphType == ZORVAN_GRAPH_CUSTOM_FIR)
    {
        const int taps = ZfirTaps(input.numBands, true);
        // Cleared first so that short or absent data leaves zeros in the remaining taps.
        firBuffer.fill(0.0f);
        const auto* bytes = static_cast<const juce::uint8*>(input.coefficientData);
        // An incomplete last group of under 4 bytes is dropped, and words beyond the buffer are
        // ignored.
        const size_t count = bytes == nullptr ? 0 : std::min(input.coefficientBytes / 4, (size_t) C_firBufferSize);
        for (size_t i = 0; i < count; ++i)
        {
            const juce::uint32 word = zreadBigEndian(bytes + 4 * i);
            float value;
            // Copying the bytes reads the bit pattern as a float without breaking the aliasing
            // rules.
            std::memcpy(&value, &word, sizeof(value));
            // A coefficient that is not a finite number counts as zero.
            firBuffer[i] = std::isfinite(value) ? value : 0.0f;
        }
        return taps;
    }
    if (input.graphType != ZORVAN_GRAPH_FIR)
        return 0;

    const int taps = ZfirTaps(input.numBands, false);
    const int middle = (taps - 1) / 2;
    // The upper limit is applied before the lower one, so the lowest frequency the length allows
    // has the last word. NaN becomes 0 and ends on that lowest frequency too.
    auto cutOff = [](double requested, int lowest)
    {
        const double f = std::isnan(requested) ? 0.0 : std::min(requested, C_firFrequencyLimit);
        return (float) std::max(f, (double) lowest);
    };
    const float fHP = cutOff(input.hpFrequency, ZfirLowestHighPass(taps));
    const float fLP = cutOff(input.lpFrequency, ZfirLowestLowPass(taps));
    const bool hp = input.hpfEnable != 0, lp = input.lpfEnable != 0;

    float* h = firBuffer.data();
    firBuffer.fill(0.0f);
    // With both filters off a single tap of 1 passes the signal unchanged: 0 dB and no phase
    // shift.
    if (!hp && !lp)
    {
        h[0] = 1.0f;
        return taps;
    }
    // Crossed cut-offs, such as a high-pass at 1000 Hz and a low-pass at 500 Hz, leave no band.
    // All taps stay 0 and ZevaluateFIR reports C_firSilence.
    if (hp && lp && fLP <= fHP)
        return taps;

    // Kaiser window, then the windowed ideal response; the middle tap alone, the rest mirrored.
    const float cHP = 2.0f * fHP / 48000.0f, cLP = 2.0f * fLP / 48000.0f;
    // The band is described by half its width and its centre: 1000 to 5000 Hz gives a delta of
    // about 0.083 and a centre of 0.125.
    const float delta = (fLP - fHP) / 48000.0f, centre = (fHP + fLP) / 48000.0f;
    for (int n = 0; n < middle; ++n)
    {
        float w = C_windowEdge;
        if (n > 0)
        {
            // r runs from -1 at the edge towards 0 at the middle, so the root below is never taken
            // of a negative number. At n = 0 the Bessel value is 1, which is why the edge constant
            // is used directly.
            const float r = (float) (n - middle) * 2.0f / (float) (taps - 1);
            w = zbesselI0(C_kaiserBeta * std::sqrt(1.0f - r * r)) * C_windowEdge;
        }
        const float u = C_piFloat * (float) (n - middle);
        float v;
        if (hp && lp)
            v = w * 2.0f * std::cos(u * centre) * std::sin(u * delta) / u;
        else if (hp)
            v = -w * std::sin(u * cHP) / u;
        else
            v = w * std::sin(u * cLP) / u;
        h[n] = v;
        h[taps - 1 - n] = v;
    }
    // The loop formulas divide by u, which is 0 at the middle tap, so their limits are written out
    // here.
    h[middle] = hp && lp ? 2.0f * delta : hp ? 1.0f - cHP : cLP;
    return taps;
}

// ---- evaluation ----

void ZResponseCurves::ZsectionResponseAt(const Section* list, int count, double w, double& magnitude, double& phase)
{
    const double c1 = std::cos(w), s1 = std::sin(w);
    // The double-angle identities give the second harmonic without two more trigonometric calls.
    const double c2 = c1 * c1 - s1 * s1, s2 = 2.0 * s1 * c1;
    double m = 0.0, p = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const Section& s = list[i];
        // Numerator and denominator are both multiplied by z squared, which leaves their ratio
        // unchanged and needs only positive powers.
        const double reN = s.b0 * c2 + s.b1 * c1 + s.b2, imN = s.b0 * s2 + s.b1 * s1;
        const double reD = c2 + s.a1 * c1 + s.a2, imD = s2 + s.a1 * s1;
        // The ratio is one of squared magnitudes, hence 10 and not 20 in front of the logarithm.
        m += 10.0 * std::log10((reN * reN + imN * imN) / (reD * reD + imD * imD));
        // This is the denominator's angle minus the numerator's, so a lag counts as positive. Each
        // section is wrapped by itself, and the sum may go beyond pi.
        p += std::atan2(reN * imD - imN * reD, reN * reD + imN * imD);
    }
    magnitude = m;
    phase = p;
}

// Adds to what the arrays hold, so they must be filled beforehand; ZcomputeCurve sets them to 0.
// Either array may be null.
void ZResponseCurves::ZaddSectionResponse(const Section* list, int count, double radiansPerHertz, int numPoints,
                                          double* magnitude, double* phase)
{
    if (count <= 0)
        return;
    for (int k = 0; k < numPoints; ++k)
    {
        double m, p;
        ZsectionResponseAt(list, count, ZgridFrequency(k, numPoints) * radiansPerHertz, m, p);
        if (magnitude != nullptr)
            magnitude[k] += m;
        if (phase != nullptr)
            phase[k] += p;
    }
}

// Overwrites the arrays, unlike ZaddSectionResponse. It works in the member firReversed, so one
// object can run only one evaluation at a time.
void ZResponseCurves::ZevaluateFIR(const float* taps, int count, int numPoints, double* magnitude, double* phase)
{
    count = juce::jlimit(0, C_firBufferSize, count);
    // Reversed, so that the recursion ends on sum h[n] e^(j n w) itself.
    for (int n = 0; n < count; ++n)
        firReversed[(size_t) n] = (double) taps[count - 1 - n];

    auto store = [&](int k, double sc, double ss)
    {
        // Zero power is tested apart because its logarithm would be minus infinity.
        const double power = sc * sc + ss * ss;
        if (magnitude != nullptr)
            magnitude[k] = (double) (float) (power == 0.0 ? C_firSilence : 10.0 * std::log10(power));
        // Lag positive, as the sections give it.
        if (phase != nullptr)
            phase[k] = (double) (float) std::atan2(ss, sc);
    };
    // The frequency is cut to whole hertz, so neighbouring points at the low end can coincide:
    // with 300 points, k = 0 and k = 1 (20.47 Hz) are both evaluated at 20 Hz.
    auto radians = [numPoints](int k)
    { return (double) (float) std::floor(ZgridFrequency(k, numPoints)) * (double) C_twoPiFloat / 48000.0; };

    constexpr int lanes = 4;
    int k = 0;
    for (; k + lanes <= numPoints; k += lanes)
    {
        double w[lanes], sc[lanes], ss[lanes];
        for (int l = 0; l < lanes; ++l)
            w[l] = radians(k + l);
        zgoertzel<lanes>(firReversed.data(), count, w, sc, ss);
        for (int l = 0; l < lanes; ++l)
            store(k + l, sc[l], ss[l]);
    }
    // The points left over from the blocks of four are done singly: of 302 points, 300 go in
    // blocks and 2 here.
    for (; k < numPoints; ++k)
    {
        double w = radians(k), sc, ss;
        zgoertzel<1>(firReversed.data(), count, &w, &sc, &ss);
        store(k, sc, ss);
    }
}

// ---- curves ----

void ZResponseCurves::zcomputeSections(const ZGraphCurveInput& input, int numPoints, double* magnitude, double* phase)
{
    // The sections go through a member array, which is valid only until the next curve is
    // computed.
    const int count = ZdesignSections(input, sections.data());
    ZaddSectionResponse(sections.data(), count, ZsectionRadiansPerHertz(input.graphType), numPoints, magnitude, phase);
}

void ZResponseCurves::zcomputeFIR(const ZGraphCurveInput& input, int numPoints, double* magnitude, double* phase)
{
    const int taps = ZdesignFIR(input);
    ZevaluateFIR(firBuffer.data(), taps, numPoints, magnitude, phase);
}

void ZResponseCurves::ZcomputeCurve(const ZGraphCurveInput& input, int numPoints, double* magnitude, double* phase)
{
    if (numPoints < 1)
        return;
    // Both arrays are cleared before the split because the section path adds to them.
    if (magnitude != nullptr)
        std::fill(magnitude, magnitude + numPoints, 0.0);
    if (phase != nullptr)
        std::fill(phase, phase + numPoints, 0.0);
    if (input.graphType == ZORVAN_GRAPH_FIR || input.graphType == ZORVAN_GRAPH_CUSTOM_FIR)
        zcomputeFIR(input, numPoints, magnitude, phase);
    else
        zcomputeSections(input, numPoints, magnitude, phase);
}

void ZResponseCurves::ZcombineCurves(const std::array<ZCurveArrays, C_numGraphTypes>& curves, int numPoints,
                                     double bottom, double top, double* magnitude, double* phase)
{
    if (numPoints < 1 || magnitude == nullptr || phase == nullptr)
        return;
    // The outputs are cleared before the curves are read, so they must not be the same arrays as
    // one of the curves.
    std::fill(magnitude, magnitude + numPoints, 0.0);
    std::fill(phase, phase + numPoints, 0.0);
    for (const auto& curve : curves)
    {
        // A curve without a magnitude is skipped entirely, including its phase.
        if (curve.magnitude == nullptr)
            continue;
        for (int k = 0; k < numPoints; ++k)
            magnitude[k] += curve.magnitude[k];
        if (curve.phase != nullptr)
            for (int k = 0; k < numPoints; ++k)
                phase[k] += curve.phase[k];
    }
    for (int k = 0; k < numPoints; ++k)
    {
        // The limits apply to the sum, not to each curve: +20 and -15 dB give 5 even when top is
        // 12. A NaN magnitude becomes bottom, while a NaN phase is set to 0 and not to its lower
        // limit.
        magnitude[k] = zlimit(magnitude[k], bottom, top);
        phase[k] = std::isnan(phase[k]) ? 0.0 : zlimit(phase[k], -C_phaseLimit, C_phaseLimit);
    }
}
