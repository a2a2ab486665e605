// The ZP frame parser of the generic service, on an identifier with a binary key attribute and four byte
// attributes; every committed value reaches a listener.
#include "ids/generic/ZDSPGenericParameterID.h"
#include "network/generic/ZGenericDSPService.h"

namespace
{
struct ZCounting : ZGenericDSPServiceListener
{
    int reports = 0;
    void ZDSPGenericDataUpdated(ZDSPGenericParameterID*, juce::var&, bool) override { ++reports; }
};
} // namespace

extern "C" int zfuzz_generic_zp_fuzzer(const uint8_t* data, size_t size)
{
    static ZGenericDSPService service; // never started
    ZCounting listener;
    service.listeners.add(&listener);
    ZDSPGenericParameterID parameter;
    const unsigned char key[4] = {0, 0, 0, 0};
    parameter.ZaddKeyAttr(key, 4);
    for (int i = 0; i < 4; ++i)
        parameter.ZaddKeyAttr((unsigned char) 0);
    service.zprocessZorvanZPMessage(&parameter, data, (int) size);
    service.listeners.remove(&listener);
    return 0;
}
