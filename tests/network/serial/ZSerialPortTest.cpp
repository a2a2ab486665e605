// Serial ports and their streams on pseudo-terminals: the port is the terminal side, the test
// plays the device on the other side.
#include <gtest/gtest.h>

#include "network/serial/ZSerialPortStreams.h"

#include "ZLogCapture.h"
#include "ZMachinePace.h"
#include "ZMessagePump.h"
#include "ZTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <thread>
#include <vector>

namespace
{
// A pseudo-terminal pair: the device side (master) stays with the test, the terminal is opened
// by path.
struct PtyPair
{
    // The terminal descriptor from openpty is closed at once, so a port under test opens the path
    // itself. If openpty fails, path stays empty.
    PtyPair()
    {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0)
        {
            path = name;
            ::close(slave);
        }
    }
    ~PtyPair() { closeDevice(); }
    // Closing the master is how a test plays a device that hangs up. Resetting master to -1 lets
    // the destructor run afterwards without closing the same number twice.
    void closeDevice()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
    void send(const std::string& bytes) const { sendBytes(bytes.data(), bytes.size()); }
    // A write may take only part of the data, so the loop moves on by the count taken. It blocks
    // while the terminal's buffer is full, which is why large sends run on a thread of their own.
    // An error ends it silently, and the test notices through the missing bytes.
    void sendBytes(const void* data, size_t size) const
    {
        const auto* p = static_cast<const char*>(data);
        while (size > 0)
        {
            const ssize_t n = ::write(master, p, size);
            if (n <= 0)
                return;
            p += n;
            size -= (size_t) n;
        }
    }
    // Reads until n bytes came or the time is up.
    std::vector<unsigned char> receive(size_t n, int timeoutMs = 3000) const
    {
        std::vector<unsigned char> got;
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        unsigned char buffer[4096];
        while (got.size() < n && juce::Time::getMillisecondCounter() < end)
        {
            // The short poll brings the loop back to its time check every 20 ms. A hang-up also
            // makes poll return 1, and the read that follows then fails and ends the loop.
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 20) != 1)
                continue;
            // The request is cut to what is still missing: with 100 of 300 bytes in hand it asks
            // for at most 200. Bytes beyond n stay in the terminal for the next call.
            const ssize_t r = ::read(master, buffer, std::min(sizeof(buffer), n - got.size()));
            if (r <= 0)
                break;
            got.insert(got.end(), buffer, buffer + r);
        }
        return got;
    }
    int master = -1;
    juce::String path;
};

// The condition is tried before the clock is looked at, so it runs at least once, even with a
// timeout of 0.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        juce::Thread::sleep(2);
    }
    return true;
}

// Whether an unprivileged process can open the path now (the exclusive claim does not bind the
// superuser, so the check runs as another user).
bool openableByOtherUser(const juce::String& path)
{
    ::chmod(path.toRawUTF8(), 0666);
    // The path is copied before the fork, because the child of a process with several threads may
    // only make async-signal-safe calls until it exits.
    const std::string p = path.toStdString();
    const pid_t child = ::fork();
    if (child == 0)
    {
        // The group has to change first: once the user is switched, the right to change the group
        // is gone. A child that may not switch exits with 3, which the caller sees as false, so a
        // true answer needs a test run with the right to change user.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the terminal
        // from becoming the controlling one. Leaving through _exit skips the exit handlers and
        // buffered output inherited from the test process.
        const int fd = ::open(p.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ::_exit(fd >= 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal counts as not openable, like one with a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// As the table below shows, parity 0 is none, 1 odd and 2 even, while stopBits 0 means one stop
// bit and 2 means two.
ZSerialPortConfig config(int speed, int dataBits = 8, int parity = 0, int stopBits = 0,
                         SerialPortFlowControl flow = SerialFlowControlNone)
{
    ZSerialPortConfig c;
    c.speed = speed;
    c.dataBits = dataBits;
    c.parity = parity;
    c.stopBits = stopBits;
    c.flowControl = flow;
    return c;
}
} // namespace

TEST(ZSerialPort, ConfigsGiveRawLineSettings)
{
    struct Case
    {
        ZSerialPortConfig config;
        speed_t speed;
        tcflag_t size;
        tcflag_t parity; // PARENB / PARODD bits
        bool twoStopBits;
        tcflag_t hardwareFlow;
        tcflag_t softwareFlow;
    };
    // Each row pairs a config with the termios flags it must produce. For example, 9600 baud with
    // 6 data bits and parity 1 gives B9600, CS6 and PARENB with PARODD.
    const Case cases[] = {
        {config(57600), B57600, CS8, 0, false, 0, 0},
        {config(115200), B115200, CS8, 0, false, 0, 0},
        {config(460800), B460800, CS8, 0, false, 0, 0},
        {config(115200, 7), B115200, CS7, 0, false, 0, 0},
        {config(9600, 6, 1), B9600, CS6, PARENB | PARODD, false, 0, 0},
        {config(9600, 5, 2, 2), B9600, CS8, PARENB, true, 0, 0},
        {config(115200, 8, 0, 0, SerialFlowControlHardware), B115200, CS8, 0, false, CRTSCTS, 0},
        {config(115200, 8, 0, 0, SerialFlowControlSoftware), B115200, CS8, 0, false, 0, IXON | IXOFF},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.config.speed);
        termios built{};
        ASSERT_TRUE(ZSerialPort::ZbuildSettings(c.config, built));
        EXPECT_EQ(built.c_cflag & CSIZE, c.size);
        EXPECT_EQ(built.c_cflag & (PARENB | PARODD), c.parity);

        // On the line (a pseudo-terminal keeps all but character size and parity).
        PtyPair pty;
        ZSerialPort port(pty.path, c.config);
        ASSERT_NE(port.portFD, -1);
        EXPECT_EQ(port.portPath, pty.path);
        termios t{};
        // The settings are read back from the line because tcsetattr reports success as soon as
        // any one of the requested changes took effect.
        ASSERT_EQ(::tcgetattr(port.portFD, &t), 0);
        EXPECT_EQ(::cfgetospeed(&t), c.speed);
        EXPECT_EQ(::cfgetispeed(&t), c.speed);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStopBits);
        EXPECT_EQ(t.c_cflag & CRTSCTS, c.hardwareFlow);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF), c.softwareFlow);
        // CREAD turns the receiver on, and CLOCAL makes the line ignore modem control signals, so
        // a device that raises no carrier still works.
        EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), (tcflag_t) (CREAD | CLOCAL));
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | ISTRIP), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        // With VMIN 0 and VTIME 5 a blocking read returns as soon as a byte is there, or with
        // nothing after five tenths of a second.
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 5);
    }
}

TEST(ZSerialPort, OpenFailsForMissingNonTerminalAndUnsupportedSettings)
{
    ztest::TempFolder temp;
    const juce::File plain = temp.file("plain.bin");
    ASSERT_TRUE(plain.replaceWithText("x"));
    // Three ways to be no serial port: a path that does not exist, a device that is no terminal
    // and a regular file.
    for (const juce::String& path : {juce::String("/dev/does-not-exist-tty"), juce::String("/dev/null"),
                                     plain.getFullPathName()})
    {
        ZSerialPort port(path, config(115200));
        EXPECT_EQ(port.portFD, -1) << path;
    }
    // Settings the line cannot take: the open fails instead of leaving other settings in place.
    for (const auto& c : {config(115200, 8, 3), config(115200, 8, 4), config(115200, 8, 0, 1), config(12345),
                          config(0), config(115200, 8, 0, 0, (SerialPortFlowControl) 7)})
    {
        // Each config gets a fresh pair, so nothing a refused open did to one terminal can affect
        // the next round.
        PtyPair pty;
        ZSerialPort port(pty.path, c);
        // The failed port object is still alive during the check below, so the claim must have
        // been released by the failed open itself and not by the destructor.
        EXPECT_EQ(port.portFD, -1) << c.speed << " " << c.parity << " " << c.stopBits;
        // Nothing is left claimed by the failed open.
        EXPECT_TRUE(openableByOtherUser(pty.path));
    }
}

TEST(ZSerialPort, ExclusiveUseRefusesASecondOpenUntilThePortIsGone)
{
    // The pair outlives the port on purpose: the terminal's path exists only while the device side
    // is open, and it is needed again after the inner scope.
    PtyPair pty;
    {
        ZSerialPort port(pty.path, config(57600));
        ASSERT_NE(port.portFD, -1);
        EXPECT_FALSE(openableByOtherUser(pty.path));
    }
    // The claim is given back: the next open, at another speed, succeeds for anyone.
    EXPECT_TRUE(openableByOtherUser(pty.path));
    ZSerialPort again(pty.path, config(115200));
    EXPECT_NE(again.portFD, -1);
}

TEST(ZSerialPort, DeviceListComesFromTheTtyClassFolder)
{
    ztest::TempFolder temp;
    const juce::File root = temp.dir.getChildFile("tty");
    // Builds one entry as the kernel lays it out under the tty class: a device/driver folder when
    // a driver is bound, and a type file ending in a line feed. The assertions inside end only the
    // lambda.
    auto addDevice = [&](const juce::String& name, bool withDriver, const juce::String& type)
    {
        const juce::File entry = root.getChildFile(name);
        ASSERT_TRUE(entry.createDirectory());
        if (withDriver)
            ASSERT_TRUE(entry.getChildFile("device").getChildFile("driver").createDirectory());
        if (type.isNotEmpty())
            ASSERT_TRUE(entry.getChildFile("type").replaceWithText(type + "\n"));
    };
    // ttyUSB1 is created before ttyUSB0, and both before ttyS0, so the expected order below cannot
    // come from the order of creation.
    addDevice("ttyUSB1", true, "");
    addDevice("ttyUSB0", true, "");
    addDevice("ttyACM0", true, "");
    addDevice("ttyS0", true, "4");
    addDevice("ttyS1", true, "0"); // a port slot without a UART
    addDevice("tty0", false, "");  // a console
    addDevice("ptmx", false, "");

    // An entry is listed when it has a driver and its type, if given, is not 0. That drops ttyS1
    // for its type and tty0 and ptmx for the lack of a driver.
    const auto pairs = ZSerialPort::getSerialPortPaths(root, "/dev");
    EXPECT_EQ(pairs.getAllKeys(), juce::StringArray({"ttyACM0", "ttyS0", "ttyUSB0", "ttyUSB1"}));
    EXPECT_EQ(pairs["ttyusb0"], "/dev/ttyUSB0"); // keys ignore case
    EXPECT_EQ(ZSerialPort::getSerialPortPaths(temp.dir.getChildFile("missing"), "/dev").size(), 0);
}

// Gives each test an open port with both streams on it. The streams get a plain pointer to the
// port, so the port has to outlive them. The pair is a member, so it exists before SetUp and goes
// only after TearDown.
class SerialStreams : public ::testing::Test
{
protected:
    void SetUp() override
    {
        port = std::make_unique<ZSerialPort>(pty.path, config(115200));
        ASSERT_NE(port->portFD, -1);
        output = std::make_unique<ZSerialPortOutputStream>(port.get());
        input = std::make_unique<ZSerialPortInputStream>(port.get());
    }
    void TearDown() override
    {
        // The streams go before the port they point to. After a failed SetUp they are still null,
        // and resetting them does nothing.
        input.reset();
        output.reset();
        port.reset();
    }
    // getTotalLength is the number of unread bytes, so n must count leftovers from earlier sends
    // as well. A timeout is recorded as a failure but ends only this helper.
    void receiveAll(size_t n) { ASSERT_TRUE(waitFor([&] { return input->getTotalLength() >= (juce::int64) n; })); }

    PtyPair pty;
    std::unique_ptr<ZSerialPort> port;
    std::unique_ptr<ZSerialPortOutputStream> output;
    std::unique_ptr<ZSerialPortInputStream> input;
};

TEST_F(SerialStreams, ReadTakesWhatIsBufferedWithoutWaiting)
{
    char buffer[16] = {};
    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_EQ(input->read(buffer, 16), 0);
    const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;
    // The limit starts from 50 ms, far below the line's half-second read time, so a read that
    // waited on the port itself would be noticed.
    EXPECT_LT(elapsedMs, ztest::ZatPace(50.0));
    EXPECT_TRUE(input->isExhausted());

    pty.send("0123456789");
    receiveAll(10);
    EXPECT_EQ(input->read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // The length shrinks as bytes are taken: 10 received less 4 read leaves 6, and the next read
    // asks for 16 but gets those 6.
    EXPECT_EQ(input->getTotalLength(), 6);
    EXPECT_FALSE(input->isExhausted());
    EXPECT_EQ(input->read(buffer, 16), 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // A serial line has no position: it is reported as -1, and seeking is refused.
    EXPECT_EQ(input->getPosition(), -1);
    EXPECT_FALSE(input->setPosition(0));
}

TEST_F(SerialStreams, UnreadInputStaysWithinItsBoundAndKeepsTheNewestBytes)
{
    // A line that never ends, from a device nobody reads: the oldest bytes go, logged once.
    ztest::LogCapture log;
    const size_t cap = ZSerialPortInputStream::C_maxQueuedInput;
    // One and a half times the bound is sent, so at least half a bound of old bytes has to go. The
    // thread is needed because the write blocks whenever the terminal's buffer is full.
    std::thread sender([&] { pty.send(std::string(cap + cap / 2, 'a') + "\nTAIL\n"); });
    ASSERT_TRUE(waitFor([&] { return log.contains("dropped"); }, 20000));
    EXPECT_LE(input->getTotalLength(), (juce::int64) cap);
    sender.join();
    juce::String line;
    ASSERT_TRUE(waitFor(
        [&]
        {
            // The long run of letters comes out first, possibly in pieces, since an unfinished
            // line is handed out too. The last non-empty text is kept until the tail turns up.
            const auto next = input->readNextLine();
            if (next.isNotEmpty())
                line = next;
            return line == "TAIL";
        },
        20000));
    EXPECT_EQ(log.count("dropped"), 1);
}

TEST_F(SerialStreams, ReadNextLineTakesOneTrimmedLine)
{
    pty.send("OK\r\nNEXT");
    receiveAll(8);
    EXPECT_EQ(input->readNextLine(), "OK");
    // Both the carriage return and the line feed are consumed with the line: of 8 bytes, the 4 of
    // NEXT remain.
    EXPECT_EQ(input->getTotalLength(), 4);
    // A rest without a line feed is returned as a line instead of being held back.
    EXPECT_EQ(input->readNextLine(), "NEXT");
    EXPECT_TRUE(input->isExhausted());
    // No input gives the same empty text as an empty line, so callers need isExhausted to tell
    // them apart.
    EXPECT_EQ(input->readNextLine(), "");

    // Bytes above 0x7F keep their code; an empty line is an empty text.
    pty.send("\xE9t\xE9\n\n  x  \n");
    // The count is 4 bytes for the first line, 1 for the empty one and 6 for the padded one.
    receiveAll(11);
    // Each byte becomes the character with the same code: 0xE9 turns into U+00E9, which is C3 A9
    // in UTF-8.
    EXPECT_EQ(input->readNextLine(), juce::String(juce::CharPointer_UTF8("\xC3\xA9t\xC3\xA9")));
    EXPECT_EQ(input->readNextLine(), "");
    EXPECT_EQ(input->readNextLine(), "x");
    EXPECT_TRUE(input->isExhausted());
}

TEST_F(SerialStreams, WritesLeaveInOrderThroughTheWriterThread)
{
    // Multiples of 7 repeat only after 256 bytes, so a lost or swapped piece shows up. Byte 100,
    // where the second write starts, is 700 modulo 256, or 188.
    std::vector<unsigned char> sent(300);
    for (size_t i = 0; i < sent.size(); ++i)
        sent[i] = (unsigned char) (i * 7);
    EXPECT_TRUE(output->write(sent.data(), 100));
    EXPECT_TRUE(output->write(sent.data() + 100, 200));
    EXPECT_TRUE(output->write(nullptr, 0));
    output->flush();
    EXPECT_EQ(pty.receive(300), sent);
    // The count is polled because the device may hold the last bytes before the writer thread has
    // updated its queue.
    EXPECT_TRUE(waitFor([&] { return output->ZgetQueuedCount() == 0; }));
    EXPECT_EQ(output->getPosition(), -1);
}

TEST_F(SerialStreams, LargeTransfersArriveWholeBothWays)
{
    constexpr size_t size = 256 * 1024;
    std::vector<unsigned char> toDevice(size), fromDevice(size);
    for (size_t i = 0; i < size; ++i)
    {
        // The added quotient shifts the pattern, so a block misplaced by 256 or 512 bytes is
        // found: byte 0 is 0, but byte 512 is 1.
        toDevice[i] = (unsigned char) (i * 13 + i / 509);
        fromDevice[i] = (unsigned char) (i * 31 + i / 251);
    }
    // The write must return before the device has read anything, since this same thread does the
    // reading afterwards.
    EXPECT_TRUE(output->write(toDevice.data(), size));
    std::thread device([&] { pty.sendBytes(fromDevice.data(), size); });
    const auto got = pty.receive(size, 20000);
    device.join();
    // Comparing inside EXPECT_TRUE keeps a failure from printing the long vectors.
    EXPECT_TRUE(got == toDevice);
    // Nothing is read until all 262144 bytes are in, so the stream's input bound must be at least
    // that large.
    receiveAll(size);
    std::vector<unsigned char> read(size);
    EXPECT_EQ(input->read(read.data(), (int) size), (int) size);
    EXPECT_TRUE(read == fromDevice);
}

TEST_F(SerialStreams, LineFeedsSendOneChangeMessageEach)
{
    // The callback runs on this thread while messages are pumped, so a plain int is enough.
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;
    input->addChangeListener(&counter);
    input->ZsetNotification(1, '\n');
    ztest::pumpMessages();
    // The reader stores the bytes, then posts its message: the message may follow a little later.
    const auto pumpUntilCount = [&](int expected)
    {
        // Gives up after 400 rounds of 5 ms, about two seconds. Each message is awaited before the
        // next line feed goes out, because a ChangeBroadcaster merges messages that are still
        // pending.
        for (int i = 0; i < 400 && counter.count < expected; ++i)
        {
            ztest::pumpMessages();
            if (counter.count < expected)
                juce::Thread::sleep(5);
        }
    };

    pty.send("ab\n");
    receiveAll(3);
    pumpUntilCount(1);
    EXPECT_EQ(counter.count, 1);
    pty.send("cd");
    receiveAll(5);
    ztest::pumpMessages();
    // Two more bytes without a line feed are stored but announce nothing.
    EXPECT_EQ(counter.count, 1);
    pty.send("\n");
    receiveAll(6);
    pumpUntilCount(2);
    EXPECT_EQ(counter.count, 2);

    // With the notification off, the seventh byte still arrives and the count stays at 2.
    input->ZsetNotification(0, 0);
    pty.send("\n");
    receiveAll(7);
    ztest::pumpMessages();
    EXPECT_EQ(counter.count, 2);
    // The counter is local while the stream lives until TearDown, so it must be unregistered here.
    input->removeChangeListener(&counter);
}

TEST_F(SerialStreams, AHangUpEndsBothThreads)
{
    output->write("queued", 6);
    // Closing the device side hangs up the terminal, which both stream threads have to notice on
    // their own.
    pty.closeDevice();
    EXPECT_TRUE(waitFor([&] { return !input->ZisReading() && !output->ZisWriting(); }, 2000));
    EXPECT_FALSE(port->ZisOpen());
    // Nothing queued is dropped by the failure; new writes are still taken.
    EXPECT_TRUE(output->write("x", 1));
}

TEST_F(SerialStreams, DestroyingStreamsEndsTheirThreadsAtOnce)
{
    output->write("x", 1);
    // Receiving the byte proves that the writer thread is up before its shutdown is timed.
    EXPECT_EQ(pty.receive(1).size(), 1u);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    input.reset();
    output.reset();
    const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;
    // The limit starts from 200 ms, less than the half second an idle read may take, so the
    // threads must be woken and not waited out.
    EXPECT_LT(elapsedMs, ztest::ZatPace(200.0));
}
