#include "ids/tolmar/ZDSPTolmarNetlist.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZImageFile.h"

#include <algorithm>
#include <cstring>

ZDSPTolmarNetlist::ZDSPTolmarNetlist() = default;

ZDSPTolmarNetlist::~ZDSPTolmarNetlist() = default;

void ZDSPTolmarNetlist::ZreAllocateMemory(juce::uint32 numCores)
{
    const juce::uint32 cores = std::min(std::max(numCores, 1u), C_maxNumOfCores);
    const bool replaced = buffer == nullptr || cores * C_coreSectionSize != coreAreaSize;
    // The core sections and the fixed tables are present at once; the parameter area as written.
    zallocate(cores, C_coreSectionSize, C_tableAreaSize, cores * C_coreSectionSize + C_parameterAreaOffset);
    entriesPerCore = C_entriesPerCore;
    if (replaced)
        filledSize = 0;
    permIDTable = {coreAreaSize + C_permIDOffset, C_permIDSize / 2};
    dynamicIDTable = {coreAreaSize + C_dynamicIDOffset, C_dynamicIDSize / 2};
}

void ZDSPTolmarNetlist::zinitializeTolmarHeader(juce::uint64 deviceId, juce::uint32 numCores)
{
    entriesPerCore = C_entriesPerCore;
    ZreAllocateMemory(numCores);
    deviceID = deviceId;
    numOfCores = numCores;
    zclearCoreHeaders();
    permIDCount = 0;
    dynamicIDCount = 0;
    parameterPosition = 0;
    filledSize = coreAreaSize + C_parameterAreaOffset;
    std::memset(bookkeeping, 0, sizeof(bookkeeping));
}

void ZDSPTolmarNetlist::ZinitializeNetlistHeader(juce::uint64 deviceId, juce::uint32 numCores)
{
    if (numCores > C_maxNumOfCores || numCores == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPTolmarNetlist::ZinitializeNetlistHeader: exceed max number of core");
        return;
    }
    zinitializeTolmarHeader(deviceId, numCores);
}

unsigned char* ZDSPTolmarNetlist::ZgetActionTriggerBlock(juce::uint32 channel)
{
    if (buffer == nullptr || channel >= C_actionTriggerChannels)
        return nullptr;
    return buffer + coreAreaSize + C_actionTriggerOffset + channel * C_actionTriggerBlockSize;
}

bool ZDSPTolmarNetlist::ZsetActionTrigger(juce::uint32 channel, juce::uint16 value)
{
    unsigned char* block = ZgetActionTriggerBlock(channel);
    if (block == nullptr)
        return false;
    block[0] = 1;
    block[1] = (unsigned char) (value >> 8);
    block[2] = (unsigned char) (value & 0xFF);
    std::fill(block + 3, block + C_actionTriggerBlockSize, (unsigned char) 0xFF);
    return true;
}

unsigned char* ZDSPTolmarNetlist::ZcreateGenericProtocolBuffer(juce::uint32 size)
{
    genericProtocolBuffer.free();
    genericProtocolBufferSize = size;
    if (size > 0)
        genericProtocolBuffer.malloc(size);
    return genericProtocolBuffer.getData();
}

bool ZDSPTolmarNetlist::zsetNetworkEntry(unsigned char* table, int index, juce::uint64 deviceId, int gpioInfo)
{
    if (index < 0 || index >= C_networkTableEntries)
        return false;
    unsigned char* p = table + (juce::uint32) index * C_networkEntrySize;
    for (int i = 7; i >= 0; --i)
    {
        p[i] = (unsigned char) (deviceId & 0xFF);
        deviceId >>= 8;
    }
    auto info = (juce::uint32) gpioInfo;
    for (int i = 11; i >= 8; --i)
    {
        p[i] = (unsigned char) (info & 0xFF);
        info >>= 8;
    }
    return true;
}

void ZDSPTolmarNetlist::ZsetNetworkLogicConfig(int index, juce::uint64 deviceId, int gpioInfo)
{
    if (!zsetNetworkEntry(networkConfig, index, deviceId, gpioInfo))
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPTolmarNetlist->ZsetNetworkLogicConfig: Invalid Index : " + juce::String(index));
}

void ZDSPTolmarNetlist::ZsetNetworkControlConfig(int index, juce::uint64 deviceId, int gpioInfo)
{
    if (!zsetNetworkEntry(networkConfig + C_networkTableSize, index, deviceId, gpioInfo))
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPTolmarNetlist->ZsetNetworkControlConfig: Invalid Index : " + juce::String(index));
}

juce::uint32 ZDSPTolmarNetlist::zparameterAreaCapacity() const
{
    if (buffer == nullptr || totalSize < zparameterAreaStart())
        return 0;
    return std::min(totalSize - zparameterAreaStart(), C_parameterAreaSize);
}

bool ZDSPTolmarNetlist::ZwriteParameterTarget(const juce::String& target, const juce::String& value)
{
    return ZwriteParameterTarget(target.toRawUTF8(), target.getNumBytesAsUTF8(), value.toRawUTF8(),
                                 value.getNumBytesAsUTF8());
}

bool ZDSPTolmarNetlist::ZwriteParameterTarget(const char* raw, size_t targetBytes, const char* value,
                                              size_t valueBytes)
{
    const auto t = (juce::uint64) targetBytes;
    const auto v = (juce::uint64) valueBytes;
    const juce::uint32 capacity = zparameterAreaCapacity();
    if (capacity == 0 || parameterPosition + t + v + 3 > capacity)
        return false;

    if (t < 4 || (std::memcmp(raw, ZUtility::C_ctlTargetPrefix.toRawUTF8(), 4) != 0 &&
                  std::memcmp(raw, ZUtility::C_d_bTargetPrefix.toRawUTF8(), 4) != 0))
        ZLogger::Zlog(ZLOG_ERROR, "ZUtility::ZaddNextStringSegmentToBuffer: Detected writing non CTL and D_B target "
                                  "as string. Warning this can cause error !!!!");

    zensure(zparameterAreaStart() + parameterPosition + (juce::uint32)(t + v + 3));
    unsigned char* area = buffer + zparameterAreaStart();
    juce::uint32 p = parameterPosition;
    if (p != 0)
        area[p - 1] = ';';
    std::memcpy(area + p, raw, (size_t) t);
    p += (juce::uint32) t;
    area[p++] = ':';
    if (v > 0)
        std::memcpy(area + p, value, (size_t) v);
    p += (juce::uint32) v;
    area[p++] = 0;
    area[p++] = 0x0D;
    parameterPosition = p;
    filledSize = zparameterAreaStart() + parameterPosition;
    return true;
}

bool ZDSPTolmarNetlist::ZwriteNumericParameterTarget(const juce::String& target, const juce::String& value)
{
    return ZwriteNumericParameterTarget(target.toRawUTF8(), target.getNumBytesAsUTF8(), value.toRawUTF8(),
                                        value.getNumBytesAsUTF8());
}

bool ZDSPTolmarNetlist::ZwriteNumericParameterTarget(const char* target, size_t targetBytes, const char* value,
                                                     size_t valueBytes)
{
    const juce::uint32 capacity = zparameterAreaCapacity();
    if (capacity == 0)
        return false;
    unsigned int p = parameterPosition;
    // The pair, its separator and carriage return (the writer refuses what passes the area).
    zensure((juce::uint32) std::min<juce::uint64>(
        (juce::uint64) zparameterAreaStart() + p + targetBytes + valueBytes + 2, totalSize));
    if (!ZUtility::ZaddNextNumericSegmentToBuffer(buffer + zparameterAreaStart(), capacity, p,
                                                  reinterpret_cast<const unsigned char*>(target),
                                                  (unsigned int) targetBytes,
                                                  reinterpret_cast<const unsigned char*>(value),
                                                  (unsigned int) valueBytes))
        return false;
    parameterPosition = p;
    filledSize = zparameterAreaStart() + parameterPosition;
    return true;
}

void ZDSPTolmarNetlist::ZsetOptionBytes(juce::uint8 webOption, juce::uint8 scheduleOption, juce::uint8 controllerOption)
{
    optionBytes[C_webOptionIndex] = webOption;
    optionBytes[C_scheduleOptionIndex] = scheduleOption;
    optionBytes[C_controllerOptionIndex] = controllerOption;
}

juce::uint8 ZDSPTolmarNetlist::ZgetOptionByte(int index) const
{
    return index >= 0 && index < C_numOfOptions ? optionBytes[index] : 0;
}

void ZDSPTolmarNetlist::ZclearCardConfig()
{
    std::memset(bookkeeping + C_cardCountOffset, 0, 4 + 4 * C_maxCards);
}

juce::uint32 ZDSPTolmarNetlist::ZgetCardConfigCount() const
{
    const unsigned char* p = bookkeeping + C_cardCountOffset;
    const juce::uint32 count =
        ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
    return std::min(count, C_maxCards);
}

bool ZDSPTolmarNetlist::ZaddCardConfig(juce::uint32 cardObjectID)
{
    const juce::uint32 count = ZgetCardConfigCount();
    if (count >= C_maxCards)
        return false;
    unsigned char* entry = bookkeeping + C_cardListOffset + 4 * count;
    unsigned char* countField = bookkeeping + C_cardCountOffset;
    for (int i = 0; i < 4; ++i)
    {
        entry[i] = (unsigned char) (cardObjectID >> (24 - 8 * i));
        countField[i] = (unsigned char) ((count + 1) >> (24 - 8 * i));
    }
    return true;
}

void ZDSPTolmarNetlist::ZdumpParamSection()
{
    if (buffer == nullptr)
        return;
    zensure(filledSize);
    const unsigned char* tables = buffer + coreAreaSize;
    juce::MemoryOutputStream out;
    ZImageFile::ZappendDumpText(out, "\n\n******** Perm ID Section *********** \n");
    zdumpRows(out, tables + C_permIDOffset, (int) (C_permIDSize / 16));
    ZImageFile::ZappendDumpText(out, "\n\n******** Dynamic ID Section *********** \n");
    zdumpRows(out, tables + C_dynamicIDOffset, (int) (C_dynamicIDSize / 16));
    ZImageFile::ZappendDumpText(out, "******** Action Trigger section *********** \n");
    for (juce::uint32 c = 0; c < C_actionTriggerChannels; ++c)
    {
        ZImageFile::ZappendDumpText(out, ("     * Channel : " + juce::String(c) + "\n").toRawUTF8());
        zdumpPlainRows(out, tables + C_actionTriggerOffset + c * C_actionTriggerBlockSize,
                       (int) (C_actionTriggerBlockSize / 16));
    }
    ZImageFile::ZappendDumpText(out, "******** Parameter section *********** \n");

    // The records in use, never past the area whatever the filled size says.
    unsigned char* area = buffer + zparameterAreaStart();
    const juce::uint32 start = zparameterAreaStart();
    const juce::uint32 end = filledSize > start ? std::min(filledSize - start, zparameterAreaCapacity()) : 0;
    unsigned int position = 0;
    unsigned char* target = nullptr;
    unsigned char* data = nullptr;
    unsigned int targetLength = 0;
    unsigned int dataLength = 0;
    while (ZUtility::ZobtainNextTargetDataPairFromBuffer(area, end, position, target, targetLength, data, dataLength) &&
           position < C_parameterAreaSize)
    {
        const auto textLength = [](const unsigned char* text, unsigned int length)
        {
            unsigned int n = 0;
            while (text != nullptr && n < length && text[n] != 0)
                ++n;
            return n;
        };
        const unsigned int t = textLength(target, targetLength);
        const unsigned int d = textLength(data, dataLength);
        if (t > 0)
            ZImageFile::ZappendDumpText(out, reinterpret_cast<const char*>(target), t);
        else
            ZImageFile::ZappendDumpText(out, "Null Target");
        ZImageFile::ZappendDumpText(out, " : ");
        if (d > 0)
            ZImageFile::ZappendDumpText(out, reinterpret_cast<const char*>(data), d);
        else
            ZImageFile::ZappendDumpText(out, "Null Data");
        ZImageFile::ZappendDumpText(out, "\n");
    }
    zwriteDumpFile(C_debugDumpFileName, out);
}
