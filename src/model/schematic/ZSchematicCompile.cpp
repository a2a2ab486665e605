// The schematic compile and the checks built on its pre-compile.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZLogger.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr int c_internalErrorMessage = 71;
} // namespace

bool ZSchematicContainer::ZcompileSchematic(ZBaseDevice* device, ZDSPZorvanNetlist* netlist, ZDSPZorvanPreset* preset,
                                            ZDSPZorvan3rdPartyControlConfig* thirdParty, ZorvanResultStatus& status,
                                            juce::String& message)
{
    juce::ignoreUnused(device, netlist, preset, thirdParty);
    // No compile yet: every compile fails.
    ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZcompileSchematic: Schematic compile not available.");
    message << ZLiteral::ZgetLiteral(c_internalErrorMessage) << "SCH0003\n";
    status = ZORVAN_RESULT_FAILED;
    return false;
}

bool ZSchematicContainer::ZvalidateSchematic(ZBaseDevice* device, ZorvanResultStatus& status, juce::String& message)
{
    // The silent pre-compile; until it exists every design passes.
    juce::ignoreUnused(device, status, message);
    return true;
}

void ZSchematicContainer::zreGenerateSchematicResource(bool recalculateModules, int audioBuffers, int logicBuffers)
{
    // The resource estimate; until it exists the stored figures stand as read.
    juce::ignoreUnused(recalculateModules, audioBuffers, logicBuffers);
}
