// The generic message codec: value loading, encoding with checksums, decoding with validation.
#include "ZGenericTestSupport.h"

#include "network/generic/ZGenericMessage.h"

using namespace zgeneric;

namespace
{
// Loads the message of ID 1 from parameter and value, then encodes it.
Bytes encode(const ZGenericProtocolDescription& d, const ZDSPGenericParameterID& parameter, const juce::var& value = {},
             const juce::var& port = {}, juce::uint32* sequence = nullptr)
{
    ZGenericMessage message(d.ZgetMessage(1));
    juce::uint32 localSequence = 0;
    EXPECT_TRUE(
        message.ZloadMessageParamID(&parameter, nullptr, value, port, sequence != nullptr ? *sequence : localSequence));
    unsigned int length = 0;
    const unsigned char* out = message.ZgenerateMessageBuffer(length);
    return bytesOf(out, length);
}

Bytes encodeValue(const juce::String& fields, const juce::var& value, int decimals = 0)
{
    auto d = message(fields);
    ZDSPGenericParameterID parameter;
    parameter.numOfDecimal = decimals;
    return encode(*d, parameter, value);
}

Bytes fieldValue(ZGenericMessage& message, int field)
{
    unsigned int length = 0;
    const unsigned char* v = message.ZgetFieldValue(field, length);
    return bytesOf(v, length);
}
} // namespace

TEST(GenericMessage, EncodesFieldTypesFromTheValue)
{
    struct Case
    {
        const char* field;
        juce::var value;
        int decimals;
        Bytes expected;
    } cases[] = {
        {"FIELD_D_TYPE=\"11\" WIDTH=\"2\"", 0x1234, 0, bytes({0x12, 0x34})},
        {"FIELD_D_TYPE=\"11\" WIDTH=\"2\" BYTE_ORDER_LE=\"TRUE\"", 0x1234, 0, bytes({0x34, 0x12})},
        {"FIELD_D_TYPE=\"16\"", -2, 0, bytes({0xFF, 0xFF, 0xFF, 0xFE})},
        {"FIELD_D_TYPE=\"17\" BYTE_ORDER_LE=\"TRUE\"", 1, 0, bytes({1, 0, 0, 0, 0, 0, 0, 0})},
        {"FIELD_D_TYPE=\"40\"", 1000, 0, bytes({0x12, 0x20, 0x2A, 0x48})},
        {"FIELD_D_TYPE=\"33\"", 0xAB, 0, text("ab")},
        {"FIELD_D_TYPE=\"22\"", 1, 0, text("ON")},
        {"FIELD_D_TYPE=\"21\"", 0, 0, text("NO")},
        {"FIELD_D_TYPE=\"35\"", -42, 0, text("-42")},
        {"FIELD_D_TYPE=\"34\"", 123, 1, text("12.3")},
        {"FIELD_D_TYPE=\"34\" WIDTH=\"6\" STR_FORMAT=\"%06.2f\"", 123, 1, text("012.30")},
        // A format that is not one conversion of the field's kind is ignored.
        {"FIELD_D_TYPE=\"34\" WIDTH=\"6\" STR_FORMAT=\"%s\"", 123, 1, text("12.3")},
        {"FIELD_D_TYPE=\"35\" WIDTH=\"6\" STR_FORMAT=\"%d %d\"", 7, 0, text("7")},
        {"FIELD_D_TYPE=\"35\" WIDTH=\"6\" STR_FORMAT=\"%n\"", 7, 0, text("7")},
        {"FIELD_D_TYPE=\"35\" WIDTH=\"6\" STR_FORMAT=\"%999999d\"", 7, 0, text("7")},
        {"FIELD_D_TYPE=\"35\" WIDTH=\"6\" STR_FORMAT=\"V=%04d%%\"", 7, 0, text("V=0007%")},
        {"FIELD_D_TYPE=\"30\" WIDTH=\"4\"", "AB", 0, bytes({'A', 'B', 0, 0})},
        {"FIELD_D_TYPE=\"31\" WIDTH=\"5\"", "ABCDE", 0, text("'ABC'")},
        {"FIELD_D_TYPE=\"32\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0D\"", "hi", 0, text("\"hi\"\r")},
        {"FIELD_D_TYPE=\"30\"", 25, 1, text("2.5")},
        {"FIELD_D_TYPE=\"18\"", 123, 1, bytes({0x40, 0x28, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(encodeValue("<FIELD IS_VALUE=\"TRUE\" " + juce::String(c.field) + "/>", c.value, c.decimals)),
                  hex(c.expected))
            << c.field;
}

TEST(GenericMessage, EncodesKeysDefinedValuesPortsAndSequenceNumbers)
{
    auto d = message("<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"2\" DEFINED_V=\"AA 55\"/>"
                     "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"10\"/>"
                     "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"1\" FIELD_D_TYPE=\"42\"/>"
                     "<FIELD IS_DEVICE_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"0\" WIDTH=\"3\"/>"
                     "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"7\" FIELD_D_TYPE=\"11\" WIDTH=\"2\"/>"
                     "<FIELD IS_DYNAMIC_UDP_PORT=\"TRUE\" FIELD_D_TYPE=\"11\"/>"
                     "<FIELD IS_SEQUENCE_NUMBER=\"TRUE\" FIELD_D_TYPE=\"10\"/>"
                     "<FIELD IS_SEQUENCE_NUMBER=\"TRUE\" FIELD_D_TYPE=\"10\"/>"
                     "<FIELD FIELD_D_TYPE=\"41\"/>");
    ZDSPGenericParameterID parameter;
    parameter.ZaddKeyAttr((unsigned char) 9);
    parameter.ZaddKeyAttr((unsigned char) 1); // device number 1, sent 0-based
    const unsigned char mac[2] = {0xDE, 0xAD};
    parameter.ZaddDeviceAttr(mac, 2);
    juce::uint32 sequence = 5;
    // The key beyond the identifier's attributes sends zero bytes; a ZP byte without value a space.
    EXPECT_EQ(hex(encode(*d, parameter, {}, 50000, &sequence)),
              hex(bytes({0xAA, 0x55, 9, 0x20, 0xDE, 0xAD, 0, 0, 0, 0xC3, 0x50, 5, 6, 0x20})));
    EXPECT_EQ(sequence, 7u);
}

TEST(GenericMessage, ProxyValuesFillProxyFieldsInOrder)
{
    auto d = message("<FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"10\"/><FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\"/>"
                     "<FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"10\"/>");
    ZDSPGenericParameterID parameter;
    ZGenericMessage m(d->ZgetMessage(1));
    juce::uint32 sequence = 0;
    juce::Array<juce::var> proxies{3, 4};
    ASSERT_TRUE(m.ZloadMessageParamID(&parameter, &proxies, 9, {}, sequence));
    unsigned int length = 0;
    const unsigned char* out = m.ZgenerateMessageBuffer(length);
    EXPECT_EQ(hex(bytesOf(out, length)), hex(bytes({3, 9, 4})));
}

TEST(GenericMessage, ChecksumsCoverTheRequiredFields)
{
    // CS_REQ fields before and after the checksum field; the checksum field's type decides.
    auto checksum = [](const char* csField, const char* dataFields)
    { return encodeValue(juce::String(dataFields) + "<FIELD FIELD_D_TYPE=\"100\" " + csField + "/>", {}); };
    const char* abc = "<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"3\" DEFINED_V=\"01 02 03\" CS_REQ=\"TRUE\"/>";
    EXPECT_EQ(hex(checksum("CS_TYPE=\"1\" WIDTH=\"1\"", abc)), "01020326");
    EXPECT_EQ(hex(checksum("CS_TYPE=\"3\" WIDTH=\"1\"", abc)), "01020300");
    const char* sum200 = "<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"2\" DEFINED_V=\"64 64\" CS_REQ=\"TRUE\"/>";
    EXPECT_EQ(hex(checksum("CS_TYPE=\"1\" WIDTH=\"1\"", sum200)), "646428");
    const char* sum0123 = "<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"2\" DEFINED_V=\"FF 24\" CS_REQ=\"TRUE\"/>";
    EXPECT_EQ(hex(checksum("CS_TYPE=\"0\" WIDTH=\"2\"", sum0123)), "ff240123");
    EXPECT_EQ(hex(checksum("CS_TYPE=\"0\" WIDTH=\"1\"", sum0123)), "ff2423");
    // CRC-16/ARC of "123456789" is 0xBB3D.
    const char* digits = "<FIELD FIELD_D_TYPE=\"30\" WIDTH=\"9\" DEFINED_V=\"123456789\" CS_REQ=\"TRUE\"/>";
    EXPECT_EQ(hex(checksum("CS_TYPE=\"2\" WIDTH=\"2\"", digits)), "313233343536373839bb3d");
    EXPECT_EQ(hex(checksum("CS_TYPE=\"2\" WIDTH=\"2\" BYTE_ORDER_LE=\"TRUE\"", digits)), "3132333435363738393dbb");
    EXPECT_EQ(hex(checksum("CS_TYPE=\"2\" WIDTH=\"3\"", digits)), "31323334353637383900bb3d");

    // A field after the checksum counts as well; a field without CS_REQ does not.
    auto d = message("<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"1\" CS_REQ=\"TRUE\"/>"
                     "<FIELD FIELD_D_TYPE=\"100\" CS_TYPE=\"0\" WIDTH=\"1\"/>"
                     "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"2\" CS_REQ=\"TRUE\"/>"
                     "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"100\"/>");
    ZDSPGenericParameterID parameter;
    const Bytes out = encode(*d, parameter);
    EXPECT_EQ(hex(out), "01030264");
    ZGenericMessage back(d->ZgetMessage(1));
    EXPECT_TRUE(back.ZinterpretMessageBuffer(out.data(), (int) out.size()));
    Bytes corrupt = out;
    corrupt[2] = 5;
    EXPECT_FALSE(back.ZinterpretMessageBuffer(corrupt.data(), (int) corrupt.size()));
}

TEST(GenericMessage, TerminatorsEndVariableFields)
{
    auto d = message("<FIELD FIELD_D_TYPE=\"11\" WIDTH=\"2\" DEFINED_V=\"4660\" VALIDATE=\"TRUE\"/>"
                     "<FIELD FIELD_D_TYPE=\"30\" TERM_BYTE=\"0D\"/>"
                     "<FIELD FIELD_D_TYPE=\"30\" READ_TERM=\"TRUE\" TERM_BYTE=\"0D\"/>"
                     "<FIELD FIELD_D_TYPE=\"30\" WIDTH=\"2\"/>");
    ZGenericMessage m(d->ZgetMessage(1));
    const Bytes in = bytes({0x12, 0x34, 'A', 'B', 0x0D, '1', '2', 0x0D, 'x'});
    ASSERT_TRUE(m.ZinterpretMessageBuffer(in.data(), (int) in.size()));
    EXPECT_EQ(fieldValue(m, 0), bytes({0x34, 0x12})); // the defined value, in host order
    EXPECT_EQ(fieldValue(m, 1), text("AB"));
    // The terminator left unread starts the next field, which is empty and consumes it.
    EXPECT_EQ(fieldValue(m, 2), Bytes());
    EXPECT_EQ(fieldValue(m, 3), text("12"));
}

TEST(GenericMessage, DecodesTheExamplesOfEachType)
{
    struct Case
    {
        const char* field;
        Bytes received;
        int decimals;
        juce::var expected;
    } cases[] = {
        {"FIELD_D_TYPE=\"22\"", text("on"), 0, 1},
        {"FIELD_D_TYPE=\"22\"", text("1"), 0, 0},
        {"FIELD_D_TYPE=\"33\"", text("AB"), 0, 0xAB},
        {"FIELD_D_TYPE=\"31\"", text("'AB'"), 0, "'AB'"},
        {"FIELD_D_TYPE=\"40\"", bytes({0x12, 0x20, 0x2A, 0x48}), 0, 1000},
        {"FIELD_D_TYPE=\"42\"", bytes({0x20}), 0, 1},
        {"FIELD_D_TYPE=\"18\"", bytes({0x40, 0x28, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}), 1, 123},
        {"FIELD_D_TYPE=\"34\"", text("-2.75"), 2, -275},
        {"FIELD_D_TYPE=\"35\"", text(" -17x"), 0, -17},
        {"FIELD_D_TYPE=\"14\"", bytes({0xFE}), 0, -2},
        {"FIELD_D_TYPE=\"11\" BYTE_ORDER_LE=\"TRUE\"", bytes({0x34, 0x12}), 0, 0x1234},
    };
    for (const auto& c : cases)
    {
        auto d = message("<FIELD " + juce::String(c.field) + " VALUE_NUM_DEC=\"" + juce::String(c.decimals) + "\"/>" +
                         "<PROCESS_PROXY VALUE_FIELD=\"0\"/>");
        ZGenericMessage m(d->ZgetMessage(1));
        ASSERT_TRUE(m.ZinterpretMessageBuffer(c.received.data(), (int) c.received.size())) << c.field;
        ZDSPGenericParameterID parameter;
        juce::var value;
        ASSERT_TRUE(m.ZreadMessageProxyParam(d->ZgetMessage(1)->processingProxyList[0].get(), &parameter, value));
        EXPECT_EQ(value.toString(), c.expected.toString()) << c.field;
    }
}

TEST(GenericMessage, RefusesMismatchesAndMissingCheckedFields)
{
    auto d = message("<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"1\" VALIDATE=\"TRUE\"/>"
                     "<FIELD FIELD_D_TYPE=\"11\"/>"
                     "<FIELD FIELD_D_TYPE=\"30\" WIDTH=\"2\" DEFINED_V=\"OK\" VALIDATE=\"TRUE\"/>"
                     "<FIELD FIELD_D_TYPE=\"10\"/>");
    ZGenericMessage m(d->ZgetMessage(1));
    struct Case
    {
        Bytes received;
        bool accepted;
    } cases[] = {
        {bytes({1, 0, 2, 'O', 'K', 9}), true},
        {bytes({1, 0, 2, 'O', 'K'}), true},     // ends before an unchecked field
        {bytes({2, 0, 2, 'O', 'K', 9}), false}, // validated byte differs
        {bytes({1, 0, 2, 'N', 'O', 9}), false}, // validated text differs
        {bytes({1, 0}), false},                 // a fixed field cut off by the end of the data
        {bytes({1, 0, 2}), false},              // the validated text is missing
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.ZinterpretMessageBuffer(c.received.data(), (int) c.received.size()), c.accepted) << hex(c.received);

    auto withChecksum = message("<FIELD FIELD_D_TYPE=\"10\" CS_REQ=\"TRUE\"/>"
                                "<FIELD FIELD_D_TYPE=\"100\" CS_TYPE=\"3\" WIDTH=\"1\"/>");
    ZGenericMessage c(withChecksum->ZgetMessage(1));
    const Bytes good = bytes({7, 7}), missing = bytes({7});
    EXPECT_TRUE(c.ZinterpretMessageBuffer(good.data(), 2));
    EXPECT_FALSE(c.ZinterpretMessageBuffer(missing.data(), 1));
}

TEST(GenericMessage, ProcessingProxiesFillKeysAndMaskTheValue)
{
    auto d = message("<FIELD FIELD_D_TYPE=\"10\"/><FIELD FIELD_D_TYPE=\"30\" WIDTH=\"4\"/>"
                     "<FIELD FIELD_D_TYPE=\"42\"/><FIELD FIELD_D_TYPE=\"10\"/>"
                     "<PROCESS_PROXY KEY_FIELDS=\"0 -1 2 1\" VALUE_FIELD=\"3\" VALUE_BIT_MASK=\"0xF0\" "
                     "VALUE_BIT_SHIFT=\"4\"><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"0\" "
                     "HARDCODED_VALUE=\"0A 0B\"/></PROCESS_PROXY>");
    ZGenericMessage m(d->ZgetMessage(1));
    const Bytes in = bytes({5, 'p', 'l', 'a', 'y', 0x22, 0xA5});
    ASSERT_TRUE(m.ZinterpretMessageBuffer(in.data(), (int) in.size()));
    ZDSPGenericParameterID parameter;
    parameter.ZaddKeyAttr((unsigned char) 0);
    const unsigned char zero = 0;
    parameter.ZaddKeyAttr(&zero, 1);
    parameter.ZaddKeyAttr(0);
    parameter.ZaddKeyAttr(juce::String("x"));
    juce::var value;
    ASSERT_TRUE(m.ZreadMessageProxyParam(d->ZgetMessage(1)->processingProxyList[0].get(), &parameter, value));
    EXPECT_EQ((int) value, 10);
    EXPECT_EQ(parameter.keyAttrData[0][0], 5);
    EXPECT_EQ(bytesOf(parameter.keyAttrData[1], parameter.keyAttrDataLength[1]), bytes({0x0A, 0x0B}));
    juce::int32 device = 0;
    std::memcpy(&device, parameter.keyAttrData[2], 4);
    EXPECT_EQ(device, 3);
    juce::String key;
    ASSERT_TRUE(parameter.ZreadKeyAttr(3, key));
    EXPECT_EQ(key, "play");

    // A field value of the wrong kind leaves a typed attribute alone.
    ZGenericMessage::ZreplaceParamIDKeyAttribute(&parameter, Z_FIELD_UINT16, 0, in.data(), 2);
    EXPECT_EQ(parameter.keyAttrData[0][0], 5);
}

TEST(GenericMessage, NothingIsWrittenBeyondTheBuffers)
{
    // 300 fields of 4 bytes: 1,200 bytes of values do not fit.
    juce::String fields;
    for (int i = 0; i < 300; ++i)
        fields << "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"12\"/>";
    auto d = message(fields);
    ZGenericMessage m(d->ZgetMessage(1));
    ZDSPGenericParameterID parameter;
    juce::uint32 sequence = 0;
    EXPECT_FALSE(m.ZloadMessageParamID(&parameter, nullptr, 1, {}, sequence));
    unsigned int length = 1;
    // The encoding of 300 defined-width fields with nothing loaded does not fit either.
    EXPECT_EQ(m.ZgenerateMessageBuffer(length), nullptr);
    EXPECT_EQ(length, 0u);
    Bytes big(4000, 0x41);
    EXPECT_TRUE(m.ZinterpretMessageBuffer(big.data(), 1024));
    EXPECT_FALSE(m.ZinterpretMessageBuffer(big.data(), (int) big.size())); // values would exceed the buffer
}
