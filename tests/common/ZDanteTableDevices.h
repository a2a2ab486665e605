#pragma once
// Dante devices known only from their tables, with no network: each is a real Dante proxy holding
// its identity (name and channel counts) and its channel and subscription tables, and a physical
// device answering from that proxy, shown in a real Dante view container.
#include "ids/dante/ZDanteDeviceID.h"
#include "model/dante/ZDanteConnectionDetailContainer.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/dante/ZDanteDeviceProxy.h"
#include "proxy/dante/ZPhysicalDeviceDante.h"

#include <memory>
#include <vector>

namespace ztest
{
class DanteTableDevices
{
public:
    struct Table
    {
        juce::String name;
        int inputs = 0, outputs = 0;
        std::vector<juce::String> transmitNames, receiveNames, subscriptions; // up to the counts
    };

    ~DanteTableDevices()
    {
        for (auto* model : routing.ZgetRoutingDevices())
            routing.ZremoveChild(model);
        for (auto& d : physical)
            d->ZdetachFromProxies();
    }

    // A device with its tables, added to the container in the next display order.
    ZDanteConnectionDetailDevice* add(const Table& table)
    {
        auto identity = std::make_unique<ZDanteDeviceID>();
        identity->deviceName = table.name;
        identity->danteNumOfInput = juce::jlimit(0, ZDanteDeviceProxy::C_maxChannels, table.inputs);
        identity->danteNumOfOutput = juce::jlimit(0, ZDanteDeviceProxy::C_maxChannels, table.outputs);
        auto& proxy = *proxies.emplace_back(std::make_unique<ZDanteDeviceProxy>(std::move(identity)));
        const auto fill = [](ZDanteDeviceProxy::ZDanteStringTable& to, const std::vector<juce::String>& from)
        {
            for (size_t k = 0; k < from.size() && k < to.size(); ++k)
                to[k] = from[k];
        };
        fill(proxy.transmitChannelNames, table.transmitNames);
        fill(proxy.receiveChannelNames, table.receiveNames);
        fill(proxy.receiveConnectionNames, table.subscriptions);
        auto& device = *physical.emplace_back(std::make_unique<ZPhysicalDevice>(nullptr));
        ZPhysicalDeviceDante::ZattachDanteProxy(device, &proxy);
        auto* model = dynamic_cast<ZDanteConnectionDetailDevice*>(
            ZBaseObject::ZcreateObject(ZDanteConnectionDetailDevice::C_objectID, &routing, &device));
        if (model == nullptr)
            return nullptr;
        model->guiObjectID = ZDanteConnectionDetailDevice::C_guiObjectID;
        model->ZsetNumOfDanteInputOutput(-1, device.ZgetNetworkAudio()->ZgetDanteNumOfInput(), device.ZgetNetworkAudio()->ZgetDanteNumOfOutput());
        model->ZsetName(table.name);
        model->displayOrder = routing.ZgetRoutingDevices().size();
        return routing.ZaddChild(std::unique_ptr<ZBaseObject>(model)) ? model : nullptr;
    }

    ZDanteConnectionDetailContainer routing;

private:
    std::vector<std::unique_ptr<ZDanteDeviceProxy>> proxies;
    std::vector<std::unique_ptr<ZPhysicalDevice>> physical;
};
} // namespace ztest
