/*
 * Turns a processor element into numeric limits, module numbers, flags and a list of sample rates.
 * The base class reads the element first, and the processor's own attributes follow only if it
 * returns a nonzero ID. The library adds no index of its own and leaves creating and loading to
 * zloadAs.
 */
#pragma once
// DSP processor definitions (the DSP hardware of a device model) and their library.
#include "definitions/ZObjectDefinitionLibrary.h"

#include <array>

class ZDeviceProcessorDefinition : public ZObjectDefinition
{
public:
    static constexpr int C_numMemoryLimits = 7;

    // One core is the starting value here and also the fallback passed when the attribute is read.
    int numOfDSPCore = 1;
    int maxMIPS = 0;
    // A limit is known only by its position in MAX_MEM; the braces start all seven at 0.
    std::array<int, C_numMemoryLimits> maxMemory{};
    juce::uint16 maxAudioIO = 0;
    juce::uint16 maxNetworkIO = 0;
    juce::uint16 maxReservedIO = 0;
    juce::uint16 maxLogicIO = 0;
    juce::uint16 maxControlIO = 0;
    juce::uint16 maxTriggerIO = 0;
    juce::uint16 hwModuleID = 0;
    juce::uint16 hwModuleDefinition = 0;
    juce::uint16 sysModuleID = 0;
    juce::uint16 sysModuleDefinition = 0;
    juce::uint16 cpuModuleID = 0;
    juce::uint16 cpuModuleDefinition = 0;
    bool raruzoviruDSPC = false;
    bool raruzoviruZorvan = false;
    juce::Array<int> sampleRates;

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override
    {
        const int id = ZObjectDefinition::zloadDefinition(element, a);
        // ID 0 means that the base load failed; the fields below then keep their initial values.
        if (id == 0)
            return 0;
        numOfDSPCore = a.Znumber("NUM_OF_DSP_CORE", 1);
        maxMIPS = a.Znumber("MAX_MIPS");
        const auto memory = ZDefinitionText::ZsplitTokensKeepEmpty(a.Ztext("MAX_MEM"), "");
        // The loop stops at the shorter of list and array: three tokens would set entries 0 to 2
        // and leave 3 to 6 at 0, while an eighth token would be ignored.
        for (int i = 0; i < memory.size() && i < C_numMemoryLimits; ++i)
            maxMemory[(size_t) i] = ZDefinitionText::ZparseDecimal(memory[i]);
        // These limits and module numbers are narrowed to 16 bits without a range check, so values
        // have to stay within 0 to 65535.
        maxAudioIO = (juce::uint16) a.Znumber("MAX_AUDIO_IO");
        maxNetworkIO = (juce::uint16) a.Znumber("MAX_NETWORK_IO");
        maxReservedIO = (juce::uint16) a.Znumber("MAX_RESERVED_IO");
        maxLogicIO = (juce::uint16) a.Znumber("MAX_LOGIC_IO");
        maxControlIO = (juce::uint16) a.Znumber("MAX_CONTROL_IO");
        maxTriggerIO = (juce::uint16) a.Znumber("MAX_TRIGGER_IO");
        hwModuleID = (juce::uint16) a.Znumber("HW_MOD_ID");
        hwModuleDefinition = (juce::uint16) a.Znumber("HW_MOD_DEF");
        sysModuleID = (juce::uint16) a.Znumber("SYS_MOD_ID");
        sysModuleDefinition = (juce::uint16) a.Znumber("SYS_MOD_DEF");
        cpuModuleID = (juce::uint16) a.Znumber("CPU_MOD_ID");
        cpuModuleDefinition = (juce::uint16) a.Znumber("CPU_MOD_DEF");
        // Without the attribute the list stays empty. Rates are appended in their listed order,
        // repeats included, so the object should be a freshly made one.
        if (a.Zhas("SAMPLE_RATES"))
            for (const auto& token : ZDefinitionText::ZsplitTokensKeepEmpty(a.Ztext("SAMPLE_RATES"), ""))
                sampleRates.add(ZDefinitionText::ZparseDecimal(token));
        raruzoviruDSPC = a.Zflag("RARUZOVIRU_DSPC");
        raruzoviruZorvan = a.Zflag("RARUZOVIRU_ZORVAN");
        return id;
    }
};

class ZDeviceProcessorDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZDeviceProcessorDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZDeviceProcessorDefinition>(element, "ZDeviceProcessorDefinitionLibrary");
    }
};
