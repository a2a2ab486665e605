#include "gui/foundation/ZGUISizableComponent.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZSizableComponent.h"

namespace
{
void zlogNullModel(const char* operation)
{
    ZLogger::Zlog(ZLOG_ERROR, juce::String(operation) + " : Null data model");
}

bool zisTransparent(juce::Colour colour)
{
    return colour.getARGB() == 0x00000000u || colour.getARGB() == 0x00FFFFFFu;
}
} // namespace

ZGUISizableComponent::ZGUISizableComponent(ZComponent* model) : ZGUIComponent(model)
{
    positionFromModel = model != nullptr;
    sizeFromModel = model != nullptr;
}

ZGUISizableComponent::~ZGUISizableComponent()
{
    zdeleteThumbs();
}

ZSizableComponent* ZGUISizableComponent::zsizableModel() const
{
    return dynamic_cast<ZSizableComponent*>(dataModel);
}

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
    zdeleteThumbs();
    ZGUIComponent::ZobjectInitialize();
}

void ZGUISizableComponent::zsetBoundsFromCopy()
{
    setBounds(compX, compY, compWidth, compHeight);
}

// ---- geometry ----

int ZGUISizableComponent::ZgetComponentX()
{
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
    if (positionFromModel)
    {
        ZSizableComponent* model = zsizableModel();
        if (model == nullptr)
        {
            zlogNullModel("ZGUISizableComponent->ZsetComponentSizeAndPosition");
            return;
        }
        model->x = compX;
        model->y = compY;
        model->width = compWidth;
        model->height = compHeight;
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
        model->x = x;
        model->y = y;
        width = model->width;
        height = model->height;
    }
    setBounds(x, y, juce::jmax(width, minimumWidth), juce::jmax(height, minimumHeight));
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
        model->width = compWidth;
        model->height = compHeight;
        setBounds(model->x, model->y, compWidth, compHeight);
        return;
    }
    zsetBoundsFromCopy();
}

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
    if (sizeFromModel && (model->width != compWidth || model->height != compHeight))
        ZupdateSizePositionToDataModel();
}

void ZGUISizableComponent::ZupdateToDataModel()
{
    if (ZSizableComponent* model = zsizableModel())
    {
        model->x = compX;
        model->y = compY;
        model->width = compWidth;
        model->height = compHeight;
    }
}

void ZGUISizableComponent::ZinstantiateGUIChildObject()
{
    ZGUISizableComponent::ZobtainDataFromModel();
    zsetBoundsFromCopy();
}

void ZGUISizableComponent::ZunInstantiateGUIChildObject()
{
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
    if (guiContainer == nullptr)
        guiContainer = dynamic_cast<ZComponent*>(container);
    return guiContainer;
}

// ---- selection and requests ----

void ZGUISizableComponent::ZsetSelectState(bool selected)
{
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

bool ZGUISizableComponent::ZcheckMultipleSelect(int x1, int y1, int x2, int y2, bool enclosedOnly)
{
    const int X = compX, Y = compY, W = compWidth, H = compHeight;
    bool hit = x1 <= X && X + W <= x2 && y1 <= Y && Y + H <= y2;
    if (!hit && !enclosedOnly)
    {
        const auto between = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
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
    left = juce::jmin(left, compX);
    top = juce::jmin(top, compY);
    right = juce::jmax(right, compX + compWidth);
    bottom = juce::jmax(bottom, compY + compHeight);
    growWidth = juce::jmax(growWidth, maximumWidth - compWidth);
    growHeight = juce::jmax(growHeight, maximumHeight - compHeight);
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
    zsetThumbVisible(false);
    moveResize = true;
}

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
        if (startX != compX || startY != compY || startWidth != compWidth || startHeight != compHeight)
            model->ZpropagateParentModifiedState(true);
    }
    moveResize = false;
    startX = startY = startWidth = startHeight = 0;
    if (selectState)
        zsetThumbVisible(true);
    zupdateThumbPosition();
    repaint();
    ZupdateToDataModel();
}

void ZGUISizableComponent::ZperformThumbAction(ZorvanThumbType type, ZorvanThumbAction action, double dx, double dy,
                                               int)
{
    switch (action)
    {
    case Z_THUMB_START:
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentStartMoveResizeRequestHandler(); });
        return;
    case Z_THUMB_END:
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentEndMoveResizeRequestHandler(); });
        return;
    case Z_THUMB_DRAG:
    {
        const int ix = (int) dx, iy = (int) dy;
        int d[4];
        switch (type)
        {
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
    return type >= 0 && type < 4 ? thumbs[type].get() : nullptr;
}

void ZGUISizableComponent::zdeleteThumbs()
{
    // Bottom-right first; each leaves the canvas as it goes.
    for (int i = 3; i >= 0; --i)
        thumbs[i].reset();
}

void ZGUISizableComponent::zsetThumbVisible(bool show)
{
    auto* host = dynamic_cast<ZGUICanvasHost*>(ZgetGUIContainerComponent());
    if (host == nullptr)
        return;
    juce::Component* canvas = host->ZgetCanvasComponent();
    if (show)
    {
        for (int i = 0; i < 4; ++i)
            thumbs[i] = std::make_unique<ZGUIThumb>(i, juce::Colour(0xFFFF0000), this);
        zupdateThumbPosition();
        for (auto& thumb : thumbs)
        {
            thumb->setVisible(true);
            if (canvas != nullptr)
                canvas->addChildComponent(thumb.get());
        }
        return;
    }
    for (auto& thumb : thumbs)
        if (thumb != nullptr && canvas != nullptr)
            canvas->removeChildComponent(thumb.get());
    zdeleteThumbs();
}

void ZGUISizableComponent::zupdateThumbPosition()
{
    const int right = compX + compWidth - 8;
    const int bottom = compY + compHeight - 8;
    const juce::Point<int> corners[4] = {{compX, compY}, {right, compY}, {compX, bottom}, {right, bottom}};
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
        ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentSingleSelectRequestHandler(this); });
        juce::PopupMenu menu;
        if (ZpreparePopup(&menu))
        {
            juce::Component::SafePointer<ZGUISizableComponent> self(this);
            menu.showMenuAsync(juce::PopupMenu::Options(),
                               [self](int itemID) { ZpopupMenuCallback(itemID, self.getComponent()); });
        }
        return;
    }
    if (!e.mods.isLeftButtonDown())
        return;
    if (e.mods.isCommandDown() || e.mods.isCtrlDown())
        ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentToggleSelectRequestHandler(this); });
    else
        ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentSingleSelectRequestHandler(this); });
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentStartMoveResizeRequestHandler(); });
}

void ZGUISizableComponent::mouseDrag(const juce::MouseEvent& e)
{
    zsendDragRequest(e);
}

void ZGUISizableComponent::zsendDragRequest(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    const int dx = juce::roundToInt(e.position.x - e.mouseDownPosition.x);
    const int dy = juce::roundToInt(e.position.y - e.mouseDownPosition.y);
    ZcallListeners([&](ZGUIComponentListener& l) { l.ZguiComponentDragRequestHandler(dx, dy, 0, 0); });
}

void ZGUISizableComponent::mouseUp(const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
        ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentEndMoveResizeRequestHandler(); });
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
        compWidth = juce::jmax((int) model->width, minimumWidth);
        compHeight = juce::jmax((int) model->height, minimumHeight);
    }
    const int width = compWidth, height = compHeight;
    const juce::Rectangle<int> clip = g.getClipBounds();
    const int cx = clip.getX(), cy = clip.getY(), cw = clip.getWidth(), ch = clip.getHeight();
    const bool corner = (cx < 5 && cy < 5) || (cx < 5 && cy + ch > height - 5) || (cx + cw > width - 5 && cy < 5) ||
                        (cx + cw > width - 5 && cy + ch > height - 5);
    if (!zisTransparent(baseColour))
    {
        if (gradient)
        {
            const juce::Point<float> centre((float) (width / 2), (float) (height / 2));
            g.setGradientFill(juce::ColourGradient(baseColour, centre, gradientSideColour,
                                                   juce::Point<float>(0.0f, (float) height), true));
        }
        else
            g.setColour(baseColour);
        if (corner)
            g.fillRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, 5.0f);
        else
            g.fillRect(clip);
    }
    if (corner && (selectState || presetHighlightState))
    {
        g.setColour(juce::Colour(selectState ? 0xFFFFA500 : 0xFFFF0000));
        g.drawRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, 5.0f, 5.0f);
        return;
    }
    const bool edge = corner || cx <= 0 || cy <= 0 || cx + cw >= width || cy + ch >= height;
    if (!zisTransparent(borderColour) && edge)
    {
        g.setColour(borderColour);
        g.drawRoundedRectangle(1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f, 3.0f, 1.0f);
    }
}

// ---- thumb and rectangle ----

ZGUIThumb::ZGUIThumb(ZorvanThumbType type, juce::Colour fill, ZGUIComponent* thumbOwner)
    : thumbType(type), owner(thumbOwner), colour(fill)
{
    setFill(juce::FillType(fill.withAlpha(1.0f)));
    setAlwaysOnTop(true);
    setInterceptsMouseClicks(true, true);
    setRectangle(juce::Parallelogram<float>(juce::Rectangle<float>(0.0f, 0.0f, 8.0f, 8.0f)));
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

void ZGUIThumb::ZsetTopLeft(int x, int y)
{
    const juce::Rectangle<float> wanted((float) x, (float) y, (float) width, (float) height);
    if (getRectangle() == juce::Parallelogram<float>(wanted))
        return;
    setRectangle(juce::Parallelogram<float>(wanted));
}

void ZGUIThumb::mouseDown(const juce::MouseEvent& e)
{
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

ZGUIRectangle::ZGUIRectangle()
{
    setFill(juce::FillType(juce::Colour(0x00000000)));
    setStrokeFill(juce::FillType(juce::Colour(0xFFFF0000)));
    setStrokeThickness(2.0f);
}
