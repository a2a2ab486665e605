/*
 * Checks the settings store from its attribute text up to a whole application start. The store is
 * one process-wide object, so both fixtures reset it before and after a test and keep its files in
 * a temporary folder. The first group fills the store, turns it into XML attributes or a saved
 * file, reads that back and compares the values or the exact text. It also covers failed and
 * concurrent saves, the recent project list and the driver ID list. The second group points the
 * user's configuration folder at the temporary one and runs the application start against folders
 * and files prepared there.
 */
#include <gtest/gtest.h>

#include "ZTestSupport.h"
#include "core/ZDSPDesignInfo.h"
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZDeviceID.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "texts/ZTextTable.h"

#include <atomic>
#include <limits>
#include <thread>

namespace
{
// Ends without a line break because settingsFileText adds the one before SYSTEM_SETTINGS. The
// start-up test that builds its own settings element reuses this text and adds the break itself.
const char* const c_header = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n"
                             "  <ZORVAN_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"TolmarConsole\" "
                             "XML_APP_VERSION=\"4.12.0\" XML_OEM_ID=\"0\"></ZORVAN_HEADER>";

// What a freshly reset store writes. Flags that are false have no attribute at all, so SUPER_USER
// and LOG_TO_FILE are missing, and so are the zero control sizes. Empty strings such as
// LAST_USED_IP are still written. The text starts with a space because it is joined directly to
// the element name.
const char* const c_defaultAttributes =
    " LANGUAGE=\"0\" REGION=\"1\" DISPLAY_STARTUP=\"TRUE\" LAST_USED_IP=\"\" LAST_USED_MAC=\"\""
    " CONSOLE_EDITING_SIMPLIFY_COUNT=\"0\" OFFLINE_TORANCE=\"3\" FULL_PARAM_READ=\"TRUE\""
    " DSP_PERIODIC_READ=\"0\" DSP_3RD_PARTY_PERIODIC_READ=\"5\" DISPLAY_NEW_VERSION_MSG=\"TRUE\""
    " LAST_DETECTED_SW_VERSION=\"\" LAST_DETECTED_HELP_VERSION_0=\"\" LAST_DETECTED_HELP_VERSION_1=\"\""
    " LAST_DETECTED_HELP_VERSION_2=\"\" LAST_DETECTED_HELP_VERSION_3=\"\" LAST_DETECTED_HELP_VERSION_4=\"\""
    " LAST_DETECTED_HELP_VERSION_5=\"\" LAST_DETECTED_HELP_VERSION_6=\"\"";

// The result is compared with the whole saved file, so line breaks count too: one after the
// header, one after the opening tag and none at the very end.
juce::String settingsFileText(const juce::String& attributes)
{
    return juce::String(c_header) + "\n<SYSTEM_SETTINGS" + attributes + ">\n</SYSTEM_SETTINGS>\n</ZORVAN>";
}

// A reference taken here stays valid across a reset, since initialisation refills the same static
// object. Tests rely on this when they take s first and initialise afterwards.
ZSystemSetting& store()
{
    return ZSystemSetting::C_Singleton;
}

// Back to the defaults, with the members the defaults do not touch cleared too.
void resetStore(const juce::File& dataFolder)
{
    ZSystemSetting::ZsingletonInitialization();
    ZSystemSetting& s = store();
    // A default juce::File has an empty path, so resetStore(juce::File()) leaves the store without
    // a data folder. ZsaveSystemXML then writes nothing, which keeps a late save from landing in a
    // deleted folder.
    s.dataFolder = dataFolder.getFullPathName();
    s.modified = false;
    s.lastUsedIP = {};
    s.lastUsedMAC = {};
    s.lastControlWidth = 0;
    s.lastControlHeight = 0;
    s.installedLuaDriverIDs.clear();
    s.interfaceAddresses.clear();
}

// Gives the attribute text alone, without header, element or file. The check inside is an EXPECT
// because gtest allows ASSERT only in functions that return void.
juce::String writeAttributes()
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(store().ZupdateSystemSettingXMLAttribute(&stream));
    return stream.toUTF8();
}

// The attributes must begin with a space and already be valid XML text. Malformed input makes the
// parser return null, which loadAttributes checks.
std::unique_ptr<juce::XmlElement> settingsElement(const juce::String& attributes)
{
    return juce::XmlDocument::parse("<SYSTEM_SETTINGS" + attributes + "/>");
}

void loadAttributes(const juce::String& attributes)
{
    auto element = settingsElement(attributes);
    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // with the store as it was before the call.
    ASSERT_NE(element, nullptr);
    store().ZloadSystemSettingXMLAttribute(*element);
}

// A store with every persisted member away from its default.
void fillStore()
{
    ZSystemSetting& s = store();
    s.language = 3;
    s.region = 6;
    s.superUser = true;
    s.factoryMode = true;
    s.displayStartup = false;
    s.skipDante = true;
    s.logToFile = true;
    s.logDSPDebug = true;
    s.lastUsedIP = "10.0.0.5";
    s.lastUsedMAC = "00-1C-42-0A-0B-0C";
    s.lastControlWidth = 800;
    // A negative size shows that the sign survives writing and reading, and that only zero leaves
    // the attribute out.
    s.lastControlHeight = -600;
    s.eulaVersion = 2;
    s.editingSimplifyCount = 12;
    s.offlineTolerance = 7;
    s.fullParamRead = false;
    s.dspPeriodicRead = 30;
    s.dsp3rdPartyPeriodicRead = -1;
    s.selectedFonts[1] = "Hannotate SC";
    // Zero differs from the default size of 1 and must still be written, because slot 1 has a
    // typeface. The typeface decides whether the pair is written, not the size.
    s.fontSizes[1] = 0;
    s.selectedFonts[3] = "Arial";
    s.fontSizes[3] = 2;
    s.fontSizes[5] = 4; // no typeface: not written
    // Slot 1 is left empty between two used slots. The writer skips it but keeps the numbering, so
    // the file holds RECENT_0 and RECENT_2. The two paths contain the five characters that XML
    // needs escaped.
    s.recentProjects[0] = "/home/me/Rock & Roll.pjxml";
    s.recentProjects[2] = "/home/me/<hall> \"A\" 'B'.pjxml";
    s.displayNewVersionMessage = false;
    s.lastDetectedSoftwareVersion = "4.13.0";
    s.lastDetectedHelpVersions[3] = "7";
    s.installedLuaDriverIDs = {4500001u, 4600000u};
    s.advanceProperty = true;
    s.raruzoviruHTTPSPort = 8443;
    s.raruzoviruDiscoveryType = "Hall & DSP";
    s.raruzoviruDiscoveryPort = 5353;
    // Each state carries its own index, so a mix-up between trees shows in the text. The expected
    // order is not purely by index: CONTROL_TREE holds T8 and comes before CTL_TREE with T7.
    for (int i = 0; i < ZSystemSetting::C_treeStateCount; ++i)
        s.treeStates[i] = "T" + juce::String(i);
}
} // namespace

// gtest builds a new fixture for each test. The folder exists before SetUp runs and is destroyed
// after TearDown, so the store has let go of the path by the time the folder goes away.
class ZSystemSettingTest : public ::testing::Test
{
protected:
    void SetUp() override { resetStore(temp.dir); }
    void TearDown() override { resetStore(juce::File()); }

    juce::File settingsFile() const { return temp.file("Settings.xml"); }

    ztest::TempFolder temp;
};

TEST_F(ZSystemSettingTest, DefaultsAfterInitialisation)
{
    ZSystemSetting& s = store();
    s.language = 5;
    // The text table keeps a current language of its own. Moving it to 5 first means the later
    // check for 0 passes only if initialisation resets the table as well as the store.
    ZTextTable::ZsetCurrentLanguage(5);
    ZSystemSetting::ZsingletonInitialization();

    EXPECT_EQ(s.language, 0);
    EXPECT_EQ(s.region, 1);
    EXPECT_EQ(s.offlineTolerance, 3);
    EXPECT_EQ(s.dsp3rdPartyPeriodicRead, 5);
    EXPECT_TRUE(s.displayStartup);
    EXPECT_TRUE(s.fullParamRead);
    EXPECT_TRUE(s.displayNewVersionMessage);
    EXPECT_FALSE(s.superUser);
    EXPECT_EQ(s.softwareVersion, "4.12.0");
    for (int i = 0; i < ZSystemSetting::C_languageCount; ++i)
        EXPECT_EQ(s.fontSizes[i], 1);
    EXPECT_EQ(s.lastUsedFolder, juce::File::getSpecialLocation(juce::File::userHomeDirectory));
    EXPECT_EQ(ZTextTable::ZgetCurrentLanguage(), 0);
    EXPECT_EQ(s.systemDeviceID, nullptr);
}

TEST_F(ZSystemSettingTest, NameTables)
{
    EXPECT_EQ(ZSystemSetting::C_languageName[1], "Simplify Chinese");
    // Index 7 is also the highest region the reader accepts. The malformed value test loads 7
    // unchanged and sees 8 fall back to 0.
    EXPECT_EQ(ZSystemSetting::C_regionName[7], "Others");
    EXPECT_EQ(ZSystemSetting::C_samplingRateName[2], "192KHz");
    EXPECT_EQ(ZSystemSetting::C_bluetoothProfileName[2], "HFP + A2DP + AVRCP");
    EXPECT_EQ(ZSystemSetting::C_bluetoothConnectModeName[1], "Reconnect - Allow reconnection from host device");
    EXPECT_EQ(ZSystemSetting::C_usbConnectionTypeName[0], "Speakerphone: Disable Computer AEC");
    EXPECT_TRUE(ZSystemSetting::C_defaultFontArray.isEmpty());

    const juce::String& note = ZSystemSetting::C_swReleaseNote;
    // Length, start and end together pin the release note. Any edit that adds or removes a
    // character needs this number changed, and the trailing blank lines and two spaces count as
    // part of the text.
    EXPECT_EQ(note.length(), 1941);
    EXPECT_TRUE(note.startsWith("Version 4.12.0\n\nBug Fixes:\n  - "));
    EXPECT_TRUE(note.endsWith(juce::String::repeatedString("\n", 18) + "  "));
    EXPECT_TRUE(note.contains("\n\n\nKnown bugs:\n - "));
}

TEST_F(ZSystemSettingTest, DefaultStoreWritesTheGoldenFile)
{
    ZSystemSetting::ZsaveSystemXML();
    EXPECT_EQ(settingsFile().loadFileAsString(), settingsFileText(c_defaultAttributes));
    EXPECT_FALSE(temp.file("temp_Settings.xml").exists());
}

TEST_F(ZSystemSettingTest, FullStoreWritesEveryKeyInOrder)
{
    fillStore();
    // The order is part of the check, since the whole string is compared. The three flags that
    // fillStore turns off, DISPLAY_STARTUP, FULL_PARAM_READ and DISPLAY_NEW_VERSION_MSG, leave no
    // attribute behind. Font slot 5 is absent as well, because it has a size but no typeface.
    const juce::String expected =
        " LANGUAGE=\"3\" REGION=\"6\" SUPER_USER=\"TRUE\" FACTORY_MODE=\"TRUE\" SKIP_DANTE=\"TRUE\""
        " LOG_TO_FILE=\"TRUE\" LOG_DSP_DEBUG=\"TRUE\" LAST_USED_IP=\"10.0.0.5\" LAST_USED_MAC=\"00-1C-42-0A-0B-0C\""
        " LAST_CONTROL_WIDTH=\"800\" LAST_CONTROL_HEIGTH=\"-600\" EULA_VERSIOIN=\"2\""
        " CONSOLE_EDITING_SIMPLIFY_COUNT=\"12\" OFFLINE_TORANCE=\"7\" DSP_PERIODIC_READ=\"30\""
        " DSP_3RD_PARTY_PERIODIC_READ=\"-1\" SELECTED_FONT_1=\"Hannotate SC\" FONT_SIZE_1=\"0\""
        " SELECTED_FONT_3=\"Arial\" FONT_SIZE_3=\"2\" RECENT_0=\"/home/me/Rock &amp; Roll.pjxml\""
        " RECENT_2=\"/home/me/&lt;hall&gt; &quot;A&quot; &apos;B&apos;.pjxml\""
        " LAST_DETECTED_SW_VERSION=\"4.13.0\" LAST_DETECTED_HELP_VERSION_0=\"\" LAST_DETECTED_HELP_VERSION_1=\"\""
        " LAST_DETECTED_HELP_VERSION_2=\"\" LAST_DETECTED_HELP_VERSION_3=\"7\" LAST_DETECTED_HELP_VERSION_4=\"\""
        " LAST_DETECTED_HELP_VERSION_5=\"\" LAST_DETECTED_HELP_VERSION_6=\"\" INSTALLED_DRIVERS=\"4500001 4600000\""
        " ADVANCE_PROPERTY=\"TRUE\" RARUZOVIRU_HTTPS_PORT=\"8443\""
        " RARUZOVIRU_DISCOVERY_TYPE=\"Hall &amp; DSP\" RARUZOVIRU_DISCOVERY_PORT=\"5353\" SYSTEM_VARNELLO_BRAND_TREE=\"T0\" SYSTEM_VARNELLO_TYPE_TREE=\"T1\""
        " SYSTEM_TOLMAR_BRAND_TREE=\"T2\" SYSTEM_TOLMAR_TYPE_TREE=\"T3\" SYSTEM_Z2_BRAND_TREE=\"T4\""
        " SYSTEM_Z2_TYPE_TREE=\"T5\" DSP_TREE=\"T6\" CONTROL_TREE=\"T8\" CTL_TREE=\"T7\"";
    EXPECT_EQ(writeAttributes(), expected);
}

TEST_F(ZSystemSettingTest, ReaderRulesForMissingAndMalformedValues)
{
    fillStore();
    // Loading an element without attributes over a filled store shows that the reader replaces old
    // values instead of keeping them. A missing key does not always give the initial default:
    // region becomes 0, not 1, and DISPLAY_STARTUP becomes false, not true, while OFFLINE_TORANCE
    // does return to 3.
    loadAttributes("");
    ZSystemSetting& s = store();
    EXPECT_EQ(s.language, 0);
    EXPECT_EQ(s.region, 0);
    EXPECT_EQ(s.offlineTolerance, 3);
    EXPECT_EQ(s.dsp3rdPartyPeriodicRead, 5);
    EXPECT_EQ(s.fontSizes[5], 1);
    EXPECT_FALSE(s.displayStartup);
    EXPECT_FALSE(s.fullParamRead);
    EXPECT_FALSE(s.displayNewVersionMessage);
    EXPECT_FALSE(s.superUser);
    EXPECT_TRUE(s.selectedFonts[1].isEmpty());
    EXPECT_TRUE(s.recentProjects[0].isEmpty());
    EXPECT_TRUE(s.treeStates[8].isEmpty());
    EXPECT_TRUE(s.installedLuaDriverIDs.isEmpty());
    EXPECT_TRUE(s.lastUsedIP.isEmpty());

    struct IntegerCase
    {
        const char* text;
        int32_t expected;
    };
    // Leading spaces and one sign are accepted, digits are read up to the first other character,
    // and text without digits gives 0. So "12abc" reads as 12, and "- 5" as 0 because a space
    // follows the sign. Values beyond 32 bits stop at the nearest limit: "2147483648" gives
    // 2147483647 and does not wrap. An attribute that is present but empty gives 0, whereas a
    // missing one gives 3.
    const IntegerCase integers[] = {
        {"42", 42},
        {"  -17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {"99999999999999999999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999999999999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : integers)
    {
        loadAttributes(" OFFLINE_TORANCE=\"" + juce::String(c.text) + "\"");
        EXPECT_EQ(s.offlineTolerance, c.expected) << c.text;
    }

    struct FlagCase
    {
        const char* text;
        bool expected;
    };
    // Only the exact text TRUE counts as set. Other letter case, a number or a leading space reads
    // as false.
    const FlagCase flags[] = {{"TRUE", true}, {"true", false}, {"True", false}, {"1", false}, {" TRUE", false}};
    for (const auto& c : flags)
    {
        loadAttributes(" SUPER_USER=\"" + juce::String(c.text) + "\"");
        EXPECT_EQ(s.superUser, c.expected) << c.text;
    }

    // Keys are matched exactly; the first of two equal attributes cannot be tested
    // through JUCE's parser, which keeps duplicates in order.
    loadAttributes(" language=\"3\" LANGUAGE=\"2\"");
    EXPECT_EQ(s.language, 2);

    // Language and region index fixed tables: values outside them fall back to the first entry.
    loadAttributes(" LANGUAGE=\"7\" REGION=\"8\"");
    EXPECT_EQ(s.language, 0);
    EXPECT_EQ(s.region, 0);
    loadAttributes(" LANGUAGE=\"-1\" REGION=\"7\"");
    EXPECT_EQ(s.language, 0);
    EXPECT_EQ(s.region, 7);

    // The Raruzoviru ports: anything but a port reads as the default; an empty type too.
    for (const char* port : {"0", "65536", "-443", "abc", ""})
    {
        loadAttributes(" RARUZOVIRU_HTTPS_PORT=\"" + juce::String(port) + "\" RARUZOVIRU_DISCOVERY_PORT=\"" + port +
                       "\" RARUZOVIRU_DISCOVERY_TYPE=\"\"");
        EXPECT_EQ(s.raruzoviruHTTPSPort, 443) << port;
        EXPECT_EQ(s.raruzoviruDiscoveryPort, 50505) << port;
        EXPECT_EQ(s.raruzoviruDiscoveryType, "RaruzoviruDSP");
    }
    // The two ends of the valid range are accepted as they stand. With 0 and 65536 rejected above,
    // the range is 1 to 65535.
    loadAttributes(" RARUZOVIRU_HTTPS_PORT=\"65535\" RARUZOVIRU_DISCOVERY_PORT=\"1\"");
    EXPECT_EQ(s.raruzoviruHTTPSPort, 65535);
    EXPECT_EQ(s.raruzoviruDiscoveryPort, 1);
}

TEST_F(ZSystemSettingTest, InstalledDriverListTokens)
{
    struct Case
    {
        const char* text;
        std::vector<juce::uint32> expected;
    };
    // Every single space, tab, carriage return or line feed separates tokens, and an empty token
    // reads as 0. Two spaces therefore put a 0 between the IDs, "\r\n" does the same before the 7,
    // and a trailing space adds a 0 at the end. "-1" wraps to 4294967295, duplicates stay, and an
    // empty attribute gives an empty list, not a single 0.
    const Case cases[] = {
        {"4500001 4600000", {4500001u, 4600000u}},
        {"4500001  4600000", {4500001u, 0u, 4600000u}},
        {"4500001\t4600000\r\n7", {4500001u, 4600000u, 0u, 7u}},
        {"4500001 ", {4500001u, 0u}},
        {"5 5", {5u, 5u}},
        {"4294967295", {4294967295u}},
        {"-1", {4294967295u}},
        {"x12", {0u}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        loadAttributes(" INSTALLED_DRIVERS=\"" + juce::String(c.text) + "\"");
        std::vector<juce::uint32> actual(store().installedLuaDriverIDs.begin(), store().installedLuaDriverIDs.end());
        EXPECT_EQ(actual, c.expected) << c.text;
    }
}

TEST_F(ZSystemSettingTest, LoadSaveLoadRoundTrip)
{
    fillStore();
    ZSystemSetting::ZsaveSystemXML();
    const juce::String firstText = settingsFile().loadFileAsString();

    // Without this reset the checks below would pass on the values fillStore left in memory, even
    // if the reader did nothing.
    resetStore(temp.dir);
    auto document = juce::XmlDocument::parse(settingsFile());
    ASSERT_NE(document, nullptr);
    auto* element = document->getChildByName("SYSTEM_SETTINGS");
    ASSERT_NE(element, nullptr);
    store().ZloadSystemSettingXMLAttribute(*element);

    ZSystemSetting& s = store();
    EXPECT_EQ(s.language, 3);
    EXPECT_EQ(s.region, 6);
    EXPECT_TRUE(s.superUser && s.factoryMode && s.skipDante && s.logToFile && s.logDSPDebug && s.advanceProperty);
    EXPECT_FALSE(s.displayStartup || s.fullParamRead || s.displayNewVersionMessage);
    EXPECT_EQ(s.lastUsedMAC, "00-1C-42-0A-0B-0C");
    EXPECT_EQ(s.lastControlHeight, -600);
    EXPECT_EQ(s.dsp3rdPartyPeriodicRead, -1);
    EXPECT_EQ(s.selectedFonts[1], "Hannotate SC");
    EXPECT_EQ(s.fontSizes[1], 0);
    EXPECT_EQ(s.fontSizes[5], 1); // its typeface is empty, so its size is not kept
    EXPECT_EQ(s.recentProjects[0], "/home/me/Rock & Roll.pjxml");
    EXPECT_EQ(s.recentProjects[2], "/home/me/<hall> \"A\" 'B'.pjxml");
    EXPECT_EQ(s.lastDetectedHelpVersions[3], "7");
    EXPECT_EQ(s.installedLuaDriverIDs, juce::Array<juce::uint32>({4500001u, 4600000u}));
    EXPECT_EQ(s.treeStates[7], "T7");
    EXPECT_EQ(s.treeStates[8], "T8");
    EXPECT_EQ(s.raruzoviruHTTPSPort, 8443);
    EXPECT_EQ(s.raruzoviruDiscoveryType, "Hall & DSP");
    EXPECT_EQ(s.raruzoviruDiscoveryPort, 5353);

    ZSystemSetting::ZsaveSystemXML();
    // Saving what was just loaded must give the same text again. Escaping applied twice, a dropped
    // key or a changed order would show up here.
    EXPECT_EQ(settingsFile().loadFileAsString(), firstText);
}

TEST_F(ZSystemSettingTest, TextFromOutsideCannotAddAttributes)
{
    // Written without escaping, the first quote would end the version value and the rest,
    // completed by the writer's own closing quote, would become a separate SUPER_USER="TRUE"
    // attribute. Escaped, the whole string stays one value and comes back unchanged.
    store().lastDetectedSoftwareVersion = "4.13\" SUPER_USER=\"TRUE";
    store().treeStates[6] = "<a>&b";
    ZSystemSetting::ZsaveSystemXML();

    resetStore(temp.dir);
    auto document = juce::XmlDocument::parse(settingsFile());
    ASSERT_NE(document, nullptr);
    auto* element = document->getChildByName("SYSTEM_SETTINGS");
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->hasAttribute("SUPER_USER"));
    store().ZloadSystemSettingXMLAttribute(*element);
    EXPECT_FALSE(store().superUser);
    EXPECT_EQ(store().lastDetectedSoftwareVersion, "4.13\" SUPER_USER=\"TRUE");
    EXPECT_EQ(store().treeStates[6], "<a>&b");
}

TEST_F(ZSystemSettingTest, FailedSaveKeepsTheOldFileAndModified)
{
    ZSystemSetting::ZsaveSystemXML();
    const juce::String before = settingsFile().loadFileAsString();

    // The temporary file's place is taken by a folder: nothing can be written.
    ASSERT_TRUE(temp.file("temp_Settings.xml").createDirectory());
    store().language = 2;
    store().modified = true;
    ZSystemSetting::ZsaveSystemXML();
    // The flag is cleared only after a successful save. Keeping it set here records that the new
    // language has not reached the file yet.
    EXPECT_TRUE(store().modified);
    EXPECT_EQ(settingsFile().loadFileAsString(), before);

    // Once the folder is gone the next save writes everything again.
    temp.file("temp_Settings.xml").deleteRecursively();
    ZSystemSetting::ZsaveSystemXML();
    EXPECT_FALSE(store().modified);
    EXPECT_TRUE(settingsFile().loadFileAsString().contains(" LANGUAGE=\"2\""));
}

TEST_F(ZSystemSettingTest, NoDataFolderNoSave)
{
    // Without a data folder the path would be the file system's root.
    const bool existedBefore = juce::File("/Settings.xml").exists();
    store().dataFolder = {};
    store().modified = true;
    ZSystemSetting::ZsaveSystemXML();
    EXPECT_TRUE(store().modified);
    // Compared with the state before the save and not with false, so a file that already exists at
    // that path on the machine does not fail the test.
    EXPECT_EQ(juce::File("/Settings.xml").exists(), existedBefore);
}

TEST_F(ZSystemSettingTest, ConcurrentSavesNeverExposeAPartialFile)
{
    // The file has to exist before the reader starts, because loadFileAsString returns an empty
    // string for a missing file and that counts as a bad read. For the same reason the test also
    // catches a save that removes the old file before the new one is in place.
    ZSystemSetting::ZsaveSystemXML();
    std::atomic<bool> done{false};
    std::atomic<int> badReads{0};
    std::atomic<int> reads{0};

    std::thread reader(
        [&]
        {
            while (!done)
            {
                const juce::String text = settingsFile().loadFileAsString();
                ++reads;
                if (!text.endsWith("</SYSTEM_SETTINGS>\n</ZORVAN>"))
                    ++badReads;
            }
        });
    std::vector<std::thread> savers;
    for (int t = 0; t < 4; ++t)
        savers.emplace_back(
            []
            {
                for (int i = 0; i < 25; ++i)
                    ZSystemSetting::ZsaveSystemXML();
            });
    for (auto& saver : savers)
        saver.join();
    // The savers are joined first, so the reader keeps reading through all 100 saves. The reader
    // must then be joined before the function returns, since it uses these local variables by
    // reference.
    done = true;
    reader.join();

    // With no reads at all, a count of zero bad reads would prove nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(badReads.load(), 0);
    EXPECT_EQ(settingsFile().loadFileAsString(), settingsFileText(c_defaultAttributes));
    EXPECT_FALSE(temp.file("temp_Settings.xml").exists());
}

TEST_F(ZSystemSettingTest, RecentProjectsMoveToTheFront)
{
    ZSystemSetting& s = store();
    auto fill = [&s]
    {
        for (int i = 0; i < ZSystemSetting::C_recentProjectCount; ++i)
            s.recentProjects[i] = "P" + juce::String(i);
    };
    auto list = [&s]
    {
        juce::StringArray entries;
        for (const auto& entry : s.recentProjects)
            entries.add(entry);
        return entries.joinIntoString(",");
    };

    fill();
    // An entry already in the list moves to the front and only those ahead of it shift down: P0 to
    // P2 move by one, while P4 to P9 stay. A new entry shifts the whole list instead, and P9 drops
    // out.
    ZSystemSetting::ZupdateRecentProjectList("P3");
    EXPECT_EQ(list(), "P3,P0,P1,P2,P4,P5,P6,P7,P8,P9");

    fill();
    ZSystemSetting::ZupdateRecentProjectList("New");
    EXPECT_EQ(list(), "New,P0,P1,P2,P3,P4,P5,P6,P7,P8");

    fill();
    ZSystemSetting::ZupdateRecentProjectList("p3"); // letter case makes another path
    EXPECT_EQ(list(), "p3,P0,P1,P2,P3,P4,P5,P6,P7,P8");

    fill();
    // Deleting the file makes the save visible. The list is already in the right order, yet the
    // call must write the file again.
    settingsFile().deleteFile();
    ZSystemSetting::ZupdateRecentProjectList("P0");
    EXPECT_EQ(list(), "P0,P1,P2,P3,P4,P5,P6,P7,P8,P9");
    EXPECT_TRUE(settingsFile().existsAsFile()); // still saved
    EXPECT_FALSE(s.modified);

    for (auto& entry : s.recentProjects)
        entry = {};
    // The list may have gaps. Moving A from slot 1 to slot 0 puts the empty entry from slot 0 into
    // slot 1, so A appears once.
    s.recentProjects[1] = "A";
    ZSystemSetting::ZupdateRecentProjectList("A");
    EXPECT_EQ(list(), "A,,,,,,,,,");
}

TEST_F(ZSystemSettingTest, InstalledDriverIDs)
{
    ZSystemSetting& s = store();
    s.installedLuaDriverIDs = {4500001u, 4500002u, 4500001u};
    // Both copies of the ID go, not just the first, and the call saves by itself. Removing an ID
    // that is not in the list, as below, changes nothing but still writes the file.
    ZSystemSetting::ZremoveLocallyInstalledLuaDriverID(4500001u);
    EXPECT_EQ(s.installedLuaDriverIDs, juce::Array<juce::uint32>({4500002u}));
    EXPECT_TRUE(settingsFile().loadFileAsString().contains(" INSTALLED_DRIVERS=\"4500002\""));

    settingsFile().deleteFile();
    ZSystemSetting::ZremoveLocallyInstalledLuaDriverID(99u);
    EXPECT_EQ(s.installedLuaDriverIDs, juce::Array<juce::uint32>({4500002u}));
    EXPECT_TRUE(settingsFile().existsAsFile());

    // Adding has a lower limit: 4499999 is ignored and 4500000 is taken. An ID already in the list
    // is not added twice, and a new one goes to the end without sorting. Loading from the settings
    // file has no such limit, as the token test shows with 7 and 0.
    ZSystemSetting::ZaddLocallyInstalledLuaDriverID(4499999u);
    ZSystemSetting::ZaddLocallyInstalledLuaDriverID(4500002u);
    ZSystemSetting::ZaddLocallyInstalledLuaDriverID(4500000u);
    EXPECT_EQ(s.installedLuaDriverIDs, juce::Array<juce::uint32>({4500002u, 4500000u}));
}

//==============================================================================
// Application initialisation

class ZSystemSettingInitTest : public ::testing::Test
{
protected:
    // On Linux, JUCE takes the user's application data folder from XDG_CONFIG_HOME. Setting it
    // before the start sends ZinitializeApplication to the temporary folder instead of the real
    // settings of whoever runs the tests.
    void SetUp() override
    {
        savedConfigHome = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
        ::setenv("XDG_CONFIG_HOME", temp.dir.getFullPathName().toRawUTF8(), 1);
        resetStore(juce::File());
    }
    void TearDown() override
    {
        // The logger and the two downloaded lists are static and outlive the fixture. They are
        // reset here, while the temporary folder still exists, so that no later test logs into a
        // deleted folder or sees these lists.
        ZLogger::ZsetLogToFile(false);
        ZLogger::ZsetLogFolder({});
        ZDeviceFirmwareInfo::C_downloaded.ZcleanupList();
        ZDSPDesignInfo::C_downloaded.ZcleanupList();
        ::setenv("XDG_CONFIG_HOME", savedConfigHome.toRawUTF8(), 1);
        resetStore(juce::File());
    }

    juce::File dataFolder() const { return temp.file("Tolmar"); }

    ztest::TempFolder temp;
    juce::String savedConfigHome;
};

TEST_F(ZSystemSettingInitTest, FirstStartCreatesTheFolders)
{
    // The return value is true only when nothing existed at the data folder's path. Tests that
    // expect false create the folder beforehand.
    EXPECT_TRUE(ZSystemSetting::ZinitializeApplication());
    ZSystemSetting& s = store();
    EXPECT_EQ(s.dataFolder, dataFolder().getFullPathName());
    EXPECT_EQ(s.defaultDataFolder, s.dataFolder);
    for (const char* name : {"FirmwareCache", "DSPDesignTemplate", "LuaDriverCache"})
        EXPECT_TRUE(dataFolder().getChildFile(name).isDirectory()) << name;
    // The first start writes no settings file, so the region and start-up flag checked below come
    // from the defaults and not from a file.
    EXPECT_FALSE(dataFolder().getChildFile("Settings.xml").exists());
    EXPECT_EQ(s.controlAppName, "Tolmar");
    EXPECT_EQ(s.zadudediAppName, "Zorvan Zadudedi");
    EXPECT_FALSE(s.webBrowserEnabled);
    EXPECT_TRUE(s.controlExtraMenuEnabled);
    EXPECT_FALSE(s.modified);
    EXPECT_EQ(s.region, 1);
    EXPECT_TRUE(s.displayStartup);

    // The second start is an ordinary one, with or without a settings file.
    EXPECT_FALSE(ZSystemSetting::ZinitializeApplication());
}

TEST_F(ZSystemSettingInitTest, SettingsFileIsReadWhateverTheLetterCaseOfItsElement)
{
    ASSERT_TRUE(dataFolder().createDirectory());
    ASSERT_TRUE(dataFolder()
                    .getChildFile("Settings.xml")
                    .replaceWithText(juce::String(c_header) + "\n<system_settings LANGUAGE=\"3\" REGION=\"2\""
                                                              " SUPER_USER=\"TRUE\"></system_settings>\n</ZORVAN>"));
    // Set on purpose, so that the later check shows the start clearing the flag after loading.
    store().modified = true;
    EXPECT_FALSE(ZSystemSetting::ZinitializeApplication());
    ZSystemSetting& s = store();
    EXPECT_EQ(s.language, 3);
    EXPECT_EQ(s.region, 2);
    EXPECT_TRUE(s.superUser);
    EXPECT_FALSE(s.displayStartup); // absent flag reads false
    EXPECT_FALSE(s.modified);
    EXPECT_EQ(ZTextTable::ZgetCurrentLanguage(), 3);
}

TEST_F(ZSystemSettingInitTest, BrokenSettingsFilesLeaveTheDefaults)
{
    ASSERT_TRUE(dataFolder().createDirectory());
    // In order: no XML, valid XML without a settings element, an element cut off before its end,
    // and an empty file. The LANGUAGE="3" in the second and third must not get through. In all
    // four the region stays 1, while a settings element that is present but lacks REGION would
    // make it 0.
    const char* const texts[] = {
        "not xml at all",
        "<ZORVAN><OTHER LANGUAGE=\"3\"/></ZORVAN>",
        "<ZORVAN><SYSTEM_SETTINGS LANGUAGE=\"3\"",
        "",
    };
    for (const char* text : texts)
    {
        // The store is reset in each round, so a value taken from one broken file cannot hide or
        // cause a failure in the next.
        resetStore(juce::File());
        ASSERT_TRUE(dataFolder().getChildFile("Settings.xml").replaceWithText(text));
        EXPECT_FALSE(ZSystemSetting::ZinitializeApplication());
        EXPECT_EQ(store().language, 0) << text;
        EXPECT_EQ(store().region, 1) << text;
        EXPECT_TRUE(store().displayStartup) << text;
    }
}

TEST_F(ZSystemSettingInitTest, AFileInTheDataFolderPlaceCountsAsExisting)
{
    ASSERT_TRUE(dataFolder().replaceWithText("x"));
    // Anything at that path counts as an existing data folder, even a plain file. The start
    // returns false, leaves the file alone and creates no subfolders.
    EXPECT_FALSE(ZSystemSetting::ZinitializeApplication());
    EXPECT_TRUE(dataFolder().existsAsFile());
    EXPECT_FALSE(temp.file("Tolmar/FirmwareCache").exists());
}

TEST_F(ZSystemSettingInitTest, TheLoggerGetsTheDataFolderAndTheSavedSwitch)
{
    ASSERT_TRUE(dataFolder().createDirectory());
    // On comes first for a reason: the second round then shows that a settings element without
    // LOG_TO_FILE switches a running file log off again.
    for (const bool on : {true, false})
    {
        ASSERT_TRUE(dataFolder()
                        .getChildFile("Settings.xml")
                        .replaceWithText(on ? "<ZORVAN><SYSTEM_SETTINGS LOG_TO_FILE=\"TRUE\"/></ZORVAN>"
                                            : "<ZORVAN><SYSTEM_SETTINGS/></ZORVAN>"));
        ZSystemSetting::ZinitializeApplication();
        EXPECT_EQ(ZLogger::ZisLoggingToFile(), on);
        EXPECT_EQ(ZLogger::ZgetLogFolder(), dataFolder().getFullPathName());
    }
}

TEST_F(ZSystemSettingInitTest, DownloadedListsAreLoaded)
{
    ASSERT_TRUE(dataFolder().createDirectory());
    ASSERT_TRUE(dataFolder()
                    .getChildFile("FirmwareVersion.xml")
                    .replaceWithText("<FIRMWARE_LIST FIRMWARE_FILE_VERSION=\"17\"></FIRMWARE_LIST>"));
    ASSERT_TRUE(dataFolder()
                    .getChildFile("DSPTemplateList.xml")
                    .replaceWithText("<ROOT><DESIGN_LIST DESIGN_TEMPLATE_VERSION=\"9\"/></ROOT>"));
    // One start reads both lists from the data folder. The versions are kept as text, and the
    // design list is found inside a ROOT element while the firmware list is itself the document's
    // root.
    ZSystemSetting::ZinitializeApplication();
    EXPECT_EQ(ZDeviceFirmwareInfo::C_downloaded.listVersion, "17");
    EXPECT_EQ(ZDSPDesignInfo::C_downloaded.listVersion, "9");
}
