#include "network/dante/api/ZDanteApiRouting.h"

#include "network/dante/api/ZDanteEnvironment.h"
#include "network/dante/api/ZDanteWire.h"
#include "network/dante/api/ZDanteWireRouting.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A routing request the network has not answered after this long completes with AUD_ERR_TIMEDOUT.
constexpr juce::int64 C_routingLifetimeMs = 60000;
constexpr int C_maxRoutingLimit = 1000;
constexpr unsigned int C_components = 7;

struct ZDanteRoutingPending
{
    dr_request_id_t id = 0;
    dr_device_t* device = nullptr;
    dr_device_response_fn callback = nullptr;
    juce::int64 dueMs = 0;
};

// A text the network gave, or none.
struct ZDanteOptionalText
{
    bool given = false;
    std::string text;
    const char* get() const { return given ? text.c_str() : nullptr; }
    void set(bool has, const std::string& value)
    {
        given = has;
        text = has ? value : std::string();
    }
};
} // namespace

struct dr_txchannel_t
{
    dr_device_t* device = nullptr;
    uint16_t index = 0;
    ZDanteOptionalText defaultName, label;
    bool enabled = false, muted = false;
    uint32_t rate = 0;
};

struct dr_rxchannel_t
{
    dr_device_t* device = nullptr;
    uint16_t index = 0;
    ZDanteOptionalText name, subChannel, subDevice;
    bool muted = false;
    uint32_t rate = 0;
};

struct dr_device_t
{
    dr_devices_t* devices = nullptr;
    std::string name;
    int state = DR_DEVICE_STATE_RESOLVING;
    dr_device_changed_fn changed = nullptr;
    unsigned int staleComponents = 0;
    uint32_t txLatencyUs = 0, rxLatencyUs = 0;
    uint16_t framesPerPacket = 0;
    uint16_t txCount = 0, rxCount = 0;
    // Channel objects only grow while the device is open, so handles given out stay valid.
    std::vector<std::unique_ptr<dr_txchannel_t>> tx;
    std::vector<std::unique_ptr<dr_rxchannel_t>> rx;
    std::vector<dr_txchannel_t*> txHandles;
    std::vector<dr_rxchannel_t*> rxHandles;
};

struct dr_devices_t
{
    dapi_t* dapi = nullptr;
    dante_runtime_t* runtime = nullptr;
    void* context = nullptr;
    int limit = 100;
    dr_request_id_t nextID = 1;
    std::vector<std::unique_ptr<dr_device_t>> open;
    std::vector<ZDanteRoutingPending> pending;
};

namespace
{
using RKind = ZDanteRoutingMessage::Kind;

bool zisOpen(const dr_devices_t* devices, const dr_device_t* device)
{
    return devices != nullptr && device != nullptr &&
           std::any_of(devices->open.begin(), devices->open.end(),
                       [&](const std::unique_ptr<dr_device_t>& d) { return d.get() == device; });
}

dr_request_id_t znextRoutingID(dr_devices_t& devices)
{
    const dr_request_id_t id = devices.nextID++;
    if (devices.nextID == 0)
        devices.nextID = 1;
    return id;
}

bool zsendRouting(dr_devices_t& devices, dr_request_id_t id, const char* operation, const std::string& name,
                  const std::string& a = {}, const std::string& b = {}, const std::string& c = {})
{
    ZDanteRoutingMessage message;
    message.kind = RKind::route;
    message.id = id;
    message.operation = operation;
    message.name = name;
    message.a = a;
    message.b = b;
    message.c = c;
    const std::string datagram = ZDanteWireRouting::Zencode(message);
    return !datagram.empty() && ZDanteRuntimeRouting::Zsend(devices.runtime, datagram);
}

// A request of an open device: sent, its ID in the cell, kept for its answer.
aud_error_t zrequest(dr_device_t* device, dr_device_response_fn callback, dr_request_id_t* id, const char* operation,
                     const std::string& a = {}, const std::string& b = {}, const std::string& c = {})
{
    if (device == nullptr || callback == nullptr || id == nullptr || !zisOpen(device->devices, device))
        return AUD_ERR_INVALIDPARAMETER;
    auto& devices = *device->devices;
    if (!ZDanteWire::ZisSendableName(a) || !ZDanteWire::ZisSendableName(b) || !ZDanteWire::ZisSendableName(c))
        return AUD_ERR_INVALIDPARAMETER;
    if ((int) devices.pending.size() >= devices.limit)
        return AUD_ERR_NORESOURCES;
    const dr_request_id_t requestID = znextRoutingID(devices);
    if (!zsendRouting(devices, requestID, operation, device->name, a, b, c))
        return AUD_ERR_SYSTEM;
    *id = requestID;
    devices.pending.push_back({requestID, device, callback, ZDanteEnvironment::ZnowMs() + C_routingLifetimeMs});
    return AUD_SUCCESS;
}

std::string zbool(bool on)
{
    return on ? "1" : "0";
}

// Resizes the channel lists to the reported counts (objects are kept, handles follow the count).
void zresizeChannels(dr_device_t& device, uint16_t txCount, uint16_t rxCount)
{
    while (device.tx.size() < txCount)
    {
        device.tx.push_back(std::make_unique<dr_txchannel_t>());
        device.tx.back()->device = &device;
        device.tx.back()->index = (uint16_t) (device.tx.size() - 1);
    }
    while (device.rx.size() < rxCount)
    {
        device.rx.push_back(std::make_unique<dr_rxchannel_t>());
        device.rx.back()->device = &device;
        device.rx.back()->index = (uint16_t) (device.rx.size() - 1);
    }
    device.txCount = txCount;
    device.rxCount = rxCount;
    device.txHandles.clear();
    device.rxHandles.clear();
    for (uint16_t i = 0; i < txCount; ++i)
        device.txHandles.push_back(device.tx[i].get());
    for (uint16_t i = 0; i < rxCount; ++i)
        device.rxHandles.push_back(device.rx[i].get());
}

void zdispatchRouting(dr_devices_t& devices, const ZDanteRoutingMessage& message)
{
    if (message.kind == RKind::result)
    {
        const auto found = std::find_if(devices.pending.begin(), devices.pending.end(),
                                        [&](const ZDanteRoutingPending& p) { return p.id == message.id; });
        if (found == devices.pending.end())
            return;
        const ZDanteRoutingPending request = *found;
        devices.pending.erase(found);
        request.callback(request.device, request.id, message.error);
        return;
    }
    // Device data goes to every open handle of that name; callbacks may close handles.
    std::vector<dr_device_t*> named;
    for (const auto& d : devices.open)
        if (d->name == message.name)
            named.push_back(d.get());
    for (auto* device : named)
    {
        if (!zisOpen(&devices, device))
            continue;
        switch (message.kind)
        {
        case RKind::device:
        {
            zresizeChannels(*device, (uint16_t) message.txCount, (uint16_t) message.rxCount);
            device->txLatencyUs = message.txLatencyUs;
            device->framesPerPacket = (uint16_t) message.framesPerPacket;
            device->rxLatencyUs = message.rxLatencyUs;
            const bool changed = device->state != message.state;
            device->state = message.state;
            if (changed && device->changed != nullptr)
                device->changed(device, DR_DEVICE_CHANGE_FLAG_STATE);
            break;
        }
        case RKind::tx:
            if (message.index < device->txCount)
            {
                auto& channel = *device->tx[message.index];
                const bool named = (message.flags & ZDanteRoutingMessage::C_flagNamed) != 0;
                channel.defaultName.set(named, message.a);
                channel.label.set(named && !message.b.empty(), message.b);
                channel.enabled = (message.flags & ZDanteRoutingMessage::C_flagEnabled) != 0;
                channel.muted = (message.flags & ZDanteRoutingMessage::C_flagMuted) != 0;
                channel.rate = message.rate;
            }
            break;
        case RKind::rx:
            if (message.index < device->rxCount)
            {
                auto& channel = *device->rx[message.index];
                const bool named = (message.flags & ZDanteRoutingMessage::C_flagNamed) != 0;
                channel.name.set(named, message.a);
                const bool subscribed = named && !message.b.empty();
                channel.subChannel.set(subscribed, message.b);
                channel.subDevice.set(subscribed, message.c);
                channel.muted = (message.flags & ZDanteRoutingMessage::C_flagMuted) != 0;
                channel.rate = message.rate;
            }
            break;
        default:
            break;
        }
    }
}
} // namespace

//==============================================================================
bool ZDanteRuntimeRouting::Zdispatch(dante_runtime_t* runtime, const void* data, size_t size)
{
    ZDanteRoutingMessage message;
    if (runtime == nullptr || !ZDanteWireRouting::Zdecode(data, size, message))
        return false;
    if (message.kind != RKind::route && Zrouting(runtime) != nullptr)
        zdispatchRouting(*Zrouting(runtime), message);
    return true;
}

void ZDanteRuntimeRouting::Zprocess(dante_runtime_t* runtime)
{
    if (runtime == nullptr || Zrouting(runtime) == nullptr)
        return;
    auto& devices = *Zrouting(runtime);
    const juce::int64 now = ZDanteEnvironment::ZnowMs();
    std::vector<ZDanteRoutingPending> expired;
    devices.pending.erase(std::remove_if(devices.pending.begin(), devices.pending.end(),
                                         [&](const ZDanteRoutingPending& p)
                                         {
                                             if (p.dueMs > now)
                                                 return false;
                                             expired.push_back(p);
                                             return true;
                                         }),
                          devices.pending.end());
    for (const auto& request : expired)
        request.callback(request.device, request.id, AUD_ERR_TIMEDOUT);
}

//==============================================================================
aud_error_t dr_devices_new_dapi(dapi_t* dapi, dr_devices_t** devices)
{
    if (devices == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    *devices = nullptr;
    if (dapi == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (!ZDanteEnvironment::Zcall(ZDanteCall::createRouting))
        return AUD_ERR_SYSTEM;
    auto* runtime = ZDanteRuntimeRouting::ZruntimeOf(dapi);
    if (runtime == nullptr || ZDanteRuntimeRouting::Zrouting(runtime) != nullptr)
        return AUD_ERR_INVALIDSTATE;
    auto made = std::make_unique<dr_devices_t>();
    made->dapi = dapi;
    made->runtime = runtime;
    ZDanteRuntimeRouting::Zrouting(runtime) = made.get();
    *devices = made.release(); // the C caller holds it until dr_devices_delete
    return AUD_SUCCESS;
}

aud_error_t dr_devices_set_request_limit(dr_devices_t* devices, int limit)
{
    if (devices == nullptr || limit < 1)
        return AUD_ERR_INVALIDPARAMETER;
    devices->limit = std::min(limit, C_maxRoutingLimit);
    return AUD_SUCCESS;
}

void dr_devices_delete(dr_devices_t* devices)
{
    if (devices == nullptr)
        return;
    const std::unique_ptr<dr_devices_t> owned(devices);
    if (ZDanteRuntimeRouting::Zrouting(owned->runtime) == devices)
        ZDanteRuntimeRouting::Zrouting(owned->runtime) = nullptr;
}

void dr_devices_set_context(dr_devices_t* devices, void* context)
{
    if (devices != nullptr)
        devices->context = context;
}

void* dr_devices_get_context(const dr_devices_t* devices)
{
    return devices != nullptr ? devices->context : nullptr;
}

int dr_devices_get_request_count(const dr_devices_t* devices)
{
    return devices != nullptr ? (int) devices->pending.size() : 0;
}

aud_error_t dr_device_open_remote(dr_devices_t* devices, const char* name, dr_device_t** device)
{
    if (device == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    *device = nullptr;
    if (devices == nullptr || name == nullptr || *name == 0 || !ZDanteWire::ZisSendableName(name))
        return AUD_ERR_INVALIDPARAMETER;
    if (!zsendRouting(*devices, znextRoutingID(*devices), "open", name))
        return AUD_ERR_SYSTEM;
    devices->open.push_back(std::make_unique<dr_device_t>());
    auto* made = devices->open.back().get();
    made->devices = devices;
    made->name = name;
    *device = made;
    return AUD_SUCCESS;
}

void dr_device_close(dr_device_t* device)
{
    if (device == nullptr || !zisOpen(device->devices, device))
        return;
    auto& devices = *device->devices;
    zsendRouting(devices, znextRoutingID(devices), "close", device->name);
    devices.pending.erase(std::remove_if(devices.pending.begin(), devices.pending.end(),
                                         [&](const ZDanteRoutingPending& p) { return p.device == device; }),
                          devices.pending.end());
    devices.open.erase(std::remove_if(devices.open.begin(), devices.open.end(),
                                      [&](const std::unique_ptr<dr_device_t>& d) { return d.get() == device; }),
                       devices.open.end());
}

aud_error_t dr_device_close_rename(dr_device_t* device, const char* newName)
{
    if (device == nullptr || !zisOpen(device->devices, device))
        return AUD_ERR_INVALIDPARAMETER;
    // The handle closes whatever becomes of the rename.
    auto& devices = *device->devices;
    const bool valid = newName != nullptr && *newName != 0 && ZDanteWire::ZisSendableName(newName);
    const bool sent = valid && zsendRouting(devices, znextRoutingID(devices), "rename", device->name, newName);
    dr_device_close(device);
    return !valid ? AUD_ERR_INVALIDPARAMETER : sent ? AUD_SUCCESS : AUD_ERR_SYSTEM;
}

dr_devices_t* dr_device_get_devices(const dr_device_t* device)
{
    return device != nullptr ? device->devices : nullptr;
}

void dr_device_set_changed_callback(dr_device_t* device, dr_device_changed_fn callback)
{
    if (device != nullptr)
        device->changed = callback;
}

const char* dr_device_get_name(const dr_device_t* device)
{
    return device != nullptr ? device->name.c_str() : nullptr;
}

int dr_device_get_state(const dr_device_t* device)
{
    return device != nullptr ? device->state : DR_DEVICE_STATE_ERROR;
}

const char* dr_device_get_error_state_action(const dr_device_t* device)
{
    return device != nullptr && device->state == DR_DEVICE_STATE_ERROR ? "close" : nullptr;
}

aud_error_t dr_device_query_capabilities(dr_device_t* device, dr_device_response_fn callback, dr_request_id_t* id)
{
    return zrequest(device, callback, id, "caps");
}

aud_error_t dr_device_ping(dr_device_t* device, dr_device_response_fn callback, dr_request_id_t* id)
{
    return zrequest(device, callback, id, "ping");
}

aud_error_t dr_device_mark_component_stale(dr_device_t* device, unsigned int component)
{
    if (device == nullptr || component >= C_components)
        return AUD_ERR_INVALIDPARAMETER;
    device->staleComponents |= 1u << component;
    return AUD_SUCCESS;
}

aud_error_t dr_device_update_component(dr_device_t* device, dr_device_response_fn callback, dr_request_id_t* id,
                                       unsigned int component)
{
    if (component >= C_components)
        return AUD_ERR_INVALIDPARAMETER;
    const aud_error_t result = zrequest(device, callback, id, "update", std::to_string(component));
    if (result == AUD_SUCCESS)
        device->staleComponents &= ~(1u << component);
    return result;
}

aud_error_t dr_device_get_txchannels(dr_device_t* device, uint16_t* count, dr_txchannel_t*** channels)
{
    if (device == nullptr || count == nullptr || channels == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    *count = device->txCount;
    *channels = device->txHandles.empty() ? nullptr : device->txHandles.data();
    return AUD_SUCCESS;
}

aud_error_t dr_device_get_rxchannels(dr_device_t* device, uint16_t* count, dr_rxchannel_t*** channels)
{
    if (device == nullptr || count == nullptr || channels == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    *count = device->rxCount;
    *channels = device->rxHandles.empty() ? nullptr : device->rxHandles.data();
    return AUD_SUCCESS;
}

uint32_t dr_device_get_tx_latency_min_us(const dr_device_t* device)
{
    return device != nullptr ? device->txLatencyUs : 0;
}

uint16_t dr_device_get_tx_fpp(const dr_device_t* device)
{
    return device != nullptr ? device->framesPerPacket : 0;
}

uint32_t dr_device_get_rx_latency_min_us(const dr_device_t* device)
{
    return device != nullptr ? device->rxLatencyUs : 0;
}

aud_error_t dr_device_set_unicast_performance_us(dr_device_t* device, uint32_t latencyUs, uint16_t framesPerPacket,
                                                 dr_device_response_fn callback, dr_request_id_t* id)
{
    return zrequest(device, callback, id, "performance", std::to_string(latencyUs), std::to_string(framesPerPacket));
}

//==============================================================================
const char* dr_txchannel_get_default_name(const dr_txchannel_t* channel)
{
    return channel != nullptr ? channel->defaultName.get() : nullptr;
}

bool dr_txchannel_is_enabled(const dr_txchannel_t* channel)
{
    return channel != nullptr && channel->enabled;
}

bool dr_txchannel_is_muted(const dr_txchannel_t* channel)
{
    return channel != nullptr && channel->muted;
}

uint32_t dr_txchannel_get_sample_rate(const dr_txchannel_t* channel)
{
    return channel != nullptr ? channel->rate : 0;
}

aud_error_t dr_txchannel_get_txlabels(const dr_txchannel_t* channel, uint16_t* count, const char** names)
{
    if (channel == nullptr || count == nullptr || (names == nullptr && *count > 0))
        return AUD_ERR_INVALIDPARAMETER;
    if (*count > 0 && channel->label.given)
    {
        names[0] = channel->label.get();
        *count = 1;
    }
    else
        *count = 0;
    return AUD_SUCCESS;
}

aud_error_t dr_txchannel_add_txlabel(dr_txchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                     const char* label, int flags)
{
    if (channel == nullptr || label == nullptr || *label == 0)
        return AUD_ERR_INVALIDPARAMETER;
    return zrequest(channel->device, callback, id, "addlabel", std::to_string(channel->index), label,
                    std::to_string(flags));
}

aud_error_t dr_txchannel_remove_txlabel(dr_txchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                        const char* label)
{
    if (channel == nullptr || label == nullptr || *label == 0)
        return AUD_ERR_INVALIDPARAMETER;
    return zrequest(channel->device, callback, id, "removelabel", std::to_string(channel->index), label);
}

aud_error_t dr_txchannel_set_muted(dr_txchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                   bool muted)
{
    if (channel == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    return zrequest(channel->device, callback, id, "txmute", std::to_string(channel->index), zbool(muted));
}

aud_error_t dr_txchannel_set_enabled(dr_txchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                     bool enabled)
{
    if (channel == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    return zrequest(channel->device, callback, id, "txenable", std::to_string(channel->index), zbool(enabled));
}

const char* dr_rxchannel_get_name(const dr_rxchannel_t* channel)
{
    return channel != nullptr ? channel->name.get() : nullptr;
}

aud_error_t dr_rxchannel_get_subscription(const dr_rxchannel_t* channel, const char** txChannel, const char** txDevice)
{
    if (channel == nullptr || txChannel == nullptr || txDevice == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    *txChannel = channel->subChannel.get();
    *txDevice = channel->subDevice.get();
    return AUD_SUCCESS;
}

bool dr_rxchannel_is_muted(const dr_rxchannel_t* channel)
{
    return channel != nullptr && channel->muted;
}

uint32_t dr_rxchannel_get_sample_rate(const dr_rxchannel_t* channel)
{
    return channel != nullptr ? channel->rate : 0;
}

aud_error_t dr_rxchannel_subscribe(dr_rxchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                   const char* txDevice, const char* txChannel)
{
    if (channel == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    // Both texts, or neither (an unsubscription).
    const bool unsubscribe = txDevice == nullptr && txChannel == nullptr;
    if (!unsubscribe && (txDevice == nullptr || txChannel == nullptr || *txDevice == 0 || *txChannel == 0))
        return AUD_ERR_INVALIDPARAMETER;
    if (unsubscribe)
        return zrequest(channel->device, callback, id, "unsubscribe", std::to_string(channel->index));
    return zrequest(channel->device, callback, id, "subscribe", std::to_string(channel->index), txDevice, txChannel);
}

aud_error_t dr_rxchannel_set_muted(dr_rxchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                   bool muted)
{
    if (channel == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    return zrequest(channel->device, callback, id, "rxmute", std::to_string(channel->index), zbool(muted));
}

aud_error_t dr_rxchannel_set_name(dr_rxchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                  const char* name)
{
    if (channel == nullptr || name == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    return zrequest(channel->device, callback, id, "rxname", std::to_string(channel->index), name);
}

const char* dr_error_message(aud_error_t error, char*)
{
    return aud_error_message(error);
}
