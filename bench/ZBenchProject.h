#pragma once
// Generated project files the benchmarks share; they are deleted when the benchmarks end.
#include <juce_core/juce_core.h>

// A project file of at least the given number of megabytes, made once per size and run.
juce::File ZgenerateBenchProject(int megabytes);
