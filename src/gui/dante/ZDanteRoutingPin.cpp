// The Dante view's channel pin: a full-length row or column of the cross-point grid, or an
// arrow of a channel strip. A click on a crossing or a strip drop asks the receiving device
// for the subscription; the link appears when the device reports it.
#include "gui/canvas/ZGUISystemComponent.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZGUILink.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "model/system/ZSystemIO.h"
#include "objects/ZLink.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"
#include "model/dante/ZSystemDanteConnectionDetail.h"
#include "gui/dante/ZGUISystemDanteConnectionDetailIO.h"

#include <map>

namespace
{
// A null object gives null, as does one of another type, so callers pass whatever model they hold
// and test just the result.
ZSystemDanteConnectionDetailIO* zroutingPoint(ZBaseObject* object)
{
    return dynamic_cast<ZSystemDanteConnectionDetailIO*>(object);
}

// Gives null when the point is null or its parent component is not a device, so a chain of lookups
// needs only one check at its end.
ZDanteConnectionDetailDevice* zowningDevice(ZSystemDanteConnectionDetailIO* point)
{
    return point != nullptr ? dynamic_cast<ZDanteConnectionDetailDevice*>(point->ZgetParentComponent()) : nullptr;
}

// The highlight is kept in the model point, not in the pin, so a grid pin can turn the strip arrow
// of the same point red: paint reads the flag for arrows but not for grid pins. A message goes out
// only when the flag changes, so repeated calls with the same value cost nothing.
void zsetHighlight(ZGUISystemDanteConnectionDetailIO* pin, bool on)
{
    if (pin == nullptr)
        return;
    if (auto* point = zroutingPoint(pin->ZgetDataModel()); point != nullptr && point->removalHighlight != on)
    {
        point->removalHighlight = on;
        point->sendSynchronousChangeMessage();
    }
}
} // namespace

ZGUISystemDanteConnectionDetailIO::~ZGUISystemDanteConnectionDetailIO()
{
    // A pin destroyed while the mouse is over it gets no mouseExit, so it must leave the filter
    // here or the filter would go on calling a deleted listener.
    if (auto* filter = ZMouseMoveEventFilter::ZfindInstance())
        filter->ZremoveFilterListener(this);
    // The pending square is detached while the pin is still whole; the unique_ptr member deletes
    // it afterwards.
    if (connectionInProgress != nullptr)
        removeChildComponent(connectionInProgress.get());
}

juce::String ZGUISystemDanteConnectionDetailIO::getTooltip()
{
    return style == C_receiveStripStyle ? danteConnectionNames : juce::String();
}

// Copies the point's role into direction, then makes the pending square of a grid input match
// pendingLinkExtent. ZhandleDropItem and ZclearPendingLinkIndicator change that value in the model
// and send a message rather than touching the square themselves.
void ZGUISystemDanteConnectionDetailIO::ZobtainDataFromModel()
{
    ZGUISystemIO::ZobtainDataFromModel();
    auto* point = zroutingPoint(dataModel);
    if (point == nullptr)
        return;
    direction = point->ioBehavior;
    if (style != C_gridStyle || !point->ZisInput())
        return;
    // The extent is the left edge of the square along this row, in pixels. The -1 written by
    // ZclearPendingLinkIndicator leads to the branch that removes the square.
    const int a = point->pendingLinkExtent;
    if (a > 0)
    {
        juce::Path square;
        // The square is 12 by 12 pixels with corners of radius 4, so an extent of 48 covers x from
        // 48 to 60.
        square.addRoundedRectangle((float) a, 0.0f, 12.0f, 12.0f, 4.0f);
        // The drawable is built once and kept; a later request for another column only replaces
        // its path.
        if (connectionInProgress == nullptr)
        {
            connectionInProgress = std::make_unique<juce::DrawablePath>();
            connectionInProgress->setFill(ZGUIConstant::C_danteConnectionLinkInProgressColour);
            connectionInProgress->setStrokeThickness(1.0f);
            // A drawable ignores the mouse by default. With this the square takes clicks on
            // itself, so they do not reach the pin's mouseDown and repeat the request.
            connectionInProgress->setInterceptsMouseClicks(true, false);
            connectionInProgress->setMouseCursor(juce::MouseCursor::DraggingHandCursor);
            addAndMakeVisible(connectionInProgress.get());
        }
        connectionInProgress->setPath(square);
        // Keeps the square above other children of the pin; false means it does not take the
        // keyboard focus.
        connectionInProgress->toFront(false);
    }
    else if (connectionInProgress != nullptr)
    {
        removeChildComponent(connectionInProgress.get());
        connectionInProgress.reset();
    }
}

bool ZGUISystemDanteConnectionDetailIO::ZisDropOkay(ZIODescription* partner)
{
    if (!ZGUISystemIO::ZisDropOkay(partner))
        return false;
    // A receiving pin, direction 0, holds one subscription, so it refuses a drop once it has a
    // connection name. Pins of another direction accept further partners, whatever names they
    // hold.
    return direction != 0 || danteConnectionNames.isEmpty();
}

// Works from either end: the pin's own role decides which of the two points transmits. It then
// shows the pending square, compares the sampling rates and asks the receiving device for the
// subscription. mouseDown calls it directly with the crossing pin it found.
void ZGUISystemDanteConnectionDetailIO::ZhandleDropItem(ZGUIIO* dragged)
{
    auto* own = zroutingPoint(dataModel);
    auto* other = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(dragged);
    if (own == nullptr || other == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: Invalid IO point");
        return;
    }
    ZGUISystemDanteConnectionDetailIO* transmitPin = nullptr;
    ZSystemDanteConnectionDetailIO *transmitter = nullptr, *receiver = nullptr;
    // A role of 1 transmits and 0 receives. Any other value, such as the 2 that itemDropped tests
    // for, gives no direction to the link and ends the call.
    if (own->ioBehavior == 1)
        transmitPin = this, transmitter = own, receiver = zroutingPoint(other->ZgetDataModel());
    else if (own->ioBehavior == 0)
        transmitPin = other, transmitter = zroutingPoint(other->ZgetDataModel()), receiver = own;
    else
        return;
    // Both lookups accept a null point, so the points and their devices can be checked together
    // below.
    auto* source = zowningDevice(transmitter);
    auto* target = zowningDevice(receiver);
    if (transmitter == nullptr || receiver == nullptr || source == nullptr || target == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: Error obtaining IO "
                                  "information. Dante Config Abort!");
        return;
    }

    // A pin's x is relative to its parent. In the transmit strip the block's own x is added: a pin
    // at 30 in a block at 120 gives 150.
    int x = transmitPin->getX();
    if (transmitPin->style == C_transmitStripStyle)
        if (auto* block = transmitPin->ZgetBlock())
            x += block->getX();
    // The extent is set before the device is asked, so the square is already on screen while the
    // answer is awaited.
    receiver->pendingLinkExtent = x;
    receiver->sendSynchronousChangeMessage();

    ZPhysicalDevice* sendingDevice = source->ZgetPhysicalDevice();
    ZPhysicalDevice* receivingDevice = target->ZgetPhysicalDevice();
    ZNetworkAudioFacet* sending = sendingDevice != nullptr ? sendingDevice->ZgetNetworkAudio() : nullptr;
    ZNetworkAudioFacet* receiving = receivingDevice != nullptr ? receivingDevice->ZgetNetworkAudio() : nullptr;
    // A rate of 0 stands for unknown. Only two known, different rates stop the request: 48000
    // against 96000 is refused, while 0 against 48000 goes on.
    const juce::uint64 rt = sending != nullptr ? sending->ZgetDanteDeviceSRate() : 0;
    const juce::uint64 rr = receiving != nullptr ? receiving->ZgetDanteDeviceSRate() : 0;
    if (rt != 0 && rr != 0 && rt != rr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: mismatch on sampling rate :" +
                                      juce::String(rt) + "->" + juce::String(rr));
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(220) + juce::String(rt) + " -- " +
                                         juce::String(rr));
        // The request ends here, so no device report will follow and the square has to be
        // withdrawn by hand.
        ZclearPendingLinkIndicator(transmitter);
        ZclearPendingLinkIndicator(receiver);
        return;
    }
    if (receiving == nullptr)
        return;
    juce::String deviceName, channelName;
    if (sending != nullptr)
    {
        deviceName = sending->ZgetDanteDeviceName();
        // The channel name is read only for an index inside the list: with 8 names, 0 to 7.
        if (const auto* names = sending->ZgetDanteTransmitChannelNames())
            if (transmitter->pointIndex >= 0 && (size_t) transmitter->pointIndex < names->size())
                channelName = (*names)[(size_t) transmitter->pointIndex];
    }
    // The receiving device is told by index which of its channels to use, and by device and
    // channel name what to subscribe it to.
    receiving->ZconfigConnectDeviceReceiveChannel((unsigned int) receiver->pointIndex, deviceName, channelName);
}

// Takes the model point, not the pin. The message makes the pins showing that point read the
// extent again; null or an object of another type is ignored.
void ZGUISystemDanteConnectionDetailIO::ZclearPendingLinkIndicator(ZBaseObject* object)
{
    if (auto* point = zroutingPoint(object))
    {
        point->pendingLinkExtent = -1;
        point->sendSynchronousChangeMessage();
    }
}

void ZGUISystemDanteConnectionDetailIO::ZIONewInputAndOutputSourceLinkCreatedHandler(
    ZBaseObject* link, unsigned short sourceComponentID, int sourceIndex, unsigned short destinationComponentID,
    int destinationIndex)
{
    // Strip pins drop the notice, so the base class handles a new link only for the pins of the
    // grid.
    if (style == C_gridStyle)
        ZGUISystemIO::ZIONewInputAndOutputSourceLinkCreatedHandler(link, sourceComponentID, sourceIndex,
                                                                   destinationComponentID, destinationIndex);
}

void ZGUISystemDanteConnectionDetailIO::ZIONewOutputSourceLinkCreatedHandler(ZBaseObject* link,
                                                                             unsigned short sourceComponentID,
                                                                             int sourceIndex,
                                                                             unsigned short destinationComponentID,
                                                                             int destinationIndex)
{
    if (style == C_gridStyle)
        ZGUISystemIO::ZIONewOutputSourceLinkCreatedHandler(link, sourceComponentID, sourceIndex,
                                                           destinationComponentID, destinationIndex);
}

void ZGUISystemDanteConnectionDetailIO::ZIOInputAndOutputSourceLinkDeletedHandler(ZBaseObject* link)
{
    // Must use the same test as the creation handlers, so that a deletion reaches the base class
    // just where the creation did.
    if (style == C_gridStyle)
        ZGUISystemIO::ZIOInputAndOutputSourceLinkDeletedHandler(link);
}

void ZGUISystemDanteConnectionDetailIO::ZIOOutputSourceLinkDeletedHandler(ZBaseObject* link)
{
    if (style == C_gridStyle)
        ZGUISystemIO::ZIOOutputSourceLinkDeletedHandler(link);
}

bool ZGUISystemDanteConnectionDetailIO::isInterestedInDragSource(const SourceDetails& details)
{
    // Grid pins take no drops; they are linked by a click in mouseDown.
    return style != C_gridStyle && ZGUISystemIO::isInterestedInDragSource(details);
}

namespace
{
// The links of a path of subscriptions leading, device by device, from one device to the target;
// empty when none leads there.
juce::Array<ZLink*> zpathOfLinks(ZConnectivityComponent* from, ZConnectivityComponent* target)
{
    // Maps each device to the link that first reached it. The start maps to null, which marks it
    // as visited and also ends the walk back along the path.
    std::map<ZConnectivityComponent*, ZLink*> reachedBy{{from, nullptr}};
    juce::Array<ZConnectivityComponent*> pending{from};
    while (!pending.isEmpty())
    {
        // Taking from the front makes the search breadth-first, so the path found has the fewest
        // links.
        auto* device = pending.removeAndReturn(0);
        if (device == nullptr)
            continue;
        for (auto* point : device->outputPoints)
            for (auto* wire : point->outputLinks)
            {
                auto* link = dynamic_cast<ZLink*>(wire);
                // Skipping devices already reached keeps the search finite when the links form a
                // circle. It also means that a search from a device to itself finds nothing.
                if (link == nullptr || reachedBy.count(link->destinationComponent) != 0)
                    continue;
                reachedBy[link->destinationComponent] = link;
                if (link->destinationComponent == target)
                {
                    juce::Array<ZLink*> path;
                    // Walks back from the target and inserts at the front. For A to B to C it
                    // meets B-C, then A-B, then the null of A, and returns A-B, B-C.
                    for (auto* step = link; step != nullptr; step = reachedBy[step->sourceComponent])
                        path.insert(0, step);
                    return path;
                }
                pending.add(link->destinationComponent);
            }
    }
    return {};
}

// Shows or clears the loop mark on every square of the window that stands for one of the links.
void zshowLoop(juce::Component& root, const juce::Array<ZLink*>& links, bool on)
{
    for (auto* child : root.getChildren())
    {
        // A square whose model is not a ZLink casts to null, which is never in the list.
        if (auto* square = dynamic_cast<ZGUILink*>(child))
            if (links.contains(dynamic_cast<ZLink*>(square->ZgetDataModel())))
                square->ZshowLinkLoop(on);
        zshowLoop(*child, links, on);
    }
}
} // namespace

// Refuses a drop that would close a loop of devices, otherwise leaves it to the base class. With a
// link from A to B in place, dropping a transmit channel of B on a receive channel of A finds the
// path A to B and is stopped with a warning.
void ZGUISystemDanteConnectionDetailIO::itemDropped(const SourceDetails& details)
{
    auto* data = dynamic_cast<ZDragAndDropData*>(details.description.getObject());
    // The dragged pins are read from the shared C_draggingPoints list, which mouseDrag fills; the
    // first one stands for the whole drag in this check.
    ZGUIIO* dragged = data != nullptr && data->kind == Z_DRAG_GUI_PINS && !C_draggingPoints.isEmpty()
                          ? C_draggingPoints.getFirst()
                          : nullptr;
    auto* own = zroutingPoint(dataModel);
    auto* other = dragged != nullptr ? zroutingPoint(dragged->ZgetDataModel()) : nullptr;
    if (own != nullptr && other != nullptr && own->ioBehavior != 2)
    {
        auto* transmitting = own->ioBehavior == 1 ? zowningDevice(own) : zowningDevice(other);
        auto* receiving = own->ioBehavior == 1 ? zowningDevice(other) : zowningDevice(own);
        // The search starts at the receiving device: the new link closes a loop exactly when
        // signals already lead from there back to the transmitting one.
        const auto loop = transmitting != nullptr && receiving != nullptr ? zpathOfLinks(receiving, transmitting)
                                                                          : juce::Array<ZLink*>();
        if (!loop.isEmpty())
        {
            // The loop's squares are red while the warning is open.
            juce::Component::SafePointer<juce::Component> self(this), root(getTopLevelComponent());
            zshowLoop(*root, loop, true);
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(163));
            // The pin and its window can be deleted while the warning is open; the safe pointers
            // are then null and the clean-up is skipped.
            if (root != nullptr)
                zshowLoop(*root, loop, false);
            // The base itemDropped is not reached on this path, so the hover state of the drag has
            // to be ended here.
            if (self != nullptr)
                itemDragExit(details);
            return;
        }
    }
    ZGUISystemIO::itemDropped(details);
}

bool ZGUISystemDanteConnectionDetailIO::ZgetPinShape(juce::Path&, juce::Colour&) const
{
    return false; // the pin paints itself
}

void ZGUISystemDanteConnectionDetailIO::paint(juce::Graphics& g)
{
    auto* point = zroutingPoint(dataModel);
    if (style == C_gridStyle && point != nullptr)
    {
        g.fillAll(ZGUIConstant::C_danteViewConnectionDetailIOColour);
        return;
    }
    // Later tests give way to earlier ones: drop target, removal highlight, selection, connected,
    // plain. A selected pin that is also marked for removal is therefore red.
    juce::Colour colour = ZGUIConstant::C_danteConnectionIOColour;
    if (dropHighlight)
        colour = ZGUIConstant::C_danteConnectionIOHighlightColour;
    else if (point != nullptr && point->removalHighlight)
        colour = juce::Colours::red;
    else if (selectState)
        colour = ZGUIConstant::C_danteConnectionIOHighlightColour;
    else if (point != nullptr && point->connected)
        colour = ZGUIConstant::C_datneConnectionIOConnectedColour;
    // A pin without a model point is drawn like role 2, as a rounded rectangle that uses only the
    // selection and not the colour chosen above.
    const int behaviour = point != nullptr ? point->ioBehavior : 2;
    if (behaviour == 1)
    {
        g.setColour(colour);
        g.fillPath(*ZGUIConstant::C_danteDetailTransmitPath);
    }
    else if (behaviour == 0)
    {
        g.setColour(colour);
        g.fillPath(*ZGUIConstant::C_danteDetailReceivePath);
    }
    else
    {
        g.setColour(selectState ? juce::Colours::red : juce::Colours::white);
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 2.0f);
    }
    if (danteConnectionNames.isNotEmpty() && behaviour == 0)
    {
        const float w = (float) getWidth(), h = (float) getHeight();
        g.setColour(juce::Colours::lightgrey);
        // The arrow points left, into the strip. At 30 by 12 pixels it runs from (30, 6) to (10,
        // 6), with a head 6 wide and 10 long.
        g.drawArrow({w, h / 2.0f, w / 3.0f, h / 2.0f}, 1.0f, h / 2.0f, w / 3.0f);
    }
}

namespace
{
// The pin of another device crossing this grid pin at the grid point, asked of the pin's
// listeners (its block passes the question to the grid editor).
ZGUISystemDanteConnectionDetailIO* zlocateCrossing(ZGUISystemDanteConnectionDetailIO& pin,
                                                   const juce::Array<ZGUIIOListener*>& listeners, int x, int y)
{
    ZBaseObject* found = nullptr;
    for (int i = listeners.size(); --i >= 0;)
    {
        // A handler may remove listeners while it runs, so the index is checked again against the
        // current size.
        if (i >= listeners.size())
            continue;
        listeners.getUnchecked(i)->ZguiIODanteLocateIOObjectRequestHandler(&pin, x, y, found);
        // The first listener to answer wins; the rest are not asked.
        if (found != nullptr)
            break;
    }
    return dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(found);
}

juce::Point<int> zgridPoint(ZGUISystemDanteConnectionDetailIO& pin, juce::Point<int> local)
{
    // Adds up the offsets of click, pin and block, since each is relative to its parent. A click
    // at (5, 3) in a pin at (0, 40) of a block at (100, 0) gives (105, 43).
    juce::Point<int> p = pin.getPosition() + local;
    if (auto* block = pin.ZgetBlock())
        p += block->getPosition();
    return p;
}
} // namespace

void ZGUISystemDanteConnectionDetailIO::mouseDown(const juce::MouseEvent& event)
{
    if (style != C_gridStyle || zroutingPoint(dataModel) == nullptr)
    {
        if (event.mods.isLeftButtonDown())
            ZGUISystemIO::mouseDown(event);
        return;
    }
    const auto p = zgridPoint(*this, event.getPosition());
    // A click on a crossing goes through the same request as a drop; where no pin crosses, nothing
    // happens.
    if (auto* found = zlocateCrossing(*this, ioGUIListeners, p.x, p.y))
        ZhandleDropItem(found);
}

void ZGUISystemDanteConnectionDetailIO::mouseDrag(const juce::MouseEvent& event)
{
    if (style == C_gridStyle)
        return;
    // The two strips are separate editors: a drag from one to the other runs in the outermost
    // drag container above the pin, which holds both.
    juce::DragAndDropContainer* outer = nullptr;
    // The loop does not stop at the first container, so the last one found, the outermost, is
    // kept.
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* container = dynamic_cast<juce::DragAndDropContainer*>(parent))
            outer = container;
    auto* block = ZgetBlock();
    // When the nearest container is also the outermost, the base class's drag already reaches far
    // enough.
    if (outer == nullptr || outer == juce::DragAndDropContainer::findParentDragContainerFor(this) || block == nullptr ||
        ZgetModelPoint() == nullptr)
    {
        ZGUISystemIO::mouseDrag(event);
        return;
    }
    // mouseDrag comes again and again during one gesture; the shared flag lets only the first call
    // start a drag.
    if (!event.mods.isLeftButtonDown() || C_draggingIO)
        return;
    C_draggingIO = true;
    // The list must be refilled before the drag starts, because the drag data is given its address
    // and itemDropped reads its first pin. Only selected pins of this pin's direction are
    // collected.
    C_draggingPoints.clear();
    block->ZgetSelectedIOPointInfo(direction, C_draggingPoints);
    // Repeats mouseDrag every 50 ms even when the mouse is still.
    beginDragAutoRepeat(50);
    // With an empty image JUCE draws a snapshot of the pin as the drag image; false keeps the drag
    // inside the application's window.
    outer->startDragging(ZDragAndDropData::ZtoDescription(new ZDragAndDropData(Z_DRAG_GUI_PINS, &C_draggingPoints)),
                         this, juce::ScaledImage(), false);
}

void ZGUISystemDanteConnectionDetailIO::ZmouseFilterEventHandler(ZorvanMouseEventType, int x, int y, int, int)
{
    // The coordinates are those posted by mouseMove, already converted by zgridPoint, so they are
    // used as they come.
    auto* found = zlocateCrossing(*this, ioGUIListeners, x, y);
    // Moves within one crossing end here, so no change messages are sent until the crossing pin
    // changes.
    if (found == peerUnderMouse)
        return;
    zsetHighlight(peerUnderMouse, false);
    peerUnderMouse = found;
    zsetHighlight(peerUnderMouse, true);
}

void ZGUISystemDanteConnectionDetailIO::mouseEnter(const juce::MouseEvent& event)
{
    if (style != C_gridStyle)
        return;
    // The row and the column under the mouse are both marked at once on entry; from then on the
    // filter's events move the crossing mark.
    zsetHighlight(this, true);
    const auto p = zgridPoint(*this, event.getPosition());
    if (auto* found = zlocateCrossing(*this, ioGUIListeners, p.x, p.y); found != nullptr && found != peerUnderMouse)
    {
        zsetHighlight(peerUnderMouse, false);
        peerUnderMouse = found;
        zsetHighlight(peerUnderMouse, true);
    }
    ZMouseMoveEventFilter::ZgetInstance()->ZaddFilterListener(this);
}

void ZGUISystemDanteConnectionDetailIO::mouseMove(const juce::MouseEvent& event)
{
    if (style != C_gridStyle)
        return;
    const auto p = zgridPoint(*this, event.getPosition());
    // The lookup is left to ZmouseFilterEventHandler, which the filter calls, so a move does no
    // search of its own here.
    ZMouseMoveEventFilter::ZgetInstance()->ZpostMouseEvent(Z_MOUSE_EVENT_COMPONENT, p.x, p.y, 0, 0);
}

void ZGUISystemDanteConnectionDetailIO::mouseExit(const juce::MouseEvent&)
{
    if (style != C_gridStyle)
        return;
    auto* filter = ZMouseMoveEventFilter::ZgetInstance();
    filter->ZclearMouseEvent();
    // The pin leaves the filter before the highlights are cleared, so that an event delivered
    // later cannot mark a crossing again.
    filter->ZremoveFilterListener(this);
    zsetHighlight(this, false);
    zsetHighlight(peerUnderMouse, false);
    // Must be reset, or entering again at the same crossing would look unchanged and leave the
    // peer unmarked.
    peerUnderMouse = nullptr;
}
