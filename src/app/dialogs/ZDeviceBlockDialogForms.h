#pragma once
// Least forms of the dialogs a device block opens: the new-preset dialog, the design template
// selection and the card mismatch warning. Each logs once what it skips; only the template
// selection acts (it loads a downloaded template).
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZModalDialog.h"

#include <memory>

class ZTolmarDevice;
class ZTolmarPhysicalDevice;

class ZDeviceBlockDialogForm : public ZBaseDialog,
                               public juce::Component,
                               public juce::Button::Listener,
                               public ZDialogWindowCloseHandler
{
public:
    // A form still shown leaves with its window, and its result reaches nobody.
    ~ZDeviceBlockDialogForm() override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    // Closing the window is the button.
    void ZdialogWindowCloseRequested() override;

    juce::Label text;
    juce::TextButton closeButton;

protected:
    // result: what the button and closing end the dialog with.
    ZDeviceBlockDialogForm(const juce::String& buttonText, int result);
    // Logs once per form what it skips.
    void zlogSkipped(bool& logged, const char* what);

private:
    const int closeResult;
};

// The design templates of the device's model: "Blank Design", then each template of the
// downloaded list (one not downloaded is shown but cannot be chosen). "Ok" loads the chosen
// template's design into the device and ends with 0; "Blank Design", a refused file or closing
// the window loads nothing and ends with -1. No download or cache clearing here.
class ZConsoleDesignTemplateSelectionDialog : public ZDeviceBlockDialogForm
{
public:
    static ZConsoleDesignTemplateSelectionDialog* ZgetInstance();
    static void ZdeleteInstance();
    void ZloadDialogData(ZTolmarDevice* device);
    // Loads the chosen template into the device; true when a design was loaded.
    bool ZacceptScreen();

    void resized() override;
    void buttonClicked(juce::Button* button) override;

    // Item 1 "Blank Design", item k + 2 template k.
    juce::ComboBox templateBox;
    juce::Label description;

private:
    ZConsoleDesignTemplateSelectionDialog();
    void zshowSelection();

    // What the dialog needs of a template, copied: the list may be reloaded while it is shown.
    struct Template
    {
        juce::String name, description, designFile;
        bool cached = false;
    };
    juce::Array<Template> templates;
    ZTolmarDevice* device = nullptr; // not owned
    static std::unique_ptr<ZConsoleDesignTemplateSelectionDialog> C_Singleton;
};

// Informs only: the slots whose cards differ between the design and the physical device.
class ZDeviceCardConfigWarningDialog : public ZDeviceBlockDialogForm
{
public:
    static ZDeviceCardConfigWarningDialog* ZgetInstance();
    static void ZdeleteInstance();
    void ZactivateScreen(ZTolmarDevice* design, ZTolmarPhysicalDevice* physical);

private:
    ZDeviceCardConfigWarningDialog();
    static std::unique_ptr<ZDeviceCardConfigWarningDialog> C_Singleton;
};
