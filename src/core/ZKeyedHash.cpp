/*
 * Turns a run of bytes into a 64-bit value that depends on two key words shared by the whole
 * process. ZdrawKey must run before the first Zhash whose result is kept, since a later change of
 * key would make stored hashes unfindable. Zhash mixes the key into a State, absorbs the input
 * eight bytes at a time and folds the four words into one.
 */
#include "core/ZKeyedHash.h"

#include <sys/random.h>

#include <cstring>
#include <fstream>

namespace
{
// Set once, before any table is made: a table's hashes hold only under one key.
std::uint64_t key0 = 0, key1 = 0;
bool keyDrawn = false;

// b must stay between 1 and 63: a shift by 64 is undefined.
inline std::uint64_t zrotate(std::uint64_t x, int b)
{
    return (x << b) | (x >> (64 - b));
}

struct State
{
    std::uint64_t v0, v1, v2, v3;

    void round()
    {
        v0 += v1;
        v1 = zrotate(v1, 13);
        v1 ^= v0;
        v0 = zrotate(v0, 32);
        v2 += v3;
        v3 = zrotate(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = zrotate(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = zrotate(v1, 17);
        v1 ^= v2;
        v2 = zrotate(v2, 32);
    }

    void absorb(std::uint64_t m)
    {
        v3 ^= m;
        round();
        v0 ^= m;
    }
};
} // namespace

void ZKeyedHash::ZdrawKey()
{
    if (keyDrawn)
        return;
    keyDrawn = true;
    std::uint64_t drawn[2] = {0, 0};
    auto* bytes = reinterpret_cast<unsigned char*>(drawn);
    size_t got = 0;
    // getrandom may give fewer bytes than asked, so the loop continues behind those received.
    while (got < sizeof drawn)
    {
        const ssize_t n = getrandom(bytes + got, sizeof drawn - got, 0);
        if (n <= 0)
            break;
        got += (size_t) n;
    }
    if (got < sizeof drawn)
    {
        std::ifstream device("/dev/urandom", std::ios::binary);
        device.read(reinterpret_cast<char*>(bytes), sizeof drawn);
    }
    key0 ^= drawn[0];
    key1 ^= drawn[1];
}

std::uint64_t ZKeyedHash::Zhash(const void* data, std::size_t size)
{
    const auto* in = static_cast<const unsigned char*>(data);
    State s{key0 ^ 0x736f6d6570736575ull, key1 ^ 0x646f72616e646f6dull, key0 ^ 0x6c7967656e657261ull,
            key1 ^ 0x7465646279746573ull};
    const std::size_t whole = size & ~(std::size_t) 7;
    for (std::size_t i = 0; i < whole; i += 8)
    {
        std::uint64_t m;
        std::memcpy(&m, in + i, 8);
        s.absorb(m);
    }
    // For 11 bytes, whole is 8: the last three bytes fill the low end and the length 11 the top
    // byte, so inputs differing only in trailing zeros differ here.
    std::uint64_t last = (std::uint64_t) size << 56;
    for (std::size_t i = whole; i < size; ++i)
        last |= (std::uint64_t) in[i] << (8 * (i - whole));
    s.absorb(last);
    s.v2 ^= 0xff;
    s.round();
    s.round();
    s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}
