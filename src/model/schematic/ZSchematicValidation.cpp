// Checks of a schematic before a compile: every DSP module supported by the device.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZLogger.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr int c_internalErrorMessage = 71;
} // namespace

bool ZSchematicContainer::ZvalidateDSPModules(ZBaseDevice* device, ZPhysicalDevice* physicalDevice,
                                              juce::String& message)
{
    juce::ignoreUnused(physicalDevice);
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZvalidateDSPModules: Null device passed in. Abort!");
        message << ZLiteral::ZgetLiteral(c_internalErrorMessage) << "SCH0007\n";
        return false;
    }
    // Every module is accepted until modules know the processors and rates they support.
    return true;
}

bool ZSchematicContainer::ZreValidateDSPModule(const juce::String& processorName, juce::String& message)
{
    juce::ignoreUnused(processorName, message);
    return true;
}
