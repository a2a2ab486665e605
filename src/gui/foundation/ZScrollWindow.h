#pragma once
// The scrolling frame of dialog screens and its plain content component.
#include <juce_gui_basics/juce_gui_basics.h>

// A viewport showing one component (not owned), set as its viewed component.
class ZScrollWindow : public juce::Viewport
{
public:
    ZScrollWindow();
    ~ZScrollWindow() override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZScrollWindow)
};

// The content of a scroll window; its owner sets the work area and the vertical offset.
class ZWorkAreaWindow : public juce::Component
{
public:
    ZWorkAreaWindow() = default;
    ~ZWorkAreaWindow() override = default;

    int workAreaWidth = 0;
    int workAreaHeight = 0;
    int verticalOffset = 0;

private:
    JUCE_DECLARE_NON_COPYABLE(ZWorkAreaWindow)
};
