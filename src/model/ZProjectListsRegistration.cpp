#include "model/ZProjectListsRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "model/ZRaruzoviruWebServerContainer.h"

bool ZregisterProjectListObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZProjectPresetContainer", &ZcreateObjectOfClass<ZProjectPresetContainer>},
        {"ZProjectPreset", &ZcreateObjectOfClass<ZProjectPreset>},
        {"ZProjectScheduleContainer", &ZcreateObjectOfClass<ZProjectScheduleContainer>},
        {"ZProjectScheduleComponent", &ZcreateObjectOfClass<ZProjectScheduleComponent>},
        {"ZProjectThirdPartyControlContainer", &ZcreateObjectOfClass<ZProjectThirdPartyControlContainer>},
        {"ZProjectThirdPartyControlComponent", &ZcreateObjectOfClass<ZProjectThirdPartyControlComponent>},
        {"ZProjectWebServerContainer", &ZcreateObjectOfClass<ZProjectWebServerContainer>},
        {"ZRaruzoviruWebServerContainer", &ZcreateObjectOfClass<ZRaruzoviruWebServerContainer>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
