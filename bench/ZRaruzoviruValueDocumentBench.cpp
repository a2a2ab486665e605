// A Raruzoviru processor's current-value document of 1,000 to 50,000 values applied to its
// parameter proxies (already made by an earlier read, as on every read after the first), against
// a bare parse of the same text into its values; and the time per value across sizes.
#include "core/ZJSONMembers.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "proxy/ZDSPProxyManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"

#include "ZBenchGoal.h"

#include <memory>
#include <vector>

namespace
{
juce::String valueDocument(int values)
{
    juce::MemoryOutputStream text;
    text << "{\"/system/device.currentvalue\":{";
    for (int i = 0; i < values; ++i)
        text << (i > 0 ? "," : "") << "\"/awdsp/Gain" << (i / 8) << "/gain/" << (i % 8) << "\":" << (i % 200 - 100);
    text << "}}";
    return text.toString();
}

// A proxy whose parameter proxies the document names exist; removed with the manager after.
struct Reader
{
    explicit Reader(const juce::String& document)
    {
        renew();
        auto identity = std::make_unique<ZRaruzoviruDeviceID>();
        identity->deviceID = 0x001A2B3C4D5EULL;
        proxy = std::make_unique<ZRaruzoviruDSPDeviceProxy>(std::move(identity));
        proxy->ZobjectInitialize();
        proxy->zapplyDeviceCurrentValueToDSPProxy(document);
    }
    ~Reader()
    {
        proxy.reset();
        renew();
    }
    static void renew()
    {
        if (auto* pool = ZProxyProcessorPool::ZgetInstance())
            pool->ZwaitUntilIdle();
        ZDSPProxyManager::ZdeleteInstance();
        ZDSPProxyManager::ZcreateInstance();
    }
    std::unique_ptr<ZRaruzoviruDSPDeviceProxy> proxy;
};

void BM_RaruzoviruValueDocumentApply(benchmark::State& state)
{
    const int values = (int) state.range(0);
    const juce::String document = valueDocument(values);
    Reader reader(document);
    std::vector<double> apply, parse;
    for (auto _ : state)
    {
        for (int r = 0; r < 11; ++r)
        {
            double start = ZthreadSeconds();
            std::vector<ZJSONMembers::Member> members;
            juce::String error;
            ZJSONMembers::Zread(document, "/system/device.currentvalue", members, error);
            for (const auto& member : members)
                benchmark::DoNotOptimize(juce::JSON::fromString(member.second));
            parse.push_back(ZthreadSeconds() - start);
            start = ZthreadSeconds();
            benchmark::DoNotOptimize(reader.proxy->zapplyDeviceCurrentValueToDSPProxy(document));
            apply.push_back(ZthreadSeconds() - start);
        }
    }
    state.counters["values"] = values;
    state.counters["apply_us_per_value"] = Zmedian(apply) * 1.0e6 / values;
    ZgoalAtMost(state, "apply_vs_parse", ZmedianRatio(apply, parse), 4.0);
}
BENCHMARK(BM_RaruzoviruValueDocumentApply)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The time per value of 50,000 against 1,000 values.
void BM_RaruzoviruValueDocumentPerValue(benchmark::State& state)
{
    auto perValue = [](int values)
    {
        const juce::String document = valueDocument(values);
        Reader reader(document);
        std::vector<double> each;
        for (int r = 0; r < 11; ++r)
        {
            ZevictCaches(); // both sizes start cold
            const double start = ZthreadSeconds();
            benchmark::DoNotOptimize(reader.proxy->zapplyDeviceCurrentValueToDSPProxy(document));
            each.push_back((ZthreadSeconds() - start) / values);
        }
        return Zmedian(each);
    };
    double small = 0.0, large = 0.0;
    for (auto _ : state)
    {
        small = perValue(1000);
        large = perValue(50000);
    }
    ZgoalAtMost(state, "per_value_large_vs_small", small > 0.0 ? large / small : 0.0, 1.5);
}
BENCHMARK(BM_RaruzoviruValueDocumentPerValue)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
