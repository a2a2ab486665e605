// Outside input shaped to be costly: the JSON reader over the shapes that cost it most (one object
// of many members, its names in falling or random order, of one long prefix or escaped, and many
// small objects; beside it the framework's own pooling of the same names) and over deep nesting, and
// the definition attribute table over names made to collide under an unkeyed hash, beside random
// names (the floor).
// Goals: 4 times the input within 4.5 times the time; colliding names within 1.5 times random ones.
#include "core/ZInputText.h"
#include "core/ZXMLParser.h"
#include "definitions/ZDefinitionAttributes.h"

#include "ZBenchGoal.h"
#include "ZCollidingNames.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr double C_growthGoal = 4.5;
constexpr double C_collisionGoal = 1.5;
constexpr int C_runs = 5;

// The shapes of JSON text that cost the reader most: one object of many members (names in falling
// order, in random order, all of one long prefix, or written as escapes) and an array of many small
// objects sharing their few names.
enum class Shape
{
    falling,
    shuffled,
    sharedPrefix,
    escaped,
    smallObjects
};

std::string zname(Shape shape, int k)
{
    const std::string plain = "member" + std::to_string(k);
    if (shape == Shape::sharedPrefix)
        return std::string(1000, 'p') + plain;
    if (shape != Shape::escaped)
        return plain;
    std::string escaped;
    char unit[8];
    for (const char c : plain)
    {
        std::snprintf(unit, sizeof unit, "\\u%04x", (unsigned) (unsigned char) c);
        escaped += unit;
    }
    return escaped;
}

std::shared_ptr<juce::String> zjsonText(Shape shape, int n)
{
    std::string text;
    if (shape == Shape::smallObjects)
    {
        text = "[";
        for (int i = 0; i < n; ++i)
            text += std::string(i > 0 ? "," : "") + "{\"id\":" + std::to_string(i) + ",\"level\":-" +
                    std::to_string(i % 97) + ".5,\"muted\":false}";
        return std::make_shared<juce::String>(juce::String::fromUTF8((text + "]").data(), (int) text.size() + 1));
    }
    std::vector<int> order((size_t) n);
    for (int i = 0; i < n; ++i)
        order[(size_t) i] = n - i;
    if (shape != Shape::falling)
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
    text = "{";
    for (int i = 0; i < n; ++i)
        text += std::string(i > 0 ? "," : "") + "\"" + zname(shape, order[(size_t) i]) + "\":" + std::to_string(i);
    text += "}";
    return std::make_shared<juce::String>(juce::String::fromUTF8(text.data(), (int) text.size()));
}

// Reads the text (the floor: its characters walked) or reads it as JSON.
auto zjsonWork(Shape shape, bool floor)
{
    return [shape, floor](int n)
    {
        auto text = zjsonText(shape, n);
        juce::StringPool::getGlobalPool().garbageCollect();
        ZreleaseFreeMemory();
        return [text, floor]
        {
            if (floor)
            {
                juce::juce_wchar sum = 0;
                for (auto p = text->getCharPointer(); !p.isEmpty();)
                    sum += p.getAndAdvance();
                benchmark::DoNotOptimize(sum);
                return;
            }
            juce::var parsed;
            benchmark::DoNotOptimize(ZInputText::ZparseJSON(*text, parsed).wasOk());
        };
    };
}

// The shape's distinct names as they read, each made a framework identifier in sorted order: the
// cost of the framework's name pool (a search of its sorted array for each new name), which every
// reader handing back the framework's objects pays.
auto zpoolWork(Shape shape)
{
    return [shape](int n)
    {
        auto names = std::make_shared<std::vector<std::string>>();
        for (int k = 1; k <= n; ++k)
            names->push_back((shape == Shape::sharedPrefix ? std::string(1000, 'p') : std::string()) + "member" +
                             std::to_string(k));
        std::sort(names->begin(), names->end());
        juce::StringPool::getGlobalPool().garbageCollect();
        return [names]
        {
            std::vector<juce::Identifier> identifiers;
            identifiers.reserve(names->size());
            for (const auto& name : *names)
                identifiers.emplace_back(juce::String::fromUTF8(name.data(), (int) name.size()));
            benchmark::DoNotOptimize(identifiers.data());
        };
    };
}

// Times the reader over n and 4n of the shape, and the floor beside it; the sizes' runs alternate, so
// that a change in the machine's load falls on both.
void zreportJSONGrowth(benchmark::State& state, Shape shape, int n)
{
    auto work = zjsonWork(shape, false);
    auto floor = zjsonWork(shape, true);
    std::vector<double> smallEach, largeEach, floorSmallEach, floorLargeEach;
    for (auto _ : state)
        for (int r = 0; r < 2 * C_runs; ++r)
        {
            smallEach.push_back(ZmedianWorkSeconds(n, 1, work));
            largeEach.push_back(ZmedianWorkSeconds(4 * n, 1, work));
            floorSmallEach.push_back(ZmedianWorkSeconds(n, 1, floor));
            floorLargeEach.push_back(ZmedianWorkSeconds(4 * n, 1, floor));
        }
    const double small = Zmedian(smallEach), large = Zmedian(largeEach);
    const double floorSmall = Zmedian(floorSmallEach), floorLarge = Zmedian(floorLargeEach);
    state.counters["input_4x_bytes"] = (double) zjsonText(shape, 4 * n)->getNumBytesAsUTF8();
    state.counters["small_ms"] = small * 1000.0;
    state.counters["large_ms"] = large * 1000.0;
    state.counters["floor_large_ms"] = floorLarge * 1000.0;
    state.counters["times_floor_large"] = floorLarge > 0 ? large / floorLarge : 0;
    state.counters["floor_ratio_4x_input"] = floorSmall > 0 ? floorLarge / floorSmall : 0;
    ZgoalAtMost(state, "time_ratio_4x_input", small > 0 ? large / small : 0, C_growthGoal);
}

std::shared_ptr<juce::XmlElement> zelement(const std::vector<std::string>& names)
{
    std::string text = "<MODULE";
    for (size_t i = 0; i < names.size(); ++i)
        text += " " + names[i] + "=\"" + std::to_string(i) + "\"";
    text += "/>";
    juce::String error;
    return ZXMLParser::Zparse(text.data(), text.size(), 8, error);
}

// The table made over the names and each name looked up once.
auto zattributesWork(bool colliding)
{
    return [colliding](int n)
    {
        auto names =
            std::make_shared<std::vector<std::string>>(colliding ? ztest::ZcollidingNames(n) : ztest::ZrandomNames(n));
        auto element = zelement(*names);
        return [names, element]
        {
            const ZDefinitionAttributes attributes(*element);
            int found = 0;
            for (const auto& name : *names)
                found += attributes.Zhas(name.c_str()) ? 1 : 0;
            benchmark::DoNotOptimize(found);
        };
    };
}
} // namespace

static void BM_JSONObjectOfManyMembers(benchmark::State& state)
{
    zreportJSONGrowth(state, Shape::falling, 50000);
}
BENCHMARK(BM_JSONObjectOfManyMembers)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_JSONMembersInRandomOrder(benchmark::State& state)
{
    zreportJSONGrowth(state, Shape::shuffled, 50000);
}
BENCHMARK(BM_JSONMembersInRandomOrder)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same up to the largest text a door takes (16 MiB: a web reply, a control list).
static void BM_JSONMembersInRandomOrderUpToTheLargestText(benchmark::State& state)
{
    zreportJSONGrowth(state, Shape::shuffled, 180000);
}
BENCHMARK(BM_JSONMembersInRandomOrderUpToTheLargestText)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_JSONNamesOfOneLongPrefix(benchmark::State& state)
{
    zreportJSONGrowth(state, Shape::sharedPrefix, 2000);
}
BENCHMARK(BM_JSONNamesOfOneLongPrefix)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_JSONEscapedNames(benchmark::State& state)
{
    zreportJSONGrowth(state, Shape::escaped, 20000);
}
BENCHMARK(BM_JSONEscapedNames)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_JSONManySmallObjects(benchmark::State& state)
{
    zreportJSONGrowth(state, Shape::smallObjects, 20000);
}
BENCHMARK(BM_JSONManySmallObjects)->Iterations(1)->Unit(benchmark::kMillisecond);

// The framework's pool alone over the distinct names of the shapes above (their short names, and
// those of one long prefix): the part of the reader's time it cannot change. Measured after the
// reader's rows, whose heaps its runs would otherwise leave scattered.
static void BM_JSONNamePoolOfTheFramework(benchmark::State& state)
{
    const std::tuple<Shape, int, std::string> names[] = {{Shape::falling, 50000, "short_names"},
                                                          {Shape::sharedPrefix, 2000, "prefix_names"}};
    for (auto _ : state)
        for (const auto& [shape, n, figure] : names)
        {
            auto pool = zpoolWork(shape);
            std::vector<double> smallEach, largeEach;
            for (int r = 0; r < 2 * C_runs; ++r)
            {
                smallEach.push_back(ZmedianWorkSeconds(n, 1, pool));
                largeEach.push_back(ZmedianWorkSeconds(4 * n, 1, pool));
            }
            const double small = Zmedian(smallEach), large = Zmedian(largeEach);
            state.counters[figure + "_large_ms"] = large * 1000.0;
            state.counters[figure + "_ratio_4x_input"] = small > 0 ? large / small : 0;
        }
}
BENCHMARK(BM_JSONNamePoolOfTheFramework)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_JSONNestedPastTheLimit(benchmark::State& state)
{
    auto work = [](int n)
    {
        auto text = std::make_shared<juce::String>(juce::String::repeatedString("[", n));
        return [text]
        {
            juce::var parsed;
            benchmark::DoNotOptimize(ZInputText::ZparseJSON(*text, parsed).failed());
        };
    };
    double small = 0, large = 0;
    for (auto _ : state)
    {
        small = ZmedianWorkSeconds(15000, C_runs, work);
        large = ZmedianWorkSeconds(60000, C_runs, work);
    }
    state.counters["brackets_60k_ms"] = large * 1000.0;
    ZgoalAtMost(state, "time_ratio_4x_input", small > 0 ? large / small : 0, C_growthGoal);
}
BENCHMARK(BM_JSONNestedPastTheLimit)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_AttributeNamesChosenToCollide(benchmark::State& state)
{
    auto colliding = zattributesWork(true);
    auto random = zattributesWork(false);
    std::vector<double> collidingEach, randomEach;
    for (auto _ : state)
        for (int r = 0; r < C_runs; ++r)
        {
            collidingEach.push_back(ZmedianWorkSeconds(24000, 1, colliding));
            randomEach.push_back(ZmedianWorkSeconds(24000, 1, random));
        }
    state.counters["colliding_24k_ms"] = Zmedian(collidingEach) * 1000.0;
    state.counters["random_24k_ms"] = Zmedian(randomEach) * 1000.0;
    ZgoalAtMost(state, "colliding_over_random", ZmedianRatio(collidingEach, randomEach), C_collisionGoal);
}
BENCHMARK(BM_AttributeNamesChosenToCollide)->Iterations(1)->Unit(benchmark::kMillisecond);
