/*
 * Feeds JSON texts to ZJSONMembers::Zread and checks the members it lists for the top-level name
 * "v". The first test flattens the result into one string with joined and compares it; the second
 * checks that malformed text returns false, with an error and no members. A well-formed document
 * without such an object still succeeds with an empty list.
 */
#include "core/ZJSONMembers.h"

#include <gtest/gtest.h>

namespace
{
juce::String joined(const std::vector<ZJSONMembers::Member>& members)
{
    juce::StringArray parts;
    for (const auto& [name, value] : members)
        parts.add(name + "=" + value);
    return parts.joinIntoString("|");
}
} // namespace

TEST(ZJSONMembers, TheNamedObjectsMembersComeInOrderWithTheirValuesAsSent)
{
    struct Case
    {
        const char* document;
        const char* members;
    };
    const Case cases[] = {
        {R"({"v":{"/a/1":-6,"/b":"x y","/c":[1,{"d":null}],"/e":2.5e3}})", R"(/a/1=-6|/b="x y"|/c=[1,{"d":null}]|/e=2.5e3)"},
        {R"( { "other" : {"/a":1} , "v" : { "/a" : true } } )", "/a=true"},
        {R"({"v":{"\u00e9\ud83d\ude00\"\\\/\n":0}})", "\xc3\xa9\xf0\x9f\x98\x80\"\\/\n=0"},
        {R"({"v":{"/a":1},"v":{"/b":2}})", "/b=2"}, // a later member of the name replaces the first
        {R"({"v":{"/a":1},"v":5})", ""},
        {R"({"v":5})", ""},
        {R"({"x":{"v":{"/a":1}}})", ""}, // only a top-level member counts
        {R"({})", ""},
        {R"([1,2])", ""},
    };
    for (const auto& c : cases)
    {
        std::vector<ZJSONMembers::Member> members;
        juce::String error;
        ASSERT_TRUE(ZJSONMembers::Zread(juce::String::fromUTF8(c.document), "v", members, error)) << c.document << error;
        EXPECT_EQ(joined(members), juce::String::fromUTF8(c.members)) << c.document;
    }
}

TEST(ZJSONMembers, ADocumentThatIsNotOneJSONObjectOrArrayGivesNoMembers)
{
    // A parser that recursed once per bracket could run out of stack here, so such depth has to be
    // refused.
    juce::String deep;
    for (int i = 0; i < 100000; ++i)
        deep << "[";
    for (const juce::String& bad :
         {juce::String("not json"), juce::String(), juce::String(R"({"v":{"/a":1})"), juce::String(R"({"v":{"/a":1}} x)"),
          juce::String(R"({"v":{"/a":01}})"), juce::String(R"({"v":{"/a":1,}})"), juce::String(R"({"v":{"/a":"x)"),
          juce::String("{\"v\":{\"/a\":\"\t\"}}"), juce::String(R"({"v":{"/a":"\x"}})"),
          juce::String(R"({"v":{"/a":"\u12"}})"), juce::String(R"({"v":{"/a":tru}})"), juce::String(R"({"v":{"/a":-}})"),
          juce::String(R"({"v":{"/a":1.}})"), juce::String(R"({"v":{"/a":1e}})"), juce::String(R"({'v':1})"), deep,
          juce::String("5"), juce::String(R"("{\"v\":{\"/a\":1}}")")})
    {
        // Starts with a stale entry to show that a failed read clears the caller's list.
        std::vector<ZJSONMembers::Member> members{{"left", "over"}};
        juce::String error;
        EXPECT_FALSE(ZJSONMembers::Zread(bad, "v", members, error)) << bad.substring(0, 40);
        EXPECT_TRUE(members.empty());
        EXPECT_TRUE(error.isNotEmpty());
    }
}
