#include "gui/ZGuiRegistration.h"

#include "gui/canvas/ZCanvasRegistration.h"
#include "gui/controls/ZWidgetRegistration.h"
#include "objects/ZObjectFactory.h"

#include <vector>

bool ZregisterGuiObjects()
{
    // Each GUI class is built around its data model, the factory's context.
    std::vector<ZObjectClassCreator> classes;

    // Canvas blocks, pins and wires.
    ZappendCanvasClassCreators(classes);

    // Control widgets, tiles and drawing items.
    ZaddWidgetClasses(classes);

    if (classes.empty())
        return true;
    return ZObjectFactory::ZregisterTableClasses(classes.data(), (int) classes.size());
}
