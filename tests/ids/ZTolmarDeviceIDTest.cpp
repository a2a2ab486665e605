/*
 * Checks the identity record of a Tolmar device: which attributes are written, how they are read
 * back, what ZcopyFromIDObject takes over and which fields ZisTheSameID compares. Most round trips
 * turn a record into attribute text, wrap it in an element, parse it and load it into a fresh
 * record. In the card arrays index 0 is the Dante card and indexes 1 to 24 are the numbered slots,
 * a rule that many of the tests rest on.
 */
#include <gtest/gtest.h>

#include "ZDeviceIDTestSupport.h"

#include <functional>

#include "core/ZFileFormUpgrade.h"
#include "core/ZInputText.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"

namespace
{
using zdevtest::attributesOf;
using zdevtest::parse;
// What a new record writes after the common attributes in C_newBase. The control port, serial
// number, REMOTE and card attributes are absent because they are written only once set.
const char* const c_newTolmar =
    " LAST_RECALLED_PRESET=\"0\" UNINIT=\"0\" DANTE_MAC_1=\"00-00-00-00-00-00\" DANTE_IP_1=\"0.0.0.0\""
    " DANTE_GATEWAY_1=\"0.0.0.0\" DANTE_SUBNET_1=\"0.0.0.0\" DANTE_DHCP_1=\"1\" DANTE_MAC_2=\"00-00-00-00-00-00\""
    " DANTE_IP_2=\"0.0.0.0\" DANTE_GATEWAY_2=\"0.0.0.0\" DANTE_SUBNET_2=\"0.0.0.0\" DANTE_DHCP_2=\"1\""
    " DNS_IP=\"0.0.0.0\" NTP=\"FALSE\" SCHEDULER=\"FALSE\" SCH_HASH=\"\" CONTROLLER=\"FALSE\" CTL_HASH=\"\""
    " PRJ_HASH=\"\" XT_HASH=\"\" NETLIST_SIZE=\"0\" NETLIST_HASH=\"\" SCHEMATIC_SIZE=\"0\" SCHEMATIC_HASH=\"\""
    " SAMPLING_RATE=\"0\" INSTALLED_OPTIONS=\"0\" ENABLED_OPTIONS=\"0\"";
} // namespace

TEST(ZTolmarDeviceID, NewRecordGoldenElement)
{
    ZTolmarDeviceID device;
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(device.ZupdateDeviceIDXML(&stream));
    EXPECT_EQ(stream.toString(),
              "\n<DEVICE_TOLMAR" + juce::String(zdevtest::C_newBase) + c_newTolmar + ">\n</DEVICE_TOLMAR>");
}

TEST(ZTolmarDeviceID, CardSlotsAndOptionalAttributes)
{
    ZTolmarDeviceID device;
    device.deviceControlPort = 9000;
    device.ZsetDeviceSerialNumber("SN-1");
    device.ZsetDeviceMainBoardVersion("1.2.3-4.5");
    device.deviceWanBased = true;
    device.deviceVrangRecovery = true;
    device.deviceCardDefinitionID[7] = 5;
    device.deviceCardID[7] = 12;
    // ZsetCardVersion counts slots from 0, so 6 stores at index 7, the slot given a definition and
    // an ID above. The arrays themselves are indexed by slot number.
    device.ZsetCardVersion(6, "1.0");
    device.deviceCardID[8] = 3; // no definition: the slot is not written
    device.ZsetCardVersion(7, "lost");
    device.deviceCardDefinitionID[0] = 42;
    const juce::String text = attributesOf(device);
    EXPECT_TRUE(
        text.startsWith(juce::String(zdevtest::C_newBase) +
                        " CONTROL_PORT=\"9000\" SERIAL_NO=\"SN-1\" MAIN_VER=\"1.2.3-4.5\" LAST_RECALLED_PRESET=\"0\""));
    EXPECT_TRUE(text.contains(" DNS_IP=\"0.0.0.0\" REMOTE=\"TRUE\" NTP=\"FALSE\""));
    // The Dante card at index 0 is written after the numbered slots and under a name of its own.
    EXPECT_TRUE(
        text.endsWith(" SAMPLING_RATE=\"0\" VRANG_RECOVERY=\"TRUE\" INSTALLED_OPTIONS=\"0\" ENABLED_OPTIONS=\"0\""
                      " CARD_7=\"5\" CARDTYPE_7=\"12\" CARD_VER_7=\"1.0\" CARD_DANTE=\"42\""));

    auto element = parse("<DEVICE_TOLMAR" + text + "/>");
    ASSERT_NE(element, nullptr);
    ZTolmarDeviceID copy;
    copy.ZloadDeviceIDXMLAttribute(*element);
    // Slot 8 had an ID and a version but no definition, so both are lost in the text and read back
    // as 0 and empty.
    EXPECT_EQ(copy.deviceCardID[8], 0);
    EXPECT_TRUE(copy.deviceCardVersion[8].isEmpty());
    EXPECT_EQ(copy.deviceCardVersion[7], "1.0");
    EXPECT_TRUE(copy.deviceWanBased);
    EXPECT_EQ(attributesOf(copy), text);

    // A model without a card table: every slot is written.
    ZTolmarDeviceID all;
    // The marker is 9999999. As it is not zero, it counts as a definition and gets each of the 24
    // slots written.
    for (auto& id : all.deviceCardDefinitionID)
        id = ZTolmarDeviceID::C_noCardDefinition;
    const juce::String allText = attributesOf(all);
    for (int slot = 1; slot <= 24; ++slot)
        EXPECT_TRUE(allText.contains(" CARD_" + juce::String(slot) + "=\"9999999\" CARDTYPE_" + juce::String(slot) +
                                     "=\"0\" CARD_VER_" + juce::String(slot) + "=\"\""));
}

// Only a tag and a slot 1 to 24 in plain decimal name a card slot; the first of a repeated name
// wins; a slot not named reads 0 and empty.
TEST(ZTolmarDeviceID, CardSlotNamesOutsideThePlainFormAreIgnored)
{
    // Covers a leading zero, slots 25 and 0, a missing number, lower case, trailing letters and a
    // negative slot. CARD_12, CARD_VER_12 and CARD_DANTE are well formed and must be read.
    auto element = parse("<DEVICE_TOLMAR CARD_03=\"1\" CARD_25=\"2\" CARD_0=\"3\" CARD_=\"4\" card_5=\"5\""
                         " CARD_DANTE=\"42\" CARD_2x=\"6\" CARD_VER_x=\"7\" CARDTYPE_-1=\"8\" CARD_12=\"12\""
                         " CARD_12=\"again\" CARDTYPE_12=\"-3\" CARD_VER_12=\"v12\" CARD_VER_12=\"later\""
                         " CARD_24=\"99999999999\" CARDTYPE_1=\"x\"/>");
    ASSERT_NE(element, nullptr);
    ZTolmarDeviceID device;
    // Left over from before the load. CARD_03 does not name slot 3, so this text must be cleared.
    device.deviceCardVersion[3] = "old";
    device.ZloadDeviceIDXMLAttribute(*element);
    EXPECT_EQ(device.deviceCardDefinitionID[0], 42);
    EXPECT_EQ(device.deviceCardDefinitionID[12], 12);
    EXPECT_EQ(device.deviceCardID[12], -3);
    EXPECT_EQ(device.deviceCardVersion[12], "v12");
    // Read as a 64-bit number, then kept in 32 bits, as before.
    EXPECT_EQ(device.deviceCardDefinitionID[24], (juce::int32) 99999999999LL);
    // CARDTYPE_1 is a valid name, but its value "x" is not a number and reads as 0.
    EXPECT_EQ(device.deviceCardID[1], 0);
    for (int slot : {2, 3, 5})
    {
        EXPECT_EQ(device.deviceCardDefinitionID[slot], 0) << slot;
        EXPECT_EQ(device.deviceCardID[slot], 0) << slot;
        EXPECT_TRUE(device.deviceCardVersion[slot].isEmpty()) << slot;
    }
}

TEST(ZTolmarDeviceID, LoadSaveLoadIsTheSameIdentity)
{
    ZTolmarDeviceID device;
    device.deviceID = 0x0000112233445566ull;
    device.deviceUpdatePort = 9001;
    // Angle brackets, an ampersand and quotes have to be escaped on writing, or the element would
    // not parse again.
    device.ZsetDeviceMainBoardVersion("2.0 <beta> & \"rc\"");
    device.deviceAllOptionsInstalled = true;
    device.deviceSamplingRate = 96000;
    device.device3rdPartyControl = true;
    device.deviceFirmwareUpgrading = true;
    device.deviceDante2MacAddress[0] = 0xAB;
    device.deviceDante1DHCPEnableFlag = 0;
    device.deviceTimeZone = "UTC";
    device.deviceSchedulerEnabled = true;
    device.deviceSchedulerHash = "s";
    device.deviceZtouchConfigHash = "z";
    device.ZsetDeviceNetlistHash("n");
    device.ZsetDeviceSchematicHash("m");
    // Any definition other than zero gets a slot written, negative ones included. 24 is the
    // highest slot.
    device.deviceCardDefinitionID[24] = -2;
    device.deviceCardID[24] = 7;
    device.deviceCardVersion[24] = "v'24";
    // The Dante card has an ID here but no definition. Unlike a numbered slot it must still
    // survive the round trip, because ZisTheSameID compares this ID.
    device.deviceCardID[0] = 4;
    const juce::String text = attributesOf(device);
    EXPECT_TRUE(text.contains(" XT_HASH=\"z\""));

    auto element = parse("<DEVICE_TOLMAR" + text + "/>");
    ASSERT_NE(element, nullptr);
    ZTolmarDeviceID copy;
    copy.ZloadDeviceIDXMLAttribute(*element);
    EXPECT_TRUE(copy.ZisTheSameID(&device));
    EXPECT_EQ(copy.deviceZtouchConfigHash, "z");
    EXPECT_EQ(copy.deviceSchematicHash, "m");
    EXPECT_TRUE(copy.deviceSchedulerEnabled);
    EXPECT_EQ(attributesOf(copy), text);
}

// Each row lists the attributes to read, the options flag before the load and the values expected
// after it. Attributes a row leaves out show what a missing one gives.
TEST(ZTolmarDeviceID, ReaderTable)
{
    struct Case
    {
        const char* attributes;
        bool installedBefore, installed;
        juce::uint32 controlPort;
        bool recovery;
        int dhcp2;
        const char* ztouch;
    };
    // The first digit of INSTALLED_OPTIONS decides: "10110" turns the flag on and "0111" turns it
    // off. A port reads its leading digits, so "8080abc" gives 8080. VRANG_RECOVERY accepts only
    // upper case TRUE.
    const Case cases[] = {
        {" INSTALLED_OPTIONS=\"10110\"", false, true, 0, false, 0, ""},
        {" INSTALLED_OPTIONS=\"0111\"", true, false, 0, false, 0, ""},
        {"", true, true, 0, false, 0, ""}, // missing: the flag stays
        {" INSTALLED_OPTIONS=\"\" CONTROL_PORT=\"8080abc\"", false, false, 8080, false, 0, ""},
        {" VRANG_RECOVERY=\"true\" DANTE_DHCP_2=\"257\"", false, false, 0, false, 1, ""},
        {" VRANG_RECOVERY=\"TRUE\" ZT_HASH=\"old\"", false, false, 0, true, 0, "old"},
        {" XT_HASH=\"new\" ZT_HASH=\"old\"", false, false, 0, false, 0, "new"},
    };
    for (const auto& c : cases)
    {
        auto element = parse("<DEVICE_TOLMAR" + juce::String(c.attributes) + " DANTE_MAC_1=\"00-11\"/>");
        ASSERT_NE(element, nullptr);
        // The upgrade has to run before the load. The ZT_HASH rows test both steps together: the
        // old name fills the hash when XT_HASH is missing, and XT_HASH wins when both are there.
        ZFileFormUpgrade::ZupgradeTree(*element); // as a file is read
        ZTolmarDeviceID device;
        device.deviceAllOptionsInstalled = c.installedBefore;
        device.deviceLastRecalledPreset = 9;
        // Set beforehand so that the check below can tell that the load replaced the byte.
        device.deviceDante1MacAddress[0] = 1;
        device.ZloadDeviceIDXMLAttribute(*element);
        EXPECT_EQ(device.deviceAllOptionsInstalled, c.installed) << c.attributes;
        EXPECT_EQ(device.deviceControlPort, c.controlPort) << c.attributes;
        EXPECT_EQ(device.deviceVrangRecovery, c.recovery) << c.attributes;
        EXPECT_EQ(device.deviceDante2DHCPEnableFlag, c.dhcp2) << c.attributes;
        EXPECT_EQ(device.deviceZtouchConfigHash, c.ztouch) << c.attributes;
        EXPECT_EQ(device.deviceDante1MacAddress[0], 0) << c.attributes;
        EXPECT_EQ(device.deviceLastRecalledPreset, 9) << c.attributes; // not read
    }
}

// The proxy is given state of its own and the reply other values, so each field shows whether it
// was kept or copied.
TEST(ZTolmarDeviceID, RefreshKeepsImageStateAndLogin)
{
    ZTolmarDeviceID proxy, reply;
    proxy.deviceLocalPassword = "typed";
    proxy.deviceNetlistSize = 10;
    proxy.deviceNetlistHash = "n";
    proxy.deviceSchematicHash = "s";
    proxy.deviceSchedulerEnabled = true;
    proxy.deviceControllerHash = "c";
    proxy.deviceProjectHash = "p";
    proxy.deviceZtouchConfigHash = "z";
    proxy.deviceFirmwareUpgrading = true;
    proxy.deviceLastRecalledPreset = 4;
    proxy.deviceUninit = 1;
    proxy.deviceDspError = 3;
    reply.devicePassword = "pw";
    reply.deviceTemperature = 41;
    reply.deviceDspError = 99;
    reply.deviceAmpChannelName[2] = "Zone 3";
    reply.deviceCardVersion[3] = "1.1";

    // A refresh from a heartbeat reply never wipes the user's login.
    proxy.ZcopyFromIDObject(&reply, true);
    EXPECT_EQ(proxy.deviceLocalPassword, "typed");
    EXPECT_EQ(proxy.devicePassword, "pw");
    EXPECT_EQ(proxy.deviceNetlistSize, 10u);
    EXPECT_EQ(proxy.deviceNetlistHash, "n");
    EXPECT_EQ(proxy.deviceSchematicHash, "s");
    EXPECT_TRUE(proxy.deviceSchedulerEnabled);
    EXPECT_EQ(proxy.deviceControllerHash, "c");
    EXPECT_EQ(proxy.deviceProjectHash, "p");
    EXPECT_EQ(proxy.deviceZtouchConfigHash, "z");
    EXPECT_EQ(proxy.deviceTemperature, 41);
    EXPECT_EQ(proxy.deviceAmpChannelName[2], "Zone 3");
    EXPECT_EQ(proxy.deviceCardVersion[3], "1.1");
    // Never copied.
    EXPECT_TRUE(proxy.deviceFirmwareUpgrading);
    EXPECT_EQ(proxy.deviceLastRecalledPreset, 4);
    EXPECT_EQ(proxy.deviceUninit, 1);
    EXPECT_EQ(proxy.deviceDspError, 3);

    // With false the kept group is overwritten as well, even by the reply's empty values. The
    // upgrading flag is still not touched.
    proxy.ZcopyFromIDObject(&reply, false);
    EXPECT_TRUE(proxy.deviceLocalPassword.isEmpty());
    EXPECT_TRUE(proxy.deviceNetlistHash.isEmpty());
    EXPECT_FALSE(proxy.deviceSchedulerEnabled);
    EXPECT_TRUE(proxy.deviceFirmwareUpgrading);
}

TEST(ZTolmarDeviceID, CompareRules)
{
    ZTolmarDeviceID a, b;
    // None of these fields belongs to the identity, so all of them may differ at once and the
    // records still match.
    b.deviceLocalPassword = "x";
    b.deviceLastRecalledPreset = 2;
    b.deviceUninit = 1;
    b.deviceNetlistHash = "n";
    b.deviceControllerEnabled = true;
    b.deviceTemperature = 50;
    b.deviceClockText = "2026-01-01 00:00:00";
    EXPECT_TRUE(a.ZisTheSameID(&b));

    struct Change
    {
        const char* what;
        std::function<void(ZTolmarDeviceID&)> apply;
    };
    const Change changes[] = {
        {"upgrading", [](ZTolmarDeviceID& d) { d.deviceFirmwareUpgrading = true; }},
        {"card version", [](ZTolmarDeviceID& d) { d.deviceCardVersion[5] = "2"; }},
        {"card definition", [](ZTolmarDeviceID& d) { d.deviceCardDefinitionID[24] = 1; }},
        {"dante card", [](ZTolmarDeviceID& d) { d.deviceCardID[0] = 1; }},
        {"password", [](ZTolmarDeviceID& d) { d.devicePassword = "p"; }},
        {"wan", [](ZTolmarDeviceID& d) { d.deviceWanBased = true; }},
        {"enabled options", [](ZTolmarDeviceID& d) { d.deviceAllOptionsEnabled = true; }},
        {"dante 2 mac", [](ZTolmarDeviceID& d) { d.deviceDante2MacAddress[5] = 1; }},
    };
    // Each change goes into a fresh record, so exactly one field differs and a failure names the
    // field that was not compared.
    for (const auto& change : changes)
    {
        ZTolmarDeviceID changed;
        change.apply(changed);
        EXPECT_FALSE(a.ZisTheSameID(&changed)) << change.what;
    }
    ZVarnelloDeviceID other;
    EXPECT_FALSE(a.ZisTheSameID(&other));
    EXPECT_FALSE(a.ZisTheSameID(nullptr));
}

TEST(ZTolmarDeviceID, VersionSplittingAndSetters)
{
    // The text is split at the first dash: "a-b-c" gives "a" and "b-c". Without a dash all of it
    // is the main board version, and "-7" has only a front panel version.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"1.2.3-4.5", "1.2.3", "4.5"}, {"1.2.3", "1.2.3", ""}, {"-7", "", "7"}, {"", "", ""}, {"a-b-c", "a", "b-c"},
    };
    for (const auto& [text, main, front] : cases)
    {
        ZTolmarDeviceID device;
        device.ZsetDeviceMainBoardVersion(text);
        EXPECT_EQ(device.ZextractMainBoardVersionFromVersionString(), main) << text;
        EXPECT_EQ(device.ZextractFrontPanelVersionFromVersionString(), front) << text;
    }

    ZTolmarDeviceID device;
    device.ZsetAllSoftwareOptionInstalled("1");
    EXPECT_TRUE(device.deviceAllOptionsInstalled);
    // An empty text leaves the flag as it was. Otherwise the first character decides, so "01"
    // turns it off.
    device.ZsetAllSoftwareOptionInstalled("");
    EXPECT_TRUE(device.deviceAllOptionsInstalled);
    device.ZsetAllSoftwareOptionInstalled("01");
    EXPECT_FALSE(device.deviceAllOptionsInstalled);

    device.ZsetCardVersion(0, "slot 1");
    device.ZsetCardVersion(23, "slot 24");
    // Valid arguments are 0 to 23, stored at indexes 1 to 24. If -1 were accepted, it would land
    // at index 0, the Dante card, which must stay empty here.
    device.ZsetCardVersion(24, "ignored");
    device.ZsetCardVersion(-1, "ignored");
    EXPECT_EQ(device.deviceCardVersion[1], "slot 1");
    EXPECT_EQ(device.deviceCardVersion[24], "slot 24");
    EXPECT_TRUE(device.deviceCardVersion[0].isEmpty());
}
