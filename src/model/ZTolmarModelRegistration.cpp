// The Tolmar family's model classes in the object factory.
#include "model/ZModelRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/devices/ZTolmarControlDevice.h"
#include "model/devices/ZTolmarDSPDevice.h"
#include "model/devices/ZTolmarZWPIODevice.h"

bool ZregisterTolmarModelObjects()
{
    // Pairs a class name with the template function that creates that class. The table is static,
    // so its address stays valid after the call returns.
    static const ZObjectClassCreator classes[] = {
        {"ZTolmarControlDevice", &ZcreateDeviceOfClass<ZTolmarControlDevice>},
        {"ZChambroControlDevice", &ZcreateDeviceOfClass<ZChambroControlDevice>},
        {"ZTolmarDSPDevice", &ZcreateDeviceOfClass<ZTolmarDSPDevice>},
        {"ZTolmarZWPIODevice", &ZcreateDeviceOfClass<ZTolmarZWPIODevice>},
    };
    // The count comes from the table's own size, so a new row needs no second change here.
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
