// Main of the benchmark executable: JUCE's message manager, the layers started, and a temporary
// HOME also holding the temporary folder, so that benchmarks never touch the user's data folder
// and leave no file behind.
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "ZBenchProject.h"
#include "ZBenchStandIns.h"
#include "ZLayerStartup.h"
#ifdef Z_BENCH_GUI
#include "ZX11Atoms.h"
#include "gui/ZGuiLayer.h"
#endif

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == C_standInsOption)
        return ZrunStandIns(argc, argv);
    char pattern[] = "/tmp/zbench-home-XXXXXX";
    const char* home = ::mkdtemp(pattern);
    if (home == nullptr)
        return 1;
    ::setenv("HOME", home, 1);
    ::setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
    const std::string temporary = std::string(home) + "/tmp";
    juce::File(temporary).createDirectory();
    ::setenv("TMPDIR", temporary.c_str(), 1);
    const bool openResident = argc > 1 && std::string(argv[1]) == "--zbench-open-resident";
    if (!openResident)
        benchmark::Initialize(&argc, argv);
    int result = 0;
    {
#ifdef Z_BENCH_GUI
        // Benchmarks that put a page on the desktop need the window-manager atoms of a bare X server.
        const ztest::ZX11AtomKeeper atoms;
#endif
        juce::ScopedJuceInitialiser_GUI juceInit;
        ztest::startLayersBelowGui();
#ifdef Z_BENCH_GUI
        ZGui::Zinitialise();
#endif
        if (openResident)
            result = ZrunOpenResident(argc, argv);
        else
            benchmark::RunSpecifiedBenchmarks();
#ifdef Z_BENCH_GUI
        ZGui::Zshutdown();
#endif
        ztest::shutDownLayersBelowGui();
    }
    if (!openResident)
        benchmark::Shutdown();
    juce::File(home).deleteRecursively();
    return result;
}
