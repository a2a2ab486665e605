#include "network/varnello/ZVarnelloLayer.h"

#include "network/varnello/ZVarnelloEndpoints.h"
#include "network/varnello/ZVarnelloService.h"

namespace ZVarnello
{
void ZregisterTCPProcessor()
{
    ZTCPProcessorFactory::ZregisterProcessor(
        VarnelloProtocol,
        [](std::unique_ptr<juce::StreamingSocket> socket, ZServerProcessListener* listener)
        { return std::unique_ptr<ZTCPProcessor>(std::make_unique<ZTCPVarnelloProcessor>(std::move(socket), listener)); },
        ZTCPVarnelloProcessor::C_serverFrameBudget);
}

void Zinitialise()
{
    ZregisterTCPProcessor();
    ZVarnelloService::Zcreate();
}

void Zshutdown()
{
    ZVarnelloService::Zdestroy();
}
} // namespace ZVarnello
