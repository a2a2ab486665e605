#pragma once
// Generated project files the benchmarks share; they are deleted when the benchmarks end.
#include <juce_core/juce_core.h>

// A real DSP project built through the model's own calls and saved: processors of 100 gain modules
// each, every module feeding the next, and (preset-heavy, the default) project presets stored in
// every processor, or (structure-heavy) no preset filled, so the file's bytes are the wired modules.
// Made once per size and shape and run; an empty file when it could not be made.
juce::File ZgenerateDSPBenchProject(int modules, bool presetsFilled = true);

// The fresh process a resident benchmark starts: the benchmark executable with the option
// "--zbench-open-resident", a file and "open" or "parse" as its arguments. Returns its exit code.
int ZrunOpenResident(int argc, char** argv);
