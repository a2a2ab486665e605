#pragma once
// The main window: its content is the console, its menu bar the console's menus. Every way of
// quitting passes the console's exit check; once approved, the window's timer ends the loop.
#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

class Console;

class ZMainWindow : public juce::DocumentWindow, private juce::Timer
{
public:
    ZMainWindow();
    ~ZMainWindow() override;

    // Asks the console's exit check; when it approves, quits 50 ms later.
    void closeButtonPressed() override;

    Console* ZgetConsole() const { return console; }
    bool ZisQuitApproved() const { return quitApproved; }

    juce::ApplicationCommandManager commandManager;

private:
    void timerCallback() override;

    Console* console = nullptr; // the window's content, owned through it
    bool quitApproved = false;
};
