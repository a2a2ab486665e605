#pragma once
// The console's panel requests: the title-bar panels' save, close, selection and preset requests,
// the side panels' resizes and the network view's request for a project from found devices. It
// leaves every panel it still listens to when it goes.
#include "app/panels/ZBaseTitleBarPanel.h"
#include "app/panels/ZNetworkViewPanel.h"
#include "core/ZThreadRules.h"
#include "gui/foundation/ZListenedComponents.h"
#include "gui/panels/ZTopLevelPanelResizeListener.h"

class Console;

class ZConsolePanels final : public ZPanelListener, public ZTopLevelPanelResizeListener, public ZNetworkViewPanelListener
{
public:
    explicit ZConsolePanels(Console& owner) : console(owner) {}
    ~ZConsolePanels() override { ZstopListeningToNetworkView(); }

    // The title-bar panel's requests are heard from now on, or no longer.
    void ZlistenTo(ZBaseTitleBarPanel& panel) { titleBarPanels.ZlistenTo(panel); }
    void ZstopListening(ZBaseTitleBarPanel& panel) { titleBarPanels.ZstopListening(panel); }
    // The network view panel's request is heard from now on (one panel at a time), or no longer.
    void ZlistenTo(ZNetworkViewPanel& panel);
    void ZstopListeningToNetworkView();

    void ZpanelSaveHandler(juce::Component* panel) override;
    // The panel asks from its own button: it is closed once that call has returned.
    void ZpanelCloseHandler(juce::Component* panel) override;
    void ZpanelSelectedRequestHandler(juce::Component* panel) override;
    void ZpanelPresetModifiedRequestHandler(juce::uint16 presetID) override;
    void ZtopLevelPanelResizedHandler(int panelType) override;
    void ZcreateNewProjectHandler(juce::Array<juce::int64>& deviceIDs) override;

private:
    void zclosePanel(juce::Component* panel);

    using ListenedPanels = ZListenedComponents<ZBaseTitleBarPanel, ZPanelListener, &ZBaseTitleBarPanel::ZaddPanelListener,
                                               &ZBaseTitleBarPanel::ZremovePanelListener>;
    Console& console;
    ListenedPanels titleBarPanels{this};
    juce::Component::SafePointer<ZNetworkViewPanel> networkView;
    ZThreadRules::ZMessageThreadHandoff toMessageThread; // last: its queued calls go first

    JUCE_DECLARE_NON_COPYABLE(ZConsolePanels)
};
