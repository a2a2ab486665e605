#pragma once
// What the dialog tests share: the dialogs built once for the run (as the application's
// start-up builds them), showing a dialog in a real window, its results, and closing it as the
// window's close button does.
#include <gtest/gtest.h>

#include "ZScriptedPrompter.h"
#include "app/dialogs/ZApplicationDialogs.h"
#include "gui/foundation/ZModalDialog.h"
#include "gui/harness/ZGuiHarness.h"

namespace zdialogs
{
// Makes the dialogs the application makes on first use (set-up, third-party, preference, print,
// parts list and USB dialogs), so their screens exist.
void ZbuildFirstUseDialogs();

// Records every broadcast result while it lives.
struct ResultRecorder : ZModalDialogResultListener
{
    ResultRecorder() { ZModalDialog::ZaddDialogResultListener(this); }
    void ZmodalDialogResultCallback(int dialogID, int result) override { results.push_back({dialogID, result}); }
    std::vector<std::pair<int, int>> results;
};

inline juce::DialogWindow* windowOf(juce::Component& content)
{
    return content.findParentComponentOfClass<juce::DialogWindow>();
}

// Shows the content in a dialog window and waits until it is on screen.
inline juce::DialogWindow* show(juce::Component& content, int dialogID, bool escapeCloses = true)
{
    ZModalDialog::ZdisplayModalDialog(&content, "Test", true, escapeCloses, dialogID);
    ztest::ZpumpUntil([&] { return content.isShowing(); }, 3000);
    return windowOf(content);
}

// Waits until the content's window is gone (its modal state ended and it was deleted).
inline bool closed(juce::Component& content)
{
    return ztest::ZpumpUntil([&] { return windowOf(content) == nullptr; }, 3000);
}

// Presses the window's close button.
inline void pressClose(juce::Component& content)
{
    if (auto* window = windowOf(content))
        window->closeButtonPressed();
}

// A click as the user's, through the button's own path.
inline void click(juce::Button& button)
{
    button.triggerClick();
    ztest::ZpumpFor(30);
}
// Opens the choice box's list by mouse and clicks the entry of the list that reads the text
// (never the box's own caption); false when no list with that entry opened.
inline bool chooseInList(ztest::ZUser& user, juce::ComboBox& box, const juce::String& text)
{
    return user.ZchooseInList(box, text);
}
} // namespace zdialogs
