#pragma once
// Varnello netlist image: one core of 4096 bytes, then fixed parameter and module tables.
#include "ids/ZDSPZorvanNetlist.h"

class ZDSPVarnelloNetlist : public ZDSPZorvanNetlist
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPVarnelloNetlist>;

    static constexpr juce::uint32 C_coreSectionSize = 4096;
    static constexpr juce::uint32 C_tableAreaSize = 61440;
    static constexpr juce::uint32 C_entriesPerCore = 512;
    // Parameter entries: 4096 slots, indices 0 to 4093 usable.
    static constexpr juce::uint32 C_parameterSlots = 4096;
    static constexpr juce::uint32 C_maxParameterIndex = 4093;
    static constexpr juce::uint32 C_moduleNameLength = 8;
    // Table offsets from the end of the core area.
    static constexpr juce::uint32 C_moduleNumberOffset = 0x0000;
    static constexpr juce::uint32 C_channelNumberOffset = 0x2000;
    static constexpr juce::uint32 C_auxNumberOffset = 0x4000;
    static constexpr juce::uint32 C_parameterNumberOffset = 0x6000;
    static constexpr juce::uint32 C_modTypeOffset = 0x8000;
    static constexpr juce::uint32 C_defaultValueOffset = 0x9000;
    static constexpr juce::uint32 C_moduleNameOffset = 0xD000;
    static constexpr juce::uint32 C_moduleNameSize = 4096;
    static constexpr juce::uint32 C_networkConfigOffset = 0xE000;
    static constexpr juce::uint32 C_permIDOffset = 0xE400;
    static constexpr juce::uint32 C_permIDSize = 1024;
    static constexpr juce::uint32 C_dynamicIDOffset = 0xE800;
    static constexpr juce::uint32 C_dynamicIDSize = 2048;

    ZDSPVarnelloNetlist();
    ~ZDSPVarnelloNetlist() override;

    void ZinitializeNetlistHeader(juce::uint64 deviceId, juce::uint32 numCores) override;
    void ZreAllocateMemory(juce::uint32 numCores) override;
    void ZUpdateCacheFromBuffer(juce::uint32 size) override;
    void ZdumpParamSection() override;

    // Appends one parameter row to the six parameter columns; false when 4094 rows are written.
    bool ZhasFormOf(int dspType) const override { return dspType == 0; }
    bool ZaddParameterEntry(juce::uint16 componentID, juce::uint8 modType, juce::uint16 channel, juce::uint16 aux,
                            juce::uint16 parameterID, juce::int32 value) override;
    // Appends one 8-byte module name (cut, zero-padded); false when 512 names are written.
    bool ZaddModuleName(const juce::String& name) override;
    juce::uint16 ZgetParameterEntryCount() const { return parameterEntryCount; }

    // Fills a maker parameter identifier from parameter entry `index`; false for an index above
    // 4093 (logged) or an unused entry. Works with any identifier type that has the maker
    // identifier's setters.
    template <typename ParameterID>
    bool ZobtainParamIDFromIndex(juce::uint32 index, ParameterID& identifier) const
    {
        if (index > C_maxParameterIndex || buffer == nullptr)
        {
            zlogIndexOutOfRange(index);
            return false;
        }
        const juce::uint16 permID = zreadWord(zentry(C_moduleNumberOffset, 2, index));
        if (permID == 0xFFFF)
            return false;
        identifier.ZsetDevicePhysicalID(deviceID);
        identifier.ZsetModulePermID(permID);
        identifier.ZsetDSPModType(buffer[zentry(C_modTypeOffset, 1, index)]);
        identifier.ZsetDSPChannelID(buffer[zentry(C_channelNumberOffset, 2, index) + 1]);
        identifier.ZsetDSPAuxID(buffer[zentry(C_auxNumberOffset, 2, index) + 1]);
        identifier.ZsetDSPParamID(buffer[zentry(C_parameterNumberOffset, 2, index) + 1]);
        juce::String name;
        if (ZgetModuleName(permID, name))
            identifier.ZsetModuleDefinitionName(name);
        identifier.ZregenerateProxyKey();
        return true;
    }

private:
    juce::uint32 zentry(juce::uint32 tableOffset, juce::uint32 width, juce::uint32 index) const
    {
        return coreAreaSize + tableOffset + width * index;
    }
    void zlogIndexOutOfRange(juce::uint32 index) const;

    juce::uint16 parameterEntryCount = 0;
    juce::uint16 moduleNameOffset = 0;
};
