#pragma once
// Reading done on a worker ahead of the step that needs it: a value made on a pool, taken once,
// waiting for the worker while it is still making it; and what tells one version of a file
// from another, so a step can tell whether what was read ahead is still the file.
#include "core/ZWorkerPool.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/stat.h>

// A replaced file has another inode, a file written in place another modification time (to
// the nanosecond) or size; a missing file is one version of its own.
struct ZFileVersion
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static ZFileVersion Zof(const juce::File& file)
    {
        ZFileVersion version;
        struct stat info = {};
        if (file == juce::File() || ::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
            return version;
        version.exists = true;
        version.device = info.st_dev;
        version.inode = info.st_ino;
        version.size = info.st_size;
        version.modified = info.st_mtim;
        return version;
    }
    bool operator==(const ZFileVersion& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
    bool operator!=(const ZFileVersion& o) const { return !(*this == o); }
};

template <typename T>
class ZReadAhead
{
public:
    ZReadAhead() = default;
    // A worker still making the value keeps the state by its own reference.
    ~ZReadAhead() = default;

    // Makes the value on the pool, or here when the pool takes no job. Replaces one not taken.
    void Zstart(ZWorkerPool& pool, std::function<std::unique_ptr<T>()> make)
    {
        state = std::make_shared<State>();
        auto job = std::make_shared<Job>(state, std::move(make));
        if (!pool.Zsubmit([job] { job->run(); }))
            job->run();
    }

    // The value, once; null when none was started or its job was dropped unrun. Waits for a
    // worker still making it (a pool's stop runs or drops every job, so the wait ends).
    std::unique_ptr<T> Ztake()
    {
        const auto taken = std::move(state);
        if (taken == nullptr)
            return nullptr;
        std::unique_lock<std::mutex> guard(taken->lock);
        taken->finished.wait(guard, [&] { return taken->done; });
        return std::move(taken->value);
    }

private:
    struct State
    {
        std::mutex lock;
        std::condition_variable finished;
        bool done = false;
        std::unique_ptr<T> value;
    };
    // Marks the state done when it has run, or when it goes unrun.
    struct Job
    {
        Job(std::shared_ptr<State> s, std::function<std::unique_ptr<T>()> m) : state(std::move(s)), make(std::move(m)) {}
        ~Job() { finish(nullptr); }
        void run()
        {
            if (make)
                finish(make());
            make = nullptr;
        }
        void finish(std::unique_ptr<T> value)
        {
            {
                const std::lock_guard<std::mutex> guard(state->lock);
                if (state->done)
                    return;
                state->value = std::move(value);
                state->done = true;
            }
            state->finished.notify_all();
        }
        std::shared_ptr<State> state;
        std::function<std::unique_ptr<T>()> make;
    };

    std::shared_ptr<State> state;
    JUCE_DECLARE_NON_COPYABLE(ZReadAhead)
};
