#include "ids/tolmar/ZTolmarFirmware.h"
#include "core/ZInputText.h"

#include "core/ZUtility.h"
#include "core/ZZipBounds.h"
#include "texts/ZLiteral.h"

#include <cstdio>
#include <cstring>

namespace
{
// A package refused by the ZIP bounds: "Invalid firmware file. Please select a proper firmware file."
constexpr int C_invalidFileMessage = 298;

juce::uint32 zbigEndian32(const unsigned char* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | (juce::uint32) p[3];
}

bool zisUsablePath(const juce::File& file)
{
    return file.getFullPathName().isNotEmpty() && file.existsAsFile();
}

// The version text of a package entry: what follows the prefix, up to the last occurrence of the
// extension (the whole rest when it does not occur).
juce::String zentryVersion(const juce::String& name, const juce::String& prefix, const juce::String& extension)
{
    const juce::String rest = name.substring(name.indexOf(prefix) + prefix.length());
    const int end = rest.lastIndexOf(extension);
    return end < 0 ? rest : rest.substring(0, end);
}

bool zisTolvek(juce::uint16 bootID)
{
    return bootID >= 0x7100 && bootID <= 0x7105;
}
} // namespace

bool ZTolmarFirmware::ZgetPackageLayout(juce::uint16 bootID, ZPackageLayout& layout)
{
    struct Row
    {
        juce::uint16 bootID;
        ZPackageLayout layout;
    };
    // Boot ID -> CPU prefix, main board prefix, front panel prefix and suffix, front panel required.
    static const Row rows[] = {
        {0x5020, {&C_cpuFWPrefix, &C_tolmarKVMainFWPrefix, nullptr, nullptr, false}},
        {0x5021, {&C_cpuFWPrefix, &C_tolmarDW1MainFWPrefix, nullptr, nullptr, false}},
        {0x6120, {&C_vessaCpuFWPrefix, &C_vessaMainFWPrefix, nullptr, nullptr, false}},
        {0x6121, {&C_jovCpuFWPrefix, &C_jovBTMainFWPrefix, &C_jovBTFPFWPrefix, &C_binSubfix, true}},
        {0x6122, {&C_jovCpuFWPrefix, &C_jovUSBMainFWPrefix, &C_jovUSBFPFWPrefix, &C_vodSubfix, false}},
        {0x6123, {&C_jovCpuFWPrefix, nullptr, nullptr, nullptr, false}},
        {0x6124, {&C_pirraCpuFWPrefix, nullptr, &C_pirraFPFWPrefix, &C_binSubfix, true}},
        {0x7106, {&C_tevCpuFWPrefix, nullptr, nullptr, nullptr, false}},
    };

    layout = ZPackageLayout();
    for (const auto& row : rows)
    {
        if (row.bootID == bootID)
        {
            layout = row.layout;
            return true;
        }
    }
    if (zisTolvek(bootID))
    {
        layout.cpuPrefix = &C_tolvekCpuFWPrefix;
        return true;
    }
    return false;
}

ZTolmarFirmware::ZTolmarFirmware()
{
    firmwareType = Z_FIRMWARE_TOLMAR_VOD;
}

ZTolmarFirmware::~ZTolmarFirmware() = default;

bool ZTolmarFirmware::zunzipEntry(const void* archive, size_t archiveSize, const juce::String& name,
                                  juce::int64& budget, juce::HeapBlock<unsigned char>& data, juce::uint32& size)
{
    juce::MemoryBlock block;
    if (!zunzipWithinBudget(archive, archiveSize, &name, budget, block))
        return false;
    data.malloc(block.getSize());
    std::memcpy(data.getData(), block.getData(), block.getSize());
    size = (juce::uint32) block.getSize();
    return true;
}

bool ZTolmarFirmware::zunzipWithinBudget(const void* archive, size_t archiveSize, const juce::String* name,
                                         juce::int64& budget, juce::MemoryBlock& block)
{
    const juce::int64 cap = juce::jmin(budget, ZUtility::C_maxZipEntrySize);
    const bool ok = name != nullptr
                        ? ZUtility::ZunzipIndividualFileMemoryToMemory(archive, archiveSize, *name, block, cap)
                        : ZUtility::ZunzipMemoryToMemory(archive, archiveSize, block, cap);
    if (!ok || block.getSize() == 0)
        return false;
    budget -= (juce::int64) block.getSize();
    return true;
}

bool ZTolmarFirmware::zcheckCPUImage(juce::String& errorText) const
{
    const size_t size = cpuImage.getSize();
    if (size < C_minCPUImageSize)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(cpuImage.getData());
    const juce::uint32 crc = ZUtility::ZcalculateCRC32(bytes + 4, (int) (size - 4));
    if ((crc ^ zbigEndian32(bytes)) != 0xFFFFFFFFu)
    {
        errorText = "Invalid CRC32 checksum";
        return false;
    }
    if ((juce::uint64) zbigEndian32(bytes + 4) + 8 != (juce::uint64) size)
    {
        errorText = "Detected invalid Tolmar DSP fimware file!";
        return false;
    }
    return true;
}

bool ZTolmarFirmware::zreadPackageFile(const juce::File& file, juce::HeapBlock<unsigned char>& data, juce::uint32& size,
                                       juce::String& errorText, const char* unreadableText)
{
    switch (zreadWholeFile(file, data, size))
    {
    case Z_FILE_OK:
        return true;
    case Z_FILE_NOT_FOUND:
        errorText = zfileNotFoundText(file);
        return false;
    case Z_FILE_TOO_LARGE:
        errorText = ZLiteral::ZgetLiteral(211);
        return false;
    case Z_FILE_UNREADABLE:
    default:
        if (unreadableText != nullptr)
            errorText = unreadableText;
        return false;
    }
}

bool ZTolmarFirmware::ZloadFirmwareFile(ZorvanFirmwareType type, const juce::File& file, juce::String& errorText)
{
    juce::HeapBlock<unsigned char> data;
    juce::uint32 size = 0;
    if (!zreadPackageFile(file, data, size, errorText, nullptr))
        return false;
    // The archive itself is what the device is sent.
    ztakeImage(data, size);

    cpuImage.reset();
    if (!ZUtility::ZunzipMemoryToMemory(image.getData(), imageSize, cpuImage) || cpuImage.getSize() < C_minCPUImageSize)
    {
        if (ZZipBounds::ZisPastTheBounds(image.getData(), imageSize))
            errorText = ZLiteral::ZgetLiteral(C_invalidFileMessage);
        return false;
    }
    if (!zcheckCPUImage(errorText))
        return false;
    const auto* bytes = static_cast<const unsigned char*>(cpuImage.getData());
    imageBootIDHigh = bytes[8];
    imageBootIDLow = bytes[9];
    firmwareType = type;
    return true;
}

bool ZTolmarFirmware::ZvalidateFirmwareData(juce::uint16 bootID, juce::uint8, juce::String& errorText)
{
    const juce::uint8 high = imageBootIDHigh;
    const juce::uint8 low = imageBootIDLow;
    bool accepted = false;
    if (bootID == 0x5020 || bootID == 0x5021)
        accepted = high == 0x50 && (low == 0x20 || low == 0x21);
    else if (bootID >= 0x6120 && bootID <= 0x6124)
        accepted = high == 0x61 && low >= 0x20 && low <= 0x24;
    else if (bootID == 0x6024 || bootID == 0x3022)
        accepted = (high == 0x60 && low == 0x24) || (high == 0x30 && low == 0x22);
    else
        accepted = high == (bootID >> 8) && low == (bootID & 0xFF);
    if (accepted)
        return true;

    char actual[16];
    std::snprintf(actual, sizeof(actual), "%2x%2x", (unsigned int) high, (unsigned int) low);
    errorText = ZLiteral::ZgetLiteral(213) + juce::String(actual) + "->" + juce::String::toHexString((int) bootID);
    return false;
}

bool ZTolmarFirmware::ZsupportNetworkMainBoardUpgrade(juce::uint16 bootID, const juce::String& mainBoardVersion)
{
    if (bootID == 0x5020)
        return ZUtility::ZcheckDeviceVersion(C_tolmarKVMainUpgradeVersion, mainBoardVersion);
    if (bootID == 0x5021)
        return ZUtility::ZcheckDeviceVersion(C_tolmarDW1MainUpgradeVersion, mainBoardVersion);
    return false;
}

bool ZTolmarFirmware::ZisFirmwareIncludeCPUAndMain(juce::uint16 bootID, const juce::File& file, juce::String& errorText)
{
    if (!zisUsablePath(file))
    {
        errorText = zfileNotFoundText(file);
        return false;
    }
    cpuVersion = {};
    mainBoardVersion = {};
    frontPanelVersion = {};

    ZPackageLayout layout;
    if (!ZgetPackageLayout(bootID, layout))
    {
        char id[16];
        std::snprintf(id, sizeof(id), "0x%04x", (unsigned int) bootID);
        errorText = ZLiteral::ZgetLiteral(453) + juce::String(id);
        return false;
    }

    bool cpuFound = false;
    bool mainBoardFound = false;
    bool frontPanelFound = false;
    for (const auto& name : ZUtility::ZgetZipFileNamesFilteredSystemFiles(file))
    {
        if (!ZInputText::ZisValidText(name))
            continue;
        if (layout.cpuPrefix != nullptr && !cpuFound && name.startsWith(*layout.cpuPrefix))
        {
            cpuVersion = zentryVersion(name, *layout.cpuPrefix, C_zipSubfix);
            cpuFound = true;
        }
        else if (layout.mainBoardPrefix != nullptr && !mainBoardFound && name.startsWith(*layout.mainBoardPrefix))
        {
            mainBoardVersion = zentryVersion(name, *layout.mainBoardPrefix, C_zfwSubfix);
            mainBoardFound = true;
        }
        else if (layout.frontPanelPrefix != nullptr && !frontPanelFound && name.startsWith(*layout.frontPanelPrefix))
        {
            frontPanelVersion = zentryVersion(name, *layout.frontPanelPrefix, *layout.frontPanelSuffix);
            frontPanelFound = true;
        }
    }

    if (!cpuFound)
    {
        // An archive refused by the ZIP bounds is told as an invalid file, not as one without firmware.
        errorText = ZLiteral::ZgetLiteral(ZZipBounds::ZisPastTheBounds(file) ? C_invalidFileMessage : 451);
        return false;
    }
    if (layout.mainBoardPrefix != nullptr && !mainBoardFound)
    {
        errorText = ZLiteral::ZgetLiteral(452);
        return false;
    }
    if (layout.frontPanelPrefix != nullptr && layout.frontPanelRequired && !frontPanelFound)
    {
        errorText = ZLiteral::ZgetLiteral(475);
        return false;
    }
    return true;
}

bool ZTolmarFirmware::ZloadFirmwareIncludeCPUAndMain(juce::uint16 bootID, ZorvanTolmarFWUpgradeType upgrade,
                                                     const juce::File& file, juce::int64 maxUnpackedSize)
{
    if (!zisUsablePath(file))
        return false;
    upgradeType = upgrade;
    ZPackageLayout layout;
    if (!ZgetPackageLayout(bootID, layout))
        return false;

    juce::HeapBlock<unsigned char> package;
    juce::uint32 packageSize = 0;
    if (zreadWholeFile(file, package, packageSize) != Z_FILE_OK)
        return false;

    // Everything unpacked from one package, nested archive included, shares one cap.
    juce::int64 budget = maxUnpackedSize;
    // The CPU entry is itself an archive whose first entry is the CPU image.
    const juce::String cpuName = *layout.cpuPrefix + cpuVersion + C_zipSubfix;
    juce::MemoryBlock cpuArchive;
    if (!zunzipWithinBudget(package.getData(), packageSize, &cpuName, budget, cpuArchive))
        return false;
    cpuImage.reset();
    if (!zunzipWithinBudget(cpuArchive.getData(), cpuArchive.getSize(), nullptr, budget, cpuImage) ||
        cpuImage.getSize() < 9)
        return false;

    if (zisTolvek(bootID))
    {
        imageBootIDHigh = 0x71;
        imageBootIDLow = (juce::uint8)(bootID & 0xFF);
        zsetImage(cpuImage.getData(), cpuImage.getSize());
    }
    else
    {
        juce::String unused;
        if (!zcheckCPUImage(unused))
            return false;
        const auto* bytes = static_cast<const unsigned char*>(cpuImage.getData());
        imageBootIDHigh = bytes[8];
        imageBootIDLow = bytes[9];
        if (bootID == 0x7106)
            zsetImage(cpuImage.getData(), cpuImage.getSize());
        else
            zsetImage(cpuArchive.getData(), cpuArchive.getSize());
    }
    firmwareType = Z_FIRMWARE_TOLMAR_VOD;

    if (layout.mainBoardPrefix != nullptr)
    {
        mainBoardImage.free();
        mainBoardImageSize = 0;
        if (!zunzipEntry(package.getData(), packageSize, *layout.mainBoardPrefix + mainBoardVersion + C_zfwSubfix,
                         budget, mainBoardImage, mainBoardImageSize))
            return false;
    }
    if (layout.frontPanelPrefix != nullptr)
    {
        frontPanelImage.free();
        frontPanelImageSize = 0;
        if (!zunzipEntry(package.getData(), packageSize,
                         *layout.frontPanelPrefix + frontPanelVersion + *layout.frontPanelSuffix, budget,
                         frontPanelImage, frontPanelImageSize))
        {
            frontPanelImage.free();
            frontPanelImageSize = 0;
            return !layout.frontPanelRequired;
        }
    }
    return true;
}

bool ZTolmarFirmware::ZloadZFWFirmwareFile(ZorvanTolmarFWUpgradeType upgrade, const juce::File& file)
{
    if (!zisUsablePath(file))
        return false;
    upgradeType = upgrade;
    juce::HeapBlock<unsigned char> data;
    juce::uint32 size = 0;
    if (zreadWholeFile(file, data, size) != Z_FILE_OK)
        return false;

    // The network loaders send a main-board or front-panel upgrade from that board's image.
    switch (upgrade)
    {
    case Z_TOLMAR_FW_UPGRADE_MAIN_BOARD:
        mainBoardImage.swapWith(data);
        mainBoardImageSize = size;
        break;
    case Z_TOLMAR_FW_UPGRADE_FRONT_PANEL:
        frontPanelImage.swapWith(data);
        frontPanelImageSize = size;
        break;
    default:
        singleBoardImage.swapWith(data);
        singleBoardImageSize = size;
        break;
    }
    return true;
}

bool ZTolmarFirmware::ZloadDataFromPlainZipFirmwareFile(const juce::File& file, juce::String& errorText)
{
    juce::HeapBlock<unsigned char> data;
    juce::uint32 size = 0;
    if (!zreadPackageFile(file, data, size, errorText, "Cannot read fimware file!"))
        return false;
    ztakeImage(data, size);
    upgradeType = Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS;
    return true;
}
