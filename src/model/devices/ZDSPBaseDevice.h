#pragma once
// The interface through which the GUI, the project presets and the third-party control
// lists reach any DSP device without knowing its family: schematic files, module names,
// presets and third-party control configurations. Each operation has a neutral default.
#include <juce_core/juce_core.h>

struct ZDSP3rdPartyConfigData;
class ZModuleValue;

class ZDSPBaseDevice
{
public:
    virtual ~ZDSPBaseDevice() = default;

    // Writes the design as a schematic file; false when it cannot.
    virtual bool ZexportSchematic(const juce::File& file)
    {
        juce::ignoreUnused(file);
        return false;
    }
    // Replaces the design by the one in a schematic file; false with errorText set when it cannot.
    virtual bool ZimportSchematic(const juce::File& file, juce::String& errorText)
    {
        juce::ignoreUnused(file, errorText);
        return false;
    }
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
    // Whether the project's third-party control lists take parameter ranges from the device.
    virtual bool ZoffersProjectParameterRanges() { return true; }
    // Recalls a preset on the processor (online) or applies its stored values to the design.
    virtual bool ZactivateDevicePreset(bool online, juce::uint16 presetID, const juce::String& name)
    {
        juce::ignoreUnused(online, presetID, name);
        return true;
    }
    // Whether the device's schematic defines a preset with this ID.
    virtual bool ZhasPresetDefined(juce::uint16 presetID)
    {
        juce::ignoreUnused(presetID);
        return false;
    }
    virtual bool Zhas3rdPartyConfigDefined() { return false; }
    virtual bool ZsetCurrentValueToPreset(juce::uint16 presetID)
    {
        juce::ignoreUnused(presetID);
        return true;
    }
    virtual bool ZcopyPresetValues(juce::uint16 from, juce::uint16 to)
    {
        juce::ignoreUnused(from, to);
        return true;
    }
    virtual bool ZremovePresetValues(juce::uint16 presetID)
    {
        juce::ignoreUnused(presetID);
        return true;
    }
    // True when no third-party control configuration of the device has this name.
    virtual bool Zcheck3rdPartyControlConfigName(juce::String& name)
    {
        juce::ignoreUnused(name);
        return false;
    }
    // Adds the device's count of third-party control configurations.
    virtual void Zcheck3rdPartyControlConfigCount(int& count) { juce::ignoreUnused(count); }
    virtual void Zregenerate3rdPartyControlNameChecker() {}
    virtual void ZfillDevice3rdPartyControlConfigList(juce::Array<ZDSP3rdPartyConfigData*>& list)
    {
        juce::ignoreUnused(list);
    }
    virtual void ZfillDevicePresetList(juce::Array<ZModuleValue*>& list, juce::uint16 presetID)
    {
        juce::ignoreUnused(list, presetID);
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

    // Whether the project's preset manager asks the device for its preset values; false by default.
    virtual bool ZholdsPresetValues() const { return false; }
    // ---- What the canvases ask of a DSP device (neutral default; a family overrides)
    // The canvases follow the device's presets: its block shows a defined preset or third-party
    // configuration and takes a preset copied or removed, and a module placed in its schematic
    // completes the project's preset entries.
    virtual bool ZfollowsCanvasPresets() const { return false; }
};
