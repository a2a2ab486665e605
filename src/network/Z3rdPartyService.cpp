/*
 * Keeps one shared TCP client and one UDP client alive for as long as the service runs, beside a
 * thread that only waits. Starting builds the singleton, starts both clients and then the thread;
 * stopping ends the thread first and then deletes the object, whose destructor stops the clients.
 * The singleton is tested without a lock, so start and stop must not overlap.
 */
#include "network/Z3rdPartyService.h"

#include "core/ZLogger.h"
#include "core/ZThreadStop.h"
#include "network/transport/ZTCPClient.h"
#include "network/transport/ZUDPClient.h"

std::unique_ptr<Z3rdPartyService> Z3rdPartyService::C_Singleton;

namespace
{
constexpr int c_threadStopMs = 10000; // the thread's stop limit
} // namespace

Z3rdPartyService::Z3rdPartyService() : juce::Thread("3rd Party Network Service") {}

Z3rdPartyService::~Z3rdPartyService()
{
    stopFlag = true;
    ZThreadStop::Zstop(*this, c_threadStopMs);
    // Either client may be null when the object was made without ZstartService.
    if (tcpClient != nullptr)
        tcpClient->ZstopClient();
    if (udpClient != nullptr)
        udpClient->ZstopClient();
}

Z3rdPartyService* Z3rdPartyService::ZgetInstance()
{
    // Null before the start and after the stop, so callers must check it.
    return C_Singleton.get();
}

void Z3rdPartyService::ZstartService()
{
    if (C_Singleton != nullptr)
        return;
    C_Singleton = std::make_unique<Z3rdPartyService>();
    C_Singleton->tcpClient = std::make_unique<ZTCPClient>();
    C_Singleton->tcpClient->ZstartClient();
    C_Singleton->udpClient = std::make_unique<ZUDPClient>();
    C_Singleton->udpClient->ZstartClient();
    C_Singleton->stopFlag = false;
    C_Singleton->startThread();
}

void Z3rdPartyService::ZstopService()
{
    if (C_Singleton == nullptr)
        return;
    C_Singleton->stopFlag = true;
    // Wakes the thread from its wait, so it sees the flag at once instead of up to a second later.
    C_Singleton->notify();
    ZThreadStop::Zstop(*C_Singleton, c_threadStopMs);
    C_Singleton.reset();
}

void Z3rdPartyService::run()
{
    try
    {
        while (!threadShouldExit() && !stopFlag)
            wait(1000);
    }
    catch (...)
    {
        ZLogger::Zlog(ZLOG_ERROR, "Z3rdPartyService->run: Exception detected! Skipping...");
    }
}
