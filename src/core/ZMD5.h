#pragma once
// The MD5 digest (RFC 1321), fed in pieces of any size: the same digest as the framework's, in
// straight-line rounds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class ZMD5
{
public:
    ZMD5();
    void Zupdate(const void* data, size_t size);
    // The digest of everything fed; feeding ends.
    std::array<std::uint8_t, 16> Zfinish();
    // The digest as 32 lower-case hexadecimal digits.
    static std::string ZhexText(const std::array<std::uint8_t, 16>& digest);

private:
    void ztransform(const std::uint8_t* block);

    std::uint32_t state[4];
    std::uint64_t total = 0;
    std::uint8_t pending[64];
    size_t pendingSize = 0;
};
