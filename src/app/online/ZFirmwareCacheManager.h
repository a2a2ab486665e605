#pragma once
// The firmware cache manager: every firmware file of the downloaded firmware list grouped by
// device, whether it is in the data folder's firmware cache, a download button per file and one
// for all missing files, each file's release note, and clearing the cache.
#include "app/online/ZStagedDownloadJobs.h"
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "network/transport/ZURLFileLoader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <set>

class ZConsoleDeviceFirmwareManagerScreen : public ZURLFileLoaderListener,
                                            public juce::Component,
                                            public juce::Timer,
                                            public juce::Button::Listener
{
public:
    ZConsoleDeviceFirmwareManagerScreen();
    ~ZConsoleDeviceFirmwareManagerScreen() override;

    // Rebuilds the rows from the current firmware list; the cache files decide what is downloaded.
    void ZactivateScreen();
    void ZcleanupList();
    // Loader's thread: checks and moves the download into the cache, then tells the message thread.
    void ZfileDownloadCompleted(juce::String filePath, bool successful) override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void timerCallback() override;

    // One firmware file as the screen shows it, copied from the list (which may be reloaded).
    struct Entry
    {
        juce::String deviceName, version, cacheFile, url, descName;
        bool unzip = false;
        bool downloaded = false;
        bool downloading = false;
    };

    juce::OwnedArray<juce::Label> deviceLabels;
    juce::OwnedArray<juce::Label> versionLabels;
    juce::OwnedArray<juce::TextButton> noteButtons;
    juce::OwnedArray<juce::TextButton> fileButtons;
    juce::Array<Entry> entries;
    juce::TextButton downloadAllButton;
    juce::TextButton clearButton;
    // Shown instead of the rows while the firmware list has none.
    juce::Label emptyListLabel;
    ZURLFileLoader loader;

private:
    // Queues one entry unless it is downloaded or downloading.
    bool zqueue(int index);
    void zshowReleaseNote(int index);
    // Message thread: a finished download's cache file decides the entry's state.
    void zdownloadFinished(const juce::String& cacheFile);

    std::set<juce::String> pending; // cache files whose download was queued and has not finished
    // What the loader's thread checks a finished download by, keyed by its staging file.
    struct Job
    {
        juce::String cacheFile, fileName;
        bool unzip = false;
    };
    ZStagedDownloadJobs<Job> jobs;
};

class ZConsoleDeviceFirmwareManagerDialog : public ZBaseDialog,
                                            public juce::Component,
                                            public juce::Button::Listener,
                                            public ZDialogWindowCloseHandler
{
public:
    ~ZConsoleDeviceFirmwareManagerDialog() override;
    static ZConsoleDeviceFirmwareManagerDialog* ZgetInstance();
    static void ZdeleteInstance();

    void paint(juce::Graphics& g) override;
    void resized() override;
    // "Done": ends with 0.
    void buttonClicked(juce::Button* button) override;
    // Closing the window ends with -1.
    void ZdialogWindowCloseRequested() override;

    juce::TextButton doneButton;

    static ZConsoleDeviceFirmwareManagerScreen* C_fwScreen; // view: the open dialog's screen
    static ZScrollWindow* C_fwScroll;                       // view: the open dialog's scroll window

private:
    ZConsoleDeviceFirmwareManagerDialog();
    std::unique_ptr<ZConsoleDeviceFirmwareManagerScreen> screen;
    std::unique_ptr<ZScrollWindow> scroll;
    static std::unique_ptr<ZConsoleDeviceFirmwareManagerDialog> C_Singleton;
};
