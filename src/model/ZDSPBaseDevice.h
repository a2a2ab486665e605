#pragma once
// The interface of a device that carries a DSP schematic: its third-party control
// configurations and its presets, as the project asks for them.
#include <juce_core/juce_core.h>

class ZDSPBaseDevice
{
public:
    virtual ~ZDSPBaseDevice() = default;

    virtual bool Zcheck3rdPartyControlConfigName(juce::String& name) { juce::ignoreUnused(name); return false; }
    virtual int Zget3rdPartyControlConfigCount() { return 0; }
    virtual bool Zset3rdPartyControlConfig(int index, juce::uint16 module, juce::String& name)
    {
        juce::ignoreUnused(index, module, name);
        return false;
    }
    virtual bool Zremove3rdPartyControlConfig(int index, juce::uint16 module)
    {
        juce::ignoreUnused(index, module);
        return false;
    }
    // Whether the device's schematic defines a preset with this ID.
    virtual bool ZhasPresetDefined(juce::uint16 presetID) { juce::ignoreUnused(presetID); return false; }
};
