#pragma once
// The one way attributes are written and read.
//
// Writing: ` NAME="value"` with the value always escaped: & " ' < > as entities, tab, line feed
// and carriage return as character references (so they survive a conforming reader, which turns
// raw ones into blanks), and every character XML 1.0 forbids (the other C0 controls, U+FFFE,
// U+FFFF, unpaired surrogates) replaced by U+FFFD. Each attribute goes to the stream in one
// write, formatted in place: a filtering stream may drop whole attributes by their opening.
// Into a ZOutputBuffer it is formatted straight in the buffer's block. A ZPiece puts number
// attributes and fixed markup together for one write (elements that hold no secret).
//
// Reading: typed readers for integers (decimal text as atoi reads it: blanks, sign, digits;
// 0 when there are no digits), doubles, flags and texts. A missing attribute gives the fallback;
// a value out of range is held at the limit (Saturate) or replaced by the fallback (Refuse).
// A read searches an element from its first attribute, or a cursor over an element handed to it.
#include "core/ZOutputBuffer.h"

#include <juce_core/juce_core.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// An attribute name given as a literal or as a text; views its UTF-8 bytes.
class ZAttributeName
{
public:
    ZAttributeName(const char* name) : bytes(name), size(std::strlen(name)) {}
    ZAttributeName(const char* name, size_t nameSize) : bytes(name), size(nameSize) {}
    ZAttributeName(const juce::String& name) : bytes(name.toRawUTF8()), size(std::strlen(bytes)) {}

    const char* bytes;
    size_t size;

    juce::StringRef Zref() const { return juce::StringRef(bytes); }
};

class ZAttributeCursor;

// The attributes a typed read searches: an element's, each look-up from its first attribute, or
// a cursor's (see ZAttributeCursor). Same results either way.
class ZAttributeSource
{
public:
    ZAttributeSource(const juce::XmlElement& element) : element(&element) {}
    ZAttributeSource(ZAttributeCursor& cursor);

    const juce::XmlElement& Zelement() const { return *element; }
    ZAttributeCursor* Zcursor() const { return cursor; }

private:
    const juce::XmlElement* element;
    ZAttributeCursor* cursor = nullptr;
};

enum class ZRangeRule
{
    Saturate, // out-of-range values stop at the nearest limit
    Refuse    // out-of-range values give the fallback
};

class ZXMLAttributes
{
public:
    ZXMLAttributes() = delete;

    // ---- writing; false when the stream is null or the write failed ----
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, const juce::String& value);
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, const char* value);
    // Into an output buffer the digits are made in place, with no call.
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, juce::int64 value)
    {
        if (ZOutputBuffer* direct = ZOutputBuffer::Zof(stream))
            if (ZputInteger(*direct, name, value))
                return true;
        return zwriteIntegerApart(stream, name, value);
    }
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, juce::uint64 value)
    {
        if (ZOutputBuffer* direct = ZOutputBuffer::Zof(stream))
            if (ZputInteger(*direct, name, value))
                return true;
        return zwriteIntegerApart(stream, name, value);
    }
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, int value)
    {
        return Zwrite(stream, name, (juce::int64) value);
    }
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, unsigned int value)
    {
        return Zwrite(stream, name, (juce::uint64) value);
    }
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, short value)
    {
        return Zwrite(stream, name, (juce::int64) value);
    }
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, unsigned short value)
    {
        return Zwrite(stream, name, (juce::uint64) value);
    }
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, unsigned char value)
    {
        return Zwrite(stream, name, (juce::uint64) value);
    }
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, signed char value)
    {
        return Zwrite(stream, name, (juce::int64) value);
    }
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, long value)
    {
        return Zwrite(stream, name, (juce::int64) value);
    }
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, unsigned long value)
    {
        return Zwrite(stream, name, (juce::uint64) value);
    }
    // As juce::String(double) formats it (six significant digits).
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, double value);
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, bool) = delete; // use ZwriteFlag
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, char) = delete;
    // ` name="` + each value as Zwrite formats it, followed by a blank, + `"`.
    static bool ZwriteDoubles(juce::OutputStream* stream, ZAttributeName name, const double* values, size_t count);
    // "TRUE" or "FALSE".
    static bool ZwriteFlag(juce::OutputStream* stream, ZAttributeName name, bool value);
    // ` name="` + a text that needs no escaping + `"` (as Zwrite writes it) put straight into the
    // buffer's block; false, with nothing put, when the text needs escaping, the block has no
    // room or a hand-over failed (Zwrite then writes it).
    static bool ZputText(ZOutputBuffer& buffer, ZAttributeName name, const juce::String& value);
    // ` name="` + the value's digits + `"` (as Zwrite writes it) put straight into the buffer's
    // block; false, with nothing put, when the block has no room or a hand-over failed.
    template <typename Integer>
    static bool ZputInteger(ZOutputBuffer& buffer, ZAttributeName name, Integer value)
    {
        static_assert(std::is_same<Integer, juce::int64>::value || std::is_same<Integer, juce::uint64>::value,
                      "64-bit integers only");
        constexpr size_t C_digits = 20;
        char* out = buffer.Zroom(name.size + C_digits + 4);
        if (out == nullptr)
            return false;
        *out++ = ' ';
        out = ZOutputBuffer::ZcopyShort(out, name.bytes, name.size);
        *out++ = '=';
        *out++ = '"';
        // One digit needs no conversion (most counts and flags of a design).
        if ((juce::uint64) value < 10)
            *out++ = (char) ('0' + (int) value);
        else
            out = std::to_chars(out, out + C_digits, value).ptr;
        *out++ = '"';
        buffer.Zcommit(out);
        return true;
    }

    // A piece of markup put together in place and written in one go: fixed texts and number
    // attributes, formatted as Zwrite formats them. A piece that would outgrow its room is not
    // written (Zwrite gives false).
    class ZPiece
    {
    public:
        ZPiece& Ztext(const char* text, size_t size);
        ZPiece& Ztext(const char* text) { return Ztext(text, text != nullptr ? std::strlen(text) : 0); }
        ZPiece& Znumber(ZAttributeName name, juce::int64 value);
        ZPiece& Znumber(ZAttributeName name, double value);
        bool Zwrite(juce::OutputStream* stream) const;

    private:
        char* zroom(size_t size);

        static constexpr size_t C_room = 256;
        char bytes[C_room];
        size_t used = 0;
        bool overflowed = false;
    };

    // The value as written between the quotes.
    static juce::String Zescape(const juce::String& text);
    // Appends the escaped UTF-8 bytes to out.
    static void ZappendEscaped(std::string& out, const char* utf8, size_t size);

    // ---- reading ----
    // Decimal text as atoi reads it: blanks, one sign, digits up to the first other character;
    // 0 without digits. Gives the sign and the magnitude, which stops at the 64-bit limit.
    struct ZDecimal
    {
        bool negative = false;
        juce::uint64 magnitude = 0;
    };
    static ZDecimal ZparseDecimal(const char* utf8, size_t size);
    static ZDecimal ZparseDecimal(const char* utf8)
    {
        return ZparseDecimal(utf8, utf8 != nullptr ? std::strlen(utf8) : 0);
    }
    static ZDecimal ZparseDecimal(const juce::String& text)
    {
        return ZparseDecimal(text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    // The value modulo 2^64, as fixed-width conversions keep it ("-1" is all ones).
    static juce::uint64 ZwrappedDecimal(const ZDecimal& d) { return d.negative ? 0u - d.magnitude : d.magnitude; }

    // The decimal text as T: values outside [low, high] saturate or give the fallback.
    template <typename T>
    static T ZdecimalAs(const juce::String& text, T fallback, T low, T high, ZRangeRule rule);
    template <typename T>
    static T ZdecimalAs(const juce::String& text, T fallback = 0, ZRangeRule rule = ZRangeRule::Saturate)
    {
        return ZdecimalAs<T>(text, fallback, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), rule);
    }

    template <typename T>
    static T ZreadInteger(ZAttributeSource source, ZAttributeName name, T fallback, T low, T high, ZRangeRule rule)
    {
        const juce::String* value = Zfind(source, name);
        return value == nullptr ? fallback : ZdecimalAs<T>(*value, fallback, low, high, rule);
    }
    template <typename T>
    static T ZreadInteger(ZAttributeSource source, ZAttributeName name, T fallback = 0,
                          ZRangeRule rule = ZRangeRule::Saturate)
    {
        return ZreadInteger<T>(source, name, fallback, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(),
                               rule);
    }
    // The framework's reading of a decimal number; values outside [low, high] saturate or give the fallback.
    static double ZreadDouble(ZAttributeSource source, ZAttributeName name, double fallback,
                              double low = std::numeric_limits<double>::lowest(),
                              double high = std::numeric_limits<double>::max(), ZRangeRule rule = ZRangeRule::Saturate);
    // True exactly for "TRUE".
    static bool ZreadFlag(ZAttributeSource source, ZAttributeName name, bool fallback = false);
    static juce::String ZreadText(ZAttributeSource source, ZAttributeName name,
                                  const juce::String& fallback = {});

    // The value of the attribute; null when absent (names match exactly).
    static const juce::String* Zfind(ZAttributeSource source, ZAttributeName name);

    // Calls visit(name, value) for each attribute of the source's element in its order, in place.
    template <typename Visit>
    static void ZforEachAttribute(ZAttributeSource source, Visit&& visit)
    {
        using V = std::remove_reference_t<Visit>;
        zvisitAttributes(
            source.Zelement(),
            [](void* context, const juce::String& name, const juce::String& value)
            { (*static_cast<V*>(context))(name, value); },
            const_cast<void*>(static_cast<const void*>(std::addressof(visit))));
    }

private:
    // An integer attribute into any other stream (or a buffer whose hand-over failed).
    static bool zwriteIntegerApart(juce::OutputStream* stream, ZAttributeName name, juce::int64 value);
    static bool zwriteIntegerApart(juce::OutputStream* stream, ZAttributeName name, juce::uint64 value);

    friend class ZAttributeCursor;
    struct ZAttribute
    {
        const juce::String* name;
        const juce::String* value;
    };
    // The element's attributes in their order.
    static void zcollectAttributes(const juce::XmlElement& element, std::vector<ZAttribute>& out);
    using ZVisitor = void (*)(void* context, const juce::String& name, const juce::String& value);
    static void zvisitAttributes(const juce::XmlElement& element, ZVisitor visitor, void* context);
};

// An element's attributes sorted by name, for reading many fields of one element: handed to the
// typed reads as their source, a look-up tries the attribute after the last found first (fields
// read in the order they were written cost one comparison each, a missing one a binary search).
// Results are those of a search from the first attribute (the first of a repeated name). The
// element is not changed while the cursor lives.
class ZAttributeCursor
{
public:
    explicit ZAttributeCursor(const juce::XmlElement& element);
    ZAttributeCursor(const ZAttributeCursor&) = delete;
    ZAttributeCursor& operator=(const ZAttributeCursor&) = delete;

    const juce::XmlElement& Zelement() const { return element; }
    // The value of the attribute; null when absent.
    const juce::String* Zfind(ZAttributeName name);

private:
    using ZAttribute = ZXMLAttributes::ZAttribute;

    const juce::XmlElement& element;
    std::vector<ZAttribute> attributes; // in the element's order
    std::vector<ZAttribute> sorted;     // by name
    size_t next = 0;
    bool repeated = false;
};

inline ZAttributeSource::ZAttributeSource(ZAttributeCursor& c) : element(&c.Zelement()), cursor(&c) {}

template <typename T>
T ZXMLAttributes::ZdecimalAs(const juce::String& text, T fallback, T low, T high, ZRangeRule rule)
{
    static_assert(std::is_integral<T>::value && !std::is_same<T, bool>::value, "integer types only");
    const ZDecimal d = ZparseDecimal(text);
    // Compare in the wide domain of sign and magnitude.
    auto below = [&](T limit)
    {
        if (limit >= 0)
            return d.negative ? d.magnitude != 0 : d.magnitude < (juce::uint64) limit;
        const auto m = (juce::uint64)(-(limit + 1)) + 1;
        return d.negative && d.magnitude > m;
    };
    auto above = [&](T limit)
    {
        if (limit < 0)
        {
            const auto m = (juce::uint64)(-(limit + 1)) + 1;
            return !d.negative || d.magnitude < m;
        }
        return !d.negative && d.magnitude > (juce::uint64) limit;
    };
    if (below(low))
        return rule == ZRangeRule::Saturate ? low : fallback;
    if (above(high))
        return rule == ZRangeRule::Saturate ? high : fallback;
    if (!d.negative)
        return (T) d.magnitude;
    if constexpr (std::is_signed<T>::value)
        return (T) (-(juce::int64)(d.magnitude - 1) - 1);
    else
        return 0; // only "-0" reaches here
}
