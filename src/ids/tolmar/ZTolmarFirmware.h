#pragma once
// Firmware holder of the Tolmar processors and of the Vessa, Jov, Pirra, Tolvek and Tev devices:
// a zipped CPU image with CRC-32, a firmware package of CPU, main-board and front-panel images
// named by device family and version, a single board image, or a plain file.
#include "ids/ZZorvanFirmware.h"

class ZTolmarFirmware : public ZZorvanFirmware
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZTolmarFirmware>;

    // Package entry prefixes; each is followed by the image's version and an extension.
    inline static const juce::String C_cpuFWPrefix{"tolmar_unified_v"};
    inline static const juce::String C_tolmarKVMainFWPrefix{"tolmar_kv_main_v"}; // boot ID 0x5020
    inline static const juce::String C_tolmarDW1MainFWPrefix{"tolmar_dw1_v"};    // boot ID 0x5021
    inline static const juce::String C_vessaCpuFWPrefix{"vessa_v"};
    inline static const juce::String C_vessaMainFWPrefix{"vessa_mainboard_v"};
    inline static const juce::String C_jovCpuFWPrefix{"jov_v"};
    inline static const juce::String C_jovBTMainFWPrefix{"jov_bt_mainboard_v"};
    inline static const juce::String C_jovBTFPFWPrefix{"bm83_v"};
    inline static const juce::String C_jovUSBMainFWPrefix{"jov_usb_mainboard_v"};
    inline static const juce::String C_jovUSBFPFWPrefix{"jov_usb_lpc_v"};
    inline static const juce::String C_pirraCpuFWPrefix{"pirra_v"};
    inline static const juce::String C_pirraFPFWPrefix{"pirra_amp_v"};
    inline static const juce::String C_tolvekCpuFWPrefix{"tolvek_v"};
    inline static const juce::String C_tevCpuFWPrefix{"tev_v"};

    // Extensions: CPU entry, main-board entry, front-panel entries.
    inline static const juce::String C_zipSubfix{".zip"};
    inline static const juce::String C_zfwSubfix{".zfw"};
    inline static const juce::String C_vodSubfix{".vod"};
    inline static const juce::String C_binSubfix{".bin"};

    // Least device version whose upgrade code takes upgrade requests (and board upgrades).
    inline static const juce::String C_cpuNewUpgradeVersion{"4.1.0"};
    // Least main-board versions that take a main-board upgrade over the network.
    inline static const juce::String C_tolmarKVMainUpgradeVersion{"6.0"};  // boot ID 0x5020
    inline static const juce::String C_tolmarDW1MainUpgradeVersion{"4.1"}; // boot ID 0x5021

    // Entries a package holds for one boot ID (null prefix: no such entry).
    struct ZPackageLayout
    {
        const juce::String* cpuPrefix = nullptr;
        const juce::String* mainBoardPrefix = nullptr;
        const juce::String* frontPanelPrefix = nullptr;
        const juce::String* frontPanelSuffix = nullptr;
        bool frontPanelRequired = false;
    };
    // False for a boot ID whose packages are not supported.
    static bool ZgetPackageLayout(juce::uint16 bootID, ZPackageLayout& layout);

    ZTolmarFirmware();
    ~ZTolmarFirmware() override;

    // A zip archive whose first entry is a CPU image; the archive itself is the image to send.
    bool ZloadFirmwareFile(ZorvanFirmwareType type, const juce::File& file, juce::String& errorText) override;
    // Checks the CPU image's boot ID against the device's; the type code is not used.
    bool ZvalidateFirmwareData(juce::uint16 bootID, juce::uint8 typeCode, juce::String& errorText) override;

    // All the bytes unpacked from one package file, nested CPU archive included.
    static constexpr juce::int64 C_maxPackageUnpackedSize = 512 * 1024 * 1024;

    static bool ZsupportNetworkMainBoardUpgrade(juce::uint16 bootID, const juce::String& mainBoardVersion);

    // Finds the versions of the package's CPU, main-board and front-panel entries for the boot ID.
    bool ZisFirmwareIncludeCPUAndMain(juce::uint16 bootID, const juce::File& file, juce::String& errorText);
    // Loads the entries whose versions ZisFirmwareIncludeCPUAndMain found; refused when they unpack
    // (nested CPU archive included) to more than maxUnpackedSize bytes together.
    bool ZloadFirmwareIncludeCPUAndMain(juce::uint16 bootID, ZorvanTolmarFWUpgradeType upgrade, const juce::File& file,
                                        juce::int64 maxUnpackedSize = C_maxPackageUnpackedSize);
    // The same with the firmware type the device was asked for; a package always loads as type 4.
    bool ZloadFirmwareIncludeCPUAndMain(juce::uint16 bootID, ZorvanFirmwareType /*type*/,
                                        ZorvanTolmarFWUpgradeType upgrade, const juce::File& file)
    {
        return ZloadFirmwareIncludeCPUAndMain(bootID, upgrade, file);
    }
    // A single board image: kept as the main-board image for a main-board upgrade, as the
    // front-panel image for a front-panel upgrade and as the single board image otherwise.
    bool ZloadZFWFirmwareFile(ZorvanTolmarFWUpgradeType upgrade, const juce::File& file);
    // The name under which the network upgrade loads a single ".vod" board image.
    bool ZloadVODFirmwareFile(ZorvanTolmarFWUpgradeType upgrade, const juce::File& file)
    {
        return ZloadZFWFirmwareFile(upgrade, file);
    }
    // The same with a message argument, which it leaves untouched.
    bool ZloadVODFirmwareFile(ZorvanTolmarFWUpgradeType upgrade, const juce::File& file, juce::String& /*message*/)
    {
        return ZloadZFWFirmwareFile(upgrade, file);
    }
    // Any file, sent unchanged; the upgrade type becomes 7.
    bool ZloadDataFromPlainZipFirmwareFile(const juce::File& file, juce::String& errorText);
    // The same with the firmware and upgrade types of the request; a plain file ignores both.
    bool ZloadDataFromPlainZipFirmwareFile(ZorvanFirmwareType /*type*/, const juce::File& file,
                                           ZorvanTolmarFWUpgradeType /*upgrade*/, juce::String& errorText)
    {
        return ZloadDataFromPlainZipFirmwareFile(file, errorText);
    }

    juce::uint8 ZgetImageBootIDHigh() const { return imageBootIDHigh; }
    juce::uint8 ZgetImageBootIDLow() const { return imageBootIDLow; }
    ZorvanTolmarFWUpgradeType ZgetUpgradeType() const { return upgradeType; }
    const juce::String& ZgetCPUVersion() const { return cpuVersion; }
    const juce::String& ZgetMainBoardVersion() const { return mainBoardVersion; }
    const juce::String& ZgetFrontPanelVersion() const { return frontPanelVersion; }
    juce::uint32 ZgetMainBoardImageSize() const { return mainBoardImageSize; }
    unsigned char* ZgetMainBoardImage() { return mainBoardImage.getData(); }
    juce::uint32 ZgetSingleBoardImageSize() const { return singleBoardImageSize; }
    juce::uint32 ZgetFrontPanelImageSize() const { return frontPanelImageSize; }
    unsigned char* ZgetFrontPanelImage() { return frontPanelImage.getData(); }

private:
    // Smallest CPU image whose boot ID bytes (offsets 8 and 9) can be read.
    static constexpr size_t C_minCPUImageSize = 10;

    // CRC-32 and length field of the CPU image; fixed texts on failure.
    bool zcheckCPUImage(juce::String& errorText) const;
    // One entry (the named one, or the first when name is null) of an archive in memory, refused past
    // the bytes left in budget, which it then takes from; false when it is missing, empty or cannot be unpacked.
    static bool zunzipWithinBudget(const void* archive, size_t archiveSize, const juce::String* name,
                                   juce::int64& budget, juce::MemoryBlock& block);
    static bool zunzipEntry(const void* archive, size_t archiveSize, const juce::String& name, juce::int64& budget,
                            juce::HeapBlock<unsigned char>& data, juce::uint32& size);
    // Reads a whole package file; on failure sets the error text (left as is for an unreadable file
    // when unreadableText is null).
    static bool zreadPackageFile(const juce::File& file, juce::HeapBlock<unsigned char>& data, juce::uint32& size,
                                 juce::String& errorText, const char* unreadableText);

    juce::uint8 imageBootIDHigh = 0;
    juce::uint8 imageBootIDLow = 0;
    juce::MemoryBlock cpuImage;
    ZorvanTolmarFWUpgradeType upgradeType = Z_TOLMAR_FW_UPGRADE_CPU;
    juce::String cpuVersion;
    juce::String mainBoardVersion;
    juce::String frontPanelVersion;
    juce::uint32 mainBoardImageSize = 0;
    juce::HeapBlock<unsigned char> mainBoardImage;
    juce::uint32 singleBoardImageSize = 0;
    juce::HeapBlock<unsigned char> singleBoardImage;
    juce::uint32 frontPanelImageSize = 0;
    juce::HeapBlock<unsigned char> frontPanelImage;
};
