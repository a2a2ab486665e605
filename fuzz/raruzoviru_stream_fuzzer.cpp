// A Raruzoviru event stream fed arbitrary bytes in chunks whose sizes come from the input: the same
// records come out whatever the chunking, each record decodes or fails cleanly, and a status is
// only ever the exact status member.
#include "network/raruzoviru/ZRaruzoviruEvents.h"
#include "network/raruzoviru/ZRaruzoviruMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
// One character per byte, a zero byte as U+FFFD, as the stream's connection hands it over.
juce::String asText(const uint8_t* data, size_t size)
{
    juce::String text;
    for (size_t i = 0; i < size; ++i)
        text += juce::String::charToString(data[i] != 0 ? (juce::juce_wchar) data[i] : (juce::juce_wchar) 0xfffd);
    return text;
}

juce::StringArray records(const uint8_t* data, size_t size, size_t chunkSeed)
{
    ZRaruzoviruEventStream stream;
    juce::StringArray out;
    size_t at = 0, step = 0;
    while (at < size)
    {
        const size_t chunk = juce::jmin(size - at, (size_t) 1 + (chunkSeed + step * 7919) % 61);
        bool skipped = false;
        stream.Zappend(asText(data + at, chunk), out, skipped);
        at += chunk;
        ++step;
    }
    return out;
}
} // namespace

extern "C" int zfuzz_raruzoviru_stream_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const juce::StringArray found = records(data + 1, size - 1, data[0]);
    if (found != records(data + 1, size - 1, (size_t) data[0] + 13) || found != records(data + 1, size - 1, size))
        std::abort();
    for (const auto& record : found)
    {
        std::vector<ZRaruzoviruEvent> events;
        juce::String error;
        if (!ZRaruzoviruEvents::ZdecodeRecord(record, events, error))
            continue;
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].kind == ZRaruzoviruEvent::Z_STATUS &&
                (i + 1 != events.size() || events[i].name != ZRaruzoviruMessage::C_targetStatus))
                std::abort();
    }
    return 0;
}
