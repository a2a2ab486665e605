#pragma once
// Least form of a dialog a device block opens: the card mismatch warning. It logs once what it
// skips.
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
