#include "network/dante/api/ZDanteEnvironment.h"

#include "core/ZLogger.h"

#include <sys/select.h>
#include <unistd.h>

std::atomic<int> ZDanteEnvironment::failing{(int) ZDanteCall::none};
std::atomic<bool> ZDanteEnvironment::manualClock{false};
std::atomic<juce::int64> ZDanteEnvironment::manualMs{0};
juce::SpinLock ZDanteEnvironment::peerLock;
juce::String ZDanteEnvironment::peerAddress;
int ZDanteEnvironment::peerPort = 0;

bool ZDanteEnvironment::Zcall(ZDanteCall call)
{
    return failing.load() != (int) call;
}

void ZDanteEnvironment::ZsetFailingCall(ZDanteCall call)
{
    failing = (int) call;
}

void ZDanteEnvironment::ZsetNetworkPeer(const juce::String& address, int port)
{
    const juce::SpinLock::ScopedLockType sl(peerLock);
    peerAddress = address;
    peerPort = port;
}

juce::String ZDanteEnvironment::ZgetNetworkPeerAddress()
{
    const juce::SpinLock::ScopedLockType sl(peerLock);
    return peerAddress;
}

int ZDanteEnvironment::ZgetNetworkPeerPort()
{
    const juce::SpinLock::ScopedLockType sl(peerLock);
    return peerPort;
}

int ZDanteEnvironment::ZinSocketSet(int fd, const char* what)
{
    if (fd < FD_SETSIZE)
        return fd;
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteEnvironment: the ") + what + " got descriptor " + juce::String(fd) +
                                  ", past the " + juce::String(FD_SETSIZE) + " a socket set holds; not used");
    ::close(fd);
    return -1;
}

juce::int64 ZDanteEnvironment::ZnowMs()
{
    if (manualClock.load())
        return manualMs.load();
    return juce::Time::currentTimeMillis();
}

void ZDanteEnvironment::ZuseManualClock(juce::int64 startMs)
{
    manualMs = startMs;
    manualClock = true;
}

void ZDanteEnvironment::Zadvance(juce::int64 ms)
{
    manualMs += ms;
}

void ZDanteEnvironment::ZuseSystemClock()
{
    manualClock = false;
}
