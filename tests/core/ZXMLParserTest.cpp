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
