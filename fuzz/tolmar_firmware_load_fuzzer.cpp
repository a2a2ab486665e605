// Tolmar network firmware loads with arbitrary images, upgrade types, versions and boot IDs:
// bytes 0-1 the model's boot ID, 2 the upgrade type, 3 how the image is read (board image, plain
// file, CPU archive or package), then the device version and main-board version (each a length byte and text) and
// the image. A plan writes only images it holds whole, and an older device gets nothing but a
// CPU upgrade.
#include "core/ZInputText.h"
#include "ids/tolmar/ZTolmarFirmware.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

#include <cstddef>
#include <cstdint>

namespace
{
juce::String ztext(const uint8_t* data, size_t size, size_t& at)
{
    if (at >= size)
        return {};
    const size_t length = juce::jmin((size_t) data[at], size - at - 1);
    const auto text = ZInputText::ZdecodeUTF8(data + at + 1, length);
    at += 1 + length;
    return text;
}

bool zwithin(const unsigned char* part, juce::uint32 partSize, const unsigned char* data, juce::uint32 size)
{
    return part == data && partSize == size && size > 0 && data != nullptr;
}
} // namespace

extern "C" int zfuzz_tolmar_firmware_load_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const auto bootID = (juce::uint16) ((data[0] << 8) | data[1]);
    const auto upgrade = (ZorvanTolmarFWUpgradeType) (data[2] % 10);
    const int reading = data[3] % 4;
    size_t at = 4;
    const juce::String version = ztext(data, size, at);
    const juce::String mainBoard = ztext(data, size, at);

    static const juce::File file =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("zfuzz_tolmar_firmware.bin");
    file.replaceWithData(data + at, size - at);
    ZTolmarFirmware::Ptr firmware(new ZTolmarFirmware());
    juce::String error;
    bool loaded = false;
    switch (reading)
    {
    case 0:
        loaded = firmware->ZloadVODFirmwareFile(upgrade, file);
        break;
    case 1:
        loaded = firmware->ZloadDataFromPlainZipFirmwareFile(file, error);
        break;
    case 2:
        loaded = firmware->ZloadFirmwareFile(Z_FIRMWARE_TOLMAR_VOD, file, error);
        break;
    default:
        loaded = firmware->ZisFirmwareIncludeCPUAndMain(bootID, file, error) &&
                 firmware->ZloadFirmwareIncludeCPUAndMain(bootID, upgrade, file);
        break;
    }
    if (!loaded)
        return 0;

    ZTolmarDSPDeviceProxy::FirmwarePlan plan;
    const bool planned = ZTolmarDSPDeviceProxy::ZplanFirmwareLoad(*firmware, bootID, version, mainBoard, plan);
    if (!planned)
    {
        if (plan.refusal.isEmpty() || !plan.images.empty())
            __builtin_trap();
        return 0;
    }
    const int type = (int) firmware->ZgetUpgradeType();
    const bool cpu = type == Z_TOLMAR_FW_UPGRADE_CPU || type == Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD;
    if (!plan.upgradeRequest && !cpu)
        __builtin_trap();
    for (const auto& image : plan.images)
        if (!zwithin(image.data, image.size, firmware->ZgetFirmwareData(), firmware->ZgetFirmwareSize()) &&
            !zwithin(image.data, image.size, firmware->ZgetMainBoardImage(), firmware->ZgetMainBoardImageSize()) &&
            !zwithin(image.data, image.size, firmware->ZgetFrontPanelImage(), firmware->ZgetFrontPanelImageSize()))
            __builtin_trap();
    return 0;
}
