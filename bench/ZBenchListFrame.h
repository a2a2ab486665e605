// A list editor's scrolled frame against its floor: the view painted entire into an image, and the
// texts of the rows it shows drawn straight into an image of the same size.
#pragma once

#include "ZBenchGoal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

struct ZBenchListText
{
    juce::String text;
    juce::Rectangle<int> area;
    bool centred; // the row number column
};

// The texts of the rows `view` shows of `table`, whose first row lies `rowsTop` pixels below the
// top of the viewed component, in view coordinates; cellText(row, column ID) is a cell's text.
inline std::vector<ZBenchListText> ZvisibleListTexts(juce::Viewport& view, juce::TableListBox& table, int rowsTop,
                                                     const std::function<juce::String(int, int)>& cellText)
{
    std::vector<ZBenchListText> texts;
    const int rowHeight = table.getRowHeight();
    const int top = view.getViewPositionY() - rowsTop;
    const int first = juce::jmax(0, top / rowHeight);
    const int last = juce::jmin(table.getModel()->getNumRows() - 1, (top + view.getHeight()) / rowHeight);
    auto& header = table.getHeader();
    for (int row = first; row <= last; ++row)
    {
        const int y = row * rowHeight - top;
        for (int c = 0; c < header.getNumColumns(true); ++c)
        {
            const int id = header.getColumnIdOfIndex(c, true);
            const auto column = header.getColumnPosition(c);
            texts.push_back({cellText(row, id), {column.getX() + 2, y, column.getWidth() - 4, rowHeight}, id == 1});
        }
    }
    return texts;
}

// Appends the thread CPU seconds of `runs` frames of the view and of `runs` floors.
inline void ZtimeListFrames(juce::Viewport& view, const std::vector<ZBenchListText>& texts, int runs,
                            std::vector<double>& frames, std::vector<double>& floors)
{
    juce::Image frame(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    juce::Image floorFrame(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    for (int r = 0; r < runs; ++r)
    {
        double start = ZthreadSeconds();
        {
            frame.clear(frame.getBounds());
            juce::Graphics g(frame);
            view.paintEntireComponent(g, false);
        }
        frames.push_back(ZthreadSeconds() - start);

        start = ZthreadSeconds();
        {
            floorFrame.clear(floorFrame.getBounds());
            juce::Graphics g(floorFrame);
            g.setColour(juce::Colours::black);
            for (const auto& t : texts)
                g.drawText(t.text, t.area, t.centred ? juce::Justification::centred : juce::Justification::centredLeft,
                           true);
        }
        floors.push_back(ZthreadSeconds() - start);
    }
}

// The two goals of a list editor over lists of 200 and 2,000 entries. A List is made for a count
// and has ready(count), refresh() (rebuilds its table), view (scrolled here to the middle),
// listBox(), rowsTop() (where the first row lies in the viewed component) and cellText(row,
// column ID). Goals: refresh time per entry of the large list over the small one, within 1.5x;
// the large list's scrolled frame over its floor, within 2x. Ratios of medians of the same run.
template <class List>
void ZrunListEditorBench(benchmark::State& state)
{
    constexpr int small = 200, large = 2000;
    List smallList(small), largeList(large);
    if (!smallList.ready(small) || !largeList.ready(large))
    {
        state.SkipWithError("list editor not built");
        return;
    }
    largeList.view.setViewPosition(0, largeList.view.getViewedComponent()->getHeight() / 2);
    const auto texts = ZvisibleListTexts(largeList.view, largeList.listBox(), largeList.rowsTop(),
                                         [&largeList](int row, int column) { return largeList.cellText(row, column); });
    // Each refresh starts with the caches holding other data (the small list would otherwise find
    // itself cached from its run before, the large one never); the two lists alternate and the
    // ratio is of the medians of every iteration's samples.
    std::vector<double> smallEach, largeEach;
    const auto refresh = [](List& list, int count, std::vector<double>& each)
    {
        ZevictCaches();
        const double start = ZthreadSeconds();
        list.refresh();
        each.push_back((ZthreadSeconds() - start) / count);
    };
    std::vector<double> frames, floors;
    for (auto _ : state)
    {
        for (int r = 0; r < 5; ++r)
        {
            refresh(smallList, small, smallEach);
            refresh(largeList, large, largeEach);
        }
        ZtimeListFrames(largeList.view, texts, 9, frames, floors);
    }
    const double smallPerEntry = Zmedian(smallEach), largePerEntry = Zmedian(largeEach);
    state.counters["refresh_us_per_entry_200"] = smallPerEntry * 1.0e6;
    state.counters["refresh_us_per_entry_2000"] = largePerEntry * 1.0e6;
    ZgoalAtMost(state, "refresh_per_entry_2000_over_200", smallPerEntry > 0.0 ? largePerEntry / smallPerEntry : 0.0,
                1.5);
    ZgoalAtMost(state, "scrolled_frame_over_texts", ZmedianRatio(frames, floors), 2.0);
    state.counters["frame_ms"] = Zmedian(frames) * 1000.0;
    state.counters["visible_texts"] = (double) texts.size();
}

// ---- tables filled from projects of several sizes ----

// The median thread CPU seconds per row of filling a table from cold caches: fill() fills it and
// returns its row count; 0 for an empty table.
template <typename Fill>
double ZsetupSecondsPerRow(Fill&& fill, int runs = 5)
{
    std::vector<double> each;
    int rows = 0;
    for (int r = 0; r < runs; ++r)
    {
        ZevictCaches();
        const double start = ZthreadSeconds();
        rows = fill();
        each.push_back(ZthreadSeconds() - start);
    }
    return rows > 0 ? Zmedian(each) / rows : 0.0;
}

// The per-row set-up of each size beside the smallest's, each with its goal of 1.5.
inline void ZreportSetupPerRow(benchmark::State& state, const std::vector<int>& sizes, const std::vector<double>& perRow)
{
    for (size_t i = 0; i < sizes.size(); ++i)
        state.counters["setup_us_per_row_" + std::to_string(sizes[i])] = perRow[i] * 1.0e6;
    for (size_t i = 1; i < sizes.size(); ++i)
        ZgoalAtMost(state,
                    "setup_per_row_" + std::to_string(sizes[i]) + "_over_" + std::to_string(sizes[0]),
                    perRow[0] > 0.0 ? perRow[i] / perRow[0] : 0.0, 1.5);
}

// The table's own view scrolled to the middle of its rows; the texts it then shows, and `runs`
// frames and floors appended (see ZtimeListFrames).
inline std::vector<ZBenchListText> ZtimeMiddleFrames(juce::TableListBox& table,
                                                     const std::function<juce::String(int, int)>& cellText, int runs,
                                                     std::vector<double>& frames, std::vector<double>& floors)
{
    juce::Viewport& view = *table.getViewport();
    view.setViewPosition(0, table.getRowHeight() * table.getModel()->getNumRows() / 2);
    auto texts = ZvisibleListTexts(view, table, 0, cellText);
    ZtimeListFrames(view, texts, runs, frames, floors);
    return texts;
}
