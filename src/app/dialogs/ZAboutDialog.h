#pragma once
// The About box: the edition's logo, the application name and version and the edition's
// notice line, over an "Ok" button.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <memory>

class ZAboutScreen : public ZWorkAreaWindow
{
public:
    ZAboutScreen();
    ~ZAboutScreen() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // The logo's display width for a content width w: w - 20 below 290, else 270.
    static int ZgetLogoDisplayWidth(int contentWidth);
    // The logo's height at its display width, 0 when there is no usable logo.
    int ZgetLogoDisplayHeight() const;

    int contentWidth = 250;
    int contentHeight = 300;
    int topOffset = 0;
    juce::Image logo; // none, or the edition's logo (filled by the start-up)
    int logoWidth = 0;
    int logoHeight = 0;
    juce::Label titleLabel;
    juce::Label noticeLabel;

private:
    JUCE_DECLARE_NON_COPYABLE(ZAboutScreen)
};

class ZAboutDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    // Built once by the dialogs' start-up; callers use ZgetInstance.
    ZAboutDialog();
    ~ZAboutDialog() override;

    // The singleton, built by the dialogs' start-up.
    static ZAboutDialog* ZgetInstance();

    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton okButton;

    static std::unique_ptr<ZAboutDialog> C_Singleton;
    static ZAboutScreen* C_aboutScreen;
    static ZScrollWindow* C_aboutScroll;

private:
    JUCE_DECLARE_NON_COPYABLE(ZAboutDialog)
};
