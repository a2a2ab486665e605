#pragma once
// The recovery of a Tolmar CPU board over its serial link: the boot loader woken at 57,600 bits
// per second, the recovery program loaded at 115,200, the 32 MiB flash erased and rewritten in
// CRC-checked blocks at 460,800, then the board's console told to boot its recovery system.
#include <juce_core/juce_core.h>

#include <string_view>

class ZUSBSerialLink;
class ZVarnelloDeviceProxy;

class ZTolmarCPUBoardRecovery
{
public:
    ZTolmarCPUBoardRecovery() = delete;

    static constexpr size_t C_bufferSize = 32768;
    static constexpr int C_bootSpeed = 57600;
    static constexpr int C_programSpeed = 115200;
    static constexpr int C_flashSpeed = 460800;
    static constexpr juce::uint32 C_flashSize = 33554432;
    static constexpr int C_stepLimitMs = 60000;
    static constexpr int C_eraseLimitMs = 600000;
    static constexpr int C_finalBootLimitMs = 999000;
    static constexpr int C_switchPauseMs = 3000;
    static constexpr int C_enterPauseMs = 3000;
    static constexpr int C_programPiecePauseMs = 1;
    static constexpr int C_programPieceSize = 4;

    static constexpr std::string_view C_open{"\x07\x01\x06", 3};
    static constexpr std::string_view C_bootLoaderStarted{"\x0C\x06\x09", 3};
    static constexpr std::string_view C_bootIDAccepted{"\x20\x50", 2};
    static constexpr std::string_view C_bootIDAcceptedOther{"\x21\x50", 2};
    static constexpr std::string_view C_programRequest{"\x40", 1};
    static constexpr std::string_view C_loaderReady{"\xBF\x0D\x00\x00", 4};
    static constexpr std::string_view C_wake{"\x7E", 1};
    static constexpr std::string_view C_programRunning{"\x03\x03", 2};
    static constexpr std::string_view C_erase{"\x02\x50\x20\x03", 4};
    static constexpr std::string_view C_done{"\x06\x02\x03", 3};
    static constexpr std::string_view C_eraseRefused{"\x05\x08\x01", 3};

    // Runs the recovery on a link not yet open; true when the board went through every step. A
    // flash image of any length but 33,554,432 bytes, a missing image or program: logged, false,
    // before the link opens. A link that cannot open: false, no text, no letter.
    static bool Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, const unsigned char* program,
                     juce::uint32 programLength, const unsigned char* flashImage, juce::uint32 flashLength);

    // The erase report after ms of erasing: message 307 with minutes and seconds, as "1:5".
    static juce::String ZeraseText(int ms);
};
