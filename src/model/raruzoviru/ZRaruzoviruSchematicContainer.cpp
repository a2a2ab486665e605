#include "model/raruzoviru/ZRaruzoviruSchematicContainer.h"

#include "core/ZFieldTable.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZAWSuperModuleDefinition.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicResource.h"

const juce::String ZRaruzoviruSchematicContainer::C_raruzoviruElementTag = "RARUZOVIRU_SCHEMATIC";

namespace
{
const ZField<ZRaruzoviruSchematicContainer> c_fields[] = {
    Zfield<&ZRaruzoviruSchematicContainer::pureAW>("PURE_AW", ZWhen::Set),
};
} // namespace

const ZFieldList<ZRaruzoviruSchematicContainer> ZRaruzoviruSchematicContainer::C_fields("ZRaruzoviruSchematicContainer",
                                                                                        c_fields, ZCopy::No);

ZRaruzoviruSchematicContainer::ZRaruzoviruSchematicContainer()
{
    schematicTag = C_raruzoviruElementTag;
}

ZRaruzoviruSchematicContainer::~ZRaruzoviruSchematicContainer() = default;

bool ZRaruzoviruSchematicContainer::zgenerateSchematicNetlist(
    ZBaseDevice* device, const juce::Array<ZDSPCompilableComponent*>& sequence,
    const juce::Array<ZDSPCompilableComponent*>& sorted, ZDSPZorvanNetlist* netlist, juce::uint32 numOfCores,
    juce::uint16 audioNext, juce::uint16 logicNext, juce::uint16& audioLast, juce::uint16& logicLast, bool interCore,
    ZIOBufferMap& audioRemap, ZIOBufferMap& logicRemap, ZorvanResultStatus& status, juce::String& message)
{
    auto* raruzoviru = dynamic_cast<ZDSPRaruzoviruNetlist*>(netlist);
    if (raruzoviru == nullptr)
        return false;
    if (!ZSchematicContainer::zgenerateSchematicNetlist(device, sequence, sorted, netlist, numOfCores, audioNext,
                                                        logicNext, audioLast, logicLast, interCore, audioRemap,
                                                        logicRemap, status, message))
        return false;
    juce::String path;
    for (auto* module : sequence)
        if (ZSchematicResource::ZisAudioWeaverModule(module))
        {
            path = ZSystemSetting::C_Singleton.dataFolder + "/" + ZAWSuperModuleDefinition::C_schematicBinaryDirectory +
                   "/" + module->ZgetModuleDefinitionName() + ".awb";
            break;
        }
    raruzoviru->ZsetAWBinaryPath(path);
    return true;
}

bool ZRaruzoviruSchematicContainer::zcheckOverObjectPerCoreLimit(ZDSPCompilableComponent* module,
                                                                 const ZSchematicResource::ZModuleResourceRule& rule,
                                                                 const ZSchematicResource::ZCoreLoad& load)
{
    if (!pureAW)
    {
        if (awCoreLimit)
        {
            awCoreLimit = false;
            return true;
        }
        if (ZSchematicResource::ZisAudioWeaverModule(module))
        {
            awCoreLimit = true;
            return true;
        }
    }
    return ZSchematicContainer::zcheckOverObjectPerCoreLimit(module, rule, load);
}

void ZRaruzoviruSchematicContainer::zinitialObjectPerCoreLimit()
{
    awCoreLimit = false;
}
