// The console boot dialogue of a Tolmar device on arbitrary device bytes: byte 0 picks the boot
// type (recovery, quick or full test), byte 1 the size of the pieces the rest arrives in. Once
// every byte is read the user aborts. Every run ends, with the link closed; what the host typed
// is one of the dialogue's answers.
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ZFuzzInstantPauses.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/tolmar/ZTolmarSerialConsole.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int zfuzz_usb_console_procedure_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    ZfuzzInstantPauses();
    const int type = Z_RECOVERY_TOLMAR_RECOVERY_BOOT + data[0] % 3;
    const size_t piece = 1 + data[1] % 200;
    data += 2;
    size -= 2;

    ZTolmarDeviceProxy proxy(std::make_unique<ZTolmarDeviceID>());
    ZUSBMemoryLink link;
    for (size_t at = 0; at < size; at += piece)
        link.ZaddPiece(data + at, std::min(piece, size - at));
    link.onExhausted = [&proxy] { proxy.ZrequestUSBAbort(); };
    const bool booted = ZTolmarSerialConsole::Zrun(proxy, link, type);
    if (link.ZisOpen())
        __builtin_trap();
    const std::string typed(link.sent.begin(), link.sent.end());
    const std::string expected = type == Z_RECOVERY_TOLMAR_RECOVERY_BOOT           ? "\r\r\r\r\rrun rcvboot\r"
                                 : type == Z_RECOVERY_TOLMAR_QUICK_DIAGNOSTIC_BOOT ? "g1"
                                                                                   : "g0";
    if (booted ? typed != expected : !(typed.empty() || typed == expected))
        __builtin_trap();
    return 0;
}
