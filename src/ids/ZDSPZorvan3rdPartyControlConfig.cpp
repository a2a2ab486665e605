#include "ids/ZDSPZorvan3rdPartyControlConfig.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZImageFile.h"

#include <cstring>

namespace
{
constexpr int c_nameBytes = 33;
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

void ZDSPZorvan3rdPartyControlConfig::zputBigEndian(unsigned char* at, juce::uint32 value)
{
    at[0] = (unsigned char) (value >> 24);
    at[1] = (unsigned char) (value >> 16);
    at[2] = (unsigned char) (value >> 8);
    at[3] = (unsigned char) value;
}

void ZDSPZorvan3rdPartyControlConfig::zputRecordHead(unsigned char* at, const ZDSP3rdPartyConfigRecord& r)
{
    ZUtility::ZfillCharArrayWithString(at, c_nameBytes, r.name != nullptr ? *r.name : juce::String());
    at[33] = r.flags;
    at[34] = r.stringType;
    at[35] = r.duplicatePolicy;
    zputBigEndian(at + 36, r.scale);
    zputBigEndian(at + 40, (juce::uint32) r.minimum);
    zputBigEndian(at + 44, (juce::uint32) r.maximum);
}
