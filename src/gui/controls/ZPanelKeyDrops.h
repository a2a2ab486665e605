#pragma once
// What the keys of wall controllers and small panels share when something is dropped on them:
// the test of a list of dragged widgets against a reference parameter, the preset recall
// binding a dropped project preset gives, and the toggle-style button types.
#include "model/controls/ZControlBaseComponent.h"

#include "gui/foundation/ZGUIComponent.h"

#include <functional>

class ZDragAndDropData;
class ZProjectPreset;

namespace ZPanelKeyDrops
{
// The model of a dragged object when it is a control widget with a control model, else null.
ZControlBaseComponent* ZdraggedModel(ZBaseObject* object);
// The project preset a drag carries, or null for another kind or no preset.
ZProjectPreset* ZdraggedPreset(ZDragAndDropData* data);
// The kind-7 test: false without a list; true for an empty one. Each dragged object must be
// accepted by `candidate` (which gives its model, or null to refuse); the first model becomes the
// reference when `target` has no parameter, and every later first parameter must be of a
// similar module parameter type as the reference's.
bool ZcheckDraggedWidgets(ZControlBaseComponent& target, ZDragAndDropData* data,
                          const std::function<ZControlBaseComponent*(ZBaseObject*)>& candidate);
// Binds target, which has no parameter, to recalling the preset: the preset recall parameter
// ("CPU____0", module 1, type 7, channel 255) is added, TO_ALL_DEVICES set and VALUE made the
// preset's number. False, with the model unchanged, when it has a parameter or refuses it.
bool ZbindPresetRecall(ZControlBaseComponent& target, const ZProjectPreset& preset);
// The families of small hardware panels whose keys and knobs take dragged widgets.
enum class ZPanelFamily
{
    mini, // parameters of DSP type 0
    can   // parameters of DSP type 1 or 2 of the device that holds the panel
};
// The model of a dragged widget a panel key (or knob) of the family takes: a DSP-kind control
// whose first parameter is a maker parameter of the family's DSP type (and, for a CAN panel, of
// the panel's device) and whose parameter definition lets a panel key (or knob) control it;
// null otherwise.
ZControlBaseComponent* ZpanelCandidate(ZBaseObject* object, ZPanelFamily family, bool key,
                                       ZControlBaseComponent& target);
// The "Clear Control" item (ID 90, enabled when bound) between separators, outside control mode.
void ZaddClearControlItem(juce::PopupMenu* menu, ZorvanGUIOperatingMode mode, bool bound);
constexpr int C_itemClearControl = 90;
// Button types that toggle or act while held (the types a dropped button turns into an on/off key).
bool ZisToggleStyleButtonType(int type);
} // namespace ZPanelKeyDrops
