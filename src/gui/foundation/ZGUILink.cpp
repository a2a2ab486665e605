/*
 * Draws one link as a wire in the editor and lets the user select, bend, split, tag and delete it.
 * The route lives in plain fields in editor coordinates: ZobtainDataFromModel fills them from the
 * model link, ZupdateToDataModel writes them back, and ZupdatePathPosition turns them into the
 * painted path. When a pin moves, the two point updates take the new anchor, reroute if the ends
 * became level or stopped being level, redraw and store. Mouse and thumb gestures do not move the
 * wire directly; they send requests to the listeners, and a move runs as ZstartMoveResize,
 * ZdragMoveResize, ZendMoveResize. Bend selection flags must be set before a selection request
 * goes out, because ZsetSelectState derives the highlight and the visible thumbs from them.
 */
#include "gui/foundation/ZGUILink.h"
#include "texts/ZLabelText.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZFastPaint.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/foundation/ZGUIWireLayer.h"
#include "objects/ZBaseContainer.h"
#include "objects/ZUndoableContainer.h"

#include <algorithm>

// Shared by all wires, so one gesture runs at a time. The first flag means bends are being
// dragged, after either a grabbed bend or a split; while one of the two is set,
// ZupdatePathPosition also moves the thumbs.
bool ZGUILink::C_splittingLink = false;
bool ZGUILink::C_movingSingleCorner = false;

namespace
{
// Result codes of the popup menu. ZperformPopupAction hands codes it does not know to the base
// class, and JUCE reports a dismissed menu as 0, so an item needs a code that is neither 0 nor
// used there.
constexpr int c_deleteItem = 40;
constexpr int c_breakIntoTagItem = 110;
constexpr int c_resumeNormalItem = 111;

// Whether a pin of the block already runs a wire on this vertical or horizontal lane.
bool zlaneUsed(ZGUIConnectivityComponent* block, bool vertical, int lane)
{
    // Only the pins counted as inputs are asked, and missing ones are skipped, so a block without
    // input pins reports every lane as free.
    for (int i = 0; i < block->ZgetInputPinCount(); ++i)
        if (auto* pin = block->ZgetInputPin(i))
            if (vertical ? pin->ZisVerticalPositionUsed(lane) : pin->ZisHorizontalPositionUsed(lane))
                return true;
    return false;
}
} // namespace

ZGUILink::ZGUILink(ZComponent* model) : ZGUIComponent(model) {}

ZGUILink::~ZGUILink()
{
    // The layer is told while the wire still exists, so that it can let go of its pointer.
    if (wireLayer != nullptr)
        wireLayer->ZremoveWire(this);
}

void ZGUILink::ZobjectInitialize()
{
    // A path would otherwise be filled as a closed area; a wire shows nothing but its stroke.
    setFill(juce::FillType(juce::Colours::transparentBlack));
    setInterceptsMouseClicks(true, false);
    setAlwaysOnTop(true);
    // The stroke lies inside the bounds (see getDrawableBounds), so no clipping is needed.
    setPaintingIsUnclipped(true);
    startSelected = endSelected = wholeSelected = false;
    startX = startY = endX = endY = originX = originY = 0;
    sourceKind = routeKind = bendCount = 0;
    tagged = false;
    tagName.clear();
    for (int i = 0; i < C_maxBends; ++i)
    {
        bendX[i] = bendY[i] = backupX[i] = backupY[i] = savedX[i] = savedY[i] = 0;
        bendSelected[i] = backupSelected[i] = false;
    }
    backupKind = backupCount = 0;
    savedStartX = savedStartY = savedEndX = savedEndY = 0;
    for (auto& thumb : thumbs)
        thumb.reset();
    sourceBlock = destinationBlock = nullptr;
    if (auto* link = ZgetModelLink())
    {
        sourceComponentID = link->sourceComponentID;
        destinationComponentID = link->destinationComponentID;
        sourceIndex = link->sourceIndex;
        destinationIndex = link->destinationIndex;
    }
    // The base class runs before the stroke is applied, and wholeSelected was cleared above, so a
    // new wire starts thin and black.
    ZGUIComponent::ZobjectInitialize();
    zapplyStroke();
}

void ZGUILink::ZobjectClone(ZBaseObject*, bool)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZGUILink::ZobjectClone: Does NOT support object clone for GUI Link!");
}

void ZGUILink::ZtriggerContainerAutoSelectNewComponent(bool)
{
    ZLogger::Zlog(ZLOG_ERROR,
                  "ZGUILink::ZtriggerContainerAutoSelectNewComponent: Should not be called. Programming error!");
}

void ZGUILink::ZtriggerContainerMultiObjectUndo(bool)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZGUILink::ZtriggerContainerMultiObjectUndo: Should not be called. Programming error!");
}

// Sends one request wrapped in a start and an end notice, so the listeners see a complete
// selection change. Callers set bendSelected first.
void ZGUILink::zselectVia(void (ZGUIComponentListener::*request)(ZBaseObject*))
{
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiStartSelectRequestHandler(); });
    ZcallListeners([this, request](ZGUIComponentListener& l) { (l.*request)(this); });
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiEndSelectRequestHandler(); });
}

void ZGUILink::ZtriggerContainerSelect()
{
    std::fill(std::begin(bendSelected), std::end(bendSelected), true);
    zselectVia(&ZGUIComponentListener::ZguiLinkSingleSelectRequestHandler);
}

void ZGUILink::ZtriggerContainerToggleSelect()
{
    // The flags take the opposite of the present state, which is what the wire will have once the
    // toggle is carried out: a selected wire clears all its bends, an unselected one marks them
    // all.
    std::fill(std::begin(bendSelected), std::end(bendSelected), !selectState);
    zselectVia(&ZGUIComponentListener::ZguiLinkToggleSelectRequestHandler);
}

// For a selection of several objects the caller sends this once, then
// ZtriggerContainerMulitpleSelect for each wire, then ZtriggerContainerEndMultipleSelect.
// zselectVia does all three steps for a single wire.
void ZGUILink::ZtriggerContainerStartMultipleSelect()
{
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiStartSelectRequestHandler(); });
}

void ZGUILink::ZtriggerContainerMulitpleSelect()
{
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiLinkMultipleSelectRequestHandler(this); });
}

void ZGUILink::ZtriggerContainerEndMultipleSelect()
{
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiEndSelectRequestHandler(); });
}

void ZGUILink::ZtriggerContainerDeSelect()
{
    std::fill(std::begin(bendSelected), std::end(bendSelected), false);
    zselectVia(&ZGUIComponentListener::ZguiLinkDeSelectRequestHandler);
}

void ZGUILink::ZinstantiateGUIChildObject()
{
    ZobtainDataFromModel();
    // Kind 0 means no route is stored yet. A link that has one keeps it, so opening a design does
    // not undo bends placed by hand.
    if (routeKind == 0)
        zautoRouteLink();
    ZupdatePathPosition();
}

void ZGUILink::ZunInstantiateGUIChildObject() {}

void ZGUILink::ZrefreshGUIObject()
{
    // Both updates are run before the test, so that neither end is skipped when the other
    // succeeds. Each redraws by itself; the path is built here only when neither end has an
    // anchor.
    const bool start = ZupdateStartPointPosition();
    const bool end = ZupdateEndPointPosition();
    if (!start && !end)
        ZupdatePathPosition();
}

ZComponent* ZGUILink::ZgetGUIContainerComponent()
{
    // The container of a wire is the pin it starts at, and the editor is reached through that pin.
    // The answer is kept, so the cast and the lookup are not repeated.
    if (guiContainer == nullptr)
        if (auto* pin = dynamic_cast<ZGUIIO*>(container))
            guiContainer = pin->ZgetGUIContainerComponent();
    return guiContainer;
}

void ZGUILink::ZsetSelectState(bool selected)
{
    // An unchanged state ends here, even if other bends were marked meanwhile. Callers that change
    // bendSelected on a selected wire therefore need zrefreshWholeSelected afterwards.
    if (selected == selectState)
        return;
    ZGUIComponent::ZsetSelectState(selected);
    if (selected)
    {
        // A wire counts as wholly selected when no bend is left out. A straight wire has no bends,
        // so selecting it is enough for the thick orange stroke.
        wholeSelected = true;
        for (int i = 0; i < bendCount; ++i)
            if (!bendSelected[i])
                wholeSelected = false;
    }
    else
    {
        std::fill(std::begin(bendSelected), std::end(bendSelected), false);
        wholeSelected = false;
    }
    if (wireLayer != nullptr)
        wireLayer->ZwireSelected(this, selected);
    zapplyStroke();
    // Deselecting a wire that holds no thumbs skips the host altogether, which matters when many
    // wires change at once.
    if (selected || zhasThumbs())
        zsetThumbVisible(selected);
}

// Recomputes the highlight from the selection state and the bend flags, and restyles the wire only
// if the answer changed.
void ZGUILink::zrefreshWholeSelected()
{
    bool whole = selectState;
    for (int i = 0; i < bendCount && whole; ++i)
        whole = bendSelected[i];
    if (whole != wholeSelected)
    {
        wholeSelected = whole;
        zapplyStroke();
    }
}

bool ZGUILink::zeditableRoute() const
{
    return operatingMode != Z_GUI_CONTROL_MODE && editable;
}

bool ZGUILink::zoneWireSelected() const
{
    return wireLayer != nullptr && wireLayer->ZselectedWireCount() == 1;
}

void ZGUILink::zapplyStroke()
{
    zsetStroke(wholeSelected ? juce::Colours::orange : juce::Colours::black, wholeSelected ? 4.0f : 1.0f);
}

void ZGUILink::zsetStroke(juce::Colour colour, float thickness)
{
    // A new colour repaints the wire by itself; a new width alone is repainted here.
    const juce::FillType fill(colour);
    // Compared before the new fill is set, since afterwards the two would always be equal.
    const bool recoloured = getStrokeFill() != fill;
    setStrokeFill(fill);
    if (strokeType.getStrokeThickness() != thickness)
    {
        // Taken before the width changes, because getDrawableBounds reads strokeType. Widths 1 and
        // 4 both give a margin of max(width, 4) + 1 = 5, so the usual switch between them takes
        // the short way below.
        const auto bounds = getDrawableBounds();
        strokeType = juce::PathStrokeType(thickness);
        // Selecting keeps the bounds (they leave room for the widest stroke): only the outline
        // is redone then, without the framework's re-placing.
        if (getDrawableBounds() == bounds)
        {
            strokePath.clear();
            strokeStale = true;
            if (!recoloured)
                repaint();
        }
        else
            zstrokeChanged();
    }
}

void ZGUILink::zsetWirePath(const juce::Path& newPath)
{
    path = newPath;
    zstrokeChanged();
}

// Needed after any change of path or bounds. The outline is only marked stale here and rebuilt by
// the next full paint, so several changes in a row cost one rebuild.
void ZGUILink::zstrokeChanged()
{
    strokePath.clear();
    strokeStale = true;
    setBoundsToEnclose(getDrawableBounds());
    repaint();
    if (wireLayer != nullptr)
        wireLayer->ZwireChanged(this);
}

void ZGUILink::visibilityChanged()
{
    juce::DrawablePath::visibilityChanged();
    if (wireLayer != nullptr)
        wireLayer->ZwireChanged(this);
}

juce::Rectangle<float> ZGUILink::getDrawableBounds() const
{
    // Room for the widest stroke (selected or in a loop) on every side, joints included, so
    // that selecting a wire never moves or resizes it.
    return path.getBounds().expanded(juce::jmax(strokeType.getStrokeThickness(), 4.0f) + 1.0f);
}

void ZGUILink::paint(juce::Graphics& g)
{
    // The wire paints unclipped, but the rasteriser sizes its work by the clip: bring the clip
    // down to the wire. The body fill is transparent and left out.
    if (!g.reduceClipRegion(getLocalBounds()))
        return;
    if (ZFastPaint::ZisWithinPixels(g, C_cornerRadius, 1.0f) && isStrokeVisible() && getFill().isInvisible())
    {
        // Drawn this small, the rounded corners are under a pixel: each level or upright run is
        // filled as a band of the stroke's width, corners square; a slanted run (a file may bend
        // a wire anywhere) is drawn as a line.
        transformContextToCorrectOrigin(g);
        // The path fields are in editor coordinates, so the context has to be shifted before
        // anything is drawn from them.
        g.setFillType(getStrokeFill());
        const float thickness = strokeType.getStrokeThickness();
        const auto run = [&](int x1, int y1, int x2, int y2)
        {
            const juce::Point<float> from((float) x1, (float) y1), to((float) x2, (float) y2);
            if (x1 != x2 && y1 != y2)
                g.drawLine({from, to}, thickness);
            else
                g.fillRect(juce::Rectangle<float>(from, to).expanded(thickness * 0.5f));
        };
        // A tagged wire is two stubs of 10 units, the same ones ZupdatePathPosition builds, and
        // its bends are not drawn.
        if (tagged)
        {
            run(startX, startY, startX + 10, startY);
            run(endX - 10, endY, endX, endY);
            return;
        }
        int x = startX, y = startY;
        for (int i = 0; i < bendCount; ++i)
        {
            run(x, y, bendX[i], bendY[i]);
            x = bendX[i];
            y = bendY[i];
        }
        run(x, y, endX, endY);
        return;
    }
    if (strokeStale)
    {
        // The outline is made with four times the normal accuracy, so the rounded corners stay
        // smooth when the editor is magnified.
        strokeType.createStrokedPath(strokePath, path, {}, 4.0f);
        strokeStale = false;
    }
    transformContextToCorrectOrigin(g);
    applyDrawableClipPath(g);
    if (!getFill().isInvisible())
    {
        g.setFillType(getFill());
        g.fillPath(path);
    }
    if (isStrokeVisible())
    {
        g.setFillType(getStrokeFill());
        g.fillPath(strokePath);
    }
}

void ZGUILink::ZshowLinkLoop(bool loop)
{
    zsetStroke(loop ? juce::Colours::red : juce::Colours::black, loop ? 4.0f : 1.0f);
}

// ---- model exchange ----

void ZGUILink::ZobtainDataFromModel()
{
    auto* link = ZgetModelLink();
    if (link == nullptr)
        return;
    sourceComponentID = link->sourceComponentID;
    destinationComponentID = link->destinationComponentID;
    sourceIndex = link->sourceIndex;
    destinationIndex = link->destinationIndex;
    sourceKind = link->linkBehavior;
    // The kind is clamped to 0 to 4 and the bend count follows from it, not from a stored count,
    // so a bad kind in a file cannot yield an arbitrary number of bends.
    routeKind = juce::jlimit(0, 4, link->linkType);
    startX = link->startX;
    startY = link->startY;
    endX = link->endX;
    endY = link->endY;
    routed = link->bendPointsPresent;
    bendCount = ZLink::ZbendCountForType(routeKind);
    // The origin is the smallest x and the smallest y of all points, which may come from different
    // points. Start (100,80), end (300,50) and bends at x 200 give (100,50).
    originX = std::min(startX, endX);
    originY = std::min(startY, endY);
    for (int i = 0; i < C_maxBends; ++i)
    {
        bendX[i] = i < bendCount ? link->bendX[i] : 0;
        bendY[i] = i < bendCount ? link->bendY[i] : 0;
        if (i < bendCount)
        {
            originX = std::min(originX, bendX[i]);
            originY = std::min(originY, bendY[i]);
        }
    }
    tagged = link->isTagged;
    tagName = link->tagName;
    // The number or place of the bends may have changed, so the thumbs are exchanged for new ones.
    // A wire that is unselected and has none is left alone.
    if (selectState || zhasThumbs())
        zsetThumbVisible(selectState);
}

void ZGUILink::ZupdateToDataModel()
{
    auto* link = ZgetModelLink();
    if (link == nullptr)
        return;
    // Starting from the stored route keeps whatever this wire does not overwrite, such as bend
    // entries beyond the current count.
    ZLink::Route route = link->ZgetRoute();
    route.startX = startX;
    route.startY = startY;
    route.endX = endX;
    route.endY = endY;
    route.linkType = routeKind;
    route.bendCount = ZLink::ZbendCountForType(routeKind);
    route.linkBehavior = sourceKind;
    route.bendPointsPresent = routed;
    for (int i = 0; i < route.bendCount && i < C_maxBends; ++i)
    {
        route.bendX[i] = bendX[i];
        route.bendY[i] = bendY[i];
    }
    link->ZsetRoute(route);
}

// ---- the pins at both ends ----

bool ZGUILink::ZreConnectGUILinks()
{
    auto* editor = dynamic_cast<ZBaseContainer*>(ZgetGUIContainerComponent());
    if (editor == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUILink::ZreConnectGUILinks: Error connecting GUI link. No editor found!");
        return false;
    }
    auto* link = ZgetModelLink();
    if (link != nullptr)
        sourceComponentID = link->sourceComponentID;
    if (sourceComponentID != 0)
        if (auto* block = dynamic_cast<ZGUIConnectivityComponent*>(editor->ZgetChildComponent(sourceComponentID)))
        {
            if (sourceBlock != nullptr && sourceBlock != block)
                ZLogger::Zlog(ZLOG_WARNING,
                              "ZGUILink::ZreConnectGUILinks: Reconnecting with a different source object");
            sourceBlock = block;
        }
    if (link != nullptr)
        destinationComponentID = link->destinationComponentID;
    // A link without a destination, or one whose block the editor does not hold, is not an error:
    // the wire stays unattached at that end.
    if (destinationComponentID == 0)
        return true;
    auto* block = dynamic_cast<ZGUIConnectivityComponent*>(editor->ZgetChildComponent(destinationComponentID));
    if (block == nullptr)
        return true;
    if (destinationBlock != nullptr && destinationBlock != block)
        ZLogger::Zlog(ZLOG_WARNING, "ZGUILink::ZreConnectGUILinks: Reconnecting with a different destination object");
    ZGUIIO* pin = block->ZgetInputPin(destinationIndex);
    if (pin == nullptr || pin->ZgetModelPoint() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUILink::ZreConnectGUILinks: Input point index Not found for ID :" +
                                      juce::String((int) destinationComponentID));
        return false;
    }
    const int direction = pin->ZgetModelPoint()->ioBehavior;
    if (link != nullptr)
        destinationIndex = link->destinationIndex;
    // The direction of the pin's own model point picks the list the wire joins: in/out pins and
    // plain inputs keep their wires separately.
    if (direction == Z_IO_INOUT)
    {
        if (!block->ZconnectInOutDestPoint(destinationIndex, this))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGUILink::ZreConnectGUILinks: Error connecting inout for destination object :" +
                                          juce::String((int) destinationComponentID));
            return false;
        }
    }
    else if (direction == Z_IO_INPUT)
    {
        if (!block->ZconnectInputPoint(destinationIndex, this))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGUILink::ZreConnectGUILinks: Error connecting inputs for destination object :" +
                                          juce::String((int) destinationComponentID));
            return false;
        }
    }
    else
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZGUILink::ZreConnectGUILinks: Invlid type. Error connecting inputs for destination ID :" +
                          juce::String((int) destinationComponentID));
        return false;
    }
    // Set only after the pin accepted the wire, so a failed attempt does not record a block to
    // which the wire was never attached.
    destinationBlock = block;
    return true;
}

// Takes the wire off both pins, the destination first. Each block pointer is cleared afterwards,
// so a second call does nothing. The fields are written after the block's call returns, so whoever
// takes the wire off its owning source pin must keep it alive until this method is done.
void ZGUILink::ZdisconnectGUIComponent()
{
    if (destinationBlock != nullptr)
    {
        if (sourceKind == 1)
            destinationBlock->ZdisconnectInOutDestPoint(destinationIndex, this);
        else
            destinationBlock->ZdisconnectInputPoint(destinationIndex, this);
        destinationBlock = nullptr;
        destinationComponentID = 0;
        destinationIndex = 0;
    }
    if (sourceBlock != nullptr)
    {
        if (sourceKind == 1)
            sourceBlock->ZdisconnectInOutSourcePoint(sourceIndex, this);
        else
            sourceBlock->ZdisconnectOutputPoint(sourceIndex, this);
        sourceBlock = nullptr;
        sourceComponentID = 0;
        sourceIndex = 0;
    }
}

void ZGUILink::ZforgetDestination()
{
    // Drops the pointer without calling the block, for a destination that must not be used any
    // more. The ID and index stay, and ZdisconnectGUIComponent then skips that end.
    destinationBlock = nullptr;
}

// Position of the start pin in the editor. Kind 0 starts at an output; kind 1 is an in/out link,
// whose start is found among the input points of the block. Other kinds have no anchor.
bool ZGUILink::zsourceAnchor(int& x, int& y) const
{
    if (sourceBlock == nullptr)
        return false;
    if (sourceKind == 0)
        return sourceBlock->ZgetOutputPointContainerPosition(sourceIndex, x, y);
    if (sourceKind == 1)
        return sourceBlock->ZgetInputPointContainerPosition(sourceIndex, x, y);
    return false;
}

bool ZGUILink::zdestinationAnchor(int& x, int& y) const
{
    return destinationBlock != nullptr && destinationBlock->ZgetInputPointContainerPosition(destinationIndex, x, y);
}

// Remembers the bent route before it is flattened, so that zrestoreBackupRoute can bring back the
// same lane later.
void ZGUILink::zbackupRoute()
{
    backupKind = routeKind;
    backupCount = bendCount;
    for (int i = 0; i < C_maxBends; ++i)
    {
        backupX[i] = bendX[i];
        backupY[i] = bendY[i];
        backupSelected[i] = bendSelected[i];
    }
}

// Switches between a straight wire and a one-lane wire as the ends become level or not. Say the
// start is (100,50), the end (300,80) and the lane x = 200. Moving the end to y = 50 saves the
// bends and makes the wire straight; moving it on to y = 90 restores the lane with bends (200,50)
// and (200,90).
void ZGUILink::zrerouteForLevels()
{
    if (routeKind == 2 && startY == endY)
    {
        zbackupRoute();
        zautoRouteLink();
    }
    else if (routeKind == 1 && startY != endY)
        zautoRouteLink();
}

bool ZGUILink::ZupdateStartPointPosition()
{
    int x = 0, y = 0;
    if (!zsourceAnchor(x, y))
        return false;
    startX = zgrid(x);
    startY = zgrid(y);
    // The first bend shares the height of the start, so the first run stays level while the pin
    // moves. ZupdateEndPointPosition does the same with the last bend.
    if (bendCount > 0)
        bendY[0] = startY;
    // Rerouting comes before the path is built and the model written, so both get the final route.
    zrerouteForLevels();
    ZupdatePathPosition();
    ZupdateToDataModel();
    return true;
}

bool ZGUILink::ZupdateEndPointPosition()
{
    int x = 0, y = 0;
    if (!zdestinationAnchor(x, y))
        return false;
    endX = zgrid(x);
    endY = zgrid(y);
    if (bendCount > 0)
        bendY[bendCount - 1] = endY;
    zrerouteForLevels();
    ZupdatePathPosition();
    ZupdateToDataModel();
    return true;
}

// ---- routing ----

ZGUILink::RouteStep ZGUILink::zrouteStep(int sy, int ey)
{
    if (routed && routeKind == 2)
    {
        if (sy != ey)
            return RouteStep::keep;
        // Saved here too, because zautoRouteLink can be called without passing through
        // zrerouteForLevels.
        zbackupRoute();
        return RouteStep::level;
    }
    if (routed && routeKind == 1)
        return sy == ey ? RouteStep::keep : RouteStep::fresh;
    if (routed)
        return RouteStep::keep;
    return sy == ey ? RouteStep::level : RouteStep::fresh;
}

void ZGUILink::zrestoreBackupRoute(int sy, int ey)
{
    routeKind = backupKind;
    bendCount = backupCount;
    for (int i = 0; i < C_maxBends; ++i)
    {
        bendX[i] = backupX[i];
        bendY[i] = backupY[i];
        bendSelected[i] = backupSelected[i];
    }
    if (bendCount > 0)
    {
        // The pins may have moved since the backup, so the outer bends take the present heights
        // while the lane's x is kept.
        bendY[0] = sy;
        bendY[bendCount - 1] = ey;
    }
    // A backup is used once; kind 0 marks it as empty.
    backupKind = backupCount = 0;
}

// Lays a wire with one upright run: level to x, up or down to the other height, level to the end.
// One block proposes lanes and the other is asked whether its pins already use them.
void ZGUILink::zrouteOnOneLane(int sx, int sy, int ex, int ey)
{
    auto* s = sourceBlock;
    auto* d = destinationBlock;
    int x = 0;
    if (sx < ex && sourceKind == 0)
    {
        // The search for an output starts 20 to the right of the pin: for sx = 100 the first
        // proposal is asked from 120. An in/out start below asks from 80 instead.
        x = s->ZgetNextOutputVerticalPosition(sx + 20);
        // At most 32 further lanes are tried, which bounds the search on crowded blocks. If all
        // are taken the last proposal is used, so wires may then share a lane.
        for (int i = 0; i < 32 && zlaneUsed(d, true, x); ++i)
            x = s->ZgetNextOutputVerticalPosition(x);
    }
    else if (sx < ex)
    {
        x = s->ZgetNextInputVerticalPosition(sx - 20);
        for (int i = 0; i < 32 && zlaneUsed(d, true, x); ++i)
            x = s->ZgetNextInputVerticalPosition(x);
    }
    else
    {
        // The caller sends a wire here with sx at or beyond ex only when it starts at an in/out
        // pin, so the destination block proposes the lanes and the source block is checked.
        x = d->ZgetNextInputVerticalPosition(sx - 20);
        for (int i = 0; i < 32 && zlaneUsed(s, true, x); ++i)
            x = d->ZgetNextInputVerticalPosition(x);
    }
    routeKind = 2;
    bendCount = 2;
    bendX[0] = bendX[1] = x;
    bendY[0] = sy;
    bendY[1] = ey;
}

// Lays a wire whose end is not to the right of its output: out to x1, up or down to the crossing
// height y, across to x2, then to the end's height. The bends are (x1,sy), (x1,y), (x2,y) and
// (x2,ey).
void ZGUILink::zrouteBack(int sx, int sy, int ey)
{
    auto* s = sourceBlock;
    auto* d = destinationBlock;
    const int x1 = s->ZgetNextOutputVerticalPositionRight(sx + 20);
    const bool above = sy > ey;
    // The crossing is sought above the source block when the end is higher, since y grows
    // downwards, and below it otherwise. The first request passes -1 because there is no earlier
    // lane to go on from.
    int y = above ? s->ZgetNextOutputHorizontalPositionAbove(-1) : s->ZgetNextOutputHorizontalPositionBelow(-1);
    for (int i = 0; i < 32 && zlaneUsed(d, false, y); ++i)
        y = above ? s->ZgetNextOutputHorizontalPositionAbove(y) : s->ZgetNextOutputHorizontalPositionBelow(y);
    // The side of the last upright run depends on the crossing. With sy = 200 and ey = 100, y =
    // 150 lies between them and takes the right-hand search, while y = 60 lies outside and takes
    // the left-hand one.
    const bool inside = y > std::min(sy, ey) && y < std::max(sy, ey);
    const int x2 = inside ? d->ZgetNextInputVerticalPositionRight(0) : d->ZgetNextInputVerticalPositionLeft(0);
    routeKind = 3;
    bendCount = 4;
    bendX[0] = bendX[1] = x1;
    bendY[0] = sy;
    bendY[1] = bendY[2] = y;
    bendX[2] = bendX[3] = x2;
    bendY[3] = ey;
}

// Reads both anchors, decides with zrouteStep how much may change, and stores the result in the
// model. It does not redraw, so callers follow it with ZupdatePathPosition. Without both blocks
// and both anchors nothing is changed except the indices.
void ZGUILink::zautoRouteLink()
{
    auto* s = sourceBlock;
    auto* d = destinationBlock;
    if (s == nullptr || d == nullptr)
        return;
    if (auto* link = ZgetModelLink())
    {
        destinationIndex = link->destinationIndex;
        sourceIndex = link->sourceIndex;
    }
    int ex = 0, ey = 0, sx = 0, sy = 0;
    if (!d->ZgetInputPointContainerPosition(destinationIndex, ex, ey))
        return;
    if (!zsourceAnchor(sx, sy))
        return;
    sx = zgrid(sx);
    sy = zgrid(sy);
    ex = zgrid(ex);
    ey = zgrid(ey);
    startX = sx;
    startY = sy;
    endX = ex;
    endY = ey;

    const RouteStep step = zrouteStep(sy, ey);
    // A straight wire needs level ends and room to the right. Level ends the other way round fall
    // through to the next branch and get bends.
    if (step == RouteStep::level && sx < ex)
    {
        routeKind = 1;
        bendCount = 0;
    }
    else if (step != RouteStep::keep)
    {
        // A saved route wins over a new one, so a wire that was straight for a while returns to
        // the lane it had.
        if (backupKind != 0)
            zrestoreBackupRoute(sy, ey);
        else if (sx < ex || sourceKind == 1)
            zrouteOnOneLane(sx, sy, ex, ey);
        else
            zrouteBack(sx, sy, ey);
    }
    if (step != RouteStep::keep)
        routed = true;
    for (int i = 0; i < bendCount; ++i)
    {
        // Rounds to the grid of 10: 124 becomes 120 and 125 becomes 130. Both bends of a run hold
        // equal values and round alike, so runs between them stay level or upright.
        bendX[i] = (bendX[i] + 5) / 10 * 10;
        bendY[i] = (bendY[i] + 5) / 10 * 10;
    }
    ZupdateToDataModel();
}

// ---- drawing ----

void ZGUILink::ZupdatePathPosition()
{
    // Kept up to date even when there is no editor to draw in.
    originX = std::min(startX, endX);
    originY = std::min(startY, endY);
    if (ZgetGUIContainerComponent() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUILink->ZupdatePathPosition : Null container to show label");
        return;
    }
    // A local path that hides the member of the same name; the member is replaced in zsetWirePath.
    juce::Path path;
    if (tagged)
    {
        // Two separate stubs: with startX = 100 and endX = 300 they run from 100 to 110 and from
        // 290 to 300.
        path.startNewSubPath((float) startX, (float) startY);
        path.lineTo((float) startX + 10.0f, (float) startY);
        path.startNewSubPath((float) endX - 10.0f, (float) endY);
        path.lineTo((float) endX, (float) endY);
    }
    else
    {
        path.startNewSubPath((float) startX, (float) startY);
        for (int i = 0; i < bendCount; ++i)
        {
            path.lineTo((float) bendX[i], (float) bendY[i]);
            originX = std::min(originX, bendX[i]);
            originY = std::min(originY, bendY[i]);
        }
        path.lineTo((float) endX, (float) endY);
    }
    zsetWirePath(path.createPathWithRoundedCorners(C_cornerRadius));
    if (C_splittingLink || C_movingSingleCorner)
        zupdateThumbPosition();
}

// ---- geometry, band selection and moves ----

ZWireShape ZGUILink::ZgetShape() const
{
    ZWireShape shape;
    shape.startX = startX;
    shape.startY = startY;
    shape.endX = endX;
    shape.endY = endY;
    shape.kind = routeKind;
    shape.count = bendCount;
    std::copy(std::begin(bendX), std::end(bendX), shape.x);
    std::copy(std::begin(bendY), std::end(bendY), shape.y);
    std::copy(std::begin(bendSelected), std::end(bendSelected), shape.selected);
    return shape;
}

void ZGUILink::ZsetShape(const ZWireShape& shape)
{
    startX = shape.startX;
    startY = shape.startY;
    endX = shape.endX;
    endY = shape.endY;
    routeKind = shape.kind;
    // The count is limited to the size of the arrays, since every loop over the bends relies on
    // it. Nothing is redrawn or stored here; that is up to the caller.
    bendCount = juce::jlimit(0, C_maxBends, shape.count);
    std::copy(std::begin(shape.x), std::end(shape.x), bendX);
    std::copy(std::begin(shape.y), std::end(shape.y), bendY);
    std::copy(std::begin(shape.selected), std::end(shape.selected), bendSelected);
}

bool ZGUILink::ZcheckMultipleSelect(int x1, int y1, int x2, int y2, bool enclosedOnly)
{
    ZWireShape shape = ZgetShape();
    const bool joins = ZWireGeometry::ZbandSelect(shape, x1, y1, x2, y2, enclosedOnly);
    // The flags are taken over even when the wire does not join, so bends marked by an earlier
    // band do not linger. The request sent below has no start and end notice of its own; the
    // caller of the band selection provides them.
    std::copy(std::begin(shape.selected), std::end(shape.selected), bendSelected);
    if (!joins)
        return false;
    ZtriggerContainerMulitpleSelect();
    return true;
}

void ZGUILink::ZcalculateBoundingBox(int& left, int& top, int& right, int& bottom, int&, int&, int&, int&)
{
    ZWireGeometry::ZboundingBox(ZgetShape(), startSelected, endSelected, left, top, right, bottom);
}

// Saves the positions that all later drag steps and the final comparison refer to, and hides the
// thumbs. It must run before ZdragMoveResize.
void ZGUILink::ZstartMoveResize()
{
    for (auto& thumb : thumbs)
        if (thumb != nullptr)
            thumb->setVisible(false);
    savedStartX = startX;
    savedStartY = startY;
    savedEndX = endX;
    savedEndY = endY;
    for (int i = 0; i < C_maxBends; ++i)
    {
        savedX[i] = bendX[i];
        savedY[i] = bendY[i];
    }
    if (auto* link = ZgetModelLink())
    {
        sourceIndex = link->sourceIndex;
        destinationIndex = link->destinationIndex;
    }
}

void ZGUILink::ZdragMoveResize(int dx, int dy, int, int, bool apply)
{
    // The anchors follow their pins; the selected bend points move from where the move began.
    if (bendCount == 0)
        return;
    // Offsets count from the saved positions, not from the last step: a bend saved at x = 200 and
    // dragged by 10 and then by 30 goes to 210 and then to 230.
    ZWireShape shape = ZgetShape(), saved = shape;
    std::copy(std::begin(savedX), std::end(savedX), saved.x);
    std::copy(std::begin(savedY), std::end(savedY), saved.y);
    if (!ZWireGeometry::Zmove(shape, saved, dx, dy))
        return;
    ZsetShape(shape);
    if (apply)
        ZupdatePathPosition();
}

void ZGUILink::ZendMoveResize()
{
    auto* link = ZgetModelLink();
    // Compared before tidying, so this tells whether the gesture itself moved a point.
    bool moved = startX != savedStartX || startY != savedStartY || endX != savedEndX || endY != savedEndY;
    for (int i = 0; i < C_maxBends; ++i)
        moved = moved || bendX[i] != savedX[i] || bendY[i] != savedY[i];
    ZWireShape shape = ZgetShape();
    if (ZWireGeometry::Ztidy(shape))
    {
        ZsetShape(shape);
        ZupdatePathPosition();
    }
    // A split the editor saw no drag step of is still a change of the route.
    bool differs = false;
    if (link != nullptr)
    {
        // The model must be read before ZupdateToDataModel below, which would make the two equal.
        // Bend counts need no test of their own, because the count follows from the kind.
        const ZLink::Route stored = link->ZgetRoute();
        differs = stored.startX != startX || stored.startY != startY || stored.endX != endX || stored.endY != endY ||
                  stored.linkType != routeKind;
        for (int i = 0; i < bendCount; ++i)
            differs = differs || stored.bendX[i] != bendX[i] || stored.bendY[i] != bendY[i];
    }
    if ((moved || differs) && link != nullptr)
        link->ZpropagateParentModifiedState(true);
    // The gesture's writes are one undo step, also when the editor opened none.
    auto* undo = differs ? link->ZgetHoldingUndoBuffer() : nullptr;
    if (undo != nullptr)
        undo->ZbeginUndoGroup();
    ZupdateToDataModel();
    if (undo != nullptr)
        undo->ZendUndoGroup();
    // Thumbs come back for the selected bends. zupdateThumbPosition then hides those past the bend
    // count, which tidying may have lowered.
    for (int i = 0; i < C_maxBends; ++i)
        if (thumbs[i] != nullptr)
            thumbs[i]->setVisible(bendSelected[i]);
    zupdateThumbPosition();
    zrefreshWholeSelected();
    savedStartX = savedStartY = savedEndX = savedEndY = 0;
    std::fill(std::begin(savedX), std::end(savedX), 0);
    std::fill(std::begin(savedY), std::end(savedY), 0);
}

bool ZGUILink::zsplitLink(int px, int py, int nx, int ny)
{
    // The split is tried on a copy, so a refused one leaves the wire as it was.
    ZWireShape shape = ZgetShape();
    if (!ZWireGeometry::Zsplit(shape, px, py, nx, ny))
        return false;
    ZsetShape(shape);
    ZupdatePathPosition();
    return true;
}

// ---- thumbs ----

bool ZGUILink::zhasThumbs() const
{
    return std::any_of(std::begin(thumbs), std::end(thumbs), [](const auto& thumb) { return thumb != nullptr; });
}

ZGUIThumb* ZGUILink::ZgetThumb(int i) const
{
    return i >= 0 && i < C_maxBends ? thumbs[i].get() : nullptr;
}

// Hands all thumbs back to the host and, when shown, takes one for each bend, so the set fits the
// present bend count. Each thumb is borrowed by move and held by this wire until it goes back.
void ZGUILink::zsetThumbVisible(bool show)
{
    auto* host = dynamic_cast<ZGUICanvasHost*>(ZgetGUIContainerComponent());
    if (host == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGUILink->zsetThumbVisible : Null container to show Thumb");
        return;
    }
    for (auto& thumb : thumbs)
        if (thumb != nullptr)
            host->ZgiveBackThumb(std::move(thumb));
    // A tagged wire does not draw its bends, so it gets no thumbs for them.
    if (!show || tagged)
        return;
    for (int i = 0; i < bendCount; ++i)
    {
        // The corner of the thumb lies 4 units up and left of the bend: (196,46) for a bend at
        // (200,50). zupdateThumbPosition must use the same offset.
        thumbs[i] = host->ZtakeThumb(Z_THUMB_WIRE_SEGMENT, this, {bendX[i] - 4, bendY[i] - 4});
        thumbs[i]->setVisible(bendSelected[i]);
    }
}

// Moves the thumbs already held and takes no new ones. After a split has added bends,
// zsetThumbVisible is needed to get theirs.
void ZGUILink::zupdateThumbPosition()
{
    for (int i = 0; i < C_maxBends; ++i)
    {
        auto* thumb = thumbs[i].get();
        if (thumb == nullptr)
            continue;
        if (i >= bendCount)
        {
            thumb->setVisible(false);
            continue;
        }
        thumb->setVisible(bendSelected[i]);
        thumb->ZsetTopLeft(bendX[i] - 4, bendY[i] - 4);
    }
}

// A thumb drag becomes the same start, drag and end notices as a mouse drag on the wire, so the
// listeners handle both alike. Fractions of the offset are cut off: 12.7 is sent as 12.
void ZGUILink::ZperformThumbAction(ZorvanThumbType, ZorvanThumbAction action, double dx, double dy, int)
{
    switch (action)
    {
    case Z_THUMB_START:
        ZnotifyMoveResizeStart();
        return;
    case Z_THUMB_END:
        ZnotifyMoveResizeEnd();
        return;
    case Z_THUMB_DRAG:
        ZcallListeners([dx, dy](ZGUIComponentListener& l)
                       { l.ZguiComponentDragRequestHandler((int) dx, (int) dy, 0, 0); });
        return;
    default:
        ZLogger::Zlog(ZLOG_ERROR, "ZGUILink->ZperformThumbAction : Invalid Thumb action:" + juce::String((int) action));
    }
}

// ---- popup ----

bool ZGUILink::ZpreparePopup(juce::PopupMenu* menu)
{
    // Nothing is added in control mode or without edit rights. The result is still true, so
    // mouseDown checks the item count before showing the menu.
    if (menu == nullptr || operatingMode == Z_GUI_CONTROL_MODE || !editable)
        return true;
    if (auto* link = ZgetModelLink(); link != nullptr && link->ZsupportWireTag())
    {
        if (tagged)
            menu->addItem(c_resumeNormalItem, ZLabelText::ZgetLabelText(888));
        else
            menu->addItem(c_breakIntoTagItem, ZLabelText::ZgetLabelText(887));
        menu->addSeparator();
    }
    menu->addItem(c_deleteItem, ZLabelText::ZgetLabelText(89));
    return true;
}

void ZGUILink::ZperformPopupAction(int itemID)
{
    switch (itemID)
    {
    case c_deleteItem:
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentDeleteRequestHandler(); });
        return;
    case c_resumeNormalItem:
        if (auto* link = ZgetModelLink())
        {
            // Only the model is changed here; the wire's own tagged flag follows when
            // ZobtainDataFromModel runs again.
            link->isTagged = false;
            link->tagName.clear();
            link->sendChangeMessage();
        }
        return;
    case c_breakIntoTagItem:
        return;
    default:
        ZGUIComponent::ZperformPopupAction(itemID);
    }
}

void ZGUILink::ZpopupMenuCallback(int result, ZGUILink* wire)
{
    if (wire != nullptr)
        wire->ZperformPopupAction(result);
}

// ---- mouse ----

bool ZGUILink::hitTest(int localX, int localY)
{
    // The route is in the coordinates of the parent, so the local point is shifted before testing.
    // A miss returns false, which lets clicks inside the bounds but away from the line reach
    // whatever lies beneath.
    const int x = localX + getX();
    const int y = localY + getY();
    const ZWireShape shape = ZgetShape();
    const auto hit = ZWireGeometry::ZhitTest(shape, tagged, x, y);
    if (!hit.hit)
        return false;
    // Kept for getMouseCursor, which has no position of its own to work from.
    cursorKind = ZWireGeometry::ZcursorFor(shape, tagged, hit, zoneWireSelected(), wholeSelected, pressX, pressY);
    return true;
}

juce::MouseCursor ZGUILink::getMouseCursor()
{
    switch (cursorKind)
    {
    case ZWireGeometry::Cursor::split:
        return juce::MouseCursor::CopyingCursor;
    case ZWireGeometry::Cursor::move:
        return juce::MouseCursor::UpDownLeftRightResizeCursor;
    case ZWireGeometry::Cursor::normal:
        break;
    }
    return juce::MouseCursor::NormalCursor;
}

void ZGUILink::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
    {
        // The wire is selected first, so the listeners apply the chosen action, such as delete, to
        // this wire.
        ZtriggerContainerSelect();
        juce::PopupMenu menu;
        if (ZpreparePopup(&menu) && menu.getNumItems() > 0)
        {
            // The menu answers later, when the wire may already be gone; the safe pointer is then
            // null and the choice is dropped.
            juce::Component::SafePointer<juce::Component> self(this);
            menu.showMenuAsync(juce::PopupMenu::Options(),
                               [self](int result)
                               {
                                   if (auto* c = dynamic_cast<ZGUILink*>(self.getComponent()))
                                       ZpopupMenuCallback(result, c);
                               });
        }
        return;
    }
    if (!event.mods.isLeftButtonDown())
        return;
    if (event.mods.isCommandDown() || event.mods.isCtrlDown())
    {
        ZtriggerContainerToggleSelect();
        return;
    }
    // Taken in the parent's coordinates, like the route, so it can be compared with the bends
    // directly.
    const auto p =
        event.getEventRelativeTo(getParentComponent() != nullptr ? getParentComponent() : this).getPosition();
    ZWireShape shape = ZgetShape();
    bool grabbed = ZWireGeometry::ZpressBends(shape, p.x, p.y);
    // Bends are grabbed only where the design may be edited; elsewhere a press selects the wire.
    if (grabbed && !zeditableRoute())
    {
        std::fill(std::begin(shape.selected), std::end(shape.selected), true);
        grabbed = false;
    }
    std::copy(std::begin(shape.selected), std::end(shape.selected), bendSelected);
    if (grabbed)
        C_splittingLink = true;
    zselectVia(&ZGUIComponentListener::ZguiLinkSingleSelectRequestHandler);
    // ZsetSelectState returns early for a wire that was already selected, so a press on another
    // bend needs this to update the highlight.
    zrefreshWholeSelected();
    if (grabbed)
    {
        ZnotifyMoveResizeStart();
        C_movingSingleCorner = true;
        zsetThumbVisible(true);
    }
    else if (selectState)
        zupdateThumbPosition();
    pressX = ZWireGeometry::Zgrid(p.x);
    pressY = ZWireGeometry::Zgrid(p.y);
    // No split has happened yet, so drag offsets count from the press itself.
    moveFrom = {};
}

void ZGUILink::mouseDrag(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    const auto offset = event.getOffsetFromDragStart();
    if (C_splittingLink)
    {
        // After a split, the offset at which it happened is taken off, because the split has
        // already placed the detour there. Split at (0,8), a later offset of (0,28) is sent as
        // (0,20).
        const auto moved = offset - moveFrom;
        ZcallListeners([moved](ZGUIComponentListener& l)
                       { l.ZguiComponentDragRequestHandler(moved.x, moved.y, 0, 0); });
        return;
    }
    // A drag along a segment of the one selected wire splits it into a detour.
    if (tagged || !zeditableRoute() || !zoneWireSelected() || !ZWireGeometry::ZsplittableKind(routeKind))
        return;
    // Small movements still count as a click: (5,5) does nothing, (6,0) starts a split.
    if (std::abs(offset.x) <= 5 && std::abs(offset.y) <= 5)
        return;
    // Pressing too near an end or a bend does not split the segment.
    if (!ZWireGeometry::ZclearOfPoints(ZgetShape(), pressX, pressY))
        return;
    if (!zsplitLink(pressX, pressY, ZWireGeometry::Zgrid(pressX + offset.x), ZWireGeometry::Zgrid(pressY + offset.y)))
        return;
    C_splittingLink = true;
    moveFrom = offset;
    zrefreshWholeSelected();
    zsetThumbVisible(true);
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiStartSelectRequestHandler(); });
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiLinkMultipleSelectRequestHandler(this); });
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiEndSelectRequestHandler(); });
    // Sent after the split, so the positions saved for the move include the new bends and the next
    // drag steps can move them.
    ZnotifyMoveResizeStart();
}

void ZGUILink::mouseUp(const juce::MouseEvent& event)
{
    // In a mouse-up event JUCE's modifiers still hold the button being released, so this lets the
    // left button through.
    if (!event.mods.isLeftButtonDown())
        return;
    if (C_splittingLink)
    {
        // Cleared before the end notice, so path updates caused by it no longer count as part of a
        // drag. C_movingSingleCorner stays set until afterwards, which keeps the thumbs of a
        // grabbed bend following.
        C_splittingLink = false;
        ZnotifyMoveResizeEnd();
        pressX = pressY = 0;
    }
    C_movingSingleCorner = false;
}
