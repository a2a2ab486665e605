#include "ids/ZVarnelloMiniPanelConfig.h"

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
