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
#include <juce_core/juce_core.h>

#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

// An attribute name given as a literal or as a text; views its UTF-8 bytes.
class ZAttributeName
{
public:
    ZAttributeName(const char* name) : bytes(name), size(std::strlen(name)) {}
    ZAttributeName(const juce::String& name) : bytes(name.toRawUTF8()), size(name.getNumBytesAsUTF8()) {}

    const char* bytes;
    size_t size;

    juce::StringRef Zref() const { return juce::StringRef(bytes); }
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
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, juce::int64 value);
    static bool Zwrite(juce::OutputStream* stream, ZAttributeName name, juce::uint64 value);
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
    // Puts the double at out as Zwrite formats it (at most 32 bytes); gives the end.
    static char* ZappendDouble(char* out, double value);
    // "TRUE" or "FALSE".
    static bool ZwriteFlag(juce::OutputStream* stream, ZAttributeName name, bool value);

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
    static T ZreadInteger(const juce::XmlElement& element, ZAttributeName name, T fallback, T low, T high,
                          ZRangeRule rule)
    {
        const juce::String* value = Zfind(element, name);
        return value == nullptr ? fallback : ZdecimalAs<T>(*value, fallback, low, high, rule);
    }
    template <typename T>
    static T ZreadInteger(const juce::XmlElement& element, ZAttributeName name, T fallback = 0,
                          ZRangeRule rule = ZRangeRule::Saturate)
    {
        return ZreadInteger<T>(element, name, fallback, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(),
                               rule);
    }
    // The framework's reading of a decimal number; values outside [low, high] saturate or give the fallback.
    static double ZreadDouble(const juce::XmlElement& element, ZAttributeName name, double fallback,
                              double low = std::numeric_limits<double>::lowest(),
                              double high = std::numeric_limits<double>::max(), ZRangeRule rule = ZRangeRule::Saturate);
    // True exactly for "TRUE".
    static bool ZreadFlag(const juce::XmlElement& element, ZAttributeName name, bool fallback = false);
    static juce::String ZreadText(const juce::XmlElement& element, ZAttributeName name,
                                  const juce::String& fallback = {});

    // The value of the attribute; null when absent (names match exactly).
    static const juce::String* Zfind(const juce::XmlElement& element, ZAttributeName name);

private:
    struct ZAttribute
    {
        const juce::String* name;
        const juce::String* value;
    };
    // The element's attributes in their order.
    static void zcollectAttributes(const juce::XmlElement& element, std::vector<ZAttribute>& out);

public:
    // Calls visit(name, value) for each attribute of the element in its order, in one pass.
    template <typename Visit>
    static void ZforEachAttribute(const juce::XmlElement& element, Visit&& visit)
    {
        std::vector<ZAttribute> all;
        zcollectAttributes(element, all);
        for (const auto& attribute : all)
            visit(*attribute.name, *attribute.value);
    }

    // While it lives, Zfind on this thread looks up the element's attributes in a copy sorted by
    // name, trying the one after the last found first: fields read in the order they were written
    // cost one comparison each, a missing one a binary search. Results are those of a search from
    // the first attribute (the first of a repeated name). Cursors nest; each serves its own element.
    class ZAttributeCursor
    {
    public:
        explicit ZAttributeCursor(const juce::XmlElement& element);
        ~ZAttributeCursor();
        ZAttributeCursor(const ZAttributeCursor&) = delete;
        ZAttributeCursor& operator=(const ZAttributeCursor&) = delete;

    private:
        friend class ZXMLAttributes;
        const juce::String* zfind(ZAttributeName name);

        const juce::XmlElement& element;
        std::vector<ZAttribute> attributes; // in the element's order
        std::vector<ZAttribute> sorted;     // by name
        size_t next = 0;
        bool repeated = false;
        ZAttributeCursor* outer;
    };
};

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
