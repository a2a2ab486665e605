#pragma once
// Texts and small rules shared by the schematic compile steps.
#include <juce_core/juce_core.h>

namespace ZSchematicCompileText
{
// Appends the localised "Internal Error. Code=", the code and a line feed.
void ZappendInternalError(juce::String& message, const char* code);
// MIPS limit of a compile in percent: 120 Varnello; 300 (super user) or 130 Tolmar and
// Raruzoviru; 100 otherwise.
int ZgetMIPSLimitPercent(int dspType);
// A double as the dialogs show it (no fixed number of decimals).
juce::String ZformatFigure(double value);
} // namespace ZSchematicCompileText
