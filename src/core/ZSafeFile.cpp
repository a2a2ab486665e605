#include "core/ZSafeFile.h"
#include "core/ZLogger.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
#define Z_SAFE_FILE_POSIX 1
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#define Z_SAFE_FILE_POSIX 0
#endif

const char* const ZSafeFile::C_temporaryPrefix = "temp_";
const char* const ZSafeFile::C_keptPrefix = "temp_backup_";

namespace
{
constexpr int C_streamBufferSize = 32768;
constexpr int C_copyChunkSize = 65536;
constexpr juce::int64 C_writebackStep = (juce::int64) 1 << 20;
// Within a file's first megabyte the data is synced 64 KB at a time: the first sync then ends
// while the rest is made, and the sync at the end of a file of a few hundred KB waits for little.
constexpr juce::int64 C_firstWritebackStep = (juce::int64) 1 << 16;

// The test hook's plan and how far this process has got through it.
struct ZFaultState
{
    std::mutex mutex;
    ZSafeFile::ZFaults plan;
    int writes = 0;
    int renames = 0;
    // Whether a write fault is planned: the common case skips the lock on every write.
    std::atomic<bool> writeFaultPlanned{false};

    bool failThisWrite()
    {
        if (!writeFaultPlanned.load(std::memory_order_acquire))
            return false;
        const std::lock_guard<std::mutex> lock(mutex);
        return plan.failWrite > 0 && ++writes == plan.failWrite;
    }
    bool failThisRename()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return plan.failRename > 0 && ++renames == plan.failRename;
    }
    ZSafeFile::ZFaults current()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return plan;
    }
};

ZFaultState c_faults;

ZFaultState& faults()
{
    return c_faults;
}

// Targets being saved now, guarded by c_busyMutex.
std::mutex c_busyMutex;
std::condition_variable c_released;
std::set<std::string> c_busy;

// The writer's helper threads, started and stopped by the core layer: a save's write, its data's
// sync and its folder's run on them, so a save makes no thread of its own. Each takes one task at
// a time; a task finding none idle (or none started) gets a thread made for it alone.
class ZHelpers
{
public:
    // Set by the thread that runs a task, read by the task's owner once it waits.
    struct ZDone
    {
        bool done = false;
    };

    ~ZHelpers() { stop(); }

    void start()
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (started)
            return;
        started = true;
        stopping = false;
        owner.store(zprocess());
        for (ZSlot& slot : slots)
        {
            try
            {
                slot.worker = std::thread(
                    [this, &slot]
                    {
                        juce::Thread::setCurrentThreadName("File_Helper");
                        zrun(slot);
                    });
            }
            catch (const std::system_error&)
            {
                break;
            }
        }
    }

    // Every task handed over is run before its thread ends.
    void stop()
    {
        // A forked child has a copy of the handles but none of the threads (nor a lock they held).
        if (owner.load() != zprocess())
        {
            for (ZSlot& slot : slots)
                if (slot.worker.joinable())
                    slot.worker.detach();
            return;
        }
        {
            const std::lock_guard<std::mutex> hold(lock);
            if (!started)
                return;
            started = false;
            stopping = true;
        }
        for (ZSlot& slot : slots)
            slot.wake.notify_all();
        for (ZSlot& slot : slots)
            if (slot.worker.joinable())
                slot.worker.join();
    }

    // Hands the task to an idle helper; false (the task untouched) when none is.
    bool offer(std::function<void()>& task, ZDone& done)
    {
        // A forked child never takes the lock: a parent's thread may have held it at the fork.
        if (owner.load() != zprocess())
            return false;
        const std::lock_guard<std::mutex> hold(lock);
        if (stopping)
            return false;
        for (ZSlot& slot : slots)
            if (slot.worker.joinable() && slot.done == nullptr)
            {
                slot.task = std::move(task);
                slot.done = &done;
                slot.wake.notify_one();
                return true;
            }
        return false;
    }

    void wait(const ZDone& done)
    {
        std::unique_lock<std::mutex> hold(lock);
        finished.wait(hold, [&done] { return done.done; });
    }

private:
    struct ZSlot
    {
        std::thread worker;
        std::condition_variable wake;
        std::function<void()> task;
        ZDone* done = nullptr; // the owner's, while a task is handed over or running
    };

    void zrun(ZSlot& slot)
    {
        std::unique_lock<std::mutex> hold(lock);
        for (;;)
        {
            slot.wake.wait(hold, [this, &slot] { return stopping || slot.done != nullptr; });
            if (slot.done == nullptr)
                return; // stopping, nothing handed over
            std::function<void()> task = std::move(slot.task);
            slot.task = nullptr;
            hold.unlock();
            task();
            task = nullptr;
            hold.lock();
            slot.done->done = true;
            slot.done = nullptr;
            finished.notify_all();
        }
    }

    std::mutex lock;
    std::condition_variable finished;
    static long zprocess()
    {
#if Z_SAFE_FILE_POSIX
        return (long) ::getpid();
#else
        return 0;
#endif
    }

    std::array<ZSlot, 3> slots; // a save's write, its data's sync and its folder's at once
    bool started = false;
    bool stopping = false;
    std::atomic<long> owner{0}; // the process that started the threads
};

ZHelpers c_helpers;

// One task on a helper, or on a thread of its own when no helper is idle.
class ZHelperTask
{
public:
    ZHelperTask() = default;
    ~ZHelperTask() { Zjoin(); }
    ZHelperTask(const ZHelperTask&) = delete;
    ZHelperTask& operator=(const ZHelperTask&) = delete;

    // False when no thread could be had: the task has not run.
    bool Zstart(const char* threadName, std::function<void()> task)
    {
        if (c_helpers.offer(task, done))
        {
            pooled = true;
            return true;
        }
        try
        {
            own = std::thread(
                [threadName, run = std::move(task)]
                {
                    juce::Thread::setCurrentThreadName(threadName);
                    run();
                });
        }
        catch (const std::system_error&)
        {
            return false;
        }
        return true;
    }

    // Waits until the task has ended; at once when none was started.
    void Zjoin()
    {
        if (own.joinable())
            own.join();
        if (pooled)
            c_helpers.wait(done);
        pooled = false;
    }

private:
    ZHelpers::ZDone done;
    bool pooled = false;
    std::thread own;
};

// Saves of one target are serialised: they share its temporary file. Within the process by
// the target's path; across processes (a second instance of the program saving into the same
// data folder) by an exclusive lock on the target's folder, taken after the process's own.
class ZTargetLock
{
public:
    explicit ZTargetLock(const juce::File& target) : path(target.getFullPathName().toStdString())
    {
        {
            std::unique_lock<std::mutex> lock(c_busyMutex);
            c_released.wait(lock, [this] { return c_busy.count(path) == 0; });
            c_busy.insert(path);
        }
#if Z_SAFE_FILE_POSIX
        folder = ::open(target.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0)
            while (::flock(folder, LOCK_EX) != 0 && errno == EINTR)
            {
            }
#endif
    }
    ~ZTargetLock()
    {
#if Z_SAFE_FILE_POSIX
        if (folder >= 0)
            ::close(folder); // releases the folder's lock
#endif
        {
            const std::lock_guard<std::mutex> lock(c_busyMutex);
            c_busy.erase(path);
        }
        c_released.notify_all();
    }
    ZTargetLock(const ZTargetLock&) = delete;
    ZTargetLock& operator=(const ZTargetLock&) = delete;

private:
    std::string path;
    int folder = -1;
};

#if Z_SAFE_FILE_POSIX
// Syncs a file's data written so far on a thread of its own while the writer goes on, so
// the sync at the end waits only for the last part (a disk's flush takes longer the more it
// holds). Requests coming while a sync runs are joined into the next. Without a thread nothing
// is synced here: the sync at the end does it all.
class ZDataSync
{
public:
    explicit ZDataSync(int fd) : fd(fd)
    {
        worker.Zstart("File_Data_Sync", [this] { zrun(); });
    }
    ~ZDataSync() { Zstop(); }
    ZDataSync(const ZDataSync&) = delete;
    ZDataSync& operator=(const ZDataSync&) = delete;

    // Asks for the data written so far to be synced; returns at once.
    void Zrequest()
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            ++requested;
        }
        wake.notify_one();
    }

    // Ends the thread after the sync running now; the errno of the first failed sync, 0 when none.
    int Zstop()
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        wake.notify_one();
        worker.Zjoin();
        return failure;
    }

private:
    void zrun()
    {
        std::unique_lock<std::mutex> hold(lock);
        for (;;)
        {
            wake.wait(hold, [this] { return stopping || requested != served; });
            if (stopping)
                return;
            served = requested;
            hold.unlock();
#if defined(__linux__)
            const bool synced = !faults().current().failDataSync && ::fdatasync(fd) == 0;
#else
            const bool synced = !faults().current().failDataSync && ::fsync(fd) == 0;
#endif
            const int why = synced ? 0 : (errno != 0 ? errno : EIO);
            hold.lock();
            if (!synced && failure == 0)
                failure = why;
        }
    }

    const int fd;
    std::mutex lock;
    std::condition_variable wake;
    juce::uint64 requested = 0, served = 0;
    bool stopping = false;
    int failure = 0;
    ZHelperTask worker;
};

// Writes a synced file's bytes on a thread of its own while the caller fills the next block, so
// the system's copy of them runs beside the caller's work. The blocks are filled and written in
// turn; the first failed write sticks and every later block is passed over. Every wait ends: the
// thread gives each block back, written or not. Its own steps free nothing on the thread: a free
// there could make the allocator tidy up everything the caller freed before the save.
class ZWriteBehind
{
public:
    using ZSink = std::function<bool(const char*, size_t)>; // runs on the thread

    // Null when no memory or no thread can be had: the caller then writes in place.
    static std::unique_ptr<ZWriteBehind> Zstart(ZSink sink)
    {
        std::unique_ptr<ZWriteBehind> made(new ZWriteBehind(std::move(sink)));
        made->memory = zkept.exchange(nullptr);
        if (made->memory == nullptr)
        {
            void* mapped = ::mmap(nullptr, C_areaBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped == MAP_FAILED)
                return nullptr;
            made->memory = static_cast<char*>(mapped);
        }
        if (!made->worker.Zstart("File_Write", [w = made.get()] { w->zrun(); }))
            return nullptr;
        return made;
    }
    ~ZWriteBehind()
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        wake.notify_one();
        worker.Zjoin();
        // Kept for the next write while the core layer runs: its pages are then not faulted in again.
        char* none = nullptr;
        if (memory != nullptr && !(zkeeping.load() && zkept.compare_exchange_strong(none, memory)))
            ::munmap(memory, C_areaBytes);
    }

    // Starts or stops keeping the memory of the last write; stopping gives back what is kept.
    static void ZsetKeeping(bool keep)
    {
        zkeeping.store(keep);
        if (!keep)
            if (char* kept = zkept.exchange(nullptr))
                ::munmap(kept, C_areaBytes);
    }
    ZWriteBehind(const ZWriteBehind&) = delete;
    ZWriteBehind& operator=(const ZWriteBehind&) = delete;

    // Takes a copy of the bytes; false once a write has failed.
    bool Zappend(const char* data, size_t size)
    {
        while (size > 0)
        {
            const size_t part = juce::jmin(size, C_blockBytes - filled);
            std::memcpy(memory + (handed % C_blocks) * C_blockBytes + filled, data, part);
            filled += part;
            data += part;
            size -= part;
            if (filled == C_blockBytes && !zhandOver())
                return false;
        }
        return !failedSeen;
    }

    // Hands over the block being filled and waits until everything handed is written; false
    // when a write failed.
    bool Zdrain()
    {
        if (filled > 0)
            zhandOver();
        std::unique_lock<std::mutex> hold(lock);
        wake.notify_one();
        given.wait(hold, [this] { return written == handed; });
        failedSeen = failed;
        return !failed;
    }

private:
    static constexpr size_t C_blocks = 4;
    // The thread is woken once this many blocks wait (each wake is a system call, and it writes
    // faster than the caller fills them), then writes them all; the drain wakes it for the rest.
    static constexpr size_t C_wakeAt = 2;
    static constexpr size_t C_blockBytes = (size_t) 128 << 10;
    static constexpr size_t C_areaBytes = C_blocks * C_blockBytes;
    static inline std::atomic<char*> zkept{nullptr};
    static inline std::atomic<bool> zkeeping{false};

    explicit ZWriteBehind(ZSink s) : sink(std::move(s)) {}

    // Queues the block being filled and waits until the next one is free.
    bool zhandOver()
    {
        std::unique_lock<std::mutex> hold(lock);
        sizes[handed % C_blocks] = filled;
        ++handed;
        filled = 0;
        if (handed - written >= C_wakeAt)
            wake.notify_one();
        given.wait(hold, [this] { return handed - written < C_blocks; });
        failedSeen = failed;
        return !failed;
    }

    void zrun()
    {
        std::unique_lock<std::mutex> hold(lock);
        for (;;)
        {
            wake.wait(hold, [this] { return stopping || written < handed; });
            if (written == handed)
                return; // stopping, nothing left
            const size_t block = written % C_blocks;
            const bool skip = failed;
            hold.unlock();
            const bool ok = skip || sink(memory + block * C_blockBytes, sizes[block]);
            hold.lock();
            if (!ok)
                failed = true;
            ++written;
            given.notify_all();
        }
    }

    const ZSink sink;
    char* memory = nullptr;
    size_t filled = 0;       // bytes in the caller's block, the one after the last handed
    bool failedSeen = false; // the caller's copy of failed
    std::mutex lock;
    std::condition_variable wake, given;
    std::array<size_t, C_blocks> sizes{}; // bytes in each handed block
    size_t handed = 0, written = 0;       // blocks handed over and blocks the thread is done with
    bool failed = false, stopping = false;
    ZHelperTask worker;
};
#endif

// A file stream that remembers the first failed write: a body that ignores a write's
// result still fails the save. Synced saves write through a buffered descriptor whose every
// system write is checked, a short write (a full disk answers so first) continued until all
// bytes are out or the system refuses; the others through a plain buffered file that is only
// handed to the system.
class ZCheckedStream : public juce::OutputStream
{
public:
    ZCheckedStream(const juce::File& file, bool sync)
    {
        if (sync)
        {
#if Z_SAFE_FILE_POSIX
            fd = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0)
                systemError = errno;
#else
            out = std::make_unique<juce::FileOutputStream>(file, C_streamBufferSize);
#endif
        }
        else if ((plain = zopenPlain(file)) != nullptr)
            std::setvbuf(plain, buffer.data(), _IOFBF, buffer.size());
        else
            systemError = errno;
    }
    ~ZCheckedStream() override
    {
        if (plain != nullptr)
            std::fclose(plain);
#if Z_SAFE_FILE_POSIX
        behind.reset(); // its thread's writes and syncs end before the descriptor closes
        dataSync.reset();
        if (fd >= 0)
            ::close(fd);
#endif
    }

    bool openedOk()
    {
#if Z_SAFE_FILE_POSIX
        if (fd >= 0)
            return true;
#endif
        if (out == nullptr)
            return plain != nullptr;
        return out->openedOk() && out->setPosition(0) && out->truncate().wasOk();
    }

    bool write(const void* data, size_t size) override
    {
        if (failed)
            return false;
        if (faults().failThisWrite() || !zwriteRaw(data, size))
            failed = true;
        return !failed;
    }
    void flush() override
    {
#if Z_SAFE_FILE_POSIX
        if (fd >= 0)
        {
            if (!failed && !(behind != nullptr ? behind->Zdrain() : zflushBuffer()))
                failed = true;
            return;
        }
#endif
        if (out != nullptr)
            out->flush();
        else if (plain != nullptr)
            std::fflush(plain);
    }
    juce::int64 getPosition() override
    {
#if Z_SAFE_FILE_POSIX
        if (fd >= 0)
            return behind != nullptr ? handed : written + (juce::int64) used;
#endif
        if (out != nullptr)
            return out->getPosition();
        return plain != nullptr ? (juce::int64) std::ftell(plain) : 0;
    }
    bool setPosition(juce::int64 position) override
    {
#if Z_SAFE_FILE_POSIX
        if (fd >= 0)
        {
            if (failed || !(behind != nullptr ? behind->Zdrain() : zflushBuffer()) ||
                ::lseek(fd, (off_t) position, SEEK_SET) != (off_t) position)
                return false;
            written = handed = position;
            return true;
        }
#endif
        if (out != nullptr)
            return out->setPosition(position);
        return plain != nullptr && std::fseek(plain, (long) position, SEEK_SET) == 0;
    }

    // Flushes (the plain file and the descriptor: and closes) and reports the first failure;
    // empty when every byte reached the file.
    juce::String finish()
    {
        if (!failed)
        {
            flush();
            if (faults().current().failFlush)
                return "flush failed";
        }
#if Z_SAFE_FILE_POSIX
        behind.reset(); // drained by the flush above; the data sync is its thread's until then
        if (dataSync != nullptr)
        {
            // A failed sync of the data written so far fails the file: the sync at the end
            // may not be told of it again.
            const int syncError = dataSync->Zstop();
            dataSync.reset();
            if (syncError != 0 && !failed)
            {
                failed = true;
                systemError = syncError;
                ::close(fd);
                fd = -1;
                return "sync failed";
            }
        }
        if (fd >= 0)
        {
            const bool closed = ::close(fd) == 0;
            if (!closed && systemError == 0)
                systemError = errno;
            fd = -1;
            if (!closed)
                return "write failed";
        }
#endif
        if (out != nullptr && out->getStatus().failed())
            return out->getStatus().getErrorMessage();
        if (plain != nullptr)
        {
            const bool ok = !std::ferror(plain);
            const bool closed = std::fclose(plain) == 0;
            if (!closed && systemError == 0)
                systemError = errno;
            plain = nullptr;
            if (!ok || !closed)
                return "write failed";
        }
        return failed ? "write failed" : "";
    }

private:
    static std::FILE* zopenPlain(const juce::File& file)
    {
#if JUCE_WINDOWS
        return _wfopen(file.getFullPathName().toWideCharPointer(), L"wb");
#else
        return std::fopen(file.getFullPathName().toRawUTF8(), "wb");
#endif
    }
    bool zwriteRaw(const void* data, size_t size)
    {
#if Z_SAFE_FILE_POSIX
        if (fd >= 0)
        {
            if (behind != nullptr)
            {
                handed += (juce::int64) size;
                return behind->Zappend(static_cast<const char*>(data), size);
            }
            if (used + size > buffer.size())
            {
                if (!zflushBuffer())
                    return false;
                // A file larger than the buffer is handed to the system on a thread of its own.
                if (!behindTried)
                {
                    behindTried = true;
                    behind = ZWriteBehind::Zstart([this](const char* bytes, size_t n) { return zwriteAll(bytes, n); });
                    if (behind != nullptr)
                    {
                        handed = written;
                        return zwriteRaw(data, size);
                    }
                }
            }
            if (size >= buffer.size())
                return zwriteAll(static_cast<const char*>(data), size);
            std::memcpy(buffer.data() + used, data, size);
            used += size;
            return true;
        }
#endif
        if (out != nullptr)
            return out->write(data, size);
        if (plain != nullptr && std::fwrite(data, 1, size, plain) == size)
            return true;
        systemError = errno;
        return false;
    }
#if Z_SAFE_FILE_POSIX
    bool zflushBuffer()
    {
        const bool ok = zwriteAll(buffer.data(), used);
        used = 0;
        return ok;
    }
    // Hands every byte to the system: a short write goes on with the rest; an error, or a
    // write that takes nothing, fails.
    bool zwriteAll(const char* data, size_t size)
    {
        while (size > 0)
        {
            const ssize_t n = ::write(fd, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                // A write that takes nothing is a full disk.
                systemError = n < 0 ? errno : ENOSPC;
                return false;
            }
            data += n;
            size -= (size_t) n;
            written += n;
        }
        zstartWriteback();
        return true;
    }
    // The file is synced at the end: its pages are sent to the disk as they are written, so the
    // sync waits only for the last of them. A hint; the sync decides.
    void zstartWriteback()
    {
#if defined(__linux__)
        const juce::int64 step = writebackFrom < C_writebackStep ? C_firstWritebackStep : C_writebackStep;
        if (written - writebackFrom >= step)
        {
            ::sync_file_range(fd, (off_t) writebackFrom, (off_t) (written - writebackFrom), SYNC_FILE_RANGE_WRITE);
            writebackFrom = written;
            if (dataSync == nullptr)
                dataSync = std::make_unique<ZDataSync>(fd);
            dataSync->Zrequest();
        }
        else if (written < writebackFrom)
            writebackFrom = written;
#endif
    }

    int fd = -1;
    size_t used = 0;               // bytes waiting in the buffer
    juce::int64 written = 0;       // bytes the system took (the write-behind thread's while it runs)
    juce::int64 handed = 0;        // bytes handed to the write-behind thread
    bool behindTried = false;
    juce::int64 writebackFrom = 0; // where the pages not yet sent to the disk begin
    std::unique_ptr<ZDataSync> dataSync;
    std::unique_ptr<ZWriteBehind> behind; // after the data sync: its thread may start one
#endif
    // Held in the stream, not on the heap: the first large block after a big load would make
    // the allocator tidy up everything the load freed, in the middle of the save.
    std::array<char, C_streamBufferSize> buffer;
    std::unique_ptr<juce::FileOutputStream> out;
    std::FILE* plain = nullptr;
    bool failed = false;

public:
    int systemError = 0; // errno of the first failed call, 0 when none (or an injected fault)
};

#if Z_SAFE_FILE_POSIX
// Closes descriptors of files whose names are already gone on a thread of its own: the last close
// frees the file's blocks and cached pages, which for a large backup takes about as long as
// writing it did. Started and stopped by the core layer; stopping closes what is still queued.
// Before it starts or after it stops, a descriptor is closed at once.
class ZReleaser
{
public:
    ~ZReleaser() { stop(); }

    void start()
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (worker.joinable())
            return;
        stopping = false;
        try
        {
            worker = std::thread(
                [this]
                {
                    juce::Thread::setCurrentThreadName("File_Release");
                    zrun();
                });
        }
        catch (const std::system_error&)
        {
            stopping = true; // no thread: descriptors are closed where they are dropped
        }
    }

    void stop()
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable())
            worker.join();
    }

    // Takes the descriptor to close; closes it at once when no thread runs.
    void hand(int fd) { zhand({fd, -1, {}}); }

    // Takes a written file and its folder to sync to disk and close a moment later: a file whose
    // name is gone by then (read back and removed) has nothing left to sync. Synced at once when
    // no thread runs.
    void handToSync(int file, int folder) { zhand({file, folder, Clock::now() + c_syncDelay}); }

    void waitUntilIdle()
    {
        std::unique_lock<std::mutex> hold(lock);
        idle.wait(hold, [this] { return queued.empty() && !closing; });
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds c_syncDelay{20};

    struct Handed
    {
        int fd;
        int folder; // -1: a descriptor to close only
        Clock::time_point due;
    };

    void zhand(const Handed& handed)
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            if (!stopping)
            {
                queued.push_back(handed);
                wake.notify_all();
                return;
            }
        }
        zclose(handed);
    }

    void zrun()
    {
        std::unique_lock<std::mutex> hold(lock);
        for (;;)
        {
            wake.wait(hold, [this] { return stopping || !queued.empty(); });
            if (queued.empty())
                return; // stopping, nothing left
            // A sync waits for its moment unless stopping.
            if (!stopping && queued.front().folder >= 0 && Clock::now() < queued.front().due)
            {
                wake.wait_until(hold, queued.front().due);
                continue;
            }
            const Handed handed = queued.front();
            queued.pop_front();
            closing = true;
            hold.unlock();
            zclose(handed);
            hold.lock();
            closing = false;
            if (queued.empty())
                idle.notify_all();
        }
    }

    static void zclose(const Handed& handed)
    {
        if (handed.folder >= 0)
        {
            struct stat info;
            const bool named = ::fstat(handed.fd, &info) == 0 && info.st_nlink > 0;
            if (named && (::fsync(handed.fd) != 0 || ::fsync(handed.folder) != 0))
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZSafeFile: a sync after the write failed: " + juce::String(std::strerror(errno)));
            ::close(handed.folder);
        }
        ::close(handed.fd);
    }

    std::mutex lock;
    std::condition_variable wake, idle;
    std::deque<Handed> queued;
    bool closing = false;
    bool stopping = true;
    std::thread worker;
};

ZReleaser c_releaser;

// Removes a file's name; its blocks are freed by the releaser after the save. False when the
// name is still there. Anything but a plain file is removed in place.
bool zremoveOldest(const juce::File& file)
{
    const juce::String path = file.getFullPathName();
    const int fd = ::open(path.toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat info;
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
    {
        if (::unlink(path.toRawUTF8()) == 0)
        {
            c_releaser.hand(fd);
            return true;
        }
    }
    if (fd >= 0)
        ::close(fd);
    return file.deleteFile();
}
#else
bool zremoveOldest(const juce::File& file)
{
    return file.deleteFile();
}
#endif

// Syncs an open of the path (a file, or a folder's entries) to disk.
bool zsync(const juce::File& path, int openFlags)
{
#if Z_SAFE_FILE_POSIX
    const int fd = ::open(path.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | openFlags);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
#else
    juce::ignoreUnused(path, openFlags);
    return true;
#endif
}

bool zsyncFile(const juce::File& file)
{
    return !faults().current().failSync && zsync(file, 0);
}

// Makes the folder's entries (new names, removed names) durable.
bool zsyncFolder(const juce::File& folder)
{
#if Z_SAFE_FILE_POSIX
    return zsync(folder, O_DIRECTORY);
#else
    return zsync(folder, 0);
#endif
}

// One atomic rename that replaces an existing target (never delete-then-move).
bool zrename(const juce::File& from, const juce::File& to)
{
    if (faults().failThisRename())
        return false;
#if Z_SAFE_FILE_POSIX
    return std::rename(from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
#else
    return from.replaceFileIn(to);
#endif
}

// The system's text for an errno; empty for none.
juce::String zreason(int systemError)
{
    return systemError != 0 ? juce::String(std::strerror(systemError)) : juce::String();
}

ZSafeFile::ZResult zfailure(ZSafeFile::ZStage stage, const juce::String& error, const juce::File& file = {},
                            const juce::String& reason = {})
{
    ZSafeFile::ZResult result;
    result.stage = stage;
    result.error = error;
    result.file = file;
    result.reason = reason;
    return result;
}

// Creates the temporary file, writes the content, flushes and (when asked) syncs it. On
// failure the temporary file is gone.
ZSafeFile::ZResult zwriteTemporary(const juce::File& temp, const ZSafeFile::ZContentWriter& writer, bool sync = true)
{
    if (temp.existsAsFile())
        temp.deleteFile();
    if (temp.exists())
        return zfailure(ZSafeFile::Z_SAFE_CREATE_FAILED, "Error creating temp file", temp,
                        zreason(temp.isDirectory() ? EISDIR : EEXIST));

    juce::String error;
    juce::int64 size = 0;
    int systemError = 0;
    {
        ZCheckedStream stream(temp, sync);
        if (!stream.openedOk())
            error = "Error creating temp file";
        else if (!writer(stream))
            error = "Error writing temp file";
        else
        {
            size = stream.getPosition();
            if (const juce::String failure = stream.finish(); failure.isNotEmpty())
                error = "Error writing temp file: " + failure;
        }
        systemError = stream.systemError;
    }
    // Every byte written is on disk before the file may replace its target.
    if (error.isEmpty() && temp.getSize() != size)
    {
        error =
            "Error writing temp file: " + juce::String(temp.getSize()) + " of " + juce::String(size) + " bytes on disk";
        systemError = ENOSPC;
    }
    if (error.isEmpty() && sync && !zsyncFile(temp))
    {
        error = "Error writing temp file to disk";
        systemError = errno;
    }
    if (error.isNotEmpty())
    {
        temp.deleteFile();
        return zfailure(error.startsWith("Error creating") ? ZSafeFile::Z_SAFE_CREATE_FAILED
                                                           : ZSafeFile::Z_SAFE_WRITE_FAILED,
                        error, temp, zreason(systemError));
    }
    return {};
}

// Writes every byte of the source, each read and write checked.
ZSafeFile::ZContentWriter zcopyFrom(const juce::File& source)
{
    return [source](juce::OutputStream& out)
    {
        juce::FileInputStream in(source);
        if (in.failedToOpen())
            return false;
        const juce::int64 total = in.getTotalLength();
        juce::HeapBlock<char> chunk(C_copyChunkSize);
        juce::int64 copied = 0;
        while (copied < total)
        {
            const int read = in.read(chunk.getData(), C_copyChunkSize);
            if (read <= 0 || !out.write(chunk.getData(), (size_t) read))
                return false;
            copied += read;
        }
        return copied == total && in.getStatus().wasOk();
    };
}

// A folder synced on a thread of its own while the caller goes on (in place when no thread
// can be started); Zwait gives whether it was synced.
class ZFolderSync
{
public:
    explicit ZFolderSync(const juce::File& folder) : folder(folder)
    {
        if (!worker.Zstart("Folder_Sync", [this] { synced = zsyncFolder(this->folder); }))
            synced = zsyncFolder(folder);
    }
    ~ZFolderSync() { Zwait(); }
    ZFolderSync(const ZFolderSync&) = delete;
    ZFolderSync& operator=(const ZFolderSync&) = delete;

    bool Zwait()
    {
        worker.Zjoin();
        return synced;
    }

private:
    const juce::File folder;
    bool synced = false;
    ZHelperTask worker;
};

// Sets the target's current version aside as the kept file by a hard link, before the new
// content is written: the folder's sync that makes the link durable runs while the content is
// written. Null when the file system gives no link (or the test hook forbids one).
std::unique_ptr<ZFolderSync> zlinkAside(const juce::File& target, const juce::File& kept)
{
#if Z_SAFE_FILE_POSIX
    const ZSafeFile::ZFaults plan = faults().current();
    if (!plan.failCopy && !plan.noLink &&
        ::link(target.getFullPathName().toRawUTF8(), kept.getFullPathName().toRawUTF8()) == 0)
        return std::make_unique<ZFolderSync>(kept.getParentDirectory());
#else
    juce::ignoreUnused(target, kept);
#endif
    return nullptr;
}

// Sets the target's current version aside as the kept file: a hard link where the file
// system allows one, else a checked copy. Either way the kept file is whole or absent.
// On failure, reason is the system's reason where it gave one.
bool zsetAside(const juce::File& target, const juce::File& kept, juce::String& reason)
{
    const ZSafeFile::ZFaults plan = faults().current();
    if (plan.failCopy)
        return false;
#if Z_SAFE_FILE_POSIX
    if (!plan.noLink && ::link(target.getFullPathName().toRawUTF8(), kept.getFullPathName().toRawUTF8()) == 0)
        return zsyncFolder(kept.getParentDirectory());
#endif
    const juce::File temp = ZSafeFile::ZgetTemporaryFile(kept);
    if (const ZSafeFile::ZResult copied = zwriteTemporary(temp, zcopyFrom(target)); !copied.ok())
    {
        reason = copied.reason;
        return false;
    }
    if (!zrename(temp, kept))
    {
        reason = zreason(errno);
        temp.deleteFile();
        return false;
    }
    return zsyncFolder(kept.getParentDirectory());
}

// Moves the kept file to _Backup_1. Each generation moves only into a free slot, from the
// first free one down, so a rotation stopped anywhere resumes where it stopped; only the
// oldest generation is dropped, and only when no slot is free.
bool zrotate(const juce::File& target)
{
    int freeSlot = 0;
    for (int generation = 1; generation <= ZSafeFile::C_backupCount && freeSlot == 0; ++generation)
        if (!ZSafeFile::ZgetBackupFile(target, generation).exists())
            freeSlot = generation;
    if (freeSlot == 0)
    {
        if (!zremoveOldest(ZSafeFile::ZgetBackupFile(target, ZSafeFile::C_backupCount)))
            return false;
        freeSlot = ZSafeFile::C_backupCount;
    }
    for (int generation = freeSlot - 1; generation >= 1; --generation)
        if (!zrename(ZSafeFile::ZgetBackupFile(target, generation), ZSafeFile::ZgetBackupFile(target, generation + 1)))
            return false;
    // Not synced: a rotation lost in a power cut leaves the kept file, and is done again.
    return zrename(ZSafeFile::ZgetKeptFile(target), ZSafeFile::ZgetBackupFile(target, 1));
}

// Finishes what an interrupted save left: a kept file equal to the target was set aside
// by a save that never replaced the target and is dropped; any other is rotated in.
ZSafeFile::ZResult zfinishRotation(const juce::File& target)
{
    const juce::File kept = ZSafeFile::ZgetKeptFile(target);
    if (!kept.exists())
        return {};
    if (kept.existsAsFile() && target.existsAsFile() && kept.hasIdenticalContentTo(target))
    {
        if (kept.deleteFile())
            return {};
    }
    else if (kept.existsAsFile() && zrotate(target))
        return {};
    return zfailure(ZSafeFile::Z_SAFE_BACKUP_FAILED,
                    "Cannot finish rotating the backups; the previous file is kept as " + kept.getFullPathName());
}

bool zisValidTarget(const juce::File& target)
{
    return target.getFullPathName().isNotEmpty() && !target.isDirectory();
}
} // namespace

juce::File ZSafeFile::ZgetBackupFile(const juce::File& target, int generation)
{
    return juce::File(target.getFullPathName() + "_Backup_" + juce::String(generation));
}

juce::File ZSafeFile::ZgetTemporaryFile(const juce::File& target)
{
    return target.getSiblingFile(C_temporaryPrefix + target.getFileName());
}

juce::File ZSafeFile::ZgetKeptFile(const juce::File& target)
{
    return target.getSiblingFile(C_keptPrefix + target.getFileName());
}

ZSafeFile::ZResult ZSafeFile::Zwrite(const juce::File& target, const ZContentWriter& writer, bool keepBackups)
{
    if (!zisValidTarget(target))
        return zfailure(Z_SAFE_REPLACE_FAILED, "Invalid target file");
    const ZTargetLock lock(target);

    if (keepBackups)
        if (ZResult finished = zfinishRotation(target); !finished.ok())
            return finished;

    const juce::File temp = ZgetTemporaryFile(target);
    const juce::File kept = ZgetKeptFile(target);
    const bool keepOld = keepBackups && target.existsAsFile();
    // A linked kept file is made first, its folder synced while the content is written.
    std::unique_ptr<ZFolderSync> linked = keepOld ? zlinkAside(target, kept) : nullptr;
    if (ZResult written = zwriteTemporary(temp, writer); !written.ok())
    {
        if (linked != nullptr)
        {
            linked->Zwait();
            kept.deleteFile();
        }
        return written;
    }

    juce::String asideReason;
    if (keepOld && !(linked != nullptr ? linked->Zwait() : zsetAside(target, kept, asideReason)))
    {
        kept.deleteFile();
        temp.deleteFile();
        return zfailure(Z_SAFE_BACKUP_FAILED, "Error backing up file", kept, asideReason);
    }

    errno = 0;
    if (!zrename(temp, target))
    {
        const int why = errno;
        temp.deleteFile();
        if (keepOld)
            kept.deleteFile();
        return zfailure(Z_SAFE_REPLACE_FAILED, "Error replacing file", target, zreason(why));
    }

    ZResult result;
    if (!zsyncFolder(target.getParentDirectory()))
        result.warning = "Folder not synced to disk";
    if (keepOld && !zrotate(target))
        result.warning = "Backups not rotated; the previous file is kept as " + kept.getFullPathName();
    return result;
}

ZSafeFile::ZResult ZSafeFile::Zwrite(const juce::File& target, const void* data, size_t size)
{
    return Zwrite(target, [data, size](juce::OutputStream& out)
                  { return size == 0 || (data != nullptr && out.write(data, size)); });
}

ZSafeFile::ZResult ZSafeFile::ZwriteUnsynced(const juce::File& target, const ZContentWriter& writer)
{
    if (!zisValidTarget(target))
        return zfailure(Z_SAFE_REPLACE_FAILED, "Invalid target file");
    const ZTargetLock lock(target);
    const juce::File temp = ZgetTemporaryFile(target);
    if (ZResult written = zwriteTemporary(temp, writer, false); !written.ok())
        return written;
    if (!zrename(temp, target))
    {
        temp.deleteFile();
        return zfailure(Z_SAFE_REPLACE_FAILED, "Error replacing file");
    }
    return {};
}

ZSafeFile::ZResult ZSafeFile::ZwriteSyncedBehind(const juce::File& target, const ZContentWriter& writer)
{
#if Z_SAFE_FILE_POSIX
    ZResult written = ZwriteUnsynced(target, writer);
    if (!written.ok())
        return written;
    // The file's data, then the folder's new name, synced on the releases' thread.
    const int file = ::open(target.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    const int folder =
        ::open(target.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0 || folder < 0)
    {
        if (file >= 0)
            ::close(file);
        if (folder >= 0)
            ::close(folder);
        target.deleteFile();
        return zfailure(Z_SAFE_WRITE_FAILED, "Cannot open the written file to sync it");
    }
    c_releaser.handToSync(file, folder);
    return written;
#else
    return Zwrite(target, writer);
#endif
}

ZSafeFile::ZResult ZSafeFile::Zcopy(const juce::File& source, const juce::File& target)
{
    if (!source.existsAsFile())
        return zfailure(Z_SAFE_WRITE_FAILED, "Cannot read " + source.getFullPathName());
    return Zwrite(target, zcopyFrom(source));
}

ZSafeFile::ZResult ZSafeFile::Zrecover(const juce::File& target)
{
    if (!zisValidTarget(target))
        return zfailure(Z_SAFE_REPLACE_FAILED, "Invalid target file");
    const ZTargetLock lock(target);
    return zfinishRotation(target);
}

void ZSafeFile::ZstartReleases()
{
    c_helpers.start();
#if Z_SAFE_FILE_POSIX
    c_releaser.start();
    ZWriteBehind::ZsetKeeping(true);
#endif
}

void ZSafeFile::ZwaitForReleases()
{
#if Z_SAFE_FILE_POSIX
    c_releaser.waitUntilIdle();
#endif
}

void ZSafeFile::ZstopReleases()
{
#if Z_SAFE_FILE_POSIX
    ZWriteBehind::ZsetKeeping(false);
    c_releaser.stop();
#endif
    c_helpers.stop();
}

void ZSafeFile::ZsetFaults(const ZFaults& plan)
{
    ZFaultState& state = faults();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.plan = plan;
    state.writes = 0;
    state.renames = 0;
    state.writeFaultPlanned.store(plan.failWrite > 0, std::memory_order_release);
}

bool ZSafeFile::ZwriteLogged(const juce::File& target, const juce::String& logPrefix, bool keepBackups,
                             const ZContentWriter& writer)
{
    const ZResult result = Zwrite(target, writer, keepBackups);
    if (!result.ok())
        ZLogger::Zlog(ZLOG_ERROR, logPrefix + result.error);
    else if (result.warning.isNotEmpty())
        ZLogger::Zlog(ZLOG_WARNING, logPrefix + result.warning);
    return result.ok();
}
