#pragma once
// The on-screen base of every rectangular block: geometry kept in step with a sizable model,
// minimum sizes, the default block drawing, mouse gestures turned into host requests, four
// corner resize thumbs while selected, and the popup menu on a right click.
#include "gui/foundation/ZGUIComponent.h"

#include <memory>

class ZSizableComponent;
class ZGUIThumb;

// Thumb types this class creates or gives a cursor.
enum : int32_t
{
    Z_THUMB_TOP_LEFT = 0,
    Z_THUMB_TOP_RIGHT = 1,
    Z_THUMB_BOTTOM_LEFT = 2,
    Z_THUMB_BOTTOM_RIGHT = 3,
    Z_THUMB_LEFT_RIGHT = 4,
    Z_THUMB_UP_DOWN = 5,
    Z_THUMB_WIRE_SEGMENT = 6,
    Z_THUMB_POINTING_HAND = 17
};

// The gesture a control select thumb forwards to its block.
enum ZorvanControlSelectThumbAction : int32_t
{
    Z_CONTROL_THUMB_MOUSE_UP = 0,
    Z_CONTROL_THUMB_MOUSE_DOWN = 1,
    Z_CONTROL_THUMB_DOUBLE_CLICK = 2,
    Z_CONTROL_THUMB_DRAG = 3
};

class ZGUISizableComponent : public ZGUIComponent, public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit ZGUISizableComponent(ZComponent* model);
    ~ZGUISizableComponent() override;

    void ZobjectInitialize() override;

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
    void ZsetSelectState(bool selected) override;
    void ZsetPresetHighlightState(bool highlighted) override;
    void Zset3rdPartyControlHighlightState(bool highlighted) override;
    void ZcalculateBoundingBox(int& left, int& top, int& right, int& bottom, int& growWidth, int& growHeight,
                               int& shrinkWidth, int& shrinkHeight) override;
    bool ZcheckMultipleSelect(int x1, int y1, int x2, int y2, bool enclosedOnly) override;
    void ZstartMoveResize() override;
    void ZendMoveResize() override;
    void ZdragMoveResize(int dx, int dy, int dw, int dh, bool apply) override;
    void ZperformThumbAction(ZorvanThumbType type, ZorvanThumbAction action, double dx, double dy, int index) override;
    void ZupdateToDataModel() override;
    void ZobtainDataFromModel() override;

    virtual void ZperformControlThumbAction(ZorvanControlSelectThumbAction action, const juce::MouseEvent& e);
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

    void ZsetComponentPosition(int x, int y);
    void ZsetComponentSize(int width, int height);
    int ZgetComponentX();
    int ZgetComponentY();
    int ZgetComponentWidth();
    int ZgetComponentHeight();
    void ZobtainSizePositionFromDataModel();
    void ZupdateSizePositionToDataModel();
    void ZsetComponentSizeAndPosition(int x, int y, int width, int height);

    // The popup menu's completion: the chosen item (0 when dismissed) for the component, or
    // nothing when the component is gone.
    static void ZpopupMenuCallback(int itemID, ZGUISizableComponent* component);

    // A colour name as a colour: transparent names and "" give transparent black, a
    // framework colour name (any case) its colour, anything else the fallback.
    static juce::Colour ZcolourFromName(const juce::String& name, juce::Colour fallback);
    // Whether text of this height comes out at least 2 pixels high where g draws: smaller
    // text (a large canvas fitted on screen) cannot be read and is left out.
    static bool ZisTextReadable(juce::Graphics& g, float height)
    {
        return height * g.getInternalContext().getPhysicalPixelScaleFactor() >= 2.0f;
    }

    bool ZisMoveResizing() const { return moveResize; }
    ZGUIThumb* ZgetThumb(int type) const;

    int minimumWidth = 10;
    int maximumWidth = 2000;
    int minimumHeight = 10;
    int maximumHeight = 2000;
    int baseMinimumWidth = 10;
    int baseMinimumHeight = 10;
    int extraHeight = 0;

protected:
    // The data model as a sizable component, or null.
    ZSizableComponent* zsizableModel() const;
    void zsetBoundsFromCopy();
    void ztakeColoursFromModel();
    // A left-button drag as a drag request: the offset from the press, rounded.
    void zsendDragRequest(const juce::MouseEvent& e);

    bool positionFromModel = false;
    bool sizeFromModel = false;
    int compX = 0;
    int compY = 0;
    int compWidth = 10;
    int compHeight = 10;
    bool gradient = false;
    juce::Colour baseColour{0x00000000};
    juce::Colour borderColour{0x00000000};
    juce::Colour gradientSideColour{0x00000000};
    juce::Colour bodyColour{0x00000000};
    juce::Colour textColour{0x00000000};
    int paintCursor = 0;
    bool moveResize = false;
    int startX = 0;
    int startY = 0;
    int startWidth = 0;
    int startHeight = 0;

private:
    // The border's outline, built once per size: a 1-pixel rounded frame stroked as the
    // framework strokes it, filled again on later paints.
    void zdrawBorder(juce::Graphics& g, int width, int height);
    juce::Path borderStroke;
    juce::Point<int> borderStrokeSize{-1, -1};

    void zupdateThumbPosition();
    // Top-left corners of the four thumbs, in thumb-type order.
    void zthumbCorners(juce::Point<int> (&corners)[4]) const;
    void zsetThumbVisible(bool show);
    void zdeleteThumbs();
    // The host that shows this block's thumbs, or none (remembered for the container it was
    // found for).
    ZGUICanvasHost* zcanvasHost();

    std::unique_ptr<ZGUIThumb> thumbs[4];
    ZGUICanvasHost* canvasHost = nullptr;
    ZComponent* canvasHostOf = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZGUISizableComponent)
};

// The 8 by 8 resize handle of a block (or the move handle of a wire segment).
class ZGUIThumb : public juce::DrawableRectangle
{
public:
    ZGUIThumb(ZorvanThumbType type, juce::Colour colour, ZGUIComponent* owner, juce::Point<int> topLeft = {});

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // A large selection creates thousands of thumbs at once: they are carved from large blocks
    // (backed by huge pages where the system allows), so creating them takes few page faults.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    void paint(juce::Graphics& g) override;
    bool hitTest(int x, int y) override;
    juce::Rectangle<float> getDrawableBounds() const override;

    // Places the thumb with its top-left corner at (x, y).
    void ZsetTopLeft(int x, int y);
    // Thumbs sit on a canvas, never inside a drawable group, so joining one moves nothing: the
    // framework's recomputation (a class look-up of the parent) is skipped.
    void parentHierarchyChanged() override {}

    ZorvanThumbType thumbType;
    ZGUIComponent* owner; // not owned
    juce::Colour colour;
    static constexpr int width = 8;
    static constexpr int height = 8;

private:
    JUCE_DECLARE_NON_COPYABLE(ZGUIThumb)
};

// The outline an editor draws in place of a block while it is moved.
class ZGUIRectangle : public juce::DrawableRectangle
{
public:
    ZGUIRectangle();
};
