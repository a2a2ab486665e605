// A link between two network namespaces for measurements: reads each IP packet from a TUN device
// in one namespace and writes it to the TUN device in the other after a delay (each way, uniform
// within delay ± jitter), dropping the given percentage of packets. Runs until SIGTERM or SIGINT,
// then prints what it forwarded and dropped.
//   zlinkemu <netnsA> <tunA> <netnsB> <tunB> <lossPercent> <delayMs> <jitterMs> [seed]
// The TUN devices are persistent ones made beforehand (ip tuntap add ... mode tun), as
// scripts/linkemu.sh does.
#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace
{
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

using Clock = std::chrono::steady_clock;

struct Held
{
    Clock::time_point due;
    unsigned long long order; // keeps packets due at the same moment in arrival order
    int to;
    std::vector<unsigned char> bytes;
};

struct LaterFirst
{
    bool operator()(const Held& a, const Held& b) const
    {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};

// Opens the persistent TUN device of the name inside the named network namespace, or -1.
int openTun(const char* netns, const char* name)
{
    const std::string path = std::string("/var/run/netns/") + netns;
    const int ns = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (ns < 0 || ::setns(ns, CLONE_NEWNET) != 0)
    {
        std::fprintf(stderr, "zlinkemu: cannot enter %s: %s\n", path.c_str(), std::strerror(errno));
        return -1;
    }
    ::close(ns);
    const int fd = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    ifreq request{};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    if (::ioctl(fd, TUNSETIFF, &request) != 0)
    {
        std::fprintf(stderr, "zlinkemu: cannot attach %s in %s: %s\n", name, netns, std::strerror(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Direction
{
    unsigned long long forwarded = 0, dropped = 0, overflowed = 0;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 8 || argc > 9)
    {
        std::fprintf(stderr, "usage: %s <netnsA> <tunA> <netnsB> <tunB> <lossPercent> <delayMs> <jitterMs> [seed]\n",
                     argv[0]);
        return 2;
    }
    const double loss = std::atof(argv[5]);
    const double delayMs = std::atof(argv[6]), jitterMs = std::atof(argv[7]);
    if (loss < 0 || loss > 100 || delayMs < 0 || jitterMs < 0 || jitterMs > delayMs)
    {
        std::fprintf(stderr, "zlinkemu: loss must be 0..100 and 0 <= jitter <= delay\n");
        return 2;
    }
    std::mt19937_64 random(argc == 9 ? std::strtoull(argv[8], nullptr, 10) : std::random_device{}());
    std::uniform_real_distribution<double> percent(0.0, 100.0), spread(-jitterMs, jitterMs);

    const int fds[2] = {openTun(argv[1], argv[2]), openTun(argv[3], argv[4])};
    if (fds[0] < 0 || fds[1] < 0)
        return 1;

    struct sigaction action{};
    action.sa_handler = onSignal;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);

    // A bound on what is held, so a flood cannot grow the emulator without end.
    constexpr size_t C_maxHeld = 65536;
    std::priority_queue<Held, std::vector<Held>, LaterFirst> held;
    Direction directions[2];
    unsigned long long order = 0;
    std::vector<unsigned char> buffer(65536);

    while (!g_stop)
    {
        const auto now = Clock::now();
        while (!held.empty() && held.top().due <= now)
        {
            const auto& packet = held.top();
            // A full device queue loses the packet, as a busy link would.
            [[maybe_unused]] const auto n = ::write(fds[packet.to], packet.bytes.data(), packet.bytes.size());
            held.pop();
        }
        int timeout = -1;
        if (!held.empty())
        {
            const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(held.top().due - Clock::now());
            timeout = wait.count() <= 0 ? 0 : (int) ((wait.count() + 999) / 1000);
        }
        pollfd ready[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
        if (::poll(ready, 2, timeout) < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int from = 0; from < 2; ++from)
        {
            if ((ready[from].revents & POLLIN) == 0)
                continue;
            // Everything waiting on the device, so one busy side cannot starve the other.
            for (int read = 0; read < 256; ++read)
            {
                const auto n = ::read(fds[from], buffer.data(), buffer.size());
                if (n <= 0)
                    break;
                auto& direction = directions[from];
                if (percent(random) < loss)
                {
                    ++direction.dropped;
                    continue;
                }
                if (held.size() >= C_maxHeld)
                {
                    ++direction.overflowed;
                    continue;
                }
                const double ms = delayMs + (jitterMs > 0 ? spread(random) : 0.0);
                const auto due = Clock::now() + std::chrono::microseconds((long long) (ms * 1000.0));
                held.push(Held{due, order++, 1 - from, std::vector<unsigned char>(buffer.begin(), buffer.begin() + n)});
                ++direction.forwarded;
            }
        }
    }
    for (int from = 0; from < 2; ++from)
        std::fprintf(stderr, "zlinkemu: %s -> %s forwarded %llu dropped %llu overflowed %llu\n",
                     from == 0 ? argv[1] : argv[3], from == 0 ? argv[3] : argv[1], directions[from].forwarded,
                     directions[from].dropped, directions[from].overflowed);
    ::close(fds[0]);
    ::close(fds[1]);
    return 0;
}
