#include "network/varnello/ZVarnelloLayer.h"

#include "network/varnello/ZVarnelloEndpoints.h"
#include "network/varnello/ZVarnelloService.h"

namespace ZVarnello
{
void Zinitialise()
{
    ZTCPProcessorFactory::ZregisterProcessor(VarnelloProtocol,
                                             [](juce::StreamingSocket* socket, ZServerProcessListener* listener) {
                                                 return std::unique_ptr<ZTCPProcessor>(
                                                     std::make_unique<ZTCPVarnelloProcessor>(socket, listener));
                                             });
    ZVarnelloService::Zcreate();
}

void Zshutdown()
{
    ZVarnelloService::Zdestroy();
}
} // namespace ZVarnello
