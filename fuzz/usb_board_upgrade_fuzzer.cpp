// The USB firmware transfer to a Tolmar main board, I/O board or front panel on arbitrary device
// bytes: byte 0 picks the board (or a type it does not serve), bytes 1 and 2 the boot ID, bytes 3
// to 5 the image length (up to 2 MiB; the image is exactly that long), byte 6 the size of the
// pieces the rest arrives in. The device's bytes come once the host has sent; when every byte is
// read the user aborts. Every run ends with the link closed, sends records only from inside the
// image, and never more than the image holds.
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ZFuzzChunkedLink.h"
#include "ZFuzzInstantPauses.h"
#include "proxy/tolmar/ZTolmarBoardUpgrade.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int zfuzz_usb_board_upgrade_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 7)
        return 0;
    ZfuzzInstantPauses();
    const int types[] = {Z_RECOVERY_TOLMAR_MAIN_BOARD, Z_RECOVERY_TOLMAR_IO_BOARD, Z_RECOVERY_TOLMAR_FRONT_PANEL,
                         Z_RECOVERY_TOLMAR_CPU_BOARD};
    const int type = types[data[0] % 4];
    const unsigned char bootHigh = data[1];
    const unsigned char bootLow = data[2];
    const juce::uint32 length = (((juce::uint32) data[3] << 16) | ((juce::uint32) data[4] << 8) | data[5]) & 0x1FFFFF;
    const uint8_t pieceByte = data[6];
    data += 7;
    size -= 7;

    // Exactly the length asked, so a read past it is seen.
    std::unique_ptr<unsigned char[]> image(new unsigned char[length == 0 ? 1 : length]);
    std::memset(image.get(), 0xFF, length);

    // The device's bytes come once the opening sequence went out (the run drains the input first).
    struct DeviceLink : ZFuzzChunkedLink
    {
        using ZFuzzChunkedLink::ZFuzzChunkedLink;
        bool Zwrite(const void* bytes, size_t count) override
        {
            const bool written = ZUSBMemoryLink::Zwrite(bytes, count);
            if (!answered)
            {
                answered = true;
                ZfeedPieces(0, size);
                onExhausted = [this] { proxy.ZrequestUSBAbort(); };
            }
            return written;
        }
        bool answered = false;
    };
    ZTolmarDeviceProxy proxy(std::make_unique<ZTolmarDeviceID>());
    DeviceLink link(data, size, pieceByte, proxy);
    const bool done = ZTolmarBoardUpgrade::Zrun(proxy, link, type, image.get(), length, bootHigh, bootLow);
    if (link.ZisOpen())
        __builtin_trap();
    juce::uint32 records = 0;
    juce::String refusal;
    const bool accepted = ZTolmarBoardUpgrade::ZcountRecords(length, records, refusal);
    if (accepted && (juce::uint64) records * ZTolmarBoardUpgrade::C_recordSize > length)
        __builtin_trap();
    const size_t opening = ZTolmarBoardUpgrade::ZfindTarget(type) == nullptr ? 0
                           : type == Z_RECOVERY_TOLMAR_MAIN_BOARD            ? 3
                                                                             : 5;
    if (!accepted || opening == 0)
    {
        // Refused before the link opened.
        if (done || !link.openedSpeeds.empty() || !link.sent.empty())
            __builtin_trap();
        return 0;
    }
    const size_t sent = link.sent.size();
    if (sent > opening + (size_t) records * ZTolmarBoardUpgrade::C_recordSize ||
        (sent > opening && (sent - opening) % ZTolmarBoardUpgrade::C_recordSize != 0) ||
        (done && sent != opening + (size_t) records * ZTolmarBoardUpgrade::C_recordSize))
        __builtin_trap();
    return 0;
}
