#include "model/ZModelRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/drawing/ZDrawingComponent.h"
#include "model/system/ZSystemComponent.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelCANContainer.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/containers/ZExpandableControlPanelContainer.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectListsRegistration.h"
#include "model/system/ZSystemIO.h"
#include "model/devices/Z3rdPartyDevice.h"
#include "model/devices/ZZwallDevice.h"
#include "model/schematic/ZSchematicContainer.h"
#include "model/controls/ZControlRegistration.h"
#include "model/controllogic/ZCTLRegistration.h"
#include "model/modules/ZModuleRegistration.h"

bool ZregisterModelObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZProjectContainer", &ZcreateObjectOfClass<ZProjectContainer>},
        {"ZControlSchematicContainer", &ZcreateObjectOfClass<ZControlSchematicContainer>},
        {"ZCANControllerContainer", &ZcreateObjectOfClass<ZCANControllerContainer>},
        {"ZControlPanelCANContainer", &ZcreateObjectOfClass<ZControlPanelCANContainer>},
        {"ZExpandableControlPanelContainer", &ZcreateObjectOfClass<ZExpandableControlPanelContainer>},
        {"ZZwallDevice", &ZcreateDeviceOfClass<ZZwallDevice>},
        {"ZZWPVessaDevice", &ZcreateDeviceOfClass<ZZWPVessaDevice>},
        {"Z3rdPartyDevice", &ZcreateDeviceOfClass<Z3rdPartyDevice>},
        {"ZSchematicContainer", &ZcreateObjectOfClass<ZSchematicContainer>},
        {"ZControlPanelWebContainer", &ZcreateObjectOfClass<ZControlPanelWebContainer>},
        {"ZLuaDriverContainer", &ZcreateObjectOfClass<ZLuaDriverContainer>},
    };
    // The lists first: the project creates its scheduler through the factory.
    bool registered = ZregisterProjectListObjects();
    registered = ZregisterSystemIOObjects() && registered;
    registered = ZregisterModuleObjects() && registered;
    registered = ZregisterControlObjects() && registered;
    registered = ZregisterControlLogicObjects() && registered;
    registered = ZregisterSystemComponentObjects() && ZregisterDrawingObjects() && registered;
    registered = ZregisterPanelKinds() && registered;
    registered = ZregisterTolmarModelObjects() && registered;
    registered = ZregisterVarnelloModelObjects() && registered;
    registered = ZregisterRaruzoviruModelObjects() && registered;
    registered = ZregisterDanteModelObjects() && registered;
    registered = ZregisterGenericModelObjects() && registered;
    registered =
        ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0]))) && registered;
    return registered;
}
