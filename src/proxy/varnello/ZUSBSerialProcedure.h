#pragma once
// The shared runner of the serial (USB) procedures: a loop of short polling cycles over a byte
// link (the serial port's streams, or bytes in memory), a fixed receive buffer with its sequence
// search, the reports and action letters the USB upgrade dialog follows, and the four ends.
#include "network/serial/ZSerialPort.h"

#include <juce_core/juce_core.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

class ZSerialPortInputStream;
class ZSerialPortOutputStream;
class ZVarnelloDeviceProxy;

// Message numbers of the serial procedures' texts.
enum ZUSBMessage : int
{
    ZUSB_MSG_USER_ABORTED = 247,       // "Upgrade failure, user aborted."
    ZUSB_MSG_TIMEOUT = 248,            // "Upgrade failure, operation timeout."
    ZUSB_MSG_INITIALISING = 249,       // "Initializing for USB upgrade"
    ZUSB_MSG_POWER_CYCLE_DEVICE = 250, // "Please Power cycle the device ..."
    ZUSB_MSG_POWER_UP_DETECTED = 251,  // "Device power up detected. Proceed with firmware upgrade..."
    ZUSB_MSG_SENDING = 252,            // "Sending firmware data to device ..."
    ZUSB_MSG_UPGRADE_DONE = 253,       // "USB upgrade successful."
    ZUSB_MSG_SYSTEM_ERROR = 254,       // "Upgrade failure: System Error."
    ZUSB_MSG_CPU_DETECTED = 299,       // "CPU board detected. Waiting for system load ..."
    ZUSB_MSG_BOOT_ID_ACCEPTED = 300,   // "Device accepted Boot ID. CPU board firmware recovery started."
    ZUSB_MSG_BOOT_ID_REFUSED = 301,    // "Boot ID not supported by this device. Abort."
    ZUSB_MSG_SWITCH_PORT = 302,        // "Switch to Recovery USB port. Waiting for device to reboot."
    ZUSB_MSG_PORT_REOPEN_FAILED = 303, // "Cannot open recovery USB port. Abort."
    ZUSB_MSG_SENDING_RECOVERY = 304,   // "Start sending recovery program to device ..."
    ZUSB_MSG_PREPARING = 305,          // "Preparing for recovery data transfer ..."
    ZUSB_MSG_TRANSFER_DONE = 306,      // "Completed recovery data transfer"
    ZUSB_MSG_ERASING = 307,            // "Please wait. Erasing. This may take up to 4 minutes. : "
    ZUSB_MSG_LOADING_DONE = 308,       // "Recovery loading done. Waiting for device to reboot"
    ZUSB_MSG_VERIFY_ERROR = 309,       // "Load data verification error. Abort."
    ZUSB_MSG_CRC_ERROR = 310,          // "CRC Check error. Abort."
    ZUSB_MSG_MAIN_BOARD = 311,         // "Setting recovery for Main board"
    ZUSB_MSG_IO_BOARDS = 312,          // "Setting recovery for all IO boards for the selected firmware"
    ZUSB_MSG_WRITE_ERROR = 313,        // "Load data write error. Abort."
    ZUSB_MSG_SPI_ERROR = 314,          // "SPI data error. Abort."
    ZUSB_MSG_RECOVERY_BOOT = 315,      // "recovery boot detected. Waiting for system load ..."
    ZUSB_MSG_RECOVERY_STARTED = 316,   // "firmware recovery started."
    ZUSB_MSG_POWER_CYCLE = 329,        // "Please power cycle device to prepare for recovery mode boot."
    ZUSB_MSG_BOOT_DETECTED = 330,      // "Boot detected. Waiting to run recovery mode."
    ZUSB_MSG_BOOT_DONE = 331,          // "Boot successful. Waiting for device to show up in Network view."
    ZUSB_MSG_DEVICE_READY = 480,       // "Device ready detected"
    ZUSB_MSG_RECONNECTED = 482,        // "USB re-connect successful. Waiting for device to erase data : "
    ZUSB_MSG_ERASE_FAILED = 484,       // "Error clearing flash segments"
    ZUSB_MSG_BOOTING_RECOVERY = 485    // "Booting device to recovery mode."
};

// The bytes a procedure exchanges with the device.
class ZUSBSerialLink
{
public:
    virtual ~ZUSBSerialLink() = default;
    // Opens the link at the speed, replacing an open one; false when it cannot be opened.
    virtual bool Zopen(int speed) = 0;
    // Closes the link (nothing happens when it is closed already).
    virtual void Zclose() = 0;
    virtual bool ZisOpen() const = 0;
    // Bytes received and not read yet.
    virtual int ZgetAvailable() = 0;
    // Up to maxBytes of them, without waiting.
    virtual int Zread(void* dest, int maxBytes) = 0;
    // Queues bytes for the device; false when the link cannot take them.
    virtual bool Zwrite(const void* data, size_t size) = 0;
    virtual void Zflush() {}
};

// The link over a serial port of the computer (8 data bits, no parity, one stop bit, no flow
// control; only the speed varies).
class ZUSBSerialPortLink : public ZUSBSerialLink
{
public:
    explicit ZUSBSerialPortLink(const juce::String& path);
    ~ZUSBSerialPortLink() override;

    bool Zopen(int speed) override;
    void Zclose() override;
    bool ZisOpen() const override;
    int ZgetAvailable() override;
    int Zread(void* dest, int maxBytes) override;
    bool Zwrite(const void* data, size_t size) override;
    // Waits until the queued bytes are written (at most C_flushLimitMs).
    void Zflush() override;

    static constexpr juce::uint32 C_flushLimitMs = 2000;

    // Deletes the input stream, the output stream and the port (closing it), then opens the path
    // at the speed with the streams on it; false (all three cleared) when it cannot be opened.
    static bool ZreSetup(const juce::String& path, int speed, std::unique_ptr<ZSerialPort>& port,
                         std::unique_ptr<ZSerialPortOutputStream>& output,
                         std::unique_ptr<ZSerialPortInputStream>& input);

private:
    juce::String path;
    std::unique_ptr<ZSerialPort> port;
    std::unique_ptr<ZSerialPortOutputStream> output;
    std::unique_ptr<ZSerialPortInputStream> input;
};

// A link over bytes in memory: the device's bytes arrive piece by piece (one piece each time
// the link is asked what it holds and holds nothing); what the host sends is kept.
class ZUSBMemoryLink : public ZUSBSerialLink
{
public:
    void ZaddPiece(const void* data, size_t size);
    // Called once when every piece has been handed over and read.
    std::function<void()> onExhausted;
    // Opens fail while this is set.
    bool failToOpen = false;
    std::vector<int> openedSpeeds;
    std::vector<unsigned char> sent;

    bool Zopen(int speed) override;
    void Zclose() override { open = false; }
    bool ZisOpen() const override { return open; }
    int ZgetAvailable() override;
    int Zread(void* dest, int maxBytes) override;
    bool Zwrite(const void* data, size_t size) override;

private:
    std::deque<std::vector<unsigned char>> pieces;
    std::vector<unsigned char> current;
    size_t currentRead = 0;
    bool open = false;
    bool exhaustedTold = false;
};

// The order of the checks in a polling cycle.
enum class ZUSBCycleOrder
{
    // The user's abort, a run-out time limit, the abort mark, the step, the pause.
    abortFirst,
    // A run-out time limit, the step, the pause, then the user's abort (also looked at once
    // before the first cycle).
    abortAfterPause
};

// One run of a serial procedure on a proxy worker thread.
class ZUSBSerialProcedure
{
public:
    static constexpr int C_cycleMs = 20;
    static constexpr int C_noTimeLimit = -1;

    // The link and proxy must outlive the run.
    ZUSBSerialProcedure(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, size_t bufferSize);

    // A firmware loader's run: refused (false) while the proxy's USB busy flag is held; else
    // prepare runs with the busy flag held (false: refused, the flag released, no letter), then
    // the firmware-upgrading flag is set, "j" sent, the procedure run, and both flags cleared
    // whatever it returns.
    static bool ZrunLoader(ZVarnelloDeviceProxy& proxy, const std::function<bool()>& procedure,
                           const std::function<bool()>& prepare = {});

    // Clears the USB abort flag and opens the link; false (no text, no letter) when it cannot.
    bool Zstart(int speed);

    // Runs polling cycles until an end; true only on the success end. Each cycle: the user's
    // abort (drain, message 247, abort mark); a step with a time limit run out (time-out end);
    // the abort mark (abort end); a finished procedure (success end); else the step; then a
    // pause of 20 ms that lowers the countdown. An exception from the step gives the system-error
    // end.
    bool Zrun(const std::function<void(ZUSBSerialProcedure&)>& step);

    void ZsetCycleOrder(ZUSBCycleOrder order) { cycleOrder = order; }

    // The step's time limit in ms (C_noTimeLimit: none).
    void ZsetTimeLimit(int ms);
    // A countdown the step reads itself; running out ends nothing.
    void ZsetCountdown(int ms);
    int ZgetCountdown() const { return countdown; }

    // Appends what the link holds to the buffer (as much as fits); false when nothing is held
    // there and the buffer is empty.
    bool ZreadInput();
    // Tries the sequences in order over the whole buffer; the first found is removed with the
    // bytes before it and its index returned; -1 when none is there. A full buffer that holds
    // none keeps only its last (longest sequence - 1) bytes, so reading goes on.
    int Zsearch(std::initializer_list<std::string_view> sequences);
    // Reads and discards everything the link holds.
    void Zdrain();
    size_t ZgetFill() const { return fill; }
    const unsigned char* ZgetBuffer() const { return buffer.data(); }
    void ZclearBuffer() { fill = 0; }
    // Removes the first count bytes of the buffer (all when it holds fewer).
    void Zconsume(size_t count);

    // Sends bytes and flushes; false when the link refused them.
    bool Zsend(std::string_view bytes);
    bool Zsend(const void* data, size_t size);
    // Sets the status text and sends "l".
    void Zreport(const juce::String& text);
    // Sets the status text and progress and sends "l".
    void Zreport(const juce::String& text, double progress);
    // A step failed: the text, then the abort end at the next cycle.
    void Zfail(const juce::String& text);
    // The device went through all steps: at the next cycle (an abort still wins) a pause of
    // pauseMs, then the success end with the text.
    void Zfinish(const juce::String& successText, int pauseMs = 0);
    // A pause on the proxy clock; false when pauses are stopped (the program is shutting down):
    // the run then ends through the abort end.
    bool Zpause(int ms);

    ZUSBSerialLink& ZgetLink() { return link; }
    ZVarnelloDeviceProxy& ZgetProxy() { return proxy; }

private:
    bool zend(bool success);
    bool zrunAbortFirst(const std::function<void(ZUSBSerialProcedure&)>& step);
    bool zrunAbortAfterPause(const std::function<void(ZUSBSerialProcedure&)>& step);
    bool ztimeOut();

    ZVarnelloDeviceProxy& proxy;
    ZUSBSerialLink& link;
    std::vector<unsigned char> buffer;
    size_t fill = 0;
    ZUSBCycleOrder cycleOrder = ZUSBCycleOrder::abortFirst;
    int countdown = 0;
    bool timeLimited = false;
    bool abortMark = false;
    bool finished = false;
    int finishPauseMs = 0;
    juce::String successText;

    JUCE_DECLARE_NON_COPYABLE(ZUSBSerialProcedure)
};
