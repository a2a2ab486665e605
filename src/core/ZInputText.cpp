#include "core/ZInputText.h"
#include "core/ZKeyedHash.h"
#include "core/ZXMLParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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
    return ZparseXMLFile(file, error, maxBytes, kept, {});
}

std::unique_ptr<juce::XmlElement> ZInputText::ZparseXMLFile(const juce::File& file, juce::String* error,
                                                            juce::int64 maxBytes, ZXMLKeptContent* kept,
                                                            const std::function<void(const char*, size_t)>& read)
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
            if (read)
                read(bytes + mark, size - mark);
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
    if (read)
        read(bytes, size);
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

// A document's member names as read, then numbered all at once: each distinct name's number (in
// order of first sight) found through a table hashed under the process's key, so that no chosen
// names collide.
class JSONNames
{
public:
    size_t size() const { return spans.size(); }
    std::string_view operator[](size_t id) const
    {
        return std::string_view(bytes.data() + spans[id].first, spans[id].second);
    }

    // Counts down the name's members yet to be filled: true for its last.
    bool ZlastUse(size_t id) { return --uses[id] == 0; }
    void ZprefetchUse(size_t id) const { __builtin_prefetch(&uses[id], 1); }

    // How far ahead memory is asked for where names come in an order of their own.
    static constexpr size_t C_ahead = 32;

    // Keeps a name as read, to be numbered with the others by ZnumberAll: the number of its reading.
    size_t Zadd(const std::string& name)
    {
        read.emplace_back(bytes.size(), name.size());
        readHashes.push_back(ZKeyedHash::Zhash(name.data(), name.size()));
        bytes += name;
        return read.size() - 1;
    }

    // Each reading's name number, in order of first sight (a name read before keeps its number).
    // The table is made once for all of them, and each reading's place in it asked for ahead.
    std::vector<size_t> ZnumberAll()
    {
        size_t capacity = 64;
        while (capacity < 2 * read.size())
            capacity *= 2;
        slots.assign(capacity, 0);
        const size_t mask = capacity - 1;
        std::vector<size_t> numbers(read.size());
        for (size_t r = 0; r < read.size(); ++r)
        {
            if (r + C_ahead < read.size())
                __builtin_prefetch(&slots[(size_t) readHashes[r + C_ahead] & mask]);
            numbers[r] = znumber(r, mask);
        }
        return numbers;
    }

    // The names' numbers in the order of their bytes, sorted eight bytes at a time as numbers (names
    // hold no zero byte, so a shorter name's zero padding sorts it first): each group of equal
    // eight bytes is sorted by its next eight, so a name's bytes are taken about once each.
    std::vector<size_t> Zsorted() const
    {
        std::vector<size_t> order(spans.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::vector<std::pair<std::uint64_t, size_t>> keys(order.size()), spare(order.size());
        struct Group
        {
            size_t begin, end, depth;
        };
        std::vector<Group> groups{{0, order.size(), 0}};
        while (!groups.empty())
        {
            const Group g = groups.back();
            groups.pop_back();
            if (g.end - g.begin < 32)
            {
                std::sort(order.begin() + (std::ptrdiff_t) g.begin, order.begin() + (std::ptrdiff_t) g.end,
                          [this, &g](size_t a, size_t b)
                          { return (*this)[a].substr(g.depth) < (*this)[b].substr(g.depth); });
                continue;
            }
            // The names come in an order of their own past the first group: each is fetched ahead.
            for (size_t i = g.begin; i < g.end; ++i)
            {
                if (i + 2 * C_ahead < g.end)
                    __builtin_prefetch(&spans[order[i + 2 * C_ahead]]);
                if (i + C_ahead < g.end)
                    __builtin_prefetch(bytes.data() + spans[order[i + C_ahead]].first + g.depth);
                keys[i] = {zchunk((*this)[order[i]], g.depth), order[i]};
            }
            zradixSort(keys, spare, g.begin, g.end);
            for (size_t i = g.begin; i < g.end; ++i)
                order[i] = keys[i].second;
            // Equal eight bytes in two distinct names: both go on past them.
            for (size_t i = g.begin; i < g.end;)
            {
                size_t j = i + 1;
                while (j < g.end && keys[j].first == keys[i].first)
                    ++j;
                if (j - i > 1)
                    groups.push_back({i, j, g.depth + 8});
                i = j;
            }
        }
        return order;
    }

private:
    static std::uint64_t zchunk(std::string_view name, size_t depth)
    {
        std::uint64_t chunk = 0;
        for (size_t b = depth; b < depth + 8; ++b)
            chunk = (chunk << 8) | (b < name.size() ? (unsigned char) name[b] : 0u);
        return chunk;
    }

    // Sorts keys[begin, end) by their numbers a byte at a time from the lowest, passing over the
    // bytes that are the same in every key.
    static void zradixSort(std::vector<std::pair<std::uint64_t, size_t>>& keys,
                           std::vector<std::pair<std::uint64_t, size_t>>& spare, size_t begin, size_t end)
    {
        std::vector<size_t> counts(8 * 256, 0);
        for (size_t i = begin; i < end; ++i)
            for (int b = 0; b < 8; ++b)
                ++counts[(size_t) b * 256 + ((keys[i].first >> (8 * b)) & 0xff)];
        for (int b = 0; b < 8; ++b)
        {
            size_t* count = counts.data() + (size_t) b * 256;
            if (count[(keys[begin].first >> (8 * b)) & 0xff] == end - begin)
                continue;
            size_t place = begin;
            for (int v = 0; v < 256; ++v)
            {
                const size_t n = count[v];
                count[v] = place;
                place += n;
            }
            for (size_t i = begin; i < end; ++i)
                spare[count[(keys[i].first >> (8 * b)) & 0xff]++] = keys[i];
            std::copy(spare.begin() + (std::ptrdiff_t) begin, spare.begin() + (std::ptrdiff_t) end,
                      keys.begin() + (std::ptrdiff_t) begin);
        }
    }

    size_t znumber(size_t r, size_t mask)
    {
        const std::uint64_t hash = readHashes[r];
        const std::uint64_t tag = hash & ~C_numberBits;
        const std::string_view name(bytes.data() + read[r].first, read[r].second);
        for (size_t i = (size_t) hash & mask;; i = (i + 1) & mask)
        {
            const std::uint64_t slot = slots[i];
            if (slot == 0)
            {
                slots[i] = tag | (spans.size() + 1);
                spans.push_back(read[r]);
                uses.push_back(1);
                return spans.size() - 1;
            }
            const size_t id = (size_t) (slot & C_numberBits) - 1;
            if ((slot & ~C_numberBits) == tag && (*this)[id] == name)
            {
                ++uses[id];
                return id;
            }
        }
    }

    // A slot holds a name's number + 1 in its low bits and the high bits of its hash above them,
    // so that a new name is told from those in the table without reading their bytes.
    static constexpr std::uint64_t C_numberBits = (1ull << 32) - 1;

    std::string bytes; // the names as read, one after another
    std::vector<std::pair<size_t, size_t>> read, spans; // each reading's and each name's place and length in bytes
    std::vector<std::uint64_t> readHashes;
    std::vector<size_t> uses; // each name's members
    std::vector<std::uint64_t> slots; // 0 when free
};

// The framework's private members the name pooling below needs: its pool's sorted array and lock,
// and an identifier's pooled string (an explicit instantiation may name a private member).
template <typename Tag, typename Tag::Type Member>
struct ZPrivateMember
{
    friend typename Tag::Type zmember(Tag) { return Member; }
};
struct PoolStrings
{
    using Type = juce::Array<juce::String> juce::StringPool::*;
    friend Type zmember(PoolStrings);
};
struct PoolLock
{
    using Type = juce::CriticalSection juce::StringPool::*;
    friend Type zmember(PoolLock);
};
struct IdentifierName
{
    using Type = juce::String juce::Identifier::*;
    friend Type zmember(IdentifierName);
};
template struct ZPrivateMember<PoolStrings, &juce::StringPool::strings>;
template struct ZPrivateMember<PoolLock, &juce::StringPool::lock>;
template struct ZPrivateMember<IdentifierName, &juce::Identifier::name>;
static_assert(sizeof(juce::Identifier) == sizeof(juce::String), "an identifier is its pooled string alone");

// Makes identifiers of distinct names given in the order of their bytes, each the pool's one string
// of that name, as juce::Identifier makes them. When the names are strict UTF-8 (whose byte order is
// the framework's string order) and many, they are merged into the pool's sorted array in one pass
// under its lock: the framework searches the whole array for each new name and moves its tail to
// insert it, a cost growing faster than the names. Otherwise they go one by one.
std::vector<juce::Identifier> zpoolInOrder(std::vector<juce::String>&& sorted, bool strictUTF8)
{
    std::vector<juce::Identifier> identifiers(sorted.size());
    auto& pool = juce::StringPool::getGlobalPool();
    bool merged = false;
    {
        const juce::ScopedLock lock(pool.*zmember(PoolLock{}));
        auto& strings = pool.*zmember(PoolStrings{});
        const size_t existing = (size_t) strings.size();
        if (strictUTF8 && 16 * sorted.size() >= existing && !sorted.empty() && sorted.front().isNotEmpty())
        {
            juce::Array<juce::String> all;
            all.ensureStorageAllocated((int) (existing + sorted.size()));
            size_t i = 0;
            constexpr size_t ahead = JSONNames::C_ahead;
            for (size_t k = 0; k < sorted.size(); ++k)
            {
                jassert(k == 0 || sorted[k - 1].compare(sorted[k]) < 0);
                if (k + ahead < sorted.size())
                    __builtin_prefetch(sorted[k + ahead].getCharPointer().getAddress());
                int order = 1;
                while (i < existing && (order = sorted[k].compare(strings.getReference((int) i))) > 0)
                    all.add(std::move(strings.getReference((int) i++)));
                if (order == 0)
                    all.add(std::move(strings.getReference((int) i++)));
                else
                    all.add(std::move(sorted[k]));
                identifiers[k].*zmember(IdentifierName{}) = all.getLast();
            }
            for (; i < existing; ++i)
                all.add(std::move(strings.getReference((int) i)));
            strings.swapWith(all);
            merged = true;
        }
    }
    if (!merged)
        for (size_t k = 0; k < sorted.size(); ++k)
            identifiers[k] = juce::Identifier(sorted[k]);
    return identifiers;
}

// Reads JSON as JUCE's reader does (its lenient forms and its values: ints, 64-bit ints, doubles,
// strings, arrays, objects whose repeated name keeps its first place and its last value), with
// nesting bounded and no cost that grows with the square of the text: the framework's object adds
// each member after searching those before it, and its name pool inserts each new name into a
// sorted array. Each distinct name is pooled once, all of them in sorted order, after the text.
class JSONReader
{
public:
    explicit JSONReader(const juce::String& text)
    {
        // The text's own bytes when they are strict UTF-8; otherwise each character as the
        // framework reads it, written again.
        const char* utf8 = text.toRawUTF8();
        const size_t bytes = text.getNumBytesAsUTF8();
        if (ZInputText::ZisValidUTF8(utf8, bytes))
        {
            chars = utf8;
            size = bytes + 1;
            strict = true;
            return;
        }
        for (auto p = text.getCharPointer(); !p.isEmpty();)
            zappendUTF8(copy, p.getAndAdvance());
        chars = copy.c_str();
        size = copy.size() + 1;
    }

    // A document: an object or an array (nothing for empty text); what follows is not read.
    juce::Result Zdocument(juce::var& result)
    {
        zspace();
        juce::var value;
        if (peek() == '{' || peek() == '[')
        {
            if (!zvalue(value, 0))
                return zerror();
        }
        else if (peek() != 0)
        {
            zfail("Expected '{' or '['");
            return zerror();
        }
        return zfinish(value, result);
    }

    // Any one value; what follows is not read.
    juce::Result Zvalue(juce::var& result)
    {
        juce::var value;
        if (!zvalue(value, 0))
            return zerror();
        return zfinish(value, result);
    }

private:
    struct Member
    {
        size_t name; // the number of its name's reading, then of its name, in names
        juce::var value;
    };
    // An object read, its members in done[begin, end).
    struct Pending
    {
        juce::var object;
        size_t begin, end;
    };

    // The byte at hand (a character of its own below 0x80), and the same taken.
    juce::juce_wchar peek() const { return (juce::juce_wchar) (unsigned char) chars[at]; }
    juce::juce_wchar next() { return at + 1 < size ? (juce::juce_wchar) (unsigned char) chars[at++] : 0; }

    void zspace()
    {
        for (;;)
        {
            const auto c = peek();
            if (c == 0)
                return;
            if (c < 0x80)
            {
                if (!juce::CharacterFunctions::isWhitespace(c))
                    return;
                ++at;
                continue;
            }
            auto p = juce::CharPointer_UTF8(chars + at);
            if (!juce::CharacterFunctions::isWhitespace(p.getAndAdvance()))
                return;
            at = (size_t) (p.getAddress() - chars);
        }
    }

    bool zfail(const char* message)
    {
        if (reason == nullptr)
        {
            reason = message;
            reasonAt = at;
        }
        return false;
    }

    juce::Result zerror() const
    {
        int line = 1, column = 1;
        for (size_t i = 0; i < reasonAt && i < size; ++i)
            if (chars[i] == '\n')
                ++line, column = 1;
            else if (((unsigned char) chars[i] & 0xc0) != 0x80)
                ++column;
        return juce::Result::fail(juce::String(line) + ":" + juce::String(column) + ": error: " + reason);
    }

    // Names are pooled in sorted order, all at once, and each object takes its members in one pass.
    juce::Result zfinish(juce::var& value, juce::var& result)
    {
        const auto numbers = names.ZnumberAll();
        for (auto& member : done)
            member.name = numbers[member.name];
        const auto sorted = names.Zsorted();
        // Each name's string is made in the order of first sight, which is the order the objects
        // made from the text keep them in, and then taken in sorted order.
        std::vector<juce::String> texts(sorted.size());
        for (size_t id = 0; id < texts.size(); ++id)
        {
            const auto name = names[id];
            texts[id] = juce::String::fromUTF8(name.data(), (int) name.size());
        }
        constexpr size_t ahead = JSONNames::C_ahead;
        std::vector<juce::String> inOrder(sorted.size());
        for (size_t k = 0; k < sorted.size(); ++k)
        {
            if (k + ahead < sorted.size())
                __builtin_prefetch(&texts[sorted[k + ahead]]);
            inOrder[k] = std::move(texts[sorted[k]]);
        }
        auto pooled = zpoolInOrder(std::move(inOrder), strict);
        std::vector<juce::Identifier> identifiers(names.size());
        for (size_t k = 0; k < sorted.size(); ++k)
        {
            if (k + ahead < sorted.size())
                __builtin_prefetch(&identifiers[sorted[k + ahead]], 1);
            identifiers[sorted[k]] = std::move(pooled[k]);
        }
        std::vector<size_t> slotOf(names.size(), 0), stamp(names.size(), 0);
        size_t round = 0;
        for (auto& pending : objects)
            zfill(*pending.object.getDynamicObject(), pending, identifiers, slotOf, stamp, ++round);
        result = std::move(value);
        return juce::Result::ok();
    }

    // The set's one member is its array of values: it is filled in place, a repeated name's value
    // going to its first place. Should the framework's layout ever differ, the members are set one
    // by one.
    void zfill(juce::DynamicObject& object, const Pending& pending, std::vector<juce::Identifier>& identifiers,
               std::vector<size_t>& slotOf, std::vector<size_t>& stamp, size_t round)
    {
        using Values = juce::Array<juce::NamedValueSet::NamedValue>;
        static_assert(std::is_standard_layout_v<juce::NamedValueSet> && sizeof(juce::NamedValueSet) == sizeof(Values));
        auto& set = object.getProperties();
        auto& array = *reinterpret_cast<Values*>(&set);
        if (set.size() != 0 || array.size() != 0 || set.begin() != array.begin())
        {
            for (size_t m = pending.begin; m < pending.end; ++m)
                set.set(identifiers[done[m].name], std::move(done[m].value));
            return;
        }
        array.ensureStorageAllocated((int) (pending.end - pending.begin));
        for (size_t m = pending.begin; m < pending.end; ++m)
        {
            if (m + JSONNames::C_ahead < pending.end)
            {
                const size_t ahead = done[m + JSONNames::C_ahead].name;
                __builtin_prefetch(&stamp[ahead], 1);
                __builtin_prefetch(&slotOf[ahead], 1);
                __builtin_prefetch(&identifiers[ahead], 1);
                names.ZprefetchUse(ahead);
            }
            auto& member = done[m];
            const size_t id = member.name;
            if (stamp[id] == round)
                array.getReference((int) slotOf[id]).value = std::move(member.value);
            else
            {
                stamp[id] = round;
                slotOf[id] = (size_t) array.size();
                // A name's last member takes its identifier, so a name used once is not touched again.
                if (names.ZlastUse(id))
                    array.add(juce::NamedValueSet::NamedValue(std::move(identifiers[id]), std::move(member.value)));
                else
                    array.add(juce::NamedValueSet::NamedValue(identifiers[id], std::move(member.value)));
            }
        }
        if (array.size() < (int) (pending.end - pending.begin))
            array.minimiseStorageOverheads();
    }

    bool zvalue(juce::var& value, int depth)
    {
        zspace();
        const size_t start = at;
        switch (next())
        {
        case '{':
            return zobject(value, depth + 1);
        case '[':
            return zarray(value, depth + 1);
        case '"':
        case '\'':
        {
            std::string text;
            if (!zstring((char32_t) chars[start], text))
                return false;
            value = juce::String::fromUTF8(text.data(), (int) text.size());
            return true;
        }
        case '-':
            zspace();
            if (!isDigit(peek()))
                return zfail("JSON minus sign without a number");
            return znumber(value, true);
        case 't':
            return zword("rue", start, value, true);
        case 'f':
            return zword("alse", start, value, false);
        case 'n':
            return zword("ull", start, value, juce::var());
        default:
            at = start;
            if (isDigit(peek()))
                return znumber(value, false);
            return zfail("Syntax error");
        }
    }

    bool zword(const char* rest, size_t start, juce::var& value, const juce::var& word)
    {
        for (const char* c = rest; *c != 0; ++c)
            if (next() != (juce::juce_wchar) *c)
            {
                at = start;
                return zfail("Syntax error");
            }
        value = word;
        return true;
    }

    bool znumber(juce::var& value, bool negative)
    {
        const size_t start = at;
        int integerDigits = 0, exponentDigits = 0;
        bool fraction = false, exponent = false;
        juce::int64 integer = 0;
        for (; isDigit(peek()); ++at, ++integerDigits)
            integer = integerDigits < C_maxJSONIntegerDigits ? integer * 10 + (peek() - '0') : integer;
        if (peek() == '.')
            for (fraction = true, ++at; isDigit(peek()); ++at)
            {
            }
        if (peek() == 'e' || peek() == 'E')
        {
            exponent = true;
            ++at;
            if (peek() == '+' || peek() == '-')
                ++at;
            if (!isDigit(peek()))
                return zfail("Syntax error in number");
            for (bool leading = true; isDigit(peek()); ++at)
                if (!(leading && peek() == '0'))
                    leading = false, ++exponentDigits;
        }
        // A letter, digit or point straight after a number is no JSON.
        if (peek() == '.' || (peek() < 128 && std::isalnum((int) peek()) != 0))
            return zfail("JSON number followed by other characters");
        if (!fraction && !exponent && integerDigits <= C_maxJSONIntegerDigits)
        {
            const auto corrected = negative ? -integer : integer;
            value = (integer >> 31) != 0 ? juce::var(corrected) : juce::var((int) corrected);
            return true;
        }
        std::string token;
        for (size_t k = start; k < at; ++k)
            token.push_back((char) chars[k]);
        double number = 0;
        if (integerDigits > C_maxJSONIntegerDigits || exponentDigits > C_maxJSONExponentDigits)
            number = std::strtod(token.c_str(), nullptr);
        else
        {
            auto p = juce::CharPointer_UTF8(token.c_str());
            number = juce::CharacterFunctions::readDoubleValue(p);
        }
        value = negative ? -number : number;
        return true;
    }

    static void zappendUTF8(std::string& out, juce::juce_wchar c)
    {
        char bytes[8];
        const size_t n = juce::CharPointer_UTF8::getBytesRequiredFor(c);
        juce::CharPointer_UTF8 p(bytes);
        p.write(c);
        out.append(bytes, n);
    }

    bool zstring(char32_t quote, std::string& out)
    {
        for (;;)
        {
            auto c = next();
            if (c == (juce::juce_wchar) quote)
                return true;
            // A byte of a character past 0x7f goes as it is: the text is strict UTF-8.
            bool raw = c >= 0x80;
            if (c == '\\')
            {
                c = next();
                raw = c >= 0x80;
                switch (c)
                {
                case 'a':
                    c = '\a';
                    break;
                case 'b':
                    c = '\b';
                    break;
                case 'f':
                    c = '\f';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'u':
                {
                    raw = false;
                    c = 0;
                    for (int i = 0; i < 4; ++i)
                    {
                        const int digit = juce::CharacterFunctions::getHexDigitValue(next());
                        if (digit < 0)
                            return zfail("Syntax error in unicode escape sequence");
                        c = (juce::juce_wchar)((c << 4) + (juce::juce_wchar) digit);
                    }
                    break;
                }
                default:
                    break;
                }
            }
            if (c == 0)
                return zfail("Unexpected EOF in string constant");
            if (raw || c < 0x80)
                out.push_back((char) c);
            else
                zappendUTF8(out, c);
        }
    }

    // After an entry of an array or an object: a comma (another entry follows) or the closing character.
    enum class Next
    {
        entry,
        closed,
        failed
    };
    Next zafterEntry(char close, const char* expected)
    {
        zspace();
        if (peek() == ',' || peek() == (juce::juce_wchar) close)
            return chars[at++] == ',' ? Next::entry : Next::closed;
        zfail(expected);
        return Next::failed;
    }

    bool zarray(juce::var& value, int depth)
    {
        if (depth > ZInputText::C_maxXMLDepth)
            return zfail("JSON nested too deeply");
        juce::Array<juce::var> items;
        for (;;)
        {
            zspace();
            if (peek() == ']')
            {
                ++at;
                break;
            }
            if (peek() == 0)
                return zfail("Unexpected EOF in array declaration");
            juce::var item;
            if (!zvalue(item, depth))
                return false;
            items.add(std::move(item));
            const auto next = zafterEntry(']', "Expected ',' or ']'");
            if (next == Next::failed)
                return false;
            if (next == Next::closed)
                break;
        }
        value = std::move(items);
        return true;
    }

    bool zobject(juce::var& value, int depth)
    {
        if (depth > ZInputText::C_maxXMLDepth)
            return zfail("JSON nested too deeply");
        juce::var object(new juce::DynamicObject());
        // Its members wait on the stack above those of the objects around it.
        const size_t first = open.size();
        for (;;)
        {
            zspace();
            const auto c = next();
            if (c == '}')
                break;
            if (c == 0)
                return zfail("Unexpected EOF in object declaration");
            if (c != '"')
            {
                --at;
                return zfail("Expected a property name in double-quotes");
            }
            name.clear();
            if (!zstring('"', name))
                return false;
            if (name.empty())
                return zfail("Invalid property name");
            zspace();
            if (next() != ':')
            {
                --at;
                return zfail("Expected ':'");
            }
            const size_t reading = names.Zadd(name);
            juce::var item;
            if (!zvalue(item, depth))
                return false;
            open.push_back({reading, std::move(item)});
            const auto next = zafterEntry('}', "Expected ',' or '}'");
            if (next == Next::failed)
                return false;
            if (next == Next::closed)
                break;
        }
        const size_t begin = done.size();
        std::move(open.begin() + (std::ptrdiff_t) first, open.end(), std::back_inserter(done));
        open.resize(first);
        value = object;
        objects.push_back({std::move(object), begin, done.size()});
        return true;
    }

    const char* chars = nullptr; // the text's UTF-8, its last byte zero
    size_t size = 0;
    std::string copy;
    bool strict = false; // the text's own bytes
    size_t at = 0;
    const char* reason = nullptr;
    size_t reasonAt = 0;
    std::string name;
    JSONNames names;
    // The members of the objects still open, and of those read, each object's one after another.
    std::vector<Member> open, done;
    std::vector<Pending> objects;
};
} // namespace

juce::Result ZInputText::ZparseJSON(const juce::String& text, juce::var& result)
{
    return JSONReader(text).Zdocument(result);
}

juce::Result ZInputText::ZparseJSONValue(const juce::String& text, juce::var& result)
{
    return JSONReader(text).Zvalue(result);
}
