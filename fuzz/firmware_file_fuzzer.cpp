// Firmware holders over arbitrary file contents: plain images with their trailer, zipped CPU
// images, nested firmware packages of every device family, and recovery files.
#include "ids/tolmar/ZTolmarFirmware.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"

#include <cstddef>
#include <cstdint>

// Writes the input to one file and offers it to a new holder in each block, so no holder starts
// with what another has loaded. Plain images come first, then CPU images, packages, the main board
// and recovery files. Results only decide whether a later step runs; none is compared with an
// expected value, so a run fails only by crashing.
extern "C" int zfuzz_firmware_file_fuzzer(const uint8_t* data, size_t size)
{
    static const juce::File work = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                       .getNonexistentChildFile("firmware_file_fuzzer", "", false);
    work.createDirectory();
    const juce::File file = work.getChildFile("input.bin");
    file.deleteFile();
    // Given no bytes, replaceWithData deletes the file instead of writing an empty one, so
    // create() is needed for the loaders to meet an existing file of length zero.
    if (size > 0)
        file.replaceWithData(data, size);
    else
        file.create();

    juce::String error;
    {
        ZZorvanFirmware::Ptr plain = new ZZorvanFirmware();
        // The load result is not tested, so the validations and the boot ID replacement also run
        // on a holder whose load failed.
        plain->ZloadFirmwareFile(Z_FIRMWARE_VARNELLO_IMG, file, error);
        plain->ZvalidateFirmwareData(0x5020, 0, error);
        plain->ZvalidateFirmwareData(0x4040, 0x01, error);
        plain->ZreplaceFirmwareBootID(0x5020);
        plain->ZvalidateFirmwareData(0x5020, 0, error);
    }

    static const juce::uint16 bootIDs[] = {0x5020, 0x5021, 0x6120, 0x6121, 0x6122,
                                           0x6123, 0x6124, 0x7103, 0x7106, 0x1234};
    {
        ZTolmarFirmware::Ptr cpu = new ZTolmarFirmware();
        if (cpu->ZloadFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file, error))
            for (auto bootID : bootIDs)
                cpu->ZvalidateFirmwareData(bootID, 0, error);
    }
    for (auto bootID : bootIDs)
    {
        // The check and the load share one holder, so the load starts from whatever state the
        // check left; the next ID gets a new holder.
        ZTolmarFirmware::Ptr package = new ZTolmarFirmware();
        const bool found = package->ZisFirmwareIncludeCPUAndMain(bootID, file, error);
        // The loader also runs after a failed check, as the upgrade of a ZWP device does.
        if (found || bootID == 0x5020)
            if (package->ZloadFirmwareIncludeCPUAndMain(bootID, Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD, file))
                package->ZvalidateFirmwareData(bootID, 0, error);
    }
    {
        ZTolmarFirmware::Ptr board = new ZTolmarFirmware();
        // The second loader runs on the same holder whether or not the first one succeeded.
        board->ZloadVODFirmwareFile(Z_TOLMAR_FW_UPGRADE_MAIN_BOARD, file);
        board->ZloadDataFromPlainZipFirmwareFile(file, error);
    }

    ZTolmarRecoveryFirmware::ZValidategetFWFileBootID(file);
    {
        ZTolmarRecoveryFirmware::Ptr recovery = new ZTolmarRecoveryFirmware(Z_RECOVERY_TOLMAR_CPU_BOARD);
        if (recovery->ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file))
            recovery->ZprepareTolmarNetworkRecoveryBuffer();
    }
    {
        ZTolmarRecoveryFirmware::Ptr recovery = new ZTolmarRecoveryFirmware(Z_RECOVERY_TOLMAR_CPU_BOARD);
        if (recovery->ZloadDataFromFirmwareFile((ZorvanFirmwareType) 5, file))
            recovery->ZprepareVrangNetworkRecoveryBuffer();
    }
    {
        ZTolmarRecoveryFirmware::Ptr recovery = new ZTolmarRecoveryFirmware(Z_RECOVERY_JOV_USB);
        if (recovery->ZloadDataFromFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file))
            recovery->ZreplaceVessaFirmwareInfo(0x6122);
    }
    return 0;
}
