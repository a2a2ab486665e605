#include "app/panels/ZNetworkViewPanel.h"

#include "app/panels/ZNetworkViewDisplay.h"

namespace
{
constexpr int C_titleBarHeight = 24;
}

ZNetworkViewDisplay::ZNetworkViewDisplay() = default;
ZNetworkViewDisplay::~ZNetworkViewDisplay() = default;

void ZNetworkViewDisplay::resized()
{
    informationLabel.setBounds(4, 4, juce::jmax(0, getWidth() - 8), 22);
}

ZNetworkViewPanel::ZNetworkViewPanel(ZBaseTitleBarPanel* parent, int type) : ZBaseTitleBarPanel(parent, type) {}

ZNetworkViewPanel::~ZNetworkViewPanel()
{
    display.reset();
}

void ZNetworkViewPanel::ZsetDisplay(ZNetworkViewDisplay* newDisplay)
{
    display.reset(newDisplay);
    if (display != nullptr)
        addAndMakeVisible(*display);
    resized();
}

void ZNetworkViewPanel::ZaddNetworkViewPanelListener(ZNetworkViewPanelListener* listener)
{
    if (listener != nullptr)
        networkViewPanelListeners.addIfNotAlreadyThere(listener);
}

void ZNetworkViewPanel::ZremoveNetworkViewPanelListener(ZNetworkViewPanelListener* listener)
{
    networkViewPanelListeners.removeFirstMatchingValue(listener);
}

void ZNetworkViewPanel::buttonClicked(juce::Button*) {}

void ZNetworkViewPanel::resized()
{
    int x = 2;
    for (auto* button : buttons)
    {
        const int width = button->getButtonText().isEmpty() ? C_titleBarHeight : 220;
        button->setBounds(x, 1, width, C_titleBarHeight - 2);
        x += width + 4;
    }
    if (display != nullptr)
        display->setBounds(0, C_titleBarHeight, getWidth(), juce::jmax(0, getHeight() - C_titleBarHeight));
}
