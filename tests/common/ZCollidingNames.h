#pragma once
// Attribute names made to share the low 16 bits of their unkeyed 32-bit FNV-1a hash, as a hostile
// file would choose them against a table indexed by that hash: every name then falls on one slot
// of a table of up to 65,536 slots. Letters only, all of one length.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ztest
{
inline std::uint32_t ZfnvLow16(const std::string& name)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h & 0xFFFF;
}

inline std::vector<std::string> ZcollidingNames(int count, std::uint32_t target = 0x1234)
{
    // The low 16 bits of the state depend only on its low 16 bits: a three-letter ending that takes
    // each state to the target is found by stepping back from the target.
    constexpr std::uint32_t prime = 16777619u;
    std::uint32_t inverse = prime; // of the prime modulo 2^16, by Newton's steps
    for (int i = 0; i < 4; ++i)
        inverse *= 2 - prime * inverse;
    const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::array<char, 3>> ending(65536, std::array<char, 3>{0, 0, 0});
    for (char x : std::string(letters))
        for (char y : std::string(letters))
            for (char z : std::string(letters))
            {
                std::uint32_t s = target & 0xFFFF;
                for (char c : {z, y, x})
                    s = (((s * inverse) & 0xFFFF) ^ (unsigned char) c) & 0xFFFF;
                ending[s] = {x, y, z};
            }
    std::vector<std::string> names;
    for (int i = 0; (int) names.size() < count; ++i)
    {
        std::string prefix = "N";
        for (int v = i, k = 0; k < 5; ++k, v /= 52)
            prefix += letters[v % 52];
        std::uint32_t h = 2166136261u;
        for (unsigned char c : prefix)
            h = (h ^ c) * 16777619u;
        const auto& tail = ending[h & 0xFFFF];
        if (tail[0] != 0)
            names.push_back(prefix + std::string(tail.data(), 3));
    }
    return names;
}

// Names of the same length and letters, at random.
inline std::vector<std::string> ZrandomNames(int count, std::uint32_t seed = 1)
{
    const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::string> names;
    std::uint64_t state = seed;
    for (int i = 0; i < count; ++i)
    {
        std::string name = "N";
        for (int k = 0; k < 8; ++k)
        {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            name += letters[(state >> 33) % 52];
        }
        names.push_back(name);
    }
    return names;
}
} // namespace ztest
