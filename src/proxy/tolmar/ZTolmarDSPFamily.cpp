#include "proxy/tolmar/ZTolmarDSPFamily.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/tolmar/ZTolmarFamily.h"

const ZTolmarDSPFamily ZTolmarDSPFamily::C_row;

bool ZTolmarDSPFamily::ZcommandText(ZDSPZorvanParameterID& parameter, ZDeviceID&, bool write, juce::int32 value,
                                    juce::String& text) const
{
    text = write ? "Set " + parameter.controlString + ":" + juce::String(value) : "Get " + parameter.controlString + ":";
    return true;
}

bool ZTolmarDSPFamily::Zwrite(ZDSPZorvanParameterID& parameter, ZDeviceID& device, const juce::var& value,
                              int valueDataType, const char*& failure) const
{
    if (parameter.tolmarProcessType == ZTOLMAR_PROCESS_DSP)
    {
        juce::int32 number = 0;
        const bool numeric = ZintegerOf(value, number);
        failure = "ZDSPZorvanProxy->zDSPWrite: Error sending Tolmar DSP write command";
        return numeric && ZTolmarFamily::Zservice()->parameters.ZsendDSPWrite(&device, parameter.controlString, number);
    }
    if (parameter.tolmarProcessType == ZTOLMAR_PROCESS_CONTROL ||
        parameter.tolmarProcessType == ZTOLMAR_PROCESS_DSP_BINARY)
    {
        const juce::String text = ZUtility::ZconvertVarDataValueToString(value, (ZorvanValueDataType) valueDataType);
        failure = parameter.tolmarProcessType == ZTOLMAR_PROCESS_CONTROL
                      ? "ZDSPZorvanProxy->zDSPWrite: Error sending Tolmar CLT write command"
                      : "ZDSPZorvanProxy->zDSPWrite: Error sending Tolmar DSP_BIN write command";
        return ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(&device, TOLMAR_CMD_SETSTR,
                                                                        parameter.controlString, text);
    }
    failure = "ZDSPZorvanProxy->zDSPWrite: Invalid processor type. Operation aborted!";
    return false;
}

bool ZTolmarDSPFamily::Zread(ZDSPZorvanParameterID& parameter, ZDeviceID& device, int valueDataType,
                             juce::var& value, const char*& failure) const
{
    if (parameter.tolmarProcessType == ZTOLMAR_PROCESS_DSP)
    {
        juce::int32 number = 0;
        if (!ZTolmarFamily::Zservice()->parameters.ZsendDSPRead(&device, parameter.controlString,
                                                                parameter.ZgenerateProxyKey(), number))
        {
            failure = "ZDSPZorvanProxy->zDSPRead: Error sending Tolmar DSP read command";
            return false;
        }
        value = number;
        return true;
    }
    if (parameter.tolmarProcessType == ZTOLMAR_PROCESS_CONTROL ||
        parameter.tolmarProcessType == ZTOLMAR_PROCESS_DSP_BINARY)
    {
        juce::String text;
        if (!ZTolmarFamily::Zservice()->parameters.ZsendCTLRead(&device, parameter.controlString,
                                                                parameter.ZgenerateProxyKey(), text))
        {
            failure = parameter.tolmarProcessType == ZTOLMAR_PROCESS_CONTROL
                          ? "ZDSPZorvanProxy->zDSPRead: Error sending Tolmar CLT read command"
                          : "ZDSPZorvanProxy->zDSPRead: Error sending Tolmar DSP_BIN read command";
            return false;
        }
        ZUtility::ZconvertStringToVarDataValue(value, (ZorvanValueDataType) valueDataType, text);
        return true;
    }
    failure = "ZDSPZorvanProxy->zDSPRead: Invalid processor type. Operation aborted!";
    return false;
}

bool ZTolmarDSPFamily::ZcarriesSubscription(ZDSPZorvanParameterID& parameter) const
{
    return (parameter.ZgetDSPModType() & ~0x08) == 1;
}

bool ZTolmarDSPFamily::ZsendSubscription(ZDeviceID* device, juce::Array<juce::String*>& targets, bool subscribe) const
{
    // None before the proxy layer starts or once its families are gone.
    auto* tolmar = ZTolmarFamily::Zservice();
    if (tolmar == nullptr)
        return false;
    if (subscribe)
        tolmar->parameters.ZsendDSPSubscriptionMessage(device, targets);
    else
        tolmar->parameters.ZsendDSPUnsubscriptionMessage(device, targets);
    return true;
}
