// The CPU board recovery and the ZWP upgrade on arbitrary device bytes, and the ZWP loaders with
// arbitrary image lengths and recovery types. Byte 0 picks the run (and, for a loader, the
// recovery type), byte 1 the size of the pieces the rest arrives in; once every byte is read the
// user aborts. Every run ends with the link closed; a flash image is never read past its end
// (the images are exactly as long as the transfers need, so the sanitizers see any overrun).
#include "core/ZUtility.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"
#include "ZFuzzInstantPauses.h"
#include "proxy/tolmar/ZTolmarCPUBoardRecovery.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZWPUSBUpgrade.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"
#include "proxy/varnello/ZUSBSerialProcedure.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Mostly 0xFF, a few blocks of data; made once (32 MiB).
const std::vector<unsigned char>& zflash()
{
    static const std::vector<unsigned char> image = []
    {
        std::vector<unsigned char> bytes(ZTolmarCPUBoardRecovery::C_flashSize, 0xFF);
        for (size_t i = 0; i < 16384; ++i)
            bytes[i] = (unsigned char) i;
        return bytes;
    }();
    return image;
}

// A recovery file (CRC-32, boot ID, an image of 0xFF of the length) in a folder of this process,
// written once per length.
juce::File zrecoveryFile(juce::uint32 length)
{
    // Removed when the process ends.
    static const struct Folder
    {
        juce::File dir;
        Folder()
        {
            char pattern[] = "/tmp/zfuzz-usb-XXXXXX";
            if (::mkdtemp(pattern) != nullptr)
                dir = juce::File(juce::String(pattern));
        }
        ~Folder() { dir.deleteRecursively(); }
    } folder;
    const auto file = folder.dir.getChildFile("recovery" + juce::String(length) + ".bin");
    if (!file.existsAsFile())
    {
        std::vector<unsigned char> bytes(6 + (size_t) length, 0xFF);
        bytes[4] = 0x61;
        bytes[5] = 0x20;
        const juce::uint32 crc = ~ZUtility::ZcalculateCRC32(bytes.data() + 4, (int) bytes.size() - 4);
        for (int i = 0; i < 4; ++i)
            bytes[(size_t) i] = (unsigned char) (crc >> (24 - 8 * i));
        file.replaceWithData(bytes.data(), bytes.size());
    }
    return file;
}
} // namespace

extern "C" int zfuzz_usb_recovery_procedure_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    ZfuzzInstantPauses();
    const int choice = data[0];
    const size_t piece = 1 + data[1] % 200;
    data += 2;
    size -= 2;

    ZTolmarDeviceProxy proxy(std::make_unique<ZTolmarDeviceID>());
    if (choice % 4 == 2)
    {
        // A ZWP loader on an image of a length around the boot-ID segment, of any recovery type
        // (the whole-flash lengths, slow to load here, are the tests' part).
        static const juce::uint32 lengths[] = {0, 1, 270335, 270336, 270337, 270338, 1048576};
        const juce::uint32 length = lengths[(size > 0 ? data[0] : 0) % (sizeof(lengths) / sizeof(lengths[0]))];
        const auto file = zrecoveryFile(length);
        ZTolmarRecoveryFirmware::Ptr firmware(
            new ZTolmarRecoveryFirmware((ZorvanTolmarRecoveryType) (choice / 4 % 16)));
        if (!firmware->ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file))
            return 0;
        firmware->ZsetSerialPortName("/nonexistent/ttyUSB9");
        std::unique_ptr<ZTolmarDeviceProxy> loader;
        if ((choice / 64) % 2 == 0)
            loader = std::make_unique<ZTolmarZWPIODeviceProxy>(std::make_unique<ZTolmarDeviceID>());
        else
            loader = std::make_unique<ZZWPVessaDeviceProxy>(std::make_unique<ZTolmarDeviceID>());
        // Every length here is refused before a port is tried.
        if (loader->zloadDeviceUSBFirmware(firmware.get()) || loader->ZisUSBBusy())
            __builtin_trap();
        return 0;
    }

    // The flash is exactly as long as a transfer needs; the program is the input's head.
    const auto& flash = zflash();
    ZUSBMemoryLink link;
    const size_t programLength = std::min<size_t>(size, choice / 4 % 64);
    std::vector<unsigned char> program(data, data + programLength);
    for (size_t at = programLength; at < size; at += piece)
        link.ZaddPiece(data + at, std::min(piece, size - at));
    link.onExhausted = [&proxy] { proxy.ZrequestUSBAbort(); };
    bool done = false;
    if (choice % 4 == 0)
        done = ZTolmarCPUBoardRecovery::Zrun(proxy, link, program.data(), (juce::uint32) program.size(), flash.data(),
                                             (juce::uint32) flash.size());
    else if (choice % 4 == 1)
        done = ZZWPUSBUpgrade::Zrun(proxy, link, flash.data(), (juce::uint32) flash.size());
    else
    {
        // An image one byte short is refused before the link opens.
        done = ZZWPUSBUpgrade::Zrun(proxy, link, flash.data(), (juce::uint32) flash.size() - 1);
        if (done || !link.openedSpeeds.empty())
            __builtin_trap();
    }
    if (link.ZisOpen())
        __builtin_trap();
    (void) done;
    return 0;
}
