// A Varnello site manager on the loopback peer: the upload of its web files, built-in resources
// and page pictures sends only what the unit does not hold, renames the unit and reloads it; a
// refused step stops the upload; the clock check when the unit comes online.
#include "ZVarnelloProxyTestSupport.h"

#include "BinaryData.h"
#include "ZLogCapture.h"
#include "core/ZUtility.h"
#include "ids/ZImageFile.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"

#include <algorithm>

using namespace zvarnelloproxy;

namespace
{
// Command numbers as the peer records them in `peer.commands`; the tests compare counts and order
// against these.
constexpr juce::uint16 C_clear = 72, C_reload = 71, C_rename = 11, C_fileInfo = 67, C_fileBegin = 61;

// Plays a site manager unit in place of the base fixture's processor. A test discovers the unit,
// builds the lists, uploads, then judges the result from the commands and files the peer has
// recorded.
class VarnelloSMProxyRoad : public VarnelloProxyFixture
{
protected:
    // The identity has to be chosen here: `SetUp` copies both values into the peer before its
    // threads start, so setting them in a test body would come too late.
    VarnelloSMProxyRoad()
    {
        peerModelName = "VS-700070";
        peerBootID = 0x2060;
    }

    // Unlike the base's `discover`, this also waits until the proxy is ready, so an upload doesn't
    // start during the first read. Each poll stores its lookup; null therefore means that the last
    // poll found no site manager proxy under this ID.
    ZVarnelloSMDeviceProxy* discoverUnit()
    {
        service->ZsendDeviceInfoRequest();
        ZVarnelloSMDeviceProxy* proxy = nullptr;
        eventually(
            [&]
            {
                proxy = dynamic_cast<ZVarnelloSMDeviceProxy*>(manager->ZgetDeviceProxy(deviceID()));
                return proxy != nullptr && proxy->ZgetReadyStatus() == Z_DEVICE_READY;
            });
        return proxy;
    }

    // Writing the same name again replaces the content under the same path, so a list built
    // earlier picks up the new bytes at its next upload.
    juce::File writeFile(const juce::String& name, const Bytes& bytes)
    {
        const juce::File file = files.getFile().getChildFile(name);
        file.getParentDirectory().createDirectory();
        file.replaceWithData(bytes.data(), bytes.size());
        return file;
    }

    // Two web files (the second with a zero byte inside), one resource, three picture entries of
    // which the second is empty.
    void buildLists()
    {
        webFiles = new ZVarnelloWebFileListConfig();
        webFiles->ZaddFileNameToList(writeFile("index.html", {'<', 'h', '>', 0, 0xFF, '\n'}).getFullPathName(),
                                     "index.html");
        webFiles->ZaddFileNameToList(writeFile("project.conf", {'P', 'R', 0, 'J'}).getFullPathName(),
                                     "../conf/project.conf");
        webFiles->ZaddResourceNameToList("Image.png", "images/Image.png");
        // Pictures are named by position, counted from 1. The null entry still takes its place, so
        // the third picture becomes `images/PanelImage_3.img` and no `PanelImage_2.img` is stored.
        images = new ZPanelImageConfig();
        const juce::MemoryBlock first("pic-one", 7), third("picture-three", 13);
        images->ZsetNextImage(&first);
        images->ZsetNextImage(nullptr);
        images->ZsetNextImage(&third);
    }

    // Empties the command record first, so that `count` and `lastCommand` speak of this upload
    // alone. The lock is released before the command runs because the peer has to answer
    // meanwhile. The values go in the order web files, pictures, unit name.
    bool upload(ZVarnelloSMDeviceProxy& proxy, const juce::String& name = "Lobby")
    {
        {
            std::lock_guard<std::mutex> g(peer.lock);
            peer.commands.clear();
        }
        return proxy.ZperformRemoteCommand(ZVarnelloSMDeviceProxy::C_commandLoadSiteManagerConfig,
                                           {juce::var(webFiles.get()), juce::var(images.get()), juce::var(name)});
    }

    // Takes `peer.lock` itself, and that is a plain mutex: calling this, `lastCommand` or `held`
    // with the lock already held would deadlock.
    int count(juce::uint16 command)
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return (int) std::count(peer.commands.begin(), peer.commands.end(), command);
    }

    // Gives 0 when nothing was received.
    juce::uint16 lastCommand()
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return peer.commands.empty() ? 0 : peer.commands.back();
    }

    // An absent target and a stored empty file both give empty bytes. The check with `count` comes
    // first because `operator[]` alone would add an entry to the peer's files.
    Bytes held(const juce::String& target)
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return peer.files.count(target) != 0 ? peer.files[target] : Bytes();
    }

    // Returns the whole flag word; callers mask out the bits they test.
    juce::uint32 localFlags(ZVarnelloSMDeviceProxy& proxy)
    {
        std::lock_guard<std::recursive_mutex> g(proxy.identityLock);
        return proxy.ZgetVarnelloDeviceID()->deviceLocalStatusFlag;
    }

    // Used as a folder; the first `writeFile` creates it.
    juce::TemporaryFile files{"SiteManagerFiles"};
    ZVarnelloWebFileListConfig::Ptr webFiles;
    ZPanelImageConfig::Ptr images;
};
} // namespace

TEST_F(VarnelloSMProxyRoad, UploadSendsTheBytesOnceAndAnUnchangedUnitGetsNothingAgain)
{
    auto* proxy = discoverUnit();
    ASSERT_NE(proxy, nullptr);
    buildLists();
    int resourceSize = 0;
    // The expected bytes come from the program's own built-in data, where `Image.png` goes by the
    // identifier `Image_png`.
    const char* resource = BinaryData::getNamedResource("Image_png", resourceSize);
    ASSERT_NE(resource, nullptr);

    ASSERT_TRUE(upload(*proxy));
    EXPECT_EQ(held("index.html"), (Bytes{'<', 'h', '>', 0, 0xFF, '\n'}));
    EXPECT_EQ(held("../conf/project.conf"), (Bytes{'P', 'R', 0, 'J'}));
    EXPECT_EQ(held("images/Image.png"), Bytes(resource, resource + resourceSize));
    EXPECT_EQ(held("images/PanelImage_1.img"), (Bytes{'p', 'i', 'c', '-', 'o', 'n', 'e'}));
    EXPECT_TRUE(held("images/PanelImage_2.img").empty());
    EXPECT_EQ(held("images/PanelImage_3.img").size(), 13u);
    {
        std::lock_guard<std::mutex> g(peer.lock);
        EXPECT_EQ(peer.fileHashes["index.html"],
                  ZImageFile::ZgenerateDigest(peer.files["index.html"].data(), peer.files["index.html"].size()));
        EXPECT_EQ(peer.commands.front(), C_clear);
        EXPECT_EQ(peer.name, "Lobby");
    }
    // Two web files, one resource and two pictures make five; the empty picture entry causes no
    // transfer.
    EXPECT_EQ(count(C_fileBegin), 5);
    EXPECT_EQ(lastCommand(), C_reload);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_FALSE(proxy->ZisLoading());
    EXPECT_EQ(localFlags(*proxy) & ZVarnelloDeviceProxy::C_localOperationRunning, 0u);

    // The same lists again: every entry is asked about, none is sent; renamed and reloaded.
    proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    ASSERT_TRUE(upload(*proxy, "Foyer"));
    EXPECT_EQ(count(C_fileInfo), 5);
    EXPECT_EQ(count(C_fileBegin), 0);
    EXPECT_EQ(count(C_rename), 1);
    EXPECT_EQ(lastCommand(), C_reload);
    // The status was set to no configuration before this upload, so being ready again is the
    // upload's own doing.
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);

    // Same size, other bytes: sent again.
    writeFile("project.conf", {'P', 'R', 1, 'J'});
    ASSERT_TRUE(upload(*proxy));
    // Only one of the five entries changed. Its size stayed at four bytes, so a comparison by size
    // alone would have missed it.
    EXPECT_EQ(count(C_fileBegin), 1);
    EXPECT_EQ(held("../conf/project.conf"), (Bytes{'P', 'R', 1, 'J'}));
}

TEST_F(VarnelloSMProxyRoad, PathsThatAreNoFileAndUnpairedPathsArePassedOver)
{
    auto* proxy = discoverUnit();
    ASSERT_NE(proxy, nullptr);
    // Five entries, of which only `a.html` can be read: the others are a missing file, a folder,
    // an empty path and an unknown resource name.
    webFiles = new ZVarnelloWebFileListConfig();
    webFiles->ZaddFileNameToList(writeFile("a.html", {'a'}).getFullPathName(), "a.html");
    webFiles->ZaddFileNameToList(files.getFile().getChildFile("missing.html").getFullPathName(), "missing.html");
    webFiles->ZaddFileNameToList(files.getFile().getFullPathName(), "folder.html");
    webFiles->ZaddFileNameToList("", "empty.html");
    webFiles->ZaddResourceNameToList("NoSuchResource.js", "javascript/NoSuchResource.js");
    images = new ZPanelImageConfig();

    // Entries without a readable source are skipped and the upload still succeeds, whereas a
    // refused target name makes it fail.
    ASSERT_TRUE(upload(*proxy));
    // The skipped entries are dropped before the unit is asked about them.
    EXPECT_EQ(count(C_fileInfo), 1);
    EXPECT_EQ(held("a.html"), Bytes{'a'});
    // The steps counted five and saw one: the progress is cleared at the end all the same.
    EXPECT_EQ(localFlags(*proxy) & ZVarnelloDeviceProxy::C_localOperationRunning, 0u);
}

TEST_F(VarnelloSMProxyRoad, ARefusedStepFailsTheUploadWithItsLineAndNothingAfter)
{
    struct Case
    {
        juce::uint16 refused;
        const char* line;
        juce::uint16 notAfter; // a command that must not follow
    };
    // The rows follow the order of the upload's steps, and each `notAfter` is the step that would
    // come next. The reload is the last step, so its row has 0 and that check is left out.
    const Case cases[] = {
        {C_clear, "error sending config clear command!", C_fileInfo},
        {C_fileInfo, "error reading file info from device!", C_fileBegin},
        {C_fileBegin, "error loading files to device!", C_rename},
        {C_rename, "error setting device name!", C_reload},
        {C_reload, "error sending config reload command!", 0},
    };
    auto* proxy = discoverUnit();
    ASSERT_NE(proxy, nullptr);
    buildLists();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        {
            // Each case starts with an empty peer. The rename case gets as far as storing all
            // files, and the reload case after it would otherwise find them unchanged and send
            // none.
            std::lock_guard<std::mutex> g(peer.lock);
            peer.files.clear();
            peer.fileHashes.clear();
        }
        peer.Zscript([&](zvarnello::PeerScript& s) { s.failCommand = c.refused; });
        // A new capture for each case, so a line logged by an earlier one can't satisfy the check.
        ztest::LogCapture log(ZLOG_ERROR);
        // The previous case left the status at check failed; without this reset the status check
        // below would prove nothing.
        proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        EXPECT_FALSE(upload(*proxy));
        EXPECT_TRUE(log.contains(juce::String("ZVarnelloSMDeviceProxy::zloadDeviceSMConfig: ") + c.line));
        // The peer records a command even when it refuses it, so the refused one must be the last.
        EXPECT_EQ(lastCommand(), c.refused);
        if (c.notAfter != 0)
        {
            EXPECT_EQ(count(c.notAfter), 0);
        }
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
        EXPECT_FALSE(proxy->ZisLoading());
    }
    // -1 matches no command number and ends the refusals.
    peer.Zscript([](zvarnello::PeerScript& s) { s.failCommand = -1; });
}

TEST_F(VarnelloSMProxyRoad, TargetNamesThatLeadOutOfTheUnitsFoldersAreRefused)
{
    struct Case
    {
        juce::String name;
        bool allowed;
    };
    // One step up is accepted only into `../conf/`, and that prefix alone isn't enough:
    // `../conf/../../bin/php` climbs on and is refused. The last two rows fix the length limit,
    // with 120 characters accepted and 121 refused.
    const Case cases[] = {
        {"index.html", true},
        {"images/PanelImage_1.img", true},
        {"../conf/scheduler.conf", true},
        {"../etc/passwd", false},
        {"../conf/../../bin/php", false},
        {"pages/../../x", false},
        {"/etc/passwd", false},
        {"styles\\x.css", false},
        {juce::String("a") + juce::String::charToString(1) + "b", false},
        {"", false},
        {juce::String::repeatedString("a", 120), true},
        {juce::String::repeatedString("a", 121), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZVarnelloSMDeviceProxy::ZisAllowedTargetName(c.name), c.allowed) << c.name;

    auto* proxy = discoverUnit();
    ASSERT_NE(proxy, nullptr);
    buildLists();
    webFiles->ZaddFileNameToList(writeFile("evil.html", {'x'}).getFullPathName(), "../../bin/evil");
    ztest::LogCapture log(ZLOG_ERROR);
    EXPECT_FALSE(upload(*proxy));
    EXPECT_TRUE(log.contains("ZVarnelloSMDeviceProxy::zloadDeviceSMConfig: error loading files to device!"));
    // The two good web files are asked about; the bad name stops the upload before its own query,
    // and the resource and pictures are never reached.
    EXPECT_EQ(count(C_fileInfo), 2);
    EXPECT_EQ(count(C_rename), 0);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
}

TEST_F(VarnelloSMProxyRoad, WrongValuesOrIdentityFailWithoutTouchingTheUnit)
{
    // A plain `ZDeviceID` isn't a Varnello identity, so the load starts, logs the error and marks
    // the check as failed.
    ZVarnelloSMDeviceProxy foreign(std::make_unique<ZDeviceID>());
    buildLists();
    {
        ztest::LogCapture log(ZLOG_ERROR);
        EXPECT_FALSE(upload(foreign));
        EXPECT_TRUE(log.contains("ZVarnelloSMDeviceProxy::zloadDeviceSMConfig: Invalid Device ID object"));
        EXPECT_EQ(foreign.ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
    }
    ZVarnelloSMDeviceProxy unit(std::make_unique<ZVarnelloDeviceID>());
    unit.ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
    ztest::LogCapture log(ZLOG_ERROR);
    // The two lists are swapped. The command fails before the load begins, which is why the status
    // stays as set and no load line is logged.
    EXPECT_FALSE(unit.ZperformRemoteCommand(ZVarnelloSMDeviceProxy::C_commandLoadSiteManagerConfig,
                                            {juce::var(images.get()), juce::var(webFiles.get()), "Lobby"}));
    EXPECT_EQ(unit.ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    EXPECT_FALSE(log.contains("zloadDeviceSMConfig"));
    // The record was last emptied by `upload(foreign)`, so this covers both attempts.
    EXPECT_EQ(count(C_clear), 0);
}

TEST_F(VarnelloSMProxyRoad, ComingOnlineChecksTheClockWhenTheModelAsksForIt)
{
    auto* proxy = discoverUnit();
    ASSERT_NE(proxy, nullptr);
    constexpr juce::uint32 differs = ZVarnelloDeviceProxy::C_clockDiffers, ahead = ZVarnelloDeviceProxy::C_clockAhead;
    const auto clockAt = [](int seconds)
    {
        return (juce::Time::getCurrentTime() + juce::RelativeTime::seconds(seconds)).formatted(ZUtility::C_timeFormat);
    };

    // The unit's own model does not ask: only the ready status.
    {
        std::lock_guard<std::mutex> g(peer.lock);
        peer.clock = clockAt(-40);
        peer.commands.clear();
    }
    // Starts from not ready, so the ready status below must come from the command.
    proxy->ZsetReadyStatus(Z_DEVICE_NOT_READY);
    EXPECT_TRUE(proxy->ZperformRemoteCommand(ZVarnelloDeviceProxy::C_commandCameOnline, {}));
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_EQ(localFlags(*proxy) & (differs | ahead), 0u);
    EXPECT_EQ(count(70), 0);

    auto* asking = dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition("TD-6-700700"));
    ASSERT_NE(asking, nullptr);
    ASSERT_TRUE(asking->checkClock);
    // Gives the same unit a definition that asks for the clock check, so the proxy and peer stay
    // the same and only the definition differs from the run above.
    proxy->ZsetDeviceDefinitionCache(asking);
    struct Case
    {
        int offset;
        juce::uint32 flags;
    };
    // A unit 40 seconds behind gets only `differs`; 40 seconds ahead adds `ahead`. The equal clock
    // comes last on purpose: it must also clear both flags left by the case before.
    for (const Case c : {Case{-40, differs}, Case{40, differs | ahead}, Case{0, 0u}})
    {
        SCOPED_TRACE(c.offset);
        {
            std::lock_guard<std::mutex> g(peer.lock);
            peer.clock = clockAt(c.offset);
        }
        EXPECT_TRUE(proxy->ZperformRemoteCommand(ZVarnelloDeviceProxy::C_commandCameOnline, {}));
        EXPECT_EQ(localFlags(*proxy) & (differs | ahead), c.flags);
    }
    EXPECT_TRUE(proxy->ZperformRemoteCommand(ZVarnelloDeviceProxy::C_commandWentOffline, {}));
}
