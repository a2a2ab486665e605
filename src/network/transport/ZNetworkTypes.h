#pragma once
// Types and listener interfaces shared by the transports and the device protocols.
#include "definitions/ZControlTransportType.h"

#include <juce_core/juce_core.h>

class ZTCPProcessor;

// Protocol family of a server or datagram; chooses a TCP server's processor class.
enum ZNetworkProtocol : int32_t
{
    VarnelloProtocol = 0,
    TolmarProtocol = 1,
    VA232Protocol = 2,
    ControllerProtocol = 4,
    Tolmar3rdPartyControlProtocol = 5
};

// Told by TCP and UDP servers about their traffic.
class ZServerListener
{
public:
    virtual ~ZServerListener() = default;
    virtual void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) = 0;
    virtual void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) = 0;
    // One message; the listener writes its reply into reply (growing it as needed) and its
    // length through replySize (0: no reply).
    virtual void ZtcpMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                                    juce::MemoryBlock& reply, unsigned int* replySize, unsigned char* flag) = 0;
    virtual void ZudpMessageHandler(juce::MemoryBlock& message, unsigned int messageSize, unsigned char* flag) = 0;
    // One datagram with its sender; listeners that check or answer the sender override it.
    virtual void ZudpMessageFromHandler(juce::MemoryBlock& message, unsigned int messageSize, unsigned char* flag,
                                        const juce::String& senderAddress, int senderPort)
    {
        ZudpMessageHandler(message, messageSize, flag);
    }
};

// Through which processor threads hand messages to their server.
class ZServerProcessListener
{
public:
    virtual ~ZServerProcessListener() = default;
    virtual void ZincomingTCPMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                                            juce::MemoryBlock& reply, unsigned int* replySize, unsigned char* flag) = 0;
    virtual void ZincomingUDPMessageHandler(juce::MemoryBlock& message, unsigned int messageSize,
                                            unsigned char* flag) = 0;
    virtual void ZincomingUDPMessageFromHandler(juce::MemoryBlock& message, unsigned int messageSize,
                                                unsigned char* flag, const juce::String& senderAddress, int senderPort)
    {
        ZincomingUDPMessageHandler(message, messageSize, flag);
    }
};

// Messages of generic-protocol, control-logic and Lua connections.
class ZGenericProtocolListener
{
public:
    virtual ~ZGenericProtocolListener() = default;
    // The bytes are valid during the call only.
    virtual void ZgenericMessageHandler(ZorvanControlTransportType transport, juce::String& address, int port,
                                        void* data, unsigned int size) = 0;
};

// How the transports a Lua driver script opened report to the driver's host.
class ZLuaNetworkListener
{
public:
    virtual ~ZLuaNetworkListener() = default;
    virtual void ZtcpLuaConnectionCreatedHandler(int serverID, int connectionID, ZTCPProcessor* processor,
                                                 int port) = 0;
    virtual void ZtcpLuaConnectionRemovedHandler(int serverID, int connectionID, ZTCPProcessor* processor,
                                                 int port) = 0;
    virtual void ZtcpLuaMessageHandler(int serverID, int connectionID, juce::MemoryBlock& data, unsigned int size) = 0;
    virtual void ZtcpLuaClientMessageHandler(int clientID, void* data, int size) = 0;
    virtual void ZudpLuaMessageHandler(int serverID, juce::MemoryBlock& data, unsigned int size) = 0;
};

// Lets a service veto a received datagram before a processor gets it.
class ZMessageFilterListener
{
public:
    virtual ~ZMessageFilterListener() = default;
    // Sets *ignore to true to drop the message; leaves it alone otherwise.
    virtual void ZcheckMessageFilter(ZNetworkProtocol protocol, void* message, unsigned int size, bool* ignore) = 0;
};
