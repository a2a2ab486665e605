// The application started under a desktop's soft open-file limit of 1,024 (a higher hard limit)
// takes the whole table the system allows at its own start-up, and ends as usual.
#include "ZSessionProcess.h"

#include <gtest/gtest.h>

using namespace zjourney;

namespace
{
// The soft limit of open files of a process, from its limits table; -1 when it does not read.
juce::int64 softOpenFileLimit(pid_t pid)
{
    for (const auto& line :
         juce::StringArray::fromLines(juce::File("/proc/" + juce::String(pid) + "/limits").loadFileAsString()))
        if (line.startsWith("Max open files"))
        {
            auto figures = juce::StringArray::fromTokens(line.fromFirstOccurrenceOf("files", false, false), " ", "");
            figures.removeEmptyStrings();
            return figures[0].getLargeIntValue();
        }
    return -1;
}
} // namespace

TEST(JourneyOpenFileLimit, TheApplicationRaisesItsSoftOpenFileLimitToTheHardOneAtItsStartUp)
{
    const juce::File home = juce::File::createTempFile("zsession");
    ASSERT_TRUE(home.createDirectory());
    SessionProcess session;
    ASSERT_TRUE(session.start("/usr/bin/prlimit",
                              {{"HOME", home.getFullPathName()},
                               {"XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName()},
                               {"Z_SESSION_ANSWER", "No"}},
                              {"--nofile=1024:4096", Z_APP_SESSION}));
    ASSERT_TRUE(session.waitForLine("ready ", 30000).isNotEmpty()) << "the application never came up";
    EXPECT_EQ(softOpenFileLimit(session.processID()), 4096);

    session.signal(SIGTERM);
    ASSERT_TRUE(session.waitForLine("answered", 10000).isNotEmpty()) << "the save question never came";
    ASSERT_TRUE(session.waitForExit(15000)) << "still running 15 s after the answer (killed)";
    EXPECT_EQ(session.exitCode(), 0) << session.howItEnded();
    home.deleteRecursively();
}
