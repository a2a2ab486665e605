#pragma once
// The routing side of our Dante API layer: the routing devices handle, one routing device per
// remote Dante device with its state, channel lists, latencies and requests. A device's data
// is what the network last reported for it; channel handles live as long as their device.
// Callbacks run only inside dante_runtime_process_with_sockets. Not thread-safe, like the rest.
#include "network/dante/api/ZDanteApi.h"

#include <string>

struct dr_txchannel_t;
struct dr_rxchannel_t;
using dr_request_id_t = conmon_client_request_id_t;
using dr_device_response_fn = void (*)(dr_device_t* device, dr_request_id_t id, aud_error_t result);
using dr_device_changed_fn = void (*)(dr_device_t* device, unsigned int changes);

enum : unsigned int
{
    DR_DEVICE_CHANGE_FLAG_STATE = 0x100
};
// Routing device states as the network reports them.
enum : int
{
    DR_DEVICE_STATE_RESOLVING = 0,
    DR_DEVICE_STATE_ERROR = 1,
    DR_DEVICE_STATE_RESOLVED = 2,
    DR_DEVICE_STATE_QUERYING = 3,
    DR_DEVICE_STATE_ACTIVE = 5
};

void dr_devices_set_context(dr_devices_t* devices, void* context);
void* dr_devices_get_context(const dr_devices_t* devices);
// Outstanding requests of every device of the handle together.
int dr_devices_get_request_count(const dr_devices_t* devices);

// A handle for the remote device; it resolves and reports its state through the changed
// callback. Fails for a name that cannot travel.
aud_error_t dr_device_open_remote(dr_devices_t* devices, const char* name, dr_device_t** device);
dr_devices_t* dr_device_get_devices(const dr_device_t* device);
void dr_device_set_changed_callback(dr_device_t* device, dr_device_changed_fn callback);
// Null for a null device.
const char* dr_device_get_name(const dr_device_t* device);
int dr_device_get_state(const dr_device_t* device);
// The action of the error state; null when there is none.
const char* dr_device_get_error_state_action(const dr_device_t* device);
aud_error_t dr_device_query_capabilities(dr_device_t* device, dr_device_response_fn callback, dr_request_id_t* id);
aud_error_t dr_device_ping(dr_device_t* device, dr_device_response_fn callback, dr_request_id_t* id);
aud_error_t dr_device_mark_component_stale(dr_device_t* device, unsigned int component);
aud_error_t dr_device_update_component(dr_device_t* device, dr_device_response_fn callback, dr_request_id_t* id,
                                       unsigned int component);
// The channel count and the channel handles (valid while the device is open).
aud_error_t dr_device_get_txchannels(dr_device_t* device, uint16_t* count, dr_txchannel_t*** channels);
aud_error_t dr_device_get_rxchannels(dr_device_t* device, uint16_t* count, dr_rxchannel_t*** channels);
uint32_t dr_device_get_tx_latency_min_us(const dr_device_t* device);
uint16_t dr_device_get_tx_fpp(const dr_device_t* device);
uint32_t dr_device_get_rx_latency_min_us(const dr_device_t* device);
aud_error_t dr_device_set_unicast_performance_us(dr_device_t* device, uint32_t latencyUs, uint16_t framesPerPacket,
                                                 dr_device_response_fn callback, dr_request_id_t* id);
// Closes the handle and asks the device to take the new name.
aud_error_t dr_device_close_rename(dr_device_t* device, const char* newName);

// Texts are null when the network has not given them.
const char* dr_txchannel_get_default_name(const dr_txchannel_t* channel);
bool dr_txchannel_is_enabled(const dr_txchannel_t* channel);
bool dr_txchannel_is_muted(const dr_txchannel_t* channel);
uint32_t dr_txchannel_get_sample_rate(const dr_txchannel_t* channel);
// Fills at most *count label names (null when unnamed); *count becomes the number given.
aud_error_t dr_txchannel_get_txlabels(const dr_txchannel_t* channel, uint16_t* count, const char** names);
aud_error_t dr_txchannel_add_txlabel(dr_txchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                     const char* label, int flags);
aud_error_t dr_txchannel_remove_txlabel(dr_txchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                        const char* label);
aud_error_t dr_txchannel_set_muted(dr_txchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                   bool muted);
aud_error_t dr_txchannel_set_enabled(dr_txchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                     bool enabled);

const char* dr_rxchannel_get_name(const dr_rxchannel_t* channel);
// The subscribed channel and device; both null when not subscribed.
aud_error_t dr_rxchannel_get_subscription(const dr_rxchannel_t* channel, const char** txChannel,
                                          const char** txDevice);
bool dr_rxchannel_is_muted(const dr_rxchannel_t* channel);
uint32_t dr_rxchannel_get_sample_rate(const dr_rxchannel_t* channel);
// Both texts null: unsubscribe.
aud_error_t dr_rxchannel_subscribe(dr_rxchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                   const char* txDevice, const char* txChannel);
aud_error_t dr_rxchannel_set_muted(dr_rxchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                   bool muted);
aud_error_t dr_rxchannel_set_name(dr_rxchannel_t* channel, dr_device_response_fn callback, dr_request_id_t* id,
                                  const char* name);

// A text for a routing result code; never null.
const char* dr_error_message(aud_error_t error, char* buffer);

//==============================================================================
// Between the runtime and its routing side (the layer's own).
namespace ZDanteRuntimeRouting
{
// Sends a datagram to the network; true when it left (or the network is empty).
bool Zsend(dante_runtime_t* runtime, const std::string& datagram);
dante_runtime_t* ZruntimeOf(dapi_t* dapi);
// True when the datagram was a routing one (handled then).
bool Zdispatch(dante_runtime_t* runtime, const void* data, size_t size);
// Completes requests that have waited too long; run by each dispatch pass.
void Zprocess(dante_runtime_t* runtime);
// The routing devices handle the runtime dispatches to (one at a time).
dr_devices_t*& Zrouting(dante_runtime_t* runtime);
} // namespace ZDanteRuntimeRouting
