// Spreadsheet and DXF exports against floors measured in the same run.
// - Reports: the third-party report of 5,000 and 50,000 rows and the bill of materials of 5,000
//   equipment and 5,000 cable rows, against zipping the same parts with JUCE's ZIP builder at
//   level 9 (goal: ratio at most 2; per-row time at 50,000 within 1.5 times that at 5,000).
// - Drawing: 30 pages of 500 blocks of 20 entities (300,000 entities) against writing the same
//   bytes through one buffered stream (goal: ratio at most 2).
// - Pictures: 200 images of 10 shared pictures against 10 images of them (each picture is
//   decoded once, so the ratio stays far below 20: goal at most 5).
#include "ZBenchMemory.h"
#include "ZTestSupport.h"

#include "core/ZSystemSetting.h"
#include "core/ZZipFolder.h"
#include "export/ZDxfDrawingFile.h"
#include "export/ZMSExcelDocWriter.h"
#include "model/containers/ZDocumentContainer.h"
#include "objects/ZDxfDocWriter.h"

#include <juce_graphics/juce_graphics.h>

#include "ZBenchGoal.h"
#include "core/ZSafeFile.h"

#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;

// Seconds since a point on the steady clock, which does not jump when the system time is changed.
double zseconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Makes the cells of one row with many repeats, as lists of equipment have: columns 0, 3, 6 and so
// on name a device shared by ten rows, and the others hold one of 997 values. Row 23 has "Device
// 2" in column 3 and "Value 165" in column 4, from 23 * 7 + 4.
juce::StringArray zrowTexts(int row, int columns)
{
    juce::StringArray texts;
    for (int c = 0; c < columns; ++c)
        texts.add(c % 3 == 0 ? "Device " + juce::String(row / 10) : "Value " + juce::String((row * 7 + c) % 997));
    return texts;
}

// The floor: the written report's own parts (unpacked untimed, as the export leaves no temporary
// folder behind) zipped again with the same builder and level into a file.
double zfloorSeconds(const juce::File& report, const juce::File& parts, const juce::File& scratch)
{
    // Parts left from the previous iteration would otherwise be zipped along with the new ones.
    parts.deleteRecursively();
    juce::ZipFile(report).uncompressTo(parts);
    const auto start = Clock::now();
    juce::FileOutputStream out(scratch);
    // A JUCE file stream opens an existing file at its end, so without these two calls a later
    // iteration would append its archive to the one before.
    out.setPosition(0);
    out.truncate();
    ZzipFolder(parts, out, 9);
    // Bytes still held in the stream's buffer are written before the clock is read, so the floor
    // pays for them.
    out.flush();
    return zseconds(start);
}

// The rows' texts, made before the clock starts: they are the export's input.
std::vector<juce::StringArray> zrows(int rows, int columns)
{
    std::vector<juce::StringArray> texts;
    texts.reserve((size_t) rows);
    for (int r = 0; r < rows; ++r)
        texts.push_back(zrowTexts(r, columns));
    return texts;
}

// Times a whole export, then zips that report's own parts again as the floor. The floor unpacks
// the file the export has just written, so the export must come first in the iteration.
void BM_ThirdPartyReport(benchmark::State& state)
{
    ztest::TempFolder folder;
    // The data folder is a setting shared by the whole program. It points into the temporary
    // folder for the loop and is put back after it, so a return added between the two would leave
    // later benchmarks with a folder that is gone.
    const juce::String saved = ZSystemSetting::C_Singleton.dataFolder;
    ZSystemSetting::C_Singleton.dataFolder = folder.dir.getFullPathName();
    const int rows = (int) state.range(0);
    std::vector<double> exportSeconds, floorSeconds;
    double peakMB = 0;
    const auto texts = zrows(rows, 15);
    for (auto _ : state)
    {
        // Started before the export and read before the floor, so the rise covers the export
        // alone; the row texts already exist by now and are not part of it.
        ZHeapPeak peak;
        const auto start = Clock::now();
        // Preparing, adding rows and generating are static calls with no document object passed
        // between them, so they must run in this order, one report at a time.
        ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument("ThirdParty_Excel_xlsx", "ThirdParty_Excel_temp",
                                                                "Project", "Company", "Author");
        for (const auto& row : texts)
            ZMSExcel3rdPartyDocWriter::Zadd3rdPartyRow(row);
        if (!ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(folder.file("report.xlsx")))
            state.SkipWithError("report not written");
        exportSeconds.push_back(zseconds(start));
        peakMB = juce::jmax(peakMB, peak.risenMB());
        floorSeconds.push_back(
            zfloorSeconds(folder.file("report.xlsx"), folder.file("parts"), folder.file("floor.zip")));
    }
    ZSystemSetting::C_Singleton.dataFolder = saved;
    state.counters["export_ms"] = Zmedian(exportSeconds) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floorSeconds) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(exportSeconds, floorSeconds), 2.0);
    // Median seconds turned into microseconds for one row: 0.5 s for 5,000 rows is 100.
    const double perRow = Zmedian(exportSeconds) * 1e6 / rows;
    state.counters["us_per_row"] = perRow;
    // The smallest size runs first; the larger ones are held to its time per row.
    static double smallestPerRow = 0;
    // The static value lives on between the two sizes. At 100 microseconds a row here, 50,000 rows
    // may take up to 150 each. If a filter leaves out the 5,000 row run, the value stays 0 and the
    // larger run gets no such goal.
    if (rows == 5000)
        smallestPerRow = perRow;
    else if (smallestPerRow > 0)
        ZgoalAtMost(state, "per_row_vs_5000", perRow / smallestPerRow, 1.5);
    state.counters["heap_peak_MB"] = peakMB;
}

// Works like the third-party report, with the same borrowed data folder and the same floor, but
// fills two kinds of rows: 7 columns for equipment and 4 for cables.
void BM_BOMReport(benchmark::State& state)
{
    ztest::TempFolder folder;
    const juce::String saved = ZSystemSetting::C_Singleton.dataFolder;
    ZSystemSetting::C_Singleton.dataFolder = folder.dir.getFullPathName();
    const int rows = (int) state.range(0);
    std::vector<double> exportSeconds, floorSeconds;
    double peakMB = 0;
    const auto equipment = zrows(rows, 7), cables = zrows(rows, 4);
    for (auto _ : state)
    {
        ZHeapPeak peak;
        const auto start = Clock::now();
        ZMSExcelBOMDocWriter::ZprepareBOMTempDocument("BOM_Excel_xlsx", "BOM_Excel_temp", "Project", "Company",
                                                      "Author");
        for (int r = 0; r < rows; ++r)
        {
            // The two kinds are added in turn, so the writer has to keep both lists growing at
            // once. The cable call also takes a row number, counted from 1.
            ZMSExcelBOMDocWriter::ZaddBOMEquipmentRow(equipment[(size_t) r]);
            ZMSExcelBOMDocWriter::ZaddBOMCableRow(r + 1, cables[(size_t) r]);
        }
        if (!ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(folder.file("bom.xlsx")))
            state.SkipWithError("report not written");
        exportSeconds.push_back(zseconds(start));
        peakMB = juce::jmax(peakMB, peak.risenMB());
        floorSeconds.push_back(zfloorSeconds(folder.file("bom.xlsx"), folder.file("parts"), folder.file("floor.zip")));
    }
    ZSystemSetting::C_Singleton.dataFolder = saved;
    state.counters["export_ms"] = Zmedian(exportSeconds) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floorSeconds) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(exportSeconds, floorSeconds), 2.0);
    state.counters["heap_peak_MB"] = peakMB;
}

// A page of blocks, each a frame, a fill, a title, lines and pictures' worth of entities.
struct ZBlockPage : ZDocumentContainer
{
    int blocks = 500;
    // Borrowed, not owned: the array must outlive the save. Null means a page without images.
    const juce::Array<juce::MemoryBlock>* pictures = nullptr;
    int imagesPerPage = 0;

    // Writes the page's content straight through the DXF writer. The handle is passed by reference
    // from call to call and on to the next page, so the writers share one running number and must
    // not be given a copy.
    bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>*,
                   unsigned int& handle) override
    {
        for (int b = 0; b < blocks; ++b)
        {
            // Blocks fill 25 columns from left to right and rows from the top down, as y grows
            // upwards: block 30 is in column 5 of row 1, 200 to the right of the origin and 760
            // above it.
            const juce::Point<int> at(origin->x + (b % 25) * 40, origin->y + 800 - (b / 25) * 40);
            ZDxfDocWriter::ZwriteFillRectangle(stream, handle, at, 36, 30, 3, 0x303030u);
            ZDxfDocWriter::ZwriteRectangle(stream, handle, at, 36, 30, 3, 0xFF000000u);
            ZDxfDocWriter::ZwriteString(stream, handle, "Block " + juce::String(b), at, 36, 8, 3.0f, 5, 0xFFFFFFu);
            // Six lines and six triangles, with the three calls above and the five below, make the
            // 20 entities of a block; 500 blocks on 30 pages give 300,000. A call added or removed
            // changes that size.
            for (int i = 0; i < 6; ++i)
            {
                ZDxfDocWriter::ZwriteLine(stream, handle, {at.x, at.y - 10 - i * 3}, {at.x + 36, at.y - 10 - i * 3},
                                          0xFF000000u);
                ZDxfDocWriter::ZwriteFillTriangle(stream, handle, {at.x - 4, at.y - 10 - i * 3}, 4, 3, true, 0);
            }
            ZDxfDocWriter::ZwriteEllipse(stream, handle, {at.x + 28, at.y - 2}, 6, 4, 0xFF0000u);
            // The filled ellipse is given the number just before the current handle, right after
            // its outline was written. A writer call placed between the two would change which
            // number that is.
            ZDxfDocWriter::ZwriteFillEllipse(stream, handle, handle - 1, {at.x + 28, at.y - 2}, 6, 4, 0xFF0000u);
            ZDxfDocWriter::ZwriteLine(stream, handle, {at.x, at.y}, {at.x + 36, at.y - 30}, 0);
            ZDxfDocWriter::ZwriteLine(stream, handle, {at.x, at.y - 30}, {at.x + 36, at.y}, 0);
            ZDxfDocWriter::ZwriteString(stream, handle, "In", at, 10, 6, 2.0f, 4, 0);
        }
        // The null test comes first, so a page without pictures never asks for the array's size. A
        // given array must hold at least one picture, as the index is a remainder by its size.
        for (int i = 0; pictures != nullptr && i < imagesPerPage; ++i)
        {
            // The name repeats with the picture, so images 0, 10 and 20 all ask for "picture0";
            // this is what makes them shared.
            auto* image = ZDxfDocWriter::ZaddImage("picture" + juce::String(i % pictures->size()), handle);
            // Points at the block inside the array, so the array may not grow or change until the
            // drawing is saved.
            image->data = &pictures->getReference(i % pictures->size());
            ZDxfDocWriter::ZwriteImage(stream, handle, {origin->x + i * 5, origin->y + 900}, 50, 50, *image);
        }
        return true;
    }
};

void BM_DxfDrawing(benchmark::State& state)
{
    ztest::TempFolder folder;
    juce::OwnedArray<ZBlockPage> pages;
    // Plain pointers for the save call; the owned array above keeps the pages alive for the whole
    // benchmark.
    juce::Array<ZBaseContainer*> list;
    for (int p = 0; p < 30; ++p)
    {
        auto* page = pages.add(new ZBlockPage());
        page->ZsetContainerSize(1100, 900);
        list.add(page);
    }
    std::vector<double> saveSeconds, floorSeconds;
    juce::int64 bytes = 0;
    for (auto _ : state)
    {
        const juce::File target = folder.file("plan.dxf");
        const auto start = Clock::now();
        if (!ZDxfDrawingFile::Zsave(list, target))
            state.SkipWithError("drawing not written");
        saveSeconds.push_back(zseconds(start));

        // Reading the drawing back belongs to neither side. The pause keeps it out of the
        // library's own time, and the two stored times leave it out by their separate start
        // points.
        state.PauseTiming();
        juce::MemoryBlock all;
        target.loadFileAsData(all);
        const juce::File floorFile = folder.file("floor.dxf");
        state.ResumeTiming();
        // The floor writes the same bytes as the drawing is saved: through the safe writer, unsynced,
        // replacing its previous file as the drawing replaces its own.
        const auto floorStart = Clock::now();
        if (!ZSafeFile::ZwriteUnsynced(floorFile, [&all](juce::OutputStream& out)
                                       { return out.write(all.getData(), all.getSize()); })
                 .ok())
            state.SkipWithError("floor not written");
        floorSeconds.push_back(zseconds(floorStart));
        bytes = (juce::int64) all.getSize();
    }
    state.counters["save_ms"] = Zmedian(saveSeconds) * 1000.0;
    state.counters["floor_ms"] = Zmedian(floorSeconds) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(saveSeconds, floorSeconds), 2.0);
    state.counters["MB"] = (double) bytes / 1e6;
}

// Saves one page twice in each iteration, with 200 images and then with 10, where both use the
// same ten pictures. Just the number of references differs, so the ratio shows what a repeated
// picture costs.
void BM_DxfSharedPictures(benchmark::State& state)
{
    ztest::TempFolder folder;
    juce::Array<juce::MemoryBlock> pictures;
    for (int i = 0; i < 10; ++i)
    {
        // The width grows with i so that the ten blank pictures have different bytes; equal ones
        // could pass for a single picture.
        juce::Image image(juce::Image::RGB, 400 + i, 300, true);
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream(image, out);
        pictures.add(out.getMemoryBlock());
    }
    ZBlockPage page;
    // Without blocks the page writes nothing but its images, so no other entities dilute the
    // ratio.
    page.blocks = 0;
    page.pictures = &pictures;
    page.ZsetContainerSize(1100, 900);
    std::vector<double> manySeconds, fewSeconds;
    for (auto _ : state)
    {
        page.imagesPerPage = 200;
        auto start = Clock::now();
        ZDxfDrawingFile::Zsave({&page}, folder.file("many.dxf"));
        manySeconds.push_back(zseconds(start));
        page.imagesPerPage = 10;
        start = Clock::now();
        ZDxfDrawingFile::Zsave({&page}, folder.file("few.dxf"));
        fewSeconds.push_back(zseconds(start));
    }
    state.counters["images200_ms"] = Zmedian(manySeconds) * 1000.0;
    state.counters["images10_ms"] = Zmedian(fewSeconds) * 1000.0;
    ZgoalAtMost(state, "ratio", ZmedianRatio(manySeconds, fewSeconds), 5.0);
}
} // namespace

// The sizes must stay in this order, as the first run leaves the time per row that the second is
// held to.
BENCHMARK(BM_ThirdPartyReport)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BOMReport)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfSharedPictures)->Unit(benchmark::kMillisecond)->Iterations(3);
