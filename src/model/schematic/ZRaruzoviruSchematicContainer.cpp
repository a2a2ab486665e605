#include "model/schematic/ZRaruzoviruSchematicContainer.h"

#include "core/ZFieldTable.h"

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
