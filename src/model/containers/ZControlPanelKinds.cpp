/*
 * Gives the object factory a table of six page classes, each paired with the ZcreateObjectOfClass
 * instance that makes it.
 */
#include "model/containers/ZControlPanelKinds.h"

#include "model/controls/ZControlPanelKeyComponents.h"
#include "objects/ZObjectFactory.h"

bool ZregisterPanelKinds()
{
    // Static, so the rows outlive the call; a new row needs no other change, since the count below
    // is taken from the array's size.
    static const ZObjectClassCreator classes[] = {
        {"ZWallPanelContainer", &ZcreateObjectOfClass<ZWallPanelContainer>},
        {"ZTouchLEDPanelContainer", &ZcreateObjectOfClass<ZTouchLEDPanelContainer>},
        {"ZControlPanelMiniContainer", &ZcreateObjectOfClass<ZControlPanelMiniContainer>},
        {"ZControlPanelPCContainer", &ZcreateObjectOfClass<ZControlPanelPCContainer>},
        {"ZControlPanelTouchContainer", &ZcreateObjectOfClass<ZControlPanelTouchContainer>},
        {"ZControlPanelLuaContainer", &ZcreateObjectOfClass<ZControlPanelLuaContainer>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
