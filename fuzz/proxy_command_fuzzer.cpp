// Random remote commands: any bytes read as a series of (proxy kind, mode, command code, values
// of any variant kind) run on a device proxy, a Dante proxy and parameter proxies, directly and
// pooled. Unknown codes, bad modes and wrong value kinds must be refused, never crash; the
// pool's commands all finish. Pauses run on a released proxy clock.
#include "ZFuzzByteReader.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "proxy/generic/ZDSPGenericProxy.h"
#include "proxy/dante/ZDanteDeviceProxy.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"

#include <cstddef>
#include <cstdint>

namespace
{
juce::var value(ZFuzzByteReader& in)
{
    switch (in.byte() % 6)
    {
    case 0:
        return {};
    case 1:
        return juce::var(in.int32());
    case 2:
        return juce::var((double) in.int32() / 7.0);
    case 3:
        return juce::var((juce::int64) in.int32() * (juce::int64) (1 << 20));
    case 4:
        return juce::var(juce::String((int) in.byte()));
    default:
        return juce::var((bool) (in.byte() & 1));
    }
}
} // namespace

extern "C" int zfuzz_proxy_command_fuzzer(const uint8_t* data, size_t size)
{
    static ZManualProxyClock clock;
    clock.ZreleaseAll();
    ZProxyClock::Zinstall(&clock);

    auto tolmar = std::make_unique<ZTolmarDeviceID>();
    tolmar->deviceID = 0x42;
    ZDeviceProxy device(std::move(tolmar));
    device.ZobjectInitialize();
    auto danteID = std::make_unique<ZDanteDeviceID>();
    ZDanteDeviceProxy dante(std::move(danteID));
    dante.ZobjectInitialize();
    ZDSPZorvanParameterID makerID;
    makerID.ZsetDevicePhysicalID(0x42);
    makerID.ZregenerateProxyKey();
    ZDSPZorvanProxy maker;
    maker.ZobjectInitialize();
    maker.ZinitializeDSPProxyObject(&makerID);
    ZDSPGenericParameterID genericID;
    genericID.protocolID = 4200000;
    genericID.ZregenerateProxyKey();
    ZDSPGenericProxy generic;
    generic.ZobjectInitialize();
    generic.ZinitializeDSPProxyObject(&genericID);
    ZBaseProxy* proxies[] = {&device, &dante, &maker, &generic};

    ZFuzzByteReader in{data, size};
    for (int i = 0; i < 64 && in.more(); ++i)
    {
        ZBaseProxy* proxy = proxies[in.byte() % 4];
        const int mode = (int) (in.byte() % 4) - 1; // -1 to 2: two of them refused
        const int command = in.byte() % 3 == 0 ? in.int32() : 98 + in.byte() % 6;
        ZProxyValues values;
        for (int n = in.byte() % 12; n > 0; --n)
            values.push_back(value(in));
        if (values.size() <= 10)
            proxy->ZprocessRemoteCommandValues(mode, command, values);
        else
            proxy->ZperformRemoteCommand(command, values);
        if (in.byte() % 2 == 0)
        {
            juce::var v = value(in);
            if (auto* parameterProxy = dynamic_cast<ZDSPProxy*>(proxy))
                parameterProxy->ZupdateNetwork(v, (in.byte() & 1) != 0, in.int32() % 3000);
        }
    }
    ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
    for (auto* proxy : proxies)
        if (proxy->ZgetCommandsInFlight() != 0)
            __builtin_trap();
    ZProxyClock::Zinstall(nullptr);
    return 0;
}
