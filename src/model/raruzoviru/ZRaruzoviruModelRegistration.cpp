// The Raruzoviru family's model classes in the object factory.
#include "model/ZModelRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"
#include "model/raruzoviru/ZRaruzoviruWebServerContainer.h"
#include "model/raruzoviru/ZRaruzoviruSchematicContainer.h"

bool ZregisterRaruzoviruModelObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZRaruzoviruDSPDevice", &ZcreateDeviceOfClass<ZRaruzoviruDSPDevice>},
        {"ZRaruzoviruSchematicContainer", &ZcreateObjectOfClass<ZRaruzoviruSchematicContainer>},
        {"ZRaruzoviruWebServerContainer", &ZcreateObjectOfClass<ZRaruzoviruWebServerContainer>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
