/*
 * Runs the Dante session: starting opens the API environment, hands it to the routing,
 * control-and-monitoring and browse parts, and starts the browse thread, which also runs the calls
 * posted to it. Detected nodes become records in a shared device list that carry their routing,
 * ping and query state, and a removed node or a failed ping takes the record out again. Decoded
 * data goes from the records to the network listeners as copies. Stopping must end the thread
 * before the records and API handles go, because its work uses both.
 */
#include "network/dante/ZDanteBase.h"

#include "core/ZLogger.h"
#include "core/ZThreadStop.h"

std::unique_ptr<ZDanteBase> ZDanteBase::C_Singleton;

namespace
{
juce::String zquote(const juce::String& text)
{
    return "\"" + text + "\"";
}

// Guards the per-interface arrays of a record: valid indexes run from 0 to C_interfaces - 1.
bool zinterfaceIndex(int interface)
{
    return interface >= 0 && interface < ZDanteProcessDevice::C_interfaces;
}

// The same guard for the per-channel arrays, whose channels also count from 0.
bool zchannelIndex(int channel)
{
    return channel >= 0 && channel < ZDanteProcessDevice::C_maxChannels;
}
} // namespace

ZDanteBase::ZDanteBase()
{
    // Both are members of this object, so the pointer stays valid for as long as the session's
    // parts are in use.
    route.browse = &browseProcessor;
}

ZDanteBase::~ZDanteBase()
{
    // Posted error reports capture this object, so they are revoked before anything they would
    // touch is torn down.
    toMessageThread.Zrevoke();
    ZstopDanteProcessing();
    // The stop returns early when nothing was running, so the clean-up is called here as well.
    // After a normal stop it runs a second time and finds dapi null.
    zcleanupDante();
}

void ZDanteBase::ZcreateInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZDanteBase());
}

void ZDanteBase::ZdeleteInstance()
{
    // Stopping comes first because reset() clears the pointer before the destructor runs. This way
    // the thread ends while ZDanteBase can still be reached through C_Singleton.
    if (C_Singleton != nullptr)
        C_Singleton->ZstopDanteProcessing();
    C_Singleton.reset();
}

juce::String ZDanteBase::ZgetDefaultChannelName(int channel)
{
    // Counts from 1 with at least two digits: channel 0 gives "01", channel 9 gives "10" and
    // channel 99 gives "100", as the padding only ever adds.
    return juce::String(channel + 1).paddedLeft('0', 2);
}

void ZDanteBase::ZreportSystemError(ZorvanDanteErrorType type, const juce::String& text)
{
    // The type and text are captured by value because the report runs later, when the caller's
    // arguments may be gone.
    toMessageThread.Zpost(
        [this, type, text]
        {
            systemErrorListeners.callNewestFirst([&](ZDanteSystemErrorListener& l)
                                                 { l.ZdanteSystemErrorHandler(type, text); });
        });
}

bool ZDanteBase::ZstartDanteProcessing()
{
    // A second call while running changes nothing and only reports the environment's state.
    if (processing)
        return environmentReady;
    ZLogger::Zlog(ZLOG_INFO, "ZDanteBase->ZstartDanteProcessing: Starting Dante Network Protocol ...");
    // Listening begins before any part is started, so no event from the start itself is missed.
    browseProcessor.listeners.add(this);
    conmon.listeners.add(this);
    route.listeners.add(this);

    environmentReady = false;
    // The environment counts as ready only with the API handle, its runtime and its domain handler
    // all present.
    if (dapi_new(&dapi) == AUD_SUCCESS && dapi != nullptr)
    {
        runtime = dapi_get_runtime(dapi);
        domainHandler = dapi_get_domain_handler(dapi);
        environmentReady = runtime != nullptr && domainHandler != nullptr;
    }
    if (!environmentReady)
    {
        // Frees an API handle that was made without its runtime or domain handler. processing is
        // still false, so a later call tries the whole start again.
        zcleanupDante();
        ZreportSystemError(DANTE_ERROR_FATAL, C_environmentError);
        return false;
    }

    // A routing failure is logged and the start goes on, unlike a missing environment, which ends
    // it.
    if (!route.Zstart(dapi))
        ZLogger::Zlog(ZLOG_ERROR, "ZinitializeRoutingService->run: Cannot Create devices");
    const bool conmonMade = conmon.Zstart(dapi);
    browseProcessor.ZstartBrowsing(dapi, runtime);
    // Without the control-and-monitoring client nothing of Dante works: said once, as a
    // failed connection is, and the processing thread ends at once.
    if (!conmonMade)
        ZdanteConMonInitConnectionFailedHandler(C_conmonClientError);
    // Set before the thread starts, because ZpostToProcessingThread refuses calls while it is
    // false. It is set even when the monitoring client failed, so that ZstopDanteProcessing still
    // does its full work.
    processing = true;
    browseProcessor.startThread();
    return true;
}

void ZDanteBase::ZstopDanteProcessing()
{
    if (!processing)
        return;
    ZLogger::Zlog(ZLOG_INFO, "ZDanteBase->ZstopDanteProcessing: Stopping Dante Network Protocol ...");
    browseProcessor.ZrequestStop();
    // The thread is given 10 seconds to end. Only then are the listeners removed and the handles
    // and records released, since a running thread would still be using them.
    ZThreadStop::Zstop(browseProcessor, 10000);
    browseProcessor.listeners.remove(this);
    conmon.listeners.remove(this);
    route.listeners.remove(this);
    zcleanupDante();
    processing = false;
}

void ZDanteBase::zcleanupDante()
{
    // Shared by the failed start, the stop and the destructor, so it must cope with parts that
    // never started. The API handle goes last, because the other parts were started with it.
    browseProcessor.Zcleanup();
    conmon.Zcleanup();
    // The records' routing connections close before the routing devices handle goes.
    deviceList.ZforEach([&](ZDanteProcessDevice* d) { zcloseRouting(d); });
    route.Zcleanup();
    // The records go only after the routing part has been cleaned up and their own connections are
    // closed.
    deviceList.Zclear();
    if (dapi != nullptr)
        dapi_delete(dapi);
    // Clearing the pointer keeps a repeated clean-up from deleting the handle twice. The runtime
    // and domain handler were obtained from it, so they are dropped along with it and not freed on
    // their own.
    dapi = nullptr;
    runtime = nullptr;
    domainHandler = nullptr;
}

void ZDanteBase::zcloseRouting(ZDanteProcessDevice* device)
{
    device->ZcloseRouting();
}

bool ZDanteBase::ZpostToProcessingThread(std::function<void()> call)
{
    // True means the call was queued, not that it has run. While nothing is running, the && skips
    // the post and the call is dropped.
    return processing && browseProcessor.Zpost(std::move(call));
}

void ZDanteBase::ZsendDeviceIfstatQuery(const juce::String& name)
{
    // The name is captured and the record is looked up only on the processing thread. A record
    // pointer taken here could be gone by the time the call runs.
    const bool posted = ZpostToProcessingThread(
        [this, name]
        {
            auto* record = deviceList.ZfindByName(name);
            if (record == nullptr)
            {
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZDanteBase::ZsendDeviceIfstatQuery: Cannot obtain destination device :" + name);
                return;
            }
            conmon_message_body_t body;
            conmon_audinate_init_ifstats_control(&body, 0);
            // The size is worked out from the body, so the body has to be initialised first.
            conmon.zsendConMonControlMessage(record, body, conmon_audinate_ifstats_control_get_size(&body));
        });
    if (!posted)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteBase::ZsendDeviceIfstatQuery: Dante processing is not running; nothing sent to " + name);
}

void ZDanteBase::ZremoveDevice(const juce::String& name)
{
    // The removal runs on the processing thread like those caused by browsing, so the caller gets
    // no result, only a log line if the post fails.
    if (!ZpostToProcessingThread([this, name] { zcheckForRemoveDevice(name); }))
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteBase->ZremoveDevice: Dante processing is not running; " + name + " not removed");
}

//==============================================================================
void ZDanteBase::zcheckForNewModifiedDevice(const juce::String& name)
{
    // Whether a node is new is decided by the device list, not by the kind of change reported. A
    // known one is pinged again if its routing is open; an unknown one gets a record and a
    // keep-alive request.
    auto* record = deviceList.ZfindByName(name);
    if (record != nullptr)
    {
        if (record->routingOpen)
            browseProcessor.ZaddPing(record);
    }
    else
    {
        record = deviceList.ZcreateProcessDevice(name);
        // No record could be made, so there is nothing to query; a later change of the node tries
        // again.
        if (record == nullptr)
            return;
        browseProcessor.ZaddKeepAlive(record);
    }
    // Once the versions have arrived, further changes of the node cause no more queries.
    if (record->manfVersionsReceived)
        return;
    // At most one manufacturer-versions query a device every 3 s.
    const juce::int64 now = ZDanteEnvironment::ZnowMs();
    // A due time of 0 means never asked. A query at 10000 ms sets the due time to 13000, so a
    // change at 12000 is passed over and one at 13000 asks again. Nothing here repeats the query
    // by itself; it takes another change of the node.
    if (record->manfQueryDueTime == 0 || record->manfQueryDueTime <= now)
    {
        browseProcessor.ZaddBackgroundQueryList(record, 0x00C1);
        record->manfQueryDueTime = now + 3000;
    }
}

void ZDanteBase::zcheckForRemoveDevice(const juce::String& name)
{
    auto* record = deviceList.ZfindByName(name);
    if (record == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteBase->zcheckForRemoveDevice: Cannot obtain process device object");
        return;
    }
    // The monitoring and routing parts let go of the record first, while it is still complete and
    // in the list.
    conmon.ZforgetDevice(record);
    route.ZforgetDevice(record);
    // Only a registration that was confirmed is undone; the flag is set by the registration status
    // handler.
    if (record->keepAliveRegistered)
        conmon.ZunRegisterDeviceMessage(record);
    record->keepAliveRegistered = false;
    record->online = false;
    // The copy outlives the record: the listeners get this name, and one of them may remove the
    // device during the walk.
    const juce::String deviceName = record->name;
    // The record leaves every queue before anyone hears of it.
    browseProcessor.ZforgetDevice(record);
    zcloseRouting(record);
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceOnlineStatusUpdateHandler(deviceName, false); });
    // A listener may have removed it meanwhile.
    if (deviceList.ZfindByName(deviceName) == record)
        deviceList.ZdestroyProcessDevice(deviceName);
}

//==============================================================================
void ZDanteBase::ZdanteConMonInitConnectionFailedHandler(const juce::String& message)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZDanteBase->ZdanteConMonInitConnectionFailedHandler: Fatal Error :" + message);
    ZreportSystemError(DANTE_ERROR_FATAL, message);
    // Ends the processing thread's work but leaves processing true, so a later
    // ZstopDanteProcessing still removes the listeners and frees everything.
    browseProcessor.stopProcessing = true;
}

void ZDanteBase::ZdanteConMonKeepAliveRegistrationStatusHandler(ZDanteProcessDevice* device, bool registered)
{
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteBase->ZdanteConMonKeepAliveRegistrationStatusHandler: Cannot obtain process "
                                  "device object");
        return;
    }
    // Remembered so that zcheckForRemoveDevice knows whether there is a registration to undo.
    device->keepAliveRegistered = registered;
}

void ZDanteBase::ZdanteDeviceNodeDetectedHandler(const juce::String& name, db_node_change_t change)
{
    // Added and modified nodes take the same path, as zcheckForNewModifiedDevice sorts them out
    // itself. A modified node that is not in the list thus still gets a record.
    switch (change)
    {
    case DB_NODE_CHANGE_ADDED:
        ZLogger::Zlog(ZLOG_ERROR, "******* node added  detected for device:" + name);
        zcheckForNewModifiedDevice(name);
        break;
    case DB_NODE_CHANGE_MODIFIED:
        ZLogger::Zlog(ZLOG_ERROR, "******* node modified detected for device:" + name);
        zcheckForNewModifiedDevice(name);
        break;
    case DB_NODE_CHANGE_REMOVED:
        ZLogger::Zlog(ZLOG_ERROR, "******* node remove detected for device:" + name);
        zcheckForRemoveDevice(name);
        break;
    default:
        break;
    }
}

void ZDanteBase::ZdanteDeviceKeepAliveMessageDetectedHandler(ZDanteProcessDevice* device, juce::uint16 status)
{
    if (device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteBase->ZdanteDeviceKeepAliveMessageDetectedHandler: Null process device. Abort!");
        return;
    }
    // The listed values need no notice. Every other one is only logged for debugging, and the
    // record's state does not change.
    switch (status)
    {
    case 0:
    case 1:
    case 2:
    case 16:
    case 17:
    case 18:
    case 257:
    case 258:
    case 272:
        return;
    default:
        break;
    }
    // 259 has a text of its own; another unlisted value, such as 260, gets the general one.
    const juce::String text = status == 259 ? "RX STATUS INVALID REPLY" : "Unknow RX Status";
    ZLogger::Zlog(ZLOG_DEBUG, "ZDanteBase->ZdanteDeviceKeepAliveMessageDetectedHandler: --> NODE UNKNOWN STATUS "
                              "Detected name:" +
                                  zquote(device->name) + " Status:" + zquote(text));
}

void ZDanteBase::ZdanteDeviceRoutingOpenHandler(ZDanteProcessDevice* device, bool opened)
{
    if (device == nullptr)
        return;
    // A close only clears the flag. An open also ends the pending state and the reopen count, then
    // sends a ping.
    device->routingOpen = opened;
    if (!opened)
        return;
    device->routingOpenPending = false;
    device->reopenTickCount = 0;
    // An open connection alone does not make the device online; the answer to this ping does, in
    // ZdanteDevicePingResultHandler. The false marks a first ping, where the timeout handler
    // passes true for a retry.
    route.ZpingDevice(device, false);
}

void ZDanteBase::ZdanteDevicePingResultHandler(ZDanteProcessDevice* device, bool ok)
{
    if (device == nullptr)
        return;
    // The answer, good or bad, settles the ping. With the pending flag cleared, a timeout that
    // arrives late is ignored, and -1 means that no retries are under way.
    device->pingPending = false;
    device->pingRetriesLeft = -1;
    if (ok)
    {
        device->online = true;
        ZLogger::Zlog(ZLOG_DEBUG,
                      "ZDanteBase::ZdanteDevicePingResultHandler: Ping result okay for Device: " + device->name);
        // Copied because a listener may remove the device while the others are still being told.
        const juce::String name = device->name;
        znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceOnlineStatusUpdateHandler(name, true); });
        return;
    }
    // A failed ping removes the device altogether: the connection is closed, its state reset and
    // the record taken out, so the node must be detected again to come back.
    if (device->routingOpen)
        zcloseRouting(device);
    device->routingOpenPending = false;
    device->routingOpen = false;
    device->reopenTickCount = 0;
    // A copy is needed because zcheckForRemoveDevice may destroy the record, and its name with it,
    // while still using its argument. The device pointer must not be used after that call.
    const juce::String name = device->name;
    ZLogger::Zlog(ZLOG_ERROR, "ZDanteBase::ZdanteDevicePingResultHandler: PING request failure for device:" + name);
    zcheckForRemoveDevice(name);
}

void ZDanteBase::ZdanteDeviceRequestTimeOutHandler(ZDanteProcessDevice* device, ZorvanDanteRequestType type)
{
    if (device == nullptr)
        return;
    // Timeouts of all types but the ping only pick a text for the log line at the end and leave
    // the record alone.
    const char* text = nullptr;
    switch (type)
    {
    case DANTE_REQUEST_CONMON_MESSAGE:
        text = "ConMon request timeout detected!";
        break;
    case DANTE_REQUEST_CONMON_KEEPALIVE:
        text = "ConMon Keepalive request timeout detected!";
        break;
    case DANTE_REQUEST_ROUTING:
        text = "routing request timeout detected!";
        break;
    case DANTE_REQUEST_SUBSCRIBE:
        text = "Routig channel subscribe request timeout detected!";
        break;
    case DANTE_REQUEST_CAPABILITIES:
        text = "Routing capability request timeout detected!";
        break;
    case DANTE_REQUEST_UPDATE:
        text = "Routing update request timeout detected!";
        break;
    case DANTE_REQUEST_CHANNEL_OPERATION:
        text = "Channel operation request timeout detected!";
        break;
    case DANTE_REQUEST_PING:
    {
        // The ping was already answered or given up, so this timeout is out of date.
        if (!device->pingPending)
            return;
        // With retries left the device is pinged again and the decision waits for that ping's
        // outcome. At 0 or -1 it is given up.
        if (device->pingRetriesLeft > 0)
        {
            route.ZpingDevice(device, true);
            return;
        }
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteBase::ZdanteDeviceRequestTimeOutHandler: ping fail after retry!!!!");
        device->pingRetriesLeft = -1;
        // The same tear-down as after a failed ping result, except that the number of reopens left
        // is cleared too.
        if (device->routingOpen)
            zcloseRouting(device);
        device->routingOpenPending = false;
        device->routingOpen = false;
        device->reopenTickCount = 0;
        device->reopensLeft = 0;
        // Copied for the same reason as in the ping result handler: the removal may destroy the
        // record that owns the name.
        const juce::String name = device->name;
        zcheckForRemoveDevice(name);
        return;
    }
    default:
        // An unknown type leaves without a log line, so text is never null below.
        return;
    }
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteBase::ZdanteDeviceRequestTimeOutHandler: ") + text);
}

void ZDanteBase::ZdanteConmonReceiveChannelChangedHandler(ZDanteProcessDevice* device)
{
    // The monitoring notice says only that something changed on the device, so the routing part is
    // asked to bring that piece of the record up to date. The four handlers after this one work in
    // the same way.
    if (device != nullptr)
        route.ZupdateReceiveChannelInfo(device);
}

void ZDanteBase::ZdanteConmonReceiveFlowChangedHandler(ZDanteProcessDevice* device)
{
    if (device != nullptr)
        route.ZupdateReceiveChannelFlow(device);
}

void ZDanteBase::ZdanteConmonTransmitChannelChangedHandler(ZDanteProcessDevice* device)
{
    if (device != nullptr)
        route.ZupdateTransmitChannelInfo(device);
}

void ZDanteBase::ZdanteConmonTransmitLabelChangedHandler(ZDanteProcessDevice* device)
{
    if (device != nullptr)
        route.ZupdateTransmitLabel(device);
}

void ZDanteBase::ZdanteConmonPropertyChangedHandler(ZDanteProcessDevice* device)
{
    if (device != nullptr)
        route.ZupdatePropertyInfo(device);
}

//==============================================================================
// Fan-out of decoded data: fields are copied before the walk, as a listener may remove the
// device meanwhile.
void ZDanteBase::ZdeviceIdentityUpdateHandler(ZDanteProcessDevice* d)
{
    // This null check is repeated in each handler that takes a record, as the fields are read
    // straight after it.
    if (d == nullptr)
        return;
    const juce::String name = d->name, manufacturer = d->manufacturerName, model = d->modelName,
                       version = d->modelVersion;
    const auto manufacturerID = d->manufacturerID, modelID = d->modelID;
    znetwork([&](ZDanteNetworkListener& l)
             { l.ZdeviceIdentityUpdateHandler(name, manufacturer, manufacturerID, model, modelID, version); });
}

void ZDanteBase::ZdeviceInterfaceUpdateHandler(ZDanteProcessDevice* d, int i)
{
    // The index is checked before it is used on the record's arrays; an interface beyond them is
    // dropped without a log line.
    if (d == nullptr || !zinterfaceIndex(i))
        return;
    const juce::String name = d->name;
    const auto id = d->deviceID;
    const int count = d->numInterfaces;
    const auto mac = d->interfaceMac[(size_t) i];
    const auto ip = d->interfaceIP[(size_t) i];
    // The MAC address is passed as a pointer into the local copy, so it is valid only during the
    // call. A listener that needs it later has to copy the bytes.
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceInterfaceUpdateHandler(name, id, count, i, mac.data(), ip); });
}

void ZDanteBase::ZdeviceInterfaceOnlineStatusUpdateHandler(ZDanteProcessDevice* d, int i, bool up,
                                                           juce::uint32 linkSpeed)
{
    if (d == nullptr)
        return;
    const juce::String name = d->name;
    const auto id = d->deviceID;
    // The index is not checked here because it reads nothing from the record; the listeners get it
    // as it came and must check it themselves before using it on an array.
    znetwork([&](ZDanteNetworkListener& l)
             { l.ZdeviceInterfaceOnlineStatusUpdateHandler(name, id, i, up, linkSpeed); });
}

void ZDanteBase::ZdeviceInterfaceDetailUpdateHandler(ZDanteProcessDevice* d, int i)
{
    if (d == nullptr || !zinterfaceIndex(i))
        return;
    const juce::String name = d->name;
    const auto k = (size_t) i;
    // The three addresses and the DHCP flag are read together at one index, so a listener gets one
    // interface's settings in a single call.
    const auto subnet = d->interfaceSubnet[k], gateway = d->interfaceGateway[k], dns = d->interfaceDNS[k];
    const bool dhcp = d->interfaceDHCP[k];
    znetwork([&](ZDanteNetworkListener& l)
             { l.ZdeviceInterfaceDetailUpdateHandler(name, i, subnet, gateway, dns, dhcp); });
}

void ZDanteBase::ZdeviceVersionUpdateHandler(ZDanteProcessDevice* d)
{
    if (d == nullptr)
        return;
    const juce::String name = d->name, model = d->danteModelName, software = d->softwareVersion,
                       firmware = d->firmwareVersion;
    const auto flags = d->capabilityFlags;
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceVersionUpdateHandler(name, model, software, firmware, flags); });
}

void ZDanteBase::ZdeviceSamplingRateUpdateHandler(ZDanteProcessDevice* d)
{
    if (d == nullptr)
        return;
    const juce::String name = d->name;
    const auto rate = d->sampleRate;
    // A copy of the list, so the listeners are not left with the record's own one if the device is
    // removed during the walk.
    auto rates = d->availableSampleRates;
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceSamplingRateUpdateHandler(name, rate, rates); });
}

void ZDanteBase::ZdeviceEncodingUpdateHandler(ZDanteProcessDevice* d)
{
    if (d == nullptr)
        return;
    const juce::String name = d->name;
    const auto encoding = d->encoding;
    auto encodings = d->availableEncodings;
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceEncodingUpdateHandler(name, encoding, encodings); });
}

void ZDanteBase::ZdeviceClockingDetailUpdateHandler(ZDanteProcessDevice* d)
{
    if (d == nullptr)
        return;
    const juce::String name = d->name;
    const auto servo = d->clockServoState;
    const bool preferred = d->clockPreferred;
    const int drift = d->clockDrift, maxDrift = d->clockMaxDrift;
    const auto capabilities = d->clockCapabilities;
    znetwork([&](ZDanteNetworkListener& l)
             { l.ZdeviceClockingDetailUpdateHandler(name, servo, preferred, drift, maxDrift, capabilities); });
}

void ZDanteBase::ZdeviceClockingStateUpdateHandler(ZDanteProcessDevice* d, int i)
{
    if (d == nullptr || !zinterfaceIndex(i))
        return;
    const juce::String name = d->name;
    // The state is kept for each interface, so a device with two interfaces reports its clock port
    // states in two calls.
    const auto state = d->clockPortState[(size_t) i];
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceClockingStateUpdateHandler(name, i, state); });
}

void ZDanteBase::ZdeviceIfstatUpdateHandler(ZDanteProcessDevice* d, int i)
{
    if (d == nullptr || !zinterfaceIndex(i))
        return;
    const juce::String name = d->name;
    const auto k = (size_t) i;
    // Packs two counters into one 64-bit value: ifTxUtil in the upper half and ifTxErrors in the
    // lower, so 5 and 2 give 0x0000000500000002. The cast must come before the shift, as shifting
    // a 32-bit value by 32 is undefined. A listener takes them apart with a shift and a mask.
    const juce::uint64 tx = ((juce::uint64) d->ifTxUtil[k] << 32) | d->ifTxErrors[k];
    const juce::uint64 rx = ((juce::uint64) d->ifRxUtil[k] << 32) | d->ifRxErrors[k];
    const auto flags = d->ifFlags[k];
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceIfstatUpdateHandler(name, i, tx, rx, flags); });
}

void ZDanteBase::ZdeviceUnicastLatencyUpdateHandler(ZDanteProcessDevice* d)
{
    if (d == nullptr)
        return;
    const juce::String name = d->name;
    const auto tx = d->txLatencyMinUs, fpp = d->txFramesPerPacket, rx = d->rxLatencyMinUs;
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceUnicastLatencyUpdateHandler(name, tx, fpp, rx); });
}

void ZDanteBase::ZdeviceNumberOfDanteIOUpdateHandler(ZDanteProcessDevice* d, int numRx, int numTx)
{
    if (d == nullptr)
        return;
    // Only the name comes from the record; both counts are the caller's values, passed on
    // unchecked.
    const juce::String name = d->name;
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceNumberOfDanteIOUpdateHandler(name, numRx, numTx); });
}

void ZDanteBase::ZdeviceDanteTransmitChannelNameChangedHandler(ZDanteProcessDevice* d, int c)
{
    if (d == nullptr || !zchannelIndex(c))
        return;
    // The channel's own name and its label are separate texts, and both are sent even if only one
    // of them changed.
    const juce::String name = d->name, channelName = d->txChannelName[(size_t) c],
                       label = d->txChannelLabel[(size_t) c];
    znetwork([&](ZDanteNetworkListener& l)
             { l.ZdeviceDanteTransmitChannelNameChangedHandler(name, c, channelName, label); });
}

void ZDanteBase::ZdeviceDanteTransmitChannelInfoChangedHandler(ZDanteProcessDevice* d, int c)
{
    if (d == nullptr || !zchannelIndex(c))
        return;
    const juce::String name = d->name;
    const auto k = (size_t) c;
    // The rate and both flags are read at the same index before the walk, so every listener gets
    // the same set.
    const int rate = d->txChannelSampleRate[k];
    const bool enabled = d->txChannelEnabled[k], muted = d->txChannelMuted[k];
    znetwork([&](ZDanteNetworkListener& l)
             { l.ZdeviceDanteTransmitChannelInfoChangedHandler(name, c, rate, enabled, muted); });
}

void ZDanteBase::ZdeviceDanteReceiveChannelNameChangedHandler(ZDanteProcessDevice* d, int c)
{
    if (d == nullptr || !zchannelIndex(c))
        return;
    const juce::String name = d->name, channelName = d->rxChannelName[(size_t) c];
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceDanteReceiveChannelNameChangedHandler(name, c, channelName); });
}

void ZDanteBase::ZdeviceDanteReceiveChannelConnectionChangedHandler(ZDanteProcessDevice* d, int c)
{
    if (d == nullptr || !zchannelIndex(c))
        return;
    // The subscription is passed on as the text the record holds, without being interpreted here.
    const juce::String name = d->name, subscription = d->rxChannelSubscription[(size_t) c];
    znetwork([&](ZDanteNetworkListener& l)
             { l.ZdeviceDanteReceiveChannelConnectionChangedHandler(name, c, subscription); });
}

void ZDanteBase::ZdeviceDanteReceiveChannelInfoChangedHandler(ZDanteProcessDevice* d, int c)
{
    if (d == nullptr || !zchannelIndex(c))
        return;
    const juce::String name = d->name;
    // Unlike the transmit side, a receive channel reports no enabled flag, only its rate and
    // whether it is muted.
    const int rate = d->rxChannelSampleRate[(size_t) c];
    const bool muted = d->rxChannelMuted[(size_t) c];
    znetwork([&](ZDanteNetworkListener& l) { l.ZdeviceDanteReceiveChannelInfoChangedHandler(name, c, rate, muted); });
}

void ZDanteBase::ZdanteCMMCurrentPrimaryInterfaceUpdated(juce::String& interfaceName)
{
    // These two handlers concern no device record and use a listener list of their own. Nothing is
    // copied first: the walk uses the caller's string, which must stay valid until it ends.
    cmmNetworkListeners.callNewestFirst([&](ZDanteCMMNetworkListener& l)
                                        { l.ZdanteCMMCurrentPrimaryInterfaceUpdated(interfaceName); });
}

void ZDanteBase::ZdanteCMMAvailableNetworkInterfaceUpdated(juce::StringArray& interfaceNames)
{
    cmmNetworkListeners.callNewestFirst([&](ZDanteCMMNetworkListener& l)
                                        { l.ZdanteCMMAvailableNetworkInterfaceUpdated(interfaceNames); });
}
