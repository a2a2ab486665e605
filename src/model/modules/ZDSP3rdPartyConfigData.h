#pragma once
// One third-party name given to a parameter of a DSP module, as the project's third-party
// control list and its spreadsheet report show it. Plain record; the texts it points at belong
// to the device, the module and the parameter definition.
#include <juce_core/juce_core.h>

struct ZDSP3rdPartyConfigData
{
    bool filled = false;
    int index = 0; // running number from 1
    const juce::String* deviceName = nullptr;
    const juce::String* moduleName = nullptr;
    unsigned short deviceID = 0;
    unsigned short moduleID = 0;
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

    // Label rows naming each third-party data type: "None", "Boolean", "String", "Number".
    static constexpr int C_typeNameID[4] = {453, 492, 491, 490};
};
