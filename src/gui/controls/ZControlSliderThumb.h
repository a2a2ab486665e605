#pragma once
// The operable handle inside a dial, slider or fader widget: a knob, a cap, a level mark, an
// arrow or a step button. It draws its look, reports start, drag (coalesced to one per 40 ms
// after the first) and end to its owner, and offers finer drags after a double or triple click.
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/controls/ZSliderThumbTypes.h"
#include "gui/controls/ZThumbDrag.h"

class ZControlSliderThumb : public ZMouseFilterEventListener, public juce::DrawableRectangle
{
public:
    ZControlSliderThumb(ZorvanThumbType type, ZGUIComponent* owner, bool nonControllable);
    ~ZControlSliderThumb() override;

    void ZmouseFilterEventHandler(ZorvanMouseEventType type, int x, int y, int c, int d) override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;

    void ZsetSize(int width, int height);
    void ZsetNonControllable(bool nonControllable);
    // Places the thumb inside its owner (the rectangle and the bounds).
    void ZsetThumbBounds(int x, int y, int width, int height);

    static bool ZisSliderThumbType(ZorvanThumbType type);
    // Where the knob indicator (types 9 and 20) stands for a value fraction: its 8 x 8 square.
    juce::Rectangle<int> ZgetIndicatorArea(float fraction) const;
    // The 2-pixel line of the level mark (type 10) for a value fraction.
    juce::Rectangle<int> ZgetLevelMarkArea(float fraction) const;

    ZorvanThumbType thumbType;
    ZGUIComponent* owner; // not owned
    bool nonControllable;
    int width = 0;
    int height = 0;
    float valueFraction = 0.0f;
    bool pressed = false;
    bool selected = false;
    std::unique_ptr<juce::Path> upArrow;
    std::unique_ptr<juce::Path> downArrow;
    int sensitivityDivisor = 1;
    juce::Colour fillColour{0xff555555};
    juce::Colour outlineColour{0xffffffff};

private:
    void zsetTypeCursor();
    // The look of a knob (without its indicator) or of a slider cap, W x H at least: drawn once
    // into an image per size and colours, and from that image on later paints.
    void zpaintLook(juce::Graphics& g, int W, int H);

    ZThumbDrag drag{*this};
    juce::Image look;
    juce::Point<int> lookSize;
    juce::Colour lookFill;
    juce::Colour lookOutline;

    JUCE_DECLARE_NON_COPYABLE(ZControlSliderThumb)
};
