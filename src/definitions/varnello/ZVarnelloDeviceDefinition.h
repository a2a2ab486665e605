#pragma once
// Definitions of the Varnello line's devices (the earlier device definitions) and their library.
#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZDeviceDefinitionFields.h"
#include "definitions/ZObjectDefinitionLibrary.h"

class ZDeviceModelDefinition;

class ZVarnelloDeviceDefinition : public ZConnectivityObjectDefinition, public ZDeviceDefinitionFields
{
public:
    // The fields shared with the other device line (panels, channel counts, feature flags, firmware
    // type, device model) come from ZDeviceDefinitionFields.
    juce::String physicalModel;
    juce::uint16 bootID = 0;
    ZorvanCompileType compileType = Z_COMPILE_NONE;
    int maxMIPS = 0;
    int maxDataMemory = 0;
    int maxProgramMemory = 0;
    int maxExternalMemory = 0;
    juce::uint16 maxIO = 0;
    juce::uint16 maxNetworkIO = 0;
    juce::uint16 maxReservedIO = 0;
    juce::uint16 maxLogicIO = 0;
    juce::uint16 hwModuleID = 0;
    juce::uint16 hwModuleDefinition = 0;
    juce::uint16 sysModuleID = 0;
    juce::uint16 sysModuleDefinition = 0;
    juce::uint16 cpuModuleID = 0;
    juce::uint16 cpuModuleDefinition = 0;
    bool dante = false;
    juce::String baseName;
    bool configMapping = false;
    bool controlMapping = false;
    int controlDriverType = 0;
    int controlProtocolID = (int) ZDefinitionIDs::C_noID;
    // Sampling rates of the model: 48 kHz only; not read from the element.
    juce::Array<int> samplingRates{Z_SAMPLING_RATE_48K};
    // Kept with the record; not read from the element.
    juce::String reservedText;

    static ZorvanCompileType ZgetCompileType(const juce::String& text);

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};

class ZVarnelloDeviceDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZVarnelloDeviceDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZVarnelloDeviceDefinition>(element, "ZVarnelloDeviceDefinitionLibrary");
    }
};
