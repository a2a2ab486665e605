#pragma once
// The program's Dante hub: starts and stops Dante processing (the environment, the routing and
// control-and-monitoring processors, the browse and the processing thread), hears every event
// of the processors on the processing thread, brings devices up and takes them down, and fans
// device data out to the network listeners (processing thread), interface reports to the CMM
// listeners (processing thread) and system errors to their listeners (message thread).
// Other threads never touch records, queues or slots: their requests are posted to the
// processing thread and return at once.
#include "core/ZListenerList.h"
#include "core/ZThreadRules.h"
#include "network/dante/ZDanteBrowseProcessor.h"
#include "network/dante/api/ZDanteEnvironment.h"

#include <atomic>
#include <functional>
#include <memory>

class ZDanteBase : public ZDanteProcessorListener
{
public:
    static ZDanteBase* ZgetInstance() { return C_Singleton.get(); }
    static void ZcreateInstance();
    // Stops processing and deletes the hub.
    static void ZdeleteInstance();
    ~ZDanteBase() override;

    // Kept once each, told newest first; a listener may remove itself during its call.
    void ZaddDanteNetworkListener(ZDanteNetworkListener* listener) { networkListeners.add(listener); }
    void ZremoveDanteNetworkListener(ZDanteNetworkListener* listener) { networkListeners.remove(listener); }
    void ZaddDanteSystemErrorListener(ZDanteSystemErrorListener* listener) { systemErrorListeners.add(listener); }
    void ZremoveDanteSystemErrorListener(ZDanteSystemErrorListener* listener) { systemErrorListeners.remove(listener); }
    void ZaddDanteCMMNetworkListener(ZDanteCMMNetworkListener* listener) { cmmNetworkListeners.add(listener); }
    void ZremoveDanteCMMNetworkListener(ZDanteCMMNetworkListener* listener) { cmmNetworkListeners.remove(listener); }

    // From any thread: every system-error listener hears it later, on the message thread.
    void ZreportSystemError(ZorvanDanteErrorType type, const juce::String& text);

    // On the message thread. Sets up the environment and the processors and starts the
    // processing thread; a failed environment set-up reports one fatal system error and starts
    // nothing. True when the environment came up.
    bool ZstartDanteProcessing();
    // Stops the processing thread (up to 10 s) and tears everything down; records go without
    // notice. Does nothing when processing is not running.
    void ZstopDanteProcessing();
    bool ZisProcessing() const { return processing; }

    // From any thread; return at once, the work runs on the processing thread.
    void ZsendDeviceIfstatQuery(const juce::String& name);
    void ZremoveDevice(const juce::String& name);
    // False (and the call dropped) when processing is not running.
    bool ZpostToProcessingThread(std::function<void()> call);

    // Control requests, from any thread; each finds the record by name on the processing
    // thread and sends one control or query message (ZDanteBaseControl.cpp).
    void ZsendDeviceSoftReset(const juce::String& name);
    void ZsendDeviceIdentify(const juce::String& name);
    void ZsendDeviceIfstatClearError(const juce::String& name);
    void ZconfigClockingPerferredMaster(const juce::String& name, bool preferred);
    void ZconfigClockingSlaveOnly(const juce::String& name, bool slaveOnly);
    void ZconfigSamplingRate(const juce::String& name, juce::uint64 rate);
    void ZconfigEncodingFormat(const juce::String& name, juce::uint64 encoding);
    void ZconfigDeviceInterfaceDynamic(const juce::String& name, int interface);
    // Addresses with the first octet most significant.
    void ZconfigDeviceInterfaceStatic(const juce::String& name, int interface, int ip, int mask, int dns,
                                      int gateway);
    // From any thread: makes the offered interface at the index the one Dante uses.
    void ZsetConmonManagerInterface(int index);

    // Processing thread only.
    void zcheckForNewModifiedDevice(const juce::String& name);
    void zcheckForRemoveDevice(const juce::String& name);
    ZDanteProcessDeviceList& ZgetDeviceList() { return deviceList; }
    ZDanteBrowseProcessor& ZgetBrowseProcessor() { return browseProcessor; }
    ZDanteConmonProcessor& ZgetConmonProcessor() { return conmon; }
    ZDanteRouteProcessor& ZgetRouteProcessor() { return route; }

    // Routing requests of the device proxies, from any thread; they return at once and the work
    // runs on the processing thread. Channels are 0-based.
    void ZconfigDeviceUnicastPerformance(const juce::String& name, juce::uint64 latencyUs,
                                         juce::uint64 framesPerPacket);
    void ZconfigConnectDeviceReceiveChannel(const juce::String& name, unsigned int rx, const juce::String& txDevice,
                                            const juce::String& txChannel);
    void ZconfigClearDeviceReceiveChannel(const juce::String& name, unsigned int rx);
    void ZconfigSetDeviceReceiveChannelName(const juce::String& name, unsigned int rx, const juce::String& newName);
    void ZconfigSetDeviceTransmitChannelLabel(const juce::String& name, unsigned int tx, const juce::String& oldLabel,
                                              const juce::String& newLabel);
    void ZconfigSetDeviceReceiveChannelMute(const juce::String& name, unsigned int rx, bool mute);
    void ZconfigSetDeviceTransmitChannelMute(const juce::String& name, unsigned int tx, bool mute);
    void ZconfigSetDeviceTransmitChannelEnable(const juce::String& name, unsigned int tx, bool enable);
    void ZconfigSetDeviceName(const juce::String& name, const juce::String& newName);

    // The default name of a channel (0-based): its number from 1, at least two digits.
    static juce::String ZgetDefaultChannelName(int channel);

    static constexpr const char* C_environmentError =
        "Error setting up Dante Environment! Do you want to exit application?";
    static constexpr const char* C_conmonClientError = "Cannot create the Dante control and monitoring client";

    // ZDanteProcessorListener, on the processing thread.
    void ZdanteConMonInitConnectionFailedHandler(const juce::String& message) override;
    void ZdanteConMonKeepAliveRegistrationStatusHandler(ZDanteProcessDevice* device, bool registered) override;
    void ZdanteDeviceNodeDetectedHandler(const juce::String& name, db_node_change_t change) override;
    void ZdanteChannelNodeDetectedHandler(const juce::String&, db_node_change_t) override {}
    void ZdanteLabelNodeDetectedHandler(const juce::String&, db_node_change_t) override {}
    void ZdanteDeviceKeepAliveMessageDetectedHandler(ZDanteProcessDevice* device, juce::uint16 status) override;
    void ZdanteDeviceRoutingOpenHandler(ZDanteProcessDevice* device, bool opened) override;
    void ZdanteDevicePingResultHandler(ZDanteProcessDevice* device, bool ok) override;
    void ZdanteDeviceRequestTimeOutHandler(ZDanteProcessDevice* device, ZorvanDanteRequestType type) override;
    void ZdanteConmonReceiveChannelChangedHandler(ZDanteProcessDevice* device) override;
    void ZdanteConmonReceiveFlowChangedHandler(ZDanteProcessDevice* device) override;
    void ZdanteConmonTransmitChannelChangedHandler(ZDanteProcessDevice* device) override;
    void ZdanteConmonTransmitLabelChangedHandler(ZDanteProcessDevice* device) override;
    void ZdanteConmonPropertyChangedHandler(ZDanteProcessDevice* device) override;
    void ZdeviceIdentityUpdateHandler(ZDanteProcessDevice* device) override;
    void ZdeviceInterfaceUpdateHandler(ZDanteProcessDevice* device, int interface) override;
    void ZdeviceInterfaceOnlineStatusUpdateHandler(ZDanteProcessDevice* device, int interface, bool up,
                                                   juce::uint32 linkSpeed) override;
    void ZdeviceInterfaceDetailUpdateHandler(ZDanteProcessDevice* device, int interface) override;
    void ZdeviceVersionUpdateHandler(ZDanteProcessDevice* device) override;
    void ZdeviceSamplingRateUpdateHandler(ZDanteProcessDevice* device) override;
    void ZdeviceEncodingUpdateHandler(ZDanteProcessDevice* device) override;
    void ZdeviceClockingDetailUpdateHandler(ZDanteProcessDevice* device) override;
    void ZdeviceClockingStateUpdateHandler(ZDanteProcessDevice* device, int interface) override;
    void ZdeviceIfstatUpdateHandler(ZDanteProcessDevice* device, int interface) override;
    void ZdeviceUnicastLatencyUpdateHandler(ZDanteProcessDevice* device) override;
    void ZdeviceNumberOfDanteIOUpdateHandler(ZDanteProcessDevice* device, int numRx, int numTx) override;
    void ZdeviceDanteTransmitChannelNameChangedHandler(ZDanteProcessDevice* device, int channel) override;
    void ZdeviceDanteTransmitChannelInfoChangedHandler(ZDanteProcessDevice* device, int channel) override;
    void ZdeviceDanteReceiveChannelNameChangedHandler(ZDanteProcessDevice* device, int channel) override;
    void ZdeviceDanteReceiveChannelConnectionChangedHandler(ZDanteProcessDevice* device, int channel) override;
    void ZdeviceDanteReceiveChannelInfoChangedHandler(ZDanteProcessDevice* device, int channel) override;
    void ZdanteCMMCurrentPrimaryInterfaceUpdated(juce::String& interfaceName) override;
    void ZdanteCMMAvailableNetworkInterfaceUpdated(juce::StringArray& interfaceNames) override;

private:
    ZDanteBase();
    void zcleanupDante();
    void zcloseRouting(ZDanteProcessDevice* device);
    // Posts the routing request; on the processing thread it runs with the record of the name,
    // or logs notFound + the name (+ suffix) when there is none.
    void zpostRouting(const char* operation, const juce::String& name, const juce::String& notFound,
                      const juce::String& suffix, std::function<void(ZDanteProcessDevice*)> request);
    // Posts a control message built for the named record; operation names the request in logs.
    void zpostControl(const char* operation, const juce::String& name,
                      std::function<void(ZDanteProcessDevice*)> send);
    template <typename Call>
    void znetwork(Call&& call)
    {
        networkListeners.callNewestFirst(call);
    }

    dapi_t* dapi = nullptr;
    dante_runtime_t* runtime = nullptr;
    dante_domain_handler_t* domainHandler = nullptr;
    ZListenerList<ZDanteNetworkListener> networkListeners;
    ZListenerList<ZDanteSystemErrorListener> systemErrorListeners;
    ZListenerList<ZDanteCMMNetworkListener> cmmNetworkListeners;
    ZDanteProcessDeviceList deviceList;
    ZDanteConmonProcessor conmon{deviceList};
    ZDanteRouteProcessor route{deviceList, conmon};
    ZDanteBrowseProcessor browseProcessor{deviceList, conmon, route};
    std::atomic<bool> processing{false};
    bool environmentReady = false;
    // Last: calls still waiting for the message thread are dropped first.
    ZThreadRules::ZMessageThreadHandoff toMessageThread;

    static std::unique_ptr<ZDanteBase> C_Singleton;
};
