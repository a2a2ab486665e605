/*
 * Keeps the names of a scope and finds free numbered variants without trying each number in turn.
 * ZaddName stores a name under its key and, if it ends in a chain number, enters that number in
 * the intervals of its prefix; ZreleaseName undoes both. ZgenerateName reads the intervals to jump
 * past used numbers, then confirms the candidate against the names. The two maps must therefore
 * change together.
 */
#include "core/ZUniqueName.h"

#include "core/ZLogger.h"

namespace
{
constexpr int maxChainDigits = 18; // keeps the number and number + 1 inside 64 bits

bool isChainSeparator(juce::juce_wchar c)
{
    return c == '_' || c == '-' || c == ' ';
}

// Start of the run of decimal digits at the end of the text (length when there is none).
int trailingDigitsStart(const juce::String& text)
{
    int start = text.length();
    while (start > 0 && juce::CharacterFunctions::isDigit(text[start - 1]))
        --start;
    return start;
}

// Callers allow at most 18 significant digits, so the value can't overflow; leading zeros add
// nothing.
juce::uint64 parseDigits(const juce::String& digits)
{
    juce::uint64 value = 0;
    for (auto p = digits.getCharPointer(); !p.isEmpty();)
        value = value * 10 + (juce::uint64)(p.getAndAdvance() - '0');
    return value;
}
} // namespace

ZUniqueName::ZUniqueName() = default;

ZUniqueName::~ZUniqueName()
{
    Zclear();
}

void ZUniqueName::Zclear()
{
    names.clear();
    chains.clear();
}

// Different names whose hashes collide count as the same name throughout this class.
juce::uint64 ZUniqueName::ZgetNameKey(const juce::String& name)
{
    return (juce::uint64) name.toUpperCase().hashCode64();
}

bool ZUniqueName::ZisNameUsed(const juce::String& name) const
{
    return names.find(ZgetNameKey(name)) != names.end();
}

bool ZUniqueName::ZaddName(const juce::String& name)
{
    const auto key = ZgetNameKey(name);
    if (names.find(key) != names.end())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZUniqueName::ZaddName: Duplicate name already exists Name=\"" + name + "\"");
        return false;
    }
    names.emplace(key, name);
    ChainEntry entry;
    if (zsplitChainName(name, entry))
        zaddChainNumber(entry);
    return true;
}

void ZUniqueName::ZreleaseName(const juce::String& name)
{
    auto it = names.find(ZgetNameKey(name));
    if (it == names.end())
        return;
    // The chain holds the name that registered the key, which may differ in case.
    ChainEntry entry;
    if (zsplitChainName(it->second, entry))
        zremoveChainNumber(entry);
    // Erased last, since the split above reads the stored name through this iterator.
    names.erase(it);
}

juce::String ZUniqueName::ZgenerateName(const juce::String& name) const
{
    if (!ZisNameUsed(name))
        return name;

    juce::String prefix;
    juce::uint64 number = 1;
    const int digitsStart = trailingDigitsStart(name);
    const int digitCount = name.length() - digitsStart;
    const int significantDigits = name.substring(digitsStart).trimCharactersAtStart("0").length();

    // A number too long for 64 bits starts a new chain rather than wrapping around.
    if (digitCount == 0 || significantDigits > maxChainDigits)
    {
        prefix = name + "-";
    }
    else
    {
        // When taken, "Gain_007" gives prefix "Gain_" and number 8, so the zeros are not kept;
        // "Gain3" has no separator and becomes "Gain3-" with number 1.
        prefix = name.substring(0, digitsStart);
        if (prefix.isNotEmpty() && isChainSeparator(prefix.getLastCharacter()))
            number = parseDigits(name.substring(digitsStart)) + 1;
        else
            prefix = name + "-";
    }

    // Every step of the chain keeps the prefix and adds one to the number, so the first
    // free name of the chain is found from the used numbers of that prefix.
    const auto prefixKey = ZgetNameKey(prefix);
    for (;;)
    {
        number = zfirstFreeChainNumber(prefixKey, number);
        const auto candidate = prefix + juce::String(number);
        // This check also catches taken names with 19-digit numbers, which zsplitChainName keeps
        // out of the chains.
        if (!ZisNameUsed(candidate))
            return candidate;
        ++number; // taken by a name whose key collides
    }
}

bool ZUniqueName::zsplitChainName(const juce::String& name, ChainEntry& entry)
{
    const int digitsStart = trailingDigitsStart(name);
    const int digitCount = name.length() - digitsStart;
    if (digitCount == 0 || digitCount > maxChainDigits || digitsStart == 0)
        return false;
    // A leading zero is refused because "Gain_07" and "Gain_7" are separate names with one number:
    // releasing either would free the number of the other.
    if (name[digitsStart] == '0' || !isChainSeparator(name[digitsStart - 1]))
        return false;
    entry.prefixKey = ZgetNameKey(name.substring(0, digitsStart));
    entry.number = parseDigits(name.substring(digitsStart));
    return true;
}

void ZUniqueName::zaddChainNumber(const ChainEntry& entry)
{
    auto& ranges = chains[entry.prefixKey];
    const auto x = entry.number;
    // next is the first interval starting above x, prev the last one starting at or below it.
    // Adding 4 to 1-3 and 5-7 touches both and leaves 1-7, so intervals never stay adjacent.
    auto next = ranges.upper_bound(x);
    auto prev = next == ranges.begin() ? ranges.end() : std::prev(next);

    if (prev != ranges.end() && prev->second >= x)
        return;

    const bool joinPrev = prev != ranges.end() && prev->second + 1 == x;
    const bool joinNext = next != ranges.end() && next->first == x + 1;

    if (joinPrev && joinNext)
    {
        prev->second = next->second;
        ranges.erase(next);
    }
    else if (joinPrev)
    {
        prev->second = x;
    }
    else if (joinNext)
    {
        // A map key can't be changed in place, so the interval is entered again with its lower
        // start.
        const auto last = next->second;
        ranges.erase(next);
        ranges.emplace(x, last);
    }
    else
    {
        ranges.emplace(x, x);
    }
}

void ZUniqueName::zremoveChainNumber(const ChainEntry& entry)
{
    auto chain = chains.find(entry.prefixKey);
    if (chain == chains.end())
        return;
    auto& ranges = chain->second;
    const auto x = entry.number;
    auto next = ranges.upper_bound(x);
    if (next == ranges.begin())
        return;
    auto range = std::prev(next);
    if (range->second < x)
        return;

    // The bounds are copied because the erase invalidates range. Removing 3 from 1-5 leaves 1-2
    // and 4-5.
    const auto first = range->first;
    const auto last = range->second;
    ranges.erase(range);
    if (first < x)
        ranges.emplace(first, x - 1);
    if (x < last)
        ranges.emplace(x + 1, last);
    // This ends the life of ranges, so nothing may use the reference afterwards.
    if (ranges.empty())
        chains.erase(chain);
}

juce::uint64 ZUniqueName::zfirstFreeChainNumber(juce::uint64 prefixKey, juce::uint64 from) const
{
    auto chain = chains.find(prefixKey);
    if (chain == chains.end())
        return from;
    const auto& ranges = chain->second;
    auto next = ranges.upper_bound(from);
    if (next == ranges.begin())
        return from;
    auto range = std::prev(next);
    // One lookup is enough because touching intervals are merged, so the number after an interval
    // is free: with 1-3 and 5-7 used, from 2 gives 4 and from 5 gives 8.
    return range->second >= from ? range->second + 1 : from;
}
