#pragma once
// One third-party name given to a parameter of a DSP module, as the project's third-party
// control list and its spreadsheet report show it. Plain record owned by the module's list; the
// module and parameter names it points at belong to the module and the parameter definition,
// the device name is a copy.
#include "ids/ZDSPParameterDescription.h"

#include <juce_core/juce_core.h>

struct ZDSP3rdPartyConfigData
{
    bool filled = false; // the display fields below were set by a collection
    int index = 0;       // running number from 1, given at the latest collection
    juce::String deviceName;
    const juce::String* moduleName = nullptr;
    unsigned short deviceID = 0;
    unsigned short moduleID = 0; // component ID of the module
    int channel = 0;
    int aux = 0; // -1 when the module does not use it
    const juce::String* parameterName = nullptr;
    unsigned char thirdPartyType = 0; // 0 none, 1 boolean, 2 string, 3 number
    bool readOnly = true;
    juce::String maxText;
    juce::String minText;
    int maxRaw = 0;
    int minRaw = 0;
    bool toggle = false;
    bool increment = false;
    juce::String name;
    ZDSPParameterDescription description;
    juce::uint32 key = C_keyNotComputed;

    static constexpr juce::uint32 C_keyNotComputed = 0xFFFFFFFFu;

    // type << 24 | channel << 16 | aux << 8 | parameter of the description, computed when first needed.
    juce::uint32 ZgetKey()
    {
        if (key == C_keyNotComputed)
            key = ZmakeKey(description);
        return key;
    }
    static juce::uint32 ZmakeKey(const ZDSPParameterDescription& d)
    {
        return (juce::uint32) d.moduleType << 24 | (juce::uint32) d.channel << 16 | (juce::uint32) d.aux << 8 |
               (juce::uint32) d.parameter;
    }

    // Label rows naming each third-party data type: "None", "Boolean", "String", "Number".
    static constexpr int C_typeNameID[4] = {453, 492, 491, 490};
};

// Order of the project's third-party table: device name, module name (code points, case
// significant), channel, aux, parameter ID. Records not yet collected compare equal to any.
struct ZDSP3rdPartyConfigComparator
{
    static int compareElements(const ZDSP3rdPartyConfigData* a, const ZDSP3rdPartyConfigData* b)
    {
        if (a == nullptr || b == nullptr || !a->filled || !b->filled || a->moduleName == nullptr ||
            b->moduleName == nullptr)
            return 0;
        auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
        if (const int c = sign(a->deviceName.compare(b->deviceName)))
            return c;
        if (const int c = sign(a->moduleName->compare(*b->moduleName)))
            return c;
        if (a->channel != b->channel)
            return a->channel < b->channel ? -1 : 1;
        if (a->aux != b->aux)
            return a->aux < b->aux ? -1 : 1;
        if (a->description.parameter != b->description.parameter)
            return a->description.parameter < b->description.parameter ? -1 : 1;
        return 0;
    }
};
