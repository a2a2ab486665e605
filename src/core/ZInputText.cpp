#include "core/ZInputText.h"
#include "core/ZXMLParser.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace
{
// A file this large or larger is read into pages that go back to the system as the parse passes
// them (every C_passedStepBytes), so the file and its whole tree are never held together.
constexpr juce::int64 C_passedReleaseBytes = 256 << 10;
constexpr size_t C_passedStepBytes = 256 << 10;

// A file's bytes in pages of their own (not the heap's), so that the pages a parse has passed
// can be given back while the rest is read.
class ZPassedPages
{
public:
    ~ZPassedPages()
    {
        if (base != nullptr)
            ::munmap(base, room);
    }

    // The whole file when its size is what the path said; false otherwise (the caller reads it
    // the ordinary way).
    bool Zread(const juce::File& file, juce::int64 expected)
    {
        room = (size_t) expected + 1; // one more, to see the file has not grown
        void* mapped = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return false;
        base = static_cast<char*>(mapped);
        juce::FileInputStream in(file);
        if (in.failedToOpen())
            return false;
        while (size < room)
        {
            const int read = in.read(base + size, (int) juce::jmin<size_t>(room - size, 1 << 24));
            if (read <= 0)
                break;
            size += (size_t) read;
        }
        return in.getStatus().wasOk() && size == (size_t) expected;
    }

    // Gives back the whole pages before offset.
    void Zpassed(size_t offset)
    {
        const size_t page = (size_t) ::sysconf(_SC_PAGESIZE);
        const size_t upTo = offset / page * page;
        if (upTo > given)
        {
            ::madvise(base + given, upTo - given, MADV_DONTNEED);
            given = upTo;
        }
    }

    char* base = nullptr;
    size_t size = 0;

private:
    size_t room = 0;
    size_t given = 0;
};

void appendReplacement(std::string& out)
{
    out.append("\xEF\xBF\xBD");
}

// Length of the valid UTF-8 sequence at p (1 to 4), or 0 when malformed.
size_t validSequenceLength(const unsigned char* p, size_t left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    size_t len = 0;
    unsigned int minimum = 0, value = 0;
    if ((c & 0xE0) == 0xC0)
    {
        len = 2;
        value = c & 0x1F;
        minimum = 0x80;
    }
    else if ((c & 0xF0) == 0xE0)
    {
        len = 3;
        value = c & 0x0F;
        minimum = 0x800;
    }
    else if ((c & 0xF8) == 0xF0)
    {
        len = 4;
        value = c & 0x07;
        minimum = 0x10000;
    }
    else
        return 0;
    if (left < len)
        return 0;
    for (size_t i = 1; i < len; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return len;
}

// Length of the run of ASCII bytes other than NUL at the start of p, eight bytes at a time.
size_t asciiRunLength(const unsigned char* p, size_t size)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        // A high bit set, or a zero byte (which borrows into its own high bit).
        if (((word | ((word - ones) & ~word)) & highs) != 0)
            break;
    }
    while (i < size && p[i] != 0 && p[i] < 0x80)
        ++i;
    return i;
}
} // namespace

juce::String ZInputText::ZdecodeText(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};
    // JUCE strings are measured in int.
    size = juce::jmin(size, (size_t) INT32_MAX);
    auto* bytes = static_cast<const unsigned char*>(data);
    if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
    {
        // UTF-16: JUCE converts it to valid UTF-8 itself; re-check the result. It reads 16-bit units
        // in place, so bytes at an odd address are copied to an aligned block first.
        juce::MemoryBlock aligned;
        if ((reinterpret_cast<std::uintptr_t>(data) & 1u) != 0)
        {
            aligned.replaceAll(data, size);
            data = aligned.getData();
        }
        const auto converted = juce::String::createStringFromData(data, (int) size);
        const auto utf8 = converted.toRawUTF8();
        const auto n = converted.getNumBytesAsUTF8();
        juce::String checked;
        std::string out;
        out.reserve(n);
        for (size_t i = 0; i < n;)
        {
            const auto len = validSequenceLength(reinterpret_cast<const unsigned char*>(utf8) + i, n - i);
            if (len == 0)
            {
                appendReplacement(out);
                ++i;
            }
            else
            {
                out.append(utf8 + i, len);
                i += len;
            }
        }
        return juce::String::fromUTF8(out.data(), (int) out.size());
    }

    size_t start = 0;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        start = 3;
    return ZdecodeUTF8(bytes + start, size - start);
}

juce::String ZInputText::ZdecodeUTF8(const void* data, size_t size)
{
    size = juce::jmin(size, (size_t) INT32_MAX);
    auto* bytes = static_cast<const unsigned char*>(data);

    // Most input is valid: check it first and copy it once.
    size_t i = 0;
    while (i < size)
    {
        i += asciiRunLength(bytes + i, size - i);
        if (i == size)
            break;
        const auto len = bytes[i] == 0 ? 0 : validSequenceLength(bytes + i, size - i);
        if (len == 0)
            break;
        i += len;
    }
    if (i == size)
        return juce::String::fromUTF8(reinterpret_cast<const char*>(bytes), (int) size);

    std::string out;
    out.reserve(size + 16);
    out.append(reinterpret_cast<const char*>(bytes), i);
    while (i < size)
    {
        if (bytes[i] == 0)
        {
            appendReplacement(out);
            ++i;
            continue;
        }
        const auto len = validSequenceLength(bytes + i, size - i);
        if (len == 0)
        {
            appendReplacement(out);
            ++i;
            continue;
        }
        out.append(reinterpret_cast<const char*>(bytes + i), len);
        i += len;
    }
    return juce::String::fromUTF8(out.data(), (int) out.size());
}

bool ZInputText::ZisValidUTF8(const char* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size;)
    {
        i += asciiRunLength(bytes + i, size - i);
        if (i == size)
            break;
        const auto len = bytes[i] == 0 ? 0 : validSequenceLength(bytes + i, size - i);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

bool ZInputText::ZisValidText(const juce::String& text)
{
    const char* raw = text.toRawUTF8();
    return ZisValidUTF8(raw, std::strlen(raw));
}

// Reads through the one open descriptor until its end: the framework's whole-file reads stop
// at the size of whatever file the path names at that moment, so a file replaced during the
// read (a second instance saving it) came back as the old file cut to the new one's size.
bool ZInputText::ZreadFileBytes(const juce::File& file, juce::MemoryBlock& bytes, juce::int64 maxBytes)
{
    bytes.reset();
    if (!file.existsAsFile())
        return false;
    juce::FileInputStream in(file);
    if (in.failedToOpen())
        return false;
    // The size the path had is only a first guess at the room needed.
    juce::MemoryBlock block((size_t) juce::jlimit<juce::int64>(0, maxBytes, file.getSize()) + 1);
    size_t used = 0;
    for (;;)
    {
        if ((juce::int64) used > maxBytes)
            return false;
        if (used == block.getSize())
            block.setSize(block.getSize() * 2, false);
        const int room = (int) juce::jmin<size_t>(block.getSize() - used, 1 << 24);
        const int read = in.read(static_cast<char*>(block.getData()) + used, room);
        if (read <= 0)
            break;
        used += (size_t) read;
    }
    block.setSize(used, false);
    if (!in.getStatus().wasOk() || (juce::int64) block.getSize() > maxBytes)
        return false;
    bytes.swapWith(block);
    return true;
}

bool ZInputText::ZreadTextFile(const juce::File& file, juce::String& text, juce::int64 maxBytes)
{
    text.clear();
    juce::MemoryBlock block;
    if (!ZreadFileBytes(file, block, maxBytes))
        return false;
    text = ZdecodeText(block.getData(), block.getSize());
    return true;
}

std::unique_ptr<juce::XmlElement> ZInputText::ZparseXMLText(const juce::String& text, juce::String* error)
{
    juce::String reason;
    auto root = ZXMLParser::Zparse(text, C_maxXMLDepth, reason);
    if (root == nullptr && error != nullptr)
        *error = reason;
    return root;
}

std::unique_ptr<juce::XmlElement> ZInputText::ZparseXMLBytes(const void* data, size_t size, juce::String* error)
{
    return ZparseXMLText(ZdecodeText(data, size), error);
}

std::unique_ptr<juce::XmlElement> ZInputText::ZparseXMLFile(const juce::File& file, juce::String* error,
                                                            juce::int64 maxBytes)
{
    return ZparseXMLFile(file, error, maxBytes, nullptr);
}

std::unique_ptr<juce::XmlElement> ZInputText::ZparseXMLFile(const juce::File& file, juce::String* error,
                                                            juce::int64 maxBytes, ZXMLKeptContent* kept)
{
    if (const juce::int64 expected = file.getSize(); expected >= C_passedReleaseBytes && expected <= maxBytes)
    {
        ZPassedPages pages;
        if (pages.Zread(file, expected))
        {
            const char* bytes = pages.base;
            size_t size = pages.size;
            const size_t mark = size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
            if (!ZisValidUTF8(bytes + mark, size - mark))
                return ZparseXMLBytes(bytes, size, error);
            juce::String reason;
            auto root = ZXMLParser::Zparse(
                bytes + mark, size - mark, C_maxXMLDepth, reason,
                [&pages, mark](size_t read) { pages.Zpassed(mark + read); }, C_passedStepBytes, kept);
            if (root == nullptr && error != nullptr)
                *error = reason;
            return root;
        }
    }
    juce::MemoryBlock block;
    if (!ZreadFileBytes(file, block, maxBytes))
    {
        if (error != nullptr)
            *error = "cannot read " + file.getFullPathName();
        return nullptr;
    }
    // Valid UTF-8 (nearly every file) is parsed where it lies, without a decoded copy beside it.
    const auto* bytes = static_cast<const char*>(block.getData());
    size_t size = block.getSize();
    if (size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0)
        bytes += 3, size -= 3;
    // Anything else (a UTF-16 mark, malformed sequences, NULs) is decoded first.
    if (!ZisValidUTF8(bytes, size))
        return ZparseXMLBytes(block.getData(), block.getSize(), error);
    juce::String reason;
    auto root = ZXMLParser::Zparse(bytes, size, C_maxXMLDepth, reason, {}, 0, kept);
    if (root == nullptr && error != nullptr)
        *error = reason;
    return root;
}

namespace
{
bool isDigit(juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

// Integer digits JUCE's JSON reader multiplies into 64 bits; exponent digits it multiplies into an int.
constexpr int C_maxJSONIntegerDigits = 18;
constexpr int C_maxJSONExponentDigits = 5;

// Rewrites the number starting at chars[start] when it is too long for JUCE's readers; returns its end.
size_t copyNumber(const std::u32string& chars, size_t start, std::u32string& out)
{
    size_t i = start;
    int integerDigits = 0, exponentDigits = 0;
    while (i < chars.size() && isDigit(chars[i]))
        ++i, ++integerDigits;
    if (i < chars.size() && chars[i] == '.')
        for (++i; i < chars.size() && isDigit(chars[i]); ++i)
        {
        }
    if (i < chars.size() && (chars[i] == 'e' || chars[i] == 'E'))
    {
        size_t j = i + 1;
        if (j < chars.size() && (chars[j] == '+' || chars[j] == '-'))
            ++j;
        bool leading = true;
        for (; j < chars.size() && isDigit(chars[j]); ++j)
            if (!(leading && chars[j] == '0'))
            {
                leading = false;
                ++exponentDigits;
            }
        i = j;
    }
    if (integerDigits <= C_maxJSONIntegerDigits && exponentDigits <= C_maxJSONExponentDigits)
    {
        out.append(chars, start, i - start);
        return i;
    }
    std::string token;
    for (size_t k = start; k < i; ++k)
        token.push_back((char) chars[k]);
    const double value = std::strtod(token.c_str(), nullptr);
    char formatted[40];
    if (std::isinf(value))
        std::snprintf(formatted, sizeof formatted, "1e999");
    else
        std::snprintf(formatted, sizeof formatted, "%.17g", value);
    for (const char* c = formatted; *c != 0; ++c)
        out.push_back((char32_t) *c);
    return i;
}
} // namespace

juce::Result ZInputText::ZparseJSON(const juce::String& text, juce::var& result)
{
    std::u32string chars;
    chars.reserve((size_t) text.length());
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        chars.push_back((char32_t) p.getAndAdvance());

    std::u32string out;
    out.reserve(chars.size());
    bool inString = false;
    int depth = 0;
    for (size_t i = 0; i < chars.size();)
    {
        const auto c = chars[i];
        if (inString)
        {
            out.push_back(c);
            ++i;
            if (c == '\\' && i < chars.size())
                out.push_back(chars[i++]);
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > C_maxXMLDepth)
                return juce::Result::fail("JSON nested too deeply");
        }
        else if (c == ']' || c == '}')
            --depth;
        else if (c == '-')
        {
            // JUCE's reader takes whatever follows a minus as the number's first digit.
            size_t next = i + 1;
            while (next < chars.size() && juce::CharacterFunctions::isWhitespace((juce::juce_wchar) chars[next]))
                ++next;
            if (next >= chars.size() || !isDigit(chars[next]))
                return juce::Result::fail("JSON minus sign without a number");
        }
        else if (isDigit(c))
        {
            i = copyNumber(chars, i, out);
            // A letter, digit or point straight after a number is no JSON; JUCE's reader would take
            // what follows an 'e' as an exponent of any length.
            if (i < chars.size() && (chars[i] == '.' || chars[i] < 128 && std::isalnum((int) chars[i]) != 0))
                return juce::Result::fail("JSON number followed by other characters");
            continue;
        }
        out.push_back(c);
        ++i;
    }
    out.push_back(0);
    return juce::JSON::parse(juce::String(
                                 juce::CharPointer_UTF32(reinterpret_cast<const juce::juce_wchar*>(out.data()))),
                             result);
}
