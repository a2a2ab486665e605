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
    ZLogger::Zlog(ZLOG_DEBUG, "ZDanteCommonProcessor: Local Dante Server Name " + zquoted(name));
    self->skipped.Zlog("ZDanteCommonProcessor->ZdanteConmonConnectHandler: monitoring registrations");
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

void ZDanteConmonProcessor::ZdanteCMMCallback(cmm_client_t* client, int)
{
    if (auto* self = static_cast<ZDanteConmonProcessor*>(cmm_client_get_context(client)))
        self->skipped.Zlog("ZDanteCommonProcessor->ZdanteCMMCallback: interface manager events");
}
