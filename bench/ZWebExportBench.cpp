// Web panel export: 20 pages of 150 items each are written as page files and object-list
// scripts; the floor writes the same files with the same bytes through the same writer in the same run.
// Counters: the export's time, the floor's time and their ratio (goal: at most 3).
#include "ZTestSupport.h"
#include "ZWebTestPage.h"
#include "core/ZSystemSetting.h"

#include "ZBenchGoal.h"
#include "core/ZSafeFile.h"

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

    std::vector<double> exportSeconds, floorSeconds;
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
        exportSeconds.push_back(std::chrono::duration<double>(exported - start).count());

        // The floor writes the same files with the same bytes, as the export writes them (the safe
        // writer, unsynced).
        state.PauseTiming();
        std::vector<juce::MemoryBlock> files;
        const juce::File web = ZControlPanelWebContainer::ZgetWebFolder();
        for (int p = 0; p < C_pages; ++p)
        {
            files.emplace_back();
            web.getChildFile(ZControlPanelWebContainer::ZgetWebPageFileName(pages[(size_t) p]->name))
                .loadFileAsData(files.back());
            files.emplace_back();
            web.getChildFile("javascript/ZObjectList_" + juce::String(p) + ".js").loadFileAsData(files.back());
        }
        state.ResumeTiming();

        const auto floorStart = std::chrono::steady_clock::now();
        bytes = 0;
        for (size_t f = 0; f < files.size(); ++f)
        {
            const auto& data = files[f];
            if (!ZSafeFile::ZwriteUnsynced(folder.file("floor" + juce::String((int) f) + ".bin"),
                                           [&data](juce::OutputStream& out)
                                           { return out.write(data.getData(), data.getSize()); })
                     .ok())
                state.SkipWithError("floor not written");
            bytes += (juce::int64) data.getSize();
        }
        floorSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count());
    }
    ZSystemSetting::C_Singleton.dataFolder = savedDataFolder;
    state.counters["export_ms"] = Zmedian(exportSeconds) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floorSeconds) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(exportSeconds, floorSeconds), 3.0);
    state.counters["bytes"] = (double) bytes;
}
} // namespace

BENCHMARK(BM_WebExport)->Unit(benchmark::kMillisecond);
