#pragma once
// The firmware transfer of a ZWP Vessa device or ZWP I/O box over its serial link: the device
// woken into its recovery boot at 57,600 bits per second, its flash erased and the 32 MiB image
// sent in CRC-checked blocks of 8 KiB at 460,800.
#include <juce_core/juce_core.h>

#include <string_view>

class ZUSBSerialLink;
class ZVarnelloDeviceProxy;

class ZZWPUSBUpgrade
{
public:
    ZZWPUSBUpgrade() = delete;

    static constexpr size_t C_bufferSize = 32768;
    static constexpr int C_bootSpeed = 57600;
    static constexpr int C_flashSpeed = 460800;
    static constexpr juce::uint32 C_imageSize = 33554432;
    static constexpr int C_stepLimitMs = 240000;
    static constexpr int C_eraseLimitMs = 500000;
    // Boot IDs written into the image: the Vessa's, and the first ZWP I/O type's (type 10).
    static constexpr juce::uint16 C_vessaBootID = 0x6120;
    static constexpr juce::uint16 C_firstIOBootID = 0x6121;

    static constexpr std::string_view C_wake{"\x7E", 1};
    static constexpr std::string_view C_recoveryBoot{"\x0C\x06\x09", 3};
    static constexpr std::string_view C_ready{"\x03", 1};
    static constexpr std::string_view C_erase{"\x08\x61\x20\x05", 4};
    static constexpr std::string_view C_done{"\x06\x02\x03", 3};
    static constexpr std::string_view C_eraseFailed{"\x05\x08\x01", 3};

    // Runs the transfer on a link not yet open; true when the device went through every step. An
    // image of any length but 33,554,432 bytes, or none: logged, false, before the link opens. A
    // link that cannot open: false, no text, no letter.
    static bool Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, const unsigned char* image,
                     juce::uint32 length);
};
