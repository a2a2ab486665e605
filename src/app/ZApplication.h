#pragma once
#include <juce_gui_extra/juce_gui_extra.h>

#include "core/ZThreadRules.h"

class ZMainWindow;

// The application object: initialises the program's data, shows the main
// window and shuts down in order.
class ZApplication : public juce::JUCEApplication
{
public:
    ZApplication();
    ~ZApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    // Never called on Linux, where a second start is a second instance.
    void anotherInstanceStarted(const juce::String& commandLine) override;
    // Goes through the console's exit check unless the window has approved the quit.
    void systemRequestedQuit() override;

    // The first argument that names an existing ".pjxml" file (case-sensitive), as an
    // absolute path; empty when there is none.
    static juce::String ZprojectPathFromArguments(const juce::StringArray& arguments);

private:
    // Turns a termination request from the system (SIGTERM) into an orderly quit, so shutdown
    // still saves the settings. The signal wakes the message loop through a pipe, and the quit
    // request is posted to the loop like any other message: no further event is needed, and the
    // exit check's boxes never run inside a timer callback.
    class ZTerminationWatcher
    {
    public:
        ZTerminationWatcher() = default;
        ~ZTerminationWatcher() { Zstop(); }
        void Zstart();
        void Zstop();
        // Wakes the message loop once (no quit request follows once the quit is under way).
        void ZwakeLoop() const;

    private:
        void zsignalled(int fd);

        int wakeRead = -1, wakeWrite = -1;
        bool requestPending = false; // a posted quit request has not finished yet
        ZThreadRules::ZMessageThreadHandoff toMessageThread;

        JUCE_DECLARE_NON_COPYABLE(ZTerminationWatcher)
    };

    ZTerminationWatcher terminationWatcher;
    std::unique_ptr<ZMainWindow> mainWindow;
};
