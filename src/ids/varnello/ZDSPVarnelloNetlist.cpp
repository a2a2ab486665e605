#include "ids/varnello/ZDSPVarnelloNetlist.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZImageFile.h"

#include <algorithm>
#include <cstring>

ZDSPVarnelloNetlist::ZDSPVarnelloNetlist() = default;

ZDSPVarnelloNetlist::~ZDSPVarnelloNetlist() = default;

void ZDSPVarnelloNetlist::ZreAllocateMemory(juce::uint32 numCores)
{
    zallocate(numCores, C_coreSectionSize, C_tableAreaSize);
    entriesPerCore = C_entriesPerCore;
    filledSize = totalSize;
    permIDTable = {coreAreaSize + C_permIDOffset, C_permIDSize / 2};
    dynamicIDTable = {coreAreaSize + C_dynamicIDOffset, C_dynamicIDSize / 2};
}

void ZDSPVarnelloNetlist::ZinitializeNetlistHeader(juce::uint64 deviceId, juce::uint32 numCores)
{
    if (numCores != 1)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPVarnelloNetlist::ZinitializeNetlistHeader: number of core must be 1");
        return;
    }
    entriesPerCore = C_entriesPerCore;
    ZreAllocateMemory(1);
    deviceID = deviceId;
    numOfCores = 1;
    zclearCoreHeaders();
    permIDCount = 0;
    dynamicIDCount = 0;
    parameterEntryCount = 0;
    moduleNameOffset = 0;
}

bool ZDSPVarnelloNetlist::ZaddParameterEntry(juce::uint16 componentID, juce::uint8 modType, juce::uint16 channel,
                                             juce::uint16 aux, juce::uint16 parameterID, juce::int32 value)
{
    if (buffer == nullptr || parameterEntryCount > C_maxParameterIndex)
        return false;
    const juce::uint32 n = parameterEntryCount;
    zwriteWord(zentry(C_moduleNumberOffset, 2, n), componentID);
    buffer[zentry(C_modTypeOffset, 1, n)] = modType;
    zwriteWord(zentry(C_channelNumberOffset, 2, n), channel);
    zwriteWord(zentry(C_auxNumberOffset, 2, n), aux);
    zwriteWord(zentry(C_parameterNumberOffset, 2, n), parameterID);
    const auto v = (juce::uint32) value;
    unsigned char* p = buffer + zentry(C_defaultValueOffset, 4, n);
    p[0] = (unsigned char) (v >> 24);
    p[1] = (unsigned char) (v >> 16);
    p[2] = (unsigned char) (v >> 8);
    p[3] = (unsigned char) v;
    ++parameterEntryCount;
    return true;
}

bool ZDSPVarnelloNetlist::ZaddModuleName(const juce::String& name)
{
    if (buffer == nullptr || (juce::uint32) moduleNameOffset + C_moduleNameLength > C_moduleNameSize)
        return false;
    ZUtility::ZfillCharArrayWithString(buffer + coreAreaSize + C_moduleNameOffset + moduleNameOffset,
                                       (int) C_moduleNameLength, name);
    moduleNameOffset = (juce::uint16)(moduleNameOffset + C_moduleNameLength);
    return true;
}

void ZDSPVarnelloNetlist::ZUpdateCacheFromBuffer(juce::uint32 size)
{
    ZDSPZorvanNetlist::ZUpdateCacheFromBuffer(size);
    if (buffer == nullptr)
        return;

    juce::uint16 sum = 0;
    for (juce::uint32 i = 0; i < numOfCores && i < C_maxNumOfCores; ++i)
        sum = (juce::uint16)(sum + moduleCount[i]);
    const juce::uint32 n = std::min((numOfCores * entriesPerCore) & 0xFFFF, (juce::uint32) sum);
    const juce::uint32 last = std::min({n + 3, permIDTable.entries, C_moduleNameSize / C_moduleNameLength});
    for (juce::uint32 j = 0; j < last; ++j)
    {
        const juce::uint16 permID = zreadWord(permIDTable.position + 2 * j);
        if (moduleNameMap.find(permID) != moduleNameMap.end())
            continue;
        const unsigned char* name = buffer + coreAreaSize + C_moduleNameOffset + C_moduleNameLength * j;
        size_t length = 0;
        while (length < C_moduleNameLength && name[length] != 0)
            ++length;
        moduleNameMap[permID] = ZInputText::ZdecodeText(name, length);
    }
}

void ZDSPVarnelloNetlist::zlogIndexOutOfRange(juce::uint32 index) const
{
    juce::uint16 sum = 0;
    for (juce::uint32 i = 0; i < numOfCores && i < C_maxNumOfCores; ++i)
        sum = (juce::uint16)(sum + moduleCount[i]);
    const juce::uint32 n = std::min((numOfCores * entriesPerCore) & 0xFFFF, (juce::uint32) sum);
    ZLogger::Zlog(ZLOG_ERROR,
                  "ZDSPVarnelloNetlist->ZobtainParamIDFromIndex: Index out of range. Max number of module:" +
                      juce::String(n) + " index:" + juce::String(index));
}

void ZDSPVarnelloNetlist::ZdumpParamSection()
{
    if (buffer == nullptr)
        return;
    const unsigned char* tables = buffer + coreAreaSize;
    juce::MemoryOutputStream out;
    ZImageFile::ZappendDumpText(out, "******** Module Number Section *********** \n");
    zdumpRows(out, tables + C_moduleNumberOffset, 512);
    ZImageFile::ZappendDumpText(out, "\n\n******** Channel Number Section *********** \n");
    zdumpRows(out, tables + C_channelNumberOffset, 512);
    ZImageFile::ZappendDumpText(out, "\n\n******** Aux Number Section *********** \n");
    zdumpRows(out, tables + C_auxNumberOffset, 512);
    ZImageFile::ZappendDumpText(out, "\n\n******** Parameter Number Section *********** \n");
    zdumpRows(out, tables + C_parameterNumberOffset, 512);
    ZImageFile::ZappendDumpText(out, "\n\n******** Mod Type Section *********** \n");
    zdumpRows(out, tables + C_modTypeOffset, 256);
    ZImageFile::ZappendDumpText(out, "\n\n******** Default Value Section *********** \n");
    zdumpValueRows(out, tables + C_defaultValueOffset, 1024);
    ZImageFile::ZappendDumpText(out, "\n\n******** Module Name Section *********** \n");
    zdumpCharRows(out, tables + C_moduleNameOffset, 256);
    ZImageFile::ZappendDumpText(out, "\n\n******** Network Config Section *********** \n");
    zdumpRows(out, tables + C_networkConfigOffset, 64);
    ZImageFile::ZappendDumpText(out, "\n\n******** Perm ID Section *********** \n");
    zdumpRows(out, tables + C_permIDOffset, 64);
    ZImageFile::ZappendDumpText(out, "\n\n******** Dynamic ID Section *********** \n");
    zdumpRows(out, tables + C_dynamicIDOffset, 64);
    zwriteDumpFile(C_debugDumpFileName, out);
}
