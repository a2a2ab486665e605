/*
 * Draws two lamps: a signal LED that shines or dims with its model's state, and a touch panel LED
 * that fills its whole face with a colour chosen by the model. Both look up their typed model on
 * demand and fall back to neutral results when there is none. The signal LED keeps the last lit
 * state, so a value change that doesn't flip it costs no repaint. The touch panel LED takes a
 * dropped button only while its parameter list is empty, and its popup can empty that list again.
 */
#include "gui/controls/ZGUIControlLedComponent.h"

#include "definitions/ZParameterDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/controls/ZControlDetailConfig.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/controls/ZControlButtonComponent.h"
#include "texts/ZLabelText.h"

// ---- signal LED ----

ZGUIControlLedComponent::ZGUIControlLedComponent(ZComponent* model) : ZGUIControlComponent(model) {}

ZGUIControlLedComponent::~ZGUIControlLedComponent() = default;

ZControlLedComponent* ZGUIControlLedComponent::ZgetLedModel() const
{
    // Null when the model is of another type, so callers test the result before use.
    return dynamic_cast<ZControlLedComponent*>(ZgetDataModel());
}

void ZGUIControlLedComponent::zreadColours()
{
    auto* model = ZgetLedModel();
    const juce::String name = model != nullptr ? model->ledColor : juce::String();
    onColour = name.isEmpty() ? juce::Colours::red : ZcolourFromName(name, juce::Colours::red);
    // The dark lamp is the same hue at alpha 0x4c, 76 of 255 or about 30 per cent, so it has to be
    // derived again whenever onColour changes.
    offColour = onColour.withAlpha((juce::uint8) 0x4c);
}

bool ZGUIControlLedComponent::zcomputeLit() const
{
    auto* model = ZgetLedModel();
    return model != nullptr && model->ZisLit();
}

void ZGUIControlLedComponent::ZobjectInitialize()
{
    zreadColours();
    ZGUIControlComponent::ZobjectInitialize();
    // The lamp starts dark; ZobtainDataFromModel and the value handler later set it from the
    // model.
    lit = false;
}

void ZGUIControlLedComponent::ZobtainDataFromModel()
{
    ZGUIControlComponent::ZobtainDataFromModel();
    zreadColours();
    lit = zcomputeLit();
}

bool ZGUIControlLedComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    return ZloadViewSheet<ZGUIControlComponent>(*this, list, editing, dragAndDrop, zdetailConfigSheet());
}

bool ZGUIControlLedComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& v)
{
    return ZupdateViewSheet<ZGUIControlComponent>(*this, id, v, zdetailConfigSheet());
}

juce::Rectangle<int> ZGUIControlLedComponent::ZgetLampArea() const
{
    const int w = getWidth(), h = getHeight();
    // The lamp is 15 wide from x = 5 and shrinks to stay inside a narrow widget: a width of 12
    // gives 7, ending at 12.
    return {5, 5, w < 20 ? w - 5 : 15, h - 10};
}

void ZGUIControlLedComponent::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    baseColour = bodyColour;
    ZGUIControlComponent::paint(g);
    auto* model = ZgetLedModel();
    if (model == nullptr)
        return;
    const int w = getWidth(), h = getHeight();
    g.setColour(lit ? onColour : offColour);
    g.fillRoundedRectangle(5.0f, 5.0f, 15.0f, (float) (h - 10), 5.0f);
    // The lamp ends at x = 20, so a repaint of the lamp area alone stops here and skips the text
    // work.
    if (clip.getRight() < 21)
        return;
    const float size = (float) model->fontSize;
    if (size <= 0.0f || !ZisTextReadable(g, size))
        return;
    juce::String text = attachment.ZgetTextOfDevice(model->ledThreshold);
    if (auto* definition = model->ZgetDefinitionCache())
        text += definition->unit;
    g.setColour(textColour);
    g.setFont(juce::Font(size));
    g.drawText(text, juce::Rectangle<int>(25, 5, w - 25, h - 10), juce::Justification::centredLeft, true);
}

void ZGUIControlLedComponent::ZcontrolComponentValueChangedHandler(ZBaseObject*)
{
    const bool now = zcomputeLit();
    if (now == lit)
        return;
    // Stored before the size check, so a widget too small for a lamp area still paints the right
    // state once it grows.
    lit = now;
    if (getWidth() > 5 && getHeight() > 10)
        repaint(ZgetLampArea());
}

// ---- touch panel LED ----

ZGUIControlTouchPanelLEDComponent::ZGUIControlTouchPanelLEDComponent(ZComponent* model) : ZGUIControlComponent(model)
{
}

ZGUIControlTouchPanelLEDComponent::~ZGUIControlTouchPanelLEDComponent() = default;

ZControlTouchPanelLEDComponent* ZGUIControlTouchPanelLEDComponent::ZgetTouchLedModel() const
{
    return dynamic_cast<ZControlTouchPanelLEDComponent*>(ZgetDataModel());
}

juce::Colour ZGUIControlTouchPanelLEDComponent::ZgetFillColour() const
{
    auto* model = ZgetTouchLedModel();
    // Light grey marks an LED with nothing bound; a bound one without a colour name gets the
    // default body colour.
    if (model == nullptr || model->parameterList.isEmpty())
        return juce::Colour(0xffd3d3d3);
    const juce::String name = model->ZgetColourName();
    const juce::Colour fallback = ZGUIConstant::C_componentDefaultBodyColour;
    return name.isEmpty() ? fallback : ZcolourFromName(name, fallback);
}

juce::Colour ZGUIControlTouchPanelLEDComponent::ZgetOutlineColour() const
{
    auto* model = ZgetTouchLedModel();
    return model != nullptr && !model->parameterList.isEmpty() ? juce::Colours::black : juce::Colour(0xff808080);
}

void ZGUIControlTouchPanelLEDComponent::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    ZGUIControlComponent::paint(g);
    auto* model = ZgetTouchLedModel();
    if (model == nullptr)
        return;
    const int w = getWidth(), h = getHeight();
    const juce::Colour outline = ZgetOutlineColour();
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    g.setColour(ZgetFillColour());
    // Painted after the base class, so the fill covers what that drew within the clip; the outline
    // and label must follow it.
    g.fillRect(clip);
    g.setColour(outline);
    g.drawRoundedRectangle(1.0f, 1.0f, (float) (w - 2), (float) (h - 2), 2.0f, 4.0f);
    g.drawFittedText(model->ledLabel, 0, 0, w, h, juce::Justification::centred, 3);
}

bool ZGUIControlTouchPanelLEDComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    auto* model = ZgetTouchLedModel();
    // The clear item is offered outside control mode only, and is greyed out while nothing is
    // bound.
    if (menu != nullptr && model != nullptr && operatingMode != Z_GUI_CONTROL_MODE)
    {
        menu->addSeparator();
        menu->addItem(C_clearControlItem, ZLabelText::ZgetLabelText(283), !model->parameterList.isEmpty());
        menu->addSeparator();
    }
    return ZGUIControlComponent::ZpreparePopup(menu);
}

void ZGUIControlTouchPanelLEDComponent::ZperformPopupAction(int itemID)
{
    auto* model = ZgetTouchLedModel();
    if (itemID != C_clearControlItem || model == nullptr)
    {
        ZGUIControlComponent::ZperformPopupAction(itemID);
        return;
    }
    model->ZclearAllDSPControlParameters();
    model->ZclearDynamicDisplayNames();
    // Comes after both clears, so the label is worked out from the emptied state.
    model->ZupdataLEDLabelName();
    repaint();
}

// Returns the dragged button if this LED can take it, else null. The hover check and the drop both
// ask here, so they accept the same things: one single toggle or momentary button, onto an LED
// with no parameters.
ZControlBaseComponent* ZGUIControlTouchPanelLEDComponent::zdroppableButton(ZDragAndDropData* data) const
{
    auto* model = ZgetTouchLedModel();
    if (model == nullptr || !model->parameterList.isEmpty() || data == nullptr || data->kind != Z_DRAG_GUI_COMPONENTS ||
        data->payload == nullptr)
        return nullptr;
    // The cast relies on the kind test above, as the payload carries no type of its own.
    const auto& dragged = *static_cast<juce::Array<ZBaseObject*>*>(data->payload);
    if (dragged.size() != 1)
        return nullptr;
    auto* widget = dynamic_cast<ZGUIControlComponent*>(dragged.getFirst());
    auto* button = widget != nullptr ? dynamic_cast<ZControlButtonComponent*>(widget->ZgetControlModel()) : nullptr;
    if (button == nullptr)
        return nullptr;
    const int type = button->buttonType;
    const bool bindable = ZControlButtonComponent::ZisToggleType(type) || ZControlButtonComponent::ZisMomentaryType(type);
    return bindable ? button : nullptr;
}

bool ZGUIControlTouchPanelLEDComponent::zcheckDropOkay(ZDragAndDropData* data)
{
    return zdroppableButton(data) != nullptr;
}

bool ZGUIControlTouchPanelLEDComponent::zperformDrop(ZDragAndDropData* data)
{
    auto* button = zdroppableButton(data);
    auto* model = ZgetTouchLedModel();
    if (button == nullptr || model == nullptr)
        return false;
    if (button->ZgetBinding().ZcarriesOwnScale())
    {
        auto* mine = model->ZgetDefinitionCache();
        auto* theirs = button->ZgetDefinitionCache();
        int maxValue = button->ZgetDSPMaxValue(), minValue = button->ZgetDSPMinValue(), stepValue = button->stepValue;
        if (mine != nullptr)
        {
            // Keeps the overlap of both ranges: a button of 0 to 100 on a definition of 10 to 80
            // gives 10 to 80. Without a definition here, the button's range stands.
            maxValue = juce::jmin(maxValue, mine->maxValue);
            minValue = juce::jmax(minValue, mine->minValue);
        }
        // The coarsest step wins, and an unset step takes the first definition's: a button step of
        // 1 with definition steps of 2 and 5 ends at 5. With no definitions the step stays as it
        // was.
        for (auto* definition : {theirs, mine})
            if (definition != nullptr &&
                (stepValue == ZControlBaseComponent::C_notSetStep || stepValue < definition->stepValue))
                stepValue = definition->stepValue;
        model->maxValue = maxValue;
        model->minValue = minValue;
        model->stepValue = stepValue;
    }
    model->targetValue = -1;
    // The label is renewed only once the base class has accepted the drop.
    if (!ZGUIControlComponent::zperformDrop(data))
        return false;
    model->ZupdataLEDLabelName();
    repaint();
    return true;
}
