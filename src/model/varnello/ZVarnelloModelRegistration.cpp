// The Varnello family's model classes in the object factory.
#include "model/ZModelRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/varnello/ZVarnelloDSPDevice.h"
#include "model/varnello/ZVarnelloMiniDevice.h"
#include "model/varnello/ZVarnelloPCDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/varnello/ZVarnelloTouchDevice.h"
#include "model/varnello/ZVarConsoleDevice.h"

// Hands the factory a table that pairs each class name with the function that creates it. The
// names are plain strings that the compiler does not check against the class beside them, so a
// rename has to touch both.
bool ZregisterVarnelloModelObjects()
{
    // Being static, the table stays valid after this function returns.
    static const ZObjectClassCreator classes[] = {
        {"ZVarnelloDSPDevice", &ZcreateDeviceOfClass<ZVarnelloDSPDevice>},
        {"ZVarnelloMiniDevice", &ZcreateDeviceOfClass<ZVarnelloMiniDevice>},
        {"ZVarnelloPCDevice", &ZcreateDeviceOfClass<ZVarnelloPCDevice>},
        {"ZVarnelloTouchDevice", &ZcreateDeviceOfClass<ZVarnelloTouchDevice>},
        {"ZVarnelloSMDevice", &ZcreateDeviceOfClass<ZVarnelloSMDevice>},
        {"ZVarConsoleDevice", &ZcreateDeviceOfClass<ZVarConsoleDevice>},
    };
    // The row count is computed from the array, so a new row needs no other change.
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
