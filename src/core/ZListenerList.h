#pragma once
// A list of listeners that threads may change while other threads walk it.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Listeners are called from the most recently added to the first, with no lock held during
// a call; before each call the index is clamped to the current size, so a listener may add or
// remove listeners (itself included) meanwhile. Removing a listener waits until every call of
// it in progress on another thread has returned, so its owner may delete it right after the
// removal (the caller of remove must not hold anything the listener's call waits for).
template <typename Listener>
class ZListenerList
{
public:
    // Adds the listener unless it is null or there already; true when added.
    bool add(Listener* listener)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (listener == nullptr || std::find(items.begin(), items.end(), listener) != items.end())
            return false;
        items.push_back(listener);
        return true;
    }

    void remove(Listener* listener)
    {
        std::unique_lock<std::mutex> lock(mutex);
        const auto found = std::find(items.begin(), items.end(), listener);
        if (found != items.end())
            items.erase(found);
        const auto self = std::this_thread::get_id();
        ended.wait(lock,
                   [&]
                   {
                       return std::none_of(calls.begin(), calls.end(),
                                           [&](const Call& c) { return c.listener == listener && c.thread != self; });
                   });
    }

    bool contains(Listener* listener) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::find(items.begin(), items.end(), listener) != items.end();
    }

    int size() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return (int) items.size();
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        items.clear();
    }

    // Calls call(listener) on every listener, newest first. An exception thrown by a call ends
    // the walk and passes on.
    template <typename Call>
    void callNewestFirst(Call&& call)
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (int i = (int) items.size() - 1; i >= 0; i = std::min(i, (int) items.size()) - 1)
        {
            Listener* listener = items[(size_t) i];
            calls.push_back({listener, std::this_thread::get_id()});
            lock.unlock();
            struct EndCall
            {
                ZListenerList& list;
                std::unique_lock<std::mutex>& lock;
                Listener* listener;
                ~EndCall()
                {
                    lock.lock();
                    const auto self = std::this_thread::get_id();
                    for (auto c = list.calls.begin(); c != list.calls.end(); ++c)
                        if (c->listener == listener && c->thread == self)
                        {
                            list.calls.erase(c);
                            break;
                        }
                    list.ended.notify_all();
                }
            } endCall{*this, lock, listener};
            call(*listener);
        }
    }

private:
    struct Call
    {
        Listener* listener;
        std::thread::id thread;
    };
    mutable std::mutex mutex;
    std::condition_variable ended;
    std::vector<Listener*> items;
    std::vector<Call> calls;
};
