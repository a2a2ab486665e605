/*
 * Holds the replaceable wait times, limits and network environment, and the per-thread short wait
 * that caps a device's first exchanges. Times and limits are read through atomic pointers without
 * a lock, and a replacement is stored for good before the pointer moves to it. The short wait
 * lives in thread-local variables that ZShortWait scopes save and put back, so it affects requests
 * made on the same thread only. The environment is guarded by a lock of its own, and its answers
 * depend on whether a test environment is set.
 */
#include "network/transport/ZNetworkSeams.h"

namespace
{
const ZNetworkTimes productTimes;
const ZNetworkLimits productLimits;
// Replaced values stay alive for the program's life: threads may still read an old set.
juce::CriticalSection replacedLock;
// The vector holds pointers, so its growth does not move the sets that readers refer to.
std::vector<std::unique_ptr<ZNetworkTimes>>& replacedTimes()
{
    static std::vector<std::unique_ptr<ZNetworkTimes>> all;
    return all;
}
std::vector<std::unique_ptr<ZNetworkLimits>>& replacedLimits()
{
    static std::vector<std::unique_ptr<ZNetworkLimits>> all;
    return all;
}

// The short wait of this thread's requests (-1: none) and whether a wait ran out at it.
thread_local int t_shortWaitMs = -1;
thread_local bool t_shortWaitRanOut = false;
// The bound of the scope enclosing the innermost one (-1: none).
thread_local int t_shortWaitOuterMs = -1;

bool isLoopback(const juce::String& address)
{
    return address.startsWith("127.") || address == "localhost";
}
} // namespace

std::atomic<const ZNetworkTimes*> ZNetworkTime::current{&productTimes};
std::atomic<const ZNetworkLimits*> ZNetworkTime::currentLimits{&productLimits};

void ZNetworkTime::Zset(const ZNetworkTimes& times)
{
    const juce::ScopedLock sl(replacedLock);
    replacedTimes().push_back(std::make_unique<ZNetworkTimes>(times));
    current = replacedTimes().back().get();
}

void ZNetworkTime::Zrestore()
{
    current = &productTimes;
    currentLimits = &productLimits;
}

// A negative budget stands for the times' own. Under a bound of 250, the default 55000 becomes 250
// while a budget of 100 stays 100.
int ZNetworkTime::ZreplyBudgetMs(int budgetMs)
{
    const int own = budgetMs >= 0 ? budgetMs : Zget().replyBudgetMs;
    return t_shortWaitMs >= 0 ? juce::jmin(own, t_shortWaitMs) : own;
}

int ZNetworkTime::ZconnectMs()
{
    const int own = Zget().connectMs;
    return t_shortWaitMs >= 0 ? juce::jmin(own, t_shortWaitMs) : own;
}

// With a bound of 250, giving up after 250 ms is noted, but after 100 ms it is not, since the
// request's own wait was the shorter one.
bool ZNetworkTime::ZnoteShortWaitRanOut(int waitedMs)
{
    if (t_shortWaitMs < 0 || waitedMs < t_shortWaitMs)
        return false;
    t_shortWaitRanOut = true;
    return true;
}

// After an answer inside a 250 scope nested in a 3000 one, this thread's bound is 3000.
void ZNetworkTime::ZnoteAnswered()
{
    t_shortWaitMs = t_shortWaitOuterMs;
}

// An inner scope can only tighten the bound: 5000 inside 3000 gives 3000. The flag starts cleared
// so that ZranOut tells of this scope and those nested in it.
ZNetworkTime::ZShortWait::ZShortWait(int ms)
    : previousMs(t_shortWaitMs), previousOuterMs(t_shortWaitOuterMs), previousRanOut(t_shortWaitRanOut)
{
    t_shortWaitOuterMs = previousMs;
    const int bound = juce::jmax(0, ms);
    t_shortWaitMs = previousMs >= 0 ? juce::jmin(previousMs, bound) : bound;
    t_shortWaitRanOut = false;
}

ZNetworkTime::ZShortWait::~ZShortWait()
{
    t_shortWaitMs = previousMs;
    t_shortWaitOuterMs = previousOuterMs;
    // A wait that ran out in here also counts for the enclosing scope.
    t_shortWaitRanOut = previousRanOut || t_shortWaitRanOut;
}

bool ZNetworkTime::ZShortWait::ZranOut() const
{
    return t_shortWaitRanOut;
}

void ZNetworkTime::ZsetLimits(const ZNetworkLimits& limits)
{
    const juce::ScopedLock sl(replacedLock);
    replacedLimits().push_back(std::make_unique<ZNetworkLimits>(limits));
    currentLimits = replacedLimits().back().get();
}

juce::CriticalSection ZNetworkEnvironment::lock;
std::unique_ptr<ZNetworkEnvironment::ZTestEnvironment> ZNetworkEnvironment::test;

juce::StringArray ZNetworkEnvironment::ZgetInterfaceAddresses()
{
    {
        const juce::ScopedLock sl(lock);
        if (test != nullptr)
            return test->interfaces;
    }
    juce::StringArray result;
    for (const auto& address : juce::IPAddress::getAllAddresses(false))
    {
        const juce::String text = address.toString();
        if (address.isNull() || isLoopback(text) || (address.address[0] >= 224 && address.address[0] <= 239))
            continue;
        result.addIfNotAlreadyThere(text);
    }
    return result;
}

int ZNetworkEnvironment::Zport(int wellKnownPort)
{
    const juce::ScopedLock sl(lock);
    if (test != nullptr)
        if (const auto found = test->ports.find(wellKnownPort); found != test->ports.end())
            return found->second;
    return wellKnownPort;
}

juce::StringArray ZNetworkEnvironment::ZresolveDestinations(const juce::String& address)
{
    const juce::ScopedLock sl(lock);
    if (test == nullptr)
        return {address};
    // Under a test, a broadcast goes to the peers, a loopback address ending in .255 goes to
    // itself, and other addresses outside loopback go nowhere.
    if (address == "255.255.255.255" || (address.endsWith(".255") && !isLoopback(address)))
        return test->broadcastPeers;
    if (!isLoopback(address))
        return {};
    return {address};
}

bool ZNetworkEnvironment::ZmayConnect(const juce::String& address)
{
    const juce::ScopedLock sl(lock);
    return test == nullptr || isLoopback(address);
}

juce::String ZNetworkEnvironment::ZgetCertificateAuthorityFile()
{
    const juce::ScopedLock sl(lock);
    return test != nullptr ? test->certificateAuthorityFile : juce::String();
}

juce::String ZNetworkEnvironment::ZdownloadAddress(const juce::URL& url)
{
    const juce::ScopedLock sl(lock);
    if (test == nullptr || test->downloadServer.isEmpty())
        return url.toString(true);
    // A path a/list.xml with the query v=1 becomes the server's address followed by
    // /a/list.xml?v=1.
    return test->downloadServer + "/" + url.getSubPath(true);
}

void ZNetworkEnvironment::ZsetTestEnvironment(const ZTestEnvironment& environment)
{
    const juce::ScopedLock sl(lock);
    test = std::make_unique<ZTestEnvironment>(environment);
}

void ZNetworkEnvironment::ZclearTestEnvironment()
{
    const juce::ScopedLock sl(lock);
    test.reset();
}

bool ZNetworkEnvironment::ZisTestEnvironment()
{
    const juce::ScopedLock sl(lock);
    return test != nullptr;
}
