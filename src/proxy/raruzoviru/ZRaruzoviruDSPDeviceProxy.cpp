#include "core/ZJSONMembers.h"
#include "core/ZInputText.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"

#include "core/ZLogger.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "network/raruzoviru/ZRaruzoviruMessage.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "proxy/ZDSPDesignImages.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

#include <algorithm>

ZRaruzoviruDSPDeviceProxy::ZRaruzoviruDSPDeviceProxy(std::unique_ptr<ZDeviceID> identity)
    : ZVarnelloDeviceProxy(std::move(identity))
{
    objectID = C_objectID;
}

ZRaruzoviruDSPDeviceProxy::~ZRaruzoviruDSPDeviceProxy()
{
    std::lock_guard<std::recursive_mutex> guard(dspProxyListLock);
    for (auto* proxy : dspProxyList)
        proxy->ZreleaseUse();
    dspProxyList.clear();
}

ZRaruzoviruDeviceID* ZRaruzoviruDSPDeviceProxy::ZgetRaruzoviruDeviceID() const
{
    return dynamic_cast<ZRaruzoviruDeviceID*>(ZgetDeviceIdentity());
}

int ZRaruzoviruDSPDeviceProxy::ZgetNumHeldDSPProxies() const
{
    std::lock_guard<std::recursive_mutex> guard(dspProxyListLock);
    return (int) dspProxyList.size();
}

bool ZRaruzoviruDSPDeviceProxy::zdeviceAddress(juce::uint64& key, juce::String& host) const
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    const auto* identity = ZgetRaruzoviruDeviceID();
    if (identity == nullptr)
        return false;
    key = identity->deviceID;
    host = identity->deviceIPAddressString;
    return true;
}

void ZRaruzoviruDSPDeviceProxy::ZsetDeviceDefinitionCache(ZTolmarDeviceDefinition* definition)
{
    ZVarnelloDeviceProxy::ZsetDeviceDefinitionCache(definition);
    std::lock_guard<std::recursive_mutex> images(imageLock);
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    auto* identity = ZgetRaruzoviruDeviceID();
    if (identity == nullptr)
        return;
    const int cores = definition != nullptr ? juce::jmax(1, definition->ZgetNumOfDSPCore()) : 1;
    const auto found = ZDSPDesignImages::ZreloadCachedImages(
        identity->deviceID, (juce::uint32) cores, *netlistImage, *schematicImage, *presetImage, *thirdPartyImage,
        identity->deviceNetlistHash, identity->deviceSchematicHash, identity->deviceSchematicSize);
    ZDSPDesignImages::ZreportCachedImages(
        found, "ZRaruzoviruDSPDeviceProxy::ZsetDeviceDefinitionCache: ", identity->deviceName,
        [identity] { identity->deviceNetlistHash.clear(); }, [identity] { identity->deviceSchematicHash.clear(); });
}

// ---- Dante interface 1 ----

const unsigned char* ZRaruzoviruDSPDeviceProxy::ZgetDeviceDante1MacAddress()
{
    auto* identity = ZgetRaruzoviruDeviceID();
    return identity != nullptr ? identity->deviceDante1MacAddress : nullptr;
}

const unsigned char* ZRaruzoviruDSPDeviceProxy::ZgetDeviceDante1IPAddress()
{
    auto* identity = ZgetRaruzoviruDeviceID();
    return identity != nullptr ? identity->deviceDante1IPAddress : nullptr;
}

const unsigned char* ZRaruzoviruDSPDeviceProxy::ZgetDeviceDante1SubnetMaskAddress()
{
    auto* identity = ZgetRaruzoviruDeviceID();
    return identity != nullptr ? identity->deviceDante1SubnetMaskAddress : nullptr;
}

const unsigned char* ZRaruzoviruDSPDeviceProxy::ZgetDeviceDante1GatewayAddress()
{
    auto* identity = ZgetRaruzoviruDeviceID();
    return identity != nullptr ? identity->deviceDante1GatewayAddress : nullptr;
}

bool ZRaruzoviruDSPDeviceProxy::ZgetDeviceDante1DHCPEnableFlag()
{
    std::lock_guard<std::recursive_mutex> guard(identityLock);
    auto* identity = ZgetRaruzoviruDeviceID();
    return identity != nullptr && identity->deviceDante1DHCPEnableFlag != 0;
}

// ---- commands ----

bool ZRaruzoviruDSPDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    switch (command)
    {
    case C_commandCameOnline:
        if (values.empty())
            return zonlineFullRead();
        break;
    case C_commandWentOffline:
        if (values.empty())
        {
            if (auto* manager = ZDSPProxyManager::ZgetInstance())
                manager->ZupdateDSPProxyOnlineStatus(ZgetDeviceID(), false);
            return true;
        }
        break;
    case C_commandRecallPreset:
        if (values.size() == 2)
            return zrecallPreset(values[1].toString());
        break;
    case C_commandLoadDesign:
    case C_commandLoadDesignForce:
        if (values.size() == (size_t) C_designLoadValueCount)
            return zloadDesign(values);
        break;
    case C_commandReconnect:
        if (values.empty())
        {
            const juce::uint32 cleared = pendingClearedFlags.exchange(0);
            if ((cleared & C_statusReconnect) != 0)
                zreconnect(true);
            if ((cleared & C_statusDisconnect) != 0)
                zreconnect(false);
            return true;
        }
        break;
    default:
        break;
    }
    return ZVarnelloDeviceProxy::ZperformRemoteCommand(command, values);
}

bool ZRaruzoviruDSPDeviceProxy::zonlineFullRead()
{
    if (auto* manager = ZDSPProxyManager::ZgetInstance())
        manager->ZupdateDSPProxyOnlineStatus(ZgetDeviceID(), true);
    for (int attempt = 0; attempt < C_onlineReadAttempts; ++attempt)
    {
        if (zcheckDSPDeviceOnlineAction())
        {
            ZsetReadyStatus(Z_DEVICE_READY);
            return true;
        }
        // A stop ends the pauses: no more attempts then.
        if (!ZProxyClock::Zpause(C_onlineReadPauseMs))
            return false;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDeviceProxy->ZperformRemoteCommand: Online Full Read action failed after "
                              "all retry.");
    return false;
}

bool ZRaruzoviruDSPDeviceProxy::zrecallPreset(const juce::String& presetName)
{
    juce::uint64 key = 0;
    juce::String host;
    auto* service = ZRaruzoviruFamily::Zservice();
    if (!zdeviceAddress(key, host) || service == nullptr)
        return false;
    auto connection = service->zgetHTTPClientConnection(key, host);
    if (connection == nullptr)
        return false;
    // The name goes into the body as a JSON string, escaped.
    const juce::String body = ZRaruzoviruMessage::ZbuildPresetRecallBody(presetName);
    const juce::MemoryBlock bytes(body.toRawUTF8(), body.getNumBytesAsUTF8());
    int status = 400;
    connection->ZsendURLRequest(service->zurl(host, ZRaruzoviruMessage::C_apiPrefix),
                                ZRaruzoviruService::C_httpPostCmd, ZRaruzoviruService::C_httpHeader, bytes,
                                service->ZgetSettings().requestTimeoutMs, status);
    return status == 200;
}

bool ZRaruzoviruDSPDeviceProxy::ZaskAboutChangedIdentity()
{
    juce::uint64 key = 0;
    juce::String host;
    auto* service = ZRaruzoviruFamily::Zservice();
    return zdeviceAddress(key, host) && service != nullptr && service->ZaskAboutNewKey(key);
}

// ---- device status flags ----

bool ZRaruzoviruDSPDeviceProxy::ZsetDeviceIDStatusFlag(juce::uint32 flags)
{
    juce::uint32 old = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        if (ZgetDeviceIdentity() == nullptr)
            return false;
        old = ZgetDeviceIdentity()->deviceIDStatusFlag;
    }
    if (!ZVarnelloDeviceProxy::ZsetDeviceIDStatusFlag(flags))
        return false;
    const juce::uint32 cleared = old & ~flags & (C_statusReconnect | C_statusDisconnect);
    // The reconnection and the value read wait on the device: a worker does them, not the
    // service thread that reported the flags.
    if (cleared != 0)
    {
        pendingClearedFlags |= cleared;
        ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, C_commandReconnect);
    }
    return true;
}

void ZRaruzoviruDSPDeviceProxy::zreconnect(bool reopen)
{
    auto* service = ZRaruzoviruFamily::Zservice();
    if (service == nullptr)
        return;
    service->ZdisconnectRemoteDevice(ZcopyDeviceIdentity().get());
    if (!reopen)
        return;
    juce::uint64 key = 0;
    juce::String host;
    if (zdeviceAddress(key, host))
    {
        bool opened = false;
        service->zcheckSSEClientConnection(key, host, opened);
    }
    ZupdateAllDSPValueFromNetwork();
}

// ---- current values ----

bool ZRaruzoviruDSPDeviceProxy::zreadAndApply()
{
    auto* service = ZRaruzoviruFamily::Zservice();
    juce::uint64 key = 0;
    juce::String host;
    if (service == nullptr || !zdeviceAddress(key, host))
        return false;
    // The request waits on the device with no lock of the proxy held.
    juce::String text;
    int status = 400;
    if (!service->ZreadDeviceCurrentValue(ZcopyDeviceIdentity().get(), text, status))
        return false;
    std::lock_guard<std::recursive_mutex> guard(imageLock);
    // An answer from an address the proxy no longer has is not this device's.
    juce::uint64 nowKey = 0;
    juce::String nowHost;
    if (!zdeviceAddress(nowKey, nowHost) || nowKey != key || nowHost != host)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDeviceProxy->zreadAndApply: device changed during the read; values "
                                  "not applied.");
        return false;
    }
    return zapplyDeviceCurrentValueToDSPProxy(text);
}

bool ZRaruzoviruDSPDeviceProxy::ZupdateAllDSPValueFromNetwork()
{
    if (currentValueReadInProgress.exchange(true))
        return true;
    const bool ok = zreadAndApply();
    if (!ok)
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDeviceProxy->ZupdateAllDSPValueFromNetwork: error reading current "
                                  "value from device.!");
    currentValueReadInProgress = false;
    return ok;
}

bool ZRaruzoviruDSPDeviceProxy::zcheckDSPDeviceOnlineAction()
{
    if (ZgetRaruzoviruDeviceID() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDeviceProxy->zcheckDSPDeviceOnlineAction: Invalid device ID");
        return false;
    }
    if (!zreadAndApply())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDeviceProxy->zcheckDSPDeviceOnlineAction: error reading current value "
                                  "from device.!");
        return false;
    }
    return true;
}

namespace
{
// A value's JSON text as the value's own text: a short integer is already in that form (most of a
// document's values), anything else goes through the JSON reader.
juce::String zvalueText(const juce::String& json)
{
    const char* bytes = json.toRawUTF8();
    const char* digits = bytes + (*bytes == '-' ? 1 : 0);
    int count = 0;
    while (digits[count] >= '0' && digits[count] <= '9')
        ++count;
    const bool plain = digits[count] == 0 && count > 0 && count <= 9 &&
                       (digits[0] != '0' || (count == 1 && digits == bytes));
    if (plain)
        return json;
    juce::var value;
    return ZInputText::ZparseJSONValue(json, value).wasOk() ? value.toString() : json;
}
} // namespace

bool ZRaruzoviruDSPDeviceProxy::zapplyDeviceCurrentValueToDSPProxy(const juce::String& document)
{
    // The document is parsed as the device sent it: no unquoting first.
    std::vector<ZJSONMembers::Member> values;
    juce::String error;
    if (!ZJSONMembers::Zread(document, ZRaruzoviruMessage::C_currentValueCommand, values, error))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDeviceProxy->zapplyDeviceCurrentValueToDSPProxy: invalid current value "
                                  "format: " +
                                      error);
        return false;
    }
    auto* manager = ZDSPProxyManager::ZgetInstance();
    if (values.empty() || manager == nullptr)
        return true;
    const juce::uint64 key = ZgetDeviceID();
    // Names to parameters, one reused identifier of each form; decode gives the parameter of a
    // name with its key made, or null for a name of neither form.
    struct Decoder
    {
        explicit Decoder(juce::uint64 device) : key(device)
        {
            maker.ZsetDevicePhysicalID(key);
            maker.dspType = ZORVAN_DSP_TYPE_RARUZOVIRU;
            raruzoviru.ZsetDevicePhysicalID(key);
        }
        ZDSPParameterID* decode(const juce::String& name)
        {
            if (raruzoviru.ZdecodeParameterFromControlString(name)) // false for a name without its prefix
            {
                raruzoviru.ZregenerateProxyKey();
                return &raruzoviru;
            }
            if (!maker.ZdecodeParameterFromControlString(name))
                return nullptr;
            maker.ZsetDevicePhysicalID(key);
            maker.dspType = ZORVAN_DSP_TYPE_RARUZOVIRU;
            maker.ZregenerateProxyKey();
            return &maker;
        }
        juce::uint64 key;
        ZDSPZorvanParameterID maker;
        ZDSPRaruzoviruParameterID raruzoviru;
    };

    // On every read after the first each proxy is there: all are found in one pass, then the
    // values go to them in the document's order.
    {
        Decoder names(key);
        std::vector<std::pair<juce::uint64, juce::int64>> keys;
        std::vector<size_t> named;
        keys.reserve(values.size());
        named.reserve(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            if (ZDSPParameterID* parameter = names.decode(values[i].first))
            {
                named.push_back(i);
                keys.emplace_back(parameter->ZgetDevicePhysicalID(), parameter->ZgenerateProxyKey());
            }
        std::vector<ZDSPProxy*> held;
        manager->ZholdDSPProxies(keys, held);
        if (std::find(held.begin(), held.end(), nullptr) == held.end())
        {
            for (size_t k = 0; k < held.size(); ++k)
            {
                ZDSPProxyManager::ZdeliverReadValue(*held[k], zvalueText(values[named[k]].second));
                held[k]->ZreleaseUse();
            }
            return true;
        }
        for (auto* proxy : held)
            if (proxy != nullptr)
                proxy->ZreleaseUse();
    }

    // Otherwise value by value, a missing proxy made for its value.
    Decoder names(key);
    for (const auto& [name, valueText] : values)
    {
        ZDSPParameterID* parameter = names.decode(name);
        if (parameter == nullptr)
            continue;
        const juce::String text = zvalueText(valueText);
        // One look-up per value; a proxy made for this read is held by the device proxy.
        if (ZDSPProxy* made = manager->ZupdateDSPProxyValueKeepingNew(parameter, text))
        {
            std::lock_guard<std::recursive_mutex> guard(dspProxyListLock);
            if (!dspProxyList.insert(made).second) // a new entry keeps the use it came with
                made->ZreleaseUse();
        }
    }
    return true;
}
