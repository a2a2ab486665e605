// Current values and presets of a compilable module: building the current values from the
// module definition, and the module-level operations on presets.
#include "model/modules/ZCompilableComponent.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionAttributes.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/modules/ZDSPParameterInstances.h"
#include "proxy/ZDSPProxyManager.h"
#include "texts/ZLiteral.h"

namespace
{
// Prefix for the log lines of the rebuild and its helpers; ZresetNoPresetValueParamToModule logs
// under it as well.
const char* const C_regenerateLog = "ZCompilableComponent::zreGenerateCurrentValueList: ";

namespace zpi = ZParameterInstances;

// The value the device reported to the parameter's proxy; false (the default stands) when no
// proxy exists for it or the device never reported it. Creates no proxy.
bool findDeviceValue(juce::uint64 deviceKey, ZDSPZorvanParameterID& parameterID, juce::var& value)
{
    // Without a proxy manager the search is skipped and the result is the same as for a proxy that
    // does not exist.
    auto* manager = ZDSPProxyManager::ZgetInstance();
    auto* proxy =
        manager != nullptr ? manager->ZfindDSPProxyObject(deviceKey, parameterID.ZgenerateProxyKey()) : nullptr;
    if (proxy == nullptr)
        return false;
    // The flag and the value are both read before ZreleaseUse gives the proxy back; every path
    // past the null check goes through that release, so a new early return must keep it.
    const bool received = proxy->ZisValueReceived();
    if (received)
        value = proxy->ZgetDSPValue();
    proxy->ZreleaseUse();
    return received;
}

// The parameter definition of an ID of the module definition; null (and a log line) when it has none.
const ZParameterDefinition* findParameter(const ZDSPModuleDefinition& moduleDefinition, juce::int8 id)
{
    // Parameter IDs are stored signed in the definition but logged unsigned: an ID held as -56
    // appears in the log as 200.
    const ZParameterDefinition* parameter = moduleDefinition.ZgetParameter(id);
    if (parameter == nullptr)
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_regenerateLog) + "Not able to locate parameter Definition for ID:" +
                                      juce::String((juce::uint8) id));
    return parameter;
}

// A value kept in place: set when it is new, when values are reset or when the device gave it;
// a failure logged with the text suffix gives.
template <class Suffix>
void zupdateKeptValue(ZModulePreset& values, juce::uint32 key, const juce::var& value, bool reset, bool readDevice,
                      Suffix&& suffix)
{
    // The order of the tests decides which text is logged: a missing key comes first, then a
    // reset, then a device read. When none applies the function returns and the live value stays,
    // which is how an unchanged layout keeps the user's settings. The suffix callable runs after a
    // failed store, so its strings cost nothing in the normal case.
    const char* failure = nullptr;
    if (!values.values.Zcontains(key))
        failure = "Error creating current value :";
    else if (reset)
        failure = "Error resetting current value :";
    else if (readDevice)
        failure = "Error settinbg current value from proxy :";
    else
        return;
    if (!values.ZsetValue(key, value))
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_regenerateLog) + failure + suffix());
}

// A value of the module's current values made anew for one parameter instance.
ZZorvanModuleValue zfreshValue(const ZParameterDefinition& parameter, juce::uint8 channel, juce::uint8 aux,
                               juce::uint8 id, const juce::var& value)
{
    // The four description fields are the same parts ZmakeParamKey combines (type, channel, aux,
    // parameter), so they must match the instance whose key the caller looked up.
    ZZorvanModuleValue fresh;
    fresh.description.moduleType = parameter.modType;
    fresh.description.channel = channel;
    fresh.description.aux = aux;
    fresh.description.parameter = id;
    fresh.ZsetValue(value);
    return fresh;
}

// The user's text for an internal failure: literal 71, then the code that tells which step failed,
// then a line break.
juce::String internalError(const char* code)
{
    return ZLiteral::ZgetLiteral(71) + code + "\n";
}
} // namespace

// ---- a recorded step's value sets ----

struct ZCompilableComponent::ZValueRecord : ZModuleConnectivityComponent::ZRebuildKept
{
    // Takes the dimensions and the aux count at construction, so the record has to be made before
    // the step changes any of them.
    explicit ZValueRecord(const ZCompilableComponent& m)
        : channels(m.currentValueChannels), second(m.currentValueSecondDimension),
          parameters(m.currentValueParameters), aux(m.auxCount)
    {
    }

    // Copies of the preset's values the new current values have no key for.
    void ZkeepDropped(size_t id, const ZModulePreset& preset, const ZModulePreset& reference)
    {
        // The values are copied, since the preset still owns them here; the caller removes them
        // from the preset afterwards. A preset that loses nothing adds no entry to the list.
        std::vector<ZZorvanModuleValue> kept;
        for (const auto& entry : preset.values)
            if (!reference.values.Zcontains(entry.key()))
            {
                ZZorvanModuleValue copy;
                copy.ZcopyFromDSPValueObject(&entry.value);
                kept.push_back(std::move(copy));
            }
        if (!kept.empty())
            dropped.emplace_back(id, std::move(kept));
    }

    // Undoes one recorded step: the replaced set, then the numbers it was built with, then the
    // values dropped from the presets. The kept values are moved out, so a record can be put back
    // once.
    void ZputBack(ZModuleConnectivityComponent& component) override
    {
        auto* m = dynamic_cast<ZCompilableComponent*>(&component);
        if (m == nullptr)
            return;
        // Tested by the flag and not by the pointer, because a null kept set is a valid earlier
        // state and must be put back as null.
        if (replaced)
            m->currentValues = std::move(currentValues);
        m->currentValueChannels = channels;
        m->currentValueSecondDimension = second;
        m->currentValueParameters = parameters;
        m->auxCount = aux;
        // A slot that holds no preset any more is passed over; its kept values have nowhere to go.
        for (auto& [id, values] : dropped)
            if (auto* preset = m->presets[id].get())
                for (auto& value : values)
                    preset->values.Zinsert(std::move(value));
        // Called last, so an override sees the old sets and numbers already in place.
        m->zvaluesPutBack();
    }

    // Set by the first rebuild of the step; false means the step left the current set alone.
    bool replaced = false;
    std::unique_ptr<ZModulePreset> currentValues; // the set replaced (none when there was none)
    // The dimensions and aux count from before the step.
    int channels, second, parameters, aux;
    // Slot ID with the values taken from that preset. A step with several resizes can list the
    // same slot more than once.
    std::vector<std::pair<size_t, std::vector<ZZorvanModuleValue>>> dropped;
};

// Output groups take precedence over the aux count for the second dimension. With 4 input groups,
// 2 output groups and 8 aux the result is 4 and 2; with no groups at all and 8 aux it is 1 and 8.
// Neither dimension falls below 1, so a module without groups still gets one set of values.
void ZCompilableComponent::zcomputeCurrentValueDimensions(const ZDSPModuleDefinition* moduleDefinition, int& channels,
                                                          int& second, int& parameters) const
{
    channels = numInputGroups >= 2 ? numInputGroups : 1;
    second = numOutputGroups >= 1 ? numOutputGroups : (auxCount >= 2 ? auxCount : 1);
    parameters = moduleDefinition != nullptr ? moduleDefinition->parameterIDList.size() : 0;
}

// The unrecorded form: with no record, a rebuild moves the old values into the new set and frees
// what is left of the old one.
void ZCompilableComponent::zreGenerateCurrentValueList(bool reset, bool fromDevice, juce::uint64 deviceProjectID)
{
    zbuildCurrentValues(reset, fromDevice, deviceProjectID, nullptr);
}

// Neither resets nor reads the device, so values whose key survives are kept and new keys start at
// their defaults.
void ZCompilableComponent::zregenerateCurrentValues(ZPointRecord* record)
{
    zbuildCurrentValues(false, false, 0, zvaluesOf(record));
}

// Null when what the record keeps is not a value record; zbuildCurrentValues then works as for an
// unrecorded call.
ZCompilableComponent::ZValueRecord* ZCompilableComponent::zvaluesOf(ZPointRecord* record)
{
    return dynamic_cast<ZValueRecord*>(zkeptOf(record));
}

// Walks every parameter instance of the definition in one of two ways. With an unchanged layout it
// updates the existing set in place. Otherwise it collects entries in a list, reusing old values
// by key, and hands the list to zadoptRebuiltCurrentValues.
void ZCompilableComponent::zbuildCurrentValues(bool reset, bool fromDevice, juce::uint64 deviceProjectID,
                                               ZValueRecord* record)
{
    // Without a definition there is no layout to build, so the existing values and their
    // dimensions stay as they are.
    const ZDSPModuleDefinition* moduleDefinition = ZgetDSPModuleDefinition();
    if (moduleDefinition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_regenerateLog) + "Module definition not found");
        return;
    }
    int channels = 1, second = 1, parameters = 0;
    zcomputeCurrentValueDimensions(moduleDefinition, channels, second, parameters);
    // A reset wins over a device read, and a project ID of 0 turns the device read off.
    const bool readDevice = !reset && fromDevice && deviceProjectID != 0;
    ZDSPZorvanParameterID parameterID;
    if (readDevice)
    {
        // These two parts are the same for every instance; the others are set in the visit below.
        parameterID.ZsetModuleDefinitionName(moduleDefinition->name);
        parameterID.dspType = dspType;
    }

    // Any one of the three numbers is enough: going from 2 to 4 channels forces a new set even
    // when the parameters are the same. A module with no current values counts as resized.
    const bool resized = currentValues == nullptr || channels != currentValueChannels ||
                         second != currentValueSecondDimension || parameters != currentValueParameters;
    // A recorded step builds a new set from copies, so that its undo puts the old one back.
    const bool rebuild = resized || (record != nullptr && !reset && !readDevice);
    // In a rebuild, old holds the previous set, built gathers the new entries, and taken has one
    // flag for each old value by its index.
    std::unique_ptr<ZModulePreset> old;
    std::vector<ZModuleValueMap::Entry> built;
    std::vector<bool> taken; // the old values already moved into the new set
    if (rebuild)
    {
        // From here until the new set is adopted currentValues is null, so the rebuild path of the
        // visit must work on old and built.
        old = std::move(currentValues);
        if (old != nullptr)
        {
            built.reserve((size_t) old->ZgetNumValues());
            taken.resize((size_t) old->ZgetNumValues());
        }
    }

    auto suffix = [this, moduleDefinition](juce::uint8 channel, juce::uint8 p)
    {
        return name + "(" + moduleDefinition->name + ") Channel:" + juce::String(channel) +
               " Parameter ID:" + juce::String(p);
    };

    const auto missing = [](juce::uint8 id)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_regenerateLog) +
                                      "Not able to locate parameter Definition for ID:" + juce::String(id));
    };
    // Parameters flagged nonCurrentValue get no entry in the current values.
    const auto skip = [](const zpi::ZInstance& instance) { return instance.parameter->nonCurrentValue; };
    const auto visit = [&](const zpi::ZInstance& instance)
    {
        const ZParameterDefinition* parameter = instance.parameter;
        const juce::uint8 p = instance.parameterID;
        const juce::uint8 channel = instance.channel;
        const juce::uint8 aux = instance.aux;
        const juce::uint32 key = instance.key;
        // The default is the starting point; a value the device reported replaces it below.
        juce::var value = parameter->defaultValue;
        if (readDevice)
        {
            parameterID.ZsetDeviceProjectPermID((juce::uint16) deviceProjectID);
            parameterID.ZsetModulePermID(componentID);
            parameterID.ZsetDSPModType(parameter->modType);
            parameterID.ZsetDSPChannelID(channel);
            parameterID.ZsetDSPAuxID(aux);
            parameterID.ZsetDSPParamID(p);
            parameterID.tolmarProcessType = ZdetermineTolmarProcessType(parameter->valueType);
            // parameterID is shared by all visits, so the key is made again after the setters;
            // otherwise it would still describe the previous instance.
            parameterID.ZregenerateProxyKey();
            juce::var deviceValue;
            // Parameters of modType 1 are not looked up on the device and keep the default here.
            if (parameter->modType != 1 && findDeviceValue(deviceProjectID, parameterID, deviceValue))
                value = deviceValue;
        }

        if (!rebuild)
        {
            zupdateKeptValue(*currentValues, key, value, reset, readDevice, [&] { return suffix(channel, p); });
            return true;
        }

        // An old value is used once. If a second instance yields the same key, the flag sends it
        // to zfreshValue instead of reading a value that has already been moved away.
        if (const int index = old != nullptr ? old->values.ZindexOf(key) : -1; index >= 0 && !taken[(size_t) index])
        {
            taken[(size_t) index] = true;
            // In a recorded step the old set must stay complete for the undo, so its value is
            // copied; without a record it can be moved.
            if (record != nullptr)
            {
                ZZorvanModuleValue copy;
                copy.ZcopyFromDSPValueObject(&old->values.Zat(index).value);
                built.push_back({std::move(copy)});
            }
            else
                built.push_back({std::move(old->values.Zat(index).value)});
            // A value carried over still holds its earlier setting and needs the default written;
            // a fresh one below is created with it.
            if (reset)
                built.back().value.ZsetValue(value);
            return true;
        }
        built.push_back({zfreshValue(*parameter, channel, aux, p, value)});
        return true;
    };
    zpi::ZforEach(*moduleDefinition, channels, second, missing, skip, visit);
    if (rebuild)
        zadoptRebuiltCurrentValues(std::move(built), std::move(old), channels, second, parameters, resized, record);
}

void ZCompilableComponent::zadoptRebuiltCurrentValues(std::vector<ZModuleValueMap::Entry>&& built,
                                                      std::unique_ptr<ZModulePreset> old, int channels, int second,
                                                      int parameters, bool resized, ZValueRecord* record)
{
    // The new set has to be installed before the presets are trimmed, since the trimming compares
    // their keys with it.
    currentValues = ZModulePreset::ZcreateEmpty(this, C_currentValuePresetID);
    // Zassign returns how many entries it did not take; each of them gets one log line.
    for (int dropped = currentValues->values.Zassign(std::move(built)); dropped > 0; --dropped)
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_regenerateLog) + "Error setting new parameter ID");
    // The first rebuild of a step gives the set to keep. If a step goes from 2 to 3 and then to 4
    // channels, the record holds the 2-channel set and the 3-channel one is freed below;
    // overwriting it would make the undo stop halfway.
    if (record != nullptr && !record->replaced)
    {
        record->replaced = true;
        record->currentValues = std::move(old);
    }
    old.reset();
    currentValueChannels = channels;
    currentValueSecondDimension = second;
    currentValueParameters = parameters;
    // With the same dimensions the presets are left alone; trimming them belongs to a change of
    // layout.
    if (!resized)
        return;
    presets.ZforEach(
        [this, record](size_t id, ZModulePreset* preset)
        {
            // Must come before the cleanup, which removes the very values the record has to copy.
            if (record != nullptr)
                record->ZkeepDropped(id, *preset, *currentValues);
            preset->ZcleanupPresetValueSet(currentValues.get());
        });
}

// Created before the step's changes, so that the record's constructor reads the old dimensions.
std::unique_ptr<ZModuleConnectivityComponent::ZRebuildKept> ZCompilableComponent::zbeginRecordedStep()
{
    return std::make_unique<ZValueRecord>(*this);
}

void ZCompilableComponent::zcreateEmptyPreset(juce::uint16 presetID)
{
    // The current values' ID 1000 is refused here too; that set is made by
    // zadoptRebuiltCurrentValues or by an import.
    if (presetID >= C_numPresets)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZCompilableComponent::zcreateEmptyPreset: Invalid Preset ID:" + juce::String(presetID));
        return;
    }
    presets.Zset(presetID, ZModulePreset::ZcreateEmpty(this, presetID));
}

// A missing or empty source clears the target and counts as success. The same goes for a source ID
// outside the slots: copying 250 to 3 empties slot 3 and returns true, while copying 3 to 200
// returns false and changes nothing. The current values (1000) are no source here;
// ZsetCurrentValueToPreset stores those.
bool ZCompilableComponent::ZcopyPreset(juce::uint16 fromID, juce::uint16 toID)
{
    if (fromID < C_numPresets && toID < C_numPresets)
    {
        ZModulePreset* source = presets[fromID].get();
        if (source != nullptr && source->ZgetNumValues() > 0)
        {
            if (presets[toID] == nullptr)
                zcreateEmptyPreset(toID);
            if (presets[toID] == nullptr)
            {
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZDSPModuleComponent::ZcopyPreset: Error copying Preset to ID:" + juce::String(toID));
                return false;
            }
            presets[toID]->ZcopyPreset(source);
            return true;
        }
        presets.Zreset(toID);
        return true;
    }
    if (toID >= C_numPresets)
        return false;
    presets.Zreset(toID);
    return true;
}

// A module without a definition, or whose definition has noPreset, reports success with nothing
// stored, so a caller going through many modules does not see it as a failure.
bool ZCompilableComponent::ZsetCurrentValueToPreset(juce::uint16 presetID)
{
    const ZDSPModuleDefinition* moduleDefinition = ZgetDSPModuleDefinition();
    if (moduleDefinition == nullptr || moduleDefinition->noPreset)
        return true;
    if (currentValues == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZsetCurrentValueToPreset: Current value does not exists!");
        return false;
    }
    // An existing preset object is filled again in place and not replaced.
    if (presetID < C_numPresets && presets[presetID] != nullptr)
    {
        presets[presetID]->ZcopyPreset(currentValues.get());
        return true;
    }
    zcreateEmptyPreset(presetID);
    // An ID outside the slots created nothing above. For 1000 ZgetPreset returns the current
    // values themselves, and the second test keeps them from being copied onto themselves; the
    // call then ends in the error below.
    if (ZModulePreset* preset = ZgetPreset(presetID); preset != nullptr && preset != currentValues.get())
    {
        preset->ZcopyPreset(currentValues.get());
        return true;
    }
    ZLogger::Zlog(ZLOG_ERROR,
                  "ZCompilableComponent::ZsetCurrentValueToPreset: Error copying Preset ID:" + juce::String(presetID));
    return false;
}

bool ZCompilableComponent::ZsetCurrentValue(juce::uint8 type, juce::uint8 channel, juce::uint8 aux,
                                            juce::uint8 parameter, const juce::var& value)
{
    if (currentValues == nullptr)
        return false;
    const juce::uint32 key = ZmakeParamKey(type, channel, aux, parameter);
    if (!currentValues->ZsetValue(key, value))
        return false;
    // Reached after a successful store, so a listener that reads the value back gets the new one.
    znotifyValueUpdated(key, false);
    ZpropagateParentModifiedState(true);
    return true;
}

// Works in two layers: every value goes to its parameter default, then the definition's own
// defaults replace the set when it has them. If that import fails the reset values remain, because
// an import swaps the set at its very end. Listeners are told once, after both.
void ZCompilableComponent::ZapplyDefaultValueToModule()
{
    zreGenerateCurrentValueList(true, false, 0);
    if (auto* moduleDefinition = ZgetDSPModuleDefinition();
        moduleDefinition != nullptr && moduleDefinition->definedParam)
    {
        juce::String error;
        ZimportCurrentValueFromResource(moduleDefinition->name + "_Param_xml", error);
    }
    znotifyValueUpdated(0, true);
    ZpropagateParentModifiedState(true);
}

// Puts the parameters that presets do not carry back to their defaults for one channel. Listeners
// are told that everything may have changed, whatever was set.
void ZCompilableComponent::ZresetNoPresetValueParamToModule(juce::uint8 channel)
{
    const ZDSPModuleDefinition* moduleDefinition = ZgetDSPModuleDefinition();
    if (moduleDefinition == nullptr || currentValues == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_regenerateLog) + "Module definition not found");
    }
    else
    {
        for (const juce::int8 signedID : moduleDefinition->parameterIDList)
        {
            const auto p = (juce::uint8) signedID;
            const ZParameterDefinition* parameter = findParameter(*moduleDefinition, signedID);
            if (parameter == nullptr)
                continue;
            // Passes over parameters that presets do store, and those whose duplicate policy is
            // neither per channel nor per channel and aux, as their values do not belong to one
            // channel.
            if (!parameter->noPreset || (parameter->duplicatePolicy != zpi::C_policyChannel &&
                                         parameter->duplicatePolicy != zpi::C_policyChannelAux))
                continue;
            if (!currentValues->ZsetValue(ZmakeParamKey(parameter->modType, channel, 0, p), parameter->defaultValue))
                ZLogger::Zlog(ZLOG_ERROR,
                              juce::String(C_regenerateLog) + "Error setting parameter ID:" + juce::String(p));
        }
    }
    znotifyValueUpdated(0, true);
    ZpropagateParentModifiedState(true);
}

// The shared buffer is overwritten, so it holds the last module copied. A false return leaves its
// earlier content untouched.
bool ZCompilableComponent::ZsetCurrentValueToParamCopyBuffer()
{
    const ZDSPModuleDefinition* moduleDefinition = ZgetDSPModuleDefinition();
    if (moduleDefinition == nullptr || currentValues == nullptr)
        return false;
    ZModuleParamCopyBuffer& buffer = ZgetGlobalModuleParamCopyBuffer();
    buffer.values.Zclear();
    // Name, group counts and aux count go along with the values; they are the same four facts
    // zimportCurrentValues compares to tell whether a set fits a module.
    buffer.moduleDefinitionName = moduleDefinition->name;
    buffer.numInputGroups = numInputGroups;
    buffer.numOutputGroups = numOutputGroups;
    buffer.auxCount = auxCount;
    buffer.ZcopyPreset(currentValues.get());
    return true;
}

void ZCompilableComponent::ZfillModulePresetList(juce::Array<ZModuleValue*>& list, juce::uint16 presetID,
                                                 const juce::String& ownerName)
{
    const ZDSPModuleDefinition* moduleDefinition = ZgetDSPModuleDefinition();
    if (presetID >= C_numPresets || presets[presetID] == nullptr || moduleDefinition == nullptr)
        return;
    ZZorvanModuleValueComparator comparator;
    for (auto& entry : presets[presetID]->values)
    {
        // The list receives the address of the value inside the preset, not a copy.
        ZZorvanModuleValue* value = &entry.value;
        auto* parameter = dynamic_cast<ZDSPParameterDefinition*>(
            moduleDefinition->ZgetParameter((juce::int8) value->description.parameter));
        // Left out are parameters with no DSP parameter definition, those of modType 1 and those
        // that presets do not carry.
        if (parameter == nullptr || parameter->modType == 1 || parameter->noPreset)
            continue;
        // The display texts are made on first use and stay with the value; a later call finds them
        // and skips this block.
        if (value->display == nullptr)
        {
            auto display = std::make_unique<ZModuleValueDisplay>();
            display->ownerName = ownerName;
            display->moduleName = name;
            display->channel = value->description.channel;
            // -1 marks a module that does not use aux, to tell it apart from a real aux 0.
            display->aux = moduleDefinition->isUseAux ? (int) value->description.aux : -1;
            display->parameterName = parameter->name;
            display->text = parameter->ZconvertRawValueToDisplayString((int) value->value) + parameter->unit;
            value->display = std::move(display);
        }
        // Sorted insertion lets several modules add to one list in turn while the whole list stays
        // in order.
        list.addSorted(comparator, value);
    }
}

void ZCompilableComponent::ZgetModuleParameterRange(juce::uint8 parameter, double& first, double& second, int& firstRaw,
                                                    int& secondRaw, juce::String& unit)
{
    const ZDSPModuleDefinition* moduleDefinition = ZgetDSPModuleDefinition();
    auto* found = moduleDefinition != nullptr
                      ? dynamic_cast<ZDSPParameterDefinition*>(moduleDefinition->ZgetParameter((juce::int8) parameter))
                      : nullptr;
    if (found == nullptr)
    {
        // An unknown parameter gives zeros and an empty unit, so the caller's variables are set on
        // both paths.
        first = second = 0;
        firstRaw = secondRaw = 0;
        unit = {};
        return;
    }
    // Raw values are integers scaled by a power of ten. With precision 1, a maxValue of 120 and a
    // minValue of -600 give 12.0 and -60.0. Note the order: first is the maximum, second the
    // minimum.
    const double scale = std::pow(10.0, (double) found->precision);
    firstRaw = found->maxValue;
    secondRaw = found->minValue;
    first = (double) found->maxValue / scale;
    second = (double) found->minValue / scale;
    unit = found->unit;
}

// Counts values and not parameters: a limited parameter that is 1 on three of four channels adds
// 3.
int ZCompilableComponent::ZcheckNumberOfLimitedPowerDSPParameter()
{
    const ZDSPModuleDefinition* moduleDefinition = ZgetDSPModuleDefinition();
    if (moduleDefinition == nullptr || currentValues == nullptr)
        return 0;
    int count = 0;
    for (const juce::int8 signedID : moduleDefinition->parameterIDList)
    {
        auto* parameter = dynamic_cast<ZDSPParameterDefinition*>(moduleDefinition->ZgetParameter(signedID));
        if (parameter == nullptr || !parameter->limit)
            continue;
        // The low byte of a key is the parameter ID. Both sides are cast to unsigned because the
        // definition lists IDs signed; uncast, -56 and 200 would not compare equal.
        for (const auto& entry : currentValues->values)
            if ((juce::uint8) entry.key() == (juce::uint8) signedID && (int) entry.value.value == 1)
                ++count;
    }
    return count;
}

bool ZCompilableComponent::ZimportCurrentValueFromResource(const juce::String& resourceName, juce::String& error)
{
    // The check is also needed by zimportCurrentValues, which uses the definition without testing
    // it.
    if (ZgetDSPModuleDefinition() == nullptr || currentValues == nullptr)
    {
        error = internalError("DSP0010");
        return false;
    }
    bool found = false;
    // A resource has no file header check; its definition name and counts are still compared in
    // zimportCurrentValues. This method tells no listeners, which ZapplyDefaultValueToModule does
    // after the call.
    const juce::String text = ZDefinitionText::ZgetResourceText(resourceName.toRawUTF8(), found);
    juce::String parseError;
    auto root = found ? ZInputText::ZparseXMLText(text, &parseError) : nullptr;
    if (root == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZimportCurrentValueFromResource: Cannot Parse XML from "
                                  "resource:" +
                                      resourceName +
                                      " *** Error : " + (found ? parseError : juce::String("not found")));
        return false;
    }
    return zimportCurrentValues(*root, error);
}

bool ZCompilableComponent::ZimportCurrentValueFromFile(const juce::File& file, juce::String& error)
{
    if (ZgetDSPModuleDefinition() == nullptr || currentValues == nullptr || file.getFullPathName().isEmpty() ||
        !file.existsAsFile())
    {
        error = internalError("DSP0010");
        return false;
    }
    // One parse serves the header check and the import.
    juce::String parseError;
    auto root = ZInputText::ZparseXMLFile(file, &parseError);
    juce::String consoleApp, appVersion;
    ZorvanOemID oemID{};
    if (ZXMLUtility::ZreadZorvanXMLHeader(root.get(), consoleApp, appVersion, oemID) != ZORVAN_XML_MODULE_VALUES)
    {
        // A parse failure is logged with its reason; a readable file of another kind gives the
        // user's text alone.
        if (root == nullptr)
            ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZimportCurrentValueFromFile: Cannot Parse XML from file:" +
                                          file.getFullPathName() + " *** Error : " + parseError);
        error = ZLiteral::ZgetLiteral(291);
        return false;
    }
    if (!zimportCurrentValues(*root, error))
        return false;
    // Sent after the new set is in place; a failed import returns earlier and neither notifies nor
    // marks the project modified.
    znotifyValueUpdated(0, true);
    ZpropagateParentModifiedState(true);
    return true;
}

bool ZCompilableComponent::ZexportCurrentValueToFile(const juce::File& file, juce::String& error)
{
    const ZDSPModuleDefinition* moduleDefinition = ZgetDSPModuleDefinition();
    if (moduleDefinition == nullptr || currentValues == nullptr)
    {
        error = internalError("DSP0009");
        return false;
    }
    // The code of the step being written: a failed write reports it.
    const char* step = nullptr;
    // step is set before each write, so when the lambda returns false it still names the write
    // that failed.
    const auto writeSteps = [this, moduleDefinition, &step](juce::OutputStream& stream)
    {
        auto* out = &stream;
        step = "DSP0003";
        if (!ZXMLUtility::ZwriteXMLHeader(out, ZORVAN_XML_MODULE_VALUES))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZexportCurrentValueToFile: Error writing header");
            return false;
        }
        step = "DSP0004";
        // These are the four attributes zimportCurrentValues compares on the way back in; changing
        // a name here without changing it there makes exported files fail their import.
        if (!(ZXMLUtility::ZappendText(out, "\n<DSP_PARAMETER ") &&
              ZXMLAttributes::Zwrite(out, "DSP_DEF_NAME", moduleDefinition->name) &&
              ZXMLAttributes::Zwrite(out, "NUM_IN_GROUP", numInputGroups) &&
              ZXMLAttributes::Zwrite(out, "NUM_OUT_GROUP", numOutputGroups) &&
              ZXMLAttributes::Zwrite(out, "NUM_AUX", auxCount) && ZXMLUtility::ZappendText(out, ">")))
            return false;
        step = "DSP0005";
        if (!currentValues->ZupdateXML(out, true, false, true))
            return false;
        step = "DSP0006";
        if (!ZXMLUtility::ZappendText(out, "\n</DSP_PARAMETER>\n"))
            return false;
        step = "DSP0007";
        if (!ZXMLUtility::ZwriteXMLFooter(out))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZexportCurrentValueToFile: Error writing footer");
            return false;
        }
        step = "DSP0008"; // what fails after the last write: the flush, the sync or the rename
        return true;
    };
    // Written beside the target and renamed over it: a failed export leaves the old file.
    const auto result = ZSafeFile::Zwrite(file, writeSteps);
    if (result.ok())
        return true;
    // A file that could not be created gives DSP0002. A failed write gives the code in step:
    // DSP0005, for example, when the values themselves could not be written. Everything else
    // counts as a failure to finish the file.
    if (result.stage == ZSafeFile::Z_SAFE_CREATE_FAILED)
        error = internalError("DSP0002");
    else if (result.stage == ZSafeFile::Z_SAFE_WRITE_FAILED && step != nullptr)
        error = internalError(step);
    else
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZexportCurrentValueToFile: Error copying temp file");
        error = internalError("DSP0008");
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZexportCurrentValueToFile: " + result.error);
    return false;
}

// Callers must have checked that a module definition exists. The current values are touched in one
// place, after a preset has been read in full, so each failure leaves the old set as it was.
bool ZCompilableComponent::zimportCurrentValues(const juce::XmlElement& rootElement, juce::String& error)
{
    const ZDSPModuleDefinition* moduleDefinition = ZgetDSPModuleDefinition();
    auto* root = const_cast<juce::XmlElement*>(&rootElement);
    // DSP_PARAMETER elements: the root itself or its children.
    juce::Array<juce::XmlElement*> blocks;
    // The root may be the block itself, or a wrapper such as the settings file's root with blocks
    // as children.
    if (root->getTagName().equalsIgnoreCase("DSP_PARAMETER"))
        blocks.add(root);
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase("DSP_PARAMETER"))
            blocks.add(child);
    for (auto* block : blocks)
    {
        // All four must match, or values would land on keys this module does not have. A missing
        // count is read as 0 and so fits a module whose count is 0. A mismatch ends the whole
        // import, including blocks further on.
        if (ZXMLAttributes::ZreadText(*block, "DSP_DEF_NAME") != moduleDefinition->name ||
            ZXMLAttributes::ZreadInteger<int>(*block, "NUM_IN_GROUP", 0) != numInputGroups ||
            ZXMLAttributes::ZreadInteger<int>(*block, "NUM_OUT_GROUP", 0) != numOutputGroups ||
            ZXMLAttributes::ZreadInteger<int>(*block, "NUM_AUX", 0) != auxCount)
        {
            error = ZLiteral::ZgetLiteral(292);
            return false;
        }
        for (auto* child : block->getChildIterator())
        {
            if (!child->getTagName().equalsIgnoreCase(ZModulePreset::C_elementTag))
                continue;
            // Starts with ID 0, so it passes the test below when loading the element gave it ID
            // 1000; elements with another ID are passed over.
            auto preset = ZModulePreset::ZcreateEmpty(this, 0);
            if (preset->ZloadXML(child) && preset->presetID == C_currentValuePresetID)
            {
                // The first matching set replaces the current one as a whole. The stored
                // dimensions stay, as the counts were just found equal.
                currentValues = std::move(preset);
                return true;
            }
        }
    }
    // Reached when there was no DSP_PARAMETER block, or when none held a readable set with ID
    // 1000.
    error = internalError("DSP0010");
    return false;
}
