#include "network/ZNetworkLayer.h"

#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZTCPServer.h"

#include <csignal>

namespace ZNetwork
{
void Zinitialise()
{
    // A write to a peer that has gone must fail, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    ZNetworkThreadCleanupManager::Zcreate();
    ZNetworkTimerManager::Zcreate();
    // TCP processors of each protocol.
    ZTCPProcessorFactory::ZregisterProcessor(ControllerProtocol,
                                             [](juce::StreamingSocket* socket, ZServerProcessListener* listener) {
                                                 return std::unique_ptr<ZTCPProcessor>(
                                                     std::make_unique<ZTCPControllerProcessor>(socket, listener));
                                             });
}

void ZstartNetworkTimer()
{
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZstartTimer();
}

void Zshutdown()
{
    ZNetworkTimerManager::Zdestroy();
    ZTCPProcessorFactory::ZunregisterAll();
    ZNetworkThreadCleanupManager::Zdestroy();
}
} // namespace ZNetwork
