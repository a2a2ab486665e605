// What Raruzoviru devices send outside their event streams: the identity reply, the discovery
// announcement and the reply to a parameter proxy's read. An identity taken always carries a MAC
// key and an address that read back.
#include "core/ZUtility.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "network/raruzoviru/ZRaruzoviruDiscovery.h"
#include "network/raruzoviru/ZRaruzoviruEvents.h"
#include "network/transport/ZURLClient.h"
#include "proxy/raruzoviru/ZDSPRaruzoviruProxy.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int zfuzz_raruzoviru_reply_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] == 2)
    {
        // A read reply for a control named by the bytes up to the first line feed.
        const juce::String text = ZWebTransfer::ZbytesToText(data + 1, size - 1);
        const int split = text.indexOfChar('\n');
        const juce::String control = split >= 0 ? text.substring(0, split) : juce::String("/awdsp/a/b/0");
        juce::String value, error;
        if (ZDSPRaruzoviruProxy::ZdecodeReadReply(split >= 0 ? text.substring(split + 1) : text, control, value,
                                                  error))
            (void) value.getNumBytesAsUTF8();
        return 0;
    }
    if (data[0] % 2 == 0)
    {
        ZRaruzoviruDeviceID identity;
        juce::String ip, error;
        // One character per byte up to a zero byte, as the device's connection hands a reply over.
        const juce::String reply = ZWebTransfer::ZbytesToText(data + 1, size - 1);
        if (ZRaruzoviruEvents::ZdecodeIdentity(reply, identity, ip, error) && ip.isNotEmpty())
        {
            unsigned char bytes[4];
            if (!ZUtility::ZconvertStringToIPAddress(ip, bytes))
                std::abort();
        }
        return 0;
    }
    ZRaruzoviruDiscoveredService service;
    if (ZRaruzoviruDiscovery::ZreadAnnouncement(data + 1, size - 1, "RaruzoviruDSP", "127.0.0.2", 1, service) &&
        (service.instanceID.trim().isEmpty() || service.address != "127.0.0.2"))
        std::abort();
    return 0;
}
