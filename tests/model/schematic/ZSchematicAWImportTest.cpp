// The import of an Audio Weaver design description: JSON bytes, unquoted when sent quoted; only an
// Audio Weaver module class is accepted, checked before anything is made; the first module found
// is placed in the Raruzoviru schematic.
#include "ZSchematicTestSupport.h"

#include "model/modules/ZAWDSPModuleComponent.h"

#include <gtest/gtest.h>

namespace
{
bool import(ZSchematicContainer& schematic, const juce::String& text, int size = -1)
{
    const auto bytes = text.toStdString();
    return schematic.ZloadContainerAWJsonFromDataBuffer(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                        (juce::uint32)(size < 0 ? (int) bytes.size() : size));
}

// The Audio Weaver modules placed in the schematic.
int moduleCount(ZSchematicContainer& schematic)
{
    int count = 0;
    for (auto* child : schematic.children)
        count += dynamic_cast<ZAWDSPModuleComponent*>(child) != nullptr ? 1 : 0;
    return count;
}
} // namespace

TEST(ZSchematicAWImport, DescriptionsResultsAndWhatIsPlaced)
{
    ASSERT_TRUE(zschem::librariesLoaded());
    struct Case
    {
        const char* text;
        bool result;
        int placed;
    };
    const Case cases[] = {
        {"[]", true, 0},                                                      // nothing to import
        {"{\"mod_name\":\"A\",\"classID\":\"809\"}", true, 0},               // an object, not an array
        {"[{\"mod_name\":\"A\"},{\"classID\":\"809\"}, 5]", true, 0},         // no element with both keys
        {"[{\"mod_name\":\"A\",\"classID\":\"0x809\"}]", true, 1},            // AWScaler (2057)
        {"[{\"mod_name\":\"A\",\"classID\":\"0xBEEF0813\"}]", true, 1},       // low 16 bits: AWBiquad (2067)
        {"[{\"mod_name\":\"A\",\"classID\":\"g0-8z0-9\",\"ctrlList\":[{\"ctrl_name\":\"x\",\"size\":\"3\"}]}]",
         true, 1},                                                            // non-hex characters skipped
        {"[{\"mod_name\":\"A\",\"classID\":\"809\"},{\"mod_name\":\"B\",\"classID\":\"813\"}]", true, 1}, // first only
        {"[{\"mod_name\":\"B\"},{\"mod_name\":\"A\",\"classID\":\"1\"}]", false, 0}, // an ordinary DSP module
        {"[{\"mod_name\":\"A\",\"classID\":\"FFFF\"}]", false, 0},            // no class
        {"[{\"mod_name\":\"A\",\"classID\":\"809\"}", false, 0},              // broken JSON
        {"\"[{\\\"mod_name\\\":\\\"A\\\",\\\"classID\\\":\\\"809\\\"}]\"", true, 1}, // sent quoted
        {"\"[{\\\"mod_name\\\":\\\"A\\\",\\\"classID\\\":\\\"1\\\"}]\"", false, 0},
    };
    for (const auto& c : cases)
    {
        auto schematic = zschem::make<ZRaruzoviruSchematicContainer>(zschem::raruzoviruID);
        ASSERT_NE(schematic, nullptr);
        EXPECT_EQ(import(*schematic, c.text), c.result) << c.text;
        EXPECT_EQ(moduleCount(*schematic), c.placed) << c.text;
    }

    auto schematic = zschem::make<ZRaruzoviruSchematicContainer>(zschem::raruzoviruID);
    // The text ends at the first zero byte or at the given size.
    const unsigned char withZero[] = {'[', ']', 0, '{', '{'};
    EXPECT_TRUE(schematic->ZloadContainerAWJsonFromDataBuffer(withZero, sizeof(withZero)));
    EXPECT_TRUE(import(*schematic, "[]{{{", 2));
    EXPECT_FALSE(import(*schematic, "[{}]", 2));
    EXPECT_EQ(moduleCount(*schematic), 0);
    // Bytes above 0x7F are characters of their own: the module takes the name as sent.
    const unsigned char latin[] = "[{\"mod_name\":\"\xE9\xFF\",\"classID\":\"809\"}]";
    EXPECT_TRUE(schematic->ZloadContainerAWJsonFromDataBuffer(latin, sizeof(latin) - 1));
    ASSERT_EQ(moduleCount(*schematic), 1);
    auto* module = dynamic_cast<ZAWDSPModuleComponent*>(schematic->children.getLast());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->objectID, 2057);
    EXPECT_EQ(module->name, juce::String::charToString((juce::juce_wchar) 0xE9) +
                                juce::String::charToString((juce::juce_wchar) 0xFF));
    EXPECT_EQ(juce::Rectangle<int>(module->x, module->y, module->width, module->height),
              juce::Rectangle<int>(10, 10, 100, 60));
    EXPECT_EQ(module->container, schematic.get());
}

TEST(ZSchematicAWImport, AnotherClassIsRefusedBeforeItIsMade)
{
    ASSERT_TRUE(zschem::librariesLoaded());
    auto schematic = zschem::make<ZRaruzoviruSchematicContainer>(zschem::raruzoviruID);
    ztest::LogCapture log;
    EXPECT_FALSE(import(*schematic, "[{\"mod_name\":\"T\",\"classID\":\"0x82\"}]")); // 130: a container class
    EXPECT_TRUE(log.contains("ZSchematicContainer::ZloadContainerAWJsonFromDataBuffer: Not an Audio Weaver module "
                             "class:130"));
    // No bytes read as the empty text: nothing to import.
    EXPECT_TRUE(schematic->ZloadContainerAWJsonFromDataBuffer(nullptr, 10));
    EXPECT_TRUE(import(*schematic, "[{\"mod_name\":\"A\",\"classID\":\"1\"}]", 0));
    EXPECT_EQ(moduleCount(*schematic), 0);
}
