#pragma once
// A serial line opened from a device path in raw mode, and the list of the computer's serial
// devices.
#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

struct termios;

enum SerialPortFlowControl : int32_t
{
    SerialFlowControlNone = 0,
    SerialFlowControlHardware = 1, // RTS/CTS
    SerialFlowControlSoftware = 2  // XON/XOFF
};

struct ZSerialPortConfig
{
    int32_t speed = 115200;   // bits per second
    int32_t dataBits = 8;     // 6, 7 or 8; any other value gives 8
    int32_t parity = 0;       // 0 none, 1 odd, 2 even
    int32_t stopBits = 0;     // 0 one stop bit, 2 two stop bits
    SerialPortFlowControl flowControl = SerialFlowControlNone;
};

class ZSerialPort
{
public:
    // Opens and configures the line; portFD is -1 when that failed (a missing path, a device
    // that is not a terminal or is held exclusively, or settings the line cannot take).
    ZSerialPort(const juce::String& path, const ZSerialPortConfig& config);
    // Gives up the exclusive claim and closes the descriptor.
    ~ZSerialPort();

    // Open and not failed: the streams run while this holds.
    bool ZisOpen() const { return portFD != -1 && !lineFailed.load(); }
    // A hang-up or a descriptor error: the streams end, the descriptor stays until destruction.
    void ZmarkFailed() { lineFailed = true; }

    // Serial devices of the computer: key the TTY name (compared ignoring case), value the path
    // to open.
    static juce::StringPairArray getSerialPortPaths();
    // When set, getSerialPortPaths() answers with it instead (tests list pseudo-terminals).
    static std::function<juce::StringPairArray()> C_listSerialPorts;
    // The same, from a device-class folder laid out as /sys/class/tty, with paths under devFolder.
    static juce::StringPairArray getSerialPortPaths(const juce::File& ttyClassFolder, const juce::String& devFolder);

    // The terminal settings for a config (raw, receiver on, modem lines ignored); false when the
    // line cannot take it (speed, parity, stop bits or flow control unknown).
    static bool ZbuildSettings(const ZSerialPortConfig& config, struct termios& settings);
    // The terminal speed constant of a rate in bits per second; 0 when the line has none.
    static unsigned int ZspeedConstant(int bitsPerSecond);

    int portFD = -1;
    juce::String portPath;

private:
    void zclose();
    std::atomic<bool> lineFailed{false};

    JUCE_DECLARE_NON_COPYABLE(ZSerialPort)
};
