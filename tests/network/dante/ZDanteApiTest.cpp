// Our Dante API layer: the datagrams between the runtime and its network, and the runtime's
// sockets and dispatch with a loopback stand-in as the network.
#include "ZDanteStandIn.h"
#include "network/dante/api/ZDanteApi.h"
#include "network/dante/api/ZDanteWire.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using Kind = ZDanteWireMessage::Kind;

// The size is passed along with the pointer, so a zero byte inside the text reaches the decoder as
// part of the datagram. Only the verdict is kept; the decoded message is dropped.
bool zdecodes(const std::string& text)
{
    ZDanteWireMessage m;
    return ZDanteWire::Zdecode(text.data(), text.size(), m);
}
} // namespace

TEST(DanteWire, MessagesSurviveTheRoundTrip)
{
    // Each message sets only some fields and leaves the rest at their defaults. Since every field
    // is compared after decoding into a fresh message, a decoder that filled a field the kind does
    // not carry would be noticed as well.
    std::vector<ZDanteWireMessage> messages(6);
    messages[0].kind = Kind::browse;
    messages[1].kind = Kind::connect;
    // This is 2^32 - 1, the largest ID that fits in 32 bits. One more, 4294967296, is among the
    // refused texts of the next test.
    messages[1].id = 4294967295u;
    messages[2].kind = Kind::subscribe;
    messages[2].id = 7;
    messages[2].channel = 6;
    // The last two bytes are one character in UTF-8, so the name checks that text beyond ASCII
    // passes unchanged. The bytes \xff\xfe in the next test are not valid UTF-8 and are refused.
    messages[2].name = "Stage-Box \xc3\xa9";
    messages[3].kind = Kind::control;
    messages[3].id = 9;
    messages[3].name = "Amp";
    messages[3].classID = 0xFFFF;
    // The zero bytes matter: a body handled as a C string would end before its first byte. On the
    // wire a body is written as hex digits, two to a byte, so these four bytes take eight digits.
    messages[3].body = {0x00, 0x01, 0x00, 0xC1};
    messages[4].kind = Kind::node;
    messages[4].nodeKind = 2;
    messages[4].change = 1;
    messages[4].browseTypes = 0xFFFF;
    messages[4].name = "";
    messages[5].kind = Kind::result;
    messages[5].id = 1;
    messages[5].error = 7;
    for (const auto& m : messages)
    {
        const std::string text = ZDanteWire::Zencode(m);
        SCOPED_TRACE(text);
        ZDanteWireMessage back;
        // Stops the test at the first message that does not decode, because comparing the fields
        // of an unfilled message would only add noise.
        ASSERT_TRUE(ZDanteWire::Zdecode(text.data(), text.size(), back));
        EXPECT_EQ(back.kind, m.kind);
        EXPECT_EQ(back.id, m.id);
        EXPECT_EQ(back.error, m.error);
        EXPECT_EQ(back.nodeKind, m.nodeKind);
        EXPECT_EQ(back.change, m.change);
        EXPECT_EQ(back.browseTypes, m.browseTypes);
        EXPECT_EQ(back.channel, m.channel);
        EXPECT_EQ(back.classID, m.classID);
        EXPECT_EQ(back.name, m.name);
        EXPECT_EQ(back.body, m.body);
    }
}

TEST(DanteWire, MalformedDatagramsAreRefused)
{
    // One character past the limit. The limit itself is accepted by the check after the loop, so
    // the two together pin the boundary exactly.
    const std::string tooLong(ZDanteWire::C_maxName + 1, 'a');
    // Fields are split by tabs and their number must match the kind: "result\t1" has one too few,
    // "result\t1\t0\t0" one too many, and "browse\t" gains an empty one. Numbers are plain digits
    // within the field's range, so "+1", "-1" and 256 for a node kind fail. A body needs whole
    // pairs of hex digits. The last entry gives its length, 14, because a string built from the
    // literal alone would end at the zero byte and hold the well-formed 12 characters before it.
    const std::string refused[] = {"",
                                   "hello",
                                   "result\t0\t0",          // no request has ID 0
                                   "result\t4294967296\t0", // past 32 bits
                                   "result\t1\t-1",
                                   "result\t1\t65536",
                                   "result\t1",
                                   "result\t1\t0\t0",
                                   "node\t0\t0\t1",
                                   "node\t256\t0\t1\tA",
                                   "node\t0\t0\t1\t" + tooLong,
                                   "node\t0\t0\t1\tA\nB",
                                   "node\t0\t0\t1\t\xff\xfe",
                                   "node\t+1\t0\t1\tA",
                                   "control\t1\tA\t65535\t0",
                                   "control\t1\tA\t65535\tzz",
                                   "control\t1\tA\t65535\t" + std::string(2 * ZDanteWire::C_maxBody + 2, '0'),
                                   "browse\t",
                                   std::string("node\t0\t0\t1\tA\0B", 14)};
    for (const auto& text : refused)
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(zdecodes(text));
    }
    EXPECT_TRUE(zdecodes("node\t0\t0\t1\t" + std::string(ZDanteWire::C_maxName, 'a')));
    ZDanteWireMessage tab;
    // The tab separates fields, so a name holding one would be read back as two fields. The
    // encoder answers with an empty text instead, which the decoder refuses too.
    tab.kind = Kind::node;
    tab.name = "A\tB";
    EXPECT_TRUE(ZDanteWire::Zencode(tab).empty());
}

namespace
{
// Reached through the browse's context. It has no lock because the callbacks run inside the
// runtime's dispatch, which these tests call on their own thread.
struct BrowseLog
{
    std::vector<std::pair<std::string, int>> nodes;
    int networkChanges = 0;
};

void zonNode(db_browse_t* browse, const db_node_t* node, db_node_change_t change)
{
    // The context must be set before the browse starts, since it is used here without a check. The
    // name is copied into a string, so the log does not depend on how long the node lives.
    auto* log = static_cast<BrowseLog*>(db_browse_get_context(browse));
    log->nodes.emplace_back(db_browse_device_get_name(node->device), (int) change);
}

void zonNetwork(const db_browse_t* browse)
{
    static_cast<BrowseLog*>(db_browse_get_context(browse))->networkChanges++;
}

// Passes of the runtime until the condition holds or a second has gone.
bool zprocessUntil(dante_runtime_t* runtime, const std::function<bool()>& condition)
{
    // A hundred passes of at most 10 ms in select make up the second. The condition is looked at
    // before each pass, so one that already holds dispatches nothing.
    for (int i = 0; i < 100 && !condition(); ++i)
    {
        // The set is built anew on every pass, because select overwrites it with just the
        // descriptors that are ready.
        dante_sockets_t sockets;
        dante_sockets_clear(&sockets);
        // The runtime's own time-out is received but not used for the wait. The fixed 10 ms below
        // keeps the loop coming back to the condition.
        aud_utime_t timeout{1, 0};
        dante_runtime_get_sockets_and_timeout(runtime, &sockets, &timeout);
        timeval wait{0, 10000};
        ::select(sockets.n, &sockets.read_fds, &sockets.write_fds, nullptr, &wait);
        // Called even when select found nothing ready, so that work brought by the clock, such as
        // a request timing out, gets its turn too.
        dante_runtime_process_with_sockets(runtime, &sockets);
    }
    return condition();
}
} // namespace

TEST(DanteRuntime, CallbacksComeOnlyFromDispatchAndOnlyFromTheNetworksPeer)
{
    ztest::DanteStandIn standIn;
    ASSERT_TRUE(standIn.start());
    standIn.addDevice({"Amp"});
    dapi_t* dapi = nullptr;
    ASSERT_EQ(dapi_new(&dapi), AUD_SUCCESS);
    auto* runtime = dapi_get_runtime(dapi);
    ASSERT_NE(runtime, nullptr);

    BrowseLog log;
    db_browse_t* browse = nullptr;
    ASSERT_EQ(db_browse_new_dapi(dapi, 0xFF, &browse), AUD_SUCCESS);
    db_browse_set_context(browse, &log);
    db_browse_set_node_changed_callback(browse, zonNode);
    db_browse_set_network_changed_callback(browse, zonNetwork);
    db_browse_config_t config;
    db_browse_config_init_defaults(&config);
    ASSERT_EQ(db_browse_start_config(browse, &config), AUD_SUCCESS);

    // The announcement waits in the socket until the runtime dispatches.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.browsing.load(); }));
    // Gives the announcement time to arrive in the socket. The log being empty afterwards shows
    // that arrival alone does not run a callback.
    juce::Thread::sleep(50);
    EXPECT_TRUE(log.nodes.empty());
    ASSERT_TRUE(zprocessUntil(runtime, [&] { return log.nodes.size() == 1; }));
    EXPECT_EQ(log.nodes[0], std::make_pair(std::string("Amp"), 0));

    // Another sender on the loopback is not heard.
    dante_sockets_t sockets;
    dante_sockets_clear(&sockets);
    ASSERT_EQ(db_browse_get_sockets(browse, &sockets), AUD_SUCCESS);
    ASSERT_GT(sockets.n, 0);
    {
        // The set's n is one past its highest descriptor, as select wants it, so the loop looks at
        // each possible one and keeps the last in the read set. getsockname then tells the address
        // that the datagram below has to be sent to.
        int runtimeFd = -1;
        for (int fd = 0; fd < sockets.n; ++fd)
            if (FD_ISSET(fd, &sockets.read_fds))
                runtimeFd = fd;
        sockaddr_in to{};
        socklen_t length = sizeof(to);
        ASSERT_EQ(::getsockname(runtimeFd, reinterpret_cast<sockaddr*>(&to), &length), 0);
        const int other = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.4", &from.sin_addr);
        ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&from), sizeof(from)), 0);
        const std::string spoof = "network";
        ::sendto(other, spoof.data(), spoof.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
        ::close(other);
    }
    // Expected to run through all its passes, about a second, since the condition should not come
    // true.
    EXPECT_FALSE(zprocessUntil(runtime, [&] { return log.networkChanges > 0; }));
    standIn.sendRaw("network");
    EXPECT_TRUE(zprocessUntil(runtime, [&] { return log.networkChanges == 1; }));

    // The browse was made on the dapi handle, so it is deleted first, and the network goes last.
    db_browse_delete(browse);
    dapi_delete(dapi);
    standIn.stop();
}

namespace
{
// Answers are appended and never merged, so a request answered twice shows as an extra entry.
struct Results
{
    std::vector<std::pair<conmon_client_request_id_t, aud_error_t>> got;
};

void zonResult(conmon_client_t* client, conmon_client_request_id_t id, aud_error_t result)
{
    static_cast<Results*>(conmon_client_get_context(client))->got.emplace_back(id, result);
}

// A runtime on whatever network is set now, with one client whose answers go to results.
struct ClientOnRuntime
{
    // On a failure the client stays null, and each test asserts on that before using the object.
    // The context is set here, before any dispatch, because zonResult writes through it.
    ClientOnRuntime()
    {
        if (dapi_new(&dapi) != AUD_SUCCESS)
            return;
        runtime = dapi_get_runtime(dapi);
        auto* config = conmon_client_config_new("Console");
        if (conmon_client_new_dapi(dapi, config, &client) != AUD_SUCCESS)
            client = nullptr;
        // Deleted whether or not the client was made; the client is used from here on without it.
        conmon_client_config_delete(config);
        if (client != nullptr)
            conmon_client_set_context(client, &results);
    }
    // The client is deleted before the handle it was made on. The results it points to are a
    // member, so they are still there while this body runs.
    ~ClientOnRuntime()
    {
        if (client != nullptr)
            conmon_client_delete(client);
        dapi_delete(dapi);
    }
    // A copy would delete the same handles a second time, and the client's context would still
    // point to the results of the first object.
    ClientOnRuntime(const ClientOnRuntime&) = delete;
    ClientOnRuntime& operator=(const ClientOnRuntime&) = delete;

    dapi_t* dapi = nullptr;
    dante_runtime_t* runtime = nullptr;
    conmon_client_t* client = nullptr;
    Results results;
};
} // namespace

TEST(DanteRuntime, RequestsFillTheirCellAndAreAnsweredOnceUpToTheLimit)
{
    ztest::DanteStandIn standIn;
    ASSERT_TRUE(standIn.start());
    standIn.addDevice({"Amp"});
    ztest::DanteStandIn::Device refusing{"Desk"};
    refusing.keepAliveResult = AUD_ERR_REFUSED;
    standIn.addDevice(refusing);
    ztest::DanteStandIn::Device silent{"Mute"};
    silent.silent = true;
    standIn.addDevice(silent);

    ClientOnRuntime on;
    ASSERT_NE(on.client, nullptr);
    auto* runtime = on.runtime;
    auto* client = on.client;
    auto& results = on.results;
    // Three requests may be pending at once, so the three subscriptions below fill the limit and
    // the fourth meets it.
    conmon_client_set_request_limit(client, 3);

    conmon_client_request_id_t cells[4] = {};
    EXPECT_EQ(conmon_client_subscribe(client, zonResult, &cells[0], CONMON_CHANNEL_TYPE_KEEPALIVE, "Amp"), AUD_SUCCESS);
    EXPECT_EQ(conmon_client_subscribe(client, zonResult, &cells[1], CONMON_CHANNEL_TYPE_KEEPALIVE, "Desk"),
              AUD_SUCCESS);
    EXPECT_EQ(conmon_client_subscribe(client, zonResult, &cells[2], CONMON_CHANNEL_TYPE_KEEPALIVE, "Mute"),
              AUD_SUCCESS);
    EXPECT_EQ(conmon_client_subscribe(client, zonResult, &cells[3], CONMON_CHANNEL_TYPE_KEEPALIVE, "Amp"),
              AUD_ERR_NORESOURCES);
    // The limit is still full here, yet the answer names the bad parameter, so the name is checked
    // before the limit.
    EXPECT_EQ(conmon_client_subscribe(client, zonResult, &cells[3], CONMON_CHANNEL_TYPE_KEEPALIVE, "Bad\tName"),
              AUD_ERR_INVALIDPARAMETER);
    // Zero serves as "no request": the decoder refuses it as an ID, and the cell of the two failed
    // calls still holds it.
    EXPECT_NE(cells[0], 0u);
    EXPECT_NE(cells[0], cells[1]);
    EXPECT_EQ(cells[3], 0u);

    ASSERT_TRUE(zprocessUntil(runtime, [&] { return results.got.size() == 2; }));
    juce::Thread::sleep(30);
    // The condition never holds, so this simply dispatches for about a second to let a surplus
    // answer show up. Its result is not needed.
    zprocessUntil(runtime, [] { return false; });
    ASSERT_EQ(results.got.size(), 2u);
    // Matched by ID and not by position, because the two devices may answer in either order.
    for (const auto& r : results.got)
        EXPECT_EQ(r.second, r.first == cells[0] ? AUD_SUCCESS : AUD_ERR_REFUSED);
    // The answered requests no longer count against the limit.
    EXPECT_EQ(conmon_client_subscribe(client, zonResult, &cells[3], CONMON_CHANNEL_TYPE_KEEPALIVE, "Amp"), AUD_SUCCESS);
    // Four and not six: the two calls that failed above sent nothing to the network.
    ASSERT_TRUE(ztest::DanteStandIn::waitUntil([&] { return standIn.count(Kind::subscribe) == 4; }));

    // An answer repeated by the network is not given twice.
    ZDanteWireMessage again;
    again.kind = Kind::result;
    again.id = cells[0];
    standIn.sendRaw(ZDanteWire::Zencode(again));
    // The third result is the one for cells[3]. If the repeated answer for cells[0] were passed
    // on, the count after the extra passes would be four.
    ASSERT_TRUE(zprocessUntil(runtime, [&] { return results.got.size() == 3; }));
    juce::Thread::sleep(30);
    zprocessUntil(runtime, [] { return false; });
    EXPECT_EQ(results.got.size(), 3u);

}

namespace
{
// Registering needs a function to call, but the test looks only at the registration's own answer.
void zonMonitoring(conmon_client_t*, uint16_t, uint16_t, const conmon_message_head_t*,
                   const conmon_message_body_t*)
{
}
} // namespace

// Without a network the host's own monitoring server grants the connection and the
// registrations at the next dispatch; a device request still waits for the network and times out.
TEST(DanteRuntime, WithoutANetworkTheLocalServerGrantsConnectionAndRegistrations)
{
    // Both settings come before the client is made, since its runtime takes up the network set at
    // that time. The manual clock lets the time-out below come without a real wait.
    ZDanteEnvironment::ZsetEmptyNetwork();
    ZDanteEnvironment::ZuseManualClock(1000000);
    ClientOnRuntime on;
    ASSERT_NE(on.client, nullptr);
    auto* runtime = on.runtime;
    auto* client = on.client;
    auto& results = on.results;

    conmon_client_request_id_t connect = 0, status = 0, global = 0, device = 0;
    ASSERT_EQ(conmon_client_connect(client, zonResult, &connect), AUD_SUCCESS);
    ASSERT_EQ(conmon_client_register_monitoring_messages(client, zonResult, &status, CONMON_CHANNEL_TYPE_STATUS, 1,
                                                         zonMonitoring),
              AUD_SUCCESS);
    ASSERT_EQ(conmon_client_subscribe_global(client, zonResult, &global, CONMON_CHANNEL_TYPE_STATUS), AUD_SUCCESS);
    ASSERT_EQ(conmon_client_subscribe(client, zonResult, &device, CONMON_CHANNEL_TYPE_KEEPALIVE, "Amp"), AUD_SUCCESS);
    EXPECT_TRUE(results.got.empty()); // answers come from dispatch only
    ASSERT_TRUE(zprocessUntil(runtime, [&] { return results.got.size() == 3; }));
    for (const auto& r : results.got)
    {
        EXPECT_EQ(r.second, AUD_SUCCESS);
        EXPECT_NE(r.first, device);
    }
    // Just over a minute in milliseconds, in one step. The device request, the only one still
    // pending, has then run out.
    ZDanteEnvironment::Zadvance(60001);
    ASSERT_TRUE(zprocessUntil(runtime, [&] { return results.got.size() == 4; }));
    EXPECT_EQ(results.got[3].first, device);
    EXPECT_EQ(results.got[3].second, AUD_ERR_TIMEDOUT);

    // The clock is set through a static call and outlives this test, so it is put back for the
    // tests that follow.
    ZDanteEnvironment::ZuseSystemClock();
}
