#pragma once
// The Dante side's shared enumerations and the listener interfaces Dante events travel by:
// processors to the hub (ZDanteProcessorListener, on the Dante processing thread), hub to the
// device-proxy manager (ZDanteNetworkListener) and the Dante view (ZDanteCMMNetworkListener),
// both on the processing thread, and hub to the console (ZDanteSystemErrorListener, on the
// message thread).
#include "network/dante/api/ZDanteApi.h"

#include <juce_core/juce_core.h>

struct ZDanteProcessDevice;

enum ZorvanDanteRequestType : int
{
    DANTE_REQUEST_NONE = 0,
    DANTE_REQUEST_CONMON_MESSAGE = 1,
    DANTE_REQUEST_CONMON_KEEPALIVE = 2,
    DANTE_REQUEST_ROUTING = 3,
    DANTE_REQUEST_PING = 4,
    DANTE_REQUEST_SUBSCRIBE = 5,
    DANTE_REQUEST_CAPABILITIES = 6,
    DANTE_REQUEST_UPDATE = 7,
    DANTE_REQUEST_CHANNEL_OPERATION = 8
};

enum ZorvanDanteRoutingRequestType : int
{
    DANTE_ROUTING_QUERY_CAPABILITIES = 0,
    DANTE_ROUTING_OPEN_DEVICE = 1
};

// The Dante API's clock port and servo state numbers, unchanged.
using ZorvanDanteClockState = int;
using ZorvanDanteClockServoState = int;

// 1 is fatal, the only kind raised.
enum ZorvanDanteErrorType : int
{
    DANTE_ERROR_FATAL = 1
};

class ZDanteProcessorListener
{
public:
    virtual ~ZDanteProcessorListener() = default;
    virtual void ZdanteConMonInitConnectionFailedHandler(const juce::String& message) = 0;
    virtual void ZdanteConMonKeepAliveRegistrationStatusHandler(ZDanteProcessDevice* device, bool registered) = 0;
    virtual void ZdanteDeviceNodeDetectedHandler(const juce::String& name, db_node_change_t change) = 0;
    virtual void ZdanteChannelNodeDetectedHandler(const juce::String& name, db_node_change_t change) = 0;
    virtual void ZdanteLabelNodeDetectedHandler(const juce::String& name, db_node_change_t change) = 0;
    virtual void ZdanteDeviceKeepAliveMessageDetectedHandler(ZDanteProcessDevice* device, juce::uint16 status) = 0;
    virtual void ZdanteDeviceRoutingOpenHandler(ZDanteProcessDevice* device, bool opened) = 0;
    virtual void ZdanteDevicePingResultHandler(ZDanteProcessDevice* device, bool ok) = 0;
    virtual void ZdanteDeviceRequestTimeOutHandler(ZDanteProcessDevice* device, ZorvanDanteRequestType type) = 0;
    virtual void ZdanteConmonReceiveChannelChangedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteConmonReceiveFlowChangedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteConmonTransmitChannelChangedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteConmonTransmitLabelChangedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteConmonPropertyChangedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdeviceIdentityUpdateHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdeviceInterfaceUpdateHandler(ZDanteProcessDevice* device, int interface) = 0;
    virtual void ZdeviceInterfaceOnlineStatusUpdateHandler(ZDanteProcessDevice* device, int interface, bool up,
                                                           juce::uint32 linkSpeed) = 0;
    virtual void ZdeviceInterfaceDetailUpdateHandler(ZDanteProcessDevice* device, int interface) = 0;
    virtual void ZdeviceVersionUpdateHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdeviceSamplingRateUpdateHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdeviceEncodingUpdateHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdeviceClockingDetailUpdateHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdeviceClockingStateUpdateHandler(ZDanteProcessDevice* device, int interface) = 0;
    virtual void ZdeviceIfstatUpdateHandler(ZDanteProcessDevice* device, int interface) = 0;
    virtual void ZdeviceUnicastLatencyUpdateHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdeviceNumberOfDanteIOUpdateHandler(ZDanteProcessDevice* device, int numRx, int numTx) = 0;
    virtual void ZdeviceDanteTransmitChannelNameChangedHandler(ZDanteProcessDevice* device, int channel) = 0;
    virtual void ZdeviceDanteTransmitChannelInfoChangedHandler(ZDanteProcessDevice* device, int channel) = 0;
    virtual void ZdeviceDanteReceiveChannelNameChangedHandler(ZDanteProcessDevice* device, int channel) = 0;
    virtual void ZdeviceDanteReceiveChannelConnectionChangedHandler(ZDanteProcessDevice* device, int channel) = 0;
    virtual void ZdeviceDanteReceiveChannelInfoChangedHandler(ZDanteProcessDevice* device, int channel) = 0;
    virtual void ZdanteCMMCurrentPrimaryInterfaceUpdated(juce::String& interfaceName) = 0;
    virtual void ZdanteCMMAvailableNetworkInterfaceUpdated(juce::StringArray& interfaceNames) = 0;
};

// Every operation takes the Dante device name first. Called on the Dante processing thread.
class ZDanteNetworkListener
{
public:
    virtual ~ZDanteNetworkListener() = default;
    virtual void ZdeviceOnlineStatusUpdateHandler(const juce::String& name, bool online) = 0;
    virtual void ZdeviceIdentityUpdateHandler(const juce::String& name, const juce::String& manufacturerName,
                                              juce::uint64 manufacturerID, const juce::String& modelName,
                                              juce::uint64 modelID, const juce::String& modelVersion) = 0;
    virtual void ZdeviceInterfaceUpdateHandler(const juce::String& name, juce::int64 deviceID, int numInterfaces,
                                               int interface, const juce::uint8* mac, juce::uint32 ip) = 0;
    virtual void ZdeviceInterfaceOnlineStatusUpdateHandler(const juce::String& name, juce::int64 deviceID,
                                                           int interface, bool up, juce::uint32 linkSpeed) = 0;
    virtual void ZdeviceInterfaceDetailUpdateHandler(const juce::String& name, int interface, juce::uint32 subnet,
                                                     juce::uint32 gateway, juce::uint32 dns, bool dhcp) = 0;
    virtual void ZdeviceVersionUpdateHandler(const juce::String& name, const juce::String& danteModelName,
                                             const juce::String& softwareVersion, const juce::String& firmwareVersion,
                                             juce::uint32 capabilityFlags) = 0;
    virtual void ZdeviceSamplingRateUpdateHandler(const juce::String& name, juce::uint64 sampleRate,
                                                  juce::Array<juce::uint64>& availableSampleRates) = 0;
    virtual void ZdeviceEncodingUpdateHandler(const juce::String& name, juce::uint64 encoding,
                                              juce::Array<juce::uint64>& availableEncodings) = 0;
    virtual void ZdeviceClockingDetailUpdateHandler(const juce::String& name, ZorvanDanteClockServoState servo,
                                                    bool preferred, int drift, int maxDrift,
                                                    juce::uint16 capabilities) = 0;
    virtual void ZdeviceClockingStateUpdateHandler(const juce::String& name, int interface,
                                                   ZorvanDanteClockState state) = 0;
    virtual void ZdeviceIfstatUpdateHandler(const juce::String& name, int interface, juce::uint64 tx, juce::uint64 rx,
                                            juce::uint16 flags) = 0;
    virtual void ZdeviceUnicastLatencyUpdateHandler(const juce::String& name, juce::uint64 txLatencyMinUs,
                                                    juce::uint64 txFramesPerPacket, juce::uint64 rxLatencyMinUs) = 0;
    virtual void ZdeviceNumberOfDanteIOUpdateHandler(const juce::String& name, int numRx, int numTx) = 0;
    virtual void ZdeviceDanteTransmitChannelNameChangedHandler(const juce::String& name, int channel,
                                                               const juce::String& channelName,
                                                               const juce::String& label) = 0;
    virtual void ZdeviceDanteTransmitChannelInfoChangedHandler(const juce::String& name, int channel, int sampleRate,
                                                               bool enabled, bool muted) = 0;
    virtual void ZdeviceDanteReceiveChannelNameChangedHandler(const juce::String& name, int channel,
                                                              const juce::String& channelName) = 0;
    virtual void ZdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String& name, int channel,
                                                                    const juce::String& subscription) = 0;
    virtual void ZdeviceDanteReceiveChannelInfoChangedHandler(const juce::String& name, int channel, int sampleRate,
                                                              bool muted) = 0;
};

class ZDanteCMMNetworkListener
{
public:
    virtual ~ZDanteCMMNetworkListener() = default;
    virtual void ZdanteCMMCurrentPrimaryInterfaceUpdated(juce::String& interfaceName) = 0;
    virtual void ZdanteCMMAvailableNetworkInterfaceUpdated(juce::StringArray& interfaceNames) = 0;
};

class ZDanteSystemErrorListener
{
public:
    virtual ~ZDanteSystemErrorListener() = default;
    // Called on the message thread.
    virtual void ZdanteSystemErrorHandler(ZorvanDanteErrorType type, juce::String text) = 0;
};
