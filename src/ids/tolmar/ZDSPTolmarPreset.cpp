#include "ids/tolmar/ZDSPTolmarPreset.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZImageFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace
{
juce::uint32 zreadUInt32(const unsigned char* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | (juce::uint32) p[3];
}

void zwriteUInt32(unsigned char* p, juce::uint32 v)
{
    p[0] = (unsigned char) (v >> 24);
    p[1] = (unsigned char) (v >> 16);
    p[2] = (unsigned char) (v >> 8);
    p[3] = (unsigned char) v;
}
} // namespace

ZDSPTolmarPreset::ZDSPTolmarPreset() : ZDSPZorvanPreset(C_slotSize) {}

ZDSPTolmarPreset::~ZDSPTolmarPreset() = default;

juce::uint32 ZDSPTolmarPreset::zdataCapacity() const
{
    return slotSize > C_headerSize ? std::min(C_maxDataLength, slotSize - C_headerSize) : 0;
}

juce::uint32 ZDSPTolmarPreset::ZgetDataLength(juce::uint16 presetId) const
{
    return zisValidSlot(presetId) ? (juce::uint32) std::max(0, filledSize[presetId]) : 0;
}

bool ZDSPTolmarPreset::ZsetPresetFromBytes(juce::uint16 presetId, const unsigned char* bytes, juce::uint32 size)
{
    if (!zisValidSlot(presetId) || bytes == nullptr || size < C_headerSize)
        return false;
    const juce::uint32 length = zreadUInt32(bytes + C_dataLengthOffset);
    if ((juce::uint64) length + C_headerSize > size || length > zdataCapacity() ||
        !zreserve(presetId, C_headerSize + length))
        return false;
    std::memcpy(slotBuffer[presetId].data(), bytes, C_headerSize + length);
    filledSize[presetId] = (juce::int32) length;
    return true;
}

void ZDSPTolmarPreset::ZinitializePresetHeader(juce::uint64 deviceId)
{
    numOfSlots = C_maxNumOfSlots;
    slotSize = C_slotSize;
    ZDSPZorvanPreset::ZinitializePresetHeader(deviceId);
}

bool ZDSPTolmarPreset::ZenablePreset(juce::uint16 presetId, const juce::String& name, bool noMute)
{
    if (!ZDSPZorvanPreset::ZenablePreset(presetId, name, noMute))
        return false;
    zreserve(presetId, C_headerSize);
    unsigned char* slot = slotBuffer[presetId].data();
    slot[C_presetIDOffset] = (unsigned char) (presetId >> 8);
    slot[C_presetIDOffset + 1] = (unsigned char) (presetId & 0xFF);
    zwriteUInt32(slot + C_dataLengthOffset, 0);
    slot[C_noMuteOffset] = noMute ? 0xFF : 0x00;
    ZUtility::ZfillCharArrayWithString(slot + C_nameOffset, (int) C_nameLength, name);
    return true;
}

bool ZDSPTolmarPreset::ZhasPreset(juce::uint16 presetId)
{
    return ZDSPZorvanPreset::ZhasPreset(presetId) && filledSize[presetId] > 0;
}

bool ZDSPTolmarPreset::ZwriteNextPresetValue(juce::uint16 presetId, const juce::String& target, int value)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(zclassName()) +
                                      "->ZwriteNextPresetValue: Invalid preset ID:" + juce::String(presetId));
        return false;
    }
    if (!zhasBuffer(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(zclassName()) +
                                      "->ZwriteNextPresetValue: Preset not enabled:" + juce::String(presetId));
        return false;
    }
    char number[16];
    const auto numberLength = (juce::uint64) (std::to_chars(number, number + sizeof(number), value).ptr - number);
    unsigned int position = (unsigned int) std::max(0, filledSize[presetId]);
    const juce::uint64 needed = (juce::uint64) position + (juce::uint64) target.getNumBytesAsUTF8() + numberLength + 2;
    const juce::uint32 capacity = zdataCapacity();
    if (needed > capacity)
        return false;
    // Room for this pair, and at the first pair a first stretch of pairs; the bytes sent are the
    // same as in a full-size slot.
    if (!zreserve(presetId, std::max(C_initialSlotBytes, C_headerSize + (juce::uint32) needed)))
        return false;
    unsigned char* slot = slotBuffer[presetId].data();
    if (!ZUtility::ZaddNextTargetNumericDataToBuffer(slot + C_headerSize, capacity, position, target, value))
        return false;
    filledSize[presetId] = (juce::int32) position;
    zwriteUInt32(slot + C_dataLengthOffset, position);
    return true;
}

juce::uint32 ZDSPTolmarPreset::zgetFilledSize(juce::uint16 presetId)
{
    return ZgetDataLength(presetId) + C_headerSize;
}

juce::String ZDSPTolmarPreset::ZgenerateHash(juce::uint16 presetId)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(zclassName()) + "->ZgenerateHash: Invalid preset ID:" + juce::String(presetId));
        return {};
    }
    const juce::uint32 filled = zgetFilledSize(presetId);
    if (!zhasBuffer(presetId) || filledSize[presetId] <= 0 || !zreserve(presetId, filled))
    {
        slotHash[presetId] = {};
        return slotHash[presetId];
    }
    unsigned char* slot = slotBuffer[presetId].data();
    std::memset(slot + C_hashOffset, 0xFF, C_hashLength);
    slotHash[presetId] = ZImageFile::ZgenerateDigest(slot, filled);
    std::memcpy(slot + C_hashOffset, slotHash[presetId].toRawUTF8(), C_hashLength);
    return slotHash[presetId];
}

juce::String ZDSPTolmarPreset::ZgetPresetName(juce::uint16 presetId)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(zclassName()) + "->ZgetPresetName: Invalid preset ID:" + juce::String(presetId));
        return {};
    }
    if (!zhasBuffer(presetId) || slotBuffer[presetId].size() < C_nameOffset + C_nameLength)
        return {};
    return ZUtility::ZcreateStringFromCharArray(slotBuffer[presetId].data() + C_nameOffset, (int) C_nameLength);
}

bool ZDSPTolmarPreset::ZwriteToCacheFile()
{
    const juce::String className(zclassName());
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, className + "->ZwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }
    const juce::File file = zcacheFile();
    const auto result =
        ZImageFile::ZwriteFileReplacing(file,
                                        [this](juce::OutputStream& out)
                                        {
                                            for (juce::uint32 i = 0; i < numOfSlots && i < C_maxNumOfSlots; ++i)
                                            {
                                                const auto& slot = slotBuffer[i];
                                                if (slot.size() < C_headerSize)
                                                    continue;
                                                const juce::uint32 id = ((juce::uint32) slot[0] << 8) | slot[1];
                                                const juce::uint32 length =
                                                    zreadUInt32(slot.data() + C_dataLengthOffset);
                                                // A header that claims more than the slot holds is not written.
                                                if (id != i || length == 0 ||
                                                    (juce::uint64) length + C_headerSize > slot.size())
                                                    continue;
                                                if (!out.write(slot.data(), C_headerSize + length))
                                                    return false;
                                            }
                                            return true;
                                        });
    if (result == ZImageFile::Z_WRITE_OK)
        return true;
    if (result == ZImageFile::Z_WRITE_REPLACE_FAILED)
        ZLogger::Zlog(ZLOG_ERROR,
                      className + "->ZwriteToCacheFile: error removing old preset File:" + file.getFileName());
    else
        ZLogger::Zlog(ZLOG_ERROR, className + "->ZwriteToCacheFile: error writing preset File:" + file.getFileName());
    return false;
}

bool ZDSPTolmarPreset::ZloadFromCacheFile()
{
    const juce::String className(zclassName());
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, className + "->ZloadFromCacheFile: Cannot load, device ID 0");
        return false;
    }
    const juce::File file = zcacheFile();
    if (!file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, className + "->ZloadFromCacheFile: File Not Found" + file.getFileName());
        return false;
    }
    juce::FileInputStream in(file);
    if (!in.openedOk())
    {
        ZLogger::Zlog(ZLOG_ERROR, className + "->ZloadFromCacheFile: Cannot open file:" + file.getFileName());
        return false;
    }

    unsigned char header[C_headerSize];
    for (;;)
    {
        const int got = in.read(header, (int) C_headerSize);
        if (got == 0)
            return true;
        if (got != (int) C_headerSize)
        {
            ZLogger::Zlog(ZLOG_ERROR, className + "->ZloadFromCacheFile: Cannot read in full header");
            return false;
        }
        const auto id = (juce::uint16)((header[0] << 8) | header[1]);
        const juce::uint32 length = zreadUInt32(header + C_dataLengthOffset);
        if (length > zdataCapacity())
        {
            // Records are not framed otherwise: nothing after this one can be trusted.
            ZLogger::Zlog(ZLOG_ERROR,
                          className + "->ZloadFromCacheFile: Invalid data segment size :" + juce::String(length));
            return false;
        }
        if (!zisValidSlot(id))
        {
            ZLogger::Zlog(ZLOG_ERROR, className + "->ZloadFromCacheFile: Invalid preset ID:" + juce::String(id));
            if (!in.setPosition(in.getPosition() + length) || in.getPosition() > in.getTotalLength())
                return false;
            continue;
        }
        std::vector<unsigned char> slot(C_headerSize + length, 0xFF);
        std::memcpy(slot.data(), header, C_headerSize);
        if (length > 0 && in.read(slot.data() + C_headerSize, (int) length) != (int) length)
        {
            ZLogger::Zlog(ZLOG_ERROR, "Cannot read in full data segment of size :" + juce::String(length));
            return false;
        }
        slotBuffer[id].swap(slot);
        filledSize[id] = (juce::int32) length;
        ZgenerateHash(id);
    }
}
