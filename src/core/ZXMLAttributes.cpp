#include "core/ZXMLAttributes.h"
#include "core/ZNumberText.h"
#include "core/ZOutputBuffer.h"
#include "core/ZXmlElementAccess.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <algorithm>

namespace
{
// Bytes the fast path cannot copy as they are: the five specials, every C0 control, and the lead
// bytes of U+D800..U+DFFF (0xED) and U+FFFE/U+FFFF (0xEF), which are looked at more closely.
constexpr std::array<bool, 256> makeAttentionTable()
{
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[(size_t) c] = true;
    for (unsigned char c : {'&', '"', '\'', '<', '>'})
        table[c] = true;
    table[0xED] = true;
    table[0xEF] = true;
    return table;
}
constexpr std::array<bool, 256> c_attention = makeAttentionTable();

constexpr char c_replacement[] = "\xEF\xBF\xBD"; // U+FFFD

// What one position of the value becomes: the replacement text and how many input bytes it covers.
// Null text: copy the bytes as they are.
struct Piece
{
    const char* text = nullptr;
    size_t length = 0;
    size_t consumed = 1;
};

Piece classify(const unsigned char* p, const unsigned char* end)
{
    switch (*p)
    {
    case '&':
        return {"&amp;", 5, 1};
    case '"':
        return {"&quot;", 6, 1};
    case '\'':
        return {"&apos;", 6, 1};
    case '<':
        return {"&lt;", 4, 1};
    case '>':
        return {"&gt;", 4, 1};
    case '\t':
        return {"&#9;", 4, 1};
    case '\n':
        return {"&#10;", 5, 1};
    case '\r':
        return {"&#13;", 5, 1};
    default:
        break;
    }
    if (*p < 0x20)
        return {c_replacement, 3, 1};
    // A surrogate encoded on its own (ED A0..BF xx) is never valid XML text.
    if (*p == 0xED && end - p >= 3 && p[1] >= 0xA0 && p[1] <= 0xBF)
        return {c_replacement, 3, 3};
    // U+FFFE and U+FFFF (EF BF BE / EF BF BF).
    if (*p == 0xEF && end - p >= 3 && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))
        return {c_replacement, 3, 3};
    return {};
}

// Bytes the escaped value takes.
size_t escapedSize(const unsigned char* p, const unsigned char* end)
{
    size_t size = 0;
    while (p < end)
    {
        if (!c_attention[*p])
        {
            ++size;
            ++p;
            continue;
        }
        const Piece piece = classify(p, end);
        size += piece.text != nullptr ? piece.length : 1;
        p += piece.text != nullptr ? piece.consumed : 1;
    }
    return size;
}

char* appendEscaped(char* out, const unsigned char* p, const unsigned char* end)
{
    while (p < end)
    {
        const unsigned char* run = p;
        while (p < end && !c_attention[*p])
            ++p;
        if (p != run)
        {
            std::memcpy(out, run, (size_t) (p - run));
            out += p - run;
        }
        if (p == end)
            break;
        const Piece piece = classify(p, end);
        if (piece.text == nullptr)
        {
            *out++ = (char) *p++;
            continue;
        }
        std::memcpy(out, piece.text, piece.length);
        out += piece.length;
        p += piece.consumed;
    }
    return out;
}

// Puts ` name="` + value + `"` at out (room for name.size + size + 4 bytes); gives the end.
char* putPlain(char* out, const ZAttributeName& name, const char* value, size_t size)
{
    *out++ = ' ';
    out = ZOutputBuffer::ZcopyShort(out, name.bytes, name.size);
    *out++ = '=';
    *out++ = '"';
    out = ZOutputBuffer::ZcopyShort(out, value, size);
    *out++ = '"';
    return out;
}

// Whether any of the bytes cannot be copied as they are: looked up eight at a time, the last
// eight (or the first and last four, or the first, middle and last of up to three) overlapping
// the ones before, so no byte is looked up alone.
bool anyAttention(const unsigned char* p, const unsigned char* end)
{
    const auto any8 = [](const unsigned char* q)
    {
        return (c_attention[q[0]] | c_attention[q[1]] | c_attention[q[2]] | c_attention[q[3]] | c_attention[q[4]] |
                c_attention[q[5]] | c_attention[q[6]] | c_attention[q[7]]) != 0;
    };
    const auto any4 = [](const unsigned char* q)
    { return (c_attention[q[0]] | c_attention[q[1]] | c_attention[q[2]] | c_attention[q[3]]) != 0; };
    const auto size = (size_t) (end - p);
    if (size >= 8)
    {
        for (; end - p > 8; p += 8)
            if (any8(p))
                return true;
        return any8(end - 8);
    }
    if (size >= 4)
        return any4(p) || any4(end - 4);
    return size > 0 && (c_attention[p[0]] | c_attention[p[size / 2]] | c_attention[p[size - 1]]) != 0;
}

// The first byte from p on that cannot be copied as it is; end when there is none.
const unsigned char* firstAttention(const unsigned char* p, const unsigned char* end)
{
    if (!anyAttention(p, end))
        return end;
    while (p < end && !c_attention[*p])
        ++p;
    return p;
}

// Writes ` name="` + value + `"` in one write; raw: the value needs no escaping (numbers, flags).
bool writeWhole(juce::OutputStream* stream, const ZAttributeName& name, const char* value, size_t valueSize, bool raw)
{
    if (stream == nullptr)
        return false;
    const auto* begin = reinterpret_cast<const unsigned char*>(value);
    const auto* end = begin + valueSize;
    const unsigned char* first = raw ? end : firstAttention(begin, end);
    const bool plain = raw || first == end;
    const size_t bodySize = plain ? valueSize : (size_t) (first - begin) + escapedSize(first, end);
    const size_t total = name.size + bodySize + 4;

    // Straight into an output buffer's block when the stream is one; else in place, then one write.
    ZOutputBuffer* direct = ZOutputBuffer::Zof(stream);
    char* buffer = direct != nullptr ? direct->Zroom(total) : nullptr;
    char local[512];
    std::string heap;
    if (buffer == nullptr)
    {
        direct = nullptr;
        buffer = local;
        if (total > sizeof(local))
        {
            heap.resize(total);
            buffer = heap.data();
        }
    }
    char* out = buffer;
    if (plain)
    {
        out = putPlain(out, name, value, valueSize);
    }
    else
    {
        *out++ = ' ';
        std::memcpy(out, name.bytes, name.size);
        out += name.size;
        *out++ = '=';
        *out++ = '"';
        std::memcpy(out, value, (size_t) (first - begin));
        out += first - begin;
        out = appendEscaped(out, first, end);
        *out++ = '"';
    }
    if (direct != nullptr)
    {
        direct->Zcommit(out);
        return true;
    }
    return stream->write(buffer, (size_t) (out - buffer));
}
} // namespace

bool ZXMLAttributes::Zwrite(juce::OutputStream* stream, ZAttributeName name, const juce::String& value)
{
    // A text ends at its first zero byte: the library's strlen measures it faster than the text's own count.
    const char* bytes = value.toRawUTF8();
    return writeWhole(stream, name, bytes, std::strlen(bytes), false);
}

bool ZXMLAttributes::ZputText(ZOutputBuffer& buffer, ZAttributeName name, const juce::String& value)
{
    const char* bytes = value.toRawUTF8();
    const size_t size = std::strlen(bytes);
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes);
    if (anyAttention(begin, begin + size))
        return false;
    char* out = buffer.Zroom(name.size + size + 4);
    if (out == nullptr)
        return false;
    buffer.Zcommit(putPlain(out, name, bytes, size));
    return true;
}

bool ZXMLAttributes::Zwrite(juce::OutputStream* stream, ZAttributeName name, const char* value)
{
    return writeWhole(stream, name, value, std::strlen(value), false);
}

namespace
{
// Writes ` name="` + the value's digits + `"` as writeWhole writes them.
template <typename Integer>
bool writeInteger(juce::OutputStream* stream, const ZAttributeName& name, Integer value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    return writeWhole(stream, name, digits, (size_t) (result.ptr - digits), true);
}
} // namespace

bool ZXMLAttributes::zwriteIntegerApart(juce::OutputStream* stream, ZAttributeName name, juce::int64 value)
{
    return writeInteger(stream, name, value);
}

bool ZXMLAttributes::zwriteIntegerApart(juce::OutputStream* stream, ZAttributeName name, juce::uint64 value)
{
    return writeInteger(stream, name, value);
}

namespace
{
constexpr size_t C_doubleDigits = 64;

// A double's text as the general conversion made it ("-1.23457e-308" is the longest).
struct ZDoubleText
{
    juce::uint64 bits = 0;
    juce::uint8 size = 0; // 0: empty slot
    char text[23] = {};
};
constexpr int C_doubleTextSlotBits = 6;
thread_local std::array<ZDoubleText, (size_t) 1 << C_doubleTextSlotBits> t_doubleTexts{};

// The framework streams a double with the stream's default precision: "%g", which this
// conversion gives without going through the printf machinery.
size_t formatDouble(char (&digits)[C_doubleDigits], double value)
{
    // A whole number below a million in size prints as its digits (the common case: positions and
    // sizes), without the general conversion; -0 keeps its sign through the general one.
    if (value > -1e6 && value < 1e6)
    {
        const auto whole = (juce::int64) value;
        if ((double) whole == value && (whole != 0 || !std::signbit(value)))
        {
            const auto result = std::to_chars(digits, digits + sizeof(digits), whole);
            return (size_t) (result.ptr - digits);
        }
    }
    // The general conversion is slow, and a save formats the same few values (the loads of a
    // module type) again and again: the texts made last are kept by the value's bits, per thread.
    juce::uint64 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    ZDoubleText& kept = t_doubleTexts[(size_t) ((bits * 0x9E3779B97F4A7C15ull) >> (64 - C_doubleTextSlotBits))];
    if (kept.size != 0 && kept.bits == bits)
    {
        std::memcpy(digits, kept.text, sizeof(kept.text));
        return kept.size;
    }
    const auto result = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::general, 6);
    const auto size = (size_t) (result.ptr - digits);
    if (size <= sizeof(kept.text))
    {
        kept.bits = bits;
        kept.size = (juce::uint8) size;
        std::memcpy(kept.text, digits, size);
    }
    return size;
}
} // namespace

bool ZXMLAttributes::ZwriteDoubles(juce::OutputStream* stream, ZAttributeName name, const double* values,
                                   size_t count)
{
    constexpr size_t C_each = 33; // a value and its blank
    char local[16 * C_each];
    std::string heap;
    char* text = local;
    if (count > 16)
    {
        heap.resize(count * C_each);
        text = heap.data();
    }
    char* out = text;
    for (size_t i = 0; i < count; ++i)
    {
        char digits[C_doubleDigits];
        const size_t size = formatDouble(digits, values[i]);
        std::memcpy(out, digits, size);
        out += size;
        *out++ = ' ';
    }
    return writeWhole(stream, name, text, (size_t) (out - text), true);
}

bool ZXMLAttributes::Zwrite(juce::OutputStream* stream, ZAttributeName name, double value)
{
    char digits[C_doubleDigits];
    return writeWhole(stream, name, digits, formatDouble(digits, value), true);
}

char* ZXMLAttributes::ZPiece::zroom(size_t size)
{
    if (overflowed || size > C_room - used)
    {
        overflowed = true;
        return nullptr;
    }
    char* at = bytes + used;
    used += size;
    return at;
}

ZXMLAttributes::ZPiece& ZXMLAttributes::ZPiece::Ztext(const char* text, size_t size)
{
    if (size == 0)
        return *this;
    if (char* at = zroom(size))
        ZOutputBuffer::ZcopyShort(at, text, size);
    return *this;
}

ZXMLAttributes::ZPiece& ZXMLAttributes::ZPiece::Znumber(ZAttributeName name, juce::int64 value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    const size_t size = (size_t) (result.ptr - digits);
    if (char* at = zroom(name.size + size + 4))
        putPlain(at, name, digits, size);
    return *this;
}

ZXMLAttributes::ZPiece& ZXMLAttributes::ZPiece::Znumber(ZAttributeName name, double value)
{
    char digits[C_doubleDigits];
    const size_t size = formatDouble(digits, value);
    if (char* at = zroom(name.size + size + 4))
        putPlain(at, name, digits, size);
    return *this;
}

bool ZXMLAttributes::ZPiece::Zwrite(juce::OutputStream* stream) const
{
    if (stream == nullptr || overflowed)
        return false;
    // Straight into an output buffer's block when the stream is one.
    if (ZOutputBuffer* direct = ZOutputBuffer::Zof(stream))
        if (char* at = direct->Zroom(used))
        {
            direct->Zcommit(ZOutputBuffer::ZcopyShort(at, bytes, used));
            return true;
        }
    return stream->write(bytes, used);
}

bool ZXMLAttributes::ZwriteFlag(juce::OutputStream* stream, ZAttributeName name, bool value)
{
    return value ? writeWhole(stream, name, "TRUE", 4, true) : writeWhole(stream, name, "FALSE", 5, true);
}

void ZXMLAttributes::ZappendEscaped(std::string& out, const char* utf8, size_t size)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8);
    const size_t start = out.size();
    out.resize(start + escapedSize(begin, begin + size));
    appendEscaped(out.data() + start, begin, begin + size);
}

juce::String ZXMLAttributes::Zescape(const juce::String& text)
{
    std::string escaped;
    ZappendEscaped(escaped, text.toRawUTF8(), text.getNumBytesAsUTF8());
    return juce::String::fromUTF8(escaped.data(), (int) escaped.size());
}

ZXMLAttributes::ZDecimal ZXMLAttributes::ZparseDecimal(const char* p, size_t size)
{
    ZDecimal d;
    if (p == nullptr)
        return d;
    const char* const end = p + size;
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r'))
        ++p;
    if (p < end && (*p == '-' || *p == '+'))
        d.negative = (*p++ == '-');
    constexpr juce::uint64 highest = std::numeric_limits<juce::uint64>::max();
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
    {
        const auto digit = (juce::uint64)(*p - '0');
        if (d.magnitude > (highest - digit) / 10)
        {
            d.magnitude = highest;
            break;
        }
        d.magnitude = d.magnitude * 10 + digit;
    }
    return d;
}

namespace
{
bool zsameName(const juce::String& pooled, ZAttributeName name)
{
    const char* bytes = pooled.getCharPointer().getAddress();
    if (name.size == 0)
        return bytes[0] == 0;
    return bytes[0] == name.bytes[0] && std::strncmp(bytes, name.bytes, name.size) == 0 && bytes[name.size] == 0;
}
} // namespace

void ZXMLAttributes::zcollectAttributes(const juce::XmlElement& element, std::vector<ZAttribute>& out)
{
    out.clear();
    for (auto* node = ZXmlElementAccess::Zattributes(element).get(); node != nullptr; node = node->nextListItem.get())
        out.push_back({&node->name.toString(), &node->value});
}

void ZXMLAttributes::zvisitAttributes(const juce::XmlElement& element, ZVisitor visitor, void* context)
{
    for (auto* node = ZXmlElementAccess::Zattributes(element).get(); node != nullptr; node = node->nextListItem.get())
        visitor(context, node->name.toString(), node->value);
}

ZAttributeCursor::ZAttributeCursor(const juce::XmlElement& e) : element(e)
{
    ZXMLAttributes::zcollectAttributes(element, attributes);
    // By name, and among equal names in the element's order, so the first of a name is found.
    sorted = attributes;
    std::stable_sort(sorted.begin(), sorted.end(), [](const ZAttribute& a, const ZAttribute& b)
                     { return std::strcmp(a.name->toRawUTF8(), b.name->toRawUTF8()) < 0; });
    for (size_t i = 1; i < sorted.size() && !repeated; ++i)
        repeated = std::strcmp(sorted[i - 1].name->toRawUTF8(), sorted[i].name->toRawUTF8()) == 0;
}

const juce::String* ZAttributeCursor::Zfind(ZAttributeName name)
{
    // The attribute after the last found, when the fields are read in the written order.
    if (!repeated && next < attributes.size() && zsameName(*attributes[next].name, name))
        return attributes[next++].value;
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), name,
                                     [](const ZAttribute& a, ZAttributeName n)
                                     { return std::strcmp(a.name->toRawUTF8(), n.bytes) < 0; });
    if (at == sorted.end() || !zsameName(*at->name, name))
        return nullptr;
    // Where it stands in the element, for the next look-up.
    for (size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i].value == at->value)
        {
            next = i + 1;
            break;
        }
    return at->value;
}

const juce::String* ZXMLAttributes::Zfind(ZAttributeSource source, ZAttributeName name)
{
    if (ZAttributeCursor* cursor = source.Zcursor())
        return cursor->Zfind(name);
    // The first attribute of the name, in one walk.
    for (auto* node = ZXmlElementAccess::Zattributes(source.Zelement()).get(); node != nullptr;
         node = node->nextListItem.get())
        if (zsameName(node->name.toString(), name))
            return &node->value;
    return nullptr;
}

double ZXMLAttributes::ZreadDouble(ZAttributeSource source, ZAttributeName name, double fallback, double low,
                                   double high, ZRangeRule rule)
{
    const juce::String* text = Zfind(source, name);
    if (text == nullptr)
        return fallback;
    const double value = ZNumberText::ZparseDouble(*text);
    if (value != value)
        return fallback;
    if (value < low)
        return rule == ZRangeRule::Saturate ? low : fallback;
    if (value > high)
        return rule == ZRangeRule::Saturate ? high : fallback;
    return value;
}

bool ZXMLAttributes::ZreadFlag(ZAttributeSource source, ZAttributeName name, bool fallback)
{
    const juce::String* text = Zfind(source, name);
    return text == nullptr ? fallback : *text == "TRUE";
}

juce::String ZXMLAttributes::ZreadText(ZAttributeSource source, ZAttributeName name,
                                       const juce::String& fallback)
{
    const juce::String* text = Zfind(source, name);
    return text == nullptr ? fallback : *text;
}
