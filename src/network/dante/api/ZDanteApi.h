#pragma once
// Our own Dante API layer: the functions, handles, request-ID cells, callbacks and state texts
// the program's Dante side calls. An environment owns one runtime with one UDP socket on
// 127.0.0.1 that talks to the Dante network of ZDanteEnvironment (empty by default). Callbacks
// run only inside dante_runtime_process_with_sockets, on the thread that calls it.
// Not thread-safe: one thread at a time uses an environment and everything made from it.
#include <sys/select.h>

#include <cstddef>
#include <cstdint>

using aud_error_t = int;
enum : aud_error_t
{
    AUD_SUCCESS = 0,
    AUD_ERR_INVALIDPARAMETER = 1,
    AUD_ERR_NOMEMORY = 2,
    AUD_ERR_SYSTEM = 3,
    AUD_ERR_NOTFOUND = 4,
    AUD_ERR_TIMEDOUT = 5,
    AUD_ERR_NORESOURCES = 6,
    AUD_ERR_REFUSED = 7,
    AUD_ERR_INVALIDSTATE = 8
};
// A text for every result code ("unknown error" for codes without one); never null.
const char* aud_error_message(aud_error_t error);

struct aud_utime_t
{
    long tv_sec;
    long tv_usec;
};

// A descriptor count, then the read set and the write set.
struct dante_sockets_t
{
    int n;
    fd_set read_fds;
    fd_set write_fds;
};
void dante_sockets_clear(dante_sockets_t* sockets);

struct dapi_t;
struct dante_runtime_t;
struct dante_domain_handler_t;

aud_error_t dapi_new(dapi_t** dapi);
void dapi_delete(dapi_t* dapi);
dante_runtime_t* dapi_get_runtime(dapi_t* dapi);
dante_domain_handler_t* dapi_get_domain_handler(dapi_t* dapi);

// Adds the runtime's sockets to the set and shortens the time-out to the runtime's next due
// work. Fails when there is no runtime or no set.
aud_error_t dante_runtime_get_sockets_and_timeout(dante_runtime_t* runtime, dante_sockets_t* sockets,
                                                  aud_utime_t* timeout);
// Reads what the sockets of the set hold and dispatches the callbacks; also completes
// requests that have waited too long with AUD_ERR_TIMEDOUT.
aud_error_t dante_runtime_process_with_sockets(dante_runtime_t* runtime, dante_sockets_t* sockets);
// Dispatches one datagram as though the network had sent it (the decoders' fuzz target).
void dante_runtime_dispatch_datagram(dante_runtime_t* runtime, const void* data, size_t size);

//==============================================================================
// Browsing.
struct db_browse_t;
struct db_browse_device_t;
struct db_browse_config_t
{
    int reserved = 0;
};
using db_browse_types_t = uint16_t;

enum db_node_type_t : int
{
    DB_NODE_TYPE_DEVICE = 0,
    DB_NODE_TYPE_CHANNEL = 1,
    DB_NODE_TYPE_LABEL = 2
};
enum db_node_change_t : int
{
    DB_NODE_CHANGE_ADDED = 0,
    DB_NODE_CHANGE_MODIFIED = 1,
    DB_NODE_CHANGE_REMOVED = 2
};
struct db_node_t
{
    int type; // a db_node_type_t as the network sent it
    db_browse_device_t* device;
};

using db_browse_node_changed_fn = void (*)(db_browse_t* browse, const db_node_t* node, db_node_change_t change);
using db_browse_network_changed_fn = void (*)(const db_browse_t* browse);
using db_browse_sockets_changed_fn = void (*)(const db_browse_t* browse);

aud_error_t db_browse_new_dapi(dapi_t* dapi, db_browse_types_t types, db_browse_t** browse);
void db_browse_config_init_defaults(db_browse_config_t* config);
void db_browse_set_context(db_browse_t* browse, void* context);
void* db_browse_get_context(const db_browse_t* browse);
void db_browse_set_node_changed_callback(db_browse_t* browse, db_browse_node_changed_fn callback);
void db_browse_set_network_changed_callback(db_browse_t* browse, db_browse_network_changed_fn callback);
void db_browse_set_sockets_changed_callback(db_browse_t* browse, db_browse_sockets_changed_fn callback);
aud_error_t db_browse_start_config(db_browse_t* browse, const db_browse_config_t* config);
aud_error_t db_browse_get_sockets(const db_browse_t* browse, dante_sockets_t* sockets);
void db_browse_stop(db_browse_t* browse);
void db_browse_delete(db_browse_t* browse);
// Null for a null device.
const char* db_browse_device_get_name(const db_browse_device_t* device);
db_browse_types_t db_browse_device_get_browse_types(const db_browse_device_t* device);

//==============================================================================
// Control and monitoring.
struct conmon_client_t;
struct conmon_client_config_t;
// A request-ID cell: filled when a request is accepted; the result callback gives it back.
using conmon_client_request_id_t = uint32_t;
using conmon_client_response_fn = void (*)(conmon_client_t* client, conmon_client_request_id_t id, aud_error_t result);

enum conmon_channel_type_t : int
{
    CONMON_CHANNEL_TYPE_CONTROL = 0,
    CONMON_CHANNEL_TYPE_METERING = 1,
    CONMON_CHANNEL_TYPE_STATUS = 2,
    CONMON_CHANNEL_TYPE_BROADCAST = 3,
    CONMON_CHANNEL_TYPE_LOCAL = 4,
    CONMON_CHANNEL_TYPE_SERIAL = 5,
    CONMON_CHANNEL_TYPE_KEEPALIVE = 6
};

struct conmon_vendor_id_t
{
    uint8_t data[8];
};
extern const conmon_vendor_id_t* const CONMON_VENDOR_ID_AUDINATE;

// A message body: our layout, a 16-bit kind and its fields, big-endian.
struct conmon_message_body_t
{
    uint8_t data[256];
};

conmon_client_config_t* conmon_client_config_new(const char* name);
void conmon_client_config_delete(conmon_client_config_t* config);
aud_error_t conmon_client_new_dapi(dapi_t* dapi, const conmon_client_config_t* config, conmon_client_t** client);
// Drops the client's outstanding requests without calling back.
void conmon_client_delete(conmon_client_t* client);
void conmon_client_set_context(conmon_client_t* client, void* context);
void* conmon_client_get_context(const conmon_client_t* client);
// Outstanding requests allowed at once (at least 1); further requests fail with AUD_ERR_NORESOURCES.
aud_error_t conmon_client_set_request_limit(conmon_client_t* client, int limit);
// The client's own name (the configuration's); "" for a null client.
const char* conmon_client_get_dante_device_name(const conmon_client_t* client);
aud_error_t conmon_client_connect(conmon_client_t* client, conmon_client_response_fn callback,
                                  conmon_client_request_id_t* id);
aud_error_t conmon_client_subscribe(conmon_client_t* client, conmon_client_response_fn callback,
                                    conmon_client_request_id_t* id, conmon_channel_type_t channel,
                                    const char* device_name);
aud_error_t conmon_client_unsubscribe(conmon_client_t* client, conmon_client_response_fn callback,
                                      conmon_client_request_id_t* id, conmon_channel_type_t channel,
                                      const char* device_name);
aud_error_t conmon_client_send_control_message(conmon_client_t* client, conmon_client_response_fn callback,
                                               conmon_client_request_id_t* id, const char* device_name,
                                               uint16_t class_id, const conmon_vendor_id_t* vendor,
                                               const conmon_message_body_t* body, size_t size,
                                               const aud_utime_t* timeout);

// Message kinds of our bodies.
enum : uint16_t
{
    CONMON_BODY_QUERY = 0x0001,
    CONMON_BODY_IFSTATS_CONTROL = 0x0040
};
void conmon_audinate_init_ifstats_control(conmon_message_body_t* body, int reserved);
void conmon_audinate_ifstats_control_set_clear_errors(conmon_message_body_t* body, bool clear);
size_t conmon_audinate_ifstats_control_get_size(const conmon_message_body_t* body);
void conmon_audinate_init_query_message(conmon_message_body_t* body, uint16_t type, uint32_t reserved);
size_t conmon_audinate_query_message_get_size(const conmon_message_body_t* body);

// State texts of clock port and servo states ("UNKNOWN" outside the tables).
const char* conmon_audinate_port_state_string(int state);
const char* conmon_audinate_servo_state_string(int state);

//==============================================================================
// The interface manager client.
struct cmm_client_t;
using cmm_client_event_fn = void (*)(cmm_client_t* client, int event);
cmm_client_t* cmm_client_new_dapi(dapi_t* dapi);
aud_error_t cmm_client_init(cmm_client_t* client, const char* name);
void cmm_client_set_context(cmm_client_t* client, void* context);
void* cmm_client_get_context(const cmm_client_t* client);
void cmm_client_set_event_cb(cmm_client_t* client, cmm_client_event_fn callback);
aud_error_t cmm_client_connect(cmm_client_t* client);

//==============================================================================
// Routing.
struct dr_devices_t;
struct dr_device_t;
aud_error_t dr_devices_new_dapi(dapi_t* dapi, dr_devices_t** devices);
aud_error_t dr_devices_set_request_limit(dr_devices_t* devices, int limit);
void dr_devices_delete(dr_devices_t* devices);
void dr_device_close(dr_device_t* device);

//==============================================================================
// Monitoring: registrations, monitoring messages and keep-alive changes from the network,
// the status bodies' accessors, further control bodies and the interface manager's options
// and configurations. Every accessor gives 0 or null for a null argument and for what the
// body does not hold; counts are clamped to the entries the body holds; texts are null
// unless the body holds them ended and as UTF-8.
enum : uint16_t
{
    CONMON_BODY_INTERFACE_CONTROL = 0x0013,
    CONMON_BODY_CLOCKING_CONTROL = 0x0021,
    CONMON_BODY_SRATE_CONTROL = 0x0081,
    CONMON_BODY_ENC_CONTROL = 0x0083,
    CONMON_BODY_SYS_RESET_CONTROL = 0x0091
};

struct conmon_message_head_t
{
    char device_name[64]; // the sender, ended by a zero byte
};
struct conmon_instance_id_t
{
    char device_name[64];
};
struct conmon_client_subscription_t
{
    char device_name[64];
    uint16_t rxstatus;
};

using conmon_client_monitoring_fn = void (*)(conmon_client_t* client, uint16_t channel, uint16_t direction,
                                             const conmon_message_head_t* head, const conmon_message_body_t* body);
using conmon_client_callback_fn = void (*)(conmon_client_t* client);
using conmon_client_subscriptions_changed_fn = void (*)(conmon_client_t* client, unsigned int count,
                                                        const conmon_client_subscription_t* const* subscriptions);

// Registers the handler for the channel's messages in one direction (0 received, 1 sent);
// the result comes from the network. A null ID cell is allowed.
aud_error_t conmon_client_register_monitoring_messages(conmon_client_t* client, conmon_client_response_fn callback,
                                                       conmon_client_request_id_t* id, conmon_channel_type_t channel,
                                                       int direction, conmon_client_monitoring_fn handler);
aud_error_t conmon_client_subscribe_global(conmon_client_t* client, conmon_client_response_fn callback,
                                           conmon_client_request_id_t* id, conmon_channel_type_t channel);
void conmon_client_set_subscriptions_changed_callback(conmon_client_t* client,
                                                      conmon_client_subscriptions_changed_fn callback);
void conmon_client_set_networks_changed_callback(conmon_client_t* client, conmon_client_callback_fn callback);
void conmon_client_set_dante_device_name_changed_callback(conmon_client_t* client,
                                                          conmon_client_callback_fn callback);
void conmon_client_set_dns_domain_name_changed_callback(conmon_client_t* client, conmon_client_callback_fn callback);
uint16_t conmon_client_subscription_get_rxstatus(const conmon_client_subscription_t* subscription);
const char* conmon_client_subscription_get_device_name(const conmon_client_subscription_t* subscription);
void conmon_message_head_get_instance_id(const conmon_message_head_t* head, conmon_instance_id_t* instance);
// Null for an instance without a name.
const char* conmon_client_device_name_for_instance_id(const conmon_client_t* client,
                                                      const conmon_instance_id_t* instance);

uint16_t conmon_audinate_message_get_type(const conmon_message_body_t* body);
uint16_t conmon_audinate_message_get_version(const conmon_message_body_t* body);

// Interface status (0x11).
struct conmon_audinate_interface_t;
uint16_t conmon_audinate_interface_status_num_interfaces(const conmon_message_body_t* body);
const conmon_audinate_interface_t* conmon_audinate_interface_status_interface_at_index(const conmon_message_body_t* body,
                                                                                       unsigned int index);
uint16_t conmon_audinate_interface_get_flags(const conmon_audinate_interface_t* entry);
// Null when the entry carries no address (all six bytes zero).
const uint8_t* conmon_audinate_interface_get_mac_address(const conmon_audinate_interface_t* entry);
// The four addresses in the byte order of the message.
uint32_t conmon_audinate_interface_get_ip_address(const conmon_audinate_interface_t* entry);
uint32_t conmon_audinate_interface_get_netmask(const conmon_audinate_interface_t* entry);
uint32_t conmon_audinate_interface_get_dns_server(const conmon_audinate_interface_t* entry);
uint32_t conmon_audinate_interface_get_gateway(const conmon_audinate_interface_t* entry);
uint32_t conmon_audinate_interface_get_link_speed(const conmon_audinate_interface_t* entry);

// Clocking status (0x20).
struct conmon_audinate_clocking_port_t;
uint16_t conmon_audinate_clocking_status_num_ports(const conmon_message_body_t* body);
uint16_t conmon_audinate_clocking_status_get_servo_state(const conmon_message_body_t* body);
uint16_t conmon_audinate_clocking_status_get_capabilities(const conmon_message_body_t* body);
int conmon_audinate_clocking_status_is_clock_preferred(const conmon_message_body_t* body);
int32_t conmon_audinate_clocking_status_get_drift(const conmon_message_body_t* body);
int32_t conmon_audinate_clocking_status_get_max_drift(const conmon_message_body_t* body);
const conmon_audinate_clocking_port_t* conmon_audinate_clocking_status_port_at_index(const conmon_message_body_t* body,
                                                                                     unsigned int index);
uint16_t conmon_audinate_port_status_get_port_state(const conmon_audinate_clocking_port_t* port,
                                                    const conmon_message_body_t* body);

// Interface statistics (0x40).
struct conmon_audinate_ifstats_t;
uint16_t conmon_audinate_ifstats_status_num_interfaces(const conmon_message_body_t* body);
const conmon_audinate_ifstats_t* conmon_audinate_ifstats_status_interface_port_at_index(
    const conmon_message_body_t* body, unsigned int index, unsigned int port);
uint32_t conmon_audinate_ifstats_get_tx_util(const conmon_audinate_ifstats_t* stats);
uint32_t conmon_audinate_ifstats_get_rx_util(const conmon_audinate_ifstats_t* stats);
uint32_t conmon_audinate_ifstats_get_tx_errors(const conmon_audinate_ifstats_t* stats);
uint32_t conmon_audinate_ifstats_get_rx_errors(const conmon_audinate_ifstats_t* stats);
uint16_t conmon_audinate_ifstats_get_flags(const conmon_audinate_ifstats_t* stats);

// Versions status (0x60).
struct conmon_audinate_version_t
{
    uint8_t major;
    uint8_t minor;
    uint16_t bugfix;
};
void conmon_audinate_versions_status_get_dante_software_version_build(const conmon_message_body_t* body,
                                                                      conmon_audinate_version_t* version,
                                                                      uint32_t* build);
void conmon_audinate_versions_status_get_dante_firmware_version_build(const conmon_message_body_t* body,
                                                                      conmon_audinate_version_t* version,
                                                                      uint32_t* build);
const char* conmon_audinate_versions_status_get_dante_model_name(const conmon_message_body_t* body);
uint32_t conmon_audinate_versions_status_get_capability_flags(const conmon_message_body_t* body);

// Sample-rate (0x80) and encoding (0x82) status.
uint32_t conmon_audinate_srate_get_current(const conmon_message_body_t* body);
uint16_t conmon_audinate_srate_get_available_count(const conmon_message_body_t* body);
uint32_t conmon_audinate_srate_get_available(const conmon_message_body_t* body, unsigned int index);
uint16_t conmon_audinate_enc_get_current(const conmon_message_body_t* body);
uint16_t conmon_audinate_enc_get_available_count(const conmon_message_body_t* body);
uint16_t conmon_audinate_enc_get_available(const conmon_message_body_t* body, unsigned int index);

// Manufacturer versions (0xC0). The IDs are 8 bytes, null when all zero.
const char* conmon_audinate_manf_versions_status_get_manufacturer_name(const conmon_message_body_t* body);
const char* conmon_audinate_manf_versions_status_get_model_name(const conmon_message_body_t* body);
uint32_t conmon_audinate_manf_versions_status_get_model_version(const conmon_message_body_t* body);
const uint8_t* conmon_audinate_manf_versions_status_get_manufacturer(const conmon_message_body_t* body);
const uint8_t* conmon_audinate_manf_versions_status_get_model_id(const conmon_message_body_t* body);

// Control bodies.
void conmon_audinate_init_clocking_control(conmon_message_body_t* body, int reserved);
void conmon_audinate_clocking_control_set_preferred(conmon_message_body_t* body, uint8_t preferred);
void conmon_audinate_clocking_control_set_slave_only_enabled(conmon_message_body_t* body, uint8_t enabled);
size_t conmon_audinate_clocking_control_get_size(const conmon_message_body_t* body);
void conmon_audinate_init_srate_control(conmon_message_body_t* body, int reserved);
void conmon_audinate_srate_control_set_rate(conmon_message_body_t* body, uint32_t rate);
size_t conmon_audinate_srate_control_get_size(const conmon_message_body_t* body);
void conmon_audinate_init_enc_control(conmon_message_body_t* body, int reserved);
void conmon_audinate_enc_control_set_encoding(conmon_message_body_t* body, uint16_t encoding);
size_t conmon_audinate_enc_control_get_size(const conmon_message_body_t* body);
void conmon_audinate_init_interface_control(conmon_message_body_t* body, int reserved);
void conmon_audinate_interface_control_set_interface_address_dynamic(conmon_message_body_t* body,
                                                                     uint16_t interface);
// Addresses in network byte order.
void conmon_audinate_interface_control_set_interface_address_static(conmon_message_body_t* body, uint16_t interface,
                                                                    uint32_t ip, uint32_t mask, uint32_t dns,
                                                                    uint32_t gateway);
size_t conmon_audinate_interface_control_get_size(const conmon_message_body_t* body);
void conmon_audinate_init_sys_reset_control(conmon_message_body_t* body, uint32_t reserved);
void conmon_audinate_sys_reset_control_set_mode(conmon_message_body_t* body, uint8_t mode);
size_t conmon_audinate_sys_reset_control_get_size(const conmon_message_body_t* body);

// The interface manager: the options it offers (null until the network told them), its
// state's current configuration (null until told), the temporary configuration a client
// fills and sets. Names are wide (UTF-32) strings.
enum : int
{
    CMM_EVENT_FLAG_SYSTEM_OPTIONS = 0x08,
    CMM_EVENT_FLAG_SYSTEM_STATE = 0x10
};
struct cmm_system_options_t;
struct cmm_interface_t;
struct cmm_config_t;
struct cmm_system_state_t;
struct cmm_system_info_t;
struct cmm_system_config_t
{
    uint16_t flags;
    cmm_config_t* config;
    uint32_t reserved[4];
};
const cmm_system_options_t* cmm_client_get_system_options(cmm_client_t* client);
uint16_t cmm_options_num_interfaces(const cmm_system_options_t* options);
const cmm_interface_t* cmm_options_interface_at_index(const cmm_system_options_t* options, unsigned int index);
const cmm_interface_t* cmm_options_interface_with_name(const cmm_system_options_t* options, const wchar_t* name);
const wchar_t* cmm_interface_get_name(const cmm_interface_t* interface);
const uint8_t* cmm_interface_get_mac_address(const cmm_interface_t* interface);
const cmm_system_state_t* cmm_client_get_system_state(cmm_client_t* client);
const cmm_config_t* cmm_state_get_current_config(const cmm_system_state_t* state);
uint16_t cmm_config_num_interfaces(const cmm_config_t* config);
const cmm_interface_t* cmm_config_interface_at_index(const cmm_config_t* config, unsigned int index);
cmm_config_t* cmm_client_get_temp_config(cmm_client_t* client);
void cmm_config_reset(cmm_config_t* config);
aud_error_t cmm_config_add_interface(cmm_config_t* config, const cmm_system_options_t* options, const uint8_t* mac);
aud_error_t cmm_config_add_null_interface(cmm_config_t* config);
const cmm_system_info_t* cmm_client_get_system_info(cmm_client_t* client);
uint16_t cmm_info_max_dante_networks(const cmm_system_info_t* info);
// Sends the configuration's first interface and its null-interface count to the network.
aud_error_t cmm_client_set_system_config(cmm_client_t* client, const cmm_system_config_t* config);
