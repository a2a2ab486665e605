// Datagrams from the Dante network, split at newlines, dispatched by our Dante runtime to a
// started browse and a client with requests waiting; callbacks read what they are given and
// send further requests from inside the dispatch.
#include "network/dante/api/ZDanteApi.h"
#include "network/dante/api/ZDanteEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Adding string lengths here makes the callbacks read each text up to its terminator. The sum is
// never reset and carries over from run to run.
size_t zfuzzNameBytes = 0;

void zfuzzNode(db_browse_t*, const db_node_t* node, db_node_change_t)
{
    if (const char* name = db_browse_device_get_name(node->device))
        zfuzzNameBytes += std::strlen(name) + db_browse_device_get_browse_types(node->device);
}

// An even result sends a further request with this same callback, so one answer can start a chain;
// an odd result ends it.
void zfuzzResult(conmon_client_t* client, conmon_client_request_id_t, aud_error_t result)
{
    conmon_client_request_id_t cell = 0;
    if (result % 2 == 0)
        conmon_client_subscribe(client, zfuzzResult, &cell, CONMON_CHANNEL_TYPE_KEEPALIVE, "Again");
    zfuzzNameBytes += std::strlen(aud_error_message(result));
}
} // namespace

extern "C" int zfuzz_dante_runtime_fuzzer(const uint8_t* data, size_t size)
{
    ZDanteEnvironment::ZsetEmptyNetwork();
    dapi_t* dapi = nullptr;
    if (dapi_new(&dapi) != AUD_SUCCESS)
        return 0;
    auto* runtime = dapi_get_runtime(dapi);
    db_browse_t* browse = nullptr;
    db_browse_new_dapi(dapi, 0xFF, &browse);
    // Set before the browse starts, so a change reported from the start on finds its callback.
    db_browse_set_node_changed_callback(browse, zfuzzNode);
    db_browse_config_t config;
    db_browse_config_init_defaults(&config);
    db_browse_start_config(browse, &config);
    auto* clientConfig = conmon_client_config_new("Fuzz");
    conmon_client_t* client = nullptr;
    conmon_client_new_dapi(dapi, clientConfig, &client);
    conmon_client_config_delete(clientConfig);
    // The four requests below take half of this limit, which leaves room for those sent from
    // inside zfuzzResult.
    conmon_client_set_request_limit(client, 8);
    conmon_client_request_id_t cells[4] = {};
    for (auto& cell : cells)
        conmon_client_subscribe(client, zfuzzResult, &cell, CONMON_CHANNEL_TYPE_KEEPALIVE, "Amp");

    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // The comparison includes the end, so empty input still dispatches one empty datagram. For
    // "ab" plus a newline, the first pass sends 2 bytes and moves start to 3, which equals the
    // size, so a second, empty datagram follows.
    while (start <= input.size())
    {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        dante_runtime_dispatch_datagram(runtime, input.data() + start, end - start);
        start = end + 1;
    }
    dante_runtime_process_with_sockets(runtime, nullptr);

    // Client and browse were made from dapi, so they are deleted before it.
    conmon_client_delete(client);
    db_browse_delete(browse);
    dapi_delete(dapi);
    return 0;
}
