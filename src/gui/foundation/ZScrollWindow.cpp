#include "gui/foundation/ZScrollWindow.h"

#include "core/ZCallLastFirst.h"

ZScrollWindow::ZScrollWindow()
{
    setScrollBarThickness(12);
}

ZScrollWindow::~ZScrollWindow()
{
    listeners.clear();
    // The viewed component belongs to whoever set it.
    setViewedComponent(nullptr, false);
}

void ZScrollWindow::ZaddScrollWindowListener(ZScrollWindowListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZScrollWindow::ZsetFillColour(juce::Colour colour)
{
    fillColour = colour;
    fill = true;
    repaint();
}

void ZScrollWindow::paint(juce::Graphics& g)
{
    if (fill)
        g.fillAll(fillColour);
}

void ZScrollWindow::resized()
{
    juce::Viewport::resized();
    ZcallLastFirst(listeners, [this](ZScrollWindowListener& l) { l.ZscrollWindowResizedHandler(this); });
}

void ZScrollWindow::visibleAreaChanged(const juce::Rectangle<int>& area)
{
    const int x = area.getX(), y = area.getY();
    ZcallLastFirst(listeners, [this, x, y](ZScrollWindowListener& l) { l.ZscrollPositionChangedHandler(this, x, y); });
}
