// Response curves from any band values, band counts, plot widths and coefficient blocks: no
// individual curve holds a value that is not a number, and the final curve stays in its range.
#include "model/controls/ZResponseCurves.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Hands out values from the front of the input by copying bytes, so the data needs no alignment.
// Taking never fails, even once the input has run out.
struct Reader
{
    const uint8_t* data;
    size_t size;
    template <typename T>
    T take()
    {
        T value{};
        // With 3 bytes left, a double gets those 3 and its other five bytes stay zero; every later
        // take then gives zero.
        const size_t n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};
} // namespace

extern "C" int zfuzz_response_curves_fuzzer(const uint8_t* data, size_t size)
{
    Reader in{data, size};
    ZGraphCurveInput input;
    input.graphType = in.take<uint8_t>() % 12;
    // The cast lets the count go negative, byte 200 giving -56, and nothing ties it to the number
    // of bands filled below.
    input.numBands = (int8_t) in.take<uint8_t>();
    const int points = in.take<uint16_t>() % 1200;
    // The added one lets the count reach C_maxBands itself, while the loop index stays below it.
    const int bandsGiven = in.take<uint8_t>() % (ZGraphCurveInput::C_maxBands + 1);
    for (int i = 0; i < bandsGiven; ++i)
    {
        auto& band = input.bands[(size_t) i];
        band.gain = in.take<double>();
        band.frequency = in.take<double>();
        band.bandwidth = in.take<double>();
        band.angle = in.take<double>();
        band.slope = in.take<int32_t>();
        band.bypass = in.take<int32_t>();
        band.filterType = in.take<int32_t>();
    }
    input.hpfEnable = in.take<int32_t>();
    input.lpfEnable = in.take<int32_t>();
    input.hpFrequency = in.take<double>();
    input.lpFrequency = in.take<double>();
    // The rest is the custom coefficient block.
    input.coefficientData = in.data;
    // The block is the input's own memory, not a copy, so it lasts only for this call, and its
    // size may be 0.
    input.coefficientBytes = in.size;

    static ZResponseCurves curves;
    // The extra element keeps the arrays from being empty when points is 0.
    std::vector<double> magnitude((size_t) points + 1), phase((size_t) points + 1);
    curves.ZcomputeCurve(input, points, magnitude.data(), phase.data());
    for (int k = 0; k < points; ++k)
        if (std::isnan(magnitude[(size_t) k]) || std::isnan(phase[(size_t) k]))
            __builtin_trap();

    // Only the slot of the computed graph type is filled. The modulo below keeps that index inside
    // the array, as graphType runs up to 11.
    std::array<ZCurveArrays, ZResponseCurves::C_numGraphTypes> bound{};
    bound[(size_t) (input.graphType % ZResponseCurves::C_numGraphTypes)] = {magnitude.data(), phase.data()};
    std::vector<double> finalMagnitude((size_t) points + 1), finalPhase((size_t) points + 1);
    ZResponseCurves::ZcombineCurves(bound, points, -40.0, 40.0, finalMagnitude.data(), finalPhase.data());
    // The comparisons are negated so that a NaN traps too: it fails both range tests, whereas a
    // plain "less than -40" test would let it through.
    for (int k = 0; k < points; ++k)
        if (!(finalMagnitude[(size_t) k] >= -40.0 && finalMagnitude[(size_t) k] <= 40.0) ||
            !(std::fabs(finalPhase[(size_t) k]) <= ZResponseCurves::C_phaseLimit))
            __builtin_trap();
    return 0;
}
