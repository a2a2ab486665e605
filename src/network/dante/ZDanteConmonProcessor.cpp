#include "network/dante/ZDanteConmonProcessor.h"

#include "core/ZLogger.h"

namespace
{
ZDanteConmonProcessor* zprocessorOf(conmon_client_t* client)
{
    return static_cast<ZDanteConmonProcessor*>(conmon_client_get_context(client));
}

juce::String zquoted(const juce::String& text)
{
    return "\"" + text + "\"";
}

// The interface manager's wide names, converted character by character.
std::wstring zwideName(const juce::String& text)
{
    std::wstring wide;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        wide += (wchar_t) p.getAndAdvance();
    return wide;
}

juce::String zfromWide(const wchar_t* name)
{
    juce::String text;
    if (name != nullptr)
        for (; *name != 0; ++name)
        {
            const auto cp = (juce::uint32) *name;
            text += juce::String::charToString(cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF) ? (juce::juce_wchar) cp
                                                                                               : 0xFFFD);
        }
    return text;
}
} // namespace

ZDanteConmonProcessor::ZDanteConmonProcessor(ZDanteProcessDeviceList& deviceList) : devices(deviceList) {}

ZDanteConmonProcessor::~ZDanteConmonProcessor()
{
    Zcleanup();
}

bool ZDanteConmonProcessor::Zstart(dapi_t* dapi)
{
    dapiHandle = dapi;
    connected = false;
    auto* config = conmon_client_config_new("Zorvan Dante Console");
    const aud_error_t made = conmon_client_new_dapi(dapi, config, &conmonClient);
    conmon_client_config_delete(config);
    if (made != AUD_SUCCESS || conmonClient == nullptr)
    {
        conmonClient = nullptr;
        return false;
    }
    // The context leads the static handlers back to this processor.
    conmon_client_set_context(conmonClient, this);
    conmon_client_set_request_limit(conmonClient, ZDanteRequestSlots::C_slots);
    conmon_client_connect(conmonClient, ZdanteConmonConnectHandler, &connectID);

    cmmClient = cmm_client_new_dapi(dapi);
    if (cmmClient != nullptr)
    {
        cmm_client_init(cmmClient, "Conmon Manager Client");
        cmm_client_set_context(cmmClient, this);
        cmm_client_set_event_cb(cmmClient, ZdanteCMMCallback);
        cmm_client_connect(cmmClient);
    }
    return true;
}

void ZDanteConmonProcessor::Zcleanup()
{
    if (conmonClient != nullptr)
        conmon_client_delete(conmonClient);
    conmonClient = nullptr;
    cmmClient = nullptr; // deleted with the environment
    dapiHandle = nullptr;
    availableInterfaces.clear();
    currentPrimaryInterface.clear();
    connected = false;
    slots.Zclear();
}

int ZDanteConmonProcessor::zgetNextAvailableRequestIndex(ZDanteProcessDevice* device, ZorvanDanteRequestType type)
{
    return slots.Zreserve(device, type, 10);
}

ZDanteProcessDevice* ZDanteConmonProcessor::zclearOutstandingRequest(conmon_client_request_id_t id, bool& found)
{
    ZDanteProcessDevice* device = nullptr;
    ZorvanDanteRequestType type = DANTE_REQUEST_NONE;
    found = slots.Zrelease(id, device, type);
    if (!found)
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteConmonProcessor::zclearOutstandingRequest: **** NOT FOUND ID:0x" +
                                      juce::String::toHexString((juce::int64) id));
    return device;
}

void ZDanteConmonProcessor::ZregisterDeviceKeepAliveMessage(ZDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    ZLogger::Zlog(ZLOG_DEBUG,
                  "ZDanteCommonProcessor->ZregisterDeviceKeepAliveMessage: +++++++ Subscribing to remote dante host " +
                      zquoted(device->name));
    const int slot = zgetNextAvailableRequestIndex(device, DANTE_REQUEST_CONMON_KEEPALIVE);
    if (slot < 0 || slot >= ZDanteRequestSlots::C_slots)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteConmonProcessor->ZregisterDeviceKeepAliveMessage: Too many outstanding "
                                  "requests! Abort!");
        return;
    }
    conmon_client_subscribe(conmonClient, ZdanteConmonKeepAliveResultHandler, slots.ZidCell(slot),
                            CONMON_CHANNEL_TYPE_KEEPALIVE, device->name.toRawUTF8());
}

void ZDanteConmonProcessor::ZunRegisterDeviceMessage(ZDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    ZLogger::Zlog(ZLOG_DEBUG, "ZDanteCommonProcessor->ZunRegisterDeviceMessage: ------ Unsubscribe remote dante host " +
                                  zquoted(device->name));
    // The slot keeps no record: the record is about to go, and the answer only frees the slot.
    const int slot = zgetNextAvailableRequestIndex(nullptr, DANTE_REQUEST_CONMON_KEEPALIVE);
    if (slot < 0 || slot >= ZDanteRequestSlots::C_slots)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteConmonProcessor->ZunRegisterDeviceMessage: Too many outstanding requests! Abort!");
        return;
    }
    conmon_client_unsubscribe(conmonClient, ZdanteConmonKeepAliveResultHandler, slots.ZidCell(slot),
                              CONMON_CHANNEL_TYPE_KEEPALIVE, device->name.toRawUTF8());
}

void ZDanteConmonProcessor::ZsendQueryMessage(ZDanteProcessDevice* device, juce::uint16 type)
{
    if (device == nullptr)
        return;
    conmon_message_body_t body;
    conmon_audinate_init_query_message(&body, type, 1000000);
    zsendConMonControlMessage(device, body, conmon_audinate_query_message_get_size(&body));
}

void ZDanteConmonProcessor::ZsendDeviceSoftReset(ZDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    conmon_message_body_t body;
    conmon_audinate_init_sys_reset_control(&body, 1000000);
    conmon_audinate_sys_reset_control_set_mode(&body, 0);
    zsendConMonControlMessage(device, body, conmon_audinate_sys_reset_control_get_size(&body));
}

bool ZDanteConmonProcessor::zsendConMonControlMessage(ZDanteProcessDevice* device, const conmon_message_body_t& body,
                                                      size_t size)
{
    const aud_utime_t timeout{1, 3000000};
    const int slot = zgetNextAvailableRequestIndex(device, DANTE_REQUEST_CONMON_MESSAGE);
    if (slot < 0 || slot >= ZDanteRequestSlots::C_slots)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteConmonProcessor->zsendConMonControlMessage: Too many outstanding requests! Abort!");
        return false;
    }
    conmon_client_send_control_message(conmonClient, ZdanteConmonSendMessageResultHandler, slots.ZidCell(slot),
                                       device->name.toRawUTF8(), 0xFFFF, CONMON_VENDOR_ID_AUDINATE, &body, size,
                                       &timeout);
    return true;
}

void ZDanteConmonProcessor::ZdanteConmonConnectHandler(conmon_client_t* client, conmon_client_request_id_t,
                                                       aud_error_t result)
{
    auto* self = zprocessorOf(client);
    if (self == nullptr)
        return;
    const juce::String name = juce::String::fromUTF8(conmon_client_get_dante_device_name(client));
    if (result != AUD_SUCCESS)
    {
        const juce::String error = aud_error_message(result);
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteCommonProcessor: Fail to connect to Client " + zquoted(name));
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteCommonProcessor->ZdanteConmonConnectHandler Connection failed :" + error);
        self->listeners.callNewestFirst([&](ZDanteProcessorListener& l)
                                        { l.ZdanteConMonInitConnectionFailedHandler(error); });
        return;
    }
    self->connected = true;
    ZLogger::Zlog(ZLOG_DEBUG, "ZDanteCommonProcessor: Connected to Client " + zquoted(name));
    ZLogger::Zlog(ZLOG_DEBUG, "ZDanteCommonProcessor: Local Dante Server Name " +
                                  zquoted(juce::String::fromUTF8(conmon_client_get_dante_device_name(self->conmonClient))));
    conmon_client_set_networks_changed_callback(client, ZdanteConmonNetworkChangedHandler);
    conmon_client_set_dante_device_name_changed_callback(client, ZdanteConmonDeviceNameChangedHandler);
    conmon_client_set_dns_domain_name_changed_callback(client, ZdanteConmonDnsDomainNameChangedHandler);
    struct Registration
    {
        conmon_channel_type_t channel;
        int direction;
        conmon_client_response_fn handler;
    };
    const Registration registrations[] = {
        {CONMON_CHANNEL_TYPE_STATUS, 0, ZdanteConmonStatusRegisterResultHandler},
        {CONMON_CHANNEL_TYPE_BROADCAST, 0, ZdanteConmonBroadcastRegisterResultHandler},
        {CONMON_CHANNEL_TYPE_LOCAL, 0, ZdanteConmonKeepaliveRegisterResultHandler},
        {CONMON_CHANNEL_TYPE_STATUS, 1, ZdanteConmonStatusRegisterResultHandler},
        {CONMON_CHANNEL_TYPE_BROADCAST, 1, ZdanteConmonBroadcastRegisterResultHandler},
        {CONMON_CHANNEL_TYPE_KEEPALIVE, 1, ZdanteConmonKeepaliveRegisterResultHandler}};
    for (const auto& r : registrations)
        conmon_client_register_monitoring_messages(client, r.handler, nullptr, r.channel, r.direction,
                                                   ZdanteConmonMonitoringHandler);
    conmon_client_request_id_t globalID = 0; // not kept
    conmon_client_subscribe_global(client, ZdanteConmonGlobalRegisterResultHandler, &globalID,
                                   CONMON_CHANNEL_TYPE_STATUS);
    conmon_client_set_subscriptions_changed_callback(client, ZdanteConmonKeepAliveHandler);
}

void ZDanteConmonProcessor::ZdanteConmonNetworkChangedHandler(conmon_client_t*)
{
    ZLogger::Zlog(ZLOG_DEBUG, "ZDanteCommonProcessor->ZdanteConmonNetworkChangedHandler:");
}

void ZDanteConmonProcessor::ZdanteConmonDeviceNameChangedHandler(conmon_client_t*)
{
    ZLogger::Zlog(ZLOG_DEBUG, "ZDanteCommonProcessor->ZdanteConmonDeviceNameChangedHandler:");
}

void ZDanteConmonProcessor::ZdanteConmonDnsDomainNameChangedHandler(conmon_client_t*)
{
    ZLogger::Zlog(ZLOG_DEBUG, "ZDanteCommonProcessor->ZdanteConmonDnsDomainNameChangedHandler:");
}

void ZDanteConmonProcessor::zregisterResult(const char* handler, const char* failure, aud_error_t result,
                                            const char* success)
{
    if (result == AUD_SUCCESS)
    {
        ZLogger::Zlog(ZLOG_DEBUG, juce::String("ZDanteCommonProcessor->") + handler + success);
        return;
    }
    const juce::String error = aud_error_message(result);
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteCommonProcessor->") + handler + failure + error +
                                  " Result code:" + juce::String(result));
    ztell([&](ZDanteProcessorListener& l) { l.ZdanteConMonInitConnectionFailedHandler(error); });
}

void ZDanteConmonProcessor::ZdanteConmonStatusRegisterResultHandler(conmon_client_t* client,
                                                                    conmon_client_request_id_t, aud_error_t result)
{
    if (auto* self = zprocessorOf(client))
        self->zregisterResult("ZdanteConmonStatusRegisterResultHandler",
                              ": Failed to subscribe to ConMon status channel: ", result,
                              ": Conmon status channel registration successful.");
}

void ZDanteConmonProcessor::ZdanteConmonBroadcastRegisterResultHandler(conmon_client_t* client,
                                                                       conmon_client_request_id_t, aud_error_t result)
{
    if (auto* self = zprocessorOf(client))
        self->zregisterResult("ZdanteConmonBroadcastRegisterResultHandler",
                              ": Failed to subscribe to ConMon broadcast channel: ", result,
                              ": Conmon broadcast channel registration successful.");
}

void ZDanteConmonProcessor::ZdanteConmonKeepaliveRegisterResultHandler(conmon_client_t* client,
                                                                       conmon_client_request_id_t, aud_error_t result)
{
    if (auto* self = zprocessorOf(client))
        self->zregisterResult("ZdanteConmonKeepaliveRegisterResultHandler",
                              ": Failed to subscribe to ConMon keepalive channel: ", result,
                              ": Conmon keepalive channel registration successful.");
}

void ZDanteConmonProcessor::ZdanteConmonGlobalRegisterResultHandler(conmon_client_t* client,
                                                                    conmon_client_request_id_t, aud_error_t result)
{
    if (auto* self = zprocessorOf(client))
        self->zregisterResult("ZdanteConmonGlobalRegisterResultHandler",
                              ": Failed to subscribe to ConMon Global channel: ", result,
                              ": Conmon Global status registration successful.");
}

void ZDanteConmonProcessor::ZdanteConmonKeepAliveHandler(conmon_client_t* client, unsigned int count,
                                                         const conmon_client_subscription_t* const* subscriptions)
{
    auto* self = zprocessorOf(client);
    if (self == nullptr)
        return;
    ZLogger::Zlog(ZLOG_DEBUG, "ZDanteConmonProcessor->KeepAliveHandler: --> Number of Changes:" + juce::String(count));
    if (subscriptions == nullptr)
        return;
    for (unsigned int i = 0; i < count; ++i)
    {
        const juce::uint16 status = conmon_client_subscription_get_rxstatus(subscriptions[i]);
        const char* rawName = conmon_client_subscription_get_device_name(subscriptions[i]);
        if (rawName == nullptr)
            continue;
        auto* device = self->devices.ZfindByName(juce::String::fromUTF8(rawName));
        if (device == nullptr)
            continue;
        self->ztell([&](ZDanteProcessorListener& l) { l.ZdanteDeviceKeepAliveMessageDetectedHandler(device, status); });
    }
}

void ZDanteConmonProcessor::ZdanteConmonMonitoringHandler(conmon_client_t* client, juce::uint16, juce::uint16,
                                                          const conmon_message_head_t* head,
                                                          const conmon_message_body_t* body)
{
    auto* self = zprocessorOf(client);
    if (self == nullptr || body == nullptr)
        return;
    conmon_instance_id_t instance{};
    conmon_message_head_get_instance_id(head, &instance);
    const char* rawName = conmon_client_device_name_for_instance_id(client, &instance);
    conmon_audinate_message_get_version(body); // read, not used
    if (rawName != nullptr)
        self->zhandleMonitoringMessage(juce::String::fromUTF8(rawName), body);
}

void ZDanteConmonProcessor::ZdanteConmonKeepAliveResultHandler(conmon_client_t* client, conmon_client_request_id_t id,
                                                               aud_error_t result)
{
    auto* self = zprocessorOf(client);
    if (self == nullptr)
        return;
    bool found = false;
    auto* device = id != 0 ? self->zclearOutstandingRequest(id, found) : nullptr;
    if (!found)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteCommonProcessor->ZdanteConmonKeepAliveResultHandler: Unknown request ID. Not "
                                  "handled!");
        return;
    }
    if (device == nullptr)
        return; // an unsubscription: its record has gone
    if (result == AUD_SUCCESS)
    {
        self->listeners.callNewestFirst([&](ZDanteProcessorListener& l)
                                        { l.ZdanteConMonKeepAliveRegistrationStatusHandler(device, true); });
        return;
    }
    ZLogger::Zlog(ZLOG_ERROR,
                  "ZDanteCommonProcessor->ZdanteConmonKeepAliveResultHandler: Failed to subscribe to Device:" +
                      device->name + " ConMon Keep Alive channel error: " + aud_error_message(result) +
                      juce::String(result));
    self->listeners.callNewestFirst([&](ZDanteProcessorListener& l)
                                    { l.ZdanteConMonKeepAliveRegistrationStatusHandler(device, false); });
}

void ZDanteConmonProcessor::ZdanteConmonSendMessageResultHandler(conmon_client_t* client, conmon_client_request_id_t id,
                                                                 aud_error_t result)
{
    auto* self = zprocessorOf(client);
    if (self == nullptr)
        return;
    bool found = false;
    if (id != 0)
        self->zclearOutstandingRequest(id, found);
    if (!found)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteCommonProcessor->ZdanteConmonSendMessageResultHandler: Unknown request ID. "
                                  "Not handled! ID:" +
                                      juce::String((juce::uint64) id));
        return;
    }
    if (result == AUD_SUCCESS)
        ZLogger::Zlog(ZLOG_DEBUG, "ZDanteCommonProcessor->ZdanteConmonSendMessageResultHandler: Conmon message sending "
                                  "successful.");
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteCommonProcessor->ZdanteConmonSendMessageResultHandler: Failed to send message "
                                  "to ConMon channel: " +
                                      juce::String(aud_error_message(result)) + " Result code:" + juce::String(result));
}

void ZDanteConmonProcessor::ZdanteCMMCallback(cmm_client_t* client, int event)
{
    auto* self = static_cast<ZDanteConmonProcessor*>(cmm_client_get_context(client));
    if (self == nullptr || (event & 0x7) != 0)
        return;
    if ((event & CMM_EVENT_FLAG_SYSTEM_OPTIONS) != 0)
    {
        // Without options there is nothing to read: the list stays as it was.
        const auto* options = cmm_client_get_system_options(client);
        if (options == nullptr)
            return;
        self->availableInterfaces.clear();
        const juce::uint16 count = cmm_options_num_interfaces(options);
        for (juce::uint16 i = 0; i < count; ++i)
        {
            self->availableInterfaces.add(zfromWide(cmm_interface_get_name(cmm_options_interface_at_index(options, i))));
        }
        auto names = self->availableInterfaces;
        self->ztell([&](ZDanteProcessorListener& l) { l.ZdanteCMMAvailableNetworkInterfaceUpdated(names); });
        return;
    }
    if ((event & CMM_EVENT_FLAG_SYSTEM_STATE) != 0)
    {
        const auto* config = cmm_state_get_current_config(cmm_client_get_system_state(client));
        if (config == nullptr || cmm_config_num_interfaces(config) == 0)
            return;
        self->currentPrimaryInterface = zfromWide(cmm_interface_get_name(cmm_config_interface_at_index(config, 0)));
        auto current = self->currentPrimaryInterface;
        self->ztell([&](ZDanteProcessorListener& l) { l.ZdanteCMMCurrentPrimaryInterfaceUpdated(current); });
    }
}

juce::String ZDanteConmonProcessor::ZinterfaceSwitchProblem(int index)
{
    if (cmmClient == nullptr)
        return "cmm not initialize yet.";
    if (index < 0 || index >= availableInterfaces.size())
        return "invalid interface index : " + juce::String(index);
    const juce::String name = availableInterfaces[index];
    if (name == currentPrimaryInterface)
        return {};
    const std::wstring wideName = zwideName(name);
    if (cmm_options_interface_with_name(cmm_client_get_system_options(cmmClient), wideName.c_str()) == nullptr)
        return "Invalid Interface : " + name;
    return {};
}

void ZDanteConmonProcessor::ZsetConmonManagerInterface(int index)
{
    const juce::String prefix = "ZDanteConmonProcessor::ZsetConmonManagerInterface: ";
    if (cmmClient == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "cmm not initialize yet. Aborted!");
        return;
    }
    if (index >= availableInterfaces.size())
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "invalid interface index : " + juce::String(index));
        for (int j = 0; j < availableInterfaces.size(); ++j)
            ZLogger::Zlog(ZLOG_ERROR,
                          prefix + "interface index : " + juce::String(j) + " - name : " + availableInterfaces[j]);
        return;
    }
    const juce::String name = index >= 0 ? availableInterfaces[index] : juce::String();
    if (name == currentPrimaryInterface)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      prefix + "interface name : " + name + " is already active. No need to set interface!");
        return;
    }
    const auto* options = cmm_client_get_system_options(cmmClient);
    auto* configuration = cmm_client_get_temp_config(cmmClient);
    cmm_config_reset(configuration);
    const std::wstring wideName = zwideName(name);
    const auto* chosen = cmm_options_interface_with_name(options, wideName.c_str());
    if (chosen == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Invalid Interface : " + name);
        return;
    }
    cmm_config_add_interface(configuration, cmm_client_get_system_options(cmmClient),
                             cmm_interface_get_mac_address(chosen));
    if (cmm_info_max_dante_networks(cmm_client_get_system_info(cmmClient)) >= 2)
        cmm_config_add_null_interface(configuration);
    cmm_system_config_t systemConfig{};
    systemConfig.flags = 1;
    systemConfig.config = configuration;
    cmm_client_set_system_config(cmmClient, &systemConfig);
}
