#pragma once
// Definitions of DSP modules and control-logic blocks, and their two libraries.
#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"
#include "definitions/ZParameterDefinition.h"

#include <array>
#include <memory>
#include <unordered_map>

class ZDSPModuleDefinition : public ZConnectivityObjectDefinition
{
public:
    ZDSPModuleDefinition() = default;
    ~ZDSPModuleDefinition() override = default;

    // Whether a processor of that name (the NAME of a processor definition) can run the module.
    bool ZisModuleSupportByProcessor(const juce::String& processorName) const;
    // Whether the module can run at the sampling rate.
    bool ZisModuleSupportSamplingRate(int rate) const;
    // The parameter of a key, or null.
    ZParameterDefinition* ZgetParameter(juce::int8 key) const;
    // The NAME of the parameter of a key; empty when there is none.
    juce::String ZgetParameterName(juce::int8 key) const;

    static constexpr int C_numFamilies = 3;
    static constexpr int C_numMemoryTypes = 7;
    static constexpr int C_maxExclusiveModules = 255;

    juce::Array<juce::int8> parameterIDList;
    std::unordered_map<int, std::unique_ptr<ZParameterDefinition>> parameterMap;
    juce::String supportedProcessors;
    juce::String excludedProcessors;
    juce::String excludedSamplingRates;
    juce::Array<int> exclusiveModuleIDs;
    bool obsolete = false;
    bool isSignalSource = false;
    bool isSignalOutput = false;
    bool isUseAux = false;
    bool isMultiFrequency = false;
    bool definedParam = false;
    juce::String auxName;
    bool isPhysicalIO = false;
    bool isNetworkIO = false;
    bool isZIONetworkIO = false;
    bool noPreset = false;
    bool supportExportConfig = false;
    std::array<bool, C_numFamilies> chOnly{};
    std::array<bool, C_numFamilies> mipsHardcode{};
    std::array<int, C_numFamilies> mipsBase{};
    std::array<int, C_numFamilies> mips1Ch{};
    std::array<int, C_numFamilies> mipsAddCh{};
    std::array<bool, C_numFamilies> dmHardcode{};
    std::array<int, C_numFamilies> perCoreLimit{};
    std::array<bool, C_numFamilies> singleMips{};
    std::array<int, C_numFamilies> singleMipsGroup{};
    std::array<std::array<int, C_numMemoryTypes>, C_numFamilies> singleDmBase{};
    std::array<int, C_numFamilies> singleDmGroup{};
    std::array<std::array<int, C_numMemoryTypes>, C_numFamilies> memBase{};
    std::array<std::array<int, C_numMemoryTypes>, C_numFamilies> mem1Ch{};
    std::array<std::array<int, C_numMemoryTypes>, C_numFamilies> memAddCh{};
    juce::Array<int> frequencyChoices;
    juce::Array<int> delayChoices;
    juce::StringArray frequencyChoiceTexts;
    juce::StringArray delayChoiceTexts;

    static const juce::String C_frequencyName[32];
    static const juce::String C_delayName[8];

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
    // Takes a loaded parameter under the low 8 bits of its ID; logs and drops a negative or repeated key.
    bool zaddParameter(std::unique_ptr<ZParameterDefinition> parameter, int loadedID, const char* logPrefix);
};

class ZDSPDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZDSPDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZDSPModuleDefinition>(element, "ZDSPDefinitionLibrary");
    }
};

class ZCTLDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZCTLDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZDSPModuleDefinition>(element, "ZCTLDefinitionLibrary");
    }
};
