#pragma once
// The routing processor: the routing devices handle, the table of outstanding routing requests
// and the pings. Opening routing connections, capability queries and the channel refresh are
// not done by this build: each logs once that it was skipped and changes nothing. Runs on the
// Dante processing thread.
#include "core/ZListenerList.h"
#include "network/dante/ZDanteProcessDevice.h"
#include "network/dante/ZDanteRequestSlots.h"

class ZDanteRouteProcessor
{
public:
    ZDanteRouteProcessor();
    ~ZDanteRouteProcessor();

    // Creates the routing devices handle (request limit 100); false when it could not be made.
    bool Zstart(dapi_t* dapi);
    void Zcleanup();

    // A slot for the record counting down the given ticks; -1 when every slot is busy.
    int zgetNextAvailableRequestIndex(ZDanteProcessDevice* device, ZorvanDanteRequestType type, int ticks);
    ZDanteProcessDevice* zclearOutstandingRequest(juce::uint32 id, bool& found);

    void ZopenDevice(ZDanteProcessDevice* device);
    void ZsendRoutingCapabilitiesQurey(ZDanteProcessDevice* device);
    void ZpingDevice(ZDanteProcessDevice* device, bool retry);
    // The idle step of the channel refresh; true when it did something.
    bool ZsendNextBackgroundUpdateChannelCommand();
    void ZupdateReceiveChannelInfo(ZDanteProcessDevice* device);
    void ZupdateReceiveChannelFlow(ZDanteProcessDevice* device);
    void ZupdateTransmitChannelInfo(ZDanteProcessDevice* device);
    void ZupdateTransmitLabel(ZDanteProcessDevice* device);
    void ZupdatePropertyInfo(ZDanteProcessDevice* device);
    // The record leaves every slot.
    void ZforgetDevice(const ZDanteProcessDevice* device) { slots.ZfreeDevice(device); }

    ZListenerList<ZDanteProcessorListener> listeners;
    ZDanteRequestSlots slots;
    dapi_t* dapiHandle = nullptr;
    dr_devices_t* routingDevices = nullptr;

private:
    void zrefresh(ZDanteProcessDevice* device, const char* operation);
    ZDanteSkipLog skipped;
};
