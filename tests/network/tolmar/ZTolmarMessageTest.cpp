#include <gtest/gtest.h>

#include "network/tolmar/ZTolmarMessage.h"

#include "ZLogCapture.h"

#include <string>
#include <vector>

namespace
{
using Bytes = std::string;

Bytes frameOf(const ZTolmarMessage& message)
{
    return Bytes((const char*) message.ZgetMessageBuffer(), message.ZgetMessageLength());
}

// A literal with its embedded NULs.
template <size_t N>
Bytes lit(const char (&text)[N])
{
    return Bytes(text, N - 1);
}

const uint8_t* u8(const Bytes& b)
{
    return (const uint8_t*) b.data();
}

Bytes encode(const Bytes& raw)
{
    Bytes out(ZTolmarMessage::ZmaxEncodedSize(raw.size()), '\0');
    out.resize(ZTolmarMessage::ZencodeBinary(u8(raw), raw.size(), (uint8_t*) out.data()));
    return out;
}

struct Segment
{
    Bytes target;
    Bytes value;
    bool hasValue;
};

std::vector<Segment> readAll(ZTolmarMessage& message, const Bytes& frame)
{
    std::vector<Segment> segments;
    if (!message.ZinterpretMessageBuffer(u8(frame), (uint32_t) frame.size()))
        return segments;
    const uint8_t* t = nullptr;
    const uint8_t* v = nullptr;
    uint32_t tl = 0, vl = 0;
    while (message.ZinterpretNextSegment(t, tl, v, vl))
        segments.push_back({Bytes((const char*) t, tl), v ? Bytes((const char*) v, vl) : Bytes(), v != nullptr});
    return segments;
}
} // namespace

TEST(ZTolmarMessage, BuildsTheGoldenFrames)
{
    ZTolmarNumericMessage keepAlive;
    ASSERT_TRUE(keepAlive.ZinitializeMessage(TOLMAR_CMD_KEEPALIVE));
    EXPECT_EQ(frameOf(keepAlive), Bytes("\x1bKeepAlive \r"));

    ZTolmarNumericMessage set;
    ASSERT_TRUE(set.ZinitializeMessage(TOLMAR_CMD_SET));
    EXPECT_EQ(set.ZaddSegment(TOLMAR_CMD_SET, "/Dev/Mute", "1"), 1);
    // The segment's command only has to be one the class takes; the frame keeps its own word.
    EXPECT_EQ(set.ZaddSegment(TOLMAR_CMD_GET, "/Dev/Flash", "0"), 2);
    EXPECT_EQ(frameOf(set), Bytes("\x1bSet /Dev/Mute:1;/Dev/Flash:0\r"));

    ZTolmarStringMessage setStr;
    ASSERT_TRUE(setStr.ZinitializeMessage(TOLMAR_CMD_SETSTR));
    setStr.ZaddSegment(TOLMAR_CMD_SETSTR, "/Dev/Mute", "1");
    setStr.ZaddSegment(TOLMAR_CMD_SETSTR, "/Dev/Flash", "0");
    EXPECT_EQ(frameOf(setStr), lit("\x1bSetStr /Dev/Mute:1\0;/Dev/Flash:0\0\r"));

    ZTolmarNumericMessage numbers;
    numbers.ZinitializeMessage(TOLMAR_CMD_SET);
    numbers.ZaddNumericSystemSegment(TOLMAR_CMD_SET, TOLMAR_DEV_PRESETDELETE, -7);
    numbers.ZaddNumericSystemSegment(TOLMAR_CMD_SET, TOLMAR_DEV_PRESETDELETE, INT32_MIN);
    EXPECT_EQ(frameOf(numbers), Bytes("\x1bSet /Dev/PresetDelete:-7;/Dev/PresetDelete:-2147483648\r"));

    ZTolmarBinaryMessage upload;
    upload.ZinitializeMessage(TOLMAR_CMD_UPLOAD);
    const Bytes raw("\x00\x0d\xff", 3);
    upload.ZaddSegment(TOLMAR_CMD_UPLOAD, u8(Bytes("/Dev/Netlist")), 12, u8(raw), 3);
    EXPECT_EQ(frameOf(upload), lit("\x1bUpload /Dev/Netlist:\x0c\x0e\x00\xf2\r"));
}

TEST(ZTolmarMessage, RefusesWhatTheFrameCannotCarry)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZTolmarNumericMessage set;
    set.ZinitializeMessage(TOLMAR_CMD_SET);
    const Bytes before = frameOf(set);
    EXPECT_EQ(set.ZaddSegment(TOLMAR_CMD_DEVINFO, "/Dev/Mute", "1"), 0); // a string command
    EXPECT_EQ(set.ZaddSegment(TOLMAR_CMD_SET, "/Dev/Mute", "1;/Dev/Reset:1"), 0);
    EXPECT_EQ(set.ZaddSegment(TOLMAR_CMD_SET, "/Dev/a:b", "1"), 0);
    EXPECT_EQ(set.ZaddSegment(TOLMAR_CMD_SET, "/Dev/a;b", "1"), 0);
    EXPECT_EQ(set.ZaddSegment(TOLMAR_CMD_SET, "/Dev/Mute", "1\r"), 0);
    EXPECT_EQ(set.ZaddSegment(TOLMAR_CMD_SET, "", "1"), 0);
    EXPECT_EQ(frameOf(set), before);

    ZTolmarStringMessage text;
    text.ZinitializeMessage(TOLMAR_CMD_SETSTR);
    EXPECT_EQ(text.ZaddSegment(TOLMAR_CMD_SETSTR, "/Dev/Name", "a;b"), 1); // ";" travels in a text
    const Bytes withNul("x\0y", 3);
    EXPECT_EQ(text.ZaddSegment(TOLMAR_CMD_SETSTR, u8(Bytes("/Dev/Name")), 9, u8(withNul), 3), 0);
    EXPECT_EQ(text.ZaddSegment(TOLMAR_CMD_SETSTR, "/Dev/Name", "x\ry"), 0);
    EXPECT_EQ(frameOf(text), lit("\x1bSetStr /Dev/Name:a;b\0\r"));

    // A numeric message refuses a string command and keeps its content.
    EXPECT_FALSE(set.ZinitializeMessage(TOLMAR_CMD_DEVINFO));
    EXPECT_EQ(frameOf(set), before);
    EXPECT_FALSE(set.ZinitializeMessage(TOLMAR_CMD_NONE));
    EXPECT_TRUE(log.contains("ZTolmarNumericMessage::ZvalidateMessageCommandType: Invalid Command!"));
}

TEST(ZTolmarMessage, ResetReusesTheBufferThenRenewsIt)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZTolmarBinaryMessage message;
    message.ZinitializeMessage(TOLMAR_CMD_UPLOADFILE);
    const Bytes big(1000, 'x');
    message.ZaddSegment(TOLMAR_CMD_UPLOADFILE, u8(Bytes("/f")), 2, u8(big), 1000);
    const uint32_t grown = message.ZgetMessageCapacity();
    EXPECT_GT(grown, 1000u);
    EXPECT_EQ(grown % 128, 0u);
    for (int i = 0; i < 3601; ++i)
    {
        message.ZresetMessage(TOLMAR_CMD_UPLOADFILE);
        ASSERT_EQ(message.ZgetMessageCapacity(), grown) << i;
        ASSERT_EQ(frameOf(message), Bytes("\x1bUploadFile \r"));
    }
    EXPECT_EQ(message.ZgetResetCountdown(), 0);
    message.ZresetMessage(TOLMAR_CMD_UPLOADFILE);
    EXPECT_EQ(message.ZgetMessageCapacity(), 128u);
    EXPECT_EQ(message.ZgetResetCountdown(), -1);

    message.ZresetMessage(TOLMAR_CMD_DOWNLOADFILE);
    EXPECT_TRUE(log.contains("ZTolmarMessage::ZresetMessage: reset a message to a different command is invalid"));
    EXPECT_EQ(frameOf(message), Bytes("\x1bUploadFile \r"));
}

TEST(ZTolmarMessage, CommandIDOfReceivedFrames)
{
    struct Case
    {
        Bytes frame;
        ZorvanTolmarCommandID expected;
    };
    const Case cases[] = {
        {"\x1bOk \r", TOLMAR_CMD_OK},
        {"Ok \r", TOLMAR_CMD_NONE},
        {"\x1bOk ", TOLMAR_CMD_NONE},
        {"\x1bOK \r", TOLMAR_CMD_NONE},
        {"\x1b"
         "ABCDEFGHIJKLM \r",
         TOLMAR_CMD_NONE},
        {"\x1bSetEthernet /Sys/Ip:1\r", TOLMAR_CMD_SETETHERNET},
        {"\x1bUpdateStr \r", TOLMAR_CMD_UPDATESTR},
        {"\x1b*\r", TOLMAR_CMD_NONE},
        {"\x1b* \r", TOLMAR_CMD_NONE},
        {"\x1b\r", TOLMAR_CMD_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZTolmarMessage::ZobtainValidateCommandID(u8(c.frame), (uint32_t) c.frame.size()), c.expected)
            << c.frame;
}

TEST(ZTolmarMessage, ReadsSegments)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZTolmarNumericMessage numeric;
    auto segments = readAll(numeric, "\x1bOk <12>/Sys/Ip:1\r");
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].target, "/Sys/Ip");
    EXPECT_EQ(segments[0].value, "1");

    const Bytes unterminated("\x1bOk <12/Sys/Ip:1\r");
    EXPECT_FALSE(numeric.ZinterpretMessageBuffer(u8(unterminated), (uint32_t) unterminated.size()));
    EXPECT_TRUE(log.contains("ZTolmarMessage::ZinterpretMessageBuffer: cannot find message ID termination char"));

    segments = readAll(numeric, "\x1bSet /Dev/Mute:;/Dev/Flash:0\r");
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_FALSE(segments[0].hasValue);
    EXPECT_EQ(segments[1].value, "0");
    EXPECT_EQ(readAll(numeric, "\x1bSet /Dev/Mute;/Dev/Flash:0\r").size(), 0u);

    ZTolmarStringMessage text;
    segments = readAll(text, lit("\x1bOk /Dev/Name:a;b\r\0;/Sys/Ip:10.0.0.1\0\r"));
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].value, "a;b\r");
    EXPECT_EQ(segments[1].target, "/Sys/Ip");
    EXPECT_EQ(segments[1].value, "10.0.0.1");
}

TEST(ZTolmarMessage, ByteStuffingGoldenBytesAndRoundTrip)
{
    EXPECT_EQ(encode(Bytes()), Bytes("\x0c"));
    EXPECT_EQ(encode(Bytes("\0", 1)), Bytes("\x0c\x0c"));
    EXPECT_EQ(encode(Bytes("\x00\x0d\xff", 3)), Bytes("\x0c\x0e\x00\xf2", 4));
    EXPECT_EQ(encode("abc"), Bytes("\x09\x6c\x6f\x6e"));
    const Bytes run(254, '\x41');
    const Bytes encodedRun = encode(run);
    ASSERT_EQ(encodedRun.size(), 256u);
    EXPECT_EQ((uint8_t) encodedRun.front(), 0xF2);
    EXPECT_EQ((uint8_t) encodedRun.back(), 0x0C);
    // Non-zero runs about a full group, ended by a zero byte or by the end.
    const struct
    {
        size_t run;
        bool zero;
        Bytes expected;
    } runs[] = {
        {253, false, "\xf3" + Bytes(253, '\x4c')},
        {253, true, "\xf3" + Bytes(253, '\x4c') + "\x0c"},
        {254, true, "\xf2" + Bytes(254, '\x4c') + "\x0c\x0c"},
        {255, false, "\xf2" + Bytes(254, '\x4c') + "\x0f\x4c"},
        {255, true, "\xf2" + Bytes(254, '\x4c') + "\x0f\x4c\x0c"},
        {508, false, "\xf2" + Bytes(254, '\x4c') + "\xf2" + Bytes(254, '\x4c') + "\x0c"},
    };
    for (const auto& r : runs)
        EXPECT_EQ(encode(Bytes(r.run, '\x41') + (r.zero ? Bytes(1, '\0') : Bytes())), r.expected)
            << r.run << (r.zero ? " and a zero" : "");

    // The same runs after a short group, so a full group ends at every place of an 8-byte word:
    // one extra code byte a full group, and the bytes read back.
    for (size_t lead = 1; lead <= 9; ++lead)
        for (size_t n : {253, 254, 255, 261, 508, 509})
        {
            const Bytes raw = Bytes(lead, '\x42') + Bytes(1, '\0') + Bytes(n, '\x41');
            const Bytes encoded = encode(raw);
            EXPECT_EQ(encoded.size(), raw.size() + 1 + n / 254) << lead << " " << n;
            EXPECT_EQ((uint8_t) encoded[0], (uint8_t) ((lead + 1) ^ 0x0D));
            EXPECT_EQ((uint8_t) encoded[lead + 1], n >= 254 ? 0xF2 : (uint8_t) ((n + 1) ^ 0x0D));
            Bytes back(encoded.size(), '\0');
            size_t length = 0;
            ASSERT_TRUE(ZTolmarMessage::ZdecodeBinary(u8(encoded), encoded.size(), (uint8_t*) back.data(), length));
            EXPECT_EQ(back.substr(0, length), raw) << lead << " " << n;
        }

    juce::Random random(7);
    for (int n : {1, 2, 253, 254, 255, 508, 509, 5000})
    {
        Bytes raw((size_t) n, '\0');
        for (auto& b : raw)
            b = (char) (random.nextInt(3) == 0 ? 0 : random.nextInt(256));
        const Bytes encoded = encode(raw);
        EXPECT_EQ(encoded.find('\r'), Bytes::npos);
        EXPECT_LE(encoded.size(), ZTolmarMessage::ZmaxEncodedSize(raw.size()));

        ZTolmarBinaryMessage writer;
        writer.ZinitializeMessage(TOLMAR_CMD_DOWNLOAD);
        writer.ZaddSegment(TOLMAR_CMD_DOWNLOAD, u8(Bytes("/Dev/Netlist")), 12, u8(raw), (uint32_t) raw.size());
        ZTolmarBinaryMessage reader;
        const auto segments = readAll(reader, frameOf(writer));
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].value, raw) << n;
    }
    // A value encoded from no bytes reads back as one zero byte.
    ZTolmarBinaryMessage reader;
    const auto segments = readAll(reader, Bytes("\x1bOk /Dev/Netlist:\x0c\r"));
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].value, Bytes("\0", 1));
}

// Every group size a value can hold, alone, before a zero and between others, at the start, in the
// middle and at the end of the bytes, decoded into a buffer of exactly the encoded size and where
// the encoding lies: the same bytes, nothing read or written past either.
TEST(ZTolmarMessage, EveryGroupSizeDecodesIntoItsRoomAndInPlace)
{
    // Non-zero bytes that differ from their neighbours, so a byte put in another's place shows.
    const auto run = [](size_t size, int first)
    {
        Bytes bytes(size, '\0');
        for (size_t k = 0; k < size; ++k)
            bytes[k] = (char) (1 + (first + (int) k) % 255);
        return bytes;
    };
    std::vector<size_t> sizes;
    for (size_t n = 0; n <= 40; ++n)
        sizes.push_back(n);
    for (size_t n : {(size_t) 252, (size_t) 253, (size_t) 254, (size_t) 255})
        sizes.push_back(n);
    for (size_t n : sizes)
        for (size_t before : {(size_t) 0, (size_t) 3, (size_t) 30})
            for (size_t after : {(size_t) 0, (size_t) 1, (size_t) 5, (size_t) 20})
            {
                Bytes raw = run(before, 1) + Bytes(before > 0 ? 1 : 0, '\0') + run(n, 7) +
                            Bytes(after > 0 ? 1 : 0, '\0') + run(after, 200);
                if (raw.empty())
                    continue;
                const Bytes encoded = encode(raw);
                // Read from a block of exactly its size (a read past it shows under the address
                // sanitizer), into room for that size and a guard past it.
                const std::vector<uint8_t> input(encoded.begin(), encoded.end());
                Bytes room(encoded.size() + 16, '\x55');
                size_t length = 0;
                ASSERT_TRUE(ZTolmarMessage::ZdecodeBinary(input.data(), input.size(), (uint8_t*) room.data(), length));
                EXPECT_EQ(room.substr(0, length), raw) << n << " " << before << " " << after;
                EXPECT_EQ(room.substr(encoded.size()), Bytes(16, '\x55')) << n << " " << before << " " << after;

                Bytes inPlace = encoded;
                ASSERT_TRUE(
                    ZTolmarMessage::ZdecodeBinary(u8(inPlace), inPlace.size(), (uint8_t*) inPlace.data(), length));
                EXPECT_EQ(inPlace.substr(0, length), raw) << n << " " << before << " " << after;
            }
}

TEST(ZTolmarMessage, ChoppedBinaryValueKeepsWhatCameBefore)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZTolmarBinaryMessage reader;
    // "ab" then a group that claims more bytes than are left.
    const auto segments = readAll(reader, lit("\x1bOk /x:\x0e\x6c\x6f\x08\x6c\r"));
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].value, Bytes("ab\0", 3));
    EXPECT_TRUE(log.contains("ZTolmarBinaryMessage::zdecodeBuffer: Got unexpected encoded message! message chopped"));
}

// A frame the reader may change gets its value decoded where it lies: the same bytes as the copying
// read, pointing into the frame; a later read of a frame that is not writable leaves it untouched.
TEST(ZTolmarMessage, WritableFrameIsDecodedInPlace)
{
    juce::Random random(11);
    for (size_t n : {(size_t) 1, (size_t) 254, (size_t) 255, (size_t) 509, (size_t) 1 << 20})
    {
        Bytes raw(n, '\xff');
        for (size_t i = 0; i < n; i += 1 + (size_t) random.nextInt(300))
            raw[i] = (char) (random.nextInt(2) == 0 ? 0 : random.nextInt(256));
        ZTolmarBinaryMessage writer;
        writer.ZinitializeMessage(TOLMAR_CMD_OK);
        writer.ZaddSegment(TOLMAR_CMD_OK, u8(Bytes("/f[0 1 1]")), 9, u8(raw), (uint32_t) raw.size());
        const Bytes frame = frameOf(writer);
        Bytes writable = frame;

        ZTolmarBinaryMessage reader;
        ASSERT_TRUE(reader.ZinterpretWritableBuffer((uint8_t*) writable.data(), (uint32_t) writable.size()));
        const uint8_t* t = nullptr;
        const uint8_t* v = nullptr;
        uint32_t tl = 0, vl = 0;
        ASSERT_TRUE(reader.ZinterpretNextSegment(t, tl, v, vl)) << n;
        EXPECT_EQ(Bytes((const char*) v, vl), raw) << n;
        EXPECT_TRUE(v > u8(writable) && v < u8(writable) + writable.size()) << n;
        EXPECT_EQ(writable.back(), '\r');

        const Bytes kept = frame;
        const auto segments = readAll(reader, frame);
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].value, raw) << n;
        EXPECT_EQ(frame, kept) << n;
    }

    ztest::LogCapture log(ZLOG_ERROR);
    Bytes chopped = lit("\x1bOk /x:\x0e\x6c\x6f\x08\x6c\r");
    ZTolmarBinaryMessage reader;
    ASSERT_TRUE(reader.ZinterpretWritableBuffer((uint8_t*) chopped.data(), (uint32_t) chopped.size()));
    const uint8_t* t = nullptr;
    const uint8_t* v = nullptr;
    uint32_t tl = 0, vl = 0;
    ASSERT_TRUE(reader.ZinterpretNextSegment(t, tl, v, vl));
    EXPECT_EQ(Bytes((const char*) v, vl), Bytes("ab\0", 3));
}

TEST(ZTolmarMessage, TargetHashesAndIDs)
{
    ztest::LogCapture log(ZLOG_ERROR);
    juce::int64 hash = 0;
    EXPECT_EQ(ZTolmarMessage::ZdetermineTargetID(u8(Bytes("/Sys/Ip")), 7, hash), TOLMAR_SYS_IP);
    EXPECT_EQ((juce::uint64) hash, 50776495699898ull);
    ZTolmarMessage::ZdetermineTargetID(u8(Bytes("/Int/TcpTest")), 12, hash);
    EXPECT_EQ((juce::uint64) hash, 10376407309426349800ull);
    EXPECT_EQ(ZTolmarMessage::ZtargetHash(u8(Bytes("/")), 1), 47u);
    EXPECT_EQ(ZTolmarMessage::ZtargetHash(juce::String("/Int/TcpTest")), 10376407309426349800ull);

    EXPECT_EQ(ZTolmarMessage::ZdetermineTargetID(u8(Bytes("/Sys/Ip")), 5), TOLMAR_TARGET_COUNT);
    EXPECT_FALSE(log.contains("Invalid Target Parsing"));
    EXPECT_EQ(ZTolmarMessage::ZdetermineTargetID(u8(Bytes("/Sys/Ip")), 0), TOLMAR_TARGET_COUNT);
    EXPECT_TRUE(log.contains("ZTolmarMessage::ZdetermineTargetID: Invalid Target Parsing"));
    const Bytes long201(201, 'a');
    EXPECT_EQ(ZTolmarMessage::ZdetermineTargetID(u8(long201), 201, hash), TOLMAR_TARGET_COUNT);
    EXPECT_EQ(hash, 0);
    EXPECT_EQ(ZTolmarMessage::ZdetermineTargetID(u8(Bytes("/Sys\0Ip", 7)), 7, hash), TOLMAR_TARGET_COUNT);
    EXPECT_EQ((juce::uint64) hash, ZTolmarMessage::ZtargetHash(u8(Bytes("/Sys")), 4));

    // Every text of the table finds its own ID; the slot without a text finds nothing.
    for (int id = 0; id < TOLMAR_TARGET_COUNT; ++id)
    {
        const uint32_t size = ZTolmarMessage::C_systemTargetSize[(size_t) id];
        if (id == 62)
        {
            EXPECT_EQ(size, 0u);
            continue;
        }
        EXPECT_EQ(ZTolmarMessage::ZdetermineTargetID((const uint8_t*) ZTolmarMessage::C_systemTarget[id], size), id);
    }
    EXPECT_STREQ(ZTolmarMessage::C_systemTarget[TOLMAR_DEV_CARDID_FIRST + 23], "/Dev/CardID/24");
    EXPECT_STREQ(ZTolmarMessage::C_systemTarget[TOLMAR_CPU_FILE_INFO], "/CPU/File/Info");
    EXPECT_STREQ(ZTolmarMessage::C_systemTarget[TOLMAR_CPU_LOG_PREPARE], "/CPU/Log/Prepare");
}

TEST(ZTolmarMessage, FileTargetSuffix)
{
    struct Case
    {
        Bytes target;
        bool valid;
        uint32_t nameLength;
    };
    const Case cases[] = {
        {"/CPU/File/Upload[0 1048576 1048576]", true, 16},
        {"/CPU/File/Upload[0 1048577 2097152]", false, 16},
        {"/CPU/File/Upload[5 5 10]", false, 16},
        {"/CPU/File/Upload[0 20 10]", false, 16},
        {"/CPU/File/Upload[1 2]", false, 21},
        {"/CPU/File/Upload[0 1 2", false, 22},
        {"/f[2097152 2500000 2500000]", true, 2},
        {"/f[-1 2 3]", false, 2},
    };
    for (const auto& c : cases)
    {
        uint32_t nameLength = 0;
        juce::Array<uint32_t> numbers;
        EXPECT_EQ(ZTolmarMessage::ZinterpretFileTargetInfo(u8(c.target), (uint32_t) c.target.size(), nameLength,
                                                           numbers),
                  c.valid)
            << c.target;
        EXPECT_EQ(nameLength, c.nameLength) << c.target;
    }
}
