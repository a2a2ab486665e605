#pragma once
// What the dialogs' tables share: the row stripes, the cell's grid lines and its one-line text,
// the column set-up and the workbook export's file choice and report.
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ZDialogTables
{
// Selected rows light blue, odd rows 0xFFEEEEEE, even rows left as they are.
void ZpaintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected);
// Grey lines along the cell's bottom and right edges.
void ZpaintCellLines(juce::Graphics& g, int width, int height);
// Grey text in (2, 0, w - 4, h) on one line with an ellipsis; empty texts are not drawn.
void ZpaintCellText(juce::Graphics& g, const juce::String& text, int width, int height, bool centred);

struct Column
{
    int id;
    int label; // label text
    int width;
    int minimum;
    bool hidden;
};
// Visible (unless hidden), resizable, draggable, on the column menu, not sortable.
void ZaddColumns(juce::TableHeaderComponent& header, std::initializer_list<Column> columns);

// Asks for the target workbook (starting in the last-used folder, which the choice updates),
// runs generate on it and reports: the success message with the path, or the error box.
// Nothing happens when the choice is cancelled.
void ZexportWorkbook(const juce::String& chooserTitle, int successMessage, int errorMessage,
                     const std::function<bool(const juce::File&)>& generate);
} // namespace ZDialogTables
