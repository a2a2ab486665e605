#pragma once
// The main window: its content is the console, its menu bar the console's menus. Every way of
// quitting passes the console's exit check; once approved, the loop ends with the next message.
#include <juce_gui_extra/juce_gui_extra.h>

#include "core/ZThreadRules.h"

#include <memory>

class Console;

class ZMainWindow : public juce::DocumentWindow, private juce::FocusChangeListener
{
public:
    ZMainWindow();
    ~ZMainWindow() override;

    // Asks the console's exit check; when it approves, shows its exiting notice at once and quits
    // once the messages already queued are handled.
    void closeButtonPressed() override;

    Console* ZgetConsole() const { return console; }
    bool ZisQuitApproved() const { return quitApproved; }

    juce::ApplicationCommandManager commandManager;

private:
    void zapproveQuit();
    // The window focusing itself (the window system gives it the focus back late, after a drag
    // or a box, with nothing inside to restore) gives the keys back to the component inside
    // that had them last.
    void globalFocusChanged(juce::Component* focused) override;

    juce::WeakReference<juce::Component> lastFocused;

    Console* console = nullptr; // the window's content, owned through it
    bool quitApproved = false;
    bool quitPending = false;
    ZThreadRules::ZMessageThreadHandoff toMessageThread; // dropped with the window
};
