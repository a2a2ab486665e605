// Tolmar current-value and update frames into a live parameter proxy registry: any bytes read as
// a Tolmar frame; every segment's target is decoded as a maker parameter and its value applied
// as a full read applies it (creating the proxy), then reported again by key as an update. Also
// action texts: any bytes as an action message split at "@". The upkeep then frees what nobody
// holds. Nothing may crash; every target applied has its proxy, and none is left afterwards.
#include "core/ZUtility.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "network/tolmar/ZTolmarMessage.h"
#include "network/tolmar/ZTolmarServiceText.h"
#include "proxy/ZDSPProxyManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_proxy_registry_fuzzer(const uint8_t* data, size_t size)
{
    auto& registry = *ZDSPProxyManager::ZgetInstance();
    ZTolmarStringMessage frame;
    if (frame.ZinterpretMessageBuffer(data, (juce::uint32) size))
    {
        ZTolmarServiceText::ZSegmentReader segments(frame);
        for (int i = 0; i < 2000 && segments.next(); ++i)
        {
            ZDSPZorvanParameterID parameter;
            if (segments.targetLength == 0 ||
                !parameter.ZdecodeParameterFromControlString((const char*) segments.target, segments.targetLength))
                continue;
            parameter.dspType = ZORVAN_DSP_TYPE_TOLMAR;
            parameter.ZsetDevicePhysicalID(0x1234);
            parameter.ZregenerateProxyKey();
            juce::String value = segments.text();
            registry.ZupdateDSPProxyValueFromNetwork(&parameter, value);
            registry.ZDSPTolmarDataUpdated(0x1234, parameter.ZgenerateProxyKey(), value);
            if (!registry.ZhasDSPProxy(0x1234, &parameter))
                __builtin_trap();
        }
    }
    // The same bytes as an action text.
    juce::String name;
    int number = 0;
    ZUtility::ZbreakActionEventString(ZTolmarServiceText::ZbyteText(data, (juce::uint32) size), name, number);
    ZDSPProxy::C_needDSPProxyCleanup = true;
    registry.ZremoveUnusedProxies();
    if (registry.ZgetNumProxies() != 0)
        __builtin_trap();
    return 0;
}
