// The per-core figure lists of a schematic element (MIPS, Memory1 to Memory7): parse, write
// back, parse again; the values never pass the three cores.
#include "core/ZInputText.h"
#include "model/schematic/ZSchematicResource.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int zfuzz_schematic_per_core_list_fuzzer(const uint8_t* data, size_t size)
{
    const auto text = ZInputText::ZdecodeText(data, size);
    double values[4] = {0, 0, 0, 12345.0}; // the fourth is a guard
    ZSchematicPerCoreList::Zparse(text, values);
    if (values[3] != 12345.0)
        std::abort();
    for (int cores = 0; cores <= 4; ++cores)
    {
        double again[4] = {0, 0, 0, 12345.0};
        ZSchematicPerCoreList::Zparse(ZSchematicPerCoreList::Zformat(values, cores), again);
        if (again[3] != 12345.0)
            std::abort();
    }
    return 0;
}
