// The version check against the download server played by the HTTPS test peer.
#include "ZForgetDevices.h"
#include "ZHTTPTestPeer.h"
#include "ZLogCapture.h"
#include "ZTestSupport.h"

#include "app/online/ZVersionChecker.h"
#include "core/ZDSPDesignInfo.h"
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZSystemSetting.h"
#include "network/transport/ZNetworkSeams.h"
#include "proxy/ZProxyProcessorPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>

namespace
{
// Keeps what the checker tells its listener as plain text, so that a whole check can be compared
// with one string, including the order of the notices.
struct Notices : ZVersionCheckerListener
{
    void ZsoftwareVersionModifiedHandler(bool newSoftware, bool newFirmware, juce::String version, juce::String help,
                                         juce::String url, juce::String note) override
    {
        const std::lock_guard<std::mutex> guard(mutex);
        // The two flags are written as digits side by side: a new software version and new
        // firmware give "software 11", new software alone would give "software 10". The note
        // stands in brackets so that an empty one still shows.
        heard.add("software " + juce::String((int) newSoftware) + juce::String((int) newFirmware) + " " + version +
                  " " + help + " " + url + " [" + note + "]");
    }
    void ZluaDriverModifiedHandler(juce::String note) override
    {
        const std::lock_guard<std::mutex> guard(mutex);
        heard.add("driver " + note);
    }
    // Joins the notices in the order heard. With no notice the result is the empty string, which
    // the tests use to assert silence.
    juce::String text()
    {
        const std::lock_guard<std::mutex> guard(mutex);
        return heard.joinIntoString(" | ");
    }
    // Guards the list, because the callbacks may come from another thread than the one that reads
    // the text.
    std::mutex mutex;
    juce::StringArray heard;
};

// These four texts are looked up in the captured log, so their wording, spelling included, has to
// match what the checker logs.
const char* const c_firmwareFail = "Cannot obtain firmware detail version XML file form web site. Skipping check!";
const char* const c_templateFail = "Cannot obtain template detail version XML file form web site. Skipping check!";
const char* const c_driverFail = "Cannot obtain Lua Driver detail version XML file form web site. Skipping check!";
const char* const c_softwareFail = "Cannot obtain software version XML file form web site. Skipping check!";

// Each test publishes version lists in a temporary folder, lets the peer serve them over HTTPS,
// runs a real checker thread to its end and then compares the requests, the notices, the cached
// files and the log. The system settings and the two downloaded lists are process-wide, so SetUp
// saves or clears them and TearDown puts them back or clears them again.
class VersionCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before start() overwrites both, for TearDown to restore.
        savedVersion = ZSystemSetting::C_Singleton.softwareVersion;
        savedDriverVersion = ZSystemSetting::C_Singleton.luaDriverListVersion;
        start();
    }

    // The published lists as a first check finds them; nothing recorded.
    void start()
    {
        // Differs from the published 4.11.0, which is what makes the software flag 1. A test that
        // wants no software notice sets this to 4.11.0 after start().
        ZSystemSetting::C_Singleton.softwareVersion = "4.12.0";
        // An empty version differs from the published 5, so the driver list is fetched.
        ZSystemSetting::C_Singleton.luaDriverListVersion = {};
        ASSERT_TRUE(downloads.file("Software").createDirectory());
        // The marker makes the peer cut the template list short. start() also runs between the
        // cases of one test, and a marker left by an earlier case would spoil the next one.
        downloads.file("Software/DSPTemplateList.xml.truncate").deleteFile();
        // The main list names the version of each other list: firmware 7, templates 3, drivers 5.
        // The files published below carry the same numbers, so after a check the loaded versions
        // agree with it and those lists are not fetched again.
        publish("ZorvanZadudediVersion.xml",
                "<TOLMAR_CONSOLE_VERSION CONSOLE_SOFTWARE_VERSION=\"4.11.0\" FIRMWARE_FILE_VERSION=\"7\" "
                "DESIGN_TEMPLATE_VERSION=\"3\" LUA_DRIVER_LIST_VERSION=\"5\" HELP_FILE_VERSION=\"9\" "
                "MAC_SOFTWARE_URL=\"https://example.invalid/pkg\"><NOTE TEXT=\"One.\"/><note TEXT=\"Two.\"/>"
                "<OTHER TEXT=\"no\"/></TOLMAR_CONSOLE_VERSION>");
        publish("FirmwareVersion.xml", "<FIRMWARE_LIST FIRMWARE_FILE_VERSION=\"7\"></FIRMWARE_LIST>");
        publish("DSPTemplateList.xml",
                "<DSP_DESIGN_TEMPLATES><DESIGN_LIST DESIGN_TEMPLATE_VERSION=\"3\"/></DSP_DESIGN_TEMPLATES>");
        publish("LuaOfficalDriver.xml", "<LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"5\" LUA_DRIVER_NOTE=\"New drivers\"/>");
        // Created once per test. Later calls of start() only rewrite the files, which the running
        // peer goes on serving from the same folder.
        if (peer == nullptr)
            peer = std::make_unique<ZHTTPTestPeer>(
                true, juce::File(), "127.0.0.1",
                juce::StringArray{"ZHTTP_TEST_DOWNLOADS=" + downloads.dir.getFullPathName()});
        ASSERT_TRUE(peer->ZisRunning());
        // Has to come after the peer is made, since useServer() asks it for its certificate file.
        useServer(peer->Zurl(""));
        // Without this, versions loaded by an earlier check would still match the published ones
        // and the firmware and template lists would not be requested.
        clearLists();
    }

    void TearDown() override
    {
        ZNetworkEnvironment::ZsetTestEnvironment({}); // the test main's, for the tests after this one
        clearLists();
        ZSystemSetting::C_Singleton.softwareVersion = savedVersion;
        ZSystemSetting::C_Singleton.luaDriverListVersion = savedDriverVersion;
    }

    // Brings both downloaded lists back to the state before any check: no entries and no version.
    // Each is changed under its own lock.
    static void clearLists()
    {
        {
            // The inner block ends here to release the firmware lock before the template lock is
            // taken, so the two are not held together.
            const juce::ScopedLock sl(ZDeviceFirmwareInfo::C_downloaded.listLock);
            ZDeviceFirmwareInfo::C_downloaded.ZcleanupList();
            ZDeviceFirmwareInfo::C_downloaded.listVersion = {};
        }
        const juce::ScopedLock sl(ZDSPDesignInfo::C_downloaded.listLock);
        ZDSPDesignInfo::C_downloaded.ZcleanupList();
        ZDSPDesignInfo::C_downloaded.listVersion = {};
    }

    // Points the download server at the given address while still trusting the peer's certificate.
    // The peer must exist, even when the address is not the peer's own.
    void useServer(const juce::String& server)
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.certificateAuthorityFile = peer->ZcertificateFile().getFullPathName();
        environment.downloadServer = server;
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
    }

    // Replaces the whole published file, so a test can call it again for the same name to stage a
    // newer or a broken list.
    void publish(const juce::String& name, const juce::String& text)
    {
        ASSERT_TRUE(downloads.file("Software/" + name).replaceWithText(text));
    }

    // One check to its end; the lists the peer was asked for, in order.
    juce::String check()
    {
        // The peer's log would otherwise still hold the requests of an earlier check in the same
        // test.
        downloads.file("requests.log").deleteFile();
        ZVersionChecker checker;
        // Added before the start so that no notice can be missed.
        checker.ZaddListener(&notices);
        checker.ZstartCheck();
        // The checker is a local object, so its thread has to end before this method returns. The
        // 20 seconds only bound a hang.
        EXPECT_TRUE(checker.waitForThreadToExit(20000));
        // Turns one "Software/name" per line into names separated by single spaces. Trimming first
        // drops the last line break, which would otherwise become a trailing space. If nothing was
        // requested there is no log file, and the result is empty.
        return downloads.file("requests.log").loadFileAsString().replace("Software/", "").trim().replace("\n", " ");
    }

    // The copy the checker keeps in the data folder, as opposed to the published file in the
    // downloads folder.
    static juce::File cache(const juce::String& name)
    {
        return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile(name);
    }

    // Declared before the peer, so it is destroyed after the peer that serves files from it.
    ztest::TempFolder downloads;
    // Devices earlier tests found go, and the commands their proxies had under way or waiting to
    // retry end, before the log is read: their lines are not the check's.
    struct NoDevicesLeft
    {
        NoDevicesLeft()
        {
            ztest::ZforgetDevices();
            // Without a pool instance there are no commands to wait for.
            if (auto* pool = ZProxyProcessorPool::ZgetInstance())
                pool->ZwaitUntilIdle(30000); // a bound only for a hang
        }
    } noDevicesLeft;
    ztest::LogCapture log{ZLOG_ERROR};
    // Held by pointer because the peer can only start once the folder is filled, and because
    // start() has to tell whether it already runs.
    std::unique_ptr<ZHTTPTestPeer> peer;
    Notices notices;
    juce::String savedVersion, savedDriverVersion;
};
} // namespace

TEST_F(VersionCheck, FirstCheckFetchesEveryListCachesAndReloadsThemAndTellsTheDriverNoticeFirst)
{
    EXPECT_EQ(check(), "ZorvanZadudediVersion.xml FirmwareVersion.xml DSPTemplateList.xml LuaOfficalDriver.xml");
    // A lower published version counts as new; NOTE children of any case are joined as they stand.
    EXPECT_EQ(notices.text(), "driver New drivers | software 11 4.11.0 9 https://example.invalid/pkg [One.Two.]");
    for (const char* name : {"ZorvanZadudediVersion.xml", "FirmwareVersion.xml", "DSPTemplateList.xml",
                             "LuaOfficalDriver.xml"})
        EXPECT_EQ(cache(name).loadFileAsString(), downloads.file(juce::String("Software/") + name).loadFileAsString())
            << name;
    // start() emptied both versions, so these values can only come from lists loaded during the
    // check.
    EXPECT_EQ(ZDeviceFirmwareInfo::C_downloaded.listVersion, "7");
    EXPECT_EQ(ZDSPDesignInfo::C_downloaded.listVersion, "3");
    EXPECT_EQ(log.text(), "");
}

TEST_F(VersionCheck, AnIdenticalListWritesNothingAndOnlyChangedListsAreFetched)
{
    check();
    // An unchanged time is the evidence below that the second check did not rewrite the file.
    const auto written = cache("ZorvanZadudediVersion.xml").getLastModificationTime();
    // Together with the next line this makes the settings equal to what is published. The firmware
    // and template versions, 7 and 3, are still loaded from the first check.
    ZSystemSetting::C_Singleton.luaDriverListVersion = "5";
    ZSystemSetting::C_Singleton.softwareVersion = "4.11.0";
    // Longer than a second, so that a rewrite would show even where file times are kept in whole
    // seconds.
    juce::Thread::sleep(1100);

    // Notices pile up over the checks of a test, so those of the first are dropped here.
    notices.heard.clear();
    EXPECT_EQ(check(), "ZorvanZadudediVersion.xml");
    EXPECT_EQ(notices.text(), "");
    EXPECT_EQ(cache("ZorvanZadudediVersion.xml").getLastModificationTime(), written);

    // Only the driver list moved on: only the driver notice.
    publish("ZorvanZadudediVersion.xml",
            "<TOLMAR_CONSOLE_VERSION CONSOLE_SOFTWARE_VERSION=\"4.11.0\" FIRMWARE_FILE_VERSION=\"7\" "
            "DESIGN_TEMPLATE_VERSION=\"3\" LUA_DRIVER_LIST_VERSION=\"6\"></TOLMAR_CONSOLE_VERSION>");
    publish("LuaOfficalDriver.xml", "<LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"6\" LUA_DRIVER_NOTE=\"Six\"/>");
    // Only the driver version differs now, 6 against the 5 set above, so the firmware and template
    // lists are skipped.
    EXPECT_EQ(check(), "ZorvanZadudediVersion.xml LuaOfficalDriver.xml");
    EXPECT_EQ(notices.text(), "driver Six");
    EXPECT_TRUE(cache("ZorvanZadudediVersion.xml").loadFileAsString().contains("LUA_DRIVER_LIST_VERSION=\"6\""));
}

// Each list that cannot be had logs its line and keeps its cached copy; the software list's
// failure ends the check before any other list.
TEST_F(VersionCheck, EachFailedListLogsItsLineAndKeepsItsCache)
{
    // One way for a list to fail. The stage function runs after start() and breaks a single list;
    // the other fields give the requests, the log line and the notices expected from that check.
    struct Case
    {
        // The first word is also the key by which the loop finds the failed list's file.
        const char* name;
        std::function<void()> stage;
        const char* fetched;
        const char* logLine;
        const char* heard;
    };
    // The cases keep raw pointers into this string, so it has to outlive them and stay unchanged.
    const juce::String all = "ZorvanZadudediVersion.xml FirmwareVersion.xml DSPTemplateList.xml LuaOfficalDriver.xml";
    const Case cases[] = {
        {"software list missing", [this] { downloads.file("Software/ZorvanZadudediVersion.xml").deleteFile(); },
         "ZorvanZadudediVersion.xml", c_softwareFail, ""},
        {"software list not the list", [this] { publish("ZorvanZadudediVersion.xml", "<html/>"); },
         "ZorvanZadudediVersion.xml", c_softwareFail, ""},
        {"firmware list missing", [this] { downloads.file("Software/FirmwareVersion.xml").deleteFile(); },
         all.toRawUTF8(), c_firmwareFail, "driver New drivers | software 11 4.11.0 9 https://example.invalid/pkg [One.Two.]"},
        {"template list cut short",
         [this] { downloads.file("Software/DSPTemplateList.xml.truncate").create(); }, all.toRawUTF8(),
         c_templateFail, "driver New drivers | software 11 4.11.0 9 https://example.invalid/pkg [One.Two.]"},
        {"driver list not the list", [this] { publish("LuaOfficalDriver.xml", "<OTHER/>"); },
         all.toRawUTF8(), c_driverFail, "software 11 4.11.0 9 https://example.invalid/pkg [One.Two.]"},
    };
    // A failed firmware or template list changes neither notice, and the firmware flag stays 1. A
    // failed driver list costs only the driver notice, while a failed software list leaves no
    // notice at all.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A text that no published list has, so an overwritten copy is easy to tell from a kept
        // one.
        for (const char* name : {"ZorvanZadudediVersion.xml", "FirmwareVersion.xml", "DSPTemplateList.xml",
                                 "LuaOfficalDriver.xml"})
            ASSERT_TRUE(cache(name).replaceWithText("cached"));
        // Publishes all lists again, which undoes the damage of the case before, and clears the
        // loaded versions so that every list is due.
        start();
        c.stage();
        notices.heard.clear();
        // The log covers all cases and two of them expect the same software line, so only the
        // increase by one is checked.
        const int before = log.count(c.logLine);
        EXPECT_EQ(check(), c.fetched);
        EXPECT_EQ(log.count(c.logLine), before + 1);
        EXPECT_EQ(notices.text(), c.heard);
        // "template list cut short" gives "template", which the map below turns into
        // DSPTemplateList.xml.
        const juce::String failed = juce::String(c.name).upToFirstOccurrenceOf(" ", false, false);
        const std::map<juce::String, juce::String> files{{"software", "ZorvanZadudediVersion.xml"},
                                                         {"firmware", "FirmwareVersion.xml"},
                                                         {"template", "DSPTemplateList.xml"},
                                                         {"driver", "LuaOfficalDriver.xml"}};
        EXPECT_EQ(cache(files.at(failed)).loadFileAsString(), "cached");
        // No temporary download may stay behind next to the cached copy.
        EXPECT_FALSE(cache("temp_" + files.at(failed)).exists());
    }
}

TEST_F(VersionCheck, AnUnreachableServerLogsAndTellsNobody)
{
    // Listening on port 0 lets the system pick a free port. Once the socket is closed again
    // nothing listens there, so the connection fails at once instead of waiting for a timeout.
    juce::StreamingSocket closed;
    ASSERT_TRUE(closed.createListener(0, "127.0.0.1"));
    const int port = closed.getBoundPort();
    closed.close();
    // Replaces the address of the peer that SetUp installed.
    useServer("https://127.0.0.1:" + juce::String(port));
    check();
    EXPECT_TRUE(log.contains(c_softwareFail));
    EXPECT_EQ(notices.text(), "");
    EXPECT_FALSE(cache("ZorvanZadudediVersion.xml").exists());
}
