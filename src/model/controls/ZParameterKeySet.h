#pragma once
// The parameter keys of a control's targets: a set kept in ascending order, its one key held
// inline (most controls bind one target) and more keys in one block of exactly their count.
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>
#include <memory>

class ZParameterKeySet
{
public:
    using value_type = juce::uint32;
    using const_iterator = const juce::uint32*;
    using iterator = const_iterator;

    ZParameterKeySet() = default;
    ZParameterKeySet(const ZParameterKeySet& other) { *this = other; }
    ZParameterKeySet& operator=(const ZParameterKeySet& other)
    {
        if (this != &other)
        {
            clear();
            for (const juce::uint32 key : other)
                insert(key);
        }
        return *this;
    }

    // Adds the key; false when it was there.
    bool insert(juce::uint32 key)
    {
        if (held == 0)
        {
            single = key;
            held = 1;
            return true;
        }
        const juce::uint32* first = begin();
        const juce::uint32* at = std::lower_bound(first, end(), key);
        if (at != end() && *at == key)
            return false;
        const size_t before = (size_t) (at - first);
        auto grown = std::make_unique<juce::uint32[]>(held + 1);
        std::memcpy(grown.get(), first, before * sizeof(juce::uint32));
        grown[before] = key;
        std::memcpy(grown.get() + before + 1, first + before, (held - before) * sizeof(juce::uint32));
        many = std::move(grown);
        ++held;
        return true;
    }

    size_t count(juce::uint32 key) const { return std::binary_search(begin(), end(), key) ? 1 : 0; }
    size_t size() const { return held; }
    bool empty() const { return held == 0; }
    void clear()
    {
        many.reset();
        held = 0;
    }

    const_iterator begin() const { return held > 1 ? many.get() : &single; }
    const_iterator end() const { return begin() + held; }

    bool operator==(const ZParameterKeySet& other) const
    {
        return held == other.held && std::equal(begin(), end(), other.begin());
    }
    bool operator!=(const ZParameterKeySet& other) const { return !(*this == other); }

private:
    juce::uint32 single = 0;
    juce::uint32 held = 0;
    std::unique_ptr<juce::uint32[]> many; // every key, once there are more than one
};
