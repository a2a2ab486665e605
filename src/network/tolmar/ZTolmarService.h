#pragma once
// The object through which the program finds and talks to Tolmar-family devices: discovery by
// heartbeat (ZTolmarDiscovery.cpp), the control and update clients, the computer's own messages,
// the device role (ZTolmarDeviceRole.cpp), and its requests grouped by where they go: `control`
// (a device's control connection), `files` (transfers over it) and `parameters` (values, and
// subscriptions on the update connection). The Tolmar family's descriptor owns the program's
// one service; tests make their own.
#include "network/tolmar/ZTCPTolmarClient.h"
#include "network/tolmar/ZTolmarControlRequests.h"
#include "network/tolmar/ZTolmarDeviceAddress.h"
#include "network/tolmar/ZTolmarFileTransfers.h"
#include "network/tolmar/ZTolmarParameterRequests.h"
#include "network/tolmar/ZTolmarDeviceInfoPool.h"
#include "network/tolmar/ZTolmarMessage.h"
#include "network/transport/ZNetworkTypes.h"

#include "core/ZListenerList.h"
#include "core/ZUnique32BitID.h"
#include "core/ZLogger.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class ZDeviceID;
class ZTolmarDeviceID;
class ZTCPServer;
class ZUDPClient;
class ZUDPTolmarServer;

// What the Tolmar device-proxy manager hears from the service.
class ZTolmarDeviceServiceListener
{
public:
    virtual ~ZTolmarDeviceServiceListener() = default;
    // The flags come in false; the listener sets ignore, newDevice and needInfo.
    virtual void ZDeviceHeartBeatReceived(juce::uint64 macKey, bool& ignore, bool& newDevice, bool& needInfo) = 0;
    // Each heartbeat let in, with the address it came from.
    virtual void ZheartbeatFrom(juce::uint64, const juce::String&) {}
    virtual void ZNewDeviceHeartBeatReceived(juce::uint64 macKey, const juce::String& model, const juce::String& ip,
                                             const juce::String& gateway, const juce::String& subnet, bool dhcp) = 0;
    virtual void ZUpdateDeviceIPConfigAfterFailed(juce::uint64 macKey, const juce::String& ip,
                                                  const juce::String& gateway, const juce::String& subnet,
                                                  bool dhcp) = 0;
    virtual void ZupdateDeviceOnlineCount(juce::uint64 macKey, unsigned int count) = 0;
    virtual void ZDeviceLocalProgressUpdate(juce::uint64 macKey, bool started, bool finished, const juce::String& text,
                                            double progress) = 0;
    // The identity is valid during the call only.
    virtual void ZDeviceInfoReceived(juce::uint64 macKey, ZDeviceID* identity, bool, bool) = 0;
    virtual void ZDevicePresetRecalled(juce::uint64) {}
    virtual void ZDeviceNetlistRenewed(juce::uint64) {}
    virtual void ZConfigReLoadReceived() {}
    virtual void ZAndroidFirmwareLoadReceived() {}
    virtual void ZDeviceFlashActionReceived(bool) {}
    virtual void ZDeviceUDPTestResultReceived(juce::uint64 macKey) = 0;
    virtual void ZDeviceCheckDSPAllowUpdate(juce::uint64 macKey) = 0;
};

// What the DSP proxy manager hears from the service.
class ZTolmarDSPServiceListener
{
public:
    virtual ~ZTolmarDSPServiceListener() = default;
    // One value pushed by the device on its update connection.
    virtual void ZDSPTolmarDataUpdated(long long macKey, long long targetHash, juce::String& value) = 0;
    // Replaces the list's contents with the device's start-up subscriptions when the listener knows
    // them (the texts stay the listener's and outlive the call); leaves it unchanged otherwise.
    virtual void ZObtainStartupSubscriptionList(long long macKey, juce::Array<juce::String*>& targets) = 0;
};

// Commands and notices a controlling peer sends to the computer (no implementer in the program).
// Texts and values point into the received frame and are valid during the call only. A listener
// that handles a request clears the reply's pendingFlag (or sets it to an error code) and may add
// segments to the reply.
class ZTolmarControlCommandListener
{
public:
    virtual ~ZTolmarControlCommandListener() = default;
    virtual void ZDeviceResetReceived() = 0;
    // Four bytes per address.
    virtual void ZDeviceEthernetSetupReceived(const juce::uint8* ip, const juce::uint8* gateway,
                                              const juce::uint8* subnet, bool dhcp, const juce::uint8* dns) = 0;
    // One segment of a get/set-family request on a control connection.
    virtual void ZControlCommandReceived(ZorvanTolmarCommandID, const juce::uint8* /*target*/,
                                         juce::uint32 /*targetLength*/, const juce::uint8* /*value*/,
                                         juce::uint32 /*valueLength*/, ZTolmarMessage& /*reply*/)
    {
    }
    virtual void ZFileInfoRequested(const juce::uint8* /*target*/, juce::uint32 /*targetLength*/,
                                    ZTolmarMessage& /*reply*/)
    {
    }
    virtual void ZFileDeleteRequested(const juce::uint8* /*target*/, juce::uint32 /*targetLength*/,
                                      ZTolmarMessage& /*reply*/)
    {
    }
    // nameLength: the target without its [start end total] suffix; range: start, end, total.
    virtual void ZFileUploadReceived(const juce::uint8* /*target*/, juce::uint32 /*nameLength*/,
                                     const juce::uint8* /*value*/, juce::uint32 /*valueLength*/,
                                     const juce::Array<juce::uint32>& /*range*/, ZTolmarMessage& /*reply*/)
    {
    }
    virtual void ZFileDownloadRequested(const juce::uint8* /*target*/, juce::uint32 /*nameLength*/,
                                        const juce::uint8* /*value*/, juce::uint32 /*valueLength*/,
                                        const juce::Array<juce::uint32>& /*range*/, ZTolmarMessage& /*reply*/)
    {
    }
    virtual void ZUpdateConnectionCreated(int /*connectionID*/) {}
    virtual void ZUpdateConnectionRemoved(int /*connectionID*/) {}
    virtual void ZProjectGroupCleared() {}
    // The keys live only during the call.
    virtual void ZProjectGroupDevicesAdded(const juce::uint64* /*keys*/, int /*count*/) {}
    // One segment of a request on an update connection (never answered).
    virtual void ZAsyncControlCommandReceived(int /*connectionID*/, ZorvanTolmarCommandID,
                                              const juce::uint8* /*target*/, juce::uint32 /*targetLength*/,
                                              const juce::uint8* /*value*/, juce::uint32 /*valueLength*/)
    {
    }
};

class ZTolmarService : public juce::Thread,
                       public ZServerListener,
                       public ZTolmarProtocolListener,
                       public ZMessageFilterListener
{
public:
    static constexpr int C_discoveryPort = 19153;
    static constexpr int C_systemControlPort = 19150;
    static constexpr int C_systemUpdatePort = 19151;
    static constexpr juce::uint32 C_filePiece = 1048576;
    static const char* const C_broadcastAddress; // "255.255.255.255"
    static const char* const C_firmwarePath;     // "/root/tmp/Firmware.zip"

    ZTolmarService();
    ~ZTolmarService() override;

    // ---- the requests, by where they go ----
    ZTolmarControlRequests control{*this};
    ZTolmarFileTransfers files{*this};
    ZTolmarParameterRequests parameters{*this};

    // ---- start and stop (the family's descriptor; tests) ----
    // The start-up steps: clients, messages from the system identity, the discovery server, the
    // service thread. Ports that could not be opened are added to failedPorts.
    bool ZstartService(juce::Array<int>* failedPorts = nullptr);
    // Farewell heartbeat when on, servers stopped, service thread ended (bounded).
    void ZstopService();
    // Stops and deletes the TCP clients and the UDP client.
    void ZstopClient();
    bool ZisServiceStarted() const { return serviceStarted; }
    // A device that answered but that no listener took (a model without a proxy) is asked again
    // after this pause, not at every heartbeat.
    static constexpr juce::int64 C_answeredAskAgainMs = 10000;
    // The device's answer is forgotten (its proxy was removed): its next heartbeat asks again.
    void ZforgetAnswered(juce::uint64 macKey);

    void ZaddDeviceServiceListener(ZTolmarDeviceServiceListener* listener) { deviceServiceListeners.add(listener); }
    void ZremoveDeviceServiceListener(ZTolmarDeviceServiceListener* listener)
    {
        deviceServiceListeners.remove(listener);
    }
    void ZaddDSPServiceListener(ZTolmarDSPServiceListener* listener) { dspServiceListeners.add(listener); }
    void ZremoveDSPServiceListener(ZTolmarDSPServiceListener* listener) { dspServiceListeners.remove(listener); }
    void ZaddControlCommandListener(ZTolmarControlCommandListener* listener) { controlCommandListeners.add(listener); }
    void ZremoveControlCommandListener(ZTolmarControlCommandListener* listener)
    {
        controlCommandListeners.remove(listener);
    }

    // ---- thread, heartbeat and discovery ----
    void run() override;
    void zupdateSystemHeartBeatAndKeepAliveMessage();
    bool zudpSendBroadcastCommand(ZTolmarMessage* message, bool unused = false);
    bool zudpSendBroadcastCommandToAllInterfaces(ZTolmarMessage* message);
    // The frame once more to the limited broadcast address on the discovery port, for a device
    // whose address settings no interface's broadcast reaches.
    bool zudpSendBroadcastCommandToUniverse(ZTolmarMessage* message);
    // To the limited broadcast address on the discovery port through the local interface with that
    // address (the default interface when the computer has none such).
    bool zudpSendBroadcastCommandToSpecificInterfaces(ZTolmarMessage* message, const juce::String& interfaceAddress);
    // True with the MAC key for another device's MAC text; false for the computer's own or no MAC.
    bool zcheckUDPSourceMac(const juce::uint8* text, juce::uint32 length, juce::uint64& macKey);
    // True for the computer's own MAC text and for "00-00-00-00-00-00".
    bool zaddressedToComputer(const juce::uint8* value, juce::uint32 length) const;
    // Announces the device a "DevInfo" reply describes and opens its update connection.
    void zhandleDeviceInfoReplyMessage(ZTolmarMessage* reply);
    bool zcheckAndCreateUpdateTCPConnection(juce::uint64 macKey, const juce::String& ip, int updatePort);
    void ZtolmarMessageHandler(juce::uint64 macKey, juce::String& ip, int port, juce::MemoryBlock& frame,
                               juce::uint32 size) override;
    void ZcheckMessageFilter(ZNetworkProtocol, void*, unsigned int, bool*) override {}
    void ZclearAllGroupDevices();

    // ---- datagrams of the discovery port ----
    void ZudpMessageHandler(juce::MemoryBlock& frame, unsigned int size, unsigned char* flag) override;
    void ZudpMessageFromHandler(juce::MemoryBlock& frame, unsigned int size, unsigned char* flag,
                                const juce::String& senderAddress, int senderPort) override;
    // ---- the computer as a device (server side) ----
    // Update connections (port 19151) are numbered; frames of any connection are answered.
    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                            juce::MemoryBlock& reply, unsigned int* replySize, unsigned char* flag) override;
    // The answer to one request frame of a connection (-1: a control connection, 0 or more: an
    // update connection); replyLength 0 for no answer.
    void zhandleRequest(int connectionID, const juce::uint8* frame, juce::uint32 length, juce::MemoryBlock& reply,
                        unsigned int& replyLength);
    // Listens for peers on the control and update ports (19150, 19151) of the local address (every
    // address when empty). The program itself never does; false with the ports that failed.
    bool ZstartDeviceRole(const juce::String& localAddress = {}, juce::Array<int>* failedPorts = nullptr);
    // Stops both servers and their connections (bounded); part of ZstopService.
    void ZstopDeviceRole();
    ZTCPServer* ZgetDeviceRoleServer(bool update) const { return deviceRoleServers[update ? 1 : 0].get(); }
    int ZgetUpdateConnectionCount() const;
    // Members of the project group that peers set.
    std::vector<juce::uint64> ZgetGroupDevices() const;

    // ---- reports to the device listeners (the requests; the proxies) ----
    // Tells every device listener, newest first, of a step of a device's local operation.
    void ZreportDeviceLocalProgress(juce::uint64 id, bool started, bool finished, const juce::String& text,
                                    double progress);
    // Tells every device listener, newest first, of a device's information.
    void ZreportDeviceInfo(juce::uint64 id, ZDeviceID* identity, bool online, bool wan);

    // ---- state read by tests and the proxies ----
    std::shared_ptr<ZTCPTolmarClient> ZgetControlClient() const { return zclient(controlClient); }
    ZTCPTolmarClient* ZgetUpdateClient() const { return zclient(updateClient).get(); }
    ZUDPClient* ZgetUDPClient() const { return udpClient.get(); }
    ZUDPTolmarServer* ZgetUDPServer() const { return udpServer.get(); }
    const ZTolmarMessage& ZgetKeepAliveReplyMessage() const { return keepAliveReplyMessage; }
    const ZTolmarMessage& ZgetDeviceInfoRequestMessage() const { return deviceInfoRequestMessage; }
    // The computer's own MAC as text ("00-11-22-33-44-55").
    const juce::String& ZgetSystemMacText() const { return systemMacText; }
    const ZTolmarMessage& ZgetSystemDeviceInfoMessage() const { return systemDeviceInfoMessage; }
    bool ZisResetRequested() const { return resetRequested.load(); }
    int ZgetGroupDeviceKeepAlive(juce::uint64 macKey) const;

    std::atomic<bool> heartbeatEnabled{false};
    std::atomic<bool> deviceInfoOnHeartbeat{false};
    std::atomic<bool> deviceFilterEnabled{false};
    juce::Array<juce::uint64> deviceFilter;

private:
    friend class ZTolmarControlRequests;
    friend class ZTolmarFileTransfers;
    friend class ZTolmarParameterRequests;

    // The clients are shared with the operations using them, so a stop never deletes one in use.
    using ClientPtr = std::shared_ptr<ZTCPTolmarClient>;
    ClientPtr zclient(const ClientPtr& slot) const { return std::atomic_load(&slot); }
    ClientPtr zcontrolClient() const { return zclient(controlClient); }
    ClientPtr zupdateClient() const { return zclient(updateClient); }
    void zunsubscribeAll(const ZTolmarDeviceAddress& address);
    void zhandleFileRequest(ZorvanTolmarCommandID command, ZTolmarMessage& request, ZTolmarMessage& answer,
                            const juce::uint8* frame, juce::uint32 length, juce::MemoryBlock& reply,
                            unsigned int& replyLength);
    void zhandleGenericRequest(int connectionID, ZorvanTolmarCommandID command, ZTolmarMessage& request,
                               ZTolmarMessage& answer, const juce::uint8* frame, juce::uint32 length,
                               juce::MemoryBlock& reply, unsigned int& replyLength);
    // Replaces the project group with the 8-byte keys of the value (the computer's own and repeats
    // skipped) and tells the listeners.
    void zreplaceProjectGroup(const juce::uint8* value, juce::uint32 length);
    void zsendSystemHeartBeat();
    void zbuildSystemDeviceInfoMessage();
    void zhandleHeartBeat(ZTolmarMessage& message, const juce::String& sender);
    // The steps of a heartbeat, in order.
    struct HeartBeat;
    bool zreadHeartBeatAddress(HeartBeat& beat);
    bool zreadHeartBeatEssentials(HeartBeat& beat);
    void zrefreshGroupDevice(juce::uint64 macKey, const juce::String& ip);
    void zreadHeartBeatSettings(HeartBeat& beat);
    bool zaskDeviceInfo(const HeartBeat& beat, const juce::String& sender);
    // The outcome of a device-information exchange (a handler thread of the pool).
    void zdeviceInfoReplied(const ZTolmarDeviceInfoPool::Job& job, const juce::uint8* frame, juce::uint32 length);
    void zdeviceInfoFailed(const ZTolmarDeviceInfoPool::Job& job);
    // True when the device answered from that address and port lately though no listener took it
    // yet, so its heartbeats ask again only after a pause; false forgets it.
    bool zansweredLately(juce::uint64 macKey, const juce::String& ip, int controlPort);
    void zhandleUDPRun(ZTolmarMessage& message);
    void zhandleUDPReset(ZTolmarMessage& message);
    void zhandleUDPSetEthernet(ZTolmarMessage& message);
    void zrunStop();

    ZDeviceID* systemDeviceID = nullptr;
    juce::String systemMacText;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> serviceStarted{false};
    std::atomic<bool> resetRequested{false};
    std::atomic<int> lastHeartbeatStatus{0};

    ClientPtr controlClient;
    ClientPtr updateClient;
    ClientPtr auxiliaryClient;
    std::unique_ptr<ZUDPTolmarServer> udpServer;
    std::unique_ptr<ZUDPClient> udpClient;

    // Stopped before anything it uses goes (destructor, ZstopService).
    std::unique_ptr<ZTolmarDeviceInfoPool> deviceInfoPool;
    // Devices whose information came: "ip:port" and when (cleared at each start).
    std::mutex answeredLock;
    std::map<juce::uint64, std::pair<juce::String, juce::int64>> answeredDevices;

    ZListenerList<ZTolmarDeviceServiceListener> deviceServiceListeners;
    ZListenerList<ZTolmarDSPServiceListener> dspServiceListeners;
    ZListenerList<ZTolmarControlCommandListener> controlCommandListeners;

    // Serialises rebuilds of the heartbeat and keep-alive reply (connections ask at once).
    juce::CriticalSection systemMessagesLock;
    ZTolmarNumericMessage keepAliveMessage;
    ZTolmarNumericMessage keepAliveReplyMessage;
    ZTolmarStringMessage deviceInfoRequestMessage;
    ZTolmarStringMessage systemDeviceInfoMessage;
    ZTolmarStringMessage heartbeatMessage;

    // Update connections of the device role; the two connection handlers hold the lock.
    mutable juce::CriticalSection updateConnectionLock;
    ZUnique32BitID updateConnectionIDs;
    std::map<int, ZTCPProcessor*> updateConnections;
    std::unique_ptr<ZTCPServer> deviceRoleServers[2];
    juce::CriticalSection deviceRoleLock; // guards the server slots

    mutable juce::CriticalSection groupDevicesLock;
    std::map<juce::uint64, juce::String> groupDeviceAddresses;
    std::map<juce::uint64, int> groupDeviceKeepAlive;
};
