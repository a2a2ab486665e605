/*
 * Provides the covers that lie over a control widget and a combo box that fits its text to its
 * size. A cover translates mouse events into its owner's coordinates and passes them on as thumb
 * actions; the editing cover also takes drops and shows by its colour that one is accepted. The
 * combo box sends a Ctrl or Command press to its widget by the same thumb action, so selection
 * works through it too.
 */
#include "gui/controls/ZControlSelectThumb.h"

#include "gui/foundation/ZGUIConstant.h"

#include "gui/foundation/ZDragAndDropData.h"
#include "gui/controls/ZGUIControlComponent.h"

namespace
{
} // namespace

ZControlSelectThumb::ZControlSelectThumb(ZorvanControlThumbType type, ZGUISizableComponent* thumbOwner)
    : thumbType(type), owner(thumbOwner)
{
    // Drawables ignore the mouse by default, so a cover has to ask for it.
    setInterceptsMouseClicks(true, true);
    setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
}

ZControlSelectThumb::~ZControlSelectThumb() = default;

void ZControlSelectThumb::ZsetSize(int w, int h)
{
    width = w;
    height = h;
    setRectangle(juce::Parallelogram<float>(juce::Rectangle<float>(0.0f, 0.0f, (float) w, (float) h)));
    // Comes last because setRectangle also adjusts the component's bounds; this fixes them at
    // exactly w by h.
    setBounds(0, 0, w, h);
}

void ZControlSelectThumb::zforward(ZorvanControlSelectThumbAction action, const juce::MouseEvent& e)
{
    // An offline cover still receives the mouse, as hitTest accepts every point, but passes
    // nothing on.
    if (thumbType == Z_CONTROL_THUMB_OFFLINE || owner == nullptr)
        return;
    owner->ZperformControlThumbAction(action, e.getEventRelativeTo(owner));
}

void ZControlSelectThumb::mouseDown(const juce::MouseEvent& e)
{
    zforward(Z_CONTROL_THUMB_MOUSE_DOWN, e);
}

void ZControlSelectThumb::mouseDrag(const juce::MouseEvent& e)
{
    zforward(Z_CONTROL_THUMB_DRAG, e);
}

void ZControlSelectThumb::mouseUp(const juce::MouseEvent& e)
{
    zforward(Z_CONTROL_THUMB_MOUSE_UP, e);
}

void ZControlSelectThumb::mouseDoubleClick(const juce::MouseEvent& e)
{
    zforward(Z_CONTROL_THUMB_DOUBLE_CLICK, e);
}

bool ZControlSelectThumb::hitTest(int, int)
{
    return true;
}

juce::Colour ZControlSelectThumb::ZgetPaintColour() const
{
    switch (thumbType)
    {
    case Z_CONTROL_THUMB_EDITING:
        return dropHover ? ZGUIConstant::C_controlAllowDropColour : ZGUIConstant::C_controlEditingColour;
    case Z_CONTROL_THUMB_SELECTED:
        return ZGUIConstant::C_controlSelectedColour;
    default:
        return ZGUIConstant::C_controlOffLineColour;
    }
}

void ZControlSelectThumb::paint(juce::Graphics& g)
{
    g.setColour(ZgetPaintColour());
    g.fillRect(0, 0, width, height);
}

void ZControlSelectThumb::zsetHover(bool hover)
{
    if (dropHover == hover)
        return;
    dropHover = hover;
    repaint();
}

// The query has a side effect: accepting a source turns the hover colour on, and it stays until
// itemDragExit or itemDropped clears it.
bool ZControlSelectThumb::isInterestedInDragSource(const SourceDetails& details)
{
    if (thumbType != Z_CONTROL_THUMB_EDITING)
        return false;
    auto* widget = dynamic_cast<ZGUIControlComponent*>(owner);
    auto* data = ZDragAndDropData::ZfromDescription(details.description);
    if (widget == nullptr || data == nullptr || !widget->zcheckDropOkay(data))
        return false;
    zsetHover(true);
    return true;
}

void ZControlSelectThumb::itemDragExit(const SourceDetails&)
{
    zsetHover(false);
}

void ZControlSelectThumb::itemDropped(const SourceDetails& details)
{
    if (thumbType != Z_CONTROL_THUMB_EDITING)
        return;
    auto* widget = dynamic_cast<ZGUIControlComponent*>(owner);
    auto* data = ZDragAndDropData::ZfromDescription(details.description);
    // The drop may delete this cover along with its widget, so the hover state is touched
    // afterwards only if the pointer is still set.
    juce::Component::SafePointer<juce::Component> alive(this);
    if (widget != nullptr && data != nullptr && widget->zcheckDropOkay(data) && widget->zperformDrop(data) &&
        data->kind == Z_DRAG_GUI_COMPONENTS && data->payload != nullptr)
    {
        // Works on a copy, so changes to the payload array during deselection cannot disturb the
        // loop.
        const auto dragged = *static_cast<juce::Array<ZBaseObject*>*>(data->payload);
        for (auto* object : dragged)
            if (auto* other = dynamic_cast<ZGUIControlComponent*>(object))
                other->ZtriggerContainerDeSelect();
    }
    if (alive != nullptr)
        zsetHover(false);
}

void ZControlComboBox::mouseDown(const juce::MouseEvent& e)
{
    // Without a sizable owning widget, the press falls through to the normal combo box handling.
    if (e.mods.isCommandDown() || e.mods.isCtrlDown())
        if (auto* sizable = dynamic_cast<ZGUISizableComponent*>(owningWidget))
        {
            sizable->ZperformControlThumbAction(Z_CONTROL_THUMB_MOUSE_DOWN, e.getEventRelativeTo(sizable));
            return;
        }
    juce::ComboBox::mouseDown(e);
}

// The base class keeps its label private, so it is looked up among the children.
juce::Label* ZControlComboBox::ztextLabel() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            return label;
    return nullptr;
}

void ZControlComboBox::resized()
{
    // The base class lays out the label first; the bounds and font set below then replace its
    // choice.
    juce::ComboBox::resized();
    auto* label = ztextLabel();
    if (label == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;
    // At 100 x 30 the arrow gets 25 and the label 74. At 20 x 60 the minimum of 8 applies and the
    // label gets 11.
    const int arrow = juce::jlimit(0, getHeight(), juce::jmax(8, getWidth() / 4));
    label->setBounds(1, 1, juce::jmax(0, getWidth() - arrow - 1), juce::jmax(0, getHeight() - 2));
    // The font never exceeds the label's height: a box 12 high cuts the default 15 to 10. The
    // inner jmax keeps the upper limit from falling below 1.
    label->setFont(juce::Font(juce::jlimit(1.0f, (float) juce::jmax(1, getHeight() - 2), fontHeight)));
    label->setMinimumHorizontalScale(0.5f);
}

void ZControlComboBox::ZsetFontHeight(float height)
{
    fontHeight = juce::jlimit(0.1f, 10000.0f, height);
    // The layout is redone at once, since the label's font is set only there.
    resized();
}

juce::Rectangle<int> ZControlComboBox::ZgetTextBounds() const
{
    auto* label = ztextLabel();
    return label != nullptr ? label->getBounds() : juce::Rectangle<int>();
}
