/*
 * Sets up an Audio Weaver module with its channel count and size, and finds its super-module
 * definition by type.
 */
#include "model/modules/ZAWDSPModuleComponent.h"

#include "core/ZFieldTable.h"
#include "definitions/ZAWSuperModuleDefinition.h"

namespace
{
// The fallback is 1 while a new module starts with 2 channels, so a new module's count is written.
const ZField<ZAWDSPModuleComponent> c_awFields[] = {
    Zfield<&ZAWDSPModuleComponent::numOfChannel>("NUM_CH", ZWhen::NotFallback, 1),
};
} // namespace

const ZFieldList<ZAWDSPModuleComponent> ZAWDSPModuleComponent::C_fields("ZAWDSPModuleComponent", c_awFields);

ZAWDSPModuleComponent::ZAWDSPModuleComponent() = default;

ZAWDSPModuleComponent::~ZAWDSPModuleComponent() = default;

void ZAWDSPModuleComponent::ZobjectInitialize()
{
    ZFieldLevel::ZobjectInitialize();
    // These follow the base initialisation so that its values cannot replace them.
    numOfChannel = C_newChannelCount;
    width = C_newWidth;
    height = C_newHeight;
}

ZAWSuperModuleDefinition* ZAWDSPModuleComponent::ZgetSuperModuleDefinition() const
{
    return dynamic_cast<ZAWSuperModuleDefinition*>(definition);
}
