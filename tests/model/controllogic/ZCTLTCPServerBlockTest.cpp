// The TCP server block over loopback: clients' chunks on Rx one per pass, Tx to every client or
// to the one heard from last, settings from the network, idle time-outs, and a cleanup that
// leaves no socket or thread behind. Run in a network namespace of its own.
#include "ZCTLNetworkTestSupport.h"

#include "model/controllogic/ZCTLNetworkBlocks.h"
#include "network/transport/ZTCPServer.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace
{
using ztest::Reports;

const juce::String C_tx = "/CTL/BTCPIN_C/12/9/255/0/0";
const juce::String C_rx = "/CTL/BTCPIN_C/12/9/255/0/1";

// The entries of a /proc/self folder (thread IDs or open descriptors), without the folder's own.
std::set<std::string> entriesOf(const char* folder)
{
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder))
    {
        const std::string own = std::to_string(::dirfd(dir));
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.' && !(std::strcmp(folder, "/proc/self/fd") == 0 && entry->d_name == own))
                names.insert(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

// No thread or descriptor is there that was not there before: other tests' pool threads may
// retire meanwhile, so the count alone can fall below the count before and stay there.
bool noneAdded(const std::set<std::string>& now, const std::set<std::string>& before)
{
    return std::includes(before.begin(), before.end(), now.begin(), now.end());
}

class ZCTLTCPServerBlockTest : public ztest::NetworkBlockTest
{
protected:
    // A block on a free port with the destination and time-out settings, Tx fed, Rx tapped.
    ZCTLBTCPIN_CComponent& makeBlock(int destination, int timeout, int onPort = -1)
    {
        auto* added = driver.Zadd(800002, 12);
        port = onPort >= 0 ? onPort : ztest::freeTcpPort();
        ztest::setSetting(*added, 2, port);
        ztest::setSetting(*added, 3, destination);
        ztest::setSetting(*added, 4, timeout);
        tx = driver.ZfeedInput(*added, 0);
        rx = driver.ZtapOutput(*added, 0);
        return dynamic_cast<ZCTLBTCPIN_CComponent&>(*added);
    }

    std::unique_ptr<juce::StreamingSocket> connect(const char* from)
    {
        auto s = std::make_unique<juce::StreamingSocket>();
        s->bindToPort(0, from);
        EXPECT_TRUE(s->connect("127.0.0.1", port, 1000));
        return s;
    }

    static juce::String readText(juce::StreamingSocket& s, int bytes, int timeoutMs = 1000)
    {
        return ztest::TcpPeer::readSome(s, bytes, timeoutMs).toString();
    }

    void send(const char* bytes) { driver.Zset<ZCTLBytesKind>(tx, ztest::block(bytes)); }

    int port = 0, tx = 0, rx = 0;
};
} // namespace

TEST_F(ZCTLTCPServerBlockTest, PutsChunksOnRxOnePerPassInArrivalOrderAndSendsToAllClients)
{
    auto& block = makeBlock(0, 3);
    driver.Zinitialise();
    ASSERT_NE(block.ZgetServer(), nullptr);
    EXPECT_TRUE(block.ZisSendingToAll());
    auto a = connect("127.0.0.2");
    auto b = connect("127.0.0.3");
    ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetConnectionCount() == 2; }));

    a->write("one", 3);
    ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetQueuedCount() == 1; }));
    b->write("two", 3);
    ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetQueuedCount() == 2; }));
    EXPECT_EQ(block.ZgetLastConnectionID(), 2);

    // Each pass takes one chunk; a pass that leaves chunks asks for another.
    const int requests = driver.ZpassRequestCount();
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_rx, "6f6e65"}}));
    EXPECT_EQ(driver.Zget<ZCTLBytesKind>(rx).toString(), "one");
    EXPECT_TRUE(driver.ZisValid(rx));
    EXPECT_EQ(driver.ZpassRequestCount(), requests + 1);
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_rx, "74776f"}}));
    EXPECT_EQ(driver.ZpassRequestCount(), requests + 1);
    EXPECT_EQ(driver.ZpassUntilIdle(), 0);

    send("hi");
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_tx, "6869"}}));
    EXPECT_EQ(readText(*a, 2), "hi");
    EXPECT_EQ(readText(*b, 2), "hi");
}

TEST_F(ZCTLTCPServerBlockTest, SendsToTheClientHeardLastAndOnlyWhileItIsConnected)
{
    auto& block = makeBlock(1, 3);
    driver.Zinitialise();
    EXPECT_FALSE(block.ZisSendingToAll());
    auto a = connect("127.0.0.2");
    auto b = connect("127.0.0.3");
    ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetConnectionCount() == 2; }));

    // Nobody has sent yet: nothing goes out.
    send("early");
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_tx, "6561726c79"}}));
    EXPECT_EQ(readText(*a, 5, 200), "");
    EXPECT_EQ(readText(*b, 5, 200), "");

    b->write("x", 1);
    ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetQueuedCount() == 1; }));
    // A Tx and a chunk in one pass: the Tx pair comes first.
    send("yo");
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_tx, "796f"}, {C_rx, "78"}}));
    EXPECT_EQ(readText(*b, 2), "yo");
    EXPECT_EQ(readText(*a, 2, 200), "");

    // The client heard last leaves; with "Never" it is still removed once gone, and a Tx then
    // finds nobody, silently.
    b->close();
    ASSERT_TRUE(ztest::waitUntil(
        [&]
        {
            ztest::tick(1);
            return block.ZgetConnectionCount() == 1;
        }));
    ztest::LogCapture log(ZLOG_ERROR);
    send("late");
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_tx, "6c617465"}}));
    EXPECT_EQ(readText(*a, 4, 200), "");
    EXPECT_EQ(log.text(), "");

    // Switched to every client from the network.
    driver.ZdeliverFromNetwork(block, 255, 0, 3, "0");
    send("all");
    driver.Zpass();
    EXPECT_EQ(readText(*a, 3), "all");
}

TEST_F(ZCTLTCPServerBlockTest, EmptyTxIsReportedButNotSent)
{
    auto& block = makeBlock(0, 3);
    driver.Zinitialise();
    auto a = connect("127.0.0.2");
    ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetConnectionCount() == 1; }));
    driver.Zset<ZCTLBytesKind>(tx, juce::MemoryBlock());
    driver.Zpass();
    EXPECT_EQ(driver.lastReports, (Reports{{C_tx, ""}}));
    EXPECT_EQ(readText(*a, 1, 200), "");
}

TEST_F(ZCTLTCPServerBlockTest, IdleClientsAreClosedAfterTheTimeOutSetFromTheNetwork)
{
    auto& block = makeBlock(0, 1); // one minute
    driver.Zinitialise();
    EXPECT_EQ(block.ZgetIdleTimeout(), 60000);
    EXPECT_EQ(block.ZgetServer()->c_idleTimeout.load(), 60000);
    auto a = connect("127.0.0.2");
    ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetConnectionCount() == 1; }));
    // A chunk delivered shows the connection's thread runs: idle time counts from here.
    a->write("i", 1);
    ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetQueuedCount() == 1; }));

    driver.ZdeliverFromNetwork(block, 255, 0, 4, "0"); // ten seconds
    EXPECT_EQ(block.ZgetServer()->c_idleTimeout.load(), 10000);
    ztest::tick(10);
    EXPECT_EQ(block.ZgetConnectionCount(), 1);
    ztest::tick(1);
    EXPECT_EQ(block.ZgetConnectionCount(), 0);
    EXPECT_EQ(block.ZgetServer()->ZgetProcessorCount(), 0);
}

TEST_F(ZCTLTCPServerBlockTest, NetworkUpdatesOfSettings)
{
    auto& block = makeBlock(1, 2, 0); // port 0: no server
    driver.Zinitialise();
    EXPECT_EQ(block.ZgetServer(), nullptr);
    EXPECT_EQ(block.ZgetIdleTimeout(), 300000);
    struct Case
    {
        juce::uint8 channel, param;
        const char* text;
        bool pending, sendToAll;
        int idleTimeout;
    };
    const Case cases[] = {
        {0, 3, "0", false, false, 300000},   // another channel: ignored entirely
        {255, 4, "7", true, false, 300000},  // out of range: time-out kept
        {255, 4, "3", true, false, 0},       // never
        {255, 3, "0", true, true, 0},        // to every client
        {255, 3, "00", true, false, 0},      // only the exact text "0" means every client
        {255, 2, "5000", true, false, 0},    // the port of a running block does not move
        {255, 9, "1", true, false, 0},       // any parameter sets the flag
    };
    for (const auto& c : cases)
    {
        block.ZsetProcessPending(false);
        driver.ZdeliverFromNetwork(block, c.channel, 0, c.param, c.text);
        EXPECT_EQ(block.ZisProcessPending(), c.pending) << (int) c.param << " " << c.text;
        EXPECT_EQ(block.ZisSendingToAll(), c.sendToAll) << (int) c.param << " " << c.text;
        EXPECT_EQ(block.ZgetIdleTimeout(), c.idleTimeout) << (int) c.param << " " << c.text;
    }
    EXPECT_EQ(block.ZgetPort(), 0);
}

TEST_F(ZCTLTCPServerBlockTest, PortZeroRunsNoServerAndAPortInUseIsReported)
{
    auto& idle = makeBlock(0, 0, 0);
    idle.ZinitializeProcessControl();
    EXPECT_EQ(idle.ZgetServer(), nullptr);
    EXPECT_TRUE(idle.ZisProcessPending());
    idle.ZcleanupProcessControl();

    ztest::LogCapture log(ZLOG_ERROR);
    juce::StreamingSocket holder;
    ASSERT_TRUE(holder.createListener(0, "127.0.0.1"));
    auto& busy = makeBlock(0, 0, holder.getBoundPort());
    busy.ZinitializeProcessControl();
    EXPECT_TRUE(log.contains("ZCTLBTCPIN_CComponent::ZinitializeProcessControl: Error setting up TCP Server Port : " +
                             juce::String(port)));
    EXPECT_FALSE(busy.ZisProcessPending());
    ASSERT_NE(busy.ZgetServer(), nullptr);
    EXPECT_FALSE(busy.ZgetServer()->isThreadRunning());
    // Tx values are still reported; the send finds no socket.
    juce::var slots[] = {juce::var(), juce::var(), juce::var(ztest::block("ab")), juce::var()};
    juce::var* pointers[] = {&slots[0], &slots[1], &slots[2], &slots[3]};
    bool valid[] = {false, false, true, false}, changed[] = {false, false, true, false};
    busy.inBuf[0] = 2;
    busy.outBuf[0] = 3;
    juce::Array<juce::String*> targets;
    juce::StringArray texts;
    busy.ZprocessControlModule(pointers, valid, changed, 0, targets, texts);
    EXPECT_EQ(texts, juce::StringArray("6162"));
    EXPECT_TRUE(log.contains("ZTCPServer->ZsendMessageToAllConnections: No socket to send on port " +
                             juce::String(port)));
    busy.ZcleanupProcessControl();
    EXPECT_EQ(busy.ZgetServer(), nullptr);
}

TEST_F(ZCTLTCPServerBlockTest, CleanupLeavesNoSocketOrThreadAndReinitialisingListensAgain)
{
    auto& block = makeBlock(1, 3);
    EXPECT_EQ(block.ZgetPort(), 1024);
    EXPECT_FALSE(block.ZisSendingToAll());
    EXPECT_EQ(block.ZgetLastConnectionID(), -1);
    const auto threadsBefore = entriesOf("/proc/self/task");
    const auto descriptorsBefore = entriesOf("/proc/self/fd");

    for (int round = 0; round < 2; ++round)
    {
        driver.Zinitialise();
        ASSERT_TRUE(ztest::tcpPortAnswers(port));
        auto a = connect("127.0.0.2");
        ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetConnectionCount() >= 1; }));
        a->write("z", 1);
        ASSERT_TRUE(ztest::waitUntil([&] { return block.ZgetLastConnectionID() != -1; }));
        driver.Zcleanup();
        // The client sees its connection end; the port no longer answers.
        char byte = 0;
        EXPECT_TRUE(ztest::waitUntil([&] { return a->waitUntilReady(true, 10) == 1 && a->read(&byte, 1, false) <= 0; }));
        EXPECT_FALSE(ztest::tcpPortAnswers(port));
        EXPECT_EQ(block.ZgetServer(), nullptr);
        EXPECT_EQ(block.ZgetPort(), 1024);
        EXPECT_FALSE(block.ZisSendingToAll());
        EXPECT_EQ(block.ZgetLastConnectionID(), -1);
        EXPECT_EQ(block.ZgetConnectionCount(), 0);
        EXPECT_EQ(block.ZgetQueuedCount(), 0);
    }
    ASSERT_TRUE(ZNetworkThreadCleanupManager::ZgetInstance()->ZwaitUntilIdle(3000));
    EXPECT_TRUE(ztest::waitUntil([&] { return noneAdded(entriesOf("/proc/self/task"), threadsBefore); }));
    // A closing thread's descriptors go with it, maybe a moment after it is counted gone.
    EXPECT_TRUE(ztest::waitUntil([&] { return noneAdded(entriesOf("/proc/self/fd"), descriptorsBefore); }))
        << entriesOf("/proc/self/fd").size() << " descriptors open, " << descriptorsBefore.size() << " before";
}

namespace
{
// A processor of another protocol than the controller's.
struct OtherProcessor : ZTCPProcessor
{
    OtherProcessor() : ZTCPProcessor(nullptr, nullptr) {}
    void zreceive() override {}
};
} // namespace

TEST_F(ZCTLTCPServerBlockTest, ConnectionReportsAreCheckedBeforeTheyCount)
{
    auto& block = makeBlock(0, 3, 0);
    driver.Zinitialise(); // port 0: no server; the driver listens for data arrival
    ztest::LogCapture log(ZLOG_ERROR);
    ZTCPControllerProcessor first(nullptr, nullptr), second(nullptr, nullptr), stranger(nullptr, nullptr);
    OtherProcessor other;

    block.ZtcpConnectionCreatedHandler(&other, 0);
    block.ZtcpConnectionRemovedHandler(&other, 0);
    EXPECT_EQ(log.count("ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler: Invalid Protocol"), 1);
    EXPECT_EQ(log.count("ZCTLBTCPIN_CComponent::ZtcpConnectionRemovedHandler: Invalid Protocol"), 1);

    block.ZtcpConnectionCreatedHandler(&first, 0);
    block.ZtcpConnectionCreatedHandler(&second, 0);
    EXPECT_EQ(first.c_connectionID.load(), 1);
    EXPECT_EQ(second.c_connectionID.load(), 2);
    block.ZtcpConnectionCreatedHandler(&first, 0);
    EXPECT_TRUE(log.contains("ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler: duplicate TCP connection "
                             "detected. ignore this new one!"));
    EXPECT_EQ(block.ZgetConnectionCount(), 2);

    // A processor never filed, or filed under another number, is not removed.
    block.ZtcpConnectionRemovedHandler(&stranger, 0);
    stranger.c_connectionID = 1;
    block.ZtcpConnectionRemovedHandler(&stranger, 0);
    EXPECT_EQ(log.count("ZCTLBTCPIN_CComponent::ZtcpConnectionRemovedHandler: Cannot location connection to "
                        "remote. Ignore!"),
              2);
    EXPECT_EQ(block.ZgetConnectionCount(), 2);

    // A removed connection's number is handed out again.
    block.ZtcpConnectionRemovedHandler(&first, 0);
    EXPECT_EQ(block.ZgetConnectionCount(), 1);
    block.ZtcpConnectionCreatedHandler(&stranger, 0);
    EXPECT_EQ(stranger.c_connectionID.load(), 1);

    // Chunks from any connection are queued; the block never answers; an empty one is not queued
    // but still asks for a pass.
    juce::MemoryBlock chunk("abc", 3), reply;
    unsigned int replySize = 5;
    unsigned char flag = 1;
    block.ZtcpMessageHandler(-1, chunk, 3, reply, &replySize, &flag);
    EXPECT_EQ(replySize, 0u);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(block.ZgetLastConnectionID(), -1);
    const int requests = driver.ZpassRequestCount();
    block.ZtcpMessageHandler(2, chunk, 0, reply, &replySize, &flag);
    EXPECT_EQ(block.ZgetQueuedCount(), 1);
    EXPECT_EQ(block.ZgetLastConnectionID(), 2);
    EXPECT_EQ(driver.ZpassRequestCount(), requests + 1);
}
