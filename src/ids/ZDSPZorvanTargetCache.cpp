/*
 * Maps target bytes to decoded identifiers, trying the entry after the last hit before the hash
 * map. Failed decodes are kept as well, so a bad target returns null again without another parse.
 * Past maxTargets, results share the single unkept identifier, which the next such call
 * overwrites.
 */
#include "ids/ZDSPZorvanTargetCache.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t c_keyChunkSize = 64 * 1024;
}

ZDSPZorvanTargetCache::ZDSPZorvanTargetCache(ZorvanDSPType type, size_t maxTargets)
    : dspType(type), maxTargets(maxTargets)
{
    unkept.dspType = type;
}

std::string_view ZDSPZorvanTargetCache::zkeepBytes(const char* bytes, size_t length)
{
    // With 65530 of 65536 bytes used, a 10-byte key opens a new chunk; chunks never move, so
    // earlier views stay valid.
    if (keyChunks.empty() || length > chunkSize - chunkUsed)
    {
        chunkSize = std::max(c_keyChunkSize, length);
        keyChunks.push_back(std::make_unique<char[]>(chunkSize));
        chunkUsed = 0;
    }
    char* kept = keyChunks.back().get() + chunkUsed;
    if (length > 0)
        std::memcpy(kept, bytes, length);
    chunkUsed += length;
    return {kept, length};
}

ZDSPZorvanParameterID* ZDSPZorvanTargetCache::zkeptAt(size_t index, std::string_view bytes, bool& found)
{
    Target& target = targets[index];
    found = target.bytes == bytes;
    if (!found)
        return nullptr;
    next = index + 1;
    return target.decoded ? &target.id : nullptr;
}

ZDSPZorvanParameterID* ZDSPZorvanTargetCache::ZdecodeTarget(const char* bytes, size_t length)
{
    if (bytes == nullptr)
        return nullptr;
    const std::string_view key(bytes, length);
    bool found = false;
    if (next < targets.size())
        if (auto* id = zkeptAt(next, key, found); found)
            return id;
    if (const auto known = byBytes.find(key); known != byBytes.end())
        return zkeptAt(known->second, key, found);
    if (targets.size() >= maxTargets)
        return unkept.ZdecodeParameterFromControlString(bytes, length) ? &unkept : nullptr;
    // Growing a deque at its end leaves existing elements in place, so identifiers already handed
    // out remain valid.
    Target& target = targets.emplace_back();
    target.bytes = zkeepBytes(bytes, length);
    target.id.dspType = dspType;
    target.decoded = target.id.ZdecodeParameterFromControlString(bytes, length);
    byBytes.emplace(target.bytes, targets.size() - 1);
    next = targets.size();
    return target.decoded ? &target.id : nullptr;
}
