// The control-and-monitoring processor's decoders: status messages into the device record,
// change messages into the listeners' refresh calls.
#include "core/ZLogger.h"
#include "network/dante/ZDanteBrowseProcessor.h"
#include "network/dante/ZDanteConmonProcessor.h"

namespace
{
// Tells whether the field really changed, so a status that repeats known values causes no listener
// call. Callers write the store to the left of "|| changed": the other way round, the short
// circuit would skip every store after the first change.
template <typename T>
bool zstoreField(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

juce::String zversionText(const conmon_audinate_version_t& version, juce::uint32 build)
{
    return juce::String((int) version.major) + "." + juce::String((int) version.minor) + "." +
           juce::String((int) version.bugfix) + "." + juce::String(build);
}

// The first byte ends up highest, whatever the byte order of the machine: six zero bytes followed
// by 01 02 give 0x0102, which is 258. A null pointer gives 0; any other must point to at least
// eight bytes.
juce::uint64 zeightBytes(const juce::uint8* bytes)
{
    juce::uint64 value = 0;
    if (bytes != nullptr)
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | bytes[i];
    return value;
}

// A null text becomes an empty string, so the result can be stored and compared without a further
// test. Code that has to tell null from empty must look at the raw pointer.
juce::String ztextOf(const char* text)
{
    return text != nullptr ? juce::String::fromUTF8(text) : juce::String();
}
} // namespace

// Finds the record by the sender's name and picks the decoder by message type. A message from a
// device that is not listed is ignored, so a record has to exist before its status can be stored.
void ZDanteConmonProcessor::zhandleMonitoringMessage(const juce::String& name, const conmon_message_body_t* body)
{
    auto* device = devices.ZfindByName(name);
    if (device == nullptr || body == nullptr)
        return;
    switch (conmon_audinate_message_get_type(body))
    {
    case 0x11:
        zhandleINTERFACE_STATUS(body, device);
        break;
    case 0x20:
        zhandleCLOCKING_STATUS(body, device);
        break;
    case 0x40:
        zhandleIFSTATS_STATUS(body, device);
        break;
    case 0x60:
        zhandleVERSION_STATUS(body, device);
        break;
    case 0x80:
        zhandleSRATE_STATUS(body, device);
        break;
    case 0x82:
        zhandleENC_STATUS(body, device);
        break;
    case 0xC0:
        zhandleMANF_VERSIONS_STATUS(body, device);
        break;
    // From here on the messages only announce a change: the body is not read, and the cases differ
    // in the name for the log and the listener method to call.
    case 0x101:
        zhandleChange(device, "zhandleTX_CHANNEL_CHANGE", &ZDanteProcessorListener::ZdanteConmonTransmitChannelChangedHandler);
        break;
    case 0x102:
        zhandleChange(device, "zhandleRX_CHANNEL_CHANGE", &ZDanteProcessorListener::ZdanteConmonReceiveChannelChangedHandler);
        break;
    case 0x103:
        zhandleChange(device, "zhandleTX_LABEL_CHANGE", &ZDanteProcessorListener::ZdanteConmonTransmitLabelChangedHandler);
        break;
    case 0x105:
        zhandleChange(device, "zhandleRX_FLOW_CHANGE", &ZDanteProcessorListener::ZdanteConmonReceiveFlowChangedHandler);
        break;
    case 0x106:
        zhandleChange(device, "zhandleTX_PROPERTY_CHANGE", &ZDanteProcessorListener::ZdanteConmonPropertyChangedHandler);
        break;
    // Other types are passed over without a log line.
    default:
        break;
    }
}

// Walks the interfaces and, for each, tells the listeners in up to three steps: address change,
// online state, then details. The record is looked up again after each step, because a listener
// may have removed it.
void ZDanteConmonProcessor::zhandleINTERFACE_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device)
{
    // The highest value six address bytes can give. An ID above it, such as 0x1000000000000,
    // cannot come from a MAC address and is treated as provisional.
    constexpr juce::int64 largestMacID = 0xFFFFFFFFFFFFll;
    const juce::uint16 count = conmon_audinate_interface_status_num_interfaces(body);
    // The name is kept: a listener may remove the record, which ends the walk.
    const juce::String name = device->name;
    // Set from interface 0 and kept for the whole walk, so the device's identity comes from its
    // first interface and not from later ones.
    juce::int64 newID = 0;
    for (int i = 0; i < (int) count; ++i)
    {
        const auto* entry = conmon_audinate_interface_status_interface_at_index(body, (unsigned int) i);
        const juce::uint16 flags = conmon_audinate_interface_get_flags(entry);
        const juce::uint8* mac = conmon_audinate_interface_get_mac_address(entry);
        const juce::uint32 ip = conmon_audinate_interface_get_ip_address(entry);
        const juce::uint32 mask = conmon_audinate_interface_get_netmask(entry);
        const juce::uint32 dns = conmon_audinate_interface_get_dns_server(entry);
        const juce::uint32 gateway = conmon_audinate_interface_get_gateway(entry);
        const juce::uint32 speed = conmon_audinate_interface_get_link_speed(entry);

        if (i == 0)
        {
            newID = mac != nullptr ? ZDanteProcessDeviceList::ZidFromMac(mac) : 0;
            ZLogger::Zlog(ZLOG_DEBUG, "Interface Update - Device Name: \"" + name + "\" ID: \"" +
                                          juce::String((juce::uint64) newID) + "\" Number of Interfaces: \"" +
                                          juce::String(count) + "\"");
        }
        // An ID that already fits a MAC address is not replaced; a difference is only logged. Only
        // a provisional ID is exchanged for the reported one.
        if (device->deviceID <= largestMacID)
        {
            if (device->deviceID != newID)
                ZLogger::Zlog(ZLOG_ERROR, "ZDanteConmonProcessor->zhandleINTERFACE_STATUS: Already has a "
                                          "different Mac address for device:" +
                                              name);
        }
        else if (newID != 0)
            devices.ZchangeProcessDeviceID(name, newID); // without an address the provisional ID stays

        // Stored inside the walk, so a new count makes only the first entry count as changed. When
        // it goes from 1 to 2, entry 0 is reported for the count, and entry 1 only if its own MAC
        // or IP differs.
        bool changed = zstoreField(device->numInterfaces, (int) count);
        // A missing address is not read: the stored one stays.
        changed = device->ZsetDanteDeviceInterfaceMac(i, mac) || changed;
        changed = device->ZsetDanteDeviceInterfaceIP(i, ip) || changed;
        if (changed)
        {
            ztell([&](ZDanteProcessorListener& l) { l.ZdeviceInterfaceUpdateHandler(device, i); });
            // A null result and a different pointer both end the walk: either way the record held
            // here is no longer the listed one and must not be read.
            if (devices.ZfindByName(name) != device)
                return;
            // Only a change on the first interface asks for a routing connection, and only while
            // none is open. It goes through the queue, so the open happens on a later pass, after
            // the routing delay and within the spacing.
            if (i == 0 && !device->routingOpen && queues != nullptr)
                queues->ZaddBackgroundRoutingQueryList(device, DANTE_ROUTING_OPEN_DEVICE);
        }
        const bool up = (flags & 0x1) != 0;
        // Sent for every entry of every message, changed or not; state and speed are passed on
        // without being stored here.
        ztell([&](ZDanteProcessorListener& l) { l.ZdeviceInterfaceOnlineStatusUpdateHandler(device, i, up, speed); });
        if (devices.ZfindByName(name) != device)
            return;
        // Kept apart from the address group above, so a new gateway or netmask alone tells the
        // listeners about details but does not queue a routing open.
        bool detail = device->ZsetDanteDeviceInterfaceSubnet(i, mask);
        detail = device->ZsetDanteDeviceInterfaceGateway(i, gateway) || detail;
        detail = device->ZsetDanteDeviceInterfaceDNS(i, dns) || detail;
        // The bit is stored inverted: flags 0x1 store true, flags 0x3 store false.
        detail = device->ZsetDanteDeviceInterfaceDHCP(i, (flags & 0x2) == 0) || detail;
        if (detail)
        {
            ztell([&](ZDanteProcessorListener& l) { l.ZdeviceInterfaceDetailUpdateHandler(device, i); });
            if (devices.ZfindByName(name) != device)
                return;
        }
    }
}

// Device-wide clock values lead to one common notification, port states to one for each port that
// changed. With two ports and a new state on the second only, the listeners hear of index 1 alone.
void ZDanteConmonProcessor::zhandleCLOCKING_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device)
{
    const juce::uint16 ports = conmon_audinate_clocking_status_num_ports(body);
    const int servo = conmon_audinate_clocking_status_get_servo_state(body);
    const juce::uint16 capabilities = conmon_audinate_clocking_status_get_capabilities(body);
    const bool preferred = conmon_audinate_clocking_status_is_clock_preferred(body) != 0;
    const int drift = conmon_audinate_clocking_status_get_drift(body);
    const int maxDrift = conmon_audinate_clocking_status_get_max_drift(body);
    bool changed = zstoreField(device->clockServoState, servo);
    changed = zstoreField(device->clockPreferred, preferred) || changed;
    changed = zstoreField(device->clockDrift, drift) || changed;
    changed = zstoreField(device->clockMaxDrift, maxDrift) || changed;
    changed = zstoreField(device->clockCapabilities, capabilities) || changed;
    // Copied before the first listener call, since the record may be gone afterwards and its name
    // could not be read then.
    const juce::String name = device->name;
    if (changed)
    {
        ztell([&](ZDanteProcessorListener& l) { l.ZdeviceClockingDetailUpdateHandler(device); });
        if (devices.ZfindByName(name) != device)
            return;
    }
    for (int p = 0; p < (int) ports; ++p)
    {
        const auto* port = conmon_audinate_clocking_status_port_at_index(body, (unsigned int) p);
        // A missing port is skipped and the others keep their own index.
        if (port == nullptr)
            continue;
        const int state = conmon_audinate_port_status_get_port_state(port, body);
        if (device->ZsetDanteDeviceClockState(p, state))
        {
            ztell([&](ZDanteProcessorListener& l) { l.ZdeviceClockingStateUpdateHandler(device, p); });
            if (devices.ZfindByName(name) != device)
                return;
        }
    }
}

// Each interface is compared on its own, so the listeners are told only about those whose figures
// or flags moved.
void ZDanteConmonProcessor::zhandleIFSTATS_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device)
{
    const juce::uint16 count = conmon_audinate_ifstats_status_num_interfaces(body);
    const juce::String name = device->name;
    for (int i = 0; i < (int) count; ++i)
    {
        // The last argument is fixed, so only port 0 of each interface is read.
        const auto* port = conmon_audinate_ifstats_status_interface_port_at_index(body, (unsigned int) i, 0);
        if (port == nullptr)
            continue;
        // Drops the low seven bits and keeps the next 22. Raw values 12800 and 12900 both give
        // 100, so small movements below a step of 128 do not reach the listeners.
        const juce::uint32 txUtil = (conmon_audinate_ifstats_get_tx_util(port) >> 7) & 0x3FFFFF;
        const juce::uint32 rxUtil = (conmon_audinate_ifstats_get_rx_util(port) >> 7) & 0x3FFFFF;
        bool changed = device->ZsetDanteDevieIfTxUtil(i, txUtil);
        changed = device->ZsetDanteDevieIfRxUtil(i, rxUtil) || changed;
        changed = device->ZsetDanteDevieIfTxError(i, conmon_audinate_ifstats_get_tx_errors(port)) || changed;
        changed = device->ZsetDanteDevieIfRxError(i, conmon_audinate_ifstats_get_rx_errors(port)) || changed;
        changed = device->ZsetDanteDevieIfFlags(i, conmon_audinate_ifstats_get_flags(port)) || changed;
        if (changed)
        {
            ztell([&](ZDanteProcessorListener& l) { l.ZdeviceIfstatUpdateHandler(device, i); });
            if (devices.ZfindByName(name) != device)
                return;
        }
    }
}

void ZDanteConmonProcessor::zhandleVERSION_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device)
{
    conmon_audinate_version_t software{}, firmware{};
    juce::uint32 softwareBuild = 0, firmwareBuild = 0;
    conmon_audinate_versions_status_get_dante_software_version_build(body, &software, &softwareBuild);
    conmon_audinate_versions_status_get_dante_firmware_version_build(body, &firmware, &firmwareBuild);
    const juce::String model = ztextOf(conmon_audinate_versions_status_get_dante_model_name(body));
    const juce::uint32 flags = conmon_audinate_versions_status_get_capability_flags(body);
    bool changed = zstoreField(device->danteModelName, model);
    changed = zstoreField(device->softwareVersion, zversionText(software, softwareBuild)) || changed;
    changed = zstoreField(device->firmwareVersion, zversionText(firmware, firmwareBuild)) || changed;
    changed = zstoreField(device->capabilityFlags, flags) || changed;
    // The listener call is the last thing done with the record, so no second lookup is needed.
    // Anything added after it would need one.
    if (changed)
        ztell([&](ZDanteProcessorListener& l) { l.ZdeviceVersionUpdateHandler(device); });
}

void ZDanteConmonProcessor::zhandleSRATE_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device)
{
    // Built anew for each message and compared as a whole, in order: 44100, 48000 against a stored
    // 48000, 44100 counts as a change. A count of zero gives an empty list, which replaces the
    // stored one.
    juce::Array<juce::uint64> rates;
    const juce::uint16 count = conmon_audinate_srate_get_available_count(body);
    for (unsigned int i = 0; i < count; ++i)
        rates.add(conmon_audinate_srate_get_available(body, i));
    bool changed = zstoreField(device->sampleRate, (juce::uint64) conmon_audinate_srate_get_current(body));
    changed = zstoreField(device->availableSampleRates, rates) || changed;
    // One notification covers both the current rate and the list, so a listener cannot tell from
    // the call which of them changed.
    if (changed)
        ztell([&](ZDanteProcessorListener& l) { l.ZdeviceSamplingRateUpdateHandler(device); });
}

// Works like the sample rate decoder: current value and list are both stored before the one
// notification, so a listener finds them matching.
void ZDanteConmonProcessor::zhandleENC_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device)
{
    juce::Array<juce::uint64> encodings;
    const juce::uint16 count = conmon_audinate_enc_get_available_count(body);
    for (unsigned int i = 0; i < count; ++i)
        encodings.add(conmon_audinate_enc_get_available(body, i));
    bool changed = zstoreField(device->encoding, (juce::uint64) conmon_audinate_enc_get_current(body));
    changed = zstoreField(device->availableEncodings, encodings) || changed;
    if (changed)
        ztell([&](ZDanteProcessorListener& l) { l.ZdeviceEncodingUpdateHandler(device); });
}

// Stores the identity, tells the listeners if any part of it is new, then marks the answer as
// received and queues two follow-up queries. The last two steps happen for a repeated message too,
// provided the record is still listed.
void ZDanteConmonProcessor::zhandleMANF_VERSIONS_STATUS(const conmon_message_body_t* body,
                                                        ZDanteProcessDevice* device)
{
    const char* manufacturer = conmon_audinate_manf_versions_status_get_manufacturer_name(body);
    const char* model = conmon_audinate_manf_versions_status_get_model_name(body);
    const juce::uint32 version = conmon_audinate_manf_versions_status_get_model_version(body);
    // Two fields of 8 bits and one of 16: 0x0102000A becomes "1.2.10".
    const juce::String versionText = juce::String((int) ((version >> 24) & 0xFF)) + "." +
                                     juce::String((int) ((version >> 16) & 0xFF)) + "." +
                                     juce::String((int) (version & 0xFFFF));
    bool changed = zstoreField(device->manufacturerName, ztextOf(manufacturer));
    changed = zstoreField(device->modelName, ztextOf(model)) || changed;
    changed = zstoreField(device->modelVersion, versionText) || changed;
    // Eight raw bytes are packed into one number, so both IDs can be compared and stored like the
    // other fields.
    changed = zstoreField(device->manufacturerID,
                          zeightBytes(conmon_audinate_manf_versions_status_get_manufacturer(body))) ||
              changed;
    changed = zstoreField(device->modelID, zeightBytes(conmon_audinate_manf_versions_status_get_model_id(body))) ||
              changed;
    const juce::String name = device->name;
    if (changed)
    {
        ztell([&](ZDanteProcessorListener& l) { l.ZdeviceIdentityUpdateHandler(device); });
        if (devices.ZfindByName(name) != device)
            return;
    }
    // The raw pointers are tested, because the stored text is empty for a null and for an empty
    // name alike. The kept copy of the name serves for the log.
    if (manufacturer == nullptr)
        ZLogger::Zlog(ZLOG_WARNING, "Null Manufacturer detected for Device:" + name);
    if (model == nullptr)
        ZLogger::Zlog(ZLOG_WARNING, "Null Product Type detected for Device:" + name);
    // Written after the listener call, so a listener still sees the earlier values during the
    // identity update.
    device->manfVersionsReceived = true;
    device->manfQueryDueTime = 0;
    if (queues != nullptr)
    {
        // Sent later by the processing loop, in this order and at most one a pass. They come from
        // the lowest-ranking queue, so routing requests that are due, keep-alives and pings go
        // first.
        queues->ZaddBackgroundQueryList(device, 0x61);
        queues->ZaddBackgroundQueryList(device, 0x13);
    }
}

// Forwards a change message without touching the record. The member pointer selects the listener
// method, which lets one body serve all five message types; the decoder text is used only in the
// log.
void ZDanteConmonProcessor::zhandleChange(ZDanteProcessDevice* device, const char* decoder,
                                          void (ZDanteProcessorListener::*operation)(ZDanteProcessDevice*))
{
    // Without a routing device the change is logged and dropped, not kept for later, so no
    // listener gets a record whose routingDevice is null through this path.
    if (device->routingDevice == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteConmonProcessor->") + decoder +
                                      ": Route Device Not Connected :" + device->name);
        return;
    }
    ztell([&](ZDanteProcessorListener& l) { (l.*operation)(device); });
}
