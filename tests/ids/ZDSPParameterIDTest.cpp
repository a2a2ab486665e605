// The identifier interface: neutral defaults, comparisons across families, the element protocol.
#include "ids/ZControlGraphID.h"
#include "ids/ZDSPParameterID.h"
#include "ids/raruzoviru/ZDSPRaruzoviruLocalParameterID.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"

#include "ZParameterIDTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A family with nothing of its own, to see the base behaviour.
class ZBareParameterID : public ZDSPParameterID
{
public:
    bool ZvalidateDataValueRange(const juce::var&) override { return true; }
    // The opening tag is left without its bracket because the base class writes the description
    // attribute and then closes the tag. A family must therefore write its own attributes before
    // calling the base. The && chain stops at the first write that fails.
    bool ZupdateDSPParamXML(juce::OutputStream* stream) override
    {
        return zwrite(stream, "\n<BARE") && ZDSPParameterID::ZupdateDSPParamXML(stream) && zwrite(stream, "\n</BARE>");
    }
    using ZDSPParameterID::zhaveSameComputedProxyKey;
    // Sets the cache directly, so the key comparison can be tested without a family that computes
    // keys.
    void setCachedKey(juce::int64 key) { proxyKey = key; }
};

using Comparison = std::function<bool(ZDSPParameterID&, ZDSPParameterID*)>;

// Pairs each comparison with its name, which is printed when a check fails. The tests below loop
// over this list, so a comparison added to the interface is covered once it is entered here.
const std::vector<std::pair<const char*, Comparison>>& comparisons()
{
    static const std::vector<std::pair<const char*, Comparison>> all = {
        {"ZisTheSame", [](ZDSPParameterID& a, ZDSPParameterID* b) { return a.ZisTheSame(b); }},
        {"ZisSimilarModuleType", [](ZDSPParameterID& a, ZDSPParameterID* b) { return a.ZisSimilarModuleType(b); }},
        {"ZisTheSameDevice", [](ZDSPParameterID& a, ZDSPParameterID* b) { return a.ZisTheSameDevice(b); }},
        {"ZisTheSameModulePermID", [](ZDSPParameterID& a, ZDSPParameterID* b) { return a.ZisTheSameModulePermID(b); }},
        {"ZisSimilarModuleParamType",
         [](ZDSPParameterID& a, ZDSPParameterID* b) { return a.ZisSimilarModuleParamType(b); }},
        {"ZisTheSameChannel", [](ZDSPParameterID& a, ZDSPParameterID* b) { return a.ZisTheSameChannel(b); }},
        {"ZisTheSameAux", [](ZDSPParameterID& a, ZDSPParameterID* b) { return a.ZisTheSameAux(b); }},
        {"ZisTheSameParamID", [](ZDSPParameterID& a, ZDSPParameterID* b) { return a.ZisTheSameParamID(b); }},
    };
    return all;
}
} // namespace

TEST(ZDSPParameterID, BaseDefaultsAreNeutral)
{
    ZBareParameterID id;
    // -1 marks an identifier without a key, and regenerating does not change that in a family that
    // computes none.
    EXPECT_EQ(id.ZgenerateProxyKey(), -1);
    EXPECT_EQ(id.ZregenerateProxyKey(), -1);
    EXPECT_EQ(id.ZgenerateParamKey(), 0u);
    EXPECT_EQ(id.ZregenerateParamKey(), 0u);
    EXPECT_FALSE(id.ZisPeriodicBroadcastFromNetwork());
    EXPECT_TRUE(id.ZneedPeriodicQueryFromNetwork());

    // The base setters accept a value and store nothing, so the getters below must still return
    // zero or empty, not 7 or "M1". The module name is set through both overloads.
    id.ZsetDevicePhysicalID(7);
    id.ZsetDeviceProjectPermID(7);
    id.ZsetModulePermID(7);
    id.ZsetModuleDefinitionName(juce::String("M1"));
    id.ZsetModuleDefinitionName("M1");
    id.ZsetDSPModType(7);
    id.ZsetDSPChannelID(7);
    id.ZsetDSPAuxID(7);
    id.ZsetDSPParamID(7);
    EXPECT_EQ(id.ZgetDevicePhysicalID(), 0u);
    EXPECT_EQ(id.ZgetDeviceProjectPermID(), 0);
    EXPECT_EQ(id.ZgetModulePermID(), 0);
    EXPECT_TRUE(id.ZgetModuleDefinitionName().isEmpty());
    EXPECT_EQ(id.ZgetDSPModType(), 0);
    EXPECT_EQ(id.ZgetDSPChannelID(), 0);
    EXPECT_EQ(id.ZgetDSPAuxID(), 0);
    EXPECT_EQ(id.ZgetDSPParamID(), 0);

    ZBareParameterID other;
    // Even two identifiers of the same bare type compare as different, because the base has
    // nothing to compare and answers false.
    for (const auto& [name, compare] : comparisons())
        EXPECT_FALSE(compare(id, &other)) << name;
}

TEST(ZDSPParameterID, ComparisonsRejectNullAndOtherFamilies)
{
    ZDSPZorvanParameterID maker;
    // Both real families get the same module name, so a comparison that looked at the name without
    // checking the family would wrongly match.
    maker.ZsetModuleDefinitionName(juce::String("M1"));
    ZDSPRaruzoviruParameterID raruzoviru;
    raruzoviru.moduleDescription.moduleDefinitionName = "M1";
    ZBareParameterID bare;

    // The loops try the pairs in both directions, so three identifiers give 6 ordered pairs for
    // each comparison. A family check made on one side only would show up.
    std::vector<ZDSPParameterID*> ids{&maker, &raruzoviru, &bare};
    for (auto* a : ids)
        for (const auto& [name, compare] : comparisons())
        {
            EXPECT_FALSE(compare(*a, nullptr)) << name;
            for (auto* b : ids)
                if (a != b)
                {
                    EXPECT_FALSE(compare(*a, b)) << name;
                }
        }
}

TEST(ZDSPParameterID, NeverKeyedIdentifiersAreNotTheSameByKey)
{
    ZBareParameterID a, b;
    // Both caches hold -1 here. Comparing the numbers alone would call the two equal, so -1 has to
    // be ruled out first; one keyed side is not enough either.
    EXPECT_FALSE(a.zhaveSameComputedProxyKey(&b));
    a.setCachedKey(42);
    EXPECT_FALSE(a.zhaveSameComputedProxyKey(&b));
    b.setCachedKey(42);
    EXPECT_TRUE(a.zhaveSameComputedProxyKey(&b));
    EXPECT_FALSE(a.zhaveSameComputedProxyKey(nullptr));
}

TEST(ZDSPParameterID, DescriptionNameIsEscapedLastAndReadBack)
{
    ZBareParameterID id;
    juce::MemoryOutputStream plain;
    ASSERT_TRUE(id.ZupdateDSPParamXML(&plain));
    EXPECT_EQ(plain.toString(), "\n<BARE>\n</BARE>");

    // The name holds the five characters that XML escapes. Writing and parsing it must return the
    // same text, without escaping it twice.
    const juce::String name = "a&b <c> \"d\" 'e'";
    id.ZsetParameterDescriptionName(name);
    juce::MemoryOutputStream out;
    ASSERT_TRUE(id.ZupdateDSPParamXML(&out));
    EXPECT_EQ(out.toString(), "\n<BARE DESC_NAME=\"a&amp;b &lt;c&gt; &quot;d&quot; &apos;e&apos;\">\n</BARE>");

    auto element = zparamtest::parse(out.toString());
    ASSERT_NE(element, nullptr);
    ZBareParameterID back;
    EXPECT_TRUE(back.ZloadDSPParamXML(element.get()));
    EXPECT_EQ(back.ZgetParameterDescriptionName(), name);

    // An element without DESC_NAME clears the name from the previous load, so an identifier can be
    // reused for loading.
    juce::XmlElement empty("BARE");
    back.ZloadDSPParamXML(&empty);
    EXPECT_TRUE(back.ZgetParameterDescriptionName().isEmpty());
    EXPECT_FALSE(back.ZloadDSPParamXML(nullptr));
}

TEST(ZDSPParameterID, CopyTakesOnlyTheDescriptionFromAnotherFamily)
{
    ZDSPZorvanParameterID target;
    // Both families have a module name, which makes it a good probe: it must not cross over,
    // although the description does.
    target.ZsetModuleDefinitionName(juce::String("KEEP"));
    target.ZsetParameterDescriptionName("old");

    target.ZcopyFromIDObject(nullptr);
    EXPECT_EQ(target.ZgetParameterDescriptionName(), "old");

    ZDSPRaruzoviruParameterID source;
    source.ZsetParameterDescriptionName("new");
    source.moduleDescription.moduleDefinitionName = "OTHER";
    target.ZcopyFromIDObject(&source);
    EXPECT_EQ(target.ZgetParameterDescriptionName(), "new");
    EXPECT_EQ(target.ZgetModuleDefinitionName(), "KEEP");
}

TEST(ZDSPParameterID, WritingStopsAtTheFirstFailedWrite)
{
    ZDSPZorvanParameterID id;
    id.ZsetParameterDescriptionName("name");
    juce::MemoryOutputStream full;
    ASSERT_TRUE(id.ZupdateDSPParamXML(&full));

    // Every write budget short of the full element fails, and nothing follows the failed write.
    zparamtest::LimitedStream counter(1000);
    // The budget of 1000 is just more than the element needs. This run counts the writes, so the
    // loop below adapts when the element changes.
    ASSERT_TRUE(id.ZupdateDSPParamXML(&counter));
    for (int allowed = 0; allowed < counter.writes; ++allowed)
    {
        zparamtest::LimitedStream limited(allowed);
        EXPECT_FALSE(id.ZupdateDSPParamXML(&limited)) << allowed;
        // What was written before the failure must be a prefix of the full text, so nothing was
        // skipped or written out of order.
        EXPECT_TRUE(full.toString().startsWith(limited.written()));
        EXPECT_EQ(limited.writes, allowed);
    }
    EXPECT_FALSE(id.ZupdateDSPParamXML(nullptr));
}

TEST(ZDSPParameterID, DecimalReadingTable)
{
    struct Case
    {
        const char* text;
        juce::int64 value;
    };
    // Reading takes spaces, an optional sign and then digits up to the first other character. "-
    // 3" has no digit right after the sign and "0x10" stops at the x, so both give 0. The largest
    // unsigned 64-bit number wraps to -1, so its bits survive and a cast to unsigned restores it.
    const Case cases[] = {{"12", 12}, {"  12", 12}, {"-1", -1}, {"+7", 7},   {"12abc", 12},
                          {"abc", 0}, {"", 0},      {"- 3", 0}, {"0x10", 0}, {"18446744073709551615", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ZDSPParameterID::ZreadDecimal(juce::String(c.text)), c.value) << c.text;

    // The prefix selects hex in either letter case, and text without it is read as decimal, so
    // "42" is 42 and not 66. A prefix without hex digits behind it gives 0.
    EXPECT_EQ(ZDSPParameterID::ZreadHexOrDecimal("0x0000002a"), 42u);
    EXPECT_EQ(ZDSPParameterID::ZreadHexOrDecimal("0XfF"), 255u);
    EXPECT_EQ(ZDSPParameterID::ZreadHexOrDecimal("42"), 42u);
    EXPECT_EQ(ZDSPParameterID::ZreadHexOrDecimal("0xzz"), 0u);
}
