// Response curves at 880 points of a graph bound to an 8-band parametric equaliser, two order-8
// crossovers (Butterworth high-pass, Linkwitz-Riley low-pass), a 31-band graphic equaliser and two
// FIRs of about 4,096 taps (a band-pass and a custom set).
// - sections: designing and evaluating them within 3x a bare loop evaluating the same designed
//   sections at the same points (cosine, sine, the two sums, a logarithm and an arc tangent each);
// - FIRs: designing and evaluating them within 3x a bare multiply-add loop of the same counts
//   (taps times points).
// Ratios of medians taken in the same run.
#include "ZBenchGoal.h"

#include "model/controls/ZResponseCurves.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Times ZResponseCurves against bare loops doing comparable arithmetic. The graphs, the floor's
// sections, the grid and the tap tables are prepared before the benchmark loop. Each iteration
// then takes four timings in turn: the curve core on the section graphs, the bare section loop,
// the core on both FIRs, and the multiply-add loop. They share the output buffers, and a few
// values from each go into sink so that the results count as used.
constexpr int C_points = 880;

std::vector<ZGraphCurveInput> sectionGraphs()
{
    std::vector<ZGraphCurveInput> graphs(4);
    graphs[0].graphType = ZORVAN_GRAPH_PEQ;
    graphs[0].numBands = 8;
    // Gain, frequency and bandwidth: band 6 gets 5 dB at 2560 Hz with 0.7.
    for (int i = 0; i < 8; ++i)
        graphs[0].bands[(size_t) i] = {(double) (i - 4) * 2.5, 40.0 * std::pow(2.0, i), 0.7};
    for (int i = 1; i <= 2; ++i)
    {
        graphs[(size_t) i].graphType = i == 1 ? ZORVAN_GRAPH_HIGH_PASS : ZORVAN_GRAPH_LOW_PASS;
        graphs[(size_t) i].bands[0].frequency = i == 1 ? 80.0 : 3000.0;
        // Slope 7 is the order-8 setting; filter type 1 is Butterworth and 2 Linkwitz-Riley.
        graphs[(size_t) i].bands[0].slope = 7;
        graphs[(size_t) i].bands[0].filterType = i == 1 ? 1 : 2;
    }
    graphs[3].graphType = ZORVAN_GRAPH_GEQ;
    graphs[3].numBands = 31;
    for (int i = 0; i < 31; ++i)
        graphs[3].bands[(size_t) i].gain = (double) (i % 9) - 4.0;
    return graphs;
}

// Writes each coefficient as a 32-bit float, most significant byte first, so 4,096 taps take
// 16,384 bytes. Shifting the word's value gives the same order on any host: 1.0f becomes 3F 80 00
// 00.
std::vector<juce::uint8> customBlock(int taps)
{
    std::vector<juce::uint8> bytes;
    for (int n = 0; n < taps; ++n)
    {
        const float v = (float) (std::sin(0.01 * n) * std::exp(-0.001 * n));
        juce::uint32 word;
        std::memcpy(&word, &v, sizeof(word));
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back((juce::uint8)(word >> shift));
    }
    return bytes;
}
} // namespace

void BM_ResponseCurves(benchmark::State& state)
{
    ZResponseCurves curves;
    const auto graphs = sectionGraphs();
    std::vector<double> magnitude(C_points), phase(C_points);

    // The floor's sections: the same designs, evaluated at the same points.
    std::vector<std::vector<ZResponseCurves::Section>> designed;
    std::vector<double> rates;
    for (const auto& g : graphs)
    {
        // ZdesignSections writes through a bare pointer, so the vector has full size first and is
        // then cut to the count returned.
        std::vector<ZResponseCurves::Section> sections(ZResponseCurves::C_maxSections);
        sections.resize((size_t) curves.ZdesignSections(g, sections.data()));
        designed.push_back(sections);
        // Kept at the same index as the graph's sections; the loop below pairs designed[g] with
        // rates[g].
        rates.push_back(ZResponseCurves::ZsectionRadiansPerHertz(g.graphType));
    }
    std::vector<double> gridFrequencies(C_points);
    for (int k = 0; k < C_points; ++k)
        gridFrequencies[(size_t) k] = ZResponseCurves::ZgridFrequency(k, C_points);

    ZGraphCurveInput fir;
    fir.graphType = ZORVAN_GRAPH_FIR;
    fir.numBands = 10;
    fir.hpfEnable = fir.lpfEnable = 1;
    fir.hpFrequency = 100.0;
    fir.lpFrequency = 8000.0;
    ZGraphCurveInput custom;
    custom.graphType = ZORVAN_GRAPH_CUSTOM_FIR;
    custom.numBands = 10;
    const auto block = customBlock(4096);
    // The input only points into block, which must stay alive and unchanged in size while curves
    // are computed from it.
    custom.coefficientData = block.data();
    custom.coefficientBytes = block.size();
    // One floor loop stands for both FIRs, hence the sum. With 4,096 taps each, 8,192 taps at 880
    // points make 7,208,960 multiply-adds.
    const int firTaps = ZResponseCurves::ZfirTaps(10, false) + ZResponseCurves::ZfirTaps(10, true);
    std::vector<double> taps((size_t) firTaps), phasor((size_t) firTaps);
    for (int n = 0; n < firTaps; ++n)
    {
        taps[(size_t) n] = 1.0 / (n + 1);
        phasor[(size_t) n] = std::cos(0.001 * n);
    }

    std::vector<double> sectionRuns, sectionFloorRuns, firRuns, firFloorRuns;
    double sink = 0.0;
    for (auto _ : state)
    {
        double started = ZthreadSeconds();
        for (const auto& g : graphs)
        {
            curves.ZcomputeCurve(g, C_points, magnitude.data(), phase.data());
            sink += magnitude[100] + phase[100];
        }
        sectionRuns.push_back(ZthreadSeconds() - started);

        started = ZthreadSeconds();
        for (size_t g = 0; g < designed.size(); ++g)
            for (int k = 0; k < C_points; ++k)
            {
                const double w = gridFrequencies[(size_t) k] * rates[g];
                // The double-angle formulas give cosine and sine of 2w without further calls: for
                // w = pi/3, c2 = 0.25 - 0.75 = -0.5.
                const double c1 = std::cos(w), s1 = std::sin(w), c2 = c1 * c1 - s1 * s1, s2 = 2.0 * s1 * c1;
                double m = 0.0, p = 0.0;
                for (const auto& s : designed[g])
                {
                    // Numerator and denominator are both multiplied by z squared, with the leading
                    // denominator coefficient taken as 1. At w = 0 they reduce to b0 + b1 + b2 and
                    // 1 + a1 + a2.
                    const double reN = s.b0 * c2 + s.b1 * c1 + s.b2, imN = s.b0 * s2 + s.b1 * s1;
                    const double reD = c2 + s.a1 * c1 + s.a2, imD = s2 + s.a1 * s1;
                    // Ten times the logarithm of the squared ratio is the level in dB without a
                    // square root: a squared ratio of 100 gives 20 dB.
                    m += 10.0 * std::log10((reN * reN + imN * imN) / (reD * reD + imD * imD));
                    // This is the angle of denominator over numerator, so a lag counts as
                    // positive: numerator 1 and denominator j give +pi/2.
                    p += std::atan2(reN * imD - imN * reD, reN * reD + imN * imD);
                }
                magnitude[(size_t) k] = m;
                phase[(size_t) k] = p;
            }
        sink += magnitude[100] + phase[100];
        sectionFloorRuns.push_back(ZthreadSeconds() - started);

        started = ZthreadSeconds();
        curves.ZcomputeCurve(fir, C_points, magnitude.data(), phase.data());
        sink += magnitude[100];
        curves.ZcomputeCurve(custom, C_points, magnitude.data(), phase.data());
        sink += magnitude[100];
        firRuns.push_back(ZthreadSeconds() - started);

        started = ZthreadSeconds();
        for (int k = 0; k < C_points; ++k)
        {
            double acc = 0.0;
            for (int n = 0; n < firTaps; ++n)
                acc += taps[(size_t) n] * phasor[(size_t) n];
            magnitude[(size_t) k] = acc;
            // The inner loop doesn't depend on k. Without this barrier the compiler could compute
            // the sum once and reuse it for all points, and the floor would shrink to almost
            // nothing.
            benchmark::ClobberMemory();
        }
        sink += magnitude[100];
        firFloorRuns.push_back(ZthreadSeconds() - started);
    }
    benchmark::DoNotOptimize(sink);
    ZgoalAtMost(state, "sections_over_bare_loop", ZmedianRatio(sectionRuns, sectionFloorRuns), 3.0);
    ZgoalAtMost(state, "fir_over_multiply_add", ZmedianRatio(firRuns, firFloorRuns), 3.0);
    // The lists hold seconds, so the counters are scaled to milliseconds; the ratios above need no
    // scaling.
    state.counters["sections_ms"] = Zmedian(sectionRuns) * 1000.0;
    state.counters["fir_ms"] = Zmedian(firRuns) * 1000.0;
}
BENCHMARK(BM_ResponseCurves)->Unit(benchmark::kMillisecond)->Iterations(9);
