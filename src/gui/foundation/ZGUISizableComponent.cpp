/*
 * Keeps a block on the canvas in step with its data model, draws it and turns mouse input into
 * requests. Geometry exists three times: in the model, in the copy compX, compY, compWidth and
 * compHeight, and in the JUCE component bounds; setters fill the copy first, then the model, then
 * the bounds. Presses and drags on the block or its corner thumbs go to the listeners as requests,
 * and the block changes when ZstartMoveResize, ZdragMoveResize and ZendMoveResize are called on
 * it, in that order. Thumbs are lent by the canvas host, which keeps returned ones for reuse, and
 * their memory comes from a pool of equal slots.
 */
#include "gui/foundation/ZGUISizableComponent.h"

#include "gui/foundation/ZFastPaint.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZSizableComponent.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>

namespace
{
void zlogNullModel(const char* operation)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String(operation) + " : Null data model");
}

// True for just two values, zero alpha with black or with white. Other colours with zero alpha,
// such as 0x00FF0000, count as visible here.
bool zisTransparent(juce::Colour colour)
{
    return colour.getARGB() == 0x00000000u || colour.getARGB() == 0x00FFFFFFu;
}
} // namespace

// With a model both flags are set, so the getters read the model; without one they return the
// local copy and never log a null model.
ZGUISizableComponent::ZGUISizableComponent(ZComponent* model) : ZGUIComponent(model)
{
    positionFromModel = model != nullptr;
    sizeFromModel = model != nullptr;
}

ZGUISizableComponent::~ZGUISizableComponent()
{
    zdeleteThumbs();
}

// Null when there is no model of the sizable class, so every caller tests the result before using
// it.
ZSizableComponent* ZGUISizableComponent::zsizableModel() const
{
    return ZcastByClass<ZSizableComponent>(dataModel);
}

// Three outcomes: an empty or transparent name gives zero alpha, which paint skips; a name JUCE
// knows gives its colour; any other name gives the fallback.
juce::Colour ZGUISizableComponent::ZcolourFromName(const juce::String& name, juce::Colour fallback)
{
    if (name.isEmpty() || name.equalsIgnoreCase(ZComponent::C_transparentBlackName) ||
        name.equalsIgnoreCase(ZComponent::C_transparentWhiteName) ||
        name.equalsIgnoreCase(ZComponent::C_transparentName))
        return juce::Colour(0x00000000);
    // A sentinel that no named colour has tells an unknown name apart.
    const juce::Colour unknown(0x01020304);
    const juce::Colour found = juce::Colours::findColourForName(name, unknown);
    return found == unknown ? fallback : found;
}

// Without a sizable model the colours stay as they are. The defaults passed here apply to names
// that are unknown, while an empty name makes that part transparent.
void ZGUISizableComponent::ztakeColoursFromModel()
{
    ZSizableComponent* model = zsizableModel();
    if (model == nullptr)
        return;
    juce::String body, border, text;
    model->ZgetComponentColourName(body, border, text);
    bodyColour = ZcolourFromName(body, ZGUIConstant::C_componentDefaultBodyColour);
    borderColour = ZcolourFromName(border, ZGUIConstant::C_componentDefaultBorderColour);
    textColour = ZcolourFromName(text, ZGUIConstant::C_componentDefaultTextColour);
}

void ZGUISizableComponent::ZobjectInitialize()
{
    setEnabled(true);
    setVisible(true);
    bodyColour = ZGUIConstant::C_componentDefaultBodyColour;
    borderColour = ZGUIConstant::C_componentDefaultBorderColour;
    textColour = ZGUIConstant::C_componentDefaultTextColour;
    moveResize = false;
    startX = startY = startWidth = startHeight = 0;
    // The minimum is only ever raised, so a larger one set earlier survives. This must come before
    // the model is read below, since the size is clamped against it.
    minimumWidth = juce::jmax(minimumWidth, 10);
    minimumHeight = juce::jmax(minimumHeight, 10);
    gradient = false;
    baseColour = ZGUIConstant::C_componentDefaultBaseColour;
    gradientSideColour = ZGUIConstant::C_componentDefaultGradientSideColour;
    if (ZSizableComponent* model = zsizableModel())
    {
        compX = model->x;
        compY = model->y;
        compWidth = juce::jmax((int) model->width, minimumWidth);
        compHeight = juce::jmax((int) model->height, minimumHeight);
        // A model smaller than the minimum is corrected at once, so both sides agree: with a
        // minimum of 10 and a model width of 4, compWidth becomes 10 and 10 is written back.
        if (model->width < minimumWidth || model->height < minimumHeight)
            ZupdateSizePositionToDataModel();
        ztakeColoursFromModel();
    }
    else
    {
        compX = 0;
        compY = 0;
        compWidth = minimumWidth;
        compHeight = minimumHeight;
    }
    // Thumbs are destroyed here, not handed back to the host; a block that is selected later takes
    // new ones.
    zdeleteThumbs();
    ZGUIComponent::ZobjectInitialize();
}

// Applies the copy to the JUCE component. Code that changes only the copy, such as
// ZobtainDataFromModel, shows no new bounds until this runs.
void ZGUISizableComponent::zsetBoundsFromCopy()
{
    setBounds(compX, compY, compWidth, compHeight);
}

// ---- geometry ----

int ZGUISizableComponent::ZgetComponentX()
{
    // The flag picks the source: the local copy when it is off, the live model when it is on. A
    // set flag without a sizable model is logged and answered with 0.
    if (!positionFromModel)
        return compX;
    if (ZSizableComponent* model = zsizableModel())
        return model->x;
    zlogNullModel("ZGUISizableComponent->ZgetComponentX");
    return 0;
}

int ZGUISizableComponent::ZgetComponentY()
{
    if (!positionFromModel)
        return compY;
    if (ZSizableComponent* model = zsizableModel())
        return model->y;
    zlogNullModel("ZGUISizableComponent->ZgetComponentY");
    return 0;
}

int ZGUISizableComponent::ZgetComponentWidth()
{
    if (!sizeFromModel)
        return compWidth;
    // The model may hold less than the minimum; the caller sees the clamped value and the model is
    // left unchanged.
    if (ZSizableComponent* model = zsizableModel())
        return juce::jmax((int) model->width, minimumWidth);
    zlogNullModel("ZGUISizableComponent->ZgetComponentWidth");
    return 0;
}

int ZGUISizableComponent::ZgetComponentHeight()
{
    if (!sizeFromModel)
        return compHeight;
    if (ZSizableComponent* model = zsizableModel())
        return juce::jmax((int) model->height, minimumHeight);
    zlogNullModel("ZGUISizableComponent->ZgetComponentHeight");
    return 0;
}

void ZGUISizableComponent::ZobtainSizePositionFromDataModel()
{
    ZSizableComponent* model = zsizableModel();
    if (model == nullptr)
    {
        zlogNullModel("ZGUIComponent->ZobtainSizePositionFromDataModel");
        return;
    }
    compX = model->x;
    compY = model->y;
    compWidth = juce::jmax((int) model->width, minimumWidth);
    compHeight = juce::jmax((int) model->height, minimumHeight);
    zsetBoundsFromCopy();
}

// Writes the fields directly rather than through ZsetGeometry, and clamps again so that the model
// never receives less than the minimum. The component bounds are not touched.
void ZGUISizableComponent::ZupdateSizePositionToDataModel()
{
    ZSizableComponent* model = zsizableModel();
    if (model == nullptr)
    {
        zlogNullModel("ZGUIComponent->ZupdateSizePositionToDataModel");
        return;
    }
    model->x = compX;
    model->y = compY;
    model->width = juce::jmax(compWidth, minimumWidth);
    model->height = juce::jmax(compHeight, minimumHeight);
}

void ZGUISizableComponent::ZsetComponentSizeAndPosition(int x, int y, int width, int height)
{
    compX = x;
    compY = y;
    compWidth = juce::jmax(width, minimumWidth);
    compHeight = juce::jmax(height, minimumHeight);
    // The position flag alone decides whether the model gets the whole rectangle, size included.
    // If the model is missing, the method leaves with the copy already changed but the bounds
    // still the old ones.
    if (positionFromModel)
    {
        ZSizableComponent* model = zsizableModel();
        if (model == nullptr)
        {
            zlogNullModel("ZGUISizableComponent->ZsetComponentSizeAndPosition");
            return;
        }
        model->ZsetGeometry(compX, compY, compWidth, compHeight);
    }
    zsetBoundsFromCopy();
}

void ZGUISizableComponent::ZsetComponentPosition(int x, int y)
{
    compX = x;
    compY = y;
    int width = compWidth;
    int height = compHeight;
    if (positionFromModel)
    {
        ZSizableComponent* model = zsizableModel();
        if (model == nullptr)
        {
            zlogNullModel("ZGUISizableComponent->ZsetComponentPosition");
            return;
        }
        // Only the position changes: the model is given its own width and height back. The size is
        // read again afterwards, so the bounds follow what the model then holds, raised to the
        // minimum.
        model->ZsetGeometry(x, y, model->width, model->height);
        width = model->width;
        height = model->height;
    }
    setBounds(x, y, juce::jmax(width, minimumWidth), juce::jmax(height, minimumHeight));
    // An unselected block has no thumbs to carry along. A selected one needs its thumbs moved
    // here, because they are children of the canvas and do not follow the block.
    if (selectState)
        zupdateThumbPosition();
}

void ZGUISizableComponent::ZsetComponentSize(int width, int height)
{
    compWidth = juce::jmax(width, minimumWidth);
    compHeight = juce::jmax(height, minimumHeight);
    if (sizeFromModel)
    {
        ZSizableComponent* model = zsizableModel();
        if (model == nullptr)
        {
            zlogNullModel("ZGUISizableComponent->ZsetComponentSize");
            return;
        }
        // The position comes from the model here, not from compX and compY, so a resize cannot put
        // back an outdated position.
        model->ZsetGeometry(model->x, model->y, compWidth, compHeight);
        setBounds(model->x, model->y, compWidth, compHeight);
        return;
    }
    zsetBoundsFromCopy();
}

// Refreshes the copy and colours but neither bounds nor thumbs; callers follow it with
// zsetBoundsFromCopy or ZrefreshGUIObject. Each flag limits what is taken, so a block that owns
// its position keeps compX and compY.
void ZGUISizableComponent::ZobtainDataFromModel()
{
    ZSizableComponent* model = zsizableModel();
    if (model == nullptr)
        return;
    if (sizeFromModel)
    {
        compWidth = model->width;
        compHeight = model->height;
    }
    if (positionFromModel)
    {
        compX = model->x;
        compY = model->y;
    }
    compWidth = juce::jmax(compWidth, minimumWidth);
    compHeight = juce::jmax(compHeight, minimumHeight);
    ztakeColoursFromModel();
    // Reached with a difference only when the minimum enlarged the size just read. Writing it back
    // keeps the next read from finding the small size again.
    if (sizeFromModel && (model->width != compWidth || model->height != compHeight))
        ZupdateSizePositionToDataModel();
}

void ZGUISizableComponent::ZupdateToDataModel()
{
    if (ZSizableComponent* model = zsizableModel())
        model->ZsetGeometry(compX, compY, compWidth, compHeight);
}

void ZGUISizableComponent::ZinstantiateGUIChildObject()
{
    // The qualified name runs this class's version even where a subclass overrides it, so only the
    // geometry and colours handled here are loaded at this point.
    ZGUISizableComponent::ZobtainDataFromModel();
    zsetBoundsFromCopy();
}

void ZGUISizableComponent::ZunInstantiateGUIChildObject()
{
    // Hands the thumbs back to the host without changing selectState.
    zsetThumbVisible(false);
}

void ZGUISizableComponent::ZrefreshGUIObject()
{
    zsetBoundsFromCopy();
    zupdateThumbPosition();
    repaint();
}

ZComponent* ZGUISizableComponent::ZgetGUIContainerComponent()
{
    // The cast is kept once it succeeds; as long as it gives null it is tried again on the next
    // call.
    if (guiContainer == nullptr)
        guiContainer = dynamic_cast<ZComponent*>(container);
    return guiContainer;
}

// ---- selection and requests ----

void ZGUISizableComponent::ZsetSelectState(bool selected)
{
    // Repeating the current state does nothing, which avoids exchanging all four thumbs and
    // repainting for no change.
    if (selected == selectState)
        return;
    selectState = selected;
    zsetThumbVisible(selected);
    setMouseCursor(selected ? juce::MouseCursor::UpDownLeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void ZGUISizableComponent::ZsetPresetHighlightState(bool highlighted)
{
    const bool changed = highlighted != presetHighlightState;
    presetHighlightState = highlighted;
    if (changed)
        repaint();
}

void ZGUISizableComponent::Zset3rdPartyControlHighlightState(bool highlighted)
{
    const bool changed = highlighted != thirdPartyHighlightState;
    thirdPartyHighlightState = highlighted;
    if (changed)
        repaint();
}

// This and the following trigger methods, down to ZtriggerContainerDeSelect, change nothing in the
// block itself. They pass a request to every listener, and the selection state changes only when
// ZsetSelectState is called.
void ZGUISizableComponent::ZtriggerContainerAutoSelectNewComponent(bool select)
{
    ZcallListeners([&](ZGUIComponentListener& l) { l.ZguiAutoSelectNewlyCreatedComponentRequestHandler(select); });
}

void ZGUISizableComponent::ZtriggerContainerMultiObjectUndo(bool open)
{
    ZcallListeners([&](ZGUIComponentListener& l) { l.ZguiContainerMultiObjectUndo(open); });
}

void ZGUISizableComponent::ZtriggerContainerSelect()
{
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentSingleSelectRequestHandler(this); });
}

void ZGUISizableComponent::ZtriggerContainerToggleSelect()
{
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentToggleSelectRequestHandler(this); });
}

void ZGUISizableComponent::ZtriggerContainerStartMultipleSelect()
{
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiStartSelectRequestHandler(); });
}

void ZGUISizableComponent::ZtriggerContainerMulitpleSelect()
{
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentMultipleSelectRequestHandler(this); });
}

void ZGUISizableComponent::ZtriggerContainerEndMultipleSelect()
{
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiEndSelectRequestHandler(); });
}

void ZGUISizableComponent::ZtriggerContainerDeSelect()
{
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDeSelectRequestHandler(this); });
}

// Expects an ordered band, x1 <= x2 and y1 <= y2, in the coordinates of compX and compY. A hit
// asks the listeners to add the block to the selection; the return value only reports the hit.
bool ZGUISizableComponent::ZcheckMultipleSelect(int x1, int y1, int x2, int y2, bool enclosedOnly)
{
    const int X = compX, Y = compY, W = compWidth, H = compHeight;
    bool hit = x1 <= X && X + W <= x2 && y1 <= Y && Y + H <= y2;
    if (!hit && !enclosedOnly)
    {
        const auto between = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
        // A band edge must fall within the block's span on one axis while the two overlap on the
        // other. For a block at x 100 to 200, y 20 to 70 and a band of x 50 to 150, y 0 to 200, x2
        // = 150 lies in the block and the rows overlap, so it hits. A band lying wholly inside a
        // block hits as well.
        hit = ((between(x1, X, X + W) || between(x2, X, X + W)) && Y <= y2 && Y + H >= y1) ||
              ((between(y1, Y, Y + H) || between(y2, Y, Y + H)) && X <= x2 && X + W >= x1);
    }
    if (hit)
        ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentMultipleSelectRequestHandler(this); });
    return hit;
}

void ZGUISizableComponent::ZcalculateBoundingBox(int& left, int& top, int& right, int& bottom, int& growWidth,
                                                 int& growHeight, int& shrinkWidth, int& shrinkHeight)
{
    // The values passed in are widened, never reset, so calling this for one block after another
    // gathers the box around all of them. The caller must supply starting values.
    left = juce::jmin(left, compX);
    top = juce::jmin(top, compY);
    right = juce::jmax(right, compX + compWidth);
    bottom = juce::jmax(bottom, compY + compHeight);
    growWidth = juce::jmax(growWidth, maximumWidth - compWidth);
    growHeight = juce::jmax(growHeight, maximumHeight - compHeight);
    // These differences are zero or negative for a block at or above its minimum, so the maximum
    // keeps the tightest limit: widths 100 and 40 with a minimum of 10 give -90 and -30, and -30
    // remains.
    shrinkWidth = juce::jmax(shrinkWidth, minimumWidth - compWidth);
    shrinkHeight = juce::jmax(shrinkHeight, minimumHeight - compHeight);
}

// ---- move and resize ----

void ZGUISizableComponent::ZstartMoveResize()
{
    startX = ZgetComponentX();
    startY = ZgetComponentY();
    startWidth = ZgetComponentWidth();
    startHeight = ZgetComponentHeight();
    // Hidden where they are: the handle that started a resize keeps receiving its drag and its
    // release, which it would lose off the canvas.
    for (auto& thumb : thumbs)
        if (thumb != nullptr)
            thumb->setVisible(false);
    moveResize = true;
}

// The deltas are totals since the start, not steps since the last call: from startX = 100, calls
// with dx 5 and then 12 give 105 and 112, not 117. With apply false nothing moves.
void ZGUISizableComponent::ZdragMoveResize(int dx, int dy, int dw, int dh, bool apply)
{
    if (!apply)
        return;
    ZsetComponentSizeAndPosition(startX + dx, startY + dy, startWidth + dw, startHeight + dh);
}

void ZGUISizableComponent::ZendMoveResize()
{
    if (ZSizableComponent* model = zsizableModel())
    {
        // Compared before the start values are cleared below. A press and release without a change
        // therefore does not mark the model's parents as modified.
        if (startX != compX || startY != compY || startWidth != compWidth || startHeight != compHeight)
            model->ZpropagateParentModifiedState(true);
    }
    moveResize = false;
    startX = startY = startWidth = startHeight = 0;
    // The selection may have changed during the drag. An unselected block returns its thumbs, and
    // a selected one that has none takes a set; those still held were merely hidden and are shown
    // again below.
    if (!selectState)
        zsetThumbVisible(false);
    else if (thumbs[0] == nullptr)
        zsetThumbVisible(true);
    zupdateThumbPosition();
    for (auto& thumb : thumbs)
        if (thumb != nullptr)
            thumb->setVisible(true);
    repaint();
    ZupdateToDataModel();
}

// Start and end are passed on as notifications and a drag becomes a request with four deltas for
// x, y, width and height. The block's own geometry is not changed here, so whoever listens can
// apply the same deltas to other blocks too.
void ZGUISizableComponent::ZperformThumbAction(ZorvanThumbType type, ZorvanThumbAction action, double dx, double dy,
                                               int)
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
    {
        // The conversion drops the fraction towards zero, so 3.9 becomes 3 and -3.9 becomes -3.
        const int ix = (int) dx, iy = (int) dy;
        int d[4];
        switch (type)
        {
        // The corner opposite the handle has to stay put, so what is added to the position is
        // taken from the size. Dragging by (10, 4) gives 10, 4, -10, -4: a block at x 100 with
        // width 80 goes to x 110 with width 70, and its right edge stays at 180.
        case Z_THUMB_TOP_LEFT:
            d[0] = ix;
            d[1] = iy;
            d[2] = -ix;
            d[3] = -iy;
            break;
        case Z_THUMB_TOP_RIGHT:
            d[0] = 0;
            d[1] = iy;
            d[2] = ix;
            d[3] = -iy;
            break;
        case Z_THUMB_BOTTOM_LEFT:
            d[0] = ix;
            d[1] = 0;
            d[2] = -ix;
            d[3] = iy;
            break;
        case Z_THUMB_BOTTOM_RIGHT:
            d[0] = 0;
            d[1] = 0;
            d[2] = ix;
            d[3] = iy;
            break;
        default:
            ZLogger::Zlog(ZLOG_ERROR, juce::String("ZGUISizableComponent->ZperformThumbAction : Invalid Thumb type:") +
                                          juce::String(type));
            return;
        }
        ZcallListeners([&](ZGUIComponentListener& l) { l.ZguiComponentDragRequestHandler(d[0], d[1], d[2], d[3]); });
        return;
    }
    default:
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZGUISizableComponent->ZperformThumbAction : Invalid Thumb action:") +
                                      juce::String((int) action));
    }
}

// ---- thumbs ----

ZGUIThumb* ZGUISizableComponent::ZgetThumb(int type) const
{
    // Null for a type outside the four corners, and also for a corner whose thumb is not currently
    // held.
    return type >= 0 && type < 4 ? thumbs[type].get() : nullptr;
}

void ZGUISizableComponent::zdeleteThumbs()
{
    // Bottom-right first; each leaves the canvas as it goes.
    for (int i = 3; i >= 0; --i)
        thumbs[i].reset();
}

ZGUICanvasHost* ZGUISizableComponent::zcanvasHost()
{
    // The host is looked up once per container: the cross-cast walks the class graph.
    ZComponent* host = ZgetGUIContainerComponent();
    // A null result is remembered as well, so a container that is no canvas host costs one cast,
    // not one per call.
    if (host != canvasHostOf)
    {
        canvasHostOf = host;
        canvasHost = dynamic_cast<ZGUICanvasHost*>(host);
    }
    return canvasHost;
}

void ZGUISizableComponent::zsetThumbVisible(bool show)
{
    ZGUICanvasHost* host = zcanvasHost();
    // Without a host there is nowhere to take thumbs from or return them to, so both directions do
    // nothing.
    if (host == nullptr)
        return;
    if (show)
    {
        juce::Point<int> corners[4];
        zthumbCorners(corners);
        for (int i = 0; i < 4; ++i)
        {
            // A thumb still held goes back first; otherwise assigning the new one would destroy it
            // instead of making it spare.
            if (thumbs[i] != nullptr)
                host->ZgiveBackThumb(std::move(thumbs[i]));
            thumbs[i] = host->ZtakeThumb(i, this, corners[i]);
        }
        return;
    }
    for (auto& thumb : thumbs)
        if (thumb != nullptr)
            host->ZgiveBackThumb(std::move(thumb));
}

// The index doubles as the thumb type passed to ZtakeThumb, so this order must match the corner
// types. The 8 is the thumb's side length, which keeps it inside the block: at (100, 50) with size
// 80 by 40, right is 172 and bottom is 82.
void ZGUISizableComponent::zthumbCorners(juce::Point<int> (&corners)[4]) const
{
    const int right = compX + compWidth - 8;
    const int bottom = compY + compHeight - 8;
    corners[0] = {compX, compY};
    corners[1] = {right, compY};
    corners[2] = {compX, bottom};
    corners[3] = {right, bottom};
}

// Positions come from the copy, so compX to compHeight must be up to date before this is called.
// Corners without a thumb are skipped.
void ZGUISizableComponent::zupdateThumbPosition()
{
    juce::Point<int> corners[4];
    zthumbCorners(corners);
    for (int i = 0; i < 4; ++i)
        if (thumbs[i] != nullptr)
            thumbs[i]->ZsetTopLeft(corners[i].x, corners[i].y);
}

// ---- mouse ----

void ZGUISizableComponent::ZperformControlThumbAction(ZorvanControlSelectThumbAction, const juce::MouseEvent&) {}

void ZGUISizableComponent::ZpopupMenuCallback(int itemID, ZGUISizableComponent* component)
{
    if (component != nullptr)
        component->ZperformPopupAction(itemID);
}

void ZGUISizableComponent::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        // The right press selects the block before the menu opens, so that the menu acts on the
        // block under the pointer.
        ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentSingleSelectRequestHandler(this); });
        juce::PopupMenu menu;
        if (ZpreparePopup(&menu))
        {
            // The menu is shown asynchronously and the block may be deleted while it is open. The
            // safe pointer then yields null, which ZpopupMenuCallback ignores; a plain this would
            // dangle.
            juce::Component::SafePointer<ZGUISizableComponent> self(this);
            menu.showMenuAsync(juce::PopupMenu::Options(),
                               [self](int itemID) { ZpopupMenuCallback(itemID, self.getComponent()); });
        }
        return;
    }
    if (!e.mods.isLeftButtonDown())
        return;
    // Command or Ctrl toggles this block in the selection, a plain press asks for it alone. The
    // request goes out before the move is announced, so the move begins after the listeners have
    // dealt with the selection.
    if (e.mods.isCommandDown() || e.mods.isCtrlDown())
        ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentToggleSelectRequestHandler(this); });
    else
        ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentSingleSelectRequestHandler(this); });
    ZnotifyMoveResizeStart();
}

void ZGUISizableComponent::mouseDrag(const juce::MouseEvent& e)
{
    zsendDragRequest(e);
}

void ZGUISizableComponent::zsendDragRequest(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    // Measured from the press, which is what ZdragMoveResize expects. Moving the whole block
    // leaves the size deltas at 0.
    const int dx = juce::roundToInt(e.position.x - e.mouseDownPosition.x);
    const int dy = juce::roundToInt(e.position.y - e.mouseDownPosition.y);
    ZcallListeners([&](ZGUIComponentListener& l) { l.ZguiComponentDragRequestHandler(dx, dy, 0, 0); });
}

void ZGUISizableComponent::mouseUp(const juce::MouseEvent& e)
{
    // JUCE still reports the released button in the modifiers of a mouse-up event, so this test
    // matches the end of a left drag.
    if (e.mods.isLeftButtonDown())
        ZnotifyMoveResizeEnd();
}

void ZGUISizableComponent::mouseDoubleClick(const juce::MouseEvent&)
{
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDoubleClickRequestHandler(this); });
}

void ZGUISizableComponent::resized() {}

// ---- painting ----

void ZGUISizableComponent::paint(juce::Graphics& g)
{
    // Everything a block draws stays inside it, also when it paints unclipped.
    g.reduceClipRegion(getLocalBounds());
    ZSizableComponent* model = zsizableModel();
    if (model == nullptr)
        return;
    paintCursor = 0;
    if (sizeFromModel)
    {
        // A size changed in the model since the last copy is picked up before drawing.
        compWidth = juce::jmax((int) model->width, minimumWidth);
        compHeight = juce::jmax((int) model->height, minimumHeight);
    }
    const int width = compWidth, height = compHeight;
    const juce::Rectangle<int> clip = g.getClipBounds();
    const int cx = clip.getX(), cy = clip.getY(), cw = clip.getWidth(), ch = clip.getHeight();
    // True when the area to repaint reaches into one of the 5-pixel corner squares. Only there do
    // the rounded corners matter; elsewhere filling the clip as a plain rectangle gives the same
    // picture for less work.
    const bool corner = (cx < 5 && cy < 5) || (cx < 5 && cy + ch > height - 5) || (cx + cw > width - 5 && cy < 5) ||
                        (cx + cw > width - 5 && cy + ch > height - 5);
    if (!zisTransparent(baseColour))
    {
        if (gradient)
        {
            const juce::Point<float> centre((float) (width / 2), (float) (height / 2));
            // A radial gradient from the centre out to the bottom-left corner, so the side colour
            // is reached exactly at the corners: for 100 by 60 the radius runs from (50, 30) to
            // (0, 60), about 58 pixels.
            g.setGradientFill(juce::ColourGradient(baseColour, centre, gradientSideColour,
                                                   juce::Point<float>(0.0f, (float) height), true));
            if (corner)
                g.fillRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, 5.0f);
            else
                g.fillRect(clip);
        }
        else if (corner)
            ZFastPaint::ZfillRoundedRectangle(g, {0, 0, width, height}, 5.0f, baseColour);
        else
        {
            g.setColour(baseColour);
            g.fillRect(clip);
        }
    }
    // Selection wins over the preset highlight: orange for the former, red for the latter. The
    // return keeps the normal border from being drawn over the frame.
    if (corner && (selectState || presetHighlightState))
    {
        g.setColour(juce::Colour(selectState ? 0xFFFFA500 : 0xFFFF0000));
        ZFastPaint::ZdrawRoundedRectangle(g, {0.0f, 0.0f, (float) width, (float) height}, 5.0f, 5.0f);
        return;
    }
    // The border touches only the outer 3 pixels, its rounded corners included.
    const bool edge = !juce::Rectangle<int>(3, 3, width - 6, height - 6).contains(clip);
    if (!zisTransparent(borderColour) && edge)
    {
        g.setColour(borderColour);
        zdrawBorder(g, width, height);
    }
}

void ZGUISizableComponent::zdrawBorder(juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> frame(1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f);
    // The cached outline below is built for a scale of 1, so any other scale takes the direct
    // route and leaves the cache alone.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        ZFastPaint::ZdrawRoundedRectangle(g, frame, 3.0f, 1.0f);
        return;
    }
    // The stroke depends on nothing but the size, the colour being set by the caller. It is
    // rebuilt when the size differs from the one it was made for, and otherwise reused on each
    // repaint.
    if (borderStrokeSize != juce::Point<int>(width, height))
    {
        juce::Path outline;
        outline.addRoundedRectangle(frame, 3.0f);
        borderStroke.clear();
        juce::PathStrokeType(1.0f).createStrokedPath(borderStroke, outline, {}, 1.0f);
        borderStrokeSize = {width, height};
    }
    g.fillPath(borderStroke);
}

// ---- thumb and rectangle ----

ZGUIThumb::ZGUIThumb(ZorvanThumbType type, juce::Colour fill, ZGUIComponent* thumbOwner, juce::Point<int> topLeft)
    : thumbType(type), owner(thumbOwner), colour(fill)
{
    // The fill is forced to be opaque, while the member colour keeps the value as given.
    setFill(juce::FillType(fill.withAlpha(1.0f)));
    setAlwaysOnTop(true);
    setInterceptsMouseClicks(true, true);
    // Every thumb draws and hit-tests the one shared shape, so a thumb holds no path of its own;
    // it is placed as a component, so moving it (or using it again for another block) rebuilds
    // nothing.
    setBounds(topLeft.x, topLeft.y, width, height);
    switch (type)
    {
    case Z_THUMB_TOP_LEFT:
        setMouseCursor(juce::MouseCursor::TopLeftCornerResizeCursor);
        break;
    case Z_THUMB_TOP_RIGHT:
        setMouseCursor(juce::MouseCursor::TopRightCornerResizeCursor);
        break;
    case Z_THUMB_BOTTOM_LEFT:
        setMouseCursor(juce::MouseCursor::BottomLeftCornerResizeCursor);
        break;
    case Z_THUMB_BOTTOM_RIGHT:
        setMouseCursor(juce::MouseCursor::BottomRightCornerResizeCursor);
        break;
    case Z_THUMB_LEFT_RIGHT:
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
        break;
    case Z_THUMB_UP_DOWN:
        setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
        break;
    case Z_THUMB_WIRE_SEGMENT:
        setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
        break;
    case Z_THUMB_POINTING_HAND:
        setMouseCursor(juce::MouseCursor::PointingHandCursor);
        break;
    default:
        break;
    }
}

namespace
{
// The shape of every thumb, at the thumb's origin.
const juce::Path thumbShape = []
{
    juce::Path shape;
    shape.addRectangle(0.0f, 0.0f, 8.0f, 8.0f);
    return shape;
}();

// Equal slots for thumbs, carved from blocks aligned to their size so the system can back each
// with one huge page. Freed slots are used again; blocks stay for the life of the process, as
// the heap's memory would.
class ZThumbPool
{
public:
    // Rounds the object size up to a multiple of 16, so that every slot in an aligned block is
    // itself aligned to 16 bytes: a size of 1000 would give 1008, and 1008 stays 1008.
    static constexpr std::size_t slotSize = (sizeof(ZGUIThumb) + 15) & ~std::size_t(15);

    void* ztake()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Freed slots form a linked list whose next pointer lies in the first bytes of the free
        // slot itself, so the list needs no memory of its own. The slot freed last is handed out
        // first.
        if (freeSlots != nullptr)
        {
            void* slot = freeSlots;
            freeSlots = *static_cast<void**>(slot);
            return slot;
        }
        // Both pointers start as null, so the first request maps the first block too. If mapping
        // fails, the exception leaves next and end unchanged.
        if (next == end)
            zaddBlock();
        void* slot = next;
        next += slotSize;
        return slot;
    }

    void zgiveBack(void* slot) noexcept
    {
        // The object must already be destroyed, because the link overwrites its first bytes.
        const std::lock_guard<std::mutex> lock(mutex);
        *static_cast<void**>(slot) = freeSlots;
        freeSlots = slot;
    }

private:
    static constexpr std::size_t blockSize = std::size_t(2) << 20;

    void zaddBlock()
    {
        // Twice the size is mapped, so that a block aligned to its size fits; the rest is
        // unmapped again.
        void* area = mmap(nullptr, 2 * blockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(area);
        // Rounds up to the next 2 MiB boundary. If the area starts at 3 MiB, aligned is 4 MiB: the
        // first 1 MiB is unmapped, 4 to 6 MiB is kept, and the last 1 MiB goes. If start is
        // aligned already, only the tail of 2 MiB is removed.
        const auto aligned = (start + blockSize - 1) & ~(blockSize - 1);
        if (aligned > start)
            munmap(area, aligned - start);
        munmap(reinterpret_cast<void*>(aligned + blockSize), start + blockSize - aligned);
#ifdef MADV_HUGEPAGE
        // Only a hint: its result is ignored, since the block works just as well with ordinary
        // pages.
        madvise(reinterpret_cast<void*>(aligned), blockSize, MADV_HUGEPAGE);
#endif
        next = reinterpret_cast<char*>(aligned);
        // Cut down to a whole number of slots, because ztake tests for next == end and would step
        // past an end that is no multiple of the slot size.
        end = next + blockSize / slotSize * slotSize;
    }

    std::mutex mutex;
    void* freeSlots = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

ZThumbPool thumbPool;
} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define Z_THUMB_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Z_THUMB_POOL 0
#endif
#endif
#ifndef Z_THUMB_POOL
#define Z_THUMB_POOL 1
#endif

// Under the address sanitizer thumbs come from the heap, so that their use after free is seen.
void* ZGUIThumb::operator new(std::size_t size)
{
    // A larger derived class does not fit a slot and uses the heap. operator delete makes the same
    // test on the size, so memory returns to where it came from; the two conditions must stay
    // alike.
    if (Z_THUMB_POOL && size <= ZThumbPool::slotSize)
        return thumbPool.ztake();
    return ::operator new(size);
}

void ZGUIThumb::operator delete(void* p, std::size_t size) noexcept
{
    if (p == nullptr)
        return;
    if (Z_THUMB_POOL && size <= ZThumbPool::slotSize)
        thumbPool.zgiveBack(p);
    else
        ::operator delete(p);
}

void ZGUIThumb::paint(juce::Graphics& g)
{
    g.setFillType(getFill());
    g.fillPath(thumbShape);
}

bool ZGUIThumb::hitTest(int x, int y)
{
    // The shape is tested only while the thumb itself accepts clicks, so switching that off with
    // setInterceptsMouseClicks still works despite this override.
    bool onThis = false, onChildren = false;
    getInterceptsMouseClicks(onThis, onChildren);
    return onThis && thumbShape.contains((float) x, (float) y);
}

juce::Rectangle<float> ZGUIThumb::getDrawableBounds() const
{
    return thumbShape.getBounds();
}

void ZGUIThumb::ZsetTopLeft(int x, int y)
{
    if (getX() != x || getY() != y)
        setTopLeftPosition(x, y);
}

void ZGUIThumb::mouseDown(const juce::MouseEvent& e)
{
    // A thumb only reports to its owner and never moves itself. The null test covers spare thumbs,
    // whose owner is cleared when they are given back.
    if (owner != nullptr && e.mods.isLeftButtonDown())
        owner->ZperformThumbAction(thumbType, Z_THUMB_START, 0, 0, -1);
}

void ZGUIThumb::mouseDrag(const juce::MouseEvent& e)
{
    if (owner != nullptr && e.mods.isLeftButtonDown())
        owner->ZperformThumbAction(thumbType, Z_THUMB_DRAG, e.getDistanceFromDragStartX(),
                                   e.getDistanceFromDragStartY(), -1);
}

void ZGUIThumb::mouseUp(const juce::MouseEvent& e)
{
    if (owner != nullptr && e.mods.isLeftButtonDown())
        owner->ZperformThumbAction(thumbType, Z_THUMB_END, 0, 0, -1);
}

// A red outline of 2 pixels with a fully transparent fill, so whatever lies beneath stays visible.
ZGUIRectangle::ZGUIRectangle()
{
    setFill(juce::FillType(juce::Colour(0x00000000)));
    setStrokeFill(juce::FillType(juce::Colour(0xFFFF0000)));
    setStrokeThickness(2.0f);
}

// ---- spare thumbs of a canvas host ----

ZGUICanvasHost::ZGUICanvasHost() = default;

// Spare thumbs are destroyed with the host; those on loan belong to the blocks that took them.
ZGUICanvasHost::~ZGUICanvasHost() = default;

std::unique_ptr<ZGUIThumb> ZGUICanvasHost::ZtakeThumb(ZorvanThumbType type, ZGUIComponent* owner,
                                                      juce::Point<int> topLeft)
{
    std::unique_ptr<ZGUIThumb> thumb;
    // Only the four corner types are kept as spares; any other type is always created anew. A
    // reused thumb has its owner and position replaced, while its cursor and colour already suit
    // its type.
    if (type >= 0 && type < 4 && !spareThumbs[type].empty())
    {
        thumb = std::move(spareThumbs[type].back());
        spareThumbs[type].pop_back();
        thumb->owner = owner;
        thumb->ZsetTopLeft(topLeft.x, topLeft.y);
    }
    else
        thumb = std::make_unique<ZGUIThumb>(type, juce::Colour(0xFFFF0000), owner, topLeft);
    thumb->setVisible(true);
    // The canvas does not own the thumb; ownership goes to the caller with the returned pointer.
    // Without a canvas the thumb is returned without a parent.
    if (juce::Component* canvas = ZgetCanvasComponent())
        canvas->addChildComponent(thumb.get());
    return thumb;
}

void ZGUICanvasHost::ZgiveBackThumb(std::unique_ptr<ZGUIThumb> thumb)
{
    if (thumb == nullptr)
        return;
    // Thumbs stay on top of the canvas's children, so each is looked for from the end: clearing
    // a large selection (newest first) does not walk every block and wire for every thumb. It is
    // looked for first in a few places around where the last one lay, so that the always-on-top
    // children above the thumbs are not walked for every thumb either.
    if (juce::Component* canvas = thumb->getParentComponent())
    {
        constexpr int C_near = 16;
        const int n = canvas->getNumChildComponents();
        // Turns the remembered count of children above the last thumb into an index for the
        // present number of children. With n = 100 and 3 above, guess is 96 and the first loop
        // tries 99 down to 81.
        const int guess = n - 1 - childrenAboveLastThumb;
        int found = -1;
        for (int i = juce::jmin(guess + 4, n - 1); i >= 0 && i > guess - C_near && found < 0; --i)
            if (canvas->getChildComponent(i) == thumb.get())
                found = i;
        // Runs only when the nearby search found nothing, so a wrong guess costs time but never
        // misses the thumb.
        for (int i = n; found < 0 && --i >= 0;)
            if (canvas->getChildComponent(i) == thumb.get())
                found = i;
        if (found >= 0)
        {
            // Counted from the top rather than stored as an index, so it still fits after the
            // removal shortens the list.
            childrenAboveLastThumb = n - 1 - found;
            canvas->removeChildComponent(found);
        }
    }
    thumb->owner = nullptr;
    const int type = thumb->thumbType;
    // A thumb of any other type is not kept; it is destroyed when the parameter goes out of scope.
    if (type >= 0 && type < 4)
        spareThumbs[type].push_back(std::move(thumb));
}
