// The Raruzoviru service against a loopback HTTPS device: discovery, log-on, event streams,
// identity, the request operations and disconnecting.
#include "ZDatagramSender.h"
#include "ZHTTPTestPeer.h"
#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "ZPeerHost.h"
#include "ZRepeatedLogLines.h"
#include "ZScopedFileLimit.h"
#include "ZScopedSetting.h"

#include "core/ZOpenFiles.h"
#include "core/ZSystemSetting.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "network/transport/ZSenderAdmission.h"
#include "network/transport/ZNetworkSeams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <openssl/sha.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr juce::uint64 C_key = 0x001A2B3C4D5Eull;
const juce::String C_host{"127.0.0.2"};
const juce::String C_description{"RARUZOVIRU_DSP-00:1A:2B:3C:4D:5E-127.0.0.2"};

bool eventually(const std::function<bool()>& condition, int ms = 30000)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > until)
            return false;
        juce::Thread::sleep(5);
    }
    return true;
}

// Stands in for the device proxy manager and the DSP proxy manager.
struct Recorder : ZRaruzoviruDeviceServiceListener, ZRaruzoviruDSPServiceListener
{
    std::mutex lock;
    juce::StringArray calls;

    void add(const juce::String& call)
    {
        std::lock_guard<std::mutex> g(lock);
        calls.add(call);
    }
    juce::StringArray snapshot()
    {
        std::lock_guard<std::mutex> g(lock);
        return calls;
    }
    int count(const juce::String& call)
    {
        const auto all = snapshot();
        int n = 0;
        for (const auto& c : all)
            n += c == call ? 1 : 0;
        return n;
    }
    static juce::String hex(juce::uint64 key) { return juce::String::toHexString((juce::int64) key); }

    void ZDeviceHeartBeatReceived(juce::uint64 key, bool&) override { add("heartbeat " + hex(key)); }
    void ZupdateDeviceOnlineCount(juce::uint64 key) override { add("online " + hex(key)); }
    void ZupdateDeviceStatus(juce::uint64 key, unsigned flags) override
    {
        add("status " + hex(key) + " " + juce::String(flags));
    }
    void ZDeviceInfoReceived(juce::uint64 key, ZRaruzoviruDeviceID* id, bool) override
    {
        add("info " + hex(key) + " " + id->deviceName + " " + id->deviceIPAddressString);
    }
    void ZDeviceParameterUpdated(juce::uint64 key, juce::String& name, juce::String& value) override
    {
        add("device " + hex(key) + " " + name + "=" + value);
    }
    void ZDSPRaruzoviruDataUpdated(juce::int64 key, juce::String& name, juce::String& value) override
    {
        add("dsp " + hex((juce::uint64) key) + " " + name + "=" + value);
    }
};

juce::String sha256Hex(const void* data, size_t size)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(static_cast<const unsigned char*>(data), size, digest);
    return juce::String::toHexString(digest, SHA256_DIGEST_LENGTH, 0);
}

// The threads of this process now.
int threadCount()
{
    return juce::File("/proc/self/task").getNumberOfChildFiles(juce::File::findDirectories);
}

// One datagram from a socket bound to the given 127.0.0.x address.
void sendFrom(const juce::String& from, int port, const juce::String& text)
{
    ztest::sendDatagramFrom(from, port, text);
}
} // namespace

class ZRaruzoviruServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZWebTransfer::ZclearPins();
        logon.user = "admin";
        logon.password = "Pw" + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64());
        folder.file("logon.txt").replaceWithText(logon.ZformBody());
        folder.file("device-info.json")
            .replaceWithText(R"({"/system/device.info":{"/system/mac":"00:1A:2B:3C:4D:5E","/system/ip":"127.0.0.2",)"
                             R"("/system/name":"Hall","/system/model":"DSP 8"}})");
        folder.file("current-values.json").replaceWithText(R"({"/zdsp/gain":-3})");
        peer = ZHTTPTestPeer::ZraruzoviruDevice(folder.dir, C_host);
        ASSERT_TRUE(peer->ZisRunning());
        ZRaruzoviruSettings settings;
        settings.httpsPort = peer->port;
        settings.discoveryPort = 0;
        settings.discoveryAddress = "127.0.0.1";
        settings.passIntervalMs = 50;
        settings.requestTimeoutMs = 20000;
        service.ZsetSettings(settings);
        service.ZsetLogon(logon);
        service.deviceListeners.add(&recorder);
        service.dspListeners.add(&recorder);
        identity.deviceID = C_key;
        identity.deviceIPAddressString = C_host;
    }
    void TearDown() override
    {
        service.ZstopService();
        ZWebTransfer::ZclearPins();
    }

    juce::StringArray requests() const
    {
        return juce::StringArray::fromLines(folder.file("requests.log").loadFileAsString().trimEnd());
    }
    int requestCount(const juce::String& start) const
    {
        int n = 0;
        for (const auto& line : requests())
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }
    std::vector<ZRaruzoviruDiscoveredService> announced(const juce::String& description, juce::int64 ageMs,
                                                        const juce::String& address = C_host) const
    {
        return {{"id-" + description, description, address, 443, passTime - ageMs}};
    }
    // The service started for the device of C_key, heard before by the program (each pass may
    // contact it; one nothing has confirmed is contacted once a wait), with no room left above
    // the open-file reserve.
    void startAtTheReserve(ztest::ScopedSoftFileLimit& limit)
    {
        ZSenderAdmission::ZconfirmIdentity(C_key);
        ASSERT_TRUE(service.ZstartService());
        ZLogger::Zlog(ZLOG_ERROR, "the log is open before the count");
        ZOpenFiles::ZresetGrants();
        const int open = ZOpenFiles::ZcountOpen();
        ASSERT_TRUE(limit.setSoft((rlim_t) (open + ZOpenFiles::ZgetReserve(open + 64))));
    }
    // Ages are measured against one instant, so a slow machine cannot make an entry stale.
    void pass(const std::vector<ZRaruzoviruDiscoveredService>& services)
    {
        service.ZrunPass(services, passTime);
    }
    juce::int64 passTime = juce::Time::currentTimeMillis();
    // Announces every everyMs until the device's identity was reported (false after ms).
    bool foundWhileAnnouncing(const std::function<void()>& announce, int everyMs, int ms)
    {
        auto next = juce::Time::getMillisecondCounter();
        return eventually(
            [&]
            {
                if (juce::Time::getMillisecondCounter() >= next)
                {
                    announce();
                    next = juce::Time::getMillisecondCounter() + (juce::uint32) everyMs;
                }
                return recorder.count("info " + Recorder::hex(C_key) + " Hall 127.0.0.2") == 1;
            },
            ms);
    }

    // The peer's handshake and log-on can take seconds on a loaded machine under the sanitizers;
    // the tests that time a request out set their own times.
    const ztest::ZScopedTimes<ZNetworkTime> patientHandshakes{[](auto& times) { times.connectMs = 20000; }};
    ztest::LogCapture log{ZLOG_ERROR};
    ztest::TempFolder folder;
    ZRaruzoviruLogon logon;
    Recorder recorder;
    ZRaruzoviruDeviceID identity;
    std::unique_ptr<ZHTTPTestPeer> peer;
    ZRaruzoviruService service;
};

TEST_F(ZRaruzoviruServiceTest, PassReportsTheDeviceStartsItsStreamAndRoutesItsEvents)
{
    folder.file("sse-script.txt")
        .replaceWithText("record {\"/zdsp/a\":1,\"/device/b\":\"x\"}\n"
                         "raw event: sse-mes\n"
                         "sleep 100\n"
                         "raw sage\\ndata: {\"/system/status\":48}\\n\\n\n"
                         "raw event: sse-message\\ndata: {\"/zdsp/z\":\\0}\\n\\n\n"
                         "record {\"/zdsp/c\":3}\n");
    ASSERT_TRUE(service.ZstartService());
    pass(announced(C_description, 0));
    const juce::String key = Recorder::hex(C_key);
    EXPECT_EQ(recorder.count("heartbeat " + key), 1);
    EXPECT_EQ(recorder.count("online " + key), 1);
    EXPECT_EQ(recorder.count("info " + key + " Hall 127.0.0.2"), 1);
    ASSERT_TRUE(eventually([&] { return recorder.count("dsp " + key + " /zdsp/c=3") == 1; }));
    const juce::StringArray stream{"dsp " + key + " /zdsp/a=1", "device " + key + " /device/b=x",
                                   "status " + key + " 48", "dsp " + key + " /zdsp/c=3"};
    juce::StringArray events;
    for (const auto& call : recorder.snapshot())
        if (call.startsWith("dsp") || call.startsWith("device") || call.startsWith("status"))
            events.add(call);
    // The split record is rejoined; the record holding a zero byte drops only itself.
    EXPECT_EQ(events, stream);
    EXPECT_TRUE(log.contains("*** Status flag received :48"));
    EXPECT_TRUE(log.contains("ZRaruzoviruService::ZHTTPAsyncMessageHandler: invalid data format: "));
    EXPECT_TRUE(log.contains("DeviceInfo returned:\r\n{\"/system/device.info\""));

    // One log-on per connection; the identity asked for with the session.
    EXPECT_EQ(requestCount("POST /auth"), 2);
    EXPECT_EQ(requestCount("GET /sse cookie=1"), 1);
    EXPECT_EQ(requestCount("GET /system/device.info cookie=1"), 1);

    // A later pass re-announces the device and asks nothing while its stream runs.
    pass(announced(C_description, 0));
    EXPECT_EQ(recorder.count("heartbeat " + key), 2);
    EXPECT_EQ(recorder.count("online " + key), 2);
    EXPECT_EQ(requestCount("POST /auth"), 2);
    EXPECT_EQ(requestCount("GET /sse"), 1);
    EXPECT_EQ(requestCount("GET /system/device.info"), 1);
    EXPECT_FALSE(log.contains(logon.password));
}

// The identity request of the pass that started the stream is lost (here: answered 503): the
// next passes ask again while the stream runs, until the device has answered once.
TEST_F(ZRaruzoviruServiceTest, AnIdentityRequestLostWhileTheStreamRunsIsAskedAgainUntilAnswered)
{
    folder.file("statuses.json").replaceWithText(R"({"/system/device.info": 503})");
    // A processor that answered the program before: an unanswered request leaves it its stream.
    ZSenderAdmission::ZconfirmIdentity(C_key);
    ASSERT_TRUE(service.ZstartService());
    const juce::String key = Recorder::hex(C_key);
    pass(announced(C_description, 0));
    EXPECT_EQ(recorder.count("info " + key + " Hall 127.0.0.2"), 0);
    EXPECT_EQ(requestCount("GET /system/device.info"), 1);
    folder.file("statuses.json").deleteFile();
    pass(announced(C_description, 0));
    EXPECT_EQ(recorder.count("info " + key + " Hall 127.0.0.2"), 1);
    EXPECT_EQ(requestCount("GET /system/device.info"), 2);
    // Answered: later passes ask nothing while the stream runs.
    pass(announced(C_description, 0));
    EXPECT_EQ(requestCount("GET /system/device.info"), 2);
    EXPECT_EQ(requestCount("GET /sse"), 1);
}

TEST_F(ZRaruzoviruServiceTest, PassLeavesOutStaleUnreadableAndMisplacedDevices)
{
    ASSERT_TRUE(service.ZstartService());
    // 127.0.0.9 has no device: a handled entry is announced and logs that no stream opened.
    struct Case
    {
        const char* description;
        juce::int64 ageMs;
        const char* sender;
        bool handled;
    };
    const Case cases[] = {
        {"RARUZOVIRU_DSP-00:00:00:00:00:01-127.0.0.9", 999, "127.0.0.9", true},
        {"RARUZOVIRU_DSP-00:00:00:00:00:02-127.0.0.9", 1000, "127.0.0.9", false},
        {"RARUZOVIRU_DSP-00:00:00:00:0G:03-127.0.0.9", 0, "127.0.0.9", false},
        {"RARUZOVIRU_DSP-00:00:00:00:00:04-127.0.0.9", 0, "127.0.0.8", false},
        {"RARUZOVIRU_DSP-00:00:00:00:00:05-host.example", 0, "127.0.0.9", false},
        {"00:00:00:00:00:06 127.0.0.9", 0, "127.0.0.9", true},
    };
    for (const auto& c : cases)
    {
        pass(announced(c.description, c.ageMs, c.sender));
        const juce::String key = Recorder::hex((juce::uint64) (&c - cases) + 1);
        EXPECT_EQ(recorder.count("heartbeat " + key), c.handled ? 1 : 0) << c.description;
        // Nothing answers at these addresses: a device not spoken to is not online.
        EXPECT_EQ(recorder.count("online " + key), 0) << c.description;
    }
    // A device nothing has confirmed that does not answer writes no line (forged ones would at
    // every try).
    EXPECT_FALSE(log.contains("ZRaruzoviruService::zcheckSSEClientConnection: Error connecting to 127.0.0.9"));
    EXPECT_FALSE(log.contains("ZRaruzoviruService::zgetSSEClientConnection: Failed to logon to the device"));
}

TEST_F(ZRaruzoviruServiceTest, DiscoveryHearsAnnouncementsFromTheDevicesOwnAddress)
{
    ASSERT_TRUE(service.ZstartService());
    const int port = service.ZgetDiscoveryPort();
    ASSERT_GT(port, 0);
    const juce::String key = Recorder::hex(C_key);
    // The same host claimed from another address is not taken.
    const juce::String spoof = "<RaruzoviruDSP id=\"b\" name=\"RARUZOVIRU_DSP-00:1A:2B:3C:4D:5F-127.0.0.2\" port=\"443\"/>";
    ASSERT_TRUE(eventually(
        [&]
        {
            sendFrom(C_host, port, "<RaruzoviruDSP id=\"a\" name=\"" + C_description + "\" address=\"\" port=\"443\"/>");
            sendFrom("127.0.0.3", port, spoof);
            sendFrom(C_host, port, "<OtherType id=\"c\" name=\"RARUZOVIRU_DSP-00:1A:2B:3C:4D:60-127.0.0.2\"/>");
            // Each datagram is handled apart: wait for the last one's entry too.
            return recorder.count("info " + key + " Hall 127.0.0.2") == 1 && service.ZgetDetectedServices().size() == 2u;
        }));
    EXPECT_EQ(recorder.count("heartbeat " + Recorder::hex(C_key + 1)), 0);
    EXPECT_EQ(recorder.count("heartbeat " + Recorder::hex(C_key + 2)), 0);
    EXPECT_EQ(service.ZgetDetectedServices().size(), 2u);
    const double started = juce::Time::getMillisecondCounterHiRes();
    service.ZstopService();
    const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - started;
    EXPECT_LT(elapsedMs, ztest::ZatPace(3000.0));
    EXPECT_FALSE(service.ZisServiceRunning());
    EXPECT_FALSE(service.ZhasSSEConnection(C_key));
    EXPECT_EQ(service.ZgetDiscoveryPort(), 0);
}

// Another address announcing the device's instance ID, just after each of the device's own
// announcements (a forger, or a stand-in numbering its services as another does), hides nothing.
TEST_F(ZRaruzoviruServiceTest, AnInstanceIDAnnouncedFromAnotherAddressHidesNoDevice)
{
    ASSERT_TRUE(service.ZstartService());
    const int port = service.ZgetDiscoveryPort();
    ASSERT_GT(port, 0);
    const juce::String key = Recorder::hex(C_key);
    const juce::String other = "<RaruzoviruDSP id=\"a\" name=\"RARUZOVIRU_DSP-02:1A:2B:3C:4D:5F-127.0.0.3\" port=\"443\"/>";
    EXPECT_TRUE(eventually(
        [&]
        {
            sendFrom(C_host, port, "<RaruzoviruDSP id=\"a\" name=\"" + C_description + "\" port=\"443\"/>");
            sendFrom("127.0.0.3", port, other);
            return recorder.count("info " + key + " Hall 127.0.0.2") == 1 && service.ZgetDetectedServices().size() == 2u;
        }))
        << service.ZgetDetectedServices().size() << " services listed";
}

TEST_F(ZRaruzoviruServiceTest, OperationsRunOnTheLoggedOnRequestConnection)
{
    int status = 0;
    ASSERT_TRUE(service.ZsendDSPWrite(&identity, "/zdsp/gain", "0.5", status));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(folder.file("api-bodies.log").loadFileAsString(),
              "{\n\"action\":\"set\",\n\"resource\":[{\"/zdsp/gain\":0.5}]\n}\n--\n");
    const auto first = requests();
    ASSERT_EQ(first.size(), 2);
    EXPECT_TRUE(first[0].startsWith("POST /auth cookie=0"));
    EXPECT_TRUE(first[1].startsWith("POST /api cookie=1"));

    juce::String reply;
    ASSERT_TRUE(service.ZreadDeviceCurrentValue(&identity, reply, status));
    EXPECT_EQ(reply, R"({"/zdsp/gain":-3})");
    EXPECT_TRUE(log.contains("Current Value returned \r\n{\"/zdsp/gain\":-3}"));

    // Zero bytes inside the file go like any other.
    juce::MemoryBlock file(100000, true);
    for (size_t i = 0; i < file.getSize(); i += 3)
        file[i] = (char) (i % 251);
    ASSERT_TRUE(service.ZloadDeviceBinaryFile(&identity, "/dsp/a b.bin", (const juce::uint8*) file.getData(),
                                              (unsigned) file.getSize(), status));
    EXPECT_EQ(folder.file("uploads.log").loadFileAsString(),
              "/dsp/a%20b.bin 100000 " + sha256Hex(file.getData(), file.getSize()) + "\n");
    EXPECT_EQ(requestCount("POST /files/dsp/a%20b.bin cookie=1 len=100000 type=application/octet-stream"), 1);

    // Paths that would leave the files folder or change the URL are refused before sending.
    for (const char* path : {"/../x.bin", "/a?b", "/a#b", "/a\rb"})
    {
        status = 0;
        EXPECT_FALSE(service.ZloadDeviceBinaryFile(&identity, path, (const juce::uint8*) "x", 1, status)) << path;
        EXPECT_EQ(status, 400);
    }
    EXPECT_EQ(requestCount("POST /files"), 1);

    // The device's error status is a failure; only one log-on all along.
    folder.file("statuses.json").replaceWithText(R"({"/api": 500})");
    EXPECT_FALSE(service.ZsendDSPWrite(&identity, "/zdsp/gain", "1", status));
    EXPECT_EQ(status, 500);
    EXPECT_EQ(requestCount("POST /auth"), 1);

    // Another kind of identity: nothing happens, outputs untouched.
    ZDeviceID other;
    status = 7;
    reply = "kept";
    EXPECT_FALSE(service.ZsendDSPWrite(&other, "/zdsp/gain", "1", status));
    EXPECT_FALSE(service.ZreadDeviceCurrentValue(nullptr, reply, status));
    EXPECT_EQ(status, 7);
    EXPECT_EQ(reply, "kept");
    EXPECT_FALSE(log.contains(logon.password));
}

TEST_F(ZRaruzoviruServiceTest, UnreachableDeviceAndRefusedLogOn)
{
    ZRaruzoviruDeviceID absent;
    absent.deviceID = 9;
    absent.deviceIPAddressString = "127.0.0.9";
    juce::String reply = "old";
    int status = 0;
    EXPECT_FALSE(service.ZreadDeviceCurrentValue(&absent, reply, status));
    EXPECT_EQ(status, 400);
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_TRUE(log.contains("Current Value returned \r\n"));

    // A host that is not an IPv4 address never reaches a URL.
    ZRaruzoviruDeviceID named;
    named.deviceID = 10;
    named.deviceIPAddressString = "127.0.0.2/evil?";
    EXPECT_FALSE(service.ZsendDSPWrite(&named, "/zdsp/a", "1", status));
    EXPECT_EQ(status, 400);

    // A refused log-on is logged once; the request still goes and the device's answer decides.
    const juce::String failed = "ZRaruzoviruService::zgetHTTPClientConnection: Failed to logon to the device";
    const int failedBefore = log.count(failed);
    ZRaruzoviruLogon wrong = logon;
    wrong.password = "wrong";
    service.ZsetLogon(wrong);
    EXPECT_FALSE(service.ZsendDSPWrite(&identity, "/zdsp/a", "1", status));
    EXPECT_EQ(status, 401);
    EXPECT_FALSE(service.ZsendDSPWrite(&identity, "/zdsp/a", "2", status));
    EXPECT_EQ(requestCount("POST /auth"), 1);
    EXPECT_EQ(requestCount("POST /api cookie=0"), 2);
    EXPECT_EQ(log.count(failed), failedBefore + 1);
}

// Stands in for the application's log-on request: what the service told it.
struct LogonRequests : ZRaruzoviruLogonListener
{
    std::mutex lock;
    juce::StringArray told;
    void ZlogonRefused(juce::uint64 key, const juce::String& host, bool logonSet) override
    {
        std::lock_guard<std::mutex> g(lock);
        told.add(Recorder::hex(key) + " " + host + (logonSet ? " refused" : " none set"));
    }
    juce::StringArray snapshot()
    {
        std::lock_guard<std::mutex> g(lock);
        return told;
    }
};

// A processor that wants a log-on the service does not have (none set, then a wrong one) is
// reported once per state, tried again only after a growing pause instead of at every pass, logged
// once per change, and found at once when the right log-on is set.
TEST_F(ZRaruzoviruServiceTest, ARefusedDeviceIsToldOnceBackedOffAndTriedAtOnceWithANewLogOn)
{
    LogonRequests asked;
    service.logonListeners.add(&asked);
    const juce::String key = Recorder::hex(C_key);
    const juce::String refused = "the device 00-1A-2B-3C-4D-5E at 127.0.0.2 refused the log-on";
    const juce::String noneSet = "the device 00-1A-2B-3C-4D-5E at 127.0.0.2 asks for a log-on and none is set";
    ASSERT_TRUE(service.ZstartService());
    const auto passes = [&](int n)
    {
        for (int i = 0; i < n; ++i)
        {
            passTime = juce::Time::currentTimeMillis();
            pass(announced(C_description, 0));
        }
    };

    // No log-on set (a fresh install): nothing is sent to /auth; the stream and the identity are
    // refused once, and later passes ask nothing.
    service.ZsetLogon(ZRaruzoviruLogon());
    passes(5);
    EXPECT_EQ(requestCount("POST /auth"), 0);
    const int streams = requestCount("GET /sse"); // the stream may be dropped before it is sent
    EXPECT_LE(streams, 1);
    EXPECT_EQ(requestCount("GET /system/device.info"), 1);
    EXPECT_EQ(asked.snapshot(), juce::StringArray{key + " 127.0.0.2 none set"});
    EXPECT_EQ(log.count(noneSet), 1);
    EXPECT_TRUE(service.ZisLogonRefused(C_key));
    EXPECT_EQ(recorder.count("info " + key + " Hall 127.0.0.2"), 0);
    EXPECT_FALSE(log.contains("invalid sse data format")) << "a refusal's body is no event stream";
    EXPECT_FALSE(log.contains("Failed to logon")) << "nothing was sent, nothing failed";

    // A wrong log-on is tried at once and refused: told again (a new state), one log-on per try.
    ZRaruzoviruLogon wrong = logon;
    wrong.password = "not" + logon.password;
    service.ZsetLogon(wrong);
    passes(5);
    EXPECT_EQ(requestCount("POST /auth"), 1);
    EXPECT_EQ(requestCount("GET /sse"), streams) << "no stream is asked for after a refused log-on";
    EXPECT_EQ(asked.snapshot().size(), 2);
    EXPECT_EQ(asked.snapshot()[1], key + " 127.0.0.2 refused");
    EXPECT_EQ(log.count(refused), 1);

    // After the first pause one more try, refused again: nothing told or logged (the same state),
    // and the next pause is longer.
    juce::Thread::sleep(ZRaruzoviruService::C_firstRetryMs + 100);
    passes(1);
    EXPECT_EQ(requestCount("POST /auth"), 2);
    juce::Thread::sleep(ZRaruzoviruService::C_firstRetryMs + 100);
    passes(3);
    EXPECT_EQ(requestCount("POST /auth"), 2) << "the pause doubled";
    EXPECT_EQ(asked.snapshot().size(), 2);
    EXPECT_EQ(log.count(refused), 1);
    const int logLines = juce::StringArray::fromLines(log.text()).size();

    // The right log-on: tried at once, the device found, the change logged once.
    service.ZsetLogon(logon);
    passes(1);
    EXPECT_EQ(recorder.count("info " + key + " Hall 127.0.0.2"), 1);
    EXPECT_FALSE(service.ZisLogonRefused(C_key));
    EXPECT_EQ(log.count("ZRaruzoviruService: logged on to the device 00-1A-2B-3C-4D-5E at 127.0.0.2"), 1);
    EXPECT_TRUE(eventually([&] { return requestCount("GET /sse cookie=1") == 1; }));
    EXPECT_EQ(asked.snapshot().size(), 2);
    EXPECT_LE(juce::StringArray::fromLines(log.text()).size(), logLines + 3) << log.text();
    EXPECT_FALSE(log.contains(logon.password));
    EXPECT_FALSE(log.contains(wrong.password));
    service.logonListeners.remove(&asked);
}

// The person sets the log-on while a try with the old one is under way: that try's refusal is not
// reported, and the next pass uses the new log-on.
TEST_F(ZRaruzoviruServiceTest, ARefusalOfALogOnReplacedDuringItsTryIsNotReported)
{
    LogonRequests asked;
    service.logonListeners.add(&asked);
    ASSERT_TRUE(service.ZstartService());
    ZRaruzoviruLogon wrong = logon;
    wrong.password = "wrong";
    service.ZsetLogon(wrong);
    folder.file("delays.json").replaceWithText(R"({"/auth": 1500})");
    std::thread trying([&] { pass(announced(C_description, 0)); });
    ASSERT_TRUE(eventually([&] { return requestCount("POST /auth") == 1; }));
    service.ZsetLogon(logon);
    trying.join();
    folder.file("delays.json").deleteFile();
    EXPECT_TRUE(asked.snapshot().isEmpty());
    EXPECT_FALSE(service.ZisLogonRefused(C_key));
    passTime = juce::Time::currentTimeMillis();
    pass(announced(C_description, 0));
    EXPECT_EQ(recorder.count("info " + Recorder::hex(C_key) + " Hall 127.0.0.2"), 1);
    service.logonListeners.remove(&asked);
}

// The service's own thread: a device refused on every announcement is asked a few times in ten
// seconds, not at every pass; a new log-on finds it.
TEST_F(ZRaruzoviruServiceTest, TheServiceThreadBacksOffARefusedDeviceAndRetriesAtOnceOnANewLogOn)
{
    ZRaruzoviruSettings settings = service.ZgetSettings();
    settings.passIntervalMs = 100;
    service.ZsetSettings(settings);
    service.ZsetLogon(ZRaruzoviruLogon());
    ASSERT_TRUE(service.ZstartService());
    const int port = service.ZgetDiscoveryPort();
    const auto announce = [&]
    { sendFrom(C_host, port, "<RaruzoviruDSP id=\"a\" name=\"" + C_description + "\" port=\"443\"/>"); };
    const auto until = juce::Time::getMillisecondCounter() + 10000;
    while (juce::Time::getMillisecondCounter() < until)
    {
        announce();
        juce::Thread::sleep(100);
    }
    // Tries at 0, 2, 6 s (and perhaps 14 s on a slow start): two requests each.
    EXPECT_GE(requestCount("GET /system/device.info"), 2);
    EXPECT_LE(requestCount("GET /system/device.info"), 4);
    EXPECT_TRUE(service.ZisLogonRefused(C_key));
    service.ZsetLogon(logon);
    const juce::String key = Recorder::hex(C_key);
    EXPECT_TRUE(eventually(
        [&]
        {
            announce();
            return recorder.count("info " + key + " Hall 127.0.0.2") == 1;
        },
        20000));
    EXPECT_FALSE(service.ZisLogonRefused(C_key));
}

// A device too busy to answer its log-on in time is logged on again by the next request.
TEST_F(ZRaruzoviruServiceTest, ALogOnLeftUnansweredIsTriedAgainByTheNextRequest)
{
    ZRaruzoviruSettings settings = service.ZgetSettings();
    settings.requestTimeoutMs = 500;
    service.ZsetSettings(settings);
    folder.file("delays.json").replaceWithText(R"({"/auth": 2000})");
    int status = 0;
    EXPECT_FALSE(service.ZsendDSPWrite(&identity, "/zdsp/gain", "1", status));
    folder.file("delays.json").deleteFile();
    settings.requestTimeoutMs = 5000;
    service.ZsetSettings(settings);
    EXPECT_TRUE(service.ZsendDSPWrite(&identity, "/zdsp/gain", "2", status));
    EXPECT_EQ(status, 200);
    // Logged on by the second write (the first log-on may not even reach the device on a slow
    // machine).
    EXPECT_EQ(requestCount("POST /api cookie=1"), 1);
}

TEST_F(ZRaruzoviruServiceTest, DisconnectEndsTheConnectionsAndTheNextPassStartsTheStreamAgain)
{
    // A device that never had connections gets none.
    service.ZdisconnectRemoteDevice(&identity);
    EXPECT_FALSE(service.ZhasHTTPConnection(C_key));
    EXPECT_FALSE(service.ZhasSSEConnection(C_key));
    EXPECT_FALSE(folder.file("requests.log").exists());

    folder.file("sse-script.txt").replaceWithText("record {\"/zdsp/a\":1}\n");
    ASSERT_TRUE(service.ZstartService());
    pass(announced(C_description, 0));
    ASSERT_TRUE(service.ZhasHTTPConnection(C_key));
    auto stream = service.zgetSSEClientConnection(C_key, C_host);
    ASSERT_TRUE(stream != nullptr);
    ASSERT_TRUE(eventually([&] { return recorder.count("dsp " + Recorder::hex(C_key) + " /zdsp/a=1") == 1; }));
    EXPECT_TRUE(stream->ZisTransferRunning());

    service.ZdisconnectRemoteDevice(&identity);
    EXPECT_FALSE(service.ZhasHTTPConnection(C_key));
    EXPECT_TRUE(service.ZhasSSEConnection(C_key));
    ASSERT_TRUE(eventually([&] { return !stream->ZisTransferRunning(); }));

    // The same stream connection starts again without a new log-on; the identity is asked again
    // on a new request connection.
    pass(announced(C_description, 0));
    EXPECT_EQ(service.zgetSSEClientConnection(C_key, C_host), stream);
    // The stream's request leaves from its own thread.
    EXPECT_TRUE(eventually([&] { return requestCount("GET /sse cookie=1") == 2; }));
    EXPECT_EQ(requestCount("GET /system/device.info cookie=1"), 2);
    EXPECT_EQ(requestCount("POST /auth"), 3);
    ASSERT_TRUE(eventually([&] { return recorder.count("dsp " + Recorder::hex(C_key) + " /zdsp/a=1") == 2; }));
}

// A processor switched off and on again at its address: with its old key it is logged on and
// streams again; with a new key (a reset, a board swap) nothing is sent to it, it is not counted
// online, the change is logged and told once with both keys, and once the new key is accepted it
// is logged on and streams.
TEST_F(ZRaruzoviruServiceTest, AProcessorComingBackWithANewKeyIsSentNothingUntilTheKeyIsAccepted)
{
    struct Keys : ZRaruzoviruKeyListener
    {
        std::mutex lock;
        std::vector<std::array<juce::String, 3>> told;
        void ZdeviceKeyChanged(juce::uint64 key, const juce::String& host, const juce::String& oldKey,
                               const juce::String& newKey) override
        {
            std::lock_guard<std::mutex> g(lock);
            told.push_back({Recorder::hex(key) + " " + host, oldKey, newKey});
        }
        size_t count()
        {
            std::lock_guard<std::mutex> g(lock);
            return told.size();
        }
    } keys;
    service.keyListeners.add(&keys);
    folder.file("sse-script.txt").replaceWithText("record {\"/zdsp/a\":1}\n");
    ASSERT_TRUE(service.ZstartService());
    const juce::String key = Recorder::hex(C_key);
    const auto streams = [&](const juce::File& device)
    { return device.getChildFile("requests.log").loadFileAsString().contains("GET /sse cookie=1"); };
    pass(announced(C_description, 0));
    ASSERT_TRUE(eventually([&] { return recorder.count("dsp " + key + " /zdsp/a=1") == 1; }));
    const juce::String firstKey = ZWebTransfer::ZgetPin(service.zurl(C_host, "/"));
    ASSERT_TRUE(firstKey.isNotEmpty());
    auto stream = service.zgetSSEClientConnection(C_key, C_host);
    ASSERT_TRUE(stream != nullptr);

    // Off, and back with its old key: logged on again and streaming.
    const auto switchOff = [&](ZHTTPTestPeer& device)
    {
        device.Zstop();
        ASSERT_TRUE(eventually([&] { return !stream->ZisTransferRunning(); }, 20000));
    };
    switchOff(*peer);
    ztest::TempFolder same;
    for (const char* name : {"logon.txt", "device-info.json", "current-values.json", "sse-script.txt"})
        folder.file(name).copyFileTo(same.file(name));
    auto oldKey = ZHTTPTestPeer::ZraruzoviruDevice(same.dir, C_host, peer->port, peer.get());
    ASSERT_TRUE(oldKey->ZisRunning());
    const int onlineBefore = recorder.count("online " + key);
    pass(announced(C_description, 0));
    EXPECT_TRUE(eventually([&] { return recorder.count("dsp " + key + " /zdsp/a=1") == 2; }, 20000)) << log.text();
    EXPECT_TRUE(streams(same.dir));
    EXPECT_EQ(recorder.count("online " + key), onlineBefore + 1);
    EXPECT_EQ(keys.count(), 0u);
    EXPECT_FALSE(service.ZhasKeyChanged(C_key));
    stream = service.zgetSSEClientConnection(C_key, C_host);
    ASSERT_TRUE(stream != nullptr);

    // Off, and back with a new key: nothing sent, not online, told once.
    switchOff(*oldKey);
    ztest::TempFolder swapped;
    for (const char* name : {"logon.txt", "device-info.json", "current-values.json", "sse-script.txt"})
        folder.file(name).copyFileTo(swapped.file(name));
    auto newKey = ZHTTPTestPeer::ZraruzoviruDevice(swapped.dir, C_host, peer->port);
    ASSERT_TRUE(newKey->ZisRunning());
    const int onlineAway = recorder.count("online " + key);
    for (int i = 0; i < 3; ++i)
        pass(announced(C_description, 0));
    ASSERT_EQ(keys.count(), 1u) << log.text();
    EXPECT_EQ(keys.told[0][0], key + " " + C_host);
    EXPECT_EQ(keys.told[0][1], firstKey);
    EXPECT_NE(keys.told[0][2], firstKey);
    EXPECT_TRUE(keys.told[0][2].startsWith("sha256//"));
    EXPECT_TRUE(service.ZhasKeyChanged(C_key));
    EXPECT_EQ(recorder.count("online " + key), onlineAway) << "a device not spoken to is not online";
    EXPECT_EQ(recorder.count("heartbeat " + key), 5);
    juce::String reply;
    int status = 0;
    EXPECT_FALSE(service.ZreadDeviceCurrentValue(&identity, reply, status));
    EXPECT_FALSE(service.ZsendDSPWrite(&identity, "/zdsp/a", "2", status));
    EXPECT_FALSE(swapped.file("requests.log").exists()) << "no request reached the device";
    const juce::String changed{"ZRaruzoviruService: the identity of the device 00-1A-2B-3C-4D-5E at 127.0.0.2 changed"};
    EXPECT_TRUE(eventually([&] { return log.count(changed) == 1; })) << log.text();
    EXPECT_TRUE(log.contains(ZWebTransfer::ZfingerprintText(firstKey)));
    EXPECT_TRUE(ZWebTransfer::ZfingerprintText(firstKey).startsWith("SHA-256 "));
    EXPECT_EQ(ZWebTransfer::ZfingerprintText(firstKey).length(), 8 + 32 * 3 - 1);

    // Accepted (only the key that was shown): logged on and streaming at the next pass.
    EXPECT_FALSE(service.ZacceptNewKey(C_key, firstKey));
    EXPECT_TRUE(service.ZacceptNewKey(C_key, keys.told[0][2]));
    EXPECT_FALSE(service.ZhasKeyChanged(C_key));
    pass(announced(C_description, 0));
    EXPECT_TRUE(eventually([&] { return recorder.count("dsp " + key + " /zdsp/a=1") == 3; }, 20000)) << log.text();
    EXPECT_TRUE(streams(swapped.dir));
    EXPECT_EQ(recorder.count("online " + key), onlineAway + 1);
    EXPECT_EQ(keys.count(), 1u);
    service.keyListeners.remove(&keys);
}

// A declined new key is not asked about at every pass, but again when the person asks (the tile)
// and when the processor returns with it (after a silence, or after its handshake failed); back
// with the key it was first seen with, it is logged on and streams with no question.
TEST_F(ZRaruzoviruServiceTest, ADeclinedNewKeyIsAskedAgainAtTheDevicesReturnAndEndsWhenItsFirstKeyIsBack)
{
    struct Keys : ZRaruzoviruKeyListener
    {
        std::mutex lock;
        juce::StringArray told;
        void ZdeviceKeyChanged(juce::uint64, const juce::String&, const juce::String&,
                               const juce::String& newKey) override
        {
            std::lock_guard<std::mutex> g(lock);
            told.add(newKey);
        }
        juce::StringArray snapshot()
        {
            std::lock_guard<std::mutex> g(lock);
            return told;
        }
    } keys;
    service.keyListeners.add(&keys);
    folder.file("sse-script.txt").replaceWithText("record {\"/zdsp/a\":1}\n");
    ASSERT_TRUE(service.ZstartService());
    const juce::String key = Recorder::hex(C_key);
    pass(announced(C_description, 0));
    ASSERT_TRUE(eventually([&] { return recorder.count("dsp " + key + " /zdsp/a=1") == 1; }));
    auto stream = service.zgetSSEClientConnection(C_key, C_host);
    ASSERT_TRUE(stream != nullptr);
    const auto copyOf = [&](ztest::TempFolder& to)
    {
        for (const char* name : {"logon.txt", "device-info.json", "current-values.json", "sse-script.txt"})
            folder.file(name).copyFileTo(to.file(name));
    };
    const auto later = [&](int ms, int passes = 1)
    {
        for (int i = 0; i < passes; ++i)
        {
            passTime += ms;
            pass(announced(C_description, 0));
        }
    };
    peer->Zstop();
    ASSERT_TRUE(eventually([&] { return !stream->ZisTransferRunning(); }, 20000));
    ztest::TempFolder swappedFolder;
    copyOf(swappedFolder);
    auto swapped = ZHTTPTestPeer::ZraruzoviruDevice(swappedFolder.dir, C_host, peer->port);
    ASSERT_TRUE(swapped->ZisRunning());
    later(0, 2);
    ASSERT_EQ(keys.snapshot().size(), 1) << log.text();
    const juce::String newKey = keys.snapshot()[0];

    // Declined: still waiting, and not asked at later passes nor at the next check of its key.
    EXPECT_FALSE(service.ZdeclineNewKey(C_key, ZWebTransfer::ZgetPin(service.zurl(C_host, "/"))));
    EXPECT_TRUE(service.ZdeclineNewKey(C_key, newKey));
    later(1000, 3);
    later(ZRaruzoviruService::C_keyReturnGapMs - 1000, ZRaruzoviruService::C_keyCheckMs / 4000 + 1);
    EXPECT_EQ(keys.snapshot().size(), 1);
    EXPECT_TRUE(service.ZhasKeyChanged(C_key));
    EXPECT_TRUE(log.contains("was declined"));

    // Asked about from its tile: told again, with the same key.
    EXPECT_TRUE(service.ZaskAboutNewKey(C_key));
    EXPECT_FALSE(service.ZaskAboutNewKey(C_key + 1));
    ASSERT_EQ(keys.snapshot().size(), 2);
    EXPECT_EQ(keys.snapshot()[1], newKey);
    EXPECT_TRUE(service.ZdeclineNewKey(C_key, newKey));

    // Switched off while announced (its handshake fails), then on again: asked again.
    swapped->Zstop();
    later(ZRaruzoviruService::C_keyCheckMs);
    EXPECT_EQ(keys.snapshot().size(), 2);
    auto again = ZHTTPTestPeer::ZraruzoviruDevice(swappedFolder.dir, C_host, peer->port, swapped.get());
    ASSERT_TRUE(again->ZisRunning());
    later(ZRaruzoviruService::C_firstRetryMs);
    ASSERT_EQ(keys.snapshot().size(), 3) << log.text();
    EXPECT_EQ(keys.snapshot()[2], newKey);
    EXPECT_TRUE(service.ZdeclineNewKey(C_key, newKey));

    // Heard again after a silence longer than the return gap: asked again.
    later(ZRaruzoviruService::C_keyReturnGapMs + 1000);
    ASSERT_EQ(keys.snapshot().size(), 4) << log.text();
    EXPECT_TRUE(service.ZdeclineNewKey(C_key, newKey));
    EXPECT_FALSE(swappedFolder.file("requests.log").exists()) << "no request reached the device";

    // Back with the key it was first seen with: the change ends, no question, and it streams.
    again->Zstop();
    ztest::TempFolder firstFolder;
    copyOf(firstFolder);
    auto first = ZHTTPTestPeer::ZraruzoviruDevice(firstFolder.dir, C_host, peer->port, peer.get());
    ASSERT_TRUE(first->ZisRunning());
    later(ZRaruzoviruService::C_keyReturnGapMs + 1000);
    EXPECT_FALSE(service.ZhasKeyChanged(C_key)) << log.text();
    EXPECT_TRUE(log.contains("shows the TLS key it was first seen with again"));
    later(1000);
    EXPECT_TRUE(eventually([&] { return recorder.count("dsp " + key + " /zdsp/a=1") == 2; }, 20000)) << log.text();
    EXPECT_EQ(keys.snapshot().size(), 4);
    EXPECT_FALSE(swappedFolder.file("requests.log").exists());
    service.keyListeners.remove(&keys);
}

// An idle processor's keep-alive comments write nothing; text that is neither a comment nor a
// record is written once and then counted, not once a chunk.
TEST_F(ZRaruzoviruServiceTest, KeepAliveCommentsWriteNoLineAndMalformedTextIsCounted)
{
    juce::String script;
    for (int i = 0; i < 100; ++i)
        script << "raw : keep-alive " << i << "\\n\\n\nsleep 5\n";
    script << "record {\"/zdsp/a\":1}\nwait go\n";
    for (int i = 0; i < 50; ++i)
        script << "raw junk " << i % 2 << "\\n\\n\nsleep 5\n";
    script << "record {\"/zdsp/b\":2}\n";
    folder.file("sse-script.txt").replaceWithText(script);
    ASSERT_TRUE(service.ZstartService());
    const juce::String key = Recorder::hex(C_key);
    pass(announced(C_description, 0));
    ASSERT_TRUE(eventually([&] { return recorder.count("dsp " + key + " /zdsp/a=1") == 1; }, 20000));
    const juce::String invalid = "invalid sse data format";
    EXPECT_EQ(log.count(invalid), 0) << "a comment is no error:\n" << log.text();
    folder.file("go").create();
    ASSERT_TRUE(eventually([&] { return recorder.count("dsp " + key + " /zdsp/b=2") == 1; }, 20000));
    ZLogger::ZflushRepeatedLines();
    const auto lines = juce::StringArray::fromLines(log.text());
    int verbatim = 0, counted = 0;
    juce::int64 bytes = 0;
    for (const auto& line : lines)
        if (line.contains(invalid))
        {
            (line.contains(" [repeated ") ? counted : verbatim) += 1;
            bytes += line.getNumBytesAsUTF8() + 1;
        }
    std::cout << "[ figures  ] 100 comments and 50 malformed chunks: " << verbatim << " lines and " << counted
              << " counted lines, " << bytes << " bytes" << std::endl;
    EXPECT_EQ(verbatim, 1) << log.text();
    EXPECT_GE(counted, 1) << log.text();
    EXPECT_LE(counted, 3) << log.text();
}

// More hosts that take a connection and never answer than contacts run side by side, listed
// before a genuine device: each pass begins after the last host the one before contacted, so the
// genuine device gets its turn once a contact ends, not after every host listed before it,
// again and again.
TEST_F(ZRaruzoviruServiceTest, HostsThatNeverAnswerDoNotKeepTheDevicesListedAfterThemWaiting)
{
    // The silent hosts hold each contact for its whole bound, which must still leave the genuine
    // device's handshake and log-on time on a slow machine under the sanitizers.
    const ztest::ZScopedTimes<ZNetworkTime> boundedHandshakes{[](auto& times) { times.connectMs = 10000; }};
    ZRaruzoviruSettings settings = service.ZgetSettings();
    settings.requestTimeoutMs = 10000;
    service.ZsetSettings(settings);
    std::vector<std::unique_ptr<juce::StreamingSocket>> silent;
    juce::StringArray announcements;
    const int hosts = ZRaruzoviruService::C_maxContacts + 2;
    for (int i = 0; i < hosts; ++i)
    {
        const juce::String host = "127.0.0." + juce::String(100 + i);
        silent.push_back(std::make_unique<juce::StreamingSocket>());
        ASSERT_TRUE(silent.back()->createListener(peer->port, host)) << host; // taken, never accepted
        announcements.add(host + " <RaruzoviruDSP id=\"a" + juce::String(i).paddedLeft('0', 2) +
                          "\" name=\"RARUZOVIRU_DSP-" + juce::String::formatted("02:00:00:00:01:%02X", i) + "-" + host +
                          "\" port=\"443\"/>");
    }
    announcements.add(C_host + " <RaruzoviruDSP id=\"z\" name=\"" + C_description + "\" port=\"443\"/>");
    // Nothing is confirmed, as on a first start: the genuine device, like the silent hosts, is one
    // nothing has heard answer yet.
    ASSERT_TRUE(service.ZstartService());
    const auto start = juce::Time::getMillisecondCounter();
    const auto announceAll = [&]
    {
        for (const auto& text : announcements)
            sendFrom(text.upToFirstOccurrenceOf(" ", false, false), service.ZgetDiscoveryPort(),
                     text.fromFirstOccurrenceOf(" ", false, false));
    };
    EXPECT_TRUE(foundWhileAnnouncing(announceAll, 300, 180000))
        << "not found after " << (int) (juce::Time::getMillisecondCounter() - start) << " ms";
    std::cout << "[ figures  ] found behind " << hosts << " silent hosts after "
              << (int) (juce::Time::getMillisecondCounter() - start) << " ms" << std::endl;
}

TEST_F(ZRaruzoviruServiceTest, ThreadsAskingForANewDeviceTogetherShareOneLogOn)
{
    std::vector<std::thread> callers;
    std::atomic<int> succeeded{0};
    for (int i = 0; i < 4; ++i)
        callers.emplace_back(
            [&, i]
            {
                int status = 0;
                if (service.ZsendDSPWrite(&identity, "/zdsp/gain", juce::String(i), status))
                    ++succeeded;
            });
    for (auto& caller : callers)
        caller.join();
    EXPECT_EQ(succeeded.load(), 4);
    EXPECT_EQ(requestCount("POST /auth"), 1);
    EXPECT_EQ(requestCount("POST /api cookie=1"), 4);
}

TEST_F(ZRaruzoviruServiceTest, ThirtyStreamsShareTheStreamPoolAndKeepTheirOrder)
{
    constexpr int c_devices = 30;
    constexpr int c_records = 40;
    juce::String script;
    for (int i = 0; i < c_records; ++i)
        script << "record {\"/zdsp/n\":" << i << "}\n" << (i % 10 == 9 ? "sleep 30\n" : "");
    folder.file("sse-script.txt").replaceWithText(script);
    const int before = threadCount();
    ASSERT_TRUE(service.ZstartService());
    const int poolThreads = service.ZgetStreamThreadCount();
    EXPECT_GE(poolThreads, 1);
    EXPECT_LE(poolThreads, 4);
    // The service's own thread and discovery's beside the pool.
    const int allowed = before + poolThreads + 2;
    int most = threadCount();
    for (juce::uint64 key = 1; key <= c_devices; ++key)
    {
        bool opened = false;
        ASSERT_TRUE(service.zcheckSSEClientConnection(key, C_host, opened));
        EXPECT_TRUE(opened);
        most = std::max(most, threadCount());
    }
    auto allArrived = [&]
    {
        most = std::max(most, threadCount());
        return recorder.count("dsp " + Recorder::hex(c_devices) + " /zdsp/n=" + juce::String(c_records - 1)) == 1 &&
               recorder.snapshot().size() == c_devices * c_records;
    };
    ASSERT_TRUE(eventually(allArrived, 20000)) << recorder.snapshot().size();
    EXPECT_LE(most, allowed);
    // Each device's events in the order sent.
    std::map<juce::String, int> next;
    for (const auto& call : recorder.snapshot())
    {
        const juce::String device = call.upToLastOccurrenceOf(" ", false, false);
        EXPECT_EQ(call.fromLastOccurrenceOf("=", false, false).getIntValue(), next[device]++) << call;
    }
    EXPECT_EQ(next.size(), (size_t) c_devices);
    service.ZstopService();
    EXPECT_EQ(service.ZgetStreamThreadCount(), 0);
    EXPECT_TRUE(eventually([&] { return threadCount() <= before; }));
}

TEST_F(ZRaruzoviruServiceTest, StopDuringASlowLogOnReturnsPromptly)
{
    folder.file("delays.json").replaceWithText(R"({"/auth": 8000})");
    ZRaruzoviruSettings settings = service.ZgetSettings();
    settings.requestTimeoutMs = 20000;
    service.ZsetSettings(settings);
    ASSERT_TRUE(service.ZstartService());
    // The service's thread logs on to the stream connection; two writers share one log-on of
    // the request connection, the second waiting for the first.
    sendFrom(C_host, service.ZgetDiscoveryPort(),
             "<RaruzoviruDSP id=\"a\" name=\"" + C_description + "\" address=\"\" port=\"443\"/>");
    std::atomic<int> ended{0};
    auto write = [&]
    {
        int status = 0;
        EXPECT_FALSE(service.ZsendDSPWrite(&identity, "/zdsp/gain", "1", status));
        EXPECT_EQ(status, 400);
        ++ended;
    };
    std::thread first(write);
    EXPECT_TRUE(eventually([&] { return requestCount("POST /auth") == 2; }, 20000)) << requests().joinIntoString("|");
    std::thread second(write);
    juce::Thread::sleep(200);
    EXPECT_EQ(ended.load(), 0);
    const double started = juce::Time::getMillisecondCounterHiRes();
    service.ZstopService();
    const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - started;
    EXPECT_LT(elapsedMs, ztest::ZatPace(1500.0));
    EXPECT_FALSE(service.ZisServiceRunning());
    EXPECT_TRUE(eventually([&] { return ended.load() == 2; }, 1500));
    first.join();
    second.join();
    EXPECT_EQ(requestCount("POST /auth"), 2);
    // A log-on cut short by the stop is not reported as refused.
    EXPECT_FALSE(log.contains("Failed to logon to the device"));
}

// Hosts announcing services whose HTTPS port takes the connection and never answers, one of them
// a new made-up device at every announcement: the genuine device is still found, the discovery
// list keeps a bounded share of each sender, and the stop does not wait for the silent exchanges.
// (Handshakes get 20 s, as in every test here, instead of 3 s, and the bounds are loose: under
// the thread sanitizer on a loaded machine a handshake can take several seconds. Found in 4 s on
// a quiet machine. Silent hosts served one after another would hold it up for 12 x 20 s.)
TEST_F(ZRaruzoviruServiceTest, LyingHostsHoldUpNoGenuineDeviceOrTheStop)
{
    ZRaruzoviruSettings settings = service.ZgetSettings();
    settings.requestTimeoutMs = 60000;
    service.ZsetSettings(settings);
    ASSERT_TRUE(service.ZstartService());
    const int port = service.ZgetDiscoveryPort();
    // Played by the peer host on 127.0.0.<200 + i>, each announcing a new made-up device every
    // 100 ms; their Tolmar and Varnello heartbeats go to a port nobody serves.
    ZPeerHost peers;
    juce::StringArray liars;
    for (int i = 0; i < 12; ++i)
        liars.add("127.0.0." + juce::String(200 + i));
    ASSERT_EQ(peers.Zsend("liars 12 9 9 " + juce::String(port) + " " + juce::String(peer->port)), "ok");
    const auto lying = juce::Time::getMillisecondCounter();
    // Every liar's exchange is under way; the genuine device announces itself now.
    juce::Thread::sleep(300);
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_TRUE(foundWhileAnnouncing(
        [&] { sendFrom(C_host, port, "<RaruzoviruDSP id=\"a\" name=\"" + C_description + "\" port=\"443\"/>"); }, 100,
        60000))
        << "not found after " << (int) (juce::Time::getMillisecondCounter() - start) << " ms; log:\n"
        << log.text();
    // Each liar has announced more devices than a sender may keep.
    const int lyingFor = (ZRaruzoviruDiscovery::C_maxPerSender + 2) * 100;
    juce::Thread::sleep(std::max(200, lyingFor - (int) (juce::Time::getMillisecondCounter() - lying)));
    ASSERT_TRUE(eventually([&] { return !service.ZgetDetectedServices().empty(); }));
    std::map<juce::String, int> perSender;
    for (const auto& detected : service.ZgetDetectedServices())
        ++perSender[detected.address];
    for (const auto& liar : liars)
    {
        EXPECT_GE(perSender[liar], 1) << liar;
        EXPECT_LE(perSender[liar], ZRaruzoviruDiscovery::C_maxPerSender) << liar;
    }

    const double stopping = juce::Time::getMillisecondCounterHiRes();
    service.ZstopService();
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - stopping, 20000.0);
}

// Forged announcements from more addresses than the table of unconfirmed announcements holds,
// two made-up processors each, none answering: each costs a small record while it is asked and
// keeps no connection once its contact went unanswered; the oldest records go, so the genuine
// processor announcing amid them is still asked, found and confirmed.
TEST_F(ZRaruzoviruServiceTest, ForgedAnnouncementsFromManyAddressesKeepNoConnectionAndDeafenNothing)
{
    auto* admission = ZSenderAdmission::ZgetInstance();
    ASSERT_NE(admission, nullptr);
    admission->Zclear();
    const auto productLimits = admission->ZgetLimits();
    auto limits = productLimits;
    limits.unconfirmed = 100; // scaled down with the forgers
    admission->ZsetLimits(limits);
    ASSERT_TRUE(service.ZstartService());
    const int port = service.ZgetDiscoveryPort();
    constexpr int forgers = 150;
    juce::StringArray forged;
    std::vector<juce::uint64> forgedKeys;
    for (int i = 0; i < forgers; ++i)
    {
        const juce::String host = "127.3." + juce::String(i / 250) + "." + juce::String(1 + i % 250);
        for (int d = 0; d < 2; ++d)
        {
            const juce::String mac = juce::String::formatted("02:F5:00:%02X:%02X:%02X", i / 256, i % 256, d);
            forged.add(host + " <RaruzoviruDSP id=\"f" + juce::String(2 * i + d) + "\" name=\"RARUZOVIRU_DSP-" + mac +
                       "-" + host + "\" port=\"443\"/>");
            forgedKeys.push_back(0x02F500000000ull | ((juce::uint64) i << 8) | (juce::uint64) d);
        }
    }
    const auto announceForged = [&]
    {
        for (const auto& text : forged)
            sendFrom(text.upToFirstOccurrenceOf(" ", false, false), port,
                     text.fromFirstOccurrenceOf(" ", false, false));
    };
    for (int round = 0; round < 3; ++round)
    {
        announceForged();
        juce::Thread::sleep(300);
    }
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_TRUE(foundWhileAnnouncing(
        [&]
        {
            announceForged();
            sendFrom(C_host, port, "<RaruzoviruDSP id=\"a\" name=\"" + C_description + "\" port=\"443\"/>");
        },
        300, 60000))
        << "not found after " << (int) (juce::Time::getMillisecondCounter() - start) << " ms; log:\n"
        << log.text();
    const int foundMs = (int) (juce::Time::getMillisecondCounter() - start);
    // Confirmed once its answer was handed on: a moment after the listeners heard it.
    EXPECT_TRUE(eventually([&] { return admission->ZisConfirmed(C_key); }));
    EXPECT_GT(admission->ZgetDroppedCount(), 0);
    EXPECT_LE(admission->ZgetUnconfirmedCount(), limits.unconfirmed);
    // Their unanswered contacts write no line each.
    EXPECT_EQ(log.count("Error connecting to 127.3."), 0);
    EXPECT_EQ(log.count("zgetSSEClientConnection: Failed to logon"), 0);
    // The forgers stop: once the contacts under way ended, none of theirs holds a connection.
    const auto kept = [&]
    {
        int held = 0;
        for (auto key : forgedKeys)
            held += service.ZhasHTTPConnection(key) || service.ZhasSSEConnection(key) || admission->ZisConfirmed(key);
        return held;
    };
    EXPECT_TRUE(eventually(
        [&]
        {
            pass({}); // waits for the contacts under way
            return kept() == 0;
        },
        20000))
        << kept() << " forged processors kept connections or were confirmed";
    std::cout << "[ figures  ] found amid " << forgers << " forging addresses after " << foundMs << " ms, "
              << admission->ZgetDroppedCount() << " announcements dropped, " << log.text().length()
              << " bytes of log" << std::endl;
    admission->ZsetLimits(productLimits);
    admission->Zclear();
}

// A logged-on, streaming device holds two connections, each one TCP connection and one multi
// handle: the stream goes on the connection its log-on opened.
TEST_F(ZRaruzoviruServiceTest, AStreamingDeviceHoldsTwoConnectionsOfOneMultiHandleEach)
{
    ASSERT_TRUE(service.ZstartService());
    ZLogger::Zlog(ZLOG_ERROR, "the log is open before the count");
    const int before = ZOpenFiles::ZcountOpen();
    pass(announced(C_description, 0));
    ASSERT_EQ(recorder.count("info " + Recorder::hex(C_key) + " Hall 127.0.0.2"), 1);
    EXPECT_EQ(requestCount("POST /auth"), 2);
    EXPECT_EQ(requestCount("GET /sse cookie=1"), 1);
    EXPECT_LE(ZOpenFiles::ZcountOpen() - before, 2 * ZRaruzoviruService::C_descriptorsPerConnection);
}

// With no room above the open-file reserve a new device is refused before anything is sent, said
// once however often it announces itself; once there is room it is contacted as usual.
TEST_F(ZRaruzoviruServiceTest, ANewDevicePastTheOpenFileReserveIsRefusedBeforeAnyRequest)
{
    ztest::ScopedSoftFileLimit limit;
    ASSERT_NO_FATAL_FAILURE(startAtTheReserve(limit));
    pass(announced(C_description, 0));
    pass(announced(C_description, 0));
    limit.restore();
    EXPECT_TRUE(requests().isEmpty() || requests()[0].isEmpty()) << requests().joinIntoString("\n");
    EXPECT_FALSE(service.ZhasSSEConnection(C_key));
    EXPECT_FALSE(service.ZhasHTTPConnection(C_key));
    EXPECT_EQ(log.count("new Raruzoviru device connections are refused"), 1) << log.text();

    ZOpenFiles::ZresetGrants();
    pass(announced(C_description, 0));
    EXPECT_EQ(recorder.count("info " + Recorder::hex(C_key) + " Hall 127.0.0.2"), 1);
}

// Past the open-file reserve, the devices the network view counts as not reached are the
// announcing ones whose contact was refused, until one is reached: a request for a device that
// has no connection (the proxy of a device that is gone) is refused and not counted.
TEST_F(ZRaruzoviruServiceTest, OnlyAnAnnouncingDeviceRefusedForTheReserveIsCountedNotReached)
{
    ztest::ScopedSoftFileLimit limit;
    ASSERT_NO_FATAL_FAILURE(startAtTheReserve(limit));
    ZRaruzoviruDeviceID gone;
    gone.deviceID = 0x001A2B3C4D5Full;
    gone.deviceIPAddressString = "127.0.0.3";
    int status = 0;
    const bool written = service.ZsendDSPWrite(&gone, "/zdsp/gain", "1", status);
    const int afterRequest = ZOpenFiles::ZcountRefusedDevices();
    pass(announced(C_description, 0));
    const int afterContact = ZOpenFiles::ZcountRefusedDevices();
    limit.restore();
    EXPECT_FALSE(written);
    EXPECT_EQ(afterRequest, 0);
    EXPECT_EQ(afterContact, 1);

    ZOpenFiles::ZresetGrants();
    pass(announced(C_description, 0));
    EXPECT_EQ(recorder.count("info " + Recorder::hex(C_key) + " Hall 127.0.0.2"), 1);
    EXPECT_EQ(ZOpenFiles::ZcountRefusedDevices(), 0);
}

TEST(ZRaruzoviruSettingsTest, TheServiceTakesItsPortsAndTypeFromTheSettingsStore)
{
    ZSystemSetting& store = ZSystemSetting::C_Singleton;
    const ZRaruzoviruSettings defaults = ZRaruzoviruSettings::ZfromSystemSettings();
    EXPECT_EQ(defaults.httpsPort, 443);
    EXPECT_EQ(defaults.discoveryType, "RaruzoviruDSP");
    EXPECT_EQ(defaults.discoveryPort, 50505);
    store.raruzoviruHTTPSPort = 8443;
    store.raruzoviruDiscoveryType = "HallDSP";
    store.raruzoviruDiscoveryPort = 5353;
    const ZRaruzoviruSettings settings = ZRaruzoviruService().ZgetSettings();
    store.raruzoviruHTTPSPort = defaults.httpsPort;
    store.raruzoviruDiscoveryType = defaults.discoveryType;
    store.raruzoviruDiscoveryPort = defaults.discoveryPort;
    EXPECT_EQ(settings.httpsPort, 8443);
    EXPECT_EQ(settings.discoveryType, "HallDSP");
    EXPECT_EQ(settings.discoveryPort, 5353);
}

// Two hosts flood the discovery port with announcements that cannot be read (no id, another
// type, no XML): they are dropped without a line, so the log stays as it was.
TEST_F(ZRaruzoviruServiceTest, AGarbageFloodOfAnnouncementsWritesNoLine)
{
    ASSERT_TRUE(service.ZstartService());
    const int port = service.ZgetDiscoveryPort();
    ASSERT_GT(port, 0);
    juce::Thread::sleep(100);
    const auto before = log.text();
    const juce::StringArray senders{"127.0.0.7", "127.0.0.8"};
    int sent = 0;
    for (const juce::String garbage : {"<RaruzoviruDSP name=\"x\" port=\"443\"/>", "<OtherType id=\"c\"/>", "\x01\x02<<"})
        sent += ztest::floodDatagrams(senders, port, garbage.toRawUTF8(), (int) garbage.getNumBytesAsUTF8(), 400);
    juce::Thread::sleep(200);
    ZLogger::ZflushRepeatedLines();
    EXPECT_EQ(log.text(), before);
    EXPECT_TRUE(service.ZgetDetectedServices().empty());
    std::cout << "Raruzoviru garbage flood: " << sent << " datagrams, log "
              << (log.text().getNumBytesAsUTF8() - before.getNumBytesAsUTF8()) << " bytes\n";
    service.ZstopService();
}
