#include "ids/varnello/ZDSPVarnello3rdPartyControlConfig.h"

#include "core/ZLogger.h"

// The last record of a full image ends inside the buffer.
static_assert(1 + ZDSPVarnello3rdPartyControlConfig::C_maxNumOfConfig * ZDSPVarnello3rdPartyControlConfig::C_recordSize <=
              ZDSPVarnello3rdPartyControlConfig::C_bufferSize);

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
    zputRecordHead(at, record);
    zputBigEndian(at + 48, record.moduleID);
    zputBigEndian(at + 52, record.channel);
    zputBigEndian(at + 56, record.aux);
    zputBigEndian(at + 60, record.parameter);
    zsetNumOfConfig((juce::uint16) (count + 1));
    return true;
}
