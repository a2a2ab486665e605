/*
 * Registers the preset and compilable I/O classes with the object factory by name, then runs the
 * other module registrations.
 */
#include "model/modules/ZModuleRegistration.h"

#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "model/modules/ZModuleIO.h"
#include "model/modules/ZModulePreset.h"
#include "objects/ZObjectFactory.h"

bool ZregisterModuleObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZModulePreset", &ZcreateObjectOfClass<ZModulePreset>},
        {"ZCompilableIO", &ZcreateObjectOfClass<ZCompilableIO>},
        {"ZCompilableLink", &ZcreateObjectOfClass<ZCompilableLink>},
    };
    // Kept in a variable so the table is registered first, whatever the others return. In the
    // chain below, a false result skips the calls after it.
    const bool registered =
        ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
    return ZregisterModuleIOObjects() && ZregisterDSPModuleObjects() && ZregisterIOModuleObjects() && registered;
}
