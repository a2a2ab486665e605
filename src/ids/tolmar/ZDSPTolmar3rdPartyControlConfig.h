#pragma once
// The third-party control configuration image of a Tolmar processor.
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"

// Count in the big-endian 16-bit word at bytes 0-1; at most 1000 records of 128 bytes from byte 2.
class ZDSPTolmar3rdPartyControlConfig : public ZDSPZorvan3rdPartyControlConfig
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPTolmar3rdPartyControlConfig>;
    static constexpr int C_maxNumOfConfig = 1000;
    static constexpr juce::uint32 C_bufferSize = 131072;
    static constexpr juce::uint32 C_recordSize = 128;

    ZDSPTolmar3rdPartyControlConfig();
    void ZinitializeBuffer() override;
    bool ZwriteNextConfigValue(const ZDSP3rdPartyConfigRecord& record) override;
    // Name (33 bytes), flags, string type, policy, big-endian scale, minimum and maximum, then the
    // protocol target text in 64 bytes; the last 16 bytes keep the fill.
    bool ZwriteTolmarNextConfigValue(const ZDSP3rdPartyConfigRecord& record);
    juce::uint16 ZgetNumOfConfig() const override;

protected:
    void zsetNumOfConfig(juce::uint16 count) override;
};
