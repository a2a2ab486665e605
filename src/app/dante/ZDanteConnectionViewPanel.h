#pragma once
// The main window's view of the Dante network: it owns the routing container of the Dante
// devices and shows it four times, as the overview of device cards, the transmitter strip, the
// receiver strip and the cross-point grid, each in its scroll window; the strips scroll with
// the grid and all four follow the overview's device order. The devices come and go with the
// device registry and their online state; the strips' inner edges can be dragged; the overview
// column can be folded to a 20-pixel strip; the combo box picks the computer's interface Dante
// searches on. Pin drags between the two strips run in the panel.
#include "core/ZThreadRules.h"
#include "gui/dante/ZDanteView.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTitleBar.h"
#include "network/dante/ZDanteTypes.h"
#include "objects/ZBaseContainer.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZPhysicalDeviceStatusListener.h"

#include <memory>

class ZDanteConnectionDetailContainer;
class ZDanteConnectionDetailDevice;
class ZPhysicalDevice;

class ZDanteConnectionViewPanel : public ZBaseContainer,
                                  public ZDanteConnectionPanelListener,
                                  public ZPhysicalDeviceListener,
                                  public ZPhysicalDeviceStatusListener,
                                  public ZNetworkAudioStatusListener,
                                  public ZScrollWindowListener,
                                  public ZDanteCMMNetworkListener,
                                  public juce::Component,
                                  public juce::Button::Listener,
                                  public juce::ComboBox::Listener,
                                  public juce::DragAndDropContainer,
                                  private juce::Timer
{
public:
    ZDanteConnectionViewPanel();
    ~ZDanteConnectionViewPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // A Dante device joins the view (display order last); none for a device already shown or null.
    ZDanteConnectionDetailDevice* ZaddDanteDevice(ZPhysicalDevice* device);
    // The device leaves the view; the display orders become 0 .. n-1 again.
    void ZremoveDanteDevice(ZPhysicalDevice* device);
    // Additions and removals are laid out once per message-loop turn; this lays them out now.
    void ZlayOutNow();

    // The overview's order changed: the strips and the grid follow.
    void ZdanteConnectionPanelComponentReorderedHandler() override;
    // Registry announcements (message thread).
    void ZdeviceAddedHandler(ZComponent* device) override;
    void ZdeviceRemovedHandler(ZComponent* device) override;
    void ZdeviceDanteAddedHandler(ZComponent* device) override;
    void ZdeviceOnlineStatusChangedHandler(ZComponent* device, bool online) override;
    void ZdeviceDanteDeviceOnlineStatusChangedHandler(ZComponent* device, bool online) override;
    void ZdeviceDestroyedHandler(ZComponent* device) override;
    // The strips' sizes and the overview's width are kept; the strips keep to the grid's scroll position.
    void ZscrollWindowResizedHandler(juce::Viewport* window) override;
    void ZscrollPositionChangedHandler(juce::Viewport* window, int x, int y) override;
    // Interface-manager notices from the Dante thread: copied and posted to the message thread.
    void ZdanteCMMCurrentPrimaryInterfaceUpdated(juce::String& name) override;
    void ZdanteCMMAvailableNetworkInterfaceUpdated(juce::StringArray& names) override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    ZDanteConnectionDetailContainer* ZgetRoutingContainer() const { return routing.get(); }
    ZDanteOverviewEditor* ZgetOverviewEditor() const { return overview; }
    ZDanteHorTransmitterEditor* ZgetTransmitterEditor() const { return transmitters; }
    ZDanteVerReceiverEditor* ZgetReceiverEditor() const { return receivers; }
    ZDanteDetailConnectionEditor* ZgetGridEditor() const { return grid; }
    ZScrollWindow& ZgetGridWindow() { return gridWindow; }
    ZScrollWindow& ZgetTransmitterWindow() { return transmitterWindow; }
    ZScrollWindow& ZgetReceiverWindow() { return receiverWindow; }
    ZScrollWindow& ZgetOverviewWindow() { return overviewWindow; }
    bool ZisMinimised() const { return minimised; }

    // The texts shown when the switch could not be made, before the reason.
    static constexpr const char* C_switchFailedText = "The Dante network interface was not switched: ";

    juce::Label overviewHint, interfaceLabel, gridHint;
    ZRotatableLabel overviewTitle;
    juce::ComboBox interfaceBox;
    ZRotatableLabel transmitterHeading, receiverHeading;
    juce::ImageButton minimiseButton{"Minimize"}, resumeButton{"Resume"};
    juce::Path separators;

    int overviewWidth = 320, overviewHeight = 0, transmitterHeight = 150, receiverWidth = 150, gridWidth = 0,
        gridHeight = 0;

private:
    void timerCallback() override;
    void zattachDanteHub();
    // The view's step after every addition or removal: orders 0 .. n-1 at once, the editors
    // follow in this message-loop turn's one layout.
    void zrenumberAndRefresh();
    ZDanteConnectionDetailDevice* zshownFor(ZPhysicalDevice* device) const;
    void zlisten(ZPhysicalDevice* device, bool danteStatus);
    void zforget(ZPhysicalDevice* device);
    void zsetMinimised(bool minimise);
    // The switch's outcome on the message thread: the completion box, or why it was not made.
    void zshowSwitchOutcome(const juce::String& problem);

    std::unique_ptr<ZDanteConnectionDetailContainer> routing;
    ZScrollWindow overviewWindow, transmitterWindow, receiverWindow, gridWindow;
    juce::ComponentBoundsConstrainer transmitterLimits, receiverLimits;
    std::unique_ptr<juce::ResizableBorderComponent> transmitterBorder, receiverBorder;
    // Each owned by its scroll window.
    ZDanteOverviewEditor* overview = nullptr;
    ZDanteHorTransmitterEditor* transmitters = nullptr;
    ZDanteVerReceiverEditor* receivers = nullptr;
    ZDanteDetailConnectionEditor* grid = nullptr;
    bool minimised = false;
    // Devices this panel listens to (not owned).
    juce::Array<ZPhysicalDevice*> heard;
    // The overview lays itself out and tells this panel, which lays out the strips and the grid.
    ZDanteViewBlocks::PendingLayout pendingRefresh{[this]
                                                   {
                                                       if (overview != nullptr)
                                                           overview->ZguiComponentParentContainerRepaintRequestHandler();
                                                   }};
    // Last: notices still queued for a panel that is gone are dropped.
    ZThreadRules::ZMessageThreadHandoff toMessageThread;

    JUCE_DECLARE_NON_COPYABLE(ZDanteConnectionViewPanel)
};
