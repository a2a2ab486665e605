#pragma once
// A fuzz input read from the front: bytes, big-endian numbers and short byte runs; every read
// past the end gives zeros.
#include "core/ZInputText.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>

struct ZFuzzByteReader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint32_t word()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        return v;
    }
    int32_t int32()
    {
        const uint32_t v = word();
        int32_t out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    int64_t int64()
    {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | byte();
        int64_t out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    // Any double, NaN and infinities included.
    double number()
    {
        const int64_t v = int64();
        double out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    // A length byte, then up to that many bytes.
    juce::MemoryBlock bytes()
    {
        // The length byte is read before what is left is measured (argument order is unspecified).
        const size_t length = byte();
        const size_t n = juce::jmin(length, size - at);
        juce::MemoryBlock block(data + at, n);
        at += n;
        return block;
    }
    // Decoded as the program decodes outside text (raw bytes would hold malformed UTF-8).
    juce::String text()
    {
        const auto block = bytes();
        return ZInputText::ZdecodeText(block.getData(), block.getSize());
    }
};
