#pragma once
// The console boot of a Tolmar device over its serial link: after the user power-cycles the
// device, the boot loader's prompt is answered so the device boots its recovery system or one
// of the two diagnostic test modes.
#include "ids/ZFirmwareTypes.h"

#include <string_view>

class ZUSBSerialLink;
class ZVarnelloDeviceProxy;

class ZTolmarSerialConsole
{
public:
    ZTolmarSerialConsole() = delete;

    static constexpr int C_speed = 57600;
    static constexpr size_t C_bufferSize = 32768;
    static constexpr int C_enterPauseMs = 3000;
    static constexpr int C_recoveryBootPauseMs = 60000;
    static constexpr int C_diagnosticBootPauseMs = 5000;
    static constexpr int C_enterRepeats = 5;

    static constexpr std::string_view C_firstAutobootPrompt{"Hit any key to stop autoboot: "};
    static constexpr std::string_view C_secondAutobootPrompt{"Hit 'ENTER' to stop autoboot: "};
    static constexpr std::string_view C_diagnosticPrompt{"Seting MAC Address"};
    static constexpr std::string_view C_recoveryCommand{"run rcvboot\r"};
    static constexpr std::string_view C_quickTestKey{"g1"};
    static constexpr std::string_view C_fullTestKey{"g0"};

    // True for the types the console boots: 6, 7 and 8.
    static bool ZisConsoleBootType(int type);
    // Runs the dialogue on a link not yet open (opened at 57,600 bits per second); true when the
    // device was booted. A link that cannot open: false, no text, no letter.
    static bool Zrun(ZVarnelloDeviceProxy& proxy, ZUSBSerialLink& link, int type);
};
