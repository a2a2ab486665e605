// The computer as a Tolmar device: peers connect to its control and update ports and get the
// answers of the command table; update connections are numbered; frames split, merged, oversized.
#include "ZLogCapture.h"
#include "ZTolmarServiceFixture.h"

#include "network/tolmar/ZTCPTolmarProcessor.h"
#include "network/tolmar/ZTolmar3rdPartyControl.h"
#include "network/transport/ZTCPServer.h"

#include <atomic>
#include <string>

using namespace ztest;
using namespace std::string_literals;

namespace
{
// A raw peer connection: writes bytes and reads whole CR-terminated answers.
class RawPeer
{
public:
    bool open(const juce::String& address, int port)
    {
        return waitFor([&] { return socket.connect(address, port, 1000); }, 3000);
    }
    bool send(const std::string& bytes)
    {
        return socket.write(bytes.data(), (int) bytes.size()) == (int) bytes.size();
    }
    // The next answer up to and including its CR; empty when none came in time.
    std::string read(int limitMs = 2000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
        for (;;)
        {
            const auto cr = held.find('\r');
            if (cr != std::string::npos)
            {
                auto frame = held.substr(0, cr + 1);
                held.erase(0, cr + 1);
                return frame;
            }
            const auto now = juce::Time::getMillisecondCounter();
            if (now >= end)
                return {};
            if (socket.waitUntilReady(true, (int) (end - now)) != 1)
                continue;
            char buffer[4096];
            const int n = socket.read(buffer, sizeof(buffer), false);
            if (n <= 0)
                return {};
            held.append(buffer, (size_t) n);
        }
    }
    void close() { socket.close(); }

private:
    juce::StreamingSocket socket;
    std::string held;
};

std::string text(const ZTolmarMessage& message)
{
    return std::string((const char*) message.ZgetMessageBuffer(), message.ZgetMessageLength());
}

// Records what the service hands on and acknowledges control commands.
struct Commands : ZTolmarControlCommandListener
{
    void ZDeviceResetReceived() override { ++resets; }
    void ZDeviceEthernetSetupReceived(const juce::uint8*, const juce::uint8*, const juce::uint8*, bool,
                                      const juce::uint8*) override
    {
    }
    void ZControlCommandReceived(ZorvanTolmarCommandID command, const juce::uint8* target, juce::uint32 targetLength,
                                 const juce::uint8* value, juce::uint32 valueLength, ZTolmarMessage& reply) override
    {
        std::lock_guard<std::mutex> g(lock);
        const std::string t((const char*) target, targetLength), v(value != nullptr ? (const char*) value : "", valueLength);
        seen.push_back(juce::String((int) command) + " " + juce::String(t) + "=" + juce::String(v));
        if (t == "/Dev/Name")
        {
            reply.ZaddSegment(TOLMAR_CMD_OK, "/Dev/Name", "Room 1");
            reply.pendingFlag = 0;
        }
        else if (t == "/Dev/Locked")
            reply.pendingFlag = 7;
    }
    void ZFileInfoRequested(const juce::uint8* target, juce::uint32 length, ZTolmarMessage& reply) override
    {
        std::lock_guard<std::mutex> g(lock);
        seen.push_back("info " + juce::String(std::string((const char*) target, length)));
        reply.ZaddSegment(TOLMAR_CMD_OK, "/Cpu/FileSize", "12");
    }
    void ZFileUploadReceived(const juce::uint8* target, juce::uint32 nameLength, const juce::uint8*,
                             juce::uint32 valueLength, const juce::Array<juce::uint32>& range, ZTolmarMessage&) override
    {
        std::lock_guard<std::mutex> g(lock);
        seen.push_back("upload " + juce::String(std::string((const char*) target, nameLength)) + " " +
                       juce::String(valueLength) + " [" + juce::String(range[0]) + " " + juce::String(range[1]) +
                       " " + juce::String(range[2]) + "]");
    }
    void ZUpdateConnectionCreated(int id) override
    {
        std::lock_guard<std::mutex> g(lock);
        seen.push_back("created " + juce::String(id));
    }
    void ZUpdateConnectionRemoved(int id) override
    {
        std::lock_guard<std::mutex> g(lock);
        seen.push_back("removed " + juce::String(id));
    }
    void ZProjectGroupCleared() override
    {
        std::lock_guard<std::mutex> g(lock);
        seen.push_back("cleared");
    }
    void ZProjectGroupDevicesAdded(const juce::uint64* keys, int count) override
    {
        std::lock_guard<std::mutex> g(lock);
        juce::String line = "added";
        for (int i = 0; i < count; ++i)
            line << " " << juce::String::toHexString((juce::int64) keys[i]);
        seen.push_back(line);
    }
    void ZAsyncControlCommandReceived(int id, ZorvanTolmarCommandID command, const juce::uint8* target,
                                      juce::uint32 targetLength, const juce::uint8* value,
                                      juce::uint32 valueLength) override
    {
        std::lock_guard<std::mutex> g(lock);
        seen.push_back("async " + juce::String(id) + " " + juce::String((int) command) + " " +
                       juce::String(std::string((const char*) target, targetLength)) + "=" +
                       juce::String(std::string(value != nullptr ? (const char*) value : "", valueLength)));
    }
    juce::StringArray events()
    {
        std::lock_guard<std::mutex> g(lock);
        juce::StringArray out;
        for (const auto& e : seen)
            out.add(e);
        return out;
    }
    std::mutex lock;
    std::vector<juce::String> seen;
    std::atomic<int> resets{0};
};

class TolmarDeviceRole : public TolmarServiceFixture
{
protected:
    void SetUp() override
    {
        TolmarServiceFixture::SetUp();
        static int next = 0;
        address = "127.0.0." + juce::String(200 + (next++ % 50));
        ASSERT_TRUE(service->ZstartDeviceRole(address));
    }
    void TearDown() override
    {
        service->ZstopDeviceRole();
        TolmarServiceFixture::TearDown();
    }
    juce::String address;
};
} // namespace

TEST_F(TolmarDeviceRole, CommandTableOnAControlConnection)
{
    ztest::LogCapture log(ZLOG_ERROR);
    RawPeer peer;
    ASSERT_TRUE(peer.open(address, ZTolmarService::C_systemControlPort));
    struct Case
    {
        std::string request;
        std::string answer;
    };
    const std::string keepAlive = text(service->ZgetKeepAliveReplyMessage());
    const std::string deviceInfo = text(service->ZgetSystemDeviceInfoMessage());
    ASSERT_FALSE(deviceInfo.empty());
    const std::string error2 = "\x1b" "Error /Int/Error:2\r", error1 = "\x1b" "Error /Int/Error:1\r", ok = "\x1bOk \r";
    const Case cases[] = {
        {"\x1bKeepAlive \r", keepAlive},
        {"\x1b" "DevInfo /Int/SrcMac:00-00-00-00-00-01\0\r"s, deviceInfo},
        {"\x1bHeartBeat /Sys/Ip:1\0\r"s, error2},
        {"\x1bOk \r", error2},
        {"\x1bSetEthernet /Sys/Dhcp:1\0\r"s, error2},
        {"\x1bGet /Int/TcpTest:1\r", ok},
        {"\x1bGet /Int/TcpTest:1;/Int/Other:2\r", ok},
        {"\x1bGet /Dev/Mute:\r", error1},
        {"\x1bReset \r", ok},
        {"\x1bReset \r", ok},
        {"\x1bGetFileInfo \r", error1},
        {"\x1bUploadFile /f.txt[5 1 9]:\r", error1},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(peer.send(c.request));
        EXPECT_EQ(peer.read(), c.answer) << c.request;
    }
    // A command word no command matches is skipped without an answer: the next frame's comes.
    ASSERT_TRUE(peer.send("\x1bHello \r\x1bGet /Int/TcpTest:1\r"));
    EXPECT_EQ(peer.read(), "\x1bOk \r");
    EXPECT_TRUE(log.contains("ZTolmarService->ZtcpMessageHandler: Unexpected Message Command for TCP:5"));
    EXPECT_TRUE(log.contains("ZTolmarService->ZtcpMessageHandler: Error processing request message"));
    EXPECT_TRUE(log.contains("ZTolmarService->ZtcpMessageHandler: Invalid command. Skipping message"));
    EXPECT_TRUE(log.contains("******* TCP other connection type setup -> At Port:19150"));
    EXPECT_TRUE(service->ZisResetRequested());
}

TEST_F(TolmarDeviceRole, ProgramsOwnClientReadsTheComputersInformation)
{
    ZVarnelloDeviceID asked;
    asked.deviceIPAddressString = address;
    const unsigned char ip[4] = {127, 0, 0, (unsigned char) address.fromLastOccurrenceOf(".", false, false).getIntValue()};
    asked.ZsetDeviceIP(ip);
    ASSERT_TRUE(service->control.ZsendWanDeviceInfoQueryRequest(&asked));
    EXPECT_EQ(ZUtility::ZconvertMacAddressToString(asked.deviceMacAddress).toUpperCase(), C_systemMac);
    EXPECT_EQ(asked.deviceModelName, "Computer");
    // The answer ends after the version: the computer's record is not a Tolmar one.
    const auto info = text(service->ZgetSystemDeviceInfoMessage());
    EXPECT_NE(info.find("/Sys/Version:"), std::string::npos);
    EXPECT_EQ(info.find("/Dev/Password"), std::string::npos);
}

TEST_F(TolmarDeviceRole, FramesSplitMergedAndOversized)
{
    RawPeer peer;
    ASSERT_TRUE(peer.open(address, ZTolmarService::C_systemControlPort));
    const std::string keepAlive = text(service->ZgetKeepAliveReplyMessage());
    // Two stray bytes, then two frames in one write: both answered in order.
    ASSERT_TRUE(peer.send("zz\x1bKeepAlive \r\x1bGet /Int/TcpTest:1\r"));
    EXPECT_EQ(peer.read(), keepAlive);
    EXPECT_EQ(peer.read(), "\x1bOk \r");
    // One frame in three pieces.
    for (const char* piece : {"\x1bGe", "t /Int/Tcp", "Test:1\r"})
    {
        ASSERT_TRUE(peer.send(piece));
        juce::Thread::sleep(30);
    }
    EXPECT_EQ(peer.read(), "\x1bOk \r");
    // A frame of several kilobytes, then short ones on the same connection.
    std::string large = "\x1bGet /Int/TcpTest:1";
    for (int i = 0; i < 400; ++i)
        large += ";/Int/Pad" + std::to_string(i) + ":1";
    ASSERT_GT(large.size(), 4096u);
    ASSERT_TRUE(peer.send(large + "\r"));
    EXPECT_EQ(peer.read(), "\x1bOk \r");
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(peer.send("\x1bKeepAlive \r"));
        EXPECT_EQ(peer.read(), keepAlive);
    }
}

TEST_F(TolmarDeviceRole, ListenersAnswerControlAndHearUpdateConnections)
{
    Commands commands;
    service->ZaddControlCommandListener(&commands);
    RawPeer control, update;
    ASSERT_TRUE(control.open(address, ZTolmarService::C_systemControlPort));
    ASSERT_TRUE(update.open(address, ZTolmarService::C_systemUpdatePort));
    ASSERT_TRUE(waitFor([&] { return service->ZgetUpdateConnectionCount() == 1; }));

    ASSERT_TRUE(control.send("\x1bSetStr /Dev/Name:Room 1\0\r"s));
    EXPECT_EQ(control.read(), "\x1bOk /Dev/Name:Room 1\0\r"s);
    // A listener's own code is the error code.
    ASSERT_TRUE(control.send("\x1bSet /Dev/Locked:1\r"));
    EXPECT_EQ(control.read(), "\x1b" "Error /Int/Error:7\r");
    ASSERT_TRUE(control.send("\x1bGetFileInfo /Cpu/Logs/a.txt:\0\r"s));
    EXPECT_EQ(control.read(), "\x1bOk /Cpu/FileSize:12\0\r"s);

    // On the update connection nothing is answered; the listener hears it with the connection's ID.
    ASSERT_TRUE(update.send("\x1bSet /Dev/Mute:1\r\x1bGet /Int/TcpTest:1\r"));
    EXPECT_EQ(update.read(300), "");
    ASSERT_TRUE(waitFor([&] { return commands.events().contains("async 1 9 /Dev/Mute=1"); }));
    update.close();
    ASSERT_TRUE(waitFor(
        [&]
        {
            tick();
            return commands.events().contains("removed 1");
        }));
    const auto events = commands.events();
    EXPECT_TRUE(events.contains("created 1"));
    EXPECT_TRUE(events.contains("10 /Dev/Name=Room 1"));
    EXPECT_TRUE(events.contains("info /Cpu/Logs/a.txt"));
    EXPECT_EQ(service->ZgetUpdateConnectionCount(), 0);
    service->ZremoveControlCommandListener(&commands);
}

TEST_F(TolmarDeviceRole, ProjectGroupAndReset)
{
    Commands commands;
    service->ZaddControlCommandListener(&commands);
    RawPeer peer;
    ASSERT_TRUE(peer.open(address, ZTolmarService::C_systemControlPort));
    // The computer's own key, one other key twice and three extra bytes.
    const unsigned char own[8] = {0, 0, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    const unsigned char other[8] = {0, 0, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
    juce::MemoryBlock value;
    value.append(own, 8);
    value.append(other, 8);
    value.append(other, 8);
    value.append("\x01\x02\x03", 3);
    ZTolmarBinaryMessage group;
    ASSERT_TRUE(group.ZinitializeMessage(TOLMAR_CMD_PROJECTGROUP));
    ASSERT_GT(group.ZaddSegment(TOLMAR_CMD_PROJECTGROUP, (const uint8_t*) "/Dev/GroupID", 12,
                                (const uint8_t*) value.getData(), (uint32_t) value.getSize()),
              0);
    ASSERT_TRUE(peer.send(text(group)));
    EXPECT_EQ(peer.read(), "\x1bOk \r");
    EXPECT_EQ(service->ZgetGroupDevices(), std::vector<juce::uint64>{0x0A0B0C0D0E0FULL});
    EXPECT_EQ(service->ZgetGroupDeviceKeepAlive(0x0A0B0C0D0E0FULL), -1);
    auto events = commands.events();
    EXPECT_EQ(events.indexOf("cleared"), events.indexOf("added a0b0c0d0e0f") - 1);

    // Another system target, or an empty value, gets a bare error.
    ZTolmarBinaryMessage wrong;
    wrong.ZinitializeMessage(TOLMAR_CMD_PROJECTGROUP);
    wrong.ZaddSegment(TOLMAR_CMD_PROJECTGROUP, (const uint8_t*) "/Dev/Name", 9, (const uint8_t*) other, 8);
    ASSERT_TRUE(peer.send(text(wrong)));
    EXPECT_EQ(peer.read(), "\x1b" "Error \r");
    ASSERT_TRUE(peer.send("\x1bProjectGroup /Dev/GroupID:\r"));
    EXPECT_EQ(peer.read(), "\x1b" "Error \r");

    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(peer.send("\x1bReset \r"));
        EXPECT_EQ(peer.read(), "\x1bOk \r");
    }
    EXPECT_EQ(commands.resets.load(), 1);
    service->ZremoveControlCommandListener(&commands);
}

TEST_F(TolmarDeviceRole, StopEndsConnectionsAndFreesThePorts)
{
    Commands commands;
    service->ZaddControlCommandListener(&commands);
    RawPeer update;
    ASSERT_TRUE(update.open(address, ZTolmarService::C_systemUpdatePort));
    ASSERT_TRUE(waitFor([&] { return service->ZgetUpdateConnectionCount() == 1; }));
    service->ZstopDeviceRole();
    EXPECT_EQ(service->ZgetUpdateConnectionCount(), 0);
    EXPECT_TRUE(commands.events().contains("removed 1"));
    EXPECT_EQ(update.read(300), "");
    EXPECT_EQ(service->ZgetDeviceRoleServer(false), nullptr);
    // The ports open again at once.
    ASSERT_TRUE(service->ZstartDeviceRole(address));
    RawPeer again;
    ASSERT_TRUE(again.open(address, ZTolmarService::C_systemControlPort));
    ASSERT_TRUE(again.send("\x1bGet /Int/TcpTest:1\r"));
    EXPECT_EQ(again.read(), "\x1bOk \r");
    service->ZremoveControlCommandListener(&commands);
}

// ---- third-party controllers

namespace
{
struct LineAnswers : ZTolmar3rdPartyControlListener
{
    void ZControlConnectionCreated(int id) override { created = id; }
    void ZControlConnectionRemoved(int id) override { removed = id; }
    void ZControlMessageReceived(int, const juce::uint8* message, juce::uint32 size, juce::uint8* buffer,
                                 juce::uint32 bufferSize, juce::uint32* replySize) override
    {
        const std::string line((const char*) message, size);
        {
            std::lock_guard<std::mutex> g(lock);
            lines.push_back(line);
        }
        if (line == "big\r")
            *replySize = bufferSize + 1;
        else if (line == "quiet\r")
            *replySize = 0;
        else
        {
            const std::string answer = "re:" + line;
            std::memcpy(buffer, answer.data(), answer.size());
            *replySize = (juce::uint32) answer.size();
        }
    }
    std::vector<std::string> received()
    {
        std::lock_guard<std::mutex> g(lock);
        return lines;
    }
    std::atomic<int> created{0}, removed{0};
    std::mutex lock;
    std::vector<std::string> lines;
};
} // namespace

TEST_F(TolmarDeviceRole, ThirdPartyLinesAreAnsweredByListeners)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZTolmar3rdPartyControlService thirdParty;
    LineAnswers answers;
    thirdParty.controlListeners.add(&answers);
    thirdParty.startThread();
    bool ok = false;
    ZTCPServer server(0, Tolmar3rdPartyControlProtocol, ok, address);
    ASSERT_TRUE(ok);
    server.c_serverListenerList.add(&thirdParty);
    server.startThread();

    RawPeer peer;
    ASSERT_TRUE(peer.open(address, server.c_port));
    ASSERT_TRUE(waitFor([&] { return answers.created.load() == 1; }));
    // Two lines around an empty one give exactly two lines; an oversized answer and an empty one
    // send nothing.
    ASSERT_TRUE(peer.send("\r\rone\r\rtwo\rbig\rquiet\rthree\r"));
    EXPECT_EQ(peer.read(), "re:one\r");
    EXPECT_EQ(peer.read(), "re:two\r");
    EXPECT_EQ(peer.read(), "re:three\r");
    EXPECT_EQ(answers.received(), (std::vector<std::string>{"one\r", "two\r", "big\r", "quiet\r", "three\r"}));
    EXPECT_TRUE(log.contains("ZTolmar3rdPartyControlService::ZtcpMessageHandler: reply message larger than provided buffer"));
    // A line longer than the cap is dropped whole; the stream goes on with the next one.
    ASSERT_TRUE(peer.send(std::string(ZTCPTolmar3rdPartyControlProcessor::C_maxLine + 100, 'x') + "\rfour\r"));
    EXPECT_EQ(peer.read(), "re:four\r");
    peer.close();
    ASSERT_TRUE(waitFor(
        [&]
        {
            tick();
            return answers.removed.load() == 1;
        }));
    EXPECT_EQ(thirdParty.ZgetConnectionCount(), 0);
    server.ZstopServer();
    EXPECT_TRUE(server.ZstopThread());
    EXPECT_TRUE(thirdParty.ZstopService());
}
