#include "core/ZUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace
{
juce::String ipText(const unsigned char* b)
{
    return ZUtility::ZconvertIpAddressToString(b);
}
} // namespace

TEST(ZUtilityConversion, IPv4ParseTable)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* result;
    };
    const Case cases[] = {
        {"192.168.1.10", true, "192.168.1.10"},
        {"192.168.001.010", true, "192.168.1.10"},
        {"-0.1.2.3", true, "0.1.2.3"},
        {"0.0.0.0", true, "0.0.0.0"},
        {"255.255.255.255", true, "255.255.255.255"},
        {"1.2.3.4.5", false, "0.0.0.0"},
        {"1..2.3", false, "0.0.0.0"},
        {".1.2.3", false, "0.0.0.0"},
        {"1.2.3.", false, "0.0.0.0"},
        {"1.2.3.256", false, "0.0.0.0"},
        {"1.2.-3.4", false, "0.0.0.0"},
        {"1.2.3-.4", false, "0.0.0.0"},
        {" 1.2.3.4", false, "0.0.0.0"},
        {"1.2.3", false, "0.0.0.0"},
        {"", false, "0.0.0.0"},
        {"1.2.3.4x", false, "0.0.0.0"},
        {"1.2.3.99999999999999999999", false, "0.0.0.0"},
        {"1.2.3.-2147483648", false, "0.0.0.0"},
        {"1.2.3.0255", true, "1.2.3.255"},
        {"1234.1.2.3", false, "0.0.0.0"},
        {"1.2.3.4 ", false, "0.0.0.0"},
    };
    for (const auto& c : cases)
    {
        unsigned char b[4] = {9, 9, 9, 9};
        EXPECT_EQ(ZUtility::ZconvertStringToIPAddress(c.text, b), c.ok) << c.text;
        EXPECT_EQ(ipText(b), juce::String(c.result)) << c.text;
    }
    EXPECT_FALSE(ZUtility::ZconvertStringToIPAddress("1.2.3.4", nullptr));
}

TEST(ZUtilityConversion, IPv4NumberAndText)
{
    EXPECT_EQ(ZUtility::ZconvertStringToIPAddress(juce::String("192.168.1.10")), 0xC0A8010Au);
    EXPECT_EQ(ZUtility::ZconvertStringToIPAddress(juce::String("1.2.3.256")), 0u);
    const unsigned char b[4] = {10, 0, 255, 7};
    EXPECT_EQ(ZUtility::ZconvertIpAddressToString(b), "10.0.255.7");
    EXPECT_EQ(ZUtility::ZconvertIpAddressToString(nullptr), "");
}

TEST(ZUtilityConversion, MacParseTable)
{
    const unsigned char expected[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    struct Case
    {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"00-1A-2B-3C-4D-5E", true},  {"00:1a:2b:3c:4d:5e", true},
        {"00:1a-2B:3c:4D:5e", true},  {"00-1A-2B-3C-4D-5Exyz", true},
        {"00 1A 2B 3C 4D 5E", false}, {"0-1A-2B-3C-4D-5E", false},
        {"001A2B3C4D5E", false},      {"00-1A-2B-3C-4D", false},
        {"00-1A-2B-3C-4D-5", false},  {"", false},
        {"0G-1A-2B-3C-4D-5E", false},
    };
    for (const auto& c : cases)
    {
        unsigned char b[6] = {1, 1, 1, 1, 1, 1};
        EXPECT_EQ(ZUtility::ZconvertStringToMacAddress(c.text, b), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(std::memcmp(b, expected, 6), 0) << c.text;
        else
            EXPECT_EQ(ZUtility::ZconvertMacAddressToString(b), "00-00-00-00-00-00") << c.text;
    }
    EXPECT_FALSE(ZUtility::ZconvertStringToMacAddress("00-1A-2B-3C-4D-5E", nullptr));
}

TEST(ZUtilityConversion, MacTextsAndFileNameForm)
{
    const unsigned char mac[6] = {0x00, 0x1A, 0x2B, 0xFC, 0x0D, 0xE5};
    EXPECT_EQ(ZUtility::ZconvertMacAddressToString(mac), "00-1A-2B-FC-0D-E5");
    EXPECT_EQ(ZUtility::ZconvertMacAddressToFileNameUse(mac), "001A2BFC0DE5");
    EXPECT_EQ(ZUtility::ZconvertMacFileNameToMacAddressString("001A2BFC0DE5"), "00-1A-2B-FC-0D-E5");
    EXPECT_EQ(ZUtility::ZconvertMacFileNameToMacAddressString("001a2bFC0DE"), "");
    EXPECT_EQ(ZUtility::ZconvertMacFileNameToMacAddressString("001A2BFC0DE5F"), "");
    EXPECT_EQ(ZUtility::ZconvertMacAddressToString(nullptr), "");
    EXPECT_EQ(ZUtility::ZconvertMacAddressToFileNameUse(nullptr), "");

    unsigned char back[6] = {};
    ASSERT_TRUE(ZUtility::ZconvertStringToMacAddress(
        ZUtility::ZconvertMacFileNameToMacAddressString(ZUtility::ZconvertMacAddressToFileNameUse(mac)), back));
    EXPECT_EQ(std::memcmp(back, mac, 6), 0);
}

TEST(ZUtilityConversion, EthernetSetup)
{
    const unsigned char ip[4] = {192, 168, 1, 10}, mask[4] = {255, 255, 255, 0}, gw[4] = {192, 168, 1, 1},
                        gwOther[4] = {192, 168, 2, 1}, zero[4] = {};
    juce::String error = "untouched";
    EXPECT_TRUE(ZUtility::ZvalidateEthernetSetup(zero, zero, zero, true, error));
    EXPECT_TRUE(ZUtility::ZvalidateEthernetSetup(ip, mask, gw, false, error));
    EXPECT_EQ(error, "untouched");

    EXPECT_FALSE(ZUtility::ZvalidateEthernetSetup(ip, mask, gwOther, false, error));
    EXPECT_EQ(error, "IP and gateway need to be on the same network segment. Please fix the issue and try again.");

    EXPECT_FALSE(ZUtility::ZvalidateEthernetSetup(ip, zero, gwOther, false, error));
    EXPECT_EQ(error, "IP or gateway or subnet mask address cannot be 0.0.0.0. Please fix the issue and try again.");
}

TEST(ZUtilityConversion, TypedValuesBothWays)
{
    juce::var v;
    ZUtility::ZconvertStringToVarDataValue(v, Z_VALUE_DATA_TYPE_INTEGER, "  -42abc");
    EXPECT_EQ((int) v, -42);
    ZUtility::ZconvertStringToVarDataValue(v, Z_VALUE_DATA_TYPE_INTEGER, "99999999999999999999");
    EXPECT_EQ((int) v, 2147483647);
    ZUtility::ZconvertStringToVarDataValue(v, Z_VALUE_DATA_TYPE_INTEGER, "x");
    EXPECT_EQ((int) v, 0);

    for (const char* t : {"0", "01", "TRUE", "true", ""})
    {
        ZUtility::ZconvertStringToVarDataValue(v, Z_VALUE_DATA_TYPE_BOOLEAN, t);
        EXPECT_FALSE((bool) v) << t;
    }
    ZUtility::ZconvertStringToVarDataValue(v, Z_VALUE_DATA_TYPE_BOOLEAN, "1");
    EXPECT_TRUE((bool) v);

    ZUtility::ZconvertStringToVarDataValue(v, Z_VALUE_DATA_TYPE_DOUBLE, "-3.5dB");
    EXPECT_DOUBLE_EQ((double) v, -3.5);
    ZUtility::ZconvertStringToVarDataValue(v, Z_VALUE_DATA_TYPE_STRING, "text");
    EXPECT_EQ(v.toString(), "text");

    ZUtility::ZconvertStringToVarDataValue(v, Z_VALUE_DATA_TYPE_BINARY, "0a ff");
    ASSERT_NE(v.getBinaryData(), nullptr);
    EXPECT_EQ(v.getBinaryData()->getSize(), 2u);
    EXPECT_EQ(ZUtility::ZconvertVarDataValueToString(v, Z_VALUE_DATA_TYPE_BINARY), "0aff");

    juce::var unchanged(7);
    ZUtility::ZconvertStringToVarDataValue(unchanged, (ZorvanValueDataType) 9, "5");
    EXPECT_EQ((int) unchanged, 7);

    EXPECT_EQ(ZUtility::ZconvertVarDataValueToString(juce::var(-12), Z_VALUE_DATA_TYPE_INTEGER), "-12");
    // Integers from doubles and texts stop at the int limits instead of overflowing.
    const std::pair<juce::var, const char*> integers[] = {
        {juce::var(3.9), "3"},
        {juce::var(-3.9), "-3"},
        {juce::var(1e20), "2147483647"},
        {juce::var(-1e20), "-2147483648"},
        {juce::var(std::nan("")), "0"},
        {juce::var("99999999999"), "2147483647"},
        {juce::var("-2147483648"), "-2147483648"},
        {juce::var(" 17x"), "17"},
        {juce::var((juce::int64) 40), "40"},
        {juce::var(true), "1"},
    };
    for (const auto& [value, text] : integers)
        EXPECT_EQ(ZUtility::ZconvertVarDataValueToString(value, Z_VALUE_DATA_TYPE_INTEGER), text) << text;
    EXPECT_EQ(ZUtility::ZconvertVarDataValueToString(juce::var(true), Z_VALUE_DATA_TYPE_BOOLEAN), "1");
    EXPECT_EQ(ZUtility::ZconvertVarDataValueToString(juce::var(false), Z_VALUE_DATA_TYPE_BOOLEAN), "0");
    EXPECT_EQ(ZUtility::ZconvertVarDataValueToString(juce::var(2.5), Z_VALUE_DATA_TYPE_DOUBLE), juce::String(2.5));
    EXPECT_EQ(ZUtility::ZconvertVarDataValueToString(juce::var("abc"), Z_VALUE_DATA_TYPE_STRING), "abc");
    EXPECT_EQ(ZUtility::ZconvertVarDataValueToString(juce::var(5), Z_VALUE_DATA_TYPE_BINARY), "");
    EXPECT_EQ(ZUtility::ZconvertVarDataValueToString(juce::var(5), (ZorvanValueDataType) 9), "");
}

TEST(ZUtilityConversion, HexAndDisplayTexts)
{
    EXPECT_EQ(ZUtility::ZconvertHexToNum('f', 'F'), 0xFF);
    EXPECT_EQ(ZUtility::ZconvertHexToNum('1', 'a'), 0x1A);
    EXPECT_EQ(ZUtility::ZconvertHexToNum('x', '7'), 0x07);

    EXPECT_EQ(ZUtility::ZconvertStringToHexDisplayStirng("AB"), "41 42");
    EXPECT_EQ(ZUtility::ZconvertStringToHexDisplayStirng(""), "");
    const unsigned char bytes[3] = {0x0A, 0xFF, 0x00};
    EXPECT_EQ(ZUtility::ZformatHexStringData(bytes, 3), "0a ff 00");
    EXPECT_EQ(ZUtility::ZformatHexStringData(bytes, 0), "");
    EXPECT_EQ(ZUtility::ZconvertMemoryBlockToDisplayString(juce::MemoryBlock(bytes, 2)), "0a ff");
    EXPECT_EQ(ZUtility::ZconvertMemoryBlockToDisplayString(juce::MemoryBlock()), "");

    const unsigned char mixed[5] = {'a', 13, 10, 0x80, 'z'};
    EXPECT_EQ(ZUtility::ZconvertByteToASCII(juce::MemoryBlock(mixed, 5)), "a...z");
    EXPECT_FALSE(ZUtility::ZisASCIIHexData(juce::MemoryBlock(mixed, 5)));
    EXPECT_TRUE(ZUtility::ZisASCIIHexData(juce::MemoryBlock(mixed, 1)));
    EXPECT_TRUE(ZUtility::ZisASCIIHexData(juce::MemoryBlock()));

    juce::MemoryBlock block(bytes, 3);
    EXPECT_FALSE(ZUtility::ZloadMemoryBlockWithHexString("0x12", block));
    EXPECT_FALSE(ZUtility::ZloadMemoryBlockWithHexString("", block));
    EXPECT_EQ(block.getSize(), 3u);
    EXPECT_TRUE(ZUtility::ZloadMemoryBlockWithHexString("12 aB", block));
    EXPECT_EQ(ZUtility::ZconvertMemoryBlockToDisplayString(block), "12 ab");
}

TEST(ZUtilityConversion, SmallTextHelpers)
{
    EXPECT_EQ(ZUtility::ZunescapeString("\"say \\\"hi\\\"\""), "say \"hi\"");
    EXPECT_EQ(ZUtility::ZunescapeString("a\\\"b"), "a\"b");
    EXPECT_EQ(ZUtility::ZunescapeString("\""), "\"");
    EXPECT_EQ(ZUtility::ZconvertFileNameToResourceName("SystemDevice.xml"), "SystemDevice_xml");
    EXPECT_EQ(ZUtility::ZconvertFileNameToResourceName("a-b.c.d"), "a_b_c_d");
    EXPECT_EQ(ZUtility::ZconvertLabelStringToWebLabelString("a\nb\r\nc"), "a b\r c");
    EXPECT_EQ(ZUtility::ZreplaceEscapedCRtoStringCR("a\\rb\\r"), "a\rb\r");
    EXPECT_EQ(ZUtility::ZgetFileName(juce::File("/tmp/x/report.final.pdf")), "report.final");
    EXPECT_EQ(ZUtility::ZgetFileName(juce::File("/tmp/x/README")), "README");
    EXPECT_EQ(ZUtility::ZgetFileName(juce::File("/tmp/x/.profile")), "");
}

TEST(ZUtilityConversion, DoubleNumberCheck)
{
    for (const char* t : {"1", "-1.5", "-", ".", "-.5", "10."})
        EXPECT_TRUE(ZUtility::ZisDoubleNumberString(t)) << t;
    for (const char* t : {"", "1-2", "1.2.3", "1e5", " 1", "--1"})
        EXPECT_FALSE(ZUtility::ZisDoubleNumberString(t)) << t;
}

TEST(ZUtilityConversion, FixedCharArrays)
{
    char a[8];
    std::memset(a, 'x', sizeof(a));
    ZUtility::ZfillCharArrayWithString(a, 8, "abc");
    EXPECT_EQ(std::memcmp(a, "abc\0\0\0\0\0", 8), 0);
    ZUtility::ZfillCharArrayWithString(a, 8, "abcdefghij");
    EXPECT_EQ(std::memcmp(a, "abcdefgh", 8), 0);
    ZUtility::ZfillCharArrayWithString((char*) nullptr, 8, "abc");

    // A cut falls on a character boundary: "ab€" is 61 62 E2 82 AC, "é" is C3 A9.
    const juce::String euro = juce::String::fromUTF8("ab\xe2\x82\xac");
    const juce::String acute = juce::String::fromUTF8("\xc3\xa9\xc3\xa9");
    const struct
    {
        const juce::String& text;
        int size;
        const char* expected;
    } cuts[] = {{euro, 3, "ab\0"},        {euro, 4, "ab\0\0"}, {euro, 5, "ab\xe2\x82\xac"},
                {acute, 3, "\xc3\xa9\0"}, {acute, 1, "\0"},    {acute, 4, "\xc3\xa9\xc3\xa9"}};
    for (const auto& c : cuts)
    {
        std::memset(a, 'x', sizeof(a));
        ZUtility::ZfillCharArrayWithString(a, c.size, c.text);
        EXPECT_EQ(std::memcmp(a, c.expected, (size_t) c.size), 0) << c.size;
        EXPECT_EQ(a[c.size], 'x');
    }

    const unsigned char field[4] = {0x41, 0x42, 0xFF, 0x43};
    EXPECT_EQ(ZUtility::ZcreateStringFromCharArray(field, 4), "AB");
    const unsigned char full[4] = {'W', 'X', 'Y', 'Z'};
    EXPECT_EQ(ZUtility::ZcreateStringFromCharArray(full, 4), "WXYZ");
    const unsigned char blank[3] = {0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ZUtility::ZcreateStringFromCharArray(blank, 3), "");
    const unsigned char cut[3] = {'a', 0xE2, 0x82}; // truncated UTF-8 stays inside the field
    EXPECT_EQ(ZUtility::ZcreateStringFromCharArray(cut, 3).length(), 3);
}

TEST(ZUtilityConversion, NamesAndEvents)
{
    EXPECT_TRUE(ZUtility::ZisZorvanDanteName("00-1d-c1-12-34-56"));
    EXPECT_FALSE(ZUtility::ZisZorvanDanteName("00:1d:c1:12:34:56"));
    EXPECT_FALSE(ZUtility::ZisZorvanDanteName("00-1d-c1-12-34-5"));

    juce::String device, channel;
    ZUtility::ZbreakDanteConnectionName("ch1@Amp-12", device, channel);
    EXPECT_EQ(device, "Amp-12");
    EXPECT_EQ(channel, "ch1");
    ZUtility::ZbreakDanteConnectionName("Amp-12", device, channel);
    EXPECT_EQ(device, "Amp-12");
    EXPECT_EQ(channel, "");
    ZUtility::ZbreakDanteConnectionName("@Amp", device, channel);
    EXPECT_EQ(device, "");
    EXPECT_EQ(channel, "");

    juce::String name;
    int number = -1;
    ZUtility::ZbreakActionEventString("a@12", name, number);
    EXPECT_EQ(name, "a");
    EXPECT_EQ(number, 12);
    ZUtility::ZbreakActionEventString("@12", name, number);
    EXPECT_EQ(name, "@12");
    EXPECT_EQ(number, 0);
    ZUtility::ZbreakActionEventString("12", name, number);
    EXPECT_EQ(name, "");
    EXPECT_EQ(number, 12);

    juce::String offending = "x";
    EXPECT_TRUE(ZUtility::Zvalidate3rdPartyControlName("Gain_01", offending));
    EXPECT_EQ(offending, "x");
    EXPECT_FALSE(ZUtility::Zvalidate3rdPartyControlName("my gain", offending));
    EXPECT_EQ(offending, " ");
    EXPECT_FALSE(ZUtility::Zvalidate3rdPartyControlName("a \"b\"=c", offending));
    EXPECT_EQ(offending, "=\" ");
}

TEST(ZUtilityConversion, DeviceVersionTable)
{
    struct Case
    {
        const char* required;
        const char* version;
        bool ok;
    };
    const Case cases[] = {
        {"", "", true},
        {"", "1.0.0", true},
        {"4.1.0", "", false},
        {"4.1.0", "4.1.0", true},
        {"4.1.0", "4.0.9", false},
        {"4.1.0", "5.0.0", true},
        {"4.1.0", "4.2.0", true},
        {"4.1.0", "4_1-0", true},
        {"6", "6.0.0", true},
        {"4.12.0", "4.12.0.7", true},
        {"4.1.2", "4.1.1", false},
        {"4.1", "4.1.0", true},
        {"6.0", "5.9", false},
        {"6.0", "6.0", true},
        {"4.1.0", "3.9.9", false},
        {"4.1.0", "4.1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZUtility::ZcheckDeviceVersion(c.required, c.version), c.ok) << c.required << " vs " << c.version;
}

TEST(ZUtilityConversion, TimeTexts)
{
    const juce::String stamp = ZUtility::ZgetCurrentTimeStamp();
    EXPECT_EQ(stamp.length(), 23);
    EXPECT_EQ(stamp[4], '-');
    EXPECT_EQ(stamp[10], ' ');
    EXPECT_EQ(stamp[19], '.');
    EXPECT_EQ(ZUtility::ZgetCurrentTimeStampUpToSecond().length(), 19);

    const auto now = juce::Time::currentTimeMillis();
    bool later = true;
    EXPECT_TRUE(ZUtility::ZvalidateTimeWithSystemClock(juce::Time(now).formatted(ZUtility::C_timeFormat), later));
    EXPECT_FALSE(later);
    EXPECT_FALSE(
        ZUtility::ZvalidateTimeWithSystemClock(juce::Time(now + 31000).formatted(ZUtility::C_timeFormat), later));
    EXPECT_TRUE(later);
    EXPECT_FALSE(
        ZUtility::ZvalidateTimeWithSystemClock(juce::Time(now - 31000).formatted(ZUtility::C_timeFormat), later));
    EXPECT_FALSE(later);
}

TEST(ZUtilityConversion, FixedTexts)
{
    EXPECT_EQ(ZUtility::C_colourNameString.size(), 140);
    EXPECT_EQ(ZUtility::C_colourNameString[0], "DEFAULT");
    EXPECT_EQ(ZUtility::C_colourNameString[1], "TransparentBlack");
    EXPECT_EQ(ZUtility::C_colourNameString[139], "YellowGreen");
    EXPECT_EQ(ZUtility::C_signatureEmptyHash, juce::String::repeatedString(" ", 32));
    EXPECT_EQ(ZUtility::C_invalid3rdPartyNameChar, "=\" ");
    EXPECT_EQ(ZUtility::C_versionSeparatorChar, " .-_");
    EXPECT_EQ(ZUtility::C_escapedCr.length(), 2);
    EXPECT_EQ(ZUtility::C_filterOutIPs.size(), 2);
}

TEST(ZUtilityConversion, NamedColourTablesRunParallel)
{
    struct Case
    {
        const char* name;
        juce::uint32 argb;
    };
    const Case cases[] = {
        {"DEFAULT", 0xFFFFFFFFu},        {"TransparentBlack", 0xFFFFFFFFu},
        {"AliceBlue", 0xFFF0F8FFu},      {"Black", 0xFF000000u},
        {"Grey", 0xFF808080u},           {"Green", 0xFF008000u},
        {"DarkGrey", 0xFF555555u}, // as the GUI framework names it
        {"LightSlateGrey", 0xFF778899u}, {"Maroon", 0xFF800000u},
        {"Orange", 0xFFFFA500u},         {"White", 0xFFFFFFFFu},
        {"YellowGreen", 0xFF9ACD32u},
    };
    for (const auto& c : cases)
    {
        const int index = ZUtility::C_colourNameString.indexOf(c.name);
        ASSERT_GE(index, 0) << c.name;
        EXPECT_EQ(ZUtility::C_colourARGB[index], c.argb) << c.name;
    }
    ASSERT_EQ(ZUtility::C_colourNameString.size(), ZUtility::C_colourCount);
    for (int i = 0; i < ZUtility::C_colourCount; ++i)
    {
        EXPECT_EQ(ZUtility::C_colourID[i], i + 1);
        EXPECT_EQ(ZUtility::C_colourARGB[i] >> 24, 0xFFu) << i; // every named colour is opaque
    }
}

TEST(ZUtilityConversion, TextForJSONEscapesQuotesBackslashesAndControls)
{
    const std::pair<juce::String, juce::String> cases[] = {
        {"plain", "plain"},
        {"a\"b", "a\\\"b"},
        {"c:\\dir", "c:\\\\dir"},
        {"l1\nl2\r\t", "l1\\nl2\\r\\t"},
        {juce::String::charToString((juce::juce_wchar) 1), "\\u0001"},
        {juce::String::fromUTF8("\xe2\x82\xac"), juce::String::fromUTF8("\xe2\x82\xac")},
        // Safe inside a web page's script block.
        {"x</script><script>", "x<\\/script><script>"},
        {"a/b </ <</", "a/b <\\/ <<\\/"},
        {juce::String::charToString(0x2028) + juce::String::charToString(0x2029), "\\u2028\\u2029"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ZUtility::ZconvertTextForJSON(in), out) << in;
}

TEST(ZUtilityConversion, DecimalReaderSaturatesAtBothEnds)
{
    const juce::int64 max = std::numeric_limits<juce::int64>::max();
    const juce::int64 min = std::numeric_limits<juce::int64>::min();
    const std::pair<const char*, juce::int64> cases[] = {
        {"", 0},
        {"x12", 0},
        {" \t\r\n\v\f-42abc", -42},
        {"+7", 7},
        {"- 5", 0},
        {"9223372036854775807", max},
        {"9223372036854775808", max},
        {"-9223372036854775808", min},
        {"-99999999999999999999", min},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ZUtility::ZreadDecimal(text), value) << text;
}
