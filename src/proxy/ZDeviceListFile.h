#pragma once
// The coalescing writer of the device cache file: any thread asks for a rewrite, one thread of
// its own writes, at most once per spacing, the registry as it is at write time. Every write
// goes through the safe writer, so the file is always a complete old or new version.
#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

class ZDeviceFamily;
class ZDeviceID;

class ZDeviceListFile : private juce::Thread
{
public:
    // Takes one identity read from the file for its family; the identity is reused for the
    // family's next element.
    using ZIdentityReceiver = std::function<void(const ZDeviceFamily& family, ZDeviceID& identity)>;
    // Reads the "DEVICES" children of a "ZORVAN" root (any other root holds none) in one pass
    // per family reading records back (ZDeviceFamily::ZcacheElement, in the order of
    // ZDeviceFamily::Zall(): Varnello, Tolmar, Dante, VA232 elements, names in any letter case)
    // and hands every identity that loads and that its family takes for one of its devices
    // (ZisCachedDevice: not a Varnello element of the model "TOLMAR_CONTROL") to the receiver;
    // other elements are ignored. Returns the number handed over.
    static int ZreadDeviceList(const juce::XmlElement& root, const ZIdentityReceiver& receiver);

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
    // Writes now when a rewrite is pending; true only when this call wrote the file. False when
    // nothing was pending, there is no data folder, or the write failed (logged).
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
