#pragma once
// Start-up and shutdown of the core layer (see texts/ZTextsLayer.h for the order).
namespace ZCore
{
// The C library's heap arenas the process may have at most (see Zinitialise).
constexpr int C_heapArenas = 4;
// The heap arenas bounded to C_heapArenas; the keyed hash's process key drawn; the settings store's defaults; the logger starts with logging to file off; the soft open-file
// limit raised to the hard one.
void Zinitialise();
// Stops the network capture and heartbeat monitor, empties the downloaded lists and
// deletes the system device.
void Zshutdown();
} // namespace ZCore
