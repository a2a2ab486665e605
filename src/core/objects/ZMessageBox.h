#pragma once
// Message boxes raised from model code. The model layers cannot show windows, so the
// boxes go through a handler that the GUI installs at start-up; tests install their own.
#include <juce_core/juce_core.h>

#include <functional>

class ZMessageBox
{
public:
    ZMessageBox() = delete;

    // Answers one warning box: true when the user chose OK.
    using ZWarningHandler = std::function<bool(const juce::String& text)>;

    // Shows a modal warning with OK and Cancel; true when OK was chosen. Without an
    // installed handler the text is logged as a warning and the answer is Cancel.
    static bool ZshowWarningMessage(const juce::String& text);

    // Installs the handler (an empty one removes it); returns the previous one.
    static ZWarningHandler ZsetWarningHandler(ZWarningHandler handler);

private:
    static ZWarningHandler& zhandler();
};
