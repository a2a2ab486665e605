#pragma once
// Stopping threads at once: a wake every wait of a thread watches (its socket waits poll the
// wake's descriptor, its pauses wait on it), and waits for a thread's end that return as soon
// as it has ended rather than on JUCE's 2 ms polls.
#include <juce_core/juce_core.h>

#include <initializer_list>
#include <vector>

// An event descriptor that stays readable once raised, until cleared.
class ZStopWake
{
public:
    ZStopWake();
    ~ZStopWake();

    // Every wait on the wake ends now, and later ones return at once, until Zclear.
    void Zraise();
    // Only by the owner, before it starts the thread again.
    void Zclear();
    bool ZisRaised() const;

    // Waits up to waitMs (-1: no limit) until the socket descriptor is ready for reading (or
    // writing), as the framework's socket wait does: 1 ready, 0 time-out or raised, -1 failed
    // (a pending socket error included, which it clears).
    int ZwaitForSocket(int socket, bool forReading, int waitMs) const;
    // Pauses up to waitMs; false when raised.
    bool Zpause(int waitMs) const;

private:
    int fd = -1;

    JUCE_DECLARE_NON_COPYABLE(ZStopWake)
};

// A thread whose socket waits and pauses end as soon as it is told to exit
// (signalThreadShouldExit, stopThread) or its owner calls ZwakeForStop.
class ZWakeableThread : public juce::Thread, private juce::Thread::Listener
{
public:
    explicit ZWakeableThread(const juce::String& name);
    ~ZWakeableThread() override;

    // Raises the wake and notifies the thread's wait (its stop flags are the caller's).
    void ZwakeForStop();
    const ZStopWake& ZgetStopWake() const { return stopWake; }

protected:
    // Before the thread starts again after a stop.
    void zclearStopWake() { stopWake.Zclear(); }
    ZStopWake stopWake;

private:
    void exitSignalSent() override;
};

namespace ZThreadStop
{
// The pause of a loop that looks again for something to end (a thread, a use) since startMs
// (juce::Time::getMillisecondCounterHiRes): short at first, longer as it lasts, at most maxMs.
void ZpauseBeforeLookingAgain(double startMs, int maxMs);
// Waits up to timeoutMs (-1: no limit) for the thread to end, checking often; true when it has.
bool ZwaitForExit(const juce::Thread& thread, int timeoutMs);
// As the framework's stopThread (tell, wake, wait; a thread still running after timeoutMs is
// killed, as there), but returning as soon as the thread has ended.
bool Zstop(juce::Thread& thread, int timeoutMs);
// Zstop for several threads, all told first so that they end side by side (null ones skipped).
// True when all ended in time.
bool ZstopAll(const std::vector<juce::Thread*>& threads, int timeoutMs);
bool ZstopAll(std::initializer_list<juce::Thread*> threads, int timeoutMs);
} // namespace ZThreadStop
