/*
 * Keeps the property panel's minimised flag and tells its registered listeners when that flag
 * really changes.
 */
#include "app/panels/ZObjectPropertyPanel.h"

ZObjectPropertyPanel* ZObjectPropertyPanel::C_Singleton = nullptr;

ZObjectPropertyPanel::ZObjectPropertyPanel() : ZBaseTitleBarPanel(nullptr, 6) {}
ZObjectPropertyPanel::~ZObjectPropertyPanel() = default;

void ZObjectPropertyPanel::zminimizePanel(bool minimise)
{
    if (minimised == minimise)
        return;
    minimised = minimise;
    // Counts down so that a listener may remove itself during its call without another one being
    // skipped.
    for (int i = resizeListeners.size(); --i >= 0;)
        resizeListeners[i]->ZtopLevelPanelResizedHandler(1);
}

void ZObjectPropertyPanel::ZaddResizeListener(ZTopLevelPanelResizeListener* listener)
{
    if (listener != nullptr)
        resizeListeners.addIfNotAlreadyThere(listener);
}

void ZObjectPropertyPanel::ZremoveResizeListener(ZTopLevelPanelResizeListener* listener)
{
    resizeListeners.removeFirstMatchingValue(listener);
}
