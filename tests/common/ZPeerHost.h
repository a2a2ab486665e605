#pragma once
// Starts the peer host (test_peer_host): Tolmar and Varnello devices, and lying hosts, played
// in a process of their own, as on a site. Each line sent is answered with one line ("ok ..." or "error ...")
// within a bounded wait. The host ends when this side's pipe closes, so a test that dies
// leaves nothing running.
#include <juce_core/juce_core.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

class ZPeerHost
{
public:
    explicit ZPeerHost(const juce::String& program = Z_PEER_HOST)
    {
        int toHost[2], fromHost[2];
        if (::pipe2(toHost, O_CLOEXEC) != 0)
            return;
        if (::pipe2(fromHost, O_CLOEXEC) != 0)
        {
            ::close(toHost[0]);
            ::close(toHost[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, toHost[0], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, fromHost[1], STDOUT_FILENO);
        const std::string path = program.toStdString();
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        if (::posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ) != 0)
            child = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(toHost[0]);
        ::close(fromHost[1]);
        input = toHost[1];
        output = fromHost[0];
        // A host gone must not end this process by SIGPIPE.
        ::signal(SIGPIPE, SIG_IGN);
    }

    ~ZPeerHost()
    {
        if (child > 0 && input >= 0)
            Zsend("quit", 3000);
        if (input >= 0)
            ::close(input);
        if (child > 0)
        {
            // The host ends on quit or on its stdin closing; killed if it has not within 5 s.
            int status = 0;
            const auto until = juce::Time::getMillisecondCounter() + 5000;
            while (::waitpid(child, &status, WNOHANG) == 0)
            {
                if (juce::Time::getMillisecondCounter() > until)
                {
                    ::kill(child, SIGKILL);
                    ::waitpid(child, &status, 0);
                    break;
                }
                juce::Thread::sleep(5);
            }
        }
        if (output >= 0)
            ::close(output);
    }

    ZPeerHost(const ZPeerHost&) = delete;
    ZPeerHost& operator=(const ZPeerHost&) = delete;

    bool ZisRunning() const { return child > 0 && input >= 0 && output >= 0; }

    // Sends one line and returns the host's answer, or "error ..." when none came in time.
    juce::String Zsend(const juce::String& line, int timeoutMs = 10000)
    {
        if (!ZisRunning())
            return "error no peer host";
        const std::string text = (line + "\n").toStdString();
        size_t sent = 0;
        while (sent < text.size())
        {
            const auto n = ::write(input, text.data() + sent, text.size() - sent);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return "error the peer host is gone";
            sent += (size_t) n;
        }
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        for (;;)
        {
            const auto end = pending.find('\n');
            if (end != std::string::npos)
            {
                const auto answer = pending.substr(0, end);
                pending.erase(0, end + 1);
                return juce::String(answer).trim();
            }
            const auto now = juce::Time::getMillisecondCounter();
            if (now >= until)
                return "error no answer to: " + line;
            pollfd fd{output, POLLIN, 0};
            const int ready = ::poll(&fd, 1, (int) (until - now));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                continue;
            char buffer[512];
            const auto n = ::read(output, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return "error the peer host is gone";
            pending.append(buffer, (size_t) n);
        }
    }

    // The number after "ok" in the answer to the line, or -1 on an error.
    juce::int64 Zask(const juce::String& line, int timeoutMs = 10000)
    {
        const auto reply = Zsend(line, timeoutMs);
        if (!reply.startsWith("ok"))
        {
            lastError = reply;
            return -1;
        }
        return reply.fromFirstOccurrenceOf(" ", false, false).getLargeIntValue();
    }

    juce::String lastError;

private:
    pid_t child = -1;
    int input = -1, output = -1;
    std::string pending;
};
