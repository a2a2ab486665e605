#include "core/ZMemoryBlockText.h"

#include "core/ZOutputBuffer.h"
#include "core/ZXMLAttributes.h"

#include <array>
#include <charconv>
#include <memory>
#include <cstring>
#include <string>

namespace
{
constexpr char c_table[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

// The six-bit value of each character of the table, -1 for every other byte.
std::array<signed char, 256> zmakeDecodingTable()
{
    std::array<signed char, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[(unsigned char) c_table[i]] = (signed char) i;
    return table;
}

const std::array<signed char, 256> c_decoding = zmakeDecodingTable();
} // namespace

namespace
{
// Characters the bytes take after the count and the full stop.
size_t zencodedCharacters(size_t size)
{
    return (size * 8 + 5) / 6;
}

// The framework's form, six bits a character taken from the lowest bits up, built in one pass
// over the bytes: the count, a full stop and the characters from out on; returns their end.
char* zencodeInto(char* out, const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const juce::uint8*>(block.getData());
    const size_t size = block.getSize();
    const auto counted = std::to_chars(out, out + 24, (unsigned long long) size);
    out = counted.ptr;
    *out++ = '.';
    // Three bytes make four characters.
    size_t i = 0;
    for (; i + 3 <= size; i += 3)
    {
        const juce::uint32 v =
            (juce::uint32) data[i] | ((juce::uint32) data[i + 1] << 8) | ((juce::uint32) data[i + 2] << 16);
        out[0] = c_table[v & 63u];
        out[1] = c_table[(v >> 6) & 63u];
        out[2] = c_table[(v >> 12) & 63u];
        out[3] = c_table[(v >> 18) & 63u];
        out += 4;
    }
    juce::uint32 bits = 0;
    int held = 0;
    for (; i < size; ++i)
    {
        bits |= (juce::uint32) data[i] << held;
        held += 8;
        while (held >= 6)
        {
            *out++ = c_table[bits & 63u];
            bits >>= 6;
            held -= 6;
        }
    }
    if (held > 0)
        *out++ = c_table[bits & 63u];
    return out;
}
} // namespace

juce::String ZMemoryBlockText::Zencode(const juce::MemoryBlock& block)
{
    std::unique_ptr<char[]> text(new char[24 + zencodedCharacters(block.getSize())]);
    const char* end = zencodeInto(text.get(), block);
    return juce::String::fromUTF8(text.get(), (int) (end - text.get()));
}

bool ZMemoryBlockText::ZwriteAttribute(juce::OutputStream* stream, ZAttributeName name, const juce::MemoryBlock& block)
{
    if (stream == nullptr)
        return false;
    // The characters of the form never need escaping: written as they are made.
    const size_t most = name.size + 4 + 24 + zencodedCharacters(block.getSize());
    ZOutputBuffer* direct = ZOutputBuffer::Zof(stream);
    char* buffer = direct != nullptr ? direct->Zroom(most) : nullptr;
    std::unique_ptr<char[]> heap;
    if (buffer == nullptr)
    {
        direct = nullptr;
        heap.reset(new char[most]);
        buffer = heap.get();
    }
    char* out = buffer;
    *out++ = ' ';
    std::memcpy(out, name.bytes, name.size);
    out += name.size;
    *out++ = '=';
    *out++ = '"';
    out = zencodeInto(out, block);
    *out++ = '"';
    if (direct != nullptr)
    {
        direct->Zcommit(out);
        return true;
    }
    return stream->write(buffer, (size_t) (out - buffer));
}

ZMemoryBlockText::ZResult ZMemoryBlockText::Zdecode(const juce::String& text, juce::MemoryBlock& block,
                                                    size_t maximumBytes)
{
    const char* utf8 = text.toRawUTF8();
    // The text's bytes end at its terminator: the library's own count walks them one by one.
    const size_t size = std::strlen(utf8);
    const char* dot = static_cast<const char*>(std::memchr(utf8, '.', size));
    if (dot == nullptr)
        return ZResult::NoFullStop;
    const ZXMLAttributes::ZDecimal count = ZXMLAttributes::ZparseDecimal(utf8, (size_t) (dot - utf8));
    const size_t characters = size - (size_t) (dot - utf8) - 1;
    if ((count.negative && count.magnitude != 0) || count.magnitude > maximumBytes ||
        count.magnitude * 8 > (juce::uint64) characters * 6)
        return ZResult::CountRefused;

    const auto bytes = (size_t) count.magnitude;
    juce::MemoryBlock decoded(bytes, true);
    auto* out = static_cast<juce::uint8*>(decoded.getData());
    size_t written = 0;
    juce::uint32 bits = 0;
    int held = 0;
    for (const char* p = dot + 1; p < utf8 + size && written < bytes; ++p)
    {
        const int value = c_decoding[(unsigned char) *p];
        if (value < 0)
            continue;
        bits |= (juce::uint32) value << held;
        held += 6;
        if (held >= 8)
        {
            out[written++] = (juce::uint8)(bits & 0xFFu);
            bits >>= 8;
            held -= 8;
        }
    }
    block.swapWith(decoded);
    return ZResult::Decoded;
}
