#pragma once
// The control-and-monitoring processor: its client and interface-manager client, its table of
// outstanding requests, keep-alive subscriptions, control and query messages and their
// results. Everything here runs on the Dante processing thread (start and clean-up run while
// the thread is not running).
#include "core/ZListenerList.h"
#include "network/dante/ZDanteProcessDevice.h"
#include "network/dante/ZDanteRequestSlots.h"

class ZDanteConmonProcessor
{
public:
    explicit ZDanteConmonProcessor(ZDanteProcessDeviceList& devices);
    ~ZDanteConmonProcessor();

    // Creates and connects the client (named "Zorvan Dante Console") and the interface-manager
    // client. False when the client could not be made (nothing is connected then).
    bool Zstart(dapi_t* dapi);
    // Deletes the client and frees every slot.
    void Zcleanup();

    // A slot for the record, counting down 10 ticks; -1 when every slot is busy.
    int zgetNextAvailableRequestIndex(ZDanteProcessDevice* device, ZorvanDanteRequestType type);
    // Frees the slot holding the ID and gives its record back; found false when none did.
    ZDanteProcessDevice* zclearOutstandingRequest(conmon_client_request_id_t id, bool& found);

    void ZregisterDeviceKeepAliveMessage(ZDanteProcessDevice* device);
    void ZunRegisterDeviceMessage(ZDanteProcessDevice* device);
    void ZsendQueryMessage(ZDanteProcessDevice* device, juce::uint16 type);
    // False when no slot was free (nothing is sent then).
    bool zsendConMonControlMessage(ZDanteProcessDevice* device, const conmon_message_body_t& body, size_t size);
    // The record leaves every slot.
    void ZforgetDevice(const ZDanteProcessDevice* device) { slots.ZfreeDevice(device); }

    static void ZdanteConmonConnectHandler(conmon_client_t* client, conmon_client_request_id_t id, aud_error_t result);
    static void ZdanteConmonKeepAliveResultHandler(conmon_client_t* client, conmon_client_request_id_t id,
                                                   aud_error_t result);
    static void ZdanteConmonSendMessageResultHandler(conmon_client_t* client, conmon_client_request_id_t id,
                                                     aud_error_t result);
    static void ZdanteCMMCallback(cmm_client_t* client, int event);

    ZListenerList<ZDanteProcessorListener> listeners;
    ZDanteRequestSlots slots;
    dapi_t* dapiHandle = nullptr;
    conmon_client_t* conmonClient = nullptr;
    cmm_client_t* cmmClient = nullptr;
    bool connected = false;

private:
    ZDanteProcessDeviceList& devices;
    conmon_client_request_id_t connectID = 0;
    ZDanteSkipLog skipped;
};
