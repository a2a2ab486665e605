#pragma once
// Looks for newer software, firmware, help files and official Lua drivers on its own thread
// and tells its listeners.
#include <juce_core/juce_core.h>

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

    void ZaddListener(ZVersionCheckerListener* listener);
    void ZremoveListener(ZVersionCheckerListener* listener);
    void run() override;

private:
    juce::CriticalSection lock;
    juce::Array<ZVersionCheckerListener*> listeners; // not owned
};
