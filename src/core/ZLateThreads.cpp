#include "core/ZLateThreads.h"

#include <mutex>
#include <vector>

namespace
{
struct Held
{
    std::mutex lock;
    std::vector<std::unique_ptr<juce::Thread>> threads;

    ~Held()
    {
        // At the program's end: a thread still running is never deleted under itself.
        for (auto& thread : threads)
            if (thread != nullptr && thread->isThreadRunning())
                thread.release(); // left running to end with the program
    }
};

Held& zheld()
{
    static Held held;
    return held;
}

// Takes out the ended ones, to be deleted without the lock (their destructors may take a while).
std::vector<std::unique_ptr<juce::Thread>> ztakeEnded(Held& held, int& running)
{
    std::vector<std::unique_ptr<juce::Thread>> ended;
    for (auto it = held.threads.begin(); it != held.threads.end();)
        if (!(*it)->isThreadRunning())
        {
            ended.push_back(std::move(*it));
            it = held.threads.erase(it);
        }
        else
            ++it;
    running = (int) held.threads.size();
    return ended;
}
} // namespace

namespace ZLateThreads
{
void Zkeep(std::unique_ptr<juce::Thread> thread)
{
    auto& held = zheld();
    int running = 0;
    std::vector<std::unique_ptr<juce::Thread>> ended;
    {
        const std::lock_guard<std::mutex> guard(held.lock);
        if (thread != nullptr)
            held.threads.push_back(std::move(thread));
        ended = ztakeEnded(held, running);
    }
}

int Zsweep()
{
    auto& held = zheld();
    int running = 0;
    std::vector<std::unique_ptr<juce::Thread>> ended;
    {
        const std::lock_guard<std::mutex> guard(held.lock);
        ended = ztakeEnded(held, running);
    }
    return running;
}
} // namespace ZLateThreads
