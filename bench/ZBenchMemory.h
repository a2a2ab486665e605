#pragma once
// Peak memory figures for the benchmarks (Linux /proc; zero or -1 elsewhere).
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// One line of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"); -1 when unknown.
inline long long zstatusKB(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(name);
    while (std::getline(status, line))
        if (line.compare(0, length, name) == 0)
            return std::atoll(line.c_str() + length);
    return -1;
}

// The peak memory one case adds: the process's peak is reset to what it holds now, and the case's figure
// is how far the peak rose above that. Zero where the system cannot reset the peak.
class ZCasePeakMemory
{
public:
    ZCasePeakMemory()
    {
        // Freed heap an earlier case left resident would otherwise be reused unseen.
        malloc_trim(0);
        // Written in place: a file replaced through a temporary sibling never reaches the kernel's handler.
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        reset.close();
        ok = !reset.fail();
        startKB = zstatusKB("VmRSS:");
    }
    bool ZisReset() const { return ok; }
    double risenMB() const
    {
        const long long peakKB = zstatusKB("VmHWM:");
        return ok && startKB >= 0 && peakKB >= startKB ? (double) (peakKB - startKB) / 1024.0 : 0.0;
    }

private:
    bool ok = false;
    long long startKB = -1;
};
