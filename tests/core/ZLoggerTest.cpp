/*
 * Drives the static ZLogger through its log file, its network capture and its heartbeat monitor,
 * and compares the files it writes with the expected text. Most tests read a file back with
 * readBytes and replace the changing time stamps with maskStamps, so the rest can be compared
 * exactly. The logger's state is shared by the whole process, so the fixture sets it before each
 * test and puts it back afterwards. Threaded tests check instead that lines stay whole and, where
 * numbered, in order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "ZTestSupport.h"
#include "core/ZLogger.h"

namespace
{
// Loads the raw bytes so that "\r\n" reaches the comparisons unchanged. A missing file leaves the
// block empty and gives an empty string.
juce::String readBytes(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return juce::String::fromUTF8(static_cast<const char*>(block.getData()), static_cast<int>(block.getSize()));
}

// Checks the shape only, not the ranges: "9999-99-99 99:99:99.999" passes too.
bool isStamp(const juce::String& text)
{
    // "YYYY-MM-DD hh:mm:ss.mmm"
    if (text.length() != 23)
        return false;
    for (int i = 0; i < 23; ++i)
    {
        const auto c = text[i];
        const bool ok = (i == 4 || i == 7)     ? c == '-'
                        : i == 10              ? c == ' '
                        : (i == 13 || i == 16) ? c == ':'
                        : i == 19              ? c == '.'
                                               : juce::CharacterFunctions::isDigit(c);
        if (!ok)
            return false;
    }
    return true;
}

// Replaces the time stamp at the start of every line that carries one by "<T>".
juce::String maskStamps(const juce::String& text)
{
    juce::String result;
    int start = 0;
    while (start < text.length())
    {
        int end = text.indexOf(start, "\n");
        // Moves past the newline so that the line keeps its ending. A last line without one runs
        // to the end of the text, so start still advances and the loop ends.
        end = end < 0 ? text.length() : end + 1;
        const auto line = text.substring(start, end);
        // Lines without a stamp, such as the second half of a two-line message or a further row of
        // a capture, are copied as they are. A line shorter than 23 characters fails the length
        // check.
        result << (isStamp(line.substring(0, 23)) ? "<T>" + line.substring(23) : line);
        start = end;
    }
    return result;
}

class ZLoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZLogger::ZsetLogFolder(temp.dir.getFullPathName());
        ZLogger::ZsetLogToFile(true);
        ZLogger::C_CurrentLogLevel = ZLOG_DEBUG;
        // With no file in use, the next line logged counts as the first of a run and opens the log
        // in this test's folder.
        ZLogger::C_logFilePtr.reset();
    }
    void TearDown() override
    {
        // Runs before temp is destroyed, so capture and monitor have let go of their files when
        // the folder goes. Stopping one that was never started is allowed.
        ZLogger::ZnetworkCaptureStop();
        ZLogger::ZheartbeatMonitorStop();
        ZLogger::C_logFilePtr.reset();
        ZLogger::C_CurrentLogLevel = ZLOG_ERROR;
        ZLogger::ZsetLogToFile(false);
        ZLogger::ZsetLogFolder({});
    }
    juce::File logFile() const { return temp.file("TolmarSystem.log"); }

    ztest::TempFolder temp;
};
} // namespace

TEST_F(ZLoggerTest, LineFormatIsByteExact)
{
    ZLogger::Zlog(ZLOG_ERROR, "first");
    ZLogger::Zlog(ZLOG_WARNING, juce::String("second"));
    // A lone "\n" is written as "\r\n", while the "\r\n" in the next call must not grow a second
    // "\r".
    ZLogger::Zlog(ZLOG_INFO, "two\nlines");
    ZLogger::Zlog(ZLOG_DEBUG, "already\r\ncrlf");
    ZLogger::Zlog(ZLOG_NONE, "");
    // The same UTF-8 bytes go in once as a plain literal and once as a juce::String; both must
    // reach the file alike.
    ZLogger::Zlog(ZLOG_ERROR, "utf8 \xc3\xa4");
    ZLogger::Zlog(ZLOG_ERROR, juce::String::fromUTF8("utf8 \xc3\xa4"));

    const auto text = readBytes(logFile());
    EXPECT_TRUE(isStamp(text.substring(0, 23)));
    EXPECT_EQ(maskStamps(text), juce::String::fromUTF8("<T> *ERROR  * first\r\n"
                                                       "<T> *WARNING* second\r\n"
                                                       "<T> *INFO   * two\r\n"
                                                       "lines\r\n"
                                                       "<T> *DEBUG  * already\r\n"
                                                       "crlf\r\n"
                                                       "<T> *NONE   * \r\n"
                                                       "<T> *ERROR  * utf8 \xc3\xa4\r\n"
                                                       "<T> *ERROR  * utf8 \xc3\xa4\r\n"));
}

// A line a sender repeats: the first copy as it is, then one line with the count a second per
// sender; a lone copy after a quiet second is written as it is; a count still held is written
// with the next other line after its second, and at the end.
TEST_F(ZLoggerTest, ARepeatedLineIsWrittenWithItsCountOnceASecondPerSender)
{
    juce::int64 now = 0;
    // The clock reads the local variable by reference, so the test moves time by hand, and the
    // clock has to be taken out again before now goes out of scope.
    ZLogger::ZsetRepeatClock([&now] { return now; });
    const char* bad = "Invalid command. Skipping message";
    const auto copies = [&](const char* sender, int n, int stepMs)
    {
        // Time moves after each copy, so 2,500 copies at a step of 1 carry the times 0 to 2499.
        for (int i = 0; i < n; ++i, now += stepMs)
            ZLogger::ZlogRepeatable(ZLOG_ERROR, sender, bad);
    };
    // Copy 0 is written at once, copies 1 to 1000 give the first count, 1001 to 2000 the second,
    // and the last 499 stay held: 1 + 1000 + 1000 + 499 = 2500.
    copies("127.0.0.9", 2500, 1); // 2.5 s of a flood from one sender
    copies("127.0.0.8", 1, 0);    // another sender, once
    now += 2000;
    copies("127.0.0.8", 1, 0); // alone after a quiet second: as it is
    // Brings out the 499 still held for the first sender, ahead of its own text.
    ZLogger::Zlog(ZLOG_ERROR, "other");
    // The copies come at 4500, 4510 and 4520: the first is written and two are held. Their second
    // is not over, so only the flush writes them.
    copies("127.0.0.7", 3, 10);
    ZLogger::ZflushRepeatedLines();
    ZLogger::ZsetRepeatClock(nullptr);

    EXPECT_EQ(maskStamps(readBytes(logFile())),
              "<T> *ERROR  * Invalid command. Skipping message\r\n"
              "<T> *ERROR  * Invalid command. Skipping message [repeated 1000 times from 127.0.0.9]\r\n"
              "<T> *ERROR  * Invalid command. Skipping message [repeated 1000 times from 127.0.0.9]\r\n"
              "<T> *ERROR  * Invalid command. Skipping message\r\n"
              "<T> *ERROR  * Invalid command. Skipping message\r\n"
              "<T> *ERROR  * Invalid command. Skipping message [repeated 499 times from 127.0.0.9]\r\n"
              "<T> *ERROR  * other\r\n"
              "<T> *ERROR  * Invalid command. Skipping message\r\n"
              "<T> *ERROR  * Invalid command. Skipping message [repeated 2 times from 127.0.0.7]\r\n");
}

// Past the senders counted apart, further senders share one count: a forged flood from many
// addresses stays a few lines.
TEST_F(ZLoggerTest, SendersBeyondTheBoundShareOneCount)
{
    // Time stands still here, so no count falls due before the flush.
    juce::int64 now = 0;
    ZLogger::ZsetRepeatClock([&now] { return now; });
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < ZLogger::C_repeatSenders + 100; ++i)
            ZLogger::ZlogRepeatable(ZLOG_ERROR, "10.0.0." + juce::String((int) i), "bad");
    ZLogger::ZflushRepeatedLines();
    ZLogger::ZsetRepeatClock(nullptr);
    const auto text = readBytes(logFile());
    // Each sender counted apart gives its first line and one count of 2. The 100 beyond the bound
    // send 300 copies together, which give one line and a count of 299, hence the 2 at the end.
    // trimEnd keeps the final line end from counting as an empty line.
    EXPECT_EQ(juce::StringArray::fromLines(text.trimEnd()).size(), 2 * (int) ZLogger::C_repeatSenders + 2);
    EXPECT_TRUE(text.contains("bad [repeated 299 times from other senders]"));
}

TEST_F(ZLoggerTest, LevelFilter)
{
    const struct
    {
        int current;
        const char* expected;
    } cases[] = {
        {2, "<T> *ERROR  * 1\r\n<T> *WARNING* 2\r\n"},
        {1, "<T> *ERROR  * 1\r\n"},
        {4, "<T> *ERROR  * 1\r\n<T> *WARNING* 2\r\n<T> *INFO   * 3\r\n<T> *DEBUG  * 4\r\n"},
        {5, ""},
    };
    for (const auto& c : cases)
    {
        // The last case expects no output, so nothing would replace the file left by the case
        // before it; it has to be deleted here.
        ZLogger::C_logFilePtr.reset();
        logFile().deleteFile();
        ZLogger::C_CurrentLogLevel = c.current;
        for (int level = 1; level <= 4; ++level)
            ZLogger::Zlog(level, juce::String(level));
        ZLogger::Zlog(ZLOG_TUNING, "tuning");
        // A bare "level <= current" test would let -1 through in all four cases, so the lower
        // bound is checked as well as the upper one.
        ZLogger::Zlog(-1, "negative");
        ZLogger::Zlog(9, "too high");
        EXPECT_EQ(maskStamps(readBytes(logFile())), c.expected) << c.current;
    }
}

TEST_F(ZLoggerTest, LoggingOffLeavesTheOldLogInPlace)
{
    logFile().replaceWithText("old run");
    ZLogger::ZsetLogToFile(false);
    ZLogger::Zlog(ZLOG_ERROR, "dropped");
    EXPECT_EQ(readBytes(logFile()), "old run");
    // A dropped line must not start the run either, or the old log would no longer be replaced by
    // the first line really written.
    EXPECT_EQ(ZLogger::C_logFilePtr, nullptr);

    // With no file there, a dropped line must not create one.
    logFile().deleteFile();
    ZLogger::Zlog(ZLOG_ERROR, "dropped");
    EXPECT_FALSE(logFile().exists());
}

TEST_F(ZLoggerTest, FirstLineOfARunReplacesThePreviousLog)
{
    logFile().replaceWithText("previous run\r\n");
    ZLogger::Zlog(ZLOG_ERROR, "new run");
    EXPECT_EQ(maskStamps(readBytes(logFile())), "<T> *ERROR  * new run\r\n");
    ASSERT_NE(ZLogger::C_logFilePtr, nullptr);
    EXPECT_EQ(*ZLogger::C_logFilePtr, logFile());

    // Switched off later: the file stays in use but nothing is written.
    ZLogger::ZsetLogToFile(false);
    ZLogger::Zlog(ZLOG_ERROR, "off");
    // The run goes on after the switch: the file is still known, so "on again" is appended and
    // "new run" is kept.
    ZLogger::ZsetLogToFile(true);
    ZLogger::Zlog(ZLOG_ERROR, "on again");
    EXPECT_EQ(maskStamps(readBytes(logFile())), "<T> *ERROR  * new run\r\n<T> *ERROR  * on again\r\n");
}

TEST_F(ZLoggerTest, EveryLineIsInTheFileWhenTheCallReturns)
{
    ZLogger::Zlog(ZLOG_ERROR, "one");
    // Read back with no flush or close in between, so a line left in a buffer would be missed
    // here.
    EXPECT_EQ(maskStamps(readBytes(logFile())), "<T> *ERROR  * one\r\n");
    ZLogger::Zlog(ZLOG_ERROR, "two");
    EXPECT_EQ(maskStamps(readBytes(logFile())), "<T> *ERROR  * one\r\n<T> *ERROR  * two\r\n");
}

TEST_F(ZLoggerTest, ConcurrentFirstLinesCreateTheLogOnceAndNeverInterleave)
{
    constexpr int threads = 8;
    constexpr int lines = 300;
    std::vector<std::thread> workers;
    // The threads race for the first line. If two of them started the log, the later one would
    // wipe lines already written, and the total would fall short of 8 * 300 = 2400.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(
            [t]
            {
                for (int i = 0; i < lines; ++i)
                    ZLogger::Zlog(ZLOG_ERROR, "thread " + juce::String(t) + " line " + juce::String(i) +
                                                  " xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
            });
    for (auto& w : workers)
        w.join();

    juce::StringArray fileLines;
    // Splitting at "\n" leaves the "\r" on each line, which is why the ending checked below
    // includes it. The empty piece after the last newline is removed.
    fileLines.addTokens(readBytes(logFile()), "\n", "");
    fileLines.removeEmptyStrings();
    ASSERT_EQ(fileLines.size(), threads * lines);
    // Holds the next line number due from each thread. Threads may mix in the file, but the lines
    // of one thread must keep their order.
    std::vector<int> next(threads, 0);
    for (const auto& line : fileLines)
    {
        ASSERT_TRUE(isStamp(line.substring(0, 23))) << line;
        ASSERT_TRUE(line.endsWith("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r")) << line;
        const auto body = line.substring(23).fromFirstOccurrenceOf(" *ERROR  * thread ", false, false);
        const int t = body.getIntValue();
        // These two stop the test on a bad number, because t is used as an index into next.
        ASSERT_GE(t, 0);
        ASSERT_LT(t, threads);
        EXPECT_EQ(body.fromFirstOccurrenceOf(" line ", false, false).getIntValue(), next[(size_t) t]++);
    }
}

TEST_F(ZLoggerTest, CaptureEntriesAreByteExact)
{
    const auto file = temp.file("capture.txt");
    // Starting a capture must empty a file that is already there.
    file.replaceWithText("old capture");
    ASSERT_TRUE(ZLogger::ZnetworkCaptureStart(file));
    EXPECT_EQ(readBytes(file), "");

    std::vector<unsigned char> bytes(100);
    // The cast wraps the values: f0, f7, fe, then 05 and 0c. Values below 10 hex show that the
    // leading zero is written.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 0xf0);
    // Builds one row of hex values. With spaced set, a blank also follows the last value, as in
    // the rows of fewer than 40 bytes; a full row ends without one.
    auto hexRow = [&](size_t from, size_t count, bool spaced)
    {
        juce::String row;
        for (size_t i = from; i < from + count; ++i)
            row << juce::String::toHexString(bytes[i]).paddedLeft('0', 2)
                << ((spaced || i + 1 < from + count) ? " " : "");
        return row;
    };
    // The indent is 77 for the ignored packet too, although its first row starts at column 76,
    // having no colon after the port.
    const juce::String pad = juce::String::repeatedString(" ", 77);

    ZLogger::ZnetworkCapture("192.168.1.20", 5000, ZCAPTURE_SEND, bytes.data(), 5);
    ZLogger::ZnetworkCapture("10.0.0.1", 80, ZCAPTURE_RECEIVE, bytes.data(), 100);
    // 80 bytes fill exactly two rows, and no empty third row may follow. The packet of 0 bytes
    // after it still gets its numbered line.
    ZLogger::ZnetworkCapture("10.0.0.1", 80, ZCAPTURE_IGNORE, bytes.data(), 80);
    ZLogger::ZnetworkCapture("10.0.0.1", 80, ZCAPTURE_RESEND, bytes.data(), 0);
    // An address wider than its 15 columns pushes the rest of the line to the right and is not
    // cut.
    ZLogger::ZnetworkCapture("fe80::1234:5678:9abc", 123456, ZCAPTURE_SEND, bytes.data(), 40);

    const juce::String expected =
        "<T>->[       1]Send    192.168.1.20:  5000 [         5] " + hexRow(0, 5, true) + "\r\n" +
        "<T>->[       2]Recv        10.0.0.1:    80: [       100] " + hexRow(0, 40, false) + "\r\n" + pad +
        hexRow(40, 40, false) + "\r\n" + pad + hexRow(80, 20, true) + "\r\n" +
        "<T>->[       3]Igno        10.0.0.1:    80 [        80] " + hexRow(0, 40, false) + "\r\n" + pad +
        hexRow(40, 40, false) + "\r\n" + "<T>->[       4]Re-S        10.0.0.1:    80 [         0] \r\n" +
        "<T>->[       5]Send fe80::1234:5678:9abc:123456 [        40] " + hexRow(0, 40, false) + "\r\n";
    EXPECT_EQ(maskStamps(readBytes(file)), expected);
    // The continuation rows of a received packet line up under its first value.
    EXPECT_EQ(juce::String("2024-05-06 07:08:09.010->[       2]Recv        10.0.0.1:    80: [       100] ").length(),
              77);
}

TEST_F(ZLoggerTest, CaptureStopsAndRestartsNumbering)
{
    const auto file = temp.file("capture.txt");
    const unsigned char packet[] = {1, 2};
    ZLogger::ZnetworkCapture("1.2.3.4", 1, ZCAPTURE_SEND, packet, 2); // not started: nothing
    ASSERT_TRUE(ZLogger::ZnetworkCaptureStart(file));
    ZLogger::ZnetworkCapture("1.2.3.4", 1, ZCAPTURE_SEND, packet, 2);
    ZLogger::ZnetworkCaptureStop();
    EXPECT_FALSE(ZLogger::C_networkCapture);
    EXPECT_EQ(ZLogger::C_captureFilePtr, nullptr);
    // The count goes back to 0 on stop, so the first entry in the second file is number 1 again.
    EXPECT_EQ(ZLogger::C_captureIndex, 0);
    ZLogger::ZnetworkCapture("1.2.3.4", 1, ZCAPTURE_SEND, packet, 2);
    // The packet sent after the stop must leave no trace in the first file.
    EXPECT_EQ(maskStamps(readBytes(file)), "<T>->[       1]Send         1.2.3.4:     1 [         2] 01 02 \r\n");

    const auto second = temp.file("capture2.txt");
    ASSERT_TRUE(ZLogger::ZnetworkCaptureStart(second));
    ZLogger::ZnetworkCapture("1.2.3.4", 1, ZCAPTURE_RECEIVE, packet, 1);
    EXPECT_EQ(maskStamps(readBytes(second)), "<T>->[       1]Recv         1.2.3.4:     1: [         1] 01 \r\n");
}

TEST_F(ZLoggerTest, CaptureEntriesFromSeveralThreadsStayWholeAndInOrder)
{
    const auto file = temp.file("capture.txt");
    ASSERT_TRUE(ZLogger::ZnetworkCaptureStart(file));
    std::vector<unsigned char> packet(1400, 0xab);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back(
            [&]
            {
                for (int i = 0; i < 50; ++i)
                    ZLogger::ZnetworkCapture("127.0.0.1", 9000, ZCAPTURE_SEND, packet.data(), (unsigned) packet.size());
            });
    // Stopping while writers run must neither crash nor cut an entry.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // How many of the 200 entries get in before the stop depends on timing. Even none would pass,
    // since 0 lines are a multiple of 35 and the loop below does not run.
    ZLogger::ZnetworkCaptureStop();
    for (auto& w : workers)
        w.join();

    juce::StringArray lines;
    lines.addTokens(readBytes(file), "\n", "");
    lines.removeEmptyStrings();
    ASSERT_EQ(lines.size() % 35, 0); // 1,400 bytes: 35 rows of 40
    int index = 0;
    for (int i = 0; i < lines.size(); i += 35)
    {
        ++index;
        // The numbers must rise by one in file order, so numbering an entry and writing it have to
        // happen as one step across threads.
        EXPECT_TRUE(lines[i].substring(23).startsWith("->[" + juce::String(index).paddedLeft(' ', 8) + "]Send"));
        for (int row = 1; row < 35; ++row)
            EXPECT_TRUE(lines[i + row].startsWith(juce::String::repeatedString(" ", 77) + "ab ab"));
    }
}

TEST_F(ZLoggerTest, HeartbeatLines)
{
    const auto file = temp.file("heartbeat.txt");
    ZLogger::ZheartbeatMonitor(ZHEARTBEAT_ONLINE, "dev", "mac", "ip"); // not started: nothing
    ASSERT_TRUE(ZLogger::ZheartbeatMonitorStart(file));
    ZLogger::ZheartbeatMonitor(ZHEARTBEAT_ONLINE, "Amp 1", "00:11:22:33:44:55", "192.168.0.7");
    ZLogger::ZheartbeatMonitor(ZHEARTBEAT_OFFLINE, "Amp 1", "00:11:22:33:44:55", "192.168.0.7");
    ZLogger::ZheartbeatMonitor(ZHEARTBEAT_MISSED, "Amp 1", "00:11:22:33:44:55", "192.168.0.7");
    // A value outside the named kinds is written as ONLINE.
    ZLogger::ZheartbeatMonitor(static_cast<ZHeartBeatMonitorType>(7), "X", "M", "I");
    // Writes the closing line, followed by a blank one, before it lets go of the file; the call
    // after it adds nothing.
    ZLogger::ZheartbeatMonitorStop();
    ZLogger::ZheartbeatMonitor(ZHEARTBEAT_ONLINE, "after", "stop", "x");

    EXPECT_EQ(maskStamps(readBytes(file)), "<T> Starting heartbeat monitor\r\n\r\n"
                                           "<T> ONLINE  Amp 1 - 00:11:22:33:44:55 192.168.0.7\r\n"
                                           "<T> OFFLINE Amp 1 - 00:11:22:33:44:55 192.168.0.7\r\n"
                                           "<T> MISSED  Amp 1 - 00:11:22:33:44:55 192.168.0.7\r\n"
                                           "<T> ONLINE  X - M I\r\n"
                                           "<T> Stopping heartbeat monitor\r\n\r\n");
    EXPECT_FALSE(ZLogger::C_heartbeatMonitor);
    EXPECT_EQ(ZLogger::C_heartbeatFilePtr, nullptr);
}

TEST_F(ZLoggerTest, HeartbeatStopWithoutAFileOnlyClearsTheFlag)
{
    // Sets the flag by hand with no file open, so the stop must cope with a null file pointer and
    // must not create a file for its closing line.
    ZLogger::C_heartbeatMonitor = true;
    ZLogger::ZheartbeatMonitorStop();
    EXPECT_FALSE(ZLogger::C_heartbeatMonitor);
    EXPECT_EQ(temp.dir.getNumberOfChildFiles(juce::File::findFiles), 0);
}

TEST_F(ZLoggerTest, ALogDeletedReplacedOrMovedAwayIsFollowedToItsPath)
{
    const auto other = temp.file("other.log");
    // Each change runs between the lines "one" and "two". A file deleted or moved away takes "one"
    // with it and a new log starts with "two"; a file put in its place is kept and appended to,
    // unlike the log of an earlier run.
    const struct
    {
        const char* what;
        std::function<void()> change;
        const char* expected;
    } cases[] = {
        {"deleted", [this] { logFile().deleteFile(); }, "<T> *ERROR  * two\r\n"},
        {"replaced",
         [this, other]
         {
             other.replaceWithText("other\r\n");
             other.moveFileTo(logFile());
         },
         "other\r\n<T> *ERROR  * two\r\n"},
        {"moved away", [this, other] { logFile().moveFileTo(other); }, "<T> *ERROR  * two\r\n"},
    };
    for (const auto& c : cases)
    {
        // Makes "one" the first line of a new run, which clears what the case before left in the
        // log.
        ZLogger::C_logFilePtr.reset();
        other.deleteFile();
        ZLogger::Zlog(ZLOG_ERROR, "one");
        c.change();
        // The path is looked up again once the check interval has passed.
        juce::Thread::sleep(ZLogger::C_fileCheckIntervalMs + 100);
        ZLogger::Zlog(ZLOG_ERROR, "two");
        EXPECT_EQ(maskStamps(readBytes(logFile())), c.expected) << c.what;
    }
}

TEST_F(ZLoggerTest, FolderAndSwitchChangeSafelyWhileOtherThreadsLog)
{
    const auto second = temp.dir.getChildFile("second");
    ASSERT_TRUE(second.createDirectory());
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back(
            [&stop]
            {
                while (!stop)
                    ZLogger::Zlog(ZLOG_ERROR, "line xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
            });
    // The steps 0 to 3 already pair both folders with the switch on and off: second off, first on,
    // second on, first off.
    for (int i = 0; i < 200; ++i)
    {
        ZLogger::ZsetLogFolder((i % 2 == 0 ? second : temp.dir).getFullPathName());
        ZLogger::ZsetLogToFile(i % 3 != 0);
    }
    stop = true;
    for (auto& w : writers)
        w.join();

    // Whatever landed where, every line is whole.
    for (const auto& file : {logFile(), second.getChildFile("TolmarSystem.log")})
    {
        juce::StringArray lines;
        lines.addTokens(readBytes(file), "\n", "");
        lines.removeEmptyStrings();
        // The split took the "\n" away, so it is put back before comparing. A cut line, or two run
        // together, would not match.
        for (const auto& line : lines)
            ASSERT_EQ(maskStamps(line + "\n"), "<T> *ERROR  * line xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n");
    }
}
