// Web panel export: 20 pages of 150 items each are written as page files and object-list
// scripts; the floor writes the same bytes through one buffered file stream in the same run.
// Counters: the export's time, the floor's time and their ratio (goal: at most 3).
#include "ZTestSupport.h"
#include "ZWebTestPage.h"
#include "core/ZSystemSetting.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
constexpr int C_pages = 20;
constexpr int C_itemsPerPage = 150;

std::vector<std::unique_ptr<ZControlPanelWebContainer>> zmakePages()
{
    std::vector<std::unique_ptr<ZControlPanelWebContainer>> pages;
    for (int p = 0; p < C_pages; ++p)
    {
        auto page = zweb::makePage("Page " + juce::String(p));
        if (page == nullptr)
            return {};
        for (int i = 0; i < C_itemsPerPage; ++i)
            zweb::addItem(*page, (i % 10) * 110, (i / 10) * 50, "Item " + juce::String(i));
        pages.push_back(std::move(page));
    }
    return pages;
}

void BM_WebExport(benchmark::State& state)
{
    ztest::TempFolder folder;
    const juce::String savedDataFolder = ZSystemSetting::C_Singleton.dataFolder;
    ZSystemSetting::C_Singleton.dataFolder = folder.dir.getFullPathName();
    auto pages = zmakePages();
    if (pages.empty())
    {
        state.SkipWithError("no web panel class");
        return;
    }

    double exportSeconds = 0, floorSeconds = 0;
    juce::int64 bytes = 0;
    for (auto _ : state)
    {
        ZControlPanelWebContainer::ZControlHash hash;
        int pageNumber = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto& page : pages)
            if (!page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER))
                state.SkipWithError("page not written");
        const auto exported = std::chrono::steady_clock::now();
        exportSeconds += std::chrono::duration<double>(exported - start).count();

        state.PauseTiming();
        juce::MemoryBlock all;
        const juce::File web = ZControlPanelWebContainer::ZgetWebFolder();
        for (int p = 0; p < C_pages; ++p)
        {
            web.getChildFile(ZControlPanelWebContainer::ZgetWebPageFileName(pages[(size_t) p]->name))
                .loadFileAsData(all);
            web.getChildFile("javascript/ZObjectList_" + juce::String(p) + ".js").loadFileAsData(all);
        }
        const juce::File floorFile = folder.file("floor.bin");
        floorFile.deleteFile();
        state.ResumeTiming();

        const auto floorStart = std::chrono::steady_clock::now();
        {
            juce::FileOutputStream out(floorFile, 32768);
            out.write(all.getData(), all.getSize());
            out.flush();
        }
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count();
        bytes = (juce::int64) all.getSize();
    }
    ZSystemSetting::C_Singleton.dataFolder = savedDataFolder;
    const double runs = (double) state.iterations();
    state.counters["export_ms"] = exportSeconds * 1000.0 / runs;
    state.counters["floor_ms"] = floorSeconds * 1000.0 / runs;
    state.counters["ratio"] = floorSeconds > 0 ? exportSeconds / floorSeconds : 0;
    state.counters["bytes"] = (double) bytes;
}
} // namespace

BENCHMARK(BM_WebExport)->Unit(benchmark::kMillisecond);
