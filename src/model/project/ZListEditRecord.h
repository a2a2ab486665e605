#pragma once
// Undo for the project's lists that no buffer records for: the project's own schedule (kept
// beside the project's children) and the lists a site manager or console holds.
#include "objects/ZComponent.h"

#include <functional>

// Changes one property of the list through `change`. Where a buffer records for the list, as
// ZComponent::ZsetProperty; otherwise an edit of field rows is recorded, by those rows, in the
// buffer of the nearest holder one records for, the rows reaching the list again from there.
bool ZsetListProperty(ZComponent& list, ZorvanPropertyID id, juce::var& value, const std::function<bool()>& change);
