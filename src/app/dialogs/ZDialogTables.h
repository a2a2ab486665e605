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

// The file a save chooser's answer names: with the extension (".xlsx") added when the typed name
// lacks it. False when the added name takes an existing file and the person declines to replace
// it (the chooser's own question asked about the typed name only).
bool ZtargetWithExtension(const juce::File& chosen, const juce::String& extension, juce::File& target);

// Asks for the target workbook (starting in the last-used folder, which the choice updates),
// runs generate on it and reports: the success message with the path, or the error box.
// Nothing happens when the choice is cancelled. A typed name without ".xlsx" gets it.
void ZexportWorkbook(const juce::String& chooserTitle, int successMessage, int errorMessage,
                     const std::function<bool(const juce::File&)>& generate);
} // namespace ZDialogTables
