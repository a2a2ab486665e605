#pragma once
// Shared by the device tests: Dante devices registered in the real physical device registry
// through a Dante proxy whose channel tables the test scripts and whose configuration calls
// it records (the Dante API behind the proxy is not built), and device points made by hand.
#include "ZProjectTestSupport.h"
#include "ids/ZDanteDeviceID.h"
#include "proxy/ZDanteDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "model/ZSystemIO.h"
#include "model/ZTolmarBaseDevice.h"

#include <memory>

namespace zdev
{
// A Dante proxy that records every configuration call, in order, as one text each.
class RecordingDanteProxy : public ZDanteDeviceProxy
{
public:
    RecordingDanteProxy(juce::uint64 id, const juce::String& danteName, int inputs, int outputs)
        : ZDanteDeviceProxy(makeIdentity(id, danteName, inputs, outputs))
    {
    }

    void ZconfigSetDeviceTransmitChannelLabel(unsigned int channel, const juce::String& label) override
    {
        calls.add("txlabel " + juce::String(channel) + " " + label);
    }
    void ZconfigSetDeviceReceiveChannelName(unsigned int channel, const juce::String& name) override
    {
        calls.add("rxname " + juce::String(channel) + " " + name);
    }
    void ZconfigConnectDeviceReceiveChannel(unsigned int channel, const juce::String& device,
                                            const juce::String& source) override
    {
        calls.add("connect " + juce::String(channel) + " " + device + "/" + source);
    }
    void ZconfigClearDeviceReceiveChannel(unsigned int channel) override
    {
        calls.add("clear " + juce::String(channel));
    }
    void ZconfigSetDeviceTransmitChannelMute(unsigned int channel, bool mute) override
    {
        calls.add((mute ? "mute " : "unmute ") + juce::String(channel));
    }

    juce::StringArray calls;

private:
    static std::unique_ptr<ZDeviceID> makeIdentity(juce::uint64 id, const juce::String& name, int inputs, int outputs)
    {
        auto identity = std::make_unique<ZDanteDeviceID>();
        identity->deviceID = id;
        identity->deviceName = name;
        identity->deviceModelName = "Model " + name;
        identity->danteNumOfInput = inputs;
        identity->danteNumOfOutput = outputs;
        return identity;
    }
};

// A stand-alone Dante device in the registry for as long as it lives.
struct RegisteredDante
{
    RegisteredDante(juce::uint64 id, const juce::String& name, int inputs = 0, int outputs = 0)
        : proxy(std::make_unique<RecordingDanteProxy>(id, name, inputs, outputs))
    {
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

    std::unique_ptr<RecordingDanteProxy> proxy;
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
    list.add(point);
    (output ? device.numOutputPoints : device.numInputPoints) = list.size();
    device.ZrenumberDantePoints();
    return point;
}
} // namespace zdev
