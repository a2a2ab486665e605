#pragma once
// The text settings a device family keeps in the settings file apart from the shared fields
// (workers read them under a lock of their own): each an attribute of the settings element,
// written when not empty, read back with the others and emptied by the defaults. Each is
// defined in its family's file.
#include <juce_core/juce_core.h>

struct ZFamilyTextSetting
{
    const char* attribute;
    juce::String (*get)();
    void (*set)(const juce::String& value);
};

namespace ZFamilySettings
{
// The code the VA232 gateways expect in every configuration.
const ZFamilyTextSetting& Zva232Code();
} // namespace ZFamilySettings
