#pragma once
// The interface of a device that carries a DSP schematic: its third-party control
// configurations and its presets, as the project asks for them.
#include <juce_core/juce_core.h>

class ZDSPBaseDevice
{
public:
    virtual ~ZDSPBaseDevice() = default;

    // The name of the schematic's module with this component ID; empty without one.
    virtual juce::String ZgetDSPModuleName(juce::uint16 module)
    {
        juce::ignoreUnused(module);
        return {};
    }
    // The name of a parameter of that module; empty when the module or parameter is missing.
    virtual juce::String ZgetDSPModuleParamName(juce::uint16 module, juce::uint8 parameter)
    {
        juce::ignoreUnused(module, parameter);
        return {};
    }
    // The parameter's range; the outputs are left alone when the module is missing.
    virtual void ZgetDSPModuleParameterRange(juce::uint16 module, juce::uint8 parameter, double& minimum,
                                             double& maximum, int& step, int& decimals, juce::String& unit)
    {
        juce::ignoreUnused(module, parameter, minimum, maximum, step, decimals, unit);
    }

    virtual bool Zcheck3rdPartyControlConfigName(juce::String& name)
    {
        juce::ignoreUnused(name);
        return false;
    }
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
    virtual bool ZhasPresetDefined(juce::uint16 presetID)
    {
        juce::ignoreUnused(presetID);
        return false;
    }
};
