/*
 * Draws panel keys, knobs and preset buttons, and binds panel keys to what is dropped on them. One
 * class serves the mini and CAN families: the family picks the model class, and together with the
 * key flag it goes to ZPanelKeyDrops, which judges the dragged widgets. The mini key extends both
 * drop steps to project presets and sets its model's action mode before the base class binds a
 * widget. The fill colour follows from whether parameterList is empty, so clearing or dropping
 * ends in a repaint. A preset button instead compares the control's value with its own number and
 * writes that number on mouse release.
 */
#include "gui/controls/ZGUIControlPanelKeyComponents.h"

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlPanelKeyComponents.h"
#include "model/controls/ZControlPresetComponents.h"
#include "model/project/ZProjectPreset.h"

#include "definitions/ZParameterDefinition.h"

// ---- mini and CAN keys and knobs ----

ZGUIControlPanelKeyComponent::ZGUIControlPanelKeyComponent(ZComponent* model, ZPanelKeyDrops::ZPanelFamily f,
                                                           bool isKey)
    : ZGUIControlComponent(model), family(f), key(isKey)
{
}

// Gives null when the model belongs to the other family; the callers then offer nothing to clear
// and paint only the base's face.
ZControlBaseComponent* ZGUIControlPanelKeyComponent::ZgetFamilyModel() const
{
    if (family == ZPanelKeyDrops::ZPanelFamily::mini)
        return dynamic_cast<ZControlMiniControlComponent*>(ZgetDataModel());
    return dynamic_cast<ZControlCANControlComponent*>(ZgetDataModel());
}

bool ZGUIControlPanelKeyComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    auto* model = ZgetFamilyModel();
    // Added before the base fills the menu, so this item stands ahead of the base's own.
    ZPanelKeyDrops::ZaddClearControlItem(menu, operatingMode, model != nullptr && !model->parameterList.isEmpty());
    ZGUIControlComponent::ZpreparePopup(menu);
    return true;
}

void ZGUIControlPanelKeyComponent::ZperformPopupAction(int itemID)
{
    if (itemID != ZPanelKeyDrops::C_itemClearControl)
    {
        ZGUIControlComponent::ZperformPopupAction(itemID);
        return;
    }
    if (auto* model = ZgetFamilyModel())
    {
        model->ZclearAllDSPControlParameters();
        repaint();
    }
}

void ZGUIControlPanelKeyComponent::paint(juce::Graphics& g)
{
    ZGUIControlComponent::paint(g);
    auto* model = ZgetFamilyModel();
    if (model == nullptr)
        return;
    g.setColour(model->parameterList.isEmpty() ? ZGUIConstant::C_controlMiniNoDataColour
                                               : ZGUIConstant::C_controlMiniHasDataColour);
    // Covers whatever the base drew inside the repaint region, so the label has to be drawn after
    // it.
    g.fillRect(g.getClipBounds());
    if (auto* mini = dynamic_cast<ZControlMiniControlComponent*>(model))
    {
        g.setColour(juce::Colours::lightgrey);
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
        g.drawText(mini->miniLabel, getLocalBounds(), juce::Justification::centred, true);
    }
}

bool ZGUIControlPanelKeyComponent::zcheckDropOkay(ZDragAndDropData* data)
{
    auto* control = ZgetControlModel();
    if (control == nullptr || data == nullptr)
        return false;
    return ZPanelKeyDrops::ZcheckDraggedWidgets(*control, data,
                                                [this, control](ZBaseObject* object)
                                                { return ZPanelKeyDrops::ZpanelCandidate(object, family, key, *control); });
}

bool ZGUIControlMiniButtonComponent::zcheckDropOkay(ZDragAndDropData* data)
{
    auto* control = ZgetControlModel();
    // A preset is taken only by a key with nothing bound; dragged widgets go through the family's
    // candidate test instead.
    if (control != nullptr && data != nullptr && data->kind == Z_DRAG_PROJECT_PRESET)
        return ZPanelKeyDrops::ZdraggedPreset(data) != nullptr && control->parameterList.isEmpty();
    return ZGUIControlPanelKeyComponent::zcheckDropOkay(data);
}

bool ZGUIControlMiniButtonComponent::zperformDrop(ZDragAndDropData* data)
{
    auto* control = ZgetControlModel();
    if (control == nullptr || data == nullptr)
        return false;
    auto* model = dynamic_cast<ZControlMiniButtonComponent*>(control);
    if (data->kind == Z_DRAG_PROJECT_PRESET)
    {
        auto* preset = ZPanelKeyDrops::ZdraggedPreset(data);
        // Binding comes before the mode change, so a refused preset leaves asAction as it was.
        if (preset == nullptr || !ZPanelKeyDrops::ZbindPresetRecall(*control, *preset))
            return false;
        if (model != nullptr)
            model->asAction = true;
        repaint();
        return true;
    }
    // The payload is untyped and kind tells what it points to, so the cast may happen only after
    // the kind test. No payload or an empty array ends in a null source, and the mode is then left
    // alone.
    const auto* dragged = data->kind == Z_DRAG_GUI_COMPONENTS && data->payload != nullptr
                              ? static_cast<juce::Array<ZBaseObject*>*>(data->payload)
                              : nullptr;
    auto* source = dragged != nullptr && !dragged->isEmpty() ? ZPanelKeyDrops::ZdraggedModel(dragged->getFirst())
                                                             : nullptr;
    // Only the first binding chooses the mode; a key that already holds parameters keeps its own.
    // The test has to run before the base's zperformDrop, which may fill the list.
    if (model != nullptr && model->parameterList.isEmpty() && source != nullptr)
    {
        auto* button = dynamic_cast<ZControlButtonComponent*>(source);
        // A toggle-style button makes the key work without an action, and targetValue is set to
        // -1. Any other source, including a button of another style, makes it an action with a
        // target value.
        if (button != nullptr && ZPanelKeyDrops::ZisToggleStyleButtonType(button->buttonType))
        {
            model->asAction = false;
            model->targetValue = -1;
        }
        else
        {
            model->asAction = true;
            int start = source->minValue;
            // The higher of the two minimums wins: 0 on the widget and 5 in the definition give 5,
            // while 0 and -10 give 0.
            if (auto* definition = source->ZgetDefinitionCache())
                start = juce::jmax(start, definition->minValue);
            model->targetValue = start;
        }
    }
    const bool bound = ZGUIControlComponent::zperformDrop(data);
    repaint();
    return bound;
}

// ---- preset buttons ----

void ZGUIControlPresetButtonComponent::ZobjectInitialize()
{
    ZGUIControlComponent::ZobjectInitialize();
    pressed = false;
}

void ZGUIControlPresetButtonComponent::paint(juce::Graphics& g)
{
    baseColour = bodyColour;
    ZGUIControlComponent::paint(g);
    auto* model = dynamic_cast<ZControlPresetButtonComponent*>(ZgetDataModel());
    if (model == nullptr)
        return;
    const int w = getWidth(), h = getHeight();
    g.setColour(textColour);
    g.setFont(juce::Font((float) model->fontSize));
    g.drawText(model->presetButtonName, 12, 0, w - 12, h, juce::Justification::centred, true);
    if (model->ZgetValue().ZgetRaw() == (int) model->presetButtonID)
    {
        g.setColour(juce::Colours::red);
        // The 5-pixel stroke is centred on the widget's edge, so about half of its thickness is
        // clipped away.
        g.drawRoundedRectangle(0.0f, 0.0f, (float) w, (float) h, 5.0f, 5.0f);
    }
    // Drawn last, so the pressed cover lies over the name and the outline as well.
    if (pressed)
    {
        g.setColour(ZGUIConstant::C_controlButtonPressedCoverColour);
        g.fillRoundedRectangle(0.0f, 0.0f, (float) w, (float) h, 5.0f);
    }
}

void ZGUIControlPresetButtonComponent::zcontrolMouseDown(const juce::MouseEvent&)
{
    // Pressing changes only the look; the value is written on release.
    pressed = true;
    repaint();
}

void ZGUIControlPresetButtonComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    // Cleared ahead of the model test, so the cover goes away even when there is no model to write
    // to.
    pressed = false;
    if (auto* model = dynamic_cast<ZControlPresetButtonComponent*>(ZgetDataModel()))
        attachment.ZsetValue(model->presetButtonID);
    repaint();
}

void ZGUIControlPresetUpdateComponent::paint(juce::Graphics& g)
{
    baseColour = bodyColour;
    ZGUIControlComponent::paint(g);
}
