/*
 * Implements a C-style device API on top of one non-blocking UDP socket bound to the loopback
 * interface. Calls encode a message and send it to the configured peer, and the results arrive
 * later as callbacks made while the application runs dante_runtime_process_with_sockets. That
 * function delivers queued local answers first, then reads datagrams, then expires old requests
 * and finally hands over to the routing side. Without a peer, sending still succeeds and the
 * network stays silent. The dapi_t environment owns the browses and clients, while its runtime
 * holds plain pointers to the active ones, so an object has to leave the runtime's lists before it
 * is freed. The state has no lock of its own.
 */
#include "network/dante/api/ZDanteApi.h"

#include "core/ZLogger.h"
#include "network/dante/api/ZDanteApiRouting.h"
#include "network/dante/api/ZDanteApiConmonState.h"
#include "network/dante/api/ZDanteEnvironment.h"
#include "network/dante/api/ZDanteWire.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A request the network has not answered after this long is completed with AUD_ERR_TIMEDOUT.
constexpr juce::int64 C_requestLifetimeMs = 60000;
// Datagrams read in one dispatch, so one busy peer cannot hold the thread.
constexpr int C_datagramsPerPass = 256;
// Browse devices one browse keeps at most.
constexpr size_t C_maxBrowseDevices = 4096;
// Ceiling applied by conmon_client_set_request_limit: asking for 5000 gives 1000.
constexpr int C_maxRequestLimit = 1000;

// A request whose callback has not run yet, used for both the pending and the localAnswers list.
// It holds a plain client pointer, so conmon_client_delete has to remove the entries of its
// client.
struct ZDantePendingRequest
{
    conmon_client_request_id_t id = 0;
    conmon_client_t* client = nullptr;
    conmon_client_response_fn callback = nullptr;
    // Moment on the ZnowMs clock from which the request counts as expired. Local answers carry 0
    // because they are not checked against the clock.
    juce::int64 dueMs = 0;
    bool counted = true; // against the client's request limit
};
} // namespace

// What a browse knows about one device. Callbacks receive its address inside a db_node_t, so the
// address must stay stable while the map around it changes.
struct db_browse_device_t
{
    std::string name;
    db_browse_types_t types = 0;
};

struct db_browse_t
{
    dapi_t* dapi = nullptr;
    db_browse_types_t types = 0;
    void* context = nullptr;
    db_browse_node_changed_fn nodeChanged = nullptr;
    db_browse_network_changed_fn networkChanged = nullptr;
    db_browse_sockets_changed_fn socketsChanged = nullptr;
    // Goes together with membership in runtime.browses: starting sets both and stopping clears
    // both.
    bool started = false;
    // Limits the overflow message to one per browse object; stopping does not reset it.
    bool overflowLogged = false;
    // Keyed by device name. The unique_ptr lets zdispatch take a device out of the map and keep it
    // alive at the same address.
    std::map<std::string, std::unique_ptr<db_browse_device_t>> devices;
};

struct conmon_client_config_t
{
    std::string name;
};

struct conmon_client_t
{
    dapi_t* dapi = nullptr;
    std::string name;
    void* context = nullptr;
    // Counted requests that may be pending at once, until conmon_client_set_request_limit changes
    // it.
    int limit = 100;
    ZDanteConmonClientState monitoring;
};

struct cmm_client_t
{
    dapi_t* dapi = nullptr;
    std::string name;
    void* context = nullptr;
    cmm_client_event_fn callback = nullptr;
    ZDanteCMMState state;
};

struct dante_domain_handler_t
{
    int unused = 0;
};

// Transport state shared by the browses and clients of one environment. It is embedded in dapi_t,
// and the dapi pointer leads back to that owner.
struct dante_runtime_t
{
    dapi_t* dapi = nullptr;
    int fd = -1;
    // Meaningful only while hasPeer is true; it is both the destination of sends and the one
    // source accepted on receive.
    sockaddr_in peer{};
    bool hasPeer = false;
    conmon_client_request_id_t nextID = 1;
    // Requests sent to the peer. An entry leaves when a result with its id arrives, when it
    // expires or when its client is deleted.
    std::vector<ZDantePendingRequest> pending;
    // Answers the runtime gives itself (a connect without a network peer).
    std::vector<ZDantePendingRequest> localAnswers;
    // Started browses only, not owned; browseObjects in dapi_t owns them.
    std::vector<db_browse_t*> browses;
    std::vector<conmon_client_t*> clients;
    dr_devices_t* routing = nullptr; // the routing side's handle, while it exists
};

struct dapi_t
{
    dante_runtime_t runtime;
    dante_domain_handler_t domain;
    std::vector<std::unique_ptr<cmm_client_t>> cmmClients; // deleted with the environment
    // The browses and clients made from the environment; their *_delete functions release them.
    std::vector<std::unique_ptr<db_browse_t>> browseObjects;
    std::vector<std::unique_ptr<conmon_client_t>> clientObjects;
};

namespace
{
// Releases the object the container holds at that address; false when it holds none.
template <typename T>
bool zrelease(std::vector<std::unique_ptr<T>>& owner, const T* object)
{
    // Compares addresses without dereferencing the argument, so an address the container does not
    // hold simply yields false.
    const auto found = std::find_if(owner.begin(), owner.end(),
                                    [&](const std::unique_ptr<T>& held) { return held.get() == object; });
    if (found == owner.end())
        return false;
    // Destroys the object as well, so the caller's pointer is dangling from here on.
    owner.erase(found);
    return true;
}
} // namespace

const conmon_vendor_id_t* const CONMON_VENDOR_ID_AUDINATE = []
{
    static const conmon_vendor_id_t id{{0x00, 0x1d, 0xc1, 0x00, 0x00, 0x00, 0x00, 0x00}};
    return &id;
}();

namespace
{
// Hands out the current number and advances the counter. If the increment lands on 0 the counter
// moves on to 1, so 0 is not issued.
conmon_client_request_id_t znextRequestID(dante_runtime_t& runtime)
{
    const conmon_client_request_id_t id = runtime.nextID++;
    if (runtime.nextID == 0)
        runtime.nextID = 1;
    return id;
}

// True means the datagram was handed to the system or there is no peer; it does not mean that
// anything was received. Encoding comes first, so a message that cannot be encoded fails even on
// an empty network.
bool zsend(dante_runtime_t& runtime, const ZDanteWireMessage& message)
{
    const std::string datagram = ZDanteWire::Zencode(message);
    if (datagram.empty())
        return false;
    if (!runtime.hasPeer)
        return true; // the empty network takes everything and answers nothing
    const auto sent = ::sendto(runtime.fd, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&runtime.peer), sizeof(runtime.peer));
    return sent == (ssize_t) datagram.size();
}

// Counts what weighs against the client's limit. Connect requests are stored with counted set to
// false and are left out.
int zcountPending(const dante_runtime_t& runtime, const conmon_client_t* client)
{
    return (int) std::count_if(runtime.pending.begin(), runtime.pending.end(),
                               [&](const ZDantePendingRequest& p) { return p.client == client && p.counted; });
}

// Sends a device request of the client; fills the cell and keeps the request for its answer.
aud_error_t zsendRequest(conmon_client_t* client, conmon_client_response_fn callback, conmon_client_request_id_t* id,
                         ZDanteWireMessage message)
{
    if (client == nullptr || callback == nullptr || id == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    auto& runtime = client->dapi->runtime;
    if (!ZDanteWire::ZisSendableName(message.name))
        return AUD_ERR_INVALIDPARAMETER;
    // With a limit of 100 and 100 counted requests pending, the next one is refused here before an
    // id is used or anything is sent. A place becomes free when a request is answered or expires.
    if (zcountPending(runtime, client) >= client->limit)
        return AUD_ERR_NORESOURCES;
    message.id = znextRequestID(runtime);
    if (!zsend(runtime, message))
        return AUD_ERR_SYSTEM;
    *id = message.id;
    // Storing the request after the send is early enough, because results are read in a later
    // receive step. A failed send therefore leaves neither a pending entry nor a written id.
    runtime.pending.push_back({message.id, client, callback, ZDanteEnvironment::ZnowMs() + C_requestLifetimeMs, true});
    return AUD_SUCCESS;
}

// Applies one decoded message and runs the affected callbacks directly on the caller's stack.
// Shared lists are updated or copied before a callback runs, because the callback may call back
// into this API.
void zdispatch(dante_runtime_t& runtime, const ZDanteWireMessage& message)
{
    using Kind = ZDanteWireMessage::Kind;
    switch (message.kind)
    {
    case Kind::node:
    {
        // Callbacks may start or stop browses: walk a copy, checking each is still there.
        const auto browses = runtime.browses;
        for (auto* browse : browses)
        {
            // The address lookup has to come before the started test: an earlier callback may have
            // deleted this browse, and then reading browse->started would touch freed memory.
            if (std::find(runtime.browses.begin(), runtime.browses.end(), browse) == runtime.browses.end() ||
                !browse->started)
                continue;
            // An unknown name gets a record whatever the change is. A removal for a device not
            // seen before is thus created, reported to the callback and dropped again in the same
            // round.
            auto found = browse->devices.find(message.name);
            if (found == browse->devices.end())
            {
                // Applies to new names only; devices already in the map keep receiving updates
                // when the map is full.
                if (browse->devices.size() >= C_maxBrowseDevices)
                {
                    if (!browse->overflowLogged)
                        ZLogger::Zlog(ZLOG_ERROR, "db_browse: too many devices; further ones are not browsed");
                    browse->overflowLogged = true;
                    // Skips just this browse; another browse with room still learns of the device.
                    continue;
                }
                auto device = std::make_unique<db_browse_device_t>();
                device->name = message.name;
                found = browse->devices.emplace(message.name, std::move(device)).first;
            }
            found->second->types = (db_browse_types_t) message.browseTypes;
            // The device lives until after the callback, also when the node is removed.
            std::unique_ptr<db_browse_device_t> leaving;
            // The node lives on the stack and points at the map's device. It is built before the
            // move below, since found->second is null afterwards.
            db_node_t node{message.nodeKind, found->second.get()};
            // Only the removal of the device itself drops the record. The removal of another kind
            // of node is reported while the device stays known.
            if (message.nodeKind == DB_NODE_TYPE_DEVICE && message.change == DB_NODE_CHANGE_REMOVED)
            {
                // Moving the unique_ptr does not move the device, so the pointer in node stays
                // valid after the erase. The device is freed at the end of this loop round, after
                // the callback.
                leaving = std::move(found->second);
                browse->devices.erase(found);
            }
            if (browse->nodeChanged != nullptr)
                browse->nodeChanged(browse, &node, (db_node_change_t) message.change);
        }
        break;
    }
    case Kind::network:
    case Kind::sockets:
    {
        // Walks a copy and checks each entry again, for the same reason as in the node case.
        const auto browses = runtime.browses;
        for (auto* browse : browses)
        {
            if (std::find(runtime.browses.begin(), runtime.browses.end(), browse) == runtime.browses.end() ||
                !browse->started)
                continue;
            if (message.kind == Kind::network && browse->networkChanged != nullptr)
                browse->networkChanged(browse);
            // The kind is tested first. After a network callback that deleted the browse, this
            // condition ends there without touching the browse.
            if (message.kind == Kind::sockets && browse->socketsChanged != nullptr)
                browse->socketsChanged(browse);
        }
        break;
    }
    case Kind::result:
    {
        const auto found = std::find_if(runtime.pending.begin(), runtime.pending.end(),
                                        [&](const ZDantePendingRequest& p) { return p.id == message.id; });
        if (found == runtime.pending.end())
            break; // an answer nobody waits for
        // The entry is copied and erased before the callback, which may send new requests and so
        // reallocate the vector. The erase also frees the place in the client's limit, and a
        // second result with the same id finds nothing.
        const ZDantePendingRequest request = *found;
        runtime.pending.erase(found);
        request.callback(request.client, request.id, message.error);
        break;
    }
    default:
        zdanteDispatchMonitoring(runtime, message);
        break; // requests travel the other way
    }
}
} // namespace

// With a peer this is an ordinary request, with the name and limit checks of zsendRequest. Without
// one the message is not used, and the request is completed with AUD_SUCCESS in the next
// processing pass.
aud_error_t zdanteSendServerRequest(conmon_client_t* client, conmon_client_response_fn callback,
                                    conmon_client_request_id_t* id, ZDanteWireMessage message)
{
    if (client == nullptr || callback == nullptr || id == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    auto& runtime = client->dapi->runtime;
    if (runtime.hasPeer)
        return zsendRequest(client, callback, id, std::move(message));
    *id = znextRequestID(runtime);
    // Queued instead of called directly, so the callback does not run before this function has
    // returned and the caller has its id.
    runtime.localAnswers.push_back({*id, client, callback, 0, false});
    return AUD_SUCCESS;
}

// For messages that expect no result: nothing is added to the pending list and no callback
// follows.
bool zdanteSendToNetwork(dapi_t* dapi, const ZDanteWireMessage& message)
{
    return dapi != nullptr && zsend(dapi->runtime, message);
}

// Returns a copy, so a caller can walk it while callbacks create or delete clients. Each pointer
// should be checked with zdanteIsClient after a callback has run.
std::vector<conmon_client_t*> zdanteClientsOf(dante_runtime_t& runtime)
{
    return runtime.clients;
}

// Looks for the address only and does not read through the pointer, so it may be asked about a
// client that has already been deleted.
bool zdanteIsClient(dante_runtime_t& runtime, const conmon_client_t* client)
{
    return std::find(runtime.clients.begin(), runtime.clients.end(), client) != runtime.clients.end();
}

std::vector<cmm_client_t*> zdanteCMMClientsOf(dante_runtime_t& runtime)
{
    std::vector<cmm_client_t*> all;
    for (auto& c : runtime.dapi->cmmClients)
        all.push_back(c.get());
    return all;
}

// Refers to state inside the client, so the client must not be null and the reference ends with
// it.
ZDanteConmonClientState& zdanteClientState(conmon_client_t* client)
{
    return client->monitoring;
}

ZDanteCMMState& zdanteCMMState(cmm_client_t* client)
{
    return client->state;
}

dapi_t* zdanteCMMDapi(cmm_client_t* client)
{
    return client->dapi;
}

cmm_client_event_fn zdanteCMMCallback(cmm_client_t* client)
{
    return client->callback;
}

// Returns string literals, which the caller must not free. Codes without a case share one text.
const char* aud_error_message(aud_error_t error)
{
    switch (error)
    {
    case AUD_SUCCESS:
        return "success";
    case AUD_ERR_INVALIDPARAMETER:
        return "invalid parameter";
    case AUD_ERR_NOMEMORY:
        return "out of memory";
    case AUD_ERR_SYSTEM:
        return "system error";
    case AUD_ERR_NOTFOUND:
        return "not found";
    case AUD_ERR_TIMEDOUT:
        return "timed out";
    case AUD_ERR_NORESOURCES:
        return "no resources";
    case AUD_ERR_REFUSED:
        return "refused";
    case AUD_ERR_INVALIDSTATE:
        return "invalid state";
    default:
        return "unknown error";
    }
}

// Call this before collecting sockets for a new wait, because
// dante_runtime_get_sockets_and_timeout only adds to the set.
void dante_sockets_clear(dante_sockets_t* sockets)
{
    if (sockets == nullptr)
        return;
    sockets->n = 0;
    FD_ZERO(&sockets->read_fds);
    FD_ZERO(&sockets->write_fds);
}

// Builds the environment in a unique_ptr and gives it up only at the end, so each early return
// destroys the half-made object. The output is cleared first, which leaves the caller with null on
// a later failure.
aud_error_t dapi_new(dapi_t** dapi)
{
    if (dapi == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    *dapi = nullptr;
    if (!ZDanteEnvironment::Zcall(ZDanteCall::createEnvironment))
        return AUD_ERR_SYSTEM;
    auto made = std::make_unique<dapi_t>();
    auto& runtime = made->runtime;
    // The address stays the same when the unique_ptr releases the object, so this back pointer
    // remains valid.
    runtime.dapi = made.get();
    runtime.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The returned descriptor replaces the original, and a negative one is caught by the test
    // below.
    if (runtime.fd >= 0)
        runtime.fd = ZDanteEnvironment::ZinSocketSet(runtime.fd, "runtime's socket");
    if (runtime.fd < 0)
        return AUD_ERR_SYSTEM;
    // Room for a device's channel reports arriving together.
    const int receiveBuffer = 1 << 20;
    ::setsockopt(runtime.fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port.
    local.sin_port = 0;
    if (::bind(runtime.fd, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
    {
        ::close(runtime.fd);
        return AUD_ERR_SYSTEM;
    }
    const juce::String address = ZDanteEnvironment::ZgetNetworkPeerAddress();
    // An unusable port such as 0 or 70000 is not an error: hasPeer stays false and the environment
    // is still created, with an empty network.
    const int port = ZDanteEnvironment::ZgetNetworkPeerPort();
    // The network's peer is a loopback stand-in; any other address leaves the network empty.
    if (port > 0 && port < 65536 && address.startsWith("127.") &&
        ::inet_pton(AF_INET, address.toRawUTF8(), &runtime.peer.sin_addr) == 1)
    {
        runtime.peer.sin_family = AF_INET;
        runtime.peer.sin_port = htons((uint16_t) port);
        // Set last, once address, family and port are all filled in, because sends and the source
        // check rely on this flag.
        runtime.hasPeer = true;
    }
    *dapi = made.release(); // the C caller holds it until dapi_delete
    return AUD_SUCCESS;
}

// Closes the socket explicitly, since dapi_t has no destructor doing so. Remaining browses and
// clients are destroyed with their containers and pending requests vanish without a callback, so
// no handle from this environment may be used afterwards.
void dapi_delete(dapi_t* dapi)
{
    if (dapi == nullptr)
        return;
    const std::unique_ptr<dapi_t> owned(dapi); // made by dapi_new, which gave up its unique_ptr
    if (owned->runtime.fd >= 0)
        ::close(owned->runtime.fd);
}

// The result points into the environment: it is not freed separately and ends with dapi_delete.
dante_runtime_t* dapi_get_runtime(dapi_t* dapi)
{
    if (dapi == nullptr || !ZDanteEnvironment::Zcall(ZDanteCall::getRuntime))
        return nullptr;
    return &dapi->runtime;
}

dante_domain_handler_t* dapi_get_domain_handler(dapi_t* dapi)
{
    if (dapi == nullptr || !ZDanteEnvironment::Zcall(ZDanteCall::getDomainHandler))
        return nullptr;
    return &dapi->domain;
}

aud_error_t dante_runtime_get_sockets_and_timeout(dante_runtime_t* runtime, dante_sockets_t* sockets,
                                                  aud_utime_t* timeout)
{
    // FD_SET is defined only for descriptors below FD_SETSIZE; a larger one would write outside
    // the set.
    if (runtime == nullptr || sockets == nullptr || runtime->fd < 0 || runtime->fd >= FD_SETSIZE)
        return AUD_ERR_INVALIDPARAMETER;
    FD_SET(runtime->fd, &sockets->read_fds);
    // select expects the highest descriptor plus one. With n at 5 and descriptor 9 this gives 10,
    // while an n of 12 from other sockets stays 12.
    sockets->n = std::max(sockets->n, runtime->fd + 1);
    // A zero timeout makes the wait return at once, so queued local answers are not held up by a
    // silent socket. Otherwise the caller's timeout is left as it was.
    if (timeout != nullptr && !runtime->localAnswers.empty())
        *timeout = {0, 0};
    return AUD_SUCCESS;
}

// Tries the monitoring and browsing format first; whatever Zdecode rejects goes to the routing
// side.
void dante_runtime_dispatch_datagram(dante_runtime_t* runtime, const void* data, size_t size)
{
    ZDanteWireMessage message;
    if (runtime != nullptr && ZDanteWire::Zdecode(data, size, message))
        zdispatch(*runtime, message);
    else
        ZDanteRuntimeRouting::Zdispatch(runtime, data, size);
}

// Has to be called regularly, even when the socket has nothing to read, because local answers and
// timeouts are delivered here. With null sockets the reading step is skipped and the rest still
// runs.
aud_error_t dante_runtime_process_with_sockets(dante_runtime_t* runtime, dante_sockets_t* sockets)
{
    if (runtime == nullptr || runtime->fd < 0)
        return AUD_ERR_INVALIDPARAMETER;
    // Taking the whole list out first means that an answer queued by one of these callbacks lands
    // in the emptied list and waits for the next pass.
    auto answers = std::move(runtime->localAnswers);
    runtime->localAnswers.clear();
    for (const auto& answer : answers)
        answer.callback(answer.client, answer.id, AUD_SUCCESS);

    if (sockets != nullptr && FD_ISSET(runtime->fd, &sockets->read_fds))
    {
        char buffer[ZDanteWire::C_maxDatagram + 1];
        // Dropped datagrams count towards the maximum too. What is left stays in the socket's
        // buffer, so the next wait reports it readable again.
        for (int i = 0; i < C_datagramsPerPass; ++i)
        {
            sockaddr_in from{};
            socklen_t fromLength = sizeof(from);
            const auto got = ::recvfrom(runtime->fd, buffer, sizeof(buffer), MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr*>(&from), &fromLength);
            // Ends the loop when the socket is drained, which a non-blocking read reports as an
            // error. An empty datagram gives 0 and does not end it.
            if (got < 0)
                break;
            // Only the network's peer is heard; anything else on the port is dropped.
            if (!runtime->hasPeer || fromLength != sizeof(from) || from.sin_family != AF_INET ||
                from.sin_addr.s_addr != runtime->peer.sin_addr.s_addr || from.sin_port != runtime->peer.sin_port)
                continue;
            // The buffer is one byte larger than the maximum, so an oversized datagram, which
            // recvfrom cuts to the buffer size, shows up as exactly one byte too many.
            if ((size_t) got > ZDanteWire::C_maxDatagram)
                continue;
            dante_runtime_dispatch_datagram(runtime, buffer, (size_t) got);
        }
    }

    const juce::int64 now = ZDanteEnvironment::ZnowMs();
    // Expired requests are collected before any callback runs, because a callback may add to the
    // pending vector while it is being compacted.
    std::vector<ZDantePendingRequest> expired;
    runtime->pending.erase(std::remove_if(runtime->pending.begin(), runtime->pending.end(),
                                          [&](const ZDantePendingRequest& p)
                                          {
                                              // Reaching the due time is enough to expire: a
                                              // request stored at 1000 is due at 61000 and times
                                              // out in the first pass with now at 61000 or later.
                                              // Results read above have already left the list, so
                                              // an answer in this pass wins over the timeout.
                                              if (p.dueMs > now)
                                                  return false;
                                              expired.push_back(p);
                                              return true;
                                          }),
                           runtime->pending.end());
    for (const auto& request : expired)
        request.callback(request.client, request.id, AUD_ERR_TIMEDOUT);
    ZDanteRuntimeRouting::Zprocess(runtime);
    return AUD_SUCCESS;
}

//==============================================================================
aud_error_t db_browse_new_dapi(dapi_t* dapi, db_browse_types_t types, db_browse_t** browse)
{
    if (browse == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    *browse = nullptr;
    if (dapi == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (!ZDanteEnvironment::Zcall(ZDanteCall::createBrowser))
        return AUD_ERR_SYSTEM;
    dapi->browseObjects.push_back(std::make_unique<db_browse_t>());
    auto* made = dapi->browseObjects.back().get();
    made->dapi = dapi;
    made->types = types;
    *browse = made;
    return AUD_SUCCESS;
}

void db_browse_config_init_defaults(db_browse_config_t* config)
{
    if (config != nullptr)
        *config = {};
}

void db_browse_set_context(db_browse_t* browse, void* context)
{
    if (browse != nullptr)
        browse->context = context;
}

void* db_browse_get_context(const db_browse_t* browse)
{
    return browse != nullptr ? browse->context : nullptr;
}

void db_browse_set_node_changed_callback(db_browse_t* browse, db_browse_node_changed_fn callback)
{
    if (browse != nullptr)
        browse->nodeChanged = callback;
}

void db_browse_set_network_changed_callback(db_browse_t* browse, db_browse_network_changed_fn callback)
{
    if (browse != nullptr)
        browse->networkChanged = callback;
}

void db_browse_set_sockets_changed_callback(db_browse_t* browse, db_browse_sockets_changed_fn callback)
{
    if (browse != nullptr)
        browse->socketsChanged = callback;
}

aud_error_t db_browse_start_config(db_browse_t* browse, const db_browse_config_t* config)
{
    if (browse == nullptr || config == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (!ZDanteEnvironment::Zcall(ZDanteCall::startBrowsing))
        return AUD_ERR_SYSTEM;
    auto& runtime = browse->dapi->runtime;
    // A second start succeeds without another message and without a second entry in the runtime's
    // list.
    if (browse->started)
        return AUD_SUCCESS;
    ZDanteWireMessage message;
    message.kind = ZDanteWireMessage::Kind::browse;
    // The browse is listed only after a successful send, so a failed start leaves it stopped and
    // it can be tried again.
    if (!zsend(runtime, message))
        return AUD_ERR_SYSTEM;
    browse->started = true;
    runtime.browses.push_back(browse);
    return AUD_SUCCESS;
}

// Browses have no socket of their own. Each reports the runtime's descriptor, and adding it to the
// set repeatedly changes nothing.
aud_error_t db_browse_get_sockets(const db_browse_t* browse, dante_sockets_t* sockets)
{
    if (browse == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    return dante_runtime_get_sockets_and_timeout(&browse->dapi->runtime, sockets, nullptr);
}

// Works on a browse that was not started too. It is purely local and tells the peer nothing.
// Device pointers received earlier end here, and a later start begins with an empty map.
void db_browse_stop(db_browse_t* browse)
{
    if (browse == nullptr)
        return;
    auto& browses = browse->dapi->runtime.browses;
    browses.erase(std::remove(browses.begin(), browses.end(), browse), browses.end());
    browse->started = false;
    browse->devices.clear();
}

void db_browse_delete(db_browse_t* browse)
{
    if (browse == nullptr)
        return;
    // Takes the browse off the runtime's list before the memory goes, so zdispatch cannot find a
    // dangling entry.
    db_browse_stop(browse);
    zrelease(browse->dapi->browseObjects, browse);
}

// The text belongs to the device and lasts until the device is removed or the browse stops.
const char* db_browse_device_get_name(const db_browse_device_t* device)
{
    return device != nullptr ? device->name.c_str() : nullptr;
}

db_browse_types_t db_browse_device_get_browse_types(const db_browse_device_t* device)
{
    return device != nullptr ? device->types : 0;
}

//==============================================================================
conmon_client_config_t* conmon_client_config_new(const char* name)
{
    auto config = std::make_unique<conmon_client_config_t>();
    config->name = name != nullptr ? name : "";
    return config.release(); // back into a unique_ptr by conmon_client_config_delete
}

void conmon_client_config_delete(conmon_client_config_t* config)
{
    const std::unique_ptr<conmon_client_config_t> owned(config);
}

aud_error_t conmon_client_new_dapi(dapi_t* dapi, const conmon_client_config_t* config, conmon_client_t** client)
{
    if (client == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    *client = nullptr;
    if (dapi == nullptr || config == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (!ZDanteEnvironment::Zcall(ZDanteCall::createConmonClient))
        return AUD_ERR_SYSTEM;
    dapi->clientObjects.push_back(std::make_unique<conmon_client_t>());
    auto* made = dapi->clientObjects.back().get();
    made->dapi = dapi;
    // Copied, so the configuration may be deleted as soon as the client exists.
    made->name = config->name;
    dapi->runtime.clients.push_back(made);
    *client = made;
    return AUD_SUCCESS;
}

// Drops the client's requests still in the two lists without running their callbacks. A result
// that arrives later finds no matching id and is ignored. The object is freed last, once the lists
// no longer name it.
void conmon_client_delete(conmon_client_t* client)
{
    if (client == nullptr)
        return;
    auto& runtime = client->dapi->runtime;
    const auto ofClient = [&](const ZDantePendingRequest& p) { return p.client == client; };
    runtime.pending.erase(std::remove_if(runtime.pending.begin(), runtime.pending.end(), ofClient),
                          runtime.pending.end());
    runtime.localAnswers.erase(std::remove_if(runtime.localAnswers.begin(), runtime.localAnswers.end(), ofClient),
                               runtime.localAnswers.end());
    runtime.clients.erase(std::remove(runtime.clients.begin(), runtime.clients.end(), client), runtime.clients.end());
    zrelease(client->dapi->clientObjects, client);
}

void conmon_client_set_context(conmon_client_t* client, void* context)
{
    if (client != nullptr)
        client->context = context;
}

void* conmon_client_get_context(const conmon_client_t* client)
{
    return client != nullptr ? client->context : nullptr;
}

aud_error_t conmon_client_set_request_limit(conmon_client_t* client, int limit)
{
    if (client == nullptr || limit < 1)
        return AUD_ERR_INVALIDPARAMETER;
    // Lowering the limit does not cancel anything: with 12 counted requests pending and a new
    // limit of 10, further ones are refused until 9 are left.
    client->limit = std::min(limit, C_maxRequestLimit);
    return AUD_SUCCESS;
}

const char* conmon_client_get_dante_device_name(const conmon_client_t* client)
{
    return client != nullptr ? client->name.c_str() : "";
}

// Shares the id counter with the other requests but skips the device name and limit checks.
aud_error_t conmon_client_connect(conmon_client_t* client, conmon_client_response_fn callback,
                                  conmon_client_request_id_t* id)
{
    if (client == nullptr || callback == nullptr || id == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    auto& runtime = client->dapi->runtime;
    ZDanteWireMessage message;
    message.kind = ZDanteWireMessage::Kind::connect;
    message.id = znextRequestID(runtime);
    *id = message.id;
    // Without a network the local connection succeeds at the next dispatch.
    if (!runtime.hasPeer)
    {
        runtime.localAnswers.push_back({message.id, client, callback, 0, false});
        return AUD_SUCCESS;
    }
    if (!zsend(runtime, message))
        return AUD_ERR_SYSTEM;
    // The false keeps the connect out of the count, so a client with a limit of 1 can still have
    // one device request pending beside it.
    runtime.pending.push_back({message.id, client, callback, ZDanteEnvironment::ZnowMs() + C_requestLifetimeMs, false});
    return AUD_SUCCESS;
}

aud_error_t conmon_client_subscribe(conmon_client_t* client, conmon_client_response_fn callback,
                                    conmon_client_request_id_t* id, conmon_channel_type_t channel,
                                    const char* device_name)
{
    ZDanteWireMessage message;
    message.kind = ZDanteWireMessage::Kind::subscribe;
    // Keeps the low byte of the channel: 0x102 would be sent as 0x02.
    message.channel = (int) channel & 0xFF;
    message.name = device_name != nullptr ? device_name : "";
    return zsendRequest(client, callback, id, std::move(message));
}

aud_error_t conmon_client_unsubscribe(conmon_client_t* client, conmon_client_response_fn callback,
                                      conmon_client_request_id_t* id, conmon_channel_type_t channel,
                                      const char* device_name)
{
    ZDanteWireMessage message;
    message.kind = ZDanteWireMessage::Kind::unsubscribe;
    message.channel = (int) channel & 0xFF;
    message.name = device_name != nullptr ? device_name : "";
    return zsendRequest(client, callback, id, std::move(message));
}

aud_error_t conmon_client_send_control_message(conmon_client_t* client, conmon_client_response_fn callback,
                                               conmon_client_request_id_t* id, const char* device_name,
                                               uint16_t class_id, const conmon_vendor_id_t* vendor,
                                               const conmon_message_body_t* body, size_t size,
                                               const aud_utime_t* timeout)
{
    // The size check keeps the copy below inside body->data; a size of 0 is accepted and gives an
    // empty body.
    if (vendor == nullptr || body == nullptr || size > sizeof(body->data) || timeout == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    ZDanteWireMessage message;
    message.kind = ZDanteWireMessage::Kind::control;
    message.name = device_name != nullptr ? device_name : "";
    message.classID = class_id;
    message.body.assign(body->data, body->data + size);
    return zsendRequest(client, callback, id, std::move(message));
}

namespace
{
// Stores the high byte first: 0x1234 at position 0 puts 0x12 in data[0] and 0x34 in data[1]. The
// caller has to keep at + 1 within the body.
void zput16(conmon_message_body_t* body, size_t at, uint16_t value)
{
    body->data[at] = (uint8_t) (value >> 8);
    body->data[at + 1] = (uint8_t) value;
}
} // namespace

// Clears the whole body, so it must run before conmon_audinate_ifstats_control_set_clear_errors or
// the flag is lost.
void conmon_audinate_init_ifstats_control(conmon_message_body_t* body, int)
{
    if (body == nullptr)
        return;
    std::memset(body->data, 0, sizeof(body->data));
    zput16(body, 0, CONMON_BODY_IFSTATS_CONTROL);
}

void conmon_audinate_ifstats_control_set_clear_errors(conmon_message_body_t* body, bool clear)
{
    // Sits directly behind the two-byte body type.
    if (body != nullptr)
        body->data[2] = clear ? 1 : 0;
}

size_t conmon_audinate_ifstats_control_get_size(const conmon_message_body_t*)
{
    // Two bytes of body type plus the one flag byte.
    return 3;
}

void conmon_audinate_init_query_message(conmon_message_body_t* body, uint16_t type, uint32_t)
{
    if (body == nullptr)
        return;
    std::memset(body->data, 0, sizeof(body->data));
    zput16(body, 0, CONMON_BODY_QUERY);
    // The queried type follows the body type, which makes the four bytes that
    // conmon_audinate_query_message_get_size reports.
    zput16(body, 2, type);
}

size_t conmon_audinate_query_message_get_size(const conmon_message_body_t*)
{
    return 4;
}

const char* conmon_audinate_port_state_string(int state)
{
    // The order is the mapping: state 6 gives MASTER, 10 is the last entry, and 11 or a negative
    // value gives UNKNOWN.
    static const char* const texts[] = {"STARTUP",      "INITIALIZING", "FAULTY",           "DISABLED",
                                        "LISTENING",    "PRE_MASTER",   "MASTER",           "PASSIVE",
                                        "UNCALIBRATED", "SLAVE",        "PASSIVE_LISTENING"};
    return state >= 0 && state < (int) std::size(texts) ? texts[state] : "UNKNOWN";
}

const char* conmon_audinate_servo_state_string(int state)
{
    // State 4 maps to UNKNOWN by its own entry, which reads the same as a value outside 0 to 6.
    static const char* const texts[] = {"FAULTY", "RESET", "SYNCING", "SYNC", "UNKNOWN", "DELAY RESET", "NONE"};
    return state >= 0 && state < (int) std::size(texts) ? texts[state] : "UNKNOWN";
}

//==============================================================================
cmm_client_t* cmm_client_new_dapi(dapi_t* dapi)
{
    if (dapi == nullptr || !ZDanteEnvironment::Zcall(ZDanteCall::createCMMClient))
        return nullptr;
    dapi->cmmClients.push_back(std::make_unique<cmm_client_t>());
    dapi->cmmClients.back()->dapi = dapi;
    return dapi->cmmClients.back().get();
}

aud_error_t cmm_client_init(cmm_client_t* client, const char* name)
{
    if (client == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    client->name = name != nullptr ? name : "";
    return AUD_SUCCESS;
}

void cmm_client_set_context(cmm_client_t* client, void* context)
{
    if (client != nullptr)
        client->context = context;
}

void* cmm_client_get_context(const cmm_client_t* client)
{
    return client != nullptr ? client->context : nullptr;
}

void cmm_client_set_event_cb(cmm_client_t* client, cmm_client_event_fn callback)
{
    if (client != nullptr)
        client->callback = callback;
}

// Sends nothing and triggers no event; any existing client counts as connected at once.
aud_error_t cmm_client_connect(cmm_client_t* client)
{
    return client != nullptr ? AUD_SUCCESS : AUD_ERR_INVALIDPARAMETER;
}

//==============================================================================
// What the routing side uses of the runtime.
bool ZDanteRuntimeRouting::Zsend(dante_runtime_t* runtime, const std::string& datagram)
{
    if (runtime == nullptr || datagram.empty() || datagram.size() > ZDanteWire::C_maxDatagram)
        return false;
    if (!runtime->hasPeer)
        return true; // the empty network takes everything and answers nothing
    const auto sent = ::sendto(runtime->fd, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&runtime->peer), sizeof(runtime->peer));
    return sent == (ssize_t) datagram.size();
}

dante_runtime_t* ZDanteRuntimeRouting::ZruntimeOf(dapi_t* dapi)
{
    return dapi != nullptr ? &dapi->runtime : nullptr;
}

// Returns a reference to the pointer itself, so the routing side can both store and clear its
// handle through it. Unlike ZruntimeOf it does not accept null.
dr_devices_t*& ZDanteRuntimeRouting::Zrouting(dante_runtime_t* runtime)
{
    return runtime->routing;
}
