/*
 * Hands the object factory a table that pairs class names with functions creating those classes,
 * so the project's lists and their entries can be made from a name.
 */
#include "model/project/ZProjectListsRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/project/ZProjectPresetContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"

bool ZregisterProjectListObjects()
{
    // Static, so the rows stay valid after the call returns.
    static const ZObjectClassCreator classes[] = {
        {"ZProjectPresetContainer", &ZcreateObjectOfClass<ZProjectPresetContainer>},
        {"ZProjectPreset", &ZcreateObjectOfClass<ZProjectPreset>},
        {"ZProjectScheduleContainer", &ZcreateObjectOfClass<ZProjectScheduleContainer>},
        {"ZProjectScheduleComponent", &ZcreateObjectOfClass<ZProjectScheduleComponent>},
        {"ZProjectThirdPartyControlContainer", &ZcreateObjectOfClass<ZProjectThirdPartyControlContainer>},
        {"ZProjectThirdPartyControlComponent", &ZcreateObjectOfClass<ZProjectThirdPartyControlComponent>},
        {"ZProjectWebServerContainer", &ZcreateObjectOfClass<ZProjectWebServerContainer>},
    };
    // The count is worked out from the array, 7 rows here, so adding a row needs no second edit.
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
