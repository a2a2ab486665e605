/*
 * Holds two independent heap buffers for a panel, hands them to the caller to fill, and hashes and
 * caches the first. The order is create the buffer, fill it, then hash or write, since both use
 * the buffer's bytes as they are at that moment.
 */
#include "ids/varnello/ZVarnelloPanelConfig.h"

#include "core/ZLogger.h"
#include "ids/ZImageFile.h"

ZVarnelloPanelConfig::ZVarnelloPanelConfig() = default;

ZVarnelloPanelConfig::~ZVarnelloPanelConfig() = default;

unsigned char* ZVarnelloPanelConfig::ZcreatePanelConfigBuffer(juce::uint32 size)
{
    // The old block is freed first, so pointers from an earlier call are no longer valid. A size
    // of 0 leaves no block and returns null.
    configBuffer.free();
    configSize = size;
    if (size > 0)
        configBuffer.malloc(size);
    return configBuffer.getData();
}

unsigned char* ZVarnelloPanelConfig::ZcreatePanelGenericProtocolBuffer(juce::uint32 size)
{
    genericProtocolBuffer.free();
    genericProtocolSize = size;
    if (size > 0)
        genericProtocolBuffer.malloc(size);
    return genericProtocolBuffer.getData();
}

juce::String ZVarnelloPanelConfig::ZgenerateHash()
{
    // The size was stored before the allocation, so it can be non-zero while the buffer is null.
    // The length is then taken as 0.
    hash = ZImageFile::ZgenerateDigest(configBuffer.getData(), configBuffer != nullptr ? configSize : 0);
    return hash;
}

bool ZVarnelloPanelConfig::ZwriteToCacheFile()
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloPanelConfig->ZwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }
    const juce::File file = ZImageFile::ZgetCacheFile(deviceID, C_cacheFileSuffix);
    const auto result =
        ZImageFile::ZwriteFileReplacing(file, configBuffer.getData(), configBuffer != nullptr ? configSize : 0);
    if (result == ZImageFile::Z_WRITE_OK)
        return true;
    if (result == ZImageFile::Z_WRITE_REPLACE_FAILED)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloPanelConfig->ZwriteToCacheFile: error removing old netlist File:" + file.getFileName());
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloPanelConfig->ZwriteToCacheFile: error writing File:" + file.getFileName());
    return false;
}
