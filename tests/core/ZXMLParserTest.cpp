#include <gtest/gtest.h>

#include "ZTestSupport.h"
#include "core/ZXMLParser.h"

namespace
{
std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    juce::String error;
    auto root = ZXMLParser::Zparse(text, 64, error);
    EXPECT_NE(root, nullptr) << error;
    return root;
}
} // namespace

TEST(ZXMLParser, FirstOfRepeatedAttributesWinsInDocumentOrder)
{
    auto root = parse("<A b=\"1\" B=\"2\" b=\"3\" c=\"x &amp; y\" c=\"z\"><A b=\"4\" b=\"5\"/></A>");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getNumAttributes(), 3);
    EXPECT_EQ(root->getAttributeName(0), "b");
    EXPECT_EQ(root->getAttributeName(1), "B");
    EXPECT_EQ(root->getAttributeName(2), "c");
    EXPECT_EQ(root->getStringAttribute("b"), "1");
    EXPECT_EQ(root->getStringAttribute("B"), "2");
    EXPECT_EQ(root->getStringAttribute("c"), "x & y");
    auto* child = root->getChildElement(0);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getNumAttributes(), 1);
    EXPECT_EQ(child->getStringAttribute("b"), "4");
}

TEST(ZXMLParser, RepeatedValuesStayIndependentPerElement)
{
    const juce::String longValue = "a value longer than the short ones \xc3\xa9";
    auto root = parse("<R><E v=\"80\" w=\"\" t=\"" + longValue + "\"/><E v=\"80\" w=\"\" t=\"" + longValue +
                      "\"/><E v=\"8&#48;\" w=\"&lt;\"/></R>");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getNumChildElements(), 3);
    auto* first = root->getChildElement(0);
    auto* second = root->getChildElement(1);
    auto* third = root->getChildElement(2);
    EXPECT_EQ(first->getStringAttribute("v"), "80");
    EXPECT_TRUE(first->hasAttribute("w"));
    EXPECT_EQ(first->getStringAttribute("w"), juce::String());
    EXPECT_EQ(second->getStringAttribute("t"), longValue);
    EXPECT_EQ(third->getStringAttribute("v"), "80");
    EXPECT_EQ(third->getStringAttribute("w"), "<");

    first->setAttribute("v", "81");
    EXPECT_EQ(second->getStringAttribute("v"), "80");
    EXPECT_EQ(third->getStringAttribute("v"), "80");
}

TEST(ZXMLParser, DropsWhitespaceBetweenElementsAndKeepsText)
{
    auto root = parse("<A>\r\n\t <B/>  \n<C> x </C>&#32;<D/>\n</A>");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getNumChildElements(), 3);
    EXPECT_EQ(root->getChildElement(0)->getTagName(), "B");
    EXPECT_EQ(root->getChildElement(1)->getAllSubText(), " x ");
    EXPECT_EQ(root->getChildElement(2)->getTagName(), "D");
}

TEST(ZXMLParser, RefusesMarkupInsideAttributeValues)
{
    for (const char* text : {"<A x=\"1<2\"/>", "<A x=\"&amp;<\"/>"})
    {
        juce::String error;
        EXPECT_EQ(ZXMLParser::Zparse(text, 64, error), nullptr) << text;
        EXPECT_EQ(error, "< in attribute value x") << text;
    }
}

// Many new names are pooled in one merge among names already pooled: each still has one shared
// text (an identifier made later is the same), wherever it sorts, and the names read before stay
// found too.
TEST(ZXMLParser, ManyNewNamesShareTheFrameworksNameTexts)
{
    const juce::Identifier before("zPoolA50"), between("zPoolA5x"), after("zzPoolLast");
    juce::String text = "<R";
    for (int i = 0; i < 300; ++i)
        text << " zPoolA" << i << "=\"" << i << "\"";
    text << " zzPoolLast=\"1\" zPoolA5x=\"2\" \xc3\xa9t\xc3\xa9=\"3\"/>";
    auto root = parse(text);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getNumAttributes(), 303);
    for (int i = 0; i < root->getNumAttributes(); ++i)
    {
        const juce::String& name = root->getAttributeName(i);
        EXPECT_EQ(juce::Identifier(name.toStdString().c_str()).toString().getCharPointer(), name.getCharPointer())
            << name;
    }
    EXPECT_EQ(before.toString().getCharPointer(), root->getAttributeName(50).getCharPointer());
    EXPECT_EQ(after.toString().getCharPointer(), root->getAttributeName(300).getCharPointer());
    EXPECT_EQ(between.toString().getCharPointer(), root->getAttributeName(301).getCharPointer());
    EXPECT_EQ(root->getStringAttribute(juce::String::fromUTF8("\xc3\xa9t\xc3\xa9")), "3");
}

// Names the pool lacks are named once the document is read, names it holds as they are read:
// either way every tag and attribute name is the pool's own text, in the document's order, and
// a document read again (its names now pooled) gives the same tree.
TEST(ZXMLParser, NamesThePoolHoldsAndLacksGiveTheSameTree)
{
    const juce::String text = "<zFreshTagA B=\"1\" zFreshAttrC=\"2\" DEF_ID=\"3\"><zFreshTagA zFreshAttrC=\"4\" "
                              "B=\"5\"/><zFreshTagD/>text</zFreshTagA>";
    auto first = parse(text);
    auto second = parse(text);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->isEquivalentTo(second.get(), false));
    for (auto* root : {first.get(), second.get()})
    {
        EXPECT_EQ(root->getTagName().getCharPointer(), juce::Identifier("zFreshTagA").toString().getCharPointer());
        ASSERT_EQ(root->getNumAttributes(), 3);
        EXPECT_EQ(root->getAttributeName(1).getCharPointer(),
                  juce::Identifier("zFreshAttrC").toString().getCharPointer());
        EXPECT_EQ(root->getAttributeName(2), "DEF_ID");
        auto* child = root->getChildElement(0);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->getTagName().getCharPointer(), root->getTagName().getCharPointer());
        EXPECT_EQ(child->getAttributeName(0), "zFreshAttrC");
        EXPECT_EQ(child->getStringAttribute("B"), "5");
        ASSERT_NE(root->getChildByName("zFreshTagD"), nullptr);
        EXPECT_EQ(root->getAllSubText(), "text");
    }
}

// The pool is asked by prefix: only texts that begin with it are offered to the predicate, and
// a name an element holds is found there.
TEST(ZXMLParser, ThePoolIsAskedForTextsOfAPrefix)
{
    // Names of this run alone: a repeat in the same process finds the earlier run's still pooled.
    static int run = 0;
    const juce::String prefix = "zHoldsQ" + juce::String(++run) + "_";
    std::vector<juce::String> offered;
    const auto offer = [&offered, prefix](const juce::String& text)
    {
        offered.push_back(text);
        return text == prefix + "2";
    };
    EXPECT_FALSE(ZXMLParser::ZpoolHolds(prefix.toStdString(), offer));
    EXPECT_TRUE(offered.empty());
    auto root = parse("<R " + prefix + "1=\"1\" " + prefix + "2=\"2\" " + prefix.dropLastCharacters(1) +
                      "=\"3\" zHoldsR" + juce::String(run) + "_1=\"4\"/>");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(ZXMLParser::ZpoolHolds(prefix.toStdString(), offer));
    EXPECT_EQ(offered, (std::vector<juce::String>{prefix + "1", prefix + "2"}));
    EXPECT_FALSE(ZXMLParser::ZpoolHolds(prefix.toStdString(), [](const juce::String&) { return false; }));
}

namespace
{
struct KeptParse
{
    explicit KeptParse(const std::string& text) : kept("K")
    {
        root = ZXMLParser::Zparse(text.data(), text.size(), 64, error, {}, 0, &kept);
    }
    ZXMLKeptContent kept;
    std::unique_ptr<juce::XmlElement> root;
    juce::String error;
};

std::unique_ptr<juce::XmlElement> plainParse(const std::string& text, juce::String& error)
{
    return ZXMLParser::Zparse(text.data(), text.size(), 64, error);
}
} // namespace

// Children of the kept tag are made when asked for, and then the tree is the one a plain parse
// gives: the same children in the same order, whatever stands beside or inside them.
TEST(ZXMLParser, KeptContentMadeLaterGivesThePlainParsesTree)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool keeps; // something is left to make after the parse
    };
    const Case cases[] = {
        {"kept children last", "<R><M a=\"1\"><P/><K i=\"0\"><V v=\"x &amp; y\"/></K>\n<K i=\"1\"/></M></R>", true},
        {"comments and instructions between", "<R><M><K/><!-- c --><?pi x?>\n<K><V/></K></M></R>", true},
        {"text, CDATA and entities inside", "<R><M><K/><K>a&lt;b\r\nc<![CDATA[ <x> ]]><V/></K></M></R>", true},
        {"kept tag inside kept", "<R><M><K/><K><K/><K><V/></K></K></M></R>", true},
        {"one of the kept tag", "<R><M><K><V/></K></M></R>", false},
        {"another element after", "<R><M><K/><K/><Q/><K/></M></R>", false},
        {"text after", "<R><M><K/><K/> tail </M></R>", false},
        {"CDATA after", "<R><M><K/><K/><![CDATA[ ]]></M></R>", false},
        {"kept at two levels", "<R><K/><K/><M><K/><K b=\"2\"/></M><K/><K/></R>", true},
        {"root of the kept tag", "<K><K/><K/></K>", true},
        {"no kept tag", "<R><M><V/></M></R>", false},
    };
    for (const auto& c : cases)
    {
        juce::String plainError;
        const auto plain = plainParse(c.text, plainError);
        ASSERT_NE(plain, nullptr) << c.name << ": " << plainError;
        KeptParse kept(c.text);
        ASSERT_NE(kept.root, nullptr) << c.name << ": " << kept.error;
        EXPECT_EQ(kept.kept.ZisEmpty(), !c.keeps) << c.name;
        int made = 0;
        kept.kept.Zmake(*kept.root, [&](juce::XmlElement& holder) { made += holder.getNumChildElements(); });
        EXPECT_TRUE(kept.kept.ZisEmpty()) << c.name;
        EXPECT_EQ(made > 0, c.keeps) << c.name;
        EXPECT_EQ(kept.root->toString(), plain->toString()) << c.name;
        EXPECT_TRUE(kept.root->isEquivalentTo(plain.get(), false)) << c.name;
    }
}

// Making one element's kept content leaves its descendants' for later; a made part reaches the
// callback before it joins its element.
TEST(ZXMLParser, KeptContentIsMadeWhereAskedFor)
{
    KeptParse kept("<R><M><K/><K n=\"2\"/></M><K/><K n=\"1\"/></R>");
    ASSERT_NE(kept.root, nullptr);
    ASSERT_EQ(kept.root->getNumChildElements(), 2);
    auto* inner = kept.root->getChildByName("M");
    ASSERT_NE(inner, nullptr);
    kept.kept.Zmake(
        *kept.root, [](juce::XmlElement& holder) { holder.getChildElement(0)->setAttribute("seen", 1); }, false);
    ASSERT_EQ(kept.root->getNumChildElements(), 3);
    EXPECT_EQ(kept.root->getChildElement(2)->getStringAttribute("n"), "1");
    EXPECT_EQ(kept.root->getChildElement(2)->getIntAttribute("seen"), 1);
    EXPECT_EQ(inner->getNumChildElements(), 1);
    EXPECT_FALSE(kept.kept.ZisEmpty());
    kept.kept.Zmake(*kept.root, {});
    ASSERT_EQ(inner->getNumChildElements(), 2);
    EXPECT_EQ(inner->getChildElement(1)->getStringAttribute("n"), "2");
    EXPECT_TRUE(kept.kept.ZisEmpty());
}

// Kept content is checked as the parse goes: a fault inside it fails the parse with the message
// a plain parse gives.
TEST(ZXMLParser, AFaultInsideKeptContentFailsTheParseWithThePlainMessage)
{
    // Each fault lies after a first child of the kept tag, where the keeping has begun.
    const std::string faults[] = {
        "<R><M><K/><K><V a=\"1/></K></M></R>",
        "<R><M><K/><K><V a=\"<\"/></K></M></R>",
        "<R><M><K/><K><V a=1/></K></M></R>",
        "<R><M><K/><K><V></W></K></M></R>",
        "<R><M><K/><K><V/>",
        "<R><M><K/><K><!-- open </K></M></R>",
        "<R><M><K/><K><![CDATA[ open </K></M></R>",
        "<R><M><K/><K></K><K><V <x/></K></M></R>",
        "<R><M><K/><K/></N></R>",
        "<R><M><K/><K><!DOCTYPE x></K></M></R>",
        "<R><M><K/><K/><Q a=\"1/></M></R>",
    };
    for (const auto& text : faults)
    {
        juce::String plainError;
        EXPECT_EQ(plainParse(text, plainError), nullptr) << text;
        KeptParse kept(text);
        EXPECT_EQ(kept.root, nullptr) << text;
        EXPECT_FALSE(plainError.isEmpty()) << text;
        EXPECT_EQ(kept.error, plainError) << text;
    }
    // Nesting too deep inside kept content.
    std::string deep = "<R><M><K/><K>";
    for (int i = 0; i < 70; ++i)
        deep += "<V>";
    KeptParse kept(deep);
    juce::String plainError;
    EXPECT_EQ(plainParse(deep, plainError), nullptr);
    EXPECT_EQ(kept.root, nullptr);
    EXPECT_EQ(kept.error, plainError);
}

// Names and short values met again are found by a small table before the maps: far more of
// them than the table has places (names that share their first and last bytes, values past the
// maps' bound) still read as the framework's parse reads them, each element its own.
TEST(ZXMLParser, ManyRepeatedNamesAndValuesReadAsTheFrameworkReadsThem)
{
    std::string built = "<R>";
    juce::Random random(96);
    for (int e = 0; e < 1500; ++e)
    {
        built += "<E" + std::to_string(e % 7);
        for (int a = 0; a < 6; ++a)
        {
            const int name = a * 200 + random.nextInt(200); // none twice in one element
            built += " nameWithALongMiddle" + std::to_string(name) + "xEndsTheSame=\"" +
                     std::to_string(random.nextInt(6000)) + "\"";
            built += " N" + std::to_string(name) + "=\"" + (name % 3 == 0 ? "v" : "") + std::to_string(name) + "\"";
        }
        built += "/>";
    }
    built += "</R>";
    const juce::String text(built);
    auto ours = parse(text);
    auto theirs = juce::XmlDocument::parse(text);
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(ours->getNumChildElements(), theirs->getNumChildElements());
    for (int e = 0; e < theirs->getNumChildElements(); ++e)
    {
        const auto* mine = ours->getChildElement(e);
        const auto* framework = theirs->getChildElement(e);
        ASSERT_EQ(mine->getTagName(), framework->getTagName());
        ASSERT_EQ(mine->getNumAttributes(), framework->getNumAttributes()) << e;
        for (int a = 0; a < framework->getNumAttributes(); ++a)
        {
            EXPECT_EQ(mine->getAttributeName(a), framework->getAttributeName(a)) << e << " " << a;
            EXPECT_EQ(mine->getAttributeValue(a), framework->getAttributeValue(a)) << e << " " << a;
        }
    }
}
