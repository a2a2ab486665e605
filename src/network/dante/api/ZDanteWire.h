#pragma once
// The datagrams between our Dante runtime and the Dante network behind its socket: one
// message a datagram, a tag and tab-separated fields, the device name last but one or last.
// Runtime to network: "browse", "connect", "subscribe", "unsubscribe", "control", "register",
// "global", "cmmconfig". Network to runtime: "node", "network", "sockets", "result", "monitor",
// "rxstatus", "cmm".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ZDanteWireMessage
{
    enum class Kind
    {
        invalid,
        // to the network
        browse,      // start browsing: the network announces its devices
        connect,     // id
        subscribe,   // id, channel, name
        unsubscribe, // id, channel, name
        control,     // id, name, class, body
        // from the network
        node,    // node kind, change, browse types, name
        network, // the browsed networks changed
        sockets, // the runtime's sockets changed
        result,  // id, error
        // monitoring, to the network
        registerMonitoring, // id, channel, direction
        subscribeGlobal,    // id, channel
        cmmConfig,          // null interfaces, interface name
        // monitoring, from the network
        monitoring,    // channel, name, body
        keepAlive,     // receive status, name
        cmmEvent       // flags, options present, Dante networks, current interface, interface names
    };

    Kind kind = Kind::invalid;
    uint32_t id = 0;
    int error = 0;
    int nodeKind = 0;
    int change = 0;
    int browseTypes = 0;
    int channel = 0;
    int classID = 0;
    std::string name; // UTF-8, at most C_maxName bytes, no control characters
    std::vector<uint8_t> body;
    int direction = 0;
    int status = 0;
    int flags = 0;
    bool optionsPresent = false;
    int networks = 0;
    std::vector<std::string> names; // each a sendable name, at most C_maxNames
};

namespace ZDanteWire
{
constexpr size_t C_maxDatagram = 2048;
constexpr size_t C_maxName = 63;
constexpr size_t C_maxBody = 256;
constexpr size_t C_maxNames = 16;

// False for anything malformed: an unknown tag, a missing, extra or out-of-range field, a
// name too long, not UTF-8 or holding a control character, a body too long or not hex.
bool Zdecode(const void* data, size_t size, ZDanteWireMessage& message);
// The datagram; empty when the message cannot be sent (its name or body would not decode).
std::string Zencode(const ZDanteWireMessage& message);
// True when the name may travel (UTF-8, short enough, no control character).
bool ZisSendableName(const std::string& name);
} // namespace ZDanteWire
