#pragma once
// The scrolling frame of dialog screens and panels, and the plain component screens are built on.
#include <juce_gui_basics/juce_gui_basics.h>

class ZScrollWindowListener
{
public:
    virtual ~ZScrollWindowListener() = default;
    virtual void ZscrollWindowResizedHandler(juce::Viewport* window) {}
    virtual void ZscrollPositionChangedHandler(juce::Viewport* window, int x, int y) {}
};

// A viewport showing one component (not owned); it can fill its background and reports its size
// and scroll position to its listeners.
class ZScrollWindow : public juce::Viewport
{
public:
    ZScrollWindow();
    ~ZScrollWindow() override;

    // Each listener once; null ignored.
    void ZaddScrollWindowListener(ZScrollWindowListener* listener);
    void ZremoveScrollWindowListener(ZScrollWindowListener* listener) { listeners.removeAllInstancesOf(listener); }
    // Sets the fill colour and turns the fill on.
    void ZsetFillColour(juce::Colour colour);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibleAreaChanged(const juce::Rectangle<int>& area) override;

    bool fill = false;
    juce::Colour fillColour{0xffffffff};

private:
    juce::Array<ZScrollWindowListener*> listeners; // not owned

    JUCE_DECLARE_NON_COPYABLE(ZScrollWindow)
};

// The content of a scroll window; its owner sets the work area and the vertical offset.
class ZWorkAreaWindow : public juce::Component
{
public:
    ZWorkAreaWindow() = default;
    ~ZWorkAreaWindow() override = default;

    // Sets the fill colour and turns the fill on.
    void ZsetFillColour(juce::Colour colour)
    {
        fillColour = colour;
        fill = true;
        repaint();
    }
    void paint(juce::Graphics& g) override
    {
        if (fill)
            g.fillAll(fillColour);
    }

    bool fill = false;
    juce::Colour fillColour{juce::Colours::transparentBlack};
    int workAreaWidth = 0;
    int workAreaHeight = 0;
    int verticalOffset = 0;

private:
    JUCE_DECLARE_NON_COPYABLE(ZWorkAreaWindow)
};
