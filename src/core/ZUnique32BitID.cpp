/*
 * Fixes the inherited allocator's first ID at 1.
 */
#include "core/ZUnique32BitID.h"

ZUnique32BitID::ZUnique32BitID() : ZUniqueIDAllocator(1) {}

ZUnique32BitID::~ZUnique32BitID() = default;
