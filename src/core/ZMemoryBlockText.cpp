#include "core/ZMemoryBlockText.h"

#include "core/ZXMLAttributes.h"

#include <array>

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

juce::String ZMemoryBlockText::Zencode(const juce::MemoryBlock& block)
{
    // The framework's form, three bytes (four characters) at a time straight into the text's own
    // buffer: its bit-by-bit reading made large pictures the slowest part of saving a design.
    const auto* in = static_cast<const juce::uint8*>(block.getData());
    const size_t size = block.getSize();
    const size_t characters = ((size << 3) + 5) / 6;
    juce::String text((unsigned int) size);
    const size_t start = (size_t) text.getNumBytesAsUTF8();
    text.preallocateBytes(start + 2 + characters);
    char* out = text.getCharPointer().getAddress() + start;
    *out++ = '.';
    size_t written = 0;
    for (size_t i = 0; written < characters; i += 3)
    {
        const juce::uint32 bits = (juce::uint32) in[i] | (i + 1 < size ? (juce::uint32) in[i + 1] << 8 : 0u) |
                                  (i + 2 < size ? (juce::uint32) in[i + 2] << 16 : 0u);
        for (int k = 0; k < 4 && written < characters; ++k)
            out[written++] = c_table[(bits >> (6 * k)) & 63];
    }
    out[written] = 0;
    return text;
}

ZMemoryBlockText::ZResult ZMemoryBlockText::Zdecode(const juce::String& text, juce::MemoryBlock& block,
                                                    size_t maximumBytes)
{
    const char* utf8 = text.toRawUTF8();
    const size_t size = text.getNumBytesAsUTF8();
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
