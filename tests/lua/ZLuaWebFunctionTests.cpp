/*
 * Runs Lua driver scripts against a loopback HTTP peer and checks what the URL and HTTP client
 * functions give them. A test wraps its script with withBase, and start runs the script's
 * initialization on the driver's thread and waits for it. The script hands its results back as
 * texts through put, which the fixture's listener stores by name for the test to compare.
 * Background requests answer later through Lua callbacks, so those tests poll or sleep first. The
 * plain HTTP peer is shared by the suite, while the HTTPS test makes its own peers and changes the
 * process-wide pins.
 */
#include "ZLuaTestFixture.h"

#include "ZHTTPTestPeer.h"
#include "ZMachinePace.h"
#include "network/transport/ZURLClient.h"

namespace
{
// Puts the peer's root address in the Lua global BASE ahead of the body. ZluaScript then adds P
// and put in front; P is 0 until the script sets it, so initialization assigns P = id before its
// first put.
juce::String withBase(const ZHTTPTestPeer& peer, const juce::String& body)
{
    return ZluaScript("BASE = \"" + peer.Zurl("") + "\"\n" + body);
}

// One loopback HTTP peer for the suite.
class ZLuaWebTest : public ZLuaDriverTest
{
protected:
    // False gives a plain HTTP peer; the HTTPS test passes true for its own.
    static void SetUpTestSuite() { httpPeer = std::make_unique<ZHTTPTestPeer>(false); }
    // Ends the peer with the suite instead of leaving it to static destruction.
    static void TearDownTestSuite() { httpPeer.reset(); }
    void SetUp() override
    {
        // The override has to call the base itself, or manager stays null and no listener records
        // what the scripts push.
        ZLuaDriverTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no script runs against
        // a dead peer.
        ASSERT_TRUE(httpPeer->ZisRunning());
    }
    static std::unique_ptr<ZHTTPTestPeer> httpPeer;
};
std::unique_ptr<ZHTTPTestPeer> ZLuaWebTest::httpPeer;
} // namespace

// One script makes a chain of requests on one client. Its puts run inside initialization, so the
// values are there once start returns and need no further waiting.
TEST_F(ZLuaWebTest, URLRequestsGiveTheServersStatusAndBytes)
{
    const ZHTTPTestPeer& peer = *httpPeer;
    // The raw string leaves the backslashes to Lua, whose decimal escapes \195\169 make the bytes
    // C3 A9, the UTF-8 form of U+00E9.
    auto* processor = start(withBase(peer, R"(
function LuaDriverInitialization(id)
  P = id
  C = ZURLClientSetup(id)
  local text, status, json = ZURLSendGetRequest(id, C, BASE .. "/status/404")
  put("get", text .. "|" .. status .. "|" .. tostring(json))
  text, status, json = ZURLSendRequest(id, C, BASE .. "/echo", "PUT", "X-Test: yes", "caf\195\169")
  put("req", status .. "|" .. tostring(json))
  put("method", select(2, ZURLJsonGetString(id, C, "method")))
  put("body", select(2, ZURLJsonGetString(id, C, "body")))
  put("length", select(2, ZURLJsonGetInteger(id, C, "length")))
  put("header", select(2, ZURLJsonGetString(id, C, "header")))
  text = ZURLSendGetRequest(id, C, BASE .. "/hex?b=41e94200ff")
  put("bytes", #text .. ":" .. text:byte(2) .. "," .. text:byte(3))
  put("nil", table.concat({tostring(ZURLSendGetRequest(id, C, nil))}, ","))
  put("unknown", table.concat({tostring(select(2, ZURLSendGetRequest(id, 7, BASE)))}, ","))
  put("closed", tostring(ZURLClientClose(id, C)) .. tostring(ZURLClientSetup(id)))
end)"));
    ASSERT_NE(processor, nullptr);
    // An error status comes back with its body like a normal reply. Lua holds the status as a
    // float, so it prints as 404.0, and the body is not JSON, so the flag is false.
    EXPECT_EQ(values.get("get"), "status 404|404.0|false");
    EXPECT_EQ(values.get("req"), "200.0|true");
    EXPECT_EQ(values.get("method"), "PUT");
    // Texts reach the script as UTF-8 and object values the program one character per byte.
    EXPECT_EQ(values.get("body"), "caf" + juce::String::charToString(0xC3) + juce::String::charToString(0xA9));
    // Three letters plus the two bytes C3 A9 make 5.
    EXPECT_EQ(values.get("length"), "5.0") << "the body is sent whole as UTF-8";
    EXPECT_EQ(values.get("header"), "yes");
    // The peer sends 41 E9 42 00 FF. Up to the zero byte that is three characters, in UTF-8 41 C3
    // A9 42: four bytes, of which the second and third are 195 and 169.
    EXPECT_EQ(values.get("bytes"), "4:195,169") << "byte 0xE9 arrives as U+00E9; the text ends at the zero byte";
    // A nil URL gives an empty text as first result, not nil, which tostring would turn into
    // "nil".
    EXPECT_EQ(values.get("nil"), "");
    // No client 7 was set up, so the call answers 400 itself and logs the ID, as checked at the
    // end.
    EXPECT_EQ(values.get("unknown"), "400.0");
    // Close gives true, and the setup after it gives 1.0 again: the number of a closed client is
    // reused.
    EXPECT_EQ(values.get("closed"), "true1.0");
    EXPECT_TRUE(processor->ZgetConsoleLog().contains(
        "ZLuaDeviceDriverProcessor::ZURLSendGetRequest: Error cannot find client ID : 7"));
}

// A getter reads a key of the root object when its value is an array, and takes the first element
// if that is of the getter's own kind. Otherwise it gives false with an empty text or zero.
TEST_F(ZLuaWebTest, JsonGettersReadFirstArrayElementsOfTheirKind)
{
    struct Case
    {
        const char* reply;
        const char* expected; // string, integer, double results for key v
    };
    // The kinds do not convert: 5 is an integer and 5.0 a double. A bare value or an empty array
    // gives nothing, and neither does 3000000000, which is above the 32-bit maximum 2147483647.
    // The key v matches neither a nested member nor one named "a.v", and a root array is not
    // searched. A root string that itself holds JSON text is parsed again and read.
    const Case cases[] = {
        {R"({"v":[5]})", "false,|true,5.0|false,0.0"},
        {R"({"v":[5.0]})", "false,|false,0.0|true,5.0"},
        {R"({"v":5})", "false,|false,0.0|false,0.0"},
        {R"({"v":["a","b"]})", "true,a|false,0.0|false,0.0"},
        {R"({"v":[]})", "false,|false,0.0|false,0.0"},
        {R"({"v":[3000000000]})", "false,|false,0.0|false,0.0"},
        {R"({"a":{"v":["x"]},"a.v":["y"]})", "false,|false,0.0|false,0.0"},
        {R"([{"v":["x"]}])", "false,|false,0.0|false,0.0"},
        {R"("{\"v\":[\"q\"]}")", "true,q|false,0.0|false,0.0"},
    };
    const ZHTTPTestPeer& peer = *httpPeer;
    int n = 0;
    for (const auto& c : cases)
    {
        const juce::String ip = "127.0.2." + juce::String(++n);
        // Escaping turns the reply's quotes into %22, so it survives both as a URL parameter and
        // between the quotes of the Lua string.
        const juce::String url = peer.Zurl("/body?b=" + juce::URL::addEscapeChars(c.reply, true));
        auto* processor = start(withBase(peer, "URL = \"" + url + R"("
function LuaDriverInitialization(id)
  P = id
  C = ZURLClientSetup(id)
  ZURLSendGetRequest(id, C, URL)
  local function r(f) local ok, v = f(id, C, "v") return tostring(ok) .. "," .. tostring(v) end
  put("r", r(ZURLJsonGetString) .. "|" .. r(ZURLJsonGetInteger) .. "|" .. r(ZURLJsonGetDouble))
  put("nilkey", select("#", ZURLJsonGetString(id, C, nil)))
end)"),
                                ip);
        ASSERT_NE(processor, nullptr);
        // The three getters' results stand in the order string, integer, double, so {"v":[5]}
        // gives "false,|true,5.0|false,0.0".
        EXPECT_EQ(values.get("r"), c.expected) << c.reply;
        // With a nil key the getter returns one value, not the usual pair of flag and value. The
        // count is a Lua integer, so it prints without ".0".
        EXPECT_EQ(values.get("nilkey"), "1");
        juce::String error;
        manager->ZunregisterLuaDeviceDriverProcessing(ip, nullptr, error);
    }
}

// The first background request holds the worker for 1500 ms, and the 300 ms sleep lets the worker
// take it up. The requests after it therefore meet in the queue, where a repeated URL can be seen.
TEST_F(ZLuaWebTest, URLBackgroundRepliesReachTheCallbackWithTheirOwnJson)
{
    const ZHTTPTestPeer& peer = *httpPeer;
    auto* processor = start(withBase(peer, R"(
replies = 0
function LuaDriverInitialization(id)
  P = id
  C = ZURLClientSetup(id)
  ZURLSendGetRequest(id, C, BASE .. "/body?b=%7B%22k%22%3A%5B%22sync%22%5D%7D")
  -- keeps the client's worker busy, so the next two wait in its queue
  ZURLSendBackgroundGetRequest(id, C, BASE .. "/slow?ms=1500&busy=1")
  ZSleep(id, 300)
  put("first", ZURLSendBackgroundGetRequest(id, C, BASE .. "/slow?ms=200"))
  put("second", ZURLSendBackgroundGetRequest(id, C, BASE .. "/slow?ms=200"))
  ZURLSendBackgroundRequest(id, C, BASE .. "/body?b=%7B%22k%22%3A%5B%22bg%22%5D%7D", "", "", "")
  ZURLSendBackgroundGetRequest(id, C, "http://127.0.0.1:1/refused")
end
function LuaURLReplyCallback(c, text, status, json)
  replies = replies + 1
  put("reply" .. replies, text .. "|" .. status .. "|" .. tostring(json) .. "|" .. select(2, ZURLJsonGetString(P, c, "k")))
end
function LuaUIUpdatedCallback() put("outside", select(2, ZURLJsonGetString(P, C, "k"))) end)"));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(values.get("first"), "true");
    EXPECT_EQ(values.get("second"), "false") << "the same URL is waiting already";
    // Four requests were accepted: the busy one, one of the two equal slow ones, the JSON one and
    // the refused one. The script counts its callbacks, so reply4 means that the other three are
    // in.
    ASSERT_TRUE(waitFor([&] { return values.has("reply4"); }, 10000));
    // Performed in queue order (not the order queued); inside the callback the getters read the
    // reply delivered, whose JSON stays the last one that parsed.
    const juce::String all =
        values.get("reply1") + "\n" + values.get("reply2") + "\n" + values.get("reply3") + "\n" + values.get("reply4");
    EXPECT_TRUE(all.contains("{\"k\":[\"bg\"]}|200.0|true|bg")) << all;
    // The compared part stops before the value of k, which depends on the JSON that was parsed
    // before this reply.
    EXPECT_TRUE(all.contains("slow|200.0|false|")) << all;
    // Looking for the bar at the start of a line also proves that the reply text is empty; the
    // status is then 0.
    EXPECT_TRUE(all.contains("\n|0.0|false|") || all.startsWith("|0.0|false|")) << "a refused request still calls back";
    // The update makes the script read k in a later entry, after the background reply "bg" came
    // in. The getter must still find "sync", the JSON of the synchronous request.
    EXPECT_TRUE(manager->ZsendUIUpdate("127.0.0.1", "x", "y"));
    EXPECT_EQ(waitValue("outside"), "sync") << "outside a reply callback the last synchronous reply is read";
}

// The client is closed while its request is still outstanding, since the peer takes 300 ms to
// answer.
TEST_F(ZLuaWebTest, ClosedURLClientGetsNoCallback)
{
    const ZHTTPTestPeer& peer = *httpPeer;
    auto* processor = start(withBase(peer, R"(
function LuaDriverInitialization(id)
  P = id
  C = ZURLClientSetup(id)
  ZURLSendBackgroundGetRequest(id, C, BASE .. "/slow?ms=300")
  put("closed", ZURLClientClose(id, C))
end
function LuaURLReplyCallback() put("called", "yes") end)"));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(values.get("closed"), "true");
    // A missing callback can be shown only by waiting; 600 ms is twice the peer's delay.
    juce::Thread::sleep(600);
    EXPECT_FALSE(values.has("called"));
}

TEST_F(ZLuaWebTest, SynchronousRequestsTimeOutWithTheEntry)
{
    // Set before start, because initialization is the entry it has to cut short. TearDown puts the
    // saved limit back.
    ZLuaSandbox::C_entryTimeLimitMs = 500;
    const ZHTTPTestPeer& peer = *httpPeer;
    const auto started = juce::Time::getMillisecondCounter();
    auto* processor = start(withBase(peer, R"(
function LuaDriverInitialization(id)
  P = id
  local text, status = ZURLSendGetRequest(id, ZURLClientSetup(id), BASE .. "/slow?ms=5000")
  put("url", status)
  text, status = ZHTTPSendRequest(id, ZHTTPClientSetup(id), BASE .. "/slow?ms=5000", "GET", "", "")
  put("http", status)
end)"));
    // A start cut off by the time limit still counts as run, so the processor is not null.
    ASSERT_NE(processor, nullptr);
    const auto elapsedMs = juce::Time::getMillisecondCounter() - started;
    // 3000 ms leaves room above the 500 ms limit, yet lies below the 5000 ms that even one of the
    // two replies would take.
    EXPECT_LT(elapsedMs, ztest::ZatPace(3000u));
    // The request ends when the entry's time does, so the entry may end before it can record the
    // timeout; what it records is never a reply.
    if (values.has("url"))
    {
        // Status 0 stands for no reply, as with a refused background URL request.
        EXPECT_EQ(values.get("url"), "0.0");
    }
}

// One client serves the whole script, so what a call leaves in it, the password or a cookie, must
// show in later requests.
TEST_F(ZLuaWebTest, HTTPClientKeepsCredentialsCookiesAndRealStatus)
{
    const ZHTTPTestPeer& peer = *httpPeer;
    auto* processor = start(withBase(peer, R"(
function LuaDriverInitialization(id)
  P = id
  H = ZHTTPClientSetup(id)
  put("ids", H .. "," .. ZURLClientSetup(id))
  local text, status = ZHTTPSendRequest(id, H, BASE .. "/status/404", "GET", "", "")
  put("404", text .. "|" .. status)
  put("pw", ZHTTPSetPassword(id, H, "admin:s3cret"))
  text, status = ZHTTPSendRequest(id, H, BASE .. "/echo", "POST", "X-Test: 1", "\195\169t\195\169")
  put("echo", text)
  ZHTTPSendRequest(id, H, BASE .. "/cookie/set", "GET", "", "")
  put("cookie", (ZHTTPSendRequest(id, H, BASE .. "/cookie/get", "GET", "", "")))
  text, status = ZHTTPSendRequest(id, H, "http://127.0.0.1:1/", "GET", "", "")
  put("refused", text .. "|" .. status)
  put("nil", select(2, ZHTTPSendRequest(id, H, nil)))
  put("close", tostring(ZHTTPClientClose(id, H)) .. tostring(ZHTTPClientClose(id, H)))
end)"));
    ASSERT_NE(processor, nullptr);
    // HTTP and URL clients are numbered separately, so the first of both kinds gets 1.
    EXPECT_EQ(values.get("ids"), "1.0,1.0");
    EXPECT_EQ(values.get("404"), "status 404|404.0");
    EXPECT_EQ(values.get("pw"), "true");
    const juce::String echo = values.get("echo");
    // The password was set in an earlier call and goes out with this request by itself.
    EXPECT_TRUE(echo.contains("\"auth\": [\"admin:s3cret\"]")) << echo;
    // The body is C3 A9 74 C3 A9, five bytes for three characters.
    EXPECT_TRUE(echo.contains("\"length\": [5]")) << echo;
    EXPECT_TRUE(echo.contains("\"method\": [\"POST\"]")) << echo;
    // The cookie set by one reply is sent back with the next request. The extra parentheses in the
    // script keep just the text of the results.
    EXPECT_EQ(values.get("cookie"), "yes");
    // A refused connection gives 400 here, where the URL client's background request reports 0.
    EXPECT_EQ(values.get("refused"), "|400.0");
    EXPECT_EQ(values.get("nil"), "400.0");
    // The second close finds no client and gives false.
    EXPECT_EQ(values.get("close"), "truefalse");
    EXPECT_FALSE(processor->ZgetConsoleLog().contains("s3cret"));
}

// A client carries one transfer at a time. Four chunks with 150 ms delays keep it busy while the
// script tries a second background request and a synchronous one.
TEST_F(ZLuaWebTest, HTTPBackgroundTransferReportsPartsAndRefusesOverlap)
{
    const ZHTTPTestPeer& peer = *httpPeer;
    auto* processor = start(withBase(peer, R"(
received = ""
calls = 0
function LuaDriverInitialization(id)
  P = id
  H = ZHTTPClientSetup(id)
  put("pw", ZHTTPSetPassword(id, H, "u:p"))
  put("first", ZHTTPSendBackgroundRequest(id, H, BASE .. "/chunks?n=4&ms=150", "GET", "", ""))
  put("second", ZHTTPSendBackgroundRequest(id, H, BASE .. "/echo", "GET", "", ""))
  put("sync", select(2, ZHTTPSendRequest(id, H, BASE .. "/echo", "GET", "", "")))
end
function LuaHTTPReplyCallback(c, text, status)
  calls = calls + 1
  received = received .. text
  put("received", received)
  put("calls", calls)
  put("status", status)
end)"));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(values.get("first"), "true");
    EXPECT_EQ(values.get("second"), "false");
    // The synchronous call does not wait for the running transfer; it gives 400 at once.
    EXPECT_EQ(values.get("sync"), "400.0");
    // The script appends the parts and pushes the sum, so the test waits for the joined text,
    // whatever the number of callbacks that bring it.
    ASSERT_TRUE(waitFor([&] { return values.get("received") == "part0;part1;part2;part3;"; }, 10000))
        << values.get("received");
    // Two calls or more show that text is handed over during the transfer; the exact number
    // depends on how chunks fall together.
    EXPECT_GE(values.get("calls").getIntValue(), 2);
    EXPECT_EQ(values.get("status"), "200.0");
}

TEST_F(ZLuaWebTest, HTTPSIsVerifiedAndSelfSignedDevicesArePinnedOnFirstUse)
{
    // Pins are shared by the process, so they are cleared here and at the end to keep this test
    // and others apart.
    ZWebTransfer::ZclearPins();
    ZHTTPTestPeer peer(true);
    ASSERT_TRUE(peer.ZisRunning());
    EXPECT_TRUE(ZWebTransfer::ZgetPin(peer.Zurl("/")).isEmpty());
    // The first request meets no pin and stores the peer's key. The second, from the other kind of
    // client, then has to match it.
    auto* processor = start(withBase(peer, R"(
function LuaDriverInitialization(id)
  P = id
  local text, status = ZHTTPSendRequest(id, ZHTTPClientSetup(id), BASE .. "/status/201", "GET", "", "")
  put("https", text .. "|" .. status)
  text, status = ZURLSendGetRequest(id, ZURLClientSetup(id), BASE .. "/status/202")
  put("url", text .. "|" .. status)
end)"));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(values.get("https"), "status 201|201.0");
    EXPECT_EQ(values.get("url"), "status 202|202.0");
    EXPECT_TRUE(ZWebTransfer::ZgetPin(peer.Zurl("/")).startsWith("sha256//"));

    // A pinned address showing another key is refused.
    ZHTTPTestPeer other(true);
    ASSERT_TRUE(other.ZisRunning());
    ZWebRequest request;
    request.url = other.Zurl("/status/200");
    // Only bounds a hang: a first handshake on a starved machine under the sanitizers takes seconds.
    request.timeoutMs = 30000;
    // This address has no pin yet, so the first contact succeeds.
    EXPECT_EQ(ZWebTransfer::Zperform(request, nullptr).status, 200);
    // Puts the first peer's key in place of this peer's own, as if the device at this address had
    // changed its key. The repeated request differs from the successful one in nothing but the
    // pin.
    ZWebTransfer::ZsetPin(other.Zurl("/"), ZWebTransfer::ZgetPin(peer.Zurl("/")));
    const ZWebReply refused = ZWebTransfer::Zperform(request, nullptr);
    EXPECT_FALSE(refused.transferred);
    EXPECT_EQ(refused.status, 0);
    ZWebTransfer::ZclearPins();
}

TEST_F(ZLuaWebTest, AReplyNestedPastTheLimitIsNoJsonAndOneOfManyMembersIsReadWhole)
{
    struct Case
    {
        juce::String query;
        const char* expected; // whether JSON, then the string of member v and the integer of member m77777
    };
    // The first two queries ask for 60000 times "[" and 60000 times {"a":, so the reply is refused
    // as JSON and both getters find nothing. In the third, m77777 reads as 5, the value that comes
    // last.
    const Case cases[] = {
        {"/body?b=%5B&n=60000", "false|false,|false,0"},
        {"/body?b=%7B%22a%22%3A&n=60000", "false|false,|false,0"},
        // 200,000 members of distinct names, then the asked one twice (its last value) and one of
        // the many again, as an array: found by the driver's own name for it.
        {"/members?n=200000&end=" +
             juce::URL::addEscapeChars(",\"v\":[\"first\"],\"v\":[\"last\"],\"m77777\":[5]}", true),
         "true|true,last|true,5"},
    };
    const ZHTTPTestPeer& peer = *httpPeer;
    int n = 0;
    for (const auto& c : cases)
    {
        const juce::String ip = "127.0.3." + juce::String(++n);
        // The script formats the integer with %d, so the float 5.0 is pushed as "5" and a failed
        // read as "0".
        auto* processor = start(withBase(peer, "URL = BASE .. \"" + c.query + R"("
function LuaDriverInitialization(id)
  P = id
  C = ZURLClientSetup(id)
  local text, status, json = ZURLSendGetRequest(id, C, URL)
  local ok, v = ZURLJsonGetString(id, C, "v")
  local okM, m = ZURLJsonGetInteger(id, C, "m77777")
  put("r", tostring(json) .. "|" .. tostring(ok) .. "," .. tostring(v) .. "|" .. tostring(okM) .. "," .. string.format("%d", m))
end)"),
                                ip);
        ASSERT_NE(processor, nullptr);
        EXPECT_EQ(values.get("r"), c.expected) << c.query.substring(0, 40);
        juce::String error;
        manager->ZunregisterLuaDeviceDriverProcessing(ip, nullptr, error);
    }
}
