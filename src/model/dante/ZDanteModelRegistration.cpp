// The Dante family's model classes in the object factory.
#include "model/ZModelRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "model/dante/ZDanteLuaDevice.h"
#include "model/dante/ZSystemDanteConnectionDetail.h"

bool ZregisterDanteModelObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZDanteLuaDevice", &ZcreateDeviceOfClass<ZDanteLuaDevice>},
        {"ZDanteConnectionDetailDevice", &ZcreateDeviceOfClass<ZDanteConnectionDetailDevice>},
        {"ZSystemDanteConnectionDetailIO", &ZcreateObjectOfClass<ZSystemDanteConnectionDetailIO>},
        {"ZSystemDanteConnectionDetailLink", &ZcreateObjectOfClass<ZSystemDanteConnectionDetailLink>},
    };
    const bool registered = ZDanteDevice::ZregisterClasses();
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0]))) && registered;
}
