#pragma once
// The parameters a web export's pages show, each by its device ID and proxy key, with the pages
// that show it in the order they were first added. Entries sit in one open-addressed block:
// no allocation per parameter.
#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

class ZWebControlMap
{
public:
    ZWebControlMap() = default;
    // Room for about that many parameters before the block grows.
    explicit ZWebControlMap(int expectedEntries);

    // Adds the page to the parameter's pages unless it is there already.
    void Zadd(juce::uint64 deviceID, juce::int64 proxyKey, int page);
    // Takes the parameter's entry out, its pages in the order added; false when it has none.
    bool Ztake(juce::uint64 deviceID, juce::int64 proxyKey, std::vector<int>& pages);

    int size() const { return (int) live; }
    void clear();

private:
    enum class State : std::uint8_t
    {
        empty,
        used,
        taken,
    };
    struct Entry
    {
        juce::uint64 deviceID = 0;
        juce::int64 proxyKey = 0;
        int firstPage = 0;
        int more = -1; // index into morePages, or -1 for one page only
        State state = State::empty;
    };

    // The slot of the parameter's entry (found) or the slot a new entry goes into.
    size_t zslot(juce::uint64 deviceID, juce::int64 proxyKey, bool& found) const;
    void zresize(size_t capacity);

    std::vector<Entry> entries; // a power of two in size, at most half of it used or taken
    std::vector<std::vector<int>> morePages;
    size_t live = 0;
    size_t occupied = 0; // used or taken
};
