#include "model/ZModelLayer.h"

#include "model/ZModelRegistration.h"
#include "model/modules/ZCompilableComponent.h"
#include "model/schematic/ZSchematicExportTarget.h"

#include <juce_core/juce_core.h>

namespace ZModel
{
void Zinitialise()
{
    const bool registered = ZregisterModelObjects();
    jassertquiet(registered);
    ZCompilableComponent::ZcreateGlobalModuleParamCopyBuffer();
    ZSchematicExportTarget::Zregister();
}

void Zshutdown()
{
    ZSchematicExportTarget::Zunregister();
    ZCompilableComponent::ZdestroyGlobalModuleParamCopyBuffer();
}
} // namespace ZModel
