// The XML reader on documents of many attributes:
// - many attributes in one element against the same number spread over elements of ten each: with a
//   linear parser the two cost about the same ("vs_spread", goal at most 2);
// - attribute names never seen before, read after the process has read (and still holds) a
//   document of 40,000 other names, against reading the same document again once its names are
//   known ("new_over_known", goal at most 2): reading a file must not slow down with what was read
//   before it.
#include "core/ZXMLParser.h"

#include "ZBenchGoal.h"

#include <memory>

namespace
{
constexpr int C_attributesPerSpreadElement = 10;

// Elements of perElement attributes named prefix0, prefix1, ... (each name followed by suffix).
juce::String attributesDocument(int attributes, int perElement, const juce::String& prefix = "a",
                                const juce::String& suffix = {})
{
    juce::MemoryOutputStream out;
    out << "<ROOT>";
    for (int i = 0; i < attributes; ++i)
    {
        if (i % perElement == 0)
            out << (i == 0 ? "<E" : "/><E");
        out << " " << prefix << i << suffix << "=\"" << (i % 97) << "\"";
    }
    out << "/></ROOT>";
    return out.toString();
}

std::unique_ptr<juce::XmlElement> parseOrFail(benchmark::State& state, const juce::String& text)
{
    juce::String error;
    auto root = ZXMLParser::Zparse(text, 64, error);
    if (root == nullptr)
        state.SkipWithError(error.toRawUTF8());
    return root;
}

double parseSeconds(benchmark::State& state, const juce::String& text)
{
    const double start = ZthreadSeconds();
    auto root = parseOrFail(state, text);
    benchmark::DoNotOptimize(root.get());
    return ZthreadSeconds() - start;
}
} // namespace

static void BM_XMLAttributesInOneElement(benchmark::State& state)
{
    const int n = (int) state.range(0);
    const juce::String one = attributesDocument(n, n);
    const juce::String spread = attributesDocument(n, C_attributesPerSpreadElement);
    std::vector<double> oneSeconds, spreadSeconds;
    for (auto _ : state)
    {
        oneSeconds.push_back(parseSeconds(state, one));
        spreadSeconds.push_back(parseSeconds(state, spread));
    }
    state.SetItemsProcessed(state.iterations() * n);
    ZgoalAtMost(state, "vs_spread", ZmedianRatio(oneSeconds, spreadSeconds), 2.0);
}
BENCHMARK(BM_XMLAttributesInOneElement)->Arg(4000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

// 200,000 new names (sorting among the held ones) after a held document of 40,000 names.
static void BM_XMLNewAttributeNamesAfterLargeDocument(benchmark::State& state)
{
    constexpr int C_held = 40000, C_new = 200000;
    static int round = 0;
    const auto held = parseOrFail(state, attributesDocument(C_held, C_attributesPerSpreadElement, "n"));
    std::vector<double> fresh, known;
    for (auto _ : state)
    {
        // Names no document of this process held before: n0r1, n1r1, ... sort between the held n0, n1, ...
        const juce::String text =
            attributesDocument(C_new, C_attributesPerSpreadElement, "n", "r" + juce::String(++round));
        {
            const double start = ZthreadSeconds();
            auto first = parseOrFail(state, text);
            fresh.push_back(ZthreadSeconds() - start);
            // The names are known while a document holds them.
            known.push_back(parseSeconds(state, text));
        }
    }
    state.counters["new_ms"] = Zmedian(fresh) * 1000.0;
    state.counters["known_ms"] = Zmedian(known) * 1000.0;
    ZgoalAtMost(state, "new_over_known", ZmedianRatio(fresh, known), 2.0);
    benchmark::DoNotOptimize(held.get());
}
BENCHMARK(BM_XMLNewAttributeNamesAfterLargeDocument)->Iterations(3)->Unit(benchmark::kMillisecond);
