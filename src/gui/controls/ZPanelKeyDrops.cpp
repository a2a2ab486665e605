/*
 * Decides what may be dropped on a panel key and binds a key to a dropped preset. The list test
 * asks a caller-supplied function for each object's model, so each kind of panel can bring its own
 * rule while the comparison of parameter types stays shared. The rule for mini and CAN panels fits
 * that function once family, key and target are fixed. Only the preset binding writes to a model,
 * and nothing is kept between calls.
 */
#include "gui/controls/ZPanelKeyDrops.h"

#include "gui/controls/ZGUIControlComponent.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/project/ZProjectPreset.h"
#include "texts/ZLabelText.h"

#include <memory>

namespace ZPanelKeyDrops
{
ZControlBaseComponent* ZdraggedModel(ZBaseObject* object)
{
    auto* widget = dynamic_cast<ZGUIControlComponent*>(object);
    return widget != nullptr ? widget->ZgetControlModel() : nullptr;
}

ZProjectPreset* ZdraggedPreset(ZDragAndDropData* data)
{
    if (data == nullptr || data->kind != Z_DRAG_PROJECT_PRESET)
        return nullptr;
    // The kind tested above is the only guard for this unchecked cast; a null payload passes
    // through as null.
    return static_cast<ZProjectPreset*>(data->payload);
}

bool ZcheckDraggedWidgets(ZControlBaseComponent& target, ZDragAndDropData* data,
                          const std::function<ZControlBaseComponent*(ZBaseObject*)>& candidate)
{
    if (data == nullptr || data->kind != Z_DRAG_GUI_COMPONENTS || data->payload == nullptr)
        return false;
    // With three widgets on an empty target, the second and third are compared with the first.
    ZControlBaseComponent* reference = target.parameterList.isEmpty() ? nullptr : &target;
    for (auto* object : *static_cast<juce::Array<ZBaseObject*>*>(data->payload))
    {
        auto* dragged = candidate(object);
        if (dragged == nullptr)
            return false;
        if (reference == nullptr)
        {
            reference = dragged;
            continue;
        }
        // Without a parameter on both sides there is nothing to compare, so the object passes on
        // its candidate test alone.
        if (reference->parameterList.isEmpty() || dragged->parameterList.isEmpty())
            continue;
        auto* mine = reference->parameterList.getFirst();
        auto* theirs = dragged->parameterList.getFirst();
        if (mine != nullptr && theirs != nullptr && !mine->ZisSimilarModuleParamType(theirs))
            return false;
    }
    return true;
}

bool ZbindPresetRecall(ZControlBaseComponent& target, const ZProjectPreset& preset)
{
    if (!target.parameterList.isEmpty())
        return false;
    auto recall = std::make_unique<ZDSPZorvanParameterID>();
    recall->ZsetDeviceProjectPermID(0);
    recall->ZsetModulePermID(1);
    recall->ZsetModuleDefinitionName(ZControlBaseComponent::C_varnelloPresetModuleDefName);
    recall->ZsetDSPModType(7);
    recall->ZsetDSPChannelID(255);
    recall->ZsetDSPAuxID(0);
    recall->ZsetDSPParamID(0);
    // Ownership of the parameter goes to the target here, and the two fields below are written
    // only once it is accepted.
    if (!target.ZaddDSPParameter(std::move(recall)))
        return false;
    target.toAllDevices = true;
    target.targetValue = preset.presetID;
    return true;
}

ZControlBaseComponent* ZpanelCandidate(ZBaseObject* object, ZPanelFamily family, bool key,
                                       ZControlBaseComponent& target)
{
    auto* source = ZdraggedModel(object);
    if (source == nullptr ||
        !source->ZgetBinding().ZmoduleTarget() ||
        source->parameterList.isEmpty())
        return nullptr;
    auto* first = dynamic_cast<ZDSPZorvanParameterID*>(source->parameterList.getFirst());
    if (first == nullptr)
        return nullptr;
    if (family == ZPanelFamily::mini && first->dspType != ZORVAN_DSP_TYPE_VARNELLO)
        return nullptr;
    // The device must match too: a parameter of a fitting DSP type on another device is refused.
    if (family == ZPanelFamily::can &&
        ((first->dspType != ZORVAN_DSP_TYPE_TOLMAR && first->dspType != ZORVAN_DSP_TYPE_RARUZOVIRU) ||
         first->ZgetDeviceProjectPermID() != target.ZgetAssociatedDeviceProjectID()))
        return nullptr;
    auto* definition = dynamic_cast<ZDSPParameterDefinition*>(source->ZgetDefinitionCache());
    if (definition == nullptr)
        return nullptr;
    // Type 3 suits both keys and knobs, 2 only keys, 1 only knobs. Type 2 dropped on a knob
    // matches neither 3 nor 1 and gives null.
    const int type = definition->miniControlType;
    const bool fits = type == 3 || type == (key ? 2 : 1);
    return fits ? source : nullptr;
}

void ZaddClearControlItem(juce::PopupMenu* menu, ZorvanGUIOperatingMode mode, bool bound)
{
    if (menu == nullptr || mode == Z_GUI_CONTROL_MODE)
        return;
    menu->addSeparator();
    menu->addItem(C_itemClearControl, ZLabelText::ZgetLabelText(283), bound);
    menu->addSeparator();
}

bool ZisToggleStyleButtonType(int type)
{
    // The accepted range has gaps: 7 and 9 lie between listed types but give false.
    switch (type)
    {
    case 4:
    case 5:
    case 6:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
        return true;
    default:
        return false;
    }
}
} // namespace ZPanelKeyDrops
