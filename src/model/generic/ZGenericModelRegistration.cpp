// The generic-protocol family's model classes in the object factory.
#include "model/ZModelRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/generic/ZGenericDevice.h"

bool ZregisterGenericModelObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZGenericDevice", &ZcreateDeviceOfClass<ZGenericDevice>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
