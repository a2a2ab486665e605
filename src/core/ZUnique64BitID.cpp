/*
 * Passes the caller's first ID on to the inherited allocator.
 */
#include "core/ZUnique64BitID.h"

ZUnique64BitID::ZUnique64BitID(juce::uint64 firstID) : ZUniqueIDAllocator(firstID) {}

ZUnique64BitID::~ZUnique64BitID() = default;
