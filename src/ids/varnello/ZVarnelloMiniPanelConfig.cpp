/*
 * Pads, hashes and caches the mini panel table. The digest and the cache file cover the same
 * bytes, the data length rounded up to whole 1,024-byte blocks, so a table read back from its file
 * gives the digest it had when written. Loading sets the length from the file but leaves the
 * stored hash alone, so ZgenerateHash must be called afterwards to bring it up to date. The file
 * functions need a device ID other than 0, because the file name is made from it.
 */
#include "ids/varnello/ZVarnelloMiniPanelConfig.h"

#include "core/ZLogger.h"
#include "ids/ZImageFile.h"

#include <cstring>

ZVarnelloMiniPanelConfig::ZVarnelloMiniPanelConfig()
{
    std::memset(data, 0xFF, sizeof(data));
}

ZVarnelloMiniPanelConfig::~ZVarnelloMiniPanelConfig() = default;

juce::uint32 ZVarnelloMiniPanelConfig::ZgetRoundedLength() const
{
    // Integer division rounds up to whole blocks: 0 stays 0, 1 gives 1,024 and 1,500 gives 2,048.
    // The bytes between the data length and the rounded length are hashed and written too, so
    // their fill affects the digest.
    const juce::uint32 rounded = (dataLength + C_hashBlockSize - 1) / C_hashBlockSize * C_hashBlockSize;
    return juce::jmin(rounded, C_dataSize);
}

juce::String ZVarnelloMiniPanelConfig::ZgenerateHash()
{
    hash = ZImageFile::ZgenerateDigest(data, ZgetRoundedLength());
    return hash;
}

bool ZVarnelloMiniPanelConfig::ZwriteToCacheFile()
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniPanelConfig->ZwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }
    const juce::File file = ZImageFile::ZgetCacheFile(deviceID, C_cacheFileSuffix);
    const auto result = ZImageFile::ZwriteFileReplacing(file, data, ZgetRoundedLength());
    if (result == ZImageFile::Z_WRITE_OK)
        return true;
    if (result == ZImageFile::Z_WRITE_REPLACE_FAILED)
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniPanelConfig->ZwriteToCacheFile: error removing old netlist File:" +
                                      file.getFileName());
    else
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloMiniPanelConfig->ZwriteToCacheFile: error writing File:" + file.getFileName());
    return false;
}

bool ZVarnelloMiniPanelConfig::ZloadFromCacheFile()
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniPanelConfig->ZloadFromCacheFile: Cannot load, device ID 0");
        return false;
    }
    const juce::File file = ZImageFile::ZgetCacheFile(deviceID, C_cacheFileSuffix);
    if (!file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniPanelConfig->ZloadFromCacheFile: File Not Found" + file.getFileName());
        return false;
    }
    juce::FileInputStream in(file);
    // A file that can't be opened gets length -1, which passes the size test and ends in the read
    // failure below. The size is tested before reading because the read goes straight into the
    // fixed table.
    const juce::int64 length = in.openedOk() ? in.getTotalLength() : -1;
    if (length > (juce::int64) C_dataSize)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniPanelConfig->ZloadFromCacheFile: cache file size too large");
        dataLength = 0;
        writePosition = 0;
        return false;
    }
    if (length < 0 || in.read(data, (int) length) != (int) length)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMiniPanelConfig->ZloadFromCacheFile: Cannot read file:" + file.getFileName());
        return false;
    }
    // The cached length is already rounded, so 1,500 bytes of data come back as a data length of
    // 2,048.
    dataLength = (juce::uint32) length;
    writePosition = (juce::int32) length;
    return true;
}
