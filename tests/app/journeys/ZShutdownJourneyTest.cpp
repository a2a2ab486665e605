// The system asks the running application to end (SIGTERM) while a modified design is open:
// the save question is answered by mouse and then nothing more happens on the screen; the
// process must still end at once, with the settings written and the answer obeyed. And while a
// long file read from a slow processor is under way: the read fails, the process ends at once,
// and nothing half-written is left in the data folder.
#include "ZSessionProcess.h"

#include <gtest/gtest.h>

using namespace zjourney;

namespace
{
struct Case
{
    const char* answer;
    bool saves;
};

class JourneyShutdown : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        home = juce::File::createTempFile("zsession");
        ASSERT_TRUE(home.createDirectory());
    }
    void TearDown() override { home.deleteRecursively(); }

    std::map<juce::String, juce::String> environment(const juce::String& answer, const juce::File& saveAs) const
    {
        return {{"HOME", home.getFullPathName()},
                {"XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName()},
                {"Z_SESSION_ANSWER", answer},
                {"Z_SESSION_SAVE_AS", saveAs.getFullPathName()}};
    }

    juce::File home;
};
} // namespace

TEST_P(JourneyShutdown, TerminationWithUnsavedProjectEndsAfterTheAnswerWithNoFurtherEvent)
{
    const Case c = GetParam();
    const juce::File saveAs = c.saves ? home.getChildFile("Designs").getChildFile("Hall B.pjxml") : juce::File();
    if (c.saves)
    {
        ASSERT_TRUE(saveAs.getParentDirectory().createDirectory());
    }

    SessionProcess session;
    ASSERT_TRUE(session.start(Z_APP_SESSION, environment(c.answer, saveAs)));
    const juce::String ready = session.waitForLine("ready ", 30000);
    ASSERT_TRUE(ready.isNotEmpty()) << "the application never had a modified project open";
    const juce::File settings =
        juce::File(ready.fromFirstOccurrenceOf("ready ", false, false)).getChildFile("Settings.xml");
    // The first start wrote the settings already: only a new file shows the shutdown wrote them.
    ASSERT_TRUE(settings.existsAsFile());
    ASSERT_TRUE(settings.deleteFile());

    session.signal(SIGTERM);
    ASSERT_TRUE(session.waitForLine("answered", 10000).isNotEmpty()) << "the save question never came";
    // Generous for a loaded machine: a shutdown that waited for a further event would never end.
    const bool ended = session.waitForExit(15000);
    ASSERT_TRUE(ended) << "still running 15 s after the answer (killed)";
    EXPECT_TRUE(session.exitedNormally()) << session.howItEnded();
    EXPECT_EQ(session.exitCode(), 0);
    EXPECT_TRUE(settings.existsAsFile()) << "the settings were not written on the way out";
    EXPECT_EQ(saveAs.existsAsFile(), c.saves);
    if (c.saves)
    {
        EXPECT_TRUE(saveAs.loadFileAsString().contains("Hall B"));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, JourneyShutdown, ::testing::Values(Case{"Yes", true}, Case{"No", false}),
                         [](const auto& info) { return juce::String(info.param.answer).toStdString(); });

namespace
{
struct DeviceCase
{
    const char* mode;   // the child's session
    const char* line;   // what it reports once the work with the processor is under way
    const char* logged; // the log line that tells the work ended unfinished
};

class JourneyShutdownDevice : public ::testing::TestWithParam<DeviceCase>
{
};
} // namespace

// A processor slow to answer: a 40 MB file read from it (4 s to go), or its coming-online reads
// being retried after 5 s pauses; or a host flooding the discovery port with heartbeats of
// made-up devices whose information requests it never answers (55 s reply waits), while a
// genuine processor is found at once. The termination request must not wait for any of them.
TEST_P(JourneyShutdownDevice, TerminationDuringWorkWithASlowProcessorEndsAtOnceLeavingNothingHalfWritten)
{
    const DeviceCase c = GetParam();
    const juce::File home = juce::File::createTempFile("zsession");
    ASSERT_TRUE(home.createDirectory());
    SessionProcess session;
    ASSERT_TRUE(session.start(Z_APP_SESSION, {{"HOME", home.getFullPathName()},
                                              {"XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName()},
                                              {"Z_SESSION_MODE", c.mode}}));
    const juce::String line = session.waitForLine(c.line, 60000);
    ASSERT_TRUE(line.isNotEmpty()) << "the work with the processor never started";
    const juce::File data(line.fromFirstOccurrenceOf(c.line, false, false));
    const juce::File settings = data.getChildFile("Settings.xml");
    ASSERT_TRUE(settings.deleteFile());

    session.signal(SIGTERM);
    ASSERT_TRUE(session.waitForExit(2000)) << "still running 2 s after the termination request (killed)";
    EXPECT_EQ(session.exitCode(), 0) << session.howItEnded();
    EXPECT_TRUE(settings.existsAsFile());
    const juce::String logged = data.getChildFile("TolmarSystem.log").loadFileAsString();
    EXPECT_TRUE(logged.contains(c.logged)) << "not reported: " << c.logged << "\nlog ends with:\n"
                                           << logged.getLastCharacters(1500);
    EXPECT_FALSE(data.getChildFile("Backup.xml").exists());
    EXPECT_EQ(data.findChildFiles(juce::File::findFiles, false, "temp_*").size(), 0);
    home.deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P(Work, JourneyShutdownDevice,
                         ::testing::Values(DeviceCase{"transfer", "transferring ",
                                                      "ZTolmarService->ZreadDeviceFile: Error"},
                                           DeviceCase{"retrying", "retrying ", "Online Full Read action abandoned"},
                                           // The stop ends a silent peer's information exchange
                                           // without a report.
                                           DeviceCase{"spoofed", "discovered ", ""}),
                         [](const auto& info) { return std::string(info.param.mode); });
