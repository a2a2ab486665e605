#include "app/panels/ZBaseTitleBarPanel.h"

ZBaseTitleBarPanel::ZBaseTitleBarPanel(ZBaseTitleBarPanel* parent, int type) : parentPanel(parent), titleBarType(type)
{
}

ZBaseTitleBarPanel::~ZBaseTitleBarPanel() = default;

void ZBaseTitleBarPanel::ZaddPanelListener(ZPanelListener* listener)
{
    if (listener != nullptr)
        panelListeners.addIfNotAlreadyThere(listener);
}

void ZBaseTitleBarPanel::ZremovePanelListener(ZPanelListener* listener)
{
    panelListeners.removeFirstMatchingValue(listener);
}

void ZBaseTitleBarPanel::ZsetPanelName(const juce::String& name)
{
    panelName = name;
}

void ZBaseTitleBarPanel::ZsetSizeAndPosition(int x, int y, int width, int height)
{
    setBounds(x, y, juce::jmax(0, width), juce::jmax(0, height));
}
