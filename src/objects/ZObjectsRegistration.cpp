/*
 * Pairs class names with creator functions for this layer. The ID ranges, GUI twins and registers
 * come from the table rows bearing the same names, so a name here must match its row exactly.
 */
#include "objects/ZObjectsRegistration.h"

#include "objects/ZBaseContainer.h"
#include "objects/ZComponentEditingAttributes.h"
#include "objects/ZDeviceIOCard.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZObjectFactory.h"

bool ZregisterObjectsLayer()
{
    static const ZObjectClassCreator classes[] = {
        {"ZIO", &ZcreateObjectOfClass<ZIO>},
        {"ZLink", &ZcreateObjectOfClass<ZLink>},
        {"ZComponentEditingAttributes", &ZcreateObjectOfClass<ZComponentEditingAttributes>},
        {"ZContainerEditingAttributes", &ZcreateObjectOfClass<ZContainerEditingAttributes>},
        {ZDeviceIOCard::C_className, &ZDeviceIOCard::ZcreateCard},
    };

    // A repeated call sets the same installer and offers identical rows, which the factory
    // accepts.
    ZObjectFactory::ZsetRegisterInstaller(&ZBaseContainer::ZinstallRegisters);
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
