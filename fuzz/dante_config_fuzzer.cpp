// Dante name refresh and Dante configuration of a device: arbitrary channel counts and channel
// tables (missing, short or long) reported by the mapped Dante device, and arbitrary network
// and other points on a device of either block family (Tolmar or Varnello). Every table read stays within the table, and every channel
// configured lies within the count of its side.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <fuzzer/FuzzedDataProvider.h>

#include "ZProxyTestDoubles.h"
#include "core/ZInputText.h"
#include "model/ZModelRegistration.h"
#include "model/system/ZSystemIO.h"
#include "model/devices/ZCardBlockDevice.h"
#include "model/varnello/ZVarnelloBaseDevice.h"
#include "objects/ZObjectsRegistration.h"

namespace
{
// Outside bytes become text as every reader of device replies decodes them.
juce::String ztext(FuzzedDataProvider& in, size_t maxLength)
{
    const std::string bytes = in.ConsumeRandomLengthString(maxLength);
    return ZInputText::ZdecodeText(bytes.data(), bytes.size());
}

juce::StringArray ztable(FuzzedDataProvider& in)
{
    juce::StringArray table;
    const int size = in.ConsumeIntegralInRange<int>(0, 40);
    for (int i = 0; i < size; ++i)
        table.add(ztext(in, 12));
    return table;
}

template <class Device>
void zaddPoints(FuzzedDataProvider& in, Device& device, bool output)
{
    auto& list = output ? device.outputPoints : device.inputPoints;
    const int count = in.ConsumeIntegralInRange<int>(0, 40);
    for (int i = 0; i < count; ++i)
    {
        const ZorvanObjectID id = in.ConsumeBool() ? 280002 : 280004;
        auto* point = dynamic_cast<ZIO*>(ZBaseObject::ZcreateObject(id, &device, nullptr, Z_OBJECT_KIND_POINT));
        if (point == nullptr)
            std::abort();
        point->ioBehavior = output ? 1 : 0;
        point->label = ztext(in, 8);
        point->ZsetPointIndex(list.size());
        list.add(point);
    }
    (output ? device.numOutputPoints : device.numInputPoints) = list.size();
}

// Refreshes and pushes the Dante settings of a device of the class; every configured channel
// lies within its side's count.
template <class Device>
void zrun(FuzzedDataProvider& in, ztest::DanteProxyDouble& proxy, juce::uint64 id, int inputs, int outputs)
{
    Device device;
    device.ZobjectInitialize();
    zaddPoints(in, device, false);
    zaddPoints(in, device, true);
    if (in.ConsumeBool())
        device.ZrenumberDantePoints();
    else
        for (auto* point : device.outputPoints)
            point->ZsetDanteIndex(in.ConsumeIntegralInRange<int>(-5, 80)); // as read from a file
    if (!device.ZmapPhysicalDevice((juce::int64) id))
        std::abort();

    int in1 = 0, out1 = 0;
    device.ZupdateDanteIONamesFromPhysicalDevice(in1, out1);
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    juce::Array<ZPhysicalDevice*> loaded;
    device.ZpushProjectPreProcessing(status, message);
    device.ZpushProjectToPhysicalDevice(loaded, false, false, message);
    device.ZpushProjectPostProcessing(status, message);

    for (const auto& call : proxy.calls)
    {
        const bool transmit = call.operation == "ZconfigSetDeviceTransmitChannelLabel" ||
                              call.operation == "ZconfigSetDeviceTransmitChannelMute";
        if ((int) call.channel >= (transmit ? outputs : inputs))
            std::abort(); // a channel the device does not have
    }
}
} // namespace

extern "C" int zfuzz_dante_config_fuzzer(const uint8_t* data, size_t size)
{
    static const bool ready = ZregisterObjectsLayer() && ZregisterModelObjects();
    if (!ready || size > 4096)
        return 0;
    FuzzedDataProvider in(data, size);
    constexpr juce::uint64 C_id = 4242;

    const int inputs = in.ConsumeIntegralInRange<int>(-3, 64);
    const int outputs = in.ConsumeIntegralInRange<int>(-3, 64);
    ztest::DanteProxyDouble proxy(ztest::makeDanteIdentity(C_id, "fuzz"));
    const juce::StringArray txNames = ztable(in), txLabels = ztable(in), rxNames = ztable(in);
    proxy.ZscriptChannels(inputs, outputs, txNames, txLabels, rxNames);
    ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(&proxy);

    if (in.ConsumeBool())
        zrun<ZCardBlockDevice>(in, proxy, C_id, inputs, outputs);
    else
        zrun<ZVarnelloBaseDevice>(in, proxy, C_id, inputs, outputs);
    ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(&proxy);
    return 0;
}
