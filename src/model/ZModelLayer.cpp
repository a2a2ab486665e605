#include "model/ZModelLayer.h"

#include "model/ZModelRegistration.h"
#include "model/modules/ZCompilableComponent.h"

#include <juce_core/juce_core.h>

namespace ZModel
{
void Zinitialise()
{
    const bool registered = ZregisterModelObjects();
    jassertquiet(registered);
    ZCompilableComponent::ZcreateGlobalModuleParamCopyBuffer();
}

void Zshutdown()
{
    ZCompilableComponent::ZdestroyGlobalModuleParamCopyBuffer();
}
} // namespace ZModel
