// A Raruzoviru device's current-value document: any bytes as the text the device sent, applied
// by a processor's proxy to the parameter proxies its control strings name.
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "network/transport/ZURLClient.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_raruzoviru_value_document_fuzzer(const uint8_t* data, size_t size)
{
    auto identity = std::make_unique<ZRaruzoviruDeviceID>();
    identity->deviceID = 0x001A2B3C4D5EULL;
    ZRaruzoviruDSPDeviceProxy proxy(std::move(identity));
    proxy.ZobjectInitialize();
    const juce::String document = ZWebTransfer::ZbytesToText(data, size);
    (void) proxy.zapplyDeviceCurrentValueToDSPProxy(document);
    return 0;
}
