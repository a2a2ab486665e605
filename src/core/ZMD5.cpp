#include "core/ZMD5.h"

#include <algorithm>
#include <cstring>

namespace
{
inline std::uint32_t zrotate(std::uint32_t x, int s)
{
    return (x << s) | (x >> (32 - s));
}

inline std::uint32_t zload(const std::uint8_t* p)
{
    return (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16) |
           ((std::uint32_t) p[3] << 24);
}
} // namespace

ZMD5::ZMD5() : state{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u}, pending{} {}

#define ZMD5_STEP(f, a, b, c, d, x, t, s)                                                                         \
    a += f(b, c, d) + (x) + (t);                                                                                  \
    a = zrotate(a, s) + b;
#define ZMD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define ZMD5_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define ZMD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define ZMD5_I(x, y, z) ((y) ^ ((x) | ~(z)))

void ZMD5::ztransform(const std::uint8_t* block)
{
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = zload(block + 4 * i);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    ZMD5_STEP(ZMD5_F, a, b, c, d, x[0], 0xd76aa478u, 7)
    ZMD5_STEP(ZMD5_F, d, a, b, c, x[1], 0xe8c7b756u, 12)
    ZMD5_STEP(ZMD5_F, c, d, a, b, x[2], 0x242070dbu, 17)
    ZMD5_STEP(ZMD5_F, b, c, d, a, x[3], 0xc1bdceeeu, 22)
    ZMD5_STEP(ZMD5_F, a, b, c, d, x[4], 0xf57c0fafu, 7)
    ZMD5_STEP(ZMD5_F, d, a, b, c, x[5], 0x4787c62au, 12)
    ZMD5_STEP(ZMD5_F, c, d, a, b, x[6], 0xa8304613u, 17)
    ZMD5_STEP(ZMD5_F, b, c, d, a, x[7], 0xfd469501u, 22)
    ZMD5_STEP(ZMD5_F, a, b, c, d, x[8], 0x698098d8u, 7)
    ZMD5_STEP(ZMD5_F, d, a, b, c, x[9], 0x8b44f7afu, 12)
    ZMD5_STEP(ZMD5_F, c, d, a, b, x[10], 0xffff5bb1u, 17)
    ZMD5_STEP(ZMD5_F, b, c, d, a, x[11], 0x895cd7beu, 22)
    ZMD5_STEP(ZMD5_F, a, b, c, d, x[12], 0x6b901122u, 7)
    ZMD5_STEP(ZMD5_F, d, a, b, c, x[13], 0xfd987193u, 12)
    ZMD5_STEP(ZMD5_F, c, d, a, b, x[14], 0xa679438eu, 17)
    ZMD5_STEP(ZMD5_F, b, c, d, a, x[15], 0x49b40821u, 22)

    ZMD5_STEP(ZMD5_G, a, b, c, d, x[1], 0xf61e2562u, 5)
    ZMD5_STEP(ZMD5_G, d, a, b, c, x[6], 0xc040b340u, 9)
    ZMD5_STEP(ZMD5_G, c, d, a, b, x[11], 0x265e5a51u, 14)
    ZMD5_STEP(ZMD5_G, b, c, d, a, x[0], 0xe9b6c7aau, 20)
    ZMD5_STEP(ZMD5_G, a, b, c, d, x[5], 0xd62f105du, 5)
    ZMD5_STEP(ZMD5_G, d, a, b, c, x[10], 0x02441453u, 9)
    ZMD5_STEP(ZMD5_G, c, d, a, b, x[15], 0xd8a1e681u, 14)
    ZMD5_STEP(ZMD5_G, b, c, d, a, x[4], 0xe7d3fbc8u, 20)
    ZMD5_STEP(ZMD5_G, a, b, c, d, x[9], 0x21e1cde6u, 5)
    ZMD5_STEP(ZMD5_G, d, a, b, c, x[14], 0xc33707d6u, 9)
    ZMD5_STEP(ZMD5_G, c, d, a, b, x[3], 0xf4d50d87u, 14)
    ZMD5_STEP(ZMD5_G, b, c, d, a, x[8], 0x455a14edu, 20)
    ZMD5_STEP(ZMD5_G, a, b, c, d, x[13], 0xa9e3e905u, 5)
    ZMD5_STEP(ZMD5_G, d, a, b, c, x[2], 0xfcefa3f8u, 9)
    ZMD5_STEP(ZMD5_G, c, d, a, b, x[7], 0x676f02d9u, 14)
    ZMD5_STEP(ZMD5_G, b, c, d, a, x[12], 0x8d2a4c8au, 20)

    ZMD5_STEP(ZMD5_H, a, b, c, d, x[5], 0xfffa3942u, 4)
    ZMD5_STEP(ZMD5_H, d, a, b, c, x[8], 0x8771f681u, 11)
    ZMD5_STEP(ZMD5_H, c, d, a, b, x[11], 0x6d9d6122u, 16)
    ZMD5_STEP(ZMD5_H, b, c, d, a, x[14], 0xfde5380cu, 23)
    ZMD5_STEP(ZMD5_H, a, b, c, d, x[1], 0xa4beea44u, 4)
    ZMD5_STEP(ZMD5_H, d, a, b, c, x[4], 0x4bdecfa9u, 11)
    ZMD5_STEP(ZMD5_H, c, d, a, b, x[7], 0xf6bb4b60u, 16)
    ZMD5_STEP(ZMD5_H, b, c, d, a, x[10], 0xbebfbc70u, 23)
    ZMD5_STEP(ZMD5_H, a, b, c, d, x[13], 0x289b7ec6u, 4)
    ZMD5_STEP(ZMD5_H, d, a, b, c, x[0], 0xeaa127fau, 11)
    ZMD5_STEP(ZMD5_H, c, d, a, b, x[3], 0xd4ef3085u, 16)
    ZMD5_STEP(ZMD5_H, b, c, d, a, x[6], 0x04881d05u, 23)
    ZMD5_STEP(ZMD5_H, a, b, c, d, x[9], 0xd9d4d039u, 4)
    ZMD5_STEP(ZMD5_H, d, a, b, c, x[12], 0xe6db99e5u, 11)
    ZMD5_STEP(ZMD5_H, c, d, a, b, x[15], 0x1fa27cf8u, 16)
    ZMD5_STEP(ZMD5_H, b, c, d, a, x[2], 0xc4ac5665u, 23)

    ZMD5_STEP(ZMD5_I, a, b, c, d, x[0], 0xf4292244u, 6)
    ZMD5_STEP(ZMD5_I, d, a, b, c, x[7], 0x432aff97u, 10)
    ZMD5_STEP(ZMD5_I, c, d, a, b, x[14], 0xab9423a7u, 15)
    ZMD5_STEP(ZMD5_I, b, c, d, a, x[5], 0xfc93a039u, 21)
    ZMD5_STEP(ZMD5_I, a, b, c, d, x[12], 0x655b59c3u, 6)
    ZMD5_STEP(ZMD5_I, d, a, b, c, x[3], 0x8f0ccc92u, 10)
    ZMD5_STEP(ZMD5_I, c, d, a, b, x[10], 0xffeff47du, 15)
    ZMD5_STEP(ZMD5_I, b, c, d, a, x[1], 0x85845dd1u, 21)
    ZMD5_STEP(ZMD5_I, a, b, c, d, x[8], 0x6fa87e4fu, 6)
    ZMD5_STEP(ZMD5_I, d, a, b, c, x[15], 0xfe2ce6e0u, 10)
    ZMD5_STEP(ZMD5_I, c, d, a, b, x[6], 0xa3014314u, 15)
    ZMD5_STEP(ZMD5_I, b, c, d, a, x[13], 0x4e0811a1u, 21)
    ZMD5_STEP(ZMD5_I, a, b, c, d, x[4], 0xf7537e82u, 6)
    ZMD5_STEP(ZMD5_I, d, a, b, c, x[11], 0xbd3af235u, 10)
    ZMD5_STEP(ZMD5_I, c, d, a, b, x[2], 0x2ad7d2bbu, 15)
    ZMD5_STEP(ZMD5_I, b, c, d, a, x[9], 0xeb86d391u, 21)

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

#undef ZMD5_STEP
#undef ZMD5_F
#undef ZMD5_G
#undef ZMD5_H
#undef ZMD5_I

void ZMD5::Zupdate(const void* data, size_t size)
{
    if (size == 0)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    total += size;
    if (pendingSize > 0)
    {
        const size_t take = std::min(size, 64 - pendingSize);
        std::memcpy(pending + pendingSize, bytes, take);
        pendingSize += take;
        bytes += take;
        size -= take;
        if (pendingSize < 64)
            return;
        ztransform(pending);
        pendingSize = 0;
    }
    for (; size >= 64; bytes += 64, size -= 64)
        ztransform(bytes);
    std::memcpy(pending, bytes, size);
    pendingSize = size;
}

std::array<std::uint8_t, 16> ZMD5::Zfinish()
{
    const std::uint64_t bits = total * 8;
    std::uint8_t tail[128] = {0x80};
    const size_t padding = (pendingSize < 56 ? 56 : 120) - pendingSize;
    for (int i = 0; i < 8; ++i)
        tail[padding + (size_t) i] = (std::uint8_t) (bits >> (8 * i));
    const std::uint64_t kept = total;
    Zupdate(tail, padding + 8);
    total = kept;
    std::array<std::uint8_t, 16> digest{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[(size_t) (4 * i + j)] = (std::uint8_t) (state[i] >> (8 * j));
    return digest;
}

std::string ZMD5::ZhexText(const std::array<std::uint8_t, 16>& digest)
{
    static const char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (size_t i = 0; i < 16; ++i)
    {
        text[2 * i] = digits[digest[i] >> 4];
        text[2 * i + 1] = digits[digest[i] & 15];
    }
    return text;
}
