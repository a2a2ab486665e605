#include "proxy/raruzoviru/ZRaruzoviruDSPFamily.h"

#include "ids/ZDSPZorvanParameterID.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

const ZRaruzoviruDSPFamily ZRaruzoviruDSPFamily::C_row;

bool ZRaruzoviruDSPFamily::Zwrite(ZDSPZorvanParameterID& parameter, ZDeviceID& device, const juce::var& value, int,
                                  const char*& failure) const
{
    if (parameter.tolmarProcessType != ZTOLMAR_PROCESS_DSP)
    {
        failure = "ZDSPZorvanProxy->zDSPWrite: Invalid processor type. Operation aborted!";
        return false;
    }
    int status = 0;
    auto* service = ZRaruzoviruFamily::Zservice();
    if (service == nullptr || !service->ZsendDSPWrite(&device, parameter.controlString, value.toString(), status))
    {
        failure = "ZDSPZorvanProxy->zDSPWrite: Error sending Raruzoviru DSP write command";
        return false;
    }
    return true;
}
