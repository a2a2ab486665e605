#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"

ZDSPRaruzoviruPreset::ZDSPRaruzoviruPreset() = default;

ZDSPRaruzoviruPreset::~ZDSPRaruzoviruPreset() = default;

void ZDSPRaruzoviruPreset::ZinitializePresetHeader(juce::uint64 deviceId)
{
    ZDSPTolmarPreset::ZinitializePresetHeader(deviceId);
    for (auto& text : presetText)
        text.reset();
}

bool ZDSPRaruzoviruPreset::ZhasPreset(juce::uint16 presetId)
{
    return presetId < C_maxNumOfSlots && presetText[presetId].getDataSize() != 0;
}

juce::String ZDSPRaruzoviruPreset::ZgetPresetText(juce::uint16 presetId) const
{
    return presetId < C_maxNumOfSlots ? presetText[presetId].toUTF8() : juce::String();
}

void ZDSPRaruzoviruPreset::ZappendPresetText(juce::uint16 presetId, const juce::String& text)
{
    if (presetId < C_maxNumOfSlots)
        presetText[presetId] << text;
}

void ZDSPRaruzoviruPreset::ZappendPresetText(juce::uint16 presetId, const void* bytes, size_t size)
{
    if (presetId < C_maxNumOfSlots)
        presetText[presetId].write(bytes, size);
}
