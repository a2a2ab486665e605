#include "model/ZModelRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/drawing/ZDrawingComponent.h"
#include "model/system/ZSystemComponent.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZControlPanelContainer.h"
#include "model/ZControlPanelWebContainer.h"
#include "model/ZControlSchematicContainer.h"
#include "model/ZExpandableControlPanelContainer.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectListsRegistration.h"
#include "model/ZSystemIO.h"
#include "model/ZTolmarControlDevice.h"
#include "model/ZTolmarDSPDevice.h"
#include "model/ZTolmarZWPIODevice.h"
#include "model/controls/ZControlRegistration.h"
#include "model/modules/ZModuleRegistration.h"
#include "model/schematic/ZRaruzoviruSchematicContainer.h"

bool ZregisterModelObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZProjectContainer", &ZcreateObjectOfClass<ZProjectContainer>},
        {"ZControlSchematicContainer", &ZcreateObjectOfClass<ZControlSchematicContainer>},
        {"ZTolmarControlPanelContainer", &ZcreateObjectOfClass<ZTolmarControlPanelContainer>},
        {"ZCANControllerContainer", &ZcreateObjectOfClass<ZCANControllerContainer>},
        {"ZExpandableControlPanelContainer", &ZcreateObjectOfClass<ZExpandableControlPanelContainer>},
        {"ZTolmarControlDevice", &ZcreateDeviceOfClass<ZTolmarControlDevice>},
        {"ZTolmarDSPDevice", &ZcreateDeviceOfClass<ZTolmarDSPDevice>},
        {"ZTolmarZWPIODevice", &ZcreateDeviceOfClass<ZTolmarZWPIODevice>},
        {"ZSchematicContainer", &ZcreateObjectOfClass<ZSchematicContainer>},
        {"ZRaruzoviruSchematicContainer", &ZcreateObjectOfClass<ZRaruzoviruSchematicContainer>},
        {"ZControlPanelWebContainer", &ZcreateObjectOfClass<ZControlPanelWebContainer>},
    };
    // The lists first: the project creates its scheduler through the factory.
    bool registered = ZregisterProjectListObjects();
    registered = ZregisterSystemIOObjects() && registered;
    registered = ZregisterModuleObjects() && registered;
    registered = ZregisterControlObjects() && registered;
    registered = ZregisterSystemComponentObjects() && ZregisterDrawingObjects() && registered;
    registered =
        ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0]))) && registered;
    return registered;
}
