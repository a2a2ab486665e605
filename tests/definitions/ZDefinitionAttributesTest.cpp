/*
 * Parses one large XML element, first with colliding names and then with random ones, and checks
 * the attribute table's count, lookup by name and lookup by position.
 */
#include "definitions/ZDefinitionAttributes.h"

#include "core/ZXMLParser.h"

#include "ZCollidingNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
std::unique_ptr<juce::XmlElement> zelement(const std::vector<std::string>& names)
{
    std::string text = "<MODULE";
    for (size_t i = 0; i < names.size(); ++i)
        text += " " + names[i] + "=\"" + std::to_string(i) + "\"";
    // A repeated name: the first one stays.
    text += " " + names.front() + "=\"again\"/>";
    juce::String error;
    return ZXMLParser::Zparse(text.data(), text.size(), 8, error);
}
} // namespace

TEST(ZDefinitionAttributes, NamesChosenToShareOneSlotOfAnUnkeyedHashAreEachFound)
{
    for (const auto& names : {ztest::ZcollidingNames(24000), ztest::ZrandomNames(24000)})
    {
        auto element = zelement(names);
        ASSERT_NE(element, nullptr);
        const ZDefinitionAttributes attributes(*element);
        ASSERT_EQ(attributes.Zsize(), (int) names.size());
        for (size_t i = 0; i < names.size(); ++i)
        {
            // Each value is the position its name was given, so a hit on the wrong entry shows as
            // a wrong number. For i = 0 this expects "0", not "again".
            ASSERT_EQ(attributes.Ztext(names[i].c_str()), juce::String((int) i)) << names[i];
            ASSERT_EQ(attributes.ZnameAt((int) i), juce::String(names[i]));
        }
        EXPECT_FALSE(attributes.Zhas("Nabsent"));
        // Near misses, one character longer or shorter than a stored name, must not match.
        EXPECT_FALSE(attributes.Zhas((names.front() + "x").c_str()));
        EXPECT_FALSE(attributes.Zhas(names.front().substr(1).c_str()));
    }
}
