#include "network/ZNetworkLayer.h"

#include "network/ZNetworkFamilies.h"
#include "network/transport/ZNetworkTimer.h"
#include "network/transport/ZSenderAdmission.h"
#include "network/transport/ZTCPServer.h"

#include <csignal>

namespace
{
// The families' parts, registered in this order.
void (*const c_familyParts[])() = {&ZNetworkFamilies::Ztolmar, &ZNetworkFamilies::Zvarnello};
} // namespace

namespace ZNetwork
{
void Zinitialise()
{
    // A write to a peer that has gone must fail, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    ZNetworkThreadCleanupManager::Zcreate();
    ZNetworkTimerManager::Zcreate();
    ZSenderAdmission::Zcreate();
    // TCP processors of each protocol.
    ZTCPProcessorFactory::ZregisterProcessor(ControllerProtocol,
                                             [](std::unique_ptr<juce::StreamingSocket> socket, ZServerProcessListener* listener) {
                                                 return std::unique_ptr<ZTCPProcessor>(
                                                     std::make_unique<ZTCPControllerProcessor>(std::move(socket), listener));
                                             });
    // The processors of the families' servers; the families' descriptors make the services.
    for (auto part : c_familyParts)
        part();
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
    ZSenderAdmission::Zdestroy();
    ZNetworkThreadCleanupManager::Zdestroy();
}
} // namespace ZNetwork
