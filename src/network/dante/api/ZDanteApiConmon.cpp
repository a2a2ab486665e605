/*
 * Decodes status bodies, builds control bodies, and carries monitoring, keep-alive and interface
 * events from the network to clients. A wire message enters at zdanteDispatchMonitoring, which
 * copies it into a 256-byte body, a subscription or a CMM client's state, and then calls the
 * callback stored for that client; the handler reads the data back through the accessors. Many
 * accessors return pointers into the body, entry or state they were given, so a result lives no
 * longer than its source. A control body needs its init call before its setters, because init
 * zeroes the whole body.
 */
#include "network/dante/api/ZDanteApi.h"
#include "network/dante/api/ZDanteApiConmonState.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>

// Our status bodies, big-endian after a 16-bit type and a 16-bit version:
//   0x11 interfaces: count @4, entries of 28 bytes @6 (flags, MAC, IP, mask, DNS, gateway, speed)
//   0x20 clocking: ports @4, servo @6, capabilities @8, preferred @10, drift @12, max drift @16,
//        port states of 2 bytes @20
//   0x40 statistics: count @4, entries of 18 bytes @6 (tx util, rx util, tx errors, rx errors, flags)
//   0x60 versions: software @4 and firmware @12 (major, minor, 16-bit third part, 32-bit build),
//        capabilities @20, model name @24 (32 bytes)
//   0x80 sample rates: current @4, count @8, rates of 4 bytes @10
//   0x82 encodings: current @4, count @6, encodings of 2 bytes @8
//   0xC0 manufacturer versions: model version @4, manufacturer ID @8, model ID @16,
//        manufacturer name @24 and model name @56 (32 bytes each)
struct conmon_audinate_interface_t
{
    // Bytes alone give the struct an alignment of 1 and a size of exactly 28, so it can be laid
    // over a body at any offset and its sizeof serves as the stride between entries. Within an
    // entry: flags at 0, MAC at 2, IP at 8, mask at 12, DNS at 16, gateway at 20, speed at 24.
    uint8_t bytes[28];
};
// One big-endian port state; like the other entry types it is a view onto the body's bytes and
// owns nothing.
struct conmon_audinate_clocking_port_t
{
    uint8_t bytes[2];
};
// Within an entry: tx util at 0, rx util at 4, tx errors at 8, rx errors at 12, flags at 16. The
// size must stay 18, since it is also the stride.
struct conmon_audinate_ifstats_t
{
    uint8_t bytes[18];
};

namespace
{
constexpr size_t C_bodySize = sizeof(conmon_message_body_t::data);
constexpr size_t C_interfaceEntry = sizeof(conmon_audinate_interface_t);
constexpr size_t C_ifstatsEntry = sizeof(conmon_audinate_ifstats_t);
// Length of a text field with its ending zero, so a text has at most 31 bytes.
constexpr size_t C_textField = 32;

// Builds the value from single bytes, so neither the host's byte order nor the alignment of the
// address matters. The caller must ensure two readable bytes.
uint16_t zget16(const uint8_t* at)
{
    return (uint16_t) ((at[0] << 8) | at[1]);
}

uint32_t zget32(const uint8_t* at)
{
    // The casts come before the shifts: a byte of 0x80 or more shifted left by 24 as a plain int
    // would not fit a signed 32-bit value.
    return ((uint32_t) at[0] << 24) | ((uint32_t) at[1] << 16) | ((uint32_t) at[2] << 8) | at[3];
}

// Bounds-checked read that the status accessors build on. A null body or a field that would run
// past byte 256 reads as 0, so offset 254 is the last that yields data.
uint16_t zbody16(const conmon_message_body_t* body, size_t at)
{
    return body != nullptr && at + 2 <= C_bodySize ? zget16(body->data + at) : 0;
}

uint32_t zbody32(const conmon_message_body_t* body, size_t at)
{
    return body != nullptr && at + 4 <= C_bodySize ? zget32(body->data + at) : 0;
}

// Unlike the readers, the writers check neither null nor range; the setters test the body first
// and pass small fixed offsets.
void zput16(conmon_message_body_t* body, size_t at, uint16_t value)
{
    body->data[at] = (uint8_t) (value >> 8);
    body->data[at + 1] = (uint8_t) value;
}

void zput32(conmon_message_body_t* body, size_t at, uint32_t value)
{
    // High half first keeps the order big-endian: 48000 is 0x0000BB80 and is stored as 00 00 BB
    // 80.
    zput16(body, at, (uint16_t) (value >> 16));
    zput16(body, at + 2, (uint16_t) value);
}

// How many entries of the size from the offset the body holds, at most the stated count.
uint16_t zclampCount(uint16_t stated, size_t offset, size_t entry)
{
    // The division rounds down, so a partly held last entry is not counted. For 28-byte interface
    // entries from offset 6, (256 - 6) / 28 gives 8, and a stated count of 20 becomes 8. The
    // offset must not exceed 256, or the unsigned subtraction would wrap.
    return (uint16_t) std::min<size_t>(stated, (C_bodySize - offset) / entry);
}

// A text field: null unless it ends within the field, is not empty and is UTF-8.
const char* ztext(const conmon_message_body_t* body, size_t at)
{
    if (body == nullptr || at + C_textField > C_bodySize)
        return nullptr;
    const auto* start = reinterpret_cast<const char*>(body->data + at);
    // Searches within the field alone, so a text lacking its zero byte never runs on into the next
    // field.
    const void* end = std::memchr(start, 0, C_textField);
    if (end == nullptr || end == start)
        return nullptr;
    const auto length = (int) (static_cast<const char*>(end) - start);
    // The returned pointer aims into the body itself; a caller that needs the text after the body
    // is gone must copy it.
    return juce::CharPointer_UTF8::isValidString(start, length) ? start : nullptr;
}

bool zallZero(const uint8_t* bytes, size_t size)
{
    return std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; });
}

// Clears all 256 bytes before writing the kind, so fields that are never set go out as zeros and
// no stale stack data is sent. It also wipes whatever earlier setters wrote.
void zinitControl(conmon_message_body_t* body, uint16_t kind)
{
    std::memset(body->data, 0, sizeof(body->data));
    zput16(body, 0, kind);
}

// Strict UTF-8 to UTF-32: a byte that does not start a well-formed sequence (overlong,
// surrogate, beyond U+10FFFF, cut off) gives U+FFFD and the next byte starts again.
std::wstring zwide(const std::string& utf8)
{
    std::wstring out;
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;)
    {
        const unsigned c = b[i];
        // The lead byte's top bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a sequence, such as a lone 0x80.
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The length test must come before the loop, which reads up to extra bytes past i. A
        // sequence cut off by the end of the string fails here.
        bool ok = extra >= 0 && i + (size_t) extra < n;
        for (int k = 1; ok && k <= extra; ++k)
        {
            ok = (b[i + (size_t) k] & 0xC0) == 0x80;
            // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and (3 << 6) |
            // 0x29 gives U+00E9.
            cp = (cp << 6) | (b[i + (size_t) k] & 0x3F);
        }
        // Smallest code point that needs 0, 1, 2 or 3 continuation bytes; anything lower is an
        // overlong form. C0 80 decodes to 0, below 0x80, and is refused.
        static const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= smallest[extra < 0 ? 0 : extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out += (wchar_t) (ok ? cp : 0xFFFD);
        // A failure advances by one byte, not by the claimed length, so a valid character right
        // after a broken lead byte is kept. C0 80 therefore yields two U+FFFD.
        i += ok ? (size_t) extra + 1 : 1;
    }
    return out;
}

// The reverse of zwide. Values that are no Unicode scalar, namely surrogates and anything above
// U+10FFFF, become U+FFFD, so the output is well-formed UTF-8 for every input.
std::string zutf8(const std::wstring& wide)
{
    std::string out;
    for (const wchar_t w : wide)
    {
        auto cp = (uint32_t) w;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        if (cp < 0x80)
            out += (char) cp;
        else if (cp < 0x800)
            out += {(char) (0xC0 | (cp >> 6)), (char) (0x80 | (cp & 0x3F))};
        else if (cp < 0x10000)
            out += {(char) (0xE0 | (cp >> 12)), (char) (0x80 | ((cp >> 6) & 0x3F)), (char) (0x80 | (cp & 0x3F))};
        else
            out += {(char) (0xF0 | (cp >> 18)), (char) (0x80 | ((cp >> 12) & 0x3F)),
                    (char) (0x80 | ((cp >> 6) & 0x3F)), (char) (0x80 | (cp & 0x3F))};
    }
    return out;
}

// Cuts a long name to 63 bytes to leave room for the ending zero. The length counts bytes, not
// characters.
void zcopyName(char (&to)[64], const std::string& from)
{
    const size_t n = std::min(from.size(), sizeof(to) - 1);
    std::memcpy(to, from.data(), n);
    to[n] = 0;
}
} // namespace

//==============================================================================
aud_error_t conmon_client_register_monitoring_messages(conmon_client_t* client, conmon_client_response_fn callback,
                                                       conmon_client_request_id_t* id, conmon_channel_type_t channel,
                                                       int direction, conmon_client_monitoring_fn handler)
{
    // The channel later indexes the client's channel flags, so it is limited to 0 to 255 here; the
    // enum's underlying int could hold any value.
    if (client == nullptr || handler == nullptr || (int) channel < 0 || (int) channel > 255 || direction < 0 ||
        direction > 1)
        return AUD_ERR_INVALIDPARAMETER;
    // Receives the request ID when the caller passed no cell of its own.
    conmon_client_request_id_t unkept = 0;
    ZDanteWireMessage message;
    message.kind = ZDanteWireMessage::Kind::registerMonitoring;
    message.channel = (int) channel;
    message.direction = direction;
    const aud_error_t sent = zdanteSendServerRequest(client, callback, id != nullptr ? id : &unkept, message);
    // The state changes only once the request has been sent, so a failed call leaves the earlier
    // handler and channel flags as they were. It does not wait for the network's result, which
    // arrives later through the callback.
    if (sent == AUD_SUCCESS)
    {
        auto& state = zdanteClientState(client);
        // A client has one monitoring handler for all its channels. Registering channel 2 with
        // handler A and then channel 3 with handler B sends the messages of both channels to B.
        state.monitoring = handler;
        state.channels[(size_t) channel] = true;
    }
    return sent;
}

// Sends the request without touching the client's state: it sets no channel flag, so monitoring
// messages still need conmon_client_register_monitoring_messages.
aud_error_t conmon_client_subscribe_global(conmon_client_t* client, conmon_client_response_fn callback,
                                           conmon_client_request_id_t* id, conmon_channel_type_t channel)
{
    if ((int) channel < 0 || (int) channel > 255)
        return AUD_ERR_INVALIDPARAMETER;
    conmon_client_request_id_t unkept = 0;
    ZDanteWireMessage message;
    message.kind = ZDanteWireMessage::Kind::subscribeGlobal;
    message.channel = (int) channel;
    return zdanteSendServerRequest(client, callback, id != nullptr ? id : &unkept, message);
}

// A null callback turns the notification off, since the keep-alive dispatch tests for it before
// each call. A null client is ignored.
void conmon_client_set_subscriptions_changed_callback(conmon_client_t* client,
                                                      conmon_client_subscriptions_changed_fn callback)
{
    if (client != nullptr)
        zdanteClientState(client).subscriptionsChanged = callback;
}

void conmon_client_set_networks_changed_callback(conmon_client_t* client, conmon_client_callback_fn callback)
{
    if (client != nullptr)
        zdanteClientState(client).networksChanged = callback;
}

void conmon_client_set_dante_device_name_changed_callback(conmon_client_t* client, conmon_client_callback_fn callback)
{
    if (client != nullptr)
        zdanteClientState(client).nameChanged = callback;
}

void conmon_client_set_dns_domain_name_changed_callback(conmon_client_t* client, conmon_client_callback_fn callback)
{
    if (client != nullptr)
        zdanteClientState(client).dnsChanged = callback;
}

uint16_t conmon_client_subscription_get_rxstatus(const conmon_client_subscription_t* subscription)
{
    return subscription != nullptr ? subscription->rxstatus : 0;
}

// An empty name counts as no name and gives null. Otherwise the pointer aims into the subscription
// and is valid as long as that is; during a callback this means until the callback returns.
const char* conmon_client_subscription_get_device_name(const conmon_client_subscription_t* subscription)
{
    return subscription != nullptr && subscription->device_name[0] != 0 ? subscription->device_name : nullptr;
}

void conmon_message_head_get_instance_id(const conmon_message_head_t* head, conmon_instance_id_t* instance)
{
    if (instance == nullptr)
        return;
    // Clearing first and copying one byte less than the array leaves the last byte zero, so the
    // result is ended even if the head's name is not. A null head gives an empty instance, for
    // which conmon_client_device_name_for_instance_id returns null.
    std::memset(instance->device_name, 0, sizeof(instance->device_name));
    if (head != nullptr)
        std::memcpy(instance->device_name, head->device_name, sizeof(instance->device_name) - 1);
}

// The name comes straight from the instance; the client is merely tested for null. The result
// points into the caller's instance and must not outlive it. An array without an ending zero gives
// null instead of an unended text.
const char* conmon_client_device_name_for_instance_id(const conmon_client_t* client,
                                                      const conmon_instance_id_t* instance)
{
    if (client == nullptr || instance == nullptr || instance->device_name[0] == 0 ||
        std::memchr(instance->device_name, 0, sizeof(instance->device_name)) == nullptr)
        return nullptr;
    return instance->device_name;
}

// The status accessors do not check the type themselves, so callers must look at it first. The
// same offset means different things: the four bytes at 4 are the current rate in a 0x80 body and
// the model version in a 0xC0 body.
uint16_t conmon_audinate_message_get_type(const conmon_message_body_t* body)
{
    return zbody16(body, 0);
}

uint16_t conmon_audinate_message_get_version(const conmon_message_body_t* body)
{
    return zbody16(body, 2);
}

//==============================================================================
uint16_t conmon_audinate_interface_status_num_interfaces(const conmon_message_body_t* body)
{
    return zclampCount(zbody16(body, 4), 6, C_interfaceEntry);
}

const conmon_audinate_interface_t* conmon_audinate_interface_status_interface_at_index(const conmon_message_body_t* body,
                                                                                       unsigned int index)
{
    // Testing against the clamped count, not the stated one, is what keeps the whole entry inside
    // the body. At most 8 entries fit, so the last possible one covers bytes 202 to 229.
    if (body == nullptr || index >= conmon_audinate_interface_status_num_interfaces(body))
        return nullptr;
    return reinterpret_cast<const conmon_audinate_interface_t*>(body->data + 6 + index * C_interfaceEntry);
}

uint16_t conmon_audinate_interface_get_flags(const conmon_audinate_interface_t* entry)
{
    return entry != nullptr ? zget16(entry->bytes) : 0;
}

// The result points at six raw bytes inside the entry, with no ending zero.
const uint8_t* conmon_audinate_interface_get_mac_address(const conmon_audinate_interface_t* entry)
{
    return entry != nullptr && !zallZero(entry->bytes + 2, 6) ? entry->bytes + 2 : nullptr;
}

namespace
{
// Copies the four bytes as they stand, so an address keeps network byte order whatever the host
// is. memcpy is also needed because the entries start at offset 6 and their addresses need not be
// aligned for a 32-bit load.
uint32_t zraw32(const conmon_audinate_interface_t* entry, size_t at)
{
    uint32_t value = 0;
    if (entry != nullptr)
        std::memcpy(&value, entry->bytes + at, 4);
    return value;
}
} // namespace

uint32_t conmon_audinate_interface_get_ip_address(const conmon_audinate_interface_t* entry)
{
    return zraw32(entry, 8);
}

uint32_t conmon_audinate_interface_get_netmask(const conmon_audinate_interface_t* entry)
{
    return zraw32(entry, 12);
}

uint32_t conmon_audinate_interface_get_dns_server(const conmon_audinate_interface_t* entry)
{
    return zraw32(entry, 16);
}

uint32_t conmon_audinate_interface_get_gateway(const conmon_audinate_interface_t* entry)
{
    return zraw32(entry, 20);
}

// A number, not an address, so unlike the four fields before it the speed is converted to host
// order.
uint32_t conmon_audinate_interface_get_link_speed(const conmon_audinate_interface_t* entry)
{
    return entry != nullptr ? zget32(entry->bytes + 24) : 0;
}

//==============================================================================
uint16_t conmon_audinate_clocking_status_num_ports(const conmon_message_body_t* body)
{
    // Ports start at 20, so at most (256 - 20) / 2 = 118 are reported.
    return zclampCount(zbody16(body, 4), 20, sizeof(conmon_audinate_clocking_port_t));
}

uint16_t conmon_audinate_clocking_status_get_servo_state(const conmon_message_body_t* body)
{
    return zbody16(body, 6);
}

uint16_t conmon_audinate_clocking_status_get_capabilities(const conmon_message_body_t* body)
{
    return zbody16(body, 8);
}

// Gives the raw byte, so any nonzero value means preferred; do not compare it with 1.
int conmon_audinate_clocking_status_is_clock_preferred(const conmon_message_body_t* body)
{
    return body != nullptr ? body->data[10] : 0;
}

// The drift travels as a signed 32-bit value: the bytes FF FF FF FF read as -1.
int32_t conmon_audinate_clocking_status_get_drift(const conmon_message_body_t* body)
{
    return (int32_t) zbody32(body, 12);
}

int32_t conmon_audinate_clocking_status_get_max_drift(const conmon_message_body_t* body)
{
    return (int32_t) zbody32(body, 16);
}

const conmon_audinate_clocking_port_t* conmon_audinate_clocking_status_port_at_index(const conmon_message_body_t* body,
                                                                                     unsigned int index)
{
    if (body == nullptr || index >= conmon_audinate_clocking_status_num_ports(body))
        return nullptr;
    return reinterpret_cast<const conmon_audinate_clocking_port_t*>(body->data + 20 + index * 2);
}

// The state lies in the port entry itself, so the body is not consulted and may be null.
uint16_t conmon_audinate_port_status_get_port_state(const conmon_audinate_clocking_port_t* port,
                                                    const conmon_message_body_t*)
{
    return port != nullptr ? zget16(port->bytes) : 0;
}

//==============================================================================
uint16_t conmon_audinate_ifstats_status_num_interfaces(const conmon_message_body_t* body)
{
    return zclampCount(zbody16(body, 4), 6, C_ifstatsEntry);
}

const conmon_audinate_ifstats_t* conmon_audinate_ifstats_status_interface_port_at_index(
    const conmon_message_body_t* body, unsigned int index, unsigned int port)
{
    // The layout holds one record per interface, so port 0 is the sole port that exists. The clamp
    // allows (256 - 6) / 18 = 13 records.
    if (body == nullptr || port != 0 || index >= conmon_audinate_ifstats_status_num_interfaces(body))
        return nullptr;
    return reinterpret_cast<const conmon_audinate_ifstats_t*>(body->data + 6 + index * C_ifstatsEntry);
}

uint32_t conmon_audinate_ifstats_get_tx_util(const conmon_audinate_ifstats_t* stats)
{
    return stats != nullptr ? zget32(stats->bytes) : 0;
}

uint32_t conmon_audinate_ifstats_get_rx_util(const conmon_audinate_ifstats_t* stats)
{
    return stats != nullptr ? zget32(stats->bytes + 4) : 0;
}

uint32_t conmon_audinate_ifstats_get_tx_errors(const conmon_audinate_ifstats_t* stats)
{
    return stats != nullptr ? zget32(stats->bytes + 8) : 0;
}

uint32_t conmon_audinate_ifstats_get_rx_errors(const conmon_audinate_ifstats_t* stats)
{
    return stats != nullptr ? zget32(stats->bytes + 12) : 0;
}

uint16_t conmon_audinate_ifstats_get_flags(const conmon_audinate_ifstats_t* stats)
{
    return stats != nullptr ? zget16(stats->bytes + 16) : 0;
}

//==============================================================================
namespace
{
// Reads an eight-byte block: major at 0, minor at 1, the third part at 2 and the build at 4.
// Either output may be null when the caller does not want it; a null body fills the outputs with
// zeros. The two single bytes are read without a range check, so the offset must lie well inside
// the body.
void zversion(const conmon_message_body_t* body, size_t at, conmon_audinate_version_t* version, uint32_t* build)
{
    if (version != nullptr)
        *version = {body != nullptr ? body->data[at] : (uint8_t) 0, body != nullptr ? body->data[at + 1] : (uint8_t) 0,
                    zbody16(body, at + 2)};
    if (build != nullptr)
        *build = zbody32(body, at + 4);
}
} // namespace

void conmon_audinate_versions_status_get_dante_software_version_build(const conmon_message_body_t* body,
                                                                      conmon_audinate_version_t* version,
                                                                      uint32_t* build)
{
    zversion(body, 4, version, build);
}

void conmon_audinate_versions_status_get_dante_firmware_version_build(const conmon_message_body_t* body,
                                                                      conmon_audinate_version_t* version,
                                                                      uint32_t* build)
{
    zversion(body, 12, version, build);
}

const char* conmon_audinate_versions_status_get_dante_model_name(const conmon_message_body_t* body)
{
    return ztext(body, 24);
}

uint32_t conmon_audinate_versions_status_get_capability_flags(const conmon_message_body_t* body)
{
    return zbody32(body, 20);
}

uint32_t conmon_audinate_srate_get_current(const conmon_message_body_t* body)
{
    return zbody32(body, 4);
}

uint16_t conmon_audinate_srate_get_available_count(const conmon_message_body_t* body)
{
    // Room for (256 - 10) / 4 = 61 rates.
    return zclampCount(zbody16(body, 8), 10, 4);
}

uint32_t conmon_audinate_srate_get_available(const conmon_message_body_t* body, unsigned int index)
{
    // The index is tested before it is multiplied, so a huge index cannot wrap round to a valid
    // offset. A result of 0 means there is no such entry.
    return index < conmon_audinate_srate_get_available_count(body) ? zbody32(body, 10 + index * 4) : 0;
}

uint16_t conmon_audinate_enc_get_current(const conmon_message_body_t* body)
{
    return zbody16(body, 4);
}

uint16_t conmon_audinate_enc_get_available_count(const conmon_message_body_t* body)
{
    // Room for (256 - 8) / 2 = 124 encodings.
    return zclampCount(zbody16(body, 6), 8, 2);
}

uint16_t conmon_audinate_enc_get_available(const conmon_message_body_t* body, unsigned int index)
{
    return index < conmon_audinate_enc_get_available_count(body) ? zbody16(body, 8 + index * 2) : 0;
}

const char* conmon_audinate_manf_versions_status_get_manufacturer_name(const conmon_message_body_t* body)
{
    return ztext(body, 24);
}

const char* conmon_audinate_manf_versions_status_get_model_name(const conmon_message_body_t* body)
{
    return ztext(body, 56);
}

uint32_t conmon_audinate_manf_versions_status_get_model_version(const conmon_message_body_t* body)
{
    return zbody32(body, 4);
}

const uint8_t* conmon_audinate_manf_versions_status_get_manufacturer(const conmon_message_body_t* body)
{
    // The bytes are binary and not ended by a zero; read exactly eight.
    return body != nullptr && !zallZero(body->data + 8, 8) ? body->data + 8 : nullptr;
}

const uint8_t* conmon_audinate_manf_versions_status_get_model_id(const conmon_message_body_t* body)
{
    return body != nullptr && !zallZero(body->data + 16, 8) ? body->data + 16 : nullptr;
}

//==============================================================================
// Control bodies: the kind, then the fields. Clocking: a byte of which fields are set
// (1 preferred, 2 slave only), then the two values. Interface: the interface, the mode
// (1 dynamic, 2 static) and the four addresses as given.
void conmon_audinate_init_clocking_control(conmon_message_body_t* body, int)
{
    if (body != nullptr)
        zinitControl(body, CONMON_BODY_CLOCKING_CONTROL);
}

void conmon_audinate_clocking_control_set_preferred(conmon_message_body_t* body, uint8_t preferred)
{
    if (body == nullptr)
        return;
    // The mask tells a field set to 0 from one never set: setting preferred to 0 gives mask 1 and
    // value 0. ORing keeps the other field's bit, so the setters may be called in either order and
    // both together give 3. The bits start from zero only after the init call.
    body->data[2] |= 1;
    body->data[3] = preferred;
}

void conmon_audinate_clocking_control_set_slave_only_enabled(conmon_message_body_t* body, uint8_t enabled)
{
    if (body == nullptr)
        return;
    body->data[2] |= 2;
    body->data[4] = enabled;
}

size_t conmon_audinate_clocking_control_get_size(const conmon_message_body_t*)
{
    // Two bytes of kind, one of mask and two of values.
    return 5;
}

void conmon_audinate_init_srate_control(conmon_message_body_t* body, int)
{
    if (body != nullptr)
        zinitControl(body, CONMON_BODY_SRATE_CONTROL);
}

void conmon_audinate_srate_control_set_rate(conmon_message_body_t* body, uint32_t rate)
{
    if (body != nullptr)
        zput32(body, 2, rate);
}

size_t conmon_audinate_srate_control_get_size(const conmon_message_body_t*)
{
    return 6;
}

void conmon_audinate_init_enc_control(conmon_message_body_t* body, int)
{
    if (body != nullptr)
        zinitControl(body, CONMON_BODY_ENC_CONTROL);
}

void conmon_audinate_enc_control_set_encoding(conmon_message_body_t* body, uint16_t encoding)
{
    if (body != nullptr)
        zput16(body, 2, encoding);
}

size_t conmon_audinate_enc_control_get_size(const conmon_message_body_t*)
{
    return 4;
}

void conmon_audinate_init_interface_control(conmon_message_body_t* body, int)
{
    if (body != nullptr)
        zinitControl(body, CONMON_BODY_INTERFACE_CONTROL);
}

// Leaves the address bytes untouched; they are zeros if the body has come fresh from its init
// call.
void conmon_audinate_interface_control_set_interface_address_dynamic(conmon_message_body_t* body, uint16_t interface)
{
    if (body == nullptr)
        return;
    zput16(body, 2, interface);
    body->data[4] = 1;
}

void conmon_audinate_interface_control_set_interface_address_static(conmon_message_body_t* body, uint16_t interface,
                                                                    uint32_t ip, uint32_t mask, uint32_t dns,
                                                                    uint32_t gateway)
{
    if (body == nullptr)
        return;
    zput16(body, 2, interface);
    body->data[4] = 2;
    // The addresses are already in network byte order, so they are copied and not passed through
    // zput32, which would swap them on a little-endian host. The odd offsets also rule out a
    // direct 32-bit store.
    std::memcpy(body->data + 5, &ip, 4);
    std::memcpy(body->data + 9, &mask, 4);
    std::memcpy(body->data + 13, &dns, 4);
    std::memcpy(body->data + 17, &gateway, 4);
}

size_t conmon_audinate_interface_control_get_size(const conmon_message_body_t*)
{
    // Kind 2, interface 2, mode 1 and four addresses of 4 bytes. The size is the same in dynamic
    // mode, where the addresses are still sent.
    return 21;
}

void conmon_audinate_init_sys_reset_control(conmon_message_body_t* body, uint32_t)
{
    if (body != nullptr)
        zinitControl(body, CONMON_BODY_SYS_RESET_CONTROL);
}

void conmon_audinate_sys_reset_control_set_mode(conmon_message_body_t* body, uint8_t mode)
{
    if (body != nullptr)
        body->data[2] = mode;
}

size_t conmon_audinate_sys_reset_control_get_size(const conmon_message_body_t*)
{
    return 3;
}

//==============================================================================
const cmm_system_options_t* cmm_client_get_system_options(cmm_client_t* client)
{
    if (client == nullptr)
        return nullptr;
    auto& state = zdanteCMMState(client);
    // Points into the client's state. The next interface event clears and refills this list, so
    // interface pointers taken from it must not be kept across dispatching.
    return state.hasOptions ? &state.options : nullptr;
}

uint16_t cmm_options_num_interfaces(const cmm_system_options_t* options)
{
    return options != nullptr ? (uint16_t) options->interfaces.size() : 0;
}

const cmm_interface_t* cmm_options_interface_at_index(const cmm_system_options_t* options, unsigned int index)
{
    return options != nullptr && index < options->interfaces.size() ? &options->interfaces[index] : nullptr;
}

const cmm_interface_t* cmm_options_interface_with_name(const cmm_system_options_t* options, const wchar_t* name)
{
    if (options == nullptr || name == nullptr)
        return nullptr;
    // Compares whole names exactly, including case; if two interfaces share a name, the first is
    // returned.
    for (const auto& i : options->interfaces)
        if (i.name == name)
            return &i;
    return nullptr;
}

const wchar_t* cmm_interface_get_name(const cmm_interface_t* interface)
{
    return interface != nullptr ? interface->name.c_str() : nullptr;
}

const uint8_t* cmm_interface_get_mac_address(const cmm_interface_t* interface)
{
    return interface != nullptr ? interface->mac.data() : nullptr;
}

// Not null for any client, even before the network has sent a state; whether a configuration is
// known shows in cmm_state_get_current_config.
const cmm_system_state_t* cmm_client_get_system_state(cmm_client_t* client)
{
    return client != nullptr ? &zdanteCMMState(client).state : nullptr;
}

const cmm_config_t* cmm_state_get_current_config(const cmm_system_state_t* state)
{
    return state != nullptr && state->hasConfig ? &state->current : nullptr;
}

uint16_t cmm_config_num_interfaces(const cmm_config_t* config)
{
    return config != nullptr ? (uint16_t) config->interfaces.size() : 0;
}

const cmm_interface_t* cmm_config_interface_at_index(const cmm_config_t* config, unsigned int index)
{
    return config != nullptr && index < config->interfaces.size() ? &config->interfaces[index] : nullptr;
}

// The client owns this configuration and hands out the same one on each call, so entries from
// earlier use remain until cmm_config_reset.
cmm_config_t* cmm_client_get_temp_config(cmm_client_t* client)
{
    return client != nullptr ? &zdanteCMMState(client).temp : nullptr;
}

void cmm_config_reset(cmm_config_t* config)
{
    if (config != nullptr)
        *config = {};
}

// Looks the interface up by its MAC among the offered options. The caller's pointer must cover a
// full six-byte address.
aud_error_t cmm_config_add_interface(cmm_config_t* config, const cmm_system_options_t* options, const uint8_t* mac)
{
    if (config == nullptr || options == nullptr || mac == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    for (const auto& i : options->interfaces)
        if (std::equal(i.mac.begin(), i.mac.end(), mac))
        {
            // Stores a copy, so the configuration stays intact when a later event rebuilds the
            // options. Duplicates are not filtered: adding the same MAC twice gives two entries.
            config->interfaces.push_back(i);
            return AUD_SUCCESS;
        }
    return AUD_ERR_NOTFOUND;
}

aud_error_t cmm_config_add_null_interface(cmm_config_t* config)
{
    if (config == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    // Null interfaces are merely counted, and they do not show up in cmm_config_num_interfaces.
    ++config->nullInterfaces;
    return AUD_SUCCESS;
}

const cmm_system_info_t* cmm_client_get_system_info(cmm_client_t* client)
{
    return client != nullptr ? &zdanteCMMState(client).info : nullptr;
}

uint16_t cmm_info_max_dante_networks(const cmm_system_info_t* info)
{
    return info != nullptr ? info->maxNetworks : 0;
}

aud_error_t cmm_client_set_system_config(cmm_client_t* client, const cmm_system_config_t* config)
{
    // An empty interface list is refused because front() below needs at least one entry; null
    // interfaces alone are not enough.
    if (client == nullptr || config == nullptr || config->config == nullptr || config->config->interfaces.empty())
        return AUD_ERR_INVALIDPARAMETER;
    ZDanteWireMessage message;
    message.kind = ZDanteWireMessage::Kind::cmmConfig;
    // Sends 0 or 1, so three null interfaces go out as 1.
    message.networks = std::min(config->config->nullInterfaces, 1);
    message.name = zutf8(config->config->interfaces.front().name);
    // Success means the message was sent, not that the network applied it; the client's own state
    // is not changed here.
    return zdanteSendToNetwork(zdanteCMMDapi(client), message) ? AUD_SUCCESS : AUD_ERR_SYSTEM;
}

//==============================================================================
bool zdanteDispatchMonitoring(dante_runtime_t& runtime, const ZDanteWireMessage& message)
{
    using Kind = ZDanteWireMessage::Kind;
    // True tells the caller that the message was one of the kinds handled here, even if no client
    // wanted it.
    switch (message.kind)
    {
    case Kind::monitoring:
    {
        // Head and body live on this stack frame, so a handler must copy what it wants to keep
        // after it returns.
        conmon_message_head_t head{};
        zcopyName(head.device_name, message.name);
        // Zero-filled so that a short message reads as zeros past its end, for instance a missing
        // count as 0. Anything beyond 256 bytes is dropped by the copy below.
        conmon_message_body_t body{};
        if (!message.body.empty())
            std::memcpy(body.data, message.body.data(), std::min(message.body.size(), sizeof(body.data)));
        // Callbacks may delete clients: walk a copy, checking each is still there.
        for (auto* client : zdanteClientsOf(runtime))
        {
            if (!zdanteIsClient(runtime, client))
                continue;
            // Nothing reads this reference after the handler has run, since the handler may have
            // deleted the client it belongs to.
            const auto& state = zdanteClientState(client);
            // The mask keeps the index within the 0 to 255 that registration accepts. Both a
            // handler and the channel's flag are needed, and messages are passed on as received,
            // direction 0.
            if (state.monitoring != nullptr && state.channels[(size_t) (message.channel & 0xFF)])
                state.monitoring(client, (uint16_t) message.channel, 0, &head, &body);
        }
        return true;
    }
    case Kind::keepAlive:
    {
        conmon_client_subscription_t subscription{};
        zcopyName(subscription.device_name, message.name);
        subscription.rxstatus = (uint16_t) message.status;
        // The callback takes an array of pointers, but each keep-alive message names one device,
        // so the count is 1. The array and its entry vanish when this case ends.
        const conmon_client_subscription_t* list[] = {&subscription};
        for (auto* client : zdanteClientsOf(runtime))
            if (zdanteIsClient(runtime, client) && zdanteClientState(client).subscriptionsChanged != nullptr)
                zdanteClientState(client).subscriptionsChanged(client, 1, list);
        return true;
    }
    case Kind::cmmEvent:
    {
        for (auto* client : zdanteCMMClientsOf(runtime))
        {
            // All of the state is replaced before the callback runs, so the getters called from
            // inside it already see the new values.
            auto& state = zdanteCMMState(client);
            state.hasOptions = message.optionsPresent;
            state.options.interfaces.clear();
            for (size_t i = 0; i < message.names.size(); ++i)
            {
                cmm_interface_t made;
                made.name = zwide(message.names[i]);
                // The address is made up from the position: the first interface ends in 1, the
                // second in 2. cmm_config_add_interface matches on it, so it must differ between
                // the entries; the last byte allows 256 different ones.
                made.mac = {0x02, 0x00, 0x00, 0x00, 0x00, (uint8_t) (i + 1)};
                state.options.interfaces.push_back(made);
            }
            state.info.maxNetworks = (uint16_t) message.networks;
            // An empty name means there is no current configuration: the list stays empty and
            // cmm_state_get_current_config gives null.
            state.state.hasConfig = !message.name.empty();
            state.state.current.interfaces.clear();
            // The current interface is known by name alone here; its MAC is left empty, so match
            // it to the options by name.
            if (state.state.hasConfig)
                state.state.current.interfaces.push_back({zwide(message.name), {}});
            if (auto callback = zdanteCMMCallback(client))
                callback(client, message.flags);
        }
        return true;
    }
    default:
        return false;
    }
}
