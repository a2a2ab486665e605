// Outside input shaped to be costly: the JSON reader over one object of many members (names in
// falling order, the worst for the framework's name pool) and over deep nesting, and the definition
// attribute table over names made to collide under an unkeyed hash, beside random names (the floor).
// Goals: 4 times the input within 4.5 times the time; colliding names within 1.5 times random ones.
#include "core/ZInputText.h"
#include "core/ZXMLParser.h"
#include "definitions/ZDefinitionAttributes.h"

#include "ZBenchGoal.h"
#include "ZCollidingNames.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double C_growthGoal = 4.5;
constexpr double C_collisionGoal = 1.5;
constexpr int C_runs = 5;

std::shared_ptr<juce::String> zmanyMembers(int n)
{
    juce::MemoryOutputStream text;
    text << "{";
    for (int i = 0; i < n; ++i)
        text << (i > 0 ? "," : "") << "\"member" << (n - i) << "\":" << i;
    text << "}";
    return std::make_shared<juce::String>(text.toString());
}

// Reads the text (the floor: its characters walked) or reads it as JSON.
auto zjsonWork(bool floor)
{
    return [floor](int n)
    {
        auto text = zmanyMembers(n);
        juce::StringPool::getGlobalPool().garbageCollect();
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
    auto work = zjsonWork(false);
    auto floor = zjsonWork(true);
    // The sizes' runs alternate, so that a change in the machine's load falls on both.
    std::vector<double> smallEach, largeEach, floorEach;
    for (auto _ : state)
        for (int r = 0; r < 2 * C_runs; ++r)
        {
            smallEach.push_back(ZmedianWorkSeconds(50000, 1, work));
            largeEach.push_back(ZmedianWorkSeconds(200000, 1, work));
            floorEach.push_back(ZmedianWorkSeconds(200000, 1, floor));
        }
    const double small = Zmedian(smallEach), large = Zmedian(largeEach), floorLarge = Zmedian(floorEach);
    state.counters["members_50k_ms"] = small * 1000.0;
    state.counters["members_200k_ms"] = large * 1000.0;
    state.counters["floor_200k_ms"] = floorLarge * 1000.0;
    state.counters["times_floor_200k"] = floorLarge > 0 ? large / floorLarge : 0;
    ZgoalAtMost(state, "time_ratio_4x_input", small > 0 ? large / small : 0, C_growthGoal);
}
BENCHMARK(BM_JSONObjectOfManyMembers)->Iterations(1)->Unit(benchmark::kMillisecond);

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
