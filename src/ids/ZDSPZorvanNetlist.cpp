#include "ids/ZDSPZorvanNetlist.h"

#include "core/ZLogger.h"
#include "ids/ZImageFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Core header field offsets.
constexpr juce::uint32 zHeaderNumOfModule = 0;
constexpr juce::uint32 zHeaderNumOfAudioIOBuffer = 2;
constexpr juce::uint32 zHeaderNumOfIOPin = 4;
constexpr juce::uint32 zHeaderNumOfIIR = 6;
constexpr juce::uint32 zHeaderNumOfEQ = 8;
constexpr juce::uint32 zHeaderNumOfBand = 10;
constexpr juce::uint32 zHeaderNumOfInterCoreAudioBuffer = 14;
constexpr juce::uint32 zHeaderNumOfFIR = 16;
constexpr juce::uint32 zHeaderNumOfLogicIOBuffer = 20;
constexpr juce::uint32 zHeaderSamplingRate = 23;
} // namespace

ZDSPZorvanNetlist::ZDSPZorvanNetlist() = default;

ZDSPZorvanNetlist::~ZDSPZorvanNetlist() = default;

bool ZDSPZorvanNetlist::zisValidCore(juce::uint32 core, const char* operation) const
{
    if (core < numOfCores && core < C_maxNumOfCores)
        return true;
    ZLogger::Zlog(ZLOG_ERROR,
                  juce::String("ZDSPZorvanNetlist::") + operation + ": Invalid core number :" + juce::String(core));
    return false;
}

void ZDSPZorvanNetlist::zsetHeaderWord(juce::uint32 core, juce::uint32 offset, juce::uint32 value, int bytes,
                                       const char* operation)
{
    if (numOfCores == 0 || !zisValidCore(core, operation) || buffer == nullptr)
        return;
    unsigned char* p = buffer + coreStart[core] + offset;
    for (int i = bytes - 1; i >= 0; --i)
    {
        p[i] = (unsigned char) (value & 0xFF);
        value >>= 8;
    }
}

void ZDSPZorvanNetlist::ZsetHeaderNumOfModule(juce::uint32 core, juce::uint16 value)
{
    zsetHeaderWord(core, zHeaderNumOfModule, value, 2, "ZsetHeaderNumOfModule");
}

void ZDSPZorvanNetlist::ZsetHeaderNumOfAudioIOBuffer(juce::uint32 core, juce::uint16 value)
{
    zsetHeaderWord(core, zHeaderNumOfAudioIOBuffer, value, 2, "ZsetHeaderNumOfAudioIOBuffer");
}

void ZDSPZorvanNetlist::ZsetHeaderNumOfIOPin(juce::uint32 core, juce::uint16 value)
{
    zsetHeaderWord(core, zHeaderNumOfIOPin, value, 2, "ZsetHeaderNumOfIOPin");
}

void ZDSPZorvanNetlist::ZsetHeaderNumOfIIR(juce::uint32 core, juce::uint16 value)
{
    zsetHeaderWord(core, zHeaderNumOfIIR, value, 2, "ZsetHeaderNumOfIIR");
}

void ZDSPZorvanNetlist::ZsetHeaderNumOfEQ(juce::uint32 core, juce::uint16 value)
{
    zsetHeaderWord(core, zHeaderNumOfEQ, value, 2, "ZsetHeaderNumOfEQ");
}

void ZDSPZorvanNetlist::ZsetHeaderNumOfBand(juce::uint32 core, juce::uint16 value)
{
    zsetHeaderWord(core, zHeaderNumOfBand, value, 2, "ZsetHeaderNumOfBand");
}

void ZDSPZorvanNetlist::ZsetHeaderNumOfInterCoreAudioBuffer(juce::uint32 core, juce::uint16 value)
{
    zsetHeaderWord(core, zHeaderNumOfInterCoreAudioBuffer, value, 2, "ZsetHeaderNumOfInterCoreAudioBuffer");
}

void ZDSPZorvanNetlist::ZsetHeaderNumOfFIR(juce::uint32 core, juce::uint32 value)
{
    zsetHeaderWord(core, zHeaderNumOfFIR, value, 4, "ZsetHeaderNumOfFIR");
}

void ZDSPZorvanNetlist::ZsetHeaderNumOfLogicIOBuffer(juce::uint32 core, juce::uint16 value)
{
    zsetHeaderWord(core, zHeaderNumOfLogicIOBuffer, value, 2, "ZsetHeaderNumOfLogicIOBuffer");
}

void ZDSPZorvanNetlist::ZsetHeaderSamplingRate(juce::uint32 core, juce::uint8 value)
{
    zsetHeaderWord(core, zHeaderSamplingRate, value, 1, "ZsetHeaderSamplingRate");
}

juce::uint16 ZDSPZorvanNetlist::zreadWord(juce::uint32 position) const
{
    return (juce::uint16)((buffer[position] << 8) | buffer[position + 1]);
}

void ZDSPZorvanNetlist::zwriteWord(juce::uint32 position, juce::uint16 value)
{
    buffer[position] = (unsigned char) (value >> 8);
    buffer[position + 1] = (unsigned char) (value & 0xFF);
}

void ZDSPZorvanNetlist::zallocate(juce::uint32 numCores, juce::uint32 sectionSize, juce::uint32 tableAreaSize,
                                  juce::uint32 presentBytes)
{
    const juce::uint32 newCoreArea = numCores * sectionSize;
    const juce::uint32 newTotal = newCoreArea + tableAreaSize;
    if (buffer != nullptr && newCoreArea == coreAreaSize && newTotal == totalSize)
        return;

    buffer.free();
    coreSectionSize = sectionSize;
    coreAreaSize = newCoreArea;
    totalSize = newTotal;
    heldSize = presentBytes == 0 ? totalSize : std::min(std::max(presentBytes, newCoreArea), totalSize);
    buffer.malloc(heldSize);
    std::memset(buffer, 0xFF, heldSize);
    for (juce::uint32 i = 0; i < C_maxNumOfCores; ++i)
    {
        coreStart[i] = i * sectionSize;
        coreSizeWord[i] = i * sectionSize + sectionSize - C_coreSizeWordLength;
        coreOverflow[i] = false;
    }
}

void ZDSPZorvanNetlist::zensure(juce::uint32 bytes) const
{
    bytes = std::min(bytes, totalSize);
    if (buffer == nullptr || bytes <= heldSize)
        return;
    // Grown in steps, so a run of small appends does not copy the buffer each time.
    constexpr juce::uint32 step = 16384;
    juce::uint32 grown = std::max(bytes, heldSize + heldSize / 8);
    grown = std::min(totalSize, (grown + step - 1) / step * step);
    buffer.realloc(grown);
    std::memset(buffer + heldSize, 0xFF, grown - heldSize);
    heldSize = grown;
}

void ZDSPZorvanNetlist::zclearCoreHeaders()
{
    // Every core is written again from its first word, so an image prepared twice never
    // appends to the words of its previous use.
    for (juce::uint32 i = 0; i < C_maxNumOfCores; ++i)
    {
        writePosition[i] = C_firstWritePosition;
        coreOverflow[i] = false;
    }
    if (buffer == nullptr)
        return;
    for (juce::uint32 i = 0; i < numOfCores && i < C_maxNumOfCores; ++i)
        if (coreStart[i] + C_coreHeaderSize <= coreAreaSize)
            std::memset(buffer + coreStart[i], 0, C_coreHeaderSize);
}

void ZDSPZorvanNetlist::ZinitializeNetlistHeader(juce::uint64 deviceId, juce::uint32 numCores)
{
    deviceID = deviceId;
    numOfCores = std::min(numCores, C_maxNumOfCores);
    zclearCoreHeaders();
}

bool ZDSPZorvanNetlist::ZupdateNetlistSize()
{
    if (buffer == nullptr)
        return false;
    bool ok = true;
    for (juce::uint32 i = 0; i < numOfCores && i < C_maxNumOfCores; ++i)
    {
        if (coreSizeWord[i] + C_coreSizeWordLength > coreAreaSize)
            continue;
        zwriteWord(coreSizeWord[i], writePosition[i]);
        zwriteWord(coreSizeWord[i] + 2, 0);
        if (coreOverflow[i])
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZDSPZorvanNetlist::ZupdateNetlistSize: netlist too large for core :" + juce::String(i));
            ok = false;
        }
    }
    return ok;
}

bool ZDSPZorvanNetlist::ZhasCoreOverflow() const
{
    for (juce::uint32 i = 0; i < numOfCores && i < C_maxNumOfCores; ++i)
        if (coreOverflow[i])
            return true;
    return false;
}

void ZDSPZorvanNetlist::ZUpdateCacheFromBuffer(juce::uint32 size)
{
    if (size > totalSize)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvanNetlist::ZUpdateCacheFromBuffer: size larger than buffer:" + juce::String(size));
        size = totalSize;
    }
    filledSize = size;
    moduleNameMap.clear();
    permToDynamicMap.clear();
    if (buffer == nullptr)
        return;
    zensure(totalSize);

    juce::uint16 sum = 0;
    for (juce::uint32 i = 0; i < numOfCores && i < C_maxNumOfCores; ++i)
    {
        juce::uint16 count = coreStart[i] + 2 <= coreAreaSize ? zreadWord(coreStart[i]) : 0;
        if (entriesPerCore > 0 && count > entriesPerCore)
            count = (juce::uint16) entriesPerCore;
        moduleCount[i] = count;
        sum = (juce::uint16)(sum + count);
    }
    const juce::uint32 cap = (numOfCores * entriesPerCore) & 0xFFFF;
    const juce::uint32 n = std::min(cap, (juce::uint32) sum);

    // N + 3 entries, never past the end of either table.
    const juce::uint32 last = std::min({n + 3, permIDTable.entries, dynamicIDTable.entries});
    for (juce::uint32 j = 0; j < last; ++j)
    {
        const auto key = (juce::int16) zreadWord(permIDTable.position + 2 * j);
        if (permToDynamicMap.find(key) == permToDynamicMap.end())
            permToDynamicMap[key] = zreadWord(dynamicIDTable.position + 2 * j);
    }
}

juce::String ZDSPZorvanNetlist::ZgenerateHash()
{
    hash = buffer != nullptr ? ZImageFile::ZgenerateDigest(buffer, coreAreaSize) : juce::String();
    return hash;
}

juce::uint16 ZDSPZorvanNetlist::ZgetNetlistPos(juce::uint32 core)
{
    if (!zisValidCore(core, "ZgetNetlistPos"))
        return 0;
    return writePosition[core];
}

bool ZDSPZorvanNetlist::ZwriteBinaryDataArray(juce::uint32 core, juce::uint16 word)
{
    if (numOfCores == 0)
        return false;
    if (!zisValidCore(core, "ZwriteBinaryDataArray"))
        return false;
    if (buffer == nullptr)
        return false;

    // Words stay inside the core's own section, before its size word.
    const juce::uint32 limit = coreSectionSize - C_coreSizeWordLength;
    const juce::uint32 p = writePosition[core];
    if (p + 2 > limit)
    {
        if (!coreOverflow[core])
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZDSPZorvanNetlist::ZwriteBinaryDataArray: core section full, core :" + juce::String(core));
        coreOverflow[core] = true;
        writePosition[core] = (juce::uint16) limit;
        return false;
    }
    zwriteWord(coreStart[core] + p, word);
    writePosition[core] = (juce::uint16)(p + 2);
    return true;
}

bool ZDSPZorvanNetlist::ZaddModuleTableEntry(juce::uint16 componentID, juce::uint16 moduleNumber)
{
    if (buffer == nullptr || numOfCores == 0)
        return false;
    const juce::uint32 capacity = std::min({numOfCores * entriesPerCore, permIDTable.entries, dynamicIDTable.entries});
    if (permIDCount >= capacity || dynamicIDCount >= capacity)
        return false;
    zwriteWord(permIDTable.position + 2u * permIDCount, componentID);
    zwriteWord(dynamicIDTable.position + 2u * dynamicIDCount, moduleNumber);
    ++permIDCount;
    ++dynamicIDCount;
    return true;
}

bool ZDSPZorvanNetlist::ZgetDynamicID(juce::int16 permID, juce::uint16& dynamicID) const
{
    const auto it = permToDynamicMap.find(permID);
    if (it == permToDynamicMap.end())
        return false;
    dynamicID = it->second;
    return true;
}

bool ZDSPZorvanNetlist::ZgetModuleName(juce::uint16 permID, juce::String& name) const
{
    const auto it = moduleNameMap.find(permID);
    if (it == moduleNameMap.end())
        return false;
    name = it->second;
    return true;
}

bool ZDSPZorvanNetlist::ZloadFromMemoryBuffer(const void* data, juce::uint32 size)
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanNetlist->ZloadFromMemoryBuffer: Cannot load, device ID 0");
        return false;
    }
    ZreAllocateMemory(numOfCores);
    if (data == nullptr || buffer == nullptr || size < coreAreaSize || size > totalSize)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvanNetlist->ZloadFromMemoryBuffer: data less than netlist size or larger than buffer.");
        return false;
    }
    zensure(size);
    std::memcpy(buffer, data, size);
    ZUpdateCacheFromBuffer(size);
    return true;
}

bool ZDSPZorvanNetlist::ZwriteToCacheFile()
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanNetlist->ZwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }
    const juce::File file = ZImageFile::ZgetCacheFile(deviceID, C_cacheFileSuffix);
    const juce::uint32 length = buffer != nullptr ? std::min(filledSize, totalSize) : 0;
    zensure(length);
    switch (ZImageFile::ZwriteFileReplacing(file, buffer.getData(), length))
    {
    case ZImageFile::Z_WRITE_OK:
        return true;
    case ZImageFile::Z_WRITE_REPLACE_FAILED:
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvanNetlist->ZwriteToCacheFile: error removing old netlist File:" + file.getFileName());
        return false;
    default:
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvanNetlist->ZwriteToCacheFile: error writing netlist File:" + file.getFileName());
        return false;
    }
}

bool ZDSPZorvanNetlist::ZloadFromCacheFile()
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanNetlist->ZloadFromCacheFile: Cannot load, device ID 0");
        return false;
    }
    const juce::File file = ZImageFile::ZgetCacheFile(deviceID, C_cacheFileSuffix);
    if (!file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanNetlist->ZloadFromCacheFile: File Not Found" + file.getFileName());
        return false;
    }
    juce::FileInputStream in(file);
    if (!in.openedOk())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanNetlist->ZloadFromCacheFile: Cannot open file:" + file.getFileName());
        return false;
    }
    ZreAllocateMemory(numOfCores);
    const juce::int64 length = in.getTotalLength();
    if (buffer == nullptr || length < (juce::int64) coreAreaSize || length > (juce::int64) totalSize)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanNetlist->ZloadFromCacheFile: File data less than netlist size or larger "
                                  "than buffer. Invalid netlist file" +
                                      file.getFileName());
        return false;
    }
    zensure((juce::uint32) length);
    if (in.read(buffer, (int) length) != (int) length)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanNetlist->ZloadFromCacheFile: Cannot read file:" + file.getFileName());
        std::memset(buffer, 0xFF, heldSize); // the rest reads as 0xFF
        return false;
    }
    ZUpdateCacheFromBuffer((juce::uint32) length);
    return true;
}

// ---- debug dump ----

namespace
{
int zformatRow(char* line, size_t size, const unsigned char* b)
{
    return std::snprintf(line, size,
                         "%02x %02x %02x %02x  %02x %02x %02x %02x    %02x %02x %02x %02x  %02x %02x %02x %02x", b[0],
                         b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                         b[15]);
}

juce::int32 zreadInt32(const unsigned char* p)
{
    return (juce::int32)(((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) |
                         (juce::uint32) p[3]);
}
} // namespace

void ZDSPZorvanNetlist::zdumpRows(juce::MemoryOutputStream& out, const unsigned char* data, int rows)
{
    char row[128];
    char line[160];
    for (int r = 0; r < rows; ++r)
    {
        zformatRow(row, sizeof(row), data + 16 * r);
        const int n = std::snprintf(line, sizeof(line), "%06d: %s \n", r * 16, row);
        ZImageFile::ZappendDumpText(out, line, (size_t) n);
    }
}

void ZDSPZorvanNetlist::zdumpValueRows(juce::MemoryOutputStream& out, const unsigned char* data, int rows)
{
    char row[128];
    char line[200];
    for (int r = 0; r < rows; ++r)
    {
        const unsigned char* b = data + 16 * r;
        zformatRow(row, sizeof(row), b);
        const int n = std::snprintf(line, sizeof(line), "%06d: %s     (%10d, %10d, %10d, %10d)\n", r * 16, row,
                                    zreadInt32(b), zreadInt32(b + 4), zreadInt32(b + 8), zreadInt32(b + 12));
        ZImageFile::ZappendDumpText(out, line, (size_t) n);
    }
}

void ZDSPZorvanNetlist::zdumpCharRows(juce::MemoryOutputStream& out, const unsigned char* data, int rows)
{
    char row[128];
    char line[200];
    for (int r = 0; r < rows; ++r)
    {
        const unsigned char* b = data + 16 * r;
        zformatRow(row, sizeof(row), b);
        int n = std::snprintf(line, sizeof(line), "%06d: %s     (", r * 16, row);
        // The same 16 bytes as characters (%c writes each byte as is).
        for (int i = 0; i < 16; ++i)
        {
            if (i == 8)
                line[n++] = ' ';
            line[n++] = (char) b[i];
        }
        line[n++] = ')';
        line[n++] = '\n';
        ZImageFile::ZappendDumpText(out, line, (size_t) n);
    }
}

void ZDSPZorvanNetlist::zdumpPlainRows(juce::MemoryOutputStream& out, const unsigned char* data, int rows)
{
    char row[128];
    char line[160];
    for (int r = 0; r < rows; ++r)
    {
        zformatRow(row, sizeof(row), data + 16 * r);
        const int n = std::snprintf(line, sizeof(line), "        %s\n", row);
        ZImageFile::ZappendDumpText(out, line, (size_t) n);
    }
}

void ZDSPZorvanNetlist::zwriteDumpFile(const char* fileName, const juce::MemoryOutputStream& out)
{
    const juce::File file(ZImageFile::ZgetDataFolder() + "/" + fileName);
    if (ZImageFile::ZwriteFileReplacing(file, out.getData(), out.getDataSize()) != ZImageFile::Z_WRITE_OK)
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDSPZorvanNetlist::ZdumpParamSection: Cannot write ") + fileName);
}
