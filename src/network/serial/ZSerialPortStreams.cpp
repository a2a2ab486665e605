/*
 * Runs one thread for each direction of a serial port, with a locked byte queue between it and the
 * callers. The input thread polls the port, appends what it reads and announces it, and callers
 * take bytes or lines out without waiting. The output thread sends what callers queued, in order.
 * The polls have no time limit, so a stop reaches a thread through a ZSerialWake polled beside the
 * port. When one thread marks the port failed, a second thread on the same port ends at its next
 * loop check.
 */
#include "network/serial/ZSerialPortStreams.h"

#include "core/ZLogger.h"
#include "core/ZThreadStop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace
{
constexpr int C_readChunk = 4096;

int pollRetrying(pollfd* fds, nfds_t count)
{
    int ready = 0;
    do
        ready = ::poll(fds, count, -1);
    while (ready < 0 && errno == EINTR);
    return ready;
}

// Stops the stream's thread: a first limit, a second ask, then (every wait of the thread wakes
// on stop, so this is only a guard) waits for it rather than delete it under a live thread.
void stopStreamThread(juce::Thread& thread, const char* who)
{
    thread.signalThreadShouldExit();
    if (ZThreadStop::ZwaitForExit(thread, 1000))
        return;
    thread.signalThreadShouldExit();
    if (ZThreadStop::ZwaitForExit(thread, 500))
        return;
    ZLogger::Zlog(ZLOG_ERROR, juce::String(who) + "::~" + who + ": thread did not stop in time; waiting for it");
    thread.waitForThreadToExit(-1);
}

bool transient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}
} // namespace

// ---- wake

ZSerialWake::ZSerialWake() : fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

ZSerialWake::~ZSerialWake()
{
    if (fd >= 0)
        ::close(fd);
}

void ZSerialWake::Zraise()
{
    const uint64_t one = 1;
    if (fd >= 0)
        (void) !::write(fd, &one, sizeof(one));
}

void ZSerialWake::Zdrain()
{
    uint64_t count = 0;
    if (fd >= 0)
        (void) !::read(fd, &count, sizeof(count));
}

// ---- byte queue

void ZSerialByteQueue::Zappend(const void* data, size_t size)
{
    // Reclaims the read front once it is most of the block.
    if (start > 0 && start >= bytes.size() / 2)
    {
        // At this point no more bytes are left than were dropped, so the move costs no more than
        // the reading already done: with start at 600 of 1000 bytes, 400 move.
        bytes.erase(bytes.begin(), bytes.begin() + (std::ptrdiff_t) start);
        start = 0;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), p, p + size);
}

size_t ZSerialByteQueue::Zpeek(void* dest, size_t maxBytes) const
{
    const size_t n = std::min(maxBytes, Zsize());
    if (n > 0)
        std::memcpy(dest, bytes.data() + start, n);
    return n;
}

void ZSerialByteQueue::Zdrop(size_t count)
{
    start += std::min(count, Zsize());
    if (start == bytes.size())
    {
        bytes.clear();
        start = 0;
    }
}

// ---- input

ZSerialPortInputStream::ZSerialPortInputStream(ZSerialPort* port) : juce::Thread("SerialInThread"), inputPort(port)
{
    addListener(this);
    startThread();
}

ZSerialPortInputStream::~ZSerialPortInputStream()
{
    // The thread uses this class's members, so it must have ended before they are destroyed. The
    // listener stays until then because it is what wakes the poll.
    stopStreamThread(*this, "ZSerialPortInputStream");
    removeListener(this);
}

void ZSerialPortInputStream::exitSignalSent()
{
    stopWake.Zraise();
}

juce::int64 ZSerialPortInputStream::getTotalLength()
{
    const juce::ScopedLock sl(inputLock);
    return (juce::int64) inputBuffer.Zsize();
}

// True whenever nothing is queued at the moment, so a pause on the line looks the same as its end;
// ZisReading tells whether more can still come.
bool ZSerialPortInputStream::isExhausted()
{
    return getTotalLength() == 0;
}

int ZSerialPortInputStream::read(void* dest, int maxBytes)
{
    if (dest == nullptr || maxBytes <= 0)
        return 0;
    // Copy and removal share one lock, else the reader thread's overflow drop could take bytes
    // between them and Zdrop would then remove unread ones.
    const juce::ScopedLock sl(inputLock);
    const size_t n = inputBuffer.Zpeek(dest, (size_t) maxBytes);
    inputBuffer.Zdrop(n);
    return (int) n;
}

juce::String ZSerialPortInputStream::readNextLine()
{
    const juce::ScopedLock sl(inputLock);
    return ZtakeLine(inputBuffer);
}

// Does not wait for a line feed: with only AB queued it returns AB, and a later C with its line
// feed comes out as a line of its own. An empty result can mean an empty queue or a blank line.
// The queue is not locked here, so a caller that shares it must hold its lock.
juce::String ZSerialPortInputStream::ZtakeLine(ZSerialByteQueue& queue)
{
    const size_t available = queue.Zsize();
    if (available == 0)
        return {};
    const unsigned char* front = queue.Zfront();
    const auto* feed = static_cast<const unsigned char*>(std::memchr(front, '\n', available));
    const size_t length = feed != nullptr ? (size_t) (feed - front) : available;
    // Each byte is the character of its code, written as UTF-8 in one pass; a zero byte adds nothing.
    std::string utf8;
    utf8.reserve(length * 2);
    for (size_t i = 0; i < length; ++i)
    {
        const unsigned char b = front[i];
        if (b >= 0x80)
        {
            // For example 0xE9 becomes 0xC3 0xA9: its top two bits go into the first byte and its
            // low six into the second.
            utf8 += (char) (0xC0 | (b >> 6));
            utf8 += (char) (0x80 | (b & 0x3F));
        }
        else if (b != 0)
            utf8 += (char) b;
    }
    // Dropped only now, since front points into the queue. For OK, carriage return and line feed,
    // length is 3 and 4 bytes go; trim then removes the carriage return.
    queue.Zdrop(length < available ? length + 1 : length);
    return juce::String::fromUTF8(utf8.data(), (int) utf8.size()).trim();
}

void ZSerialPortInputStream::ZsetNotification(int mode, unsigned char character)
{
    const juce::ScopedLock sl(inputLock);
    notifyMode = mode;
    notifyChar = character;
}

void ZSerialPortInputStream::run()
{
    unsigned char chunk[C_readChunk];
    while (!threadShouldExit() && inputPort != nullptr && inputPort->ZisOpen())
    {
        pollfd fds[2] = {{inputPort->portFD, POLLIN, 0}, {stopWake.Zfd(), POLLIN, 0}};
        if (pollRetrying(fds, 2) < 0)
        {
            inputPort->ZmarkFailed();
            break;
        }
        if ((fds[1].revents & POLLIN) != 0)
            continue; // a stop: the loop condition ends it
        const short events = fds[0].revents;
        if ((events & (POLLERR | POLLNVAL)) != 0)
        {
            inputPort->ZmarkFailed();
            break;
        }
        if ((events & (POLLIN | POLLHUP)) == 0)
            continue;
        const ssize_t n = ::read(inputPort->portFD, chunk, sizeof(chunk));
        if (n > 0)
        {
            int messages = 0;
            bool overflowed = false;
            {
                const juce::ScopedLock sl(inputLock);
                inputBuffer.Zappend(chunk, (size_t) n);
                // Nobody reads: the oldest bytes go, so the queue stays within its bound.
                if (inputBuffer.Zsize() > C_maxQueuedInput)
                {
                    // With the bound of 1048576, 1048000 queued bytes and 4096 new ones make
                    // 1052096, so the oldest 3520 go.
                    inputBuffer.Zdrop(inputBuffer.Zsize() - C_maxQueuedInput);
                    // True only for the first drop of a spell. dropping is cleared below half the
                    // bound, so a queue hovering near the bound does not log at each read.
                    overflowed = !dropping;
                    dropping = true;
                }
                else if (inputBuffer.Zsize() < C_maxQueuedInput / 2)
                    dropping = false;
                if (notifyMode == 2)
                    messages = (int) n;
                else if (notifyMode == 1)
                    for (ssize_t i = 0; i < n; ++i)
                        messages += chunk[i] == notifyChar ? 1 : 0;
            }
            if (overflowed)
                ZLogger::Zlog(ZLOG_ERROR, "Serial input not read: the oldest bytes beyond " +
                                              juce::String((int) C_maxQueuedInput) + " are dropped");
            // Sent outside inputLock. JUCE may merge pending change messages, so a listener should
            // read what is queued and not count calls.
            for (int i = 0; i < messages; ++i)
                sendChangeMessage();
            continue;
        }
        // A hang-up with nothing left to read, or an error other than a retry: the line is gone.
        if ((events & POLLHUP) != 0 || (n < 0 && !transient(errno)))
        {
            inputPort->ZmarkFailed();
            break;
        }
    }
}

// ---- output

ZSerialPortOutputStream::ZSerialPortOutputStream(ZSerialPort* port)
    : juce::Thread("SerialOutThread"), outputPort(port)
{
    addListener(this);
    startThread();
}

ZSerialPortOutputStream::~ZSerialPortOutputStream()
{
    stopStreamThread(*this, "ZSerialPortOutputStream");
    removeListener(this);
}

void ZSerialPortOutputStream::exitSignalSent()
{
    dataQueued.Zraise();
}

bool ZSerialPortOutputStream::write(const void* data, size_t size)
{
    if (size == 0)
        return true;
    if (data == nullptr)
        return false;
    {
        const juce::ScopedLock sl(outputLock);
        outputBuffer.Zappend(data, size);
    }
    dataQueued.Zraise();
    return true;
}

size_t ZSerialPortOutputStream::ZgetQueuedCount() const
{
    const juce::ScopedLock sl(outputLock);
    return outputBuffer.Zsize();
}

void ZSerialPortOutputStream::run()
{
    unsigned char chunk[C_maxWriteBytes];
    while (!threadShouldExit() && outputPort != nullptr && outputPort->ZisOpen())
    {
        size_t n = 0;
        {
            const juce::ScopedLock sl(outputLock);
            // Copied but left in the queue: the system call runs without the lock, and only this
            // thread removes bytes, so they are still the oldest when Zdrop runs.
            n = outputBuffer.Zpeek(chunk, sizeof(chunk));
        }
        if (n == 0)
        {
            // Nothing queued: wait for data or a stop, and notice a hang-up meanwhile.
            pollfd fds[2] = {{outputPort->portFD, 0, 0}, {dataQueued.Zfd(), POLLIN, 0}};
            if (pollRetrying(fds, 2) < 0 || (fds[0].revents & (POLLERR | POLLNVAL | POLLHUP)) != 0)
            {
                outputPort->ZmarkFailed();
                break;
            }
            // Drained before the queue is looked at again: a write that lands in between raises
            // the wake anew, so it is not missed.
            dataQueued.Zdrain();
            continue;
        }
        const ssize_t written = ::write(outputPort->portFD, chunk, n);
        if (written > 0)
        {
            const juce::ScopedLock sl(outputLock);
            outputBuffer.Zdrop((size_t) written);
            continue;
        }
        if (written < 0 && !transient(errno))
        {
            outputPort->ZmarkFailed();
            break;
        }
        // The line takes nothing now: wait until it does, or for a stop.
        pollfd fds[2] = {{outputPort->portFD, POLLOUT, 0}, {dataQueued.Zfd(), POLLIN, 0}};
        if (pollRetrying(fds, 2) < 0 || (fds[0].revents & (POLLERR | POLLNVAL | POLLHUP)) != 0)
        {
            outputPort->ZmarkFailed();
            break;
        }
        // Without this a raised wake would end each following poll at once while the line is still
        // full. A stop is not lost, as the loop checks threadShouldExit.
        if ((fds[1].revents & POLLIN) != 0)
            dataQueued.Zdrain();
    }
}
