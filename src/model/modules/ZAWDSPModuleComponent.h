#pragma once
// An Audio Weaver module of a Raruzoviru schematic: a compiled DSP module with a channel count for
// its control panel that writes, for an Audio Weaver super module, one netlist parameter entry per
// element of every control of every sub-module.
#include "model/modules/ZDSPModuleComponent.h"

class ZAWSuperModuleDefinition;
class ZDSPRaruzoviruNetlist;

class ZAWDSPModuleComponent : public ZFieldLevel<ZAWDSPModuleComponent, ZDSPCompilableComponent>
{
public:
    static constexpr int C_newChannelCount = 2;
    static constexpr int C_newWidth = 150;
    static constexpr int C_newHeight = 80;

    ZAWDSPModuleComponent();
    ~ZAWDSPModuleComponent() override;

    // NUM_CH: written when not 1, 1 when missing; a clone takes it.
    static const ZFieldList<ZAWDSPModuleComponent> C_fields;

    // The compiled module's initialisation, then 2 channels and a size of 150 x 80.
    void ZobjectInitialize() override;
    // The entries of a super module's controls into a Raruzoviru netlist; nothing for any other
    // netlist or definition. The counters are not used. Always true.
    bool ZwriteNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount,
                            ZDSPZorvanNetlist* netlist) override;

    // The super-module definition of the module, or null.
    ZAWSuperModuleDefinition* ZgetSuperModuleDefinition() const;

    int numOfChannel = 1; // NUM_CH

private:
    JUCE_DECLARE_NON_COPYABLE(ZAWDSPModuleComponent)
};
