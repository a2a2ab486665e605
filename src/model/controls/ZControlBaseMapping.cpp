// Compile-time mapping of a control's targets to physical devices, the to-all-devices
// expansion, and the shared Tolmar value-update subscription.
#include "model/controls/ZControlBaseComponent.h"

#include "core/ZDeviceID.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/ZProtocolParameter.h"
#include "model/project/ZProjectContainer.h"
#include "model/devices/ZBaseDevice.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDeviceIdentityCopy.h"

namespace
{
// Returned by reference so that ZsetTolmarSubscriptionSender can replace it. There is one sender
// for all controls, set to the proxy's own function on first use.
ZControlBaseComponent::ZSubscriptionSender& zsender()
{
    static ZControlBaseComponent::ZSubscriptionSender sender = &ZDSPZorvanProxy::ZsendValueSubscription;
    return sender;
}

// The project ID of the first device holding the option, or 0.
juce::uint16 zfindOptionDevice(ZProjectContainer* project, bool controller)
{
    if (project == nullptr)
        return 0;
    // The first match in child order wins, so a second device with the same option is never
    // reached.
    for (auto* child : project->children)
        if (auto* device = dynamic_cast<ZBaseDevice*>(child))
            if (device->ZholdsProjectOption(controller))
                return child->componentID;
    return 0;
}

// A missing key gives 0, which callers can't tell from a stored 0.
juce::int64 zlookUp(const ZDeviceIDMap& map, juce::uint16 key)
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : 0;
}
} // namespace

// Hands back the sender in use until now so that the caller can restore it later. Passing nullptr
// brings back the default one, so the stored sender is never null.
ZControlBaseComponent::ZSubscriptionSender
ZControlBaseComponent::ZsetTolmarSubscriptionSender(ZSubscriptionSender sender)
{
    auto previous = zsender();
    zsender() = sender != nullptr ? sender : &ZDSPZorvanProxy::ZsendValueSubscription;
    return previous;
}

void ZControlBaseComponent::ZsetDSPParameterDeviceProjectID(unsigned short id)
{
    for (auto* entry : parameterList)
        if (entry != nullptr)
            entry->ZsetDeviceProjectPermID(id);
}

// The proxy key is made again after the new module ID is in place, for each entry in turn.
void ZControlBaseComponent::ZsetDSPParameterModuleID(unsigned short id)
{
    for (auto* entry : parameterList)
        if (entry != nullptr)
        {
            entry->ZsetModulePermID(id);
            entry->ZregenerateProxyKey();
        }
}

// Works for a control with exactly one parameter. With several, the change is logged as an error
// and none is touched; an empty list is passed over silently.
void ZControlBaseComponent::ZsetDSPParameterChannelID(juce::uint8 channel)
{
    if (parameterList.isEmpty())
        return;
    if (parameterList.size() > 1)
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZControlBaseComponent::ZsetDSPParameterChannelID: Cannot setup Channel ID for multiple DSP paremeter");
        return;
    }
    parameterList.getFirst()->ZsetDSPChannelID(channel);
    parameterList.getFirst()->ZregenerateProxyKey();
}

void ZControlBaseComponent::ZsetDSPParameterAuxID(juce::uint8 aux)
{
    if (parameterList.isEmpty())
        return;
    if (parameterList.size() > 1)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZControlBaseComponent::ZsetDSPParameterAuxID: Cannot setup Aux ID for multiple DSP paremeter");
        return;
    }
    parameterList.getFirst()->ZsetDSPAuxID(aux);
    parameterList.getFirst()->ZregenerateProxyKey();
}

// Cleared first, so keys of parameters that have changed or left the list don't linger.
void ZControlBaseComponent::ZregenerateParameterKeySet()
{
    parameterKeySet.clear();
    for (auto* entry : parameterList)
        if (entry != nullptr)
            parameterKeySet.insert(entry->ZregenerateParamKey());
}

void ZControlBaseComponent::ZupdateZorvanDSPParameterDSPDeviceType(ZorvanDSPType type)
{
    if (!binding->ZmoduleTarget())
        return;
    for (auto* entry : parameterList)
        if (auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(entry))
        {
            // The control string is marked outdated only on a real change of type, while the proxy
            // key is made again either way.
            if (maker->dspType != (int) type)
            {
                maker->dspType = type;
                maker->controlStringOutdated = true;
            }
            maker->ZregenerateProxyKey();
        }
}

// Fills in physical device IDs in one of two ways: a to-all-devices control is expanded to one
// parameter per entry of dspDeviceMap, any other keeps its list and has each entry looked up by
// its project ID.
void ZControlBaseComponent::ZupdateDSPParameterPhysicalDeviceID(ZDeviceIDMap& deviceMap, ZDeviceIDMap& dspDeviceMap,
                                                                ZDeviceGenericParameterMap& genericParameterMap,
                                                                ZDeviceDSPTypeMap& dspTypeMap)
{
    ZASSERT_MODEL_THREAD();
    if (toAllDevices)
    {
        // One pass is enough: the expansion replaces the whole list with copies of entry 0.
        allDeviceIDs.clearQuick();
        // Both arrays are filled side by side, so index i means the same device in each; a device
        // without a known type gets 0.
        allDSPTypes.clearQuick();
        for (const auto& [projectID, physicalID] : dspDeviceMap)
        {
            allDeviceIDs.add((juce::uint64) physicalID);
            const auto type = dspTypeMap.find(projectID);
            allDSPTypes.add(type != dspTypeMap.end() ? (int) type->second : 0);
        }
        // With no devices the parameter list stays as it is.
        if (allDeviceIDs.isEmpty())
            return;
        for (auto* entry : parameterList)
        {
            if (entry == nullptr)
                continue;
            entry->ZsetDevicePhysicalID(allDeviceIDs.getFirst());
            if (auto* generic = entry->ZgetProtocolParameter())
            {
                const auto found = genericParameterMap.find(entry->ZgetDeviceProjectPermID());
                if (entry->ZgetDeviceProjectPermID() != 0 && found != genericParameterMap.end() &&
                    found->second != nullptr)
                    generic->ZcopyDeviceAttributes(found->second);
            }
        }
        // The expansion deletes the entry that maker points to, so nothing may use it afterwards.
        // If the first entry is of another class, the list keeps its length and every entry stays
        // on the first device.
        if (!parameterList.isEmpty())
            if (auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(parameterList.getFirst()))
                zexpandToAllDeviceDSPParameterList(maker);
        return;
    }
    for (auto* entry : parameterList)
    {
        if (entry == nullptr)
            continue;
        const juce::uint16 p = entry->ZgetDeviceProjectPermID();
        // Project ID 0 names no device, so the entry keeps the physical ID it has.
        if (p == 0)
            continue;
        juce::int64 physical = 0;
        // The two highest IDs are not looked up directly: 65535 (-1) stands for the first device
        // found with controller false, 65534 (-2) for the first with controller true.
        if (p == (juce::uint16) -1 || p == (juce::uint16) -2)
            physical = zlookUp(deviceMap, zfindOptionDevice(zfindProject(), p == (juce::uint16) -2));
        else
            physical = zlookUp(deviceMap, p);
        // Written even when the lookup found nothing, so an unmapped device replaces an earlier
        // physical ID with 0.
        entry->ZsetDevicePhysicalID((juce::uint64) physical);
        if (auto* generic = entry->ZgetProtocolParameter())
        {
            const auto found = genericParameterMap.find(p);
            if (found != genericParameterMap.end() && found->second != nullptr)
                generic->ZcopyDeviceAttributes(found->second);
        }
    }
}

void ZControlBaseComponent::zexpandToAllDeviceDSPParameterList(ZDSPZorvanParameterID* id)
{
    if (id == nullptr || !toAllDevices || allDeviceIDs.isEmpty())
        return;
    // A local copy is taken before the list is emptied, because id may point to one of its
    // entries.
    ZDSPZorvanParameterID model;
    model.ZcopyFromIDObject(id);
    // Proxies and the offline module are let go while the parameters still exist, and the
    // remembered module pointer is cleared with them.
    zdetachAllDSPProxy();
    zdetachOfflineDSPModule();
    lastOfflineModule = nullptr;
    // The given parameter may be one of the entries (gone after this) or a loaded one the
    // caller deletes; every entry is replaced by the copies.
    zdeleteAllParameters();
    for (int i = 0; i < allDeviceIDs.size(); ++i)
    {
        auto copy = std::make_unique<ZDSPZorvanParameterID>();
        copy->ZcopyFromIDObject(&model);
        copy->ZsetDevicePhysicalID(allDeviceIDs.getUnchecked(i));
        const int type = i < allDSPTypes.size() ? allDSPTypes.getUnchecked(i) : 0;
        // The type copied from the model belongs to the model's device, so it is replaced where
        // this device differs and the control string is marked outdated.
        if (copy->dspType != type)
        {
            copy->dspType = type;
            copy->controlStringOutdated = true;
        }
        copy->ZregenerateProxyKey();
        const auto& name = copy->ZgetModuleDefinitionName();
        // The preset module goes by a different name on different device types, so a copy whose
        // type doesn't fit the model's name gets the matching one. Other names and types pass
        // unchanged.
        if ((type == ZORVAN_DSP_TYPE_TOLMAR || type == ZORVAN_DSP_TYPE_RARUZOVIRU) &&
            name == C_varnelloPresetModuleDefName)
            copy->ZsetModuleDefinitionName(C_tolmarPresetModuleDefName);
        else if (type == ZORVAN_DSP_TYPE_VARNELLO && name == C_tolmarPresetModuleDefName)
            copy->ZsetModuleDefinitionName(C_varnelloPresetModuleDefName);
        zappendParameter(std::move(copy));
    }
}

void ZControlBaseComponent::ZsubscribeTolmarDSPValueUpdate(bool subscribe)
{
    ZASSERT_MODEL_THREAD();
    // The check against updateSubscribed lets a repeated call do nothing, so this control doesn't
    // count twice on a shared proxy.
    if (!periodicBroadcast || subscribe == updateSubscribed || dataValueMode != 1)
        return;
    for (auto* proxy : dspProxies)
        if (dynamic_cast<ZDSPZorvanProxy*>(proxy) != nullptr)
        {
            zsubscribeProxy(proxy, subscribe);
            // Set only once a proxy of this class is found; with none attached, a later call tries
            // again.
            updateSubscribed = subscribe;
        }
}

// Counts the subscribers of a proxy and reports only the first arrival and last departure. With
// two controls the count goes 1, 2, 1, 0, and tell runs at the first 1 and at 0.
void ZControlBaseComponent::zsubscribeProxy(ZDSPProxy* proxy, bool subscribe)
{
    auto* maker = dynamic_cast<ZDSPZorvanProxy*>(proxy);
    auto* parameter = maker != nullptr ? dynamic_cast<ZDSPZorvanParameterID*>(maker->ZgetParameterID()) : nullptr;
    if (parameter == nullptr || parameter->dspType != ZORVAN_DSP_TYPE_TOLMAR ||
        (parameter->ZgetDSPModType() & ~0x08) != 1)
        return;
    // Brought up to date before tell, which passes this string to both the sender and the
    // listeners.
    parameter->ZupdateZorvanControlString();
    auto tell = [maker, parameter](bool state)
    {
        juce::Array<juce::String*> targets;
        targets.add(&parameter->controlString);
        // Without a device copy nothing is sent, yet the listeners are still told. The copy is
        // gone after this statement.
        if (auto device = ZDeviceIdentityCopy::ZcopyMaker(parameter->ZgetDevicePhysicalID()))
            zsender()(device.get(), targets, state);
        // Runs backwards and checks the index again, since a listener may remove itself or others
        // during the call.
        for (int i = maker->subscriptionListeners.size(); --i >= 0;)
            if (i < maker->subscriptionListeners.size())
                maker->subscriptionListeners.getUnchecked(i)->ZDSPSubscriptionStateChangedHandler(
                    maker->ZgetPhysicalDeviceID(), parameter->controlString, state);
    };
    if (subscribe)
    {
        if (maker->subscriptionCount < 1)
        {
            // The count is set before tell runs, so a listener reading it sees the new state.
            maker->subscriptionCount = 1;
            tell(true);
        }
        else
            ++maker->subscriptionCount;
    }
    else if (maker->subscriptionCount == 1)
    {
        maker->subscriptionCount = 0;
        tell(false);
    }
    else if (maker->subscriptionCount > 1)
        --maker->subscriptionCount;
}
