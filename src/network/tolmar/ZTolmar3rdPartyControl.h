#pragma once
// Third-party controllers on a Tolmar server: a processor that cuts CR-terminated text lines out of
// a connection, and a service that numbers the connections and lets its listeners answer each line.
#include "core/ZListenerList.h"
#include "core/ZUnique32BitID.h"
#include "network/transport/ZTCPServer.h"

#include <map>

class ZTCPTolmar3rdPartyControlProcessor : public ZTCPProcessor
{
public:
    using ZTCPProcessor::ZTCPProcessor;

    // A line longer than this without its CR is dropped (the stream then resumes at the next line).
    static constexpr size_t C_maxLine = 64u * 1024u;

protected:
    void zreceive() override;

private:
    juce::MemoryBlock input{1024}, reply{1024}, line{1024};
    size_t held = 0;
    bool skipping = false; // inside a line that passed the cap: dropped up to its CR
};

// Told of third-party control connections and their lines.
class ZTolmar3rdPartyControlListener
{
public:
    virtual ~ZTolmar3rdPartyControlListener() = default;
    virtual void ZControlConnectionCreated(int connectionID) = 0;
    virtual void ZControlConnectionRemoved(int connectionID) = 0;
    // Writes up to bufferSize bytes of answer into buffer and sets *replySize (0: no answer).
    virtual void ZControlMessageReceived(int connectionID, const juce::uint8* message, juce::uint32 messageSize,
                                         juce::uint8* buffer, juce::uint32 bufferSize, juce::uint32* replySize) = 0;
};

class ZTolmar3rdPartyControlService : public juce::Thread, public ZServerListener
{
public:
    static constexpr juce::uint32 C_replyBufferSize = 1024;

    ZTolmar3rdPartyControlService();
    ~ZTolmar3rdPartyControlService() override;

    void run() override;
    // Ends the thread (bounded); true when it ended.
    bool ZstopService();

    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpMessageHandler(int connectionID, juce::MemoryBlock& message, unsigned int messageSize,
                            juce::MemoryBlock& reply, unsigned int* replySize, unsigned char* flag) override;
    void ZudpMessageHandler(juce::MemoryBlock&, unsigned int, unsigned char*) override {}

    int ZgetConnectionCount() const;

    ZListenerList<ZTolmar3rdPartyControlListener> controlListeners;

private:
    std::atomic<bool> stopRequested{false};
    mutable juce::CriticalSection connectionLock;
    ZUnique32BitID connectionIDs;
    std::map<int, ZTCPProcessor*> connections;
};
