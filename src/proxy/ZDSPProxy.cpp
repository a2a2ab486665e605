#include "proxy/ZDSPProxy.h"

#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDeviceManager.h"

std::atomic<bool> ZDSPProxy::C_needDSPProxyCleanup{false};

namespace
{
// A copy of the parameter in its own class.
std::unique_ptr<ZDSPParameterID> zcopyParameter(ZDSPParameterID& source)
{
    std::unique_ptr<ZDSPParameterID> copy;
    if (dynamic_cast<ZDSPZorvanParameterID*>(&source) != nullptr)
        copy = std::make_unique<ZDSPZorvanParameterID>();
    else if (dynamic_cast<ZDSPGenericParameterID*>(&source) != nullptr)
        copy = std::make_unique<ZDSPGenericParameterID>();
    else if (dynamic_cast<ZDSP3rdPartyParameterID*>(&source) != nullptr)
        copy = std::make_unique<ZDSP3rdPartyParameterID>();
    else if (dynamic_cast<ZDSPRaruzoviruParameterID*>(&source) != nullptr)
        copy = std::make_unique<ZDSPRaruzoviruParameterID>();
    else
        return nullptr;
    copy->ZcopyFromIDObject(&source);
    copy->ZregenerateProxyKey();
    return copy;
}
} // namespace

ZDSPProxy::ZDSPProxy(juce::uint64 deviceID, ZDSPParameterID& source)
    : physicalDeviceID(deviceID), parameter(zcopyParameter(source))
{
}

ZDSPProxy::~ZDSPProxy() = default;

bool ZDSPProxy::ZsetProxyOnlineStatus(bool online)
{
    if (!ZBaseProxy::ZsetProxyOnlineStatus(online))
        return false;
    if (!online)
        valueReceived = false;
    sendChangeMessage();
    return true;
}

void ZDSPProxy::ZupdateNetwork(juce::var& value, bool force)
{
    {
        const juce::ScopedLock lock(valueLock);
        if (!force && value == currentValue && value.hasSameTypeAs(currentValue))
            return;
        currentValue = value;
    }
    zqueueWrite(value, force);
}

void ZDSPProxy::ZupdateNetwork(juce::var& value, bool force, int minimumIntervalMs)
{
    minimumWriteInterval = minimumIntervalMs >= C_defaultWriteInterval && minimumIntervalMs <= C_maximumWriteInterval
                               ? minimumIntervalMs
                               : -1;
    ZupdateNetwork(value, force);
}

void ZDSPProxy::ZreadProxyDSPValueFromNetwork()
{
    ++numReads;
}

void ZDSPProxy::ZsetValueFromNetwork(const juce::var& value)
{
    {
        const juce::ScopedLock lock(valueLock);
        currentValue = value;
    }
    valueReceived = true;
    sendChangeMessage();
}

void ZDSPProxy::zqueueWrite(const juce::var&, bool)
{
    ++numWrites;
}

ZDSPZorvanProxy::ZDSPZorvanProxy(juce::uint64 deviceID, ZDSPParameterID& source) : ZDSPProxy(deviceID, source) {}

ZDSPZorvanProxy::~ZDSPZorvanProxy() = default;

ZDeviceID* ZDSPZorvanProxy::ZgetDeviceIDCache() const
{
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    auto* device = registry != nullptr ? registry->ZgetDevice(ZgetPhysicalDeviceID()) : nullptr;
    auto* proxy = device != nullptr ? device->ZgetDeviceProxy() : nullptr;
    return proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
}
