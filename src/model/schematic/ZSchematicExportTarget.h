#pragma once
// The schematic into which a physical device exports the design it runs.
#include "proxy/ZDesignExportTarget.h"

namespace ZSchematicExportTarget
{
// Registers the maker of export targets (a new empty DSP schematic each); message thread.
void Zregister();
void Zunregister();
} // namespace ZSchematicExportTarget
