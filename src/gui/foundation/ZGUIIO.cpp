/*
 * Runs one connection pin on the canvas: it keeps the wires that meet there and turns a pin drag
 * into new model links. A pin owns the wires that start at it, in outputLinks and
 * inOutSourceLinks, and only points to those that end at it, through inputLink and inOutDestLinks.
 * A drop makes no wire itself: it asks the model point for a link, and the link handlers create or
 * destroy the matching wire. Dragging runs from mouseDrag through isInterestedInDragSource and
 * itemDropped to mouseUp, and these share static state, so a single pin drag can run at a time.
 */
#include "gui/foundation/ZGUIIO.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUILink.h"
#include "gui/foundation/ZGUIWireLayer.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZLink.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"

#include <memory>

// Set by the first drag event and cleared on release; while set, further drag events start
// nothing.
bool ZGUIIO::C_draggingIO = false;
// The pins being dragged. The drag data carries this list's address, so it stays in place for the
// whole drag.
juce::Array<ZGUIIO*> ZGUIIO::C_draggingPoints;
// The pins the dragged ones would join, gathered while hovering and emptied by
// zclearDropHighlights.
juce::Array<ZGUIIO*> ZGUIIO::C_draggingDestPoints;
// A SafePointer, since the refusing pin may be deleted before the mouse is released; it then reads
// as null and no reason is shown.
juce::Component::SafePointer<ZGUIIO> ZGUIIO::C_refusingPin;
juce::String ZGUIIO::C_refusal;

namespace
{
// Why a wire is refused, said when a drag is released over the pin that refused it.
constexpr int c_refusedSameBlock = ZLITERAL_WIRE_SAME_BLOCK;
constexpr int c_refusedOtherKind = ZLITERAL_WIRE_OTHER_KIND;
constexpr int c_refusedTaken = ZLITERAL_WIRE_TAKEN;
constexpr int c_refusedDirection = ZLITERAL_WIRE_DIRECTION;
} // namespace

namespace
{
// Marks drag data made by mouseDrag; the drop side turns away data of another kind.
constexpr int c_pinDragKind = 8;

// The wires of a list that are not empty, as a copy safe to walk while the list changes.
template <typename List>
juce::Array<ZGUILink*> zwires(const List& list)
{
    juce::Array<ZGUILink*> copy;
    for (auto* wire : list)
        if (wire != nullptr)
            copy.add(wire);
    return copy;
}
} // namespace

// Unhooks a wire from its pins and frees it exactly once. The pins' remove methods let go without
// deleting, so normally no list holds the wire by the end and the last line frees it. If the pin
// that made it still lists it, that list does the freeing and the method returns, which prevents a
// second delete.
void ZGUIIO::zdestroyWire(ZGUILink* wire)
{
    wire->ZdisconnectGUIComponent();
    // Its start pin has let it go; one whose start was never found is still on the pin that made it.
    if (auto* owner = dynamic_cast<ZGUIIO*>(wire->container))
        for (auto* list : {&owner->outputLinks, &owner->inOutSourceLinks})
            if (list->contains(wire))
            {
                // OwnedArray deletes the object here, as its default is to delete on removal.
                list->removeObject(wire);
                return;
            }
    const std::unique_ptr<ZGUILink> detached(wire);
}

ZGUIIO::ZGUIIO(ZComponent* model) : ZGUIComponent(model)
{
    // Registers for the point's link events; the destructor takes this back, or the point would
    // keep a dangling listener.
    if (auto* point = dynamic_cast<ZIO*>(model))
        point->ioListeners.addIfNotAlreadyThere(this);
}

// Walks copies, because each destroyed wire takes itself out of the lists being read. Wires ending
// here stay alive with their start pins, unlike in ZdisconnectGUIComponent, which destroys them as
// well.
ZGUIIO::~ZGUIIO()
{
    // The owned wires go first, each leaving the pins at both of its ends.
    for (auto* wire : zwires(outputLinks))
        zdestroyWire(wire);
    for (auto* wire : zwires(inOutSourceLinks))
        zdestroyWire(wire);
    outputLinks.clear();
    inOutSourceLinks.clear();
    // Wires that end here belong to other pins: they only forget this end.
    for (auto* wire : zwires(inOutDestLinks))
        wire->ZforgetDestination();
    if (inputLink != nullptr)
        inputLink->ZforgetDestination();
    if (auto* point = ZgetModelPoint())
        point->ioListeners.removeAllInstancesOf(this);
    // The static lists hold plain pointers, so a pin deleted in mid-drag has to leave them.
    // C_refusingPin needs no such step, as it clears itself.
    C_draggingPoints.removeAllInstancesOf(this);
    C_draggingDestPoints.removeAllInstancesOf(this);
}

ZGUIConnectivityComponent* ZGUIIO::ZgetBlock() const
{
    // Null when the container is not a connectivity block; callers test for it.
    return ZcastByClass<ZGUIConnectivityComponent>(container);
}

void ZGUIIO::ZobjectInitialize()
{
    // The pin takes clicks itself, its child components do not.
    setInterceptsMouseClicks(true, false);
    // Starts from empty lists, so that initialising again does not double the wires built from the
    // model below.
    inputLink = nullptr;
    dropHighlight = false;
    outputLinks.clear();
    inOutSourceLinks.clear();
    inOutDestLinks.clear();
    if (auto* point = ZgetModelPoint())
    {
        direction = point->ioBehavior;
        // Wires are built only on the side where they start: an input pin creates none here,
        // because its wire belongs to the pin at the other end. An in-out pin builds just those of
        // its links that have it as source.
        if (direction == Z_IO_INOUT)
        {
            for (auto* link : point->inOutSourceLinks)
                if (auto wire = zcreateWire(link))
                    ZaddInOutSourceLink(std::move(wire));
        }
        else if (direction == Z_IO_OUTPUT)
        {
            for (auto* link : point->outputLinks)
                if (auto wire = zcreateWire(link))
                    ZaddOutputLink(std::move(wire));
        }
    }
    ZGUIComponent::ZobjectInitialize();
}

// Lets the object factory make the wire class that the link names in guiObjectID, with this pin as
// its container; zdestroyWire later relies on that to find the owner. A link without a GUI class
// gives null, which callers skip without an error.
std::unique_ptr<ZGUILink> ZGUIIO::zcreateWire(ZBaseObject* link)
{
    if (link == nullptr || link->guiObjectID == Z_OBJECT_ID_NONE)
        return nullptr;
    return ZownedAs<ZGUILink>(std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(link->guiObjectID, this, link)));
}

void ZGUIIO::ZobjectClone(ZBaseObject*, bool)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZGUIIO::ZobjectClone: Does NOT support object clone for GUI IO!");
}

void ZGUIIO::ZtriggerContainerAutoSelectNewComponent(bool)
{
    ZLogger::Zlog(ZLOG_ERROR,
                  "ZGUIIO::ZtriggerContainerAutoSelectNewComponent: Should not be called. Programming error!");
}

void ZGUIIO::ZtriggerContainerMultiObjectUndo(bool)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZGUIIO::ZtriggerContainerMultiObjectUndo: Should not be called. Programming error!");
}

// Wraps one selection request between a start and an end notice, so listeners see a complete
// selection change. The request is a member function pointer, which lets single, toggle and
// deselect share this sequence.
void ZGUIIO::zselectVia(void (ZGUIIOListener::*request)(ZBaseObject*))
{
    zcallIOListeners([](ZGUIIOListener& l) { l.ZguiIOStartSelectRequestHandler(); });
    zcallIOListeners([this, request](ZGUIIOListener& l) { (l.*request)(this); });
    zcallIOListeners([](ZGUIIOListener& l) { l.ZguiIOEndSelectRequestHandler(); });
}

void ZGUIIO::ZtriggerContainerSelect()
{
    zselectVia(&ZGUIIOListener::ZguiIOSingleSelectRequestHandler);
}

void ZGUIIO::ZtriggerContainerToggleSelect()
{
    zselectVia(&ZGUIIOListener::ZguiIOToggleSelectRequestHandler);
}

void ZGUIIO::ZtriggerContainerDeSelect()
{
    zselectVia(&ZGUIIOListener::ZguiIODeSelectRequestHandler);
}

// This and the next two methods send the same sequence in separate pieces for selecting several
// pins: start once, then one call for each pin, then end.
void ZGUIIO::ZtriggerContainerStartMultipleSelect()
{
    zcallIOListeners([](ZGUIIOListener& l) { l.ZguiIOStartSelectRequestHandler(); });
}

void ZGUIIO::ZtriggerContainerMulitpleSelect()
{
    zcallIOListeners([this](ZGUIIOListener& l) { l.ZguiIOMultipleSelectRequestHandler(this); });
}

void ZGUIIO::ZtriggerContainerEndMultipleSelect()
{
    zcallIOListeners([](ZGUIIOListener& l) { l.ZguiIOEndSelectRequestHandler(); });
}

void ZGUIIO::ZaddIOListener(ZGUIIOListener* listener)
{
    if (listener != nullptr)
        ioGUIListeners.addIfNotAlreadyThere(listener);
}

void ZGUIIO::ZremoveIOListener(ZGUIIOListener* listener)
{
    ioGUIListeners.removeAllInstancesOf(listener);
}

ZComponent* ZGUIIO::ZgetGUIContainerComponent()
{
    // Looked up through the block on first use and then kept. As long as there is no block the
    // answer is null and the next call tries again.
    if (guiContainer == nullptr)
        if (auto* block = ZgetBlock())
            guiContainer = block->ZgetGUIContainerComponent();
    return guiContainer;
}

void ZGUIIO::ZinstantiateGUIChildObject()
{
    // Without an editor there is nowhere to show wires, so none is instantiated.
    auto* editor = dynamic_cast<ZBaseContainer*>(ZgetGUIContainerComponent());
    if (editor == nullptr)
        return;
    auto* display = dynamic_cast<ZWireDisplay*>(editor);
    // Only owned wires are handled. A wire joins two pins, and leaving it to its start pin means
    // it is instantiated once.
    for (auto* wire : zwires(outputLinks))
    {
        if (display != nullptr)
            display->ZshowWire(*wire);
        wire->ZinstantiateGUIChildObject();
    }
    for (auto* wire : zwires(inOutSourceLinks))
    {
        if (display != nullptr)
            display->ZshowWire(*wire);
        wire->ZinstantiateGUIChildObject();
    }
}

void ZGUIIO::ZunInstantiateGUIChildObject()
{
    auto* editor = dynamic_cast<ZBaseContainer*>(ZgetGUIContainerComponent());
    // Wires at both ends are gathered here, borrowed ones included, since a wire cannot stay on
    // the canvas when either of its pins leaves it. The list is a copy, so the calls below may
    // change the pin's own lists.
    juce::Array<ZGUILink*> all = zwires(outputLinks);
    all.addArray(zwires(inOutSourceLinks));
    if (inputLink != nullptr)
        all.add(inputLink);
    all.addArray(zwires(inOutDestLinks));
    for (auto* wire : all)
    {
        wire->ZunInstantiateGUIChildObject();
        // Listeners drop the wire from their selection before the editor loses it as a child.
        zcallIOListeners([wire](ZGUIIOListener& l) { l.ZguiIOClearLinkSelectionHandler(wire); });
        if (editor != nullptr)
            editor->ZremoveChild(wire);
    }
}

void ZGUIIO::ZrefreshGUIObject()
{
    repaint();
}

void ZGUIIO::ZsetGUIOperatingMode(ZorvanGUIOperatingMode mode, bool isEditable)
{
    ZGUIComponent::ZsetGUIOperatingMode(mode, isEditable);
    // Passed on to owned wires only; a wire that ends here gets the mode from its start pin.
    for (auto* wire : zwires(outputLinks))
        wire->ZsetGUIOperatingMode(mode, isEditable);
    for (auto* wire : zwires(inOutSourceLinks))
        wire->ZsetGUIOperatingMode(mode, isEditable);
}

juce::MouseCursor ZGUIIO::getMouseCursor()
{
    return selectState ? juce::MouseCursor::CopyingCursor : juce::MouseCursor::PointingHandCursor;
}

void ZGUIIO::ZsetSelectState(bool selected)
{
    if (selected == selectState)
        return;
    ZsetSelectStateInBatch(selected);
    // getMouseCursor depends on selectState, so JUCE has to be told to ask again.
    if (isVisible())
        updateMouseCursor();
    repaint();
}

// Does the state change and informs the wires, but leaves cursor and repaint to the caller;
// ZsetSelectState adds both for a single pin.
void ZGUIIO::ZsetSelectStateInBatch(bool selected)
{
    if (selected == selectState)
        return;
    ZGUIComponent::ZsetSelectState(selected);
    auto tell = [](ZGUILink* wire)
    {
        // A wire counts as selected while either end is. If both ends were selected and this pin
        // is deselected, the other flag is still true and listeners get the select request again,
        // not the deselect one.
        const bool either = wire->startSelected || wire->endSelected;
        wire->ZcallListeners(
            [wire, either](ZGUIComponentListener& l)
            {
                if (either)
                    l.ZguiLinkStartEndSelectRequestHandler(wire);
                else
                    l.ZguiLinkStartEndDeSelectRequestHandler(wire);
            });
    };
    // The lists are walked in place: the requests only touch the display's end-point lists.
    auto mark = [&tell](const auto& list, bool start, bool value)
    {
        for (auto* wire : list)
            if (wire != nullptr)
            {
                (start ? wire->startSelected : wire->endSelected) = value;
                tell(wire);
            }
    };
    // For owned wires this pin is the start, for inputLink and inOutDestLinks it is the end; the
    // flag that is set differs accordingly.
    mark(outputLinks, true, selected);
    mark(inOutSourceLinks, true, selected);
    if (inputLink != nullptr)
    {
        inputLink->endSelected = selected;
        tell(inputLink);
    }
    mark(inOutDestLinks, false, selected);
}

bool ZGUIIO::ZcheckMultipleSelect(int x1, int y1, int x2, int y2, bool enclosedOnly)
{
    bool hit = false;
    for (const auto* list : {&outputLinks, &inOutSourceLinks})
        for (auto* wire : *list)
            if (wire != nullptr)
                hit = wire->ZcheckMultipleSelect(x1, y1, x2, y2, enclosedOnly) || hit;
    return hit;
}

void ZGUIIO::ZupdateToDataModel() {}

void ZGUIIO::ZobtainDataFromModel()
{
    if (auto* point = ZgetModelPoint())
        direction = point->ioBehavior;
}

// Removes this pin's connections altogether, also those owned by other pins. The destructor, in
// contrast, only makes such wires forget their end.
void ZGUIIO::ZdisconnectGUIComponent()
{
    // Wires that end here go too: their start pins let them go.
    auto drop = [](const auto& list)
    {
        for (auto* wire : zwires(list))
            zdestroyWire(wire);
    };
    drop(outputLinks);
    drop(inOutSourceLinks);
    // The pointer is passed by value, so the wire can still be freed if the pin's own inputLink is
    // reset while it disconnects.
    if (inputLink != nullptr)
        zdestroyWire(inputLink);
    drop(inOutDestLinks);
    // zwires leaves out null entries, so the lists are emptied here in case any remain.
    outputLinks.clear();
    inOutSourceLinks.clear();
    inOutDestLinks.clear();
    inputLink = nullptr;
}

// ---- wire bookkeeping ----

bool ZGUIIO::ZaddOutputLink(std::unique_ptr<ZGUILink> wire)
{
    // The pin takes ownership. A null wire gives false.
    return outputLinks.add(std::move(wire)) != nullptr;
}

bool ZGUIIO::ZaddInOutSourceLink(std::unique_ptr<ZGUILink> wire)
{
    return inOutSourceLinks.add(std::move(wire)) != nullptr;
}

bool ZGUIIO::ZaddInputLink(ZGUILink* wire)
{
    // An input holds a single wire. A different second one is logged and not stored, and the
    // caller still gets true; adding the same wire again just stores it once more.
    if (inputLink != nullptr && inputLink != wire)
    {
        ZLogger::Zlog(ZLOG_WARNING,
                      "ZGUIIO::ZaddInputLink: Adding input link to IO points that already has input connected");
        return true;
    }
    inputLink = wire;
    repaint();
    return true;
}

bool ZGUIIO::ZaddInOutDestLink(ZGUILink* wire)
{
    // Many wires may end at an in-out pin, but each is listed once; a duplicate is refused with
    // false.
    if (inOutDestLinks.contains(wire))
    {
        ZLogger::Zlog(ZLOG_WARNING, "ZGUIIO::ZaddInOutDestLink: IO point already has the link added");
        return false;
    }
    inOutDestLinks.add(wire);
    repaint();
    return true;
}

bool ZGUIIO::ZremoveInputLink(ZGUILink* wire)
{
    if (inputLink != wire)
        ZLogger::Zlog(ZLOG_WARNING, "ZGUIIO::ZremoveInputLink: Link object does not match.");
    inputLink = nullptr;
    repaint();
    return true;
}

namespace
{
void zdrop(juce::Array<ZGUILink*>& list, ZGUILink* wire)
{
    list.removeAllInstancesOf(wire);
}

void zdrop(juce::OwnedArray<ZGUILink>& list, ZGUILink* wire)
{
    list.removeObject(wire, false); // its remover frees it
}

// Serves owned and borrowed lists alike: the overloads of zdrop pick the right removal. False
// means the wire was not in the list, and nothing was changed.
template <typename List>
bool zremoveFrom(List& list, ZGUILink* wire, const char* errorText)
{
    if (!list.contains(wire))
    {
        ZLogger::Zlog(ZLOG_ERROR, errorText);
        return false;
    }
    zdrop(list, wire);
    return true;
}
} // namespace

// Gives up ownership without deleting: after true, whoever asked has to free the wire, as
// zdestroyWire does.
bool ZGUIIO::ZremoveOutputLink(ZGUILink* wire)
{
    const bool removed = zremoveFrom(outputLinks, wire, "ZGUIIO::ZremoveOutputLink: Cannot remove output link");
    repaint();
    return removed;
}

bool ZGUIIO::ZremoveInOutSourceLink(ZGUILink* wire)
{
    const bool removed =
        zremoveFrom(inOutSourceLinks, wire, "ZGUIIO::ZremoveInOutSourceLink: Cannot remove input and output link");
    repaint();
    return removed;
}

bool ZGUIIO::ZremoveInOutDestLink(ZGUILink* wire)
{
    const bool removed =
        zremoveFrom(inOutDestLinks, wire, "ZGUIIO::ZremoveInOutDestLink: Cannot remove input and output link");
    repaint();
    return removed;
}

// Tells whether a wire at this pin already has a vertical run at x. An output looks at the first
// bend of its wires, an input at the last bend of its own: with bendX 40 and 90, an output pin
// matches 40 and an input pin 90. An in-out pin takes the second path. A wire with too few bends
// is passed over, which also keeps the indexes inside the array.
bool ZGUIIO::ZisVerticalPositionUsed(int x) const
{
    if (direction == Z_IO_OUTPUT)
    {
        for (auto* wire : outputLinks)
            if (wire != nullptr && wire->bendCount >= 1 && wire->bendX[0] == x)
                return true;
        for (auto* wire : inOutSourceLinks)
            if (wire != nullptr && wire->bendCount >= 1 && wire->bendX[0] == x)
                return true;
        return false;
    }
    if (inputLink != nullptr && inputLink->bendCount >= 2 && inputLink->bendX[inputLink->bendCount - 1] == x)
        return true;
    for (auto* wire : inOutDestLinks)
        if (wire != nullptr && wire->bendCount >= 1 && wire->bendX[0] == x)
            return true;
    return false;
}

// The same question for horizontal runs, which count only from four bends up. With exactly four,
// an output compares bendY[1] and an input bendY[2], the second bend seen from each side.
bool ZGUIIO::ZisHorizontalPositionUsed(int y) const
{
    if (direction == Z_IO_OUTPUT)
    {
        for (auto* wire : outputLinks)
            if (wire != nullptr && wire->bendCount >= 4 && wire->bendY[1] == y)
                return true;
        for (auto* wire : inOutSourceLinks)
            if (wire != nullptr && wire->bendCount >= 4 && wire->bendY[1] == y)
                return true;
        return false;
    }
    if (inputLink != nullptr && inputLink->bendCount >= 4 && inputLink->bendY[inputLink->bendCount - 2] == y)
        return true;
    for (auto* wire : inOutDestLinks)
        if (wire != nullptr && wire->bendCount >= 4 && wire->bendY[1] == y)
            return true;
    return false;
}

// Searches depth first along the wires for target and returns false once it is found, true when it
// is not. The stamp marks visited blocks, so each search needs a fresh value: with an old one the
// blocks would look visited and be skipped. The search ends at the first path found.
bool ZGUIIO::ZhighlightLinkLoop(ZGUIConnectivityComponent* target, bool flag, unsigned int stamp)
{
    if (direction == Z_IO_OUTPUT)
    {
        for (auto* wire : zwires(outputLinks))
        {
            auto* next = wire->ZgetDestinationBlock();
            // Skipping stamped blocks is what ends the recursion when the wiring already contains
            // a circle.
            if (next == nullptr || next->loopCheckStamp == stamp)
                continue;
            next->loopCheckStamp = stamp;
            if (next == target)
            {
                wire->ZshowLinkLoop(flag);
                return false;
            }
            for (int i = 0; i < next->ZgetOutputPinCount(); ++i)
                if (auto* pin = next->ZgetOutputPin(i))
                    if (!pin->ZhighlightLinkLoop(target, flag, stamp))
                    {
                        // The wires on the path are marked while the calls return. From A through
                        // B to the target, the wire leaving B is marked first, then the one
                        // leaving A; wires on dead ends stay as they are.
                        wire->ZshowLinkLoop(flag);
                        return false;
                    }
        }
        return true;
    }
    // A pin that is not an output only leads into its own block, and the search goes on from that
    // block's outputs.
    auto* block = ZgetBlock();
    if (block == nullptr || block->loopCheckStamp == stamp)
        return true;
    block->loopCheckStamp = stamp;
    if (block == target)
        return false;
    for (int i = 0; i < block->ZgetOutputPinCount(); ++i)
        if (auto* pin = block->ZgetOutputPin(i))
            if (!pin->ZhighlightLinkLoop(target, flag, stamp))
                return false;
    return true;
}

bool ZGUIIO::ZreConnectGUIIOLinks()
{
    // One failure does not stop the run: the remaining wires are still reconnected, and the result
    // reports that something failed.
    bool result = true;
    auto relink = [&result](const juce::OwnedArray<ZGUILink>& list)
    {
        for (int i = 0; i < list.size(); ++i)
            if (auto* wire = list.getUnchecked(i))
                if (!wire->ZreConnectGUILinks())
                {
                    ZLogger::Zlog(ZLOG_ERROR, "ZGUIIO::ZreConnectGUIIOLinks: Error reconnecting GUI link number:" +
                                                  juce::String(i));
                    result = false;
                }
    };
    relink(outputLinks);
    relink(inOutSourceLinks);
    return result;
}

void ZGUIIO::ZgetContainerBasedPosition(int& x, int& y) const
{
    // Adds the pin's offset to its block's position: a block at x 100 and an offset of 12 give
    // 112. Without a block both values are 0.
    x = y = 0;
    if (auto* block = ZgetBlock())
    {
        x = block->ZgetComponentX() + xOffset;
        y = block->ZgetComponentY() + yOffset;
    }
}

// Something that is not an IO point gives 0, which is also a valid index, so the caller has to
// know what it passes.
int ZGUIIO::ZgetPointIndex(ZBaseObject* point)
{
    if (auto* io = dynamic_cast<ZIO*>(point))
        return io->pointIndex;
    return 0;
}

// Creates the model link only. The wire for it is made in zlinkCreated.
ZLink* ZGUIIO::ZcreateNewOutputLink(ZBaseObject* point, unsigned short sourceComponentID, int sourceIndex,
                                    unsigned short destinationComponentID, int destinationIndex)
{
    ZLink* link = nullptr;
    if (auto* io = dynamic_cast<ZIO*>(point))
        link = io->ZcreateNewOutputLink(sourceComponentID, sourceIndex, destinationComponentID, destinationIndex);
    if (link == nullptr)
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZGUIIO::ZcreateNewOutputLink: Error adding output GUI link! Data Model or Editor does not exists");
    return link;
}

// ---- the model's links ----

void ZGUIIO::zlinkCreated(ZBaseObject* link, bool inOut, const char* errorText)
{
    // Without model point, editor or link the wire could not be placed, so this logs the caller's
    // text and adds nothing.
    auto* editor = dynamic_cast<ZBaseContainer*>(ZgetGUIContainerComponent());
    if (ZgetModelPoint() == nullptr || editor == nullptr || link == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, errorText);
        return;
    }
    auto made = zcreateWire(link);
    // A link that has no GUI class is no error; it simply gets no wire.
    if (made == nullptr)
        return;
    // Kept before the move, because made is empty afterwards while the wire still needs the steps
    // below.
    auto* wire = made.get();
    if (inOut)
        ZaddInOutSourceLink(std::move(made));
    else
        ZaddOutputLink(std::move(made));
    // A wire added later has missed the passes that ZreConnectGUIIOLinks, ZsetGUIOperatingMode and
    // ZinstantiateGUIChildObject make over a pin's wires, so it gets them one by one here. By now
    // the pin owns it.
    wire->ZreConnectGUILinks();
    wire->ZsetGUIOperatingMode(operatingMode, editable);
    wire->ZinstantiateGUIChildObject();
    if (auto* display = dynamic_cast<ZWireDisplay*>(editor))
        display->ZshowWire(*wire);
}

void ZGUIIO::ZIONewOutputSourceLinkCreatedHandler(ZBaseObject* link, unsigned short, int, unsigned short, int)
{
    zlinkCreated(link, false,
                 "ZGUIIO::ZIONewOutputSourceLinkCreatedHandler: Error adding output GUI link! Data Model or Editor "
                 "does not exists");
}

void ZGUIIO::ZIONewInputAndOutputSourceLinkCreatedHandler(ZBaseObject* link, unsigned short, int, unsigned short, int)
{
    zlinkCreated(link, true,
                 "ZGUIIO::ZIONewInputAndOutputSourceLinkCreatedHandler: Error adding output GUI link! Data Model or "
                 "Editor does not exists");
}

void ZGUIIO::zlinkDeleted(ZBaseObject* link, bool inOut, const char* errorText)
{
    auto& list = inOut ? inOutSourceLinks : outputLinks;
    // The wire is found through the model link it shows. The list is copied because destroying the
    // wire changes it.
    for (auto* wire : zwires(list))
        if (wire->ZgetDataModel() == link)
        {
            // Everything that may still refer to the wire lets it go first: its GUI child, the
            // listeners' selection, then the editor. Freeing it comes last, as each of these calls
            // uses the pointer.
            wire->ZunInstantiateGUIChildObject();
            zcallIOListeners([wire](ZGUIIOListener& l) { l.ZguiIOClearLinkSelectionHandler(wire); });
            if (auto* editor = dynamic_cast<ZBaseContainer*>(ZgetGUIContainerComponent()))
                editor->ZremoveChild(wire);
            zdestroyWire(wire);
            return;
        }
    // Reached only when no wire in the chosen list shows this link.
    ZLogger::Zlog(ZLOG_ERROR, errorText);
}

void ZGUIIO::ZIOOutputSourceLinkDeletedHandler(ZBaseObject* link)
{
    zlinkDeleted(link, false, "ZGUIIO::ZIOOutputSourceLinkDeletedHandler: Error deleting Output GUI link object!");
}

void ZGUIIO::ZIOInputAndOutputSourceLinkDeletedHandler(ZBaseObject* link)
{
    zlinkDeleted(link, true,
                 "ZGUIIO::ZIOInputAndOutputSourceLinkDeletedHandler: Error deleting Output GUI link object!");
}

// ---- drag and drop ----

ZIODescription ZGUIIO::zdescribe(ZIO* point)
{
    // Copies just what ZisDropOkay compares, so either pin can be described to the other.
    ZIODescription d;
    if (point != nullptr)
    {
        d.ioType = point->ioType;
        d.ioBehavior = point->ioBehavior;
        d.pointIndex = point->pointIndex;
    }
    return d;
}

// Judges one side of a possible wire, so callers ask both pins. Types must match, then the
// directions must fit. An input also has to be unconnected, whereas an output may feed further
// wires.
bool ZGUIIO::ZisDropOkay(ZIODescription* partner)
{
    auto* point = ZgetModelPoint();
    if (point == nullptr || partner == nullptr || partner->ioType != point->ioType)
        return false;
    switch (direction)
    {
    case Z_IO_INPUT:
        return (partner->ioBehavior == Z_IO_OUTPUT || partner->ioBehavior == Z_IO_INOUT) && !point->connected;
    case Z_IO_OUTPUT:
        return partner->ioBehavior == Z_IO_INPUT || partner->ioBehavior == Z_IO_INOUT;
    case Z_IO_INOUT:
        if (partner->ioBehavior == Z_IO_INPUT || partner->ioBehavior == Z_IO_INOUT)
            return true;
        // An in-out pin accepts an output only while its single inputLink is free.
        return partner->ioBehavior == Z_IO_OUTPUT && inputLink == nullptr;
    default:
        return false;
    }
}

bool ZGUIIO::ZisDropParentOkay(ZBaseObject* draggedOwner, ZBaseObject* ownOwner)
{
    return draggedOwner != ownOwner;
}

// Finds the pin on this block that a dragged pin would land on when several are dragged together.
// Its dragOffset is added to this pin's index: hovering over input 2 with offset 1 gives input 3
// if the block has four inputs, and null if it has three. Offset 0 is this pin itself. In-out pins
// are counted among the inputs.
ZGUIIO* ZGUIIO::zfindDestination(ZGUIIO* dragged) const
{
    auto* block = ZgetBlock();
    auto* draggedPoint = dragged != nullptr ? dragged->ZgetModelPoint() : nullptr;
    if (block == nullptr || draggedPoint == nullptr)
        return nullptr;
    const int offset = draggedPoint->dragOffset;
    if (offset == 0)
        return const_cast<ZGUIIO*>(this);
    const int index = ZgetPointIndex(dataModel) + offset;
    if (direction == Z_IO_INPUT || direction == Z_IO_INOUT)
        return index >= 0 && index < block->ZgetInputCount() ? block->ZgetInputPin(index) : nullptr;
    if (direction == Z_IO_OUTPUT)
        return index >= 0 && index < block->ZgetOutputCount() ? block->ZgetOutputPin(index) : nullptr;
    return nullptr;
}

// More than a yes or no: it also gathers the destination pins, turns their highlights on and
// records why a drop is refused. The dragged pins are accepted or refused together, so one that
// does not fit refuses them all.
bool ZGUIIO::isInterestedInDragSource(const SourceDetails& details)
{
    auto* data = dynamic_cast<ZDragAndDropData*>(details.description.getObject());
    auto* block = ZgetBlock();
    if (!editable || data == nullptr || data->kind != c_pinDragKind || block == nullptr)
        return false;
    // A refusal is kept with its reason, to be said if the drag is released here.
    const auto refuse = [this](const juce::String& why)
    {
        C_refusingPin = this;
        C_refusal = why;
        return false;
    };
    const auto& dragged = C_draggingPoints;
    if (!dragged.isEmpty() && dragged.getFirst() != nullptr)
    {
        // Checking the first pin is enough for the owner test, as the dragged pins all come from
        // one block's selection.
        auto* first = dragged.getFirst()->ZgetModelPoint();
        auto* own = ZgetModelPoint();
        if (first != nullptr && own != nullptr &&
            !ZisDropParentOkay(first->ZgetParentComponent(), own->ZgetParentComponent()))
            return refuse(ZLiteral::ZgetLiteral(c_refusedSameBlock));
    }
    for (auto* pin : dragged)
    {
        if (pin == nullptr || pin->ZgetModelPoint() == nullptr)
            continue;
        ZGUIIO* destination = zfindDestination(pin);
        // No partner at that index, or the pin is over itself: simply not a target, so no reason
        // is recorded.
        if (destination == nullptr || destination == pin)
            return false;
        ZIODescription pinDescription = zdescribe(pin->ZgetModelPoint());
        ZIODescription destinationDescription = zdescribe(destination->ZgetModelPoint());
        const bool bothInOut = destination->direction == Z_IO_INOUT && pin->direction == Z_IO_INOUT;
        if (bothInOut)
        {
            if (!pin->ZisDropOkay(&destinationDescription) || !destination->ZisDropOkay(&pinDescription))
                return refuse(ZgetRefusalText(pin, destination));
        }
        else if (!destination->ZisDropOkay(&pinDescription) || !pin->ZisDropOkay(&destinationDescription))
            return refuse(ZgetRefusalText(pin, destination));
        C_draggingDestPoints.addIfNotAlreadyThere(destination);
    }
    // An earlier refusal by this pin no longer holds once it accepts.
    if (C_refusingPin == this)
        C_refusingPin = nullptr;
    dropHighlight = true;
    repaint();
    for (auto* pin : C_draggingDestPoints)
    {
        pin->dropHighlight = true;
        pin->repaint();
    }
    return true;
}

void ZGUIIO::zclearDropHighlights()
{
    // This pin is cleared on its own because it need not be in the destination list.
    dropHighlight = false;
    repaint();
    for (auto* pin : C_draggingDestPoints)
    {
        pin->dropHighlight = false;
        pin->repaint();
    }
    // Emptied so that the next pin hovered over starts with its own destinations.
    C_draggingDestPoints.clear();
}

void ZGUIIO::itemDragExit(const SourceDetails&)
{
    zclearDropHighlights();
}

juce::String ZGUIIO::ZgetRefusalText(ZGUIIO* dragged, ZGUIIO* destination) const
{
    auto* from = dragged != nullptr ? dragged->ZgetModelPoint() : nullptr;
    auto* to = destination != nullptr ? destination->ZgetModelPoint() : nullptr;
    if (from == nullptr || to == nullptr)
        return {};
    // The order decides which reason is given: a difference in kind comes first, even if the
    // directions clash too.
    if (from->ioType != to->ioType)
        return ZLiteral::ZgetLiteral(c_refusedOtherKind) + "\n\n" + ZIO::ZgetIOTypeName(from->ioType) + " - " +
               ZIO::ZgetIOTypeName(to->ioType);
    // Joined both ways a wire needs one output side and one input side.
    const auto sameSide = [](int a, int b) { return a == b && a != Z_IO_INOUT; };
    // Output to output or input to input gives the direction text. Two in-out pins may be joined
    // and never count as the same side.
    if (sameSide(from->ioBehavior, to->ioBehavior))
        return ZLiteral::ZgetLiteral(c_refusedDirection);
    // Kind and direction fit, so what is left is an input already in use.
    return ZLiteral::ZgetLiteral(c_refusedTaken);
}

void ZGUIIO::itemDropped(const SourceDetails& details)
{
    auto* data = dynamic_cast<ZDragAndDropData*>(details.description.getObject());
    auto* block = ZgetBlock();
    if (!editable)
        return;
    if (data == nullptr || data->kind != c_pinDragKind || block == nullptr)
    {
        zclearDropHighlights();
        return;
    }
    // The warning box below can let other events run, in which this pin may be deleted; members
    // are touched again only after this pointer has been tested.
    juce::Component::SafePointer<juce::Component> self(this);
    // A copy, so the loop below keeps its pins even if the shared list changes while links are
    // created.
    const juce::Array<ZGUIIO*> dragged = C_draggingPoints;
    // Opens a bracket that the matching call with false closes, so that the links of one drop are
    // undone together.
    block->ZtriggerContainerMultiObjectUndo(true);
    bool create = true;
    // The loop check applies when this pin has a fixed direction; a drop on an in-out pin goes
    // straight to creating the links.
    if (direction != Z_IO_INOUT)
    {
        ZGUIConnectivityComponent* source =
            dragged.isEmpty() || dragged.getFirst() == nullptr ? nullptr : dragged.getFirst()->ZgetBlock();
        if (source == nullptr)
            create = false;
        else
        {
            // The new links run from the source block to the destination block.
            ZGUIConnectivityComponent* from = direction == Z_IO_OUTPUT ? block : source;
            ZGUIConnectivityComponent* to = direction == Z_IO_OUTPUT ? source : block;
            if (!to->ZcheckLinkLoop(from, true, juce::Time::getMillisecondCounter()))
            {
                create = false;
                ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(163));
                if (self == nullptr)
                    return;
                // Takes the loop marking off again once the warning has been shown. Adding 1 makes
                // the stamp differ from the first pass even within the same millisecond; with an
                // equal stamp the blocks would count as visited.
                to->ZcheckLinkLoop(from, false, juce::Time::getMillisecondCounter() + 1);
            }
        }
    }
    if (create)
    {
        block->ZtriggerContainerAutoSelectNewComponent(true);
        const int n = dragged.size();
        const int h = yOffset + block->ZgetComponentY();
        // Equal heights mean no reversal, which is also the outcome when there is no first dragged
        // pin.
        int l = h;
        if (n > 0 && dragged.getFirst() != nullptr)
        {
            int fx = 0;
            dragged.getFirst()->ZgetContainerBasedPosition(fx, l);
        }
        // The order of creation depends on which end is higher. An input at height 200 with its
        // source at 120 reverses it: three pins are then handled as 2, 1, 0. For an output it is
        // the other way round, reversed when it lies above the dragged pin.
        const bool reverse = (h < l && direction == Z_IO_OUTPUT) || (h > l && direction != Z_IO_OUTPUT);
        for (int i = 0; i < n; ++i)
        {
            ZGUIIO* pin = dragged.getUnchecked(reverse ? n - 1 - i : i);
            if (pin == nullptr || pin->ZgetModelPoint() == nullptr)
                continue;
            // Worked out again for each pin from its offset; one without a partner on this block
            // is left out and the others still connect.
            if (ZGUIIO* destination = zfindDestination(pin))
                destination->ZhandleDropItem(pin);
        }
        block->ZtriggerContainerAutoSelectNewComponent(false);
    }
    block->ZtriggerContainerMultiObjectUndo(false);
    zclearDropHighlights();
}

// Called on the pin that receives the drop. Which pin becomes the source depends on the two
// directions, not on where the drag began: dragging from an input onto an output makes this pin
// the source.
void ZGUIIO::ZhandleDropItem(ZGUIIO* dragged)
{
    if (dragged == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUIIO->ZhandleDropItem : Cannot create link");
        return;
    }
    ZIO* own = ZgetModelPoint();
    ZIO* other = dragged->ZgetModelPoint();
    if (own == nullptr || other == nullptr)
        return;
    const int t = direction;
    const int d = dragged->direction;
    // (source point, destination point, in-out link)
    ZIO* source = nullptr;
    ZIO* destination = nullptr;
    // Ends up true exactly when the source is an in-out pin, which decides the list the new link
    // belongs to. An output dropped on an in-out pin therefore gives an ordinary output link.
    bool inOut = false;
    if (t == Z_IO_OUTPUT && (d == Z_IO_INPUT || d == Z_IO_INOUT))
        source = own, destination = other;
    else if (t == Z_IO_INPUT && d == Z_IO_OUTPUT)
        source = other, destination = own;
    else if (t == Z_IO_INPUT && d == Z_IO_INOUT)
        source = other, destination = own, inOut = true;
    else if (t == Z_IO_INOUT && d == Z_IO_INPUT)
        source = own, destination = other, inOut = true;
    else if (t == Z_IO_INOUT && d == Z_IO_OUTPUT)
        source = other, destination = own;
    else if (t == Z_IO_INOUT && d == Z_IO_INOUT)
        source = other, destination = own, inOut = true;
    // Pairs such as input with input or output with output match no branch and leave source null.
    if (source == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUIIO->ZhandleDropItem : Invalid Drop IO type. Add aborted!");
        return;
    }
    ZLink* link = nullptr;
    // Only the in-out call needs its own check for null; ZcreateNewOutputLink logs its failure
    // itself.
    if (inOut)
    {
        link =
            source->ZcreateNewInputAndOutputSourceLink(source->ZgetParentComponentID(), source->pointIndex,
                                                       destination->ZgetParentComponentID(), destination->pointIndex);
        if (link == nullptr)
            ZLogger::Zlog(ZLOG_ERROR, "ZGUIIO::ZcreateNewInputAndOutputSourceLink: Error adding output GUI link! Data "
                                      "Model or Editor does not exists");
    }
    else
        ZcreateNewOutputLink(source, source->ZgetParentComponentID(), source->pointIndex,
                             destination->ZgetParentComponentID(), destination->pointIndex);
}

// ---- mouse and drawing ----

bool ZGUIIO::ZgetPinShape(juce::Path& shape, juce::Colour& colour) const
{
    // The plain shape: a red rectangle of the pin's size, starting at the component's corner.
    shape.addRectangle(0.0f, 0.0f, (float) pinWidth, (float) pinHeight);
    colour = juce::Colours::red;
    return true;
}

void ZGUIIO::paint(juce::Graphics& g)
{
    // A block that draws its own pins has already done so, and painting here would draw them
    // twice.
    if (auto* block = ZgetBlock(); block != nullptr && block->ZdrawsItsPins())
        return;
    juce::Path shape;
    juce::Colour colour;
    if (ZgetPinShape(shape, colour))
    {
        g.setColour(colour);
        g.fillPath(shape);
    }
}

bool ZGUIIO::hitTest(int x, int y)
{
    // Measured against the pin's size, not the component's, with both edges included.
    return x >= 0 && x <= pinWidth && y >= 0 && y <= pinHeight;
}

void ZGUIIO::mouseDown(const juce::MouseEvent& event)
{
    // Pressing both buttons together selects nothing.
    if (!event.mods.isLeftButtonDown() || event.mods.isRightButtonDown())
        return;
    const bool toggle = event.mods.isCommandDown() || event.mods.isCtrlDown();
    zselectVia(toggle ? &ZGUIIOListener::ZguiIOToggleSelectRequestHandler
                      : &ZGUIIOListener::ZguiIOSingleSelectRequestHandler);
}

void ZGUIIO::mouseDrag(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown() || C_draggingIO)
        return;
    C_draggingIO = true;
    auto* block = ZgetBlock();
    if (block == nullptr || ZgetModelPoint() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUIIO->mouseDrag : Dragging IO from non Connectivity component! Abort Operation!");
        // No drag follows, so nothing would clear the flag: let the next drag try again.
        C_draggingIO = false;
        return;
    }
    // Leftovers of the previous drag go first, so an old refusal cannot be reported for this one.
    C_draggingPoints.clear();
    C_refusingPin = nullptr;
    C_refusal.clear();
    // The block adds its selected pins for this direction, so one drag can carry several wires.
    block->ZgetSelectedIOPointInfo(direction, C_draggingPoints);
    beginDragAutoRepeat(50);
    // The drag stays inside the editor: its drop targets are found below the container that
    // runs the drag, so the editor (the nearest container above the pin) runs it.
    juce::DragAndDropContainer* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    // With no container above it, the pin runs the drag itself.
    if (container == nullptr)
        container = this;
    container->startDragging(ZDragAndDropData::ZtoDescription(new ZDragAndDropData(c_pinDragKind, &C_draggingPoints)),
                             this, juce::ScaledImage(), false);
}

void ZGUIIO::mouseUp(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    // Read before it is cleared: the reason is given only when this release ends a pin drag, not
    // after a plain click.
    const bool dragging = C_draggingIO;
    C_draggingIO = false;
    // A wire released over a pin that refused it: the person is told why, once the drag is over.
    auto* refusing = C_refusingPin.getComponent();
    // The refusal stays recorded after the mouse has moved on, so the release point must still lie
    // within the pin that refused. The pin must also be on screen and be one that gives reasons.
    if (dragging && refusing != nullptr && refusing != this && refusing->isShowing() && refusing->ZsaysWhyAWireIsRefused() &&
        refusing->getScreenBounds().contains(event.getScreenPosition()) && C_refusal.isNotEmpty())
    {
        // Copied because the shared text is cleared before the posted message runs.
        const juce::String why = C_refusal;
        C_refusingPin = nullptr;
        C_refusal.clear();
        ZThreadRules::ZpostToMessageThread([why] { ZMessageBox::ZshowWarningMessage(why); });
    }
}
