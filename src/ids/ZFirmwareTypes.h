#pragma once
// Enumerations shared by the firmware holders, the device proxies and the physical devices.
#include <cstdint>

// Part of a Tolmar-family device that a firmware upgrade targets; travels on the wire as one
// decimal digit (0 to 8).
enum ZorvanTolmarFWUpgradeType : int32_t
{
    Z_TOLMAR_FW_UPGRADE_MAIN_BOARD = 0,
    Z_TOLMAR_FW_UPGRADE_CPU = 1,
    Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD = 2,
    Z_TOLMAR_FW_UPGRADE_FRONT_PANEL = 3, // front panel or one I/O card
    Z_TOLMAR_FW_UPGRADE_CPU_AND_FRONT_PANEL = 4,
    Z_TOLMAR_FW_UPGRADE_CPU_MAIN_AND_FRONT_PANEL = 6,
    Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS = 7, // also a plain file passed on unchanged
    Z_TOLMAR_FW_UPGRADE_RECOVERY_MODE = 8,
    Z_TOLMAR_FW_UPGRADE_MAX = 8
};

// Target of a firmware recovery (over USB, or 3 for every network recovery).
enum ZorvanTolmarRecoveryType : int32_t
{
    Z_RECOVERY_VARNELLO_FIRMWARE = 0,
    Z_RECOVERY_VARNELLO_DIAGNOSTIC = 1,
    Z_RECOVERY_TOLMAR_MAIN_BOARD = 2,
    Z_RECOVERY_TOLMAR_CPU_BOARD = 3,
    Z_RECOVERY_TOLMAR_IO_BOARD = 4,
    Z_RECOVERY_TOLMAR_FRONT_PANEL = 5,
    Z_RECOVERY_TOLMAR_RECOVERY_BOOT = 6,
    Z_RECOVERY_TOLMAR_QUICK_DIAGNOSTIC_BOOT = 7,
    Z_RECOVERY_TOLMAR_FULL_DIAGNOSTIC_BOOT = 8,
    Z_RECOVERY_VESSA = 9,
    Z_RECOVERY_JOV_BT = 10,
    Z_RECOVERY_JOV_USB = 11,
    Z_RECOVERY_JOV_XLR = 12,
    Z_RECOVERY_PIRRA = 13
};
