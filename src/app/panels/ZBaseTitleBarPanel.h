#pragma once
// A panel of the main window under a title bar. Its owner learns of save, close, select and
// preset requests through the panel listeners.
#include <juce_gui_basics/juce_gui_basics.h>

class ZPanelListener
{
public:
    virtual ~ZPanelListener() = default;
    virtual void ZpanelSaveHandler(juce::Component* panel) = 0;
    virtual void ZpanelCloseHandler(juce::Component* panel) = 0;
    virtual void ZpanelSelectedRequestHandler(juce::Component* panel) = 0;
    virtual void ZpanelPresetModifiedRequestHandler(juce::uint16 presetID) = 0;
};

class ZBaseTitleBarPanel : public juce::Component
{
public:
    ZBaseTitleBarPanel(ZBaseTitleBarPanel* parentPanel, int titleBarType);
    ~ZBaseTitleBarPanel() override;

    // Listeners are kept once each; notifications go from the last registered to the first.
    void ZaddPanelListener(ZPanelListener* listener);
    void ZremovePanelListener(ZPanelListener* listener);
    void ZsetPanelName(const juce::String& name);
    void ZsetSizeAndPosition(int x, int y, int width, int height);

    ZBaseTitleBarPanel* parentPanel = nullptr; // not owned
    int titleBarType = 0;
    juce::String panelName;
    juce::Array<ZPanelListener*> panelListeners; // not owned
};
