#include "core/ZXMLParser.h"
#include "core/ZXmlElementAccess.h"

#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <sys/mman.h>

namespace
{
// XmlElement::setAttribute walks the whole attribute list before it appends, so an element with n
// attributes costs n^2. JUCE's own parser appends through the list's appender instead (the list
// is reached through ZXmlElementAccess).
// Tag and attribute names go into JUCE's global string pool, a sorted array: each new name shifts
// every pooled name after it, so a document of many new names costs in proportion to everything the
// process read before. Names the pool holds already are found in it as they are first read; the
// others are pooled once the document is read: a few one by one, many merged into the pool's
// array in one pass (its array and lock reached the same way).

template <auto member>
struct PoolStringsAccess
{
    friend constexpr auto poolStringsMember() { return member; }
};
template struct PoolStringsAccess<&juce::StringPool::strings>;
constexpr auto poolStringsMember();

template <auto member>
struct PoolLockAccess
{
    friend constexpr auto poolLockMember() { return member; }
};
template struct PoolLockAccess<&juce::StringPool::lock>;
constexpr auto poolLockMember();

// Below this many new names, adding them one by one costs less than a pass over the pool.
constexpr size_t C_mergeFromNewNames = 64;

// Adds the names (sorted, distinct) the global pool lacks in one merge; the pool's order (the
// characters' code points, which UTF-8 bytes compared as unsigned keep) is unchanged.
void poolNames(const std::vector<const std::string*>& sorted)
{
    juce::StringPool& pool = juce::StringPool::getGlobalPool();
    const juce::ScopedLock locked(pool.*poolLockMember());
    juce::Array<juce::String>& strings = pool.*poolStringsMember();
    std::vector<const std::string*> missing;
    int at = 0;
    const int size = strings.size();
    for (const std::string* name : sorted)
    {
        int order = 1;
        while (at < size && (order = std::strcmp(strings.getReference(at).toRawUTF8(), name->c_str())) < 0)
            ++at;
        if (at >= size || order != 0)
            missing.push_back(name);
    }
    if (missing.size() < C_mergeFromNewNames)
        return;
    // From the back: each pooled string moves once, each new one is made once.
    strings.resize(size + (int) missing.size());
    juce::String* data = strings.data();
    int from = size - 1;
    for (int to = size + (int) missing.size() - 1, next = (int) missing.size() - 1; next >= 0; --to)
    {
        if (from >= 0 && std::strcmp(data[from].toRawUTF8(), missing[(size_t) next]->c_str()) > 0)
            data[to] = std::move(data[from--]);
        else
        {
            const std::string& name = *missing[(size_t) next--];
            data[to] = juce::String::fromUTF8(name.data(), (int) name.size());
        }
    }
}

using ZXmlElementAccess::AttributeList;
using ZXmlElementAccess::AttributeNode;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Characters XML text cannot hold (C0 controls but tab, line feed and return; U+FFFE, U+FFFF) are
// read as U+FFFD, as the attribute writer writes them, so what is read saves unchanged.
bool isForbiddenCharacter(unsigned long c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
}

// Bytes of the forbidden character starting at p, or 0.
size_t forbiddenLength(const char* p, const char* end)
{
    const auto b = (unsigned char) *p;
    if (b < 0x20)
        return isForbiddenCharacter(b) ? 1 : 0;
    if (b == 0xEF && end - p >= 3 && (unsigned char) p[1] == 0xBF &&
        ((unsigned char) p[2] == 0xBE || (unsigned char) p[2] == 0xBF))
        return 3;
    return 0;
}

bool needsLook(char c)
{
    return (unsigned char) c < 0x20 || (unsigned char) c == 0xEF;
}

constexpr char c_replacement[] = "\xEF\xBF\xBD";

bool isNameChar(char c)
{
    return c != 0 && !isSpace(c) && c != '/' && c != '>' && c != '<' && c != '=' && c != '"' && c != '\'' && c != '?' &&
           c != '!' && c != '&';
}

struct Frame
{
    std::unique_ptr<juce::XmlElement> element; // null: checked only, its text kept
    std::string tag;
    std::vector<std::unique_ptr<juce::XmlElement>> children; // until the element closes
    // The child element read last is of the kept tag.
    bool lastChildKeptTag = false;
};

class Parser
{
public:
    Parser(const char* text, size_t size, int depthLimit) : p(text), end(text + size), maxDepth(depthLimit) {}

    // Between two pieces of markup nothing points into the text before p: from there on the
    // bytes read are handed over every `step` bytes.
    void ZtellPassed(const std::function<void(size_t)>* handler, size_t step)
    {
        passed = handler;
        passedStep = step > 0 ? step : 1;
        begin = p;
        nextPassed = (size_t) (end - p) > passedStep ? p + passedStep : end;
    }

    void ZkeepIn(ZXMLKeptContent* store) { keep = store; }

    // Reads another text, its names and short values remembered from the texts before.
    void Zrestart(const char* text, size_t size)
    {
        p = text;
        end = text + size;
        stack.clear();
        message.clear();
        pendingTags.clear();
        pendingAttributes.clear();
    }

    std::unique_ptr<juce::XmlElement> run(juce::String& error)
    {
        auto root = parseDocument(error);
        if (root != nullptr)
            nameElements();
        return root;
    }

    // The text as element content (checked before): its top-level nodes, in order.
    bool runFragment(std::vector<std::unique_ptr<juce::XmlElement>>& nodes, juce::String& error)
    {
        stack.emplace_back();
        std::unique_ptr<juce::XmlElement> root;
        if (!parseContent(root, 1))
        {
            fail(error);
            return false;
        }
        nodes = std::move(stack.front().children);
        stack.clear();
        nameElements();
        return true;
    }

private:
    std::unique_ptr<juce::XmlElement> parseDocument(juce::String& error)
    {
        if (!skipMisc(true))
            return fail(error);
        std::unique_ptr<juce::XmlElement> root;
        if (p >= end || *p != '<' || startsWith("</") || startsWith("<!") || startsWith("<?"))
        {
            message = "no document element";
            return fail(error);
        }
        bool rootClosed = false;
        if (!openElement(rootClosed))
            return fail(error);
        if (rootClosed)
        {
            finishTop(root);
            return root;
        }
        // From here on the stack holds at least the root until it closes.
        if (!parseContent(root, 0))
            return fail(error);
        return root;
    }

    // Reads markup until the stack is empty (bottom 0: a document) or, with one frame left
    // (bottom 1: a fragment), the text ends.
    bool parseContent(std::unique_ptr<juce::XmlElement>& root, size_t bottom)
    {
        for (;;)
        {
            if (passed != nullptr && p >= nextPassed && p < end)
            {
                // Kept content is copied when its element closes: its text stays until then.
                (*passed)((size_t) ((runStart != nullptr ? runStart : p) - begin));
                nextPassed = (size_t) (end - p) > passedStep ? p + passedStep : end;
            }
            if (p >= end)
            {
                if (bottom == 1 && stack.size() == 1)
                    return true;
                message = "unexpected end of document inside <" + juce::String(stack.back().tag) + ">";
                return false;
            }
            if (*p == '<')
            {
                if (startsWith("</"))
                {
                    if (!closeElement(root))
                        return false;
                    if (bottom == 0 && stack.empty())
                        return true;
                }
                else if (startsWith("<!--"))
                {
                    if (!skipPast("-->", "unterminated comment"))
                        return false;
                }
                else if (startsWith("<![CDATA["))
                {
                    const char* at = p;
                    p += 9;
                    const char* start = p;
                    if (!skipPast("]]>", "unterminated CDATA section"))
                        return false;
                    if (atOwnerLevel() && !makeRun(at))
                        return false;
                    if (runStart == nullptr)
                        addText(juce::String::fromUTF8(start, (int) (p - 3 - start)), true);
                }
                else if (startsWith("<?"))
                {
                    if (!skipPast("?>", "unterminated processing instruction"))
                        return false;
                }
                else if (startsWith("<!"))
                {
                    message = "unexpected markup";
                    return false;
                }
                else
                {
                    if (keep != nullptr && !startOrEndRun())
                        return false;
                    bool selfClosed = false;
                    if (!openElement(selfClosed))
                        return false;
                    if (selfClosed)
                    {
                        if (!finishTop(root))
                            return false;
                        if (bottom == 0 && stack.empty())
                            return true;
                    }
                }
            }
            else if (!readText())
                return false;
        }
    }

    // At an element's start tag: a second child of the kept tag in a row starts its parent's kept
    // content (an element with one such child, as most have, is read as ever); a child of another
    // tag ends it (the content so far is made after all).
    bool startOrEndRun()
    {
        const char* q = p + 1;
        while (q < end && isNameChar(*q))
            ++q;
        const std::string_view name(p + 1, (size_t) (q - p - 1));
        const bool keptTag = name == keep->ZgetTag();
        if (runStart == nullptr)
        {
            if (stack.empty() || stack.back().element == nullptr)
                return true;
            if (keptTag && stack.back().lastChildKeptTag)
            {
                runStart = p;
                runOwner = stack.size() - 1;
            }
            stack.back().lastChildKeptTag = keptTag;
            return true;
        }
        if (!atOwnerLevel() || keptTag)
            return true;
        stack.back().lastChildKeptTag = false;
        return makeRun(p);
    }

    // True when kept content is being read and the parse is at its element's own level.
    bool atOwnerLevel() const { return runStart != nullptr && stack.size() == runOwner + 1; }

    // The kept content up to stop made after all, as its element's children.
    bool makeRun(const char* stop)
    {
        Parser part(runStart, (size_t) (stop - runStart), maxDepth);
        std::vector<std::unique_ptr<juce::XmlElement>> nodes;
        juce::String reason;
        if (!part.runFragment(nodes, reason))
        {
            message = reason;
            return false;
        }
        auto& children = stack[runOwner].children;
        for (auto& node : nodes)
            children.push_back(std::move(node));
        runStart = nullptr;
        return true;
    }

    const char* p;
    const char* end;
    int maxDepth;
    const std::function<void(size_t)>* passed = nullptr;
    size_t passedStep = 0;
    const char* begin = nullptr;
    const char* nextPassed = nullptr;
    std::vector<Frame> stack;
    juce::String message;
    ZXMLKeptContent* keep = nullptr;
    const char* runStart = nullptr; // where the kept content being read begins
    size_t runOwner = 0;            // its element's frame
    // Every distinct tag or attribute name of the document, by number.
    std::unordered_map<std::string, int> nameNumbers;
    std::vector<const std::string*> names;
    std::vector<int> lastElementWithName; // per name: the last element that set it as an attribute
    int elementCount = 0;
    size_t pooledAtOnce = 0; // new names pooled when first read
    // Elements and attributes whose names the pool lacked when first read: made under a
    // placeholder name and named once the document is complete.
    struct PendingTag
    {
        juce::XmlElement* element;
        int name;
    };
    struct PendingAttribute
    {
        AttributeNode* node;
        int name;
    };
    std::vector<PendingTag> pendingTags;
    std::vector<PendingAttribute> pendingAttributes;
    // By name number: the pooled name, or null until the document is complete.
    std::vector<juce::Identifier> pooled;
    std::string nameBuffer;
    std::string valueBuffer;
    // Short attribute values (numbers, flags, colours) repeat too; they share one string each.
    // Keys view the bytes of their own value.
    std::unordered_map<std::string_view, juce::String> shortValues;
    static constexpr size_t C_shortValueBytes = 16;
    static constexpr size_t C_maxShortValues = 4096;

    // The last name and the last short value met under each slot of a small table (by a mix of
    // the bytes): most look-ups end there, without the maps' hash and bucket walk. Slots point at
    // the maps' own entries, which stay where they are.
    struct NameSlot
    {
        const std::string* name = nullptr;
        int number = -1;
    };
    struct ValueSlot
    {
        std::string_view bytes;
        const juce::String* value = nullptr;
    };
    static constexpr int C_slotBits = 9;
    std::array<NameSlot, (size_t) 1 << C_slotBits> nameSlots{};
    std::array<ValueSlot, (size_t) 1 << C_slotBits> valueSlots{};

    static size_t slotOf(const char* bytes, size_t size)
    {
        juce::uint64 head = 0, tail = 0;
        if (size >= 8)
        {
            std::memcpy(&head, bytes, 8);
            std::memcpy(&tail, bytes + size - 8, 8);
        }
        else
            for (size_t i = 0; i < size; ++i)
                head = (head << 8) | (unsigned char) bytes[i];
        const juce::uint64 mixed = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ size) * 0xFF51AFD7ED558CCDull;
        return (size_t) (mixed >> (64 - C_slotBits));
    }

    juce::String valueOf(const char* start, const char* stop)
    {
        const size_t size = (size_t) (stop - start);
        if (size == 0 || size > C_shortValueBytes)
            return juce::String(juce::CharPointer_UTF8(start), juce::CharPointer_UTF8(stop));
        const std::string_view bytes(start, size);
        ValueSlot& slot = valueSlots[slotOf(start, size)];
        if (slot.value != nullptr && slot.bytes == bytes)
            return *slot.value;
        const auto found = shortValues.find(bytes);
        if (found != shortValues.end())
        {
            slot = {found->first, &found->second};
            return found->second;
        }
        const juce::String value{juce::CharPointer_UTF8(start), juce::CharPointer_UTF8(stop)};
        if (shortValues.size() < C_maxShortValues)
        {
            const auto made = shortValues.emplace(std::string_view(value.toRawUTF8(), size), value).first;
            slot = {made->first, &made->second};
        }
        return value;
    }

    static const juce::Identifier& placeholder()
    {
        static const juce::Identifier name("x");
        return name;
    }

    int nameNumber(const std::string& name)
    {
        NameSlot& slot = nameSlots[slotOf(name.data(), name.size())];
        if (slot.name != nullptr && *slot.name == name)
            return slot.number;
        const auto found = nameNumbers.find(name);
        if (found != nameNumbers.end())
        {
            slot = {&found->first, found->second};
            return found->second;
        }
        const auto made = nameNumbers.emplace(name, (int) names.size()).first;
        slot = {&made->first, (int) names.size()};
        names.push_back(&made->first);
        lastElementWithName.push_back(-1);
        pooled.push_back(findPooled(name));
        // The first few new names are pooled one by one at once (what the end would do with
        // them), so their elements and attributes wait for no naming at the end.
        if (pooled.back().isNull() && pooledAtOnce + 1 < C_mergeFromNewNames)
        {
            pooled.back() = juce::Identifier(juce::String::fromUTF8(name.data(), (int) name.size()));
            ++pooledAtOnce;
        }
        return made->second;
    }

    // The pool's own copy of a name it holds already, without adding one; null when it lacks it.
    static juce::Identifier findPooled(const std::string& name)
    {
        juce::StringPool& pool = juce::StringPool::getGlobalPool();
        juce::String found;
        {
            const juce::ScopedLock locked(pool.*poolLockMember());
            const juce::Array<juce::String>& strings = pool.*poolStringsMember();
            const auto* at = std::lower_bound(strings.begin(), strings.end(), name,
                                              [](const juce::String& pooledName, const std::string& wanted)
                                              { return std::strcmp(pooledName.toRawUTF8(), wanted.c_str()) < 0; });
            if (at == strings.end() || std::strcmp(at->toRawUTF8(), name.c_str()) != 0)
                return {};
            found = *at;
        }
        return juce::Identifier(found);
    }

    // Pools the names the pool lacked (many new ones in one merge), then names the elements and
    // attributes made under the placeholder.
    void nameElements()
    {
        std::vector<int> order;
        for (size_t i = 0; i < pooled.size(); ++i)
            if (pooled[i].isNull())
                order.push_back((int) i);
        std::sort(order.begin(), order.end(), [this](int a, int b) { return *names[(size_t) a] < *names[(size_t) b]; });
        if (order.size() >= C_mergeFromNewNames)
        {
            std::vector<const std::string*> sorted;
            sorted.reserve(order.size());
            for (int i : order)
                sorted.push_back(names[(size_t) i]);
            poolNames(sorted);
        }
        for (int i : order)
        {
            const std::string& name = *names[(size_t) i];
            pooled[(size_t) i] = juce::Identifier(juce::String::fromUTF8(name.data(), (int) name.size()));
        }
        // The pooled name itself: setTagName would look it up in the pool again.
        for (const auto& tag : pendingTags)
            ZXmlElementAccess::ZtagName(*tag.element) = pooled[(size_t) tag.name].toString();
        for (const auto& attribute : pendingAttributes)
            attribute.node->name = pooled[(size_t) attribute.name];
        pendingTags.clear();
        pendingAttributes.clear();
    }

    std::unique_ptr<juce::XmlElement> fail(juce::String& error)
    {
        error = message.isNotEmpty() ? message : juce::String("malformed document");
        return nullptr;
    }

    bool startsWith(const char* s) const
    {
        const size_t n = std::strlen(s);
        return (size_t) (end - p) >= n && std::memcmp(p, s, n) == 0;
    }

    bool skipPast(const char* terminator, const char* what)
    {
        const size_t n = std::strlen(terminator);
        for (const char* q = p; q + n <= end; ++q)
        {
            if (std::memcmp(q, terminator, n) == 0)
            {
                p = q + n;
                return true;
            }
        }
        message = what;
        return false;
    }

    void skipSpace()
    {
        while (p < end && isSpace(*p))
            ++p;
    }

    // Whitespace, comments, processing instructions and a DOCTYPE before the root.
    bool skipMisc(bool prolog)
    {
        for (;;)
        {
            skipSpace();
            if (startsWith("<?"))
            {
                if (!skipPast("?>", "unterminated processing instruction"))
                    return false;
            }
            else if (startsWith("<!--"))
            {
                if (!skipPast("-->", "unterminated comment"))
                    return false;
            }
            else if (prolog && startsWith("<!DOCTYPE"))
            {
                if (!skipDoctype())
                    return false;
            }
            else
                return true;
        }
    }

    bool skipDoctype()
    {
        int bracket = 0;
        char quote = 0;
        for (p += 9; p < end; ++p)
        {
            const char c = *p;
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '[')
                ++bracket;
            else if (c == ']')
                --bracket;
            else if (c == '>' && bracket <= 0)
            {
                ++p;
                return true;
            }
        }
        message = "unterminated DOCTYPE";
        return false;
    }

    bool readName(std::string& name)
    {
        const char* start = p;
        while (p < end && isNameChar(*p))
            ++p;
        if (p == start)
            return false;
        name.assign(start, (size_t) (p - start));
        return true;
    }

    // Appends the decoded entity at p (just after '&') to out.
    void readEntity(std::string& out)
    {
        const char* semi = nullptr;
        for (const char* q = p; q < end && q - p < 12; ++q)
        {
            if (*q == ';')
            {
                semi = q;
                break;
            }
        }
        if (semi != nullptr)
        {
            const std::string name(p, (size_t) (semi - p));
            const char* replacement = nullptr;
            if (name == "amp")
                replacement = "&";
            else if (name == "lt")
                replacement = "<";
            else if (name == "gt")
                replacement = ">";
            else if (name == "quot")
                replacement = "\"";
            else if (name == "apos")
                replacement = "'";
            if (replacement != nullptr)
            {
                out += replacement;
                p = semi + 1;
                return;
            }
            if (name.size() > 1 && name[0] == '#')
            {
                const bool hex = name[1] == 'x' || name[1] == 'X';
                const char* digits = name.c_str() + (hex ? 2 : 1);
                unsigned long value = 0;
                bool ok = *digits != 0;
                for (const char* d = digits; *d != 0 && ok; ++d)
                {
                    int v = -1;
                    if (*d >= '0' && *d <= '9')
                        v = *d - '0';
                    else if (hex && *d >= 'a' && *d <= 'f')
                        v = *d - 'a' + 10;
                    else if (hex && *d >= 'A' && *d <= 'F')
                        v = *d - 'A' + 10;
                    if (v < 0)
                        ok = false;
                    else
                        value = value * (hex ? 16 : 10) + (unsigned long) v;
                    if (value > 0x10FFFF)
                        ok = false;
                }
                if (ok && value != 0 && isForbiddenCharacter(value))
                {
                    out += c_replacement;
                    p = semi + 1;
                    return;
                }
                if (ok && value != 0 && !(value >= 0xD800 && value <= 0xDFFF))
                {
                    out += juce::String::charToString((juce::juce_wchar) value).toStdString();
                    p = semi + 1;
                    return;
                }
            }
        }
        // Not an entity we know: keep the ampersand as text.
        out += '&';
    }

    bool openElement(bool& selfClosed)
    {
        ++p; // '<'
        Frame frame;
        if (!readName(frame.tag))
        {
            message = "illegal character after <";
            return false;
        }
        if ((int) stack.size() >= maxDepth)
        {
            message = "elements nested too deeply";
            return false;
        }
        // Inside kept content the element is only checked.
        const bool make = runStart == nullptr;
        // A name the pool lacks is given at the end; the placeholder costs no pool look-up.
        if (make)
        {
            const int tag = nameNumber(frame.tag);
            const juce::Identifier& name = pooled[(size_t) tag];
            frame.element = std::make_unique<juce::XmlElement>(name.isNull() ? placeholder() : name);
            if (name.isNull())
                pendingTags.push_back({frame.element.get(), tag});
        }
        std::optional<AttributeList::Appender> appender;
        if (make)
            appender.emplace(ZXmlElementAccess::Zattributes(*frame.element));
        const int element = make ? elementCount++ : -1;
        for (;;)
        {
            skipSpace();
            if (p >= end)
            {
                message = "unterminated tag <" + juce::String(frame.tag);
                return false;
            }
            if (*p == '>')
            {
                ++p;
                break;
            }
            if (*p == '/')
            {
                if (p + 1 < end && p[1] == '>')
                {
                    p += 2;
                    selfClosed = true;
                    break;
                }
                message = "illegal character in tag <" + juce::String(frame.tag);
                return false;
            }
            std::string& name = nameBuffer;
            if (!readName(name))
            {
                message = "illegal character in tag <" + juce::String(frame.tag);
                return false;
            }
            skipSpace();
            if (p >= end || *p != '=')
            {
                message = "expected = after attribute " + juce::String(name);
                return false;
            }
            ++p;
            skipSpace();
            if (p >= end || (*p != '"' && *p != '\''))
            {
                message = "expected quote after " + juce::String(name) + "=";
                return false;
            }
            const char quote = *p++;
            const char* valueStart = p;
            while (p < end && *p != quote && *p != '&' && *p != '<' && !(needsLook(*p) && forbiddenLength(p, end) > 0))
                ++p;
            juce::String value;
            if (p < end && *p == quote)
            {
                // No entity: the value is the text as it stands.
                if (make)
                    value = valueOf(valueStart, p);
                ++p;
            }
            else
            {
                std::string& decoded = valueBuffer;
                decoded.assign(valueStart, (size_t) (p - valueStart));
                for (;;)
                {
                    if (p >= end)
                    {
                        message = "unterminated attribute value " + juce::String(name);
                        return false;
                    }
                    const char c = *p;
                    if (c == quote)
                    {
                        ++p;
                        break;
                    }
                    if (c == '&')
                    {
                        ++p;
                        readEntity(decoded);
                        continue;
                    }
                    if (c == '<')
                    {
                        message = "< in attribute value " + juce::String(name);
                        return false;
                    }
                    if (const size_t n = needsLook(c) ? forbiddenLength(p, end) : 0)
                    {
                        decoded += c_replacement;
                        p += n;
                        continue;
                    }
                    decoded += c;
                    ++p;
                }
                if (make)
                    value = juce::String::fromUTF8(decoded.data(), (int) decoded.size());
            }
            if (!make)
                continue;
            // The first of repeated attributes wins.
            const int number = nameNumber(name);
            if (lastElementWithName[(size_t) number] != element)
            {
                lastElementWithName[(size_t) number] = element;
                const juce::Identifier& known = pooled[(size_t) number];
                auto* node = new AttributeNode(known.isNull() ? placeholder() : known, juce::String());
                node->value = std::move(value);
                appender->append(node);
                if (known.isNull())
                    pendingAttributes.push_back({node, number});
            }
        }
        stack.push_back(std::move(frame));
        return true;
    }

    // Hands the finished top element to its parent (or makes it the root).
    bool finishTop(std::unique_ptr<juce::XmlElement>& root)
    {
        Frame frame = std::move(stack.back());
        stack.pop_back();
        if (frame.element == nullptr) // checked only
            return true;
        // Children are prepended in reverse: linear, where appending walks the list.
        for (auto it = frame.children.rbegin(); it != frame.children.rend(); ++it)
            frame.element->prependChildElement(it->release()); // the element owns its children
        frame.children.clear();
        if (stack.empty())
            root = std::move(frame.element);
        else
            stack.back().children.push_back(std::move(frame.element));
        return true;
    }

    bool closeElement(std::unique_ptr<juce::XmlElement>& root)
    {
        const char* at = p;
        p += 2;
        std::string name;
        readName(name);
        skipSpace();
        if (p >= end || *p != '>')
        {
            message = "malformed end tag";
            return false;
        }
        ++p;
        if (stack.empty() || name != stack.back().tag)
        {
            message = "end tag </" + juce::String(name) + "> does not match <" +
                      (stack.empty() ? juce::String() : juce::String(stack.back().tag)) + ">";
            return false;
        }
        if (atOwnerLevel())
        {
            keep->Zkeep(stack.back().element.get(), runStart, (size_t) (at - runStart));
            runStart = nullptr;
        }
        finishTop(root);
        return true;
    }

    void addText(const juce::String& text, bool keepWhitespace)
    {
        if (stack.empty())
            return;
        if (!keepWhitespace && !text.containsNonWhitespaceChars())
            return;
        stack.back().children.emplace_back(juce::XmlElement::createTextElement(text));
    }

    bool readText()
    {
        // Whitespace between elements is dropped.
        const char* q = p;
        while (q < end && isSpace(*q))
            ++q;
        if (q >= end || *q == '<')
        {
            p = q;
            return true;
        }
        if (runStart != nullptr)
        {
            // Text beside the kept elements ends the kept content; inside them it is only passed.
            if (atOwnerLevel())
            {
                if (!makeRun(p))
                    return false;
            }
            else
            {
                while (p < end && *p != '<')
                    ++p;
                return true;
            }
        }
        std::string text;
        while (p < end && *p != '<')
        {
            const char c = *p;
            if (c == '&')
            {
                ++p;
                readEntity(text);
                continue;
            }
            if (c == '\r')
            {
                ++p;
                if (p < end && *p == '\n')
                    continue;
                text += '\n';
                continue;
            }
            if (const size_t n = needsLook(c) ? forbiddenLength(p, end) : 0)
            {
                text += c_replacement;
                p += n;
                continue;
            }
            text += c;
            ++p;
        }
        addText(juce::String::fromUTF8(text.data(), (int) text.size()), false);
        return true;
    }
};
} // namespace

std::unique_ptr<juce::XmlElement> ZXMLParser::Zparse(const juce::String& text, int maxDepth, juce::String& error)
{
    error.clear();
    // The text is null-terminated UTF-8: its length in bytes is where the terminator is.
    const char* raw = text.toRawUTF8();
    Parser parser(raw, std::strlen(raw), maxDepth);
    return parser.run(error);
}

std::unique_ptr<juce::XmlElement> ZXMLParser::Zparse(const char* data, size_t size, int maxDepth, juce::String& error)
{
    error.clear();
    Parser parser(data, size, maxDepth);
    return parser.run(error);
}

std::unique_ptr<juce::XmlElement> ZXMLParser::Zparse(const char* data, size_t size, int maxDepth, juce::String& error,
                                                      const std::function<void(size_t)>& passed, size_t step)
{
    error.clear();
    Parser parser(data, size, maxDepth);
    if (passed)
        parser.ZtellPassed(&passed, step);
    return parser.run(error);
}

std::unique_ptr<juce::XmlElement> ZXMLParser::Zparse(const char* data, size_t size, int maxDepth, juce::String& error,
                                                     const std::function<void(size_t)>& passed, size_t step,
                                                     ZXMLKeptContent* kept)
{
    error.clear();
    Parser parser(data, size, maxDepth);
    if (passed)
        parser.ZtellPassed(&passed, step);
    parser.ZkeepIn(kept);
    return parser.run(error);
}

struct ZXMLKeptContent::ZMaker
{
    Parser parser{nullptr, 0, std::numeric_limits<int>::max()};
};

ZXMLKeptContent::ZXMLKeptContent(std::string childTag) : tag(std::move(childTag)) {}

ZXMLKeptContent::~ZXMLKeptContent() = default;

void ZXMLKeptContent::Unmap::operator()(char* bytes) const
{
    ::munmap(bytes, size);
}

void ZXMLKeptContent::Zkeep(const juce::XmlElement* owner, const char* text, size_t size)
{
    if (blocks.empty() || blocks.back().size - blocks.back().used < size)
    {
        // Blocks grow to their largest size, so that a few texts take little.
        Block block;
        block.size =
            std::max(size, blocks.empty() ? C_firstBlockBytes : std::min(C_blockBytes, 2 * blocks.back().size));
        void* mapped = ::mmap(nullptr, block.size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        block.bytes = std::unique_ptr<char, Unmap>(static_cast<char*>(mapped), Unmap{block.size});
        blocks.push_back(std::move(block));
    }
    Block& block = blocks.back();
    std::memcpy(block.bytes.get() + block.used, text, size);
    kept[owner] = {blocks.size() - 1, block.used, size};
    block.used += size;
    ++block.texts;
}

void ZXMLKeptContent::Zmake(juce::XmlElement& top, const std::function<void(juce::XmlElement&)>& made, bool descend)
{
    if (kept.empty())
        return;
    std::vector<juce::XmlElement*> pending{&top};
    while (!pending.empty())
    {
        juce::XmlElement* element = pending.back();
        pending.pop_back();
        if (descend)
            for (auto* child : element->getChildIterator())
                pending.push_back(child);
        const auto found = kept.find(element);
        if (found == kept.end())
            continue;
        // Checked when it was kept: it reads again without fault, and holds no kept content.
        const Text text = found->second;
        kept.erase(found);
        Block& block = blocks[text.block];
        std::vector<std::unique_ptr<juce::XmlElement>> nodes;
        juce::String error;
        if (maker == nullptr)
            maker = std::make_unique<ZMaker>();
        maker->parser.Zrestart(block.bytes.get() + text.offset, text.size);
        const bool read = maker->parser.runFragment(nodes, error);
        jassert(read);
        juce::ignoreUnused(read);
        if (--block.texts == 0)
            block.bytes.reset();
        juce::XmlElement holder("x");
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            holder.prependChildElement(it->release());
        if (made)
            made(holder);
        // The made children move over in one piece, after the element's own.
        auto& from = ZXmlElementAccess::Zchildren(holder);
        juce::XmlElement* first = from.get();
        from = nullptr;
        ZXmlElementAccess::Zchildren(*element).getLast() = first;
    }
}

void ZXMLParser::ZpoolNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    if (names.size() < C_mergeFromNewNames)
        return;
    std::vector<const std::string*> sorted;
    sorted.reserve(names.size());
    for (const std::string& name : names)
        sorted.push_back(&name);
    poolNames(sorted);
}

bool ZXMLParser::ZpoolHolds(const std::string& prefix, const std::function<bool(const juce::String&)>& matches)
{
    juce::StringPool& pool = juce::StringPool::getGlobalPool();
    const juce::ScopedLock locked(pool.*poolLockMember());
    const juce::Array<juce::String>& strings = pool.*poolStringsMember();
    // Sorted as their UTF-8 bytes compare: the texts of one prefix stand together.
    const auto* at = std::lower_bound(strings.begin(), strings.end(), prefix,
                                      [](const juce::String& pooled, const std::string& wanted)
                                      { return std::strcmp(pooled.toRawUTF8(), wanted.c_str()) < 0; });
    for (; at != strings.end() && std::strncmp(at->toRawUTF8(), prefix.c_str(), prefix.size()) == 0; ++at)
        if (matches(*at))
            return true;
    return false;
}
