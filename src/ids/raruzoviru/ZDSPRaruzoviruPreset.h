#pragma once
// Raruzoviru preset image: the Tolmar slots plus one text per preset, which the module preset
// writers fill; a preset is present when its text is not empty.
#include "ids/tolmar/ZDSPTolmarPreset.h"

class ZDSPRaruzoviruPreset : public ZDSPTolmarPreset
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPRaruzoviruPreset>;

    ZDSPRaruzoviruPreset();
    ~ZDSPRaruzoviruPreset() override;

    void ZinitializePresetHeader(juce::uint64 deviceId) override;
    bool ZhasPreset(juce::uint16 presetId) override;

    // The preset's values in text form; the empty text for an ID of 200 or more.
    juce::String ZgetPresetText(juce::uint16 presetId) const;
    void ZappendPresetText(juce::uint16 presetId, const juce::String& text);
    void ZappendPresetText(juce::uint16 presetId, const void* bytes, size_t size) override;
    bool ZhasFormOf(int dspType) const override { return dspType == 2 || ZDSPTolmarPreset::ZhasFormOf(dspType); }

protected:
    const char* zclassName() const override { return "ZDSPRaruzoviruPreset"; }

private:
    // Each grows by appends without copying what is written.
    juce::MemoryOutputStream presetText[C_maxNumOfSlots];
    juce::String furtherText;
};
