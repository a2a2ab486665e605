#include "ids/varnello/ZDSPVarnelloPreset.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZImageFile.h"

#include <cstring>

ZDSPVarnelloPreset::ZDSPVarnelloPreset() : ZDSPZorvanPreset(C_slotSize) {}

ZDSPVarnelloPreset::~ZDSPVarnelloPreset() = default;

void ZDSPVarnelloPreset::ZinitializePresetHeader(juce::uint64 deviceId)
{
    numOfSlots = C_numOfDeviceSlots;
    slotSize = C_slotSize;
    ZDSPZorvanPreset::ZinitializePresetHeader(deviceId);
}

bool ZDSPVarnelloPreset::ZenablePreset(juce::uint16 presetId, const juce::String& name, bool noMute)
{
    if (!ZDSPZorvanPreset::ZenablePreset(presetId, name, noMute))
        return false;
    unsigned char* slot = slotBuffer[presetId].data();
    slot[C_presenceOffset] = 0x00;
    ZUtility::ZfillCharArrayWithString(slot + C_nameOffset, (int) C_nameLength, name);
    slot[C_noMuteOffset] = noMute ? 0xFF : 0x00;
    return true;
}

bool ZDSPVarnelloPreset::ZhasPreset(juce::uint16 presetId)
{
    return ZDSPZorvanPreset::ZhasPreset(presetId) && slotBuffer[presetId][C_presenceOffset] == 0x00;
}

bool ZDSPVarnelloPreset::zcheckWritableSlot(juce::uint16 presetId, const char* operation)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDSPVarnelloPreset->") + operation +
                                      ": Invalid preset ID:" + juce::String(presetId));
        return false;
    }
    // A slot that was not enabled takes no values.
    if (!zhasBuffer(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDSPVarnelloPreset->") + operation +
                                      ": Preset not enabled:" + juce::String(presetId));
        return false;
    }
    return (juce::uint32) filledSize[presetId] <= C_maxEntryIndex;
}

bool ZDSPVarnelloPreset::ZwriteNextPresetValue(juce::uint16 presetId, int value)
{
    if (!zcheckWritableSlot(presetId, "ZwriteNextPresetValue"))
        return false;
    const auto n = (juce::uint32) filledSize[presetId];
    unsigned char* slot = slotBuffer[presetId].data();
    slot[C_enableOffset + n] = 0x00;
    const auto v = (juce::uint32) value;
    unsigned char* p = slot + C_valueOffset + 4 * n;
    p[0] = (unsigned char) (v >> 24);
    p[1] = (unsigned char) (v >> 16);
    p[2] = (unsigned char) (v >> 8);
    p[3] = (unsigned char) v;
    ++filledSize[presetId];
    return true;
}

bool ZDSPVarnelloPreset::ZwriteNextDisabledPresetValue(juce::uint16 presetId)
{
    if (!zcheckWritableSlot(presetId, "ZwriteNextDisabledPresetValue"))
        return false;
    ++filledSize[presetId];
    return true;
}

juce::uint32 ZDSPVarnelloPreset::zgetFilledSize(juce::uint16)
{
    return slotSize;
}

namespace
{
// Entry index's value, big-endian in the slot's value table.
juce::int32 zvalueAt(const unsigned char* slot, juce::uint32 index)
{
    const unsigned char* p = slot + ZDSPVarnelloPreset::C_valueOffset + 4 * index;
    return (juce::int32)(((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) |
                         (juce::uint32) p[3]);
}
} // namespace

const unsigned char* ZDSPVarnelloPreset::zreadableSlot(juce::uint16 presetId, juce::uint32 lastIndex,
                                                       const char* operation)
{
    if (presetId >= C_maxNumOfSlots)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDSPVarnelloPreset->") + operation +
                                      ": Invalid preset ID:" + juce::String(presetId));
        return nullptr;
    }
    if (lastIndex > C_maxEntryIndex)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDSPVarnelloPreset->") + operation +
                                      ": Invalid data index:" + juce::String(lastIndex));
        return nullptr;
    }
    if (slotBuffer[presetId].size() < slotSize || slotBuffer[presetId][C_presenceOffset] != 0x00)
        return nullptr;
    return slotBuffer[presetId].data();
}

bool ZDSPVarnelloPreset::ZgetPresetDataValue(juce::uint16 presetId, juce::uint32 index, juce::int32& value)
{
    const unsigned char* slot = zreadableSlot(presetId, index, "ZgetPresetDataValue");
    if (slot == nullptr || slot[C_enableOffset + index] != 0x00)
        return false;
    value = zvalueAt(slot, index);
    return true;
}

bool ZDSPVarnelloPreset::ZgetPresetDataValues(juce::uint16 presetId, juce::uint32 count, juce::int32* values,
                                              unsigned char* set)
{
    if (count == 0)
        return zreadableSlot(presetId, 0, "ZgetPresetDataValues") != nullptr;
    const unsigned char* slot = zreadableSlot(presetId, count - 1, "ZgetPresetDataValues");
    if (slot == nullptr)
    {
        std::memset(set, 0, count);
        return false;
    }
    for (juce::uint32 i = 0; i < count; ++i)
    {
        set[i] = slot[C_enableOffset + i] == 0x00 ? 1 : 0;
        values[i] = zvalueAt(slot, i);
    }
    return true;
}

juce::String ZDSPVarnelloPreset::ZgenerateHash(juce::uint16 presetId)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPVarnelloPreset->ZgenerateHash: Invalid preset ID:" + juce::String(presetId));
        return {};
    }
    if (!zhasBuffer(presetId))
    {
        slotHash[presetId] = {};
        return slotHash[presetId];
    }
    zreserve(presetId, slotSize);
    unsigned char* slot = slotBuffer[presetId].data();
    std::memset(slot + C_hashOffset, 0xFF, C_hashLength);
    slotHash[presetId] = ZImageFile::ZgenerateDigest(slot, slotSize);
    std::memcpy(slot + C_hashOffset, slotHash[presetId].toRawUTF8(), C_hashLength);
    return slotHash[presetId];
}

juce::String ZDSPVarnelloPreset::ZgetPresetName(juce::uint16 presetId)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPVarnelloPreset->ZgetPresetName: Invalid preset ID:" + juce::String(presetId));
        return {};
    }
    if (!zhasBuffer(presetId) || slotBuffer[presetId][C_presenceOffset] == 0xFF)
        return {};
    return ZUtility::ZcreateStringFromCharArray(slotBuffer[presetId].data() + C_nameOffset, (int) C_nameLength);
}

bool ZDSPVarnelloPreset::ZwriteToCacheFile()
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPVarnelloPreset->ZwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }
    const juce::File file = zcacheFile();
    const auto result =
        ZImageFile::ZwriteFileReplacing(file,
                                        [this](juce::OutputStream& out)
                                        {
                                            std::vector<unsigned char> empty;
                                            for (juce::uint32 i = 0; i < numOfSlots && i < C_maxNumOfSlots; ++i)
                                            {
                                                if (zhasBuffer((juce::uint16) i))
                                                {
                                                    zreserve((juce::uint16) i, slotSize);
                                                    if (!out.write(slotBuffer[i].data(), slotSize))
                                                        return false;
                                                }
                                                else
                                                {
                                                    if (empty.empty())
                                                        empty.assign(slotSize, 0xFF);
                                                    if (!out.write(empty.data(), slotSize))
                                                        return false;
                                                }
                                            }
                                            return true;
                                        });
    if (result == ZImageFile::Z_WRITE_OK)
        return true;
    if (result == ZImageFile::Z_WRITE_REPLACE_FAILED)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPVarnelloPreset->ZwriteToCacheFile: error removing old preset File:" + file.getFileName());
    else
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPVarnelloPreset->ZwriteToCacheFile: error writing preset File:" + file.getFileName());
    return false;
}

bool ZDSPVarnelloPreset::ZloadFromCacheFile()
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPVarnelloPreset->ZloadFromCacheFile: Cannot load, device ID 0");
        return false;
    }
    const juce::File file = zcacheFile();
    if (!file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPVarnelloPreset->ZloadFromCacheFile: File Not Found" + file.getFileName());
        return false;
    }
    juce::FileInputStream in(file);
    if (!in.openedOk())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPVarnelloPreset->ZloadFromCacheFile: Cannot open file:" + file.getFileName());
        return false;
    }
    std::vector<unsigned char> record(slotSize);
    bool complete = true;
    for (juce::uint32 i = 0; i < numOfSlots && i < C_maxNumOfSlots; ++i)
    {
        // A file that ends early leaves the remaining slots empty.
        if (!complete || in.read(record.data(), (int) slotSize) != (int) slotSize)
        {
            complete = false;
            std::vector<unsigned char>().swap(slotBuffer[i]);
            continue;
        }
        if (record[C_presenceOffset] == 0x00)
            slotBuffer[i] = record;
        else
            std::vector<unsigned char>().swap(slotBuffer[i]);
    }
    if (!complete)
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPVarnelloPreset->ZloadFromCacheFile: File too short:" + file.getFileName());
    return complete;
}
