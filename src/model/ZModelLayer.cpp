#include "model/ZModelLayer.h"

#include "model/ZModelRegistration.h"
#include "model/modules/ZCompilableComponent.h"
#include "model/schematic/ZSchematicDesignExport.h"

#include <juce_core/juce_core.h>

namespace ZModel
{
void Zinitialise()
{
    const bool registered = ZregisterModelObjects();
    jassertquiet(registered);
    ZCompilableComponent::ZcreateGlobalModuleParamCopyBuffer();
    ZSchematicDesignExport::ZregisterMaker();
}

void Zshutdown()
{
    ZSchematicDesignExport::ZunregisterMaker();
    ZCompilableComponent::ZdestroyGlobalModuleParamCopyBuffer();
}
} // namespace ZModel
