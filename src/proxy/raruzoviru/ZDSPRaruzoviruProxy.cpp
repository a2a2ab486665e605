#include "proxy/raruzoviru/ZDSPRaruzoviruProxy.h"
#include "proxy/ZDeviceFamily.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/raruzoviru/ZDSPRaruzoviruLocalParameterID.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "network/raruzoviru/ZRaruzoviruMessage.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/ZDeviceIdentityCopy.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

ZDSPRaruzoviruProxy::ZDSPRaruzoviruProxy() = default;

ZDSPRaruzoviruProxy::~ZDSPRaruzoviruProxy() = default;

ZDSPRaruzoviruParameterID* ZDSPRaruzoviruProxy::zparameter() const
{
    return dynamic_cast<ZDSPRaruzoviruParameterID*>(ZgetParameterID());
}

void ZDSPRaruzoviruProxy::ZinitializeDSPProxyObject(ZDSPParameterID* id)
{
    ZDSPProxy::ZinitializeDSPProxyObject(id);
    auto* raruzoviru = dynamic_cast<ZDSPRaruzoviruParameterID*>(id);
    if (raruzoviru == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruProxy->ZinitializeDSPProxyObject: Invalid DSP Parameter.");
        return;
    }
    auto copy = std::make_unique<ZDSPRaruzoviruParameterID>();
    copy->ZcopyFromIDObject(raruzoviru);
    zsetParameterCopy(std::move(copy));
    ZgetDeviceIDCache();
}

ZDeviceID* ZDSPRaruzoviruProxy::ZgetDeviceIDCache()
{
    if (auto* cached = deviceIDCache.load())
        return cached;
    auto* parameter = ZgetParameterID();
    if (parameter == nullptr)
        return nullptr;
    ZDeviceID* identity = nullptr;
    bool online = false;
    if (ZDeviceProxyFinder::Zfind(ZDeviceFamilies::Zraruzoviru(), parameter->ZgetDevicePhysicalID(), identity,
                                  online) &&
        identity != nullptr)
    {
        deviceIDCache = identity;
        return identity;
    }
    // Until a Raruzoviru device-proxy manager knows the device, nothing is written or read.
    ZLogger::ZlogOnce(ZLOG_WARNING, "ZDSPRaruzoviruProxy->ZgetDeviceIDCache: no Raruzoviru device proxy knows "
                                    "the parameter's device; its writes and reads fail until one does");
    return nullptr;
}

std::unique_ptr<ZDeviceID> ZDSPRaruzoviruProxy::zcopyDevice()
{
    auto copy = ZDeviceIdentityCopy::Zcopy(ZDeviceFamilies::Zraruzoviru(), ZgetParameterID()->ZgetDevicePhysicalID());
    if (copy == nullptr)
        ZgetDeviceIDCache(); // logs once that no manager knows the device
    return copy;
}

void ZDSPRaruzoviruProxy::ZobtainDSPWriteCommandString(juce::var, juce::String& text)
{
    if (zparameter() == nullptr || ZgetDeviceIDCache() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruProxy->ZobtainDSPWriteCommandString: Null device ID object or Null "
                                  "parameter ID.");
        text.clear();
    }
}

void ZDSPRaruzoviruProxy::ZobtainDSPReadCommandString(juce::String& text)
{
    if (zparameter() == nullptr || ZgetDeviceIDCache() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruProxy->ZobtainDSPReadCommandString: Null device ID object or Null "
                                  "parameter ID.");
        text.clear();
    }
}

bool ZDSPRaruzoviruProxy::zDSPWrite()
{
    juce::var value;
    if (!zbeginWrite(value))
        return true;
    auto* parameter = zparameter();
    // The service gets a copy: a report may rewrite the live record, a removal delete it.
    const auto copy = parameter != nullptr ? zcopyDevice() : nullptr;
    ZDeviceID* device = copy.get();
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruProxy->zDSPWrite: Null device ID object or Null parameter ID.");
        return false;
    }
    bool sent = false;
    {
        const juce::ScopedLock sending(sendLock);
        int status = 0;
        auto* service = ZRaruzoviruFamily::Zservice();
        sent = service != nullptr && service->ZsendDSPWrite(device, parameter->controlString, value.toString(), status);
    }
    if (!sent)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruProxy->zDSPWrite: Error sending Raruzoviru DSP write command");
        return false;
    }
    zfinishWrite();
    return true;
}

bool ZDSPRaruzoviruProxy::ZdecodeReadReply(const juce::String& reply, const juce::String& control,
                                           juce::String& value, juce::String& error)
{
    juce::var parsed;
    const auto result = ZInputText::ZparseJSON(ZUtility::ZunescapeString(reply), parsed);
    if (result.failed())
    {
        error = result.getErrorMessage();
        return false;
    }
    value.clear();
    if (auto* object = parsed.getDynamicObject())
        if (object->hasProperty(control))
            value = object->getProperty(control).toString();
    return true;
}

bool ZDSPRaruzoviruProxy::zDSPRead()
{
    auto* parameter = zparameter();
    // The service gets a copy: a report may rewrite the live record, a removal delete it.
    const auto copy = parameter != nullptr ? zcopyDevice() : nullptr;
    ZDeviceID* device = copy.get();
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruProxy->zDSPRead: Null device ID object or Null parameter ID.");
        return false;
    }
    bool read = false;
    juce::String text;
    {
        const juce::ScopedLock sending(sendLock);
        auto* service = ZRaruzoviruFamily::Zservice();
        auto* raruzoviru = dynamic_cast<ZRaruzoviruDeviceID*>(device);
        if (service != nullptr && raruzoviru != nullptr)
        {
            juce::uint64 key = 0;
            juce::String host;
            {
                std::lock_guard<std::recursive_mutex> fields(raruzoviru->fieldLock);
                key = raruzoviru->deviceID;
                host = raruzoviru->deviceIPAddressString;
            }
            if (auto connection = service->zgetHTTPClientConnection(key, host))
            {
                // The control string goes inside a JSON string: escaped.
                const juce::String body = ZRaruzoviruMessage::ZbuildGetBody(parameter->controlString);
                int status = 0;
                const juce::String reply = connection->ZsendURLRequest(
                    service->zurl(host, ZRaruzoviruMessage::C_apiPrefix), ZRaruzoviruService::C_httpPostCmd,
                    ZRaruzoviruService::C_httpHeader, juce::MemoryBlock(body.toRawUTF8(), body.getNumBytesAsUTF8()),
                    service->ZgetSettings().requestTimeoutMs, status);
                if (status == 200)
                {
                    juce::String error;
                    read = ZdecodeReadReply(reply, parameter->controlString, text, error);
                    if (!read)
                        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDeviceProxy->ZsendDSPRead: invalid value format: " +
                                                      error);
                }
            }
        }
    }
    if (!read)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruProxy->zDSPRead: Error sending Raruzoviru DSP read command");
        return false;
    }
    juce::var value(text);
    zcompleteRead(value);
    return true;
}

ZDSPRaruzoviruLocalProxy::ZDSPRaruzoviruLocalProxy() = default;

ZDSPRaruzoviruLocalProxy::~ZDSPRaruzoviruLocalProxy() = default;

void ZDSPRaruzoviruLocalProxy::ZinitializeDSPProxyObject(ZDSPParameterID* id)
{
    ZDSPRaruzoviruProxy::ZinitializeDSPProxyObject(id);
    auto* local = dynamic_cast<ZDSPRaruzoviruLocalParameterID*>(id);
    if (local == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruLocalProxy->ZinitializeDSPProxyObject: Invalid DSP Parameter.");
        return;
    }
    auto copy = std::make_unique<ZDSPRaruzoviruLocalParameterID>();
    copy->ZcopyFromIDObject(local);
    zsetParameterCopy(std::move(copy));
    ZgetDeviceIDCache();
}

bool ZDSPRaruzoviruLocalProxy::zDSPWrite()
{
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruLocalProxy->zDSPWrite: Unexpected DSP write for local proxy.");
    juce::var value;
    if (zbeginWrite(value))
        zbackToIdle();
    return true;
}

bool ZDSPRaruzoviruLocalProxy::zDSPRead()
{
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruLocalProxy->zDSPRead: Unexpected DSP read for local proxy.");
    return true;
}
