// Reads arbitrary bytes as one control element (its class chosen by DEF_ID among the design
// components), writes it with every writer flag, reads the result into a fresh control and
// writes that again: the two texts must be equal.
#include "ZFuzzControlElement.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZDSPProxyManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
void check(const uint8_t* data, size_t size)
{
    auto xml = ZInputText::ZparseXMLBytes(data, size);
    if (xml == nullptr)
        return;
    auto control = zfuzz::ZreadControl(*xml);
    if (control == nullptr)
        return;
    zfuzz::ZcheckRoundTrip(*control);
}
} // namespace

extern "C" int zfuzz_control_element_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    check(data, size);
    // Controls attach to proxies when they load; the ones nobody uses go.
    ZDSPProxyManager::ZgetInstance()->ZremoveUnusedProxies();
    return 0;
}
