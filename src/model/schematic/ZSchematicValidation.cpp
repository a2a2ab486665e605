// Checks of a schematic before a compile: every DSP module supported by the device's processor and,
// where it applies, by the schematic's sampling rate.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "model/devices/ZBaseDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "texts/ZLiteral.h"

#include <unordered_map>

namespace
{
constexpr int c_internalErrorMessage = 71;
constexpr int c_moduleTypeMessage = 122;       // "DSP module type "
constexpr int c_processorMessage = 123;        // " is not supported by device model "
constexpr int c_samplingRateMessage = 373;     // " is not supported for device sampling rate : "

// `"name" -- DSP module type "description"`: the start both lines share.
juce::String moduleLineStart(const ZDSPModuleComponent& module, const ZDSPModuleDefinition* definition)
{
    // Without a definition the description is empty, so the line shows a pair of quotes with
    // nothing between them.
    return "\"" + module.name + "\" -- " + ZLiteral::ZgetLiteral(c_moduleTypeMessage) + "\"" +
           (definition != nullptr ? definition->description : juce::String()) + "\"";
}

juce::String samplingRateName(int rate)
{
    // Only 0, 1 and 2 may index the name table; other rates give an empty name.
    return juce::isPositiveAndBelow(rate, 3) ? ZSystemSetting::C_samplingRateName[rate] : juce::String();
}
} // namespace

// Goes through all modules and does not stop at the first failure, so message gets a line for each
// unsupported one. Lines are appended, and text already in message stays.
bool ZSchematicContainer::zvalidateModules(const juce::String& processorName, bool checkRate, juce::String& message)
{
    bool allSupported = true;
    // The answers depend on the definition alone: asked once per definition, not per module.
    struct Support
    {
        bool processor, rate;
    };
    // Local to one call, in which the processor name and sampling rate stay fixed; kept any
    // longer, the answers could be out of date. With 40 modules of 3 definitions, the definitions
    // are asked 3 times.
    std::unordered_map<const ZDSPModuleDefinition*, Support> answers;
    for (auto* child : children)
    {
        auto* module = ZcastByClass<ZDSPModuleComponent>(child);
        if (module == nullptr)
            continue;
        // Clears the mark an earlier check may have left, so a module that now passes does not
        // stay unsupported.
        module->moduleSupported = true;
        const auto* definition = module->ZgetDSPModuleDefinition();
        Support support{false, false};
        if (definition != nullptr)
        {
            auto found = answers.find(definition);
            // Both answers are stored on the first meeting, even when checkRate is false and the
            // rate is not looked at.
            if (found == answers.end())
                found = answers
                            .emplace(definition, Support{definition->ZisModuleSupportByProcessor(processorName),
                                                         definition->ZisModuleSupportSamplingRate(samplingRate)})
                            .first;
            support = found->second;
        }
        // A module without a definition fails the check and gets a line, but its moduleSupported
        // stays true as set above.
        if (definition == nullptr || !support.processor)
        {
            if (definition != nullptr)
                module->moduleSupported = false;
            message << moduleLineStart(*module, definition) << ZLiteral::ZgetLiteral(c_processorMessage) << "\n";
            allSupported = false;
            // A module that fails on the processor is not tested for the rate as well, so it gets
            // one line, not two.
            continue;
        }
        if (!checkRate || support.rate)
            continue;
        module->moduleSupported = false;
        message << moduleLineStart(*module, definition) << ZLiteral::ZgetLiteral(c_samplingRateMessage)
                << samplingRateName(samplingRate) << "\n";
        allSupported = false;
    }
    return allSupported;
}

bool ZSchematicContainer::ZvalidateDSPModules(ZBaseDevice* device, ZPhysicalDevice* physicalDevice,
                                              juce::String& message)
{
    juce::ignoreUnused(physicalDevice);
    if (device == nullptr)
    {
        // Returns before any module is looked at, so the moduleSupported marks keep their earlier
        // values.
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZvalidateDSPModules: Null device passed in. Abort!");
        message << ZLiteral::ZgetLiteral(c_internalErrorMessage) << "SCH0007\n";
        return false;
    }
    // The sampling rate counts only for DSP types 1 and 2; for other types a module is judged by
    // the processor alone.
    return zvalidateModules(device->ZgetDevicePhysicalProcessorName(), dspType == 1 || dspType == 2, message);
}

bool ZSchematicContainer::ZreValidateDSPModule(const juce::String& processorName, juce::String& message)
{
    // Here the rate is checked for all DSP types, and the processor name comes from the caller, so
    // no device is needed. A type 0 schematic can therefore pass ZvalidateDSPModules and fail
    // here.
    return zvalidateModules(processorName, true, message);
}
