/*
 * Finds out whether devices respond by running many non-blocking TCP connects on one thread around
 * a single poll call. Zstart queues a probe and writes to a pipe to wake the thread, which opens a
 * socket, sends the request, waits for the first reply byte and then calls the probe's done with
 * an outcome. The queue, the counters and the id sets are shared under the mutex, while the list
 * of running probes belongs to the thread. Sockets are opened and dones are called with the mutex
 * free, so a done may itself start or cancel probes.
 */
#include "network/transport/ZContactProbe.h"

#include "core/ZOpenFiles.h"
#include "network/transport/ZNetworkSeams.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_set>

namespace
{
bool zsetNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}
} // namespace

// If pipe fails, both ends stay -1 and zrun polls at intervals of at most 20 ms instead. The
// thread starts last, once the ends it reads are set.
ZContactProbe::ZContactProbe()
{
    int ends[2];
    if (pipe(ends) == 0)
    {
        wakeRead = ends[0];
        wakeWrite = ends[1];
        zsetNonBlocking(wakeRead);
        zsetNonBlocking(wakeWrite);
    }
    thread = std::thread(
        [this]
        {
            juce::Thread::setCurrentThreadName("Contact_Probe");
            zrun();
        });
}

// Wakes the thread out of poll and joins it before touching running, which no lock guards. The
// join waits for a done in progress, so the object must not be destroyed from inside a done.
ZContactProbe::~ZContactProbe()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        exiting = true;
    }
    if (wakeWrite >= 0)
        (void) !write(wakeWrite, "x", 1);
    changed.notify_all();
    thread.join();
    for (auto& probe : running)
        if (probe.fd >= 0)
            close(probe.fd);
    if (wakeRead >= 0)
        close(wakeRead);
    if (wakeWrite >= 0)
        close(wakeWrite);
}

// The probe is queued before the id is returned, so done may run before the caller has stored the
// id. A negative wait counts as 0, which still gives an opened probe one poll.
juce::uint64 ZContactProbe::Zstart(ZTarget target, int waitMs, ZDone done)
{
    Probe probe;
    probe.target = std::move(target);
    probe.waitMs = std::max(0, waitMs);
    probe.done = std::move(done);
    juce::uint64 id = 0;
    {
        const std::lock_guard<std::mutex> guard(lock);
        id = probe.id = nextId++;
        waiting.push_back(std::move(probe));
    }
    if (wakeWrite >= 0)
        (void) !write(wakeWrite, "x", 1);
    changed.notify_all();
    return id;
}

// A waiting probe is dropped here and never gets a socket. Otherwise the id is only noted and the
// thread closes the socket on a later pass, which can be about a second away because poll is not
// woken.
void ZContactProbe::Zcancel(juce::uint64 id)
{
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = std::find_if(waiting.begin(), waiting.end(), [id](const Probe& p) { return p.id == id; });
    if (found != waiting.end())
        waiting.erase(found);
    else
        cancelled.insert(id);
    connected.erase(id);
}

bool ZContactProbe::ZisConnected(juce::uint64 id) const
{
    const std::lock_guard<std::mutex> guard(lock);
    return connected.count(id) != 0;
}

// Sums the probes queued, being opened and being polled. A probe leaves the count before its done
// runs, so 0 does not mean that every done has finished.
int ZContactProbe::ZgetNumInFlight() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return (int) (waiting.size() + opening + runningCount);
}

// The open count comes from the caller and includes sockets opened earlier in the same batch. On
// false no descriptor is left behind and fd is -1.
bool ZContactProbe::zopen(Probe& probe, int open)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons((uint16_t) probe.target.port);
    if (!ZNetworkEnvironment::ZmayConnect(probe.target.address) ||
        inet_pton(AF_INET, probe.target.address.toRawUTF8(), &to.sin_addr) != 1 ||
        !ZOpenFiles::ZmayOpenAtOnce(1, probe.target.who, ZOpenFiles::ZKeep::Zquarter, open))
        return false;
    probe.fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe.fd < 0)
        return false;
    // A non-blocking connect normally reports EINPROGRESS; poll tells later whether it succeeded.
    if (!zsetNonBlocking(probe.fd) ||
        (connect(probe.fd, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) != 0 && errno != EINPROGRESS))
    {
        close(probe.fd);
        probe.fd = -1;
        return false;
    }
    return true;
}

void ZContactProbe::zrun()
{
    std::vector<std::pair<Probe, ZOutcome>> ended;
    std::vector<Probe> starting;
    std::vector<pollfd> polled;
    for (;;)
    {
        // Probes are opened without the lock (the open-file check walks the process's
        // descriptors); the refused ones leave room for more at once.
        for (bool more = true; more;)
        {
            {
                std::unique_lock<std::mutex> guard(lock);
                if (exiting)
                    return;
                // Ended probes' dones run without the lock; cancelled ones not at all.
                for (auto it = running.begin(); it != running.end();)
                    if (cancelled.erase(it->id) > 0)
                    {
                        connected.erase(it->id);
                        close(it->fd);
                        it = running.erase(it);
                    }
                    else
                        ++it;
                cancelled.clear();
                const juce::uint32 now = juce::Time::getMillisecondCounter();
                // With 250 running and 10 waiting, 6 move to starting and 4 stay queued.
                while (!waiting.empty() && (int) (running.size() + starting.size()) < C_maxInFlight)
                {
                    Probe probe = std::move(waiting.front());
                    waiting.erase(waiting.begin());
                    // The wait begins when the probe leaves the queue, so time spent behind a full
                    // set of probes does not use it up.
                    probe.deadline = now + (juce::uint32) probe.waitMs;
                    starting.push_back(std::move(probe));
                }
                opening = starting.size();
                runningCount = running.size();
                // A burst's room goes with it.
                if (waiting.empty() && waiting.capacity() > 16)
                    waiting = {};
            }
            more = false;
            if (starting.empty())
                break;
            // Counted once a batch, with the batch's own sockets added as they open. A probe's
            // socket is open once it starts, so nothing is remembered as a grant: the probes of a
            // flood that ended within the second do not hold the table full.
            const int open = ZOpenFiles::ZcountOpen();
            int opened = 0;
            for (auto& probe : starting)
                if (zopen(probe, open + opened))
                {
                    ++opened;
                    running.push_back(std::move(probe));
                }
                else
                {
                    ended.emplace_back(std::move(probe), ZOutcome::Zrefused);
                    more = true;
                }
            starting.clear();
            const std::lock_guard<std::mutex> guard(lock);
            opening = 0;
            runningCount = running.size();
            // A cancel can come while the sockets are being opened: a refused probe cancelled then
            // is dropped here, and an opened one is found by the sweep over running on a later
            // pass.
            for (auto it = ended.begin(); it != ended.end();)
                it = cancelled.erase(it->first.id) > 0 ? ended.erase(it) : std::next(it);
        }
        for (auto& [probe, outcome] : ended)
            if (probe.done)
                probe.done(probe.id, outcome);
        ended.clear();

        polled.clear();
        polled.push_back({wakeRead, POLLIN, 0});
        const juce::uint32 now = juce::Time::getMillisecondCounter();
        // Sleeps until the nearest deadline but at most 1000 ms: with deadlines 300 and 800 ms
        // away, poll waits 300.
        int timeout = 1000;
        for (auto& probe : running)
        {
            // POLLOUT reports both the finished connect and room for more of the request; once all
            // of it is sent, a reply is awaited.
            const bool sending = probe.sent < probe.target.request.getSize();
            polled.push_back({probe.fd, (short) (sending ? POLLOUT : POLLIN), 0});
            timeout = std::min(timeout, (int) std::max<juce::int64>(0, (juce::int64) probe.deadline - now));
        }
        if (wakeRead < 0 && timeout > 20)
            timeout = 20;
        poll(polled.data(), (nfds_t) polled.size(), timeout);
        if (polled[0].revents != 0)
        {
            char drained[64];
            // Empties the pipe, or poll would keep returning at once; the loop ends because the
            // read end does not block.
            while (read(wakeRead, drained, sizeof(drained)) > 0)
            {
            }
        }
        const juce::uint32 after = juce::Time::getMillisecondCounter();
        std::vector<Probe> still;
        for (size_t i = 0; i < running.size(); ++i)
        {
            Probe& probe = running[i];
            // Entry 0 is the pipe, so probe i has entry i + 1; running must not change between the
            // filling of polled and this loop.
            const short events = polled[i + 1].revents;
            std::optional<ZOutcome> outcome;
            if (events & (POLLERR | POLLHUP | POLLNVAL))
            {
                // Closed or refused; a reply byte still waiting counts as an answer.
                char byte;
                outcome = recv(probe.fd, &byte, 1, MSG_DONTWAIT) > 0 ? ZOutcome::Zanswered : ZOutcome::Zrefused;
            }
            else if (events & POLLOUT)
            {
                // Connected: said before the request goes, so it is known once the target has it.
                if (probe.sent == 0)
                {
                    const std::lock_guard<std::mutex> guard(lock);
                    if (cancelled.count(probe.id) == 0)
                        connected.insert(probe.id);
                }
                const auto* bytes = static_cast<const char*>(probe.target.request.getData());
                const ssize_t n = send(probe.fd, bytes + probe.sent, probe.target.request.getSize() - probe.sent,
                                       MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0)
                    probe.sent += (size_t) n;
                else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                    outcome = ZOutcome::Zrefused;
            }
            else if (events & POLLIN)
            {
                char byte;
                const ssize_t n = recv(probe.fd, &byte, 1, MSG_DONTWAIT);
                if (n > 0)
                    outcome = ZOutcome::Zanswered;
                else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                    outcome = ZOutcome::Zrefused;
            }
            // An outcome found in this pass wins over the deadline. The signed difference stays
            // right when the 32-bit counter wraps: deadline 5 and after 4294967290 give -11, not
            // yet due.
            if (!outcome && (juce::int32) (after - probe.deadline) >= 0)
                outcome = ZOutcome::ZranOut;
            if (outcome)
            {
                close(probe.fd);
                probe.fd = -1;
                ended.emplace_back(std::move(probe), *outcome);
            }
            else
                still.push_back(std::move(probe));
        }
        running = std::move(still);
        {
            const std::lock_guard<std::mutex> guard(lock);
            runningCount = running.size();
            for (auto it = ended.begin(); it != ended.end();)
            {
                connected.erase(it->first.id);
                it = cancelled.erase(it->first.id) > 0 ? ended.erase(it) : std::next(it);
            }
        }
        for (auto& [probe, outcome] : ended)
            if (probe.done)
                probe.done(probe.id, outcome);
        ended.clear();
        if (running.empty() && polled.capacity() > 16)
        {
            ended = {};
            starting = {};
            polled = {};
        }
    }
}
