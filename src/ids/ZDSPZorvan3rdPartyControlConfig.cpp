#include "ids/ZDSPZorvan3rdPartyControlConfig.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/ZImageFile.h"

#include <cstring>

namespace
{
constexpr int c_nameBytes = 33;
constexpr int c_targetBytes = 64;
// The last record of a full image ends inside the buffer.
using ZVarnelloImage = ZDSPVarnello3rdPartyControlConfig;
using ZTolmarImage = ZDSPTolmar3rdPartyControlConfig;
static_assert(1 + ZVarnelloImage::C_maxNumOfConfig * ZVarnelloImage::C_recordSize <= ZVarnelloImage::C_bufferSize);
static_assert(2 + ZTolmarImage::C_maxNumOfConfig * ZTolmarImage::C_recordSize <= ZTolmarImage::C_bufferSize);

void zputBigEndian(unsigned char* at, juce::uint32 value)
{
    at[0] = (unsigned char) (value >> 24);
    at[1] = (unsigned char) (value >> 16);
    at[2] = (unsigned char) (value >> 8);
    at[3] = (unsigned char) value;
}

// Bytes 0-47, the same in both families' records.
void zputHead(unsigned char* at, const ZDSP3rdPartyConfigRecord& r)
{
    ZUtility::ZfillCharArrayWithString(at, c_nameBytes, r.name != nullptr ? *r.name : juce::String());
    at[33] = r.flags;
    at[34] = r.stringType;
    at[35] = r.duplicatePolicy;
    zputBigEndian(at + 36, r.scale);
    zputBigEndian(at + 40, (juce::uint32) r.minimum);
    zputBigEndian(at + 44, (juce::uint32) r.maximum);
}
} // namespace

ZDSPZorvan3rdPartyControlConfig::ZDSPZorvan3rdPartyControlConfig(int maxConfigs, juce::uint32 size,
                                                                 juce::uint32 countBytes, juce::uint32 recordBytes)
    : maxNumOfConfig(maxConfigs), bufferSize(size), countFieldSize(countBytes), recordSize(recordBytes)
{
}

void ZDSPZorvan3rdPartyControlConfig::zensureBuffer() const
{
    std::call_once(bufferMade,
                   [this]
                   {
                       buffer.malloc(bufferSize);
                       std::memset(buffer, 0xFF, bufferSize);
                       std::memset(buffer, 0, juce::jmin(countFieldSize, bufferSize));
                   });
}

ZDSPZorvan3rdPartyControlConfig::~ZDSPZorvan3rdPartyControlConfig() = default;

void ZDSPZorvan3rdPartyControlConfig::ZinitializeBuffer()
{
    deviceID = 0;
    zensureBuffer();
    std::memset(buffer, 0xFF, bufferSize);
    buffer[0] = 0;
}

juce::uint16 ZDSPZorvan3rdPartyControlConfig::ZgetNumOfConfig() const
{
    zensureBuffer();
    return bufferSize > 0 ? buffer[0] : 0;
}

void ZDSPZorvan3rdPartyControlConfig::zsetNumOfConfig(juce::uint16 count)
{
    zensureBuffer();
    buffer[0] = (unsigned char) count;
}

bool ZDSPZorvan3rdPartyControlConfig::ZaddConfigRecord(const void* record, juce::uint32 size)
{
    const juce::uint16 count = ZgetNumOfConfig();
    if (record == nullptr || size > recordSize || (int) count >= maxNumOfConfig)
        return false;
    const juce::uint64 offset = countFieldSize + (juce::uint64) count * recordSize;
    if (offset + recordSize > bufferSize)
        return false;
    std::memcpy(ZgetBuffer() + offset, record, size);
    zsetNumOfConfig((juce::uint16)(count + 1));
    return true;
}

bool ZDSPZorvan3rdPartyControlConfig::ZwriteNextConfigValue(const ZDSP3rdPartyConfigRecord&)
{
    return false;
}

juce::String ZDSPZorvan3rdPartyControlConfig::ZgenerateHash(const void* bytes, int length) const
{
    return ZImageFile::ZgenerateDigest(bytes, length > 0 ? (size_t) length : 0);
}

bool ZDSPZorvan3rdPartyControlConfig::ZwriteToCacheFile()
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvan3rdPartyControlConfig->ZwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }
    const juce::File file = ZImageFile::ZgetCacheFile(deviceID, C_cacheFileSuffix);
    const auto result = ZImageFile::ZwriteFileReplacing(file, ZgetBuffer(), bufferSize);
    if (result == ZImageFile::Z_WRITE_OK)
        return true;
    if (result == ZImageFile::Z_WRITE_REPLACE_FAILED)
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvan3rdPartyControlConfig->ZwriteToCacheFile: error removing old 3rd Party "
                                  "Config File:" +
                                      file.getFileName());
    else
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvan3rdPartyControlConfig->ZwriteToCacheFile: error writing 3rd Party Config File:" +
                          file.getFileName());
    return false;
}

ZDSPVarnello3rdPartyControlConfig::ZDSPVarnello3rdPartyControlConfig()
    : ZDSPZorvan3rdPartyControlConfig(C_maxNumOfConfig, C_bufferSize, 1, C_recordSize)
{
}

bool ZDSPVarnello3rdPartyControlConfig::ZwriteNextConfigValue(const ZDSP3rdPartyConfigRecord& record)
{
    return ZwriteVarnelloNextConfigValue(record);
}

bool ZDSPVarnello3rdPartyControlConfig::ZwriteVarnelloNextConfigValue(const ZDSP3rdPartyConfigRecord& record)
{
    const juce::uint16 count = ZgetNumOfConfig();
    if ((int) count >= maxNumOfConfig)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPVarnello3rdPartyControlConfig->ZwriteVarnelloNextConfigValue: reached max "
                                  "number of 3rd Party control config :" +
                                      juce::String(maxNumOfConfig));
        return false;
    }
    unsigned char* at = ZgetBuffer() + countFieldSize + (size_t) count * recordSize;
    zputHead(at, record);
    zputBigEndian(at + 48, record.moduleID);
    zputBigEndian(at + 52, record.channel);
    zputBigEndian(at + 56, record.aux);
    zputBigEndian(at + 60, record.parameter);
    zsetNumOfConfig((juce::uint16) (count + 1));
    return true;
}

ZDSPTolmar3rdPartyControlConfig::ZDSPTolmar3rdPartyControlConfig()
    : ZDSPZorvan3rdPartyControlConfig(C_maxNumOfConfig, C_bufferSize, 2, C_recordSize)
{
}

void ZDSPTolmar3rdPartyControlConfig::ZinitializeBuffer()
{
    ZDSPZorvan3rdPartyControlConfig::ZinitializeBuffer();
    buffer[1] = 0;
}

juce::uint16 ZDSPTolmar3rdPartyControlConfig::ZgetNumOfConfig() const
{
    zensureBuffer();
    return bufferSize >= 2 ? (juce::uint16)((buffer[0] << 8) | buffer[1]) : 0;
}

void ZDSPTolmar3rdPartyControlConfig::zsetNumOfConfig(juce::uint16 count)
{
    zensureBuffer();
    buffer[0] = (unsigned char) (count >> 8);
    buffer[1] = (unsigned char) (count & 0xFF);
}

bool ZDSPTolmar3rdPartyControlConfig::ZwriteNextConfigValue(const ZDSP3rdPartyConfigRecord& record)
{
    return ZwriteTolmarNextConfigValue(record);
}

bool ZDSPTolmar3rdPartyControlConfig::ZwriteTolmarNextConfigValue(const ZDSP3rdPartyConfigRecord& record)
{
    const juce::uint16 count = ZgetNumOfConfig();
    if ((int) count >= maxNumOfConfig)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPTolmar3rdPartyControlConfig->ZwriteTolmarNextConfigValue: reached max "
                                  "number of 3rd Party control config :" +
                                      juce::String(maxNumOfConfig));
        return false;
    }
    unsigned char* at = ZgetBuffer() + countFieldSize + (size_t) count * recordSize;
    zputHead(at, record);
    const juce::String target = ZDSPZorvanParameterID::ZgenerateProtocolTargetString(
        record.processType, record.moduleDefinitionName != nullptr ? *record.moduleDefinitionName : juce::String(),
        record.moduleID, record.moduleType, record.channel, record.aux, record.parameter);
    ZUtility::ZfillCharArrayWithString(at + 48, c_targetBytes, target);
    zsetNumOfConfig((juce::uint16) (count + 1));
    return true;
}
