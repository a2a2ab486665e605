#pragma once
// The set-up dialog of a device's universal control IP: the IP text, one row per control
// parameter of the device, Ok (result 0) and Cancel (result 1). Closing the window is Cancel.
// The rows show the parameters' names only; their values are not edited here yet.
#include "gui/foundation/ZModalDialog.h"
#include "model/devices/ZBaseDevice.h"

class ZConsoleDeviceIPMappingDialog : public juce::Component,
                                      public ZDialogWindowCloseHandler,
                                      private juce::Button::Listener,
                                      private juce::DeletedAtShutdown
{
public:
    static constexpr int C_okResult = 0;
    static constexpr int C_cancelResult = 1;
    static constexpr const char* C_ipEditorName = "IP Address";

    static ZConsoleDeviceIPMappingDialog* ZgetInstance();

    // Shows the IP and one row per description; the parameter is kept to edit (may be null).
    void ZsetupDialog(const juce::String& ip, ZDeviceGenericParameterID* parameter,
                      const ZGenericParameterDescriptionList* descriptions);
    // The dialog's size for a number of descriptions: 640 wide, 130 high without any, else
    // 180 + 25 a description.
    static juce::Rectangle<int> ZdialogSize(int descriptions);

    void ZdialogWindowCloseRequested() override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The IP text the dialog ended with (taken from the editor at Ok).
    juce::String ipText;
    juce::TextEditor ipEditor;
    juce::TextButton okButton, cancelButton;
    juce::OwnedArray<juce::Label> parameterRows;

private:
    ZConsoleDeviceIPMappingDialog();
    ~ZConsoleDeviceIPMappingDialog() override;
    void buttonClicked(juce::Button* button) override;
    void zclose(int result);

    ZDeviceGenericParameterID* parameter = nullptr; // not owned

    static ZConsoleDeviceIPMappingDialog* C_instance;
};
