#pragma once
// Application log, network capture and heartbeat monitor files.
#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// Level of a log line; a line is written when its level is at most the current level.
enum ZLogLevel : int32_t
{
    ZLOG_NONE = 0,
    ZLOG_ERROR = 1,
    ZLOG_WARNING = 2,
    ZLOG_INFO = 3,
    ZLOG_DEBUG = 4,
    ZLOG_TUNING = 5
};

// Kind of a captured packet.
enum ZNetworkCaptureType : int32_t
{
    ZCAPTURE_SEND = 0,
    ZCAPTURE_RESEND = 1,
    ZCAPTURE_RECEIVE = 2,
    ZCAPTURE_IGNORE = 3
};

// Kind of a heartbeat monitor line.
enum ZHeartBeatMonitorType : int32_t
{
    ZHEARTBEAT_ONLINE = 0,
    ZHEARTBEAT_OFFLINE = 1,
    ZHEARTBEAT_MISSED = 2
};

// The program's single logging facility; static members only.
class ZLogger
{
public:
    ZLogger() = delete;

    // Application log ("TolmarSystem.log" in the data folder, when logging to file is on).
    static void Zlog(ZLogLevel level, const char* text);
    static void Zlog(ZLogLevel level, const juce::String& text);
    static void Zlog(int level, const char* text);
    static void Zlog(int level, const juce::String& text);
    // Whether a line of this level would be written now: callers that build a costly text ask first.
    static bool Zwrites(ZLogLevel level);
    // A line that is written the first time its text is logged in a run and dropped after:
    // what a part of the program not built yet skipped. ZforgetLoggedOnce starts over (tests).
    static void ZlogOnce(ZLogLevel level, const char* text);
    static void ZforgetLoggedOnce();
    // A line someone outside can make the program repeat at will (a host sending bad datagrams):
    // the first copy from a sender is written as it is; the copies that follow within a second
    // are counted, and written as one line a second per sender and text: the text, unchanged,
    // followed by " [repeated N times from SENDER]". A sender that stops repeating has its count
    // written with the next line logged after its second is over, or by ZflushRepeatedLines.
    static void ZlogRepeatable(ZLogLevel level, const juce::String& sender, const char* text);
    // Writes every count still held (shutdown).
    static void ZflushRepeatedLines();
    // The clock of the repeated lines in milliseconds (tests give their own; null: the steady clock).
    static void ZsetRepeatClock(std::function<juce::int64()> clock);
    static constexpr int C_repeatWindowMs = 1000;
    // Senders counted apart at most; the copies of further senders are counted together.
    static constexpr size_t C_repeatSenders = 256;

    // Network capture: one entry per packet while C_networkCapture is set and a file is chosen.
    static void ZnetworkCapture(const juce::String& ip, int port, ZNetworkCaptureType type, const unsigned char* data,
                                unsigned int length);
    static void ZnetworkCaptureStop();
    // Starts (or restarts) the capture into the given file: emptied, index back to 0.
    static bool ZnetworkCaptureStart(const juce::File& file);

    // Heartbeat monitor: one line per online/offline/missed event while C_heartbeatMonitor is set.
    static void ZheartbeatMonitor(ZHeartBeatMonitorType type, const juce::String& name, const juce::String& mac,
                                  const juce::String& ip);
    static void ZheartbeatMonitorStop();
    // Starts the monitor into the given file: emptied, then the start line written.
    static bool ZheartbeatMonitorStart(const juce::File& file);

    // Whether the application log is written, and the data folder it lies in; both are read
    // and set safely from any thread. A different folder starts a new log with the next line.
    static void ZsetLogToFile(bool enabled);
    static bool ZisLoggingToFile();
    static void ZsetLogFolder(const juce::String& dataFolder);
    static juce::String ZgetLogFolder();

    // How often at most an open log, capture or monitor file is checked for having been deleted,
    // replaced or moved away (then the next entry reopens it at its path).
    static constexpr int C_fileCheckIntervalMs = 250;

    static std::atomic<int> C_CurrentLogLevel;
    static std::unique_ptr<juce::File> C_logFilePtr;
    static const juce::String C_logName[6];

    static std::atomic<bool> C_networkCapture;
    static std::unique_ptr<juce::File> C_captureFilePtr;
    static int32_t C_captureIndex;
    static juce::CriticalSection C_captureLock;

    static std::atomic<bool> C_heartbeatMonitor;
    static std::unique_ptr<juce::File> C_heartbeatFilePtr;
    static juce::CriticalSection C_heartbeatLock;

private:
    static void zcheckLogFile();
    static void zwriteLogLine(int level, const char* text, size_t length);
    static void zwriteLogLineNow(int level, const char* text, size_t length);
    static void zflushRepeatedLines(bool all);
};
