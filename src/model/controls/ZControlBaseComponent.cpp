/*
 * Sets up, copies and tears down a control, and keeps its parameter list in step with what is
 * derived from it: the key set and the cached pointers to the primary target. Entries come in
 * through zappendParameter and go through zdeleteParameter, so keys are fresh and no cached
 * pointer outlives its entry. Parameters and graph bindings are owned and copied one by one for a
 * clone; modules, proxies and listeners are not owned.
 */
#include "model/controls/ZControlBaseComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZControlGraphID.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZProtocolParameter.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/project/ZProjectContainer.h"

ZControlBaseComponent::ZControlBaseComponent() = default;

// An unknown kind leaves the present binding in place, so the pointer is never null.
void ZControlBaseComponent::ZsetControlType(int kind)
{
    if (auto* found = ZControlBinding::Zfor(kind))
        binding = found;
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent::ZsetControlType: Invalid Control Type");
}

ZControlBaseComponent::~ZControlBaseComponent()
{
    // Also gives back this control's share of a Tolmar value-update subscription.
    ZControlBaseComponent::zdetachAllDSPProxy();
    ZControlBaseComponent::zdetachOfflineDSPModule();
    lastOfflineModule = nullptr;
    zdeleteAllParameters();
    controlGraphIDs.clear();
}

// Modules and proxies are just forgotten here, not detached, and list entries are dropped without
// being deleted, so the control must hold none of them when this is called.
void ZControlBaseComponent::ZobjectInitialize()
{
    dataValueMode = 1;
    value.Zreset();
    forceValueUpdate = false;
    networkDelay = -1;
    updateSubscribed = false;
    offlineModule = nullptr;
    lastOfflineModule = nullptr;
    jassert(parameterList.isEmpty());
    parameterList.clear(false);
    parameterKeySet.clear();
    dspProxies.clearQuick();
    showUnit = true;
    maxValue = C_notSetMax;
    minValue = C_notSetMin;
    stepValue = C_notSetStep;
    targetValue = -1;
    controlDescription.clear();
    nonControllable = false;
    offlineReadOnly = useAux = alwaysOnline = false;
    toolTipText.clear();
    periodicBroadcast = false;
    binding = ZControlBinding::Zfor(Z_CONTROL_TYPE_ZORVAN);
    onlineDisabled = false;
    toAllDevices = false;
    allDeviceIDs.clearQuick();
    allDSPTypes.clearQuick();
    targets = {};
    onlineStatus = true;
    controlGraphIDs.clear();
    ZExpandableComponent::ZobjectInitialize();
    // Set after the base's initialisation so that this size stands and the mask keeps the bits the
    // base gave it.
    width = 60;
    height = 40;
    pasteMask |= 0xD8;
}

void ZControlBaseComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZExpandableComponent::ZobjectClone(target, asNewObject);
    auto* copy = dynamic_cast<ZControlBaseComponent*>(target);
    if (copy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent::ZobjectClone: Invalid object type!");
        return;
    }
    ZcopyFields(*copy, *this, C_fileFields);
    ZcopyFields(*copy, *this, C_cloneFields);
    copy->value.ZsetDevice(value.ZgetDevice());

    copy->zdeleteAllParameters();
    for (auto* source : parameterList)
    {
        auto parameter = binding->ZmakeParameter();
        parameter->ZcopyFromIDObject(source);
        copy->zappendParameter(std::move(parameter));
    }
    // The cache can point at entries of the list, so the copy builds its own from its first entry
    // instead of sharing the source's.
    if (!copy->parameterList.isEmpty())
        copy->zobtainDSPParameterCache(copy->parameterList.getFirst());
    copy->controlGraphIDs.clear();
    for (size_t slot = 0; slot < controlGraphIDs.size(); ++slot)
        if (const auto* graph = controlGraphIDs.get(slot))
            copy->controlGraphIDs.set(slot, std::make_unique<ZControlGraphID>(*graph));
}

void ZControlBaseComponent::ZsetControlGraphID(size_t slot, std::unique_ptr<ZControlGraphID> binding)
{
    controlGraphIDs.set(slot, std::move(binding));
}

// Defined here because the header only declares ZControlGraphID, and deleting the held bindings
// needs the full type.
ZControlGraphSlots::~ZControlGraphSlots() = default;

// A graph passed with a slot of 10 or more is deleted on return. Null before the array exists
// allocates nothing; later it empties the slot, but the array stays until clear.
void ZControlGraphSlots::set(size_t slot, std::unique_ptr<ZControlGraphID> graph)
{
    if (slot >= C_count || (graph == nullptr && held == nullptr))
        return;
    if (held == nullptr)
        held = std::make_unique<std::array<std::unique_ptr<ZControlGraphID>, C_count>>();
    (*held)[slot] = std::move(graph);
}

void ZControlGraphSlots::clear()
{
    held.reset();
}

void ZControlBaseComponent::ZcloneDynamicDisplayNames(ZBaseObject* target)
{
    ZExpandableComponent::ZcloneDynamicDisplayNames(target);
    if (auto* copy = dynamic_cast<ZControlBaseComponent*>(target))
    {
        copy->maxValue = maxValue;
        copy->minValue = minValue;
        copy->stepValue = stepValue;
    }
}

void ZControlBaseComponent::ZclearDynamicDisplayNames()
{
    ZExpandableComponent::ZclearDynamicDisplayNames();
    maxValue = C_notSetMax;
    minValue = C_notSetMin;
    stepValue = C_notSetStep;
    targetValue = -1;
}

void ZControlBaseComponent::ZcomponentDestroyedHandler(ZBaseObject* destroyed)
{
    if (destroyed == nullptr)
        return;
    if (destroyed == offlineModule)
        offlineModule = nullptr;
    if (destroyed == lastOfflineModule)
        lastOfflineModule = nullptr;
}

// ---- parameter list helpers ----

void ZControlBaseComponent::zrebuildKeySet()
{
    parameterKeySet.clear();
    for (auto* entry : parameterList)
        if (entry != nullptr)
            parameterKeySet.insert(entry->ZgenerateParamKey());
}

// The entry must already be out of the list; it is deleted on return, after the cached pointers to
// it are dropped. The cached definition is left alone because it is shared, not part of the entry.
void ZControlBaseComponent::zdeleteParameter(std::unique_ptr<ZDSPParameterID> id)
{
    if (id == nullptr)
        return;
    if (targets.thirdParty != nullptr && static_cast<ZDSPParameterID*>(targets.thirdParty) == id.get())
        targets.thirdParty = nullptr;
    if (targets.generic != nullptr && targets.generic == id->ZgetProtocolParameter())
        targets.generic = nullptr;
}

void ZControlBaseComponent::zdeleteAllParameters()
{
    while (!parameterList.isEmpty())
        zdeleteParameter(std::unique_ptr<ZDSPParameterID>(parameterList.removeAndReturn(parameterList.size() - 1)));
    parameterKeySet.clear();
}

void ZControlBaseComponent::zappendParameter(std::unique_ptr<ZDSPParameterID> id)
{
    id->ZregenerateProxyKey();
    // The key is taken before the move, which leaves id null. The caller must not pass null.
    parameterKeySet.insert(id->ZregenerateParamKey());
    parameterList.add(std::move(id));
}

// Counting down and testing the size again lets a listener remove itself or others while being
// told. With three listeners, if the one at 2 removes two, index 1 is now past the end and
// skipped, and index 0 is still told.
void ZControlBaseComponent::znotifyOnlineStatus(bool enabled)
{
    for (int i = controlListeners.size(); --i >= 0;)
        if (i < controlListeners.size())
            controlListeners.getUnchecked(i)->ZcontrolComponentOnlineStatusChangedHandler(this, enabled);
}

void ZControlBaseComponent::znotifyValueChanged()
{
    for (int i = controlListeners.size(); --i >= 0;)
        if (i < controlListeners.size())
            controlListeners.getUnchecked(i)->ZcontrolComponentValueChangedHandler(this);
}

// Gives null when there is no container project or it is of another type, so callers must check.
ZProjectContainer* ZControlBaseComponent::zfindProject()
{
    return dynamic_cast<ZProjectContainer*>(ZgetContainerProject());
}
