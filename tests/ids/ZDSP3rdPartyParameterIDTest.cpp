// Third-party command identifiers: element format, framing, checksums, replies, keys and copies.
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"

#include "core/ZUtility.h"

#include "ZParameterIDTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<int>;

// Widens each byte through juce::uint8, so 0xFE becomes 254 and not a negative number. As plain
// ints the bytes compare with brace lists and print as numbers when a check fails.
Bytes bytesOf(const juce::MemoryBlock& block)
{
    Bytes out;
    for (size_t i = 0; i < block.getSize(); ++i)
        out.push_back((int) static_cast<const juce::uint8*>(block.getData())[i]);
    return out;
}

// Keeps the low eight bits of each int; an empty list gives an empty block.
juce::MemoryBlock blockOf(const Bytes& bytes)
{
    juce::MemoryBlock block;
    for (int b : bytes)
    {
        const auto byte = (juce::uint8) b;
        block.append(&byte, 1);
    }
    return block;
}

// A failed write is recorded but does not stop the test, so the returned text may then be
// incomplete.
juce::String write(ZDSP3rdPartyParameterID& id)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(id.ZupdateDSPParamXML(&out));
    return out.toString();
}

// The result is never null, so callers may dereference it at once. If the text does not parse, the
// failure is recorded and a freshly constructed identifier comes back.
std::unique_ptr<ZDSP3rdPartyParameterID> read(const juce::String& text)
{
    auto element = zparamtest::parse(text);
    auto id = std::make_unique<ZDSP3rdPartyParameterID>();
    EXPECT_NE(element, nullptr);
    if (element != nullptr)
    {
        EXPECT_TRUE(id->ZloadDSPParamXML(element.get()));
    }
    return id;
}

// Framing and checksum fields set directly, then the derived bytes refreshed through a setter.
void frame(ZDSP3rdPartyParameterID& id, int stringFormat, int startType, int startByte, int endType,
           int checksumType = 0, int checksumStart = -1, int checksumLength = -1)
{
    bool changed = false;
    id.stringFormat = stringFormat;
    id.startByteCustom = (juce::uint8) startByte;
    id.checksumType = (Zorvan3rdPartyCheckSumType) checksumType;
    id.checksumStart = checksumStart;
    id.checksumLength = checksumLength;
    id.startByteType = (Zorvan3rdPartyStringStart) startType;
    id.endByteType = (Zorvan3rdPartyStringEnd) (endType == 0 ? 1 : 0); // so that the setter below refreshes
    // This call has to stay last, because the derived start and end bytes are built from the
    // fields assigned above. For end type 4 the caller must also set endByteCustom before calling
    // this helper.
    id.ZsetEndByteType((Zorvan3rdPartyStringEnd) endType, changed);
}

// Hands back the block even when the conversion fails. A text that does not convert leaves it
// empty, while a failed checksum leaves the framed body in it, which the checksum table checks.
bool convert(ZDSP3rdPartyParameterID& id, const juce::String& text, Bytes& out)
{
    juce::MemoryBlock block;
    juce::StringArray tokens;
    const bool ok = id.zconvertStringToBinary(text, block, tokens, false);
    out = bytesOf(block);
    return ok;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Element

TEST(ZDSP3rdPartyParameterID, NewIdentifierWritesItsDefaultAttributes)
{
    ZDSP3rdPartyParameterID id;
    // The reading switch, the checksum, the limits and the raw texts are absent because attributes
    // at their unset state are left out.
    EXPECT_EQ(write(id),
              "\n<THIRD_PARTY_CONTROL IP=\"\" PORT=\"0\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" WRITE_ENABLE=\"TRUE\""
              " STRING_FORMAT=\"0\" VALUE_FORMAT=\"0\">\n</THIRD_PARTY_CONTROL>");
}

TEST(ZDSP3rdPartyParameterID, FullElementIsWrittenInOrderAndReadsBack)
{
    ZDSP3rdPartyParameterID id;
    id.deviceIP = "10.0.0.5";
    id.ipPort = 4001;
    id.transportType = 1;
    // TCP_KEEP is missing from the expected text when false, while PERIODIC_READ is written when
    // false. The reader takes a missing TCP_KEEP as false and a missing PERIODIC_READ as true, so
    // both values survive the round trip.
    id.keepTCPConnection = false;
    id.periodicRead = false;
    id.checksumType = Z3RDPARTY_CHECKSUM_SUM_ALL;
    // Positions count from 1 within the framed block, start byte included. Position 4 is therefore
    // the third byte of the typed body.
    id.checksumStart = 4;
    id.checksumLength = 1;
    id.readEnable = true;
    id.stringFormat = 1;
    id.valueFormat = Z3RDPARTY_VALUE_UINT16;
    id.dspMax = 1000;
    id.dspMin = -20;
    id.numOfDecimal = 1;
    id.displayUnit = "d<B>";
    id.startByteType = Z3RDPARTY_START_CUSTOM;
    // Zero is a legal custom start byte: START_TYPE decides whether START_RAW is written, not the
    // value of the byte.
    id.startByteCustom = 0;
    id.endByteType = Z3RDPARTY_END_CUSTOM;
    id.endByteCustom = 0xFE;
    id.writeRawString = "01 02 00 00 00";
    id.writeValueStart = 3;
    id.writeValueLength = 2;
    id.readRawString = "01 03 00";
    id.readResultRawString = "01 03 00 00 00";
    id.readResultValueStart = 3;
    id.readResultValueLength = 2;
    id.ZsetParameterDescriptionName("Level \"A\"");

    const juce::String text = write(id);
    EXPECT_EQ(text,
              "\n<THIRD_PARTY_CONTROL IP=\"10.0.0.5\" PORT=\"4001\" TRANSPORT=\"1\" PERIODIC_READ=\"FALSE\""
              " CHECK_SUM=\"1\" CHECK_SUM_START=\"4\" CHECK_SUM_LENGTH=\"1\" WRITE_ENABLE=\"TRUE\" READ_ENABLE=\"TRUE\""
              " STRING_FORMAT=\"1\" VALUE_FORMAT=\"3\" DSP_MAX=\"1000\" DSP_MIN=\"-20\" DSP_DECIMAL=\"1\""
              " DSP_UNIT=\"d&lt;B&gt;\" START_TYPE=\"1\" START_RAW=\"0\" END_TYPE=\"4\" END_RAW=\"254\""
              " WRITE_RAW=\"01 02 00 00 00\" WRITE_VALUE_START=\"3\" WRITE_VALUE_LENGTH=\"2\" READ_RAW=\"01 03 00\""
              " READ_RESULT_RAW=\"01 03 00 00 00\" READ_RESULT_VALUE_START=\"3\" READ_RESULT_VALUE_LENGTH=\"2\""
              " DESC_NAME=\"Level &quot;A&quot;\">\n</THIRD_PARTY_CONTROL>");

    auto back = read(text);
    // Writing the loaded identifier again compares every written attribute at once, including the
    // escaped characters in the unit and the description.
    EXPECT_EQ(write(*back), text);
    EXPECT_EQ(back->ZgetParameterDescriptionName(), "Level \"A\"");
    EXPECT_EQ(back->displayUnit, "d<B>");
    EXPECT_EQ(back->endByteCustom, 0xFE);
    // The reader rebuilt the framed blocks: start byte 0, body, end byte 0xFE, checksum at 4.
    EXPECT_EQ(bytesOf(back->readBinary), (Bytes{0x00, 0x01, 0x03, 0x04, 0xFE}));
    // The checksum replaces the byte at position 4: 0x00 + 0x01 + 0x02 = 0x03. The two typed zeros
    // behind it stay.
    EXPECT_EQ(bytesOf(back->writeBinary), (Bytes{0x00, 0x01, 0x02, 0x03, 0x00, 0x00, 0xFE}));
    EXPECT_EQ(back->numOfStartBytes, 1);
    EXPECT_EQ(back->numOfEndBytes, 1);
    EXPECT_EQ(back->endByte, 0xFE);
}

TEST(ZDSP3rdPartyParameterID, ReaderDefaultsDifferFromNewIdentifier)
{
    // A new identifier keeps its TCP connection, may write and has value format 0. An element
    // without these attributes loads with the connection not kept, writing off and the decimal
    // text format.
    auto id = read("<THIRD_PARTY_CONTROL IP=\"1.2.3.4\"/>");
    EXPECT_FALSE(id->keepTCPConnection);
    EXPECT_TRUE(id->periodicRead);
    EXPECT_EQ(id->valueFormat, Z3RDPARTY_VALUE_DECIMAL_TEXT);
    EXPECT_FALSE(id->writeEnable);
    EXPECT_FALSE(id->readEnable);
    EXPECT_EQ(id->dspMax, 1);
    // Loading does not compute a key. The value stays at -1 until a key is generated, directly or
    // through a setter that does so.
    EXPECT_EQ(id->ZgetCachedProxyKey(), -1);
}

TEST(ZDSP3rdPartyParameterID, DependentAttributesAreIgnoredWithoutTheirSwitch)
{
    // Each row gives an attribute whose switch is missing, off or of another kind, or shows the
    // switch working. The tag is just T, since the reader does not check the element name.
    struct Case
    {
        const char* element;
        std::function<void(const ZDSP3rdPartyParameterID&)> check;
    };
    const std::vector<Case> cases = {
        {"<T CHECK_SUM_START=\"4\" CHECK_SUM_LENGTH=\"2\"/>",
         [](const ZDSP3rdPartyParameterID& id)
         {
             EXPECT_EQ(id.checksumStart, -1);
             EXPECT_EQ(id.checksumLength, -1);
         }},
        {"<T CHECK_SUM=\"0\" CHECK_SUM_START=\"4\"/>",
         [](const ZDSP3rdPartyParameterID& id) { EXPECT_EQ(id.checksumStart, -1); }},
        {"<T CHECK_SUM=\"2\"/>",
         [](const ZDSP3rdPartyParameterID& id)
         {
             // A checksum type without a position is kept as it is; the start remains unset.
             EXPECT_EQ(id.checksumStart, -1);
             EXPECT_EQ(id.checksumType, 2);
         }},
        {"<T START_TYPE=\"0\" START_RAW=\"7\"/>",
         [](const ZDSP3rdPartyParameterID& id) { EXPECT_EQ(id.startByteCustom, 0); }},
        {"<T START_TYPE=\"1\" START_RAW=\"258\"/>",
         [](const ZDSP3rdPartyParameterID& id)
         {
             // 258 is 0x102, and only the low byte is kept, which gives 2.
             EXPECT_EQ(id.startByteCustom, 2);
             EXPECT_EQ(id.startByte, 2);
         }},
        {"<T END_TYPE=\"1\" END_RAW=\"7\"/>",
         [](const ZDSP3rdPartyParameterID& id)
         {
             EXPECT_EQ(id.endByteCustom, 0);
             // End type 1 supplies the carriage return itself, so END_RAW is ignored.
             EXPECT_EQ(id.endByte, 0x0D);
         }},
        {"<T WRITE_RAW=\"AB\" WRITE_VALUE_START=\"2\"/>",
         [](const ZDSP3rdPartyParameterID& id)
         {
             EXPECT_TRUE(id.writeRawString.isEmpty());
             EXPECT_EQ(id.writeValueStart, -1);
         }},
        {"<T READ_ENABLE=\"true\" READ_RAW=\"AB\"/>",
         [](const ZDSP3rdPartyParameterID& id)
         {
             // The switch has to be spelled TRUE in capitals. Lower case counts as off, and the
             // read text is then skipped too.
             EXPECT_FALSE(id.readEnable);
             EXPECT_TRUE(id.readRawString.isEmpty());
         }},
        {"<T WRITE_ENABLE=\"TRUE\" WRITE_RAW=\"AB\"/>",
         [](const ZDSP3rdPartyParameterID& id) {
             // Without STRING_FORMAT the text is taken as plain characters, and without framing
             // the block is just those characters.
             EXPECT_EQ(bytesOf(id.writeBinary), (Bytes{'A', 'B'}));
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        // The temporary identifier lives until the end of this full expression, so the reference
        // stays valid during the check.
        c.check(*read(c.element));
    }
}

TEST(ZDSP3rdPartyParameterID, ReaderKeepsOldBlockWhenATextDoesNotConvert)
{
    // In hexadecimal 1FF is more than one byte, so the whole text fails, although 01 alone would
    // convert.
    auto id = read("<T WRITE_ENABLE=\"TRUE\" STRING_FORMAT=\"1\" WRITE_RAW=\"01 1FF\"/>");
    // The typed text is kept even though no block could be built from it, and the load itself
    // still succeeds, as the helper expects.
    EXPECT_EQ(id->writeRawString, "01 1FF");
    EXPECT_EQ(id->writeBinary.getSize(), 0u);
}

TEST(ZDSP3rdPartyParameterID, FailedWriteStopsTheElement)
{
    ZDSP3rdPartyParameterID id;
    // A default element takes exactly ten writes. Stopping the stream after each smaller count
    // proves that a failure at any point of the element reaches the caller. Another attribute
    // written by default would raise this number.
    for (int allowed = 0; allowed < 10; ++allowed)
    {
        zparamtest::LimitedStream stream(allowed);
        EXPECT_FALSE(id.ZupdateDSPParamXML(&stream)) << allowed;
        EXPECT_EQ(stream.writes, allowed);
    }
    zparamtest::LimitedStream enough(10);
    EXPECT_TRUE(id.ZupdateDSPParamXML(&enough));
}

// ---------------------------------------------------------------------------------------------
// Conversion of typed texts

TEST(ZDSP3rdPartyParameterID, TextsConvertByStringFormat)
{
    struct Case
    {
        // Formats 1 and 2 are hexadecimal, separated by blanks and by commas; 3 and 4 are decimal
        // with the same two separators; 0 takes the characters as they are. Other numbers, such as
        // 5 and -1, are refused.
        int format;
        const char* text;
        bool ok;
        Bytes bytes;
    };
    // Repeated or trailing separators add no bytes, so "1,2,,3," gives three. A blank does not
    // separate in the comma formats, which is why "01 02" fails there. In decimal a token without
    // digits reads as 0, so "x" gives a zero byte, while a value outside 0 to 255 fails the whole
    // text.
    const std::vector<Case> cases = {
        {1, "01 FF 10", true, {0x01, 0xFF, 0x10}},
        {1, " 0x10  a ", true, {0x10, 0x0A}},
        {2, "1,2,,3,", true, {0x01, 0x02, 0x03}},
        {2, "01 02", false, {}},
        {1, "100", false, {}},
        {1, "FFFFFFFFFFFFFFFF", false, {}},
        {3, "0 255 7", true, {0, 255, 7}},
        {3, "256", false, {}},
        {3, "18446744073709551621", false, {}}, // would wrap to 5 in 64 bits
        {4, "-1", false, {}},
        {4, " 12,+3,x", true, {12, 3, 0}},
        {0, "ON1", true, {'O', 'N', '1'}},
        {5, "ON1", false, {}},
        {-1, "ON1", false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.format) + " " + c.text);
        ZDSP3rdPartyParameterID id;
        id.stringFormat = c.format;
        // The block starts with known bytes, so a failure that cleared or partly filled it would
        // show.
        juce::MemoryBlock block = blockOf({9, 9});
        juce::StringArray tokens;
        EXPECT_EQ(id.zconvertStringToBinary(c.text, block, tokens, false), c.ok);
        EXPECT_EQ(bytesOf(block), c.ok ? c.bytes : Bytes({9, 9})); // a failure leaves the block alone
    }
}

TEST(ZDSP3rdPartyParameterID, FramingWrapsTheBody)
{
    ZDSP3rdPartyParameterID id;
    Bytes out;
    // End type 3 adds two bytes, type 4 the custom byte, and an unknown type such as 9 adds
    // nothing.
    const std::vector<std::pair<int, Bytes>> ends = {
        {0, {}}, {1, {0x0D}}, {2, {0x0A}}, {3, {0x0D, 0x0A}}, {4, {0x7E}}, {9, {}},
    };
    for (const auto& [endType, tail] : ends)
    {
        SCOPED_TRACE(endType);
        // Has to be set before the framing helper runs, because that call derives the end byte
        // from it.
        id.endByteCustom = 0x7E;
        frame(id, 0, 1, 0x02, endType);
        ASSERT_TRUE(convert(id, "ON1", out));
        Bytes expected{0x02, 'O', 'N', '1'};
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(out, expected);
        EXPECT_EQ(id.numOfEndBytes, (int) tail.size());
        // With two end bytes endByte holds the last one, 0x0A for type 3; without any it is 0.
        EXPECT_EQ(id.endByte, tail.empty() ? 0 : tail.back());
    }
}

TEST(ZDSP3rdPartyParameterID, EmptyTextGivesEmptyBlockWhateverTheFraming)
{
    ZDSP3rdPartyParameterID id;
    // For a body this framing would add 0x02 in front, 0x0D 0x0A behind and a checksum. An empty
    // text means that there is no command, so none of that is built and the call still succeeds.
    frame(id, 1, 1, 0x02, 3, 1, 2, 1);
    juce::MemoryBlock block = blockOf({1, 2, 3});
    juce::StringArray tokens{"x"};
    EXPECT_TRUE(id.zconvertStringToBinary("", block, tokens, true));
    EXPECT_EQ(block.getSize(), 0u);
    // The old token is removed as well, so no tokens of an earlier text remain beside the empty
    // block.
    EXPECT_TRUE(tokens.isEmpty());
}

TEST(ZDSP3rdPartyParameterID, OverlongTextIsRefused)
{
    ZDSP3rdPartyParameterID id;
    Bytes out;
    // The limit is inclusive: 1,024 bytes of text pass and one more is refused.
    EXPECT_TRUE(convert(id, juce::String::repeatedString("a", 1024), out));
    EXPECT_EQ(out.size(), 1024u);
    EXPECT_FALSE(convert(id, juce::String::repeatedString("a", 1025), out));
    // The limit counts UTF-8 bytes: 513 two-byte characters are 1,026 bytes.
    EXPECT_FALSE(convert(id, juce::String::repeatedString(juce::String::charToString(0xE9), 513), out));
}

TEST(ZDSP3rdPartyParameterID, TokensFollowTheText)
{
    ZDSP3rdPartyParameterID id;
    juce::MemoryBlock block;
    juce::StringArray tokens;
    ASSERT_TRUE(id.zconvertStringToBinary("AB", block, tokens, true));
    EXPECT_EQ(tokens, juce::StringArray({"A", "B"}));
    // A two-byte character gives two tokens: the character and an empty one.
    ASSERT_TRUE(id.zconvertStringToBinary(juce::String::charToString(0xE9) + "x", block, tokens, true));
    // There is one entry per byte, three here, but the characters fill the list from the front and
    // the empty entry comes last. A token index is therefore not a byte index once a character
    // takes more than one byte.
    EXPECT_EQ(tokens, juce::StringArray(juce::String::charToString(0xE9), juce::String("x"), juce::String()));

    id.stringFormat = 2;
    ASSERT_TRUE(id.zconvertStringToBinary(",0a,,ff,", block, tokens, true));
    EXPECT_EQ(tokens, juce::StringArray({"0a", "ff"}));
    EXPECT_FALSE(id.zconvertStringToBinary("01,100,02", block, tokens, true));
    // Tokens read before the failure stay: 01 was accepted, 100 is too large for a byte, and 02
    // was never reached. A caller must look at the result before using the list.
    EXPECT_EQ(tokens, juce::StringArray({"01"}));
    ASSERT_TRUE(id.zconvertStringToBinary("01", block, tokens, false));
    // When no tokens are asked for, the list is emptied and does not keep the 01 from the call
    // before.
    EXPECT_TRUE(tokens.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Checksums

TEST(ZDSP3rdPartyParameterID, ChecksumGoldenBlocks)
{
    struct Case
    {
        const char* name;
        // The start position counts from 1 in the framed block. Type 1 sums all bytes in front of
        // the field, type 2 leaves out the start byte, and type 3 writes one printable character
        // into the last byte before the end bytes, with start and length left at -1.
        int format, startType, startByte, endType, type, start, length;
        const char* text;
        bool ok;
        // On failure this is the framed block with its checksum field as typed.
        Bytes bytes;
    };
    // Sums are stored most significant byte first: 0xFF + 0xFF = 510 = 0x01FE gives 01 FE, and
    // wider fields are filled with zeros in front. For the printable type 0x41 + 0x42 = 131, 131
    // modulo 96 = 35, and 35 + 32 = 67 = 0x43. That type needs a block of three bytes, end bytes
    // included, so "00" with CR and LF passes while "00 00" without them fails.
    const std::vector<Case> cases = {
        {"sum, one byte", 1, 0, 0, 1, 1, 4, 1, "02 10 20 00", true, {0x02, 0x10, 0x20, 0x32, 0x0D}},
        {"field reaches the end byte", 1, 0, 0, 1, 1, 5, 1, "02 10 20 00", false, {0x02, 0x10, 0x20, 0x00, 0x0D}},
        {"field on the start byte", 1, 1, 0x02, 0, 1, 1, 1, "10 20", false, {0x02, 0x10, 0x20}},
        {"two bytes, most significant first", 1, 0, 0, 0, 1, 3, 2, "FF FF 00 00", true, {0xFF, 0xFF, 0x01, 0xFE}},
        {"five bytes, high bytes zero",
         1,
         0,
         0,
         0,
         1,
         2,
         5,
         "FF 11 22 33 44 55",
         true,
         {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF}},
        {"sum without start byte", 1, 1, 0x02, 0, 2, 4, 1, "10 20 00", true, {0x02, 0x10, 0x20, 0x30}},
        {"sum with start byte", 1, 1, 0x02, 0, 1, 4, 1, "10 20 00", true, {0x02, 0x10, 0x20, 0x32}},
        {"printable", 1, 0, 0, 1, 3, -1, -1, "41 42 00", true, {0x41, 0x42, 0x43, 0x0D}},
        // 0xFF + 0xFF = 510; 510 modulo 96 is 30: one rule with the reply check, no 8-bit reduction first.
        {"printable over 255", 1, 0, 0, 0, 3, -1, -1, "FF FF 00", true, {0xFF, 0xFF, 30 + 32}},
        {"printable, nothing in front", 1, 0, 0, 3, 3, -1, -1, "00", true, {32, 0x0D, 0x0A}},
        {"printable, too short", 1, 0, 0, 0, 3, -1, -1, "00 00", false, {0x00, 0x00}},
        {"other type clears the field", 1, 0, 0, 0, 7, 2, 2, "01 02 03 04", true, {0x01, 0x00, 0x00, 0x04}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZDSP3rdPartyParameterID id;
        frame(id, c.format, c.startType, c.startByte, c.endType, c.type, c.start, c.length);
        Bytes out;
        EXPECT_EQ(convert(id, c.text, out), c.ok);
        EXPECT_EQ(out, c.bytes);
    }
}

TEST(ZDSP3rdPartyParameterID, ChecksumOfEmptyBlockFails)
{
    ZDSP3rdPartyParameterID id;
    id.checksumType = Z3RDPARTY_CHECKSUM_SUM_ALL;
    juce::MemoryBlock empty;
    // An empty block has no room for a checksum field, so a summing type reports failure.
    EXPECT_FALSE(id.zgenerateCheckSum(empty));
    id.checksumType = Z3RDPARTY_CHECKSUM_NONE;
    juce::MemoryBlock one = blockOf({5});
    // Without a checksum type there is nothing to do: the call succeeds and the block stays as it
    // was.
    EXPECT_TRUE(id.zgenerateCheckSum(one));
    EXPECT_EQ(bytesOf(one), (Bytes{5}));
}

// A reply that a device builds with the same checksum rule as our commands passes the reply check, for
// every checksum type, field width and framing; a changed byte anywhere outside the value field fails.
TEST(ZDSP3rdPartyParameterID, GeneratedReplyPassesTheCheck)
{
    for (int type : {0, 1, 2, 3})
        for (int length : {1, 2, 3, 4})
            for (int startType : {0, 1})
                for (int endType : {0, 1, 3})
                {
                    // The length has no effect for these two types, so one width is enough.
                    if ((type == 0 || type == 3) && length > 1)
                        continue;
                    SCOPED_TRACE(
                        juce::String::formatted("type %d length %d start %d end %d", type, length, startType, endType));
                    ZDSP3rdPartyParameterID id;
                    id.readEnable = true;
                    id.valueFormat = Z3RDPARTY_VALUE_UINT16;
                    // Number of start bytes, 0 or 1. Every position in the framed block moves by
                    // it, so it is added to each body position below.
                    const int sc = startType;
                    // The checksum field begins at the fifth body byte. With a start byte that is
                    // position 6: start byte 1, marker 2, value 3 and 4, marker 5, checksum room 6
                    // to 9.
                    frame(id, 1, startType, 0x81, endType, type, sc + 5, length);
                    id.readResultValueStart = sc + 2;
                    id.readResultValueLength = 2;
                    bool changed = false;
                    // Body: marker, value (2), marker, checksum room (4).
                    id.ZsetReadResultRawString("AA 00 00 BB 00 00 00 00", changed);
                    // The setter drops a value field that does not fit the template, so this makes
                    // sure that it was kept.
                    ASSERT_EQ(id.readResultValueStart, sc + 2);

                    // Starting from the built template gives the reply the right framing and
                    // markers; only the value and the checksum then differ.
                    juce::MemoryBlock reply = id.readResultBinary;
                    auto* b = static_cast<juce::uint8*>(reply.getData());
                    // Array indexes count from 0, so index sc + 1 is position sc + 2, where the
                    // value field begins.
                    b[sc + 1] = 0xFF; // value 0xFFFE, so the sum needs more than one byte
                    b[sc + 2] = 0xFE;
                    if (type != 0)
                    {
                        // Has to follow the value bytes, because the sum covers them.
                        ASSERT_TRUE(id.zgenerateCheckSum(reply));
                    }

                    int value = -1;
                    // The checksum in the reply differs from the one in the template, which was
                    // built over a zero value. It is therefore checked against the reply itself
                    // and not against the template.
                    ASSERT_TRUE(id.ZinterpretReadResultString(reply, value));
                    EXPECT_EQ(value, 0xFFFE);

                    // A fixed byte changed: refused (a checksum or the template comparison catches it).
                    juce::MemoryBlock bad = reply;
                    // Index sc + 3 is the second marker, 0xBB, which lies outside both the value
                    // and the checksum field. Without a checksum the template comparison alone has
                    // to catch this.
                    static_cast<juce::uint8*>(bad.getData())[sc + 3] ^= 0x01;
                    value = -1;
                    EXPECT_FALSE(id.ZinterpretReadResultString(bad, value));
                    EXPECT_EQ(value, -1);

                    // Without a checksum another value is simply another valid reply, so this part
                    // would not hold for type 0.
                    if (type != 0)
                    {
                        // The value changed after the checksum was made: refused.
                        juce::MemoryBlock stale = reply;
                        static_cast<juce::uint8*>(stale.getData())[sc + 2] ^= 0x01;
                        EXPECT_FALSE(id.ZinterpretReadResultString(stale, value));
                    }
                }
}

// ---------------------------------------------------------------------------------------------
// Replies

TEST(ZDSP3rdPartyParameterID, ValueFieldsDecode)
{
    struct Case
    {
        int format, decimals;
        Bytes field;
        bool ok;
        int value;
    };
    // Format 5 gives (0x21 - 32) * 96 + (0x20 - 32) = 96. Formats 2, 3 and 4 are signed 32-bit,
    // unsigned 16-bit and signed 8-bit values, most significant byte first, and a missing byte
    // refuses them. Text in format 1 is scaled by the decimals and cut, not rounded: 12.345 with
    // two decimals gives 1234. Reading stops at a zero byte or a letter, and 9999999 with four
    // decimals is held at 2147483647.
    const std::vector<Case> cases = {
        {5, 0, {0x21, 0x20}, true, 96},
        {5, 0, {}, true, 0},
        {3, 0, {0xFF, 0xFE}, true, 65534},
        {3, 0, {0xFF}, false, -7},
        {2, 0, {0xFF, 0xFF, 0xFF, 0xFE}, true, -2},
        {2, 0, {0, 0, 1}, false, -7},
        {4, 0, {0x80}, true, -128},
        {1, 2, {'1', '2', '.', '3', '4', '5'}, true, 1234},
        {1, 2, {'0', '.', '2', '9'}, true, 29},
        {1, 2, {'-', '1', '.', '5'}, true, -150},
        {1, 0, {' ', '-', '4', '2', 'x'}, true, -42},
        {1, 0, {'1', '2', 0, '9'}, true, 12},
        {1, 4, {'9', '9', '9', '9', '9', '9', '9'}, true, 2147483647},
        {1, 0, {'a', 'b'}, true, 0},
        {0, 0, {1}, false, -7},
        {6, 0, {1}, false, -7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        ZDSP3rdPartyParameterID id;
        id.numOfDecimal = c.decimals;
        // For the empty row the pointer may be null, so the length of 0 has to be respected.
        std::vector<juce::uint8> field(c.field.begin(), c.field.end());
        // The preset -7 shows that a refused field leaves the output alone.
        int value = -7;
        EXPECT_EQ(id.zobtainValue((Zorvan3rdPartyValueFormat) c.format, field.data(), (int) field.size(), value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ZDSP3rdPartyParameterID, ReplyIsComparedWithTheTemplate)
{
    ZDSP3rdPartyParameterID id;
    id.readEnable = true;
    id.valueFormat = Z3RDPARTY_VALUE_DECIMAL_TEXT;
    id.numOfDecimal = 1;
    frame(id, 0, 0, 0, 1);
    // The five digits take positions 5 to 9 and the carriage return position 10, so the field ends
    // right in front of the end byte.
    id.readResultValueStart = 5;
    id.readResultValueLength = 5;
    bool changed = false;
    id.ZsetReadResultRawString("VOL=00000", changed); // 10 bytes with CR
    ASSERT_EQ(id.readResultValueStart, 5);

    // Leaves out the terminating zero, which would otherwise count as an extra reply byte.
    auto reply = [](const char* text) { return juce::MemoryBlock(text, strlen(text)); };
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    };
    // With one decimal 012.5 becomes 125 and -3 becomes -30. In the short reply the field shrinks
    // from five bytes to the two in front of the carriage return.
    const std::vector<Case> cases = {
        {"VOL=012.5\r", true, 125},
        {"VOL=-3\r", true, -30},     // shorter: compared over its own length, field cut at the end byte
        {"VOL=\r", false, -1},       // value start reaches the end: nothing to read
        {"VOL=012.5\rX", false, -1}, // longer than the template
        {"VAL=012.5\r", false, -1},  // fixed byte differs
        {"", false, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        int value = -1;
        EXPECT_EQ(id.ZinterpretReadResultString(reply(c.text), value), c.ok);
        EXPECT_EQ(value, c.value);
    }

    // Without a value format a reply is refused and reads as 0.
    id.valueFormat = Z3RDPARTY_VALUE_NONE;
    int value = -1;
    EXPECT_FALSE(id.ZinterpretReadResultString(reply("VOL=00000\r"), value));
    // This refusal does write the output, while the refusals in the table leave it at -1.
    EXPECT_EQ(value, 0);
}

TEST(ZDSP3rdPartyParameterID, BinaryValueFieldMustLieBeforeTheEndBytes)
{
    ZDSP3rdPartyParameterID id;
    id.valueFormat = Z3RDPARTY_VALUE_UINT16;
    frame(id, 1, 0, 0, 1);
    bool changed = false;
    id.ZsetReadResultRawString("01 00 00", changed); // 4 bytes with CR
    int value = -1;
    // The field is set after the template, directly and past the fitting check of the setter, so
    // the bounds check of the reply reader itself is tested.
    id.readResultValueStart = 2;
    id.readResultValueLength = 2;
    EXPECT_TRUE(id.ZinterpretReadResultString(blockOf({1, 0x12, 0x34, 0x0D}), value));
    EXPECT_EQ(value, 0x1234);
    // Positions 3 and 4 are asked for, and 4 is the carriage return. A binary field is refused as
    // a whole, whereas a text field is cut short.
    id.readResultValueStart = 3; // would take the CR
    EXPECT_FALSE(id.ZinterpretReadResultString(blockOf({1, 0x12, 0x34, 0x0D}), value));
    // Positions start at 1, so 0 names no byte.
    id.readResultValueStart = 0;
    EXPECT_FALSE(id.ZinterpretReadResultString(blockOf({1, 0x12, 0x34, 0x0D}), value));
    // Still the value of the first reply: neither refusal changed it.
    EXPECT_EQ(value, 0x1234);
}

// ---------------------------------------------------------------------------------------------
// Keys and identity

TEST(ZDSP3rdPartyParameterID, PhysicalIDKeepsEveryAddressOctet)
{
    struct Case
    {
        const char* ip;
        juce::uint32 port;
        juce::uint64 expected;
    };
    const std::vector<Case> cases = {
        {"192.168.1.10", 5000, 0xC0FF010A00A81388ull},
        {"192.169.1.10", 5000, 0xC0FF010A00A91388ull},
        {"10.0.0.1", 23, 0x0AFF000100000017ull},
        {"not an address", 80, 0x00FF000000000050ull},
        {"", 0, 0x00FF000000000000ull},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ip);
        ZDSP3rdPartyParameterID id;
        id.deviceIP = c.ip;
        id.ipPort = c.port;
        // The address and port were assigned directly, so the device ID has to be rebuilt by this
        // call.
        id.ZregenerateProxyKey();
        EXPECT_EQ(id.ZgetDevicePhysicalID(), c.expected);
        EXPECT_NE((id.ZgetDevicePhysicalID() >> 48) & 0xFF, 0u); // the third-party mark
    }
}

TEST(ZDSP3rdPartyParameterID, KeysHashTheCommands)
{
    ZDSP3rdPartyParameterID a;
    a.writeRawString = "SET";
    bool changed = false;
    a.ZsetReadEnable(true, changed); // refresh builds the write command
    // Without a read command the proxy key is taken from the write command. The parameter key has
    // no such fallback and hashes an empty block.
    EXPECT_EQ(a.ZgenerateProxyKey(), (juce::int64) ZUtility::Zgenerate64BitHashForMemoryBlock(a.writeBinary));
    EXPECT_EQ(a.ZgenerateParamKey(), ZUtility::Zgenerate32BitHashForMemoryBlock(juce::MemoryBlock()));

    a.ZsetReadRawString("GET", changed); // regenerates both keys
    EXPECT_EQ(a.ZgetCachedProxyKey(), (juce::int64) ZUtility::Zgenerate64BitHashForMemoryBlock("GET", 3));
    EXPECT_EQ(a.ZgenerateParamKey(), ZUtility::Zgenerate32BitHashForMemoryBlock("GET", 3));

    // Same read command to a device that differs in the second octet: same proxy key, other device.
    ZDSP3rdPartyParameterID b;
    // Copied before the addresses are set, so that the two differ in nothing but the device.
    b.ZcopyFromIDObject(&a);
    a.deviceIP = "192.168.1.10";
    b.deviceIP = "192.169.1.10";
    a.ZregenerateProxyKey();
    b.ZregenerateProxyKey();
    // The proxy key covers the command bytes only; the address goes into the physical device ID.
    EXPECT_EQ(a.ZgetCachedProxyKey(), b.ZgetCachedProxyKey());
    EXPECT_NE(a.ZgetDevicePhysicalID(), b.ZgetDevicePhysicalID());
    EXPECT_FALSE(a.ZisTheSameDevice(&b));
    // Being the same here means the same command, not the same device. Code that has to keep
    // devices apart must also ask ZisTheSameDevice.
    EXPECT_TRUE(a.ZisTheSame(&b));
}

TEST(ZDSP3rdPartyParameterID, SetReadRawStringRegeneratesAlsoWhenUnchanged)
{
    ZDSP3rdPartyParameterID id;
    // Starts as true, so the check shows that the setter writes false when nothing changed.
    bool changed = true;
    id.ZsetReadRawString("", changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(id.ZgetCachedProxyKey(), (juce::int64) ZUtility::Zgenerate64BitHashForMemoryBlock(juce::MemoryBlock()));
    // Not zero even without an address and port, because the third-party mark is part of the ID.
    EXPECT_NE(id.ZgetDevicePhysicalID(), 0u);
}

TEST(ZDSP3rdPartyParameterID, IdentifiersNeverKeyedAreNotTheSame)
{
    ZDSP3rdPartyParameterID a, b;
    // Both keys are -1 and therefore equal, but -1 means not generated and must not count as a
    // match. One generated key is not enough either.
    EXPECT_FALSE(a.ZisTheSame(&b));
    a.ZgenerateProxyKey();
    EXPECT_FALSE(a.ZisTheSame(&b));
    b.ZgenerateProxyKey();
    EXPECT_TRUE(a.ZisTheSame(&b));
    EXPECT_TRUE(a.ZisTheSameDevice(&b));

    // Another identifier class matches neither check, and a null pointer gives false as well.
    ZDSPZorvanParameterID other;
    EXPECT_FALSE(a.ZisTheSame(&other));
    EXPECT_FALSE(a.ZisTheSameDevice(&other));
    EXPECT_FALSE(a.ZisTheSame(nullptr));
    EXPECT_FALSE(a.ZisTheSameDevice(nullptr));
}

// ---------------------------------------------------------------------------------------------
// Setters and copies

TEST(ZDSP3rdPartyParameterID, SettersReportChangesAndKeepTheInvariants)
{
    ZDSP3rdPartyParameterID id;
    bool changed = true;
    id.ZsetCheckSumType(Z3RDPARTY_CHECKSUM_NONE, changed);
    EXPECT_FALSE(changed);

    // A width that is already set survives the change to a summing type. The printable type forces
    // it to 1, as it writes a single character, and an unset width of -1 also becomes 1.
    id.checksumLength = 2;
    id.ZsetCheckSumType(Z3RDPARTY_CHECKSUM_SUM_ALL, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(id.checksumLength, 2);
    id.ZsetCheckSumType(Z3RDPARTY_CHECKSUM_PRINTABLE, changed);
    EXPECT_EQ(id.checksumLength, 1);
    id.checksumLength = -1;
    id.ZsetCheckSumType(Z3RDPARTY_CHECKSUM_SUM_NO_START, changed);
    EXPECT_EQ(id.checksumLength, 1);

    // Switched off again, since otherwise the short commands below would need room for a checksum.
    id.ZsetCheckSumType(Z3RDPARTY_CHECKSUM_NONE, changed);
    id.writeRawString = "A";
    id.ZsetStartBytesCustom(0x02, changed);
    EXPECT_EQ(bytesOf(id.writeBinary), (Bytes{'A'})); // start type still 0
    id.ZsetStartByteType(Z3RDPARTY_START_CUSTOM, changed);
    EXPECT_EQ(bytesOf(id.writeBinary), (Bytes{0x02, 'A'}));
    id.ZsetEndBytesCustom(0x03, changed);
    id.ZsetEndByteType(Z3RDPARTY_END_CUSTOM, changed);
    EXPECT_EQ(bytesOf(id.writeBinary), (Bytes{0x02, 'A', 0x03}));
    // Setting the same type again reports no change.
    id.ZsetEndByteType(Z3RDPARTY_END_CUSTOM, changed);
    EXPECT_FALSE(changed);

    id.ZsetDisplayUnit("Hz", changed);
    EXPECT_TRUE(changed);
    id.ZsetDisplayUnit("Hz", changed);
    EXPECT_FALSE(changed);
}

TEST(ZDSP3rdPartyParameterID, ReadResultValueFieldMustFitTheTemplate)
{
    ZDSP3rdPartyParameterID id;
    bool changed = false;
    id.readResultValueStart = 5;
    id.readResultValueLength = 4;
    id.ZsetReadResultRawString("ABCDEFGH", changed); // 8 bytes: 5 + 4 - 1 = 8 fits
    EXPECT_EQ(id.readResultValueStart, 5);
    id.ZsetReadResultRawString("ABCDEFG", changed); // 7 bytes: no longer fits
    // The field is dropped as a whole, not shortened: 5 + 4 - 1 = 8 lies past the seven bytes. The
    // old numbers are gone, so going back to a longer template does not restore them.
    EXPECT_EQ(id.readResultValueStart, -1);
    EXPECT_EQ(id.readResultValueLength, -1);
}

TEST(ZDSP3rdPartyParameterID, CopyTakesFieldsAndBlocksButNotTestState)
{
    ZDSP3rdPartyParameterID source;
    source.ZsetParameterDescriptionName("Mute");
    source.deviceIP = "10.1.2.3";
    source.ipPort = 9000;
    source.valueFormat = Z3RDPARTY_VALUE_INT8;
    source.writeRawString = "M1";
    bool changed = false;
    source.ZsetEndByteType(Z3RDPARTY_END_CR, changed);
    source.ZsetReadRawString("M?", changed);
    juce::MemoryBlock block;
    // Fills the tokens of the source, so that the copy has something to leave behind; the block
    // itself is not used further.
    source.zconvertStringToBinary(source.writeRawString, block, source.writeTokens, true);
    source.connectionTestResult = 2;
    source.testSentData = blockOf({1});

    ZDSP3rdPartyParameterID copy;
    copy.ZcopyFromIDObject(&source);
    EXPECT_EQ(copy.ZgetParameterDescriptionName(), "Mute");
    // Comparing the written elements covers all written fields in one check.
    EXPECT_EQ(write(copy), write(source));
    EXPECT_EQ(bytesOf(copy.writeBinary), (Bytes{'M', '1', 0x0D}));
    EXPECT_EQ(copy.readBinary, source.readBinary);
    EXPECT_EQ(copy.numOfEndBytes, 1);
    EXPECT_EQ(copy.ZgetCachedProxyKey(), source.ZgetCachedProxyKey());
    EXPECT_EQ(copy.ZgetDevicePhysicalID(), source.ZgetDevicePhysicalID());
    // Tokens, the test result and the sent test data belong to the single object, so the copy
    // keeps its own initial state.
    EXPECT_TRUE(copy.writeTokens.isEmpty());
    EXPECT_EQ(copy.connectionTestResult, 0);
    EXPECT_EQ(copy.testSentData.getSize(), 0u);

    ZDSPZorvanParameterID other;
    other.ZsetParameterDescriptionName("Other");
    // From another identifier class only the shared part is taken: the description changes while
    // the device address stays.
    copy.ZcopyFromIDObject(&other);
    EXPECT_EQ(copy.ZgetParameterDescriptionName(), "Other");
    EXPECT_EQ(copy.deviceIP, "10.1.2.3");
    // Copying from null changes nothing.
    copy.ZcopyFromIDObject(nullptr);
    EXPECT_EQ(copy.ZgetParameterDescriptionName(), "Other");
}

TEST(ZDSP3rdPartyParameterID, RawValuesDisplayByDecimals)
{
    ZDSP3rdPartyParameterID id;
    // One to three decimals move the point; 4 and -1 show the plain number. Small values are
    // padded and keep their sign, so -5 with two decimals gives -0.05.
    const std::vector<std::tuple<int, int, const char*>> cases = {
        {0, 1234, "1234"},  {1, 1234, "123.4"}, {2, 1234, "12.34"}, {2, -5, "-0.05"},
        {3, 1234, "1.234"}, {4, 1234, "1234"},  {-1, -7, "-7"},
    };
    for (const auto& [decimals, raw, text] : cases)
    {
        id.numOfDecimal = decimals;
        EXPECT_EQ(id.ZconvertUIRawToUIString(raw), text) << decimals;
        // The static form takes the decimals as an argument and has to agree with the member form.
        EXPECT_EQ(ZDSP3rdPartyParameterID::ZconvertUIRawToUIString(decimals, raw), text) << decimals;
    }
    id.numOfDecimal = 2;
    id.valueFormat = Z3RDPARTY_VALUE_DECIMAL_TEXT;
    // The decimals apply here only to the text format. A binary format shows the raw number, since
    // its value is not scaled on reading.
    EXPECT_EQ(id.ZconvertDSPRawToDSPString(1234), "12.34");
    id.valueFormat = Z3RDPARTY_VALUE_UINT16;
    EXPECT_EQ(id.ZconvertDSPRawToDSPString(1234), "1234");
    juce::var anything("x");
    // No range is enforced for these identifiers, so even a text value passes.
    EXPECT_TRUE(id.ZvalidateDataValueRange(anything));
}
