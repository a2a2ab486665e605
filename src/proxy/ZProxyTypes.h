#pragma once
// The shared vocabulary of the proxies: processing modes, command codes, action types and
// the ready status a device proxy reports.
#include <cstdint>

// How ZBaseProxy::ZprocessRemoteCommand runs a command; any other value is refused.
enum ZProxyProcessingMode : int32_t
{
    Z_PROXY_MODE_POOLED = 0, // later, on a worker of the proxy processor pool; returns at once
    Z_PROXY_MODE_DIRECT = 1  // now, on the caller's thread; returns the command's result
};

// A numbered remote command; the proxy class that performs it gives it its meaning.
using ZProxyCommandType = int32_t;

// What changed in a proxy; each value has one text in ZBaseProxy::C_actionText
// ("a" to "z" for 0 to 25, then "A" to "P" for 26 to 41).
enum ZProxyActionType : int32_t
{
    Z_ACTION_DEVICE_ID_CHANGED = 0,
    Z_ACTION_READY_STATUS_CHANGED = 1,
    Z_ACTION_ONLINE_STATUS_CHANGED = 2,
    Z_ACTION_DEVICE_NAME_CHANGED = 3,
    Z_ACTION_STATUS_FLAG_CHANGED = 4,
    Z_ACTION_LOCAL_STATUS_FLAG_CHANGED = 5,
    Z_ACTION_TCP_TEST_FINISHED = 6,
    Z_ACTION_UDP_TEST_FINISHED = 7,
    Z_ACTION_CONFIGURATION_CHANGED = 8,
    Z_ACTION_FIRMWARE_UPGRADE_CHANGED = 9,
    Z_ACTION_IDENTITY_DETAIL_CHANGED = 10,
    Z_ACTION_USB_STAGE_CHANGED = 11,
    Z_ACTION_USB_UPGRADE_DONE = 12,
    Z_ACTION_USB_UPGRADE_FAILED = 13,
    Z_ACTION_CLOCK_READ = 14,
    Z_ACTION_DANTE_IDENTITY_CHANGED = 15,
    Z_ACTION_DANTE_ONLINE_CHANGED = 16,
    Z_ACTION_DANTE_INTERFACE_CHANGED = 17,
    Z_ACTION_DANTE_INTERFACE_ONLINE_CHANGED = 18,
    Z_ACTION_DANTE_DETAIL_CHANGED = 19,
    Z_ACTION_DANTE_NUMBER_IO_CHANGED = 20,
    Z_ACTION_DANTE_TX_NAME = 21,
    Z_ACTION_DANTE_TX_LABEL = 22,
    Z_ACTION_DANTE_TX_SAMPLING = 23,
    Z_ACTION_DANTE_TX_MUTE = 24,
    Z_ACTION_DANTE_TX_ENABLE = 25,
    Z_ACTION_DANTE_RX_NAME = 26,
    Z_ACTION_DANTE_RX_SAMPLING = 27,
    Z_ACTION_DANTE_RX_MUTE = 28,
    Z_ACTION_DANTE_RX_CONNECTION = 29,
    Z_ACTION_DANTE_TX_NAME_CONFIRMED = 30,
    Z_ACTION_DANTE_TX_LABEL_CONFIRMED = 31,
    Z_ACTION_DANTE_TX_MUTE_CONFIRMED = 32,
    Z_ACTION_DANTE_TX_ENABLE_CONFIRMED = 33,
    Z_ACTION_DANTE_RX_NAME_CONFIRMED = 34,
    Z_ACTION_DANTE_RX_MUTE_CONFIRMED = 35,
    Z_ACTION_DANTE_RX_CONNECTION_CONFIRMED = 36,
    Z_ACTION_DANTE_LATENCY_CHANGED = 37,
    Z_ACTION_DANTE_CLOCKING_CHANGED = 38,
    Z_ACTION_DANTE_IFSTAT_CHANGED = 39,
    Z_ACTION_VA232_ONLINE_CHANGED = 40,
    Z_ACTION_DEVICES_QUEUED = 41,
    Z_ACTION_COUNT = 42
};

// A device's readiness as its proxy reports it.
enum ZorvanDeviceReadyStatus : int32_t
{
    Z_DEVICE_NOT_READY = 0,
    Z_DEVICE_READY = 1,
    Z_DEVICE_READY_CHECK_FAILED = 2, // the configuration could not be read, address set-up failed
    Z_DEVICE_NO_CONFIGURATION = 3    // no configuration loaded (also while a load runs)
};
