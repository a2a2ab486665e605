#pragma once
// Fetches the published software version list once per program start on its own thread,
// refreshes the cached firmware, design template and Lua driver lists whose published version
// changed, and tells its listeners (on its own thread).
#include <juce_core/juce_core.h>

#include <atomic>

class ZVersionCheckerListener
{
public:
    virtual ~ZVersionCheckerListener() = default;
    virtual void ZsoftwareVersionModifiedHandler(bool newSoftware, bool newFirmware, juce::String newVersion,
                                                 juce::String newHelpVersion, juce::String downloadLocation,
                                                 juce::String versionNote) = 0;
    virtual void ZluaDriverModifiedHandler(juce::String text) = 0;
};

class ZVersionChecker : public juce::Thread
{
public:
    ZVersionChecker();
    ~ZVersionChecker() override;

    // Listeners join before the check starts and stay while it runs.
    void ZaddListener(ZVersionCheckerListener* listener);
    void ZremoveListener(ZVersionCheckerListener* listener);
    // Reads the data folder, the program's version and the versions recorded from the cached
    // lists (message thread), then starts the one check.
    void ZstartCheck();
    // Ends a running check at once: a fetch under way stops, and the thread is told to exit.
    void ZabortCheck();
    void run() override;

    static constexpr int C_listByteLimit = 4 * 1024 * 1024;
    static const char* const C_softwareListName; // "ZorvanZadudediVersion.xml"

private:
    struct Recorded
    {
        juce::String dataFolder, programVersion, firmwareVersion, templateVersion, driverVersion;
    };

    void zcheck();
    // One GET of the whole list into memory; false when it failed or the body is empty.
    bool zfetch(const juce::URL& url, juce::MemoryBlock& body);
    // The fetched list replaces the cached file (through a temporary sibling); false when the
    // cached file was left as it was.
    bool zreplaceCache(const juce::String& name, const juce::MemoryBlock& body);
    juce::File zcacheFile(const juce::String& name) const;

    Recorded recorded;
    std::atomic<bool> abort{false};
    juce::Array<ZVersionCheckerListener*> listeners; // not owned
};
