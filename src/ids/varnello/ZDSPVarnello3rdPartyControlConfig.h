#pragma once
// The third-party control configuration image of a Varnello processor.
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"

// Count in byte 0; at most 100 records of 64 bytes from byte 1.
class ZDSPVarnello3rdPartyControlConfig : public ZDSPZorvan3rdPartyControlConfig
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPVarnello3rdPartyControlConfig>;
    static constexpr int C_maxNumOfConfig = 100;
    static constexpr juce::uint32 C_bufferSize = 8192;
    static constexpr juce::uint32 C_recordSize = 64;

    ZDSPVarnello3rdPartyControlConfig();
    bool ZwriteNextConfigValue(const ZDSP3rdPartyConfigRecord& record) override;
    // Name (33 bytes), flags, string type, policy, then big-endian scale, minimum, maximum,
    // module ID, channel, aux and parameter ID in 32 bits each.
    bool ZwriteVarnelloNextConfigValue(const ZDSP3rdPartyConfigRecord& record);
};
