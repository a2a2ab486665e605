#pragma once
// The one table of the control-logic blocks: object ID, class, definition name and on-screen
// twin of each, and their registration with the object factory.
#include "objects/ZObjectFactory.h"

struct ZCTLBlockRow
{
    ZorvanObjectID objectID;
    const char* className;
    const char* definitionName; // NAME of the block's definition
    ZorvanObjectID guiObjectID;
    ZObjectClassEntry::Creator create;
};

struct ZCTLBlockTable
{
    const ZCTLBlockRow* rows;
    int count;
    const ZCTLBlockRow* begin() const { return rows; }
    const ZCTLBlockRow* end() const { return rows + count; }
};

// Every block, by ascending object ID.
ZCTLBlockTable ZCTLgetBlockTable();
// The row of an object ID, or null.
const ZCTLBlockRow* ZCTLfindBlockRow(ZorvanObjectID objectID);

// Registers every block class with the factory (the rows of the object ID table).
bool ZregisterControlLogicObjects();
