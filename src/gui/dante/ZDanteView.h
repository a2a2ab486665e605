#pragma once
// The Dante view: the cross-point grid of the Dante devices' channels (transmitters as columns,
// receivers as rows), the squares of their subscriptions, and the editors that lay out one
// block per device in the devices' display order.
#include "gui/dante/ZDanteDeviceGUIComponent.h"
#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/dante/ZGUISystemDanteConnectionDetailIO.h"
#include "gui/editors/ZBaseEditor.h"
#include "gui/foundation/ZTitleBar.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "objects/ZObjectFactory.h"

#include <functional>
#include <vector>

class ZDanteConnectionDetailDevice;
class ZPhysicalDevice;

namespace ZDanteViewBlocks
{
// One layout for all the blocks added in a message-loop turn: Zlater() asks for it, the layout
// itself calls Zcancel() first, Zflush() lays out now what was asked for.
class PendingLayout : private juce::AsyncUpdater
{
public:
    explicit PendingLayout(std::function<void()> layOut) : layout(std::move(layOut)) {}
    ~PendingLayout() override { cancelPendingUpdate(); }
    void Zlater() { triggerAsyncUpdate(); }
    void Zcancel() { cancelPendingUpdate(); }
    void Zflush() { handleUpdateNowIfNeeded(); }
    bool ZisPending() const { return isUpdatePending(); }

private:
    void handleAsyncUpdate() override { layout(); }
    std::function<void()> layout;
};
} // namespace ZDanteViewBlocks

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

    // The blocks in display order as the last layout placed them, with their bands (column band
    // across, row band down); a block deleted since is null.
    struct LaidOut
    {
        juce::Component::SafePointer<ZDVDanteDetailGUIComponent> block;
        const ZGUIConnectivityComponent* identity; // compared only
        juce::Rectangle<int> band;
    };
    std::vector<LaidOut> laidOut;
    ZDanteViewBlocks::PendingLayout pendingLayout{[this] { zlayoutDetailChild(); }};
};

// Steps the four Dante editors share: their blocks in the devices' display order.
namespace ZDanteViewBlocks
{
// The block of the display whose device has that display order, or none.
ZDanteConnectionDetailDeviceGUIComponent* ZatOrder(ZSelectableDisplay& display, int order);
// The blocks by display order 0, 1, 2, ... up to the first order no block has.
juce::Array<ZDanteConnectionDetailDeviceGUIComponent*> ZinOrder(ZSelectableDisplay& display);
// Gives the block its object ID and the editor as container, initialises it without a GUI object of
// its own, adds it to the editor, which listens to it once. None when the editor refuses it.
ZDanteConnectionDetailDeviceGUIComponent* Zadd(ZBaseEditor& editor,
                                               std::unique_ptr<ZDanteConnectionDetailDeviceGUIComponent> block,
                                               int objectID);
// Calls the editor's child-added handler for each device of its container in display order.
void ZinstantiateInOrder(ZBaseEditor& editor, ZBaseContainer* model);
} // namespace ZDanteViewBlocks

// Told by the overview that the device order or the overview's layout changed.
class ZDanteConnectionPanelListener
{
public:
    virtual ~ZDanteConnectionPanelListener() = default;
    virtual void ZdanteConnectionPanelComponentReorderedHandler() = 0;
};

// A name label and a channel list over the pins of one strip block.
class ZDVDanteIOLabelGUIComponent : public ZDanteConnectionDetailDeviceGUIComponent
{
public:
    explicit ZDVDanteIOLabelGUIComponent(ZComponent* model);
    ~ZDVDanteIOLabelGUIComponent() override;

    void ZobjectInitialize() override;
    void ZinstantiateGUIChildObject() override;
    void ZunInstantiateGUIChildObject() override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}

    ZRotatableLabelList* ZgetChannelList() const { return channelList.get(); }

protected:
    // The strip's side of the device: transmit channels (with labels) or receive channels.
    virtual bool ztransmitSide() const = 0;
    // Reads the name and the channel names (and labels) again.
    void zreadLabels();
    ZDanteConnectionDetailDevice* zdevice() const;

    std::unique_ptr<ZRotatableLabel> nameLabel;
    std::unique_ptr<ZRotatableLabelList> channelList;
    juce::StringArray channelNames, channelLabels;
};

// The device's block in the transmitter strip: name on top, channel names upwards, pins below.
class ZDVDanteHorTransmitterGUIComponent : public ZDVDanteIOLabelGUIComponent
{
public:
    using ZDVDanteIOLabelGUIComponent::ZDVDanteIOLabelGUIComponent;
    void resized() override;

protected:
    bool ztransmitSide() const override { return true; }
};

// The device's block in the receiver strip: name upwards on the left, channel rows, pins right.
class ZDVDanteVerReceiverGUIComponent : public ZDVDanteIOLabelGUIComponent
{
public:
    using ZDVDanteIOLabelGUIComponent::ZDVDanteIOLabelGUIComponent;
    void resized() override;

protected:
    bool ztransmitSide() const override { return false; }
};

// The device card of the overview; dragged onto another card it changes the display order.
class ZDVDanteOverviewGUIComponent : public ZDanteConnectionDetailDeviceGUIComponent,
                                     public ZDanteDetailListener,
                                     public juce::DragAndDropTarget,
                                     public juce::DragAndDropContainer
{
public:
    static constexpr int C_setupItem = 30;
    // Prepares the Dante device setup dialog for a device model; set by the application.
    inline static std::function<juce::Component*(ZDanteConnectionDetailDevice*)> C_setupDialog;

    explicit ZDVDanteOverviewGUIComponent(ZComponent* model);
    ~ZDVDanteOverviewGUIComponent() override;

    void ZobjectInitialize() override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics&) override {}
    void mouseDrag(const juce::MouseEvent& event) override;
    void ZdanteDeviceDetailUpdatedHandler() override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;

    bool highlight = false;
    bool dropAbove = false;
    bool dropBelow = false;

private:
    ZDanteConnectionDetailDevice* zdevice() const;
    // The other card a kind-9 drag carries, or none.
    ZDVDanteOverviewGUIComponent* zdraggedCard(const SourceDetails& details) const;
};

// The editors placing the device blocks one after another in display order.
class ZDanteDevicePositionEditor : public ZBaseEditor
{
public:
    explicit ZDanteDevicePositionEditor(ZBaseContainer* model);

    void ZinstantiateContainerGUIComponent() override;
    void ZguiComponentParentContainerRepaintRequestHandler() override;
    virtual void zlayoutPanelChild() = 0;
    // The first block whose device's Dante name is the name (a device without a physical
    // device has the empty name), or none.
    virtual ZDanteConnectionDetailDeviceGUIComponent* zgetChildByName(const juce::String& name);
    void resized() override;
};

// The column of device cards; the selected card is joined by connectors to the devices it
// exchanges audio with.
class ZDanteOverviewEditor : public ZDanteDevicePositionEditor
{
public:
    explicit ZDanteOverviewEditor(ZBaseContainer* model);
    ~ZDanteOverviewEditor() override;

    void ZchildAddedHandler(ZBaseObject* modelChild) override;
    void ZchildRemovedHandler(ZBaseObject* modelChild) override;
    void ZguiComponentParentContainerRepaintRequestHandler() override;
    void ZguiComponentDeSelectRequestHandler(ZBaseObject* object) override;
    void ZguiComponentSingleSelectRequestHandler(ZBaseObject* object) override;
    void ZguiComponentMultipleSelectRequestHandler(ZBaseObject*) override {}
    void ZguiComponentToggleSelectRequestHandler(ZBaseObject* object) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void zlayoutPanelChild() override;
    void zshowSelectedDeviceLink();

    void ZaddPanelListener(ZDanteConnectionPanelListener* listener) { panelListeners.addIfNotAlreadyThere(listener); }
    void ZremovePanelListener(ZDanteConnectionPanelListener* listener) { panelListeners.removeAllInstancesOf(listener); }

    ZDVDanteOverviewGUIComponent* ZgetSelectedCard() const { return selectedCard; }
    const juce::OwnedArray<juce::DrawablePath>& ZgetConnectors() const { return connectors; }

private:
    void zdeselectCard();
    void zremoveConnectors();

    ZDVDanteOverviewGUIComponent* selectedCard = nullptr;
    juce::OwnedArray<juce::DrawablePath> connectors;
    juce::Array<ZDanteConnectionPanelListener*> panelListeners; // not owned
    ZDanteViewBlocks::PendingLayout pendingLayout{[this] { zlayoutPanelChild(); }};
};

// A strip of label blocks laid out one after another in display order: across (transmitters)
// or down (receivers), each block at least as long as its pins need.
class ZDanteStripEditor : public ZBaseEditor
{
public:
    ZDanteStripEditor(ZBaseContainer* model, bool across);
    void ZinstantiateContainerGUIComponent() override;
    void ZchildAddedHandler(ZBaseObject* modelChild) override;
    void ZguiComponentParentContainerRepaintRequestHandler() override;
    void resized() override;
    void zlayoutPanelChild();

protected:
    virtual std::unique_ptr<ZDanteConnectionDetailDeviceGUIComponent> zmakeBlock(ZComponent* device) const = 0;
    virtual int zblockObjectID() const = 0;

private:
    const bool across;
    ZDanteViewBlocks::PendingLayout pendingLayout{[this] { zlayoutPanelChild(); }};
};

// A strip editor making blocks of one class under one object ID.
template <class Block, int ObjectID, bool Across>
class ZDanteStripEditorOf : public ZDanteStripEditor
{
public:
    explicit ZDanteStripEditorOf(ZBaseContainer* model) : ZDanteStripEditor(model, Across) {}

protected:
    std::unique_ptr<ZDanteConnectionDetailDeviceGUIComponent> zmakeBlock(ZComponent* device) const override
    {
        return std::make_unique<Block>(device);
    }
    int zblockObjectID() const override { return ObjectID; }
};

// The strip of transmitter blocks above the grid.
class ZDanteHorTransmitterEditor : public ZDanteStripEditorOf<ZDVDanteHorTransmitterGUIComponent, 420002, true>
{
public:
    using ZDanteStripEditorOf::ZDanteStripEditorOf;
};

// The strip of receiver blocks left of the grid.
class ZDanteVerReceiverEditor : public ZDanteStripEditorOf<ZDVDanteVerReceiverGUIComponent, 420003, false>
{
public:
    using ZDanteStripEditorOf::ZDanteStripEditorOf;
};

// Registers the Dante view's blocks, pins' links and square with the object factory.
void ZappendDanteViewClassCreators(std::vector<ZObjectClassCreator>& classes);
