/*
 * Enters the control classes into the object factory through one call: the table held here first,
 * then the groups for panel keys, presets and text boxes.
 */
#include "model/controls/ZControlRegistration.h"

#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlDialComponent.h"
#include "model/controls/ZControlGraphComponent.h"
#include "model/controls/ZControlLedComponents.h"
#include "model/controls/ZControlMeterComponent.h"
#include "model/controls/ZControlPanelKeyComponents.h"
#include "model/controls/ZControlPresetComponents.h"
#include "model/controls/ZControlTextBoxComponents.h"
#include "objects/ZObjectFactory.h"

bool ZregisterControlObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZControlDialComponent", &ZcreateObjectOfClass<ZControlDialComponent>},
        {"ZControlMeterComponent", &ZcreateObjectOfClass<ZControlMeterComponent>},
        {"ZControlGraphComponent", &ZcreateObjectOfClass<ZControlGraphComponent>},
        {"ZControlButtonComponent", &ZcreateObjectOfClass<ZControlButtonComponent>},
        {"ZControlLedComponent", &ZcreateObjectOfClass<ZControlLedComponent>},
        {"ZControlTouchPanelLEDComponent", &ZcreateObjectOfClass<ZControlTouchPanelLEDComponent>},
    };
    // The && chain stops at the first failure, so later groups stay unregistered, and the result
    // is true only if all four steps succeed. The row count comes from the array's size and
    // follows added rows.
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0]))) &&
           ZregisterPanelKeyObjects() && ZregisterPresetControlObjects() && ZregisterTextBoxObjects();
}
