#pragma once
// The design templates of a DSP device's model: a tree with "Blank Design" and one entry
// per template (one not downloaded is shown but cannot be chosen), the chosen template's preview
// and description, and buttons that download every missing template and clear the template
// cache. "Ok" imports the chosen template's design into the device.
#include "app/online/ZStagedDownloadJobs.h"
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTreeItem.h"
#include "network/transport/ZURLFileLoader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZBaseDevice;

class ZConsoleDesignTemplateSelectionScreen : public ZURLFileLoaderListener,
                                              public ZTreeItemListener,
                                              public juce::Component,
                                              public juce::Timer,
                                              public juce::Button::Listener,
                                              public juce::DragAndDropContainer
{
public:
    ZConsoleDesignTemplateSelectionScreen();
    ~ZConsoleDesignTemplateSelectionScreen() override;

    void ZloadDialogData(ZBaseDevice* device);
    // Imports the selected template into the device; true when a design was imported.
    bool ZacceptScreen();
    void ZcleanupList();

    // Loader's thread: checks and moves the download into the cache, then tells the message thread.
    void ZfileDownloadCompleted(juce::String filePath, bool successful) override;
    void ZtreeItemSelected(int row, void* userData) override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void timerCallback() override;

    // One template as the screen shows it, copied from the list (which may be reloaded).
    struct Template
    {
        juce::String name, description, designFile, imageFile, url;
        bool cached = false;
        bool queued = false;
        juce::Image preview;
    };

    juce::Label titleLabel;
    juce::TextButton updateButton;
    juce::TextButton clearButton;
    juce::OwnedArray<Template> templates;
    ZURLFileLoader loader;
    juce::ImageComponent preview;
    juce::Label description;
    juce::TreeView tree;
    ZTreeBranchItem root;
    juce::Array<ZTreeLeafItem*> items; // views: sub-items the root owns
    ZTreeLeafItem* blankItem = nullptr; // view: a sub-item the root owns
    juce::String selectedFile;

protected:
    // Empties the template widgets, then fills them for the device's model; false (widgets left
    // off the screen) when the model has no templates.
    bool zloadTemplates(ZBaseDevice* device);
    // Forgets the device (it is going away).
    void zforgetTemplateDevice() { templateDevice = nullptr; }
    // After "Update" the update button is disabled and the clear button enabled until the downloads end.
    bool updateWaitsForDownloads = true;

private:
    // The cache files decide; the preview is the cached picture or the placeholder.
    static void zrefresh(Template& record);
    void zsetLeaf(int index);
    void zdownloadFinished(const juce::String& designFile);

    ZBaseDevice* templateDevice = nullptr; // not owned
    // What the loader's thread checks a finished download by, keyed by its staging file.
    struct Job
    {
        juce::String designFile, designName, imageName;
    };
    ZStagedDownloadJobs<Job> jobs;
};

class ZConsoleDesignTemplateSelectionDialog : public ZBaseDialog,
                                              public juce::Component,
                                              public juce::Button::Listener,
                                              public ZDialogWindowCloseHandler
{
public:
    ~ZConsoleDesignTemplateSelectionDialog() override;
    static ZConsoleDesignTemplateSelectionDialog* ZgetInstance();
    static void ZdeleteInstance();
    // Fills the screen for the device.
    void ZloadDialogData(ZBaseDevice* device);

    void paint(juce::Graphics& g) override;
    void resized() override;
    // "Ok": imports the selection; ends with 0 when a design was imported, else -1.
    void buttonClicked(juce::Button* button) override;
    // Closing the window imports nothing and ends with -1.
    void ZdialogWindowCloseRequested() override;

    juce::TextButton okButton;

    static ZConsoleDesignTemplateSelectionScreen* C_designScreen; // view: the open dialog's screen
    static ZScrollWindow* C_designScroll;                         // view: the open dialog's scroll window

private:
    ZConsoleDesignTemplateSelectionDialog();
    std::unique_ptr<ZConsoleDesignTemplateSelectionScreen> screen;
    std::unique_ptr<ZScrollWindow> scroll;
    static std::unique_ptr<ZConsoleDesignTemplateSelectionDialog> C_Singleton;
};
