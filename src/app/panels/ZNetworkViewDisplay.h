#pragma once
// The scrolling content of the network view: one tile per physical device the registry reports,
// laid out in wrapping rows, the user's selection of tiles, and the tiles' requests turned into
// actions or passed to the network view panel.
#include "core/ZCallLastFirst.h"
#include "core/ZThreadRules.h"
#include "gui/foundation/ZGUIComponent.h"
#include "gui/views/ZNVDeviceGUIComponent.h"
#include "objects/ZBaseContainer.h"
#include "proxy/ZPhysicalDeviceManager.h"

class ZNetworkViewDisplayListener
{
public:
    virtual ~ZNetworkViewDisplayListener() = default;
    virtual void ZupdateCreateButtonStateHandler(bool hasSelection) {}
    virtual void ZopenDSPDeviceControlRequestHandler(ZBaseObject* device, int x, int y) {}
    virtual void ZopenSimpleDSPDeviceControlRequestHandler(ZBaseObject* device, int x, int y) {}
};

class ZNetworkViewDisplay : public ZBaseContainer,
                            public ZNVDeviceGUIComponentListener,
                            public ZPhysicalDeviceListener,
                            public ZGUIComponentListener,
                            public juce::Component,
                            public juce::Timer
{
public:
    ZNetworkViewDisplay();
    ~ZNetworkViewDisplay() override;

    // Tiles only; anything else is ignored.
    bool ZaddChild(std::unique_ptr<ZBaseObject> object) override;
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* object) override;
    using ZBaseContainer::ZremoveChild;

    void ZnvComponentDeleteRequestHandler(ZBaseObject* tile) override;
    void ZnvComponentOpenControlRequestHandler(ZBaseObject* device, int x, int y) override;
    void ZnvComponentLocateDeviceRequestHandler(ZBaseObject* device) override;
    void ZnvComponentSimpleDeviceOpenControlRequestHandler(ZBaseObject* device, int x, int y) override;

    void ZdeviceAddedHandler(ZComponent* device) override;
    void ZdeviceRemovedHandler(ZComponent* device) override;
    void ZdeviceDanteAddedHandler(ZComponent* device) override;

    void ZguiComponentDeSelectRequestHandler(ZBaseObject* object) override;
    void ZguiComponentSingleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiComponentToggleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiComponentCheckChildEditorOpenedHandler(ZBaseObject*, bool& opened) override { opened = false; }
    void ZguiComponentDanteLocateIOObjectRequestHandler(ZBaseObject*, int, int, ZBaseObject*& found) override
    {
        found = nullptr;
    }
    void ZguiComponentParentContainerRepaintRequestHandler() override { repaint(); }
    void ZguiComponentClearSelectionHandler(ZBaseObject*) override;

    void paint(juce::Graphics&) override {}
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void timerCallback() override;
    virtual void zlayoutChild();
    // Additions and removals lay the tiles out once, after the burst that caused them (on the
    // message loop), or at release while held.
    void ZholdLayout();
    void ZreleaseLayout();

    void ZaddDisplayListener(ZNetworkViewDisplayListener* listener);
    void ZremoveDisplayListener(ZNetworkViewDisplayListener* listener);
    // The tiles in child order.
    juce::Array<ZNVDeviceGUIComponent*> ZgetTiles() const;
    // The 64-bit ID of a tile's device (0 without a device, proxy or identity).
    static juce::uint64 ZgetTileDeviceID(ZNVDeviceGUIComponent* tile);
    static bool ZisTileDeviceOnline(ZNVDeviceGUIComponent* tile);

    juce::Label informationLabel;
    juce::Array<ZNetworkViewDisplayListener*> displayListeners; // not owned
    juce::Array<ZNVDeviceGUIComponent*> selection;              // not owned
    int layoutWidth = 0;
    int layoutHeight = 0;

    static constexpr int C_tileWidth = 320;
    static constexpr int C_tileHeight = 160;

private:
    template <typename F>
    void zcallListeners(F&& f)
    {
        ZcallLastFirst(displayListeners, f);
    }
    void zannounce(bool hasSelection);
    void zrelayout();
    void zrelayoutNow();

    int layoutHold = 0;
    bool layoutPending = false;
    // One layout for every change waiting on the message thread.
    ZThreadRules::ZCoalescedSignal relayoutLater{[this] { zrelayoutNow(); }};

    JUCE_DECLARE_NON_COPYABLE(ZNetworkViewDisplay)
};
