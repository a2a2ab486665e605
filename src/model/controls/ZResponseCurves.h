#pragma once
// Frequency responses of the filter sets a response graph shows: for each graph type the
// magnitude (dB) and phase (rad) on a logarithmic grid of three decades from 20 Hz, and the sum
// of the bound types limited to the graph's range. Works from plain band values, without the
// graph element or any window.
#include "ids/ZControlGraphID.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

// One band's values as the graph element holds them: display values in their units, raw values
// as integers.
struct ZGraphBandValues
{
    double gain = 0.0;          // dB
    double frequency = 1000.0;  // Hz
    double bandwidth = 1.0;     // octaves
    double angle = 90.0;        // degrees
    juce::int32 slope = 0;      // index 0..7: 6 to 48 dB per octave, order = index + 1
    juce::int32 bypass = 0;     // 1 = bypassed
    juce::int32 filterType = 0; // 0 none, 1 Butterworth, 2 Linkwitz-Riley, 3 and above Bessel
};

// Everything one graph type's curve is computed from.
struct ZGraphCurveInput
{
    static constexpr int C_maxBands = 32;

    juce::int32 graphType = ZORVAN_GRAPH_PEQ;
    int numBands = 1; // limited to the type's band range; selects the length of an FIR
    std::array<ZGraphBandValues, C_maxBands> bands;
    // FIR filter: enables (non-zero = on) and cut-offs in Hz.
    juce::int32 hpfEnable = 0;
    juce::int32 lpfEnable = 0;
    double hpFrequency = 20.0;
    double lpFrequency = 20000.0;
    // Custom FIR: 32-bit IEEE floats, most significant byte first. Not owned.
    const void* coefficientData = nullptr;
    size_t coefficientBytes = 0;
};

// One bound graph type's computed arrays; a null magnitude marks a type that is not bound.
struct ZCurveArrays
{
    const double* magnitude = nullptr;
    const double* phase = nullptr;
};

class ZResponseCurves
{
public:
    // H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2)
    struct Section
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    static constexpr int C_numGraphTypes = ZControlGraphID::C_numOfGraphType;
    static constexpr int C_maxSections = ZGraphCurveInput::C_maxBands;
    static constexpr int C_firBufferSize = 4102;
    static constexpr int C_numFIRFreqLimits = 83;
    static constexpr double C_phaseLimit = 3.1415998935699463;
    static constexpr double C_firSilence = -80.0; // dB of an FIR whose taps are all zero
    static constexpr double C_gainLimit = 1000.0; // dB either way
    static constexpr double C_firFrequencyLimit = 24000.0;

    static const double C_butCoefBiquad[8][4][4];
    static const double C_butCoefGain[8];
    static const double C_besCoefBiquad[8][4][4];
    static const double C_besCoefGain[8];
    static const int C_nFIRFreqLimit[C_numFIRFreqLimits];

    // ---- the grid and the band layout ----
    // Point k of numPoints: 20 * 10^(k / (numPoints / 3)), the divisor at least 1.
    static double ZgridFrequency(int k, int numPoints);
    // numBands held to the type's band range; 0 for a type outside 0..9.
    static int ZbandCount(int graphType, int numBands);
    // Graphic equaliser: centre frequency of a band and the bandwidth, for a band count.
    static double ZgeqBandFrequency(int bandCount, int band);
    static double ZgeqBandwidth(int bandCount);
    // FIR length for a band count (held to 1..10); the custom FIR takes one tap more.
    static int ZfirTaps(int numBands, bool custom);
    // Lowest cut-offs an FIR of a length can show: high-pass and low-pass.
    static int ZfirLowestHighPass(int taps);
    static int ZfirLowestLowPass(int taps);

    // ---- curves ----
    // The curve of one graph type into numPoints values each; a null array is not written.
    // Nothing happens when numPoints is below 1.
    void ZcomputeCurve(const ZGraphCurveInput& input, int numPoints, double* magnitude, double* phase);
    // The sum of the bound types' curves, in type order, limited: magnitudes to bottom..top (a
    // value that is not a number gives the bottom), phases to +-C_phaseLimit (not a number: 0).
    static void ZcombineCurves(const std::array<ZCurveArrays, C_numGraphTypes>& curves, int numPoints, double bottom,
                               double top, double* magnitude, double* phase);

    // ---- designs, as the curves use them ----
    // The second-order sections of types 0..7 (bypassed bands left out); returns their count.
    int ZdesignSections(const ZGraphCurveInput& input, Section* out) const;
    // Radians per sample of a hertz at the rate a type's sections are evaluated.
    static double ZsectionRadiansPerHertz(int graphType);
    // The taps of types 8 and 9 into the work buffer; returns the tap count (0 for other types).
    int ZdesignFIR(const ZGraphCurveInput& input);

    // Magnitude (dB) and phase (rad, a lag positive) of the sections at w radians per sample.
    static void ZsectionResponseAt(const Section* sections, int count, double w, double& magnitude, double& phase);
    // Adds the response of the sections at each grid point, a hertz being radiansPerHertz.
    static void ZaddSectionResponse(const Section* sections, int count, double radiansPerHertz, int numPoints,
                                    double* magnitude, double* phase);
    // Magnitude and phase of the taps at each grid point (whole hertz, 48 kHz), single precision.
    void ZevaluateFIR(const float* taps, int count, int numPoints, double* magnitude, double* phase);

private:
    void zcomputeSections(const ZGraphCurveInput& input, int numPoints, double* magnitude, double* phase);
    void zcomputeFIR(const ZGraphCurveInput& input, int numPoints, double* magnitude, double* phase);

    std::array<Section, C_maxSections> sections;
    std::array<float, C_firBufferSize> firBuffer{};
    std::array<double, C_firBufferSize> firReversed{};
};
