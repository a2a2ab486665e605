#pragma once
// Enumerations and numbers shared by the definition records and their readers.
#include <juce_core/juce_core.h>

#include <cstdint>

// Group of a connection point (the number after "G_" in dimension attribute names).
enum ZorvanIOGroupType : int32_t
{
    Z_IO_GROUP_0 = 0,
    Z_IO_GROUP_1 = 1,
    Z_IO_GROUP_2 = 2,
    Z_IO_GROUP_3 = 3,
    Z_IO_GROUP_MAX = 4
};

// Type of a connection point (stored as PT), 0 to 20; 21 marks an absent attribute.
enum ZorvanIOType : int32_t
{
    Z_IO_LOCAL_AUDIO = 0,
    Z_IO_LOCAL_LOGIC = 1,
    Z_IO_NETWORK_AUDIO = 2,
    Z_IO_NETWORK_LOGIC = 3,
    Z_IO_SYSTEM_AUDIO = 4,
    Z_IO_SYSTEM_LOGIC = 5,
    Z_IO_LOCAL_CONTROL = 6,
    Z_IO_NETWORK_CONTROL = 7,
    Z_IO_SYSTEM_CONTROL = 8,
    Z_IO_SYSTEM_ETHERNET = 9,
    Z_IO_SYSTEM_RS232 = 10,
    Z_IO_SYSTEM_RS485 = 11,
    Z_IO_SYSTEM_POT = 12,
    Z_IO_SYSTEM_DANTE_DETAIL = 13,
    Z_IO_PHYSICAL_AUDIO = 14,
    Z_IO_PHYSICAL_LOGIC = 15,
    Z_IO_PHYSICAL_CONTROL = 16,
    Z_IO_CTL_LOGIC = 17,
    Z_IO_CTL_NUMERIC = 18,
    Z_IO_CTL_BYTE_STREAM = 19,
    Z_IO_SYSTEM_USB = 20,
    Z_IO_TYPE_MAX = 21
};

// Direction of a connection point (stored as IO); 99 marks an absent attribute.
enum ZorvanIOBehavior : int32_t
{
    Z_IO_INPUT = 0,
    Z_IO_OUTPUT = 1,
    Z_IO_INOUT = 2,
    Z_IO_BEHAVIOR_MAX = 3
};

// DSP sampling rate; as an index of per-rate lists a rate of 3 or more counts as 0.
enum ZorvanDSPSamplingRate : int32_t
{
    Z_SAMPLING_RATE_48K = 0,
    Z_SAMPLING_RATE_96K = 1,
    Z_SAMPLING_RATE_192K = 2,
    Z_SAMPLING_RATE_ANY = 4
};

// Library kinds that can be listed by kind.
enum ZorvanDefintionLibraryType : int32_t
{
    Z_LIBRARY_CONTROL = 5,
    Z_LIBRARY_CONTAINER = 6,
    Z_LIBRARY_EDITOR = 7,
    Z_LIBRARY_MINI_PANEL = 8,
    Z_LIBRARY_DSP = 9,
    Z_LIBRARY_CTL = 10,
    Z_LIBRARY_SYSTEM_COMPONENT = 11,
    Z_LIBRARY_VARNELLO_DEVICE = 12,
    Z_LIBRARY_TOLMAR_DEVICE = 13,
    Z_LIBRARY_3RD_PARTY_CONTROL = 14,
    Z_LIBRARY_GENERIC_CONTROL = 15,
    Z_LIBRARY_GENERIC_PROTOCOL = 16
};

// Kind of firmware file of a device (FWTYPE).
enum ZorvanFirmwareType : int32_t
{
    Z_FIRMWARE_NONE = 0,
    Z_FIRMWARE_VARNELLO_IMG = 1,
    Z_FIRMWARE_VARNELLO_ZIP = 2,
    Z_FIRMWARE_ANDROID_ZIP = 3,
    Z_FIRMWARE_TOLMAR_VOD = 4,
    Z_FIRMWARE_VRANG_RECOVERY = 5
};

// What a Varnello device is built as (COMPILE_TYPE).
enum ZorvanCompileType : int32_t
{
    Z_COMPILE_NONE = 0,
    Z_COMPILE_VARNELLO_DSP = 1,
    Z_COMPILE_VARNELLO_TOUCH = 2,
    Z_COMPILE_VARNELLO_MINI = 3,
    Z_COMPILE_VARNELLO_PC = 4,
    Z_COMPILE_VARNELLO_SITE_MANAGER = 5,
    Z_COMPILE_TOLMAR_CONTROL = 6,
    Z_COMPILE_TOLMAR_DSP = 7
};

namespace ZDefinitionIDs
{
// No object, no ID.
constexpr juce::uint32 C_noID = 9999999;
// Lua drivers and the devices they drive.
constexpr juce::uint32 C_firstLuaDriverID = 4000000;
constexpr juce::uint32 C_lastOfficialLuaDriverID = 4499999;
constexpr juce::uint32 C_firstCustomLuaDriverID = 4500000;
constexpr juce::uint32 C_lastLuaDriverID = 5999999;
// Largest number of points of one side of an object.
constexpr int C_maxPointsPerSide = 256;

inline bool ZisLuaDriverID(juce::uint32 id)
{
    return id >= C_firstLuaDriverID && id <= C_lastLuaDriverID;
}
inline bool ZisOfficialLuaDriverID(juce::uint32 id)
{
    return id >= C_firstLuaDriverID && id <= C_lastOfficialLuaDriverID;
}
inline bool ZisCustomLuaDriverID(juce::uint32 id)
{
    return id >= C_firstCustomLuaDriverID;
}
} // namespace ZDefinitionIDs
