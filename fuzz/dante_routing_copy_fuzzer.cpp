// Routing datagrams from the Dante network, split at newlines, dispatched by our Dante runtime
// to an open routing device of a record; then the record's channel lists are read and component
// updates answered, so what the network sent is copied through the layer into the record
// (channel counts up to 65,535, texts the network left out read as null).
#include "network/dante/ZDanteConmonProcessor.h"
#include "network/dante/ZDanteRouteProcessor.h"
#include "network/dante/api/ZDanteEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int zfuzz_dante_routing_copy_fuzzer(const uint8_t* data, size_t size)
{
    ZDanteEnvironment::ZsetEmptyNetwork();
    dapi_t* dapi = nullptr;
    if (dapi_new(&dapi) != AUD_SUCCESS)
        return 0;
    auto* runtime = dapi_get_runtime(dapi);
    {
        ZDanteProcessDeviceList devices;
        ZDanteConmonProcessor conmon(devices);
        ZDanteRouteProcessor route(devices, conmon);
        route.Zstart(dapi);
        auto* record = devices.ZcreateProcessDevice("Amp");
        route.ZopenDevice(record);

        const std::string input(reinterpret_cast<const char*>(data), size);
        size_t start = 0;
        while (start <= input.size())
        {
            size_t end = input.find('\n', start);
            if (end == std::string::npos)
                end = input.size();
            dante_runtime_dispatch_datagram(runtime, input.data() + start, end - start);
            start = end + 1;
        }
        // Read the lists and answer an update of each kind, as the device would.
        route.ZupdateAllChannelInfo(record);
        route.ZupdateTransmitChannelInfo(record);
        route.ZupdateReceiveChannelInfo(record);
        route.ZsetReceiveChannelName(record, 0, "Fuzz");
        route.ZsetTransmitChannelLabel(record, 1, "Old", "New");
        for (int id = 1; id <= 16; ++id)
        {
            const std::string answer = "rresult\t" + std::to_string(id) + "\t" + std::to_string(id % 3 == 0 ? 7 : 0);
            dante_runtime_dispatch_datagram(runtime, answer.data(), answer.size());
        }
        dante_runtime_process_with_sockets(runtime, nullptr);
        record->ZcloseRouting();
        route.Zcleanup();
    }
    dapi_delete(dapi);
    return 0;
}
