/*
 * Exercises the network functions offered to Lua driver scripts over real loopback sockets, with
 * the C++ side playing the remote peer. Each test puts its port numbers in front of a script as
 * Lua globals, starts the script through the fixture, and lets it report with put. The test reads
 * those reports from values, using waitValue where a callback on the script's side has to run
 * first. Idle closing is driven by manual ticks. The last two tests restart and unregister a
 * driver while its sockets are in use.
 */
#include "ZLuaTestFixture.h"
#include "ZMachinePace.h"

#include "network/transport/ZNetworkTimer.h"

#include <thread>

namespace
{
// Binding to port 0 makes the system pick an unused port. The socket closes on return, which lets
// the script under test bind the same number. TCP and UDP ports are separate sets, so the flag
// must match the protocol the script will use.
int freePort(bool udp)
{
    if (udp)
    {
        juce::DatagramSocket socket;
        socket.bindToPort(0, "127.0.0.1");
        return socket.getBoundPort();
    }
    juce::StreamingSocket socket;
    socket.createListener(0, "127.0.0.1");
    return socket.getBoundPort();
}

void tick(int times = 1)
{
    for (int i = 0; i < times; ++i)
        ZNetworkTimerManager::ZgetInstance()->ZtickNow();
}

// PORT and IDLE are not set here, so each test must define them ahead of this text. P and S are
// globals because the callbacks need the driver and server IDs after initialization returns. The
// message "close" shuts the server from inside its own callback; other messages are echoed.
const char* const C_tcpServerScript = R"(
function LuaDriverInitialization(id)
  P = id
  S = ZTCPServerSetup(id, PORT, IDLE)
  put("server", math.type(S) .. ":" .. S)
end
function LuaTCPServerConnectionCreatedCallback(s, c) put("created", s .. "," .. c) end
function LuaTCPServerConnectionClosedCallback(s, c) put("closed", s .. "," .. c) end
function LuaTCPServerMessageReceivedCallback(s, c, data)
  put("msg", data)
  if data == "close" then put("closing", ZTCPServerClose(P, s)) return end
  ZTCPServerReplyMessage(P, s, c, "echo:" .. data)
end
)";
} // namespace

TEST_F(ZLuaDriverTest, TCPServerReportsConnectionsMessagesAndIdleCloses)
{
    const int port = freePort(false);
    auto* processor = start(ZluaScript("PORT = " + juce::String(port) + " IDLE = 1000\n" + C_tcpServerScript));
    ASSERT_NE(processor, nullptr);
    // IDs reach Lua as floats, so the first one prints as "1.0" and not "1". The other ID checks
    // depend on this too.
    EXPECT_EQ(values.get("server"), "float:1.0");

    juce::StreamingSocket peer;
    ASSERT_TRUE(peer.connect("127.0.0.1", port, 3000));
    EXPECT_EQ(waitValue("created"), "1.0,1.0");
    // The length is passed explicitly because the text has a zero byte in the middle: 2 + 1 + 5 =
    // 8 bytes.
    ASSERT_EQ(peer.write("hi\0there", 8), 8);
    EXPECT_EQ(waitValue("msg"), "hi") << "object values end at a zero byte";
    char reply[64] = {};
    ASSERT_EQ(peer.waitUntilReady(true, 3000), 1);
    // The false argument returns whatever has arrived. A blocking read would wait for all 64
    // bytes, which never come.
    const int got = peer.read(reply, sizeof(reply), false);
    EXPECT_EQ(juce::String::fromUTF8(reply, got), "echo:hi") << "zero bytes travel whole";
    // The prefix is 5 bytes and the message 8, so 13 proves the part after the zero byte came
    // back. The text comparison above stops at that byte and can't show it.
    EXPECT_EQ(got, 13);

    // Idle ticks close the connection; a tick that finds it busy leaves the count to the next one.
    EXPECT_TRUE(waitFor(
        [&]
        {
            tick();
            return values.has("closed");
        }));
    EXPECT_EQ(values.get("closed"), "1.0,1.0");
}

TEST_F(ZLuaDriverTest, TCPServerSetupFailuresAndCloseFromItsOwnCallback)
{
    const int port = freePort(false);
    auto* processor = start(ZluaScript("PORT = " + juce::String(port) + " IDLE = 0\n" + C_tcpServerScript +
                                       "function bad() put('zero', ZTCPServerSetup(P, 0, 0)) end"));
    ASSERT_NE(processor, nullptr);
    juce::StreamingSocket peer;
    ASSERT_TRUE(peer.connect("127.0.0.1", port, 3000));
    // Waiting for the accepted connection first keeps connection setup out of the time measured
    // below.
    waitValue("created");
    const auto started = juce::Time::getMillisecondCounter();
    peer.write("close", 5);
    EXPECT_EQ(waitValue("closing"), "true");
    const auto elapsedMs = juce::Time::getMillisecondCounter() - started;
    EXPECT_LT(elapsedMs, ztest::ZatPace(3000u));
    EXPECT_EQ(processor->ZgetOpenCount(), 0);
    // The result is ignored because the server's end may already be gone and the write may fail.
    peer.write("more", 4);
    // An event that must not happen can't be waited for, so a fixed pause gives a late callback
    // time to overwrite "msg".
    juce::Thread::sleep(100);
    EXPECT_EQ(values.get("msg"), "close") << "a closed server reports nothing more";
    // The port is free again.
    juce::StreamingSocket again;
    EXPECT_TRUE(again.createListener(port, "127.0.0.1"));
}

TEST_F(ZLuaDriverTest, TCPClientConnectsOnSendAndReceives)
{
    // The listener is open before the script starts. The system completes connections into its
    // queue, so the script can connect and send during initialization although the test accepts
    // only later.
    juce::StreamingSocket listener;
    ASSERT_TRUE(listener.createListener(0, "127.0.0.1"));
    const int port = listener.getBoundPort();
    auto* processor = start(ZluaScript("PORT = " + juce::String(port) + R"(
function LuaDriverInitialization(id)
  P = id
  C = ZTCPClientSetup(id, "127.0.0.1", PORT, 0)
  put("id", C)
  put("before", ZTCPClientIsConnected(id, C))
  put("sent", ZTCPClientSendMessage(id, C, "a\0b" .. 42))
  put("after", ZTCPClientIsConnected(id, C))
  put("bad", ZTCPClientSetup(id, "", PORT, 0))
  put("missing", ZTCPClientSendMessage(id, 9, "x"))
end
function LuaTCPClientMessageReceivedCallback(c, data) put("reply", c .. ":" .. data) end)"));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(values.get("id"), "1.0");
    EXPECT_EQ(values.get("before"), "false");
    EXPECT_EQ(values.get("sent"), "true");
    EXPECT_EQ(values.get("after"), "true");
    EXPECT_EQ(values.get("bad"), "0.0");
    EXPECT_EQ(values.get("missing"), "false");
    // A failed setup returns ID 0 and logs the address. The host is empty, so with port 5000 the
    // line would end in " : :5000".
    EXPECT_TRUE(
        processor->ZgetConsoleLog().contains("ZTCPClientSetup: Invalid TCP IP and Port : :" + juce::String(port)));
    EXPECT_TRUE(processor->ZgetConsoleLog().contains("ZTCPClientSendMessage: Error cannot find client ID : 9"));

    std::unique_ptr<juce::StreamingSocket> accepted(listener.waitForNextConnection());
    ASSERT_NE(accepted, nullptr);
    char bytes[16] = {};
    ASSERT_EQ(accepted->waitUntilReady(true, 3000), 1);
    // "a\0b" followed by 42 is five bytes. The blocking read collects them even if they arrive in
    // pieces, and memcmp looks past the zero byte where a string comparison would stop.
    EXPECT_EQ(accepted->read(bytes, 5, true), 5);
    EXPECT_EQ(std::memcmp(bytes, "a\0b42", 5), 0);
    accepted->write("pong", 4);
    EXPECT_EQ(waitValue("reply"), "1.0:pong");
}

TEST_F(ZLuaDriverTest, UDPServerAndClientTradeDatagrams)
{
    const int serverPort = freePort(true);
    juce::DatagramSocket peer;
    ASSERT_TRUE(peer.bindToPort(0, "127.0.0.1"));
    auto* processor =
        start(ZluaScript("SPORT = " + juce::String(serverPort) + " PPORT = " + juce::String(peer.getBoundPort()) + R"(
function LuaDriverInitialization(id)
  P = id
  S = ZUDPServerSetup(id, SPORT)
  put("server", S)
  put("big", ZUDPClientSendMessage(id, "127.0.0.1", PPORT, 0, string.rep("x", 2049)))
end
function LuaUDPServerMessageReceivedCallback(s, data)
  put("len", #data)
  ZUDPServerSendMessage(P, s, "127.0.0.1", PPORT, "re:" .. data:sub(1, 3))
end)"));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(values.get("server"), "1.0");
    EXPECT_EQ(values.get("big"), "false");
    EXPECT_TRUE(processor->ZgetConsoleLog().contains(
        "ZUDPClientSendMessage: Error sending UDP message to remote 127.0.0.1:" + juce::String(peer.getBoundPort())));
    // The 1500-byte datagram is reported to the script as 1024 bytes. The script answers with the
    // first three, giving "re:yyy".
    const juce::String big = juce::String::repeatedString("y", 1500);
    ASSERT_EQ(peer.write("127.0.0.1", serverPort, big.toRawUTF8(), 1500), 1500);
    EXPECT_EQ(waitValue("len"), "1024");
    char reply[64] = {};
    juce::String sender;
    int senderPort = 0;
    ASSERT_EQ(peer.waitUntilReady(true, 3000), 1);
    const int got = peer.read(reply, sizeof(reply), false, sender, senderPort);
    EXPECT_EQ(juce::String::fromUTF8(reply, got), "re:yyy");
    EXPECT_EQ(senderPort, serverPort) << "sent from the server's own port";
}

TEST_F(ZLuaDriverTest, RestartAndUnregisterLeaveNoSocketOrTimerListener)
{
    auto* timer = ZNetworkTimerManager::ZgetInstance();
    // The timer manager is shared, so it may already have listeners. Later counts are compared
    // with this number, not with zero.
    const int baseline = timer->ZgetListenerCount();
    const int tcpPort = freePort(false);
    const int udpPort = freePort(true);
    const juce::String script = ZluaScript("TP = " + juce::String(tcpPort) + " UP = " + juce::String(udpPort) + R"(
function LuaDriverInitialization(id)
  P = id
  put("ids", ZTCPServerSetup(id, TP, 0) .. ZTCPClientSetup(id, "127.0.0.1", TP, 0) .. ZUDPServerSetup(id, UP) ..
             ZURLClientSetup(id) .. ZHTTPClientSetup(id))
  ZUDPClientSendMessage(id, "127.0.0.1", UP, 0, "x")
end)");
    auto* processor = start(script);
    ASSERT_NE(processor, nullptr);
    // Five IDs of "1.0" joined without separators: each kind of server or client numbers its own
    // from 1.
    EXPECT_EQ(values.get("ids"), "1.01.01.01.01.0");
    EXPECT_GT(timer->ZgetListenerCount(), baseline);
    for (int i = 0; i < 3; ++i)
    {
        // Cleared so the check below can't pass on the value left by the previous run.
        values.set("ids", {});
        processor->ZrestartProcessor(script);
        ASSERT_TRUE(processor->ZwaitForStart(30000));
        EXPECT_EQ(values.get("ids"), "1.01.01.01.01.0") << "every ID starts again at 1";
    }
    juce::String error;
    ASSERT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.1", nullptr, error));
    EXPECT_EQ(timer->ZgetListenerCount(), baseline);
    juce::StreamingSocket tcp;
    EXPECT_TRUE(tcp.createListener(tcpPort, "127.0.0.1"));
    juce::DatagramSocket udp;
    EXPECT_TRUE(udp.bindToPort(udpPort, "127.0.0.1"));
}

TEST_F(ZLuaDriverTest, CallbacksRacingCloseAndRestartStaySafe)
{
    const int udpPort = freePort(true);
    const juce::String script = ZluaScript("UP = " + juce::String(udpPort) + R"(
count = 0
function LuaDriverInitialization(id) P = id S = ZUDPServerSetup(id, UP) end
function LuaUDPServerMessageReceivedCallback(s, data)
  count = count + 1
  if count % 50 == 0 then ZUDPServerClose(P, s) S = ZUDPServerSetup(P, UP) end
  put("count", count)
end)");
    auto* processor = start(script);
    ASSERT_NE(processor, nullptr);
    std::atomic<bool> stop{false};
    // The lambda uses stop and udpPort by reference, so the thread must be joined before they go
    // out of scope. Until then the checks are EXPECT: an ASSERT would return early and destroy a
    // joinable thread, which terminates the program.
    std::thread sender(
        [&]
        {
            juce::DatagramSocket socket;
            while (!stop)
            {
                socket.write("127.0.0.1", udpPort, "ping", 4);
                juce::Thread::sleep(0);
            }
        });
    for (int i = 0; i < 10; ++i)
    {
        juce::Thread::sleep(30);
        processor->ZrestartProcessor(script);
        EXPECT_TRUE(processor->ZwaitForStart(30000));
    }
    juce::String error;
    EXPECT_TRUE(manager->ZunregisterLuaDeviceDriverProcessing("127.0.0.1", nullptr, error));
    // Set only after unregistering, so datagrams keep arriving during the shutdown as well as
    // during the restarts.
    stop = true;
    sender.join();
    EXPECT_TRUE(values.has("count"));
}
