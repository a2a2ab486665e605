// Monitoring traffic from the Dante network through our Dante layer into the control-and-
// monitoring processor: status and change bodies of every type (counts up to 65,535, texts
// without an end), keep-alive changes, interface-manager events (options missing or present,
// long name lists) and interface choices, as well as raw datagrams of the monitoring kinds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "network/dante/ZDanteBrowseProcessor.h"
#include "network/dante/api/ZDanteEnvironment.h"
#include "network/dante/api/ZDanteWire.h"

namespace
{
// The first two match the devices created below; the empty name and the last one have no device
// there.
const char* const C_names[] = {"Amp", "Desk", "", "Nobody"};

// Encodes the message and hands it to the runtime as a datagram, so it passes through the same
// entry point as the raw bytes of the last case. The size goes with the data, so zero bytes inside
// do not cut it short.
void zsend(dante_runtime_t* runtime, const ZDanteWireMessage& message)
{
    const std::string datagram = ZDanteWire::Zencode(message);
    dante_runtime_dispatch_datagram(runtime, datagram.data(), datagram.size());
}

// Random bytes would seldom start with a known type, so about half of the bodies get one written
// over their first two bytes, high byte first: 0x102 becomes 1, 2. Bodies under two bytes stay as
// they are.
std::vector<uint8_t> zbody(FuzzedDataProvider& in)
{
    static const uint16_t types[] = {0x11, 0x20, 0x40, 0x60, 0x80, 0x82, 0xC0, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106};
    std::vector<uint8_t> body = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 256));
    if (body.size() >= 2 && in.ConsumeBool())
    {
        const uint16_t type = types[in.ConsumeIntegralInRange<size_t>(0, std::size(types) - 1)];
        body[0] = (uint8_t) (type >> 8);
        body[1] = (uint8_t) type;
    }
    return body;
}
} // namespace

extern "C" int zfuzz_dante_conmon_decoders_fuzzer(const uint8_t* data, size_t size)
{
    ZDanteEnvironment::ZsetEmptyNetwork();
    ZDanteProcessDeviceList devices;
    // The order matters: the later processors are built on the earlier ones, and as locals they
    // are destroyed in reverse.
    ZDanteConmonProcessor conmon(devices);
    ZDanteRouteProcessor route(devices, conmon);
    ZDanteBrowseProcessor queues(devices, conmon, route);
    dapi_t* dapi = nullptr;
    if (dapi_new(&dapi) != AUD_SUCCESS)
        return 0;
    auto* runtime = dapi_get_runtime(dapi);
    conmon.Zstart(dapi);
    // The local connection answers at the first dispatch: the registrations follow.
    dante_runtime_process_with_sockets(runtime, nullptr);
    devices.ZcreateProcessDevice("Amp");
    devices.ZcreateProcessDevice("Desk");

    FuzzedDataProvider in(data, size);
    // At most 64 messages per input. The provider returns the lowest value of a range once it is
    // empty, so without the second test the remaining steps would all send the same message.
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step)
    {
        ZDanteWireMessage message;
        message.name = C_names[in.ConsumeIntegralInRange<size_t>(0, 3)];
        switch (in.ConsumeIntegralInRange<int>(0, 4))
        {
        case 0:
            message.kind = ZDanteWireMessage::Kind::monitoring;
            message.channel = in.ConsumeIntegralInRange<int>(0, 7);
            message.body = zbody(in);
            zsend(runtime, message);
            break;
        case 1:
            message.kind = ZDanteWireMessage::Kind::keepAlive;
            message.status = in.ConsumeIntegral<uint16_t>();
            zsend(runtime, message);
            break;
        case 2:
        {
            message.kind = ZDanteWireMessage::Kind::cmmEvent;
            message.flags = in.ConsumeIntegral<uint16_t>();
            message.optionsPresent = in.ConsumeBool();
            message.networks = in.ConsumeIntegralInRange<int>(0, 3);
            const int count = in.ConsumeIntegralInRange<int>(0, 20);
            for (int i = 0; i < count; ++i)
                message.names.push_back(in.ConsumeRandomLengthString(12));
            zsend(runtime, message);
            break;
        }
        case 3:
            // The range goes below zero and one past 19, the last index of the longest name list
            // that case 2 builds.
            conmon.ZsetConmonManagerInterface(in.ConsumeIntegralInRange<int>(-2, 20));
            break;
        default:
        {
            // These bytes skip Zencode, so the decoder can meet headers and lengths that the
            // encoder would not write.
            const std::string raw = in.ConsumeRandomLengthString(300);
            dante_runtime_dispatch_datagram(runtime, raw.data(), raw.size());
            break;
        }
        }
    }

    // The processors are cleaned up before the device list they share is cleared, and the
    // connection goes last because conmon was started on it.
    queues.Zcleanup();
    conmon.Zcleanup();
    route.Zcleanup();
    devices.Zclear();
    dapi_delete(dapi);
    return 0;
}
