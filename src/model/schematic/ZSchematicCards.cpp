// The device's physical inputs and outputs in the schematic. Until the I/O modules and cards
// exist, the counts are stored and the card operations find no cards.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZLogger.h"

void ZSchematicContainer::zupdateCardSystemModules() {}

void ZSchematicContainer::zupdatePhysicalIOCardIOBufferPosition() {}

void ZSchematicContainer::ZsetAvailablePhysicalIO(ZorvanIOType type, int inputs, int outputs)
{
    if (type < 0 || type >= C_numIOTypes)
        return;
    availablePhysicalInput[(size_t) type] = inputs;
    availablePhysicalOutput[(size_t) type] = outputs;
}

void ZSchematicContainer::ZsetIOModulePointLabel(ZorvanIOType, ZorvanIOBehavior, int, const juce::String&) {}

void ZSchematicContainer::ZsetPhysicalIOCardModulePointLabel(ZorvanIOType, ZorvanIOBehavior, int, const juce::String&)
{
}

bool ZSchematicContainer::zclearCardModuleFromSchematic(juce::uint32)
{
    return false;
}

void ZSchematicContainer::zreOrderCardModulesInSchematic() {}

void ZSchematicContainer::ZreplaceCardModuleToSchematic(ZorvanObjectID, juce::uint32, juce::uint32) {}

void ZSchematicContainer::ZreplaceNetworkCardModuleToSchematic(ZorvanObjectID, juce::uint32, juce::uint32) {}

bool ZSchematicContainer::ZclearAllCardModuleFromSchematic()
{
    return false;
}
