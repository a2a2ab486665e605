/*
 * Builds message bodies as plain byte vectors. Each builder starts from the four bytes of head()
 * and writes its fields at fixed offsets through the put helpers, which grow the vector as needed,
 * so bytes that are skipped read as zero. Lists follow the fixed fields at a constant stride, with
 * their count stored ahead of them. Nothing is shared between calls, and no value is checked for
 * plausibility, so a test can state odd ones.
 */
#pragma once
// Monitoring bodies for the Dante stand-in: each builder gives the bytes of one status or
// change message as our Dante layer lays them out (big-endian after type and version).
#include <cstdint>
#include <string>
#include <vector>

namespace ztest::conmon
{
inline void put16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    // Growth only: a write inside the present size leaves the length alone, so fields may be
    // written in any order.
    if (b.size() < at + 2)
        b.resize(at + 2);
    // High byte first: 0x1234 at 4 gives b[4] = 0x12 and b[5] = 0x34.
    b[at] = (uint8_t) (v >> 8);
    b[at + 1] = (uint8_t) v;
}

inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    put16(b, at, (uint16_t) (v >> 16));
    put16(b, at + 2, (uint16_t) v);
}

// The source must not lie inside b, since the resize may move its storage.
inline void putBytes(std::vector<uint8_t>& b, size_t at, const uint8_t* bytes, size_t n)
{
    if (b.size() < at + n)
        b.resize(at + n);
    for (size_t i = 0; i < n; ++i)
        b[at + i] = bytes[i];
}

inline void putText(std::vector<uint8_t>& b, size_t at, const std::string& text)
{
    putBytes(b, at, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // Pads short text with zeros to a 32-byte field. Longer text is not cut, and text of 32 bytes
    // or more gets no closing zero.
    if (b.size() < at + 32)
        b.resize(at + 32);
}

inline std::vector<uint8_t> head(uint16_t type)
{
    std::vector<uint8_t> b;
    put16(b, 0, type);
    put16(b, 2, 1);
    return b;
}

struct Interface
{
    uint16_t flags = 1;
    std::vector<uint8_t> mac{0, 0, 0, 0, 0, 0}; // all zero: no address
    uint8_t ip[4] = {0, 0, 0, 0};                // as carried, first octet first
    uint8_t mask[4] = {0, 0, 0, 0};
    uint8_t dns[4] = {0, 0, 0, 0};
    uint8_t gateway[4] = {0, 0, 0, 0};
    uint32_t speed = 1000;
};

// The stated count may differ from the entries given.
inline std::vector<uint8_t> interfaceStatus(const std::vector<Interface>& interfaces, int statedCount = -1)
{
    auto b = head(0x11);
    // Any negative count means the real one; 0 is stated as 0 even when entries follow.
    put16(b, 4, (uint16_t) (statedCount >= 0 ? statedCount : (int) interfaces.size()));
    for (size_t i = 0; i < interfaces.size(); ++i)
    {
        const auto& e = interfaces[i];
        // An entry takes 28 bytes (2 + 6 + 4 * 4 + 4), so the second starts at 34.
        const size_t at = 6 + i * 28;
        put16(b, at, e.flags);
        // Six bytes are read whatever the vector's size, so mac must hold at least six.
        putBytes(b, at + 2, e.mac.data(), 6);
        putBytes(b, at + 8, e.ip, 4);
        putBytes(b, at + 12, e.mask, 4);
        putBytes(b, at + 16, e.dns, 4);
        putBytes(b, at + 20, e.gateway, 4);
        put32(b, at + 24, e.speed);
    }
    return b;
}

inline std::vector<uint8_t> clockingStatus(uint16_t servo, bool preferred, int32_t drift, int32_t maxDrift,
                                           uint16_t capabilities, const std::vector<uint16_t>& portStates)
{
    auto b = head(0x20);
    put16(b, 4, (uint16_t) portStates.size());
    put16(b, 6, servo);
    put16(b, 8, capabilities);
    // The body is 10 bytes long here; indexing b[10] directly needs it grown first. Byte 11 stays
    // zero.
    b.resize(12);
    b[10] = preferred ? 1 : 0;
    // The cast keeps the two's complement bits: a drift of -1 goes out as FF FF FF FF.
    put32(b, 12, (uint32_t) drift);
    put32(b, 16, (uint32_t) maxDrift);
    for (size_t p = 0; p < portStates.size(); ++p)
        put16(b, 20 + p * 2, portStates[p]);
    return b;
}

struct Ifstats
{
    uint32_t txUtil = 0, rxUtil = 0, txErrors = 0, rxErrors = 0;
    uint16_t flags = 0;
};

inline std::vector<uint8_t> ifstatsStatus(const std::vector<Ifstats>& interfaces)
{
    auto b = head(0x40);
    put16(b, 4, (uint16_t) interfaces.size());
    for (size_t i = 0; i < interfaces.size(); ++i)
    {
        // Four 32-bit counters and 16-bit flags make 18 bytes; the third entry starts at 42.
        const size_t at = 6 + i * 18;
        put32(b, at, interfaces[i].txUtil);
        put32(b, at + 4, interfaces[i].rxUtil);
        put32(b, at + 8, interfaces[i].txErrors);
        put32(b, at + 12, interfaces[i].rxErrors);
        put16(b, at + 16, interfaces[i].flags);
    }
    return b;
}

inline std::vector<uint8_t> versionsStatus(const uint8_t software[4], uint32_t softwareBuild, const uint8_t firmware[4],
                                           uint32_t firmwareBuild, uint32_t capabilities, const std::string& model)
{
    auto b = head(0x60);
    // Makes room for the whole fixed part, as the single-byte writes below do not grow the vector.
    b.resize(24);
    b[4] = software[0];
    b[5] = software[1];
    // The last two parts share one 16-bit field: {1, 2, 3, 4} ends up as bytes 01 02 03 04.
    put16(b, 6, (uint16_t) ((software[2] << 8) | software[3]));
    put32(b, 8, softwareBuild);
    b[12] = firmware[0];
    b[13] = firmware[1];
    put16(b, 14, (uint16_t) ((firmware[2] << 8) | firmware[3]));
    put32(b, 16, firmwareBuild);
    put32(b, 20, capabilities);
    putText(b, 24, model);
    return b;
}

inline std::vector<uint8_t> srateStatus(uint32_t current, const std::vector<uint32_t>& rates)
{
    auto b = head(0x80);
    put32(b, 4, current);
    // The current rate need not be in the list; two rates give a body of 18 bytes.
    put16(b, 8, (uint16_t) rates.size());
    for (size_t i = 0; i < rates.size(); ++i)
        put32(b, 10 + i * 4, rates[i]);
    return b;
}

inline std::vector<uint8_t> encStatus(uint16_t current, const std::vector<uint16_t>& encodings)
{
    auto b = head(0x82);
    put16(b, 4, current);
    put16(b, 6, (uint16_t) encodings.size());
    for (size_t i = 0; i < encodings.size(); ++i)
        put16(b, 8 + i * 2, encodings[i]);
    return b;
}

inline std::vector<uint8_t> manfVersionsStatus(const std::string& manufacturer, const std::string& model,
                                               uint32_t modelVersion, uint64_t manufacturerID, uint64_t modelID)
{
    auto b = head(0xC0);
    put32(b, 4, modelVersion);
    // 64-bit IDs go out as two 32-bit halves, the high one first.
    put32(b, 8, (uint32_t) (manufacturerID >> 32));
    put32(b, 12, (uint32_t) manufacturerID);
    put32(b, 16, (uint32_t) (modelID >> 32));
    put32(b, 20, (uint32_t) modelID);
    // Must fit in 32 bytes, because the model's field begins at 56.
    putText(b, 24, manufacturer);
    putText(b, 56, model);
    return b;
}

// A change message (0x101-0x106): the type alone.
inline std::vector<uint8_t> change(uint16_t type)
{
    return head(type);
}
} // namespace ztest::conmon
