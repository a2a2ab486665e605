/*
 * Checks how XML attributes are written and read back by ZXMLAttributes. The writing tests send
 * one attribute at a time to a memory stream and compare the whole text, leading blank and quotes
 * included, with literals or with what juce::String gives for the same number. The reading tests
 * parse small documents through ZInputText and ask for attributes by name, through an element or a
 * cursor. Round trips join the two sides, and one test hands the output to Python's XML parser, so
 * that writer and reader cannot agree on a shared mistake.
 */
#include <gtest/gtest.h>

#include "ZTestSupport.h"
#include "core/ZInputText.h"
#include "core/ZOutputBuffer.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXmlElementAccess.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace
{
// Gives the writer a fresh stream and returns what it put there. A writer that returns false is
// recorded as a failure, but the text so far is still returned, so the caller's comparison shows
// it too.
juce::String written(const std::function<bool(juce::OutputStream*)>& write)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(write(&stream));
    return stream.toUTF8();
}

// The name is fixed to A, so expected texts begin with a blank, A, an equals sign and a quote; the
// blank comes from Zwrite itself.
juce::String writtenText(const juce::String& value)
{
    return written([&](juce::OutputStream* s) { return ZXMLAttributes::Zwrite(s, "A", value); });
}

// Builds a text from code points, for control characters, lone surrogates and noncharacters that
// are awkward or not allowed in a string literal.
juce::String chars(std::initializer_list<juce::juce_wchar> codes)
{
    juce::String text;
    for (auto c : codes)
        text += juce::String::charToString(c);
    return text;
}

std::unique_ptr<juce::XmlElement> parse(const juce::String& xml)
{
    return ZInputText::ZparseXMLText(xml);
}

// Counts writes, so a filtering stream can rely on one write per attribute.
struct CountingStream : juce::MemoryOutputStream
{
    // Counts calls, not bytes, then passes them on to the memory stream so the text can still be
    // compared afterwards.
    bool write(const void* data, size_t size) override
    {
        ++writes;
        return juce::MemoryOutputStream::write(data, size);
    }
    int writes = 0;
};
} // namespace

TEST(ZXMLAttributes, EscapesEveryCharacterThatCannotStandInAnAttribute)
{
    const juce::String fffd = chars({0xFFFD});
    const struct
    {
        // Text that already looks like an entity is escaped again: &amp; becomes &amp;amp; and so
        // reads back as the same five characters. Tab, line feed and return are written as numeric
        // references, because an XML parser turns raw ones in an attribute into blanks. Other
        // control characters have no valid reference in XML 1.0, so U+FFFD takes their place.
        juce::String value;
        juce::String expected;
    } cases[] = {
        {"", " A=\"\""},
        {"Plain text 123", " A=\"Plain text 123\""},
        {"a&b", " A=\"a&amp;b\""},
        {"\"q\" 'a'", " A=\"&quot;q&quot; &apos;a&apos;\""},
        {"<x>", " A=\"&lt;x&gt;\""},
        {"&amp;", " A=\"&amp;amp;\""},
        {"a\tb\nc\rd", " A=\"a&#9;b&#10;c&#13;d\""},
        {chars({1, 'x', 0x1F, 0x0B}), " A=\"" + fffd + "x" + fffd + fffd + "\""},
        {chars({0xFFFE, 0xFFFF, 0xFFFD}), " A=\"" + fffd + fffd + fffd + "\""},
        {chars({0xD800}) + "x" + chars({0xDFFF}), " A=\"" + fffd + "x" + fffd + "\""},
        // Allowed outside the ASCII range: kept as they are.
        {chars({0x7F, 0x85, 0xE9, 0xD7FF, 0xE000, 0xFFFC, 0x1F600}),
         " A=\"" + chars({0x7F, 0x85, 0xE9, 0xD7FF, 0xE000, 0xFFFC, 0x1F600}) + "\""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(writtenText(c.value), c.expected) << c.value.toStdString();
        // Zescape returns only the inside of the value; with name and quotes put round it, it must
        // equal what the writer gives.
        EXPECT_EQ(" A=\"" + ZXMLAttributes::Zescape(c.value) + "\"", c.expected);
    }

    // Longer than the writer's own buffer: the same rules, still one write.
    const juce::String longValue = juce::String::repeatedString("<a\n", 400);
    CountingStream stream;
    ASSERT_TRUE(ZXMLAttributes::Zwrite(&stream, juce::String("LUA_SCRIPT"), longValue));
    // The 1200 characters of the value grow to 4000 when escaped, since each group of three
    // becomes ten; with blank, name, equals sign and quotes that is 4014, all in a single call.
    EXPECT_EQ(stream.writes, 1);
    EXPECT_EQ(stream.toUTF8(), " LUA_SCRIPT=\"" + juce::String::repeatedString("&lt;a&#10;", 400) + "\"");
}

// A character to escape at each place of texts of every short length is found, through a
// buffer as through any other stream; a text with none is copied as it is.
TEST(ZXMLAttributes, AnEscapedCharacterIsFoundWhereverItLies)
{
    // A place of -1 means a text with nothing to escape. For size 3 and place 1 the value is a<c
    // and the expected text a&lt;c. The letters run no further than t, so the < is the only
    // character that needs escaping.
    for (int size = 1; size <= 20; ++size)
        for (int at = -1; at < size; ++at)
        {
            juce::String value, expected;
            for (int i = 0; i < size; ++i)
            {
                value += i == at ? "<" : juce::String::charToString((juce::juce_wchar) ('a' + i));
                expected += i == at ? "&lt;" : juce::String::charToString((juce::juce_wchar) ('a' + i));
            }
            expected = " A=\"" + expected + "\"";
            EXPECT_EQ(writtenText(value), expected);
            // Declared outside the block so that it outlives the buffer in front of it; it is read
            // only after the buffer has been finished and destroyed.
            juce::MemoryOutputStream out;
            {
                ZOutputBuffer buffer(out);
                const bool put = ZXMLAttributes::ZputText(buffer, "A", value);
                EXPECT_EQ(put, at < 0) << "put in place only without escaping";
                // A refused put must leave the position at 0. Zwrite then writes the whole
                // attribute to the same buffer, and any bytes left behind would stand in front of
                // it.
                EXPECT_EQ(buffer.getPosition() > 0, put);
                if (!put)
                    EXPECT_TRUE(ZXMLAttributes::Zwrite(&buffer, "A", value));
                EXPECT_TRUE(buffer.Zfinish());
            }
            EXPECT_EQ(out.toString(), expected);
        }
}

TEST(ZXMLAttributes, NumbersAndFlagsAreWrittenAsTheFrameworkFormatsThem)
{
    // A generic lambda, so the type of the argument picks the Zwrite overload. That is why the
    // calls below cast to the narrow types.
    auto one = [](auto value)
    { return written([&](juce::OutputStream* s) { return ZXMLAttributes::Zwrite(s, "N", value); }); };
    EXPECT_EQ(one(0), " N=\"0\"");
    EXPECT_EQ(one(INT_MIN), " N=\"" + juce::String(INT_MIN) + "\"");
    EXPECT_EQ(one(UINT_MAX), " N=\"" + juce::String(UINT_MAX) + "\"");
    EXPECT_EQ(one(std::numeric_limits<juce::int64>::min()), " N=\"-9223372036854775808\"");
    EXPECT_EQ(one(std::numeric_limits<juce::uint64>::max()), " N=\"18446744073709551615\"");
    // A byte is written as a number, not as the character with that code.
    EXPECT_EQ(one((unsigned char) 255), " N=\"255\"");
    EXPECT_EQ(one((short) -5), " N=\"-5\"");
    for (double d : {0.0, -0.0, 1.0, 0.5, -1.25, 1.0 / 3.0, 123456.0, 1234567.0, 1e-7, 1e300, -2.5e-300, 999999.5,
                     9999995.0, 100000.0, 1e-4, 1e-5, 0.000123456789, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 42.0, -42.0, 999999.0, -999999.0, 1000000.0,
                     -1000000.0, -999999.5, 1e6 - 1e-9})
        EXPECT_EQ(one(d), " N=\"" + juce::String(d) + "\"") << d;
    // A list: each value and a blank.
    const double list[] = {0.0366211, 0.0, 0.109863, -0.0, 1e300, 7.0, 1.0 / 3.0, 1e-7};
    // The blank follows each value, the last one too, so the list ends with a blank before the
    // closing quote.
    juce::String joined;
    for (double d : list)
        joined << juce::String(d) << " ";
    EXPECT_EQ(written([&](juce::OutputStream* s) { return ZXMLAttributes::ZwriteDoubles(s, "M", list, 8); }),
              " M=\"" + joined + "\"");
    // With a count of 0 the attribute is still written, with an empty value.
    EXPECT_EQ(written([&](juce::OutputStream* s) { return ZXMLAttributes::ZwriteDoubles(s, "M", list, 0); }),
              " M=\"\"");

    EXPECT_EQ(written([](juce::OutputStream* s) { return ZXMLAttributes::ZwriteFlag(s, "F", true); }), " F=\"TRUE\"");
    EXPECT_EQ(written([](juce::OutputStream* s) { return ZXMLAttributes::ZwriteFlag(s, "F", false); }), " F=\"FALSE\"");
    // A null stream is reported as false rather than written to, for text and for numbers alike.
    EXPECT_FALSE(ZXMLAttributes::Zwrite(nullptr, "A", juce::String("x")));
    EXPECT_FALSE(ZXMLAttributes::Zwrite(nullptr, "A", 1));
}

// Many more distinct values than the formatter keeps texts of, each written twice in another
// order: a value never takes another's text.
TEST(ZXMLAttributes, RepeatedDoublesKeepTheirOwnTexts)
{
    // These five and the 600 below make 605 distinct values. The sevenths alternate in sign: 1
    // gives about 0.142857, 2 about -0.285714.
    std::vector<double> values{-0.0, 0.0366211, 0.109863, 0.0488281, 0.4};
    for (int i = 1; i <= 600; ++i)
        values.push_back((i % 2 == 0 ? -1.0 : 1.0) * i / 7.0);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < values.size(); ++i)
        {
            // The second pass runs backwards, so the values written last come round again first,
            // and the earliest only after hundreds of others.
            const double d = pass == 0 ? values[i] : values[values.size() - 1 - i];
            const juce::String text = written([&](juce::OutputStream* s) { return ZXMLAttributes::Zwrite(s, "N", d); });
            ASSERT_EQ(text, " N=\"" + juce::String(d) + "\"") << d;
        }
}

TEST(ZXMLAttributes, WrittenTextsReadBackThroughOurParser)
{
    const juce::String values[] = {
        "",
        "plain",
        "a & b < c > d \"e\" 'f'",
        "line one\nline two\r\n\ttabbed",
        "  spaces  ",
        chars({0xE9, 0x4E2D, 0x1F600}),
        "-- Lua\nlocal x = \"<tag>\"\nreturn x & 1",
    };
    for (const auto& value : values)
    {
        // Zwrite brings its own leading blank, so the tag is opened without one and closed
        // straight after the value.
        juce::MemoryOutputStream stream;
        stream << "<E";
        ASSERT_TRUE(ZXMLAttributes::Zwrite(&stream, "V", value));
        stream << "/>";
        const auto element = parse(stream.toUTF8());
        ASSERT_NE(element, nullptr) << stream.toUTF8();
        EXPECT_EQ(ZXMLAttributes::ZreadText(*element, "V"), value);
    }
    // Forbidden characters come back as the replacement character.
    juce::MemoryOutputStream stream;
    stream << "<E";
    // This round trip loses information by design: 2 and 0xFFFF both come back as U+FFFD, and the
    // original codes cannot be recovered.
    ASSERT_TRUE(ZXMLAttributes::Zwrite(&stream, "V", chars({'a', 2, 0xFFFF})));
    stream << "/>";
    EXPECT_EQ(ZXMLAttributes::ZreadText(*parse(stream.toUTF8()), "V"), chars({'a', 0xFFFD, 0xFFFD}));
}

TEST(ZXMLAttributes, ForbiddenCharactersInOldFilesReadAsTheyWouldBeWritten)
{
    // Raw or referenced, a character XML cannot hold reads as U+FFFD, so a file read and saved
    // again reads back the same; tab, line feed and return keep their meaning.
    const auto element =
        parse(juce::String("<E A=\"x&#1;y\" B=\"p") + chars({1}) + "q\" C=\"l&#10;m\" D=\"" +
              chars({0xFFFF, 'r', 0xFFFE}) + "&#xFFFE;\" F=\"s" + chars({0x1F}) + "&amp;\">t" + chars({2}) + "u</E>");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(ZXMLAttributes::ZreadText(*element, "A"), chars({'x', 0xFFFD, 'y'}));
    EXPECT_EQ(ZXMLAttributes::ZreadText(*element, "B"), chars({'p', 0xFFFD, 'q'}));
    EXPECT_EQ(ZXMLAttributes::ZreadText(*element, "C"), "l\nm");
    // Two raw noncharacters round the r and one given as a reference: three replacements, none of
    // them dropped or merged.
    EXPECT_EQ(ZXMLAttributes::ZreadText(*element, "D"), chars({0xFFFD, 'r', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(ZXMLAttributes::ZreadText(*element, "F"), chars({'s', 0xFFFD, '&'}));
    // The same replacement holds for text between tags, not just for attribute values.
    EXPECT_EQ(element->getAllSubText(), chars({'t', 0xFFFD, 'u'}));
}

TEST(ZXMLAttributes, OutputIsAcceptedByAConformingParser)
{
    const juce::File python("/usr/bin/python3");
    if (!python.existsAsFile())
        GTEST_SKIP() << "no python3";
    ztest::TempFolder folder;
    const juce::File file = folder.file("attrs.xml");
    {
        // The block closes the file before Python opens it, so nothing is still held in the
        // stream's buffer.
        juce::FileOutputStream stream(file);
        stream << "<E";
        ZXMLAttributes::Zwrite(&stream, "A", chars({'a', 1, '\n', '\t', '\r', '&', '<', 0xFFFE, 0xD800, 0xE9}));
        stream << "/>";
    }
    // The doubled backslashes leave the escapes for Python to interpret, which keeps the script
    // plain ASCII. It exits with 0 when the value matches and 3 when it differs; an XML error ends
    // it with Python's own non-zero code and a traceback.
    const juce::String script = "import sys, xml.etree.ElementTree as E\n"
                                "v = E.parse(sys.argv[1]).getroot().get('A')\n"
                                "sys.exit(0 if v == 'a\\ufffd\\n\\t\\r&<\\ufffd\\ufffd\\u00e9' else 3)\n";
    const juce::File scriptFile = folder.file("check.py");
    scriptFile.replaceWithText(script);
    juce::ChildProcess child;
    ASSERT_TRUE(
        child.start(juce::StringArray{python.getFullPathName(), scriptFile.getFullPathName(), file.getFullPathName()}));
    // Reads until the child closes its output, so the child cannot block on a full pipe, and a
    // traceback is at hand for the failure message.
    const auto output = child.readAllProcessOutput();
    EXPECT_EQ(child.getExitCode(), 0u) << output;
}

TEST(ZXMLAttributes, IntegersReadAsAtoiWithTheChosenRangeRule)
{
    // Leading white space and one sign are accepted, and reading stops at the first character that
    // is not a digit. Without a digit directly after the sign the result is 0, as for "- 5".
    // Values beyond 64 bits stop at the nearest limit.
    const struct
    {
        const char* text;
        juce::int64 expected;
    } decimals[] = {
        {"42", 42},
        {"  -17xyz", -17},
        {"+8", 8},
        {"\t\n 5", 5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"007", 7},
        {"9223372036854775807", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN},
        {"99999999999999999999999", LLONG_MAX},
        {"-99999999999999999999999", LLONG_MIN},
    };
    for (const auto& d : decimals)
        EXPECT_EQ(ZXMLAttributes::ZdecimalAs<juce::int64>(d.text), d.expected) << d.text;

    // 32-bit limits and unsigned types.
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<int>("3000000000"), INT_MAX);
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<int>("-3000000000"), INT_MIN);
    // The second argument is the fallback. Refuse returns it for a number out of range, where the
    // default rule gives the nearest limit, as in the two checks before.
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<int>("3000000000", 7, ZRangeRule::Refuse), 7);
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<juce::uint8>("300"), 255);
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<juce::uint8>("-1"), 0);
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<juce::uint8>("-1", 9, ZRangeRule::Refuse), 9);
    // Minus zero is simply 0, which an unsigned type can hold, so Refuse does not reject it for
    // its sign.
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<juce::uint8>("-0", 9, ZRangeRule::Refuse), 0);
    // This value lies above the signed 64-bit maximum, so reading through a signed 64-bit number
    // would cut it short.
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<juce::uint64>("18446744073709551615"), ULLONG_MAX);
    // The two numbers after the fallback are the lowest and highest value allowed. Both ends
    // belong to the range: -5 with a low end of -5 is accepted even under Refuse.
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<int>("12", 0, -5, 10, ZRangeRule::Saturate), 10);
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<int>("-12", 0, -5, 10, ZRangeRule::Saturate), -5);
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<int>("-12", 3, -5, 10, ZRangeRule::Refuse), 3);
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<int>("-5", 3, -5, 10, ZRangeRule::Refuse), -5);
    EXPECT_EQ(ZXMLAttributes::ZdecimalAs<short>("-32769"), -32768);

    // As the C library reads the texts that fit.
    for (const char* text : {" 12", "-0", "+77abc", "x", "2147483647", "-2147483648"})
        EXPECT_EQ(ZXMLAttributes::ZdecimalAs<int>(text), std::atoi(text)) << text;
}

// An attribute that is present but empty counts as present: it reads as 0 or as an empty text, not
// as the fallback. The fallback also stands in for a number that Refuse rejects, such as 12 in the
// range 0 to 9.
TEST(ZXMLAttributes, ElementReadersGiveTheFallbackOnlyWhenTheAttributeIsMissing)
{
    const auto element = parse("<E N=\"12\" E=\"\" F=\"TRUE\" G=\"true\" D=\"2.5\" X=\"nan\" T=\"text\"/>");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(ZXMLAttributes::ZreadInteger<int>(*element, "N", 3), 12);
    EXPECT_EQ(ZXMLAttributes::ZreadInteger<int>(*element, "E", 3), 0);
    EXPECT_EQ(ZXMLAttributes::ZreadInteger<int>(*element, "missing", 3), 3);
    EXPECT_EQ(ZXMLAttributes::ZreadInteger<int>(*element, "N", 3, 0, 9, ZRangeRule::Refuse), 3);
    EXPECT_EQ(ZXMLAttributes::ZreadInteger<int>(*element, juce::String("n"), 3), 3); // exact names
    EXPECT_TRUE(ZXMLAttributes::ZreadFlag(*element, "F"));
    // Only the exact text TRUE is true. Lower-case true is present, so it reads as false although
    // the fallback is true.
    EXPECT_FALSE(ZXMLAttributes::ZreadFlag(*element, "G", true));
    EXPECT_TRUE(ZXMLAttributes::ZreadFlag(*element, "missing", true));
    EXPECT_DOUBLE_EQ(ZXMLAttributes::ZreadDouble(*element, "D", 1.0), 2.5);
    // Without a rule given, 2.5 is brought to the upper end, 2.0; with Refuse the next check gets
    // the fallback 1.0.
    EXPECT_DOUBLE_EQ(ZXMLAttributes::ZreadDouble(*element, "D", 1.0, 0.0, 2.0), 2.0);
    EXPECT_DOUBLE_EQ(ZXMLAttributes::ZreadDouble(*element, "D", 1.0, 0.0, 2.0, ZRangeRule::Refuse), 1.0);
    EXPECT_DOUBLE_EQ(ZXMLAttributes::ZreadDouble(*element, "missing", 1.5), 1.5);
    EXPECT_EQ(ZXMLAttributes::ZreadText(*element, "T", "f"), "text");
    EXPECT_EQ(ZXMLAttributes::ZreadText(*element, "E", "f"), "");
    EXPECT_EQ(ZXMLAttributes::ZreadText(*element, "missing", "f"), "f");
}

// Look-ups through a cursor give what a search from the first attribute gives, in any order:
// names that are prefixes of others, missing names, an element with a repeated name, cursors for
// two elements used in turn, and an element read plainly while a cursor over it lives.
TEST(ZXMLAttributes, ACursorFindsWhatAPlainSearchFinds)
{
    const auto element = parse("<E A=\"1\" AB=\"2\" B=\"\" C=\"3\" D=\"4\"><K A=\"k\" Z=\"z\"/></E>");
    ASSERT_NE(element, nullptr);
    auto* child = element->getChildElement(0);
    ASSERT_NE(child, nullptr);
    // A repeated name, which our parser drops and the framework's setter replaces.
    juce::XmlElement repeated("R");
    repeated.setAttribute("X", "first");
    repeated.setAttribute("Y", "y");
    juce::XmlElement copy("R");
    copy.setAttribute("X", "second");
    // Takes the node out of the copy's list before adding it to the other, so it has one owner.
    // The element then holds X=first, Y=y, X=second, which setAttribute could not produce because
    // it would replace the first X.
    ZXmlElementAccess::Zattributes(repeated).append(ZXmlElementAccess::Zattributes(copy).removeNext());

    // The order jumps forwards and backwards and asks for A, AB and C twice, so a cursor must also
    // find names that lie before its last match. Z exists only in the child.
    const char* names[] = {"C", "A", "AB", "missing", "D", "B", "A", "C", "Z", "AB"};
    std::vector<juce::String> plain, cursor, plainRepeated, cursorRepeated;
    const auto look = [](ZAttributeSource source, const char* name)
    {
        // The equals sign keeps an empty value apart from a missing one: "=" against "none".
        const juce::String* value = ZXMLAttributes::Zfind(source, name);
        return value != nullptr ? "=" + *value : juce::String("none");
    };
    for (const char* name : names)
    {
        plain.push_back(look(*element, name) + look(*child, name));
        plainRepeated.push_back(look(repeated, name) + look(repeated, "X"));
    }
    {
        ZAttributeCursor outer(*element);
        ZAttributeCursor inner(*child);
        ZAttributeCursor again(repeated);
        std::vector<juce::String> plainBeside;
        for (const char* name : names)
        {
            cursor.push_back(look(outer, name) + look(inner, name));
            // X is asked for after each name. A search that merely went on from the first X would
            // meet the second, but the first has to win each time.
            cursorRepeated.push_back(look(again, name) + look(again, "X"));
            // Plain searches run between the cursor look-ups, and must neither disturb the cursors
            // nor be disturbed by them.
            plainBeside.push_back(look(*element, name) + look(*child, name));
        }
        EXPECT_EQ(plainBeside, plain);
        EXPECT_EQ(ZXMLAttributes::ZreadText(outer, "AB", "f"), "2");
        EXPECT_EQ(ZXMLAttributes::ZreadInteger<int>(outer, "D", 9), 4);
        EXPECT_EQ(ZXMLAttributes::ZreadText(inner, "missing", "f"), "f");
    }
    EXPECT_EQ(cursor, plain);
    EXPECT_EQ(cursorRepeated, plainRepeated);
    // Fixed answers, so that plain and cursor searches cannot pass by being wrong in the same way.
    // Each entry joins two look-ups: for A, the repeated element has none and its X is first; for
    // AB, the parent has 2 and the child none; B is present but empty in the parent.
    EXPECT_EQ(plainRepeated[1], "none=first");
    EXPECT_EQ(plain[2], "=2none");
    EXPECT_EQ(plain[5], "=none");

    // The visit follows document order and includes the empty B.
    juce::StringArray seen;
    ZXMLAttributes::ZforEachAttribute(*element, [&](const juce::String& name, const juce::String& value)
                                      { seen.add(name + "=" + value); });
    EXPECT_EQ(seen.joinIntoString(" "), "A=1 AB=2 B= C=3 D=4");
}

// A long exponent used to overflow the framework's reader; it now reads as infinite and saturates.
TEST(ZXMLAttributes, DoubleWithLongExponentSaturates)
{
    const auto element = parse("<E BIG=\"1e9999999948\" SMALL=\"-1e9999999948\"/>");
    ASSERT_NE(element, nullptr);
    EXPECT_DOUBLE_EQ(ZXMLAttributes::ZreadDouble(*element, "BIG", 1.0, 0.0, 8.0), 8.0);
    // SMALL is a huge negative number, not one near zero, so it is brought to the lower end 0.0,
    // while BIG goes to 8.0. Under Refuse an infinite value gives the fallback.
    EXPECT_DOUBLE_EQ(ZXMLAttributes::ZreadDouble(*element, "SMALL", 1.0, 0.0, 8.0), 0.0);
    EXPECT_DOUBLE_EQ(ZXMLAttributes::ZreadDouble(*element, "BIG", 1.0, 0.0, 8.0, ZRangeRule::Refuse), 1.0);
}
