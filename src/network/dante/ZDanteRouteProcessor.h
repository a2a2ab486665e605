#pragma once
// The routing processor: the routing devices handle, one routing connection per device record,
// the table of outstanding routing requests, capability queries, pings, the background channel
// refresh and the routing requests of the device proxies, copying what the routing devices hold
// into the records and telling its listeners. Runs on the Dante processing thread only.
#include "core/ZListenerList.h"
#include "network/dante/ZDanteProcessDevice.h"
#include "network/dante/ZDanteRequestSlots.h"
#include "network/dante/api/ZDanteApiRouting.h"

#include <deque>

class ZDanteConmonProcessor;
class ZDanteBrowseProcessor;

class ZDanteRouteProcessor
{
public:
    static constexpr int C_components = 7;
    // Channels past the record's 128 whose loss is logged one by one; the rest in one line.
    static constexpr int C_loggedExtraChannels = 16;

    ZDanteRouteProcessor(ZDanteProcessDeviceList& devices, ZDanteConmonProcessor& conmon);
    ~ZDanteRouteProcessor();

    // Creates the routing devices handle (request limit 100); false when it could not be made.
    bool Zstart(dapi_t* dapi);
    // Deletes the routing devices handle (the records' connections must be closed first).
    void Zcleanup();

    // A slot for the record counting down the given ticks; -1 when every slot is busy.
    int zgetNextAvailableRequestIndex(ZDanteProcessDevice* device, ZorvanDanteRequestType type, int ticks);
    ZDanteProcessDevice* zclearOutstandingRequest(juce::uint32 id, bool& found);

    void ZopenDevice(ZDanteProcessDevice* device);
    void ZsendRoutingCapabilitiesQurey(ZDanteProcessDevice* device);
    void ZpingDevice(ZDanteProcessDevice* device, bool retry);
    void ZupdateAllChannelInfo(ZDanteProcessDevice* device);
    // The idle step of the channel refresh; true when it did something or waits for the pacing.
    bool ZsendNextBackgroundUpdateChannelCommand();
    void ZupdateReceiveChannelInfo(ZDanteProcessDevice* device);
    void ZupdateReceiveChannelFlow(ZDanteProcessDevice* device);
    void ZupdateTransmitChannelInfo(ZDanteProcessDevice* device);
    void ZupdateTransmitLabel(ZDanteProcessDevice* device);
    void ZupdatePropertyInfo(ZDanteProcessDevice* device);
    void ZsetReceiveChannelName(ZDanteProcessDevice* device, unsigned int channel, const char* name);

    // Requests of the device proxies.
    void ZsetDanteUnicastPerformance(ZDanteProcessDevice* device, juce::uint64 latencyUs,
                                     juce::uint64 framesPerPacket);
    void ZsubscribeReceiveChannel(ZDanteProcessDevice* device, unsigned int rx, const juce::String& txDevice,
                                  const juce::String& txChannel);
    void ZunSubscribeReceiveChannel(ZDanteProcessDevice* device, unsigned int rx);
    void ZsetTransmitChannelLabel(ZDanteProcessDevice* device, unsigned int tx, const juce::String& oldLabel,
                                  const juce::String& newLabel);
    void ZsetReceiveChannelMute(ZDanteProcessDevice* device, unsigned int rx, bool mute);
    void ZsetTransmitChannelMute(ZDanteProcessDevice* device, unsigned int tx, bool mute);
    void ZsetTransmitChannelEnable(ZDanteProcessDevice* device, unsigned int tx, bool enable);
    // Closes the routing connection and renames the device; the record's handle is gone after.
    void ZsetDanteDeviceName(ZDanteProcessDevice* device, const juce::String& newName);

    // The record leaves every slot and the refresh queue.
    void ZforgetDevice(const ZDanteProcessDevice* device);
    int ZgetRefreshQueued() const { return (int) refresh.size(); }

    static void ZdanteRoutingDeviceChangedHandler(dr_device_t* device, unsigned int changes);
    static void ZdanteRoutingCapabilitiesResultHandler(dr_device_t* device, dr_request_id_t id, aud_error_t result);
    static void ZdanteRoutingPingResultHandler(dr_device_t* device, dr_request_id_t id, aud_error_t result);
    static void ZdanteRoutingComponentUpdateResultHandler(dr_device_t* device, dr_request_id_t id,
                                                          aud_error_t result);
    static void ZdanteRoutingChannelOperationResultHandler(dr_device_t* device, dr_request_id_t id,
                                                           aud_error_t result);
    static void ZdanteRoutingChannelSubscribeResultHandler(dr_device_t* device, dr_request_id_t id,
                                                           aud_error_t result);

    ZListenerList<ZDanteProcessorListener> listeners;
    ZDanteRequestSlots slots;
    dapi_t* dapiHandle = nullptr;
    dr_devices_t* routingDevices = nullptr;
    // Where capability queries are queued (set by the hub).
    ZDanteBrowseProcessor* browse = nullptr;

private:
    struct RefreshEntry
    {
        ZDanteProcessDevice* device;
        int component;
    };

    static ZDanteRouteProcessor* zprocessorOf(dr_device_t* device);
    // Reserves a slot or logs the operation's "Too many outstanding requests! Abort!" line.
    int zreserve(ZDanteProcessDevice* device, ZorvanDanteRequestType type, int ticks, const juce::String& operation);
    void zrefresh(ZDanteProcessDevice* device, int component, const char* prefix, bool freeOnFailure);
    // The record as the list still holds it, or null.
    bool zlisted(const ZDanteProcessDevice* device) const;
    void zcopyChannels(ZDanteProcessDevice* device);
    bool zrxChannelOk(ZDanteProcessDevice* device, unsigned int rx, const juce::String& operation);
    bool ztxChannelOk(ZDanteProcessDevice* device, unsigned int tx, const juce::String& operation);
    template <typename Call>
    void ztell(Call&& call)
    {
        listeners.callNewestFirst(call);
    }

    ZDanteProcessDeviceList& devices;
    ZDanteConmonProcessor& conmon;
    std::deque<RefreshEntry> refresh;
};
