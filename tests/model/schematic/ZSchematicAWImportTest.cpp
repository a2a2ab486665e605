// The import of an Audio Weaver design description: JSON bytes, unquoted when sent quoted; only an
// Audio Weaver module class is accepted, checked before anything is made.
#include "ZSchematicTestSupport.h"

#include <gtest/gtest.h>

namespace
{
bool import(const juce::String& text, int size = -1)
{
    const auto bytes = text.toStdString();
    return ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer(
        reinterpret_cast<const unsigned char*>(bytes.data()),
        (juce::uint32)(size < 0 ? (int) bytes.size() : size));
}
} // namespace

TEST(ZSchematicAWImport, DescriptionsAndResults)
{
    ASSERT_TRUE(zschem::librariesLoaded());
    struct Case
    {
        const char* text;
        bool result;
    };
    const Case cases[] = {
        {"[]", true},                                                      // nothing to import
        {"{\"mod_name\":\"A\",\"classID\":\"809\"}", true},               // an object, not an array
        {"[{\"mod_name\":\"A\"},{\"classID\":\"809\"}, 5]", true},         // no element with both keys
        {"[{\"mod_name\":\"A\",\"classID\":\"0x809\"}]", true},            // AWScaler (2057)
        {"[{\"mod_name\":\"A\",\"classID\":\"0xBEEF0813\"}]", true},       // low 16 bits: AWBiquad (2067)
        {"[{\"mod_name\":\"A\",\"classID\":\"g0-8z0-9\",\"ctrlList\":[{\"ctrl_name\":\"x\",\"size\":\"3\"}]}]",
         true},                                                            // non-hex characters skipped
        {"[{\"mod_name\":\"B\"},{\"mod_name\":\"A\",\"classID\":\"1\"}]", false}, // an ordinary DSP module
        {"[{\"mod_name\":\"A\",\"classID\":\"FFFF\"}]", false},            // no class
        {"[{\"mod_name\":\"A\",\"classID\":\"809\"}", false},              // broken JSON
        {"\"[{\\\"mod_name\\\":\\\"A\\\",\\\"classID\\\":\\\"809\\\"}]\"", true}, // sent quoted
        {"\"[{\\\"mod_name\\\":\\\"A\\\",\\\"classID\\\":\\\"1\\\"}]\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(import(c.text), c.result) << c.text;

    // The text ends at the first zero byte or at the given size.
    const unsigned char withZero[] = {'[', ']', 0, '{', '{'};
    EXPECT_TRUE(ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer(withZero, sizeof(withZero)));
    EXPECT_TRUE(import("[]{{{", 2));
    EXPECT_FALSE(import("[{}]", 2));
    // Bytes above 0x7F are characters of their own.
    const unsigned char latin[] = "[{\"mod_name\":\"\xE9\xFF\",\"classID\":\"809\"}]";
    EXPECT_TRUE(ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer(latin, sizeof(latin) - 1));
}

TEST(ZSchematicAWImport, AnotherClassIsRefusedBeforeItIsMade)
{
    ASSERT_TRUE(zschem::librariesLoaded());
    ztest::LogCapture log;
    EXPECT_FALSE(import("[{\"mod_name\":\"T\",\"classID\":\"0x82\"}]")); // 130: a container class
    EXPECT_TRUE(log.contains("ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer: Not an Audio Weaver module "
                             "class:130"));
    // No bytes read as the empty text: nothing to import.
    EXPECT_TRUE(ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer(nullptr, 10));
    EXPECT_TRUE(import("[{\"mod_name\":\"A\",\"classID\":\"1\"}]", 0));
}
