// Third-party names of a module's parameters: set, rename, remove, the project table and the
// records of the device's third-party control configuration image.
#include "model/modules/ZDSPModuleComponent.h"

#include "core/ZLogger.h"
#include "core/ZUniqueName.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "model/modules/ZDSP3rdPartyControlList.h"

#include <limits>

namespace
{
// The record keeps the parameter ID as an unsigned byte while the definition looks it up as a
// signed one, so 200 is asked for as -56. The result is null both for an ID the definition does
// not list and for a parameter that is not a DSP parameter; both callers test for it.
ZDSPParameterDefinition* zparameterOf(const ZDSPModuleDefinition& definition, const ZDSP3rdPartyConfigData& record)
{
    return dynamic_cast<ZDSPParameterDefinition*>(definition.ZgetParameter((juce::int8) record.description.parameter));
}

// 10^precision, held at the largest 32-bit number.
juce::uint32 zscaleOf(int precision)
{
    // Held in 64 bits so that the step past the 32-bit range is still exact: precision 3 gives
    // 1000, while precision 10 reaches 10000000000, ends the loop and is cut to 4294967295 below.
    // Zero or a negative precision gives 1.
    juce::uint64 scale = 1;
    for (int i = 0; i < precision && scale <= std::numeric_limits<juce::uint32>::max(); ++i)
        scale *= 10;
    return (juce::uint32) juce::jmin(scale, (juce::uint64) std::numeric_limits<juce::uint32>::max());
}
} // namespace

// Renames the record of the key, or adds one if the key has none. The return value tells whether
// the key now carries the name; when it is false, the record, the used names and the count are as
// they were. The caller passes the same usedNames and count to Zremove3rdPartyConfig, which undoes
// what is registered here.
bool ZDSPModuleComponent::Zset3rdPartyConfig(int key, const juce::String& name, ZUniqueName& usedNames,
                                             juce::uint32& count)
{
    if (thirdPartyControlList == nullptr)
        thirdPartyControlList = zmakeThirdPartyList(*this);
    ZDSP3rdPartyControlList& list = *thirdPartyControlList;
    bool result = false;
    if (auto* record = list.Zfind(key))
    {
        // Tested before the used names, because the record's own name is registered there and
        // would otherwise be refused as a duplicate.
        if (record->name == name)
            result = true;
        else if (!usedNames.ZisNameUsed(name))
        {
            // The old name has to be released while the record still holds it; after the
            // assignment below it would be lost and stay reserved.
            usedNames.ZreleaseName(record->name);
            usedNames.ZaddName(name);
            record->name = name;
            result = true;
        }
    }
    else if (!usedNames.ZisNameUsed(name) && (juce::int64) count < (juce::int64) list.maxConfig)
    {
        // The key is split from the top byte down: 0x01020305 becomes module type 1, channel 2,
        // aux 3 and parameter 5. This is the byte order ZInstance::key uses as well.
        auto record = std::make_unique<ZDSP3rdPartyConfigData>();
        const auto k = (juce::uint32) key;
        record->description.moduleType = (juce::uint8)(k >> 24);
        record->description.channel = (juce::uint8)(k >> 16);
        record->description.aux = (juce::uint8)(k >> 8);
        record->description.parameter = (juce::uint8) k;
        record->name = name;
        // The list takes ownership of the record here. Name and count are registered only after it
        // accepts, so a refused record leaves no reserved name behind.
        if (list.ZaddConfig(std::move(record)))
        {
            usedNames.ZaddName(name);
            ++count;
            result = true;
        }
    }
    if (result)
        ZpropagateParentModifiedState(true);
    return result;
}

// Removes one record, or all of them for key -1, and gives back their names and their share of the
// count. An unknown key or a module without a list returns false and does not mark the parent
// modified.
bool ZDSPModuleComponent::Zremove3rdPartyConfig(int key, ZUniqueName& usedNames, juce::uint32& count)
{
    if (thirdPartyControlList == nullptr)
        return false;
    ZDSP3rdPartyControlList& list = *thirdPartyControlList;
    auto release = [&usedNames, &count](const juce::String& name)
    {
        usedNames.ZreleaseName(name);
        // The count is unsigned, so it is held at 0 rather than wrapping round to 4294967295.
        if (count > 0)
            --count;
    };
    if (key == -1)
    {
        // The names are read from the records, so they must be released before the list is
        // cleared.
        list.ZforEachConfig([&release](ZDSP3rdPartyConfigData& record) { release(record.name); });
        list.ZclearConfigs();
    }
    else
    {
        auto* record = list.Zfind(key);
        if (record == nullptr)
            return false;
        // A copy, because the name is released only after its record has left the list.
        const juce::String name = record->name;
        list.ZremoveConfig(key);
        release(name);
    }
    ZpropagateParentModifiedState(true);
    return true;
}

// Adds the module's records to a table that the caller carries from module to module. The table
// holds plain pointers and the list keeps ownership, so an entry must not be used after its record
// is removed.
void ZDSPModuleComponent::ZfillModule3rdPartyControlConfigList(juce::Array<ZDSP3rdPartyConfigData*>& table, int& index,
                                                               juce::uint16 deviceID, const juce::String& deviceName)
{
    if (thirdPartyControlList == nullptr)
        return;
    const ZDSPModuleDefinition* definition = ZgetDSPModuleDefinition();
    ZDSP3rdPartyConfigComparator order;
    thirdPartyControlList->ZforEachConfig(
        [&](ZDSP3rdPartyConfigData& record)
        {
            // Numbers follow the list's own order, not the sorted order of the table, and continue
            // from the caller's index: an index of 4 on entry makes the first record 5.
            record.index = ++index;
            // The device's name as it is now; the display fields as they were first filled.
            record.deviceName = deviceName;
            if (!record.filled)
            {
                record.filled = true;
                // A pointer to the module's name, not a copy, so a later rename shows without
                // filling the record again.
                record.moduleName = &name;
                record.deviceID = deviceID;
                record.moduleID = componentID;
                record.channel = record.description.channel;
                record.readOnly = record.description.moduleType == 1;
                if (auto* p = definition != nullptr ? zparameterOf(*definition, record) : nullptr)
                {
                    // -1 marks a module whose definition has no aux, which keeps it apart from a
                    // real aux 0.
                    record.aux = definition->isUseAux ? (int) record.description.aux : -1;
                    record.parameterName = &p->name;
                    record.thirdPartyType = p->thirdType;
                    record.maxText = p->ZconvertRawValueToDisplayString(p->maxValue);
                    record.minText = p->ZconvertRawValueToDisplayString(p->minValue);
                    record.maxRaw = p->maxValue;
                    record.minRaw = p->minValue;
                    record.toggle = p->thirdToggle;
                    record.increment = p->thirdInc;
                }
            }
            table.addSorted(order, &record);
        });
}

// Writes one image record for each third-party name of the module. A module without names succeeds
// before the image and definition are looked at, so either may be null in that case.
bool ZDSPCompilableComponent::Zwrite3rdPartyControlConfigData(ZDSPZorvan3rdPartyControlConfig* image)
{
    if (thirdPartyControlList == nullptr || thirdPartyControlList->ZisEmpty())
        return true;
    const ZDSPModuleDefinition* definition = ZgetDSPModuleDefinition();
    if (definition == nullptr || image == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPCompilableComponent::Zwrite3rdPartyControlConfigData: Cannot obtain Module "
                                  "Definition. 3rd party control config build failed");
        return false;
    }
    bool ok = true;
    thirdPartyControlList->ZforEachConfig(
        [&](ZDSP3rdPartyConfigData& entry)
        {
            // The callback has no way to end the walk, so after the first failure the remaining
            // records are passed over here. Records already written stay in the image.
            if (!ok)
                return;
            const ZDSPParameterDefinition* p = zparameterOf(*definition, entry);
            if (p == nullptr)
            {
                ok = false;
                return;
            }
            ZDSP3rdPartyConfigRecord record;
            record.name = &entry.name;
            // Bit 0 is the toggle, bit 1 the increment, bits 2 and 3 the third-party type, and 16
            // is added for module types other than 1. Module type 2, third-party type 1 with
            // increment but no toggle gives 16 + 4 + 2 = 22. A third-party type above 3 would run
            // into the 16.
            record.flags = (juce::uint8)((p->modType != 1 ? 16 : 0) + p->thirdType * 4 + (p->thirdInc ? 2 : 0) +
                                         (p->thirdToggle ? 1 : 0));
            record.stringType = p->thirdStringType;
            record.duplicatePolicy = (juce::uint8) p->duplicatePolicy;
            record.scale = zscaleOf(p->precision);
            record.minimum = p->minValue;
            record.maximum = p->maxValue;
            record.moduleID = componentID;
            record.channel = entry.description.channel;
            record.aux = entry.description.aux;
            record.parameter = entry.description.parameter;
            record.processType = p->valueType != Z_VALUE_DATA_TYPE_INTEGER ? 2 : 0;
            record.moduleDefinitionName = &definition->name;
            record.moduleType = p->modType;
            ok = image->ZwriteNextConfigValue(record);
        });
    return ok;
}
