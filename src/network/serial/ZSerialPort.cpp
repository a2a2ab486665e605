/*
 * Opens a serial device as a raw terminal line and lists the computer's serial devices. The
 * constructor opens the descriptor, checks that it is a terminal, claims it, makes it raw and then
 * applies the settings built from the config. A step that fails after the open goes through
 * zclose, which leaves portFD at -1, so the caller learns the outcome from the object's state and
 * not from an exception. The listing needs no open port: it reads a device-class folder, unless
 * C_listSerialPorts is set.
 */
#include "network/serial/ZSerialPort.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace
{
struct SpeedRow
{
    int rate;
    speed_t constant;
};

const SpeedRow C_speeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

void makeRaw(termios& settings)
{
    ::cfmakeraw(&settings);
    // VMIN 0 lets a read end without a byte; VTIME counts tenths of a second, so 5 bounds the wait
    // of a blocking read to 0.5 s.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 5;
}
} // namespace

// Matches the rate exactly, so 9601 gives 0. B0 is not in the table, which keeps 0 free to mean no
// match.
unsigned int ZSerialPort::ZspeedConstant(int bitsPerSecond)
{
    for (const auto& row : C_speeds)
        if (row.rate == bitsPerSecond)
            return (unsigned int) row.constant;
    return 0;
}

bool ZSerialPort::ZbuildSettings(const ZSerialPortConfig& config, termios& settings)
{
    const speed_t speed = (speed_t) ZspeedConstant(config.speed);
    const bool parityKnown = config.parity >= 0 && config.parity <= 2;
    const bool stopKnown = config.stopBits == 0 || config.stopBits == 2;
    const bool flowKnown = config.flowControl >= SerialFlowControlNone && config.flowControl <= SerialFlowControlSoftware;
    // Checked before settings is touched, so a refused config leaves the caller's structure as it
    // was. stopBits 1 is refused too: one stop bit is written as 0.
    if (speed == 0 || !parityKnown || !stopKnown || !flowKnown)
        return false;
    settings = termios{};
    makeRaw(settings);
    settings.c_cflag |= CREAD | CLOCAL;
    ::cfsetispeed(&settings, speed);
    ::cfsetospeed(&settings, speed);
    // makeRaw has already set CS8, whose bits cover those of CS6 and CS7 on Linux, so without this
    // clearing a 7-bit line would stay at 8.
    settings.c_cflag &= ~(tcflag_t) CSIZE;
    switch (config.dataBits)
    {
        case 6: settings.c_cflag |= CS6; break;
        case 7: settings.c_cflag |= CS7; break;
        default: settings.c_cflag |= CS8; break;
    }
    if (config.parity == 1)
        settings.c_cflag |= PARENB | PARODD;
    else if (config.parity == 2)
        settings.c_cflag |= PARENB;
    if (config.stopBits == 2)
        settings.c_cflag |= CSTOPB;
    if (config.flowControl == SerialFlowControlHardware)
        settings.c_cflag |= CRTSCTS;
    else if (config.flowControl == SerialFlowControlSoftware)
        settings.c_iflag |= IXON | IXOFF;
    return true;
}

ZSerialPort::ZSerialPort(const juce::String& path, const ZSerialPortConfig& config) : portPath(path)
{
    // O_NOCTTY keeps the device from becoming the process's controlling terminal, O_NONBLOCK keeps
    // the open from waiting for a carrier, and O_CLOEXEC keeps the descriptor out of programs
    // started later.
    int fd = -1;
    do
        fd = ::open(path.toRawUTF8(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;
    // Stored before the checks, since zclose works on portFD and does nothing while it is -1.
    portFD = fd;
    // Only terminals: a file or another device is no serial line.
    if (!::isatty(fd))
    {
        zclose();
        return;
    }
    // Refused while another user holds the line; the claim is given back before close.
    if (::ioctl(fd, TIOCEXCL) != 0)
    {
        zclose();
        return;
    }
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
    {
        zclose();
        return;
    }
    // Starts from the line's present settings, so this first step changes the mode but not the
    // speed.
    makeRaw(settings);
    if (::tcsetattr(fd, TCSANOW, &settings) != 0)
    {
        zclose();
        return;
    }

    // Settings the line cannot take fail the open rather than leave it at others.
    termios final{};
    if (!ZbuildSettings(config, final))
    {
        zclose();
        return;
    }
    if (::tcsetattr(fd, TCSANOW, &final) != 0)
        zclose();
}

ZSerialPort::~ZSerialPort()
{
    zclose();
}

void ZSerialPort::zclose()
{
    if (portFD == -1)
        return;
    // On a pseudo-terminal the claim outlives the descriptor: without this no later open
    // of the same device would succeed.
    ::ioctl(portFD, TIOCNXCL);
    ::close(portFD);
    portFD = -1;
}

std::function<juce::StringPairArray()> ZSerialPort::C_listSerialPorts;

juce::StringPairArray ZSerialPort::getSerialPortPaths()
{
    if (C_listSerialPorts)
        return C_listSerialPorts();
    return getSerialPortPaths(juce::File("/sys/class/tty"), "/dev");
}

juce::StringPairArray ZSerialPort::getSerialPortPaths(const juce::File& ttyClassFolder, const juce::String& devFolder)
{
    juce::StringPairArray pairs(true);
    juce::StringArray names;
    for (const auto& entry : ttyClassFolder.findChildFiles(juce::File::findDirectories | juce::File::findFiles, false))
    {
        // A serial device has a driver behind it; virtual consoles and pseudo-terminals have none.
        const juce::File device = entry.getChildFile("device");
        if (!device.getChildFile("driver").exists())
            continue;
        // Legacy port slots without a UART report type 0.
        const juce::File type = entry.getChildFile("type");
        if (type.existsAsFile() && type.loadFileAsString().trim() == "0")
            continue;
        const juce::String name = entry.getFileName();
        if (name.isEmpty() || name.containsAnyOf("/\\") || name.startsWithChar('.'))
            continue;
        names.add(name);
    }
    // Natural order puts ttyS2 before ttyS10, where plain text order would reverse them.
    names.sortNatural();
    for (const auto& name : names)
        pairs.set(name, devFolder + "/" + name);
    return pairs;
}
