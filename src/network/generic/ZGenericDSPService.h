#pragma once
// The service that runs the XML-described protocols of other makers' devices: per registered device it
// opens what the protocol needs (a UDP server, the shared TCP client), prepares the messages to match,
// to send on a new connection and to send periodically; its thread sends the periodic ones, its receive
// handler parses what devices send and tells its listeners the values; its send operations write or read
// one parameter.
#include "network/generic/ZGenericMessageProcessingList.h"
#include "network/generic/ZTCPGenericClient.h"
#include "network/generic/ZUDPGenericServer.h"
#include "network/Z3rdPartyService.h"

#include <map>
#include <memory>
#include <vector>

class ZDeviceGenericParameterID;
class ZTCPClient;
class ZUDPClient;

class ZGenericDSPServiceListener
{
public:
    virtual ~ZGenericDSPServiceListener() = default;
    // parameter and value are valid during the call only.
    virtual void ZDSPGenericDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool createProxy) = 0;
};

class ZGenericDSPService : public ZGenericProtocolListener, public juce::Thread
{
public:
    ZGenericDSPService();
    ~ZGenericDSPService() override;

    // The service between ZstartService and ZstopService; null otherwise.
    static ZGenericDSPService* ZgetInstance();
    // The application's start-up: the third-party service, then a new TCP client (idle limit 500 ms) and UDP
    // client, all processing cleared, the thread started. On the message thread.
    static void ZstartService();
    // The application's shutdown: the third-party service, then all processing cleared, the thread stopped
    // (bounded), both clients stopped and deleted.
    static void ZstopService();

    // Sets up what the device's protocol needs; on failure false with a text for the user in error.
    bool ZregisterGenericProtocolProcessing(const juce::String& address, const ZGenericProtocolDescription* description,
                                            const ZDeviceGenericParameterID* deviceParameter, juce::String& error);
    // Drops every device's processing: connections, UDP servers, lists and tables.
    void ZclearAllGenericProtocolProcessing();
    // One parameter write or read over TCP; with a reply description the reply is read, parsed and reported.
    bool ZsendDSPTCPCommand(const ZGenericProtocolDescription* description,
                            const ZGenericMessageDescription* messageDescription,
                            const ZGenericMessageDescription* replyDescription, const ZDSPGenericParameterID* parameter,
                            const juce::Array<juce::var>* proxyValues, const juce::var& value);
    // One message over UDP, from the device's UDP server when it needs its port, else from the UDP client.
    bool ZsendDSPUDPCommand(const ZGenericProtocolDescription* description,
                            const ZGenericMessageDescription* messageDescription,
                            const ZDSPGenericParameterID* parameter, const juce::Array<juce::var>* proxyValues,
                            const juce::var& value);

    void ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int port, void* data,
                                unsigned int size) override;
    void run() override;

    // Parses the maker's ZP frame into the identifier and reports each committed value.
    void zprocessZorvanZPMessage(ZDSPGenericParameterID* parameter, const unsigned char* data, int count);
    // Deletes retired lists that are not busy.
    void zcheckAndCleanupProcessingList();

    // One service pass: TCP then UDP periodic messages (the thread runs it; tests may call it).
    void zrunPass();

    // The bound port of the device's UDP server, 0 when none.
    int ZgetUDPServerPort(const juce::String& address, int udpServerPort) const;
    int ZgetProcessingListCount() const;

    std::atomic<bool> stopFlag{false};
    std::unique_ptr<ZTCPGenericClient> tcpClient;
    std::unique_ptr<ZUDPClient> udpClient;
    ZListenerList<ZGenericDSPServiceListener> listeners;

    // Device key of the tables: the address text, ":" and the port.
    static juce::String ZdeviceKey(const juce::String& address, int port) { return address + ":" + juce::String(port); }

private:
    using ListTable = std::map<juce::String, ZGenericMessageProcessingList*>;

    bool zstartUDPServer(const juce::String& address, const ZGenericProtocolDescription* description,
                         const juce::String& serverKey, int& boundPort);
    void zregisterProcessingMessage(ZorvanControlTransportType transport, const juce::String& address, int port,
                                    const juce::String& key, const ZGenericProtocolDescription* description,
                                    const ZDeviceGenericParameterID* deviceParameter);
    void zregisterPeriodicMessage(ZorvanControlTransportType transport, const juce::String& address, int port,
                                  const juce::String& key, const ZGenericProtocolDescription* description,
                                  const ZDeviceGenericParameterID* deviceParameter, int dynamicPort);
    // A new list with an identifier set from the protocol's defaults and the device's attributes.
    ZGenericMessageProcessingList* zcreateList(const ZGenericProtocolDescription* description,
                                               const juce::String& address, int port, int localPort,
                                               const ZDeviceGenericParameterID* deviceParameter);
    // Loads and encodes the outgoing entries into the list; the sequence counter advances per message.
    static void zaddOutgoing(ZGenericMessageProcessingList& list,
                             const std::vector<std::unique_ptr<ZGenericOutgoingMessageDescription>>& entries,
                             int dynamicPort, juce::uint32* sharedSequence, bool periodic);
    // Takes the list for a send (busy under the processing lock); false when it is busy or retired.
    bool ztakeList(ZGenericMessageProcessingList* list);
    // The device's start-up list, marked busy; null when there is none or it is in use.
    ZGenericMessageProcessingList* ztakeStartList(const juce::String& key);
    // Hands a taken start-up list to the TCP client, which sends it only on a connection it opens now, and
    // releases it; true when there is none or it went out.
    bool zsendStartList(ZGenericMessageProcessingList* startList, const juce::String& address,
                        const ZGenericProtocolDescription* description);
    void zreleaseList(ZGenericMessageProcessingList* list);
    void zreport(ZDSPGenericParameterID* parameter, juce::var& value, bool createProxy);
    // Stops and deletes both clients.
    void zdeleteClients();
    // Sleeps up to ms, waking at once on a stop.
    void zpause(int ms);

    std::atomic<bool> processingEnabled{false};
    std::map<juce::String, const ZGenericProtocolDescription*> tcpProtocols, udpProtocols;
    std::map<juce::String, juce::uint32> tcpSequence, udpSequence;
    std::map<juce::String, std::shared_ptr<ZUDPGenericServer>> udpServers;
    // The few threads that read every device's UDP server (held while there are servers).
    std::shared_ptr<ZSocketServicePool> udpServicePool; // under processingLock
    std::map<juce::String, int> udpServerPorts;
    std::map<int, ZUDPGenericServer*> udpServersByLocalPort;
    ListTable tcpProcessingLists, tcpStartLists, tcpPeriodicLists, udpProcessingLists, udpPeriodicLists;
    std::vector<std::unique_ptr<ZGenericMessageProcessingList>> allProcessingLists;
    juce::CriticalSection sendLock;
    mutable juce::CriticalSection processingLock;
    int elapsedMs = 0;

    static std::unique_ptr<ZGenericDSPService> C_Singleton;
};
