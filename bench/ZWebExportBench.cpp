// Web panel export: 20 pages of 150 real items each (controls of every kind the pages show,
// bound to 2,000 parameters in all, among drawing items) written as page files and object-list
// scripts; the floor writes the same files in the same run, each replaced as the export does.
// Counters: the export's CPU time, the floor's and their ratio (goal: at most 3), the same in
// wall time beside them; the time per item at 20 and 80 pages against 5 pages (goal: at most 1.5
// each). Below, the Raruzoviru web compile of a device's pages against one buffered stream, and
// its time per page.
#include "ZTestSupport.h"
#include "ZWebTestPage.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"

#include "ZBenchGoal.h"
#include "ZBenchWebFiles.h"
#include "ZBenchWebPage.h"

#include <memory>
#include <vector>

namespace
{
constexpr int C_pages = 20;
constexpr int C_itemsPerPage = 150;

juce::StringArray zpageNames(const zwebbench::Pages& pages)
{
    juce::StringArray names;
    for (const auto& page : pages)
        names.add(page->name);
    return names;
}

void BM_WebExport(benchmark::State& state)
{
    ztest::TempFolder folder;
    zwebbench::FreshProxyManager proxies;
    const auto pages = zwebbench::mixedPages(C_pages, C_itemsPerPage);
    if (pages.empty())
    {
        state.SkipWithError("page items not made");
        return;
    }
    const juce::File web = folder.file("web");
    const juce::StringArray names = zpageNames(pages);

    std::vector<double> exportSeconds, floorSeconds, exportWall, floorWall;
    juce::int64 bytes = 0;
    for (auto _ : state)
    {
        // Thread CPU time (the system's part of the writes included) for the goal: on a shared
        // machine the wall time is mostly waiting for the disk and for other processes. The wall
        // times are reported beside it.
        double wall = ZwallSeconds(), cpu = ZthreadSeconds();
        if (!zwebbench::exportPages(pages, web))
            state.SkipWithError("page not written");
        exportSeconds.push_back(ZthreadSeconds() - cpu);
        exportWall.push_back(ZwallSeconds() - wall);

        state.PauseTiming();
        const auto files = ZreadWebFiles(web, {}, names);
        const auto fileNames = ZwebFileNames({}, names);
        state.ResumeTiming();

        // The same files, each replaced as the export replaces it.
        wall = ZwallSeconds();
        cpu = ZthreadSeconds();
        if (ZwriteWebFilesFloor(folder.file("floor"), fileNames, files, bytes) < 0.0)
            state.SkipWithError("floor not written");
        floorSeconds.push_back(ZthreadSeconds() - cpu);
        floorWall.push_back(ZwallSeconds() - wall);
    }
    int parameters = 0;
    for (const auto& page : pages)
        for (auto* child : page->children)
            if (auto* control = dynamic_cast<ZControlBaseComponent*>(child))
                parameters += control->parameterList.size();
    state.counters["export_ms"] = Zmedian(exportSeconds) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floorSeconds) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(exportSeconds, floorSeconds), 3.0);
    state.counters["export_wall_ms"] = Zmedian(exportWall) * 1000.0;
    state.counters["floor_wall_ms"] = Zmedian(floorWall) * 1000.0;
    state.counters["wall_ratio"] = ZmedianRatio(exportWall, floorWall);
    state.counters["bytes"] = (double) bytes;
    state.counters["parameters"] = parameters;
}

// Time per item at 20 and 80 pages against 5 pages (thread CPU time, cold caches, median of 5).
void BM_WebExportPerItem(benchmark::State& state)
{
    ztest::TempFolder folder;
    zwebbench::FreshProxyManager proxies;
    auto prepare = [&](int count)
    {
        auto pages = std::make_shared<zwebbench::Pages>(zwebbench::mixedPages(count, C_itemsPerPage));
        const juce::File web = folder.file("web" + juce::String(count));
        return [pages, web] { benchmark::DoNotOptimize(zwebbench::exportPages(*pages, web)); };
    };
    double perItem[3] = {};
    const int counts[3] = {5, 20, 80};
    for (auto _ : state)
        for (int i = 0; i < 3; ++i)
            perItem[i] = ZmedianWorkSeconds(counts[i], 5, prepare) / (counts[i] * C_itemsPerPage);
    for (int i = 0; i < 3; ++i)
        state.counters["per_item_" + std::to_string(counts[i]) + "_us"] = perItem[i] * 1.0e6;
    for (int i = 1; i < 3; ++i)
        ZgoalAtMost(state, "per_item_ratio_" + std::to_string(counts[i]), perItem[0] > 0.0 ? perItem[i] / perItem[0] : 0.0,
                    1.5);
}
} // namespace

BENCHMARK(BM_WebExport)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_WebExportPerItem)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Raruzoviru web compile: 10, 50 and 200 pages of 50 items each (home page, server
// configuration, password file, every page and script). The floor writes the same files in the
// same run, each replaced as the compile replaces it. Goal: at most 3 times the floor.

namespace
{
constexpr int C_raruzoviruItemsPerPage = 50;

std::vector<std::unique_ptr<ZControlPanelWebContainer>> zmakeRaruzoviruPages(int count)
{
    std::vector<std::unique_ptr<ZControlPanelWebContainer>> pages;
    for (int p = 0; p < count; ++p)
    {
        auto page = zweb::makePage("Room " + juce::String(p));
        if (page == nullptr)
            return {};
        page->panelType = Z_WEB_PANEL_RARUZOVIRU;
        if (p % 2 == 1)
            page->password = "secret " + juce::String(p);
        for (int i = 0; i < C_raruzoviruItemsPerPage; ++i)
            zweb::addItem(*page, (i % 10) * 110, (i / 10) * 50, "Item " + juce::String(i));
        pages.push_back(std::move(page));
    }
    return pages;
}

bool zcompileRaruzoviruPages(const std::vector<std::unique_ptr<ZControlPanelWebContainer>>& pages,
                             const juce::File& folder)
{
    juce::Array<ZBaseObject*> children;
    for (const auto& page : pages)
        children.add(page.get());
    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap types;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    return ZRaruzoviruDSPDevice::zCompileWebPanels(devices, dspDevices, parameters, types, children, folder, status,
                                                   message);
}

void BM_RaruzoviruWebCompile(benchmark::State& state)
{
    ztest::TempFolder folder;
    const int count = (int) state.range(0);
    auto pages = zmakeRaruzoviruPages(count);
    if (pages.empty())
    {
        state.SkipWithError("no web panel class");
        return;
    }
    const juce::File web = folder.file("web");
    std::vector<double> compileSeconds, floorSeconds;
    juce::int64 bytes = 0;
    for (auto _ : state)
    {
        const double start = ZwallSeconds();
        if (!zcompileRaruzoviruPages(pages, web))
            state.SkipWithError("web files not written");
        compileSeconds.push_back(ZwallSeconds() - start);

        state.PauseTiming();
        juce::StringArray pageNames;
        for (int p = 0; p < count; ++p)
            pageNames.add(pages[(size_t) p]->name);
        const juce::StringArray fixed{"index.html", "webserver.conf", "password.conf"};
        const auto files = ZreadWebFiles(web, fixed, pageNames);
        const auto names = ZwebFileNames(fixed, pageNames);
        state.ResumeTiming();

        const double floor = ZwriteWebFilesFloor(folder.file("floor"), names, files, bytes);
        if (floor < 0.0)
            state.SkipWithError("floor not written");
        floorSeconds.push_back(floor);
    }
    state.counters["compile_ms"] = Zmedian(compileSeconds) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floorSeconds) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(compileSeconds, floorSeconds), 3.0);
    state.counters["bytes"] = (double) bytes;
}

// Time per page at 200 pages against 10 pages (thread CPU time, cold caches). Goal: at most 1.5.
void BM_RaruzoviruWebCompilePerPage(benchmark::State& state)
{
    ztest::TempFolder folder;
    auto prepare = [&](int count)
    {
        auto pages =
            std::make_shared<std::vector<std::unique_ptr<ZControlPanelWebContainer>>>(zmakeRaruzoviruPages(count));
        const juce::File web = folder.file("web" + juce::String(count));
        return [pages, web] { benchmark::DoNotOptimize(zcompileRaruzoviruPages(*pages, web)); };
    };
    double small = 0.0, large = 0.0;
    for (auto _ : state)
    {
        small = ZmedianWorkSeconds(10, 5, prepare) / 10.0;
        large = ZmedianWorkSeconds(200, 5, prepare) / 200.0;
    }
    state.counters["per_page_10_ms"] = small * 1000.0;
    state.counters["per_page_200_ms"] = large * 1000.0;
    ZgoalAtMost(state, "per_page_ratio", small > 0.0 ? large / small : 0.0, 1.5);
}
} // namespace

BENCHMARK(BM_RaruzoviruWebCompile)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaruzoviruWebCompilePerPage)->Iterations(1)->Unit(benchmark::kMillisecond);
