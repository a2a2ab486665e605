#pragma once
// What the version check found: a new software version with its release note, new device
// firmware or a new help file, with a download button per part. The software package is
// unpacked into a folder the user chooses; the help file replaces the installed one. Loader
// notices reach the dialog and the settings only on the message thread.
#include "app/dialogs/ZBaseDialog.h"
#include "app/online/ZSoftwareLoader.h"
#include "gui/foundation/ZScrollWindow.h"
#include "network/transport/ZURLFileLoader.h"

#include <functional>
#include <memory>

class ZConsoleNewSWDetectedDialog : public ZBaseDialog,
                                    public ZSoftwareLoaderListener,
                                    public ZURLFileLoaderListener,
                                    public juce::Component,
                                    public juce::Button::Listener,
                                    public ZDialogWindowCloseHandler,
                                    private juce::Timer,
                                    private juce::DeletedAtShutdown
{
public:
    // The singleton, built on first use; it goes with the program (a download under way ends
    // at once and leaves nothing).
    static ZConsoleNewSWDetectedDialog* ZgetInstance();
    ~ZConsoleNewSWDetectedDialog() override;

    void ZsetUpDialog(bool newSoftware, bool newFirmware, bool newHelp, const juce::String& helpFileVersion,
                      const juce::String& softwareVersion, const juce::String& softwareDownloadURL,
                      const juce::String& releaseNote);

    void ZsoftwareDownloadCompleted(bool successful) override;
    void ZfileDownloadCompleted(juce::String filePath, bool successful) override;
    // Closing the window is Cancel: the settings stay as they were.
    void ZdialogWindowCloseRequested() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    // The local help file of the current language and the address of its archive (HTTPS).
    static juce::File ZgetLocalHelpFile();
    static juce::String ZgetHelpArchiveAddress();
    // The caption of a loading button: "Loading ..." and the bytes received so far.
    static juce::String ZloadingCaption(juce::int64 bytes);

    bool newSoftware = false;
    bool newFirmware = false;
    bool newHelpFile = false;
    juce::String softwareDownloadURL;
    juce::String releaseNote;
    juce::Label titleLabel, softwareText, firmwareText, helpText, releaseNoteHeading;
    ZScrollWindow releaseNoteScroll;
    juce::Label releaseNoteText;
    juce::ToggleButton doNotShowToggle;
    juce::TextButton okButton;
    juce::TextButton swDownloadButton, fwManagerButton, helpDownloadButton;
    ZSoftwareLoader softwareLoader;
    ZURLFileLoader fileLoader;

    static std::unique_ptr<ZConsoleNewSWDetectedDialog> C_Singleton;
    static bool C_loadingSoftware;
    static bool C_downloadSuccessful;
    static juce::String C_swVersion;
    static juce::String C_helpVersion;
    static juce::String C_directoryName;

    static constexpr int C_result = 0;
    static constexpr int C_resultClosed = -1;

private:
    ZConsoleNewSWDetectedDialog();
    // The outcome box of a finished download (1 software, 2 help file), then idle buttons.
    void zupdateButtonState(int kind);
    // A download's end (kind as above), posted to the message thread; a help file that
    // arrived is recorded as the installed help version.
    void zpostDownloadCompleted(int kind, bool successful);
    void zapplyCaptions();
    void zsetDownloadButtonsEnabled(bool enabled);
    int zlayOutReleaseNote(int width);
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE(ZConsoleNewSWDetectedDialog)
};
