/*
 * Checks what ZXMLUtility writes to streams, how it escapes text, and what it reads back from
 * files and strings. The writing tests compare output with one expected header text, and a stream
 * that fails after a set number of writes shows how far the header got. The reading tests give the
 * output arguments recognisable starting values, so that a result tells an overwritten argument
 * from an untouched one. The tests share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ZTestSupport.h"
#include "core/ZXMLUtility.h"

namespace
{
// The exact header for type 4. It ends right after the closing tag without a line break, so
// whatever is appended has to bring its own, as the project text in the first test does.
const char* const kHeader4 =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    "<ZORVAN>\n"
    "  <ZORVAN_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"TolmarConsole\" XML_APP_VERSION=\"4.12.0\""
    " XML_OEM_ID=\"0\"></ZORVAN_HEADER>";

// Accepts a fixed number of writes, then fails every later one.
class ZFailingStream : public juce::OutputStream
{
public:
    explicit ZFailingStream(int okWrites) : remaining(okWrites) {}
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return static_cast<juce::int64>(data.getDataSize()); }
    bool write(const void* bytes, size_t size) override
    {
        ++attempts;
        // Tests the old value and then lowers it: with 2 accepted writes it sees 2, 1 and 0, so
        // the third write fails. The refused write is counted in attempts but adds nothing to
        // data.
        if (remaining-- <= 0)
            return false;
        return data.write(bytes, size);
    }
    int remaining;
    int attempts = 0;
    juce::MemoryOutputStream data;
};

juce::String readBytes(const juce::File& file)
{
    // Raw bytes are read, not text, so that no byte-order-mark or line-end handling hides a
    // difference from the expected file.
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return juce::String::fromUTF8(static_cast<const char*>(block.getData()), static_cast<int>(block.getSize()));
}
} // namespace

TEST(ZXMLUtilityTest, HeaderAndFooterAreByteExactInAFile)
{
    ztest::TempFolder temp;
    const auto file = temp.file("design.xml");
    {
        // The inner block destroys the stream, which flushes its buffer, before the file is read
        // back below.
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        EXPECT_TRUE(ZXMLUtility::ZwriteXMLHeader(&out, 4));
        EXPECT_TRUE(ZXMLUtility::ZappendText(&out, "\n  <PROJECT/>\n"));
        EXPECT_TRUE(ZXMLUtility::ZwriteXMLFooter(&out));
    }
    EXPECT_EQ(readBytes(file), juce::String(kHeader4) + "\n  <PROJECT/>\n</ZORVAN>");
}

TEST(ZXMLUtilityTest, HeaderCarriesTheGivenType)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(ZXMLUtility::ZwriteXMLHeader(&out, 15));
    EXPECT_TRUE(out.toString().contains("<ZORVAN_HEADER XML_TYPE=\"15\" XML_CONSOLE_APP"));
    EXPECT_TRUE(out.toString().endsWith("</ZORVAN_HEADER>"));
}

TEST(ZXMLUtilityTest, HeaderStopsAtTheFirstFailedWrite)
{
    // The header takes eight writes, so every smaller allowance must fail. With 3 accepted writes
    // the fourth is refused and attempts must be 4; a fifth attempt would mean that writing went
    // on after the failure.
    for (int okWrites = 0; okWrites < 8; ++okWrites)
    {
        ZFailingStream out(okWrites);
        EXPECT_FALSE(ZXMLUtility::ZwriteXMLHeader(&out, 4)) << okWrites;
        EXPECT_EQ(out.attempts, okWrites + 1) << okWrites;
        // What got through must be the beginning of the header, with no piece skipped or
        // reordered; with 0 accepted writes it is the empty text.
        EXPECT_TRUE(juce::String(kHeader4).startsWith(out.data.toString())) << okWrites;
    }
    ZFailingStream all(8);
    EXPECT_TRUE(ZXMLUtility::ZwriteXMLHeader(&all, 4));
    EXPECT_EQ(all.data.toString(), kHeader4);

    ZFailingStream footer(0);
    EXPECT_FALSE(ZXMLUtility::ZwriteXMLFooter(&footer));
    EXPECT_FALSE(ZXMLUtility::ZappendText(nullptr, "x"));
}

TEST(ZXMLUtilityTest, AppendWritesUtf8Unchanged)
{
    juce::MemoryOutputStream out;
    const auto text = juce::String::fromUTF8("a\xc3\xa4\n\r\nb&<");
    EXPECT_TRUE(ZXMLUtility::ZappendText(&out, text));
    // Nine bytes: the accented letter takes two and the other seven characters one each. A
    // converted line end or an escaped & would change the count.
    EXPECT_EQ(out.getDataSize(), 9u);
    EXPECT_EQ(std::memcmp(out.getData(), "a\xc3\xa4\n\r\nb&<", 9), 0);
}

TEST(ZXMLUtilityTest, EscapesTheFiveCharactersOnly)
{
    // The second row fixes that escaping does not look for existing entities: the & of an already
    // escaped text is escaped again, so a text must be converted exactly once. Line breaks and
    // tabs pass unchanged.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"a<b & \"c\"", "a&lt;b &amp; &quot;c&quot;"},
        {"&amp;", "&amp;amp;"},
        {"it's > 1", "it&apos;s &gt; 1"},
        {"line1\nline2\r\t", "line1\nline2\r\t"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZXMLUtility::ZconvertTextForXML(c.in), juce::String(c.out)) << c.in;
    EXPECT_EQ(ZXMLUtility::ZconvertTextForXML(juce::String::fromUTF8("\xc3\xa4<")),
              juce::String::fromUTF8("\xc3\xa4&lt;"));
}

TEST(ZXMLUtilityTest, ConstantsHaveTheirTexts)
{
    EXPECT_EQ(ZXMLUtility::C_sspace, " ");
    EXPECT_EQ(ZXMLUtility::C_strue, "TRUE");
    EXPECT_EQ(ZXMLUtility::C_sfalse, "FALSE");
    EXPECT_EQ(ZXMLUtility::C_snewline, "\n");
    EXPECT_EQ(ZXMLUtility::C_scloselt, "</");
    EXPECT_EQ(ZXMLUtility::C_squot + ZXMLUtility::C_apos, "\"'");
    EXPECT_EQ(ZXMLUtility::C_XMLapos, "&apos;");
}

TEST(ZXMLUtilityTest, WrittenHeaderReadsBack)
{
    ztest::TempFolder temp;
    const auto file = temp.file("project.xml");
    {
        juce::FileOutputStream out(file);
        ASSERT_TRUE(ZXMLUtility::ZwriteXMLHeader(&out, 4));
        ASSERT_TRUE(ZXMLUtility::ZwriteXMLFooter(&out));
    }
    juce::String app, version;
    ZorvanOemID oem = 7;
    EXPECT_EQ(ZXMLUtility::ZretrieverZorvanXMLType(file, app, version, oem), 4);
    EXPECT_EQ(app, "TolmarConsole");
    EXPECT_EQ(version, "4.12.0");
    EXPECT_EQ(oem, 0);
}

TEST(ZXMLUtilityTest, ReaderTable)
{
    // Tag names match in either case, but the application name does not: an unknown one turns the
    // type into 99 while the strings are still filled in. A known OEM name wins over the number,
    // so Tresmo with ID 5 gives 2; an unknown or empty name falls back to the number. Of several
    // headers the first counts. 4294967297 is 2^32 + 1 and must give INT_MAX, not the 1 that
    // wrapping would give.
    const struct
    {
        const char* text;
        int type;
        const char* app;
        const char* version;
        int oem;
    } cases[] = {
        {"<zorvan><Zorvan_Header XML_TYPE=\"6\" XML_CONSOLE_APP=\"VarConsole\" XML_APP_VERSION=\"1.0\"/></zorvan>", 6,
         "VarConsole", "1.0", 0},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"12\"/></ZORVAN>", 12, "", "", 0},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"Other\"/></ZORVAN>", 99, "Other", "", 0},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"tolmarconsole\"/></ZORVAN>", 99, "tolmarconsole", "",
         0},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\" XML_OEM=\"Tresmo\" XML_OEM_ID=\"5\"/></ZORVAN>", 4, "", "", 2},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\" XML_OEM=\"Nobody\" XML_OEM_ID=\"5\"/></ZORVAN>", 4, "", "", 5},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\" XML_OEM=\"kavex\" XML_OEM_ID=\"3\"/></ZORVAN>", 4, "", "", 3},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\" XML_OEM=\"Kavex\"/></ZORVAN>", 4, "", "", 1},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\" XML_OEM=\"\" XML_OEM_ID=\"8\"/></ZORVAN>", 4, "", "", 8},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"abc\"/></ZORVAN>", 0, "", "", 0},
        {"<ZORVAN><OTHER/><ZORVAN_HEADER XML_TYPE=\"3\"/><ZORVAN_HEADER XML_TYPE=\"1\"/></ZORVAN>", 3, "", "", 0},
        // Numbers are read as atoi reads them and stop at the limits of int.
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\" 15abc\" XML_OEM_ID=\"+7\"/></ZORVAN>", 15, "", "", 7},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"-2147483648\" XML_OEM_ID=\"-4294967296\"/></ZORVAN>", INT_MIN, "", "",
         INT_MIN},
        {"<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4294967297\" XML_OEM_ID=\"99999999999999999999999\"/></ZORVAN>", INT_MAX,
         "", "", INT_MAX},
    };
    ztest::TempFolder temp;
    const auto file = temp.file("f.xml");
    for (const auto& c : cases)
    {
        ASSERT_TRUE(file.replaceWithText(c.text));
        // No row expects these starting values, so an attribute missing from the header must be
        // seen to clear its output to an empty string or 0.
        juce::String app = "x", version = "y";
        ZorvanOemID oem = 42;
        EXPECT_EQ(ZXMLUtility::ZretrieverZorvanXMLType(file, app, version, oem), c.type) << c.text;
        EXPECT_EQ(app, juce::String(c.app)) << c.text;
        EXPECT_EQ(version, juce::String(c.version)) << c.text;
        EXPECT_EQ(oem, c.oem) << c.text;
    }
}

TEST(ZXMLUtilityTest, ReaderGivesZeroAndLeavesOutputsForInvalidFiles)
{
    ztest::TempFolder temp;
    // For these texts the outputs stay as they were, which sets an unusable file apart from a
    // valid header whose type reads as 0, as "abc" does in the table above; the return value is 0
    // for both.
    const char* const texts[] = {
        "not xml at all",
        "<ZORVAN><NO_HEADER/></ZORVAN>",
        "<OTHER><ZORVAN_HEADER XML_TYPE=\"4\"/></OTHER>",
        "<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\"",
        "",
    };
    const auto file = temp.file("bad.xml");
    for (const auto* text : texts)
    {
        ASSERT_TRUE(file.replaceWithText(text));
        juce::String app = "keep", version = "same";
        ZorvanOemID oem = 3;
        EXPECT_EQ(ZXMLUtility::ZretrieverZorvanXMLType(file, app, version, oem), 0) << text;
        EXPECT_EQ(app, "keep");
        EXPECT_EQ(version, "same");
        EXPECT_EQ(oem, 3);
    }

    juce::String app, version;
    ZorvanOemID oem = 0;
    EXPECT_EQ(ZXMLUtility::ZretrieverZorvanXMLType(temp.file("missing.xml"), app, version, oem), 0);
    EXPECT_EQ(ZXMLUtility::ZretrieverZorvanXMLType(temp.dir, app, version, oem), 0);
    EXPECT_EQ(ZXMLUtility::ZretrieverZorvanXMLType(juce::File(), app, version, oem), 0);
}

TEST(ZXMLUtilityTest, ParserSurvivesInstructionsAndDeclarationsFromOutside)
{
    // An instruction inside an element once made the parser loop forever.
    auto root = ZXMLUtility::ZparseXMLText("<?xml version=\"1.0\"?>\n<A K=\"v\">x<?pi data?>y<B/></A>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTagName(), "A");
    EXPECT_EQ(root->getStringAttribute("K"), "v");
    EXPECT_NE(root->getChildByName("B"), nullptr);

    // Malformed: refused, but returns.
    root = ZXMLUtility::ZparseXMLText("<A V=\"1<?x?>\"><<?p?>?q?>z</A>");

    // Document type declarations (and their entities) are not used.
    root = ZXMLUtility::ZparseXMLText(
        "<!DOCTYPE A [<!ENTITY e \"expanded\">]><A T=\"&e;\"><!-- note --><![CDATA[<raw>]]></A>");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->getStringAttribute("T").contains("expanded"));
    // CDATA content arrives as text: its angle brackets do not start an element.
    EXPECT_TRUE(root->getAllSubText().contains("<raw>"));

    // A character reference cut off by the end of the text.
    EXPECT_EQ(ZXMLUtility::ZparseXMLText("<A>&#x"), nullptr);
    EXPECT_EQ(ZXMLUtility::ZparseXMLText(""), nullptr);
    EXPECT_EQ(ZXMLUtility::ZparseXMLText("<?xml version=\"1.0\"?>"), nullptr);
}
