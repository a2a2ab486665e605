#include "proxy/varnello/ZUSBSerialProcedure.h"

#include "network/serial/ZSerialPortStreams.h"
#include "proxy/ZProxyClock.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLiteral.h"

#include <algorithm>
#include <cstring>

// ---- serial port link ----

ZUSBSerialPortLink::ZUSBSerialPortLink(const juce::String& portPath) : path(portPath) {}

ZUSBSerialPortLink::~ZUSBSerialPortLink()
{
    Zclose();
}

bool ZUSBSerialPortLink::ZreSetup(const juce::String& path, int speed, std::unique_ptr<ZSerialPort>& port,
                                  std::unique_ptr<ZSerialPortOutputStream>& output,
                                  std::unique_ptr<ZSerialPortInputStream>& input)
{
    input.reset();
    output.reset();
    port.reset();
    ZSerialPortConfig config;
    config.speed = speed;
    config.dataBits = 8;
    config.parity = 0;
    config.stopBits = 0;
    config.flowControl = SerialFlowControlNone;
    auto opened = std::make_unique<ZSerialPort>(path, config);
    if (opened->portFD == -1)
        return false;
    port = std::move(opened);
    output = std::make_unique<ZSerialPortOutputStream>(port.get());
    input = std::make_unique<ZSerialPortInputStream>(port.get());
    return true;
}

bool ZUSBSerialPortLink::Zopen(int speed)
{
    return ZreSetup(path, speed, port, output, input);
}

void ZUSBSerialPortLink::Zclose()
{
    input.reset();
    output.reset();
    port.reset();
}

bool ZUSBSerialPortLink::ZisOpen() const
{
    return port != nullptr && port->ZisOpen();
}

int ZUSBSerialPortLink::ZgetAvailable()
{
    return input != nullptr ? (int) std::min<juce::int64>(input->getTotalLength(), 1 << 30) : 0;
}

int ZUSBSerialPortLink::Zread(void* dest, int maxBytes)
{
    return input != nullptr ? input->read(dest, maxBytes) : 0;
}

bool ZUSBSerialPortLink::Zwrite(const void* data, size_t size)
{
    return output != nullptr && output->write(data, size);
}

void ZUSBSerialPortLink::Zflush()
{
    if (output == nullptr)
        return;
    // The writer thread empties the queue; wait for it (bounded, ended by a stop) so that bytes
    // sent just before the port closes reach the line.
    const auto until = juce::Time::getMillisecondCounter() + C_flushLimitMs;
    while (output->ZgetQueuedCount() > 0 && output->ZisWriting() && juce::Time::getMillisecondCounter() < until)
        if (!ZProxyClock::ZwaitUnlessStopped(1))
            return;
}

// ---- memory link ----

void ZUSBMemoryLink::ZaddPiece(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    pieces.emplace_back(bytes, bytes + size);
    exhaustedTold = false;
}

bool ZUSBMemoryLink::Zopen(int speed)
{
    openedSpeeds.push_back(speed);
    open = !failToOpen;
    return open;
}

int ZUSBMemoryLink::ZgetAvailable()
{
    if (currentRead == current.size())
    {
        current.clear();
        currentRead = 0;
        if (!pieces.empty())
        {
            current = std::move(pieces.front());
            pieces.pop_front();
        }
        else if (!exhaustedTold)
        {
            exhaustedTold = true;
            if (onExhausted)
                onExhausted();
        }
    }
    return (int) (current.size() - currentRead);
}

int ZUSBMemoryLink::Zread(void* dest, int maxBytes)
{
    const size_t n = std::min(current.size() - currentRead, (size_t) std::max(maxBytes, 0));
    std::memcpy(dest, current.data() + currentRead, n);
    currentRead += n;
    return (int) n;
}

bool ZUSBMemoryLink::Zwrite(const void* data, size_t size)
{
    if (!open)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    sent.insert(sent.end(), bytes, bytes + size);
    return true;
}

// ---- procedure ----

ZUSBSerialProcedure::ZUSBSerialProcedure(ZVarnelloDeviceProxy& p, ZUSBSerialLink& l, size_t bufferSize)
    : proxy(p), link(l), buffer(std::max<size_t>(bufferSize, 1))
{
}

bool ZUSBSerialProcedure::ZrunLoader(ZVarnelloDeviceProxy& proxy, const std::function<bool()>& procedure,
                                     const std::function<bool()>& prepare)
{
    if (!proxy.ZtryTakeUSBBusy())
        return false;
    struct Release
    {
        ZVarnelloDeviceProxy& proxy;
        bool upgrading = false;
        ~Release()
        {
            if (upgrading)
                proxy.ZsetFirmwareUpgrading(false);
            proxy.ZreleaseUSBBusy();
        }
    } release{proxy};
    if (prepare && !prepare())
        return false;
    release.upgrading = true;
    proxy.ZsetFirmwareUpgrading(true);
    proxy.ZsendActionMessage(Z_ACTION_FIRMWARE_UPGRADE_CHANGED);
    return procedure();
}

bool ZUSBSerialProcedure::Zstart(int speed)
{
    proxy.ZclearUSBAbort();
    return link.Zopen(speed);
}

bool ZUSBSerialProcedure::Zrun(const std::function<void(ZUSBSerialProcedure&)>& step)
{
    try
    {
        return cycleOrder == ZUSBCycleOrder::abortFirst ? zrunAbortFirst(step) : zrunAbortAfterPause(step);
    }
    catch (...)
    {
        link.Zclose();
        proxy.ZsetUSBStatusText(ZLiteral::ZgetLiteral(ZUSB_MSG_SYSTEM_ERROR));
        proxy.ZsetUSBProgress(0.0);
        proxy.ZsendActionMessage(Z_ACTION_USB_UPGRADE_FAILED);
        return false;
    }
}

bool ZUSBSerialProcedure::ztimeOut()
{
    Zdrain();
    proxy.ZsetUSBStatusText(ZLiteral::ZgetLiteral(ZUSB_MSG_TIMEOUT));
    return zend(false);
}

bool ZUSBSerialProcedure::zrunAbortFirst(const std::function<void(ZUSBSerialProcedure&)>& step)
{
    for (;;)
    {
        if (proxy.ZisUSBAbortRequested())
        {
            Zdrain();
            proxy.ZsetUSBStatusText(ZLiteral::ZgetLiteral(ZUSB_MSG_USER_ABORTED));
            abortMark = true;
            fill = 0;
        }
        if (timeLimited && countdown <= 0 && !finished)
            return ztimeOut();
        if (abortMark)
            return zend(false);
        if (finished)
        {
            // A stop during the last pause ends the run as cancelled, never as a success.
            if (finishPauseMs > 0 && !ZProxyClock::Zpause(finishPauseMs))
                return zend(false);
            return zend(true);
        }
        step(*this);
        Zpause(C_cycleMs);
        if (countdown > 0)
            countdown -= C_cycleMs;
    }
}

bool ZUSBSerialProcedure::zrunAbortAfterPause(const std::function<void(ZUSBSerialProcedure&)>& step)
{
    const auto userAborted = [this]
    {
        if (!proxy.ZisUSBAbortRequested())
            return false;
        proxy.ZsetUSBStatusText(ZLiteral::ZgetLiteral(ZUSB_MSG_USER_ABORTED));
        return true;
    };
    if (userAborted())
        return zend(false);
    for (;;)
    {
        if (timeLimited && countdown <= 0)
            return ztimeOut();
        step(*this);
        // The success end comes at once, before this cycle's pause and abort check.
        if (finished)
        {
            // A stop during the last pause ends the run as cancelled, never as a success.
            if (finishPauseMs > 0 && !ZProxyClock::Zpause(finishPauseMs))
                return zend(false);
            return zend(true);
        }
        if (abortMark)
            return zend(false);
        Zpause(C_cycleMs);
        if (countdown > 0)
            countdown -= C_cycleMs;
        if (userAborted() || abortMark)
            return zend(false);
    }
}

bool ZUSBSerialProcedure::zend(bool success)
{
    link.Zclose();
    if (success)
    {
        proxy.ZsetUSBStatusText(successText);
        proxy.ZsetUSBProgress(1.0);
        proxy.ZsendActionMessage(Z_ACTION_USB_UPGRADE_DONE);
    }
    else
    {
        proxy.ZsetUSBProgress(0.0);
        proxy.ZsendActionMessage(Z_ACTION_USB_UPGRADE_FAILED);
    }
    return success;
}

void ZUSBSerialProcedure::ZsetTimeLimit(int ms)
{
    timeLimited = ms != C_noTimeLimit;
    countdown = timeLimited ? ms : 0;
}

void ZUSBSerialProcedure::ZsetCountdown(int ms)
{
    timeLimited = false;
    countdown = ms;
}

bool ZUSBSerialProcedure::ZreadInput()
{
    const int held = link.ZgetAvailable();
    const size_t space = buffer.size() - fill;
    if (held > 0 && space > 0)
    {
        const int n = link.Zread(buffer.data() + fill, (int) std::min(space, (size_t) held));
        if (n > 0)
            fill += std::min((size_t) n, space);
    }
    return fill > 0;
}

int ZUSBSerialProcedure::Zsearch(std::initializer_list<std::string_view> sequences)
{
    size_t longest = 0;
    int index = 0;
    const auto* begin = buffer.data();
    const auto* end = begin + fill;
    for (std::string_view sequence : sequences)
    {
        longest = std::max(longest, sequence.size());
        if (!sequence.empty() && sequence.size() <= fill)
        {
            const auto* bytes = reinterpret_cast<const unsigned char*>(sequence.data());
            const auto* at = std::search(begin, end, bytes, bytes + sequence.size());
            if (at != end)
            {
                const size_t consumed = (size_t) (at - begin) + sequence.size();
                std::memmove(buffer.data(), begin + consumed, fill - consumed);
                fill -= consumed;
                return index;
            }
        }
        ++index;
    }
    if (fill == buffer.size() && longest > 0)
    {
        const size_t keep = std::min(fill - 1, longest - 1);
        std::memmove(buffer.data(), begin + fill - keep, keep);
        fill = keep;
    }
    return -1;
}

void ZUSBSerialProcedure::Zconsume(size_t count)
{
    count = std::min(count, fill);
    std::memmove(buffer.data(), buffer.data() + count, fill - count);
    fill -= count;
}

void ZUSBSerialProcedure::Zdrain()
{
    std::vector<unsigned char> scratch(std::min<size_t>(buffer.size(), 4096));
    while (link.ZgetAvailable() > 0)
        if (link.Zread(scratch.data(), (int) scratch.size()) <= 0)
            break;
}

bool ZUSBSerialProcedure::Zsend(std::string_view bytes)
{
    return Zsend(bytes.data(), bytes.size());
}

bool ZUSBSerialProcedure::Zsend(const void* data, size_t size)
{
    const bool written = link.Zwrite(data, size);
    link.Zflush();
    return written;
}

void ZUSBSerialProcedure::Zreport(const juce::String& text)
{
    proxy.ZsetUSBStatusText(text);
    proxy.ZsendActionMessage(Z_ACTION_USB_STAGE_CHANGED);
}

void ZUSBSerialProcedure::Zreport(const juce::String& text, double progress)
{
    proxy.ZsetUSBStatusText(text);
    proxy.ZsetUSBProgress(progress);
    proxy.ZsendActionMessage(Z_ACTION_USB_STAGE_CHANGED);
}

void ZUSBSerialProcedure::Zfail(const juce::String& text)
{
    proxy.ZsetUSBStatusText(text);
    abortMark = true;
}

void ZUSBSerialProcedure::Zfinish(const juce::String& text, int pauseMs)
{
    finished = true;
    successText = text;
    finishPauseMs = pauseMs;
}

bool ZUSBSerialProcedure::Zpause(int ms)
{
    if (ZProxyClock::Zpause(ms))
        return true;
    abortMark = true;
    return false;
}
