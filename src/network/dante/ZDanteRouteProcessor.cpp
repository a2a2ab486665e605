/*
 * Drives the Dante routing API: it opens connections, pings devices, reads channel data into the
 * records and sends channel commands. Requests that are answered later first reserve a slot, whose
 * cell receives the request ID; the static result handlers find the processor through the context
 * set in Zstart and use the ID to free the slot and recover the record. When a connection becomes
 * active, its channel handles are copied and a refresh is queued. Repeated calls of
 * ZsendNextBackgroundUpdateChannelCommand then request one component at a time, and the answers
 * fill the record and inform listeners.
 */
#include "network/dante/ZDanteRouteProcessor.h"

#include "core/ZLogger.h"
#include "network/dante/ZDanteBrowseProcessor.h"
#include "network/dante/ZDanteConmonProcessor.h"
#include "network/dante/api/ZDanteEnvironment.h"

#include <algorithm>

namespace
{
// Null becomes an empty string, so optional texts from the API can be joined into messages or
// stored without a check at each call.
juce::String ztext(const char* text)
{
    return text != nullptr ? juce::String::fromUTF8(text) : juce::String();
}

void zerror(const juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, text);
}

// The String holds its own copy of the text, so it stays valid after the local buffer is gone.
juce::String zrouteError(aud_error_t result)
{
    char buffer[64] = {};
    return ztext(dr_error_message(result, buffer));
}
} // namespace

ZDanteRouteProcessor::ZDanteRouteProcessor(ZDanteProcessDeviceList& deviceList, ZDanteConmonProcessor& conmonProcessor)
    : devices(deviceList), conmon(conmonProcessor)
{
}

ZDanteRouteProcessor::~ZDanteRouteProcessor()
{
    Zcleanup();
}

// Has to succeed before ZopenDevice can open anything, because connections are made from
// routingDevices. On failure that pointer is left null, which Zcleanup accepts.
bool ZDanteRouteProcessor::Zstart(dapi_t* dapi)
{
    dapiHandle = dapi;
    if (dr_devices_new_dapi(dapi, &routingDevices) != AUD_SUCCESS || routingDevices == nullptr)
    {
        routingDevices = nullptr;
        return false;
    }
    // The API callbacks are static and receive only a device handle. zprocessorOf goes from that
    // handle to its device collection and reads this context to get back to the object.
    dr_devices_set_context(routingDevices, this);
    // Gives the API the same limit on outstanding requests as the slot table, 100.
    dr_devices_set_request_limit(routingDevices, ZDanteRequestSlots::C_slots);
    return true;
}

// Also run by the destructor, so it must tolerate a second call; the null check does that. The
// slots are cleared after the API object is deleted, because pending requests were given pointers
// to their ID cells.
void ZDanteRouteProcessor::Zcleanup()
{
    if (routingDevices != nullptr)
        dr_devices_delete(routingDevices);
    routingDevices = nullptr;
    dapiHandle = nullptr;
    slots.Zclear();
    refresh.clear();
}

ZDanteRouteProcessor* ZDanteRouteProcessor::zprocessorOf(dr_device_t* device)
{
    return static_cast<ZDanteRouteProcessor*>(dr_devices_get_context(dr_device_get_devices(device)));
}

bool ZDanteRouteProcessor::zlisted(const ZDanteProcessDevice* device) const
{
    return device != nullptr && devices.ZfindByName(device->name) == device;
}

int ZDanteRouteProcessor::zgetNextAvailableRequestIndex(ZDanteProcessDevice* device, ZorvanDanteRequestType type,
                                                        int ticks)
{
    return slots.Zreserve(device, type, ticks);
}

// Checks for a free slot but not for the 50 ms spacing, so a direct command goes out at once. Its
// reservation still moves the pacing time forward, which holds back the background refresh.
int ZDanteRouteProcessor::zreserve(ZDanteProcessDevice* device, ZorvanDanteRequestType type, int ticks,
                                   const juce::String& operation)
{
    const int slot = zgetNextAvailableRequestIndex(device, type, ticks);
    if (slot < 0 || slot >= ZDanteRequestSlots::C_slots)
    {
        zerror("ZDanteRouteProcessor->" + operation + ": Too many outstanding requests! Abort!");
        return -1;
    }
    return slot;
}

// Null has two meanings: no slot holds the ID, or the slot was reserved without a record. The
// found flag tells them apart for handlers that treat the second case as a valid answer.
ZDanteProcessDevice* ZDanteRouteProcessor::zclearOutstandingRequest(juce::uint32 id, bool& found)
{
    ZDanteProcessDevice* device = nullptr;
    ZorvanDanteRequestType type = DANTE_REQUEST_NONE;
    found = slots.Zrelease(id, device, type);
    if (!found)
    {
        zerror("ZDanteRouteProcessor->zclearOutstandingRequest: *** NOT FOUND ID:0x" +
               juce::String::toHexString((juce::int64) id));
        return nullptr;
    }
    // Clears the mark only when this very request is answered. If a later update has replaced the
    // ID, the mark stays and the component handler knows that newer data is still on its way.
    if (device != nullptr && device->pendingUpdateRequestId == id)
        device->pendingUpdateRequestId = 0;
    return device;
}

// The slots and the refresh queue hold plain pointers, so call this before the record is
// destroyed. Otherwise an expiring slot or the next refresh step would use a dangling pointer. An
// answer that arrives afterwards finds no slot and is logged as not found.
void ZDanteRouteProcessor::ZforgetDevice(const ZDanteProcessDevice* device)
{
    slots.ZfreeDevice(device);
    refresh.erase(std::remove_if(refresh.begin(), refresh.end(),
                                 [&](const RefreshEntry& e) { return e.device == device; }),
                  refresh.end());
}

//==============================================================================
void ZDanteRouteProcessor::ZopenDevice(ZDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    // A new open replaces the old connection rather than leaving it open and unreachable.
    device->ZcloseRouting();
    // The handle is written straight into the record, where the changed handler later compares it
    // with the one reporting. The flags below are set whatever the result, so a failed open is
    // also left marked as pending, with its tick count at 0.
    const aud_error_t result = dr_device_open_remote(routingDevices, device->name.toRawUTF8(), &device->routingDevice);
    device->routingOpenPending = true;
    device->routingOpen = false;
    device->reopenTickCount = 0;
    if (result == AUD_SUCCESS && device->routingDevice != nullptr)
        dr_device_set_changed_callback(device->routingDevice, ZdanteRoutingDeviceChangedHandler);
    else
    {
        device->routingDevice = nullptr;
        zerror("ZDanteRouteProcessor->ZopenDevice: Cannot Open device:\"" + device->name + "\"");
    }
}

// Reacts to state changes only. The record is looked up by the name the API reports and must hold
// this same handle, so a late event from a replaced connection is dropped.
void ZDanteRouteProcessor::ZdanteRoutingDeviceChangedHandler(dr_device_t* routingDevice, unsigned int changes)
{
    if ((changes & DR_DEVICE_CHANGE_FLAG_STATE) == 0)
        return;
    auto* self = zprocessorOf(routingDevice);
    if (self == nullptr)
        return;
    auto* record = self->devices.ZfindByName(ztext(dr_device_get_name(routingDevice)));
    // Only the record's own connection speaks for it.
    if (record == nullptr || record->routingDevice != routingDevice)
        return;
    switch (dr_device_get_state(routingDevice))
    {
    case DR_DEVICE_STATE_ERROR:
        zerror("ZDanteRouteProcessor->ZdanteRoutingDeviceStatusChangedHandler:"
               "Device has entered the ERROR state: action='" +
               ztext(dr_device_get_error_state_action(routingDevice)) + ")'");
        break;
    // The capabilities query is not sent from inside the callback but put on the browse
    // processor's background list. With no browse processor set, nothing is queued.
    case DR_DEVICE_STATE_QUERYING:
        if (self->browse != nullptr)
            self->browse->ZaddBackgroundRoutingQueryList(record, DANTE_ROUTING_QUERY_CAPABILITIES);
        break;
    // The channel lists are read at this point, and the refresh starts again from component 0 even
    // if one was already under way.
    case DR_DEVICE_STATE_ACTIVE:
        self->ZupdateAllChannelInfo(record);
        break;
    default:
        break;
    }
}

//==============================================================================
void ZDanteRouteProcessor::ZsendRoutingCapabilitiesQurey(ZDanteProcessDevice* device)
{
    // A connection may have closed while the query waited in the background list; it is then
    // dropped without a message.
    if (device == nullptr || device->routingDevice == nullptr)
        return;
    const int slot = zreserve(device, DANTE_REQUEST_CAPABILITIES, 30, "ZsendRoutingCapabilitiesQurey");
    if (slot < 0)
        return;
    // A refused query keeps its slot. It counts down like an unanswered one and comes out of Ztick
    // as expired after its 30 ticks.
    if (dr_device_query_capabilities(device->routingDevice, ZdanteRoutingCapabilitiesResultHandler,
                                     slots.ZidCell(slot)) != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZsendRoutingCapabilitiesQurey: Error query capabilities");
}

void ZDanteRouteProcessor::ZdanteRoutingCapabilitiesResultHandler(dr_device_t* routingDevice, dr_request_id_t id,
                                                                  aud_error_t result)
{
    auto* self = zprocessorOf(routingDevice);
    bool found = false;
    // An ID of 0 is rejected before the table is searched, which also avoids a second log line
    // about an ID not found.
    auto* record = self != nullptr && id != 0 ? self->zclearOutstandingRequest(id, found) : nullptr;
    if (record == nullptr)
    {
        zerror("ZDanteRouteProcessor->ZdanteRoutingCapabilitiesResultHandler: Unknown Device. Not handled!");
        return;
    }
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZdanteRoutingCapabilitiesResultHandler: Error reading devie Capability for "
               "Device:" +
               record->name);
    // A failed query is reported too, with opened false, so listeners hear of both outcomes. The
    // slot is already free when they are called.
    const bool opened = result == AUD_SUCCESS;
    self->ztell([&](ZDanteProcessorListener& l) { l.ZdanteDeviceRoutingOpenHandler(record, opened); });
}

//==============================================================================
void ZDanteRouteProcessor::ZpingDevice(ZDanteProcessDevice* device, bool retry)
{
    if (device == nullptr)
        return;
    // The first ping of a series sets the allowance to 10 and a retry takes one off, so the second
    // attempt leaves 9. A ping that is not a retry, sent while one is pending, leaves the
    // allowance as it is.
    if (!device->pingPending)
        device->pingRetriesLeft = 10;
    else if (retry)
        --device->pingRetriesLeft;
    device->pingPending = true;
    // A countdown of 2 makes the slot expire on the third tick, much sooner than the 10 or 30
    // ticks given to other requests.
    const int slot = zreserve(device, DANTE_REQUEST_PING, 2, "ZpingDevice");
    if (slot < 0)
        return;
    // Without a routing handle the slot expires and the hub retries or gives up.
    if (device->routingDevice == nullptr)
        return;
    const aud_error_t result = dr_device_ping(device->routingDevice, ZdanteRoutingPingResultHandler, slots.ZidCell(slot));
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZpingDevice: Cannot Ping device:\"" + device->name +
               " Reason:" + ztext(aud_error_message(result)));
}

void ZDanteRouteProcessor::ZdanteRoutingPingResultHandler(dr_device_t* routingDevice, dr_request_id_t id,
                                                          aud_error_t result)
{
    auto* self = zprocessorOf(routingDevice);
    bool found = false;
    auto* record = self != nullptr && id != 0 ? self->zclearOutstandingRequest(id, found) : nullptr;
    if (record == nullptr)
    {
        zerror("ZDanteRouteProcessor->ZdanteRoutingPingHandler: Unknown request ID. Not handled!");
        return;
    }
    // Any answer that matches a slot is passed on, with ok telling success from failure. The retry
    // allowance is not changed here.
    const bool ok = result == AUD_SUCCESS;
    self->ztell([&](ZDanteProcessorListener& l) { l.ZdanteDevicePingResultHandler(record, ok); });
}

//==============================================================================
void ZDanteRouteProcessor::ZupdateAllChannelInfo(ZDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    if (device->routingDevice == nullptr)
    {
        zerror("ZDanteRouteProcessor->ZupdateAllChannelInfo: Route Device Not Connected :" + device->name);
        return;
    }
    // Must come before the refresh, because the component handler reads channel data through the
    // handles copied here.
    zcopyChannels(device);
    // A device has one queue entry at most. If its refresh had reached component 3 when the
    // connection became active again, that entry returns to 0 and keeps its place in the queue.
    for (auto& e : refresh)
        if (e.device == device)
        {
            e.component = 0;
            return;
        }
    refresh.push_back({device, 0});
}

// Copies the handle pointers out of the API's arrays; the channels they point to still belong to
// the connection. Both lists are emptied first, so a failed read leaves an empty list and a count
// of 0 rather than handles from an earlier read.
void ZDanteRouteProcessor::zcopyChannels(ZDanteProcessDevice* device)
{
    uint16_t txCount = 0, rxCount = 0;
    dr_txchannel_t** tx = nullptr;
    dr_rxchannel_t** rx = nullptr;
    device->txChannels.clear();
    device->rxChannels.clear();
    if (dr_device_get_txchannels(device->routingDevice, &txCount, &tx) == AUD_SUCCESS && tx != nullptr)
        device->txChannels.assign(tx, tx + txCount);
    if (dr_device_get_rxchannels(device->routingDevice, &rxCount, &rx) == AUD_SUCCESS && rx != nullptr)
        device->rxChannels.assign(rx, rx + rxCount);
    // The counts are taken from the copied lists, not from the API's output variables, so they
    // agree with the handles held even when a read failed.
    device->numTxChannels = (juce::uint16) device->txChannels.size();
    device->numRxChannels = (juce::uint16) device->rxChannels.size();
}

// Performs at most one step per call and works on the front device until its components are done.
// True does not mean that something was sent: it also covers waiting for the spacing, a full slot
// table and a failed update, where the caller has to come back later.
bool ZDanteRouteProcessor::ZsendNextBackgroundUpdateChannelCommand()
{
    if (refresh.empty() || refresh.front().device == nullptr)
        return false;
    auto& head = refresh.front();
    ZDanteProcessDevice* device = head.device;
    // A connection closed since it was queued is not refreshed; a new open queues it again.
    if (device->routingDevice == nullptr)
    {
        refresh.pop_front();
        return true;
    }
    // Returns instead of sleeping, so the processing thread can do other work during the 50 ms
    // gap.
    if (!slots.ZisPaced(ZDanteEnvironment::ZnowMs()))
        return true;
    const int c = head.component;
    // Marked before a slot is sought. If the table is full, the component number stays the same
    // and the next call marks it again.
    dr_device_mark_component_stale(device->routingDevice, (unsigned int) c);
    const int slot = zreserve(device, DANTE_REQUEST_UPDATE, 10, "ZsendNextBackgroundUpdateChannelCommand");
    if (slot < 0)
        return true;
    const aud_error_t result = dr_device_update_component(device->routingDevice, ZdanteRoutingComponentUpdateResultHandler,
                                                          slots.ZidCell(slot), (unsigned int) c);
    if (result != AUD_SUCCESS)
    {
        zerror("ZDanteRouteProcessor->ZsendNextBackgroundUpdateChannelCommand: Error updating component " +
               juce::String(c) +
               (device->name.isEmpty() ? juce::String(" for UNKNOWN device :") : " for device:" + device->name + " :") +
               ztext(aud_error_message(result)));
        // The component is not advanced, so the next paced call tries the same one again. The slot
        // of the failed attempt is left to count down.
        return true;
    }
    // Remembers the newest update. If ID 41 is sent and then 42, an answer to 41 that arrives late
    // only reports the channel counts, while the answer to 42 clears the mark and lets the data be
    // copied. A 0 is not stored, since it would read as nothing pending.
    if (*slots.ZidCell(slot) != 0)
        device->pendingUpdateRequestId = *slots.ZidCell(slot);
    if (c + 1 < C_components)
    {
        head.component = c + 1;
        return true;
    }
    // Removed before the closing controls go out, so they are sent once per refresh whatever their
    // outcome. The head reference is invalid from here on; device is a separate pointer copy and
    // remains usable.
    refresh.pop_front();
    // A full refresh ends with the sample-rate, encoding and clocking controls; each is sent even
    // when the one before found no slot.
    conmon_message_body_t body{};
    conmon_audinate_init_srate_control(&body, 0);
    conmon.zsendConMonControlMessage(device, body, conmon_audinate_srate_control_get_size(&body));
    // The same body is used for three controls, so it is zeroed in between to keep bytes of the
    // previous one from remaining. Each size is read after its init call because it is taken from
    // the filled body.
    body = conmon_message_body_t{};
    conmon_audinate_init_enc_control(&body, 0);
    conmon.zsendConMonControlMessage(device, body, conmon_audinate_enc_control_get_size(&body));
    body = conmon_message_body_t{};
    conmon_audinate_init_clocking_control(&body, 0);
    conmon.zsendConMonControlMessage(device, body, conmon_audinate_clocking_control_get_size(&body));
    return true;
}

// Requests one component at once, outside the queue and without waiting for the spacing. It does
// not set pendingUpdateRequestId, so its answer copies channel data only when no queued update is
// still outstanding.
void ZDanteRouteProcessor::zrefresh(ZDanteProcessDevice* device, int component, const char* prefix,
                                    bool freeOnFailure)
{
    if (device == nullptr)
        return;
    const juce::String start = juce::String("ZDanteRouteProcessor->") + prefix + ":";
    if (device->routingDevice == nullptr)
    {
        zerror(start + " Route Device Not Connected :" + device->name);
        return;
    }
    const int slot = slots.Zreserve(device, DANTE_REQUEST_UPDATE, 10);
    if (slot < 0)
    {
        zerror(start + " Too many outstanding requests! Abort!");
        return;
    }
    dr_device_mark_component_stale(device->routingDevice, (unsigned int) component);
    const aud_error_t result = dr_device_update_component(device->routingDevice, ZdanteRoutingComponentUpdateResultHandler,
                                                          slots.ZidCell(slot), (unsigned int) component);
    if (result == AUD_SUCCESS)
        return;
    zerror(start + " Error updating component :" + ztext(aud_error_message(result)));
    // Freeing at once makes the slot reusable and keeps the failed request out of the expired
    // list. Without the flag the slot counts down and Ztick reports it.
    if (freeOnFailure)
        slots.ZfreeSlot(slot);
}

// These wrappers differ in the component number passed to the API and in what happens to the slot
// on failure. The numbers belong to the same series that the background refresh counts through
// from 0.
void ZDanteRouteProcessor::ZupdateTransmitChannelInfo(ZDanteProcessDevice* device)
{
    zrefresh(device, 0, "ZupdateTransmitChannelInfo", false);
}

void ZDanteRouteProcessor::ZupdateReceiveChannelInfo(ZDanteProcessDevice* device)
{
    // The one wrapper that frees its slot as soon as the API refuses the update.
    zrefresh(device, 1, "ZupdateReceiveChannelInfo", true);
}

void ZDanteRouteProcessor::ZupdateTransmitLabel(ZDanteProcessDevice* device)
{
    zrefresh(device, 2, "ZupdateTransmitLabel", false);
}

void ZDanteRouteProcessor::ZupdateReceiveChannelFlow(ZDanteProcessDevice* device)
{
    zrefresh(device, 4, "ZupdateReceiveChannelFlow", false);
}

void ZDanteRouteProcessor::ZupdatePropertyInfo(ZDanteProcessDevice* device)
{
    zrefresh(device, 5, "ZupdatePropertyInfo", false);
}

// Receives the answers of both the background refresh and the single-component requests. It does
// not look at which component was answered: once the checks pass, it reads names, labels, rates,
// mutes, subscriptions and latencies together, and the setters' return values limit the
// notifications to real changes.
void ZDanteRouteProcessor::ZdanteRoutingComponentUpdateResultHandler(dr_device_t* routingDevice, dr_request_id_t id,
                                                                     aud_error_t result)
{
    auto* self = zprocessorOf(routingDevice);
    bool found = false;
    auto* record = self != nullptr && id != 0 ? self->zclearOutstandingRequest(id, found) : nullptr;
    if (record == nullptr)
    {
        zerror("ZDanteRouteProcessor->ZdanteRoutingComponentUpdateResultHandler: Unknown request ID. Not handled!");
        return;
    }
    // The slot has been freed by now, but a failed answer changes no channel data, tells no
    // listener and starts no retry.
    if (result != AUD_SUCCESS)
        return;
    // The counts go out after every successful answer, including one overtaken by a newer update.
    // They are read first because listeners run before the checks below.
    const int numRx = record->numRxChannels, numTx = record->numTxChannels;
    self->ztell([&](ZDanteProcessorListener& l) { l.ZdeviceNumberOfDanteIOUpdateHandler(record, numRx, numTx); });
    // Only the answer to the latest update copies the channel data; a listener may have removed
    // the record, and an answer from an older connection copies nothing.
    if (!self->zlisted(record) || record->pendingUpdateRequestId != 0 || record->routingDevice != routingDevice)
        return;

    // Takes a pointer to a listener method, so the five channel notifications below share one way
    // of being sent.
    const auto tellChannel = [&](auto call, int channel)
    {
        if (self->zlisted(record))
            self->ztell([&](ZDanteProcessorListener& l) { (l.*call)(record, channel); });
    };
    // Records store channels 0 to 127. Indices from 128 up to this limit still reach the setters,
    // which log and refuse them one by one; those beyond it are summed up in a single line, so a
    // very large device cannot flood the log.
    const int kept = ZDanteProcessDevice::C_maxChannels + C_loggedExtraChannels;
    // The count and the list can differ: ZcloseRouting empties the handles but leaves the count.
    // The smaller of the two keeps the index inside the list.
    const int txCount = std::min<int>(record->numTxChannels, (int) record->txChannels.size());
    for (int i = 0; i < txCount && i < kept && self->zlisted(record); ++i)
    {
        const dr_txchannel_t* channel = record->txChannels[(size_t) i];
        const juce::String name = ztext(dr_txchannel_get_default_name(channel));
        // Passes in room for one label and afterwards holds how many were returned. With a failed
        // call or no label, the pointer is set to null and an empty label is stored, which clears
        // one that was removed on the device.
        uint16_t labels = 1;
        const char* label = nullptr;
        if (dr_txchannel_get_txlabels(channel, &labels, &label) != AUD_SUCCESS || labels == 0)
            label = nullptr;
        const int rate = (int) dr_txchannel_get_sample_rate(channel);
        const bool enabled = dr_txchannel_is_enabled(channel), muted = dr_txchannel_is_muted(channel);
        // Name and info are stored separately, so a muted channel with an unchanged name triggers
        // only the info notification.
        if (record->ZupdateTransmitChannelName(i, name, ztext(label)))
            tellChannel(&ZDanteProcessorListener::ZdeviceDanteTransmitChannelNameChangedHandler, i);
        if (record->ZupdateTransmitChannelInfo(i, rate, enabled, muted))
            tellChannel(&ZDanteProcessorListener::ZdeviceDanteTransmitChannelInfoChangedHandler, i);
    }
    if (txCount > kept)
        zerror("ZDanteProcessDevice->ZupdateTransmitChannelInfo: " + juce::String(txCount - kept) +
               " further Out Channels not stored");
    const int rxCount = std::min<int>(record->numRxChannels, (int) record->rxChannels.size());
    for (int i = 0; i < rxCount && i < kept && self->zlisted(record); ++i)
    {
        const dr_rxchannel_t* channel = record->rxChannels[(size_t) i];
        const juce::String name = ztext(dr_rxchannel_get_name(channel));
        const char* txChannel = nullptr;
        const char* txDevice = nullptr;
        juce::String subscription;
        // The API returns the channel first and the device second, giving text such as "Mic
        // 1@Stage". If only one part is known, the other side of the @ is empty; with neither, the
        // subscription is stored as an empty string.
        if (dr_rxchannel_get_subscription(channel, &txChannel, &txDevice) == AUD_SUCCESS &&
            (txChannel != nullptr || txDevice != nullptr))
            subscription = ztext(txChannel) + "@" + ztext(txDevice);
        const int rate = (int) dr_rxchannel_get_sample_rate(channel);
        const bool muted = dr_rxchannel_is_muted(channel);
        if (record->ZupdateReceiveChannelName(i, name))
            tellChannel(&ZDanteProcessorListener::ZdeviceDanteReceiveChannelNameChangedHandler, i);
        if (record->ZupdateReceiveChannelConnectionName(i, subscription))
            tellChannel(&ZDanteProcessorListener::ZdeviceDanteReceiveChannelConnectionChangedHandler, i);
        if (record->ZudpateReceiveChannelInfo(i, rate, muted))
            tellChannel(&ZDanteProcessorListener::ZdeviceDanteReceiveChannelInfoChangedHandler, i);
    }
    if (rxCount > kept)
        zerror("ZDanteProcessDevice->ZudpateReceiveChannelInfo: " + juce::String(rxCount - kept) +
               " further Input Channels not stored");
    if (!self->zlisted(record))
        return;
    // These values are read from the connection that answered, which the check above has matched
    // with the record's own.
    const juce::uint64 txLatency = dr_device_get_tx_latency_min_us(routingDevice);
    const juce::uint64 fpp = dr_device_get_tx_fpp(routingDevice);
    const juce::uint64 rxLatency = dr_device_get_rx_latency_min_us(routingDevice);
    bool changed = false;
    // Goes through all three pairs without stopping at the first difference, so each field is
    // brought up to date, and listeners get one notification however many of them changed.
    for (auto [field, value] : {std::pair<juce::uint64*, juce::uint64>{&record->txLatencyMinUs, txLatency},
                                {&record->txFramesPerPacket, fpp},
                                {&record->rxLatencyMinUs, rxLatency}})
        if (*field != value)
        {
            *field = value;
            changed = true;
        }
    if (changed)
        self->ztell([&](ZDanteProcessorListener& l) { l.ZdeviceUnicastLatencyUpdateHandler(record); });
}

//==============================================================================
void ZDanteRouteProcessor::ZdanteRoutingChannelOperationResultHandler(dr_device_t* routingDevice, dr_request_id_t id,
                                                                      aud_error_t result)
{
    auto* self = zprocessorOf(routingDevice);
    bool found = false;
    auto* record = self != nullptr && id != 0 ? self->zclearOutstandingRequest(id, found) : nullptr;
    // Tests found rather than record, because a slot reserved without a record is still a valid
    // answer. That is also why the error text below allows for a null record.
    if (!found)
    {
        zerror("ZDanteRouteProcessor->ZdanteRoutingChannelOperationResultHandler: Unknown request ID. Not handled!");
        return;
    }
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZdanteRoutingChannelOperationResultHandler: Error Subscribe Channel for Device:" +
               (record != nullptr ? record->name : juce::String()));
}

// Besides subscriptions, this handles the answers to channel names, labels, mutes and transmit
// enables, so its error text speaks of subscribing for those as well. A success only frees the
// slot; the record is not changed here.
void ZDanteRouteProcessor::ZdanteRoutingChannelSubscribeResultHandler(dr_device_t* routingDevice, dr_request_id_t id,
                                                                      aud_error_t result)
{
    auto* self = zprocessorOf(routingDevice);
    bool found = false;
    auto* record = self != nullptr && id != 0 ? self->zclearOutstandingRequest(id, found) : nullptr;
    if (!found)
    {
        zerror("ZDanteRouteProcessor->ZdanteRoutingChannelSubscribeResultHandler: Unknown request ID. Not handled! "
               "ID:" +
               juce::String((juce::int64) id));
        return;
    }
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZdanteRoutingChannelSubscribeResultHandler: Error Subscribe Channel for Device:" +
               (record != nullptr ? record->name : juce::String()));
}

//==============================================================================
bool ZDanteRouteProcessor::zrxChannelOk(ZDanteProcessDevice* device, unsigned int rx, const juce::String& operation)
{
    // The index is unsigned, so a negative number converted by a caller becomes a large one and is
    // refused here. Passing does not promise a handle: the count outlasts a closed connection, and
    // callers also check the size of the handle list.
    if (rx < device->numRxChannels)
        return true;
    zerror("ZDanteRouteProcessor->" + operation + ": Channel number :" + juce::String(rx) +
           " over device max rx channels :" + juce::String(device->numRxChannels));
    return false;
}

bool ZDanteRouteProcessor::ztxChannelOk(ZDanteProcessDevice* device, unsigned int tx, const juce::String& operation)
{
    // With 8 transmit channels, 0 to 7 pass and 8 is logged. With a count of 0, every index is
    // refused.
    if (tx < device->numTxChannels)
        return true;
    zerror("ZDanteRouteProcessor->" + operation + ": Channel number :" + juce::String(tx) +
           " over device max tx channels :" + juce::String(device->numTxChannels));
    return false;
}

// Checks run in a fixed order: record, index, slot, handle. The slot is needed before the call
// because the API writes the request ID into its cell. The record's own name changes only when a
// later component answer reads it back.
void ZDanteRouteProcessor::ZsetReceiveChannelName(ZDanteProcessDevice* device, unsigned int channel, const char* name)
{
    if (device == nullptr || !zrxChannelOk(device, channel, "ZsetReceiveChannelName"))
        return;
    const int slot = zreserve(device, DANTE_REQUEST_CHANNEL_OPERATION, 10, "ZsetReceiveChannelName");
    if (slot < 0)
        return;
    // No handle (the connection closed, or the list is shorter now): nothing is sent.
    if (channel >= device->rxChannels.size())
    {
        zerror("ZDanteRouteProcessor->ZsetReceiveChannelName: Error Null channel name");
        return;
    }
    const aud_error_t result = dr_rxchannel_set_name(device->rxChannels[channel], ZdanteRoutingChannelSubscribeResultHandler,
                                                     slots.ZidCell(slot), name);
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZsetReceiveChannelName: Error:" + zrouteError(result));
}

void ZDanteRouteProcessor::ZsetDanteUnicastPerformance(ZDanteProcessDevice* device, juce::uint64 latencyUs,
                                                       juce::uint64 framesPerPacket)
{
    if (device == nullptr)
        return;
    // Nothing goes to the API for a device whose routing connection is not open.
    if (device->routingDevice == nullptr)
    {
        zerror("ZDanteRouteProcessor->ZsetDanteUnicastPerformance: Route Device Not Connected :" + device->name);
        return;
    }
    const int slot = zreserve(device, DANTE_REQUEST_CHANNEL_OPERATION, 10, "ZsetDanteUnicastPerformance");
    if (slot < 0)
        return;
    // The API takes a 32-bit latency, so larger values are capped instead of wrapping:
    // 5,000,000,000 becomes 4,294,967,295, where a plain cast would give 705,032,704.
    const aud_error_t result = dr_device_set_unicast_performance_us(
        device->routingDevice, (uint32_t) std::min<juce::uint64>(latencyUs, 0xFFFFFFFFu), (uint16_t) framesPerPacket,
        ZdanteRoutingChannelOperationResultHandler, slots.ZidCell(slot));
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZsetDanteUnicastPerformance: Error:" + zrouteError(result));
}

void ZDanteRouteProcessor::ZsubscribeReceiveChannel(ZDanteProcessDevice* device, unsigned int rx,
                                                    const juce::String& txDevice, const juce::String& txChannel)
{
    if (device == nullptr || !zrxChannelOk(device, rx, "ZsubscribeReceiveChannel"))
        return;
    // Allows 30 ticks for the answer, where name, label, mute and enable changes get 10.
    const int slot = zreserve(device, DANTE_REQUEST_SUBSCRIBE, 30, "ZsubscribeReceiveChannel");
    if (slot < 0)
        return;
    if (rx >= device->rxChannels.size())
    {
        zerror("ZDanteRouteProcessor->ZsubscribeReceiveChannel: Error Null channel name");
        return;
    }
    // The device name goes before the channel name here, the reverse of the order in which
    // dr_rxchannel_get_subscription returns them.
    const aud_error_t result = dr_rxchannel_subscribe(device->rxChannels[rx], ZdanteRoutingChannelSubscribeResultHandler,
                                                      slots.ZidCell(slot), txDevice.toRawUTF8(), txChannel.toRawUTF8());
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZsubscribeReceiveChannel: Error:" + zrouteError(result));
}

void ZDanteRouteProcessor::ZunSubscribeReceiveChannel(ZDanteProcessDevice* device, unsigned int rx)
{
    if (device == nullptr || !zrxChannelOk(device, rx, "ZunSubscribeReceiveChannel"))
        return;
    const int slot = zreserve(device, DANTE_REQUEST_SUBSCRIBE, 30, "ZunSubscribeReceiveChannel");
    if (slot < 0)
        return;
    if (rx >= device->rxChannels.size())
    {
        zerror("ZDanteRouteProcessor->ZunSubscribeReceiveChannel: Error Null channel name");
        return;
    }
    // There is no separate call for removing a subscription: subscribing with null for both names
    // clears it.
    const aud_error_t result = dr_rxchannel_subscribe(device->rxChannels[rx], ZdanteRoutingChannelSubscribeResultHandler,
                                                      slots.ZidCell(slot), nullptr, nullptr);
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZunSubscribeReceiveChannel: Error:" + zrouteError(result));
}

// Replaces a label by removing the old one and then adding the new one. An empty old label skips
// the removal, and an empty new label only removes.
void ZDanteRouteProcessor::ZsetTransmitChannelLabel(ZDanteProcessDevice* device, unsigned int tx,
                                                    const juce::String& oldLabel, const juce::String& newLabel)
{
    if (device == nullptr || !ztxChannelOk(device, tx, "ZsetTransmitChannelLabel"))
        return;
    const bool haveChannel = tx < device->txChannels.size();
    const int first = zreserve(device, DANTE_REQUEST_CHANNEL_OPERATION, 10, "ZsetTransmitChannelLabel");
    if (first < 0)
        return;
    aud_error_t last = AUD_SUCCESS;
    if (oldLabel.isNotEmpty() && haveChannel)
        last = dr_txchannel_remove_txlabel(device->txChannels[tx], ZdanteRoutingChannelSubscribeResultHandler,
                                           slots.ZidCell(first), oldLabel.toRawUTF8());
    // The two calls need a slot each, because both requests can be outstanding at once and each
    // has its own ID. If no second slot is free, the old label's removal has already been
    // requested and the new label is not added.
    const int second = zreserve(device, DANTE_REQUEST_CHANNEL_OPERATION, 10, "ZsetTransmitChannelLabel");
    if (second < 0)
        return;
    if (newLabel.isNotEmpty() && haveChannel)
        last = dr_txchannel_add_txlabel(device->txChannels[tx], ZdanteRoutingChannelSubscribeResultHandler,
                                        slots.ZidCell(second), newLabel.toRawUTF8(), 1);
    if (last != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZsetTransmitChannelLabel: Error:" + zrouteError(last));
}

// Only sends the request. rxChannelMuted keeps its value until a component answer reads the state
// back through ZudpateReceiveChannelInfo, and that is when listeners learn of the change.
void ZDanteRouteProcessor::ZsetReceiveChannelMute(ZDanteProcessDevice* device, unsigned int rx, bool mute)
{
    if (device == nullptr || !zrxChannelOk(device, rx, "ZsetReceiveChannelMute"))
        return;
    const int slot = zreserve(device, DANTE_REQUEST_CHANNEL_OPERATION, 10, "ZsetReceiveChannelMute");
    if (slot < 0)
        return;
    if (rx >= device->rxChannels.size())
    {
        zerror("ZDanteRouteProcessor->ZsetReceiveChannelMute: Error Null channel name");
        return;
    }
    const aud_error_t result = dr_rxchannel_set_muted(device->rxChannels[rx], ZdanteRoutingChannelSubscribeResultHandler,
                                                      slots.ZidCell(slot), mute);
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZsetReceiveChannelMute: Error:" + zrouteError(result));
}

void ZDanteRouteProcessor::ZsetTransmitChannelMute(ZDanteProcessDevice* device, unsigned int tx, bool mute)
{
    if (device == nullptr || !ztxChannelOk(device, tx, "ZsetTransmitChannelMute"))
        return;
    const int slot = zreserve(device, DANTE_REQUEST_CHANNEL_OPERATION, 10, "ZsetTransmitChannelMute");
    if (slot < 0)
        return;
    // The index passed against the count, but the handle list may have been emptied when the
    // connection closed, so the size is checked before indexing.
    if (tx >= device->txChannels.size())
    {
        zerror("ZDanteRouteProcessor->ZsetTransmitChannelMute: Name is null");
        return;
    }
    const aud_error_t result = dr_txchannel_set_muted(device->txChannels[tx], ZdanteRoutingChannelSubscribeResultHandler,
                                                      slots.ZidCell(slot), mute);
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZsetTransmitChannelMute: Error:" + zrouteError(result));
}

// Enabling is separate from muting: the record keeps the two states in different arrays, though
// one setter stores both when they are read back.
void ZDanteRouteProcessor::ZsetTransmitChannelEnable(ZDanteProcessDevice* device, unsigned int tx, bool enable)
{
    if (device == nullptr || !ztxChannelOk(device, tx, "ZsetTransmitChannelEnable"))
        return;
    const int slot = zreserve(device, DANTE_REQUEST_CHANNEL_OPERATION, 10, "ZsetTransmitChannelEnable");
    if (slot < 0)
        return;
    if (tx >= device->txChannels.size())
    {
        zerror("ZDanteRouteProcessor->ZsetTransmitChannelEnable: Name is null");
        return;
    }
    const aud_error_t result = dr_txchannel_set_enabled(device->txChannels[tx],
                                                        ZdanteRoutingChannelSubscribeResultHandler,
                                                        slots.ZidCell(slot), enable);
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZsetTransmitChannelEnable: Error:" + zrouteError(result));
}

// Renaming gives up the connection whether or not it succeeds, so ZopenDevice is needed to reach
// the device again. The name in the record is not changed here, and that is the name ZopenDevice
// uses.
void ZDanteRouteProcessor::ZsetDanteDeviceName(ZDanteProcessDevice* device, const juce::String& newName)
{
    if (device == nullptr)
        return;
    // Without an open routing connection the rename is refused like one the API refused.
    const aud_error_t result = device->routingDevice != nullptr
                                   ? dr_device_close_rename(device->routingDevice, newName.toRawUTF8())
                                   : AUD_ERR_INVALIDSTATE;
    // The API closed the handle.
    device->routingDevice = nullptr;
    // Cleared by hand instead of through ZcloseRouting, which would close the handle a second
    // time. The channel handles belonged to that connection and must not outlive it.
    device->txChannels.clear();
    device->rxChannels.clear();
    // A queued refresh has no connection to work on any more; the next one that becomes active
    // queues its own.
    refresh.erase(std::remove_if(refresh.begin(), refresh.end(),
                                 [&](const RefreshEntry& e) { return e.device == device; }),
                  refresh.end());
    if (result != AUD_SUCCESS)
        zerror("ZDanteRouteProcessor->ZsetDanteDeviceName: Error:" + zrouteError(result));
}
