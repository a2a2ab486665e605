#pragma once
// The real application in a child process (its own data folder, the display of the tests), for
// journeys that end the process from outside: it reports its script's steps as lines on its
// standard output, is sent signals, and is killed when it outlives its time.
#include <juce_core/juce_core.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zjourney
{
class SessionProcess
{
public:
    SessionProcess() = default;
    ~SessionProcess()
    {
        if (pid > 0 && !ended)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        if (output >= 0)
            ::close(output);
    }
    SessionProcess(const SessionProcess&) = delete;
    SessionProcess& operator=(const SessionProcess&) = delete;

    // Starts the program with these variables added to the environment and these arguments.
    bool start(const juce::String& program, const std::map<juce::String, juce::String>& environment,
               const juce::StringArray& arguments = {})
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        std::vector<std::string> args{program.toStdString()};
        for (const auto& a : arguments)
            args.push_back(a.toStdString());
        // Everything the child needs is built before the fork: it only execs.
        std::vector<std::string> vars;
        for (char** e = environ; *e != nullptr; ++e)
        {
            const std::string entry(*e);
            const auto name = juce::String(entry.substr(0, entry.find('=')));
            if (environment.count(name) == 0)
                vars.push_back(entry);
        }
        for (const auto& [name, value] : environment)
            vars.push_back((name + "=" + value).toStdString());
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& v : vars)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        pid = ::fork();
        if (pid < 0)
            return false;
        if (pid == 0)
        {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        output = fds[0];
        return true;
    }

    // The next line the child writes that starts with the head; empty when none came in time.
    juce::String waitForLine(const juce::String& head, int timeoutMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        for (;;)
        {
            const int newline = pending.indexOfChar('\n');
            if (newline >= 0)
            {
                const juce::String line = pending.substring(0, newline);
                pending = pending.substring(newline + 1);
                if (line.startsWith(head))
                    return line;
                continue;
            }
            const auto now = juce::Time::getMillisecondCounter();
            if (now >= deadline || output < 0)
                return {};
            pollfd p{output, POLLIN, 0};
            if (::poll(&p, 1, (int) (deadline - now)) <= 0)
                continue;
            char buffer[512];
            const auto n = ::read(output, buffer, sizeof(buffer));
            if (n <= 0)
                return {};
            pending += juce::String::fromUTF8(buffer, (int) n);
        }
    }

    void signal(int number) const { ::kill(pid, number); }
    // The child's process ID (a program it execs keeps it).
    pid_t processID() const { return pid; }

    // Waits for the child's end: true when it ended in time; otherwise it is killed.
    bool waitForExit(int timeoutMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (!ended)
        {
            if (::waitpid(pid, &status, WNOHANG) == pid)
                ended = true;
            else if (juce::Time::getMillisecondCounter() >= deadline)
                break;
            else
                juce::Thread::sleep(5);
        }
        if (!ended)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ended = true;
            return false;
        }
        return true;
    }

    bool exitedNormally() const { return ended && WIFEXITED(status); }
    int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    juce::String howItEnded() const
    {
        if (WIFEXITED(status))
            return "exit code " + juce::String(WEXITSTATUS(status));
        if (WIFSIGNALED(status))
            return "signal " + juce::String(WTERMSIG(status));
        return "still running";
    }

private:
    pid_t pid = -1;
    int output = -1;
    int status = 0;
    bool ended = false;
    juce::String pending;
};
} // namespace zjourney
