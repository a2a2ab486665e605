// The software loader against the loopback HTTPS peer: one package at a time, unpacked whole
// into the chosen folder, refused bodies that write nothing, and a stop that leaves nothing.
#include "ZHTTPTestPeer.h"
#include "ZMachinePace.h"
#include "ZTestSupport.h"
#include "ZZipTestSupport.h"

#include "app/online/ZSoftwareLoader.h"
#include "network/transport/ZNetworkSeams.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Outcomes : ZSoftwareLoaderListener
{
    void ZsoftwareDownloadCompleted(bool successful) override
    {
        const juce::ScopedLock sl(lock);
        results.push_back(successful);
        threadName = juce::Thread::getCurrentThread() != nullptr ? juce::Thread::getCurrentThread()->getThreadName()
                                                                 : juce::String();
    }
    size_t count() const
    {
        const juce::ScopedLock sl(lock);
        return results.size();
    }
    juce::CriticalSection lock;
    std::vector<bool> results;
    juce::String threadName;
};

bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > until)
            return false;
        juce::Thread::sleep(20);
    }
    return true;
}

juce::StringArray filesIn(const juce::File& root)
{
    juce::StringArray names;
    for (const auto& f : root.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        names.add(f.getRelativePathFrom(root));
    names.sort(false);
    return names;
}

struct ZSoftwareLoaderTest : ::testing::Test
{
    ZSoftwareLoaderTest()
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.certificateAuthorityFile = peer.ZcertificateFile().getFullPathName();
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
    }
    // The test main's environment again, for the tests after this one.
    ~ZSoftwareLoaderTest() override { ZNetworkEnvironment::ZsetTestEnvironment({}); }

    ZHTTPTestPeer peer{true};
    ztest::TempFolder folder;
    Outcomes outcomes;
};
} // namespace

TEST_F(ZSoftwareLoaderTest, UnpacksOnePackageAtATimeIntoTheChosenFolder)
{
    ASSERT_TRUE(peer.ZisRunning());
    ZSoftwareLoader loader;
    loader.ZaddListener(&outcomes);
    const juce::File chosen = folder.file("chosen");
    const juce::String package =
        peer.Zurl("/hex?b=" + ztest::ZzipHex({{"Setup/Install.pkg", "package"}, {"ReadMe.txt", "read me"}}));
    // A slow first package keeps the loader busy; a second request meanwhile is refused.
    ASSERT_TRUE(loader.ZaddSoftwareToLoader(peer.Zurl("/zip?name=Slow.txt&b=slow&ms=800"), chosen.getFullPathName()));
    EXPECT_FALSE(loader.ZaddSoftwareToLoader(package, chosen.getFullPathName()));
    loader.ZstartLoader();
    ASSERT_TRUE(waitFor([&] { return outcomes.count() == 1; }));
    EXPECT_TRUE(outcomes.results[0]);
    EXPECT_EQ(outcomes.threadName, "Software Loader Thread");
    EXPECT_EQ(filesIn(chosen), juce::StringArray({"Slow.txt"}));

    // Accepted again once reported; a start while the thread ends still takes it.
    ASSERT_TRUE(waitFor([&] { return !loader.ZisBusy(); }));
    ASSERT_TRUE(loader.ZaddSoftwareToLoader(package, chosen.getFullPathName()));
    loader.ZstartLoader();
    ASSERT_TRUE(waitFor([&] { return outcomes.count() == 2; }));
    EXPECT_TRUE(outcomes.results[1]);
    EXPECT_EQ(filesIn(chosen), juce::StringArray({"ReadMe.txt", "Setup/Install.pkg", "Slow.txt"}));
    EXPECT_EQ(chosen.getChildFile("Setup/Install.pkg").loadFileAsString(), "package");
    loader.ZremoveListener(&outcomes);
}

TEST_F(ZSoftwareLoaderTest, RefusedPackagesWriteNothing)
{
    ASSERT_TRUE(peer.ZisRunning());
    ZSoftwareLoader loader;
    loader.ZaddListener(&outcomes);
    const juce::File chosen = folder.file("chosen");
    ASSERT_TRUE(chosen.createDirectory().wasOk());
    const std::vector<std::pair<const char*, juce::String>> cases{
        {"not a ZIP", peer.Zurl("/body?b=hello")},
        {"empty", peer.Zurl("/empty")},
        {"not found", peer.Zurl("/status/404")},
        {"truncated", peer.Zurl("/truncate?b=PK")},
        {"entry escaping the folder", peer.Zurl("/hex?b=" + ztest::ZzipHex({{"ok.txt", "x"}, {"../out.txt", "x"}}))},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].first);
        ASSERT_TRUE(waitFor([&] { return !loader.ZisBusy(); }));
        ASSERT_TRUE(loader.ZaddSoftwareToLoader(cases[i].second, chosen.getFullPathName()));
        loader.ZstartLoader();
        ASSERT_TRUE(waitFor([&] { return outcomes.count() == i + 1; }));
        EXPECT_FALSE(outcomes.results[i]);
        EXPECT_EQ(filesIn(folder.dir), juce::StringArray());
    }
    loader.ZremoveListener(&outcomes);
}

TEST_F(ZSoftwareLoaderTest, GoingAwayMidDownloadLeavesNothingAndTellsNobody)
{
    ASSERT_TRUE(peer.ZisRunning());
    const juce::File chosen = folder.file("chosen");
    {
        ZSoftwareLoader loader;
        loader.ZaddListener(&outcomes);
        ASSERT_TRUE(loader.ZaddSoftwareToLoader(peer.Zurl("/stall?b=PKxxxx&ms=60000"), chosen.getFullPathName()));
        loader.ZstartLoader();
        ASSERT_TRUE(waitFor([&] { return loader.ZgetReceivedBytes() == 6; }));
        // The stall holds for a minute: leaving well before it shows the transfer was cut, at
        // this machine's pace (the bound was set on an idle core).
        ztest::ZMachinePace pace;
        const auto start = juce::Time::getMillisecondCounter();
        loader.signalThreadShouldExit();
        ASSERT_TRUE(loader.waitForThreadToExit(30000));
        const int leftMs = (int) (juce::Time::getMillisecondCounter() - start);
        pace.Zsample();
        EXPECT_LT(leftMs, pace.Zscaled(3000)) << "at pace " << pace.Zfactor();
    }
    EXPECT_EQ(outcomes.count(), 0u);
    EXPECT_EQ(filesIn(folder.dir), juce::StringArray());
}
