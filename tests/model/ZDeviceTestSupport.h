#pragma once
// Shared by the device tests: stand-alone Dante devices registered in the real physical device
// registry around the Dante proxy double (scripted tables, recorded configuration calls), and
// device points made by hand.
#include "ZProjectTestSupport.h"
#include "ZProxyTestDoubles.h"
#include "ids/ZDanteDeviceID.h"
#include "proxy/ZDanteDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "model/system/ZSystemIO.h"
#include "model/devices/ZTolmarBaseDevice.h"

#include <memory>

namespace zdev
{
using ztest::DanteProxyDouble;

// The configuration calls a Dante proxy double recorded, one short text each, in order.
inline juce::StringArray callTexts(const DanteProxyDouble& proxy)
{
    juce::StringArray texts;
    for (const auto& call : proxy.calls)
    {
        const juce::String channel(call.channel);
        if (call.operation == "ZconfigSetDeviceTransmitChannelLabel")
            texts.add("txlabel " + channel + " " + call.text);
        else if (call.operation == "ZconfigSetDeviceReceiveChannelName")
            texts.add("rxname " + channel + " " + call.text);
        else if (call.operation == "ZconfigConnectDeviceReceiveChannel")
            texts.add("connect " + channel + " " + call.text + "/" + call.source);
        else if (call.operation == "ZconfigClearDeviceReceiveChannel")
            texts.add("clear " + channel);
        else
            texts.add((call.flag ? "mute " : "unmute ") + channel);
    }
    return texts;
}

// A stand-alone Dante device in the registry for as long as it lives.
struct RegisteredDante
{
    RegisteredDante(juce::uint64 id, const juce::String& name, int inputs = 0, int outputs = 0)
        : proxy(std::make_unique<DanteProxyDouble>(ztest::makeDanteIdentity(id, name)))
    {
        proxy->ZgetDanteIdentity()->deviceModelName = "Model " + name;
        proxy->ZscriptChannels(inputs, outputs, {}, {}, {});
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(proxy.get());
        device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
    }
    ~RegisteredDante() { remove(); }
    // Takes the device out of the registry, which destroys it.
    void remove()
    {
        if (device != nullptr)
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(proxy.get());
        device = nullptr;
    }

    std::unique_ptr<DanteProxyDouble> proxy;
    ZPhysicalDevice* device = nullptr;
};

// A Tolmar-family device without a definition, initialised as the factory does.
inline std::unique_ptr<ZTolmarBaseDevice> newDevice()
{
    auto device = std::make_unique<ZTolmarBaseDevice>();
    device->ZobjectInitialize();
    return device;
}

// Appends a point of the class of objectID (280002: network audio) to a side of the device.
inline ZIO* addPoint(ZTolmarBaseDevice& device, ZorvanObjectID objectID, bool output, const juce::String& label = {},
                     const juce::String& baseLabel = {})
{
    auto* point = dynamic_cast<ZIO*>(ZBaseObject::ZcreateObject(objectID, &device, nullptr, Z_OBJECT_KIND_POINT));
    if (point == nullptr)
        return nullptr;
    point->ioBehavior = output ? 1 : 0;
    point->label = label;
    point->baseLabel = baseLabel;
    auto& list = output ? device.outputPoints : device.inputPoints;
    point->ZsetPointIndex(list.size());
    // The index within the run of points of its type, as the card rebuilding numbers it.
    const ZIO* previous = list.isEmpty() ? nullptr : list.getLast();
    point->typeIndex = previous != nullptr && previous->ioType == point->ioType ? previous->typeIndex + 1 : 0;
    list.add(point);
    (output ? device.numOutputPoints : device.numInputPoints) = list.size();
    device.ZrenumberDantePoints();
    return point;
}
} // namespace zdev
