// The URL file loader against the loopback HTTPS peer: verified downloads through the network
// seam's authority, unpacking, failures that leave nothing behind, one job per path, and stops.
#include "ZHTTPTestPeer.h"
#include "ZMachinePace.h"
#include "ZTransportTestSupport.h"
#include "ZZipTestSupport.h"

#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZURLFileLoader.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Recorder : ZURLFileLoaderListener
{
    void ZfileDownloadCompleted(juce::String fileName, bool success) override
    {
        const juce::ScopedLock sl(lock);
        done.push_back({fileName, success});
        onMessageThread = onMessageThread || juce::MessageManager::getInstance()->isThisTheMessageThread();
        threadName = juce::Thread::getCurrentThread() != nullptr ? juce::Thread::getCurrentThread()->getThreadName()
                                                                 : juce::String();
        arrived.signal();
    }
    // Waits for the nth notice (1-based); false after timeoutMs.
    bool waitFor(size_t count, int timeoutMs = 15000)
    {
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        for (;;)
        {
            {
                const juce::ScopedLock sl(lock);
                if (done.size() >= count)
                    return true;
            }
            if (juce::Time::getMillisecondCounter() > until)
                return false;
            arrived.wait(50);
        }
    }
    juce::CriticalSection lock;
    std::vector<std::pair<juce::String, bool>> done;
    bool onMessageThread = false;
    juce::String threadName;
    juce::WaitableEvent arrived;
};

struct ZURLFileLoaderTest : ::testing::Test
{
    ZURLFileLoaderTest() { loader.ZaddDownloadListener(&recorder); }
    ~ZURLFileLoaderTest() override { loader.ZstopLoader(); }
    static ZNetworkEnvironment::ZTestEnvironment trusting(const ZHTTPTestPeer& server)
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.certificateAuthorityFile = server.ZcertificateFile().getFullPathName();
        return environment;
    }
    static juce::String escaped(const juce::String& text) { return juce::URL::addEscapeChars(text, true); }
    // Files in the folder (recursively), as relative paths.
    juce::StringArray filesIn(const juce::File& root) const
    {
        juce::StringArray names;
        for (const auto& f : root.findChildFiles(juce::File::findFiles, true))
            names.add(f.getRelativePathFrom(root));
        names.sort(false);
        return names;
    }

    ZHTTPTestPeer peer{true};
    // The test main's environment comes back afterwards, for the tests after this one.
    ztest::ScopedNetworkEnvironment environment{trusting(peer)};
    ztest::TempFolder folder;
    Recorder recorder;
    ZURLFileLoader loader;
};
} // namespace

TEST_F(ZURLFileLoaderTest, UnpacksAVerifiedDownloadAndReportsOnItsOwnThread)
{
    ASSERT_TRUE(peer.ZisRunning());
    const juce::File cache = folder.file("cache");
    const juce::String url = peer.Zurl("/zip?name=Lua_7.xml&b=" + escaped("<driver/>"));
    EXPECT_TRUE(loader.ZaddFileToLoader("Lua_7.xml", cache.getFullPathName(), url, true));
    EXPECT_FALSE(loader.ZaddFileToLoader("Lua_7.xml", cache.getFullPathName(), url, true)) << "one job per path";
    EXPECT_EQ(loader.ZgetQueuedCount(), 1);
    loader.ZstartLoader();
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.done[0], std::make_pair(juce::String("Lua_7.xml"), true));
    EXPECT_FALSE(recorder.onMessageThread);
    EXPECT_EQ(recorder.threadName, "URL Loader Thread");
    EXPECT_EQ(cache.getChildFile("Lua_7.xml").loadFileAsString(), "<driver/>");
    EXPECT_EQ(filesIn(cache), juce::StringArray({"Lua_7.xml"})) << "no partial file is left";

    // The thread ends with no job left; the path can be queued again and a new start runs it.
    ASSERT_TRUE(ztest::waitUntil([&] { return !loader.isThreadRunning(); }));
    EXPECT_TRUE(loader.ZaddFileToLoader("Lua_7.xml", cache.getFullPathName(), peer.Zurl("/status/404"), true));
    loader.ZstartLoader();
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_FALSE(recorder.done[1].second);
    EXPECT_EQ(cache.getChildFile("Lua_7.xml").loadFileAsString(), "<driver/>") << "a failure keeps the old file";

    // A plain job stores the body as it came.
    const juce::File plain = folder.file("plain/notes.txt");
    EXPECT_TRUE(loader.ZaddFileToLoader(plain.getFullPathName(), {}, peer.Zurl("/hex?b=00ff41"), false));
    loader.ZstartLoader();
    ASSERT_TRUE(recorder.waitFor(3));
    EXPECT_TRUE(recorder.done[2].second);
    juce::MemoryBlock bytes;
    plain.loadFileAsData(bytes);
    EXPECT_EQ(bytes, juce::MemoryBlock("\x00\xff\x41", 3));
}

TEST_F(ZURLFileLoaderTest, FailedDownloadsLeaveNothingBehind)
{
    ASSERT_TRUE(peer.ZisRunning());
    const juce::File old = folder.file("kept/old.zip");
    old.getParentDirectory().createDirectory();
    ASSERT_TRUE(old.replaceWithText("old archive"));
    struct Case
    {
        const char* name;
        juce::String path;
        juce::String url;
        bool unzip;
    };
    const juce::String into = folder.file("into").getFullPathName();
    const std::vector<Case> cases{
        {"not found", "a", peer.Zurl("/status/404"), true},
        {"server error", folder.file("kept/e.txt").getFullPathName(), peer.Zurl("/status/500"), false},
        {"truncated", "b", peer.Zurl("/truncate?b=" + escaped("PK partial")), true},
        {"truncated plain", folder.file("kept/t.txt").getFullPathName(), peer.Zurl("/truncate?b=abc"), false},
        {"not a ZIP", "c", peer.Zurl("/body?b=hello"), true},
        {"empty", "d", peer.Zurl("/empty"), true},
        {"entry escaping the folder", "e", peer.Zurl("/zip?name=..%2Fescaped.txt&b=x"), true},
        {"plain .ZIP that is none", old.getFullPathName(), peer.Zurl("/body?b=junk"), false},
        {"relative plain path", "relative.txt", peer.Zurl("/body?b=x"), false},
        {"refused scheme", "f", "file:///etc/passwd", true},
        {"outside loopback under a test", "g", "https://192.0.2.1/x.zip", true},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(loader.ZaddFileToLoader(c.path, into, c.url, c.unzip)) << c.name;
    loader.ZstartLoader();
    ASSERT_TRUE(recorder.waitFor(cases.size(), 60000));
    for (const auto& [path, success] : recorder.done)
        EXPECT_FALSE(success) << path;
    EXPECT_EQ(filesIn(folder.dir), juce::StringArray({"kept/old.zip"}));
    EXPECT_EQ(old.loadFileAsString(), "old archive");
}

TEST_F(ZURLFileLoaderTest, AnArchiveReplacesOnlyTheExpectedFile)
{
    ASSERT_TRUE(peer.ZisRunning());
    const juce::File cache = folder.file("cache");
    ASSERT_TRUE(cache.createDirectory().wasOk());
    ASSERT_TRUE(cache.getChildFile("Lua_7.xml").replaceWithText("<old/>"));
    ASSERT_TRUE(cache.getChildFile("Lua_8.xml").replaceWithText("<other/>"));
    struct Case
    {
        const char* name;
        std::vector<std::pair<juce::String, juce::String>> entries;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"extra file", {{"Lua_7.xml", "<new/>"}, {"readme.txt", "x"}}, false},
        {"another driver's file", {{"Lua_8.xml", "<evil/>"}}, false},
        {"wrong name", {{"lua_7.xml", "<new/>"}}, false},
        {"nested path", {{"drivers/Lua_7.xml", "<new/>"}}, false},
        {"extra folder", {{"Lua_7.xml", "<new/>"}, {"empty/", ""}}, false},
        {"good archive", {{"Lua_7.xml", "<new/>"}}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(loader.ZaddFileToLoader("Lua_7.xml", cache.getFullPathName(),
                                            peer.Zurl("/hex?b=" + ztest::ZzipHex(c.entries)), true));
        loader.ZstartLoader();
        ASSERT_TRUE(recorder.waitFor(i + 1));
        EXPECT_EQ(recorder.done[i].second, c.accepted);
        EXPECT_EQ(cache.getChildFile("Lua_7.xml").loadFileAsString(), c.accepted ? "<new/>" : "<old/>");
        EXPECT_EQ(cache.getChildFile("Lua_8.xml").loadFileAsString(), "<other/>");
        EXPECT_EQ(filesIn(folder.dir), juce::StringArray({"cache/Lua_7.xml", "cache/Lua_8.xml"}));
        EXPECT_EQ(folder.dir.findChildFiles(juce::File::findFilesAndDirectories, true).size(), 3)
            << "no folder is left beside or in the cache";
    }
}

TEST_F(ZURLFileLoaderTest, HTTPSIsVerifiedWithoutTheSeamsAuthority)
{
    ASSERT_TRUE(peer.ZisRunning());
    ZNetworkEnvironment::ZsetTestEnvironment({});
    const juce::File target = folder.file("x.txt");
    ASSERT_TRUE(loader.ZaddFileToLoader(target.getFullPathName(), {}, peer.Zurl("/body?b=x"), false));
    loader.ZstartLoader();
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_FALSE(recorder.done[0].second) << "a certificate nobody vouches for is refused";
    EXPECT_FALSE(target.exists());
}

TEST_F(ZURLFileLoaderTest, AStopCutsADownloadShortWithoutANotice)
{
    ASSERT_TRUE(peer.ZisRunning());
    const juce::File target = folder.file("slow.txt");
    ASSERT_TRUE(loader.ZaddFileToLoader(target.getFullPathName(), {}, peer.Zurl("/slow?ms=20000"), false));
    loader.ZstartLoader();
    juce::Thread::sleep(300);
    const auto start = juce::Time::getMillisecondCounter();
    loader.ZstopLoader();
    const auto elapsedMs = juce::Time::getMillisecondCounter() - start;
    EXPECT_LT(elapsedMs, ztest::ZatPace(5000u));
    EXPECT_FALSE(loader.isThreadRunning());
    EXPECT_TRUE(recorder.done.empty());
    EXPECT_EQ(filesIn(folder.dir), juce::StringArray());
}

TEST_F(ZURLFileLoaderTest, UnsoundServersFailOrAreCutShortLeavingNothing)
{
    ASSERT_TRUE(peer.ZisRunning());
    ZHTTPTestPeer plain{false};
    ZHTTPTestPeer stranger{true}; // a certificate other than the trusted one
    ASSERT_TRUE(plain.ZisRunning() && stranger.ZisRunning());
    struct Case
    {
        const char* name;
        juce::String url;
        bool stopped; // the server never finishes: only a stop ends the download
    };
    const std::vector<Case> cases{
        {"truncated body", peer.Zurl("/truncate?b=abc"), false},
        {"redirect to HTTP", peer.Zurl("/redirect?to=" + escaped(plain.Zurl("/body?b=x"))), false},
        {"wrong certificate", stranger.Zurl("/body?b=x"), false},
        {"stalled body", peer.Zurl("/stall?b=abc&ms=60000"), true},
        {"no answer", peer.Zurl("/hang?ms=60000"), true},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const juce::File target = folder.file("dl/file" + juce::String((int) i) + ".txt");
        ASSERT_TRUE(loader.ZaddFileToLoader(target.getFullPathName(), {}, c.url, false));
        const size_t before = recorder.done.size();
        loader.ZstartLoader();
        if (c.stopped)
        {
            ASSERT_TRUE(ztest::waitUntil([&] { return loader.ZgetQueuedCount() == 0; }));
            juce::Thread::sleep(500);
            const auto start = juce::Time::getMillisecondCounter();
            loader.ZstopLoader();
            const auto elapsedMs = juce::Time::getMillisecondCounter() - start;
            EXPECT_LT(elapsedMs, ztest::ZatPace(3000u));
            EXPECT_EQ(recorder.done.size(), before) << "a stop sends no notice";
        }
        else
        {
            ASSERT_TRUE(recorder.waitFor(before + 1));
            EXPECT_FALSE(recorder.done.back().second);
        }
        EXPECT_EQ(filesIn(folder.dir), juce::StringArray()) << "no partial file";
    }
    // A redirect that stays on HTTPS is followed.
    const juce::File target = folder.file("dl/followed.txt");
    ASSERT_TRUE(loader.ZaddFileToLoader(target.getFullPathName(), {},
                                        peer.Zurl("/redirect?to=" + escaped(peer.Zurl("/body?b=ok"))), false));
    const size_t before = recorder.done.size();
    loader.ZstartLoader();
    ASSERT_TRUE(recorder.waitFor(before + 1));
    EXPECT_TRUE(recorder.done.back().second);
    EXPECT_EQ(target.loadFileAsString(), "ok");
}

TEST_F(ZURLFileLoaderTest, ReportsBytesWhileLoadingAndStopsAtOnceWhenTheProgramEnds)
{
    ASSERT_TRUE(peer.ZisRunning());
    const juce::File target = folder.file("big.bin");
    ASSERT_TRUE(loader.ZaddFileToLoader(target.getFullPathName(), {}, 
                                        peer.Zurl("/stall?b=" + juce::String::repeatedString("x", 5000) + "&ms=60000"),
                                        false));
    loader.ZstartLoader();
    ASSERT_TRUE(ztest::waitUntil([&] { return loader.ZgetReceivedBytes() == 5000; }));
    const auto start = juce::Time::getMillisecondCounter();
    ZURLFileLoader::ZabortAllDownloads();
    ASSERT_TRUE(ztest::waitUntil([&] { return !loader.isThreadRunning(); }));
    const auto elapsedMs = juce::Time::getMillisecondCounter() - start;
    EXPECT_LT(elapsedMs, ztest::ZatPace(3000u)) << "a stalled download ends at once";
    EXPECT_TRUE(recorder.done.empty());
    EXPECT_EQ(filesIn(folder.dir), juce::StringArray());
    // A new download is refused at once.
    ASSERT_TRUE(loader.ZaddFileToLoader(target.getFullPathName(), {}, peer.Zurl("/body?b=x"), false));
    loader.ZstartLoader();
    ASSERT_TRUE(ztest::waitUntil([&] { return !loader.isThreadRunning(); }));
    ZURLFileLoader::ZabortAllDownloads(false);
    EXPECT_FALSE(target.exists());
    EXPECT_TRUE(recorder.done.empty());
}

TEST_F(ZURLFileLoaderTest, ADamagedOrCutArchiveIsRefusedAndTheOldFileKept)
{
    ASSERT_TRUE(peer.ZisRunning());
    const juce::File cache = folder.file("cache");
    ASSERT_TRUE(cache.createDirectory().wasOk());
    ASSERT_TRUE(cache.getChildFile("Lua_7.xml").replaceWithText("<old/>"));
    const auto sound = ztest::Zzip({{"Lua_7.xml", "<driver>" + juce::String::repeatedString("x", 50000) + "</driver>"}}, 0);
    const auto damages = {ztest::ZZipDamage::flippedByte, ztest::ZZipDamage::cutShort};
    size_t n = 0;
    for (const auto damage : damages)
    {
        ASSERT_TRUE(loader.ZaddFileToLoader("Lua_7.xml", cache.getFullPathName(),
                                            peer.Zurl("/hex?b=" + ztest::ZhexOf(ztest::ZdamagedZip(sound, damage))),
                                            true));
        loader.ZstartLoader();
        ASSERT_TRUE(recorder.waitFor(++n));
        EXPECT_FALSE(recorder.done.back().second);
        EXPECT_EQ(cache.getChildFile("Lua_7.xml").loadFileAsString(), "<old/>");
        EXPECT_EQ(filesIn(folder.dir), juce::StringArray({"cache/Lua_7.xml"})) << "nothing of the archive is left";
        ASSERT_TRUE(ztest::waitUntil([&] { return !loader.isThreadRunning(); }));
    }
}
