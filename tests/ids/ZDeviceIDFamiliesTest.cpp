#include <gtest/gtest.h>

#include "ZDeviceIDTestSupport.h"

#include "ZTestSupport.h"
#include "core/ZInputText.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/va232/ZVA232DeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace
{
// Fails the first write that begins with `failAt` and every write after it.
class FailingStream : public juce::MemoryOutputStream
{
public:
    explicit FailingStream(juce::String prefix) : failAt(std::move(prefix)) {}
    bool write(const void* data, size_t size) override
    {
        if (failed || juce::String::fromUTF8(static_cast<const char*>(data), static_cast<int>(size)).startsWith(failAt))
        {
            failed = true;
            return false;
        }
        return juce::MemoryOutputStream::write(data, size);
    }

private:
    juce::String failAt;
    bool failed = false;
};

std::unique_ptr<ZDeviceID> recordFor(const juce::String& tag)
{
    if (tag.equalsIgnoreCase("DEVICE_VARNELLO"))
        return std::make_unique<ZVarnelloDeviceID>();
    if (tag.equalsIgnoreCase("DEVICE_TOLMAR"))
        return std::make_unique<ZTolmarDeviceID>();
    if (tag.equalsIgnoreCase("DEVICE_DANTE"))
        return std::make_unique<ZDanteDeviceID>();
    if (tag.equalsIgnoreCase("DEVICE_RARUZOVIRU"))
        return std::make_unique<ZRaruzoviruDeviceID>();
    if (tag.equalsIgnoreCase("DEVICE_VA232"))
        return std::make_unique<ZVA232DeviceID>();
    return std::make_unique<ZDeviceID>();
}

using zdevtest::elementOf;

// The record keeps both passwords it reads and writes neither, nor any text of them.
template <typename Record>
void expectPasswordsReadNotWritten(const char* element, const char* local, const char* reported,
                                   std::initializer_list<const char*> hidden)
{
    auto xml = zdevtest::parse(element);
    ASSERT_NE(xml, nullptr) << element;
    Record device;
    device.ZloadDeviceIDXMLAttribute(*xml);
    EXPECT_EQ(device.deviceLocalPassword, local) << element;
    EXPECT_EQ(device.devicePassword, reported) << element;
    const juce::String text = zdevtest::attributesOf(device);
    EXPECT_FALSE(text.contains("PASS")) << element;
    for (const char* part : hidden)
        EXPECT_FALSE(text.contains(part)) << element << " " << part;
}
} // namespace

TEST(ZDeviceIDFamilies, PasswordsAreReadButNeverWritten)
{
    expectPasswordsReadNotWritten<ZVarnelloDeviceID>(
        "<DEVICE_VARNELLO ID=\"5\" LOCAL_PASS=\"my&amp;pin\" PASSWORD0=\"dev&lt;pw&gt;\"/>", "my&pin", "dev<pw>",
        {"pin", "pw"});
    expectPasswordsReadNotWritten<ZTolmarDeviceID>("<DEVICE_TOLMAR LOCAL_PASS=\"1234\" PASSWORD0=\"secret\"/>", "1234",
                                                   "secret", {"1234", "secret"});
}

TEST(ZDeviceIDFamilies, FailedWriteLeavesTagAndBaseOnly)
{
    const juce::String base =
        " ID=\"0\" MAC=\"00-00-00-00-00-00\" IP=\"0.0.0.0\" GATEWAY=\"0.0.0.0\" SUBNET_MASK=\"0.0.0.0\" DHCP=\"1\"";
    const std::pair<const char*, const char*> cases[] = {
        {"DEVICE_VARNELLO", " BOOT_ID="},  {"DEVICE_TOLMAR", " LAST_RECALLED_PRESET="},
        {"DEVICE_DANTE", " DANTE_SRATE="}, {"DEVICE_RARUZOVIRU", " DANTE_MAC_1="},
        {"DEVICE_VA232", " VA232_VER="},
    };
    for (const auto& [tag, firstOwn] : cases)
    {
        auto device = recordFor(tag);
        device->deviceDHCPEnableFlag = 1;
        FailingStream stream(firstOwn);
        EXPECT_FALSE(device->ZupdateDeviceIDXML(&stream)) << tag;
        juce::String expected = "\n<" + juce::String(tag) + base;
        if (juce::String(tag) == "DEVICE_VA232")
            expected = expected.replace(" MAC=", " NAME=\"VA232-E\" MODEL_NAME=\"VA232-E\" MAC=");
        EXPECT_EQ(stream.toString(), expected) << tag;
    }
}

TEST(ZDeviceIDFamilies, RecordsOfDifferentFamiliesAreNeverTheSame)
{
    const char* tags[] = {"DEVICE_VARNELLO", "DEVICE_TOLMAR", "DEVICE_DANTE", "DEVICE_RARUZOVIRU", "DEVICE_VA232"};
    for (const char* a : tags)
        for (const char* b : tags)
        {
            auto left = recordFor(a);
            auto right = recordFor(b);
            left->ZcopyFromIDObject(right.get(), false); // shared part equal
            EXPECT_EQ(left->ZisTheSameID(right.get()), juce::String(a) == b) << a << " " << b;
        }
}

// Every identity element of a device cache file reads, writes and reads back to the same text.
TEST(ZDeviceIDFamilies, DeviceCacheElementsAreStable)
{
    const juce::File seed = ztest::sourceDir().getChildFile("fuzz/corpus/device_identity_fuzzer/devices.xml");
    auto root = ZInputText::ZparseXMLFile(seed);
    ASSERT_NE(root, nullptr) << seed.getFullPathName();
    auto* devices = root->getChildByName("DEVICES");
    ASSERT_NE(devices, nullptr);
    int count = 0;
    for (auto* element : devices->getChildIterator())
    {
        ++count;
        auto first = recordFor(element->getTagName());
        first->ZloadDeviceIDXML(*element);
        const juce::String text = elementOf(*first);
        EXPECT_TRUE(text.startsWith("\n<" + element->getTagName() + " ID=\""));
        EXPECT_FALSE(text.contains("PASS")) << text;

        auto reread = ZInputText::ZparseXMLText(text);
        ASSERT_NE(reread, nullptr) << text;
        auto second = recordFor(element->getTagName());
        second->ZloadDeviceIDXML(*reread);
        EXPECT_EQ(elementOf(*second), text);
        // Passwords stay in memory only; a slot without definition is not written, by design.
        if (auto* varnello = dynamic_cast<ZVarnelloDeviceID*>(first.get()))
            varnello->devicePassword = {};
        if (element->getTagName() != "DEVICE_TOLMAR")
        {
            EXPECT_TRUE(second->ZisTheSameID(first.get())) << text;
        }
    }
    EXPECT_EQ(count, 5);

    // Spot checks of what the seed holds.
    ZDanteDeviceID dante;
    dante.ZloadDeviceIDXMLAttribute(*devices->getChildByName("DEVICE_DANTE"));
    EXPECT_EQ(dante.danteNumOfInterface, 2);
    EXPECT_EQ(dante.deviceID, std::numeric_limits<juce::uint64>::max());
    // "44100  48000 96000 ": the doubled and the trailing blank each end an empty entry.
    EXPECT_EQ(dante.danteDeviceAvailableSRate, juce::Array<juce::uint64>({44100, 0, 48000, 96000, 0}));
    ZVA232DeviceID va232;
    va232.ZloadDeviceIDXMLAttribute(*devices->getChildByName("DEVICE_VA232"));
    EXPECT_EQ(va232.targetPort, 50000);
    EXPECT_EQ(va232.va232ID, 0);
}

// Every family's record reads the same through a cursor as by plain look-ups: with the attributes
// in the written order (each found next) and reversed (each found by the sorted copy).
TEST(ZDeviceIDFamilies, ARecordReadsTheSameThroughACursor)
{
    const juce::File seed = ztest::sourceDir().getChildFile("fuzz/corpus/device_identity_fuzzer/devices.xml");
    auto root = ZInputText::ZparseXMLFile(seed);
    ASSERT_NE(root, nullptr) << seed.getFullPathName();
    auto* devices = root->getChildByName("DEVICES");
    ASSERT_NE(devices, nullptr);
    for (auto* element : devices->getChildIterator())
    {
        juce::XmlElement reversed(element->getTagName());
        for (int i = element->getNumAttributes(); --i >= 0;)
            reversed.setAttribute(element->getAttributeName(i), element->getAttributeValue(i));
        for (const juce::XmlElement* source : {element, &reversed})
        {
            auto plain = recordFor(source->getTagName());
            plain->ZloadDeviceIDXMLAttribute(*source);
            auto read = recordFor(source->getTagName());
            ZAttributeCursor cursor(*source);
            read->ZloadDeviceIDXMLAttribute(cursor);
            const juce::String text = zdevtest::attributesOf(*plain);
            EXPECT_EQ(zdevtest::attributesOf(*read), text) << source->getTagName();
            EXPECT_TRUE(text.contains("ID=\"")) << text;
        }
    }
}
