#pragma once
// The coalescing writer of the device cache file: any thread asks for a rewrite, one thread of
// its own writes, at most once per spacing, the registry as it is at write time. Every write
// goes through the safe writer, so the file is always a complete old or new version.
#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

class ZDeviceListFile : private juce::Thread
{
public:
    // Writes the whole content; false at the first failure (the old file then stays).
    using ZContentWriter = std::function<bool(juce::OutputStream&)>;

    ZDeviceListFile(std::function<juce::File()> target, ZContentWriter writer);
    // Stops, writing what is pending.
    ~ZDeviceListFile() override;

    void Zstart();
    // Ends the writer thread after writing a pending rewrite.
    void Zstop();
    bool ZisRunning() const { return running.load(); }

    // Marks the file out of date; the writer thread rewrites it once the spacing since its
    // last write has passed. Never blocks.
    void ZrequestWrite();
    // Writes now when a rewrite is pending; true when nothing is pending afterwards.
    bool Zflush();

    int ZgetWriteCount() const { return writeCount.load(); }
    void ZsetSpacingMs(int spacingMs) { spacing.store(juce::jmax(0, spacingMs)); }

    static constexpr int C_defaultSpacingMs = 1000;

private:
    void run() override;
    bool zwriteIfPending();

    std::function<juce::File()> target;
    ZContentWriter writer;
    juce::CriticalSection writeLock; // one write at a time
    juce::WaitableEvent wake;
    std::atomic<bool> pending{false};
    std::atomic<bool> running{false};
    std::atomic<int> writeCount{0};
    std::atomic<int> spacing{C_defaultSpacingMs};
    double lastWriteMs = -1.0e12; // under writeLock

    JUCE_DECLARE_NON_COPYABLE(ZDeviceListFile)
};
