#pragma once
// Tolmar netlist image: one to three cores of 8192 bytes, then the module tables, the action
// triggers and a 1 MiB parameter area of target/value records. Besides the buffer it carries
// what the push sends with the netlist: option bytes, card list, network tables, the generic
// protocol text and the Lua driver list.
#include "ids/ZDSPZorvanNetlist.h"

class ZDSPTolmarNetlist : public ZDSPZorvanNetlist
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPTolmarNetlist>;

    static constexpr juce::uint32 C_coreSectionSize = 8192;
    static constexpr juce::uint32 C_tableAreaSize = 1073152;
    static constexpr juce::uint32 C_entriesPerCore = 1024;
    // Area offsets from the end of the core area.
    static constexpr juce::uint32 C_permIDOffset = 0x0000;
    static constexpr juce::uint32 C_permIDSize = 4096;
    static constexpr juce::uint32 C_dynamicIDOffset = 0x1000;
    static constexpr juce::uint32 C_dynamicIDSize = 4096;
    static constexpr juce::uint32 C_actionTriggerOffset = 0x2000;
    static constexpr juce::uint32 C_actionTriggerChannels = 64;
    static constexpr juce::uint32 C_actionTriggerBlockSize = 256;
    static constexpr juce::uint32 C_parameterAreaOffset = 0x6000;
    static constexpr juce::uint32 C_parameterAreaSize = 0x100000;

    // Compile bookkeeping block: card count (big-endian 32-bit) at offset 0, then up to 24 card
    // object IDs (big-endian 32-bit each) in slot order; the bytes the card configuration load sends.
    static constexpr juce::uint32 C_bookkeepingSize = 100;
    static constexpr juce::uint32 C_cardCountOffset = 0;
    static constexpr juce::uint32 C_cardListOffset = 4;
    static constexpr juce::uint32 C_maxCards = 24;
    static constexpr juce::uint32 C_emptyCardSlot = 9999999;
    // Option bytes, in this order.
    static constexpr int C_webOptionIndex = 0;
    static constexpr int C_scheduleOptionIndex = 1;
    static constexpr int C_controllerOptionIndex = 2;
    static constexpr int C_numOfOptions = 3;
    // Network logic and network control tables, logic first: 64 entries of a big-endian 64-bit
    // device ID and a big-endian 32-bit GPIO value.
    static constexpr int C_networkTableEntries = 64;
    static constexpr juce::uint32 C_networkEntrySize = 12;
    static constexpr juce::uint32 C_networkTableSize = 768;

    ZDSPTolmarNetlist();
    ~ZDSPTolmarNetlist() override;

    void ZinitializeNetlistHeader(juce::uint64 deviceId, juce::uint32 numCores) override;
    void ZreAllocateMemory(juce::uint32 numCores) override;
    void ZdumpParamSection() override;

    // Replaces the generic-protocol buffer (contents unspecified) and records its size.
    unsigned char* ZcreateGenericProtocolBuffer(juce::uint32 size);
    void ZsetLuaDriverList(const juce::String& list) { luaDriverList = list; }
    void ZsetNetworkLogicConfig(int index, juce::uint64 deviceId, int gpioInfo);
    void ZsetNetworkControlConfig(int index, juce::uint64 deviceId, int gpioInfo);
    // Appends "target:value", a zero byte and a carriage return (the previous record's carriage
    // return becomes ";"); false when the record does not fit.
    bool ZwriteParameterTarget(const juce::String& target, const juce::String& value) override;
    // The same from UTF-8 bytes (the target at least 4 bytes).
    bool ZwriteParameterTarget(const char* target, size_t targetBytes, const char* value,
                               size_t valueBytes) override;
    // Appends a numeric segment "target:value" and a carriage return to the same area.
    bool ZwriteNumericParameterTarget(const juce::String& target, const juce::String& value) override;
    // The same from UTF-8 bytes.
    bool ZwriteNumericParameterTarget(const char* target, size_t targetBytes, const char* value,
                                      size_t valueBytes) override;
    bool ZhasFormOf(int dspType) const override { return dspType == 1; }

    void ZsetOptionBytes(juce::uint8 webOption, juce::uint8 scheduleOption, juce::uint8 controllerOption);
    juce::uint8 ZgetOptionByte(int index) const;
    void ZclearCardConfig();
    bool ZaddCardConfig(juce::uint32 cardObjectID);
    juce::uint32 ZgetCardConfigCount() const;
    // Card count x 4 bytes of big-endian card IDs.
    const unsigned char* ZgetCardConfigData() const { return bookkeeping + C_cardListOffset; }

    // The 256-byte action-trigger block of a channel (0-63); null for another channel or
    // before the buffer exists.
    unsigned char* ZgetActionTriggerBlock(juce::uint32 channel);
    bool ZcarriesActionTriggers() const override { return true; }
    // The block: 1, the value high and low byte, the rest 0xFF.
    bool ZsetActionTrigger(juce::uint32 channel, juce::uint16 value) override;

    const unsigned char* ZgetGenericProtocolBuffer() const { return genericProtocolBuffer.getData(); }
    juce::uint32 ZgetGenericProtocolBufferSize() const { return genericProtocolBufferSize; }
    const juce::String& ZgetLuaDriverList() const { return luaDriverList; }
    const unsigned char* ZgetNetworkLogicConfig() const { return networkConfig; }
    const unsigned char* ZgetNetworkControlConfig() const { return networkConfig + C_networkTableSize; }
    juce::uint32 ZgetNetworkLogicConfigSize() const { return networkLogicConfigSize; }
    juce::uint32 ZgetNetworkControlConfigSize() const { return networkControlConfigSize; }
    juce::uint32 ZgetParameterAreaPosition() const { return parameterPosition; }

protected:
    bool zsetNetworkEntry(unsigned char* table, int index, juce::uint64 deviceId, int gpioInfo);
    juce::uint32 zparameterAreaStart() const { return coreAreaSize + C_parameterAreaOffset; }
    juce::uint32 zparameterAreaCapacity() const;
    void zinitializeTolmarHeader(juce::uint64 deviceId, juce::uint32 numCores);

    juce::uint32 parameterPosition = 0;
    unsigned char bookkeeping[C_bookkeepingSize] = {};
    juce::uint8 optionBytes[C_numOfOptions] = {};
    juce::uint32 genericProtocolBufferSize = 0;
    juce::HeapBlock<unsigned char> genericProtocolBuffer;
    juce::String luaDriverList;
    juce::uint32 networkLogicConfigSize = C_networkTableSize;
    juce::uint32 networkControlConfigSize = C_networkTableSize;
    unsigned char networkConfig[2 * C_networkTableSize] = {};
};
