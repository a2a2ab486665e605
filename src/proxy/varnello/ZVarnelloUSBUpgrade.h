#pragma once
// The firmware transfer to a Varnello device's boot loader over its USB serial link: wait for
// the boot loader (asking for a power cycle after a second), the start command, then each
// record of the hexadecimal image, acknowledged before the next.
#include <juce_core/juce_core.h>

class ZUSBSerialLink;
class ZVarnelloDeviceProxy;

class ZVarnelloUSBUpgrade
{
public:
    static constexpr int C_speed = 115200;
    static constexpr size_t C_bufferSize = 512;
    static constexpr int C_bootLoaderWaitMs = 1000;
    static constexpr int C_powerUpLimitMs = 120000;
    static constexpr int C_startAckLimitMs = 4000;
    static constexpr int C_recordAckLimitMs = 10000;

    // True when at least one record is described and every record lies inside the image.
    static bool ZrecordsFit(juce::uint32 imageLength, juce::uint32 recordCount, juce::uint32 recordLength);

    // One run on the link (opened here at 115,200 bits per second). True when every record was
    // acknowledged. Records that do not fit the image are refused (logged) before the link opens.
    static bool Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, const unsigned char* image,
                     juce::uint32 imageLength, juce::uint32 recordCount, juce::uint32 recordLength,
                     unsigned int firstStartByte, unsigned int secondStartByte);
};
