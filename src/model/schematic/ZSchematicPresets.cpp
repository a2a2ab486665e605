// Presets and third-party control configurations live in the modules: each request goes to
// the hardware, system, second-core system and CPU modules, then to every DSP module child.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZThreadRules.h"
#include "core/ZUniqueName.h"
#include "model/modules/ZDSP3rdPartyControlList.h"
#include "model/modules/ZDSPModuleComponent.h"

namespace
{
// Preset IDs run from 0 to 199: an ID of 199 passes the range checks below, 200 does not.
constexpr juce::uint16 c_userPresetCount = 200;
} // namespace

bool ZSchematicContainer::ZhasPresetDefined(juce::uint16 presetID)
{
    // An ID out of range is answered here, so the modules are never asked about it.
    if (presetID >= c_userPresetCount)
        return false;
    // One module that holds the preset is enough; the modules after it are not asked.
    for (auto* module : ZgetModulesInPresetOrder())
        if (module->ZgetPreset(presetID) != nullptr)
            return true;
    return false;
}

// False can mean a partly changed schematic: the loop stops at the first module that fails, and
// the modules before it keep what they were given, since nothing is rolled back here. With no
// modules the result is true.
bool ZSchematicContainer::ZsetCurrentValueToPreset(juce::uint16 presetID)
{
    for (auto* module : ZgetModulesInPresetOrder())
        if (!module->ZsetCurrentValueToPreset(presetID))
            return false;
    return true;
}

// As with ZsetCurrentValueToPreset, the first failure ends the loop and copies already made in
// earlier modules stay.
bool ZSchematicContainer::ZcopyPresetValues(juce::uint16 fromID, juce::uint16 toID)
{
    for (auto* module : ZgetModulesInPresetOrder())
        if (!module->ZcopyPreset(fromID, toID))
            return false;
    return true;
}

void ZSchematicContainer::ZremovePresetValues(juce::uint16 presetID)
{
    if (presetID >= c_userPresetCount)
        return;
    for (auto* module : ZgetModulesInPresetOrder())
        module->presets.Zreset(presetID);
}

// Works on the stored current values directly and tells the listeners itself. Modules that lack
// the preset are passed over, not treated as a failure as they can be in ZsetCurrentValueToPreset.
void ZSchematicContainer::ZapplyOfflinePreset(juce::uint16 presetID)
{
    ZASSERT_MODEL_THREAD();
    if (presetID >= c_userPresetCount)
        return;
    for (auto* module : ZgetModulesInPresetOrder())
    {
        // A module without this preset, or without current values to write to, is skipped whole:
        // its listeners hear nothing and it is not reported as modified.
        ZModulePreset* preset = module->ZgetPreset(presetID);
        if (preset == nullptr || module->currentValues == nullptr)
            continue;
        // The values must be in place before the listeners are called, as a listener that reads
        // currentValues would otherwise still see the old ones.
        preset->ZapplyPreset(module->currentValues.get());
        // Last registered first: a listener may leave while it is told.
        for (int i = module->listeners.size(); --i >= 0;)
            if (auto* listener = module->listeners[i])
                listener->ZcurrentValueUpdatedHandler(0, true);
        // Reached only when the preset was applied to this module, so a skipped module does not
        // report a change to its parent.
        module->ZpropagateParentModifiedState(true);
    }
}

void ZSchematicContainer::ZsetCurrentValueFromPhysicalDevice(juce::uint64 physicalDeviceID)
{
    for (auto* module : ZgetModulesInPresetOrder())
        module->zreGenerateCurrentValueList(false, true, physicalDeviceID);
}

void ZSchematicContainer::ZfillSchematicPresetList(juce::Array<ZModuleValue*>& list, juce::uint16 presetID,
                                                   const juce::String& presetName)
{
    // One list passes through all the modules and is not cleared here, so entries the caller
    // already put in it are still there when the first module gets it.
    for (auto* module : ZgetModulesInPresetOrder())
        module->ZfillModulePresetList(list, presetID, presetName);
}

// Writes a single value, addressed by module ID, into a stored preset; the current values are not
// touched here. There is no result, so a caller cannot tell when a request was dropped.
void ZSchematicContainer::ZsetDataValueToPreset(juce::uint16 presetID, juce::uint16 moduleID, juce::uint8 type,
                                                juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                const juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (presetID >= c_userPresetCount)
        return;
    ZDSPModuleComponent* module = zfindModule(moduleID);
    if (module == nullptr)
        return;
    // A preset comes into being with the first value written to it. It is created empty, so the
    // value itself still has to be set below.
    if (module->ZgetPreset(presetID) == nullptr)
        module->zcreateEmptyPreset(presetID);
    // Fetched again because the preset may have been created just now; if there is still none, the
    // value is dropped.
    if (ZModulePreset* preset = module->ZgetPreset(presetID))
        preset->ZsetValue(type, channel, aux, parameter, value);
}

// ---- third-party control configurations ----

bool ZSchematicContainer::Zhas3rdPartyConfigDefined()
{
    // A module may have no list at all or an empty one; both count as having no configuration.
    for (auto* module : ZgetModulesInPresetOrder())
        if (module->thirdPartyControlList != nullptr && !module->thirdPartyControlList->ZisEmpty())
            return true;
    return false;
}

// Adds to count and does not reset it: starting from 5, two modules with 2 and 3 configurations
// leave 10. A caller that wants the plain total must pass in 0.
void ZSchematicContainer::Zcheck3rdPartyControlConfigCount(juce::uint32& count)
{
    for (auto* module : ZgetModulesInPresetOrder())
        if (module->thirdPartyControlList != nullptr)
            count += (juce::uint32) module->thirdPartyControlList->ZgetNumConfigs();
}

void ZSchematicContainer::Zregenerate3rdPartyControlNameChecker(ZUniqueName& checker)
{
    // Names are only added here. Whatever checker held before the call stays in it, beside the
    // names from the modules.
    for (auto* module : ZgetModulesInPresetOrder())
        if (module->thirdPartyControlList != nullptr)
            module->thirdPartyControlList->ZforEachConfig([&checker](ZDSP3rdPartyConfigData& record)
                                                          { checker.ZaddName(record.name); });
}

void ZSchematicContainer::ZfillSchematic3rdPartyControlConfigList(juce::Array<ZDSP3rdPartyConfigData*>& list,
                                                                  int& counter, juce::uint16 deviceID,
                                                                  const juce::String& deviceName)
{
    // The same list and counter go from module to module and neither is reset here, so the caller
    // chooses the starting value of counter.
    for (auto* module : ZgetModulesInPresetOrder())
        module->ZfillModule3rdPartyControlConfigList(list, counter, deviceID, deviceName);
}

bool ZSchematicContainer::Zset3rdPartyControlConfig(int key, juce::uint16 moduleID, const juce::String& name,
                                                    ZUniqueName& checker, juce::uint32& count)
{
    ZDSPModuleComponent* module = zfindModule(moduleID);
    // For an unknown module ID the result is false and, as the second operand is not evaluated,
    // checker and count stay as they were.
    return module != nullptr && module->Zset3rdPartyConfig(key, name, checker, count);
}

// A moduleID of 0 stands for all modules; any other value names one module, whose own answer is
// returned.
bool ZSchematicContainer::Zremove3rdPartyControlConfig(int key, juce::uint16 moduleID, ZUniqueName& checker,
                                                       juce::uint32& count)
{
    if (moduleID != 0)
    {
        ZDSPModuleComponent* module = zfindModule(moduleID);
        return module != nullptr && module->Zremove3rdPartyConfig(key, checker, count);
    }
    // The answers are ignored here, so the result is true even when no module had a configuration
    // with this key.
    for (auto* module : ZgetModulesInPresetOrder())
        module->Zremove3rdPartyConfig(key, checker, count);
    return true;
}
