#pragma once
// Device stand-ins that a benchmark runs in a process of its own: the benchmark executable started
// again with this option as its first argument runs them instead of the benchmarks.

constexpr const char* C_standInsOption = "--zbench-stand-ins";

// The stand-ins' process: its arguments after the option are the number of peers of each family
// and the discovery port of the benchmark's service. Returns the process's exit code.
int ZrunStandIns(int argc, char** argv);
