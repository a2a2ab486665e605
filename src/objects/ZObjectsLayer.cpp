#include "objects/ZObjectsLayer.h"

#include "objects/ZObjectsRegistration.h"

#include <juce_core/juce_core.h>

namespace ZObjects
{
void Zinitialise()
{
    const bool registered = ZregisterObjectsLayer();
    jassertquiet(registered);
}

void Zshutdown() {}
} // namespace ZObjects
