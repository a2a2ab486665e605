/*
 * Holds the band parameters of a graph by graph type, role and band, and keeps their values in
 * step with DSP proxies online or with the module's current values offline.
 * zexpandDSPParameterBasedOnBand builds the bands from a type's binding and from the control's
 * first parameter, the anchor; zattachAll then ties them to proxies. proxySlots maps each proxy to
 * the packed codes of the bands it feeds, so a report finds its bands directly. Incoming values
 * pass through zapply, which tells whether anything changed, and znotifyGraph informs the
 * listeners. Bands must be detached before they are dropped, because proxies hold uses and
 * listener entries on their behalf.
 */
#include "model/controls/ZControlGraphComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/modules/ZDSPComponentEditingAttributes.h"
#include "proxy/ZDSPProxy.h"
#include "proxy/ZDSPProxyManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int C_bandsPerType = ZControlGraphComponent::C_numRoles * ZControlGraphComponent::C_maxBands;

// Packs the three indices into one number, band lowest and type highest. If there were 4 roles of
// 10 bands, type 1, role 2, band 3 would be 1 * 40 + 2 * 10 + 3 = 63. The indices must be valid,
// and the number of all combinations must fit 16 bits.
juce::uint16 zpack(int type, int role, int band)
{
    return (juce::uint16)(type * C_bandsPerType + role * ZControlGraphComponent::C_maxBands + band);
}

// Reverses zpack. With the same 4 roles of 10 bands, 63 gives type 63 / 40 = 1, role (63 / 10) % 4
// = 2 and band 63 % 10 = 3.
void zunpack(juce::uint16 code, int& type, int& role, int& band)
{
    type = code / C_bandsPerType;
    role = (code / ZControlGraphComponent::C_maxBands) % ZControlGraphComponent::C_numRoles;
    band = code % ZControlGraphComponent::C_maxBands;
}

// Checks against the fixed limits only. A valid index may still lie beyond the bands that were
// built, which zband tests separately.
bool zvalidIndex(int type, int role, int band)
{
    return juce::isPositiveAndBelow(type, ZControlGraphComponent::C_numTypes) &&
           juce::isPositiveAndBelow(role, ZControlGraphComponent::C_numRoles) &&
           juce::isPositiveAndBelow(band, ZControlGraphComponent::C_maxBands);
}

const char* const C_noAnchorText = "ZControlGraphComponent::zexpandDSPParameterBasedOnBand: NO Control Parameter "
                                   "detected! ignore controlling of graph";
} // namespace

// The band counts are read from the bindings, never from attributes of their own: a clone copies them.
const ZField<ZControlGraphComponent> ZControlGraphComponent::C_copiedFields[1] = {
    Zcopied<&ZControlGraphComponent::bandCount>(),
};

ZControlGraphComponent::ZControlGraphComponent() = default;

ZControlGraphComponent::~ZControlGraphComponent()
{
    // The proxies live on without this graph, so their listener entries and uses must be given
    // back here.
    zdetachAllDSPProxy();
}

// A graph adds nothing to the web panel: no stream and no counter is touched, and the result is
// still success.
bool ZControlGraphComponent::ZgenerateWebFiles(juce::OutputStream*, juce::OutputStream*,
                                               ZWebControlMap&, int&, int&)
{
    return true;
}

// ---- lifecycle and file ----

void ZControlGraphComponent::ZobjectInitialize()
{
    bandCount.fill(0);
    // Bands and proxies from earlier use go before the base class is reset. The counts in the
    // bindings are not touched here.
    zclearGraphDSPParameters();
    zclearGraphDSPProxys();
    ZControlBaseComponent::ZobjectInitialize();
    zsetOnline(false);
}

void ZControlGraphComponent::ZobjectClone(ZBaseObject* target, bool expand)
{
    ZControlBaseComponent::ZobjectClone(target, expand);
    auto* copy = dynamic_cast<ZControlGraphComponent*>(target);
    if (copy == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlGraphComponent::ZobjectClone: Invalid object type!");
        return;
    }
    ZcopyFields(*copy, *this, C_copiedFields);
    // Without expansion the copy has the counts but no bands. With it, the bands are built anew
    // from the copy's own bindings and anchor, so they start with neither this graph's values nor
    // its proxies.
    if (!expand)
        return;
    for (int type = 0; type < C_numTypes; ++type)
        if (const auto* binding = copy->ZgetControlGraphID((size_t) type);
            binding != nullptr && binding->numOfBand != 0)
            copy->zexpandDSPParameterBasedOnBand(type);
}

bool ZControlGraphComponent::ZloadXML(juce::XmlElement* element)
{
    // The base class loads first, because the bands are built from the bindings and the anchor
    // parameter, which must be in place by then. A type whose binding has no bands is skipped.
    if (!ZControlBaseComponent::ZloadXML(element))
        return false;
    for (int type = 0; type < C_numTypes; ++type)
        if (const auto* binding = ZgetControlGraphID((size_t) type); binding != nullptr && binding->numOfBand != 0)
        {
            bandCount[(size_t) type] = binding->numOfBand;
            zexpandDSPParameterBasedOnBand(type);
        }
    // A graph without its proxies stays usable offline.
    zremapAllDSPProxy();
    return true;
}

// ---- bands ----

void ZControlGraphComponent::ZsetNumberOfFrequencyBand(unsigned char count)
{
    ZASSERT_MODEL_THREAD();
    for (int type = 0; type < C_numTypes; ++type)
    {
        auto* binding = zgetControlGraphID((size_t) type);
        if (binding == nullptr)
            continue;
        // Each type has its own limits, so one request can give different counts: a request for 12
        // gives 10 where the limit is 10 and 12 where it is higher.
        const auto bands = (juce::uint8) juce::jlimit<int>(ZControlGraphID::C_minNumOfBand[type],
                                                           ZControlGraphID::C_maxNumOfBand[type], count);
        bandCount[(size_t) type] = bands;
        binding->numOfBand = bands;
    }
    // Drops the old bands of all types together with their proxies. The bands built below have no
    // proxy until zremapAllDSPProxy or its new-device form runs.
    zclearGraphDSPParameters();
    // Tested here as well as in the expansion, so that a missing anchor is logged once and not
    // once per type. The new counts stay stored either way.
    if (parameterList.isEmpty() || parameterList.getFirst() == nullptr)
        ZLogger::Zlog(ZLOG_ERROR, C_noAnchorText);
    else
        for (int type = 0; type < C_numTypes; ++type)
            zexpandDSPParameterBasedOnBand(type);
    sendChangeMessage();
}

namespace
{
// The channel a band parameter is kept on: a value the module keeps per channel is the anchor's
// channel (channel 0 for one kept on the first channel); any other is addressed on channel 255.
juce::uint8 zbandChannelOf(const ZParameterDefinition* definition, ZDSPParameterID* anchor)
{
    // Without a definition the policy counts as 0, which leads to channel 255.
    const int policy = definition != nullptr ? definition->duplicatePolicy : 0;
    if ((policy == 2 || policy == 5) && anchor != nullptr)
        return anchor->ZgetDSPChannelID();
    return policy == 4 ? 0 : 255;
}
} // namespace

void ZControlGraphComponent::zexpandDSPParameterBasedOnBand(int type, unsigned char)
{
    if (!juce::isPositiveAndBelow(type, C_numTypes))
        return;
    auto* anchor = parameterList.isEmpty() ? nullptr : parameterList.getFirst();
    if (anchor == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, C_noAnchorText);
        return;
    }
    // The type is emptied before its binding is checked, so a missing or mismatched binding leaves
    // it without bands rather than with outdated ones.
    zclearType(type);
    const auto* binding = ZgetControlGraphID((size_t) type);
    if (binding == nullptr)
        return;
    if (binding->graphType != type)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      ("ZControlGraphComponent->zexpandDSPParameterBasedOnBand: Invalid mismatch graphType:" +
                       juce::String(binding->graphType))
                          .toRawUTF8());
        return;
    }
    // The anchor may be another kind of parameter. The two fields copied through maker then keep
    // their defaults.
    const auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(anchor);
    // The smallest of the three limits applies. Holding the count to C_maxBands also keeps the
    // band index within the range zpack can encode.
    const int bands = juce::jmin((int) binding->numOfBand, (int) ZControlGraphID::C_maxNumOfBand[type], C_maxBands);
    auto& slot = types[(size_t) type];
    for (int r = 0; r < C_numRoles; ++r)
    {
        // A role the graph type doesn't use, or one with a negative parameter ID in the binding,
        // gets no bands. Its place in the roles array stays, so role indices don't shift.
        if (ZControlGraphID::C_graphTypeValueParam[type][r] == 0 || binding->paramID[r] < 0)
            continue;
        auto& role = slot.roles[(size_t) r];
        role.bands.reserve((size_t) juce::jmax(0, bands));
        juce::uint8 channel = 255;
        for (int j = 0; j < bands; ++j)
        {
            auto parameter = std::make_unique<ZDSPZorvanParameterID>();
            parameter->ZsetDevicePhysicalID(anchor->ZgetDevicePhysicalID());
            parameter->ZsetDeviceProjectPermID(anchor->ZgetDeviceProjectPermID());
            parameter->ZsetModulePermID(binding->moduleID);
            parameter->ZsetModuleDefinitionName(binding->moduleDefinitionName);
            parameter->ZsetDSPModType(anchor->ZgetDSPModType());
            // A provisional channel. The real one depends on the definition, which is looked up
            // below with band 0 of the role.
            parameter->ZsetDSPChannelID(255);
            // The FIR types address every band through aux 0.
            parameter->ZsetDSPAuxID((juce::uint8)(type >= ZORVAN_GRAPH_FIR ? 0 : j));
            parameter->ZsetDSPParamID((juce::uint8) binding->paramID[r]);
            if (maker != nullptr)
            {
                parameter->dspType = maker->dspType;
                parameter->tolmarProcessType = maker->tolmarProcessType;
            }
            parameter->controlStringOutdated = true;
            // The definition and the channel are found once per role, with band 0, and serve the
            // role's other bands. A definition that isn't a DSP one is dropped, which leaves the
            // bands without formatted texts.
            if (j == 0)
            {
                auto* definition = zobtainDSPParameterCache(parameter.get());
                role.definition = dynamic_cast<ZDSPParameterDefinition*>(definition) != nullptr ? definition : nullptr;
                channel = zbandChannelOf(role.definition, anchor);
            }
            parameter->ZsetDSPChannelID(channel);
            // The keys are made after the last ID, the channel, has been set. Made earlier, they
            // would be formed from the provisional 255.
            parameter->ZregenerateProxyKey();
            slot.keys.insert(parameter->ZregenerateParamKey());
            Band band;
            band.parameter = std::move(parameter);
            role.bands.push_back(std::move(band));
        }
    }
    // The roles' definitions were looked up through the control's cache: it describes the bound
    // entry again, so the range and texts are the bound entry's.
    zobtainDSPParameterCache(anchor);
}

void ZControlGraphComponent::zclearGraphDSPParameters()
{
    // Proxies go first: none may keep pointing at this graph.
    zdetachAllDSPProxy();
    for (int type = 0; type < C_numTypes; ++type)
        zclearType(type);
}

void ZControlGraphComponent::zclearGraphDSPProxys()
{
    zdetachAllDSPProxy();
}

void ZControlGraphComponent::zclearType(int type)
{
    // Must come before the bands go, since a band's own proxy pointer is what shows that a use has
    // to be released.
    zdetachType(type);
    auto& slot = types[(size_t) type];
    for (auto& role : slot.roles)
    {
        // Swapping with an empty vector gives the memory back, whereas clear would keep the
        // capacity.
        std::vector<Band>().swap(role.bands);
        role.definition = nullptr;
    }
    slot.keys.clear();
}

// Gives back one use per attached band. The listener entries are shared by all bands of a proxy,
// so they go with the last one: of two bands on one proxy, the first leaves the graph registered
// and the second removes it.
void ZControlGraphComponent::zdetachType(int type)
{
    auto& slot = types[(size_t) type];
    for (int r = 0; r < C_numRoles; ++r)
        for (size_t b = 0; b < slot.roles[(size_t) r].bands.size(); ++b)
        {
            auto& band = slot.roles[(size_t) r].bands[b];
            auto* proxy = band.proxy;
            if (proxy == nullptr)
                continue;
            band.proxy = nullptr;
            const auto found = proxySlots.find(proxy);
            if (found != proxySlots.end())
            {
                auto& codes = found->second;
                codes.erase(std::remove(codes.begin(), codes.end(), zpack(type, r, (int) b)), codes.end());
                if (codes.empty())
                {
                    proxySlots.erase(found);
                    proxy->removeChangeListener(this);
                    proxy->removeActionListener(this);
                }
            }
            // Released last, after the listeners are removed, so the proxy isn't touched once this
            // graph's use of it has ended.
            proxy->ZreleaseUse();
        }
}

void ZControlGraphComponent::zdetachAllDSPProxy()
{
    for (int type = 0; type < C_numTypes; ++type)
        zdetachType(type);
    proxySlots.clear();
}

// ---- online ----

bool ZControlGraphComponent::zattachAll(const juce::uint64* deviceID)
{
    ZASSERT_MODEL_THREAD();
    // Starting from a detached state keeps uses and codes from being counted twice when the graph
    // is mapped again.
    zdetachAllDSPProxy();
    auto* manager = ZDSPProxyManager::ZgetInstance();
    bool state = true;
    for (int t = 0; t < C_numTypes; ++t)
        for (int r = 0; r < C_numRoles; ++r)
        {
            auto& bands = types[(size_t) t].roles[(size_t) r].bands;
            for (size_t b = 0; b < bands.size(); ++b)
            {
                auto& band = bands[b];
                auto* parameter = band.parameter.get();
                // A new device changes the parameter's physical ID, and the proxy below is
                // requested with that ID, so the change and the new keys come first. A null
                // deviceID keeps the parameters as they are.
                if (parameter != nullptr && deviceID != nullptr)
                {
                    parameter->ZsetDevicePhysicalID(*deviceID);
                    parameter->ZregenerateProxyKey();
                    parameter->ZregenerateParamKey();
                }
                auto* proxy = parameter != nullptr && manager != nullptr
                                  ? manager->ZgetDSPProxyObject(parameter->ZgetDevicePhysicalID(), parameter)
                                  : nullptr;
                if (proxy == nullptr)
                {
                    ZLogger::Zlog(ZLOG_ERROR, "ZControlGraphComponent::zremapAllDSPProxy: Cannot obtain DSP Proxy");
                    // The first band without a proxy ends the mapping. Bands attached before it
                    // stay attached, while the value refresh and the online notice below are
                    // skipped.
                    return false;
                }
                auto& codes = proxySlots[proxy];
                // The lookup creates an empty list for a proxy met for the first time, which is
                // the moment to register. Further bands on that proxy add a code and a use but no
                // second listener entry.
                if (codes.empty())
                {
                    proxy->addChangeListener(this);
                    proxy->addActionListener(this);
                }
                codes.push_back(zpack(t, r, (int) b));
                proxy->ZaddUse();
                band.proxy = proxy;
                // One proxy that is offline or still without a value is enough to make the whole
                // graph count as offline.
                if (state && (!proxy->ZisProxyOnline() || !proxy->ZisValueReceived()))
                    state = false;
            }
        }
    // Values are taken over before the online state is announced, so listeners to that notice
    // already find the proxies' present values.
    ZsynchronizeWithProxyDSPValue();
    zsetOnline(state);
    znotifyOnlineStatus(ZisOnline());
    return true;
}

bool ZControlGraphComponent::zremapAllDSPProxy()
{
    return zattachAll(nullptr);
}

bool ZControlGraphComponent::zremapAllDSPProxyToNewDevice(juce::uint64 deviceID, ZDeviceGenericParameterID*)
{
    return zattachAll(&deviceID);
}

bool ZControlGraphComponent::zallProxiesReady() const
{
    for (const auto& entry : proxySlots)
        if (!entry.first->ZisProxyOnline() || !entry.first->ZisValueReceived())
            return false;
    return true;
}

void ZControlGraphComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (ZgetDataValueMode() == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlGraphComponent::changeListenerCallback: Received DSP proxy update while NOT "
                                  "in online mode!");
        return;
    }
    // A null source comes from ZsynchronizeWithProxyDSPValue and asks for every band, where a real
    // source brings news for its own bands alone.
    if (source == nullptr)
    {
        // Full refresh: every attached band from its proxy, one notification at the end.
        for (const auto& [proxy, codes] : proxySlots)
        {
            const juce::var value = proxy->ZgetDSPValue();
            for (auto code : codes)
            {
                int t, r, b;
                zunpack(code, t, r, b);
                auto& role = types[(size_t) t].roles[(size_t) r];
                zapply(role, role.bands[(size_t) b], value, r);
            }
        }
        znotifyGraph(C_allTypes);
        return;
    }
    auto* proxy = dynamic_cast<ZDSPProxy*>(source);
    if (proxy == nullptr)
        return;
    bool state = proxy->ZisProxyOnline() && proxy->ZisValueReceived();
    // One unready proxy takes the graph offline at once, but coming online needs all of them. The
    // full check therefore runs only while the graph is offline and the reporting proxy is ready.
    if (state && !ZisOnline())
        state = zallProxiesReady();
    if (state != ZisOnline())
    {
        zsetOnline(state);
        znotifyOnlineStatus(ZisOnline());
    }
    // The bands shown are found by the reporting proxy: another device's proxy may carry the
    // same parameter key.
    const auto found = proxySlots.find(proxy);
    if (found == proxySlots.end() || proxy->ZgetParameterID() == nullptr)
        return;
    const juce::var value = proxy->ZgetDSPValue();
    // Changes are collected per type, so a proxy feeding several bands of one type causes one
    // notification and not one per band.
    std::array<bool, C_numTypes> changed{};
    for (auto code : found->second)
    {
        int t, r, b;
        zunpack(code, t, r, b);
        auto& role = types[(size_t) t].roles[(size_t) r];
        if (zapply(role, role.bands[(size_t) b], value, r))
            changed[(size_t) t] = true;
    }
    for (int t = 0; t < C_numTypes; ++t)
        if (changed[(size_t) t])
            znotifyGraph((ZorvanControlGraphType) t);
}

void ZControlGraphComponent::ZsynchronizeWithProxyDSPValue()
{
    changeListenerCallback(nullptr);
}

void ZControlGraphComponent::ZsynchronizeWithRemoteDSPValue()
{
    if (!ZgetBinding().ZasksMissingValue())
        return;
    for (const auto& entry : proxySlots)
        if (entry.first->ZisProxyOnline() && !entry.first->ZisValueReceived())
            entry.first->ZreadProxyDSPValueFromNetwork();
}

// ---- values ----

void ZControlGraphComponent::zformat(const Role& role, Band& band)
{
    if (role.definition == nullptr)
        return;
    // The raw value is an integer scaled by the precision: raw 125 with precision 1 displays as
    // 12.5. Without a definition there is no scale, so the display fields are left alone.
    band.display = (double) band.raw / std::pow(10.0, (double) role.definition->precision);
    band.rounded = role.definition->ZconvertDSPtoDoubleDisplayValueWithCorrectDecimal(band.raw);
    band.text = role.definition->ZconvertRawValueToDisplayString(band.raw) + role.definition->unit;
}

// Takes one incoming value over and returns true only if the band changed, which callers use to
// decide whether to notify. The binary role compares and stores a whole block; the other roles
// work with an int.
bool ZControlGraphComponent::zapply(Role& role, Band& band, const juce::var& value, int roleIndex)
{
    if (roleIndex == C_binaryRole)
    {
        const auto* block = value.getBinaryData();
        if (block == nullptr || *block == band.binary)
            return false;
        band.binary = *block;
        if (role.definition != nullptr)
        {
            band.display = band.rounded = 0.0;
            band.text.clear();
        }
        return true;
    }
    // Only numbers and number texts carry a band value.
    if (value.isVoid() || value.isUndefined() || value.isBinaryData() || value.isObject() || value.isArray())
        return false;
    const int raw = (int) value;
    if (raw == band.raw)
        return false;
    band.raw = raw;
    zformat(role, band);
    return true;
}

// The offline counterpart of changeListenerCallback: values come from the module's current values,
// found by parameter key. With all set, the key is ignored and every band is read.
void ZControlGraphComponent::ZcurrentValueUpdatedHandler(unsigned int key, bool all)
{
    auto* module = ZgetOfflineModule();
    if (ZgetDataValueMode() != 0 || module == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlGraphComponent::ZcurrentValueUpdatedHandler: Received data update while "
                                  "NOT in offline mode!");
        return;
    }
    auto* preset = module->currentValues.get();
    if (preset == nullptr)
        return;
    for (int t = 0; t < C_numTypes; ++t)
    {
        auto& slot = types[(size_t) t];
        // The key set rules out a type that can't be concerned without walking its bands.
        if (slot.keys.empty() || (!all && slot.keys.count(key) == 0))
            continue;
        bool changed = false;
        for (int r = 0; r < C_numRoles; ++r)
            for (auto& band : slot.roles[(size_t) r].bands)
            {
                if (band.parameter == nullptr)
                    continue;
                const juce::uint32 bandKey = band.parameter->ZgenerateParamKey();
                if (!all && bandKey != key)
                    continue;
                juce::var value;
                if (preset->ZgetValue(bandKey, value) && zapply(slot.roles[(size_t) r], band, value, r))
                    changed = true;
            }
        // A single key notifies only the types that changed. A full refresh sends one notice for
        // all types at the end, even if no value differed.
        if (!all && changed)
            znotifyGraph((ZorvanControlGraphType) t);
    }
    if (all)
        znotifyGraph(C_allTypes);
}

void ZControlGraphComponent::ZnumOfFrequencyBandUpdatedHandler(unsigned int count)
{
    // The limit is applied before narrowing to a byte, because 256 would otherwise wrap to 0. The
    // bands are rebuilt by this call, so the next line fills them again from the module.
    ZsetNumberOfFrequencyBand((unsigned char) juce::jmin(count, 255u));
    ZcurrentValueUpdatedHandler(0, true);
}

void ZControlGraphComponent::ZupdateGraphNetworkDSPValue(int type, int role, int band, int rawValue)
{
    ZASSERT_MODEL_THREAD();
    // zband is a const lookup shared with the getters. The cast is valid because this method works
    // on a non-const graph. An index beyond the bands built also gives null and is logged.
    auto* entry = zvalidIndex(type, role, band) ? const_cast<Band*>(zband(type, role, band)) : nullptr;
    if (entry == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlGraphComponent->ZupdateNetworkDSPValue: No such band parameter");
        return;
    }
    if (rawValue == entry->raw && !ZisForcingValueUpdate())
        return;
    // The band takes the value before it is sent, so a later report carrying the same value finds
    // no difference in zapply and causes no notification.
    entry->raw = rawValue;
    zformat(types[(size_t) type].roles[(size_t) role], *entry);
    if (ZgetDataValueMode() == 1)
    {
        // A band without a proxy keeps the new value locally and sends nothing.
        if (entry->proxy != nullptr)
        {
            // NET_DELAY plays no part: the proxy's default spacing.
            juce::var sent(rawValue);
            entry->proxy->ZupdateNetwork(sent, ZisForcingValueUpdate(), -1);
        }
        return;
    }
    if (ZgetDataValueMode() != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlGraphComponent->ZupdateNetworkDSPValue: Invalid Data Value Mode");
        return;
    }
    auto* module = ZgetOfflineModule();
    if (module == nullptr || entry->parameter == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZControlGraphComponent->ZupdateNetworkDSPValue: Error DSP module object null under "
                                  "offline edit mode");
        return;
    }
    module->ZsetCurrentValue(entry->parameter->ZgenerateParamKey(), juce::var(rawValue));
}

void ZControlGraphComponent::ZsetGraphEditingAttributes(double graphMax, double graphMin, int showMagnitude,
                                                        int showPhase)
{
    auto* module = ZgetOfflineModule();
    if (module == nullptr)
        return;
    if (module->editingAttributes == nullptr)
        module->ZcreateEditingAttributes();
    auto* attributes = dynamic_cast<ZDSPComponentEditingAttributes*>(module->editingAttributes.get());
    if (attributes == nullptr)
        return;
    // Equal settings return early, so that setting them again doesn't mark the parent as modified.
    if (attributes->graphMax == graphMax && attributes->graphMin == graphMin &&
        attributes->graphShowMagnitude == showMagnitude && attributes->graphShowPhase == showPhase)
        return;
    attributes->graphMax = graphMax;
    attributes->graphMin = graphMin;
    attributes->graphShowMagnitude = showMagnitude;
    attributes->graphShowPhase = showPhase;
    module->ZpropagateParentModifiedState(true);
}

void ZControlGraphComponent::znotifyGraph(ZorvanControlGraphType type)
{
    for (int i = graphListeners.size(); --i >= 0;)
        if (i < graphListeners.size())
            graphListeners.getUnchecked(i)->ZcontrolGraphComponentValueChangedHandler(this, type);
}

// ---- device mapping and identity ----

template <typename Fn>
void ZControlGraphComponent::zforEachBandParameter(Fn&& fn)
{
    for (auto& slot : types)
        for (auto& role : slot.roles)
            for (auto& band : role.bands)
                if (band.parameter != nullptr)
                    fn(*band.parameter);
}

void ZControlGraphComponent::ZupdateDSPParameterPhysicalDeviceID(ZDeviceIDMap& deviceMap, ZDeviceIDMap& dspDeviceMap,
                                                                 ZDeviceGenericParameterMap& genericParameterMap,
                                                                 ZDeviceDSPTypeMap& dspTypeMap)
{
    ZControlBaseComponent::ZupdateDSPParameterPhysicalDeviceID(deviceMap, dspDeviceMap, genericParameterMap,
                                                               dspTypeMap);
    zforEachBandParameter(
        [&deviceMap](ZDSPZorvanParameterID& parameter)
        {
            const auto projectID = parameter.ZgetDeviceProjectPermID();
            // A project ID of 0 leaves the physical ID as it is. Any other ID missing from the map
            // sets the physical ID to 0, so an outdated device isn't kept.
            if (projectID == 0)
                return;
            const auto found = deviceMap.find(projectID);
            parameter.ZsetDevicePhysicalID(found != deviceMap.end() ? (juce::uint64) found->second : 0u);
        });
}

void ZControlGraphComponent::ZupdateZorvanDSPParameterDSPDeviceType(ZorvanDSPType type)
{
    ZControlBaseComponent::ZupdateZorvanDSPParameterDSPDeviceType(type);
    zforEachBandParameter(
        [type](ZDSPZorvanParameterID& parameter)
        {
            if (parameter.dspType != (int) type)
            {
                parameter.dspType = type;
                parameter.controlStringOutdated = true;
            }
            // Regenerated even when the type is unchanged, unlike the control string, which is
            // marked only on a change.
            parameter.ZregenerateProxyKey();
        });
}

void ZControlGraphComponent::ZsetDSPParameterDeviceProjectID(unsigned short id)
{
    ZControlBaseComponent::ZsetDSPParameterDeviceProjectID(id);
    zforEachBandParameter([id](ZDSPZorvanParameterID& parameter) { parameter.ZsetDeviceProjectPermID(id); });
}

void ZControlGraphComponent::ZsetDSPParameterModuleID(unsigned short id)
{
    ZControlBaseComponent::ZsetDSPParameterModuleID(id);
    zforEachBandParameter(
        [id](ZDSPZorvanParameterID& parameter)
        {
            parameter.ZsetModulePermID(id);
            parameter.ZregenerateProxyKey();
        });
    // The bindings must follow as well, because the next expansion takes the module ID from there
    // and would otherwise bring the old one back.
    for (int type = 0; type < C_numTypes; ++type)
        if (auto* binding = zgetControlGraphID((size_t) type))
            binding->moduleID = id;
}

// ---- state ----

const ZControlGraphComponent::Band* ZControlGraphComponent::zband(int type, int role, int band) const
{
    if (!zvalidIndex(type, role, band))
        return nullptr;
    // The returned pointer leads into the vector and ends with the next rebuild of the type, so it
    // must not be kept across a change of band count.
    const auto& bands = types[(size_t) type].roles[(size_t) role].bands;
    return (size_t) band < bands.size() ? &bands[(size_t) band] : nullptr;
}

int ZControlGraphComponent::ZgetBandCount(int type) const
{
    // The count set for the type, which can differ from ZgetNumBands: without an anchor it is
    // stored although no band was built.
    return juce::isPositiveAndBelow(type, C_numTypes) ? bandCount[(size_t) type] : 0;
}

int ZControlGraphComponent::ZgetNumBands(int type, int role) const
{
    return zvalidIndex(type, role, 0) ? (int) types[(size_t) type].roles[(size_t) role].bands.size() : 0;
}

ZDSPZorvanParameterID* ZControlGraphComponent::ZgetBandParameter(int type, int role, int band) const
{
    const auto* entry = zband(type, role, band);
    return entry != nullptr ? entry->parameter.get() : nullptr;
}

ZDSPProxy* ZControlGraphComponent::ZgetBandProxy(int type, int role, int band) const
{
    const auto* entry = zband(type, role, band);
    return entry != nullptr ? entry->proxy : nullptr;
}

int ZControlGraphComponent::ZgetGraphRawValue(int type, int role, int band) const
{
    const auto* entry = zband(type, role, band);
    return entry != nullptr ? entry->raw : 0;
}

double ZControlGraphComponent::ZgetGraphDisplayValue(int type, int role, int band) const
{
    const auto* entry = zband(type, role, band);
    return entry != nullptr ? entry->display : 0.0;
}

double ZControlGraphComponent::ZgetGraphDisplayValueRounded(int type, int role, int band) const
{
    const auto* entry = zband(type, role, band);
    return entry != nullptr ? entry->rounded : 0.0;
}

juce::String ZControlGraphComponent::ZgetGraphDisplayString(int type, int role, int band) const
{
    const auto* entry = zband(type, role, band);
    return entry != nullptr ? entry->text : juce::String();
}

juce::MemoryBlock ZControlGraphComponent::ZgetGraphBinaryValue(int type, int role, int band) const
{
    const auto* entry = zband(type, role, band);
    return entry != nullptr ? entry->binary : juce::MemoryBlock();
}

ZParameterDefinition* ZControlGraphComponent::ZgetRoleDefinition(int type, int role) const
{
    return zvalidIndex(type, role, 0) ? types[(size_t) type].roles[(size_t) role].definition : nullptr;
}

bool ZControlGraphComponent::ZtypeHoldsKey(int type, juce::uint32 key) const
{
    return juce::isPositiveAndBelow(type, C_numTypes) && types[(size_t) type].keys.count(key) != 0;
}

int ZControlGraphComponent::ZgetNumAttachedProxies() const
{
    size_t count = 0;
    // Counts attached bands, not distinct proxies: one proxy feeding three bands adds 3.
    for (const auto& entry : proxySlots)
        count += entry.second.size();
    return (int) count;
}
