/*
 * Starts and stops the service, sends its UDP messages and turns received UDP frames into listener
 * calls. Servers put up by ZstartService hand each frame to ZudpMessageFromHandler, which passes
 * it by payload type and then by CPU command to a handler that decodes it and calls the device or
 * DSP listeners. Outgoing messages get their header, length and CRC in zprepareUDP and leave
 * through the current UDP client. The thread in run sends the heartbeat while it is enabled, and
 * the information requests that were held back. Clients, servers, kept messages, request timing
 * and interested devices each have their own lock, since callers, receive servers and the service
 * thread meet here.
 */
#include "network/varnello/ZVarnelloService.h"

#include "core/ZDeviceID.h"
#include "core/ZLogger.h"
#include "core/ZThreadStop.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZSenderAdmission.h"
#include "network/transport/ZTCPClient.h"
#include "network/transport/ZTCPServer.h"
#include "network/transport/ZUDPClient.h"
#include "network/varnello/ZVarnelloCPUSetupMessages.h"
#include "network/varnello/ZVarnelloDSPMessage.h"
#include "network/varnello/ZVarnelloEndpoints.h"
#include "network/varnello/ZVarnelloExchange.h"

#include <cstring>
#include <vector>

using namespace ZVarnelloFrame;

namespace
{

// Built on the first call and kept until the program ends, so ZgetTimes can hand out a reference
// to it.
const ZVarnelloServiceTimes& zdefaultTimes()
{
    static const ZVarnelloServiceTimes defaults;
    return defaults;
}

// The three receive servers, in start order.
constexpr int C_serverPorts[3] = {ZVarnelloService::C_udpPort, ZVarnelloService::C_udpBroadcastPort,
                                  ZVarnelloService::C_udpPort3};
} // namespace

ZVarnelloService::ZVarnelloService() : juce::Thread("Varnello Network Service")
{
    // The callback zheardFrom gives away shares the asker, not the service, so it can still run
    // after the service is gone.
    asker->service = this;
}

ZVarnelloService::~ZVarnelloService()
{
    {
        // Goes first: taking the lock waits for a callback that is just sending through this
        // service, and later callbacks find null and do nothing. Clearing it after the clients had
        // stopped would let a callback in halfway through the teardown.
        const std::lock_guard<std::mutex> guard(asker->lock);
        asker->service = nullptr;
    }
    {
        // Set under the lock the waiters use. Otherwise a zpause could test the flag, miss the
        // notify and sleep its whole time.
        std::lock_guard<std::mutex> lock(pauseLock);
        stopping = true;
    }
    pauseWake.notify_all();
    // The flag comes before notify, so the loop woken from its wait already sees it and leaves.
    stopRequest = true;
    notify();
    ZThreadStop::Zstop(*this, 5000);
    // Slots are empty here if ZstopService has already moved the servers out.
    for (auto& server : udpServers)
        if (server != nullptr)
        {
            server->ZstopServer();
            server->ZstopThread();
        }
    if (auto client = ZgetTCPClient())
        client->ZstopClient();
    if (auto client = ZgetUDPClient())
        client->ZstopClient();
}

// Reads the pointer without a lock. The reference stays valid after a later ZsetTimes because old
// sets are kept in allTimes, but it then shows the old values, so waits call this anew each time.
const ZVarnelloServiceTimes& ZVarnelloService::ZgetTimes() const
{
    const ZVarnelloServiceTimes* set = times.load();
    return set != nullptr ? *set : zdefaultTimes();
}

void ZVarnelloService::ZsetTimes(const ZVarnelloServiceTimes& newTimes)
{
    // The lock keeps two setters from changing the vector at once. The copy is complete before its
    // address is published, and the vector holds pointers, so its growth never moves a set that
    // someone is reading.
    std::lock_guard<std::mutex> guard(timesLock);
    allTimes.push_back(std::make_unique<ZVarnelloServiceTimes>(newTimes));
    times = allTimes.back().get();
}

// True when the whole time has passed, false when the service is stopping. A negative ms counts as
// 0, which makes the call a plain test of the flag. As stopping stays set until the next
// ZstartService, pauses begun after a stop return false at once.
bool ZVarnelloService::zpause(int ms)
{
    std::unique_lock<std::mutex> lock(pauseLock);
    return !pauseWake.wait_for(lock, std::chrono::milliseconds(juce::jmax(0, ms)), [this] { return stopping.load(); });
}

// Hands out a shared copy, so a caller in the middle of a send keeps its client alive while
// ZstartService swaps in a new one. Null before the first start; callers must test it.
std::shared_ptr<ZTCPClient> ZVarnelloService::ZgetTCPClient() const
{
    std::lock_guard<std::mutex> lock(clientLock);
    return tcpClient;
}

std::shared_ptr<ZUDPClient> ZVarnelloService::ZgetUDPClient() const
{
    std::lock_guard<std::mutex> lock(clientLock);
    return udpClient;
}

// Looks up by the well-known number, not by the port ZNetworkEnvironment maps it to. Gives 0 for a
// number not in the table and for a server that is not running or could not bind.
int ZVarnelloService::ZgetBoundPort(int wellKnownPort) const
{
    std::lock_guard<std::mutex> lock(serverLock);
    for (int i = 0; i < 3; ++i)
        if (C_serverPorts[i] == wellKnownPort && udpServers[i] != nullptr)
            return udpServers[i]->ZgetBoundPort();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Start and stop

juce::Array<int> ZVarnelloService::ZstartService(ZDeviceID* system)
{
    juce::Array<int> failedPorts;
    ZVarnelloService& s = *this;

    // 1. New clients.
    auto tcp = std::make_shared<ZTCPClient>("Varnello");
    auto udp = std::make_shared<ZUDPClient>();
    // Both clients are started before they are published below, so no other thread can fetch one
    // that has not been started.
    tcp->ZstartClient();
    udp->ZstartClient();
    std::shared_ptr<ZTCPClient> oldTCP;
    std::shared_ptr<ZUDPClient> oldUDP;
    {
        // Only the swap happens under the lock. The old clients are stopped after it is released,
        // so the getters need not wait for that.
        std::lock_guard<std::mutex> lock(s.clientLock);
        oldTCP = std::exchange(s.tcpClient, tcp);
        oldUDP = std::exchange(s.udpClient, udp);
    }
    if (oldTCP != nullptr)
        oldTCP->ZstopClient();
    if (oldUDP != nullptr)
        oldUDP->ZstopClient();

    // 2. Stop what ran before, keeping the status word for the new heartbeat.
    const juce::uint32 savedStatus = s.lastStatusWord;
    zstopServers();
    // The old thread has to end before stopRequest is cleared below, or it could miss the stop and
    // go on looping. With the default heartbeatMs of 1000 the limit passed is 2000.
    ZThreadStop::Zstop(s, ZgetTimes().heartbeatMs + 1000);
    s.lastStatusWord = 0;

    // 3-4. The heartbeat and the computer's own device information.
    {
        // Other threads may be sending these messages through zsendSystemDeviceInfo while they are
        // replaced.
        std::lock_guard<std::mutex> lock(s.systemMessageLock);
        s.heartbeatMessage = std::make_unique<ZVarnelloCPUCommandMessage>();
        s.heartbeatMessage->ZinitializeMessage();
        s.heartbeatMessage->ZloadCommand(ZVARNELLO_CPU_HEARTBEAT, 0, (juce::uint16) savedStatus);
        s.systemInfoMessage = std::make_unique<ZVarnelloCPUDeviceInfoMessage>();
        s.systemInfoMessage->ZinitializeMessage();
        s.systemInfoMessage->ZloadCommand(ZVARNELLO_CPU_DEVICE_INFO);
        // A null system, or one of another class, fails the cast, and the message then keeps the
        // payload its initialization gave it.
        if (auto* varnello = dynamic_cast<ZVarnelloDeviceID*>(system))
            s.systemInfoMessage->ZgetTypedPayload()->ZloadDeviceInfo(*varnello);
    }

    // 5. Flags.
    {
        // A request held back in the previous run is dropped here. lastInfoRequestMs is kept, so
        // the gap also counts across a restart.
        std::lock_guard<std::mutex> lock(s.infoRequestLock);
        s.infoRequestPending = false;
    }
    s.stopping = false;
    // zstopServers left this set, and run does not clear it, so without this line the new thread
    // would leave its loop at once.
    s.stopRequest = false;
    s.tcpServerEnabled = false;
    s.answerInformationRequests = true;

    // 6. The receive servers; the one on port 10006 keeps only wanted DSP broadcasts.
    for (int i = 0; i < 3; ++i)
    {
        bool ok = false;
        // The constructor reports through ok whether the port was bound. A failed port is returned
        // under its well-known number, its slot stays empty and the remaining servers are still
        // started.
        auto server = std::make_unique<ZUDPVarnelloServer>(ZNetworkEnvironment::Zport(C_serverPorts[i]), ok);
        if (!ok)
        {
            failedPorts.add(C_serverPorts[i]);
            continue;
        }
        // Listener and filter are in place before the server's thread starts, so its first frame
        // already finds them.
        server->serverListeners.add(&s);
        if (C_serverPorts[i] == C_udpBroadcastPort)
        {
            server->messageFilterListeners.add(&s);
            server->messageFilterEnabled = true;
        }
        server->startThread();
        std::lock_guard<std::mutex> lock(s.serverLock);
        s.udpServers[i] = std::move(server);
    }

    // 7-9. The system device, the heartbeat switch and the thread.
    s.systemDevice = system;
    // Both places keep the bare pointer, so the device must outlive its use by the service. With
    // null, the loop skips the heartbeat and zsendSystemDeviceInfo gives up with a log entry.
    ZVarnelloMessage::C_systemDevice = system;
    // With the flags from step 5 this gives false (false && true). While it stays false, run sends
    // neither the first announcement nor heartbeats, but it still serves held-back information
    // requests.
    s.heartbeatEnabled = s.tcpServerEnabled && s.answerInformationRequests;
    // Comes last because run reads the flags and the system device as soon as it begins.
    s.startThread();
    return failedPorts;
}

void ZVarnelloService::ZstopService()
{
    {
        // Requests and busy pauses in progress give up.
        std::lock_guard<std::mutex> lock(pauseLock);
        stopping = true;
    }
    pauseWake.notify_all();
    // Ends the servers and asks the thread loop to finish, but does not wait for the thread. The
    // next ZstartService or the destructor does that.
    zstopServers();
}

// Moves the servers out under the lock and stops them without it, so ZgetBoundPort is not held up
// by the waits. All servers are told to stop first and waited for afterwards, so they wind down
// side by side instead of one after another.
void ZVarnelloService::zstopServers()
{
    ZVarnelloService& s = *this;
    s.heartbeatEnabled = false;
    std::unique_ptr<ZTCPServer> server;
    std::unique_ptr<ZUDPVarnelloServer> servers[3];
    {
        std::lock_guard<std::mutex> lock(s.serverLock);
        // With tcpServerEnabled false, a TCP server stays in its member and keeps running; only
        // the UDP servers are taken.
        if (s.tcpServerEnabled)
            server = std::move(s.tcpServer);
        for (int i = 0; i < 3; ++i)
            servers[i] = std::move(s.udpServers[i]);
    }
    if (server != nullptr)
        server->ZstopServer();
    for (auto& udp : servers)
        if (udp != nullptr)
        {
            udp->messageFilterListeners.remove(&s);
            udp->ZstopServer();
        }
    if (server != nullptr)
    {
        server->ZstopThread();
        server->c_serverListenerList.remove(&s);
        s.zendConnectionTransfers();
    }
    for (auto& udp : servers)
        if (udp != nullptr)
        {
            // The service stays registered as the listener until the server's thread has been
            // stopped, and only then is it removed.
            udp->ZstopThread();
            udp->serverListeners.remove(&s);
        }
    // The notify ends a wait in run early; the loop tests the flag right after waking.
    s.stopRequest = true;
    s.notify();
}

// ---------------------------------------------------------------------------------------------
// Thread

void ZVarnelloService::run()
{
    // The stop request was cleared by the start; clearing it here could lose a stop that came first.
    try
    {
        if (heartbeatEnabled)
            zsendSystemDeviceInfo();
        auto nextBeat = juce::Time::getMillisecondCounterHiRes() + ZgetTimes().heartbeatMs;
        // A request held back wakes the wait (notify); the wait then ends when it is due.
        int requestDue = -1;
        // Each pass sleeps until the next beat or the held-back request, whichever comes first,
        // then serves what is due. Two flags end the loop: the thread's own exit signal and
        // stopRequest, which zstopServers sets without waiting.
        while (!threadShouldExit() && !stopRequest)
        {
            // Measured against the due time, so the time spent sending does not delay later beats.
            // With nextBeat 5000, now 4400 and requestDue 150, the wait is min(600, 150) = 150 ms.
            int waitMs = (int) juce::jmax(0.0, nextBeat - juce::Time::getMillisecondCounterHiRes());
            if (requestDue >= 0)
                waitMs = juce::jmin(waitMs, requestDue);
            // A remainder below one millisecond is cut to 0, so the wait is skipped and the loop
            // turns until the beat is due. A negative value must not get here either, since
            // juce::Thread::wait takes it as no time limit.
            if (waitMs > 0)
                wait(waitMs);
            // Tested again after the wait, so a stop that ended it is not followed by another
            // send.
            if (threadShouldExit() || stopRequest)
                break;
            // Runs on every wake-up, as a notify may mean that a request was just held back. The
            // result limits the next wait; -1 means none is waiting.
            requestDue = zsendDueInfoRequest();
            const double now = juce::Time::getMillisecondCounterHiRes();
            // Woken early by a notify or a request: the beat keeps its due time.
            if (now < nextBeat)
                continue;
            // Keeps an even pace but does not make up a long backlog. With a 1000 ms beat,
            // nextBeat 5000 and now 5003 give 6000; now 9000 gives 9000, so one more beat follows
            // at once and the one after it is due at 10000.
            nextBeat = juce::jmax(nextBeat + ZgetTimes().heartbeatMs, now);
            if (heartbeatEnabled && systemDevice.load() != nullptr)
                zsendHeartbeat();
        }
    }
    catch (...)
    {
        // The try encloses the whole loop, so the thread ends after this entry and beats again
        // only after another ZstartService.
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->run: Exception detected! Skipping...");
    }
}

// Expects a system device: run tests for null before calling, and the pointer is used here without
// a further test.
void ZVarnelloService::zsendHeartbeat()
{
    if (ZgetUDPClient() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->zsendSystemHeartBeat: UDP Client not available. Send Aborted!");
        return;
    }
    // Held through the send, because zudpSendCommand writes header, length and CRC into this kept
    // message.
    std::lock_guard<std::mutex> lock(systemMessageLock);
    if (heartbeatMessage == nullptr)
        return;
    // Cut to the 16 bits the message carries, so a flag of 0x12345 counts as 0x2345 and a change
    // in the upper bits alone does not reload the message.
    const juce::uint32 status = (juce::uint16) systemDevice.load()->deviceIDStatusFlag;
    if (status != lastStatusWord)
    {
        lastStatusWord = status;
        heartbeatMessage->ZloadCommand(ZVARNELLO_CPU_HEARTBEAT, 0, (juce::uint16) status);
    }
    if (!zudpSendCommand(nullptr, heartbeatMessage.get()))
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->zsendSystemHeartBeat: Error writing UDP message to remote");
}

// ---------------------------------------------------------------------------------------------
// UDP sends

namespace
{
// Fills the header for a UDP send and finishes the frame; the bytes to send (0 when it cannot).
unsigned int zprepareUDP(ZDeviceID* device, ZVarnelloMessage* message)
{
    // The header fields are written before the length and CRC are worked out, so that those are
    // computed on the finished header.
    message->ZloadDestinationDevice(device);
    message->ZloadSourceDevice();
    message->ZloadTransportType(C_transportUDP);
    if (!message->ZupdateMessageLengthAndCRC())
        return 0;
    // The length field leaves out two bytes of the frame: a field of 30 means 32 bytes to send.
    // The cap keeps the send inside the buffer if the field claims more.
    return juce::jmin(message->ZgetBufferSize(), (unsigned int) message->ZgetLengthField() + 2);
}
} // namespace

// A null device means broadcast. The message is written to before it goes out, so one shared
// between threads must be locked by the caller. A null message gives n = 0 and ends in the same
// logged failure as a missing client.
bool ZVarnelloService::zudpSendCommand(ZDeviceID* device, ZVarnelloMessage* message)
{
    const juce::String destination =
        device != nullptr ? device->deviceIPAddressString : ZUDPClientConnection::C_broadcastIP;
    const unsigned int n = message != nullptr ? zprepareUDP(device, message) : 0;
    auto client = ZgetUDPClient();
    if (client == nullptr || n == 0 ||
        !client->ZsendMessage(destination, ZNetworkEnvironment::Zport(C_udpPort), client->localPort,
                              message->ZgetBuffer(), n))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->zudpSendCommand: Error writing UDP message to remote");
        return false;
    }
    return true;
}

// A broadcast (null device) goes out by the default route first and is given up if that fails,
// then once more from each local interface. For a given device only the interfaces are used, or
// the default route when none is listed.
bool ZVarnelloService::zudpSendCommandToAllInterfaces(ZDeviceID* device, ZVarnelloMessage* message)
{
    const juce::String destination =
        device != nullptr ? device->deviceIPAddressString : ZUDPClientConnection::C_broadcastIP;
    const unsigned int n = message != nullptr && message->ZgetBuffer() != nullptr ? zprepareUDP(device, message) : 0;
    if (n == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService::zudpSendCommandToAllInterfaces: empty message. Abort!");
        return false;
    }
    auto client = ZgetUDPClient();
    if (client == nullptr)
        return false;
    const int port = ZNetworkEnvironment::Zport(C_udpPort);
    auto sendDefault = [&]
    {
        if (client->ZsendMessage(destination, port, client->localPort, message->ZgetBuffer(), n))
            return true;
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService::zudpSendCommandToAllInterfaces: *** Error writing UDP message "
                                  "to generic interface");
        return false;
    };
    if (device == nullptr && !sendDefault())
        return false;
    const juce::StringArray interfaces = ZNetworkEnvironment::ZgetInterfaceAddresses();
    if (interfaces.isEmpty())
        return sendDefault();
    // An interface that fails is logged and the loop goes on. The result is still true, so true
    // does not mean that every interface sent the frame.
    for (const auto& address : interfaces)
        if (!client->ZsendMessageToInterface(destination, address, port, message->ZgetBuffer(), n))
            ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService::zudpSendCommandToAllInterfaces: *** Error writing UDP "
                                      "message to interface :" +
                                          address);
    return true;
}

// Sends the block ZstartService loaded; the system device is not read again here, so later changes
// to its identity do not show. Called by the service thread at its start and for a received
// information request, hence the lock around the kept message.
void ZVarnelloService::zsendSystemDeviceInfo()
{
    if (ZgetUDPClient() == nullptr || systemDevice.load() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->zsendSystemDeviceInfo: UDP Client not available. Send Aborted!");
        return;
    }
    std::lock_guard<std::mutex> lock(systemMessageLock);
    if (systemInfoMessage == nullptr || !zudpSendCommandToAllInterfaces(nullptr, systemInfoMessage.get()))
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->zsendSystemDeviceInfo: Error writing UDP message to remote");
}

// Sends at once, hands the request to the service thread, or does nothing because one is already
// waiting. With a 250 ms gap and the last broadcast at 1000, an ask at 1100 is held back, one at
// 1150 joins it, and the thread sends a single broadcast at 1250.
void ZVarnelloService::ZsendDeviceInfoRequest()
{
    ZVarnelloService* service = this;
    if (ZgetUDPClient() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->ZsendDeviceInfoRequest: UDP Client not available. Send Aborted!");
        return;
    }
    {
        // Many devices unknown at once each ask; one broadcast answers them all.
        const auto now = (juce::int64) juce::Time::getMillisecondCounterHiRes();
        std::lock_guard<std::mutex> lock(service->infoRequestLock);
        if (service->infoRequestPending)
            return;
        // A last time of 0 means none was sent yet. Without a running thread nobody would send a
        // held-back request, so it then goes out at once despite the gap.
        if (service->lastInfoRequestMs != 0 && now - service->lastInfoRequestMs < ZgetTimes().infoRequestGapMs &&
            service->isThreadRunning())
        {
            service->infoRequestPending = true;
            service->notify();
            return;
        }
        // At least 1, since 0 stands for never sent.
        service->lastInfoRequestMs = juce::jmax((juce::int64) 1, now);
    }
    // Outside the lock, so other callers asking meanwhile are not kept waiting by the sends.
    service->zbroadcastDeviceInfoRequest();
}

// Called by run on every pass. With the last broadcast at 1000, a gap of 250 and now 1100 it
// returns 150, the time run may still sleep; once nothing is left it sends and returns -1.
int ZVarnelloService::zsendDueInfoRequest()
{
    {
        std::lock_guard<std::mutex> lock(infoRequestLock);
        if (!infoRequestPending)
            return -1;
        const auto now = (juce::int64) juce::Time::getMillisecondCounterHiRes();
        const auto left = lastInfoRequestMs + ZgetTimes().infoRequestGapMs - now;
        if (left > 0)
            return (int) left;
        // Cleared and stamped before the send and under the lock, so an ask arriving during the
        // broadcast counts as a new one and waits for the next gap.
        infoRequestPending = false;
        lastInfoRequestMs = juce::jmax((juce::int64) 1, now);
    }
    // Without a client the request is dropped, not kept for later.
    if (ZgetUDPClient() != nullptr)
        zbroadcastDeviceInfoRequest();
    return -1;
}

// True only when the admission step reports the device as known; for any other step the caller
// drops the frame. An unknown device's first heartbeat is therefore lost, and the device is heard
// from a later frame on, once it has answered.
bool ZVarnelloService::zheardFrom(const juce::String& sender, juce::uint64 deviceID)
{
    // A device not confirmed yet is asked over TCP (which an address that only forges datagrams
    // cannot answer); once it answered, for its information, which is then heard.
    const auto target = [&sender, deviceID]
    {
        ZVarnelloDeviceID device;
        // Rebuilds the address from the low 48 bits of the ID, highest byte first: the shift runs
        // from 40 down to 0, so 0x010203040506 gives 01 02 03 04 05 06.
        for (int b = 0; b < 6; ++b)
            device.deviceMacAddress[b] = (unsigned char) (deviceID >> (8 * (5 - b)));
        device.deviceID = deviceID;
        device.deviceIPAddressString = sender;
        ZContactProbe::ZTarget probe;
        probe.address = sender;
        probe.port = ZNetworkEnvironment::Zport(C_tcpPort);
        probe.request = ZVarnelloExchange::ZnetlistInfoRequestBytes(&device);
        probe.who = "Varnello";
        return probe;
    };
    const auto step = ZSenderAdmission::ZannounceFrom(sender, deviceID, target,
                                                      [alive = asker](juce::uint64, const juce::String& address)
                                                      {
                                                          // Held during the whole ask, so the destructor
                                                          // cannot finish while the service is in use here.
                                                          const std::lock_guard<std::mutex> guard(alive->lock);
                                                          if (alive->service != nullptr)
                                                              alive->service->zaskDeviceInfo(address);
                                                      });
    return step == ZSenderAdmission::Step::known;
}

// Sends to the one address, but prepares the header with a null device as a broadcast does, since
// only the address is passed in. The message is local, so the lock for the kept messages is not
// needed.
void ZVarnelloService::zaskDeviceInfo(const juce::String& address)
{
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_DEVICE_INFO_REQUEST);
    const unsigned int n = zprepareUDP(nullptr, &request);
    auto client = ZgetUDPClient();
    if (client == nullptr || n == 0 ||
        !client->ZsendMessage(address, ZNetworkEnvironment::Zport(C_udpPort), client->localPort, request.ZgetBuffer(),
                              n))
        ZLogger::ZlogRepeatable(ZLOG_ERROR, address,
                                "ZVarnelloService->zaskDeviceInfo: Error writing UDP message to remote");
}

void ZVarnelloService::zbroadcastDeviceInfoRequest()
{
    ZVarnelloCPUCommandMessage request;
    request.ZinitializeMessage();
    request.ZloadCommand(ZVARNELLO_CPU_DEVICE_INFO_REQUEST);
    if (!zudpSendCommandToAllInterfaces(nullptr, &request))
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->ZsendDeviceInfoRequest: Error writing UDP message to remote");
}

// A null device broadcasts the reply. False is returned only without a client; a failed send is
// logged and still gives true.
bool ZVarnelloService::ZsendDeviceUDPTestResponse(ZDeviceID* device)
{
    if (ZgetUDPClient() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloService->ZsendDeviceUDPTestResponse: UDP Client not available. Send Aborted!");
        return false;
    }
    ZVarnelloCPUCommandMessage reply;
    reply.ZinitializeMessage();
    reply.ZloadCommand(ZVARNELLO_CPU_UDP_TEST_REPLY);
    if (!zudpSendCommand(device, &reply))
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloService->ZsendDeviceUDPTestResponse: Error writing UDP message to remote");
    return true;
}

// ---------------------------------------------------------------------------------------------
// Interested devices and the filter

void ZVarnelloService::ZaddInterestedDSPBroadcastDeviceID(juce::uint64 deviceID)
{
    std::lock_guard<std::recursive_mutex> lock(interestedLock);
    // A set, not a count: a device added twice is gone after a single remove.
    interestedDevices.insert(deviceID);
}

void ZVarnelloService::ZremoveInterestedDSPBroadcastDeviceID(juce::uint64 deviceID)
{
    std::lock_guard<std::recursive_mutex> lock(interestedLock);
    interestedDevices.erase(deviceID);
}

// Set up by ZstartService for the broadcast port alone. A frame passes only if it has the Varnello
// protocol and its source device is in the set, so with an empty set everything on that port is
// dropped. The frame's command plays no part.
void ZVarnelloService::ZcheckMessageFilter(ZNetworkProtocol protocol, void* frame, unsigned int length, bool* drop)
{
    if (drop == nullptr)
        return;
    if (protocol != VarnelloProtocol)
    {
        *drop = true;
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(interestedLock);
    *drop = interestedDevices.count(ZVarnelloMessage::ZgetDeviceID(frame, length)) == 0;
}

// ---------------------------------------------------------------------------------------------
// Received frames

void ZVarnelloService::ZudpMessageHandler(juce::MemoryBlock& frame, unsigned int length, unsigned char* result)
{
    ZudpMessageFromHandler(frame, length, result, {}, 0);
}

void ZVarnelloService::ZudpMessageFromHandler(juce::MemoryBlock& frame, unsigned int length, unsigned char* result,
                                              const juce::String& senderAddress, int)
{
    // The block may be larger than the frame (processors reuse it); never past either.
    length = (unsigned int) juce::jmin((size_t) length, frame.getSize());
    // Points into the caller's block without a copy. That holds because the handlers and listeners
    // below run before this call returns.
    const auto* bytes = static_cast<const unsigned char*>(frame.getData());
    // The computer's own broadcast coming back leaves the result alone.
    if (const ZDeviceID* system = systemDevice.load())
        if (length >= C_sourceOffset + 6 && std::memcmp(bytes + C_sourceOffset, system->deviceMacAddress, 6) == 0)
            return;
    const unsigned char code = zhandleUDPFrame(bytes, length, senderAddress);
    if (result != nullptr)
        *result = code;
}

unsigned char ZVarnelloService::zhandleUDPFrame(const unsigned char* frame, unsigned int length,
                                               const juce::String& sender)
{
    // Only the CPU handler and an unknown payload type change this. DSP frames too short to decode
    // and extended CPU frames are ignored and still count as handled.
    unsigned char result = C_resultHandled;
    switch (ZVarnelloMessage::ZgetPayloadType(frame, length))
    {
    case C_payloadDSP:
        zhandleDSPWrite(frame, length);
        break;
    case C_payloadDSPMultiWrite:
        zhandleDSPMultiWrite(frame, length);
        break;
    case C_payloadCPUExtended:
        break;
    case C_payloadCPU:
        zhandleCPUFrame(frame, length, result, sender);
        break;
    default:
        result = C_resultUnknownPayload;
        break;
    }
    return result;
}

// Passes one broadcast value to the DSP listeners. The frame holds the parameter's address
// followed by a four-byte value, which becomes a signed int, so 0xFFFFFFFF arrives as -1.
void ZVarnelloService::zhandleDSPWrite(const unsigned char* frame, unsigned int length,
                                       ZDSPZorvanParameterID* lastRead)
{
    // Decoded only when the frame holds a whole write.
    if (length < C_frameOverhead + ZVarnelloDSPAddress::C_entryLength)
        return;
    const juce::uint64 deviceID = ZVarnelloMessage::ZgetDeviceID(frame, length);
    ZDSPZorvanParameterID parameter;
    const unsigned char* at = frame + C_payloadOffset;
    ZVarnelloDSPAddress::Zread(at, parameter);
    const int value = (int) ZreadU32(at + ZVarnelloDSPAddress::C_length);
    if (lastRead != nullptr)
        ZVarnelloDSPAddress::Zread(at, *lastRead);
    dspListeners.callNewestFirst([&](ZVarnelloDSPServiceListener& listener)
                                 { listener.ZDSPVarnelloDataUpdated(deviceID, &parameter, value); });
}

void ZVarnelloService::zhandleDSPMultiWrite(const unsigned char* frame, unsigned int length,
                                            ZDSPZorvanParameterID* lastRead)
{
    const juce::uint64 deviceID = ZVarnelloMessage::ZgetDeviceID(frame, length);
    bool interested = false;
    // Asked before decoding, so frames nobody wants cost little. The listeners share one flag: a
    // listener that wrote false would undo an earlier yes, so they should only ever set it to
    // true.
    dspListeners.callNewestFirst([&](ZVarnelloDSPServiceListener& listener)
                                 { listener.ZDSPQueryInterestedInDevice(deviceID, interested); });
    // Also turns away a frame too short to hold the entry count read below.
    if (!interested || length < C_payloadOffset + 2)
        return;
    // Entries are read only as far as the frame's length and the received bytes both reach.
    const unsigned int frameLength = juce::jmin((unsigned int) ZreadU16(frame + C_lengthOffset) + 2, length);
    const unsigned int count = ZreadU16(frame + C_payloadOffset);
    ZDSPZorvanParameterID parameter;
    // The count comes from the frame, so it is also capped by C_maxEntries and by the frame's end.
    for (unsigned int i = 0; i < count && i < (unsigned int) ZVarnelloDSPMultiWritePayload::C_maxEntries; ++i)
    {
        const unsigned int offset = C_payloadOffset + 2 + ZVarnelloDSPAddress::C_entryLength * i;
        // At least one byte must follow the entry inside the frame. The first entry that does not
        // fit ends the loop; those before it have already been delivered.
        if (offset + ZVarnelloDSPAddress::C_entryLength + 1 > frameLength)
            break;
        ZVarnelloDSPAddress::Zread(frame + offset, parameter);
        const int value = (int) ZreadU32(frame + offset + ZVarnelloDSPAddress::C_length);
        // The same object is reused for every entry, so its key is rebuilt from the address just
        // read before the listeners get it.
        parameter.ZregenerateProxyKey();
        if (lastRead != nullptr)
            ZVarnelloDSPAddress::Zread(frame + offset, *lastRead);
        dspListeners.callNewestFirst([&](ZVarnelloDSPServiceListener& listener)
                                     { listener.ZDSPVarnelloDataUpdated(deviceID, &parameter, value); });
    }
}

void ZVarnelloService::zhandleCPUFrame(const unsigned char* frame, unsigned int length, unsigned char& result,
                                       const juce::String& sender)
{
    const juce::uint16 command = ZVarnelloCPUMessage::ZgetCPUCommand(frame, length);
    // A frame carrying an error code is turned away whatever its command, so none of the cases
    // below has to test for it.
    if (ZVarnelloMessage::ZgetResultCode(frame, length) != 0)
    {
        result = C_resultFailedReply;
        return;
    }
    const juce::uint64 deviceID = ZVarnelloMessage::ZgetDeviceID(frame, length);
    switch (command)
    {
    case ZVARNELLO_CPU_HEARTBEAT:
    {
        // A device that has not answered yet is asked for its information (one address for few)
        // and heard once it answers.
        if (!zheardFrom(sender, deviceID))
            break;
        // The status word travels in the payload's sequence field.
        const juce::uint16 status = ZVarnelloCPUMessage::ZgetCPUPayloadSequence(frame, length);
        deviceListeners.callNewestFirst([&](ZVarnelloDeviceServiceListener& listener)
                                        { listener.ZDeviceHeartBeatReceived(deviceID, status); });
        // A second round: every listener has had the status before any of them gets the address.
        deviceListeners.callNewestFirst([&](ZVarnelloDeviceServiceListener& listener)
                                        { listener.ZheartbeatFrom(deviceID, sender); });
        break;
    }
    // Known commands that need no action here; listing them keeps them out of the
    // unexpected-command log.
    case ZVARNELLO_CPU_REMOTE_RESET_REPLY:
    case ZVARNELLO_CPU_DEVICE_COMMAND_50_REPLY:
    case ZVARNELLO_CPU_DEVICE_COMMAND_50:
        break;
    case ZVARNELLO_CPU_PRESET_RECALLED:
        deviceListeners.callNewestFirst([&](ZVarnelloDeviceServiceListener& listener)
                                        { listener.ZDevicePresetRecalled(deviceID); });
        break;
    case ZVARNELLO_CPU_DEVICE_INFO:
        zhandleDeviceInfo(frame, length, result, sender);
        break;
    case ZVARNELLO_CPU_NETLIST_RENEWED:
        deviceListeners.callNewestFirst([&](ZVarnelloDeviceServiceListener& listener)
                                        { listener.ZDeviceNetlistRenewed(deviceID); });
        break;
    case ZVARNELLO_CPU_UDP_TEST_REPLY:
        deviceListeners.callNewestFirst([&](ZVarnelloDeviceServiceListener& listener)
                                        { listener.ZDeviceUDPTestResultReceived(deviceID); });
        break;
    case ZVARNELLO_CPU_DEVICE_INFO_REQUEST:
        // The answer goes out on all interfaces, not just to the asker.
        if (answerInformationRequests)
            zsendSystemDeviceInfo();
        break;
    case ZVARNELLO_CPU_UDP_TEST:
        // Null makes the reply a broadcast, as no device identity is at hand here.
        ZsendDeviceUDPTestResponse(nullptr);
        break;
    default:
        // Logged with the sender, as a device may repeat the same command many times.
        ZLogger::ZlogRepeatable(ZLOG_ERROR, sender,
                                ("ZVarnelloService->zhandleUDPCPUMessage: Unexpected CPU command received :" +
                                 juce::String::formatted("0x%4x", (unsigned int) command))
                                    .toRawUTF8());
        result = C_resultUnexpectedCommand;
        break;
    }
}

// Checks size, then identity, then admission. A damaged or contradictory block is thus refused
// before zheardFrom can start a contact with the device.
void ZVarnelloService::zhandleDeviceInfo(const unsigned char* frame, unsigned int length, unsigned char& result,
                                         const juce::String& sender)
{
    const juce::uint64 sourceID = ZVarnelloMessage::ZgetDeviceID(frame, length);
    ZVarnelloDeviceID identity;
    // Decoded only when the frame holds the whole block; the bytes are read in place.
    ZVarnelloCPUDeviceInfoPayload info;
    unsigned short index = (unsigned short) C_payloadOffset;
    // The smaller of what the length field claims and what arrived: a field of 98 with 80 bytes
    // received gives min(100, 80) = 80.
    const unsigned int frameBytes = juce::jmin((unsigned int) ZreadU16(frame + C_lengthOffset) + 2, length);
    info.ZinitializeMessage(const_cast<unsigned char*>(frame), frameBytes, &index);
    if (frameBytes < (unsigned int) C_frameOverhead + info.ZcalculateMessageLength())
    {
        result = C_resultInfoMismatch;
        return;
    }
    info.ZreadDeviceInfo(identity);
    // The ID inside the block must equal the one in the frame's header, or listeners would get one
    // device's details under another's ID.
    if (identity.deviceID != sourceID)
    {
        ZLogger::ZlogRepeatable(ZLOG_ERROR, sender,
                                ("ZVarnelloService->zhandleUDPCPUMessage: Received invalid Device Info Message : id=" +
                                 juce::String(sourceID) + " Not match with Device Info Data! Skipping Device Info")
                                    .toRawUTF8());
        result = C_resultInfoMismatch;
        return;
    }
    // Only an answer to the computer's own request makes a device known; one address announces
    // few devices and the rest of a flood is dropped (logged once).
    if (!zheardFrom(sender, sourceID))
        return;
    deviceListeners.callNewestFirst([&](ZVarnelloDeviceServiceListener& listener)
                                    { listener.ZDeviceInfoReceived(sourceID, &identity, true); });
}
