#pragma once
// Protocol targets decoded once each: a reader that meets the same targets again and again (every
// preset of a processor holds the same ones) looks each one up instead of decoding it anew.
#include "ids/ZDSPZorvanParameterID.h"

#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class ZDSPZorvanTargetCache
{
public:
    static constexpr size_t C_defaultMaxTargets = 65536;

    // Identifiers of DSP type dspType; at most maxTargets distinct targets are kept, later ones are
    // decoded on every call.
    explicit ZDSPZorvanTargetCache(ZorvanDSPType dspType, size_t maxTargets = C_defaultMaxTargets);

    // The identifier these bytes decode to (as ZdecodeParameterFromControlString reads them), or null
    // when they do not decode. Kept identifiers live as long as the cache; one that was not kept
    // until the next call. The caller may set the device fields; the decoded fields stay as decoded.
    ZDSPZorvanParameterID* ZdecodeTarget(const char* bytes, size_t length);

    size_t ZgetNumKeptTargets() const { return targets.size(); }

private:
    struct Target
    {
        std::string_view bytes; // in keyChunks
        bool decoded = false;
        ZDSPZorvanParameterID id;
    };

    // The target at index when it holds exactly these bytes (found), then the next one is tried first.
    ZDSPZorvanParameterID* zkeptAt(size_t index, std::string_view bytes, bool& found);
    // A copy of the bytes that lives as long as the cache, next to the one kept before.
    std::string_view zkeepBytes(const char* bytes, size_t length);

    ZorvanDSPType dspType;
    size_t maxTargets;
    std::deque<Target> targets; // in the order first met
    std::unordered_map<std::string_view, size_t> byBytes;
    // The kept target after the last one found: readers tend to meet the same targets in the same order.
    size_t next = 0;
    std::vector<std::unique_ptr<char[]>> keyChunks;
    size_t chunkUsed = 0, chunkSize = 0; // of the last chunk
    ZDSPZorvanParameterID unkept;

    JUCE_DECLARE_NON_COPYABLE(ZDSPZorvanTargetCache)
};
