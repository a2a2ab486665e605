#include "model/ZModelLayer.h"

#include "model/ZModelRegistration.h"

#include <juce_core/juce_core.h>

namespace ZModel
{
void Zinitialise()
{
    const bool registered = ZregisterModelObjects();
    jassertquiet(registered);
}

void Zshutdown() {}
} // namespace ZModel
