// Serial streams on a pseudo-terminal: 1 MiB each way at once through the port's streams, against
// the bare pair moving the same bytes with plain reads and writes (goal: within 4x); and the CPU
// time of an idle port's two threads against a thread blocked in select (goal: within 2x).
#include "ZBenchGoal.h"

#include "network/serial/ZSerialPortStreams.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sys/select.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace
{
constexpr size_t C_bytes = 1 << 20;

struct Pty
{
    Pty()
    {
        char name[256] = {};
        ::openpty(&master, &slave, name, nullptr, nullptr);
        path = name;
        termios raw{};
        ::tcgetattr(slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave, TCSANOW, &raw);
    }
    ~Pty()
    {
        if (slave >= 0)
            ::close(slave);
        ::close(master);
    }
    int master = -1;
    int slave = -1;
    juce::String path;
};

void writeAll(int fd, const unsigned char* data, size_t size)
{
    while (size > 0)
    {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
        const ssize_t n = ::write(fd, data, size);
        if (n > 0)
        {
            data += n;
            size -= (size_t) n;
        }
    }
}

void readAll(int fd, size_t size)
{
    unsigned char buffer[4096];
    while (size > 0)
    {
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 100);
        const ssize_t n = ::read(fd, buffer, std::min(sizeof(buffer), size));
        if (n > 0)
            size -= (size_t) n;
    }
}

// Both directions at once over the bare pair.
double bareSeconds(const std::vector<unsigned char>& data)
{
    Pty pty;
    ::fcntl(pty.slave, F_SETFL, O_NONBLOCK);
    ::fcntl(pty.master, F_SETFL, O_NONBLOCK);
    const double start = ZwallSeconds();
    std::thread a([&] { writeAll(pty.slave, data.data(), data.size()); });
    std::thread b([&] { writeAll(pty.master, data.data(), data.size()); });
    std::thread c([&] { readAll(pty.slave, data.size()); });
    readAll(pty.master, data.size());
    a.join();
    b.join();
    c.join();
    return ZwallSeconds() - start;
}

// Both directions at once through the port's streams; the caller polls the input stream.
double streamSeconds(const std::vector<unsigned char>& data)
{
    Pty pty;
    ::close(pty.slave);
    pty.slave = -1;
    ::fcntl(pty.master, F_SETFL, O_NONBLOCK);
    ZSerialPortConfig config;
    ZSerialPort port(pty.path, config);
    ZSerialPortOutputStream output(&port);
    ZSerialPortInputStream input(&port);
    const double start = ZwallSeconds();
    output.write(data.data(), data.size());
    std::thread device(
        [&]
        {
            std::thread send([&] { writeAll(pty.master, data.data(), data.size()); });
            readAll(pty.master, data.size());
            send.join();
        });
    std::vector<unsigned char> buffer(65536);
    size_t got = 0;
    while (got < data.size())
    {
        const int n = input.read(buffer.data(), (int) buffer.size());
        if (n == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        got += (size_t) n;
    }
    device.join();
    return ZwallSeconds() - start;
}

// CPU nanoseconds so far of this process's threads with the given name.
double threadCpuNanos(const std::string& name)
{
    double total = 0;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
    {
        if (task.getChildFile("comm").loadFileAsString().trim().toStdString() != name)
            continue;
        std::ifstream stat(task.getChildFile("schedstat").getFullPathName().toStdString());
        double running = 0;
        stat >> running;
        total += running;
    }
    return total;
}
} // namespace

static void BM_SerialStreamsMoveOneMebibyteEachWay(benchmark::State& state)
{
    std::vector<unsigned char> data(C_bytes);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (unsigned char) (i * 131 + i / 977);
    std::vector<double> streams, bare;
    for (auto _ : state)
    {
        bare.push_back(bareSeconds(data));
        streams.push_back(streamSeconds(data));
    }
    state.counters["streams_ms"] = Zmedian(streams) * 1000.0;
    state.counters["bare_ms"] = Zmedian(bare) * 1000.0;
    ZgoalAtMost(state, "streams_over_bare", ZmedianRatio(streams, bare), 4.0);
}
BENCHMARK(BM_SerialStreamsMoveOneMebibyteEachWay)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_SerialIdlePortCPU(benchmark::State& state)
{
    constexpr double seconds = 1.0;
    std::vector<double> portNanos, selectNanos;
    for (auto _ : state)
    {
        Pty pty;
        ::close(pty.slave);
        pty.slave = -1;
        ZSerialPort port(pty.path, ZSerialPortConfig());
        ZSerialPortOutputStream output(&port);
        ZSerialPortInputStream input(&port);
        int wake[2];
        if (::pipe(wake) != 0)
            state.SkipWithError("no pipe");
        std::thread blocked(
            [&]
            {
                pthread_setname_np(pthread_self(), "BenchSelect");
                fd_set read;
                FD_ZERO(&read);
                FD_SET(wake[0], &read);
                ::select(wake[0] + 1, &read, nullptr, nullptr, nullptr);
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const double port0 = threadCpuNanos("SerialInThread") + threadCpuNanos("SerialOutThread");
        const double select0 = threadCpuNanos("BenchSelect");
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        // Per thread: the port has two.
        portNanos.push_back((threadCpuNanos("SerialInThread") + threadCpuNanos("SerialOutThread") - port0) / 2.0);
        selectNanos.push_back(threadCpuNanos("BenchSelect") - select0);
        (void) !::write(wake[1], "x", 1);
        blocked.join();
        ::close(wake[0]);
        ::close(wake[1]);
    }
    // A microsecond of slack on both sides: an idle thread's CPU time can be zero.
    const double port = Zmedian(portNanos), floor = Zmedian(selectNanos);
    state.counters["port_thread_ns_per_s"] = port / seconds;
    state.counters["select_thread_ns_per_s"] = floor / seconds;
    ZgoalAtMost(state, "idle_port_over_select", (port + 1000.0) / (floor + 1000.0), 2.0);
}
BENCHMARK(BM_SerialIdlePortCPU)->Unit(benchmark::kMillisecond)->Iterations(3);
