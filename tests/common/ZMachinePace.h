#pragma once
// How much slower than the machine a test's time bounds were set on this one runs right now: a
// fixed piece of work (arithmetic and small allocations, as the program's own threads do) timed by
// the wall clock against its time there. A starved or slow machine widens each bound by the same
// factor; a fast one never narrows it.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace ztest
{
class ZMachinePace
{
public:
    // The work's median time on the machine the bounds were set on (an idle core).
    static constexpr double C_referenceMs = 5.5;

    ZMachinePace() { Zsample(); }

    // Times the work again; the slowest pace seen so far is kept, so a sample before and one after
    // a measured span cover it.
    void Zsample()
    {
        std::array<double, 5> times{};
        for (auto& t : times)
            t = timeWork();
        std::sort(times.begin(), times.end());
        factor = std::max(factor, times[times.size() / 2] / C_referenceMs);
    }

    double Zfactor() const { return factor; }

    // A bound set on the reference machine, at this machine's pace.
    int Zscaled(int referenceMs) const { return (int) (referenceMs * factor + 0.5); }

private:
    static double timeWork()
    {
        const auto start = std::chrono::steady_clock::now();
        std::uint32_t x = 12345;
        std::vector<std::string> strings;
        strings.reserve(64);
        for (int round = 0; round < 200; ++round)
        {
            strings.clear();
            for (int i = 0; i < 64; ++i)
            {
                for (int k = 0; k < 400; ++k)
                    x = x * 1664525u + 1013904223u;
                strings.push_back(std::to_string(x >> 8) + "-" + std::to_string(x & 0xff));
            }
        }
        sink = sink + (int) x + (int) strings.front().size();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    static inline volatile int sink = 0;
    double factor = 1.0;
};

// A bound set on the reference machine, at this machine's pace measured now (after the span it
// bounds, so the measuring does not count against it).
template <typename T>
T ZatPace(T referenceBound)
{
    return (T) ((double) referenceBound * ZMachinePace().Zfactor());
}
} // namespace ztest
