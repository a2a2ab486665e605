#pragma once
// The DSP device interface answered through the device's schematic children, written once for
// every DSP processor device that answers it that way: Base is the device's family class, the
// device derives from ZDSPSchematicForwards<Base> and overrides only what it answers otherwise.
#include "core/ZUniqueName.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/devices/ZDSPSchematicChildren.h"

template <typename Base>
class ZDSPSchematicForwards : public Base, public ZDSPBaseDevice
{
public:
    using Base::Base;

    juce::String ZgetDSPModuleName(juce::uint16 module) override
    {
        return ZDSPSchematicChildren::ZgetDSPModuleName(this->children, module);
    }

    juce::String ZgetDSPModuleParamName(juce::uint16 module, juce::uint8 parameter) override
    {
        return ZDSPSchematicChildren::ZgetDSPModuleParamName(this->children, module, parameter);
    }

    void ZgetDSPModuleParameterRange(juce::uint16 module, juce::uint8 parameter, double& minimum, double& maximum,
                                     int& step, int& decimals, juce::String& unit) override
    {
        ZDSPSchematicChildren::ZgetDSPModuleParameterRange(this->children, module, parameter, minimum, maximum, step,
                                                           decimals, unit);
    }

    bool ZhasPresetDefined(juce::uint16 presetID) override
    {
        return ZDSPSchematicChildren::ZhasPresetDefined(this->children, presetID);
    }

    bool Zhas3rdPartyConfigDefined() override
    {
        return ZDSPSchematicChildren::Zhas3rdPartyConfigDefined(this->children);
    }

    bool ZsetCurrentValueToPreset(juce::uint16 presetID) override
    {
        return ZDSPSchematicChildren::ZsetCurrentValueToPreset(this->children, presetID);
    }

    bool ZcopyPresetValues(juce::uint16 from, juce::uint16 to) override
    {
        return ZDSPSchematicChildren::ZcopyPresetValues(this->children, from, to);
    }

    bool ZremovePresetValues(juce::uint16 presetID) override
    {
        ZDSPSchematicChildren::ZremovePresetValues(this->children, presetID);
        return true;
    }

    bool Zcheck3rdPartyControlConfigName(juce::String& configName) override
    {
        return !thirdPartyNameChecker.ZisNameUsed(configName);
    }

    void Zcheck3rdPartyControlConfigCount(int& count) override
    {
        ZDSPSchematicChildren::Zcheck3rdPartyControlConfigCount(this->children, count);
    }

    void Zregenerate3rdPartyControlNameChecker() override
    {
        ZDSPSchematicChildren::Zregenerate3rdPartyControlNameChecker(this->children, thirdPartyNameChecker);
    }

    void ZfillDevice3rdPartyControlConfigList(juce::Array<ZDSP3rdPartyConfigData*>& list) override
    {
        ZDSPSchematicChildren::ZfillDevice3rdPartyControlConfigList(this->children, list, this->componentID,
                                                                    this->name);
    }

    void ZfillDevicePresetList(juce::Array<ZModuleValue*>& list, juce::uint16 presetID) override
    {
        ZDSPSchematicChildren::ZfillDevicePresetList(this->children, list, presetID, this->name);
    }

    int Zget3rdPartyControlConfigCount() override { return (int) thirdPartyConfigCount; }

    bool Zset3rdPartyControlConfig(int index, juce::uint16 module, juce::String& configName) override
    {
        return ZDSPSchematicChildren::Zset3rdPartyControlConfig(this->children, index, module, configName,
                                                                thirdPartyNameChecker, thirdPartyConfigCount);
    }

    bool Zremove3rdPartyControlConfig(int index, juce::uint16 module) override
    {
        return ZDSPSchematicChildren::Zremove3rdPartyControlConfig(this->children, index, module,
                                                                   thirdPartyNameChecker, thirdPartyConfigCount);
    }

    // The names of the schematics' third-party control configurations, and how many there are.
    ZUniqueName thirdPartyNameChecker;
    juce::uint32 thirdPartyConfigCount = 0;
};
