#pragma once
// Device model definitions (one family of physical devices per boot ID) and their library.
#include "definitions/ZObjectDefinitionLibrary.h"

#include <array>
#include <unordered_map>

class ZDeviceModelDefinition : public ZManufacturerDefinition
{
public:
    static constexpr int C_numBoardTypes = 23;

    juce::StringArray modelTypeNames;
    juce::String cpuFirmwareVersion;
    juce::String analogFirmwareVersion;
    juce::String panelFirmwareVersion;
    juce::uint16 bootID = 0;
    int proxyID = 0;
    int networkViewGUIID = 0;
    // I/O board definition ID per card-type code; 0 = no board.
    std::array<int, C_numBoardTypes> boardTable{};

    static const juce::String C_modelTypeNames[16];

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};

class ZDeviceModelDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZDeviceModelDefinitionLibrary() override { bootIDIndex.clear(); }
    bool zloadComponentDefinition(const juce::XmlElement* element) override;
    void ZcleanupLibraries() override;
    void zremoveDefinition(ZObjectDefinition* definition) override;
    // The definition registered under a boot ID, or null.
    ZDeviceModelDefinition* ZgetDefinitionByBootID(juce::uint16 bootID) const;

    std::unordered_map<juce::uint16, ZDeviceModelDefinition*> bootIDIndex;
};
