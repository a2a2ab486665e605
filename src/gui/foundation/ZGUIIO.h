#pragma once
// The on-screen pin of one model point: drawn on its block's edge, dragged onto other pins to
// make links, and the owner of the wires of the links that start at its point.
#include "gui/foundation/ZGUIComponent.h"
#include "gui/foundation/ZGUIIOListener.h"
#include "core/ZClassCast.h"
#include "definitions/ZDefinitionTypes.h"
#include "objects/ZIO.h"

class ZGUILink;
class ZGUIConnectivityComponent;

class ZGUIIO : public ZGUIComponent,
               public ZIOListener,
               public juce::Component,
               public juce::DragAndDropTarget,
               public juce::DragAndDropContainer
{
public:
    explicit ZGUIIO(ZComponent* model);
    ~ZGUIIO() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    void ZtriggerContainerAutoSelectNewComponent(bool select) override;
    void ZtriggerContainerMultiObjectUndo(bool open) override;
    void ZtriggerContainerSelect() override;
    void ZtriggerContainerToggleSelect() override;
    void ZtriggerContainerStartMultipleSelect() override;
    void ZtriggerContainerMulitpleSelect() override;
    void ZtriggerContainerEndMultipleSelect() override;
    void ZtriggerContainerDeSelect() override;
    void ZinstantiateGUIChildObject() override;
    void ZunInstantiateGUIChildObject() override;
    void ZrefreshGUIObject() override;
    ZComponent* ZgetGUIContainerComponent() override;
    void ZsetGUIOperatingMode(ZorvanGUIOperatingMode mode, bool editable) override;
    void ZsetSelectState(bool selected) override;
    void ZsetSelectStateInBatch(bool selected) override;
    // Copying when selected, else the pointing hand: a cursor follows the state, so switching
    // thousands of pins sets none.
    juce::MouseCursor getMouseCursor() override;
    bool ZcheckMultipleSelect(int x1, int y1, int x2, int y2, bool enclosedOnly) override;
    void ZupdateToDataModel() override;
    void ZobtainDataFromModel() override;
    void ZdisconnectGUIComponent() override;

    // Whether this pin takes a link to (or from) a partner of that description.
    virtual bool ZisDropOkay(ZIODescription* partner);
    // Whether points of these two owners may be joined: never two points of one block.
    virtual bool ZisDropParentOkay(ZBaseObject* draggedOwner, ZBaseObject* ownOwner);
    // Has the model create the link between the dragged pin and this one.
    virtual void ZhandleDropItem(ZGUIIO* dragged);

    // ZIOListener
    void ZIONewInputAndOutputSourceLinkCreatedHandler(ZBaseObject* link, unsigned short sourceComponentID,
                                                      int sourceIndex, unsigned short destinationComponentID,
                                                      int destinationIndex) override;
    void ZIONewOutputSourceLinkCreatedHandler(ZBaseObject* link, unsigned short sourceComponentID, int sourceIndex,
                                              unsigned short destinationComponentID, int destinationIndex) override;
    void ZIOInputAndOutputSourceLinkDeletedHandler(ZBaseObject* link) override;
    void ZIOOutputSourceLinkDeletedHandler(ZBaseObject* link) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    // Whether a wire released over this pin that refuses it is told why in a box.
    virtual bool ZsaysWhyAWireIsRefused() const { return true; }
    void mouseDrag(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;

    // Listeners (the block); a listener is held once.
    void ZaddIOListener(ZGUIIOListener* listener);
    void ZremoveIOListener(ZGUIIOListener* listener);

    // Wire bookkeeping, used by the block and the wires.
    // The output and in/out source lists own their wires; one taken off is its remover's.
    bool ZaddOutputLink(std::unique_ptr<ZGUILink> wire);
    bool ZaddInOutSourceLink(std::unique_ptr<ZGUILink> wire);
    bool ZaddInputLink(ZGUILink* wire);
    bool ZaddInOutDestLink(ZGUILink* wire);
    bool ZremoveInputLink(ZGUILink* wire);
    bool ZremoveOutputLink(ZGUILink* wire);
    bool ZremoveInOutSourceLink(ZGUILink* wire);
    bool ZremoveInOutDestLink(ZGUILink* wire);

    // Whether a wire attached here already runs in that vertical (x) or horizontal (y) lane.
    bool ZisVerticalPositionUsed(int x) const;
    bool ZisHorizontalPositionUsed(int y) const;
    // The depth-first walk of the loop check; false when it reaches the target block.
    bool ZhighlightLinkLoop(ZGUIConnectivityComponent* target, bool flag, unsigned int stamp);
    // Re-finds the far ends of the wires this pin owns (after a load).
    bool ZreConnectGUIIOLinks();
    // The pin's top-left corner in editor coordinates.
    void ZgetContainerBasedPosition(int& x, int& y) const;
    // The point index of a model point; 0 for anything else.
    static int ZgetPointIndex(ZBaseObject* point);
    // Has a model point create an output link; the new link or none.
    static ZLink* ZcreateNewOutputLink(ZBaseObject* point, unsigned short sourceComponentID, int sourceIndex,
                                       unsigned short destinationComponentID, int destinationIndex);

    ZIO* ZgetModelPoint() const { return ZcastByClass<ZIO>(dataModel); }
    ZGUIConnectivityComponent* ZgetBlock() const;
    int ZgetDirection() const { return direction; }
    bool ZgetDropHighlight() const { return dropHighlight; }
    const juce::OwnedArray<ZGUILink>& ZgetOutputLinks() const { return outputLinks; }
    const juce::OwnedArray<ZGUILink>& ZgetInOutSourceLinks() const { return inOutSourceLinks; }
    const juce::Array<ZGUILink*>& ZgetInOutDestLinks() const { return inOutDestLinks; }
    ZGUILink* ZgetInputLink() const { return inputLink; }
    // The pin's look as one shape in its own coordinates and one colour; false when the pin
    // draws itself otherwise. Its block draws such pins together with its own painting.
    virtual bool ZgetPinShape(juce::Path& shape, juce::Colour& colour) const;
    // The icon the pin draws over its look, unscaled at that place in its own coordinates; false
    // when it draws none.
    virtual bool ZgetPinIcon(juce::Image&, juce::Point<int>&) const { return false; }

    int pinWidth = 15;
    int pinHeight = 10;
    int xOffset = 0;
    int yOffset = 0;
    int style = 0;

    // One pin drag at a time.
    static bool C_draggingIO;
    static juce::Array<ZGUIIO*> C_draggingPoints;
    static juce::Array<ZGUIIO*> C_draggingDestPoints;
    // The pin that last refused the dragged pins, and why (the message shown when the drag is
    // released over it); cleared when a drag starts and when a pin takes the drop.
    static juce::Component::SafePointer<ZGUIIO> C_refusingPin;
    static juce::String C_refusal;
    // Why this pin refuses the dragged pin (its destination is this pin): a message, empty when
    // the two may be joined.
    juce::String ZgetRefusalText(ZGUIIO* dragged, ZGUIIO* destination) const;

protected:
    // The destination pin of a dragged pin when dropping on this one, or none.
    ZGUIIO* zfindDestination(ZGUIIO* dragged) const;
    void zclearDropHighlights();
    // Creates the wire of a link with this pin as its container; none when the link has no wire.
    std::unique_ptr<ZGUILink> zcreateWire(ZBaseObject* link);
    // Takes a wire off the pins at both of its ends and frees it.
    static void zdestroyWire(ZGUILink* wire);
    void zlinkCreated(ZBaseObject* link, bool inOut, const char* errorText);
    void zlinkDeleted(ZBaseObject* link, bool inOut, const char* errorText);
    static ZIODescription zdescribe(ZIO* point);

    int direction = ZIO::C_noIOBehavior; // the model point's direction; 99 until read
    bool dropHighlight = false;
    juce::Array<ZGUIIOListener*> ioGUIListeners;
    juce::OwnedArray<ZGUILink> outputLinks;      // the wires that start here
    ZGUILink* inputLink = nullptr;               // not owned
    juce::OwnedArray<ZGUILink> inOutSourceLinks; // the in/out wires that start here
    juce::Array<ZGUILink*> inOutDestLinks;       // not owned

private:
    template <typename F>
    void zcallIOListeners(F&& f)
    {
        for (int i = ioGUIListeners.size(); --i >= 0;)
        {
            if (i >= ioGUIListeners.size())
                i = ioGUIListeners.size() - 1;
            if (i < 0)
                break;
            f(*ioGUIListeners.getUnchecked(i));
        }
    }
    void zselectVia(void (ZGUIIOListener::*request)(ZBaseObject*));

    JUCE_DECLARE_NON_COPYABLE(ZGUIIO)
};
