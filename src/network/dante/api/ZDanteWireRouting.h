#pragma once
// The routing datagrams between our Dante runtime and the Dante network, beside those of
// ZDanteWire: one message a datagram, a tag and tab-separated fields.
// Runtime to network: "route" (id, operation, device name, three arguments).
// Network to runtime: "rdevice" (a device's routing state, channel counts and latencies),
// "rtx" and "rrx" (one channel), "rresult" (id, error).
#include <cstddef>
#include <cstdint>
#include <string>

struct ZDanteRoutingMessage
{
    enum class Kind
    {
        invalid,
        route,   // id, operation, name, a, b, c
        device,  // name, state, txCount, rxCount, txLatencyUs, framesPerPacket, rxLatencyUs
        tx,      // name, index, a = default name, b = label, flags, rate
        rx,      // name, index, a = name, b = subscribed channel, c = subscribed device, flags, rate
        result   // id, error
    };
    // Channel flags: the entry's texts are given (absent texts read as null), enabled, muted.
    static constexpr int C_flagNamed = 1, C_flagEnabled = 2, C_flagMuted = 4;

    Kind kind = Kind::invalid;
    uint32_t id = 0;
    int error = 0;
    std::string operation; // route: a lower-case word
    std::string name;      // the device
    std::string a, b, c;   // texts (names) or decimal numbers, by kind and operation
    int state = 0;
    uint32_t index = 0;    // channel, 0 to 65,534
    uint32_t txCount = 0, rxCount = 0; // 0 to 65,535
    uint32_t flags = 0;
    uint32_t rate = 0;
    uint32_t txLatencyUs = 0, framesPerPacket = 0, rxLatencyUs = 0;
};

namespace ZDanteWireRouting
{
constexpr uint32_t C_maxChannels = 65535;
// False for anything malformed or not a routing datagram.
bool Zdecode(const void* data, size_t size, ZDanteRoutingMessage& message);
// Empty when the message cannot be sent (a text would not decode).
std::string Zencode(const ZDanteRoutingMessage& message);
} // namespace ZDanteWireRouting
