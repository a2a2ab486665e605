#pragma once
// A keyed hash of bytes (SipHash-1-3) for tables indexed by names from outside: with the key
// secret and drawn afresh in each process, no chosen set of names can be made to collide.
#include <cstddef>
#include <cstdint>

namespace ZKeyedHash
{
// Draws the process's key from the system's random source; called once by the core layer's start-up.
void ZdrawKey();
// The hash of the bytes under the process's key.
std::uint64_t Zhash(const void* data, std::size_t size);
} // namespace ZKeyedHash
