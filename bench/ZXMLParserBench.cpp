// Parsing many attributes in one element against the same number of attributes spread over
// elements of ten each. With a linear parser the two cost about the same: the counter
// "vs_spread" is the time of the one-element document over the spread one, measured in the
// same run.
#include "core/ZXMLParser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{
constexpr int C_attributesPerSpreadElement = 10;

juce::String attributesDocument(int attributes, int perElement)
{
    juce::MemoryOutputStream out;
    out << "<ROOT>";
    for (int i = 0; i < attributes; ++i)
    {
        if (i % perElement == 0)
            out << (i == 0 ? "<E" : "/><E");
        out << " a" << i << "=\"" << (i % 97) << "\"";
    }
    out << "/></ROOT>";
    return out.toString();
}

void parseOrFail(benchmark::State& state, const juce::String& text)
{
    juce::String error;
    auto root = ZXMLParser::Zparse(text, 64, error);
    if (root == nullptr)
        state.SkipWithError(error.toRawUTF8());
    benchmark::DoNotOptimize(root);
}

// Best of a few parses, in seconds.
double bestParseSeconds(benchmark::State& state, const juce::String& text)
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        parseOrFail(state, text);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
} // namespace

static void BM_XMLAttributesInOneElement(benchmark::State& state)
{
    const int n = (int) state.range(0);
    const juce::String one = attributesDocument(n, n);
    const double floor = bestParseSeconds(state, attributesDocument(n, C_attributesPerSpreadElement));
    double best = 1e30;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        parseOrFail(state, one);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["vs_spread"] = best / floor;
}
BENCHMARK(BM_XMLAttributesInOneElement)->Arg(4000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

static void BM_XMLAttributesSpreadOverElements(benchmark::State& state)
{
    const int n = (int) state.range(0);
    const juce::String spread = attributesDocument(n, C_attributesPerSpreadElement);
    for (auto _ : state)
        parseOrFail(state, spread);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_XMLAttributesSpreadOverElements)->Arg(4000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
