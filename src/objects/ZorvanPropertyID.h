#pragma once

#include <cstdint>

// Property IDs 0 to 212: the index of a slot of the property sheet. Most are referred
// to by number; the ones the base levels handle are named.
enum ZorvanPropertyID : int32_t
{
    Z_PROPERTY_COMPONENT_ID = 0, // integer, always read-only
    Z_PROPERTY_NAME = 1,
    Z_PROPERTY_DESCRIPTION = 2, // description of the definition, or "Unknown"; read-only
    Z_PROPERTY_MANUFACTURER = 20,
    Z_PROPERTY_MODEL = 42,

    Z_PROPERTY_LAST = 212,
    Z_PROPERTY_COUNT = 213
};
