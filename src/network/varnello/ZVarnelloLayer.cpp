#include "network/varnello/ZVarnelloLayer.h"

#include "network/ZNetworkFamilies.h"
#include "network/varnello/ZVarnelloEndpoints.h"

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
} // namespace ZVarnello

void ZNetworkFamilies::Zvarnello()
{
    ZVarnello::ZregisterTCPProcessor();
}
