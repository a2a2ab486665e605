#include "proxy/raruzoviru/ZRaruzoviruDSPFamily.h"

#include "core/ZLogger.h"
#include "ids/ZDSPZorvanParameterID.h"

const ZRaruzoviruDSPFamily ZRaruzoviruDSPFamily::C_row;

bool ZRaruzoviruDSPFamily::Zwrite(ZDSPZorvanParameterID& parameter, ZDeviceID&, const juce::var&, int,
                                  const char*& failure) const
{
    if (parameter.tolmarProcessType != ZTOLMAR_PROCESS_DSP)
    {
        failure = "ZDSPZorvanProxy->zDSPWrite: Invalid processor type. Operation aborted!";
        return false;
    }
    ZLogger::ZlogOnce(ZLOG_WARNING, "ZDSPZorvanProxy->zDSPWrite: the Raruzoviru service is not built yet: "
                                    "Raruzoviru DSP writes are not sent");
    failure = "ZDSPZorvanProxy->zDSPWrite: Error sending Raruzoviru DSP write command";
    return false;
}
