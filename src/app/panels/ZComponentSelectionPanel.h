#pragma once
// The left panel of the project view: the component library. One instance, made by the
// start-up and deleted by the shutdown.
#include "app/panels/ZBaseTitleBarPanel.h"
#include "app/panels/ZTopLevelPanelResizeListener.h"

#include <memory>

class ZComponentSelectionDisplay;
class ZProjectPresetContainer;

class ZComponentSelectionPanel : public ZBaseTitleBarPanel
{
public:
    ZComponentSelectionPanel();
    ~ZComponentSelectionPanel() override;

    void zminimizePanel(bool minimise);
    // Attaches the project's presets to the library (null detaches them).
    void ZsetProjectPreset(ZProjectPresetContainer* presets);
    void ZaddResizeListener(ZTopLevelPanelResizeListener* listener);
    void ZremoveResizeListener(ZTopLevelPanelResizeListener* listener);
    void resized() override;

    std::unique_ptr<ZComponentSelectionDisplay> display;
    bool minimised = false;
    int panelWidth = 250;
    juce::Array<ZTopLevelPanelResizeListener*> resizeListeners; // not owned

    static ZComponentSelectionPanel* C_Singleton;
};
