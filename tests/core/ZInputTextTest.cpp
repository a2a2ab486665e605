#include <gtest/gtest.h>

#include "ZTestSupport.h"
#include "core/ZInputText.h"
#include "core/ZUtility.h"

#include <cmath>
#include <cstring>

namespace
{
juce::String decode(const std::string& bytes)
{
    return ZInputText::ZdecodeText(bytes.data(), bytes.size());
}
} // namespace

TEST(ZInputText, DecodesValidAndReplacesMalformedUTF8)
{
    struct Case
    {
        std::string in;
        juce::String out;
    };
    const juce::String fffd = juce::String::charToString((juce::juce_wchar) 0xFFFD);
    const Case cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBF"
         "bom",
         "bom"},
        {"caf\xC3\xA9", juce::String::fromUTF8("caf\xC3\xA9")},
        {"<1\xCC", "<1" + fffd}, // truncated sequence at the end
        {"a\xC0\xAF"
         "b",
         "a" + fffd + fffd + "b"},                       // overlong
        {"\xED\xA0\x80", fffd + fffd + fffd},            // surrogate
        {std::string("x\0y", 3), "x" + fffd + "y"},      // NUL
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // beyond U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode(c.in), c.out) << c.in;
}

// JUCE's own check takes overlong forms and code points past U+10FFFF, whose strings then
// write past their end when cut; outside bytes are checked strictly.
TEST(ZInputText, StrictUTF8CheckRefusesWhatJuceLetsThrough)
{
    const struct
    {
        const char* bytes;
        size_t size;
        bool valid;
    } cases[] = {
        {"plain", 5, true},
        {"\xC3\xA9t\xC3\xA9", 5, true},
        {"\xF0\x9F\x8E\xB5", 4, true},
        {"\xC0\x80", 2, false},         // overlong NUL
        {"\xF4\x8B\x9C\x9A", 4, true},  // U+10B71A
        {"\xF4\x90\x80\x80", 4, false}, // past U+10FFFF
        {"\xED\xA0\x80", 3, false},     // surrogate
        {"a\0b", 3, false},
        {"\xC3", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZInputText::ZisValidUTF8(c.bytes, c.size), c.valid)
            << juce::String::toHexString(c.bytes, (int) c.size);

    // Long ASCII runs are checked eight bytes at a time: a bad or multi-byte sequence at any
    // offset of a word, or just past the last whole one, is still found.
    const std::string inserts[] = {std::string(1, '\0'), "\xC0\x80", "\xC3",
                                   "\xFF",               "\xC3\xA9", "\xF0\x9F\x8E\xB5"};
    for (const auto& insert : inserts)
        for (size_t at = 0; at <= 20; ++at)
        {
            std::string bytes(at, 'a');
            bytes += insert;
            bytes += std::string(23 - at, 'b');
            const bool valid = insert == "\xC3\xA9" || insert == "\xF0\x9F\x8E\xB5";
            EXPECT_EQ(ZInputText::ZisValidUTF8(bytes.data(), bytes.size()), valid) << at;
            const juce::String decoded = decode(bytes);
            EXPECT_TRUE(decoded.startsWith(std::string(at, 'a')) && decoded.endsWith(std::string(23 - at, 'b')))
                << at;
            EXPECT_EQ(decoded.containsChar((juce::juce_wchar) 0xFFFD), !valid) << at;
        }

    // A device's text field with such bytes reads one character a byte and can be cut safely.
    const unsigned char field[] = {'1', '_', 0xC0, 0x80, '2', 0xF4, 0x8B, 0x9C, 0x9A};
    const juce::String text = ZUtility::ZcreateStringFromCharArray(field, (int) sizeof(field));
    EXPECT_EQ(text.length(), (int) sizeof(field));
    EXPECT_EQ(text.substring(2).length(), (int) sizeof(field) - 2);
    EXPECT_TRUE(ZInputText::ZisValidText(text));
}

TEST(ZInputText, DecodesUTF16WithByteOrderMark)
{
    const std::string le("\xFF\xFE"
                         "A\0B\0",
                         6);
    EXPECT_EQ(decode(le), "AB");
    // The same bytes at an odd address (inside a larger buffer) decode the same, big-endian too.
    for (const std::string& text : {le, std::string("\xFE\xFF"
                                                    "\0A\0B",
                                                    6)})
    {
        const std::string shifted = "x" + text;
        EXPECT_EQ(ZInputText::ZdecodeText(shifted.data() + 1, text.size()), "AB");
    }
}

TEST(ZInputText, ParsesLikeJuceOnWellFormedDocuments)
{
    const juce::String docs[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN>\n  <ZORVAN_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"TolmarConsole\"/>\n"
        "<DEVICE NAME=\"A &amp; B &lt;1&gt; &quot;q&quot; &apos;s&apos;\" X='1'>\n<LNK/></DEVICE>\n</ZORVAN>",
        "<!DOCTYPE x [ <!ENTITY e \"v\"> ]><A><!-- c --><B>text &#65;&#x42;</B><![CDATA[<raw>]]>tail</A>",
        "<A>\r\n  <B a=\"\"/>\r\n  line1\r\nline2</A><!-- trailing -->",
    };
    for (const auto& d : docs)
    {
        juce::String error;
        auto ours = ZInputText::ZparseXMLText(d, &error);
        ASSERT_NE(ours, nullptr) << error;
        auto theirs = juce::parseXML(d);
        ASSERT_NE(theirs, nullptr);
        EXPECT_TRUE(ours->isEquivalentTo(theirs.get(), false)) << ours->toString() << "\n---\n" << theirs->toString();
    }
}

TEST(ZInputText, RefusesMalformedDocumentsWithAReason)
{
    struct Case
    {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "no document element"},
        {"text only", "no document element"},
        {"<A><B></A>", "end tag </A> does not match <B>"},
        {"<A><B>", "unexpected end of document inside <B>"},
        {"<A x=1/>", "expected quote after x="},
        {"<A x=\"1/>", "unterminated attribute value x"},
        {"<A><!-- open", "unterminated comment"},
        {"<A><![CDATA[x", "unterminated CDATA section"},
        {"<A <B/>", "illegal character in tag <A"},
    };
    for (const auto& c : cases)
    {
        juce::String error;
        EXPECT_EQ(ZInputText::ZparseXMLText(c.text, &error), nullptr) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
    }
}

TEST(ZInputText, SurvivesInputThatHangsJuceAndDeepNesting)
{
    // Once made JUCE's own parser loop forever.
    const std::string bytes(
        "<A b=\"&adp;&\xfdt;\"><![CDATA[x]]><?<?>\n \xe8\xc3\xa5\xb0RVAN_H<?x]ml\x1c!--?\0\0\xa8\xa8\xa8\xa8\xa8\xa8\0->",
        69);
    juce::String error;
    EXPECT_EQ(ZInputText::ZparseXMLBytes(bytes.data(), bytes.size(), &error), nullptr);
    EXPECT_TRUE(error.isNotEmpty());

    const auto deep = juce::String::repeatedString("<E>", 100000);
    EXPECT_EQ(ZInputText::ZparseXMLText(deep, &error), nullptr);
    EXPECT_EQ(error, "elements nested too deeply");

    const auto ok = juce::String::repeatedString("<E>", ZInputText::C_maxXMLDepth) +
                    juce::String::repeatedString("</E>", ZInputText::C_maxXMLDepth);
    EXPECT_NE(ZInputText::ZparseXMLText(ok, &error), nullptr) << error;
}

TEST(ZInputText, KeepsChildOrderOfLargeElements)
{
    juce::String text("<L>");
    for (int i = 0; i < 5000; ++i)
        text << "<C i=\"" << i << "\"/>";
    text << "</L>";
    auto root = ZInputText::ZparseXMLText(text);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getNumChildElements(), 5000);
    int expected = 0;
    for (auto* c : root->getChildIterator())
        EXPECT_EQ(c->getIntAttribute("i"), expected++);
}

TEST(ZInputText, ReadsFilesWithinTheirCap)
{
    ztest::TempFolder tmp;
    const auto f = tmp.file("a.xml");
    ASSERT_TRUE(f.replaceWithText("<ROOT a=\"1\"/>"));
    juce::String error;
    auto root = ZInputText::ZparseXMLFile(f, &error);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getStringAttribute("a"), "1");

    juce::String text;
    EXPECT_FALSE(ZInputText::ZreadTextFile(f, text, 4));
    EXPECT_FALSE(ZInputText::ZreadTextFile(tmp.file("missing.xml"), text));
    EXPECT_EQ(ZInputText::ZparseXMLFile(tmp.file("missing.xml"), &error), nullptr);
    EXPECT_TRUE(error.startsWith("cannot read"));
}

// Files are parsed where their bytes lie when they are valid UTF-8; every other form is decoded
// first. Both must give the tree the decoded text gives.
TEST(ZInputText, FilesParseAsTheirDecodedText)
{
    ztest::TempFolder tmp;
    const std::string body = "<R a=\"\xC3\xA9 &amp; x\">t\xE2\x82\xAC<C b=\"2\"/></R>";
    const std::string utf16 = std::string("\xFF\xFE<\0R\0/\0>\0", 10);
    const std::string cases[] = {
        body,
        "\xEF\xBB\xBF" + body,                     // UTF-8 mark
        utf16,                                      // UTF-16 mark
        "<R a=\"\xC3\x28\"/>",                       // malformed sequence
        std::string("<R a=\"x\0y\"/>", 11),          // NUL
        "\xEF\xBB\xBF<R a=\"\xED\xA0\x80\"/>",        // mark and a surrogate
        "<R><C></R>",                                // not well formed
    };
    int n = 0;
    for (const auto& bytes : cases)
    {
        const auto f = tmp.file("f" + juce::String(n++) + ".xml");
        ASSERT_TRUE(f.replaceWithData(bytes.data(), bytes.size()));
        juce::String fileError, textError;
        auto fromFile = ZInputText::ZparseXMLFile(f, &fileError);
        auto fromText = ZInputText::ZparseXMLBytes(bytes.data(), bytes.size(), &textError);
        ASSERT_EQ(fromFile == nullptr, fromText == nullptr) << n;
        EXPECT_EQ(fileError, textError) << n;
        if (fromFile != nullptr)
            EXPECT_EQ(fromFile->toString(), fromText->toString()) << n;
    }
}

// Large files are parsed in memory given back as the parse passes it: the same
// tree or error as the bytes parsed whole.
TEST(ZInputText, LargeFilesParseAsTheirBytes)
{
    ztest::TempFolder tmp;
    // Two long values put the points where memory goes back inside the document, the root's
    // opening tag long behind them when it closes.
    const std::string longValue((size_t) 9 << 19, 'v');
    std::string body = "<R>";
    for (int part = 0; part < 2; ++part)
    {
        body += "<L a=\"" + longValue + "\"/><!-- c --><![CDATA[x<y]]>";
        for (int i = 0; i < 2000; ++i)
            body += "<C n=\"" + std::to_string(i) + "\" t=\"\xC3\xA9\">t" + std::to_string(i % 7) + "</C>";
    }
    ASSERT_GE(body.size(), (size_t) 8 << 20);
    const std::string cases[] = {
        "\xEF\xBB\xBF" + body + "</R>", // with a UTF-8 mark
        body + "<C></R>",                // not well formed at the end
    };
    int n = 0;
    for (const auto& bytes : cases)
    {
        const auto f = tmp.file("large" + juce::String(n++) + ".xml");
        ASSERT_TRUE(f.replaceWithData(bytes.data(), bytes.size()));
        juce::String fileError, bytesError;
        auto fromFile = ZInputText::ZparseXMLFile(f, &fileError);
        auto fromBytes = ZInputText::ZparseXMLBytes(bytes.data(), bytes.size(), &bytesError);
        ASSERT_EQ(fromFile == nullptr, fromBytes == nullptr) << n;
        EXPECT_EQ(fileError, bytesError) << n;
        if (fromFile != nullptr)
        {
            EXPECT_TRUE(fromFile->isEquivalentTo(fromBytes.get(), false)) << n;
        }
    }
    EXPECT_EQ(ZInputText::ZparseXMLFile(tmp.file("large0.xml"), nullptr, 1024), nullptr) << "over the cap";
}

TEST(ZInputText, ReadsJSONNumbersTooLongForTheIntegerReader)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"[1111111111111111111]", 1111111111111111111.0},
        {"[-123456789012345678901234]", -123456789012345678901234.0},
        {"[99999999999999999999.5e2]", 99999999999999999999.5e2},
        {"[1e0000000000000000002]", 100.0},
        {"[42]", 42.0},
        {"[1.25e-3]", 1.25e-3},
    };
    for (const auto& c : cases)
    {
        juce::var parsed;
        ASSERT_TRUE(ZInputText::ZparseJSON(c.text, parsed).wasOk()) << c.text;
        EXPECT_DOUBLE_EQ((double) parsed[0], c.expected) << c.text;
    }
    juce::var huge;
    ASSERT_TRUE(ZInputText::ZparseJSON("[1e99999999999]", huge).wasOk());
    EXPECT_TRUE(std::isinf((double) huge[0]));

    // Digits inside strings stay as written; other values keep their kinds.
    juce::var object;
    ASSERT_TRUE(ZInputText::ZparseJSON(R"({"id": "12345678901234567890123", "n": 7, "ok": true})", object).wasOk());
    EXPECT_EQ(object["id"].toString(), "12345678901234567890123");
    EXPECT_TRUE(object["n"].isInt() || object["n"].isInt64());
    EXPECT_TRUE((bool) object["ok"]);
}

// A number run on into letters or a second exponent is refused before JUCE's reader, which
// would take the digits after the second 'E' as an exponent of any length.
TEST(ZInputText, RefusesJSONNumberRunOnIntoOtherCharacters)
{
    juce::var parsed;
    for (const char* text : {"[00E880008E80000000000]", "[1e5E80000000000]", "[12abc]", "[1.5.5]", "[7x]"})
        EXPECT_TRUE(ZInputText::ZparseJSON(text, parsed).failed()) << text;
    EXPECT_TRUE(ZInputText::ZparseJSON("[1e5, 2]", parsed).wasOk());
}

TEST(ZInputText, RefusesJSONNestedTooDeeply)
{
    juce::var parsed;
    const juce::String deep = juce::String::repeatedString("[", 100000) + juce::String::repeatedString("]", 100000);
    EXPECT_TRUE(ZInputText::ZparseJSON(deep, parsed).failed());
    const juce::String fine = juce::String::repeatedString("[", 50) + juce::String::repeatedString("]", 50);
    EXPECT_TRUE(ZInputText::ZparseJSON(fine, parsed).wasOk());
    EXPECT_TRUE(ZInputText::ZparseJSON("{\"a\": [1, 2", parsed).failed());
}

TEST(ZInputText, RefusesJSONMinusSignWithoutDigits)
{
    // A minus before anything but a digit would otherwise be read as a digit of its own.
    for (const char* text : {"[-[000430646668852801]]", "[-]", "[-x1]", "{\"a\": -}", "[1, -"})
    {
        juce::var parsed;
        EXPECT_TRUE(ZInputText::ZparseJSON(text, parsed).failed()) << text;
    }
    juce::var parsed;
    ASSERT_TRUE(ZInputText::ZparseJSON("[- 5, -6, \"-x\", 1e-2]", parsed).wasOk());
    EXPECT_EQ((int) parsed[0], -5);
    EXPECT_EQ((int) parsed[1], -6);
    EXPECT_EQ(parsed[2].toString(), "-x");
    EXPECT_DOUBLE_EQ((double) parsed[3], 0.01);
}

TEST(ZInputText, ReadsJSONAsTheFrameworksOwnReaderDoes)
{
    const char* const same[] = {
        R"({"a": 1, "b": [true, false, null], "c": {"d": "e"}})",
        R"({"a": 1, "b": 2, "a": 3})", // a repeated name keeps its first place and takes the last value
        R"({"a": {"x": 1}, "a": [2], "b": {}})",
        R"({"a": 1, "a": 1.0, "b": "2", "b": 2, "c": 2, "c": "2.5"})", // the last value, of its own kind
        R"([2147483647, 2147483648, -2147483648, -2147483649, 123456789012345678, 0, -0, 007])",
        R"([1.5, -2.25e3, 1E2, 1e+2, 3., 0.000001, -0.0])",
        R"(['single', "d\"q", "\a\b\f\n\r\t\/\\\'", "\u00e9\u20ac\ud83d\ude00", "\x\q", "tab	raw"])",
        R"([1,2,],)", // the framework's leniences: a last comma, text after the document
        R"({"a":1,})",
        "  \n\t[ 1 , { \"k\" :\n\"v\" } ]  ",
        R"({"é": "ü"})",
        R"([])",
        R"({})",
        "",
        R"({"a" 1})",
        R"({a: 1})",
        R"([1 2])",
        R"(["unterminated)",
        R"(["\u12G4"])",
        R"([tru])",
        R"([nul, 1])",
        R"({"a": [1, 2})",
        R"(5)",
        R"("text")",
        R"([.5])",
        R"([+1])",
        // Characters past 0x7f: whitespace of other scripts between entries, an escape of one, four-byte ones.
        "[\xC2\xA0 1,\xE3\x80\x80{\"k\xF0\x9F\x98\x80\":\xE2\x80\xA8\"\\\xC3\xA9\xE2\x82\xAC\"}]",
        "[1, \xC3\xA9]",
        "{\"\xC3\xA9\": \xE2\x82\xAC}",
        // Bytes that are no UTF-8: read as the framework decodes them.
        ("[\"a\x80"
         "b\", \"\xED\xA0\x80\", \"\xC3\"]"),
    };
    for (const char* text : same)
    {
        // Sized, as a door makes its text from received bytes: the framework copies them as they are
        // (its unsized form miscounts bytes that are no UTF-8).
        const juce::String input = juce::String::fromUTF8(text, (int) std::strlen(text));
        juce::var ours, theirs;
        const auto ourResult = ZInputText::ZparseJSON(input, ours);
        const auto theirResult = juce::JSON::parse(input, theirs);
        EXPECT_EQ(ourResult.wasOk(), theirResult.wasOk()) << text << " " << ourResult.getErrorMessage();
        EXPECT_EQ(juce::JSON::toString(ours, true), juce::JSON::toString(theirs, true)) << text;
    }
    // Any one value, as the framework's reader of a value reads it.
    for (const char* text : {"5", "-7.5", "\"s\"", "true", "null", "[1, {\"a\": 2}]", "12345678901", " 1 x"})
    {
        juce::var ours;
        ASSERT_TRUE(ZInputText::ZparseJSONValue(text, ours).wasOk()) << text;
        EXPECT_EQ(juce::JSON::toString(ours, true), juce::JSON::toString(juce::JSON::fromString(text), true)) << text;
    }
    juce::var none;
    // A fault's column counts characters, not bytes.
    EXPECT_TRUE(ZInputText::ZparseJSON(juce::String::fromUTF8("[\"\xC3\xA9\xE2\x82\xAC\",\n \xC3\xA9 x]"), none)
                    .getErrorMessage()
                    .startsWith("2:2:"));
    EXPECT_TRUE(ZInputText::ZparseJSON(R"({"": 1})", none).failed()); // no name to pool
    EXPECT_TRUE(ZInputText::ZparseJSONValue("x", none).failed());
    EXPECT_TRUE(ZInputText::ZparseJSONValue("", none).failed());
}

TEST(ZInputText, RefusesJSONNestedPastTheLimitOfEitherKind)
{
    for (const char* open : {"[", "{\"a\":"})
    {
        const juce::String close = open[0] == '[' ? "]" : "}";
        const int limit = ZInputText::C_maxXMLDepth;
        juce::var parsed;
        EXPECT_TRUE(ZInputText::ZparseJSON(juce::String::repeatedString(open, limit) + "1" +
                                               juce::String::repeatedString(close, limit),
                                           parsed)
                        .wasOk())
            << open;
        EXPECT_TRUE(ZInputText::ZparseJSON(juce::String::repeatedString(open, limit + 1) + "1" +
                                               juce::String::repeatedString(close, limit + 1),
                                           parsed)
                        .failed())
            << open;
        EXPECT_TRUE(ZInputText::ZparseJSON(juce::String::repeatedString(open, 60000), parsed).failed()) << open;
        EXPECT_TRUE(ZInputText::ZparseJSONValue(juce::String::repeatedString(open, 60000), parsed).failed()) << open;
    }
}

TEST(ZInputText, ReadsAJSONObjectOfManyMembersInOrderWithRepeatedNamesInTheirFirstPlace)
{
    constexpr int count = 200000;
    juce::MemoryOutputStream text;
    text << "{";
    for (int i = 0; i < count; ++i)
        text << (i > 0 ? "," : "") << "\"k" << (count - i) << "\":" << i;
    // Each tenth name again, with a new value.
    for (int i = 0; i < count; i += 10)
        text << ",\"k" << (count - i) << "\":\"again " << i << "\"";
    text << "}";
    juce::var parsed;
    ASSERT_TRUE(ZInputText::ZparseJSON(text.toString(), parsed).wasOk());
    auto* object = parsed.getDynamicObject();
    ASSERT_NE(object, nullptr);
    const auto& properties = object->getProperties();
    ASSERT_EQ(properties.size(), count);
    for (int i = 0; i < count; ++i)
    {
        ASSERT_EQ(properties.getName(i).toString(), "k" + juce::String(count - i));
        const juce::var expected = i % 10 == 0 ? juce::var("again " + juce::String(i)) : juce::var(i);
        ASSERT_EQ(properties.getValueAt(i), expected) << i;
    }
    EXPECT_EQ(object->getProperty("k1"), juce::var(count - 1));
    EXPECT_EQ(properties.indexOf("k" + juce::String(count)), 0);
}

// Names that share long prefixes (ending before, on and after each eight bytes), non-ASCII names,
// names written as escapes of others, in random order, repeated within an object and across many
// small objects: read as the framework's own reader reads them.
TEST(ZInputText, ReadsJSONNamesOfEveryShapeAsTheFrameworksOwnReaderDoes)
{
    juce::Random random(95);
    const char* const tails[] = {"a", "b", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "z"};
    const auto makeName = [&random, &tails]
    {
        const int lengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 40};
        std::string name(lengths[random.nextInt(9)], 'p');
        for (int n = random.nextInt(4); n > 0; --n)
            name += tails[random.nextInt(6)];
        return name.empty() ? std::string("q") : name;
    };
    // An escape of each byte below 0x80, so that the same name comes both ways.
    const auto escaped = [](const std::string& name)
    {
        std::string out;
        char unit[8];
        for (const char c : name)
        {
            if ((unsigned char) c < 0x80)
                std::snprintf(unit, sizeof unit, "\\u%04x", (unsigned) c);
            else
                unit[0] = c, unit[1] = 0;
            out += unit;
        }
        return out;
    };
    std::vector<std::string> texts;
    for (int objects : {1, 300})
    {
        std::string text = "[";
        for (int o = 0; o < objects; ++o)
        {
            text += o > 0 ? ",{" : "{";
            for (int m = 0; m < 3000 / objects; ++m)
            {
                const auto name = makeName();
                text += (m > 0 ? ",\"" : "\"") + (random.nextBool() ? escaped(name) : name) +
                        "\":" + std::to_string(random.nextInt(1000));
            }
            text += "}";
        }
        texts.push_back(text + "]");
    }
    for (const auto& text : texts)
    {
        juce::var ours, theirs;
        ASSERT_TRUE(ZInputText::ZparseJSON(juce::String::fromUTF8(text.data(), (int) text.size()), ours).wasOk());
        ASSERT_TRUE(juce::JSON::parse(juce::String::fromUTF8(text.data(), (int) text.size()), theirs).wasOk());
        EXPECT_EQ(juce::JSON::toString(ours, true), juce::JSON::toString(theirs, true));
        // Each member is found by its name.
        for (const auto& object : *ours.getArray())
            for (const auto& member : object.getDynamicObject()->getProperties())
                ASSERT_EQ(object.getProperty(juce::Identifier(member.name.toString()), {}), member.value);
    }
}

// A document's names merged into the framework's pool all at once: each is the one pooled string of
// its name, for names the pool held before (kept by identifiers made earlier), names new to it and
// names pooled afterwards between them; a small document beside the grown pool goes name by name.
TEST(ZInputText, JSONNamesAreTheFrameworksOwnIdentifiersWhateverThePoolHeld)
{
    std::vector<juce::Identifier> before;
    for (int i = 0; i < 20000; i += 7)
        before.emplace_back("n" + juce::String(i) + "b");
    const juce::Identifier heldInText("n701");
    const auto document = [](int first, int count)
    {
        juce::MemoryOutputStream text;
        text << "{";
        for (int i = first; i < first + count; ++i)
            text << (i > first ? "," : "") << "\"n" << i << (i % 7 == 0 ? "b" : "") << "\":" << i;
        return text.toString() + "}";
    };
    for (const auto& [first, count] : {std::pair{0, 20000}, std::pair{19990, 30}})
    {
        juce::var parsed;
        ASSERT_TRUE(ZInputText::ZparseJSON(document(first, count), parsed).wasOk());
        const auto& properties = parsed.getDynamicObject()->getProperties();
        ASSERT_EQ(properties.size(), count);
        for (int i = 0; i < count; ++i)
        {
            const auto name = properties.getName(i);
            ASSERT_EQ(name.getCharPointer(), juce::Identifier(name.toString()).getCharPointer()) << name.toString();
        }
    }
    for (const auto& identifier : before)
        ASSERT_EQ(identifier.getCharPointer(), juce::Identifier(identifier.toString()).getCharPointer());
    EXPECT_EQ(heldInText.getCharPointer(), juce::Identifier("n701").getCharPointer());
    const juce::Identifier between("n7000a"), again("n7000a");
    EXPECT_EQ(between.getCharPointer(), again.getCharPointer());
    EXPECT_NE(between.getCharPointer(), juce::Identifier("n7000").getCharPointer());
}
