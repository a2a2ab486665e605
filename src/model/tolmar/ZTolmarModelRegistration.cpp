// The Tolmar family's model classes in the object factory.
#include "model/ZModelRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/tolmar/ZTolmarZWPIODevice.h"

bool ZregisterTolmarModelObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZTolmarControlPanelContainer", &ZcreateObjectOfClass<ZTolmarControlPanelContainer>},
        {"ZTolmarControlDevice", &ZcreateDeviceOfClass<ZTolmarControlDevice>},
        {"ZChambroControlDevice", &ZcreateDeviceOfClass<ZChambroControlDevice>},
        {"ZTolmarDSPDevice", &ZcreateDeviceOfClass<ZTolmarDSPDevice>},
        {"ZTolmarZWPIODevice", &ZcreateDeviceOfClass<ZTolmarZWPIODevice>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
