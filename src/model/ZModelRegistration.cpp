#include "model/ZModelRegistration.h"

#include "objects/ZObjectFactory.h"
#include "model/ZControlSchematicContainer.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectListsRegistration.h"

bool ZregisterModelObjects()
{
    static const ZObjectClassEntry entries[] = {
        { ZProjectContainer::C_objectID, ZProjectContainer::C_objectID, "ZProjectContainer",
          &ZcreateObjectOfClass<ZProjectContainer>, Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES | Z_REGISTERS_IDS },
        { ZProjectContainer::C_controlSchematicObjectID, ZProjectContainer::C_controlSchematicObjectID,
          "ZControlSchematicContainer", &ZcreateObjectOfClass<ZControlSchematicContainer>, Z_OBJECT_ID_NONE,
          Z_REGISTERS_NONE },
    };
    // The lists first: the project creates its scheduler through the factory.
    bool registered = ZregisterProjectListObjects();
    registered = ZObjectFactory::ZregisterClasses(entries, (int) (sizeof(entries) / sizeof(entries[0]))) && registered;
    return registered;
}
