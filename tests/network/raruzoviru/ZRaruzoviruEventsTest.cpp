// Raruzoviru texts: request bodies, upload paths, event records rejoined across batches and the
// identity reply.
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "network/raruzoviru/ZRaruzoviruEvents.h"
#include "network/raruzoviru/ZRaruzoviruLogon.h"
#include "network/raruzoviru/ZRaruzoviruMessage.h"

#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

namespace
{
// The closing blank line is what ends a record in the stream. Without it the last record of a
// batch would stay pending until another prefix arrived.
juce::String record(const juce::String& json)
{
    return ZRaruzoviruMessage::C_sseReplyPrefix + json + "\n\n";
}

// "kind name=value" lines of a record's events.
juce::StringArray describe(const std::vector<ZRaruzoviruEvent>& events)
{
    juce::StringArray lines;
    // Events keep the order they were decoded in, so comparing the lines also checks order. A kind
    // that is neither status nor DSP value prints as "device".
    for (const auto& e : events)
        lines.add(e.kind == ZRaruzoviruEvent::Z_STATUS
                      ? "status " + juce::String(e.flags)
                      : juce::String(e.kind == ZRaruzoviruEvent::Z_DSP_VALUE ? "dsp " : "device ") + e.name + "=" +
                            e.value);
    return lines;
}
} // namespace

TEST(ZRaruzoviruMessageTest, BodiesKeepPlainTextsAndEscapeTheRest)
{
    // A value that reads as a JSON number goes into the body without quotes.
    EXPECT_EQ(ZRaruzoviruMessage::ZbuildSetBody("/zdsp/gain", "0.5"),
              "{\n\"action\":\"set\",\n\"resource\":[{\"/zdsp/gain\":0.5}]\n}");
    // A text value becomes a JSON string; quotes in a name cannot close it early.
    EXPECT_EQ(ZRaruzoviruMessage::ZbuildSetBody("/zdsp/a\"b", "on\"}],\"x\":[1"),
              "{\n\"action\":\"set\",\n\"resource\":[{\"/zdsp/a\\\"b\":\"on\\\"}],\\\"x\\\":[1\"}]\n}");
    EXPECT_EQ(ZRaruzoviruMessage::ZbuildGetBody("/zdsp/gain"), "{\n\"action\":\"get\",\n\"resource\":[\"/zdsp/gain\"]\n}");
    // The preset number is sent as a string, "3", although the same text as a set value would go
    // unquoted.
    EXPECT_EQ(ZRaruzoviruMessage::ZbuildPresetRecallBody("3"),
              "{\n\"action\":\"command\",\n\"resource\":[\"/system/preset.recall\"],\n\"arguments\":[\"3\"]\n}");
    for (const char* number : {"0", "-1", "0.5", "12e3", "1.5E-2"})
        EXPECT_TRUE(ZRaruzoviruMessage::ZisJSONNumber(number)) << number;
    // These break JSON's number grammar: a sign alone, a leading zero, a missing digit beside the
    // dot or after the exponent, a trailing space, hex.
    for (const char* text : {"", "-", "01", ".5", "1.", "1e", "true", "NaN", "1 ", "0x10"})
        EXPECT_FALSE(ZRaruzoviruMessage::ZisJSONNumber(text)) << text;
    EXPECT_EQ(ZRaruzoviruMessage::ZescapeJSON(juce::String("a\\b\n") + juce::String::charToString(1)),
              "a\\\\b\\n\\u0001");
}

TEST(ZRaruzoviruMessageTest, UploadPathsAreEncodedOrRefused)
{
    // An empty second text means the path is refused. Space and percent are encoded and slashes
    // stay. Two dots refuse a path only as a whole segment, so "/x..y/z" passes and "/a/.." does
    // not. A question mark or hash would start a query or fragment, and is refused rather than
    // encoded.
    const std::pair<const char*, const char*> cases[] = {
        {"/dsp/netlist.bin", "/dsp/netlist.bin"},
        {"/a b/c%d.bin", "/a%20b/c%25d.bin"},
        {"/x..y/z", "/x..y/z"},
        {"/../etc/passwd", ""},
        {"/a/..", ""},
        {"/a?b=1", ""},
        {"/a#b", ""},
        {"/a\nb", ""},
        {"", ""},
    };
    for (const auto& [path, encoded] : cases)
        EXPECT_EQ(ZRaruzoviruMessage::ZencodeUploadPath(path), juce::String(encoded)) << path;
}

TEST(ZRaruzoviruMessageTest, SystemTargetsAreFoundByTheirExactText)
{
    EXPECT_EQ(ZRaruzoviruMessage::ZfindSystemTarget("/system/ip"), Z_RARUZOVIRU_TARGET_IP);
    EXPECT_EQ(ZRaruzoviruMessage::ZfindSystemTarget("/system/preset.recall"), Z_RARUZOVIRU_TARGET_PRESET_RECALL);
    EXPECT_EQ(ZRaruzoviruMessage::ZfindSystemTarget("/system/IP"), -1);
    EXPECT_EQ(ZRaruzoviruMessage::ZgetSystemTarget(Z_RARUZOVIRU_TARGET_MAC), "/system/mac");
    // A number that stands for no target gives an empty text, whether it is large (64) or small
    // (1).
    EXPECT_TRUE(ZRaruzoviruMessage::ZgetSystemTarget(64).isEmpty());
    EXPECT_TRUE(ZRaruzoviruMessage::ZgetSystemTarget(1).isEmpty());
    // The hash multiplies by 101 and adds the next character: 101 * 97 + 98 = 9895 for "ab".
    EXPECT_EQ(ZRaruzoviruMessage::ZhashTarget("ab"), (juce::uint64) (101 * 'a' + 'b'));
    // The service tests spell the prefix out as "event: sse-message", a newline and "data: ",
    // which is 18 + 1 + 6 = 25 characters. The length is a constant of its own and must change
    // with the text.
    EXPECT_EQ(ZRaruzoviruMessage::C_sseReplyPrefixLen, 25);
}

TEST(ZRaruzoviruEventsTest, RecordsAreRoutedByTheirMemberNames)
{
    struct Case
    {
        const char* json;
        // Written as describe() prints events, in the order they must come out.
        juce::StringArray expected;
    };
    // An empty list means the record decodes without error but yields no event. In the third row
    // the status is written first and still comes out last. A status counts only as an integer
    // that fits: "48", 48.0 and 4294967296 (two to the 32nd) are passed over. "/zdspx" and
    // "/Internal" show that a name must match its group up to and including the slash. True
    // becomes 1, and an array is written out again with a space after its comma.
    const Case cases[] = {
        {R"({"/zdsp/a":1,"/device/b":"x"})", {"dsp /zdsp/a=1", "device /device/b=x"}},
        {R"({"/awdsp/g":0.5,"/app/p":true,"/remote/r":[1,2]})", {"dsp /awdsp/g=0.5", "dsp /app/p=1", "dsp /remote/r=[1, 2]"}},
        {R"({"/system/status":48,"/Int/x":"y"})", {"device /Int/x=y", "status 48"}},
        {R"({"/system/status":"48"})", {}},
        {R"({"/system/status":48.0})", {}},
        {R"({"/system/statusX":48})", {}},
        {R"({"/system/status":4294967296})", {}},
        {R"({"/Internal":1,"/zdspx":2})", {}},
        {R"([{"/zdsp/a":1}])", {}},
        {"", {}},
        {"  \n", {}},
    };
    for (const auto& c : cases)
    {
        std::vector<ZRaruzoviruEvent> events;
        juce::String error;
        ASSERT_TRUE(ZRaruzoviruEvents::ZdecodeRecord(c.json, events, error)) << c.json << ": " << error;
        EXPECT_EQ(describe(events), c.expected) << c.json;
    }
    std::vector<ZRaruzoviruEvent> events;
    juce::String error;
    EXPECT_FALSE(ZRaruzoviruEvents::ZdecodeRecord("x{\"/zdsp/a\":1}", events, error));
    EXPECT_TRUE(error.isNotEmpty());
    // Quoted and escaped as some devices send it.
    ASSERT_TRUE(ZRaruzoviruEvents::ZdecodeRecord(R"("{\"/zdsp/a\":2}")", events, error));
    // The same list went through the failed decode above, so a single event here also shows that
    // nothing was left over from it.
    EXPECT_EQ(describe(events), juce::StringArray{"dsp /zdsp/a=2"});
}

TEST(ZRaruzoviruEventsTest, StreamCutsRecordsAtPrefixesAndBlankLines)
{
    ZRaruzoviruEventStream stream;
    juce::StringArray records;
    bool skipped = false;
    // Two records, the first ended by the next prefix, the second by its blank line.
    stream.Zappend(ZRaruzoviruMessage::C_sseReplyPrefix + "{\"/zdsp/a\":1}\n" + record("{\"/device/b\":\"x\"}"),
                   records, skipped);
    // The first record keeps its newline because the next prefix ended it. The second loses both
    // newlines, since they are its end mark.
    EXPECT_EQ(records, (juce::StringArray{"{\"/zdsp/a\":1}\n", "{\"/device/b\":\"x\"}"}));
    EXPECT_FALSE(skipped);
    EXPECT_EQ(stream.ZgetPendingLength(), 0);

    // Text before a record is skipped and reported; the record still counts.
    records.clear();
    stream.Zappend("garbage\n" + record("{}"), records, skipped);
    EXPECT_TRUE(skipped);
    EXPECT_EQ(records, juce::StringArray{"{}"});

    // A prefix alone waits for its record; keep-alive blank lines are nothing.
    records.clear();
    stream.Zappend("\n" + ZRaruzoviruMessage::C_sseReplyPrefix, records, skipped);
    EXPECT_TRUE(records.isEmpty());
    // The flag was true after the step before and is not reset here, so Zappend itself sets it
    // anew at each call.
    EXPECT_FALSE(skipped);
    stream.Zappend("\n\n", records, skipped);
    EXPECT_EQ(records, juce::StringArray{""});

    // A record that never ends is dropped at the limit rather than kept without bound.
    records.clear();
    stream.Zappend(ZRaruzoviruMessage::C_sseReplyPrefix + juce::String::repeatedString("x", 4096), records, skipped);
    // The division rounds down. With the first chunk and the extra one, the total passes the limit
    // by more than 4096 characters whatever the remainder.
    for (int i = 0; i < ZRaruzoviruEventStream::C_maxRecordChars / 4096 + 1; ++i)
        stream.Zappend(juce::String::repeatedString("x", 4096), records, skipped);
    // This is the answer of the last append alone, so the text still arriving after the drop is
    // reported as skipped too.
    EXPECT_TRUE(skipped);
    EXPECT_LT(stream.ZgetPendingLength(), ZRaruzoviruEventStream::C_maxRecordChars);
    EXPECT_TRUE(records.isEmpty());
}

// Comment lines (":" first, a keep-alive) are part of the format, wherever they stand and however
// the batches cut them: never skipped text, never part of a record.
TEST(ZRaruzoviruEventsTest, CommentLinesAreNeitherSkippedNorPartOfARecord)
{
    const juce::String prefix = ZRaruzoviruMessage::C_sseReplyPrefix;
    // Comments stand before the first record, directly under a record's data line, as a bare
    // colon, between records, and at the end without a blank line.
    const juce::String all = ": hello\n\n" + prefix + "{\"/zdsp/a\":1}\n: inside\n\n:\n: keep-alive\n\n" + prefix +
                             "{\"/zdsp/b\":2}\n\n: tail\n";
    const juce::StringArray expected{"{\"/zdsp/a\":1}", "{\"/zdsp/b\":2}"};
    // Each position is tried, including inside the prefix, between two newlines, and at both ends,
    // where one of the batches is empty.
    for (int cut = 0; cut <= all.length(); ++cut)
    {
        ZRaruzoviruEventStream stream;
        juce::StringArray records;
        bool skipped = false, skippedAny = false;
        stream.Zappend(all.substring(0, cut), records, skipped);
        // Each append overwrites skipped, so the results are gathered here or the first batch's
        // would be lost.
        skippedAny |= skipped;
        const bool firstSkipped = skipped;
        stream.Zappend(all.substring(cut), records, skipped);
        skippedAny |= skipped;
        EXPECT_FALSE(firstSkipped) << all.substring(0, cut);
        EXPECT_EQ(records, expected) << "cut at " << cut;
        EXPECT_FALSE(skippedAny) << "cut at " << cut << ": " << all.substring(0, cut);
    }
    // A line that is neither a comment nor a record is still skipped text.
    ZRaruzoviruEventStream stream;
    juce::StringArray records;
    bool skipped = false;
    stream.Zappend(": fine\nnot a comment\n\n", records, skipped);
    EXPECT_TRUE(skipped);
}

TEST(ZRaruzoviruEventsTest, RecordsSplitAtRandomArriveOnceInOrder)
{
    juce::String all;
    juce::StringArray sent;
    for (int i = 0; i < 500; ++i)
    {
        // The number in each name and value makes each record unique, so a lost, repeated or
        // swapped one shows in the comparison.
        sent.add("{\"/zdsp/v" + juce::String(i) + "\":" + juce::String(i) + "}");
        all += record(sent[i]);
    }
    // Fixed seeds give the same cuts on each run, so a failure can be repeated from the seed it
    // prints.
    for (unsigned seed : {1u, 2u, 3u})
    {
        std::mt19937 random(seed);
        ZRaruzoviruEventStream stream;
        juce::StringArray received;
        for (int at = 0; at < all.length();)
        {
            // Pieces are 1 to 60 characters, the last clipped to what is left; at least 1, so the
            // loop ends. The shortest record has 25 + 14 + 2 = 41 characters, so a piece can hold
            // a whole record and parts of its neighbours.
            const int n = juce::jmin(all.length() - at, 1 + (int) (random() % 60));
            bool skipped = false;
            stream.Zappend(all.substring(at, at + n), received, skipped);
            EXPECT_FALSE(skipped);
            at += n;
        }
        EXPECT_EQ(received, sent) << "seed " << seed;
    }
}

TEST(ZRaruzoviruEventsTest, IdentityReplyFillsTheRecord)
{
    const juce::String reply = R"({"/system/device.info":{"/system/mac":"00:1A:2B:3C:4D:5E","/system/ip":"192.168.1.20",
        "/system/subnet":"255.255.255.0","/system/gateway":"192.168.1.1","/system/dhcp":"true",
        "/system/dante1.mac":"00-1A-2B-3C-4D-5F","/system/model":"DSP 8","/system/name":"Hall","/system/other":"z"}})";
    ZRaruzoviruDeviceID identity;
    juce::String ip, error;
    ASSERT_TRUE(ZRaruzoviruEvents::ZdecodeIdentity(reply, identity, ip, error)) << error;
    // The device ID is the six MAC bytes read as one number, first byte highest.
    EXPECT_EQ(identity.deviceID, 0x001A2B3C4D5Eull);
    EXPECT_EQ(ip, "192.168.1.20");
    EXPECT_EQ(identity.deviceIPAddressString, "192.168.1.20");
    EXPECT_EQ(identity.deviceBroadcastAddressString, "192.168.1.255");
    EXPECT_EQ(identity.deviceGatewayAddress[3], 1);
    EXPECT_EQ(identity.deviceDHCPEnableFlag, 1);
    // This MAC is written with dashes and the main one with colons; both forms are read.
    EXPECT_EQ(identity.deviceDante1MacAddress[5], 0x5F);
    EXPECT_EQ(identity.deviceModelName, "DSP 8");
    EXPECT_EQ(identity.deviceName, "Hall");

    // Only the text "true" sets DHCP; addresses and MACs that do not read are left alone.
    const std::pair<const char*, int> dhcp[] = {{"\"true\"", 1}, {"\"True\"", 0}, {"1", 0}, {"true", 0}};
    for (const auto& [value, flag] : dhcp)
    {
        ZRaruzoviruDeviceID other;
        juce::String otherIP;
        // 256 does not fit in an address byte and the MAC has five groups instead of six. The
        // decode still succeeds, and only those fields stay unset.
        ASSERT_TRUE(ZRaruzoviruEvents::ZdecodeIdentity(
            "{\"/system/device.info\":{\"/system/dhcp\":" + juce::String(value) +
                ",\"/system/ip\":\"1.2.3.256\",\"/system/mac\":\"00:1A:2B:3C:4D\"}}",
            other, otherIP, error));
        EXPECT_EQ(other.deviceDHCPEnableFlag, flag) << value;
        EXPECT_TRUE(otherIP.isEmpty());
        EXPECT_EQ(other.deviceID, 0u);
    }
    ZRaruzoviruDeviceID none;
    // Device info of the wrong type is no error and fills nothing; text that is not JSON is one.
    EXPECT_TRUE(ZRaruzoviruEvents::ZdecodeIdentity(R"({"/system/device.info":"x"})", none, ip, error));
    EXPECT_EQ(none.deviceID, 0u);
    EXPECT_FALSE(ZRaruzoviruEvents::ZdecodeIdentity("not json", none, ip, error));
}

TEST(ZRaruzoviruLogonTest, FileIsTheUsersOnlyAndRoundTrips)
{
    ztest::TempFolder folder;
    // The folder is still empty: a missing file loads as a log-on that is not set.
    EXPECT_FALSE(ZRaruzoviruLogon::Zload(folder.dir).ZisSet());
    ZRaruzoviruLogon logon;
    logon.user = "admin";
    // These characters have a meaning in form bodies or in markup, so a missing escape on saving,
    // loading or sending would change the password.
    logon.password = "p&ss=w\"rd <x>";
    ASSERT_TRUE(ZRaruzoviruLogon::Zsave(folder.dir, logon));
    struct stat info{};
    ASSERT_EQ(::stat(ZRaruzoviruLogon::ZgetFile(folder.dir).getFullPathName().toRawUTF8(), &info), 0);
    // The mask keeps the permission bits and drops the file type. 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const ZRaruzoviruLogon loaded = ZRaruzoviruLogon::Zload(folder.dir);
    EXPECT_EQ(loaded.user, logon.user);
    EXPECT_EQ(loaded.password, logon.password);
    // Encoding "&" and "=" keeps the password from being split into further fields. A space
    // becomes %20, not a plus sign.
    EXPECT_EQ(loaded.ZformBody(), "username=admin&password=p%26ss%3Dw%22rd%20%3Cx%3E");
}
