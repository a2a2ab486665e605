/*
 * Hosts the component library display, which fills the whole panel, and tells listeners when the
 * panel is minimised or restored. Minimising only sets the flag and notifies; no size is changed
 * here.
 */
#include "app/panels/ZComponentSelectionPanel.h"

#include "gui/library/ZComponentSelectionDisplay.h"

ZComponentSelectionPanel* ZComponentSelectionPanel::C_Singleton = nullptr;

ZComponentSelectionPanel::ZComponentSelectionPanel() : ZBaseTitleBarPanel(nullptr, 5)
{
    display = std::make_unique<ZComponentSelectionDisplay>();
    addAndMakeVisible(*display);
}

ZComponentSelectionPanel::~ZComponentSelectionPanel()
{
    display.reset();
}

void ZComponentSelectionPanel::zminimizePanel(bool minimise)
{
    if (minimised == minimise)
        return;
    minimised = minimise;
    // Walked from the end, so a listener that removes itself in its callback does not shift the
    // ones still to be called. A repeated request with the same state never gets this far.
    for (int i = resizeListeners.size(); --i >= 0;)
        resizeListeners[i]->ZtopLevelPanelResizedHandler(0);
}

void ZComponentSelectionPanel::ZsetProjectPreset(ZProjectPresetContainer* presets)
{
    if (display != nullptr)
        display->presetContainer = presets;
}

void ZComponentSelectionPanel::ZaddResizeListener(ZTopLevelPanelResizeListener* listener)
{
    if (listener != nullptr)
        resizeListeners.addIfNotAlreadyThere(listener);
}

void ZComponentSelectionPanel::ZremoveResizeListener(ZTopLevelPanelResizeListener* listener)
{
    resizeListeners.removeFirstMatchingValue(listener);
}

void ZComponentSelectionPanel::resized()
{
    if (display != nullptr)
        display->setBounds(getLocalBounds());
}
