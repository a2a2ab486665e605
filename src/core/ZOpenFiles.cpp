/*
 * Decides whether a device connection may start by comparing the process's open descriptors with
 * its soft limit. The descriptors are counted first; admit then takes grantLock, adds the grants
 * of the last second and the descriptors asked for, and passes if the reserve still fits.
 * grantLock guards the grants, the logged names and the refused devices, while limitLock guards
 * the limit's text. A refusal does not enter the device in refusedDevices: that takes a separate
 * call to ZnoteDeviceRefused.
 */
#include "core/ZOpenFiles.h"

#include "core/ZLogger.h"

#include <dirent.h>
#include <sys/resource.h>

#include <atomic>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <set>

namespace ZOpenFiles
{
namespace
{
// A granted connection has opened its files by then (they are counted twice meanwhile).
constexpr juce::int64 C_grantMemoryMs = 1000;

std::mutex limitLock;
juce::String limitText;
std::atomic<bool> limitLogged{false};

std::mutex grantLock;
std::deque<std::pair<juce::int64, int>> grants; // when, how many
std::set<juce::String> told; // whose refusals were logged
std::map<juce::String, std::set<juce::uint64>> refusedDevices; // by family (under the grant lock)

int clampToInt(rlim_t value)
{
    // Cast directly, an unlimited value would become -1 and admit would refuse everything; the
    // largest int stands for it instead.
    return value == RLIM_INFINITY || value > (rlim_t) std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                                     : (int) value;
}
} // namespace

void ZraiseSoftLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t before = limit.rlim_cur;
    if (limit.rlim_cur < limit.rlim_max)
    {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        // An unbounded hard limit is above what the kernel takes: settle for a large one.
        if (::setrlimit(RLIMIT_NOFILE, &raised) != 0)
        {
            // With a hard limit of RLIM_INFINITY this asks for 65536; a soft limit already at
            // 100000 stays there, so the fallback never lowers it.
            raised.rlim_cur = std::max(before, std::min(limit.rlim_max, (rlim_t) 65536));
            ::setrlimit(RLIMIT_NOFILE, &raised);
        }
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    const std::lock_guard<std::mutex> g(limitLock);
    limitText = limit.rlim_cur > before
                    ? "Open-file limit raised from " + juce::String(clampToInt(before)) + " to " +
                          juce::String(clampToInt(limit.rlim_cur))
                    : "Open-file limit: " + juce::String(clampToInt(limit.rlim_cur)) + " (the hard limit)";
    limitLogged = false;
}

juce::String ZdescribeLimit()
{
    const std::lock_guard<std::mutex> g(limitLock);
    return limitText;
}

void ZlogLimit()
{
    // The text is empty until ZraiseSoftLimit has run; testing it first keeps an early call from
    // using up the one log line.
    const juce::String text = ZdescribeLimit();
    if (text.isNotEmpty() && !limitLogged.exchange(true))
        ZLogger::Zlog(ZLOG_ERROR, text);
}

int ZgetSoftLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::numeric_limits<int>::max();
    return clampToInt(limit.rlim_cur);
}

int ZcountOpen()
{
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr)
        return 0;
    int count = 0;
    while (const dirent* entry = ::readdir(folder))
        if (entry->d_name[0] != '.')
            ++count;
    ::closedir(folder);
    return count - 1; // the folder's own descriptor
}

int ZgetReserve(int softLimit)
{
    // A limit of 1024 gives 128; 256 gives 32, raised to 64; 65536 gives 8192, cut to 512.
    return juce::jlimit(64, 512, softLimit / 8);
}

bool ZmayOpenDeviceConnection(int descriptors, const char* who, ZKeep keep)
{
    return ZmayOpenDeviceConnection(descriptors, who, keep, ZcountOpen()); // walked without the lock
}

namespace
{
bool admit(int descriptors, const char* who, ZKeep keep, int open, bool remember)
{
    const int limit = ZgetSoftLimit();
    const int reserve = ZgetReserve(limit) / (keep == ZKeep::Zquarter ? 4 : 1);
    const std::lock_guard<std::mutex> g(grantLock);
    const juce::int64 now = juce::Time::currentTimeMillis();
    while (!grants.empty() && grants.front().first + C_grantMemoryMs <= now)
        grants.pop_front();
    int granted = 0;
    for (const auto& grant : grants)
        granted += grant.second;
    // With a limit of 1024, a reserve of 128, 880 open and 10 granted, a request for 6 comes to
    // exactly 1024 and passes; 7 is refused. The sum is 64-bit because the limit can be the
    // largest int.
    if ((juce::int64) open + granted + descriptors + reserve <= (juce::int64) limit)
    {
        // Until the connection opens its files the count does not show them; without this entry,
        // requests in quick succession would all be given the same free room.
        if (remember)
            grants.emplace_back(now, descriptors);
        return true;
    }
    // A table around the line refuses and grants by turns: said once.
    if (told.insert(juce::String(who)).second)
    {
        // grantLock is still held here and is not recursive, so logging must not lead back into a
        // function that takes it.
        ZLogger::Zlog(ZLOG_ERROR, "Open files: " + juce::String(open) + " of " + juce::String(limit) +
                                      " in use; new " + juce::String(who) + " device connections are refused, keeping " +
                                      juce::String(reserve) + " for saves, the device cache and the other device families");
    }
    return false;
}
} // namespace

bool ZmayOpenDeviceConnection(int descriptors, const char* who, ZKeep keep, int open)
{
    return admit(descriptors, who, keep, open, true);
}

bool ZmayOpenAtOnce(int descriptors, const char* who, ZKeep keep, int open)
{
    return admit(descriptors, who, keep, open, false);
}

bool ZleavesReserve(int descriptors, const char* who)
{
    return ZmayOpenAtOnce(descriptors, who, ZKeep::Zall, ZcountOpen()); // walked without the lock
}

void ZnoteDeviceRefused(const char* who, juce::uint64 device)
{
    const std::lock_guard<std::mutex> g(grantLock);
    refusedDevices[juce::String(who)].insert(device);
}

void ZnoteDeviceReached(const char* who, juce::uint64 device)
{
    const std::lock_guard<std::mutex> g(grantLock);
    const auto found = refusedDevices.find(juce::String(who));
    if (found != refusedDevices.end())
        found->second.erase(device);
}

void ZforgetRefusedDevices(const char* who)
{
    const std::lock_guard<std::mutex> g(grantLock);
    refusedDevices.erase(juce::String(who));
}

int ZcountRefusedDevices()
{
    const std::lock_guard<std::mutex> g(grantLock);
    size_t count = 0;
    // Devices are told apart only within a family: the same number under two families counts as
    // two.
    for (const auto& family : refusedDevices)
        count += family.second.size();
    return (int) count;
}

void ZresetGrants()
{
    const std::lock_guard<std::mutex> g(grantLock);
    // refusedDevices is left alone; ZforgetRefusedDevices clears it one family at a time.
    grants.clear();
    told.clear();
}
} // namespace ZOpenFiles
