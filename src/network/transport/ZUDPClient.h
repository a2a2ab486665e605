#pragma once
// Sending side of UDP: one bound datagram socket per destination, interface and local port,
// closed on the network tick after it has idled.
#include "network/transport/ZNetworkTimer.h"

#include <map>

class ZUDPClientConnection
{
public:
    ZUDPClientConnection(const juce::String& address, const juce::String& interfaceAddress, int remotePort,
                         int localPort);
    ~ZUDPClientConnection();

    // One datagram of at most 2048 bytes; false on failure (the connection is then inactive).
    bool ZsendMessage(const void* data, unsigned int size);

    juce::String remoteAddress;
    juce::String interfaceAddress;
    int remotePort = 0;
    std::unique_ptr<juce::DatagramSocket> socket;
    std::atomic<int> idleTime{0};
    std::atomic<int> useCount{0};
    std::atomic<bool> active{false};
    juce::CriticalSection stateLock;

    static const juce::String C_broadcastIP;
    static const juce::String C_emptyInterfaceIP;
    static constexpr unsigned int C_maxMessageSize = 2048;
};

class ZUDPClient : public ZNetworkTimerListener
{
public:
    ZUDPClient();
    ~ZUDPClient() override;

    // Registers with the network tick and accepts sends.
    void ZstartClient();
    // One datagram through the generic interface from the given local port (0: any). A
    // broadcast goes to every destination the network environment gives for it.
    bool ZsendMessage(const juce::String& address, int remotePort, int localPort, const void* data, unsigned int size);
    // The same through a socket bound to the interface address and the client's local port.
    bool ZsendMessageToInterface(const juce::String& address, const juce::String& interfaceAddress, int remotePort,
                                 const void* data, unsigned int size);
    // Refuses further sends and returns once every connection is closed and deleted.
    void ZstopClient();
    void ZtimerCallback() override;

    bool ZisRunning() const { return running.load(); }
    int ZgetConnectionCount() const;
    // At most `limit` sockets at once (0: no bound), each new one opened only while the open-file
    // reserve stays free (refusals logged once naming `who`); set before the first send.
    void ZsetSocketBound(int limit, const char* who)
    {
        socketLimit = limit;
        socketOwner = who;
    }
    // The last send needed a new socket and was refused by that bound.
    bool ZwasSocketRefused() const { return socketRefused.load(); }

    std::atomic<int> localPort{0};
    const int idleLimit = 2000;

private:
    ZUDPClientConnection* zgetConnection(const juce::String& address, const juce::String& interfaceAddress,
                                         int remotePort, int localPort);
    void zrelease(ZUDPClientConnection* connection);
    bool zsend(const char* operation, const juce::String& address, const juce::String& interfaceAddress, int remotePort,
               int localPort, const void* data, unsigned int size);

    mutable juce::CriticalSection clientLock;
    std::map<juce::String, std::unique_ptr<ZUDPClientConnection>> connectionMap;
    std::atomic<bool> running{false};
    int socketLimit = 0;
    const char* socketOwner = "";
    std::atomic<bool> socketRefused{false};
};
