#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZDSPZorvanParameterID.h"

namespace
{
constexpr int c_targetBytes = 64;
// The last record of a full image ends inside the buffer.
using ZTolmarImage = ZDSPTolmar3rdPartyControlConfig;
static_assert(2 + ZTolmarImage::C_maxNumOfConfig * ZTolmarImage::C_recordSize <= ZTolmarImage::C_bufferSize);
} // namespace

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
    zputRecordHead(at, record);
    const juce::String target = ZDSPZorvanParameterID::ZgenerateProtocolTargetString(
        record.processType, record.moduleDefinitionName != nullptr ? *record.moduleDefinitionName : juce::String(),
        record.moduleID, record.moduleType, record.channel, record.aux, record.parameter);
    ZUtility::ZfillCharArrayWithString(at + 48, c_targetBytes, target);
    zsetNumOfConfig((juce::uint16) (count + 1));
    return true;
}
