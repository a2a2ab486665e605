#pragma once
// Where a Tolmar request goes: a device's ID, IP and its control and update ports.
#include <juce_core/juce_core.h>

class ZDeviceID;

struct ZTolmarDeviceAddress
{
    juce::uint64 id = 0;
    juce::String ip;
    int controlPort = 0;
    int updatePort = 0;
};

// Reads the address under the identity's lock; false for an absent or non-Tolmar identity.
bool ZreadTolmarAddress(ZDeviceID* device, ZTolmarDeviceAddress& address);
