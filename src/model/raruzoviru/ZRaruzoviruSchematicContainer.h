#pragma once
// The DSP schematic of a Raruzoviru processor: a schematic with its own element name and a
// flag for designs made of Audio Weaver modules only.
#include "model/schematic/ZSchematicContainer.h"

class ZRaruzoviruSchematicContainer : public ZFieldLevel<ZRaruzoviruSchematicContainer, ZSchematicContainer>
{
public:
    ZRaruzoviruSchematicContainer();
    ~ZRaruzoviruSchematicContainer() override;

    // After the schematic's attributes, PURE_AW="TRUE" when set; a clone keeps its own.
    static const ZFieldList<ZRaruzoviruSchematicContainer> C_fields;

    // Compile: an Audio Weaver module gets a core of its own unless the design is pure Audio
    // Weaver; the netlist also gets the binary path of the first Audio Weaver module.
    bool zcheckOverObjectPerCoreLimit(ZDSPCompilableComponent* module,
                                      const ZSchematicResource::ZModuleResourceRule& rule,
                                      const ZSchematicResource::ZCoreLoad& load) override;
    void zinitialObjectPerCoreLimit() override;
    bool zgenerateSchematicNetlist(ZBaseDevice* device, const juce::Array<ZDSPCompilableComponent*>& sequence,
                                   const juce::Array<ZDSPCompilableComponent*>& sorted, ZDSPZorvanNetlist* netlist,
                                   juce::uint32 numOfCores, juce::uint16 audioNext, juce::uint16 logicNext,
                                   juce::uint16& audioLast, juce::uint16& logicLast, bool interCore,
                                   ZIOBufferMap& audioRemap, ZIOBufferMap& logicRemap, ZorvanResultStatus& status,
                                   juce::String& message) override;

    bool awCoreLimit = false; // run-time state of the compile's per-core object limit, never saved
    bool pureAW = false;      // PURE_AW

    static const juce::String C_raruzoviruElementTag; // RARUZOVIRU_SCHEMATIC

private:
    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruSchematicContainer)
};
