#pragma once
// The right panel of the project view: the properties of the selected object. One instance,
// made by the start-up and deleted by the shutdown.
#include "app/panels/ZBaseTitleBarPanel.h"
#include "app/panels/ZTopLevelPanelResizeListener.h"

class ZObjectPropertyPanel : public ZBaseTitleBarPanel
{
public:
    ZObjectPropertyPanel();
    ~ZObjectPropertyPanel() override;

    void zminimizePanel(bool minimise);
    void ZaddResizeListener(ZTopLevelPanelResizeListener* listener);
    void ZremoveResizeListener(ZTopLevelPanelResizeListener* listener);

    bool minimised = false;
    int panelWidth = 250;
    juce::Array<ZTopLevelPanelResizeListener*> resizeListeners; // not owned

    static ZObjectPropertyPanel* C_Singleton;
};
