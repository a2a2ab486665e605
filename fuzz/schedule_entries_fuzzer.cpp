// Scheduler entries saved, read back, written as configuration and sorted and, with the GUI, shown
// in the scheduler editor (see ZFuzzScheduleEntries.h).
#include "ZFuzzScheduleEntries.h"
#include "core/ZLogger.h"
#ifdef Z_FUZZ_GUI
#include "objects/ZMessageBox.h"
#endif

extern "C" int zfuzz_schedule_entries_fuzzer(const uint8_t* data, size_t size)
{
#ifdef Z_FUZZ_GUI
    ZMessageBox::ZsetPrompter(nullptr); // a box answers at once
#endif
    ZLogger::C_CurrentLogLevel = 0;
    ZfuzzScheduleEntriesOne(data, size);
    return 0;
}
