#pragma once
// The "Detail Config" entry a control widget offers in the property sheet for a third-party or
// (super user, generic target) generic parameter, and the dialog it opens.
#include "model/controls/ZControlBaseComponent.h"

#include <functional>

// Adds property 146 for the model's first parameter when it qualifies.
void ZaddDetailConfigProperty(ZControlBaseComponent& model, ZPropertyDataList& list);
// The dialog of property 146: 4 for a third-party parameter, 5 for a generic one, else 0.
int ZdetailConfigDialogID(ZControlBaseComponent& model);
// The model's property entries followed by property 146; false when the model's are refused.
bool ZloadPropertiesWithDetailConfig(ZControlBaseComponent& model, ZPropertyDataList& list, bool editing,
                                     bool dragAndDrop);
// A property edit: true when the model took it, else property 146 opens its dialog through
// `open` (given the dialog ID) and gives whether it opened. False without a model.
bool ZupdatePropertyOrDetailConfig(ZControlBaseComponent* model, ZorvanPropertyID id, juce::var& value,
                                   const std::function<bool(int dialogID)>& open);
