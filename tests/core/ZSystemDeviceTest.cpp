/*
 * Tests the identity record on its own, then its life in the system store: loading from
 * SystemDevice.xml or the built-in default, saving, failing to save and being replaced. Small
 * helpers turn a record into attribute text and back, so a test can compare exact text or feed the
 * reader a crafted element. The store is one singleton shared by the tests, so the fixture resets
 * it and points it at a temporary folder. Those tests hand a record over with
 * ZinitializeSystemDevice, then look at the record, the files on disk and the store.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "ZLogCapture.h"
#include "ZTestSupport.h"
#include "core/ZDeviceID.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLAttributes.h"
#include "core/ZSystemSetting.h"

#include <atomic>
#include <limits>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
// Header expected at the start of a saved file. Unlike the built-in default it holds no
// modification time, so saving an unchanged record twice gives the same text.
const char* const c_header = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n"
                             "  <ZORVAN_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"TolmarConsole\" "
                             "XML_APP_VERSION=\"4.12.0\" XML_OEM_ID=\"0\"></ZORVAN_HEADER>";

// A family record with passwords, written and read the way the family records do it.
class PasswordDeviceID : public ZDeviceID
{
public:
    bool ZloadDeviceIDXMLAttribute(ZAttributeSource attributes) override
    {
        ZDeviceID::ZloadDeviceIDXMLAttribute(attributes);
        localPassword = attributes.Zelement().getStringAttribute("LOCAL_PASS");
        password = attributes.Zelement().getStringAttribute("PASSWORD0");
        bootID = attributes.Zelement().getStringAttribute("BOOT_ID");
        return true;
    }
    bool ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream) override
    {
        if (!ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
            return false;
        // An empty password leaves its attribute out, but one that is set is written here. A saved
        // file without passwords therefore shows that the saving code drops them, not this record.
        if (localPassword.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, "LOCAL_PASS", localPassword))
            return false;
        if (password.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, "PASSWORD0", password))
            return false;
        // Written even when it has its default "0", and last, so a test can check what directly
        // precedes the end of the tag.
        return ZXMLAttributes::Zwrite(stream, "BOOT_ID", bootID);
    }

    juce::String localPassword;
    juce::String password;
    juce::String bootID{"0"};
};

ZSystemSetting& store()
{
    return ZSystemSetting::C_Singleton;
}

// Each attribute comes with a leading blank, so the result can be put straight after "<DEVICE" by
// the two helpers below.
juce::String attributesOf(ZDeviceID& device)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(device.ZupdateDeviceIDXMLAttribute(&stream));
    return stream.toUTF8();
}

// Gives null when the text does not parse, for example after a missing escape, so callers check
// the pointer before using it.
std::unique_ptr<juce::XmlElement> deviceElement(const juce::String& attributes)
{
    return juce::XmlDocument::parse("<DEVICE" + attributes + "/>");
}

// The text ends at </ZORVAN> with no line break after it; the golden comparison depends on that.
juce::String systemDeviceFileText(const juce::String& attributes)
{
    return juce::String(c_header) + "\n<DEVICE" + attributes + ">\n</DEVICE>\n</ZORVAN>";
}
} // namespace

//==============================================================================
// The identity record

TEST(ZDeviceID, NewRecordWritesItsBaseAttributes)
{
    ZDeviceID device;
    EXPECT_EQ(device.deviceBroadcastAddressString, "255.255.255.255");
    EXPECT_EQ(device.deviceDHCPEnableFlag, 1);
    // NAME, MODEL_NAME and VERSION do not appear: a record without these texts leaves the
    // attributes out instead of writing them empty.
    EXPECT_EQ(
        attributesOf(device),
        " ID=\"0\" MAC=\"00-00-00-00-00-00\" IP=\"0.0.0.0\" GATEWAY=\"0.0.0.0\" SUBNET_MASK=\"0.0.0.0\" DHCP=\"1\"");

    device.deviceID = 7;
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(device.ZupdateDeviceIDXML(&stream));
    EXPECT_EQ(stream.toString(), "\n<DEVICE ID=\"7\" MAC=\"00-00-00-00-00-00\" IP=\"0.0.0.0\" GATEWAY=\"0.0.0.0\""
                                 " SUBNET_MASK=\"0.0.0.0\" DHCP=\"1\">\n</DEVICE>");
}

TEST(ZDeviceID, TextsAndHashesRoundTrip)
{
    ZDeviceID device;
    // 9223372036854775807, the largest signed 64-bit value. The reader stops at this limit for
    // longer numbers, so it is the highest positive ID that can come back unchanged.
    device.deviceID = (juce::uint64(1) << 63) - 1;
    device.deviceName = "Hall <A> & \"B\" 'C'";
    // Written without escaping, the quote would end MODEL_NAME and add a second DHCP attribute.
    // The check that DHCP is still "1" after parsing guards against this.
    device.deviceModelName = "M\" DHCP=\"0";
    device.deviceVersion = "1.2";
    // Filled out of order on purpose: the text must list 3 before 12. The entry for 250 is not
    // written, so the copy ends up with two hashes.
    device.devicePresetHashMap[12] = "BBBB";
    device.devicePresetHashMap[3] = "AAAA";
    device.devicePresetHashMap[250] = "CCCC";
    const juce::String text = attributesOf(device);
    EXPECT_TRUE(text.contains(" NAME=\"Hall &lt;A&gt; &amp; &quot;B&quot; &apos;C&apos;\""));
    EXPECT_TRUE(text.endsWith(" PRESET_HASH_3=\"AAAA\" PRESET_HASH_12=\"BBBB\""));

    auto element = deviceElement(text);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getStringAttribute("DHCP"), "1");
    ZDeviceID copy;
    // A hash from before the load must be gone afterwards: loading replaces the map and does not
    // merge into it.
    copy.devicePresetHashMap[5] = "old";
    copy.ZloadDeviceIDXML(*element);
    EXPECT_TRUE(copy.ZisTheSameID(&device));
    EXPECT_EQ(copy.deviceID, device.deviceID);
    EXPECT_EQ(copy.deviceName, device.deviceName);
    EXPECT_EQ(copy.deviceModelName, device.deviceModelName);
    EXPECT_EQ(copy.devicePresetHashMap.size(), 2u);
    EXPECT_EQ(copy.devicePresetHashMap.count(5), 0u);
}

TEST(ZDeviceID, ReaderRules)
{
    struct Case
    {
        const char* attributes;
        juce::uint64 id;
        int dhcp;
        const char* broadcast;
    };
    const Case cases[] = {
        {"", 0, 0, "255.255.255.255"},
        {" ID=\"42\" DHCP=\"1\" IP=\"10.0.0.5\" SUBNET_MASK=\"255.255.255.0\"", 42, 1, "10.0.0.255"},
        {" ID=\"12abc\" DHCP=\"256\" IP=\"10.0.0.5\"", 12, 0, "255.255.255.255"},
        {" ID=\"x\" DHCP=\"0\"", 0, 0, "255.255.255.255"},
        {" ID=\"99999999999999999999999\" DHCP=\"257\"", std::numeric_limits<juce::int64>::max(), 1, "255.255.255.255"},
        {" ID=\"-1\" DHCP=\"-1\" IP=\"bad\"", std::numeric_limits<juce::uint64>::max(), 255, "255.255.255.255"},
    };
    for (const auto& c : cases)
    {
        auto element = deviceElement(c.attributes);
        ASSERT_NE(element, nullptr);
        // A new record for each case, so no value is left over from the case before.
        ZDeviceID device;
        EXPECT_TRUE(device.ZloadDeviceIDXML(*element));
        EXPECT_EQ(device.deviceID, c.id) << c.attributes;
        EXPECT_EQ(device.deviceDHCPEnableFlag, c.dhcp) << c.attributes;
        EXPECT_EQ(device.deviceBroadcastAddressString, c.broadcast) << c.attributes;
    }

    ZDeviceID device;
    // Colons, dashes and both letter cases are accepted on reading; writing gives dashes and
    // capitals.
    auto element = deviceElement(" MAC=\"00:1c-42:0A:0b:0C\"");
    device.ZloadDeviceIDXML(*element);
    EXPECT_EQ(
        attributesOf(device).fromFirstOccurrenceOf(" MAC=\"", false, false).upToFirstOccurrenceOf("\"", false, false),
        "00-1C-42-0A-0B-0C");

    const unsigned char ip[4] = {10, 0, 0, 5};
    device.deviceSubnetMaskAddress[0] = 255;
    device.ZsetDeviceIP(ip);
    EXPECT_EQ(device.deviceIPAddressString, "10.0.0.5");
    EXPECT_EQ(device.deviceBroadcastAddressString, "10.255.255.255");
}

TEST(ZDeviceID, CopyKeepsOrReplacesHashes)
{
    ZDeviceID source;
    source.deviceName = "S";
    source.devicePresetHashMap[1] = "S1";
    ZDeviceID target;
    target.devicePresetHashMap[2] = "T2";
    // With true the target keeps its own hashes while the other fields are copied; with false its
    // map becomes equal to the source's, so entry 2 disappears.
    target.ZcopyFromIDObject(&source, true);
    EXPECT_EQ(target.deviceName, "S");
    EXPECT_EQ(target.devicePresetHashMap.count(2), 1u);
    target.ZcopyFromIDObject(&source, false);
    EXPECT_EQ(target.devicePresetHashMap, source.devicePresetHashMap);
    EXPECT_FALSE(target.ZisTheSameID(nullptr));
}

//==============================================================================
// The system device file

class ZSystemDeviceTest : public ::testing::Test
{
protected:
    // The singleton outlives a single test. It is initialized first and given its folder
    // afterwards, and the last used addresses are cleared by hand so none comes from an earlier
    // test.
    void SetUp() override
    {
        ZSystemSetting::ZsingletonInitialization();
        store().dataFolder = temp.dir.getFullPathName();
        store().lastUsedIP = {};
        store().lastUsedMAC = {};
    }
    // Runs before the temp member is destroyed, so the store no longer refers to the folder by
    // then.
    void TearDown() override
    {
        ZSystemSetting::ZsingletonInitialization();
        store().dataFolder = {};
    }

    juce::File deviceFile() const { return temp.file("SystemDevice.xml"); }
    juce::File settingsFile() const { return temp.file("Settings.xml"); }

    ztest::TempFolder temp;
};

TEST_F(ZSystemDeviceTest, BuiltInDefaultIsCrLfXml)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource("SystemDevice_xml", size);
    ASSERT_NE(data, nullptr);
    const juce::String text = juce::String::fromUTF8(data, size);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<ZORVAN>\r\n"));
    // With all CR LF pairs taken out, a line feed that is left must have stood alone.
    EXPECT_FALSE(text.replace("\r\n", "").containsChar('\n'));
    EXPECT_TRUE(text.contains(" ID=\"101\" NAME=\"TOLMAR_CONSOLE\" MODEL_NAME=\"TOLMAR_CONSOLE\" VIRTUAL=\"FALSE\""
                              " IP=\"192.168.0.21\" MAC=\"00:00:00:00:00:65\" GATEWAY=\"0.0.0.0\""
                              " SUBNET_MASK=\"0.0.0.0\" DHCP=\"FALSE\" ACTIVE_PRESET=\"0\" PRESET_CHANGED=\"FALSE\""
                              " PRESET0=\"preset 1\" PRESET1=\"preset 2\" PRESET2=\"\""));
    EXPECT_TRUE(text.contains(" PRESET8=\"\""));
    EXPECT_TRUE(text.contains("<ZORVAN_HEADER XML_TYPE=\"4\" XML_MOD_TIME=\""));
}

TEST_F(ZSystemDeviceTest, FirstRunTakesTheBuiltInDefault)
{
    auto owned = std::make_unique<ZDeviceID>();
    // Ownership moves into the store with the next call, so the tests keep a plain pointer to look
    // at the record. It stays valid while the store holds the record.
    auto* device = owned.get();
    ZSystemSetting::ZinitializeSystemDevice(std::move(owned), "00-1C-42-0A-0B-0C", "10.1.2.3", {"10.1.2.3", "192.168.5.9"});

    EXPECT_EQ(store().systemDeviceID.get(), device);
    EXPECT_EQ(store().interfaceAddresses.joinIntoString(","), "10.1.2.3,192.168.5.9");
    EXPECT_EQ(device->deviceName, "TOLMAR_CONSOLE");
    EXPECT_EQ(device->deviceModelName, "TOLMAR_CONSOLE");
    EXPECT_EQ(device->deviceIPAddressString, "10.1.2.3");
    // The ID is the six MAC bytes read as one hexadecimal number, and it replaces the 101 of the
    // built-in default.
    EXPECT_EQ(device->deviceID, juce::uint64(0x001C420A0B0Cull));
    EXPECT_EQ(device->deviceMacAddress[1], 0x1C);
    EXPECT_EQ(device->deviceVersion, "4.12.0");
    // The built-in default spells this as "FALSE", which the reader turns into 0.
    EXPECT_EQ(device->deviceDHCPEnableFlag, 0);
    // Taking the default does not create the device file; it appears only with a save.
    EXPECT_FALSE(deviceFile().exists());

    EXPECT_EQ(store().lastUsedIP, "10.1.2.3");
    EXPECT_EQ(store().lastUsedMAC, "00-1C-42-0A-0B-0C");
    // The last used addresses are already in Settings.xml when the call returns, so nothing is
    // left marked as changed.
    EXPECT_FALSE(store().modified);
    EXPECT_TRUE(
        settingsFile().loadFileAsString().contains(" LAST_USED_IP=\"10.1.2.3\" LAST_USED_MAC=\"00-1C-42-0A-0B-0C\""));
}

TEST_F(ZSystemDeviceTest, SaveWritesTheGoldenFile)
{
    auto owned = std::make_unique<ZDeviceID>();
    auto* device = owned.get();
    // The last MAC byte is hexadecimal 65, which is 101 in decimal, hence ID="101" in the expected
    // text.
    ZSystemSetting::ZinitializeSystemDevice(std::move(owned), "00-00-00-00-00-65", "192.168.0.21", {});
    device->deviceName = "Desk & Rack";
    ZSystemSetting::ZsaveSystemDeviceXML();
    EXPECT_EQ(deviceFile().loadFileAsString(),
              systemDeviceFileText(
                  " ID=\"101\" NAME=\"Desk &amp; Rack\" MODEL_NAME=\"TOLMAR_CONSOLE\" VERSION=\"4.12.0\""
                  " MAC=\"00-00-00-00-00-65\" IP=\"192.168.0.21\" GATEWAY=\"0.0.0.0\""
                  " SUBNET_MASK=\"0.0.0.0\" DHCP=\"0\""));
    // The save goes through this temporary file, and none may be left behind after a success.
    EXPECT_FALSE(temp.file("temp_SystemDevice.xml").exists());
}

TEST_F(ZSystemDeviceTest, ConcurrentSavesNeverExposeAPartialFile)
{
    auto owned = std::make_unique<ZDeviceID>();
    ZSystemSetting::ZinitializeSystemDevice(std::move(owned), "00-00-00-00-00-65", "192.168.0.21", {});
    ZSystemSetting::ZsaveSystemDeviceXML();
    // The record does not change from here on, so all saves write this same text. Whatever else
    // the reader sees is a partial, empty or missing file.
    const juce::String expected = deviceFile().loadFileAsString();
    ASSERT_TRUE(expected.endsWith("</ZORVAN>"));

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> badReads{0};
    std::thread reader(
        [&]
        {
            // loadFileAsString gives an empty text for a file it cannot open, so a moment without
            // the file counts as a bad read too.
            while (!done)
            {
                ++reads;
                if (deviceFile().loadFileAsString() != expected)
                    ++badReads;
            }
        });
    std::vector<std::thread> savers;
    // Four threads with 25 saves each give 100 saves, all using the same temporary file name.
    for (int t = 0; t < 4; ++t)
        savers.emplace_back(
            []
            {
                for (int i = 0; i < 25; ++i)
                    ZSystemSetting::ZsaveSystemDeviceXML();
            });
    for (auto& saver : savers)
        saver.join();
    // Set only after the savers are joined, so that the reader covers their whole run; set
    // earlier, it could end before the last saves.
    done = true;
    reader.join();

    // Without a single read, zero bad reads would prove nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(badReads.load(), 0);
    EXPECT_FALSE(temp.file("temp_SystemDevice.xml").exists());
}

TEST_F(ZSystemDeviceTest, FileIsLoadedAndTheBuiltInModelNameWins)
{
    ASSERT_TRUE(deviceFile().replaceWithText(systemDeviceFileText(
        " ID=\"5\" NAME=\"Front desk\" MODEL_NAME=\"OLD_MODEL\" MAC=\"00-00-00-00-00-09\" IP=\"10.0.0.9\""
        " GATEWAY=\"10.0.0.1\" SUBNET_MASK=\"255.255.255.0\" DHCP=\"1\"")));
    auto owned = std::make_unique<ZDeviceID>();
    auto* device = owned.get();
    ZSystemSetting::ZinitializeSystemDevice(std::move(owned), "", "10.0.0.20", {});

    EXPECT_EQ(device->deviceName, "Front desk");
    EXPECT_EQ(device->deviceModelName, "TOLMAR_CONSOLE");
    // An empty MAC keeps the file's MAC and ID.
    EXPECT_EQ(device->deviceID, 5u);
    EXPECT_EQ(device->deviceMacAddress[5], 9);
    EXPECT_EQ(device->deviceBroadcastAddressString, "10.0.0.255");
    EXPECT_TRUE(store().lastUsedMAC.isEmpty());

    // No save was asked for: the initialization itself rewrites the file when its model name
    // differs from the built-in one.
    const juce::String rewritten = deviceFile().loadFileAsString();
    EXPECT_TRUE(rewritten.contains(" NAME=\"Front desk\" MODEL_NAME=\"TOLMAR_CONSOLE\""));
    EXPECT_FALSE(rewritten.contains("OLD_MODEL"));
}

TEST_F(ZSystemDeviceTest, LaterDeviceElementsOverrideEarlierOnes)
{
    // The name of the outer element does not matter, and DEVICE is found in either case. Both
    // elements are loaded into the same record in order, so the second one's ID and name remain.
    ASSERT_TRUE(deviceFile().replaceWithText(
        "<anything><DEVICE ID=\"1\" NAME=\"First\" MODEL_NAME=\"TOLMAR_CONSOLE\" VERSION=\"old\"/>"
        "<device ID=\"2\" NAME=\"Second\" MODEL_NAME=\"TOLMAR_CONSOLE\"/><OTHER NAME=\"x\"/></anything>"));
    const auto before = deviceFile().getLastModificationTime();
    auto owned = std::make_unique<ZDeviceID>();
    auto* device = owned.get();
    ZSystemSetting::ZinitializeSystemDevice(std::move(owned), "", "", {});
    EXPECT_EQ(device->deviceName, "Second");
    EXPECT_EQ(device->deviceID, 2u);
    EXPECT_EQ(device->deviceIPAddressString, "0.0.0.0");
    // Same model name: the file is not rewritten.
    EXPECT_EQ(deviceFile().getLastModificationTime(), before);
    // Backs up the time check: a rewrite within one tick of the file clock would keep the time,
    // but would start with the XML header.
    EXPECT_TRUE(deviceFile().loadFileAsString().startsWith("<anything>"));
}

TEST_F(ZSystemDeviceTest, BrokenFileLeavesTheRecordAsCreated)
{
    // An empty file, one cut off inside a tag and one that is not XML. Since a file exists, the
    // name is not taken from the built-in default, yet the model name is, and the ID still follows
    // the given MAC.
    for (const char* text : {"", "<ZORVAN><DEVICE ID=\"3\"", "garbage\x01\x02"})
    {
        ASSERT_TRUE(deviceFile().replaceWithText(text));
        auto owned = std::make_unique<ZDeviceID>();
    auto* device = owned.get();
        device->deviceName = "Created";
        ZSystemSetting::ZinitializeSystemDevice(std::move(owned), "00-00-00-00-00-01", "10.0.0.1", {});
        EXPECT_EQ(device->deviceName, "Created") << text;
        EXPECT_EQ(device->deviceModelName, "TOLMAR_CONSOLE") << text;
        EXPECT_EQ(device->deviceID, 1u) << text;
    }
}

TEST_F(ZSystemDeviceTest, PasswordsAreNeverWrittenButStillRead)
{
    ASSERT_TRUE(deviceFile().replaceWithText(systemDeviceFileText(
        " ID=\"5\" NAME=\"Desk\" MODEL_NAME=\"OLD\" LOCAL_PASS=\"1234\" PASSWORD0=\"secret\" BOOT_ID=\"7\"")));
    // Handed over as a ZDeviceID, so its extra attributes are reached only through the virtual
    // load and update methods.
    auto owned = std::make_unique<PasswordDeviceID>();
    auto* device = owned.get();
    ZSystemSetting::ZinitializeSystemDevice(std::move(owned), "", "10.0.0.2", {});
    EXPECT_EQ(device->localPassword, "1234");
    EXPECT_EQ(device->password, "secret");

    // The model name differed, so the file was rewritten: without the passwords.
    const juce::String text = deviceFile().loadFileAsString();
    EXPECT_TRUE(text.contains(" NAME=\"Desk\" MODEL_NAME=\"TOLMAR_CONSOLE\""));
    // BOOT_ID directly before the end of the tag shows that the subclass's own attributes are
    // still written, just not the passwords.
    EXPECT_TRUE(text.contains(" BOOT_ID=\"7\">\n</DEVICE>"));
    EXPECT_FALSE(text.contains("LOCAL_PASS"));
    EXPECT_FALSE(text.contains("PASSWORD0"));
    EXPECT_FALSE(text.contains("secret"));
}

// A save that fails (a full disk cuts a write or the flush, a folder takes the temporary file's
// place) keeps the previous file, gives false and hands the reason to the failure handler, which
// the application uses to tell the person.
TEST_F(ZSystemDeviceTest, FailedSaveKeepsThePreviousFileAndIsReported)
{
    auto owned = std::make_unique<ZDeviceID>();
    auto* device = owned.get();
    ZSystemSetting::ZinitializeSystemDevice(std::move(owned), "00-00-00-00-00-65", "192.168.0.21", {});
    EXPECT_TRUE(ZSystemSetting::ZsaveSystemDeviceXML());
    const juce::String before = deviceFile().loadFileAsString();
    juce::StringArray reported;
    // The handler holds a reference to the local list, so it has to be removed before this test
    // ends; otherwise a later failed save would write to a list that is gone.
    ZSystemSetting::ZsetSystemDeviceSaveFailureHandler([&reported](const juce::String& reason) { reported.add(reason); });

    ZSafeFile::ZFaults cutWrite, cutFlush;
    cutWrite.failWrite = 1;
    cutFlush.failFlush = true;
    for (const auto& [what, faults, blocked] : {std::tuple<const char*, ZSafeFile::ZFaults, bool>{"write", cutWrite, false},
                                                {"flush", cutFlush, false},
                                                {"folder in the way", {}, true}})
    {
        SCOPED_TRACE(what);
        // Emptied for each case, so that the size of 1 below means exactly one report per failed
        // save.
        reported.clear();
        ztest::LogCapture log(ZLOG_ERROR);
        ZSafeFile::ZsetFaults(faults);
        // A folder with the temporary file's name keeps the save from creating that file, without
        // any injected fault.
        if (blocked)
            ASSERT_TRUE(temp.file("temp_SystemDevice.xml").createDirectory());
        device->deviceName = "Renamed";
        EXPECT_FALSE(ZSystemSetting::ZsaveSystemDeviceXML());
        // The faults stay set beyond the call, so they are cleared at once; otherwise they would
        // also hit the later cases and the final save.
        ZSafeFile::ZsetFaults({});
        EXPECT_EQ(deviceFile().loadFileAsString(), before);
        ASSERT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported[0].isNotEmpty());
        EXPECT_TRUE(log.contains("ZSystemSetting::ZsaveSystemDeviceXML: SystemDevice.xml not saved: " + reported[0]))
            << log.text();
        // Removes the folder of the last case and whatever a cut write may have left, so the next
        // save finds the name free.
        temp.file("temp_SystemDevice.xml").deleteRecursively();
    }
    ZSystemSetting::ZsetSystemDeviceSaveFailureHandler({});

    reported.clear();
    // The failed saves did not undo the change in the record, so the first one that works writes
    // the new name.
    EXPECT_TRUE(ZSystemSetting::ZsaveSystemDeviceXML());
    EXPECT_TRUE(deviceFile().loadFileAsString().contains(" NAME=\"Renamed\""));
}

// A replaced record stays readable for the services of an earlier start until the core layer's
// shutdown releases it (a freed one read by a pooled command hung that command on its lock).
TEST_F(ZSystemDeviceTest, AReplacedRecordLivesUntilTheRelease)
{
    auto first = std::make_unique<ZDeviceID>();
    const ZDeviceID* handedOut = first.get();
    ZSystemSetting::ZinitializeSystemDevice(std::move(first), "00-00-00-00-00-0A", "", {});
    // The second record takes the first one's place, and the store moves the first to
    // replacedSystemDevices instead of deleting it.
    ZSystemSetting::ZinitializeSystemDevice(std::make_unique<ZDeviceID>(), "00-00-00-00-00-0B", "", {});
    ZSystemSetting::ZsingletonInitialization();
    EXPECT_EQ(store().systemDeviceID, nullptr);
    unsigned char mac[6] = {};
    // Has to come before ZreleaseSystemDevice, after which the pointer must not be used. The byte
    // 0x0A shows it is still the first record and not the second, whose MAC ends in 0B.
    handedOut->ZreadMacAddress(mac);
    EXPECT_EQ(mac[5], 0x0A);
    ZSystemSetting::ZreleaseSystemDevice();
    EXPECT_TRUE(store().replacedSystemDevices.empty());
    // Without a record there is nothing to save.
    store().dataFolder = temp.dir.getFullPathName();
    ZSystemSetting::ZsaveSystemDeviceXML();
    EXPECT_FALSE(deviceFile().exists());
}
