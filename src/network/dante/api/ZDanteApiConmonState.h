#pragma once
// Inside our Dante API layer only: the monitoring state of a client and an interface-manager
// client, and the hooks between the layer's two source files.
#include "network/dante/api/ZDanteApi.h"
#include "network/dante/api/ZDanteWire.h"

#include <array>
#include <string>
#include <vector>

struct cmm_interface_t
{
    std::wstring name;
    std::array<uint8_t, 6> mac{};
};
struct cmm_system_options_t
{
    std::vector<cmm_interface_t> interfaces;
};
struct cmm_config_t
{
    std::vector<cmm_interface_t> interfaces;
    int nullInterfaces = 0;
};
struct cmm_system_state_t
{
    bool hasConfig = false;
    cmm_config_t current;
};
struct cmm_system_info_t
{
    uint16_t maxNetworks = 1;
};

struct ZDanteCMMState
{
    bool hasOptions = false;
    cmm_system_options_t options;
    cmm_system_state_t state;
    cmm_system_info_t info;
    cmm_config_t temp;
};

struct ZDanteConmonClientState
{
    conmon_client_monitoring_fn monitoring = nullptr;
    std::array<bool, 256> channels{}; // registered channel types
    conmon_client_subscriptions_changed_fn subscriptionsChanged = nullptr;
    conmon_client_callback_fn networksChanged = nullptr;
    conmon_client_callback_fn nameChanged = nullptr;
    conmon_client_callback_fn dnsChanged = nullptr;
};

// Given by ZDanteApi.cpp.
// A request to the host's own monitoring server (registrations): without a network the
// server is local and grants it at the next dispatch, as it grants the connection.
aud_error_t zdanteSendServerRequest(conmon_client_t* client, conmon_client_response_fn callback,
                                    conmon_client_request_id_t* id, ZDanteWireMessage message);
bool zdanteSendToNetwork(dapi_t* dapi, const ZDanteWireMessage& message);
std::vector<conmon_client_t*> zdanteClientsOf(dante_runtime_t& runtime);
std::vector<cmm_client_t*> zdanteCMMClientsOf(dante_runtime_t& runtime);
ZDanteConmonClientState& zdanteClientState(conmon_client_t* client);
ZDanteCMMState& zdanteCMMState(cmm_client_t* client);
dapi_t* zdanteCMMDapi(cmm_client_t* client);
cmm_client_event_fn zdanteCMMCallback(cmm_client_t* client);
bool zdanteIsClient(dante_runtime_t& runtime, const conmon_client_t* client);

// Given by ZDanteApiConmon.cpp: dispatches the monitoring kinds; false for other kinds.
bool zdanteDispatchMonitoring(dante_runtime_t& runtime, const ZDanteWireMessage& message);
