#pragma once
// The built application binary started as a person starts it, under xvfb-run with a home folder
// of its own and a project file as its argument; asked to quit by the system (SIGTERM) once it
// has opened the file. Reports what happened for the test to check.
#include "ZSessionProcess.h"
#include "app/Console.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <iterator>

namespace zjourney
{
struct BuiltApplicationRun
{
    bool started = false;
    bool opened = false;      // the file heads the recent list in the settings it wrote
    bool noInterface = false; // it asked whether to go on without a network interface
    bool ended = false;       // it ended within its time after the request to quit
    int exitCode = -1;        // of xvfb-run, which passes on the application's
    juce::String howItEnded;
    juce::StringArray leftOver; // processes of its home folder still running afterwards
};

// xvfb-run found on the PATH, or an empty file.
inline juce::File xvfbRun()
{
    for (const auto& folder : juce::StringArray::fromTokens(juce::SystemStats::getEnvironmentVariable("PATH", {}), ":", {}))
        if (const auto candidate = juce::File(folder).getChildFile("xvfb-run"); folder.isNotEmpty() && candidate.existsAsFile())
            return candidate;
    return {};
}

// The processes whose environment holds HOME=home: the application and the X server xvfb-run
// started for it ("pid command").
inline juce::StringArray processesOfHome(const juce::File& home)
{
    juce::StringArray found;
    const std::string wanted = ("HOME=" + home.getFullPathName()).toStdString();
    const pid_t self = ::getpid();
    if (DIR* proc = ::opendir("/proc"))
    {
        while (auto* entry = ::readdir(proc))
        {
            const juce::String name(entry->d_name);
            if (!name.containsOnly("0123456789") || name.getIntValue() == self)
                continue;
            // A /proc file tells no size: read to its end.
            std::ifstream environ(("/proc/" + name + "/environ").toStdString(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
            if (text.empty())
                continue;
            size_t at = 0;
            for (size_t end; (end = text.find('\0', at)) != std::string::npos; at = end + 1)
                if (text.compare(at, end - at, wanted) == 0)
                {
                    found.add(name + " " + juce::File("/proc/" + name + "/comm").loadFileAsString().trim());
                    break;
                }
        }
        ::closedir(proc);
    }
    return found;
}

// Runs the binary under xvfb-run in a home folder of its own (a later start: its data folder
// exists, so no first-run dialogs) with the project file, waits until the file is open (or
// it asks about the missing network interface, which no input here answers), sends SIGTERM to
// the application and waits for the end.
inline BuiltApplicationRun runBuiltApplication(const juce::File& binary, const juce::File& home,
                                               const juce::File& project, int openTimeoutMs = 40000)
{
    BuiltApplicationRun run;
    const juce::File data = home.getChildFile(".config").getChildFile("Tolmar");
    if (!data.createDirectory())
        return run;
    SessionProcess session;
    run.started = session.start(xvfbRun().getFullPathName(),
                                {{"HOME", home.getFullPathName()},
                                 {"XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName()}},
                                {"-a", binary.getFullPathName(), project.getFullPathName()});
    if (!run.started)
        return run;
    const juce::File settings = data.getChildFile("Settings.xml");
    const juce::File logFile = data.getChildFile("TolmarSystem.log");
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) openTimeoutMs;
    // Without a usable interface (loopback only) it asks before it opens the file.
    run.noInterface = Console::ZfilterInterfaceAddresses(juce::IPAddress::getAllAddresses(false)).isEmpty();
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        run.opened = settings.loadFileAsString().contains(project.getFullPathName());
        run.noInterface = run.noInterface || logFile.loadFileAsString().contains("No network interface detected");
        if (run.opened)
            break;
        // Its question waits for no input: it is given time to reach it before the quit.
        if (run.noInterface)
        {
            juce::Thread::sleep(8000);
            break;
        }
        juce::Thread::sleep(100);
    }
    // The application itself is asked to quit (xvfb-run waits for it and passes on its code).
    // The kernel keeps 15 characters of a command's name.
    const juce::String command = binary.getFileName().substring(0, 15);
    for (const auto& process : processesOfHome(home))
        if (process.fromFirstOccurrenceOf(" ", false, false) == command)
            ::kill((pid_t) process.upToFirstOccurrenceOf(" ", false, false).getIntValue(), SIGTERM);
    run.ended = session.waitForExit(20000);
    run.exitCode = session.exitCode();
    run.howItEnded = session.howItEnded();
    // xvfb-run ends its X server as it leaves.
    juce::StringArray left;
    for (int i = 0; i < 50 && !(left = processesOfHome(home)).isEmpty(); ++i)
        juce::Thread::sleep(100);
    run.leftOver = left;
    for (const auto& process : left)
        ::kill((pid_t) process.upToFirstOccurrenceOf(" ", false, false).getIntValue(), SIGKILL);
    return run;
}

// The checks every run of the built application must pass.
inline void expectCleanRun(const BuiltApplicationRun& run)
{
    ASSERT_TRUE(run.started);
    if (run.noInterface && !run.opened)
        std::cout << "[ NOTE     ] no network interface here: the application asks before it opens the file; "
                     "its quit during the question is checked instead\n";
    else
        EXPECT_TRUE(run.opened) << "the application never opened the file";
    EXPECT_TRUE(run.ended) << "still running 20 s after SIGTERM (killed)";
    EXPECT_EQ(run.exitCode, 0) << run.howItEnded;
    EXPECT_TRUE(run.leftOver.isEmpty()) << "left running: " << run.leftOver.joinIntoString(", ");
}
} // namespace zjourney
