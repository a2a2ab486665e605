#pragma once
// The connectivity tests' wired module under an ID of its own: the tests' own ID belongs to a real
// DSP module once the model's classes are registered, as they are in the benchmarks.
#include "objects/ZObjectFactory.h"

#include "../tests/objects/ZConnectivityTestSupport.h"

constexpr ZorvanObjectID C_benchModuleID = 3963;

inline void ZregisterBenchModule()
{
    static const bool registered = []
    {
        zconn::registerTestClasses();
        const ZObjectClassEntry row{C_benchModuleID, C_benchModuleID, "BenchModule",
                                    &ZcreateObjectOfClass<zconn::TestModule>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE};
        return ZObjectFactory::ZregisterClass(row);
    }();
    juce::ignoreUnused(registered);
}
