#pragma once
// Adds, changes and clears the open project's password. The project keeps only the password's
// hash text as its key; every entry is masked and never logged.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <memory>

class ZProjectContainer;

class ZConsoleProjectPasswordScreen : public juce::Component, public juce::Button::Listener
{
public:
    ZConsoleProjectPasswordScreen();
    ~ZConsoleProjectPasswordScreen() override;

    // Binds the project (may be null) and shows the state its key gives.
    void ZsetProject(ZProjectContainer* project);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton clearButton, changeButton;
    bool hasPassword = false;

private:
    void zderiveState();
    // Asks the current password while there is one; false when cancelled or wrong.
    bool zcheckCurrentPassword();
    void zclearPassword();
    void zchangePassword();

    ZProjectContainer* project = nullptr; // not owned
    int groupTop = 10;

    JUCE_DECLARE_NON_COPYABLE(ZConsoleProjectPasswordScreen)
};

class ZConsoleProjectPasswordDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZConsoleProjectPasswordDialog();
    ~ZConsoleProjectPasswordDialog() override;
    static ZConsoleProjectPasswordDialog* ZgetInstance();

    void ZsetupDialog(ZProjectContainer* project);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton okButton;

    static std::unique_ptr<ZConsoleProjectPasswordDialog> C_Singleton;
    static ZConsoleProjectPasswordScreen* C_passwordScreen;
    static ZScrollWindow* C_passwordScroll;

private:
    ZProjectContainer* project = nullptr; // not owned

    JUCE_DECLARE_NON_COPYABLE(ZConsoleProjectPasswordDialog)
};
