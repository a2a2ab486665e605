/*
 * Keeps one device's preset slots as byte vectors, with a hash and a filled count per slot, and
 * hands their bytes out for sending; derived classes supply the hash and the filled size. A slot
 * is present exactly when its vector is not empty, so trimming stops at one byte. Spare bytes are
 * 0xFF, which lets ZreleaseUnusedSpace cut them off and zreserve bring them back unchanged.
 * ZenablePreset has to come before ZgetFilledPresetBuffer, which refuses an absent slot. Returned
 * pointers go stale once that slot's vector is reallocated or cleared.
 */
#include "ids/ZDSPZorvanPreset.h"

#include "core/ZLogger.h"
#include "ids/ZImageFile.h"

#include <algorithm>
#include <cstring>

ZDSPZorvanPreset::ZDSPZorvanPreset(juce::uint32 slotSizeInBytes) : slotSize(slotSizeInBytes) {}

ZDSPZorvanPreset::~ZDSPZorvanPreset() = default;

juce::File ZDSPZorvanPreset::zcacheFile() const
{
    return ZImageFile::ZgetCacheFile(deviceID, C_cacheFileSuffix);
}

juce::uint32 ZDSPZorvanPreset::ZgetSlotCapacity(juce::uint16 presetId) const
{
    // This is the vector's size, not its allocated capacity, so room kept back by
    // ZreleaseUnusedSpace does not show here.
    return presetId < C_maxNumOfSlots ? (juce::uint32) slotBuffer[presetId].size() : 0;
}

// Take 100 allocated bytes where byte 9 is the last one that is not 0xFF: the first loop cuts to
// 68 and 36, the second to 28, 20 and 12, the third to 10. The 90 spare bytes reach C_spareKept,
// so the vector is shrunk. The filled count is not touched.
void ZDSPZorvanPreset::ZreleaseUnusedSpace()
{
    for (auto& slot : slotBuffer)
    {
        size_t used = slot.size();
        // Thirty-two bytes at a time over the 0xFF fill, then eight, then byte by byte.
        while (used > 33)
        {
            const unsigned char* at = slot.data() + used - 32;
            juce::uint64 a, b, c, d;
            std::memcpy(&a, at, 8);
            std::memcpy(&b, at + 8, 8);
            std::memcpy(&c, at + 16, 8);
            std::memcpy(&d, at + 24, 8);
            // The AND is all ones only when all 32 bytes are 0xFF, whatever the byte order; memcpy
            // keeps the unaligned reads legal.
            if ((a & b & c & d) != ~(juce::uint64) 0)
                break;
            used -= 32;
        }
        while (used > 9)
        {
            juce::uint64 word;
            std::memcpy(&word, slot.data() + used - 8, 8);
            if (word != ~(juce::uint64) 0)
                break;
            used -= 8;
        }
        while (used > 1 && slot[used - 1] == 0xFF)
            --used;
        if (used == slot.size())
            continue;
        slot.resize(used);
        // The room goes back when it is worth a copy: a header-only slot keeps its few spare bytes.
        if (slot.capacity() - used >= C_spareKept)
            slot.shrink_to_fit();
    }
}

// The caller must have checked presetId, as it indexes the array directly. A 100-byte slot asked
// for 120 grows to 200, or to 150 when slotSize is 150.
bool ZDSPZorvanPreset::zreserve(juce::uint16 presetId, juce::uint32 bytes)
{
    if (bytes > slotSize)
        return false;
    auto& slot = slotBuffer[presetId];
    if (slot.size() >= bytes)
        return true;
    // Doubling keeps appends cheap; the cap keeps a slot within its slot size.
    const juce::uint32 grown = std::min(slotSize, std::max(bytes, (juce::uint32) slot.size() * 2));
    slot.resize(grown, 0xFF);
    return true;
}

void ZDSPZorvanPreset::ZinitializePresetHeader(juce::uint64 deviceId)
{
    deviceID = deviceId;
    for (juce::uint32 i = 0; i < numOfSlots && i < C_maxNumOfSlots; ++i)
    {
        slotHash[i] = {};
        // Only bytes a slot already holds are overwritten, so absent slots stay absent and present
        // ones still count as present.
        std::fill(slotBuffer[i].begin(), slotBuffer[i].end(), (unsigned char) 0xFF);
        filledSize[i] = 0;
    }
}

bool ZDSPZorvanPreset::ZenablePreset(juce::uint16 presetId, const juce::String&, bool)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanPreset->ZenablePreset: Invalid preset ID:" + juce::String(presetId));
        return false;
    }
    // An existing buffer keeps its size and bytes; only the hash and the count start over.
    if (!zhasBuffer(presetId))
        slotBuffer[presetId].assign(std::min(zinitialSlotBytes(), slotSize), 0xFF);
    slotHash[presetId] = {};
    filledSize[presetId] = 0;
    return true;
}

bool ZDSPZorvanPreset::ZhasPreset(juce::uint16 presetId)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanPreset->ZhasPreset: Invalid preset ID:" + juce::String(presetId));
        return false;
    }
    return zhasBuffer(presetId);
}

bool ZDSPZorvanPreset::ZwriteNextPresetValue(juce::uint16, int)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanPreset::ZwriteNextPresetValue: Program error, should not be called");
    return false;
}

bool ZDSPZorvanPreset::ZwriteNextPresetValue(juce::uint16, const juce::String&, int)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanPreset::ZwriteNextPresetValue: Program error, should not be called");
    return false;
}

bool ZDSPZorvanPreset::ZwriteNextDisabledPresetValue(juce::uint16)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanPreset::ZwriteNextDisabledPresetValue: Program error, should not be called");
    return false;
}

void ZDSPZorvanPreset::ZclearPreset(juce::uint16 presetId)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanPreset->ZclearPreset: Invalid preset ID:" + juce::String(presetId));
        return;
    }
    // Swapping with a temporary frees the memory, which clear() would not promise, and leaves the
    // slot absent.
    std::vector<unsigned char>().swap(slotBuffer[presetId]);
    slotHash[presetId] = {};
    filledSize[presetId] = 0;
}

unsigned char* ZDSPZorvanPreset::ZgetFilledPresetBuffer(juce::uint16 presetId, juce::uint32& size)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvanPreset->ZgetFilledPresetBuffer: Invalid preset ID:" + juce::String(presetId));
        return nullptr;
    }
    if (!zhasBuffer(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanPreset->ZgetFilledPresetBuffer: Null buffer detected");
        return nullptr;
    }
    // The vector may have been trimmed below this size; zreserve then regrows it with the 0xFF
    // bytes that were cut.
    const juce::uint32 filled = zgetFilledSize(presetId);
    // What is sent is always inside the buffer.
    if (!zreserve(presetId, filled))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvanPreset->ZgetFilledPresetBuffer: Invalid filled size:" + juce::String(filled));
        return nullptr;
    }
    size = filled;
    return slotBuffer[presetId].data();
}

unsigned char* ZDSPZorvanPreset::ZgetEntirePresetBuffer(juce::uint16 presetId, juce::uint32& size)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvanPreset->ZgetEntirePresetBuffer: Invalid preset ID:" + juce::String(presetId));
        return nullptr;
    }
    // Asking for an absent slot makes it present, so its count must start at zero.
    if (!zhasBuffer(presetId))
        filledSize[presetId] = 0;
    zreserve(presetId, slotSize);
    size = slotSize;
    return slotBuffer[presetId].data();
}

void ZDSPZorvanPreset::ZgenerateAllHash()
{
    // Absent slots are hashed too, so an override of ZgenerateHash has to cope with an empty
    // vector.
    for (juce::uint32 i = 0; i < numOfSlots && i < C_maxNumOfSlots; ++i)
        ZgenerateHash((juce::uint16) i);
}

juce::String ZDSPZorvanPreset::ZgetHash(juce::uint16 presetId)
{
    if (!zisValidSlot(presetId))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanPreset->ZgetHash: Invalid preset ID:" + juce::String(presetId));
        return {};
    }
    return slotHash[presetId];
}
