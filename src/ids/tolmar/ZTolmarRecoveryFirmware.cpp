#include "ids/tolmar/ZTolmarRecoveryFirmware.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZUtility.h"
#include "ids/ZImageFile.h"

#include <cstring>

namespace
{
juce::uint32 zbigEndian32(const unsigned char* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | (juce::uint32) p[3];
}

void zputBigEndian32(unsigned char* p, juce::uint32 value)
{
    p[0] = (unsigned char) (value >> 24);
    p[1] = (unsigned char) (value >> 16);
    p[2] = (unsigned char) (value >> 8);
    p[3] = (unsigned char) value;
}

// Reads exactly `count` bytes.
bool zreadExactly(juce::InputStream& in, void* data, juce::uint32 count)
{
    auto* bytes = static_cast<char*>(data);
    juce::uint32 total = 0;
    while (total < count)
    {
        const int wanted = (int) juce::jmin((juce::uint32)(1 << 20), count - total);
        const int got = in.read(bytes + total, wanted);
        if (got <= 0)
            return false;
        total += (juce::uint32) got;
    }
    return true;
}

bool zreadBigEndian32(juce::InputStream& in, juce::uint32& value)
{
    unsigned char bytes[4];
    if (!zreadExactly(in, bytes, 4))
        return false;
    value = zbigEndian32(bytes);
    return true;
}

// Reads `count` bytes into a part; the part stays empty unless all of them were read.
bool zreadPart(juce::InputStream& in, juce::HeapBlock<unsigned char>& part, juce::uint32& partSize, juce::uint32 count)
{
    part.free();
    partSize = 0;
    if (count == 0)
        return true;
    juce::HeapBlock<unsigned char> data(count);
    if (!zreadExactly(in, data.getData(), count))
        return false;
    part.swapWith(data);
    partSize = count;
    return true;
}
} // namespace

ZTolmarRecoveryFirmware::ZTolmarRecoveryFirmware(ZorvanTolmarRecoveryType recovery) : recoveryType(recovery)
{
    firmwareType = Z_FIRMWARE_TOLMAR_VOD;
}

ZTolmarRecoveryFirmware::~ZTolmarRecoveryFirmware() = default;

unsigned char* ZTolmarRecoveryFirmware::ZgetPartData(int part)
{
    return part >= 1 && part <= C_numParts ? parts[part - 1].getData() : nullptr;
}

juce::uint32 ZTolmarRecoveryFirmware::ZgetPartSize(int part) const
{
    return part >= 1 && part <= C_numParts ? partSizes[part - 1] : 0;
}

void ZTolmarRecoveryFirmware::zclearParts()
{
    for (int i = 0; i < C_numParts; ++i)
    {
        parts[i].free();
        partSizes[i] = 0;
    }
}

juce::uint16 ZTolmarRecoveryFirmware::ZValidategetFWFileBootID(const juce::File& file)
{
    juce::HeapBlock<unsigned char> data;
    juce::uint32 size = 0;
    if (zreadWholeFile(file, data, size) != Z_FILE_OK || size < 6)
        return 0;
    const juce::uint32 crc = ZUtility::ZcalculateCRC32(data.getData() + 4, (int) (size - 4));
    if ((crc ^ zbigEndian32(data.getData())) != 0xFFFFFFFFu)
        return 0;
    return (juce::uint16)((data[4] << 8) | data[5]);
}

bool ZTolmarRecoveryFirmware::ZloadDataFromFirmwareFile(ZorvanFirmwareType type, const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
        return false;
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return false;
    const juce::int64 fileSize = in.getTotalLength();
    if (fileSize < 6 || fileSize > C_maxFirmwareFileSize)
        return false;

    zclearParts();
    in.setPosition(4);
    if (!zreadExactly(in, fileBootID, 2))
        return false;

    if (!(type == Z_FIRMWARE_TOLMAR_VOD && recoveryType == Z_RECOVERY_TOLMAR_CPU_BOARD))
        return zreadPart(in, parts[0], partSizes[0], (juce::uint32)(fileSize - 6));

    // Four-part layout; every sum is 64-bit so no size field can wrap it.
    if (fileSize < 10)
        return false;
    juce::uint32 size1 = 0;
    if (!zreadBigEndian32(in, size1))
        return false;
    if (fileSize < (juce::int64) size1 + C_flashImageSize + 14)
        return false;
    juce::uint32 size3 = 0;
    if (!zreadPart(in, parts[0], partSizes[0], size1) || !zreadPart(in, parts[1], partSizes[1], C_flashImageSize) ||
        !zreadBigEndian32(in, size3))
        return false;

    // From here the file loads, with parts 3 and 4 only when it holds them whole.
    if (fileSize >= (juce::int64) size1 + size3 + C_flashImageSize + 18)
    {
        juce::uint32 size4 = 0;
        if (zreadPart(in, parts[2], partSizes[2], size3) && zreadBigEndian32(in, size4) &&
            fileSize >= (juce::int64) size1 + size3 + size4 + C_flashImageSize + 18)
            zreadPart(in, parts[3], partSizes[3], size4);
    }
    return true;
}

bool ZTolmarRecoveryFirmware::ZprepareTolmarNetworkRecoveryBuffer()
{
    if (parts[2] == nullptr || partSizes[2] == 0 || parts[3] == nullptr || partSizes[3] == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarRecoveryFirmware::ZprepareTolmarNetworkRecoveryBuffer: Invalid data buffer");
        return false;
    }
    const juce::uint32 size3 = partSizes[2];
    const juce::uint32 size4 = partSizes[3];
    const juce::uint64 total = 16ull + size3 + size4;
    if (total > (juce::uint64) C_maxFirmwareFileSize)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarRecoveryFirmware::ZprepareTolmarNetworkRecoveryBuffer: Invalid data buffer");
        return false;
    }

    juce::HeapBlock<unsigned char> buffer((size_t) total);
    unsigned char* p = buffer.getData();
    zputBigEndian32(p + 4, size3 + size4 + 8);
    zputBigEndian32(p + 8, size3);
    std::memcpy(p + 12, parts[2].getData(), size3);
    zputBigEndian32(p + 12 + size3, size4);
    std::memcpy(p + 16 + size3, parts[3].getData(), size4);
    zputBigEndian32(p, ~ZUtility::ZcalculateCRC32(p + 4, (int) (total - 4)));

    try
    {
        const juce::File folder(ZImageFile::ZgetDataFolder());
        const juce::File zfwFile = folder.getChildFile(C_recoveryZfwFileName);
        const juce::File zipFile = folder.getChildFile(C_recoveryZipFileName);
        if (!ZSafeFile::Zwrite(zfwFile, p, (size_t) total).ok())
            return false;
        juce::ZipFile::Builder builder;
        builder.addFile(zfwFile, 9, C_recoveryZfwFileName);
        if (!ZSafeFile::Zwrite(zipFile,
                               [&builder](juce::OutputStream& out) { return builder.writeToStream(out, nullptr); })
                 .ok())
            return false;

        juce::HeapBlock<unsigned char> archive;
        juce::uint32 archiveSize = 0;
        if (zreadWholeFile(zipFile, archive, archiveSize) != Z_FILE_OK)
            return false;
        ztakeImage(archive, archiveSize);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

bool ZTolmarRecoveryFirmware::ZprepareVrangNetworkRecoveryBuffer()
{
    if (parts[0] == nullptr || partSizes[0] == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarRecoveryFirmware::ZprepareVrangNetworkRecoveryBuffer: Invalid data buffer");
        return false;
    }
    ztakeImage(parts[0], partSizes[0]);
    partSizes[0] = 0;
    return true;
}

bool ZTolmarRecoveryFirmware::ZreplaceVessaFirmwareInfo(juce::uint16 bootID)
{
    // Both bytes of the segment must lie inside the image.
    if (parts[0] == nullptr || partSizes[0] < C_vessaBootIDOffset + 2)
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZTolmarRecoveryFirmware::ZreplaceVessaFirmwareInfo: Invalid data buffer : BootID segment not exists");
        return false;
    }
    parts[0][C_vessaBootIDOffset] = (unsigned char) (bootID & 0xFF);
    parts[0][C_vessaBootIDOffset + 1] = (unsigned char) (bootID >> 8);
    return true;
}
