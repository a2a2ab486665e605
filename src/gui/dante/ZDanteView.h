#pragma once
// The Dante view: the cross-point grid of the Dante devices' channels (transmitters as columns,
// receivers as rows), the squares of their subscriptions, and the editors that lay out one
// block per device in the devices' display order.
#include "gui/canvas/ZDanteDeviceGUIComponent.h"
#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/editors/ZBaseEditor.h"
#include "objects/ZObjectFactory.h"

#include <vector>

class ZDanteConnectionDetailDevice;
class ZPhysicalDevice;

// A subscription's square on the crossing of its transmit column and receive row; a left click
// asks the receiving device to clear it.
class ZGUISystemDanteConnectionDetailLink : public ZGUISystemLink
{
public:
    explicit ZGUISystemDanteConnectionDetailLink(ZComponent* model);

    void ZobjectInitialize() override;
    void ZrefreshGUIObject() override;
    void ZsetSelectState(bool selected) override;
    bool ZreConnectGUILinks() override;
    void ZupdatePathPosition() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent&) override {}
    bool hitTest(int x, int y) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

private:
    void zapplyFill();
    void zhighlightEnds(bool on);
};

// The grid's share of one device: a full-width row per receive channel and a full-height column
// per transmit channel from its offsets, and a label over the device's own square.
class ZDVDanteDetailGUIComponent : public ZDanteConnectionDetailDeviceGUIComponent
{
public:
    explicit ZDVDanteDetailGUIComponent(ZComponent* model);
    ~ZDVDanteDetailGUIComponent() override;

    void ZobjectInitialize() override;
    void ZinstantiateGUIChildObject() override;
    void ZunInstantiateGUIChildObject() override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}

    // The pin of this block whose column (transmit) or row (receive) holds the grid coordinate,
    // gaps between pins excluded; none outside.
    ZGUIIO* ZgetOutputPinAt(int x) const;
    ZGUIIO* ZgetInputPinAt(int y) const;
    juce::Label* ZgetSameDeviceLabel() const { return sameDeviceLabel.get(); }
    ZPhysicalDevice* ZgetPhysical() const;

private:
    std::unique_ptr<juce::Label> sameDeviceLabel;
};

// The editor of the cross-point grid.
class ZDanteDetailConnectionEditor : public ZBaseEditor
{
public:
    explicit ZDanteDetailConnectionEditor(ZBaseContainer* model);

    // A block for every device already present, in display order.
    void ZinstantiateContainerGUIComponent() override;
    void ZchildAddedHandler(ZBaseObject* modelChild) override;
    void ZguiComponentParentContainerRepaintRequestHandler() override;
    void ZguiComponentDanteLocateIOObjectRequestHandler(ZBaseObject* pin, int x, int y, ZBaseObject*& found) override;
    void ZguiComponentDanteConnectionRequestHandler(ZBaseObject* pin, int x, int y) override;
    void resized() override;

    // Gives every block its offsets in display order and the whole grid's size.
    void zlayoutDetailChild();
    // The block with that display order, or none.
    ZDVDanteDetailGUIComponent* ZgetBlockAtOrder(int order);

    // The band of a device along one axis for its channel count.
    static int ZbandSize(int channels);

private:
    ZGUISystemDanteConnectionDetailIO* zlocate(ZBaseObject* pin, int x, int y, const char* handler);
};

// Registers the Dante view's blocks, pins' links and square with the object factory.
void ZappendDanteViewClassCreators(std::vector<ZObjectClassCreator>& classes);
