/*
 * Writes three separate text files: the application log, a hex trace of network packets and a
 * heartbeat trace. Each has its own lock and its own append stream, and a disabled trace or a
 * filtered log line returns before taking that lock. Log lines pass a level check, then bring out
 * any repeat counts that are due, and are stamped and appended under the log lock. The log file is
 * created by the first line written after a folder is set, while the two traces exist between
 * their start and stop calls.
 */
#include "core/ZLogger.h"

#include "core/ZUtility.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::atomic<int> ZLogger::C_CurrentLogLevel{ZLOG_ERROR};
std::unique_ptr<juce::File> ZLogger::C_logFilePtr;
// Indexed by the level of a line and padded to seven characters, so the texts in the log start in
// one column.
const juce::String ZLogger::C_logName[6] = {"NONE   ", "ERROR  ", "WARNING", "INFO   ", "DEBUG  ", "TUNING "};

std::atomic<bool> ZLogger::C_networkCapture{false};
std::unique_ptr<juce::File> ZLogger::C_captureFilePtr;
int32_t ZLogger::C_captureIndex = 0;
juce::CriticalSection ZLogger::C_captureLock;

std::atomic<bool> ZLogger::C_heartbeatMonitor{false};
std::unique_ptr<juce::File> ZLogger::C_heartbeatFilePtr;
juce::CriticalSection ZLogger::C_heartbeatLock;

namespace
{
// One append-only descriptor kept open per file. Each entry goes to the system in one write before
// the call returns, so the file is complete after every entry without a reopen or fsync per line.
// The stream is reopened when the target changes, and when the file at the path was deleted,
// replaced or moved away: that costs a system call, so the path is looked up again at most every
// ZLogger::C_fileCheckIntervalMs, not per entry.
class ZAppendFile
{
public:
    ~ZAppendFile() { close(); }

    // Clearing the target as well makes isOpenOn answer false, so the next append opens the path
    // again.
    void close()
    {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
        target = juce::File();
    }

    // False means the bytes were not all written. The stream is then closed, so the next call
    // starts with a fresh open instead of the failed descriptor.
    bool append(const juce::File& file, const std::string& bytes)
    {
        if (!isOpenOn(file))
        {
            close();
            descriptor = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            struct stat open
            {
            };
            // Without the inode and device a later replacement of the file could not be noticed,
            // so a failed fstat counts as a failed open; close sets descriptor to -1 for the next
            // test.
            if (descriptor >= 0 && ::fstat(descriptor, &open) != 0)
                close();
            if (descriptor < 0)
                return false;
            target = file;
            openInode = open.st_ino;
            openDevice = open.st_dev;
            lastPathCheck = std::chrono::steady_clock::now();
        }
        if (!writeAll(bytes.data(), bytes.size()))
        {
            close();
            return false;
        }
        return true;
    }

private:
    // A write may take only part of the bytes, so the loop moves on by what was taken. An
    // interrupted call is repeated; any other error, or a write of nothing, ends it.
    bool writeAll(const char* data, size_t size)
    {
        while (size > 0)
        {
            const ssize_t written = ::write(descriptor, data, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            data += written;
            size -= static_cast<size_t>(written);
        }
        return true;
    }

    // Between two path checks the answer rests on the descriptor and the target alone. If the file
    // is renamed, lines follow it under its new name until the next check finds no file or another
    // inode; append then creates the path anew.
    bool isOpenOn(const juce::File& file)
    {
        if (descriptor < 0 || target != file)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastPathCheck < std::chrono::milliseconds(ZLogger::C_fileCheckIntervalMs))
            return true;
        lastPathCheck = now;
        struct stat onDisk
        {
        };
        return ::stat(file.getFullPathName().toRawUTF8(), &onDisk) == 0 && onDisk.st_ino == openInode &&
               onDisk.st_dev == openDevice;
    }

    int descriptor = -1;
    juce::File target;
    ino_t openInode = 0;
    dev_t openDevice = 0;
    std::chrono::steady_clock::time_point lastPathCheck;
};

// Created on first use and never destroyed, so that lines logged while the program starts up
// or shuts down are still written.
std::recursive_mutex& zlogLock()
{
    // Recursive because ZlogRepeatable and the flush hold it while they call zwriteLogLineNow,
    // which locks it again, as does zcheckLogFile.
    static auto* lock = new std::recursive_mutex();
    return *lock;
}

ZAppendFile& zlogStream()
{
    static auto* stream = new ZAppendFile();
    return *stream;
}

ZAppendFile& zcaptureStream()
{
    static auto* stream = new ZAppendFile();
    return *stream;
}

ZAppendFile& zheartbeatStream()
{
    static auto* stream = new ZAppendFile();
    return *stream;
}

// Appends text as UTF-8, every LF not preceded by CR written as CR LF.
void zappendCrLf(std::string& out, const char* text, size_t length)
{
    const char* end = text + length;
    while (text < end)
    {
        const auto* lf = static_cast<const char*>(std::memchr(text, '\n', (size_t) (end - text)));
        if (lf == nullptr)
        {
            out.append(text, (size_t) (end - text));
            return;
        }
        out.append(text, (size_t) (lf - text));
        // Looks at the end of out and not of text, so a CR appended by an earlier call counts too.
        // "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is.
        if (out.empty() || out.back() != '\r')
            out.push_back('\r');
        out.push_back('\n');
        text = lf + 1;
    }
}

// Appends the time stamp ZUtility::ZgetCurrentTimeStamp gives ("YYYY-MM-DD hh:mm:ss.mmm"); the
// local-time conversion is made once a second. Called under the log lock only.
void zappendLogStamp(std::string& out)
{
    // No current time gives -1 here, so the first call fills the prefix.
    static std::time_t cachedSecond = -1;
    static char prefix[48];
    static size_t prefixLength = 0;
    const juce::int64 now = juce::Time::currentTimeMillis();
    const auto seconds = static_cast<std::time_t>(now / 1000);
    if (seconds != cachedSecond)
    {
        std::tm local{};
        localtime_r(&seconds, &local);
        const int n = std::snprintf(prefix, sizeof(prefix), "%4d-%02d-%02d %02d:%02d:%02d.", local.tm_year + 1900,
                                    local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        // snprintf returns the length it wanted, which can exceed the buffer; the limit keeps the
        // later append inside prefix.
        prefixLength = n > 0 ? juce::jmin((size_t) n, sizeof(prefix) - 1) : 0;
        cachedSecond = seconds;
    }
    out.append(prefix, prefixLength);
    // The prefix ends in a dot and the milliseconds follow as three digits: a remainder of 45
    // gives 0, 4 and 5.
    const int ms = static_cast<int>(now % 1000);
    out.push_back((char) ('0' + ms / 100));
    out.push_back((char) ('0' + ms / 10 % 10));
    out.push_back((char) ('0' + ms % 10));
}

void zappendCrLf(std::string& out, const std::string& text)
{
    zappendCrLf(out, text.data(), text.size());
}

void zappendCrLf(std::string& out, const juce::String& text)
{
    zappendCrLf(out, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// Where the application log goes and whether it is written: set from any thread, read by every
// line. The folder's lock guards the copy only, never a file operation.
std::atomic<bool> g_logToFile{false};

std::mutex& zlogFolderLock()
{
    static auto* lock = new std::mutex();
    return *lock;
}

juce::String& zlogFolder()
{
    static auto* folder = new juce::String();
    return *folder;
}

// Returns a copy, so the caller can build paths from it after the lock is released.
juce::String zcopyLogFolder()
{
    std::lock_guard<std::mutex> lock(zlogFolderLock());
    return zlogFolder();
}

const char* zheartbeatLabel(ZHeartBeatMonitorType type)
{
    switch (type)
    {
    case ZHEARTBEAT_OFFLINE:
        return " OFFLINE ";
    case ZHEARTBEAT_MISSED:
        return " MISSED  ";
    default:
        return " ONLINE  ";
    }
}

// Sets filePtr even when the file cannot be created. The result only reports the creation; a later
// append tries to create the file again through O_CREAT.
bool zstartTrace(std::unique_ptr<juce::File>& filePtr, const juce::File& file)
{
    filePtr = std::make_unique<juce::File>(file);
    if (file.exists())
        file.deleteFile();
    return file.create().wasOk();
}
} // namespace

void ZLogger::ZsetLogToFile(bool enabled)
{
    g_logToFile.store(enabled);
}

bool ZLogger::ZisLoggingToFile()
{
    return g_logToFile.load();
}

// Setting the folder already in use changes nothing. Otherwise the log would be started over,
// because zcheckLogFile deletes the file it finds there.
void ZLogger::ZsetLogFolder(const juce::String& dataFolder)
{
    {
        // This lock ends before the log lock is taken. zcheckLogFile takes the folder lock while
        // holding the log lock, so nesting them the other way round here could deadlock.
        std::lock_guard<std::mutex> lock(zlogFolderLock());
        if (zlogFolder() == dataFolder)
            return;
        zlogFolder() = dataFolder;
    }
    // The next line starts the log in the new folder; the counts held end the old one.
    std::lock_guard<std::recursive_mutex> lock(zlogLock());
    // Must come before the reset: with C_logFilePtr still set, zwriteLogLineNow writes the counts
    // to the old file. After the reset it would start the new one for them.
    zflushRepeatedLines(true);
    C_logFilePtr.reset();
    zlogStream().close();
}

juce::String ZLogger::ZgetLogFolder()
{
    return zcopyLogFolder();
}

// Does its work once per folder: while C_logFilePtr is set it returns at once. The caller must
// test the pointer afterwards, since it stays null as long as the folder is empty.
void ZLogger::zcheckLogFile()
{
    std::lock_guard<std::recursive_mutex> lock(zlogLock());
    if (C_logFilePtr != nullptr)
        return;

    const juce::String dataFolder = zcopyLogFolder();
    if (dataFolder.isEmpty()) // no log before the data folder is known
        return;

    C_logFilePtr = std::make_unique<juce::File>(dataFolder + "/" + "TolmarSystem.log");
    // Closed before the deletion, so that no descriptor remains on a file that is about to lose
    // its name.
    zlogStream().close();
    if (C_logFilePtr->exists())
        C_logFilePtr->deleteFile();
    C_logFilePtr->create();
}

// Takes no lock, so a line that is filtered out costs two atomic reads at most. The range test
// also protects C_logName, which is indexed by the level. While the current level is ZLOG_TUNING,
// no line passes.
bool ZLogger::Zwrites(ZLogLevel level)
{
    const int current = C_CurrentLogLevel.load(std::memory_order_relaxed);
    return current != ZLOG_TUNING && level <= current && level >= ZLOG_NONE && level <= ZLOG_TUNING &&
           g_logToFile.load(std::memory_order_relaxed);
}

namespace
{
// What is held of a line repeated by one sender: its level, when its second ends and the copies
// counted and not written since its last line.
struct ZRepeatedLine
{
    int level = ZLOG_ERROR;
    juce::int64 windowEnd = 0;
    juce::int64 count = 0;
};
using ZRepeatKey = std::pair<std::string, std::string>; // sender, text

// Guarded by the log lock.
std::map<ZRepeatKey, ZRepeatedLine>& zrepeatedLines()
{
    // The key holds sender and text, so the same text from two senders is counted apart.
    static auto* lines = new std::map<ZRepeatKey, ZRepeatedLine>();
    return *lines;
}

std::function<juce::int64()>& zrepeatClock()
{
    static auto* clock = new std::function<juce::int64()>();
    return *clock;
}

// The steady clock is used unless another was set, so a change of the system's time neither
// stretches nor cuts short a window.
juce::int64 zrepeatNow()
{
    const auto& clock = zrepeatClock();
    if (clock)
        return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// For the text "Link lost", the sender "A" and a count of 3 this gives "Link lost [repeated 3
// times from A]". An empty sender leaves out the "from" part.
std::string zrepeatedText(const ZRepeatKey& key, juce::int64 count)
{
    std::string line = key.second + " [repeated " + std::to_string(count) + " times";
    if (!key.first.empty())
        line += " from " + key.first;
    return line + "]";
}
} // namespace

void ZLogger::zwriteLogLine(int level, const char* text, size_t length)
{
    if (!Zwrites((ZLogLevel) level))
        return;

    std::lock_guard<std::recursive_mutex> lock(zlogLock());
    // No timer writes the counts. They come out when a later line passes here, when ZlogRepeatable
    // meets a line it does not hold, or by an explicit flush.
    if (!zrepeatedLines().empty())
        zflushRepeatedLines(false);
    zwriteLogLineNow(level, text, length);
}

// Writes the counts of the senders whose second is over (or all) and forgets them. Under the log lock.
void ZLogger::zflushRepeatedLines(bool all)
{
    auto& lines = zrepeatedLines();
    const juce::int64 now = zrepeatNow();
    for (auto entry = lines.begin(); entry != lines.end();)
    {
        // An entry whose window is still open stays, unless all are wanted. One that has ended
        // without a further copy is dropped with no line, as its only copy was written when it
        // arrived.
        if (!all && now < entry->second.windowEnd)
        {
            ++entry;
            continue;
        }
        if (entry->second.count > 0)
        {
            const std::string line = zrepeatedText(entry->first, entry->second.count);
            // Calls zwriteLogLineNow and not zwriteLogLine, which would start another flush and
            // erase entries under this loop's iterator.
            zwriteLogLineNow(entry->second.level, line.data(), line.size());
        }
        entry = lines.erase(entry);
    }
}

// The first copy is written at once and opens a window; copies inside it are only counted. With a
// window of 1000 ms and copies at 0, 200, 400 and 1100, the first is written plain, the next two
// raise the count to 2, and the last writes "repeated 3 times" and opens a window until 2100. If
// an ordinary line comes between 1000 and 1100, its flush writes the count of 2 and forgets the
// entry, and the copy at 1100 is written plain as a new one.
void ZLogger::ZlogRepeatable(ZLogLevel level, const juce::String& sender, const char* text)
{
    if (text == nullptr || !Zwrites(level))
        return;
    std::lock_guard<std::recursive_mutex> lock(zlogLock());
    auto& lines = zrepeatedLines();
    const juce::int64 now = zrepeatNow();
    ZRepeatKey key{sender.toStdString(), text};
    auto found = lines.find(key);
    if (found == lines.end())
    {
        // Ended entries are removed first, so only senders with an open window count towards the
        // limit below. Erasing leaves the map's end iterator valid, so found can still be compared
        // with it.
        zflushRepeatedLines(false);
        // Beyond the senders counted apart, the others share one count.
        if (lines.size() >= C_repeatSenders)
        {
            // Only the sender is replaced and the text stays in the key, so the shared count is
            // one for each text.
            key.first = "other senders";
            found = lines.find(key);
        }
    }
    if (found == lines.end())
    {
        // Written without the sender, which appears only in the lines that carry a count.
        zwriteLogLineNow(level, text, std::strlen(text));
        // Bounded also for texts that vary (callers pass fixed texts): past the bound a line is
        // written every time and not held.
        if (lines.size() < 2 * C_repeatSenders)
            lines[key] = ZRepeatedLine{level, now + C_repeatWindowMs, 0};
        return;
    }
    auto& held = found->second;
    if (now < held.windowEnd)
    {
        ++held.count;
        return;
    }
    // The window starts anew from this copy, not from the end of the previous window, so a long
    // pause leaves no ended windows to catch up on.
    held.windowEnd = now + C_repeatWindowMs;
    if (held.count == 0) // not repeated within its second: written as it is
    {
        zwriteLogLineNow(level, text, std::strlen(text));
        return;
    }
    // Its second is over: one line with the copies since the last, and a new second counted.
    const std::string line = zrepeatedText(found->first, ++held.count);
    // The count just written included the present copy through the increment, so counting restarts
    // from zero. The reference held stays valid during the write, as zwriteLogLineNow does not
    // touch the map.
    held.count = 0;
    zwriteLogLineNow(level, line.data(), line.size());
}

// Writes the counts of windows still open as well. The entries are forgotten, so the next copy of
// such a line is written plain.
void ZLogger::ZflushRepeatedLines()
{
    std::lock_guard<std::recursive_mutex> lock(zlogLock());
    zflushRepeatedLines(true);
}

// An empty function brings back the steady clock. The clock is called with the log lock held.
void ZLogger::ZsetRepeatClock(std::function<juce::int64()> clock)
{
    std::lock_guard<std::recursive_mutex> lock(zlogLock());
    zrepeatClock() = std::move(clock);
}

void ZLogger::zwriteLogLineNow(int level, const char* text, size_t length)
{
    // Checked here again because held counts arrive with the level stored at their first copy, and
    // the current level may have changed since. A count that fails the check is not kept for
    // later.
    if (!Zwrites((ZLogLevel) level))
        return;

    std::lock_guard<std::recursive_mutex> lock(zlogLock());
    zcheckLogFile();
    // Without a folder there is no file, and the line is dropped rather than held back.
    if (C_logFilePtr == nullptr)
        return;

    // One buffer for every line, kept under the lock: no allocation per line once it has grown.
    static auto* line = new std::string();
    line->clear();
    zappendLogStamp(*line);
    *line += " *";
    zappendCrLf(*line, ZLogger::C_logName[level]);
    *line += "* ";
    zappendCrLf(*line, text, length);
    // Appended apart from the text, so a text ending in CR gets only the LF added, and one that
    // already ends in a line break is followed by an empty line.
    zappendCrLf(*line, "\n", 1);
    zlogStream().append(*ZLogger::C_logFilePtr, *line);
}

void ZLogger::Zlog(ZLogLevel level, const char* text)
{
    // A null text still gives a line, with stamp and level but nothing behind them.
    const char* safe = text != nullptr ? text : "";
    zwriteLogLine(level, safe, std::strlen(safe));
}

void ZLogger::Zlog(ZLogLevel level, const juce::String& text)
{
    zwriteLogLine(level, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void ZLogger::Zlog(int level, const char* text)
{
    Zlog(static_cast<ZLogLevel>(level), text);
}

void ZLogger::Zlog(int level, const juce::String& text)
{
    Zlog(static_cast<ZLogLevel>(level), text);
}

namespace
{
std::mutex& zloggedOnceLock()
{
    static auto* lock = new std::mutex();
    return *lock;
}

std::set<std::string>& zloggedOnce()
{
    static auto* texts = new std::set<std::string>();
    return *texts;
}
} // namespace

// The text alone decides, whatever the level. It is marked before the level is checked, so a text
// first logged while its level was filtered out stays unwritten later, until ZforgetLoggedOnce
// clears the set.
void ZLogger::ZlogOnce(ZLogLevel level, const char* text)
{
    if (text == nullptr)
        return;
    {
        const std::lock_guard<std::mutex> scoped(zloggedOnceLock());
        // insert both tests and marks under one lock, so of several threads bringing the same text
        // only one goes on. The lock is released before the file is written.
        if (!zloggedOnce().insert(text).second)
            return;
    }
    Zlog(level, text);
}

void ZLogger::ZforgetLoggedOnce()
{
    const std::lock_guard<std::mutex> scoped(zloggedOnceLock());
    zloggedOnce().clear();
}

void ZLogger::ZnetworkCapture(const juce::String& ip, int port, ZNetworkCaptureType type, const unsigned char* data,
                              unsigned int length)
{
    // Read without the lock to keep the disabled case cheap. It is read again under the lock,
    // because ZnetworkCaptureStop may have run in between and released the file.
    if (!C_networkCapture)
        return;

    const juce::ScopedLock lock(C_captureLock);
    if (!C_networkCapture || C_captureFilePtr == nullptr)
        return;
    // Start and stop reset it to zero, so the first entry of a capture carries number 1.
    ++C_captureIndex;
    // With null data the entry shows a length of 0 and has no hex part, so data is not read below.
    if (data == nullptr)
        length = 0;

    static const char* const headerFormats[] = {
        "->[%8d]Send %15s:%6d [%10d] ",
        "->[%8d]Re-S %15s:%6d [%10d] ",
        "->[%8d]Recv %15s:%6d: [%10d] ",
        "->[%8d]Igno %15s:%6d [%10d] ",
    };
    // A type outside the known range is shown with the first format instead of reading past the
    // array.
    const int typeIndex = (type >= ZCAPTURE_SEND && type <= ZCAPTURE_IGNORE) ? static_cast<int>(type) : 0;

    std::string entry;
    // Three characters for each byte and 80 for each row leave room for the indents, so a large
    // packet does not make the string grow repeatedly.
    entry.reserve(80 + static_cast<size_t>(length) * 3 + (length / 40 + 1) * 80);
    entry += ZUtility::ZgetCurrentTimeStamp().toStdString();

    const std::string ipText = ip.toStdString();
    // The first call only measures, as the address text may be longer than its column. The buffer
    // gets one character more for the terminating zero, which the resize then removes.
    const int headerLength = std::snprintf(nullptr, 0, headerFormats[typeIndex], C_captureIndex, ipText.c_str(), port,
                                           static_cast<int>(length));
    if (headerLength > 0)
    {
        std::string header(static_cast<size_t>(headerLength) + 1, '\0');
        std::snprintf(&header[0], header.size(), headerFormats[typeIndex], C_captureIndex, ipText.c_str(), port,
                      static_cast<int>(length));
        header.resize(static_cast<size_t>(headerLength));
        entry += header;
    }

    static const char hexDigits[] = "0123456789abcdef";
    auto appendHex = [&entry](unsigned char byte)
    {
        entry.push_back(hexDigits[byte >> 4]);
        entry.push_back(hexDigits[byte & 0x0f]);
    };
    // Takes the place of the stamp and header on the rows after the first.
    const std::string continuation(77, ' ');

    if (length > 0 && length < 40)
    {
        for (unsigned int i = 0; i < length; ++i)
        {
            appendHex(data[i]);
            entry.push_back(' ');
        }
        entry.push_back('\n');
    }
    else if (length >= 40)
    {
        // 90 bytes give two full rows and, from offset 80, a last row of 10. Exactly 40 give one
        // full row and no rest, so no empty indented row follows.
        const unsigned int fullRows = length / 40;
        unsigned int offset = 0;
        for (unsigned int row = 0; row < fullRows; ++row)
        {
            if (row > 0)
                entry += continuation;
            for (unsigned int i = 0; i < 40; ++i)
            {
                if (i > 0)
                    entry.push_back(' ');
                appendHex(data[offset++]);
            }
            entry.push_back('\n');
        }
        if (offset < length)
        {
            entry += continuation;
            for (; offset < length; ++offset)
            {
                appendHex(data[offset]);
                entry.push_back(' ');
            }
            entry.push_back('\n');
        }
    }
    // Needed for an entry without data, which ends after its header.
    if (entry.empty() || entry.back() != '\n')
        entry.push_back('\n');

    std::string bytes;
    bytes.reserve(entry.size() + entry.size() / 40 + 4);
    zappendCrLf(bytes, entry);
    zcaptureStream().append(*C_captureFilePtr, bytes);
}

void ZLogger::ZnetworkCaptureStop()
{
    // Waits for an entry being written to finish. A thread waiting for the lock then finds the
    // flag cleared and leaves before using the released file.
    const juce::ScopedLock lock(C_captureLock);
    C_networkCapture = false;
    zcaptureStream().close();
    C_captureFilePtr.reset();
    C_captureIndex = 0;
}

bool ZLogger::ZnetworkCaptureStart(const juce::File& file)
{
    const juce::ScopedLock lock(C_captureLock);
    // The old descriptor must go before zstartTrace deletes the file: with the same path, isOpenOn
    // could take it as current until the next path check, and entries would go to the deleted
    // file.
    zcaptureStream().close();
    C_captureIndex = 0;
    const bool created = zstartTrace(C_captureFilePtr, file);
    // Set even when the file was not created. False therefore does not mean that capturing is off,
    // and each entry tries to open the file again.
    C_networkCapture = true;
    return created;
}

// The caller holds C_heartbeatLock and has made sure that C_heartbeatFilePtr is set. The text
// brings its own line end.
static void zwriteHeartbeat(const juce::String& text)
{
    std::string bytes;
    zappendCrLf(bytes, ZUtility::ZgetCurrentTimeStamp());
    zappendCrLf(bytes, text);
    zheartbeatStream().append(*ZLogger::C_heartbeatFilePtr, bytes);
}

void ZLogger::ZheartbeatMonitor(ZHeartBeatMonitorType type, const juce::String& name, const juce::String& mac,
                                const juce::String& ip)
{
    if (!C_heartbeatMonitor)
        return;

    const juce::ScopedLock lock(C_heartbeatLock);
    // The second look at the flag covers a stop that came between the first test and the lock.
    if (!C_heartbeatMonitor || C_heartbeatFilePtr == nullptr)
        return;
    zwriteHeartbeat(juce::String(zheartbeatLabel(type)) + name + " - " + mac + " " + ip + "\n");
}

void ZLogger::ZheartbeatMonitorStop()
{
    const juce::ScopedLock lock(C_heartbeatLock);
    C_heartbeatMonitor = false;
    // A stop without a running monitor writes nothing. Otherwise the closing line is written while
    // file and stream still exist; zwriteHeartbeat does not look at the flag already cleared.
    if (C_heartbeatFilePtr != nullptr)
    {
        zwriteHeartbeat(" Stopping heartbeat monitor\n\n");
        zheartbeatStream().close();
        C_heartbeatFilePtr.reset();
    }
}

bool ZLogger::ZheartbeatMonitorStart(const juce::File& file)
{
    const juce::ScopedLock lock(C_heartbeatLock);
    zheartbeatStream().close();
    const bool created = zstartTrace(C_heartbeatFilePtr, file);
    C_heartbeatMonitor = true;
    // Comes after zstartTrace, which sets the file pointer this call dereferences and removes the
    // content of an earlier trace.
    zwriteHeartbeat(" Starting heartbeat monitor\n\n");
    return created;
}
