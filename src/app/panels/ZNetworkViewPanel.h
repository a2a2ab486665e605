#pragma once
// The network view: devices found on the network, under a title bar with its buttons.
#include "app/panels/ZBaseTitleBarPanel.h"

#include <memory>

class ZNetworkViewDisplay;

class ZNetworkViewPanelListener
{
public:
    virtual ~ZNetworkViewPanelListener() = default;
    // The user asked for a new project from the selected devices (their physical IDs).
    virtual void ZcreateNewProjectHandler(juce::Array<juce::int64>& deviceIDs) = 0;
};

class ZNetworkViewPanel : public ZBaseTitleBarPanel, public juce::Button::Listener
{
public:
    ZNetworkViewPanel(ZBaseTitleBarPanel* parentPanel, int titleBarType);
    ~ZNetworkViewPanel() override;

    // Shows the display (owned) in the panel.
    void ZsetDisplay(ZNetworkViewDisplay* display);
    void ZaddNetworkViewPanelListener(ZNetworkViewPanelListener* listener);
    void ZremoveNetworkViewPanelListener(ZNetworkViewPanelListener* listener);
    void buttonClicked(juce::Button* button) override;
    void resized() override;

    std::unique_ptr<ZNetworkViewDisplay> display;
    juce::OwnedArray<juce::Button> buttons;                            // the title bar's buttons, in order
    juce::Array<ZNetworkViewPanelListener*> networkViewPanelListeners; // not owned
};
