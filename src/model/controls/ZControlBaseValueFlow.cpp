// Binding of a control to its targets, and the values it exchanges with a DSP module offline
// and with its parameter proxies online.
#include "model/controls/ZControlBaseComponent.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZProtocolParameter.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/project/ZProjectContainer.h"
#include "model/modules/ZModulePreset.h"
#include "proxy/ZDSPProxyManager.h"

namespace
{
// The kind whose class a dropped parameter is of; takesKind when the control takes that kind
// (a generic parameter outside the generic and Lua-driver protocol ranges leaves it). Null for
// a class no drop binds.
const ZControlBinding* zbindingOfCopy(ZDSPParameterID& p, bool& takesKind)
{
    // The ranges are half open: 2000000 to 3999999 is a generic protocol, 4000000 to 5999999 a Lua
    // driver.
    constexpr juce::uint32 c_firstGenericID = 2000000;
    constexpr juce::uint32 c_firstLuaID = 4000000;
    constexpr juce::uint32 c_endLuaID = 6000000;
    takesKind = true;
    if (dynamic_cast<ZDSPZorvanParameterID*>(&p) != nullptr)
        return ZControlBinding::Zfor(Z_CONTROL_TYPE_ZORVAN);
    if (p.ZgetTargetControlString() != nullptr)
        return ZControlBinding::Zfor(Z_CONTROL_TYPE_RARUZOVIRU);
    auto* generic = p.ZgetProtocolParameter();
    if (generic == nullptr)
        return nullptr;
    const juce::uint32 protocolID = generic->ZgetProtocolID();
    if (protocolID >= c_firstGenericID && protocolID < c_firstLuaID)
        return ZControlBinding::Zfor(Z_CONTROL_TYPE_GENERIC);
    if (protocolID >= c_firstLuaID && protocolID < c_endLuaID)
        return ZControlBinding::Zfor(Z_CONTROL_TYPE_LUA_DRIVER);
    // The generic binding is still returned, because it is needed to make an object of the right
    // class for the copy; the control just keeps its own binding.
    takesKind = false;
    return ZControlBinding::Zfor(Z_CONTROL_TYPE_GENERIC);
}

// Same type and same content.
bool zsameValue(const juce::var& a, const juce::var& b)
{
    // The type test is needed because var compares across types: the number 1 equals the text "1",
    // and without it such a change of type would go unnoticed.
    return a.hasSameTypeAs(b) && a == b;
}
} // namespace

// ---- binding ----

bool ZControlBaseComponent::ZaddDSPParameter(std::unique_ptr<ZDSPParameterID> id)
{
    ZASSERT_MODEL_THREAD();
    if (!binding->ZmoduleTarget() || id == nullptr)
        return false;
    // The list owns the parameter from here on. Its key is made afresh and entered in the set by
    // which ZcurrentValueUpdatedHandler filters the module's notifications; without it the new
    // target's changes would be ignored.
    auto* added = parameterList.add(std::move(id));
    parameterKeySet.insert(added->ZregenerateParamKey());
    ZupdateDSPParameterCache();
    ZpropagateParentModifiedState(true);
    return true;
}

// Takes one target out and deletes it. The pointer must be one from parameterList; it is invalid
// after a true result. The cached definition is not renewed here, so a caller that may have
// removed the first target calls ZupdateDSPParameterCache afterwards.
bool ZControlBaseComponent::ZremoveDSPParameter(ZDSPParameterID* id)
{
    ZASSERT_MODEL_THREAD();
    if (!binding->ZlistsTargets() || id == nullptr || !parameterList.contains(id))
        return false;
    id->ZregenerateParamKey();
    // Goes backwards because removal shifts the later entries. The false keeps the list from
    // deleting the object, which is still needed and is owned by the unique_ptr below; so it is
    // deleted once even if it was listed twice.
    for (int i = parameterList.size(); --i >= 0;)
        if (parameterList.getUnchecked(i) == id)
            parameterList.remove(i, false);
    std::unique_ptr<ZDSPParameterID> removed(id);
    // The key stays while another entry still has it.
    zrebuildKeySet();
    zdeleteParameter(std::move(removed));
    ZpropagateParentModifiedState(true);
    return true;
}

// Resets the control to having no targets. Proxies and module are let go before the parameters are
// deleted, so neither can report to the control about a target that is gone.
void ZControlBaseComponent::ZclearAllDSPControlParameters()
{
    ZASSERT_MODEL_THREAD();
    zdetachAllDSPProxy();
    zdetachOfflineDSPModule();
    // Detaching keeps this pointer on purpose for the next attach. Here it has to go as well, or
    // entering offline mode would attach the old module again.
    lastOfflineModule = nullptr;
    zdeleteAllParameters();
    toAllDevices = false;
    allDeviceIDs.clearQuick();
    allDSPTypes.clearQuick();
    ZpropagateParentModifiedState(true);
}

// The first target stands for all of them: its definition sets the scale and texts of the control.
// An empty list is logged and leaves the cache as it was.
void ZControlBaseComponent::ZupdateDSPParameterCache()
{
    if (parameterList.isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent::ZupdateDSPParameterCache: Parameter ID not found");
        return;
    }
    zobtainDSPParameterCache(parameterList.getFirst());
}

// Describes the target through the binding and brings the shown value in line with it. Null does
// not have to mean failure: it is also the result for a target described by its own parameter.
ZParameterDefinition* ZControlBaseComponent::zobtainDSPParameterCache(ZDSPParameterID* id)
{
    if (id == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent->zobtainDSPParameterCache: Error obtaining parameter "
                                  "definition");
        targets.definition = nullptr;
        return nullptr;
    }
    switch (binding->Zdescribe(*id, targets, periodicBroadcast))
    {
    case ZControlBinding::Described::ByDefinition:
        // A definition brings its own default, so the value starts over from it. In the next case
        // the raw value is kept, and only what is derived from it is worked out again.
        value.ZstartFromDefault(ZgetScale());
        return targets.definition;
    case ZControlBinding::Described::ByParameter:
        value.ZrefreshFromRaw(ZgetScale(), value.ZgetRaw());
        return nullptr;
    case ZControlBinding::Described::Not:
    default:
        return nullptr;
    }
}

// ---- offline ----

void ZControlBaseComponent::zattachOfflineDSPModule(ZCompilableComponent* module)
{
    ZASSERT_MODEL_THREAD();
    // Controls of other kinds have nothing to attach to: offline they are only marked read only,
    // and the change message lets the widget redraw.
    if (!binding->ZmoduleTarget())
    {
        offlineReadOnly = true;
        sendChangeMessage();
        return;
    }
    // Null asks for the module used last, which is how ZenterOfflineDataValueMode gets back to it.
    // If there has been none, nothing is attached.
    if (module == nullptr)
        module = lastOfflineModule;
    // Without this test the same module would be detached and attached again on each call.
    if (module == offlineModule)
        return;
    if (offlineModule != nullptr)
        zdetachOfflineDSPModule();
    if (module == nullptr)
        return;
    // Registered twice with the module: once for its destruction, so that the pointer can be
    // dropped in time, and once for its values. zdetachOfflineDSPModule has to undo both.
    offlineModule = lastOfflineModule = module;
    module->destroyedListeners.addIfNotAlreadyThere(this);
    module->ZaddModuleListener(this);
}

// The counterpart of zattachOfflineDSPModule. It leaves lastOfflineModule set, so that a later
// attach with null finds the module again, and may be called when nothing is attached.
void ZControlBaseComponent::zdetachOfflineDSPModule()
{
    if (!binding->ZmoduleTarget())
    {
        offlineReadOnly = false;
        sendChangeMessage();
        return;
    }
    if (offlineModule == nullptr)
        return;
    offlineModule->destroyedListeners.removeFirstMatchingValue(this);
    offlineModule->ZremoveModuleListener(this);
    offlineModule = nullptr;
}

// Called by the attached module when a value changes, and directly with all set to true to fetch
// the present value whatever the key.
void ZControlBaseComponent::ZcurrentValueUpdatedHandler(unsigned int key, bool all)
{
    if (dataValueMode != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent::ZcurrentValueUpdatedHandler: Received data update while "
                                  "NOT in offline mode!");
        return;
    }
    if (!binding->ZmoduleTarget())
    {
        // There is no offline source for other kinds of target, so they show 0.
        juce::var zero(0);
        zupdateObjectDSPValue(zero);
        return;
    }
    if (!all && parameterKeySet.count(key) == 0)
        return;
    juce::var value;
    auto* first = parameterList.isEmpty() ? nullptr : parameterList.getFirst();
    // Any target's key may have brought the call here, but the value shown is that of the first
    // target. If it is missing from the module's values, the control keeps what it shows.
    auto* preset = offlineModule != nullptr ? offlineModule->currentValues.get() : nullptr;
    if (first == nullptr || preset == nullptr || !preset->ZgetValue(first->ZgenerateParamKey(), value))
    {
        ZLogger::Zlog(ZLOG_WARNING, "ZControlBaseComponent::ZcurrentValueUpdatedHandler: Not able to obtain DSP value "
                                    "from module object");
        return;
    }
    zupdateObjectDSPValue(value);
}

// Cuts both sources before setting the value to 0, so that no late update from a module or proxy
// replaces the zero.
void ZControlBaseComponent::ZenterDesignMode()
{
    zdetachOfflineDSPModule();
    zdetachAllDSPProxy();
    juce::var zero(0);
    zupdateObjectDSPValue(zero);
}

void ZControlBaseComponent::ZenterPanelOperatingMode()
{
    zdetachOfflineDSPModule();
    zdetachAllDSPProxy();
    zremapAllDSPProxy();
    zupdateToolTips();
    // The remap sends no notification when the list is empty or a proxy cannot be obtained, so the
    // state is told once more here.
    znotifyOnlineStatus(onlineStatus && !onlineDisabled);
}

// The order matters: the proxies go first, then the mode is set to 0, because
// ZcurrentValueUpdatedHandler rejects calls in any other mode, and the module is attached before
// its value is read.
void ZControlBaseComponent::ZenterOfflineDataValueMode()
{
    zdetachAllDSPProxy();
    onlineStatus = false;
    dataValueMode = 0;
    zattachOfflineDSPModule(nullptr);
    ZcurrentValueUpdatedHandler(0, true);
    zupdateToolTips();
    // Offline a control can be operated although onlineStatus is false, so the listeners are told
    // true regardless of it.
    znotifyOnlineStatus(true);
}

// The mode has to be 1 before the remap: attaching a proxy calls changeListenerCallback, which
// rejects updates in mode 0, and a missing value is asked for only in mode 1.
void ZControlBaseComponent::ZenterOnlineDeviceMode(juce::uint64 devicePhysicalID,
                                                   ZDeviceGenericParameterID* deviceIdentity)
{
    zdetachOfflineDSPModule();
    onlineStatus = true;
    dataValueMode = 1;
    zremapAllDSPProxyToNewDevice(devicePhysicalID, deviceIdentity);
    zupdateToolTips();
    // The remap told the listeners the reachability it found; ONLINE_DISABLE blocks operation too.
    if (onlineDisabled)
        znotifyOnlineStatus(false);
}

// Adds copies of the other control's targets, up to limit entries in total; the other control
// keeps its own. limitReached tells that at least one entry was not looked at for want of room.
bool ZControlBaseComponent::ZbindParameterCopiesOf(const ZControlBaseComponent& other, int limit, bool& limitReached)
{
    // Only the targets bound before the call are compared for duplicates, so the count is taken
    // now, before the list grows.
    const int before = parameterList.size();
    bool changed = false;
    limitReached = false;
    for (auto* p : other.parameterList)
    {
        if (p == nullptr)
            continue;
        // The list stops at the limit, also inside one dragged widget.
        if (parameterList.size() >= limit)
        {
            limitReached = true;
            break;
        }
        std::unique_ptr<ZDSPParameterID> copy;
        if (before > 0)
        {
            bool same = false;
            for (int i = 0; i < before && !same; ++i)
                same = p->ZisTheSame(parameterList.getUnchecked(i));
            if (same)
                continue;
        }
        else
        {
            // With none bound the kind follows the first copy.
            bool takesKind = false;
            auto* of = zbindingOfCopy(*p, takesKind);
            if (of == nullptr)
            {
                changed = true;
                continue;
            }
            // Outside the two protocol ranges the copy is still made by the generic binding, while
            // the control's own binding stays.
            if (takesKind)
                binding = of;
            copy = of->ZmakeParameter();
        }
        // Reached with a null copy when targets were already bound: the object then comes from the
        // control's present binding.
        if (copy == nullptr)
            copy = binding->ZmakeParameter();
        // The key is made after the copying, because it has to stand for the copied content and
        // not for the empty object.
        copy->ZcopyFromIDObject(p);
        const juce::uint32 key = copy->ZregenerateParamKey();
        parameterList.add(std::move(copy));
        parameterKeySet.insert(key);
        changed = true;
    }
    if (!parameterList.isEmpty())
        zobtainDSPParameterCache(parameterList.getFirst());
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent::ZupdateDSPParameterCache: Parameter ID not found");
    ZpropagateParentModifiedState(true);
    return changed;
}

ZProjectContainer* ZControlBaseComponent::ZgetDSPComponentProjectObject()
{
    // The project is reached through the attached module, so there is none online, in a control
    // without a module target or before a module is attached.
    if (!binding->ZmoduleTarget() || dataValueMode != 0 || offlineModule == nullptr)
        return nullptr;
    return dynamic_cast<ZProjectContainer*>(offlineModule->ZgetContainerProject());
}

bool ZControlBaseComponent::ZhasPresetDefined(unsigned short presetIndex)
{
    if (!binding->ZmoduleTarget() || dataValueMode != 0 || offlineModule == nullptr ||
        presetIndex >= ZCompilableComponent::C_numPresets)
        return false;
    auto* preset = offlineModule->ZgetPreset(presetIndex);
    if (preset == nullptr)
        return false;
    juce::var value;
    // One target with a stored value is enough; the loop stops at the first.
    for (auto* entry : parameterList)
        if (entry != nullptr && preset->ZgetValue(entry->ZgenerateParamKey(), value))
            return true;
    return false;
}

// ---- online ----

void ZControlBaseComponent::zdetachAllDSPProxy()
{
    // Unsubscribing comes before the loop that gives up the uses, while the proxies are still
    // held. The flag is cleared so that a second call does not give the share back twice.
    if (updateSubscribed)
    {
        // This control's share of a shared value-update subscription goes with its proxies.
        for (auto* proxy : dspProxies)
            zsubscribeProxy(proxy, false);
        updateSubscribed = false;
    }
    for (auto* proxy : dspProxies)
    {
        if (proxy == nullptr)
            continue;
        // Listeners are removed before the use is released, since the proxy must not be touched
        // once this control's hold on it has ended. This undoes the three steps of zattachProxy.
        proxy->removeChangeListener(this);
        proxy->removeActionListener(this);
        proxy->ZreleaseUse();
    }
    dspProxies.clearQuick();
}

// Connects one target to its proxy and folds the proxy's condition into state, which the caller
// carries from target to target. Returns false when there is no manager or no proxy, with nothing
// registered.
bool ZControlBaseComponent::zattachProxy(ZDSPParameterID* entry, juce::uint64 deviceID, bool& state)
{
    auto* manager = ZDSPProxyManager::ZgetInstance();
    auto* proxy = manager != nullptr ? manager->ZgetDSPProxyObject(deviceID, entry) : nullptr;
    if (proxy == nullptr)
        return false;
    proxy->addChangeListener(this);
    proxy->addActionListener(this);
    proxy->ZaddUse();
    // Has to come before the synchronizing call, which reads the first proxy of this list and
    // would find nothing for the first target.
    dspProxies.add(proxy);
    ZsynchronizeWithProxyDSPValue();
    zaskMissingValue(proxy);
    // Two rules: for all devices state starts false and one online proxy makes it true; otherwise
    // it starts true and one proxy that is offline or without a value makes it false. Of three
    // proxies with one offline, the first rule gives true and the second false.
    if (toAllDevices)
    {
        if (proxy->ZisProxyOnline())
            state = true;
    }
    else if (!alwaysOnline && (!proxy->ZisProxyOnline() || !proxy->ZisValueReceived()))
        state = false;
    return true;
}

// Shared by both remaps. A null deviceID keeps the device each target already has; otherwise every
// target is moved to the given device first. An empty list counts as success.
bool ZControlBaseComponent::zremapProxies(const juce::uint64* deviceID, ZDeviceGenericParameterID* genericParameter)
{
    ZASSERT_MODEL_THREAD();
    zdetachAllDSPProxy();
    if (parameterList.isEmpty())
        return true;
    // A parameter without a current value has nothing to read back, so it gets no proxy and is
    // reported as not online.
    if (targets.definition != nullptr && targets.definition->nonCurrentValue)
    {
        onlineStatus = false;
        znotifyOnlineStatus(false);
        return true;
    }
    bool state = !toAllDevices;
    for (auto* entry : parameterList)
    {
        if (deviceID != nullptr)
        {
            if (entry == nullptr)
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent::zremapAllDSPProxyToNewDevice: Cannot obtain DSP "
                                          "Parameter");
                return false;
            }
            // A generic target also takes over the new device's attributes, before the proxy key
            // is made from it and the proxy is looked up.
            if (auto* generic = entry->ZgetProtocolParameter(); generic != nullptr && genericParameter)
                generic->ZcopyDeviceAttributes(genericParameter);
            entry->ZsetDevicePhysicalID(*deviceID);
            // The device is now another one, so the old proxy key no longer fits and is renewed
            // before the proxy is asked for.
            entry->ZregenerateProxyKey();
        }
        if (entry == nullptr || !zattachProxy(entry, entry->ZgetDevicePhysicalID(), state))
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          deviceID != nullptr
                              ? "ZControlBaseComponent::zremapAllDSPProxyToNewDevice: Cannot obtain DSP Proxy"
                              : "ZControlBaseComponent::zremapAllDSPProxy: Cannot obtain DSP Proxy");
            return false;
        }
    }
    onlineStatus = state;
    znotifyOnlineStatus(onlineStatus && !onlineDisabled);
    return true;
}

bool ZControlBaseComponent::zremapAllDSPProxy()
{
    return zremapProxies(nullptr, nullptr);
}

bool ZControlBaseComponent::zremapAllDSPProxyToNewDevice(juce::uint64 deviceID,
                                                         ZDeviceGenericParameterID* genericParameter)
{
    return zremapProxies(&deviceID, genericParameter);
}

// Works out whether the control counts as online after a report, and which proxy's value to show.
// shown starts as the reporting proxy, is moved by the scans below and may end up null.
bool ZControlBaseComponent::zcomputeOnlineState(ZDSPProxy* reporting, ZDSPProxy*& shown)
{
    shown = reporting;
    bool state = alwaysOnline || (reporting->ZisProxyOnline() && reporting->ZisValueReceived());
    // One online proxy is enough here, and the scan stops at it, so its value is the one shown.
    if (toAllDevices)
    {
        state = false;
        for (auto* proxy : dspProxies)
        {
            shown = proxy;
            if (proxy != nullptr && proxy->ZisProxyOnline())
            {
                state = true;
                break;
            }
        }
    }
    else if (!alwaysOnline && state && !onlineStatus && dspProxies.size() > 1)
    {
        for (auto* proxy : dspProxies)
        {
            shown = proxy;
            if (proxy == nullptr || !proxy->ZisProxyOnline() || !proxy->ZisValueReceived())
            {
                state = false;
                break;
            }
        }
    }
    return state;
}

// Runs for each change a proxy reports, and is also called directly by
// ZsynchronizeWithProxyDSPValue. It settles the online state before the value, so listeners know
// whether the control can be operated when the value arrives.
void ZControlBaseComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (dataValueMode == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent::changeListenerCallback: Received DSP proxy update while NOT "
                                  "in online mode!");
        return;
    }
    auto* reporting = dynamic_cast<ZDSPProxy*>(source);
    if (reporting == nullptr)
        return;
    zaskMissingValue(reporting);
    ZDSPProxy* shown = nullptr;
    const bool state = zcomputeOnlineState(reporting, shown);
    // Only a change of state is told. onlineStatus keeps the true reachability; onlineDisabled
    // masks just what the listeners hear.
    if (state != onlineStatus)
    {
        onlineStatus = state;
        znotifyOnlineStatus(state && !onlineDisabled);
    }
    if (shown == nullptr)
        return;
    juce::var value = shown->ZgetDSPValue();
    // A proxy that has no value yet has nothing to show.
    if (!value.isVoid())
        zupdateObjectDSPValue(value);
}

void ZControlBaseComponent::zaskMissingValue(ZDSPProxy* proxy)
{
    // A maker device reports a value only when subscribed or in its full read: an online control
    // with none asks for it rather than wait.
    if (proxy != nullptr && dataValueMode == 1 && binding->ZasksMissingValue() && !alwaysOnline)
        proxy->ZrequestValueIfMissing();
}

// Treats the first proxy as if it had just reported, so that state and value are taken over
// without waiting for its next change.
void ZControlBaseComponent::ZsynchronizeWithProxyDSPValue()
{
    if (!dspProxies.isEmpty() && dspProxies.getFirst() != nullptr)
        changeListenerCallback(dspProxies.getFirst());
}

// Asks the first target's proxy for a fresh value from the network if the binding allows it.
// Nothing is returned: a value that arrives comes in as a change of the proxy.
void ZControlBaseComponent::ZsynchronizeWithRemoteDSPValue()
{
    auto* proxy = dspProxies.isEmpty() ? nullptr : dspProxies.getFirst();
    auto* first = parameterList.isEmpty() ? nullptr : parameterList.getFirst();
    if (proxy == nullptr || first == nullptr)
        return;
    if (binding->ZreadsRemoteValue(*first, *proxy))
        proxy->ZreadProxyDSPValueFromNetwork();
}

// Entry for values from module and proxies. An equal value of the same type ends here, so the
// widget is not notified for nothing.
void ZControlBaseComponent::zupdateObjectDSPValue(juce::var& received)
{
    if (zsameValue(received, value.ZgetDevice()))
        return;
    ZforceUpdateDisplayStringFrom(received);
}

void ZControlBaseComponent::ZforceUpdateDisplayString()
{
    // A copy, not a reference: the call writes the device value, and its argument would otherwise
    // be the very object being overwritten.
    const juce::var present = value.ZgetDevice();
    ZforceUpdateDisplayStringFrom(present);
}

// Takes the value over even if it is the same, and always notifies. Without a description of the
// scale there is nothing to convert with, so the value is not stored.
void ZControlBaseComponent::ZforceUpdateDisplayStringFrom(const juce::var& received)
{
    const auto scale = ZgetScale();
    if (scale.ZhasDescription())
    {
        value.ZsetDevice(received);
        // A text has no number to derive the display from, so it is only stored as the device
        // value.
        if (!received.isString())
            value.ZrefreshFromDevice(scale, (int) received);
    }
    znotifyValueChanged();
}

// ---- values from the widget ----

void ZControlBaseComponent::ZupdateNetworkDSPValue(int r)
{
    const auto scale = ZgetScale();
    // Snapped before it is compared: if 7 snaps to a raw value of 5 that is already held, nothing
    // is sent.
    r = ZControlValue::Zsnap(scale, r);
    if (r == value.ZgetRaw() && !forceValueUpdate)
        return;
    value.ZrefreshFromRaw(scale, r);
    zdispatchValue();
}

void ZControlBaseComponent::ZupdateNetworkDSPValue(juce::String& text)
{
    // Equality counts only if the present value is a text as well, so a number replaced by its own
    // digits is still sent.
    if (value.ZgetDevice().isString() && value.ZgetDevice().toString() == text && !forceValueUpdate)
        return;
    // Texts are taken by a module target with a definition or by a bound generic parameter; others
    // are logged and keep their value.
    if (!(binding->ZmoduleTarget() && targets.definition != nullptr) && zgenericBound() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent->ZupdateNetworkDSPValue: String type not supported other "
                                  "than Generic parameter");
        return;
    }
    value.ZsetTextValue(ZgetScale(), text);
    zdispatchValue();
}

// The last step of all entries from the widget: sends the value just set to every proxy online, or
// stores it in the module offline. The callers must have set the value completely before.
void ZControlBaseComponent::zdispatchValue()
{
    if (dataValueMode == 1)
    {
        for (auto* proxy : dspProxies)
            if (proxy != nullptr)
            {
                // Each proxy gets a copy of its own, since ZupdateNetwork is given a variable it
                // could alter; the control's value and the other proxies' copies stay untouched.
                juce::var sent = value.ZgetDevice();
                proxy->ZupdateNetwork(sent, forceValueUpdate, networkDelay);
            }
        return;
    }
    if (dataValueMode != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent->ZupdateNetworkDSPValue: Invalid Data Value Mode");
        return;
    }
    if (offlineModule == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent->ZupdateNetworkDSPValue: Error DSP module object null under "
                                  "offline edit mode");
        return;
    }
    // Texts and byte strings are stored as they are; every other value as its raw integer.
    const juce::var& device = value.ZgetDevice();
    // Made before the loop as a separate var: the module's notifications may come back to this
    // control and change its value, yet all targets have to get the same one. A number typed as
    // 3.7 is stored as its raw value 3.
    const juce::var stored = device.isString() || device.isBinaryData() ? device : juce::var(value.ZgetRaw());
    auto* module = offlineModule;
    for (auto* entry : parameterList)
        if (entry != nullptr)
            module->ZsetCurrentValue(entry->ZgenerateParamKey(), stored);
}
