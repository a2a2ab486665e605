#pragma once
// Shows, for a control bound to one maker DSP parameter, the device commands (hex text) that
// write its current value and that read the parameter. Edits nothing; "Ok" ends with 1.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <memory>

class ZControlBaseComponent;

class ZConsoleNativeControlStringScreen : public juce::Component
{
public:
    ZConsoleNativeControlStringScreen();
    ~ZConsoleNativeControlStringScreen() override;

    // Asks the first attached proxy for both strings; without one the last strings stay.
    void ZsetupScreen(ZControlBaseComponent* control);

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::String writeString, readString;
    juce::TextEditor writeEditor, readEditor;
    bool writeShown = false, readShown = false;
    int writeTop = 90, readTop = 90;

private:
    ZControlBaseComponent* control = nullptr; // not owned

    JUCE_DECLARE_NON_COPYABLE(ZConsoleNativeControlStringScreen)
};

class ZConsoleNativeControlStringDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZConsoleNativeControlStringDialog();
    ~ZConsoleNativeControlStringDialog() override;
    static ZConsoleNativeControlStringDialog* ZgetInstance();

    void ZsetupDialog(ZControlBaseComponent* control);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton okButton;

    static std::unique_ptr<ZConsoleNativeControlStringDialog> C_Singleton;
    static ZConsoleNativeControlStringScreen* C_nativeScreen;
    static ZScrollWindow* C_nativeScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZConsoleNativeControlStringDialog)
};
