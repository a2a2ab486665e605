#pragma once
// Reading the text tables' generated data: UTF-8 tab-separated text, a header line, then one
// line a row: the row number and the row's cells, with \n, \t and \\ escaped (any other
// escaped character stands for itself).
#include <juce_core/juce_core.h>

#include <cstddef>

// Fills a table of `columns` cells a row, held row after row. Rows outside the table and
// cells past the last column are refused; false when anything was refused.
bool ZfillTableFromTSV(juce::String* cells, int rowCount, int columns, const char* data, size_t size);

// The same for a table built into the program, whose data is never refused.
void ZfillBuiltInTable(juce::String* cells, int rowCount, int columns, const char* data, int size);
