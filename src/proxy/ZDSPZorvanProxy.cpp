#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/varnello/ZVarnelloDSPMessage.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceProxy.h"

#include <cmath>

namespace
{
// The value as a 32-bit integer: integers and booleans as they are, doubles truncated; a
// non-finite or out-of-range number, or a value of another kind, is refused.
bool zintegerOf(const juce::var& value, juce::int32& out)
{
    if (value.isInt() || value.isBool())
    {
        out = (int) value;
        return true;
    }
    if (value.isInt64() || value.isDouble())
    {
        const double number = value.isDouble() ? (double) value : (double) (juce::int64) value;
        if (!std::isfinite(number) || number <= -2147483649.0 || number >= 2147483648.0)
            return false;
        out = (juce::int32) number;
        return true;
    }
    if (value.isString())
    {
        out = (juce::int32) ZDSPParameterID::ZreadDecimal(value.toString());
        return true;
    }
    return false;
}

ZDSPZorvanParameterID* zmakerParameter(ZDSPParameterID* parameter)
{
    return dynamic_cast<ZDSPZorvanParameterID*>(parameter);
}
} // namespace

ZDSPZorvanProxy::ZDSPZorvanProxy() = default;

ZDSPZorvanProxy::~ZDSPZorvanProxy() = default;

void ZDSPZorvanProxy::ZinitializeDSPProxyObject(ZDSPParameterID* id)
{
    ZDSPProxy::ZinitializeDSPProxyObject(id);
    if (id == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy->ZinitializeDSPProxyObject: Invalid DSP Parameter.");
        return;
    }
    if (auto* maker = zmakerParameter(id))
    {
        auto copy = std::make_unique<ZDSPZorvanParameterID>();
        copy->ZcopyFromIDObject(maker);
        copy->ZregenerateProxyKey();
        zsetParameterCopy(std::move(copy));
        ZgetDeviceIDCache();
    }
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy->ZinitializeDSPProxyObject: Invalid DSP Parameter.");
    if (auto* manager = ZDSPProxyManager::ZgetInstance())
        valueDataType = manager->ZgetParamDataType(id->ZgetModuleDefinitionName(), id->ZgetDSPParamID());
}

ZDeviceID* ZDSPZorvanProxy::ZgetDeviceIDCache()
{
    if (auto* cached = deviceIDCache.load())
        return cached;
    auto* parameter = ZgetParameterID();
    if (parameter == nullptr)
        return nullptr;
    const juce::uint64 device = parameter->ZgetDevicePhysicalID();
    ZDeviceID* identity = nullptr;
    bool online = false;
    if ((ZDeviceProxyFinder::Zfind(ZDeviceProxyFinder::Z_FAMILY_VARNELLO, device, identity, online) ||
         ZDeviceProxyFinder::Zfind(ZDeviceProxyFinder::Z_FAMILY_TOLMAR, device, identity, online)) &&
        identity != nullptr)
    {
        deviceIDCache = identity;
        return identity;
    }
    deviceIDCache = nullptr;
    return nullptr;
}

void ZDSPZorvanProxy::ZclearDeviceIDCache()
{
    deviceIDCache = nullptr;
}

bool ZDSPZorvanProxy::zvarnelloFrameText(ZDeviceID* device, bool write, juce::int32 value, juce::String& text)
{
    auto* parameter = zmakerParameter(ZgetParameterID());
    std::unique_ptr<ZVarnelloMessage> message;
    if (write)
    {
        auto writeMessage = std::make_unique<ZVarnelloDSPWriteMessage>();
        writeMessage->ZinitializeMessage();
        writeMessage->ZgetWritePayload()->ZloadDSPParameter(parameter);
        writeMessage->ZgetWritePayload()->ZsetValue(value);
        message = std::move(writeMessage);
    }
    else
    {
        auto readMessage = std::make_unique<ZVarnelloDSPReadMessage>();
        readMessage->ZinitializeMessage();
        readMessage->ZgetReadPayload()->ZloadDSPParameter(parameter);
        message = std::move(readMessage);
    }
    message->ZloadDestinationDevice(device);
    message->ZloadSourceDevice();
    message->ZloadTransportType(ZVarnelloFrame::C_transportTCP);
    if (!message->ZupdateMessageLengthAndCRC())
        return false;
    const unsigned int length = juce::jmin((unsigned int) message->ZgetLengthField() + 2, message->ZgetBufferSize());
    text = juce::String::toHexString(message->ZgetBuffer(), (int) length, 0);
    return true;
}

void ZDSPZorvanProxy::ZobtainDSPWriteCommandString(juce::var value, juce::String& text)
{
    juce::int32 number = 0;
    zintegerOf(value, number);
    auto* parameter = zmakerParameter(ZgetParameterID());
    ZDeviceID* device = parameter != nullptr ? ZgetDeviceIDCache() : nullptr;
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvanProxy->ZobtainDSPWriteCommandString: Null device ID object or Null parameter ID.");
        text.clear();
        return;
    }
    if (parameter->dspType == ZORVAN_DSP_TYPE_VARNELLO)
        zvarnelloFrameText(device, true, number, text);
    else if (parameter->dspType == ZORVAN_DSP_TYPE_TOLMAR || parameter->dspType == ZORVAN_DSP_TYPE_RARUZOVIRU)
        text = "Set " + parameter->controlString + ":" + juce::String(number);
}

void ZDSPZorvanProxy::ZobtainDSPReadCommandString(juce::String& text)
{
    auto* parameter = zmakerParameter(ZgetParameterID());
    ZDeviceID* device = parameter != nullptr ? ZgetDeviceIDCache() : nullptr;
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvanProxy->ZobtainDSPReadCommandString: Null device ID object or Null parameter ID.");
        text.clear();
        return;
    }
    if (parameter->dspType == ZORVAN_DSP_TYPE_VARNELLO)
        zvarnelloFrameText(device, false, 0, text);
    else if (parameter->dspType == ZORVAN_DSP_TYPE_TOLMAR || parameter->dspType == ZORVAN_DSP_TYPE_RARUZOVIRU)
        text = "Get " + parameter->controlString + ":";
}

bool ZDSPZorvanProxy::zDSPWrite()
{
    juce::var value;
    if (!zbeginWrite(value))
        return true;
    auto* parameter = zmakerParameter(ZgetParameterID());
    ZDeviceID* device = parameter != nullptr ? ZgetDeviceIDCache() : nullptr;
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy->zDSPWrite: Null device ID object or Null parameter ID.");
        return false;
    }
    bool sent = true;
    const char* failure = nullptr;
    {
        const juce::ScopedLock sending(sendLock);
        juce::int32 number = 0;
        const bool numeric = zintegerOf(value, number);
        switch (parameter->dspType)
        {
        case ZORVAN_DSP_TYPE_VARNELLO:
        {
            ZVarnelloDSPWriteMessage request, reply;
            request.ZinitializeMessage();
            reply.ZinitializeMessage();
            request.ZgetWritePayload()->ZloadDSPParameter(parameter);
            request.ZgetWritePayload()->ZsetValue(number);
            sent = numeric && ZVarnelloService::ztcpSendCommandAndGetReply(device, &request, &reply);
            if (!sent)
            {
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZVarnelloService->ZsendDSPWriteCommand: Error sending DSP write command. Send Aborted!");
                failure = "ZDSPZorvanProxy->zDSPWrite: Error sending Varnello DSP write command";
            }
            break;
        }
        case ZORVAN_DSP_TYPE_TOLMAR:
            if (parameter->tolmarProcessType == ZTOLMAR_PROCESS_DSP)
            {
                sent = numeric && ZTolmarService::ZsendDSPWrite(device, parameter->controlString, number);
                failure = "ZDSPZorvanProxy->zDSPWrite: Error sending Tolmar DSP write command";
            }
            else if (parameter->tolmarProcessType == ZTOLMAR_PROCESS_CONTROL ||
                     parameter->tolmarProcessType == ZTOLMAR_PROCESS_DSP_BINARY)
            {
                const juce::String text =
                    ZUtility::ZconvertVarDataValueToString(value, (ZorvanValueDataType) valueDataType);
                sent = ZTolmarService::ZsendTCPStringCommand(device, TOLMAR_CMD_SETSTR, parameter->controlString, text);
                failure = parameter->tolmarProcessType == ZTOLMAR_PROCESS_CONTROL
                              ? "ZDSPZorvanProxy->zDSPWrite: Error sending Tolmar CLT write command"
                              : "ZDSPZorvanProxy->zDSPWrite: Error sending Tolmar DSP_BIN write command";
            }
            else
            {
                sent = false;
                failure = "ZDSPZorvanProxy->zDSPWrite: Invalid processor type. Operation aborted!";
            }
            break;
        case ZORVAN_DSP_TYPE_RARUZOVIRU:
            // The Raruzoviru service is not built yet: nothing can carry the write.
            sent = false;
            failure = parameter->tolmarProcessType == ZTOLMAR_PROCESS_DSP
                          ? "ZDSPZorvanProxy->zDSPWrite: Error sending Raruzoviru DSP write command"
                          : "ZDSPZorvanProxy->zDSPWrite: Invalid processor type. Operation aborted!";
            break;
        default:
            break;
        }
    }
    if (!sent)
    {
        ZLogger::Zlog(ZLOG_ERROR, failure != nullptr ? failure : "ZDSPZorvanProxy->zDSPWrite: Error sending value");
        return false;
    }
    zfinishWrite();
    return true;
}

bool ZDSPZorvanProxy::ztolmarRead(ZDeviceID* device, juce::var& value)
{
    auto* parameter = zmakerParameter(ZgetParameterID());
    if (parameter->tolmarProcessType == ZTOLMAR_PROCESS_DSP)
    {
        juce::int32 number = 0;
        if (!ZTolmarService::ZsendDSPRead(device, parameter->controlString, parameter->ZgenerateProxyKey(), number))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy->zDSPRead: Error sending Tolmar DSP read command");
            return false;
        }
        value = number;
        return true;
    }
    if (parameter->tolmarProcessType == ZTOLMAR_PROCESS_CONTROL ||
        parameter->tolmarProcessType == ZTOLMAR_PROCESS_DSP_BINARY)
    {
        juce::String text;
        if (!ZTolmarService::ZsendCTLRead(device, parameter->controlString, parameter->ZgenerateProxyKey(), text))
        {
            ZLogger::Zlog(ZLOG_ERROR, parameter->tolmarProcessType == ZTOLMAR_PROCESS_CONTROL
                                          ? "ZDSPZorvanProxy->zDSPRead: Error sending Tolmar CLT read command"
                                          : "ZDSPZorvanProxy->zDSPRead: Error sending Tolmar DSP_BIN read command");
            return false;
        }
        ZUtility::ZconvertStringToVarDataValue(value, (ZorvanValueDataType) valueDataType, text);
        return true;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy->zDSPRead: Invalid processor type. Operation aborted!");
    return false;
}

bool ZDSPZorvanProxy::zvarnelloRead(ZDeviceID* device, juce::var& value)
{
    auto* parameter = zmakerParameter(ZgetParameterID());
    ZVarnelloDSPReadMessage request;
    ZVarnelloDSPWriteMessage reply;
    request.ZinitializeMessage();
    reply.ZinitializeMessage();
    request.ZgetReadPayload()->ZloadDSPParameter(parameter);
    if (!ZVarnelloService::ztcpSendCommandAndGetReply(device, &request, &reply))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloService->ZsendDSPReadCommand: Error sending DSP read command. Send Aborted!");
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy->zDSPRead: Error sending Varnello DSP read command");
        return false;
    }
    // The reply's identifier goes into a copy: the proxy's own copy is read by other threads.
    ZDSPZorvanParameterID replied;
    replied.ZcopyFromIDObject(parameter);
    int number = 0;
    reply.ZreadDSPParameter(&replied, &number);
    replied.ZregenerateProxyKey();
    if (auto* service = ZVarnelloService::ZgetInstance())
        service->dspListeners.callNewestFirst(
            [&](ZVarnelloDSPServiceListener& listener)
            { listener.ZDSPVarnelloDataUpdated(device->deviceID, &replied, number); });
    value = number;
    return true;
}

bool ZDSPZorvanProxy::zDSPRead()
{
    auto* parameter = zmakerParameter(ZgetParameterID());
    ZDeviceID* device = parameter != nullptr ? ZgetDeviceIDCache() : nullptr;
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy->zDSPRead: Null device ID object or Null parameter ID.");
        return false;
    }
    juce::var value;
    bool read = true;
    {
        const juce::ScopedLock sending(sendLock);
        if (parameter->dspType == ZORVAN_DSP_TYPE_TOLMAR || parameter->dspType == ZORVAN_DSP_TYPE_RARUZOVIRU)
            read = ztolmarRead(device, value);
        else if (parameter->dspType == ZORVAN_DSP_TYPE_VARNELLO)
            read = zvarnelloRead(device, value);
    }
    if (!read)
        return false;
    zcompleteRead(value);
    return true;
}
