#pragma once
// The control-and-monitoring processor: its client and interface-manager client, its table of
// outstanding requests, keep-alive subscriptions, control and query messages and their
// results. Everything here runs on the Dante processing thread (start and clean-up run while
// the thread is not running).
#include "core/ZListenerList.h"
#include "network/dante/ZDanteProcessDevice.h"
#include "network/dante/ZDanteRequestSlots.h"

class ZDanteBrowseProcessor;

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
    // The processing thread's queues, where decoders queue follow-up queries.
    void ZsetQueues(ZDanteBrowseProcessor* browse) { queues = browse; }

    void ZregisterDeviceKeepAliveMessage(ZDanteProcessDevice* device);
    void ZunRegisterDeviceMessage(ZDanteProcessDevice* device);
    void ZsendQueryMessage(ZDanteProcessDevice* device, juce::uint16 type);
    void ZsendDeviceSoftReset(ZDanteProcessDevice* device);
    // Makes the interface at the index of availableInterfaces the one Dante uses.
    void ZsetConmonManagerInterface(int index);
    // Why the switch to the interface at the index would not be made ("" when it would, or when
    // that interface is already the one in use).
    juce::String ZinterfaceSwitchProblem(int index);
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
    static void ZdanteConmonNetworkChangedHandler(conmon_client_t* client);
    static void ZdanteConmonDeviceNameChangedHandler(conmon_client_t* client);
    static void ZdanteConmonDnsDomainNameChangedHandler(conmon_client_t* client);
    static void ZdanteConmonStatusRegisterResultHandler(conmon_client_t* client, conmon_client_request_id_t id,
                                                        aud_error_t result);
    static void ZdanteConmonBroadcastRegisterResultHandler(conmon_client_t* client, conmon_client_request_id_t id,
                                                           aud_error_t result);
    static void ZdanteConmonKeepaliveRegisterResultHandler(conmon_client_t* client, conmon_client_request_id_t id,
                                                           aud_error_t result);
    static void ZdanteConmonGlobalRegisterResultHandler(conmon_client_t* client, conmon_client_request_id_t id,
                                                        aud_error_t result);
    static void ZdanteConmonMonitoringHandler(conmon_client_t* client, juce::uint16 channel, juce::uint16 direction,
                                              const conmon_message_head_t* head, const conmon_message_body_t* body);
    static void ZdanteConmonKeepAliveHandler(conmon_client_t* client, unsigned int count,
                                             const conmon_client_subscription_t* const* subscriptions);

    // Hands one monitoring message of the named device to its decoder (unknown names and
    // types are dropped).
    void zhandleMonitoringMessage(const juce::String& name, const conmon_message_body_t* body);

    ZListenerList<ZDanteProcessorListener> listeners;
    ZDanteRequestSlots slots;
    dapi_t* dapiHandle = nullptr;
    conmon_client_t* conmonClient = nullptr;
    cmm_client_t* cmmClient = nullptr;
    bool connected = false;
    juce::StringArray availableInterfaces;
    juce::String currentPrimaryInterface;

private:
    void zregisterResult(const char* handler, const char* failure, aud_error_t result, const char* success);
    template <typename Call>
    void ztell(Call&& call)
    {
        listeners.callNewestFirst(call);
    }

    void zhandleINTERFACE_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device);
    void zhandleCLOCKING_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device);
    void zhandleIFSTATS_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device);
    void zhandleVERSION_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device);
    void zhandleSRATE_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device);
    void zhandleENC_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device);
    void zhandleMANF_VERSIONS_STATUS(const conmon_message_body_t* body, ZDanteProcessDevice* device);
    // The change messages: told only while the device's routing connection exists.
    void zhandleChange(ZDanteProcessDevice* device, const char* decoder,
                       void (ZDanteProcessorListener::*operation)(ZDanteProcessDevice*));

    ZDanteProcessDeviceList& devices;
    ZDanteBrowseProcessor* queues = nullptr;
    conmon_client_request_id_t connectID = 0;
};
