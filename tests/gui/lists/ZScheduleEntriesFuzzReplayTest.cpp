// Every input kept for the schedule entry fuzz target, replayed through the scheduler editor of
// this GUI build (the fuzz build has no GUI, so the editor part of the target runs here).
#define Z_FUZZ_GUI 1
#include "../../../fuzz/ZFuzzScheduleEntries.h"
#include "ZFuzzReplay.h"

#include <gtest/gtest.h>

TEST(ScheduleEntriesFuzzReplay, KeptInputsShowAndPickInTheEditorWithoutFault)
{
    ztest::ZreplayFuzzCorpus("schedule_entries_fuzzer", ZfuzzScheduleEntriesOne);
}
