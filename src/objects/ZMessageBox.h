#pragma once
// Message boxes raised from model code. The model layers cannot show windows, so the
// boxes go through handlers that the GUI installs at start-up; tests install their own.
// Without a handler each box logs its text and gives the safe answer (Cancel / No).
#include <juce_core/juce_core.h>

#include <functional>

class ZMessageBox
{
public:
    ZMessageBox() = delete;

    // Answers one warning box: true when the user chose OK.
    using ZWarningHandler = std::function<bool(const juce::String& text)>;
    // Answers one question box: true for Yes.
    using ZYesNoHandler = std::function<bool(const juce::String& text)>;
    // Answers one input box: true with text filled when the user chose OK. hidden asks
    // for the typed text to be shown as bullets.
    using ZInputHandler =
        std::function<bool(const juce::String& title, const juce::String& message, juce::String& text, bool hidden)>;

    // Shows a modal warning with OK and Cancel; true when OK was chosen. Without an
    // installed handler the text is logged as a warning and the answer is Cancel.
    static bool ZshowWarningMessage(const juce::String& text);
    // Shows a modal question with Yes and No; true for Yes. Without a handler: logged, No.
    static bool ZshowYesNoMessage(const juce::String& text);
    // Shows a modal box with one text field and OK and Cancel; true with text filled when
    // OK was chosen. Without a handler: logged (never the text), Cancel, text unchanged.
    static bool ZgetUserStringInput(const juce::String& title, const juce::String& message, juce::String& text,
                                    bool hidden);

    // Install a handler (an empty one removes it); each returns the previous one.
    static ZWarningHandler ZsetWarningHandler(ZWarningHandler handler);
    static ZYesNoHandler ZsetYesNoHandler(ZYesNoHandler handler);
    static ZInputHandler ZsetInputHandler(ZInputHandler handler);

private:
    static ZWarningHandler& zhandler();
    static ZYesNoHandler& zyesNoHandler();
    static ZInputHandler& zinputHandler();
};
