#pragma once
// The idle third-party service that holds the third-party parameter proxies' clients.
#include "core/ZListenerList.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class ZDSP3rdPartyParameterID;
class ZTCPClient;
class ZUDPClient;

// Told of each successful third-party parameter read, on the reading thread.
class Z3rdPartyDSPServiceListener
{
public:
    virtual ~Z3rdPartyDSPServiceListener() = default;
    virtual void ZDSP3rdPartyDataUpdated(ZDSP3rdPartyParameterID*, const juce::MemoryBlock&) {}
};

// Idle thread holding the TCP and UDP clients of the third-party parameter proxies.
class Z3rdPartyService : public juce::Thread
{
public:
    Z3rdPartyService();
    ~Z3rdPartyService() override;

    static Z3rdPartyService* ZgetInstance();
    // Creates and starts the clients, then the thread.
    static void ZstartService();
    // Stops the thread (bounded) and both clients.
    static void ZstopService();

    void run() override;

    std::atomic<bool> stopFlag{false};
    std::unique_ptr<ZTCPClient> tcpClient;
    std::unique_ptr<ZUDPClient> udpClient;
    ZListenerList<Z3rdPartyDSPServiceListener> listeners;

private:
    static std::unique_ptr<Z3rdPartyService> C_Singleton;
};
