#pragma once
// Generated project files the benchmarks share; they are deleted when the benchmarks end.
#include <juce_core/juce_core.h>

// A real DSP project built through the model's own calls and saved: processors of 100 gain modules
// each, every module feeding the next, and project presets stored in every processor. Made once per
// size and run; an empty file when it could not be made.
juce::File ZgenerateDSPBenchProject(int modules);
