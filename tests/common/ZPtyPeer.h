#pragma once
// A device on the far end of a pseudo-terminal: the host opens path() as its serial port; the
// peer follows a script of "wait until the host has sent these bytes, then send these pieces
// (each after a real-time gap)", and records everything the host sent. Its thread wakes on stop.
#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

class ZPtyPeer
{
public:
    struct Step
    {
        std::string expect;              // waited for in what the host sent; empty: at once
        std::vector<std::string> pieces; // sent in turn; none: the peer stays silent
        int gapMs = 0;                   // real-time pause before each piece
    };

    ZPtyPeer()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        const char* name = ptsname(master);
        if (name == nullptr)
            return;
        slavePath = name;
        // Held open so the line stays up while the host re-opens it; raw, so nothing echoes.
        holder = open(name, O_RDWR | O_NOCTTY);
        termios settings{};
        if (holder >= 0 && tcgetattr(holder, &settings) == 0)
        {
            cfmakeraw(&settings);
            tcsetattr(holder, TCSANOW, &settings);
        }
        if (pipe(wake) != 0)
            wake[0] = wake[1] = -1;
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }

    ~ZPtyPeer()
    {
        Zstop();
        for (int fd : {master, holder, wake[0], wake[1]})
            if (fd >= 0)
                close(fd);
    }

    bool ZisReady() const { return master >= 0 && holder >= 0 && wake[0] >= 0 && slavePath.isNotEmpty(); }
    juce::String path() const { return slavePath; }

    // Starts the script (once).
    void Zstart(std::vector<Step> script)
    {
        steps = std::move(script);
        worker = std::thread([this] { zrun(); });
    }

    void Zstop()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        if (wake[1] >= 0)
        {
            const char byte = 1;
            [[maybe_unused]] auto written = write(wake[1], &byte, 1);
        }
        if (worker.joinable())
            worker.join();
    }

    // Everything the host sent so far.
    std::string Zreceived() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return received;
    }

    // Waits (real time) until the host has sent at least count bytes; true when it has.
    bool ZwaitForReceived(size_t count, int timeoutMs)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                [this, count] { return received.size() >= count; });
    }

    // Waits (real time) until the script has run to its end.
    bool ZwaitForScriptEnd(int timeoutMs)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return scriptEnded; });
    }

    // Descriptors of this process open on the terminal besides the peer's own: the host's port.
    int ZcountHostOpens() const
    {
        int count = 0;
        for (const auto& entry : juce::File("/proc/self/fd").findChildFiles(juce::File::findFiles, false))
        {
            char target[256] = {};
            const ssize_t n = readlink(entry.getFullPathName().toRawUTF8(), target, sizeof(target) - 1);
            if (n > 0 && slavePath == juce::String(target, (size_t) n))
                ++count;
        }
        return count - 1;
    }

private:
    // Sleeps, waking at once on stop; false when stopping.
    bool zsleep(int ms)
    {
        pollfd p{wake[0], POLLIN, 0};
        poll(&p, 1, ms);
        std::lock_guard<std::mutex> guard(lock);
        return !stopping;
    }

    void zreadHost()
    {
        char bytes[4096];
        for (;;)
        {
            const ssize_t n = read(master, bytes, sizeof(bytes));
            if (n <= 0)
                return;
            std::lock_guard<std::mutex> guard(lock);
            received.append(bytes, (size_t) n);
            changed.notify_all();
        }
    }

    void zsend(const std::string& piece)
    {
        size_t done = 0;
        while (done < piece.size())
        {
            const ssize_t n = write(master, piece.data() + done, piece.size() - done);
            if (n > 0)
                done += (size_t) n;
            else if (!zsleep(1))
                return;
        }
    }

    void zrun()
    {
        size_t step = 0;
        size_t searchFrom = 0;
        for (;;)
        {
            {
                std::lock_guard<std::mutex> guard(lock);
                if (stopping)
                    return;
            }
            zreadHost();
            if (step < steps.size())
            {
                const Step& s = steps[step];
                size_t at = 0;
                {
                    std::lock_guard<std::mutex> guard(lock);
                    at = s.expect.empty() ? searchFrom : received.find(s.expect, searchFrom);
                    if (at != std::string::npos)
                        searchFrom = at + s.expect.size();
                }
                if (at != std::string::npos)
                {
                    for (const auto& piece : s.pieces)
                    {
                        if (s.gapMs > 0 && !zsleep(s.gapMs))
                            return;
                        zsend(piece);
                    }
                    ++step;
                    if (step == steps.size())
                    {
                        std::lock_guard<std::mutex> guard(lock);
                        scriptEnded = true;
                        changed.notify_all();
                    }
                    continue;
                }
            }
            pollfd fds[2] = {{master, POLLIN, 0}, {wake[0], POLLIN, 0}};
            if (poll(fds, 2, 5) > 0 && (fds[0].revents & (POLLHUP | POLLERR)) != 0)
                zsleep(2);
        }
    }

    int master = -1;
    int holder = -1;
    int wake[2] = {-1, -1};
    juce::String slavePath;
    std::vector<Step> steps;
    std::thread worker;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::string received;
    bool stopping = false;
    bool scriptEnded = false;
};
