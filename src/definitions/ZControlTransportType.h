#pragma once
// The transport a generic-protocol, control-logic or Lua message comes over (the TRANSPORT attribute of a
// generic protocol description).
#include <cstdint>

enum ZorvanControlTransportType : int32_t
{
    Z_TRANSPORT_TCP = 0,
    Z_TRANSPORT_UDP = 1
};
