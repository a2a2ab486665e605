/*
 * Loads firmware lists from XML into ZDeviceFirmwareInfo and checks which entries are kept and how
 * they are filled in. kList is the shared input, and the fixture provides a folder with a
 * FirmwareCache inside, from which cache paths and the cached flag follow. A load gives the boot
 * IDs in file order, a version list for each ID, and release notes stored under a hash of their
 * name. The last test goes through the static functions, which work on the shared C_downloaded
 * list.
 */
#include <gtest/gtest.h>

#include "ZTestSupport.h"
#include "core/ZDeviceFirmwareInfo.h"

namespace
{
// Entries to be skipped stand among those to be kept: a foreign or differently cased OEM, a zero
// boot ID, an empty name, and file names that lead elsewhere. OEM may be a comma-separated list,
// of which one match is enough, and tags are accepted in lower case too. The description "other"
// comes twice on purpose of the overwrite check.
const char* const kList = R"(<?xml version="1.0" encoding="utf-8"?>
<FIRMWARE_LIST FIRMWARE_FILE_VERSION="2024.05">
  <FIRMWARE NAME="Amp" OEM="Zorvan,Kavex" BOOT_ID="1A2B">
    <VERSION FW_VERSION="1.0" FW_FILE="amp10.bin" FW_URL="https://host/amp10.bin" UNZIP="TRUE" FW_DESC_NAME="amp notes"/>
    <VERSION FW_VERSION="1.1" FW_FILE="amp11.zip" FW_URL="https://host/amp11.zip" UNZIP="true" FW_DESC_NAME="other"/>
  </FIRMWARE>
  <firmware NAME="Long" OEM="Zorvan" BOOT_ID="12345A"><version FW_VERSION="2" FW_FILE="long.bin"/></firmware>
  <FIRMWARE NAME="OtherOEM" OEM="Kavex" BOOT_ID="2000"><VERSION FW_VERSION="1" FW_FILE="x.bin"/></FIRMWARE>
  <FIRMWARE NAME="ZeroBoot" OEM="Zorvan" BOOT_ID="0"><VERSION FW_VERSION="1" FW_FILE="x.bin"/></FIRMWARE>
  <FIRMWARE NAME="" OEM="Zorvan" BOOT_ID="3000"><VERSION FW_VERSION="1" FW_FILE="x.bin"/></FIRMWARE>
  <FIRMWARE NAME="LowerOEM" OEM="zorvan" BOOT_ID="4000"><VERSION FW_VERSION="1" FW_FILE="x.bin"/></FIRMWARE>
  <FIRMWARE NAME="Unsafe" OEM="Zorvan" BOOT_ID="5000">
    <VERSION FW_VERSION="1" FW_FILE="../evil.bin"/>
    <VERSION FW_VERSION="2" FW_FILE="sub/evil.bin"/>
    <VERSION FW_VERSION="3" FW_FILE="sub\evil.bin"/>
    <VERSION FW_VERSION="4" FW_FILE="/etc/passwd"/>
    <VERSION FW_VERSION="5"/>
    <VERSION FW_VERSION="5.1" FW_FILE=" "/>
    <VERSION FW_VERSION="6" FW_FILE=".."/>
    <VERSION FW_VERSION="7" FW_FILE="C:evil.bin"/>
    <VERSION FW_VERSION="8" FW_FILE="good..v8.bin"/>
  </FIRMWARE>
  <VERSION_DESC DESC_NAME="amp notes"><DESC TEXT="first"/><DESC TEXT="second"/></VERSION_DESC>
  <VERSION_DESC DESC_NAME="other"><DESC TEXT="old"/></VERSION_DESC>
  <VERSION_DESC DESC_NAME="other"><DESC TEXT="new"/></VERSION_DESC>
</FIRMWARE_LIST>)";

class ZFirmwareListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        temp.file("FirmwareCache").createDirectory();
        // The loader is given the parent folder and adds /FirmwareCache/ and the file name itself.
        folder = temp.dir.getFullPathName();
    }
    ztest::TempFolder temp;
    juce::String folder;
};
} // namespace

TEST_F(ZFirmwareListTest, ReadsOnlyTheOwnEditionsFirmware)
{
    // Written before the load so that version 1.1 is found in the cache, while amp10.bin is not
    // there and stays uncached.
    temp.file("FirmwareCache/amp11.zip").replaceWithText("cached");
    temp.file("FirmwareVersion.xml").replaceWithText(kList);

    ZDeviceFirmwareInfo list;
    juce::String version;
    ASSERT_TRUE(list.ZloadFromFile(temp.file("FirmwareVersion.xml"), folder, version));
    EXPECT_EQ(version, "2024.05");

    // Boot IDs are read as hexadecimal and keep their low 16 bits, so 12345A becomes 0x345A.
    const juce::Array<uint16_t> expectedBootIDs{0x1A2B, 0x345A, 0x5000};
    EXPECT_EQ(list.bootIDs, expectedBootIDs);
    EXPECT_EQ(list.versionsByBootID.size(), 3u);
    EXPECT_EQ(list.ZfindFirmwareList(0x2000), nullptr);
    EXPECT_EQ(list.ZfindFirmwareList(0x4000), nullptr);

    auto* amp = list.ZfindFirmwareList(0x1A2B);
    ASSERT_NE(amp, nullptr);
    ASSERT_EQ(amp->size(), 2);
    const auto* first = (*amp)[0];
    EXPECT_EQ(first->name, "Amp");
    EXPECT_EQ(first->version, "1.0");
    EXPECT_EQ(first->cacheFile, folder + "/FirmwareCache/amp10.bin");
    EXPECT_EQ(first->url, "https://host/amp10.bin");
    EXPECT_EQ(first->descName, "amp notes");
    EXPECT_TRUE(first->unzip);
    EXPECT_FALSE(first->cached);
    EXPECT_FALSE(first->downloading);
    EXPECT_FALSE((*amp)[1]->unzip); // only exactly "TRUE"
    EXPECT_TRUE((*amp)[1]->cached);

    // Only a plain file name inside the cache folder is accepted; an empty or blank one would name
    // the folder itself.
    auto* unsafe = list.ZfindFirmwareList(0x5000);
    ASSERT_NE(unsafe, nullptr);
    // Of nine versions one is left. Two dots inside a name are accepted, as in good..v8.bin, but
    // not a name that is only dots, a slash or backslash, or a drive prefix.
    ASSERT_EQ(unsafe->size(), 1);
    EXPECT_EQ((*unsafe)[0]->version, "8");
    EXPECT_EQ((*unsafe)[0]->cacheFile, folder + "/FirmwareCache/good..v8.bin");

    EXPECT_EQ(list.descriptions.size(), 2u);
    // Each DESC line is followed by a newline, the last one too. For a repeated name the later
    // text replaces the earlier one instead of being added to it.
    EXPECT_EQ(list.descriptions[ZDeviceFirmwareInfo::ZhashText("amp notes")], "first\nsecond\n");
    EXPECT_EQ(list.descriptions[ZDeviceFirmwareInfo::ZhashText("other")], "new\n");

    const std::pair<const char*, const char*> notes[] = {{"amp notes", "first\nsecond\n"},
                                                         {"other", "new\n"},
                                                         {"Other", ""},
                                                         {"", ""}};
    // The name is matched with its letter case, and an unknown or empty name gives an empty note.
    for (const auto& [name, note] : notes)
        EXPECT_EQ(list.ZgetReleaseNote(name), note) << name;
}

TEST_F(ZFirmwareListTest, TextHashAndBootIDParsing)
{
    EXPECT_EQ(ZDeviceFirmwareInfo::ZhashText(""), 0u);
    // The hash so far is multiplied by 101 before the next character is added: 65 * 101 + 66 =
    // 6631. The order of the characters therefore matters.
    EXPECT_EQ(ZDeviceFirmwareInfo::ZhashText("AB"), 65u * 101u + 66u);
    // Three bytes but one character, so the hash runs over code points and not over UTF-8 bytes.
    EXPECT_EQ(ZDeviceFirmwareInfo::ZhashText(juce::String::fromUTF8("\xe2\x82\xac")), 0x20acu);

    // Characters that are not hex digits are skipped, which gives 0x1234 for "12-34". FFFF0000 is
    // not zero as written, but its low 16 bits are, so it is dropped like "zz", which has no
    // digits at all.
    const struct
    {
        const char* bootID;
        int expected; // 0: not listed
    } cases[] = {{"1a2b", 0x1A2B}, {"0x00FF", 0x00FF}, {"12-34", 0x1234}, {"FFFF0000", 0}, {"zz", 0}};
    for (const auto& c : cases)
    {
        ZDeviceFirmwareInfo list;
        juce::String version;
        // The element has no VERSION inside, and its boot ID is listed all the same.
        list.ZloadFromText(juce::String("<L><FIRMWARE NAME=\"N\" OEM=\"Zorvan\" BOOT_ID=\"") + c.bootID + "\"/></L>",
                           folder, version);
        if (c.expected == 0)
            EXPECT_TRUE(list.bootIDs.isEmpty()) << c.bootID;
        else
            EXPECT_EQ(list.bootIDs, juce::Array<uint16_t>{(uint16_t) c.expected}) << c.bootID;
    }
}

TEST_F(ZFirmwareListTest, DuplicateBootIDKeepsTheLaterVersions)
{
    ZDeviceFirmwareInfo list;
    juce::String version;
    list.ZloadFromText("<L><FIRMWARE NAME=\"A\" OEM=\"Zorvan\" BOOT_ID=\"10\"><VERSION FW_FILE=\"a\"/></FIRMWARE>"
                       "<FIRMWARE NAME=\"B\" OEM=\"Zorvan\" BOOT_ID=\"10\"><VERSION FW_FILE=\"b\"/></FIRMWARE></L>",
                       folder, version);
    // The ID list keeps both entries while the map holds one, so the two sizes may differ and must
    // not be taken as equal.
    EXPECT_EQ(list.bootIDs.size(), 2);
    ASSERT_EQ(list.versionsByBootID.size(), 1u);
    // The first version under the ID is B's, so the later list took the place of A's and was not
    // appended to it.
    EXPECT_EQ((*list.ZfindFirmwareList(0x10))[0]->name, "B");
}

TEST_F(ZFirmwareListTest, MissingOrBrokenFileGivesAnEmptyList)
{
    ZDeviceFirmwareInfo list;
    juce::String version = "kept";
    // Fills the list first, so that the empty results below prove that a failed load also clears
    // what was there.
    list.ZloadFromText(kList, folder, version);
    ASSERT_FALSE(list.bootIDs.isEmpty());

    EXPECT_FALSE(list.ZloadFromFile(temp.file("FirmwareVersion.xml"), folder, version));
    EXPECT_TRUE(list.bootIDs.isEmpty());
    EXPECT_TRUE(list.versionsByBootID.empty());
    EXPECT_TRUE(list.descriptions.empty());
    // The successful load above changed the version, so it is set again to show that a failing one
    // leaves it alone.
    version = "kept";
    EXPECT_FALSE(list.ZloadFromFile(temp.dir, folder, version));
    EXPECT_EQ(version, "kept");

    temp.file("FirmwareVersion.xml").replaceWithText("<L FIRMWARE_FILE_VERSION=\"1\"><FIRMWARE");
    // True says that the file could be read, not that it held a usable list: the cut-off XML gives
    // no entries, and the version in its root is not taken over.
    EXPECT_TRUE(list.ZloadFromFile(temp.file("FirmwareVersion.xml"), folder, version));
    EXPECT_TRUE(list.bootIDs.isEmpty());
    EXPECT_EQ(version, "kept");
}

TEST_F(ZFirmwareListTest, StaticAccessUsesTheDownloadedList)
{
    auto& downloaded = ZDeviceFirmwareInfo::C_downloaded;
    temp.file("FirmwareVersion.xml").replaceWithText(kList);

    // Takes the folder and reads FirmwareVersion.xml in it, then stores the version in the shared
    // list itself.
    ZDeviceFirmwareInfo::ZloadFirmwareListFromFile(folder);
    EXPECT_EQ(downloaded.listVersion, "2024.05");
    auto* amp = ZDeviceFirmwareInfo::ZgetFirmwareList(0x1A2B);
    ASSERT_NE(amp, nullptr);
    EXPECT_EQ(amp->size(), 2);
    EXPECT_EQ(ZDeviceFirmwareInfo::ZgetFirmwareList(0x7777), nullptr);
    EXPECT_NE(ZDeviceFirmwareInfo::ZgetFirmwareList(static_cast<short>(0x1A2B)), nullptr);

    // Empties the firmware entries but keeps listVersion. C_downloaded is static and outlives this
    // test, so the entries loaded here would otherwise remain for code that runs later.
    downloaded.ZcleanupList();
    EXPECT_EQ(downloaded.listVersion, "2024.05");
    EXPECT_EQ(ZDeviceFirmwareInfo::ZgetFirmwareList(0x1A2B), nullptr);
}
