#pragma once
// The program's one endpoint for Varnello devices: its thread (heartbeat), the listener and filter
// of the three UDP receive servers, and the owner of the UDP and TCP clients through which every
// Varnello frame leaves the computer. Requests with replies and bulk loads run on the caller's
// thread.
#include "network/transport/ZNetworkTypes.h"
#include "network/varnello/ZVarnelloCPUMessage.h"

#include "core/ZListenerList.h"
#include "core/ZUnique32BitID.h"

#include <memory>
#include <condition_variable>
#include <mutex>
#include <set>
#include <vector>

class ZDeviceID;
class ZDSPZorvanParameterID;
class ZTCPClient;
class ZTCPServer;
class ZUDPClient;
class ZUDPVarnelloServer;
class ZVarnelloCPUDataLoadMessage;
class ZVarnelloCPUDeviceInfoMessage;

// Told of heartbeats, device information, device notices and transfer progress.
class ZVarnelloDeviceServiceListener
{
public:
    virtual ~ZVarnelloDeviceServiceListener() = default;
    virtual void ZDeviceHeartBeatReceived(juce::uint64 deviceID, unsigned short status) = 0;
    // Each heartbeat let in, with the address it came from.
    virtual void ZheartbeatFrom(juce::uint64, const juce::String&) {}
    virtual void ZDeviceLocalProgressUpdate(juce::uint64 deviceID, bool first, bool last, const juce::String& text,
                                            double progress) = 0;
    // The identity lives only during the call.
    virtual void ZDeviceInfoReceived(juce::uint64 deviceID, ZDeviceID* identity, bool online) = 0;
    virtual void ZDevicePresetRecalled(juce::uint64 deviceID) = 0;
    virtual void ZDeviceNetlistRenewed(juce::uint64 deviceID) = 0;
    virtual void ZConfigReLoadReceived() = 0;
    virtual void ZAndroidFirmwareLoadReceived() = 0;
    virtual void ZDeviceFlashActionReceived(bool on) = 0;
    virtual void ZDeviceUDPTestResultReceived(juce::uint64 deviceID) = 0;
};

// Told of DSP values devices broadcast.
class ZVarnelloDSPServiceListener
{
public:
    virtual ~ZVarnelloDSPServiceListener() = default;
    // The parameter lives only during the call.
    virtual void ZDSPVarnelloDataUpdated(juce::uint64 deviceID, ZDSPZorvanParameterID* parameter, int value) = 0;
    virtual void ZDSPQueryInterestedInDevice(juce::uint64 deviceID, bool& interested) = 0;
};

// Direction of a command sequence.
enum ZVarnelloCommandSequenceType : int32_t
{
    ZVARNELLO_SEQUENCE_READ = 0,
    ZVARNELLO_SEQUENCE_LOAD = 1
};

// The one-byte kind a begin message carries; the computer always sends 0.
enum ZVarnelloDataLoadType : juce::uint8
{
    ZVARNELLO_LOAD_TYPE_DEFAULT = 0
};

// What a bulk load the computer receives holds, and the step of a received bulk frame.
enum ZVarnelloBulkLoadType : int
{
    ZVARNELLO_BULK_NETLIST = 0,
    ZVARNELLO_BULK_SCHEMATIC = 1,
    ZVARNELLO_BULK_FIRMWARE = 2,
    ZVARNELLO_BULK_PRESET = 3,
    ZVARNELLO_BULK_FILE = 4,
    ZVARNELLO_BULK_PANEL_MINI = 5,
    ZVARNELLO_BULK_TYPE_COUNT = 6
};
enum ZVarnelloBulkLoadAction : int
{
    ZVARNELLO_BULK_BEGIN = 0,
    ZVARNELLO_BULK_DATA = 1,
    ZVARNELLO_BULK_END = 2
};

// Times and ports of the service; tests shorten the times.
struct ZVarnelloServiceTimes
{
    int busyPauseMs = 2000; // pause before resending to a busy device
    int heartbeatMs = 1000; // the thread's wake-up
    int replyBudgetMs = -1; // a reply's whole wait; -1: the network seam's budget
    // Device-information broadcasts leave at most once in this time; asks in between are sent
    // together at its end (every device answers each broadcast, so one per device is not needed).
    int infoRequestGapMs = 250;
};

class ZVarnelloService : public juce::Thread, public ZServerListener, public ZMessageFilterListener
{
public:
    static constexpr int C_tcpPort = 10001;
    static constexpr int C_udpPort = 10002;
    static constexpr int C_udpBroadcastPort = 10006; // filtered: DSP value broadcasts
    static constexpr int C_udpPort3 = 10003;

    ZVarnelloService();
    ~ZVarnelloService() override;

    // Start-up (message thread): new clients, messages and flags, the three UDP servers and the
    // thread. Returns the well-known ports that could not be bound.
    juce::Array<int> ZstartService(ZDeviceID* systemDevice);
    // Stops the servers (bounded waits) and ends the thread loop; the clients stay.
    void ZstopService();
    // Broadcasts a device-information request (command 14) on every interface, at once or, within
    // the request gap of the last one, from the service thread at the gap's end.
    void ZsendDeviceInfoRequest();
    void ZaddInterestedDSPBroadcastDeviceID(juce::uint64 deviceID);
    void ZremoveInterestedDSPBroadcastDeviceID(juce::uint64 deviceID);

    // A device passed to a request is the sender's own copy of the identity (read under the
    // identity's lock at the proxy), so its fields are read here without a lock.
    bool zudpSendCommand(ZDeviceID* device, ZVarnelloMessage* message);
    bool zudpSendCommandToAllInterfaces(ZDeviceID* device, ZVarnelloMessage* message);
    void zsendSystemDeviceInfo();
    bool ZsendDeviceUDPTestResponse(ZDeviceID* device);

    // ---- requests with replies (caller's thread) ----
    bool ztcpSendCommandAndGetReply(ZDeviceID* device, ZVarnelloMessage* request, ZVarnelloMessage* reply);
    bool ztcpSendCommand(ZDeviceID* device, ZVarnelloMessage* request);
    bool ZsendNetlistInfoRequest(ZDeviceID* device, unsigned int* size, juce::String& hash);
    bool ZsendSchematicInfoRequest(ZDeviceID* device, unsigned int* size, juce::String& hash);
    // Fills entries 0 to 69 of the three arrays.
    bool ZsendPresetInfoRequest(ZDeviceID* device, unsigned char* states, juce::String* names, juce::String* hashes);
    bool ZreadFileInfoFromDevice(ZDeviceID* device, const juce::String& fileName, juce::String& text,
                                 unsigned int* size);
    bool ZreadDeviceRTClock(ZDeviceID* device, juce::String& clock);
    bool ZsendRemoteResetRequest(ZDeviceID* device, bool alsoByUDP);
    bool ztcpSendSimpleCPUActionCommandMessage(ZDeviceID* device, juce::uint16 command, unsigned char action);
    bool ZsendDeviceNetlistRunRequest(ZDeviceID* device);
    bool ZsendDeviceFirmwareUpgradeRunRequest(ZDeviceID* device);
    bool ZsendDeviceNameChangeRequest(ZDeviceID* device, const juce::String& name);
    // A site manager's configuration: cleared before an upload (0x48), reloaded after it (0x47).
    bool ZsendDeviceSiteManagerClearConfigRequest(ZDeviceID* device);
    bool ZsendDeviceSiteManagerConfigReloadRequest(ZDeviceID* device);
    // A header-only CPU command with a header reply (clear user data, TCP test).
    bool ztcpSendSimpleCPUCommandMessage(ZDeviceID* device, juce::uint16 command);
    // The 70 preset enable bytes (command 16): 0 for a preset of the design, 0xFF otherwise.
    bool ZloadPresetMaskToDevice(ZDeviceID* device, const unsigned char* mask);
    // Recalls a preset (command 49).
    bool ZsendDevicePresetRecallRequest(ZDeviceID* device, juce::uint16 preset);

    // A request of the given class whose reply is a CPU header; fill completes the request after
    // its command is loaded. False, with the failure text logged, without a TCP client or when
    // the exchange failed.
    template <typename Request, typename Fill>
    bool ZsendRequestWithHeaderReply(ZDeviceID* device, juce::uint16 command, const juce::String& failure, Fill&& fill)
    {
        Request request;
        request.ZinitializeMessage();
        request.ZloadCommand(command);
        fill(request);
        ZVarnelloCPUCommandMessage reply;
        reply.ZinitializeMessage();
        if (!ZhasTCPClient() || !ztcpSendCommandAndGetReply(device, &request, &reply))
        {
            zlogFailure(failure);
            return false;
        }
        return true;
    }
    bool ZhasTCPClient() const;

    // ---- bulk loads (caller's thread) ----
    bool ztcpSendCommandSequenceAndGetReply(ZDeviceID* device, ZVarnelloCommandSequenceType direction,
                                            juce::uint16 beginCommand, juce::uint16 endCommand,
                                            ZVarnelloDataLoadType loadType, unsigned short segmentSize,
                                            ZVarnelloCPUDataLoadMessage* dataMessage, unsigned char* data,
                                            juce::uint32 length, bool fitReply, int progressLabel);
    bool ZloadFileToDevice(ZDeviceID* device, const juce::String& path, const juce::String& hash,
                           const unsigned char* data, juce::uint32 length);
    bool ztcpSendExtendedMessageCommandAndGetReply(ZDeviceID* device, ZVarnelloMessage* request,
                                                   ZVarnelloMessage* reply);
    bool ZreadNetlistFromDevice(ZDeviceID* device, unsigned char* buffer, juce::uint32 length);
    bool ZreadSchematicFromDevice(ZDeviceID* device, unsigned char* buffer, juce::uint32 length);
    bool Zread3rdPartyConfigFromDevice(ZDeviceID* device, unsigned char* buffer, juce::uint32 length);
    bool ZreadPresetDataFromDevice(ZDeviceID* device, unsigned short preset, unsigned char* buffer,
                                   juce::uint32 length);
    bool ZloadNetlistInfoToDevice(ZDeviceID* device, juce::uint32 size, const juce::String& hash);
    bool ZloadSchematicInfoToDevice(ZDeviceID* device, juce::uint32 size, const juce::String& hash);
    bool ZloadSchematicToDevice(ZDeviceID* device, const unsigned char* data, juce::uint32 length);
    bool ZloadPCPanelConfigToDevice(ZDeviceID* device, const juce::String& name, const unsigned char* data,
                                    juce::uint32 length);
    bool ZloadPCImageFileToDevice(ZDeviceID* device, const juce::String& name, const unsigned char* data,
                                  juce::uint32 length);
    bool ZloadAndroidFirmwareToDevice(ZDeviceID* device, const juce::String& name, const unsigned char* data,
                                      juce::uint32 length);

    // ---- thread and server listener ----
    void run() override;
    // Connections of the device role are numbered, so a transfer ends with its connection.
    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) override;
    // One frame another party sent to the computer over TCP (length: L, or E for an extended
    // frame); the reply frame and its length (0: none) and the result code.
    void ZtcpMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int length, juce::MemoryBlock& reply,
                            unsigned int* replyLength, unsigned char* result) override;
    // The same on the frame's bytes (frameBytes: the whole frame as received).
    unsigned char zhandleTCPFrame(int connectionID, const unsigned char* frame, unsigned int frameBytes,
                                  juce::MemoryBlock& reply, unsigned int& replyLength);
    // The bulk-load state machine of one type; frame and frameBytes are used by the data step.
    unsigned char zhandleBulkDataLoadMessage(int connectionID, ZVarnelloBulkLoadType type,
                                             ZVarnelloBulkLoadAction action, const unsigned char* frame,
                                             unsigned int frameBytes);
    bool ZisBulkReceiving(ZVarnelloBulkLoadType type) const;

    // ---- the computer as a device (nothing in the program starts it) ----
    // Listens on the port of the local address (every address when empty) for peers that send
    // Varnello frames to the computer; false when the port cannot be opened.
    bool ZstartDeviceRole(const juce::String& localAddress = {}, int port = C_tcpPort);
    void ZstopDeviceRole();

    static const char* const C_receivingBulkLoadFileName[ZVARNELLO_BULK_TYPE_COUNT];
    // What one received transfer may hold before it is ended.
    static constexpr size_t C_maxBulkBytes = 64u * 1024u * 1024u;
    void ZudpMessageHandler(juce::MemoryBlock& frame, unsigned int length, unsigned char* result) override;
    // As ZudpMessageHandler; a device the frame names for the first time registers only as far as
    // its sender address may (ZSenderAdmission).
    void ZudpMessageFromHandler(juce::MemoryBlock& frame, unsigned int length, unsigned char* result,
                                const juce::String& senderAddress, int senderPort) override;
    void ZcheckMessageFilter(ZNetworkProtocol protocol, void* frame, unsigned int length, bool* drop) override;

    // The UDP handler on raw bytes; the result byte as listed for ZudpMessageHandler.
    unsigned char zhandleUDPFrame(const unsigned char* frame, unsigned int length, const juce::String& sender = {});

    ZListenerList<ZVarnelloDeviceServiceListener> deviceListeners;
    ZListenerList<ZVarnelloDSPServiceListener> dspListeners;

    std::shared_ptr<ZTCPClient> ZgetTCPClient() const;
    std::shared_ptr<ZUDPClient> ZgetUDPClient() const;
    int ZgetBoundPort(int wellKnownPort) const;

    // The service's times (the defaults until a set); a set replaces them for later waits.
    const ZVarnelloServiceTimes& ZgetTimes() const;
    void ZsetTimes(const ZVarnelloServiceTimes& times);

    // Flags as the start-up sets them.
    std::atomic<bool> heartbeatEnabled{false};
    std::atomic<bool> tcpServerEnabled{false};
    std::atomic<bool> answerInformationRequests{false};
    std::atomic<bool> stopRequest{false};

    // Result bytes of the UDP handler.
    static constexpr unsigned char C_resultHandled = 0;
    static constexpr unsigned char C_resultFailedReply = 0x80;
    static constexpr unsigned char C_resultInfoMismatch = 0x81;
    static constexpr unsigned char C_resultUnknownPayload = 0x82;
    static constexpr unsigned char C_resultUnexpectedCommand = 0x83;
    // Result bytes of the device role.
    static constexpr unsigned char C_resultAlreadyReceiving = 0x85;
    static constexpr unsigned char C_resultNotReceiving = 0x86;
    static constexpr unsigned char C_resultTempFileFailed = 0x87;
    static constexpr unsigned char C_resultBadSegment = 0x88;
    static constexpr unsigned char C_resultRemoveFailed = 0x89;

private:
    void zlogFailure(const juce::String& text);
    void zhandleCPUFrame(const unsigned char* frame, unsigned int length, unsigned char& result,
                         const juce::String& sender);
    // Whether the device is heard: confirmed; otherwise it is asked at its address, as far as the
    // address may.
    bool zheardFrom(const juce::String& sender, juce::uint64 deviceID);
    // The service for asks whose answer comes after it is gone: null from its destruction on.
    struct Asker
    {
        std::mutex lock;
        ZVarnelloService* service = nullptr;
    };
    std::shared_ptr<Asker> asker = std::make_shared<Asker>();
    // Asks the one address for its device information (command 14).
    void zaskDeviceInfo(const juce::String& address);
    void zhandleDeviceInfo(const unsigned char* frame, unsigned int length, unsigned char& result,
                           const juce::String& sender);
    // lastRead, when given, takes the last parameter read.
    void zhandleDSPWrite(const unsigned char* frame, unsigned int length, ZDSPZorvanParameterID* lastRead = nullptr);
    void zhandleDSPMultiWrite(const unsigned char* frame, unsigned int length,
                              ZDSPZorvanParameterID* lastRead = nullptr);
    unsigned char zhandleTCPDSPMessage(const unsigned char* frame, unsigned int length, bool multi,
                                       juce::MemoryBlock& reply, unsigned int& replyLength);
    unsigned char zhandleTCPCPUMessage(int connectionID, const unsigned char* frame, unsigned int length,
                                       juce::MemoryBlock& reply, unsigned int& replyLength);
    unsigned char zhandleTCPPCConfigMessage(const juce::String& peer, const unsigned char* frame, unsigned int length,
                                            juce::MemoryBlock& reply, unsigned int& replyLength);
    // The address of a numbered connection's peer (empty: none); Locked: bulkLock is held.
    juce::String zpeerOf(int connectionID) const;
    juce::String zpeerOfLocked(int connectionID) const;

    // One type's received transfer: held in memory, stored whole at its end.
    struct BulkReceive
    {
        bool receiving = false;
        bool preparing = false; // the begin is still setting up the file
        int owner = -1;         // the connection that began it
        juce::uint16 expected = 0;
        juce::MemoryBlock data;
    };
    // Ends the transfers of numbered connections and forgets the numbers (after a server stop).
    void zendConnectionTransfers();
    mutable std::mutex bulkLock; // guards bulk and connectionIDs
    BulkReceive bulk[ZVARNELLO_BULK_TYPE_COUNT];
    ZUnique32BitID connectionIDs;
    void zsendHeartbeat();
    void zbroadcastDeviceInfoRequest();
    // Sends the deferred information request when its time has come; the milliseconds until it
    // is due otherwise (-1: none waits).
    int zsendDueInfoRequest();
    // Sleeps up to ms; returns early (false) when the service stops.
    bool zpause(int ms);
    // Stops the servers and ends the thread loop.
    void zstopServers();
    // One request and its reply on the device's connection; the reply bytes read (the reply ends at
    // its header's length), or -1 when no connection or the write failed.
    struct ZPrimitive;
    // The exchange with one resend after a busy reply.
    bool zsendWithRetry(ZDeviceID* device, ZVarnelloMessage* request, unsigned int requestSize, ZVarnelloMessage* reply,
                        const ZPrimitive& primitive);
    int zexchange(ZDeviceID* device, const unsigned char* request, unsigned int requestSize, unsigned char* reply,
                  unsigned int replyCapacity);

    mutable std::mutex clientLock; // guards the two client pointers
    std::shared_ptr<ZTCPClient> tcpClient;
    std::shared_ptr<ZUDPClient> udpClient;
    std::unique_ptr<ZTCPServer> tcpServer;
    std::unique_ptr<ZUDPVarnelloServer> udpServers[3];
    mutable std::mutex serverLock; // guards the server pointers

    std::atomic<ZDeviceID*> systemDevice{nullptr};
    mutable std::recursive_mutex interestedLock;
    std::set<juce::uint64> interestedDevices;

    std::mutex systemMessageLock; // the two kept messages are sent from several threads
    std::unique_ptr<ZVarnelloCPUCommandMessage> heartbeatMessage;
    std::unique_ptr<ZVarnelloCPUDeviceInfoMessage> systemInfoMessage;
    juce::uint32 lastStatusWord = 0;
    std::atomic<bool> stopping{false};
    std::mutex infoRequestLock; // guards the two below
    juce::int64 lastInfoRequestMs = 0;
    bool infoRequestPending = false;
    // Earlier sets stay alive: a request may still be reading them.
    std::mutex timesLock;
    std::vector<std::unique_ptr<ZVarnelloServiceTimes>> allTimes;
    std::atomic<const ZVarnelloServiceTimes*> times{nullptr};
    // Busy pauses wait on it; a stop wakes them.
    std::mutex pauseLock;
    std::condition_variable pauseWake;
};
