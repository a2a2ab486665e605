// The application as a process, against a bare framework window built beside it (linked with the
// framework library alone, so that it maps none of the application's code), alternating in one
// run, each in a fresh home folder (the application's holding the settings of a later run: no
// first-run or start-up dialog): the time from start to its first window shown
// ("first_window_over_bare"), the processor it uses idle with nothing online ("idle_cpu_over_bare",
// measured over 5 s once the window has stood 2 s) and the time from SIGTERM to its exit. The bare
// window's exit is the signal ending it ("exit_over_bare", shown beside); the exit's floor is that
// window doing the exit's unavoidable work ("exit_over_floor"): the main window's size, the same
// full-window shutdown notice, the same settings file through the same safe writer, and as many
// idle socket threads woken and joined as the application had threads beyond the bare window's.
// Medians of the runs, goal at most 2 each. Needs a display (scripts/bench.sh runs the benchmarks
// under Xvfb where there is none).
#ifdef Z_BENCH_PROCESSES
#include "ZBenchGoal.h"

#include "core/ZSystemSetting.h"

#include <juce_core/juce_core.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace
{
// A window may go between listing and asking about it: such errors are expected, not fatal.
int zignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

struct ProcessFigures
{
    double firstWindowMs = -1.0;
    double idleCpuPercent = -1.0;
    double exitMs = -1.0;
    int threadsAtIdle = 0;
};

// The number of threads the process has, 0 when gone.
int zthreadCount(pid_t pid)
{
    const juce::File tasks("/proc/" + juce::String(pid) + "/task");
    return tasks.isDirectory() ? tasks.getNumberOfChildFiles(juce::File::findDirectories) : 0;
}

// The process's processor time so far (user and system) in seconds, -1 when gone.
double zprocessCpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return -1.0;
    // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int index = 3; rest >> field; ++index)
    {
        if (index == 14)
            utime = std::stoull(field);
        else if (index == 15)
        {
            stime = std::stoull(field);
            break;
        }
    }
    return (double) (utime + stime) / (double) ::sysconf(_SC_CLK_TCK);
}

// True when a viewable window of the process (its _NET_WM_PID) is among the screen's windows.
bool zhasViewableWindow(Display* display, pid_t pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return false;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0)
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data != nullptr)
        {
            found = items == 1 && format == 32 && (pid_t) * (unsigned long*) data == pid;
            XFree(data);
        }
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// Waits up to timeoutMs for the process to end; true when it did.
bool zwaitForExit(pid_t pid, double timeoutMs)
{
    const double deadline = ZwallSeconds() + timeoutMs / 1000.0;
    while (ZwallSeconds() < deadline)
    {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return true;
        ::usleep(500);
    }
    return false;
}

// The settings of a later run (no start-up dialog) in this process's data folder, to be copied.
juce::File zlaterRunDataFolder()
{
    ZSystemSetting::ZinitializeApplication();
    ZSystemSetting::C_Singleton.displayStartup = false;
    ZSystemSetting::C_Singleton.modified = true;
    ZSystemSetting::ZsaveSystemXML();
    return juce::File(ZSystemSetting::C_Singleton.dataFolder);
}

ProcessFigures zrunProcess(Display* display, const char* executable, benchmark::State& state,
                           const juce::File& dataFolder = {}, std::vector<std::string> extraArguments = {})
{
    ProcessFigures figures;
    // A fresh home folder: the process writes none of the user's files.
    const juce::File home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                .getNonexistentChildFile("zbench-process-home", "", false);
    home.createDirectory();
    // The data folder at the same place under the fresh home as under this process's.
    const juce::File ownHome = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    if (dataFolder.isDirectory() && dataFolder.isAChildOf(ownHome))
        dataFolder.copyDirectoryTo(home.getChildFile(dataFolder.getRelativePathFrom(ownHome)));
    const std::string homeVariable = "HOME=" + home.getFullPathName().toStdString();
    const std::string configVariable = "XDG_CONFIG_HOME=" + home.getChildFile(".config").getFullPathName().toStdString();
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
            variables.emplace_back(*e);
    variables.push_back(homeVariable);
    variables.push_back(configVariable);
    std::vector<char*> environment;
    for (auto& v : variables)
        environment.push_back(v.data());
    environment.push_back(nullptr);
    std::vector<char*> arguments{const_cast<char*>(executable)};
    for (auto& argument : extraArguments)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    pid_t pid = 0;
    const double start = ZwallSeconds();
    if (::posix_spawn(&pid, executable, nullptr, nullptr, arguments.data(), environment.data()) != 0)
    {
        state.SkipWithError("the program could not be started");
        home.deleteRecursively();
        return figures;
    }
    while (ZwallSeconds() - start < 30.0)
    {
        if (zhasViewableWindow(display, pid))
        {
            figures.firstWindowMs = (ZwallSeconds() - start) * 1000.0;
            break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
        {
            pid = 0;
            break;
        }
        ::usleep(1000);
    }
    if (pid != 0 && figures.firstWindowMs >= 0.0)
    {
        ::usleep(2000 * 1000);
        const double before = zprocessCpuSeconds(pid);
        ::usleep(5000 * 1000);
        const double after = zprocessCpuSeconds(pid);
        if (before >= 0.0 && after >= before)
            figures.idleCpuPercent = (after - before) * 100.0 / 5.0;
        figures.threadsAtIdle = zthreadCount(pid);
    }
    if (pid != 0)
    {
        const double quit = ZwallSeconds();
        ::kill(pid, SIGTERM);
        if (zwaitForExit(pid, 20000.0))
            figures.exitMs = (ZwallSeconds() - quit) * 1000.0;
        else
        {
            ::kill(pid, SIGKILL);
            zwaitForExit(pid, 5000.0);
        }
    }
    home.deleteRecursively();
    return figures;
}
} // namespace

static void BM_AppStartIdleExitAgainstBareWindow(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        state.SkipWithError("no display");
        return;
    }
    const auto previousHandler = XSetErrorHandler(zignoreXError);
    const juce::File dataFolder = zlaterRunDataFolder();
    std::vector<double> appFirst, bareFirst, appIdle, bareIdle, appExit, bareExit, floorExit, appThreads;
    for (auto _ : state)
    {
        const auto bare = zrunProcess(display, Z_BARE_WINDOW_EXECUTABLE, state);
        const auto app = zrunProcess(display, Z_APP_EXECUTABLE, state, dataFolder);
        const int idleThreads = std::max(0, app.threadsAtIdle - bare.threadsAtIdle);
        const auto floor = zrunProcess(display, Z_EXIT_FLOOR_EXECUTABLE, state, dataFolder,
                                       {"--exit-floor", std::to_string(idleThreads)});
        if (app.firstWindowMs < 0 || bare.firstWindowMs < 0 || floor.firstWindowMs < 0)
            state.SkipWithError("no window shown within 30 s");
        if (app.exitMs < 0 || bare.exitMs < 0 || floor.exitMs < 0)
            state.SkipWithError("no exit within 20 s of SIGTERM");
        appFirst.push_back(app.firstWindowMs);
        bareFirst.push_back(bare.firstWindowMs);
        // A floor of a tenth of a percent, so that a bare window idle at zero still gives a ratio.
        appIdle.push_back(std::max(app.idleCpuPercent, 0.1));
        bareIdle.push_back(std::max(bare.idleCpuPercent, 0.1));
        appExit.push_back(app.exitMs);
        bareExit.push_back(bare.exitMs);
        floorExit.push_back(floor.exitMs);
        appThreads.push_back(app.threadsAtIdle);
    }
    XCloseDisplay(display);
    XSetErrorHandler(previousHandler);
    state.counters["app_first_window_ms"] = Zmedian(appFirst);
    state.counters["bare_first_window_ms"] = Zmedian(bareFirst);
    state.counters["app_idle_cpu_percent"] = Zmedian(appIdle);
    state.counters["bare_idle_cpu_percent"] = Zmedian(bareIdle);
    state.counters["app_exit_ms"] = Zmedian(appExit);
    state.counters["bare_exit_ms"] = Zmedian(bareExit);
    state.counters["floor_exit_ms"] = Zmedian(floorExit);
    state.counters["app_threads_at_idle"] = Zmedian(appThreads);
    state.counters["exit_over_bare"] = ZmedianRatio(appExit, bareExit);
    ZgoalAtMost(state, "first_window_over_bare", ZmedianRatio(appFirst, bareFirst), 2.0);
    ZgoalAtMost(state, "idle_cpu_over_bare", ZmedianRatio(appIdle, bareIdle), 2.0);
    ZgoalAtMost(state, "exit_over_floor", ZmedianRatio(appExit, floorExit), 2.0);
}
BENCHMARK(BM_AppStartIdleExitAgainstBareWindow)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
