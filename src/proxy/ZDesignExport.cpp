/*
 * Holds the one registered schematic maker and calls it for each new schematic; a later
 * registration replaces it.
 */
#include "proxy/ZDesignExport.h"

namespace
{
ZDesignExport::ZSchematicMaker c_maker;
} // namespace

namespace ZDesignExport
{
void ZsetSchematicMaker(ZSchematicMaker maker)
{
    c_maker = std::move(maker);
}

std::unique_ptr<ZDesignExportSchematic> ZcreateSchematic()
{
    return c_maker ? c_maker() : nullptr;
}
} // namespace ZDesignExport
