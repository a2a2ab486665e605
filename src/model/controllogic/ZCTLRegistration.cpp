/*
 * Ties each control-logic block's object ID to its class name, definition name, on-screen twin and
 * creator function in one constant table. ZCTLgetBlockTable lends the whole table out,
 * ZCTLfindBlockRow searches it by object ID, and ZregisterControlLogicObjects passes the class
 * names and creators on to the object factory. As lookup and registration read the same rows, a
 * block added to the table is covered by both without further code here. The table is never
 * written after it is built, so these functions share no changing state and reading it needs no
 * lock.
 */
#include "model/controllogic/ZCTLRegistration.h"

#include "model/controllogic/ZCTLConversionBlocks.h"
#include "model/controllogic/ZCTLIOBlocks.h"
#include "model/controllogic/ZCTLLogicBlocks.h"
#include "model/controllogic/ZCTLNetworkBlocks.h"
#include "model/controllogic/ZCTLNumericBlocks.h"
#include "objects/ZObjectFactory.h"

#include <iterator>
#include <vector>

namespace
{
// Every block: object ID, class, definition name, on-screen twin, creator.
const ZCTLBlockRow c_blocks[] = {
    {800000, "ZCTLLogicIOModuleComponent", "LIN____C", 500005, &ZcreateObjectOfClass<ZCTLLogicIOModuleComponent>},
    {800001, "ZCTLNumericIOModuleComponent", "NIN____C", 500005, &ZcreateObjectOfClass<ZCTLNumericIOModuleComponent>},
    {800002, "ZCTLBTCPIN_CComponent", "BTCPIN_C", 500004, &ZcreateObjectOfClass<ZCTLBTCPIN_CComponent>},
    {800003, "ZCTLBUDPIN_CComponent", "BUDPIN_C", 500004, &ZcreateObjectOfClass<ZCTLBUDPIN_CComponent>},
    {800004, "ZCTLBTCPOUTCComponent", "BTCPOUTC", 500004, &ZcreateObjectOfClass<ZCTLBTCPOUTCComponent>},
    {800005, "ZCTLBUDPOUTCComponent", "BUDPOUTC", 500004, &ZcreateObjectOfClass<ZCTLBUDPOUTCComponent>},
    {800006, "ZCTLBinaryIOModuleComponent", "BIN____C", 500005, &ZcreateObjectOfClass<ZCTLBinaryIOModuleComponent>},
    {800007, "ZCTLBUDPIO_CComponent", "BUDPIO_C", 500004, &ZcreateObjectOfClass<ZCTLBUDPIO_CComponent>},
    {800100, "ZCTLAND____CComponent", "AND____C", 500004, &ZcreateObjectOfClass<ZCTLAND____CComponent>},
    {800101, "ZCTLOR_____CComponent", "OR_____C", 500004, &ZcreateObjectOfClass<ZCTLOR_____CComponent>},
    {800102, "ZCTLNOT____CComponent", "NOT____C", 500004, &ZcreateObjectOfClass<ZCTLNOT____CComponent>},
    {800103, "ZCTLXOR____CComponent", "XOR____C", 500004, &ZcreateObjectOfClass<ZCTLXOR____CComponent>},
    {800104, "ZCTLLDELAY_CComponent", "LDELAY_C", 500004, &ZcreateObjectOfClass<ZCTLLDELAY_CComponent>},
    {800105, "ZCTLLTIMER_CComponent", "LTIMER_C", 500004, &ZcreateObjectOfClass<ZCTLLTIMER_CComponent>},
    {800106, "ZCTLLTRIG__CComponent", "LTRIG__C", 500004, &ZcreateObjectOfClass<ZCTLLTRIG__CComponent>},
    {800107, "ZCTLLFLICK_CComponent", "LFLICK_C", 500004, &ZcreateObjectOfClass<ZCTLLFLICK_CComponent>},
    {800108, "ZCTLLFLIPF_CComponent", "LFLIPF_C", 500004, &ZcreateObjectOfClass<ZCTLLFLIPF_CComponent>},
    {800300, "ZCTLNCONST_CComponent", "NCONST_C", 500004, &ZcreateObjectOfClass<ZCTLNCONST_CComponent>},
    {800301, "ZCTLNRCONV_CComponent", "NRCONV_C", 500004, &ZcreateObjectOfClass<ZCTLNRCONV_CComponent>},
    {800302, "ZCTLNIF____CComponent", "NIF____C", 500004, &ZcreateObjectOfClass<ZCTLNIF____CComponent>},
    {800303, "ZCTLNDELAY_CComponent", "NDELAY_C", 500004, &ZcreateObjectOfClass<ZCTLNDELAY_CComponent>},
    {800304, "ZCTLNADD___CComponent", "NADD___C", 500004, &ZcreateObjectOfClass<ZCTLNADD___CComponent>},
    {800305, "ZCTLNSUB___CComponent", "NSUB___C", 500004, &ZcreateObjectOfClass<ZCTLNSUB___CComponent>},
    {800306, "ZCTLNMULT__CComponent", "NMULT__C", 500004, &ZcreateObjectOfClass<ZCTLNMULT__CComponent>},
    {800307, "ZCTLNDIV___CComponent", "NDIV___C", 500004, &ZcreateObjectOfClass<ZCTLNDIV___CComponent>},
    {800309, "ZCTLNINC___CComponent", "NINC___C", 500004, &ZcreateObjectOfClass<ZCTLNINC___CComponent>},
    {800311, "ZCTLNBUFFERCComponent", "NBUFFERC", 500004, &ZcreateObjectOfClass<ZCTLNBUFFERCComponent>},
    {800312, "ZCTLNINSEL_CComponent", "NINSEL_C", 500004, &ZcreateObjectOfClass<ZCTLNINSEL_CComponent>},
    {800313, "ZCTLNOUTSELCComponent", "NOUTSELC", 500004, &ZcreateObjectOfClass<ZCTLNOUTSELCComponent>},
    {800314, "ZCTLNQUEUE_CComponent", "NQUEUE_C", 500004, &ZcreateObjectOfClass<ZCTLNQUEUE_CComponent>},
    {800400, "ZCTLBCONST_CComponent", "BCONST_C", 500004, &ZcreateObjectOfClass<ZCTLBCONST_CComponent>},
    {800401, "ZCTLBEXTRA_CComponent", "BEXTRA_C", 500004, &ZcreateObjectOfClass<ZCTLBEXTRA_CComponent>},
    {800402, "ZCTLBCOMB__CComponent", "BCOMB__C", 500004, &ZcreateObjectOfClass<ZCTLBCOMB__CComponent>},
    {800403, "ZCTLBIF____CComponent", "BIF____C", 500004, &ZcreateObjectOfClass<ZCTLBIF____CComponent>},
    {800404, "ZCTLBDELAY_CComponent", "BDELAY_C", 500004, &ZcreateObjectOfClass<ZCTLBDELAY_CComponent>},
    {800405, "ZCTLBBUFFERCComponent", "BBUFFERC", 500004, &ZcreateObjectOfClass<ZCTLBBUFFERCComponent>},
    {800406, "ZCTLBINSEL_CComponent", "BINSEL_C", 500004, &ZcreateObjectOfClass<ZCTLBINSEL_CComponent>},
    {800407, "ZCTLBOUTSELCComponent", "BOUTSELC", 500004, &ZcreateObjectOfClass<ZCTLBOUTSELCComponent>},
    {800408, "ZCTLBEXVAR_CComponent", "BEXVAR_C", 500004, &ZcreateObjectOfClass<ZCTLBEXVAR_CComponent>},
    {800409, "ZCTLBQUEUE_CComponent", "BQUEUE_C", 500004, &ZcreateObjectOfClass<ZCTLBQUEUE_CComponent>},
    {800501, "ZCTLLTON___CComponent", "LTON___C", 500004, &ZcreateObjectOfClass<ZCTLLTON___CComponent>},
    {800502, "ZCTLLTOB___CComponent", "LTOB___C", 500004, &ZcreateObjectOfClass<ZCTLLTOB___CComponent>},
    {800503, "ZCTLNTOL___CComponent", "NTOL___C", 500004, &ZcreateObjectOfClass<ZCTLNTOL___CComponent>},
    {800504, "ZCTLNTOB___CComponent", "NTOB___C", 500004, &ZcreateObjectOfClass<ZCTLNTOB___CComponent>},
    {800505, "ZCTLNTOBS__CComponent", "NTOBS__C", 500004, &ZcreateObjectOfClass<ZCTLNTOBS__CComponent>},
    {800506, "ZCTLBTOL___CComponent", "BTOL___C", 500004, &ZcreateObjectOfClass<ZCTLBTOL___CComponent>},
    {800507, "ZCTLBTON___CComponent", "BTON___C", 500004, &ZcreateObjectOfClass<ZCTLBTON___CComponent>},
    {800508, "ZCTLBSTON__CComponent", "BSTON__C", 500004, &ZcreateObjectOfClass<ZCTLBSTON__CComponent>},
    {800600, "ZCTLLFB____CComponent", "LFB____C", 500006, &ZcreateObjectOfClass<ZCTLLFB____CComponent>},
    {800601, "ZCTLNFB____CComponent", "NFB____C", 500006, &ZcreateObjectOfClass<ZCTLNFB____CComponent>},
    {800602, "ZCTLBFB____CComponent", "BFB____C", 500006, &ZcreateObjectOfClass<ZCTLBFB____CComponent>},
    {800603, "ZCTLLSTORE_CComponent", "LSTORE_C", 500004, &ZcreateObjectOfClass<ZCTLLSTORE_CComponent>},
    {800604, "ZCTLNSTORE_CComponent", "NSTORE_C", 500004, &ZcreateObjectOfClass<ZCTLNSTORE_CComponent>},
    {800605, "ZCTLBSTORE_CComponent", "BSTORE_C", 500004, &ZcreateObjectOfClass<ZCTLBSTORE_CComponent>},
    {800700, "ZCTLUIBTN__CComponent", "UIBTN__C", 500004, &ZcreateObjectOfClass<ZCTLUIBTN__CComponent>},
    {800701, "ZCTLUISLID_CComponent", "UISLID_C", 500004, &ZcreateObjectOfClass<ZCTLUISLID_CComponent>},
    {800702, "ZCTLUIMBTN_CComponent", "UIMBTN_C", 500004, &ZcreateObjectOfClass<ZCTLUIMBTN_CComponent>},
    {800703, "ZCTLUIRBTN_CComponent", "UIRBTN_C", 500004, &ZcreateObjectOfClass<ZCTLUIRBTN_CComponent>},
    {800800, "ZCTLULUA___CComponent", "ULUA___C", 500004, &ZcreateObjectOfClass<ZCTLULUA___CComponent>},
};
} // namespace

// Returns a view and not a copy: a pointer to the first row and the row count. The rows have
// static storage, so the view stays usable after the call and the caller must not free it. A
// range-based for loop works on the result directly, because ZCTLBlockTable has begin and end.
ZCTLBlockTable ZCTLgetBlockTable()
{
    // The count is taken from the array itself, so it follows the table when a row is added or
    // removed and there is no number to keep in step.
    return {c_blocks, (int) std::size(c_blocks)};
}

// Compares the ID with each row in turn and returns the address of the match inside the table,
// which the caller may keep but not free. An ID that has no row gives null, so the result must be
// tested before use; 800308, for example, lies between two used IDs but has no row of its own.
const ZCTLBlockRow* ZCTLfindBlockRow(ZorvanObjectID objectID)
{
    // The IDs have gaps, so a row's place cannot be worked out from its ID: 800100 is in the ninth
    // row, straight after 800007. The search relies on the object ID being unique, as the first
    // match wins. The on-screen twin's ID could not serve as a key, since many rows share 500004.
    for (const auto& row : c_blocks)
        if (row.objectID == objectID)
            return &row;
    return nullptr;
}

// Builds a list of class name and creator pairs from the table and gives it to the factory in a
// single call. The factory's answer is returned unchanged, so a caller that needs the blocks must
// look at the result.
bool ZregisterControlLogicObjects()
{
    // The factory call takes its own entry type, which is filled here with just the name and the
    // creator; the object ID, definition name and twin are not part of what is passed. The list
    // itself ends with this function, while the names and creators come from the static table.
    std::vector<ZObjectClassCreator> classes;
    for (const auto& row : c_blocks)
        classes.push_back({row.className, row.create});
    // The pointer and the count must describe the same vector, so nothing may be added to it
    // between the two.
    return ZObjectFactory::ZregisterTableClasses(classes.data(), (int) classes.size());
}
