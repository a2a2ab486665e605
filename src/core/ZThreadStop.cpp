#include "core/ZThreadStop.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/eventfd.h>
#include <unistd.h>

ZStopWake::ZStopWake() : fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

ZStopWake::~ZStopWake()
{
    if (fd >= 0)
        ::close(fd);
}

void ZStopWake::Zraise()
{
    if (fd < 0)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(fd, &one, sizeof(one));
}

void ZStopWake::Zclear()
{
    if (fd < 0)
        return;
    uint64_t count = 0;
    [[maybe_unused]] const auto got = ::read(fd, &count, sizeof(count));
}

bool ZStopWake::ZisRaised() const
{
    if (fd < 0)
        return false;
    pollfd check{fd, POLLIN, 0};
    return ::poll(&check, 1, 0) > 0;
}

int ZStopWake::ZwaitForSocket(int socket, bool forReading, int waitMs) const
{
    if (socket < 0)
        return -1;
    const short wanted = forReading ? POLLIN : POLLOUT;
    pollfd fds[2] = {{socket, wanted, 0}, {fd, POLLIN, 0}};
    const int count = fd >= 0 ? 2 : 1;
    int ready = 0;
    do
        ready = ::poll(fds, (nfds_t) count, waitMs < 0 ? -1 : waitMs);
    while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return -1;
    if (count == 2 && (fds[1].revents & POLLIN) != 0 && (fds[0].revents & wanted) == 0)
        return 0; // raised
    // As the framework's socket wait: a pending socket error (read and cleared here) is a failure.
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) < 0 || error != 0)
        return -1;
    return (fds[0].revents & wanted) != 0 ? 1 : 0;
}

bool ZStopWake::Zpause(int waitMs) const
{
    if (fd < 0)
    {
        juce::Thread::sleep(waitMs);
        return true;
    }
    pollfd check{fd, POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&check, 1, waitMs);
    while (ready < 0 && errno == EINTR);
    return ready == 0;
}

ZWakeableThread::ZWakeableThread(const juce::String& name) : juce::Thread(name)
{
    addListener(this);
}

ZWakeableThread::~ZWakeableThread()
{
    removeListener(this);
}

void ZWakeableThread::ZwakeForStop()
{
    stopWake.Zraise();
    notify();
}

void ZWakeableThread::exitSignalSent()
{
    ZwakeForStop();
}

namespace ZThreadStop
{
void ZpauseBeforeLookingAgain(double startMs, int maxMs)
{
    // What was told to end usually does so within microseconds: look often at first.
    const double elapsed = juce::Time::getMillisecondCounterHiRes() - startMs;
    const double pauseMs = elapsed < 5.0 ? 0.05 : elapsed < 50.0 ? 0.5 : 2.0;
    ::usleep((useconds_t) (juce::jmin(pauseMs, (double) juce::jmax(0, maxMs)) * 1000.0));
}

bool ZwaitForExit(const juce::Thread& thread, int timeoutMs)
{
    const double start = juce::Time::getMillisecondCounterHiRes();
    while (thread.isThreadRunning())
    {
        if (timeoutMs >= 0 && juce::Time::getMillisecondCounterHiRes() - start > timeoutMs)
            return false;
        ZpauseBeforeLookingAgain(start, 2);
    }
    return true;
}

bool Zstop(juce::Thread& thread, int timeoutMs)
{
    return ZstopAll({&thread}, timeoutMs);
}

bool ZstopAll(std::initializer_list<juce::Thread*> threads, int timeoutMs)
{
    return ZstopAll(std::vector<juce::Thread*>(threads), timeoutMs);
}

bool ZstopAll(const std::vector<juce::Thread*>& threads, int timeoutMs)
{
    for (auto* thread : threads)
        if (thread != nullptr && thread->isThreadRunning())
        {
            thread->signalThreadShouldExit();
            thread->notify();
        }
    const double start = juce::Time::getMillisecondCounterHiRes();
    bool all = true;
    for (auto* thread : threads)
    {
        if (thread == nullptr)
            continue;
        const int left =
            timeoutMs < 0 ? -1 : juce::jmax(0, timeoutMs - (int) (juce::Time::getMillisecondCounterHiRes() - start));
        if (timeoutMs != 0 && ZwaitForExit(*thread, left))
            continue;
        // Still running: the framework's stop (which kills it) decides, as before.
        all = thread->stopThread(0) && all;
    }
    return all;
}

} // namespace ZThreadStop
