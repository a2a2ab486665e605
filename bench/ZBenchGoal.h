#pragma once
// Goals beside their figures, and medians of repeated timings. A figure NAME with its goal as the
// counter NAME_goal_at_most (or NAME_goal_at_least); scripts/bench.sh prints every pair.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

inline void ZgoalAtMost(benchmark::State& state, const std::string& figure, double measured, double goal)
{
    state.counters[figure] = measured;
    state.counters[figure + "_goal_at_most"] = goal;
}

inline void ZgoalAtLeast(benchmark::State& state, const std::string& figure, double measured, double goal)
{
    state.counters[figure] = measured;
    state.counters[figure + "_goal_at_least"] = goal;
}

inline double Zmedian(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Ratio of two medians, 0 when the floor is 0.
inline double ZmedianRatio(const std::vector<double>& measured, const std::vector<double>& floor)
{
    const double f = Zmedian(floor);
    return f > 0.0 ? Zmedian(measured) / f : 0.0;
}

// Wall-clock seconds since an arbitrary start.
inline double ZwallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU seconds of the calling thread (other processes' load does not count).
inline double ZthreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

// ---- growth with size ----
// Writes through more memory than the caches hold, so that both sizes start cold: the small one
// would otherwise find everything its preparation touched still cached.
inline void ZevictCaches()
{
    static std::vector<char> block((size_t) 64 << 20);
    for (size_t i = 0; i < block.size(); i += 64)
        block[i] = (char) (block[i] + 1);
    benchmark::DoNotOptimize(block.data());
}

// Hands the allocator's free memory back to the system, so that a run's scratch memory is fresh for
// both sizes: the allocator keeps a small run's freed memory mapped for the next run, while a large
// run's free top passes its trim threshold and is always handed back, to be faulted in again.
inline void ZreleaseFreeMemory()
{
    malloc_trim(0);
}

// The median of `runs` timings (CPU time of this thread) of the work prepare(n) returns; preparing
// and destroying the work's state are not timed.
template <typename Prepare>
double ZmedianWorkSeconds(int n, int runs, Prepare& prepare)
{
    std::vector<double> each;
    for (int r = 0; r < runs; ++r)
    {
        auto work = prepare(n);
        ZevictCaches();
        const double start = ZthreadSeconds();
        work();
        each.push_back(ZthreadSeconds() - start);
    }
    return Zmedian(each);
}

// The growth exponent of the work between two sizes, log(t_large / t_small) / log(large / small):
// 1 is linear, 2 quadratic; reported as "exponent" with its goal, beside both times. The sizes'
// runs alternate, so that a change in the machine's load falls on both; medians of all runs.
template <typename Prepare>
void ZreportGrowth(benchmark::State& state, int small, int large, double goal, Prepare prepare, int runs = 7)
{
    std::vector<double> smallEach, largeEach;
    for (auto _ : state)
        for (int r = 0; r < runs; ++r)
        {
            smallEach.push_back(ZmedianWorkSeconds(small, 1, prepare));
            largeEach.push_back(ZmedianWorkSeconds(large, 1, prepare));
        }
    const double smallSeconds = Zmedian(smallEach), largeSeconds = Zmedian(largeEach);
    state.counters["small_ms"] = smallSeconds * 1000.0;
    state.counters["large_ms"] = largeSeconds * 1000.0;
    const double exponent = smallSeconds > 0.0 && largeSeconds > 0.0
                                ? std::log(largeSeconds / smallSeconds) / std::log((double) large / small)
                                : 0.0;
    ZgoalAtMost(state, "exponent", exponent, goal);
}
