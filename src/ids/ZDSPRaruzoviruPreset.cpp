#include "ids/ZDSPRaruzoviruPreset.h"

ZDSPRaruzoviruPreset::ZDSPRaruzoviruPreset() = default;

ZDSPRaruzoviruPreset::~ZDSPRaruzoviruPreset() = default;

void ZDSPRaruzoviruPreset::ZinitializePresetHeader(juce::uint64 deviceId)
{
    ZDSPTolmarPreset::ZinitializePresetHeader(deviceId);
    for (auto& text : presetText)
        text = {};
}

bool ZDSPRaruzoviruPreset::ZhasPreset(juce::uint16 presetId)
{
    return presetId < C_maxNumOfSlots && presetText[presetId].isNotEmpty();
}

juce::String ZDSPRaruzoviruPreset::ZgetPresetText(juce::uint16 presetId) const
{
    return presetId < C_maxNumOfSlots ? presetText[presetId] : juce::String();
}

void ZDSPRaruzoviruPreset::ZsetPresetText(juce::uint16 presetId, const juce::String& text)
{
    if (presetId < C_maxNumOfSlots)
        presetText[presetId] = text;
}

void ZDSPRaruzoviruPreset::ZappendPresetText(juce::uint16 presetId, const juce::String& text)
{
    if (presetId < C_maxNumOfSlots)
        presetText[presetId] << text;
}
