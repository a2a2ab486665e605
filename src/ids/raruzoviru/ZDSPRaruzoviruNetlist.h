#pragma once
// Raruzoviru netlist image: the Tolmar layout plus the parameter description text, whose digest
// is the netlist's hash.
#include "ids/tolmar/ZDSPTolmarNetlist.h"

class ZDSPRaruzoviruNetlist : public ZDSPTolmarNetlist
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPRaruzoviruNetlist>;

    static constexpr const char* C_debugDumpFileName = "DSP_RaruzoviruParam.txt";

    ZDSPRaruzoviruNetlist();
    ~ZDSPRaruzoviruNetlist() override;

    void ZinitializeNetlistHeader(juce::uint64 deviceId, juce::uint32 numCores) override;
    juce::String ZgenerateHash() override;
    void ZdumpParamSection() override;

    using ZDSPTolmarNetlist::ZwriteParameterTarget;
    // Appends one entry to the parameter description text; the processor target is "vaze2" for
    // target 1, "awdsp" for target 2 and "vaze1" for any other. Values are written as given.
    void ZwriteParameterTarget(const juce::String& resource, const juce::String& alias, const juce::String& dspString,
                               juce::uint32 target, const juce::String& defaultValue, const juce::String& minValue,
                               const juce::String& maxValue) override;
    bool ZhasFormOf(int dspType) const override { return dspType == 2 || ZDSPTolmarNetlist::ZhasFormOf(dspType); }

    juce::String ZgetParameterDescription() const { return parameterDescription.toUTF8(); }
    void ZsetAWBinaryPath(const juce::String& path) { awBinaryPath = path; }

private:
    // Grows by appends without copying what is written.
    juce::MemoryOutputStream parameterDescription;
    juce::String awBinaryPath;
};
