// The Varnello service's handling of received datagrams and replies from arbitrary bytes: the UDP
// handler with listeners that want every device, the DSP broadcast filter, and the reply checks of a
// request whose command comes from the input.
#include "ZVarnelloQuietListener.h"

#include "core/ZDeviceID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "network/varnello/ZVarnelloExchange.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
struct Listener : ZVarnelloDSPServiceListener, zvarnello::QuietDeviceListener
{
    void ZDSPVarnelloDataUpdated(juce::uint64, ZDSPZorvanParameterID* parameter, int) override
    {
        parameter->ZgetModuleDefinitionName();
    }
    void ZDSPQueryInterestedInDevice(juce::uint64, bool& interested) override { interested = true; }
    void ZDeviceInfoReceived(juce::uint64, ZDeviceID* identity, bool) override { identity->deviceName.length(); }
};
} // namespace

extern "C" int zfuzz_varnello_datagram_fuzzer(const uint8_t* data, size_t size)
{
    ZVarnelloService* service = ZVarnelloFamily::Zservice();
    if (service == nullptr)
        return 0;
    static Listener listener;
    static bool added = service->dspListeners.add(&listener) && service->deviceListeners.add(&listener);
    (void) added;

    juce::MemoryBlock block(data, size);
    unsigned char result = 0;
    service->ZudpMessageHandler(block, (unsigned int) size, &result);
    bool drop = false;
    service->ZcheckMessageFilter(VarnelloProtocol, block.getData(), (unsigned int) size, &drop);

    // The reply checks: a request of the input's first command, the rest as its reply.
    if (size >= 2)
    {
        ZVarnelloCPUCommandMessage request;
        request.ZinitializeMessage();
        request.ZloadCommand((juce::uint16)((data[0] << 8) | data[1]));
        request.ZupdateMessageLengthAndCRC();
        std::vector<unsigned char> replyBytes(data + 2, data + size);
        ZVarnelloCPUCommandMessage reply;
        reply.ZinitializeMessage(replyBytes.data(), (unsigned int) replyBytes.size());
        ZVarnelloExchange::ZcheckReply(&request, &reply, (int) replyBytes.size(), "fuzz", true);
    }
    return 0;
}
