#include "network/dante/ZDanteRouteProcessor.h"

#include "core/ZLogger.h"

ZDanteRouteProcessor::ZDanteRouteProcessor() = default;

ZDanteRouteProcessor::~ZDanteRouteProcessor()
{
    Zcleanup();
}

bool ZDanteRouteProcessor::Zstart(dapi_t* dapi)
{
    dapiHandle = dapi;
    if (dr_devices_new_dapi(dapi, &routingDevices) != AUD_SUCCESS || routingDevices == nullptr)
    {
        routingDevices = nullptr;
        return false;
    }
    dr_devices_set_request_limit(routingDevices, ZDanteRequestSlots::C_slots);
    return true;
}

void ZDanteRouteProcessor::Zcleanup()
{
    if (routingDevices != nullptr)
        dr_devices_delete(routingDevices);
    routingDevices = nullptr;
    dapiHandle = nullptr;
    slots.Zclear();
}

int ZDanteRouteProcessor::zgetNextAvailableRequestIndex(ZDanteProcessDevice* device, ZorvanDanteRequestType type,
                                                        int ticks)
{
    return slots.Zreserve(device, type, ticks);
}

ZDanteProcessDevice* ZDanteRouteProcessor::zclearOutstandingRequest(juce::uint32 id, bool& found)
{
    ZDanteProcessDevice* device = nullptr;
    ZorvanDanteRequestType type = DANTE_REQUEST_NONE;
    found = slots.Zrelease(id, device, type);
    if (!found)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteRouteProcessor->zclearOutstandingRequest: *** NOT FOUND ID:0x" +
                                      juce::String::toHexString((juce::int64) id));
        return nullptr;
    }
    if (device != nullptr && device->pendingUpdateRequestId == id)
        device->pendingUpdateRequestId = 0;
    return device;
}

void ZDanteRouteProcessor::ZopenDevice(ZDanteProcessDevice* device)
{
    if (device != nullptr)
        skipped.Zlog("ZDanteRouteProcessor->ZopenDevice");
}

void ZDanteRouteProcessor::ZsendRoutingCapabilitiesQurey(ZDanteProcessDevice* device)
{
    // Without a routing handle the entry goes without a request.
    if (device == nullptr || device->routingDevice == nullptr)
        return;
    skipped.Zlog("ZDanteRouteProcessor->ZsendRoutingCapabilitiesQurey");
}

void ZDanteRouteProcessor::ZpingDevice(ZDanteProcessDevice* device, bool retry)
{
    if (device == nullptr)
        return;
    if (!device->pingPending)
        device->pingRetriesLeft = 10;
    else if (retry)
        --device->pingRetriesLeft;
    device->pingPending = true;
    const int slot = zgetNextAvailableRequestIndex(device, DANTE_REQUEST_PING, 2);
    if (slot < 0 || slot >= ZDanteRequestSlots::C_slots)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteRouteProcessor->ZpingDevice: Too many outstanding requests! Abort!");
        return;
    }
    // Without a routing handle the slot expires and the hub retries or gives up.
    if (device->routingDevice == nullptr)
        return;
    skipped.Zlog("ZDanteRouteProcessor->ZpingDevice: routing ping");
}

bool ZDanteRouteProcessor::ZsendNextBackgroundUpdateChannelCommand()
{
    return false;
}

void ZDanteRouteProcessor::zrefresh(ZDanteProcessDevice* device, const char* operation)
{
    if (device == nullptr)
        return;
    if (device->routingDevice == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "Route Device Not Connected :" + device->name);
        return;
    }
    skipped.Zlog(operation);
}

void ZDanteRouteProcessor::ZupdateReceiveChannelInfo(ZDanteProcessDevice* device)
{
    zrefresh(device, "ZDanteRouteProcessor->ZupdateReceiveChannelInfo");
}

void ZDanteRouteProcessor::ZupdateReceiveChannelFlow(ZDanteProcessDevice* device)
{
    zrefresh(device, "ZDanteRouteProcessor->ZupdateReceiveChannelFlow");
}

void ZDanteRouteProcessor::ZupdateTransmitChannelInfo(ZDanteProcessDevice* device)
{
    zrefresh(device, "ZDanteRouteProcessor->ZupdateTransmitChannelInfo");
}

void ZDanteRouteProcessor::ZupdateTransmitLabel(ZDanteProcessDevice* device)
{
    zrefresh(device, "ZDanteRouteProcessor->ZupdateTransmitLabel");
}

void ZDanteRouteProcessor::ZupdatePropertyInfo(ZDanteProcessDevice* device)
{
    zrefresh(device, "ZDanteRouteProcessor->ZupdatePropertyInfo");
}
