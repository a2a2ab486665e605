#pragma once
// Firmware holder of a recovery: a recovery file of a Tolmar-family device or of the Vrang
// controller platform, split into its parts, and the buffer a network recovery sends.
//
// Recovery file (big-endian): CRC-32 of bytes 4 to the end, the 16-bit boot ID, then either the
// image (part 1) or, for a CPU-board recovery of firmware type 4, four parts:
// size 1, part 1, part 2 (always 32 MiB), size 3, part 3, size 4, part 4.
#include "ids/ZZorvanFirmware.h"

class ZTolmarRecoveryFirmware : public ZZorvanFirmware
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZTolmarRecoveryFirmware>;

    static constexpr juce::uint32 C_flashImageSize = 0x2000000;  // part 2 of the four-part layout
    static constexpr juce::uint32 C_vessaBootIDOffset = 0x42000; // boot-ID segment of a Vessa image
    inline static const juce::String C_recoveryZfwFileName{"recovery.zfw"};
    inline static const juce::String C_recoveryZipFileName{"recovery.zip"};

    explicit ZTolmarRecoveryFirmware(ZorvanTolmarRecoveryType recovery);
    ~ZTolmarRecoveryFirmware() override;

    // The boot ID a recovery file is for; 0 when it is missing, unreadable, shorter than 6 bytes
    // or fails its CRC-32.
    static juce::uint16 ZValidategetFWFileBootID(const juce::File& file);

    // Reads a recovery file into the parts. A four-part file that ends early loads with the parts
    // it does not hold whole left empty.
    bool ZloadDataFromFirmwareFile(ZorvanFirmwareType type, const juce::File& file);
    // Builds the Tolmar network recovery buffer from parts 3 and 4, writes it as "recovery.zfw"
    // in the data folder, zips it into "recovery.zip" and makes that archive the image.
    bool ZprepareTolmarNetworkRecoveryBuffer();
    // Moves part 1 into the image.
    bool ZprepareVrangNetworkRecoveryBuffer();
    // Writes the boot ID, low byte first, into the boot-ID segment of part 1.
    bool ZreplaceVessaFirmwareInfo(juce::uint16 bootID);

    ZorvanTolmarRecoveryType ZgetRecoveryType() const { return recoveryType; }
    juce::uint8 ZgetFileBootIDHigh() const { return fileBootID[0]; }
    juce::uint8 ZgetFileBootIDLow() const { return fileBootID[1]; }
    // The four parts, numbered from 1 (null and 0 for an empty part or another number). The first
    // part is the first image (the board image, or the recovery program of a CPU board), the
    // second the CPU board's flash image.
    unsigned char* ZgetPartData(int part);
    juce::uint32 ZgetPartSize(int part) const;

private:
    static constexpr int C_numParts = 4;

    void zclearParts();

    ZorvanTolmarRecoveryType recoveryType;
    juce::HeapBlock<unsigned char> parts[C_numParts];
    juce::uint32 partSizes[C_numParts] = {};
    juce::uint8 fileBootID[2] = {};
};
