/*
 * Starts the layer by building the range index before registering classes, and stops it by
 * releasing the index.
 */
#include "objects/ZObjectsLayer.h"

#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"

#include <juce_core/juce_core.h>

namespace ZObjects
{
void Zinitialise()
{
    ZObjectFactory::ZbuildRangeIndex();
    const bool registered = ZregisterObjectsLayer();
    // A failed registration stops debug builds only.
    jassertquiet(registered);
}

void Zshutdown()
{
    ZObjectFactory::ZreleaseRangeIndex();
}
} // namespace ZObjects
