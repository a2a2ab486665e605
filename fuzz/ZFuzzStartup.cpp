// The entry of zfuzz: the name it was started under (a link named after a target) picks the
// target. The layers are started once, before the first input: up to the objects for targets
// built on objects-layer test classes (their test classes own their IDs, as in that layer's
// unit tests), all below the GUI otherwise (their proxy commands stopped at exit); then the
// target's own set-up.
#include "ZFuzzStartup.h"
#include "ZFuzzTargets.h"
#include "ZLayerStartup.h"
#include "proxy/ZProxyLayer.h"
#include "proxy/ZProxyProcessorPool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const ZFuzzTarget* g_target = nullptr;

const char* zbaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const char* name = argc != nullptr && *argc > 0 ? zbaseName((*argv)[0]) : "";
    for (const auto& target : C_fuzzTargets)
        if (std::strcmp(target.name, name) == 0)
            g_target = &target;
    if (g_target == nullptr)
    {
        std::fprintf(stderr, "zfuzz: start it through a link named after its target; the targets are:\n");
        for (const auto& target : C_fuzzTargets)
            std::fprintf(stderr, "  %s\n", target.name);
        std::exit(2);
    }
    if (g_target->objectsLayersOnly)
        ztest::startLayersThroughObjects();
    else
    {
        ztest::startLayersBelowGui();
        // The proxy workers still running a command at exit end before the statics they use go.
        std::atexit([] { ZProxy::ZstopCommands(ZProxyProcessorPool::ZgetInstance()); });
    }
    if (g_target->definitions)
        ZfuzzLoadDefinitions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return g_target->entry(data, size);
}
