#pragma once
// The model's side of device design exports: empty DSP schematics (object 130005) handed to the
// physical devices through the proxies' export interface.
namespace ZSchematicDesignExport
{
// Registers the schematic maker (model start-up); ZunregisterMaker clears it (shutdown).
void ZregisterMaker();
void ZunregisterMaker();
} // namespace ZSchematicDesignExport
