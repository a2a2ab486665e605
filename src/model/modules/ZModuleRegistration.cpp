#include "model/modules/ZModuleRegistration.h"

#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"
#include "model/modules/ZModulePreset.h"
#include "objects/ZObjectFactory.h"

bool ZregisterModuleObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZModulePreset", &ZcreateObjectOfClass<ZModulePreset>},
        {"ZCompilableIO", &ZcreateObjectOfClass<ZCompilableIO>},
        {"ZCompilableLink", &ZcreateObjectOfClass<ZCompilableLink>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
