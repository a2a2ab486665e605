#pragma once
// Thread rules of the program.
// - The object model (objects, components, points, wires, containers, undo, the
//   project and its lists) belongs to the message thread: only that thread
//   creates, changes or deletes model objects. Mutators assert it
//   (ZASSERT_MODEL_THREAD): a jassert in debug builds; built with
//   Z_CHECK_THREAD_RULES (the sanitizer test builds), or in any build once
//   ZcheckAtRunTime(true) was called (the window test programs), a breach logs its
//   place and aborts.
// - Network and worker threads never touch the model. They hand their results to
//   the message thread one way only, through the classes below (and an object they
//   let go through ZdeleteLater):
//     ZMessageThreadHandoff  one call per event, in order (a reply, a device added,
//                            a letter to the listeners, a finished job);
//     ZCoalescedHandoff<T>   where values stream, only the newest counts: the
//                            latest value is kept and at most one call waits;
//     ZCoalescedSignal       the same for a bare "something changed".
//   The owner holds the hand-off as a member declared after what its calls use, so
//   it goes first: a call still queued when its owner is destroyed is dropped, never
//   run on a dead object. The owner is created and destroyed on the message thread,
//   after its workers have stopped posting.
// - JUCE's broadcasters and listeners (ChangeBroadcaster, ActionBroadcaster, Value,
//   AsyncUpdater) link model objects and views on the message thread only. A proxy's
//   change and action messages, sent by its workers, go through the hand-offs below
//   (ZBaseProxy); its listeners hear them on the message thread.
// - A device proxy's identity record (ZDeviceID) is updated in place by the network and
//   worker threads under the record's own lock (fieldLock, the proxy's identityLock); a
//   reader on another thread copies what it needs under it (ZDeviceProxy::ZreadDeviceIdentity).
// - A lock is never held across a callback or a socket wait.
// - The logger may be called from any thread; its folder and on/off switch are
//   set and read safely from any thread.
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace ZThreadRules
{
// True on the message thread, and in tools that run without a message manager
// (they have one thread touching the model).
inline bool ZisModelThread()
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager == nullptr || manager->isThisTheMessageThread();
}

// Reports a breach of the model-thread rule at its place and aborts.
[[noreturn]] inline void ZbreachOfModelThread(const char* file, int line, const char* function)
{
    std::fprintf(stderr, "thread rule broken: the model was touched off the message thread in %s at %s:%d\n%s\n",
                 function, file, line, juce::SystemStats::getStackBacktrace().toRawUTF8());
    std::fflush(stderr);
    std::abort();
}

// Aborts at the given place unless on the model thread.
inline void ZcheckModelThread(const char* file, int line, const char* function)
{
    if (!ZisModelThread())
        ZbreachOfModelThread(file, line, function);
}

// Whether ZASSERT_MODEL_THREAD checks in a build without Z_CHECK_THREAD_RULES.
inline std::atomic<bool>& zrunTimeChecks()
{
    static std::atomic<bool> on{false};
    return on;
}

// Turns the checks of ZASSERT_MODEL_THREAD on (or off) in a build without Z_CHECK_THREAD_RULES.
inline void ZcheckAtRunTime(bool on)
{
    zrunTimeChecks().store(on);
}

// The check, when it was turned on at run time.
inline void ZcheckModelThreadWhenOn(const char* file, int line, const char* function)
{
    if (zrunTimeChecks().load(std::memory_order_relaxed))
        ZcheckModelThread(file, line, function);
}

// Runs the call on the message thread, later (also when called there). The only place
// that posts to JUCE's message queue.
inline void ZpostToMessageThread(std::function<void()> call)
{
    juce::MessageManager::callAsync(std::move(call));
}

// Deletes the object on the message thread, later (also when called there): for an object
// still on the stack of the call that lets it go, or let go by a worker.
template <typename T>
void ZdeleteLater(std::unique_ptr<T> doomed)
{
    if (doomed != nullptr)
        ZpostToMessageThread([held = std::shared_ptr<T>(std::move(doomed))] {});
}

// One call per event, run on the message thread in the order posted while this lives.
class ZMessageThreadHandoff
{
public:
    ZMessageThreadHandoff() = default;
    ~ZMessageThreadHandoff() { Zrevoke(); }

    // Drops every call not yet run, and every later one.
    void Zrevoke() { alive->store(false); }

    // Runs the call on the message thread later, also when called there.
    void Zpost(std::function<void()> call) const
    {
        ZpostToMessageThread(
            [stillAlive = alive, call = std::move(call)]
            {
                if (stillAlive->load())
                    call();
            });
    }

    // Runs the call now on the model thread, else posts it.
    void Zrun(std::function<void()> call) const
    {
        if (ZisModelThread())
        {
            if (alive->load())
                call();
            return;
        }
        Zpost(std::move(call));
    }

private:
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

    JUCE_DECLARE_NON_COPYABLE(ZMessageThreadHandoff)
};

// A stream of values from any thread: the newest is delivered on the message thread, at
// most one call waiting at a time (as a parameter attachment keeps its last value).
template <typename T>
class ZCoalescedHandoff
{
public:
    explicit ZCoalescedHandoff(std::function<void(const T&)> deliver) : state(std::make_shared<State>())
    {
        state->deliver = std::move(deliver);
    }
    ~ZCoalescedHandoff() { Zrevoke(); }

    // Drops the value waiting, if any, and every later one.
    void Zrevoke()
    {
        std::lock_guard<std::mutex> guard(state->lock);
        state->alive = false;
    }

    // Keeps the value as the newest; posts a delivery unless one is waiting.
    void Zpublish(T value)
    {
        {
            std::lock_guard<std::mutex> guard(state->lock);
            state->latest = std::move(value);
            if (state->queued || !state->alive)
                return;
            state->queued = true;
        }
        ZpostToMessageThread(
            [held = state]
            {
                T value;
                {
                    std::lock_guard<std::mutex> guard(held->lock);
                    held->queued = false;
                    if (!held->alive)
                        return;
                    value = held->latest;
                }
                held->deliver(value); // no lock held across the callback
            });
    }

private:
    struct State
    {
        std::mutex lock;
        T latest{};
        bool queued = false;
        bool alive = true;
        std::function<void(const T&)> deliver;
    };
    std::shared_ptr<State> state;

    JUCE_DECLARE_NON_COPYABLE(ZCoalescedHandoff)
};

// "Something changed", from any thread: one call on the message thread however many
// signals came while it waited (a flag, no lock: cheap enough for every value of a stream).
class ZCoalescedSignal
{
public:
    explicit ZCoalescedSignal(std::function<void()> deliver) : state(std::make_shared<State>())
    {
        // Runs only while alive, so the owner (and this flag in it) still exists.
        state->deliver = [this, call = std::move(deliver)]
        {
            queued.store(false);
            call();
        };
    }
    ~ZCoalescedSignal() { Zrevoke(); }

    // Drops the call waiting, if any, and every later one.
    void Zrevoke() { state->alive.store(false); }

    // A call is waiting and has not begun: a change made before this returned true, under a
    // lock its callee also takes, reaches that call.
    bool ZisWaiting() const noexcept { return queued.load(std::memory_order_acquire); }
    // Starts loading the flag Zsignal reads.
    void Zprefetch() const noexcept { __builtin_prefetch(&queued); }

    void Zsignal()
    {
        if (queued.load(std::memory_order_relaxed) || queued.exchange(true))
            return;
        ZpostToMessageThread(
            [held = state]
            {
                if (held->alive.load())
                    held->deliver();
            });
    }

private:
    // In the owner, not in the shared state: a sender reads it beside the owner's own fields
    // instead of behind a second pointer.
    std::atomic<bool> queued{false};
    struct State
    {
        std::atomic<bool> alive{true};
        std::function<void()> deliver;
    };
    std::shared_ptr<State> state;

    JUCE_DECLARE_NON_COPYABLE(ZCoalescedSignal)
};
} // namespace ZThreadRules

#if defined(Z_CHECK_THREAD_RULES)
#define ZASSERT_MODEL_THREAD() ZThreadRules::ZcheckModelThread(__FILE__, __LINE__, static_cast<const char*>(__func__))
#else
#define ZASSERT_MODEL_THREAD()                                                                                   \
    do                                                                                                           \
    {                                                                                                            \
        ZThreadRules::ZcheckModelThreadWhenOn(__FILE__, __LINE__, static_cast<const char*>(__func__));           \
        jassert(ZThreadRules::ZisModelThread());                                                                 \
    } while (false)
#endif
