#pragma once
// Configuration of a touch, PC or wall panel (the design file's text) with the generic-protocol
// configuration that goes with it. Only the configuration buffer is hashed and cached.
#include <juce_core/juce_core.h>

class ZVarnelloPanelConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZVarnelloPanelConfig>;

    static constexpr const char* C_cacheFileSuffix = "_Panel.xml";

    ZVarnelloPanelConfig();
    ~ZVarnelloPanelConfig() override;

    // Each replaces its buffer by one of `size` bytes (contents unspecified) and returns it.
    unsigned char* ZcreatePanelConfigBuffer(juce::uint32 size);
    unsigned char* ZcreatePanelGenericProtocolBuffer(juce::uint32 size);
    juce::String ZgenerateHash();
    bool ZwriteToCacheFile();

    void ZsetDeviceID(juce::uint64 id) { deviceID = id; }
    juce::uint64 ZgetDeviceID() const { return deviceID; }
    const juce::String& ZgetHash() const { return hash; }
    unsigned char* ZgetPanelConfigBuffer() { return configBuffer.getData(); }
    juce::uint32 ZgetPanelConfigSize() const { return configSize; }
    unsigned char* ZgetPanelGenericProtocolBuffer() { return genericProtocolBuffer.getData(); }
    juce::uint32 ZgetPanelGenericProtocolSize() const { return genericProtocolSize; }

private:
    juce::uint64 deviceID = 0;
    juce::String hash;
    juce::String secondText;
    juce::uint32 configSize = 0;
    juce::HeapBlock<unsigned char> configBuffer;
    juce::uint32 genericProtocolSize = 0;
    juce::HeapBlock<unsigned char> genericProtocolBuffer;
};
