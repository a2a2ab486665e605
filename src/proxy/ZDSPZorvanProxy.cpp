/*
 * Carries out the reads, writes and command texts of a parameter proxy through the ZDSPFamily that
 * serves the parameter's dspType. ZinitializeDSPProxyObject comes first, since it stores the
 * parameter copy the other methods work from. zDSPWrite, zDSPRead and zcommandText then follow one
 * path: cast the parameter ID, copy the device's identity by its physical ID, find the family and
 * hand it both. A missing device or family is logged and ends the call.
 */
#include "core/ZLogger.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDSPFamily.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZDeviceIdentityCopy.h"
#include "proxy/ZDeviceProxy.h"

namespace
{
// Gives null both for a null argument and for an ID of another kind, so callers need only one
// check.
ZDSPZorvanParameterID* zmakerParameter(ZDSPParameterID* parameter)
{
    return dynamic_cast<ZDSPZorvanParameterID*>(parameter);
}

juce::String zunservedType(const char* operation, juce::int32 dspType)
{
    return juce::String("ZDSPZorvanProxy->") + operation + ": No processor family serves DSP type " +
           juce::String(dspType) + ". Operation aborted!";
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
        // Called for its side effect: the result is dropped, but a device found now is already
        // cached. It has to follow zsetParameterCopy, because the lookup goes through
        // ZgetParameterID.
        ZgetDeviceIDCache();
    }
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy->ZinitializeDSPProxyObject: Invalid DSP Parameter.");
    // The early return above guarantees a non-null id here. Without a manager, valueDataType keeps
    // its earlier value.
    if (auto* manager = ZDSPProxyManager::ZgetInstance())
        valueDataType = manager->ZgetParamDataType(id->ZgetModuleDefinitionName(), id->ZgetDSPParamID());
}

// A hit returns at once; a miss asks the finder and keeps only what it found, so a failed lookup
// is tried again on the next call. The pointer is the finder's own record, not a copy, which is
// why reads and writes make their own copy instead of using it.
ZDeviceID* ZDSPZorvanProxy::ZgetDeviceIDCache()
{
    if (auto* cached = deviceIDCache.load())
        return cached;
    auto* parameter = ZgetParameterID();
    if (parameter == nullptr)
        return nullptr;
    ZDeviceID* identity = nullptr;
    bool online = false;
    // The online flag is not tested, so a device that is found while offline is cached too.
    if (ZDeviceProxyFinder::ZfindMakerDevice(parameter->ZgetDevicePhysicalID(), identity, online) &&
        identity != nullptr)
    {
        deviceIDCache = identity;
        return identity;
    }
    deviceIDCache = nullptr;
    return nullptr;
}

// Asks the families from type 0 upwards and stops at the first that returns true, so the list is
// sent at most once.
void ZDSPZorvanProxy::ZsendValueSubscription(ZDeviceID* device, juce::Array<juce::String*>& targets, bool subscribe)
{
    // The row of the family carrying subscriptions sends them; none before the proxy layer starts
    // or once its families are gone.
    for (juce::int32 type = 0; type < ZDSPFamily::C_maxDSPTypes; ++type)
        if (auto* family = ZDSPFamily::Zfind(type))
            if (family->ZsendSubscription(device, targets, subscribe))
                return;
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy::ZsendValueSubscription: no Tolmar service. Nothing sent!");
}

void ZDSPZorvanProxy::ZclearDeviceIDCache()
{
    deviceIDCache = nullptr;
}

void ZDSPZorvanProxy::zcommandText(bool write, const juce::var& value, juce::String& text, const char* operation)
{
    // Stays 0 for a read, where the family is told through the write flag that no value applies.
    juce::int32 number = 0;
    if (write)
        ZDSPFamily::ZintegerOf(value, number);
    auto* parameter = zmakerParameter(ZgetParameterID());
    const auto copy =
        parameter != nullptr ? ZDeviceIdentityCopy::ZcopyMaker(parameter->ZgetDevicePhysicalID()) : nullptr;
    ZDeviceID* device = copy.get();
    // One test covers both cases: a null parameter also leaves the copy null, so parameter can be
    // dereferenced below.
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDSPZorvanProxy->") + operation +
                                      ": Null device ID object or Null parameter ID.");
        text.clear();
        return;
    }
    // A type no family serves leaves the text as it was.
    if (auto* family = ZDSPFamily::Zfind(parameter->dspType))
        family->ZcommandText(*parameter, *device, write, number, text);
    else
        ZLogger::Zlog(ZLOG_ERROR, zunservedType(operation, parameter->dspType));
}

void ZDSPZorvanProxy::ZobtainDSPWriteCommandString(juce::var value, juce::String& text)
{
    zcommandText(true, value, text, "ZobtainDSPWriteCommandString");
}

void ZDSPZorvanProxy::ZobtainDSPReadCommandString(juce::String& text)
{
    zcommandText(false, {}, text, "ZobtainDSPReadCommandString");
}

// Returns true when the value was sent and also when zbeginWrite reports nothing to send; false
// means a logged failure.
bool ZDSPZorvanProxy::zDSPWrite()
{
    juce::var value;
    if (!zbeginWrite(value))
        return true;
    auto* parameter = zmakerParameter(ZgetParameterID());
    // The service gets a copy: a report may rewrite the live record, a removal delete it. A write
    // reads only the device's address, so only that is copied.
    const auto copy =
        parameter != nullptr ? ZDeviceIdentityCopy::ZcopyMakerAddress(parameter->ZgetDevicePhysicalID()) : nullptr;
    ZDeviceID* device = copy.get();
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy->zDSPWrite: Null device ID object or Null parameter ID.");
        return false;
    }
    const auto* family = ZDSPFamily::Zfind(parameter->dspType);
    if (family == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, zunservedType("zDSPWrite", parameter->dspType));
        return false;
    }
    const char* failure = nullptr;
    bool sent = false;
    {
        // Shared with zDSPRead, so an exchange of one kind waits for the other. The inner block
        // releases the lock before any logging or zfinishWrite.
        const juce::ScopedLock sending(sendLock);
        sent = family->Zwrite(*parameter, *device, value, valueDataType, failure);
    }
    if (!sent)
    {
        // The family may point failure at its own message; if it leaves it null, the general text
        // is logged.
        ZLogger::Zlog(ZLOG_ERROR, failure != nullptr ? failure : "ZDSPZorvanProxy->zDSPWrite: Error sending value");
        return false;
    }
    // Reached only after a successful send, so a failed write is never marked as finished.
    zfinishWrite();
    return true;
}

// Unlike a write, a read copies the whole identity and not just the address. The copy lives until
// the method returns, so the family can use the raw pointer throughout the exchange.
bool ZDSPZorvanProxy::zDSPRead()
{
    auto* parameter = zmakerParameter(ZgetParameterID());
    // The service gets a copy: a report may rewrite the live record, a removal delete it.
    const auto copy =
        parameter != nullptr ? ZDeviceIdentityCopy::ZcopyMaker(parameter->ZgetDevicePhysicalID()) : nullptr;
    ZDeviceID* device = copy.get();
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanProxy->zDSPRead: Null device ID object or Null parameter ID.");
        return false;
    }
    const auto* family = ZDSPFamily::Zfind(parameter->dspType);
    if (family == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, zunservedType("zDSPRead", parameter->dspType));
        return false;
    }
    juce::var value;
    const char* failure = nullptr;
    bool read = false;
    {
        const juce::ScopedLock sending(sendLock);
        read = family->Zread(*parameter, *device, valueDataType, value, failure);
    }
    if (!read)
    {
        ZLogger::Zlog(ZLOG_ERROR, failure != nullptr ? failure : "ZDSPZorvanProxy->zDSPRead: Error reading value");
        return false;
    }
    // The value is passed on only after a successful read, outside sendLock.
    zcompleteRead(value);
    return true;
}
