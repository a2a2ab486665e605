#include "network/tolmar/ZTolmarDeviceInfoPool.h"
#include "core/ZLateThreads.h"
#include "core/ZOpenFiles.h"

#include "core/ZLogger.h"
#include "core/ZThreadStop.h"
#include "network/tolmar/ZTCPTolmarClient.h"
#include "network/transport/ZNetworkSeams.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace
{
// A device-information reply is a few hundred bytes: a peer sending more without ending its
// frame is not one.
constexpr size_t C_maxReplyBytes = 64 * 1024;
// Heartbeats that may wait for a free exchange, per exchange: a burst of new devices' first
// heartbeats (hundreds within a second) waits rather than losing a heartbeat period.
constexpr int C_waitingPerExchange = 4;
// Threads handling the outcomes: a handler may open the device's update connection, and under load
// that takes tens of milliseconds a device, so several devices are handled at once.
constexpr int C_handlerThreads = 8;

juce::int64 nowMs()
{
    return (juce::int64) juce::Time::getMillisecondCounterHiRes();
}

juce::String hostPort(const ZTolmarDeviceInfoPool::Job& job)
{
    return job.ip + ":" + juce::String(job.controlPort);
}
} // namespace

struct ZTolmarDeviceInfoPool::Exchange
{
    enum State
    {
        Z_CONNECTING,
        Z_WRITING,
        Z_READING,
        Z_BUSY_PAUSE
    };
    Job job;
    juce::MemoryBlock request;
    int fd = -1;
    State state = Z_CONNECTING;
    size_t written = 0;
    juce::int64 deadlineMs = 0;
    bool busyAsked = false;
    juce::int64 waitUntilMs = 0; // while waiting for a free exchange
    ZTolmarFrameReader reader;

    ~Exchange()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

class ZTolmarDeviceInfoPool::Exchanger : public juce::Thread
{
public:
    explicit Exchanger(ZTolmarDeviceInfoPool& p) : juce::Thread("Tolmar Device Info"), pool(p) {}
    void run() override { pool.zrun(*this); }

private:
    ZTolmarDeviceInfoPool& pool;
};

ZTolmarDeviceInfoPool::ZTolmarDeviceInfoPool(ReplyHandler reply, FailureHandler failure, int exchangeLimit)
    : onReply(std::move(reply)), onFailure(std::move(failure)), maxExchanges(juce::jmax(1, exchangeLimit)),
      wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), handlers("Tolmar Device Info Replies", C_handlerThreads)
{
}

ZTolmarDeviceInfoPool::~ZTolmarDeviceInfoPool()
{
    Zstop();
    if (wakeFd >= 0)
        ::close(wakeFd);
}

void ZTolmarDeviceInfoPool::zwake()
{
    if (wakeFd >= 0)
    {
        const uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(wakeFd, &one, sizeof(one));
    }
}

bool ZTolmarDeviceInfoPool::Zsubmit(const Job& job, const void* request, juce::uint32 length)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        const bool full = running >= maxExchanges;
        if (stopping || pendingDevices.count(job.macKey) > 0 || pendingHosts.count(job.ip) > 0 ||
            (full && (int) waiting.size() >= C_waitingPerExchange * maxExchanges))
            return false;
        const auto refused = refusedUntilMs.find(hostPort(job));
        if (refused != refusedUntilMs.end())
        {
            if (nowMs() < refused->second)
                return false;
            refusedUntilMs.erase(refused);
        }
        auto exchange = std::make_unique<Exchange>();
        exchange->job = job;
        exchange->request.append(request, length);
        if (full)
        {
            // One heartbeat period: the device's next heartbeat asks again.
            exchange->waitUntilMs = nowMs() + ZNetworkTime::Zget().tickMs;
            waiting.push_back(std::move(exchange));
        }
        else
        {
            incoming.push_back(std::move(exchange));
            ++running;
        }
        pendingDevices.insert(job.macKey);
        pendingHosts.insert(job.ip);
        if (thread == nullptr)
        {
            // Started under the lock, so a stop never sees it made and not yet started.
            thread = std::make_unique<Exchanger>(*this);
            thread->startThread();
        }
    }
    zwake();
    return true;
}

// What the exchanger's thread holds from pass to pass, and what one pass came to.
struct ZTolmarDeviceInfoPool::Run
{
    std::vector<std::unique_ptr<Exchange>> exchanges;
    std::vector<pollfd> fds;
    const ZNetworkTimes* times = nullptr; // taken once a pass
    juce::int64 now = 0;
    // Outcomes of this pass: handed to the handler threads with no lock held.
    std::vector<std::unique_ptr<Exchange>> failed, refused;
    std::vector<std::pair<std::unique_ptr<Exchange>, juce::MemoryBlock>> replied;

    void fail(std::unique_ptr<Exchange>& e, bool wasRefused)
    {
        (wasRefused ? refused : failed).push_back(std::move(e));
    }
    void dropEnded() { exchanges.erase(std::remove(exchanges.begin(), exchanges.end(), nullptr), exchanges.end()); }
    bool hasOutcomes() const { return !failed.empty() || !refused.empty() || !replied.empty(); }
    void clearOutcomes()
    {
        failed.clear();
        refused.clear();
        replied.clear();
    }
};

void ZTolmarDeviceInfoPool::zrun(Exchanger& self)
{
    Run run;
    while (!self.threadShouldExit())
    {
        if (!ztakeSubmitted(run))
            break;
        run.times = &ZNetworkTime::Zget();
        run.now = nowMs();
        zstartConnections(run);
        zwaitForSockets(run);
        run.now = nowMs();
        for (size_t i = 0; i < run.exchanges.size(); ++i)
            zadvance(run, run.exchanges[i], run.fds[i + 1].revents);
        run.dropEnded();

        if (!run.hasOutcomes())
            continue;
        if (!zhandOutcomes(run))
            break;
    }
    run.exchanges.clear();
}

// False once stopping. Waiting ones past their period are dropped; the oldest others take the
// free exchanges; the submitted ones join the thread's.
bool ZTolmarDeviceInfoPool::ztakeSubmitted(Run& run)
{
    const std::lock_guard<std::mutex> guard(lock);
    if (stopping)
        return false;
    const juce::int64 now = nowMs();
    // Pauses that ended go once a second (the loop turns at least that often), so hosts that
    // refused once and never came back (forged heartbeats from many addresses) leave nothing.
    if (!refusedUntilMs.empty() && now >= nextPruneMs)
    {
        nextPruneMs = now + 1000;
        for (auto it = refusedUntilMs.begin(); it != refusedUntilMs.end();)
            it = it->second <= now ? refusedUntilMs.erase(it) : std::next(it);
    }
    size_t taken = 0;
    for (auto& e : waiting)
        if (e->waitUntilMs <= now)
        {
            pendingDevices.erase(e->job.macKey);
            pendingHosts.erase(e->job.ip);
            ++taken;
            e.reset();
        }
        else if (running < maxExchanges)
        {
            incoming.push_back(std::move(e));
            ++running;
            ++taken;
        }
    if (taken > 0)
        waiting.erase(std::remove(waiting.begin(), waiting.end(), nullptr), waiting.end());
    for (auto& e : incoming)
        run.exchanges.push_back(std::move(e));
    incoming.clear();
    return true;
}

namespace
{
// 1 connected, 0 under way, otherwise minus the error (or -1 when no connection may be made).
// open: the descriptors open when the pass began and those the pass opened since. The socket
// opens here at once, so nothing is remembered as a grant: the exchanges of a flood that were
// refused and closed within the second do not hold the table full.
int zconnect(const ZTolmarDeviceInfoPool::Job& job, int& fd, int open)
{
    if (!ZOpenFiles::ZmayOpenAtOnce(1, "Tolmar", ZOpenFiles::ZKeep::Zquarter, open))
        return -1;
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons((uint16_t) job.controlPort);
    if (fd < 0 || ::inet_pton(AF_INET, job.ip.toRawUTF8(), &peer.sin_addr) != 1 ||
        !ZNetworkEnvironment::ZmayConnect(job.ip))
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0)
        return 1;
    return errno == EINPROGRESS ? 0 : -errno;
}
} // namespace

// The new exchanges start connecting, each within its connect limit. The open descriptors are
// counted once a pass: the walk costs more than an exchange's own work.
void ZTolmarDeviceInfoPool::zstartConnections(Run& run)
{
    int open = -1, opened = 0;
    for (auto& e : run.exchanges)
        if (e->fd < 0 && e->state == Exchange::Z_CONNECTING)
        {
            if (open < 0)
                open = ZOpenFiles::ZcountOpen();
            const int started = zconnect(e->job, e->fd, open + opened);
            opened += e->fd >= 0 ? 1 : 0;
            e->deadlineMs = run.now + run.times->connectMs;
            if (started == 1)
            {
                e->state = Exchange::Z_WRITING;
                e->deadlineMs = run.now + run.times->replyBudgetMs;
            }
            else if (started < 0)
                run.fail(e, started == -ECONNREFUSED);
        }
    run.dropEnded();
}

// Waits for a socket, a wake or the nearest deadline (at most a second).
void ZTolmarDeviceInfoPool::zwaitForSockets(Run& run)
{
    auto& fds = run.fds;
    fds.clear();
    fds.push_back({wakeFd, POLLIN, 0});
    juce::int64 nextMs = run.now + 1000;
    for (auto& e : run.exchanges)
    {
        nextMs = std::min(nextMs, e->deadlineMs);
        short events = 0;
        if (e->state == Exchange::Z_CONNECTING || e->state == Exchange::Z_WRITING)
            events = POLLOUT;
        else if (e->state == Exchange::Z_READING)
            events = POLLIN;
        fds.push_back({events != 0 ? e->fd : -1, events, 0});
    }
    const int waitMs = (int) juce::jlimit((juce::int64) 0, (juce::int64) 1000, nextMs - run.now);
    int ready = 0;
    do
        ready = ::poll(fds.data(), (nfds_t) fds.size(), waitMs);
    while (ready < 0 && errno == EINTR);
    if ((fds[0].revents & POLLIN) != 0)
    {
        uint64_t count = 0;
        [[maybe_unused]] const auto n = ::read(wakeFd, &count, sizeof(count));
    }
}

// One exchange after the wait: its connection checked, its request sent or its reply read, or its
// deadline met (a busy pause ends in a new send, anything else fails).
void ZTolmarDeviceInfoPool::zadvance(Run& run, std::unique_ptr<Exchange>& e, short revents)
{
    if (e->state == Exchange::Z_CONNECTING && revents != 0)
    {
        int error = 0;
        socklen_t size = sizeof(error);
        if (::getsockopt(e->fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        {
            run.fail(e, error == ECONNREFUSED);
            return;
        }
        e->state = Exchange::Z_WRITING;
        e->deadlineMs = run.now + run.times->replyBudgetMs;
    }
    if (e->state == Exchange::Z_WRITING && (revents & (POLLOUT | POLLERR | POLLHUP)) != 0)
    {
        zsendRequest(run, e);
        return;
    }
    if (e->state == Exchange::Z_READING && (revents & (POLLIN | POLLERR | POLLHUP)) != 0)
    {
        zreadReply(run, e);
        return;
    }
    if (e->deadlineMs > run.now)
        return;
    if (e->state == Exchange::Z_BUSY_PAUSE)
    {
        e->state = Exchange::Z_WRITING;
        e->written = 0;
        e->deadlineMs = run.now + run.times->replyBudgetMs;
        return;
    }
    run.fail(e, false);
}

// Sends what the socket takes of the request; reading follows once it is all sent.
void ZTolmarDeviceInfoPool::zsendRequest(Run& run, std::unique_ptr<Exchange>& e)
{
    const ssize_t n =
        ::send(e->fd, (const char*) e->request.getData() + e->written, e->request.getSize() - e->written, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
    {
        run.fail(e, false);
        return;
    }
    e->written += (size_t) juce::jmax((ssize_t) 0, n);
    if (e->written == e->request.getSize())
        e->state = Exchange::Z_READING;
}

// Reads what arrived; a whole frame is the reply, unless it is the first busy reply.
void ZTolmarDeviceInfoPool::zreadReply(Run& run, std::unique_ptr<Exchange>& e)
{
    size_t room = 0;
    juce::uint8* area = e->reader.ZgetWriteArea(room);
    const ssize_t n = area != nullptr ? ::recv(e->fd, area, room, 0) : -1;
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ||
        e->reader.ZgetHeldBytes() + (size_t) juce::jmax((ssize_t) 0, n) > C_maxReplyBytes)
    {
        run.fail(e, false);
        return;
    }
    e->reader.ZcommitWrite((size_t) juce::jmax((ssize_t) 0, n));
    juce::MemoryBlock frame(ZTolmarFrameReader::C_initialSize);
    juce::uint32 length = 0;
    if (!e->reader.ZtakeFrame(frame, length))
        return;
    if (!e->busyAsked && ZTCPTolmarClient::ZisBusyReply((const juce::uint8*) frame.getData(), length))
    {
        // A busy device is asked once more after the busy pause.
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceInfoPool: device busy, asked again later. IP:" + hostPort(e->job));
        e->busyAsked = true;
        e->state = Exchange::Z_BUSY_PAUSE;
        e->deadlineMs = run.now + run.times->busyPauseMs;
        e->reader.Zclear();
        return;
    }
    frame.setSize(length);
    run.replied.emplace_back(std::move(e), std::move(frame));
}

// False once stopping. Refused hosts are left alone for their pause; then each ended exchange's
// socket closes and its outcome goes to a handler thread.
bool ZTolmarDeviceInfoPool::zhandOutcomes(Run& run)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (stopping)
        {
            run.clearOutcomes();
            return false;
        }
        const juce::int64 pauseMs = (juce::int64) run.times->failedConnectTicks * run.times->tickMs;
        for (auto& e : run.refused)
            refusedUntilMs[hostPort(e->job)] = run.now + pauseMs;
    }
    for (auto& [e, frame] : run.replied)
        zhandOver(e, [this, bytes = std::move(frame)](const Job& job)
                  { onReply(job, (const juce::uint8*) bytes.getData(), (juce::uint32) bytes.getSize()); });
    for (auto* list : {&run.failed, &run.refused})
        for (auto& e : *list)
            zhandOver(e, onFailure);
    run.clearOutcomes();
    return true;
}

// The socket closes and the exchange is free for another device before the handler runs; the
// handler runs on a handler thread (here when none can be had).
void ZTolmarDeviceInfoPool::zhandOver(std::unique_ptr<Exchange>& e, std::function<void(const Job&)> call)
{
    const Job job = e->job;
    e.reset();
    {
        const std::lock_guard<std::mutex> guard(lock);
        running = juce::jmax(0, running - 1);
    }
    auto handle = [this, job, call = std::move(call)] { zhandle(job, call); };
    if (!handlers.Zsubmit(handle))
        handle();
}

// The device or host may be asked again once its handler returned (none runs after a stop).
void ZTolmarDeviceInfoPool::zhandle(const Job& job, const std::function<void(const Job&)>& call)
{
    if (!ZisStopping())
    {
        try
        {
            call(job);
        }
        catch (...)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceInfoPool: Exception detected! Skipping message...");
        }
    }
    const std::lock_guard<std::mutex> guard(lock);
    pendingDevices.erase(job.macKey);
    pendingHosts.erase(job.ip);
}

void ZTolmarDeviceInfoPool::Zstart()
{
    handlers.Zstart();
    const std::lock_guard<std::mutex> guard(lock);
    stopping = false;
}

bool ZTolmarDeviceInfoPool::ZisStopping() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return stopping;
}

void ZTolmarDeviceInfoPool::Zstop()
{
    std::unique_ptr<Exchanger> ending;
    {
        const std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        incoming.clear();
        waiting.clear();
        ending.swap(thread);
    }
    if (ending != nullptr)
    {
        ending->signalThreadShouldExit();
        zwake();
        ZThreadStop::ZwaitForExit(*ending, ZNetworkTime::Zget().serverThreadStopMs);
        if (ending->isThreadRunning())
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceInfoPool: a device information handler did not end; left running");
            ZLateThreads::Zkeep(std::move(ending)); // deleted once it has ended
        }
    }
    // The handlers under way end; those not started call nothing.
    handlers.Zstop();
    const std::lock_guard<std::mutex> guard(lock);
    pendingDevices.clear();
    pendingHosts.clear();
    running = 0;
}

int ZTolmarDeviceInfoPool::ZgetThreadCount() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return thread != nullptr ? 1 : 0;
}

int ZTolmarDeviceInfoPool::ZgetPausedHostCount() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return (int) refusedUntilMs.size();
}

int ZTolmarDeviceInfoPool::ZgetPendingCount() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return (int) pendingDevices.size();
}
