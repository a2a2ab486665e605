#pragma once
// The main window's view of the Dante network: it owns the routing container of the Dante
// devices and shows it as the cross-point grid in a scroll window, under the overview's heading.
#include "gui/foundation/ZTitleBar.h"
#include "objects/ZBaseContainer.h"

#include <memory>

class ZDanteConnectionDetailContainer;
class ZDanteConnectionDetailDevice;
class ZDanteDetailConnectionEditor;
class ZPhysicalDevice;

class ZDanteConnectionViewPanel : public ZBaseContainer, public juce::Component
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

    ZDanteConnectionDetailContainer* ZgetRoutingContainer() const { return routing.get(); }
    ZDanteDetailConnectionEditor* ZgetGridEditor() const { return grid; }
    juce::Viewport& ZgetGridWindow() { return gridWindow; }

    ZRotatableLabel overviewTitle;

private:
    void zlayoutViews();

    std::unique_ptr<ZDanteConnectionDetailContainer> routing;
    juce::Viewport gridWindow;
    ZDanteDetailConnectionEditor* grid = nullptr; // owned by the grid window

    JUCE_DECLARE_NON_COPYABLE(ZDanteConnectionViewPanel)
};
