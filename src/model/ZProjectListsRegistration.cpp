#include "model/ZProjectListsRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "model/ZRaruzoviruWebServerContainer.h"

bool ZregisterProjectListObjects()
{
    static const ZObjectClassEntry entries[] = {
        { 78100, 78100, "ZProjectPresetContainer", &ZcreateObjectOfClass<ZProjectPresetContainer>, Z_OBJECT_ID_NONE,
          Z_REGISTERS_NONE },
        { 78101, 78101, "ZProjectPreset", &ZcreateObjectOfClass<ZProjectPreset>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE },
        { 78102, 78102, "ZProjectScheduleContainer", &ZcreateObjectOfClass<ZProjectScheduleContainer>,
          Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES },
        { 78103, 78103, "ZProjectScheduleComponent", &ZcreateObjectOfClass<ZProjectScheduleComponent>,
          Z_OBJECT_ID_NONE, Z_REGISTERS_NONE },
        { 78104, 78104, "ZProjectThirdPartyControlContainer", &ZcreateObjectOfClass<ZProjectThirdPartyControlContainer>,
          Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES },
        { 78105, 78105, "ZProjectThirdPartyControlComponent", &ZcreateObjectOfClass<ZProjectThirdPartyControlComponent>,
          Z_OBJECT_ID_NONE, Z_REGISTERS_NONE },
        { 114000, 114000, "ZProjectThirdPartyControlComponent",
          &ZcreateObjectOfClass<ZProjectThirdPartyControlComponent>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE },
        { 114001, 114001, "ZProjectScheduleComponent", &ZcreateObjectOfClass<ZProjectScheduleComponent>,
          Z_OBJECT_ID_NONE, Z_REGISTERS_NONE },
        { 130014, 130014, "ZProjectWebServerContainer", &ZcreateObjectOfClass<ZProjectWebServerContainer>,
          Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES },
        { 130016, 130016, "ZProjectThirdPartyControlContainer",
          &ZcreateObjectOfClass<ZProjectThirdPartyControlContainer>, Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES },
        { 130017, 130017, "ZProjectScheduleContainer", &ZcreateObjectOfClass<ZProjectScheduleContainer>,
          Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES },
        { 130029, 130029, "ZRaruzoviruWebServerContainer", &ZcreateObjectOfClass<ZRaruzoviruWebServerContainer>,
          Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES },
    };
    return ZObjectFactory::ZregisterClasses(entries, (int) (sizeof(entries) / sizeof(entries[0])));
}
