#pragma once
// The main window's view of the Dante network: it owns the routing container of the Dante
// devices and shows it four times, as the overview of device cards, the transmitter strip, the
// receiver strip and the cross-point grid, each in its scroll window; the strips scroll with
// the grid and all four follow the overview's device order. Pin drags between the two strips run
// in the panel.
#include "gui/dante/ZDanteView.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTitleBar.h"
#include "objects/ZBaseContainer.h"

#include <memory>

class ZDanteConnectionDetailContainer;
class ZDanteConnectionDetailDevice;
class ZPhysicalDevice;

class ZDanteConnectionViewPanel : public ZBaseContainer,
                                  public ZDanteConnectionPanelListener,
                                  public ZScrollWindowListener,
                                  public juce::Component,
                                  public juce::DragAndDropContainer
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

    // The overview's order changed: the strips and the grid follow.
    void ZdanteConnectionPanelComponentReorderedHandler() override;
    // The strips keep to the grid's scroll position.
    void ZscrollPositionChangedHandler(juce::Viewport* window, int x, int y) override;

    ZDanteConnectionDetailContainer* ZgetRoutingContainer() const { return routing.get(); }
    ZDanteOverviewEditor* ZgetOverviewEditor() const { return overview; }
    ZDanteHorTransmitterEditor* ZgetTransmitterEditor() const { return transmitters; }
    ZDanteVerReceiverEditor* ZgetReceiverEditor() const { return receivers; }
    ZDanteDetailConnectionEditor* ZgetGridEditor() const { return grid; }
    ZScrollWindow& ZgetGridWindow() { return gridWindow; }

    ZRotatableLabel overviewTitle;

    static constexpr int C_overviewWidth = 320;
    static constexpr int C_transmitterHeight = 150;
    static constexpr int C_receiverWidth = 150;

private:
    void zlayoutViews();

    std::unique_ptr<ZDanteConnectionDetailContainer> routing;
    ZScrollWindow overviewWindow, transmitterWindow, receiverWindow, gridWindow;
    // Each owned by its scroll window.
    ZDanteOverviewEditor* overview = nullptr;
    ZDanteHorTransmitterEditor* transmitters = nullptr;
    ZDanteVerReceiverEditor* receivers = nullptr;
    ZDanteDetailConnectionEditor* grid = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZDanteConnectionViewPanel)
};
