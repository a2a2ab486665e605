#include "objects/ZObjectsRegistration.h"

#include "objects/ZBaseContainer.h"
#include "objects/ZComponentEditingAttributes.h"
#include "objects/ZDeviceIOCard.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "objects/ZObjectFactory.h"

bool ZregisterObjectsLayer()
{
    static const ZObjectClassEntry entries[] = {
        { 80000, 80000, "ZIO", &ZcreateObjectOfClass<ZIO>, 500100, Z_REGISTERS_NONE },
        { 90000, 90000, "ZLink", &ZcreateObjectOfClass<ZLink>, 500200, Z_REGISTERS_NONE },
        { 231000, 231000, "ZComponentEditingAttributes", &ZcreateObjectOfClass<ZComponentEditingAttributes>,
          Z_OBJECT_ID_NONE, Z_REGISTERS_NONE },
        { 231001, 231001, "ZContainerEditingAttributes", &ZcreateObjectOfClass<ZContainerEditingAttributes>,
          Z_OBJECT_ID_NONE, Z_REGISTERS_NONE },
    };

    ZObjectFactory::ZsetRegisterInstaller (&ZBaseContainer::ZinstallRegisters);
    bool registered = ZObjectFactory::ZregisterClasses (entries, (int) (sizeof (entries) / sizeof (entries[0])));
    // The I/O card ranges (600000-600042, 600100-600143, 601000-601103).
    registered = ZDeviceIOCard::ZregisterObjectClasses() && registered;
    return registered;
}
