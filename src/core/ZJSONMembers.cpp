/*
 * Walks a JSON document once, checking its syntax as it goes, and collects the members of one
 * object that sits directly inside the top-level object under a given name. Zread hands the text
 * to a Scanner, whose methods descend recursively and share one read position that moves forward
 * as input is accepted. Names are decoded before they are compared or stored, while each value is
 * kept as the exact text it spans, so no tree of values is built. The first syntax error stops the
 * walk, and every caller passes the false result up to Zread.
 */
#include "ZJSONMembers.h"

#include <string>

namespace
{
// Bounds the recursion, and with it the stack used by nested input. The outermost container has
// depth 0, so 512 nested containers pass and the 513th is refused.
constexpr int C_maxDepth = 512;

// Holds pointers into text it does not own, so that text must stay alive and unchanged during the
// scan. Every read through p is preceded by a check against last.
class Scanner
{
public:
    Scanner(const char* begin, const char* end) : start(begin), p(begin), last(end) {}

    // The whole document: one object or array, then only white space.
    bool Zdocument(const std::string& wanted, std::vector<ZJSONMembers::Member>& members)
    {
        zspace();
        if (p < last && *p == '{')
        {
            // Only this call passes the wanted name, so an object with the same name deeper in the
            // document is not matched. A document that is an array is checked too, but yields no
            // members.
            if (!zobject(0, &wanted, &members, nullptr))
                return false;
        }
        else if (p >= last || *p != '[')
            return zfail("expected an object or an array");
        else if (!zarray(0))
            return false;
        zspace();
        return p == last || zfail("text after the document");
    }

    // Empty until something fails.
    juce::String error;

private:
    // Always returns false, so that a check can fail and report in one return statement. The first
    // message is kept; its offset counts bytes from 0, not characters.
    bool zfail(const char* what)
    {
        if (error.isEmpty())
            error = juce::String(what) + " at byte " + juce::String((juce::int64) (p - start));
        return false;
    }

    void zspace()
    {
        while (p < last && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }

    // An object or an array from its opening character to `close`: `entry` reads one entry, and
    // entries are separated by ','.
    template <typename Entry>
    bool zlist(int depth, char close, const char* expected, Entry&& entry)
    {
        if (depth >= C_maxDepth)
            return zfail("nesting too deep");
        ++p; // '{' or '['
        zspace();
        // An empty container has to be caught here, because the loop below demands an entry first.
        // That is also why a trailing comma fails: in [1,] the entry after the comma starts at
        // ']'.
        if (p < last && *p == close)
        {
            ++p;
            return true;
        }
        for (;;)
        {
            zspace();
            if (!entry())
                return false;
            zspace();
            if (p < last && *p == ',')
            {
                ++p;
                continue;
            }
            if (p < last && *p == close)
            {
                ++p;
                return true;
            }
            return zfail(expected);
        }
    }

    // An object. `collected`, when given, receives each member's name and value text; at the top
    // level (wanted set) the members of the wanted object go to `members`.
    bool zobject(int depth, const std::string* wanted, std::vector<ZJSONMembers::Member>* members,
                 std::vector<ZJSONMembers::Member>* collected)
    {
        std::string name;
        return zlist(depth, '}', "expected ',' or '}'",
                     [&]
                     {
                         name.clear();
                         if (!zstring(&name))
                             return false;
                         zspace();
                         if (p >= last || *p != ':')
                             return zfail("expected ':'");
                         ++p;
                         zspace();
                         // White space is already skipped, so the value text starts at its first
                         // character; p stands just past its last one when the value has been
                         // read.
                         const char* from = p;
                         if (wanted != nullptr && name == *wanted)
                         {
                             // A later member of the same name replaces an earlier one.
                             members->clear();
                             // If the later member is not an object, its value is only checked and
                             // the list stays empty.
                             if (p < last && *p == '{' ? !zobject(depth + 1, nullptr, nullptr, members)
                                                       : !zvalue(depth + 1))
                                 return false;
                         }
                         else if (!zvalue(depth + 1))
                             return false;
                         // For "a" : [1, 2] this stores the name a and the text [1, 2], inner
                         // spaces included. A string value keeps its quotes and escapes. Repeated
                         // names are all kept, in document order.
                         if (collected != nullptr)
                             collected->emplace_back(juce::String::fromUTF8(name.data(), (int) name.size()),
                                                     juce::String::fromUTF8(from, (int) (p - from)));
                         return true;
                     });
    }

    bool zvalue(int depth)
    {
        if (p >= last)
            return zfail("unexpected end");
        switch (*p)
        {
            case '{':
                return zobject(depth, nullptr, nullptr, nullptr);
            case '[':
                return zarray(depth);
            case '"':
                return zstring(nullptr);
            case 't':
                return zliteral("true");
            case 'f':
                return zliteral("false");
            case 'n':
                return zliteral("null");
            // Any other character lands here too, and znumber refuses what is neither '-' nor a
            // digit.
            default:
                return znumber();
        }
    }

    bool zarray(int depth)
    {
        return zlist(depth, ']', "expected ',' or ']'", [&] { return zvalue(depth + 1); });
    }

    // Advances p while matching, so an error points at the first differing byte. Letters after the
    // word, as in truex, are left for the caller to refuse.
    bool zliteral(const char* word)
    {
        for (const char* w = word; *w != 0; ++w, ++p)
            if (p >= last || *p != *w)
                return zfail("unexpected character");
        return true;
    }

    static bool zdigit(char c) { return c >= '0' && c <= '9'; }

    bool znumber()
    {
        if (p < last && *p == '-')
            ++p;
        if (p >= last || !zdigit(*p))
            return zfail("unexpected character");
        // A leading zero stands alone: in 012 the number ends after 0, and the caller then fails
        // on the 1.
        if (*p == '0')
            ++p;
        else
            while (p < last && zdigit(*p))
                ++p;
        if (p < last && *p == '.')
        {
            ++p;
            if (p >= last || !zdigit(*p))
                return zfail("expected a digit");
            while (p < last && zdigit(*p))
                ++p;
        }
        if (p < last && (*p == 'e' || *p == 'E'))
        {
            ++p;
            if (p < last && (*p == '+' || *p == '-'))
                ++p;
            if (p >= last || !zdigit(*p))
                return zfail("expected a digit");
            while (p < last && zdigit(*p))
                ++p;
        }
        return true;
    }

    // Returns the value of four hex digits, or -1 with p unmoved.
    int zhex4()
    {
        if (last - p < 4)
            return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i)
        {
            const int digit = juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar) (unsigned char) p[i]);
            if (digit < 0)
                return -1;
            value = value * 16 + digit;
        }
        p += 4;
        return value;
    }

    // Expects a code point up to U+10FFFF that is no surrogate, which zstring ensures. For
    // example, U+20AC becomes the bytes E2 82 AC.
    static void zappendUTF8(std::string& out, juce::uint32 c)
    {
        if (c < 0x80)
            out += (char) c;
        else if (c < 0x800)
        {
            out += (char) (0xC0 | (c >> 6));
            out += (char) (0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += (char) (0xE0 | (c >> 12));
            out += (char) (0x80 | ((c >> 6) & 0x3F));
            out += (char) (0x80 | (c & 0x3F));
        }
        else
        {
            out += (char) (0xF0 | (c >> 18));
            out += (char) (0x80 | ((c >> 12) & 0x3F));
            out += (char) (0x80 | ((c >> 6) & 0x3F));
            out += (char) (0x80 | (c & 0x3F));
        }
    }

    // A string, decoded into `out` when given.
    bool zstring(std::string* out)
    {
        if (p >= last || *p != '"')
            return zfail("expected a string");
        ++p;
        for (;;)
        {
            if (p >= last)
                return zfail("unterminated string");
            // Unsigned, because with a signed char the bytes of multi-byte UTF-8 characters would
            // be negative and fail the control character test below.
            const unsigned char c = (unsigned char) *p;
            if (c == '"')
            {
                ++p;
                return true;
            }
            if (c < 0x20)
                return zfail("control character in a string");
            if (c != '\\')
            {
                if (out != nullptr)
                    *out += (char) c;
                ++p;
                continue;
            }
            ++p;
            if (p >= last)
                return zfail("unterminated string");
            const char e = *p++;
            juce::uint32 decoded = 0;
            switch (e)
            {
                case '"': decoded = '"'; break;
                case '\\': decoded = '\\'; break;
                case '/': decoded = '/'; break;
                case 'b': decoded = '\b'; break;
                case 'f': decoded = '\f'; break;
                case 'n': decoded = '\n'; break;
                case 'r': decoded = '\r'; break;
                case 't': decoded = '\t'; break;
                case 'u':
                {
                    const int unit = zhex4();
                    if (unit < 0)
                        return zfail("bad \\u escape");
                    decoded = (juce::uint32) unit;
                    if (unit >= 0xD800 && unit <= 0xDBFF && last - p >= 6 && p[0] == '\\' && p[1] == 'u')
                    {
                        const char* back = p;
                        p += 2;
                        const int low = zhex4();
                        if (low >= 0xDC00 && low <= 0xDFFF)
                            decoded = 0x10000 + (((juce::uint32) unit - 0xD800) << 10) + ((juce::uint32) low - 0xDC00);
                        else
                            p = back;
                    }
                    if (decoded >= 0xD800 && decoded <= 0xDFFF)
                        decoded = 0xFFFD; // a lone surrogate
                    break;
                }
                default:
                    return zfail("bad escape");
            }
            if (out != nullptr)
                zappendUTF8(*out, decoded);
        }
    }

    const char* start;
    const char* p;
    const char* last;
};
} // namespace

bool ZJSONMembers::Zread(const juce::String& document, const juce::String& name, std::vector<Member>& members,
                         juce::String& error)
{
    // An absent name is no error: the result is then true with an empty list.
    members.clear();
    const char* text = document.toRawUTF8();
    Scanner scanner(text, text + document.getNumBytesAsUTF8());
    if (scanner.Zdocument(name.toStdString(), members))
        return true;
    // An error can come after the wanted object was collected, so partial results are dropped.
    members.clear();
    error = scanner.error;
    return false;
}
