#pragma once
// The transport a generic-protocol, control-logic or Lua message comes over (the TRANSPORT attribute of a
// generic protocol description).
#include <cstdint>

enum ZorvanControlTransportType : int32_t
{
    ZorvanControlTransportTCP = 0,
    ZorvanControlTransportUDP = 1
};
