#pragma once
// Start-up and shutdown of the Lua driver layer (see texts/ZTextsLayer.h for the order).
namespace ZLua
{
// Creates the driver manager.
void Zinitialise();
// Stops every driver and deletes the manager.
void Zshutdown();
} // namespace ZLua
