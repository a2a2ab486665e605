/*
 * Builds and parses the frames exchanged with a device: a start byte, a command word, a space,
 * target:value segments and a stop byte. A sender calls ZinitializeMessage, adds segments and may
 * rewind with ZresetMessage; a receiver calls ZinterpretMessageBuffer and then
 * ZinterpretNextSegment until it returns false. The base class does the framing, while its
 * numeric, string and binary subclasses decide which commands they take and how a value is written
 * and ended. Binary values are stuffed so that 0x0D cannot occur in them. Received targets become
 * IDs through a hash table made at compile time.
 */
#include "network/tolmar/ZTolmarMessage.h"

#include "core/ZLogger.h"

#include <algorithm>
#include <cstring>

// The system targets in ID order; entry 62 has no text.
#define Z_TOLMAR_SYSTEM_TARGETS                                                                                        \
    "/Int/SrcMac", "/Int/DestMac", "/Int/Error", "/Int/TcpTest", "/Int/UdpTest", "/Int/UdpTestResp", "/Sys/Status",    \
        "/Sys/Ip", "/Sys/Gateway", "/Sys/Subnet", "/Sys/Dhcp", "/Sys/CtrlPort", "/Sys/UpdatePort", "/Sys/Mac",         \
        "/Sys/Version", "/Sys/NetworkConfig", "/Sys/Dante1/Mac", "/Sys/Dante1/Ip", "/Sys/Dante1/Gateway",              \
        "/Sys/Dante1/Subnet", "/Sys/Dante1/Dhcp", "/Sys/Dante2/Mac", "/Sys/Dante2/Ip", "/Sys/Dante2/Gateway",          \
        "/Sys/Dante2/Subnet", "/Sys/Dante2/Dhcp", "/Sys/Clock", "/Sys/TimeZone", "/Sys/NTPEnable", "/Sys/DNSIp",       \
        "/Dev/Model", "/Dev/Name", "/Dev/Flash", "/Dev/Mute", "/Dev/CurrentPreset", "/Dev/Password", "/Dev/Firmware",  \
        "/Dev/Netlist/Hash", "/Dev/Netlist/Size", "/Dev/Netlist", "/Dev/Schematic/Hash", "/Dev/Schematic/Size",        \
        "/Dev/Schematic", "/Dev/PresetMask", "/Dev/PresetInfo", "/Dev/3rdPartyConfig", "/Dev/CurrentValue",            \
        "/Dev/Initialize", "/Dev/ClearData", "/Dev/FirmwareRun", "/Dev/NetlistInit", "/Dev/NetlistRun", "/Dev/Reset",  \
        "/Dev/SamplingRate", "/Dev/PowerOnPreset", "/Dev/ProjectID", "/Dev/GroupID", "/Dev/PresetUpdate",              \
        "/Dev/PresetDelete", "/Dev/SerialNumber", "/Dev/Scheduler/Enable", "/Dev/Controller/Enable", "",               \
        "/Dev/SelectedPresetNum", "/Dev/SelectedPresetName", "/Dev/ActivePresetName", "/Dev/SlotInfo",                 \
        "/Dev/TimeoutDisplay", "/Dev/TimeoutMainmenu", "/Dev/AutoLock", "/Dev/ZwpSettings", "/Dev/Option/Installed",   \
        "/Dev/Option/Enabled", "/Dev/GPIO/Logic", "/Dev/GPIO/Voltage", "/Dev/CardID/Dante", "/Dev/CardID/1",           \
        "/Dev/CardID/2", "/Dev/CardID/3", "/Dev/CardID/4", "/Dev/CardID/5", "/Dev/CardID/6", "/Dev/CardID/7",          \
        "/Dev/CardID/8", "/Dev/CardID/9", "/Dev/CardID/10", "/Dev/CardID/11", "/Dev/CardID/12", "/Dev/CardID/13",      \
        "/Dev/CardID/14", "/Dev/CardID/15", "/Dev/CardID/16", "/Dev/CardID/17", "/Dev/CardID/18", "/Dev/CardID/19",    \
        "/Dev/CardID/20", "/Dev/CardID/21", "/Dev/CardID/22", "/Dev/CardID/23", "/Dev/CardID/24",                      \
        "/Dev/MainBoardVersion", "/Dev/CardVersion/1", "/Dev/CardVersion/2", "/Dev/CardVersion/3",                     \
        "/Dev/CardVersion/4", "/Dev/CardVersion/5", "/Dev/CardVersion/6", "/Dev/CardVersion/7", "/Dev/CardVersion/8",  \
        "/Dev/CardVersion/9", "/Dev/CardVersion/10", "/Dev/CardVersion/11", "/Dev/CardVersion/12",                     \
        "/Dev/CardVersion/13", "/Dev/CardVersion/14", "/Dev/CardVersion/15", "/Dev/CardVersion/16",                    \
        "/Dev/CardVersion/17", "/Dev/CardVersion/18", "/Dev/CardVersion/19", "/Dev/CardVersion/20",                    \
        "/Dev/CardVersion/21", "/Dev/CardVersion/22", "/Dev/CardVersion/23", "/Dev/CardVersion/24", "/Dev/Preset/1",   \
        "/Dev/Preset/2", "/Dev/Preset/3", "/Dev/Preset/4", "/Dev/Preset/5", "/Dev/Preset/6", "/Dev/Preset/7",          \
        "/Dev/Preset/8", "/Dev/Preset/9", "/Dev/Preset/10", "/Dev/Preset/11", "/Dev/Preset/12", "/Dev/Preset/13",      \
        "/Dev/Preset/14", "/Dev/Preset/15", "/Dev/Preset/16", "/Dev/Preset/17", "/Dev/Preset/18", "/Dev/Preset/19",    \
        "/Dev/Preset/20", "/Dev/Preset/21", "/Dev/Preset/22", "/Dev/Preset/23", "/Dev/Preset/24", "/Dev/Preset/25",    \
        "/Dev/Preset/26", "/Dev/Preset/27", "/Dev/Preset/28", "/Dev/Preset/29", "/Dev/Preset/30", "/Dev/Preset/31",    \
        "/Dev/Preset/32", "/Dev/Preset/33", "/Dev/Preset/34", "/Dev/Preset/35", "/Dev/Preset/36", "/Dev/Preset/37",    \
        "/Dev/Preset/38", "/Dev/Preset/39", "/Dev/Preset/40", "/Dev/Preset/41", "/Dev/Preset/42", "/Dev/Preset/43",    \
        "/Dev/Preset/44", "/Dev/Preset/45", "/Dev/Preset/46", "/Dev/Preset/47", "/Dev/Preset/48", "/Dev/Preset/49",    \
        "/Dev/Preset/50", "/Dev/Preset/51", "/Dev/Preset/52", "/Dev/Preset/53", "/Dev/Preset/54", "/Dev/Preset/55",    \
        "/Dev/Preset/56", "/Dev/Preset/57", "/Dev/Preset/58", "/Dev/Preset/59", "/Dev/Preset/60", "/Dev/Preset/61",    \
        "/Dev/Preset/62", "/Dev/Preset/63", "/Dev/Preset/64", "/Dev/Preset/65", "/Dev/Preset/66", "/Dev/Preset/67",    \
        "/Dev/Preset/68", "/Dev/Preset/69", "/Dev/Preset/70", "/Dev/Preset/71", "/Dev/Preset/72", "/Dev/Preset/73",    \
        "/Dev/Preset/74", "/Dev/Preset/75", "/Dev/Preset/76", "/Dev/Preset/77", "/Dev/Preset/78", "/Dev/Preset/79",    \
        "/Dev/Preset/80", "/Dev/Preset/81", "/Dev/Preset/82", "/Dev/Preset/83", "/Dev/Preset/84", "/Dev/Preset/85",    \
        "/Dev/Preset/86", "/Dev/Preset/87", "/Dev/Preset/88", "/Dev/Preset/89", "/Dev/Preset/90", "/Dev/Preset/91",    \
        "/Dev/Preset/92", "/Dev/Preset/93", "/Dev/Preset/94", "/Dev/Preset/95", "/Dev/Preset/96", "/Dev/Preset/97",    \
        "/Dev/Preset/98", "/Dev/Preset/99", "/Dev/Preset/100", "/Dev/Preset/101", "/Dev/Preset/102",                   \
        "/Dev/Preset/103", "/Dev/Preset/104", "/Dev/Preset/105", "/Dev/Preset/106", "/Dev/Preset/107",                 \
        "/Dev/Preset/108", "/Dev/Preset/109", "/Dev/Preset/110", "/Dev/Preset/111", "/Dev/Preset/112",                 \
        "/Dev/Preset/113", "/Dev/Preset/114", "/Dev/Preset/115", "/Dev/Preset/116", "/Dev/Preset/117",                 \
        "/Dev/Preset/118", "/Dev/Preset/119", "/Dev/Preset/120", "/Dev/Preset/121", "/Dev/Preset/122",                 \
        "/Dev/Preset/123", "/Dev/Preset/124", "/Dev/Preset/125", "/Dev/Preset/126", "/Dev/Preset/127",                 \
        "/Dev/Preset/128", "/Dev/Preset/129", "/Dev/Preset/130", "/Dev/Preset/131", "/Dev/Preset/132",                 \
        "/Dev/Preset/133", "/Dev/Preset/134", "/Dev/Preset/135", "/Dev/Preset/136", "/Dev/Preset/137",                 \
        "/Dev/Preset/138", "/Dev/Preset/139", "/Dev/Preset/140", "/Dev/Preset/141", "/Dev/Preset/142",                 \
        "/Dev/Preset/143", "/Dev/Preset/144", "/Dev/Preset/145", "/Dev/Preset/146", "/Dev/Preset/147",                 \
        "/Dev/Preset/148", "/Dev/Preset/149", "/Dev/Preset/150", "/Dev/Preset/151", "/Dev/Preset/152",                 \
        "/Dev/Preset/153", "/Dev/Preset/154", "/Dev/Preset/155", "/Dev/Preset/156", "/Dev/Preset/157",                 \
        "/Dev/Preset/158", "/Dev/Preset/159", "/Dev/Preset/160", "/Dev/Preset/161", "/Dev/Preset/162",                 \
        "/Dev/Preset/163", "/Dev/Preset/164", "/Dev/Preset/165", "/Dev/Preset/166", "/Dev/Preset/167",                 \
        "/Dev/Preset/168", "/Dev/Preset/169", "/Dev/Preset/170", "/Dev/Preset/171", "/Dev/Preset/172",                 \
        "/Dev/Preset/173", "/Dev/Preset/174", "/Dev/Preset/175", "/Dev/Preset/176", "/Dev/Preset/177",                 \
        "/Dev/Preset/178", "/Dev/Preset/179", "/Dev/Preset/180", "/Dev/Preset/181", "/Dev/Preset/182",                 \
        "/Dev/Preset/183", "/Dev/Preset/184", "/Dev/Preset/185", "/Dev/Preset/186", "/Dev/Preset/187",                 \
        "/Dev/Preset/188", "/Dev/Preset/189", "/Dev/Preset/190", "/Dev/Preset/191", "/Dev/Preset/192",                 \
        "/Dev/Preset/193", "/Dev/Preset/194", "/Dev/Preset/195", "/Dev/Preset/196", "/Dev/Preset/197",                 \
        "/Dev/Preset/198", "/Dev/Preset/199", "/Dev/Preset/200", "/Dev/VrangRecovery", "/Dev/3rdPartyCtl",             \
        "/CPU/Logic/Input/1", "/CPU/Logic/Input/2", "/CPU/Logic/Input/3", "/CPU/Logic/Input/4", "/CPU/Logic/Input/5",  \
        "/CPU/Logic/Input/6", "/CPU/Logic/Input/7", "/CPU/Logic/Input/8", "/CPU/Logic/Output/1",                       \
        "/CPU/Logic/Output/2", "/CPU/Logic/Output/3", "/CPU/Logic/Output/4", "/CPU/Logic/Output/5",                    \
        "/CPU/Logic/Output/6", "/CPU/Logic/Output/7", "/CPU/Logic/Output/8", "/CPU/Logic/ControlIn/1",                 \
        "/CPU/Logic/ControlIn/2", "/CPU/Logic/ControlIn/3", "/CPU/Logic/ControlIn/4", "/CPU/Logic/ControlIn/5",        \
        "/CPU/Logic/ControlIn/6", "/CPU/Logic/ControlIn/7", "/CPU/Logic/ControlIn/8", "/CPU/Logic/ControlIn/9",        \
        "/CPU/Logic/ControlIn/10", "/CPU/Logic/ControlIn/11", "/CPU/Logic/ControlIn/12", "/CPU/Logic/ControlIn/13",    \
        "/CPU/Logic/ControlIn/14", "/CPU/Logic/ControlIn/15", "/CPU/Logic/ControlIn/16", "/CPU/Logic/ControlIn/17",    \
        "/CPU/Logic/ControlIn/18", "/CPU/Logic/ControlIn/19", "/CPU/Logic/ControlIn/20", "/CPU/Logic/ControlIn/21",    \
        "/CPU/Logic/ControlIn/22", "/CPU/Logic/ControlIn/23", "/CPU/Logic/ControlIn/24", "/CPU/Logic/ControlIn/25",    \
        "/CPU/Logic/ControlIn/26", "/CPU/Logic/ControlIn/27", "/CPU/Logic/ControlIn/28", "/CPU/Logic/ControlIn/29",    \
        "/CPU/Logic/ControlIn/30", "/CPU/Logic/ControlIn/31", "/CPU/Logic/ControlIn/32", "/CPU/Logic/ControlIn/33",    \
        "/CPU/Logic/ControlIn/34", "/CPU/Logic/ControlIn/35", "/CPU/Logic/ControlIn/36", "/CPU/Logic/ControlIn/37",    \
        "/CPU/Logic/ControlIn/38", "/CPU/Logic/ControlIn/39", "/CPU/Logic/ControlIn/40", "/CPU/Logic/ControlIn/41",    \
        "/CPU/Logic/ControlIn/42", "/CPU/Logic/ControlIn/43", "/CPU/Logic/ControlIn/44", "/CPU/Logic/ControlIn/45",    \
        "/CPU/Logic/ControlIn/46", "/CPU/Logic/ControlIn/47", "/CPU/Logic/ControlIn/48", "/CPU/Logic/ControlIn/49",    \
        "/CPU/Logic/ControlIn/50", "/CPU/Logic/ControlIn/51", "/CPU/Logic/ControlIn/52", "/CPU/Logic/ControlIn/53",    \
        "/CPU/Logic/ControlIn/54", "/CPU/Logic/ControlIn/55", "/CPU/Logic/ControlIn/56", "/CPU/Logic/ControlIn/57",    \
        "/CPU/Logic/ControlIn/58", "/CPU/Logic/ControlIn/59", "/CPU/Logic/ControlIn/60", "/CPU/Logic/ControlIn/61",    \
        "/CPU/Logic/ControlIn/62", "/CPU/Logic/ControlIn/63", "/CPU/Logic/ControlIn/64", "/CPU/Logic/ControlIn/65",    \
        "/CPU/Logic/ControlIn/66", "/CPU/Logic/ControlIn/67", "/CPU/Logic/ControlIn/68", "/CPU/Logic/ControlIn/69",    \
        "/CPU/Logic/ControlIn/70", "/CPU/Logic/ControlIn/71", "/CPU/Logic/ControlIn/72", "/CPU/Logic/ControlIn/73",    \
        "/CPU/Logic/ControlIn/74", "/CPU/Logic/ControlIn/75", "/CPU/Logic/ControlIn/76", "/CPU/Logic/ControlIn/77",    \
        "/CPU/Logic/ControlIn/78", "/CPU/Logic/ControlIn/79", "/CPU/Logic/ControlIn/80", "/CPU/Logic/ControlIn/81",    \
        "/CPU/Logic/ControlIn/82", "/CPU/Logic/ControlIn/83", "/CPU/Logic/ControlIn/84", "/CPU/Logic/ControlIn/85",    \
        "/CPU/Logic/ControlIn/86", "/CPU/Logic/ControlIn/87", "/CPU/Logic/ControlIn/88", "/CPU/Logic/ControlIn/89",    \
        "/CPU/Logic/ControlIn/90", "/CPU/Logic/ControlIn/91", "/CPU/Logic/ControlIn/92", "/CPU/Logic/ControlIn/93",    \
        "/CPU/Logic/ControlIn/94", "/CPU/Logic/ControlIn/95", "/CPU/Logic/ControlIn/96", "/CPU/Logic/ControlIn/97",    \
        "/CPU/Logic/ControlIn/98", "/CPU/Logic/ControlIn/99", "/CPU/Logic/ControlIn/100", "/CPU/Logic/ControlIn/101",  \
        "/CPU/Logic/ControlIn/102", "/CPU/Logic/ControlIn/103", "/CPU/Logic/ControlIn/104",                            \
        "/CPU/Logic/ControlIn/105", "/CPU/Logic/ControlIn/106", "/CPU/Logic/ControlIn/107",                            \
        "/CPU/Logic/ControlIn/108", "/CPU/Logic/ControlIn/109", "/CPU/Logic/ControlIn/110",                            \
        "/CPU/Logic/ControlIn/111", "/CPU/Logic/ControlIn/112", "/CPU/Logic/ControlIn/113",                            \
        "/CPU/Logic/ControlIn/114", "/CPU/Logic/ControlIn/115", "/CPU/Logic/ControlIn/116",                            \
        "/CPU/Logic/ControlIn/117", "/CPU/Logic/ControlIn/118", "/CPU/Logic/ControlIn/119",                            \
        "/CPU/Logic/ControlIn/120", "/CPU/Logic/ControlIn/121", "/CPU/Logic/ControlIn/122",                            \
        "/CPU/Logic/ControlIn/123", "/CPU/Logic/ControlIn/124", "/CPU/Logic/ControlIn/125",                            \
        "/CPU/Logic/ControlIn/126", "/CPU/Logic/ControlIn/127", "/CPU/Logic/ControlIn/128", "/CPU/Logic/ControlOut/1", \
        "/CPU/Logic/ControlOut/2", "/CPU/Logic/ControlOut/3", "/CPU/Logic/ControlOut/4", "/CPU/Logic/ControlOut/5",    \
        "/CPU/Logic/ControlOut/6", "/CPU/Logic/ControlOut/7", "/CPU/Logic/ControlOut/8", "/CPU/Logic/ControlOut/9",    \
        "/CPU/Logic/ControlOut/10", "/CPU/Logic/ControlOut/11", "/CPU/Logic/ControlOut/12",                            \
        "/CPU/Logic/ControlOut/13", "/CPU/Logic/ControlOut/14", "/CPU/Logic/ControlOut/15",                            \
        "/CPU/Logic/ControlOut/16", "/CPU/Logic/ControlOut/17", "/CPU/Logic/ControlOut/18",                            \
        "/CPU/Logic/ControlOut/19", "/CPU/Logic/ControlOut/20", "/CPU/Logic/ControlOut/21",                            \
        "/CPU/Logic/ControlOut/22", "/CPU/Logic/ControlOut/23", "/CPU/Logic/ControlOut/24",                            \
        "/CPU/Logic/ControlOut/25", "/CPU/Logic/ControlOut/26", "/CPU/Logic/ControlOut/27",                            \
        "/CPU/Logic/ControlOut/28", "/CPU/Logic/ControlOut/29", "/CPU/Logic/ControlOut/30",                            \
        "/CPU/Logic/ControlOut/31", "/CPU/Logic/ControlOut/32", "/CPU/Logic/ControlOut/33",                            \
        "/CPU/Logic/ControlOut/34", "/CPU/Logic/ControlOut/35", "/CPU/Logic/ControlOut/36",                            \
        "/CPU/Logic/ControlOut/37", "/CPU/Logic/ControlOut/38", "/CPU/Logic/ControlOut/39",                            \
        "/CPU/Logic/ControlOut/40", "/CPU/Logic/ControlOut/41", "/CPU/Logic/ControlOut/42",                            \
        "/CPU/Logic/ControlOut/43", "/CPU/Logic/ControlOut/44", "/CPU/Logic/ControlOut/45",                            \
        "/CPU/Logic/ControlOut/46", "/CPU/Logic/ControlOut/47", "/CPU/Logic/ControlOut/48",                            \
        "/CPU/Logic/ControlOut/49", "/CPU/Logic/ControlOut/50", "/CPU/Logic/ControlOut/51",                            \
        "/CPU/Logic/ControlOut/52", "/CPU/Logic/ControlOut/53", "/CPU/Logic/ControlOut/54",                            \
        "/CPU/Logic/ControlOut/55", "/CPU/Logic/ControlOut/56", "/CPU/Logic/ControlOut/57",                            \
        "/CPU/Logic/ControlOut/58", "/CPU/Logic/ControlOut/59", "/CPU/Logic/ControlOut/60",                            \
        "/CPU/Logic/ControlOut/61", "/CPU/Logic/ControlOut/62", "/CPU/Logic/ControlOut/63",                            \
        "/CPU/Logic/ControlOut/64", "/CPU/Logic/ControlOut/65", "/CPU/Logic/ControlOut/66",                            \
        "/CPU/Logic/ControlOut/67", "/CPU/Logic/ControlOut/68", "/CPU/Logic/ControlOut/69",                            \
        "/CPU/Logic/ControlOut/70", "/CPU/Logic/ControlOut/71", "/CPU/Logic/ControlOut/72",                            \
        "/CPU/Logic/ControlOut/73", "/CPU/Logic/ControlOut/74", "/CPU/Logic/ControlOut/75",                            \
        "/CPU/Logic/ControlOut/76", "/CPU/Logic/ControlOut/77", "/CPU/Logic/ControlOut/78",                            \
        "/CPU/Logic/ControlOut/79", "/CPU/Logic/ControlOut/80", "/CPU/Logic/ControlOut/81",                            \
        "/CPU/Logic/ControlOut/82", "/CPU/Logic/ControlOut/83", "/CPU/Logic/ControlOut/84",                            \
        "/CPU/Logic/ControlOut/85", "/CPU/Logic/ControlOut/86", "/CPU/Logic/ControlOut/87",                            \
        "/CPU/Logic/ControlOut/88", "/CPU/Logic/ControlOut/89", "/CPU/Logic/ControlOut/90",                            \
        "/CPU/Logic/ControlOut/91", "/CPU/Logic/ControlOut/92", "/CPU/Logic/ControlOut/93",                            \
        "/CPU/Logic/ControlOut/94", "/CPU/Logic/ControlOut/95", "/CPU/Logic/ControlOut/96",                            \
        "/CPU/Logic/ControlOut/97", "/CPU/Logic/ControlOut/98", "/CPU/Logic/ControlOut/99",                            \
        "/CPU/Logic/ControlOut/100", "/CPU/Logic/ControlOut/101", "/CPU/Logic/ControlOut/102",                         \
        "/CPU/Logic/ControlOut/103", "/CPU/Logic/ControlOut/104", "/CPU/Logic/ControlOut/105",                         \
        "/CPU/Logic/ControlOut/106", "/CPU/Logic/ControlOut/107", "/CPU/Logic/ControlOut/108",                         \
        "/CPU/Logic/ControlOut/109", "/CPU/Logic/ControlOut/110", "/CPU/Logic/ControlOut/111",                         \
        "/CPU/Logic/ControlOut/112", "/CPU/Logic/ControlOut/113", "/CPU/Logic/ControlOut/114",                         \
        "/CPU/Logic/ControlOut/115", "/CPU/Logic/ControlOut/116", "/CPU/Logic/ControlOut/117",                         \
        "/CPU/Logic/ControlOut/118", "/CPU/Logic/ControlOut/119", "/CPU/Logic/ControlOut/120",                         \
        "/CPU/Logic/ControlOut/121", "/CPU/Logic/ControlOut/122", "/CPU/Logic/ControlOut/123",                         \
        "/CPU/Logic/ControlOut/124", "/CPU/Logic/ControlOut/125", "/CPU/Logic/ControlOut/126",                         \
        "/CPU/Logic/ControlOut/127", "/CPU/Logic/ControlOut/128", "/CPU/Logic/PresetTrigger/1",                        \
        "/CPU/Logic/PresetTrigger/2", "/CPU/Logic/PresetTrigger/3", "/CPU/Logic/PresetTrigger/4",                      \
        "/CPU/Serial/Input/1", "/CPU/Serial/Input/2", "/CPU/Serial/Input/3", "/CPU/Serial/Input/4",                    \
        "/CPU/Serial/Input/5", "/CPU/Serial/Input/6", "/CPU/Serial/Input/7", "/CPU/Serial/Input/8",                    \
        "/CPU/Serial/Input/9", "/CPU/Serial/Input/10", "/CPU/Serial/Input/11", "/CPU/Serial/Input/12",                 \
        "/CPU/Serial/Input/13", "/CPU/Serial/Input/14", "/CPU/Serial/Input/15", "/CPU/Serial/Input/16",                \
        "/CPU/Serial/Input/17", "/CPU/Serial/Input/18", "/CPU/Serial/Input/19", "/CPU/Serial/Input/20",                \
        "/CPU/Serial/Input/21", "/CPU/Serial/Input/22", "/CPU/Serial/Input/23", "/CPU/Serial/Input/24",                \
        "/CPU/Serial/Output/1", "/CPU/Serial/Output/2", "/CPU/Serial/Output/3", "/CPU/Serial/Output/4",                \
        "/CPU/Serial/Output/5", "/CPU/Serial/Output/6", "/CPU/Serial/Output/7", "/CPU/Serial/Output/8",                \
        "/CPU/Serial/Output/9", "/CPU/Serial/Output/10", "/CPU/Serial/Output/11", "/CPU/Serial/Output/12",             \
        "/CPU/Serial/Output/13", "/CPU/Serial/Output/14", "/CPU/Serial/Output/15", "/CPU/Serial/Output/16",            \
        "/CPU/Serial/Output/17", "/CPU/Serial/Output/18", "/CPU/Serial/Output/19", "/CPU/Serial/Output/20",            \
        "/CPU/Serial/Output/21", "/CPU/Serial/Output/22", "/CPU/Serial/Output/23", "/CPU/Serial/Output/24",            \
        "/CPU/ProjectGroupList", "/CPU/File/Upload", "/CPU/File/Download", "/CPU/File/Info", "/CPU/File/Delete",       \
        "/CPU/Input/SP/1", "/CPU/Input/SP/2", "/CPU/Input/SP/3", "/CPU/Input/SP/4", "/CPU/Input/Clip/1",               \
        "/CPU/Input/Clip/2", "/CPU/Input/Clip/3", "/CPU/Input/Clip/4", "/CPU/Output/SP/1", "/CPU/Output/SP/2",         \
        "/CPU/Output/SP/3", "/CPU/Output/SP/4", "/CPU/Output/Clip/1", "/CPU/Output/Clip/2", "/CPU/Output/Clip/3",      \
        "/CPU/Output/Clip/4", "/CPU/Mips/Overflow/1", "/CPU/Mips/Overflow/2", "/CPU/PMDA/Used/1", "/CPU/PMDA/Used/2",  \
        "/CPU/DMDA/Used/1", "/CPU/DMDA/Used/2", "/CPU/ExtMem/Used/1", "/CPU/ExtMem/Used/2", "/CPU/Temperature",        \
        "/CPU/DspErr/Write", "/CPU/BT/Enable", "/CPU/BT/BroadcastName", "/CPU/BT/Pairing", "/CPU/BT/ConnectionMode",   \
        "/CPU/BT/LED", "/CPU/BT/SupportedProfile", "/CPU/BT/PIN", "/CPU/BT/PinCode", "/CPU/BT/ClearPairing",           \
        "/CPU/BT/Disconnect", "/CPU/BT/ConfigApply", "/CPU/USB/Enable", "/CPU/USB/Name", "/CPU/USB/ID",                \
        "/CPU/USB/ConfigApply", "/CPU/PIRRA-AMP/MicName", "/CPU/PIRRA-AMP/Ch1Name", "/CPU/PIRRA-AMP/Ch2Name",          \
        "/CPU/PIRRA-AMP/Ch3Name", "/CPU/PIRRA-AMP/Ch4Name", "/CPU/PIRRA-AMP/InStatus", "/CPU/PIRRA-AMP/Out1Status",    \
        "/CPU/PIRRA-AMP/Out2Status", "/CPU/PIRRA-AMP/Out3Status", "/CPU/PIRRA-AMP/Out4Status",                         \
        "/CPU/PIRRA-AMP/Ch1Test", "/CPU/PIRRA-AMP/Ch2Test", "/CPU/PIRRA-AMP/Ch3Test", "/CPU/PIRRA-AMP/Ch4Test",        \
        "/CPU/PIRRA-AMP/TestTone", "/CPU/PIRRA-AMP/TestVol", "/CPU/PIRRA-AMP/StartTest", "/CPU/PIRRA-AMP/PowerTest",   \
        "/CPU/PIRRA-AMP/InPower", "/CPU/PIRRA-AMP/Standby", "/CPU/PIRRA-AMP/Ch1Impedance",                             \
        "/CPU/PIRRA-AMP/Ch2Impedance", "/CPU/PIRRA-AMP/Ch3Impedance", "/CPU/PIRRA-AMP/Ch4Impedance",                   \
        "/CPU/PIRRA-AMP/MasterMute", "/CPU/PIRRA-AMP/Ch1Mute", "/CPU/PIRRA-AMP/Ch2Mute", "/CPU/PIRRA-AMP/Ch3Mute",     \
        "/CPU/PIRRA-AMP/Ch4Mute", "/CPU/PIRRA-AMP/Out1Config", "/CPU/PIRRA-AMP/Out2Config",                            \
        "/CPU/PIRRA-AMP/Out3Config", "/CPU/PIRRA-AMP/Out4Config", "/CPU/PIRRA-AMP/ConfigApply", "/CPU/Log/Prepare"

// The command words in ID order.
#define Z_TOLMAR_COMMANDS                                                                                              \
    "*", "Ok", "Error", "KeepAlive", "DevInfo", "HeartBeat", "ProjectGroup", "Get", "GetStr", "Set", "SetStr",         \
        "Subscribe", "Unsubscribe", "Update", "UpdateStr", "Upload", "Download", "GetFileInfo", "UploadFile",          \
        "DownloadFile", "DeleteFile", "Lock", "Unlock", "Run", "Reset", "SetEthernet"

namespace
{
// Second copies of the class's tables, needed because the hash table below is computed at compile
// time and can only read constexpr data. The position in the list is the ID, so an entry inserted
// in the middle shifts all later IDs and the enum has to change with it.
constexpr const char* c_targets[TOLMAR_TARGET_COUNT] = {Z_TOLMAR_SYSTEM_TARGETS};
constexpr const char* c_commands[TOLMAR_CMD_COUNT] = {Z_TOLMAR_COMMANDS};

// Counts up to the NUL like strlen, but can run at compile time.
constexpr size_t textLength(const char* text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// Multiplies by 101 and adds the next byte, wrapping in 64 bits: "AB" gives 65 * 101 + 66 = 6631.
// ZtargetHash must use the same formula, or no received target would be found. The cast keeps a
// char above 127 from being added as a negative number.
constexpr juce::uint64 textHash(const char* text)
{
    juce::uint64 h = 0;
    for (; *text != 0; ++text)
        h = h * 101u + (juce::uint8) *text;
    return h;
}

// Measures every text of a table once, so that building and matching need no strlen. Lengths are
// stored in one byte, which limits a text to 255 characters; those listed here are far shorter.
template <size_t N>
constexpr std::array<uint8_t, N> lengthsOf(const char* const (&texts)[N])
{
    std::array<uint8_t, N> sizes{};
    for (size_t i = 0; i < N; ++i)
        sizes[i] = (uint8_t) textLength(texts[i]);
    return sizes;
}

// Open addressing from target hash to ID, built at compile time.
constexpr size_t c_slotCount = 2048;
// An ID of -1 marks a free slot. The hash cannot serve for that, because 0 is a possible hash
// value.
struct TargetSlot
{
    juce::uint64 hash = 0;
    int16_t id = -1;
};
// Wraps the array in a struct because a function cannot return a plain array.
struct TargetTable
{
    TargetSlot slots[c_slotCount];
};

// Folds high bits of the hash into the low 11, which are all that the mask keeps, giving a slot
// from 0 to 2047. The mask works as a modulo only while c_slotCount is a power of two. Filling and
// lookup must both start from this slot.
constexpr size_t slotOf(juce::uint64 hash)
{
    return (size_t) ((hash ^ (hash >> 29) ^ (hash >> 47)) & (c_slotCount - 1));
}

// Enters each target at its slot or, if that is taken, at the next free one. The search ends
// because the targets fill fewer than half of the 2048 slots.
constexpr TargetTable buildTargetTable()
{
    TargetTable table{};
    for (int id = 0; id < TOLMAR_TARGET_COUNT; ++id)
    {
        // An entry without text gets no slot, so no received target can resolve to its ID.
        if (c_targets[id][0] == 0)
            continue;
        const juce::uint64 hash = textHash(c_targets[id]);
        size_t slot = slotOf(hash);
        // Steps on past occupied slots and wraps from 2047 to 0; lookUpTarget follows the same
        // path.
        while (table.slots[slot].id >= 0)
            slot = (slot + 1) & (c_slotCount - 1);
        table.slots[slot].hash = hash;
        table.slots[slot].id = (int16_t) id;
    }
    return table;
}

// Being constexpr, the table is ready before any code runs and is never written, so threads can
// read it without a lock.
constexpr TargetTable c_targetTable = buildTargetTable();

// Walks from the hash's slot to the first match or the first free slot, which proves that the
// target was never entered. TOLMAR_TARGET_COUNT is the "unknown" result. The hash alone decides;
// the text is not compared.
ZorvanSystemTargetID lookUpTarget(juce::uint64 hash)
{
    for (size_t slot = slotOf(hash);; slot = (slot + 1) & (c_slotCount - 1))
    {
        const TargetSlot& entry = c_targetTable.slots[slot];
        if (entry.id < 0)
            return TOLMAR_TARGET_COUNT;
        if (entry.hash == hash)
            return (ZorvanSystemTargetID) entry.id;
    }
}

// A decimal number as the bracket suffix reads it: blanks, sign, digits, wrapping in 32 bits.
uint32_t readSuffixNumber(const juce::String& token)
{
    auto p = token.getCharPointer();
    while (p.isWhitespace())
        ++p;
    bool negative = false;
    // A single sign is consumed whichever it is, but only '-' sets negative.
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');
    // Stops at the first character that is not a digit, so "12x" gives 12 and "abc" gives 0.
    // Unsigned arithmetic makes both the overflow and the negation below well defined: "-1"
    // becomes 4294967295.
    uint32_t value = 0;
    while (p.isDigit())
        value = value * 10u + (uint32_t) (p.getAndAdvance() - '0');
    return negative ? 0u - value : value;
}
} // namespace

// Indexed by command ID, as are the type and size tables that follow; a new command needs its
// entry at the same position in the word list and in the type table.
const char* const ZTolmarMessage::C_protocolCommand[TOLMAR_CMD_COUNT] = {Z_TOLMAR_COMMANDS};
// The value form of each command: 0 numeric, 1 string, 2 binary. Get at index 7 is numeric, GetStr
// at 8 is string and Upload at 15 is binary. Both the factory and the subclasses' command checks
// go by this table.
const uint8_t ZTolmarMessage::C_protocolCommandMsgType[TOLMAR_CMD_COUNT] = {0, 0, 0, 0, 1, 1, 2, 0, 1, 0, 1, 0, 0,
                                                                            0, 1, 2, 2, 1, 2, 2, 1, 0, 0, 1, 1, 1};
const std::array<uint8_t, TOLMAR_CMD_COUNT> ZTolmarMessage::C_protocolCommandSize = lengthsOf(c_commands);
const char* const ZTolmarMessage::C_systemTarget[TOLMAR_TARGET_COUNT] = {Z_TOLMAR_SYSTEM_TARGETS};
const std::array<uint8_t, TOLMAR_TARGET_COUNT> ZTolmarMessage::C_systemTargetSize = lengthsOf(c_targets);
const char* const ZTolmarMessage::C_systemBroadcastMacString = "00-00-00-00-00-00";

ZTolmarMessage::ZTolmarMessage() = default;
ZTolmarMessage::~ZTolmarMessage() = default;

// An ID outside the table, including the "unknown" TOLMAR_TARGET_COUNT, gives an empty text
// instead of reading past the end.
juce::String ZTolmarMessage::ZgetSystemTargetString(int target)
{
    if (target < 0 || target >= TOLMAR_TARGET_COUNT)
        return {};
    return juce::String(C_systemTarget[target]);
}

// Picks the subclass from the command's value form and returns null for an ID that is not a
// command. Ok has type 0 and so yields a numeric message, although its reply may carry strings or
// binary data; code that knows what it asked for creates the fitting reader itself.
std::unique_ptr<ZTolmarMessage> ZTolmarMessage::ZcreateMessageForCommand(ZorvanTolmarCommandID command)
{
    if (command <= TOLMAR_CMD_NONE || command >= TOLMAR_CMD_COUNT)
        return nullptr;
    switch (C_protocolCommandMsgType[command])
    {
    case 1:
        return std::make_unique<ZTolmarStringMessage>();
    case 2:
        return std::make_unique<ZTolmarBinaryMessage>();
    default:
        return std::make_unique<ZTolmarNumericMessage>();
    }
}

// ---- building ----

bool ZTolmarMessage::zvalidateCommand(ZorvanTolmarCommandID command, const char* className, bool accepted)
{
    // Logged apart from the range check below, which refuses without a message.
    if (command == TOLMAR_CMD_NONE)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(className) + "::ZvalidateMessageCommandType: Invalid Command!");
        return false;
    }
    if (command < 0 || command >= TOLMAR_CMD_COUNT)
        return false;
    // Every subclass accepts Ok whatever its table type, because the form of a reply's value
    // follows the request it answers.
    return command == TOLMAR_CMD_OK || accepted;
}

// The range test has to be repeated in this argument: it is evaluated before zvalidateCommand
// runs, so without it a bad command would index past the type table.
bool ZTolmarNumericMessage::ZvalidateMessageCommandType(ZorvanTolmarCommandID command)
{
    return zvalidateCommand(command, "ZTolmarNumericMessage",
                            command > 0 && command < TOLMAR_CMD_COUNT && C_protocolCommandMsgType[command] == 0);
}

// Takes string commands, such as GetStr and DeleteFile, with the same guard in front of the table
// access.
bool ZTolmarStringMessage::ZvalidateMessageCommandType(ZorvanTolmarCommandID command)
{
    return zvalidateCommand(command, "ZTolmarStringMessage",
                            command > 0 && command < TOLMAR_CMD_COUNT && C_protocolCommandMsgType[command] == 1);
}

// Takes the binary commands, such as Upload and DownloadFile, guarded in the same way.
bool ZTolmarBinaryMessage::ZvalidateMessageCommandType(ZorvanTolmarCommandID command)
{
    return zvalidateCommand(command, "ZTolmarBinaryMessage",
                            command > 0 && command < TOLMAR_CMD_COUNT && C_protocolCommandMsgType[command] == 2);
}

// Makes room for extra more bytes, rounding up to a multiple of 128: a length of 120 with 30 more
// needs 150, and (150 + 127) / 128 * 128 gives 256. The used bytes move to a new block, so
// pointers into the old buffer are no longer valid afterwards.
void ZTolmarMessage::zensureCapacity(size_t extra)
{
    const size_t needed = (size_t) messageLength + extra;
    if (needed <= messageCapacity)
        return;
    const size_t capacity = (needed + 127) / 128 * 128;
    juce::HeapBlock<uint8_t> grown(capacity);
    if (messageLength > 0)
        std::memcpy(grown.get(), messageBuffer.get(), messageLength);
    // After the swap grown holds the old block and frees it at the end of the method.
    messageBuffer.swapWith(grown);
    messageCapacity = (uint32_t) capacity;
}

// Does not check the capacity: the caller must have reserved the room, as ZaddSegment does with
// zensureCapacity.
void ZTolmarMessage::zappend(const uint8_t* data, size_t length)
{
    // An empty value comes with a null pointer, which must not reach memcpy.
    if (length == 0)
        return;
    std::memcpy(messageBuffer.get() + messageLength, data, length);
    messageLength += (uint32_t) length;
}

// The same precondition as zappend: the room has to be there already.
void ZTolmarMessage::zappendByte(uint8_t byte)
{
    messageBuffer[messageLength++] = byte;
}

// The count is passed in because the byte lists contain NUL themselves and so cannot be read as C
// strings. With length 0 data is not touched, so it may be null.
bool ZTolmarMessage::zholdsAny(const uint8_t* data, uint32_t length, const char* bytes, int count)
{
    for (uint32_t i = 0; i < length; ++i)
        for (int j = 0; j < count; ++j)
            if (data[i] == (uint8_t) bytes[j])
                return true;
    return false;
}

bool ZTolmarMessage::ZinitializeMessage(ZorvanTolmarCommandID command)
{
    // Checked before anything changes, so a refused command leaves an existing message as it was.
    if (!ZvalidateMessageCommandType(command))
        return false;
    const juce::ScopedLock lock(messageLock);
    commandID = command;
    // Always a fresh block of 128 bytes, so earlier segments and a larger buffer are dropped. The
    // longest command word has 12 characters, so the bare frame fits without a capacity check.
    messageBuffer.allocate(128, false);
    messageCapacity = 128;
    messageLength = 0;
    segmentCount = 0;
    pendingFlag = 1;
    // A message is a complete frame from here on: for Get that is the start byte, "Get", a space
    // and the stop byte, 6 bytes in all. ZaddSegment relies on the stop byte being last.
    zappendByte(C_startByte);
    zappend((const uint8_t*) C_protocolCommand[command], C_protocolCommandSize[(size_t) command]);
    zappendByte(' ');
    zappendByte(C_stopByte);
    // -1 stands for "not rewound yet" and makes the next ZresetMessage start its countdown.
    resetCountdown = -1;
    return true;
}

// Appends target:value and returns the new number of segments, or 0 when it is refused, leaving
// the frame valid either way. The first segment follows the command's space; later ones are
// preceded by ';', as in "Get /Dev/Mute:0;/Dev/Name:0". The value's form and ending are left to
// the subclass's zwriteData.
uint8_t ZTolmarMessage::ZaddSegment(ZorvanTolmarCommandID command, const uint8_t* target, uint32_t targetLength,
                                    const uint8_t* value, uint32_t valueLength)
{
    const juce::ScopedLock lock(messageLock);
    // Refuses a message that was never initialized, which has no stop byte to replace. The command
    // is checked for a form this class accepts, but not compared with the word already in the
    // frame.
    if (messageBuffer == nullptr || messageLength == 0 || !ZvalidateMessageCommandType(command))
        return 0;
    // The count is kept in one byte; a 256th segment would wrap it to 0, which callers read as a
    // refusal.
    if (segmentCount == 255)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarMessage::ZaddSegment: a message holds at most 255 segments");
        return 0;
    }
    // A target may not hold what ends a target or a frame.
    static const char targetStops[] = {':', ';', '\r', '\0'};
    if (target == nullptr || targetLength == 0 || zholdsAny(target, targetLength, targetStops, 4) ||
        (valueLength > 0 && value == nullptr))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarMessage::ZaddSegment: target refused");
        return 0;
    }
    // Room for ";", target, ":", the largest encoding of the value, its terminators and a spare byte.
    zensureCapacity(1 + targetLength + 1 + ZmaxEncodedSize(valueLength) + 3);
    // Both branches below give up the stop byte at savedLength - 1, to ';' or to the target's
    // first character. If the value is refused, the undo restores length and stop byte from this
    // number.
    const uint32_t savedLength = messageLength;
    if (segmentCount > 0)
        messageBuffer[messageLength - 1] = ';';
    else
        --messageLength;
    zappend(target, targetLength);
    zappendByte(':');
    if (!zwriteData(valueLength > 0 ? value : nullptr, valueLength))
    {
        // Undo: the frame ends as it did.
        messageLength = savedLength;
        messageBuffer[messageLength - 1] = C_stopByte;
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarMessage::ZaddSegment: value refused");
        return 0;
    }
    // Incremented after the value has been written, so a refused segment is not counted.
    return ++segmentCount;
}

uint8_t ZTolmarMessage::ZaddSegment(ZorvanTolmarCommandID command, const juce::String& target,
                                    const juce::String& value)
{
    // The raw pointers belong to the two strings, which outlive the call. Lengths are counted in
    // UTF-8 bytes, not characters, since one character may take several.
    const auto targetText = target.toRawUTF8();
    const auto valueText = value.toRawUTF8();
    return ZaddSegment(command, (const uint8_t*) targetText, (uint32_t) target.getNumBytesAsUTF8(),
                       (const uint8_t*) valueText, (uint32_t) value.getNumBytesAsUTF8());
}

uint8_t ZTolmarMessage::ZaddNumericSystemSegment(ZorvanTolmarCommandID command, ZorvanSystemTargetID target,
                                                 int32_t value)
{
    if (target < 0 || target >= TOLMAR_TARGET_COUNT)
        return 0;
    // Enough for the longest 32-bit number, "-2147483648", which has 11 characters plus the NUL.
    char digits[16];
    const int length = std::snprintf(digits, sizeof(digits), "%d", (int) value);
    return ZaddSegment(command, (const uint8_t*) C_systemTarget[target], C_systemTargetSize[(size_t) target],
                       (const uint8_t*) digits, (uint32_t) length);
}

// Empties the message for another round under the same command and keeps its buffer, so a loop
// sending many pieces does not allocate each time. The command has to be the current one, because
// the word in the buffer is reused as it stands.
void ZTolmarMessage::ZresetMessage(ZorvanTolmarCommandID command)
{
    if (command != commandID)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarMessage::ZresetMessage: reset a message to a different command is invalid");
        return;
    }
    {
        const juce::ScopedLock lock(messageLock);
        // A countdown of 0 sends the message to the full initialization at the end, which swaps a
        // buffer that has grown for a new one of 128 bytes.
        if (resetCountdown != 0 && messageBuffer != nullptr && messageCapacity > 0 && command > 0 &&
            command < TOLMAR_CMD_COUNT)
        {
            // The first rewind loads the counter and later ones lower it. If C_resetReuseCount
            // were 2, three resets would reuse the buffer, leaving 2, 1 and 0, and the fourth
            // would allocate.
            resetCountdown = resetCountdown == -1 ? C_resetReuseCount : resetCountdown - 1;
            segmentCount = 0;
            pendingFlag = 1;
            const uint32_t wordLength = C_protocolCommandSize[(size_t) command];
            // The start byte and the word stay in place at 0 to wordLength. For Get, the space is
            // at 4, the length becomes 5 and the stop byte goes to 5, the same 6 bytes that
            // ZinitializeMessage writes.
            messageBuffer[wordLength + 1] = ' ';
            messageLength = wordLength + 2;
            zappendByte(C_stopByte);
            return;
        }
    }
    // Reached when the countdown has run out or there is no buffer yet. It is called outside the
    // block above, so the lock taken there has been released.
    ZinitializeMessage(command);
}

// Refuses ';' because the numeric reader ends a value at ';' or at the stop byte; a value holding
// one would be cut and the rest taken for a segment. The test comes before the first append, so a
// refusal writes nothing.
bool ZTolmarNumericMessage::zwriteData(const uint8_t* data, uint32_t length)
{
    static const char stops[] = {';', '\r', '\0'};
    if (zholdsAny(data, length, stops, 3))
        return false;
    zappend(data, length);
    zappendByte(C_stopByte);
    return true;
}

// A ';' is allowed here, since a NUL ends the value and the string reader looks for that. A NUL or
// carriage return inside the value is refused, as it would end the value or the frame early.
bool ZTolmarStringMessage::zwriteData(const uint8_t* data, uint32_t length)
{
    static const char stops[] = {'\r', '\0'};
    if (zholdsAny(data, length, stops, 2))
        return false;
    zappend(data, length);
    zappendByte(0);
    zappendByte(C_stopByte);
    return true;
}

// No value is refused, because the encoding removes the stop byte from the data. The encoder
// writes straight into the buffer, where ZaddSegment has reserved ZmaxEncodedSize bytes. An empty
// value still produces one code byte, 0x0C.
bool ZTolmarBinaryMessage::zwriteData(const uint8_t* data, uint32_t length)
{
    messageLength += (uint32_t) ZencodeBinary(data, length, messageBuffer.get() + messageLength);
    zappendByte(C_stopByte);
    return true;
}

// Readable text of the frame without its start and stop bytes. It is cut at the first NUL, so a
// string message shows no more than its first value.
juce::String ZTolmarMessage::ZgetFrameText() const
{
    if (messageBuffer == nullptr || messageLength < 3)
        return {};
    const uint8_t* begin = messageBuffer.get() + 1;
    const uint8_t* end = messageBuffer.get() + messageLength - 1;
    if (const void* nul = std::memchr(begin, 0, (size_t) (end - begin)))
        end = (const uint8_t*) nul;
    juce::String text;
    // Bytes from 128 up take two bytes each in UTF-8, hence twice the count plus the terminator.
    text.preallocateBytes((size_t) (end - begin) * 2 + 1);
    // Each byte becomes one character, so binary data that is not valid UTF-8 can still be shown.
    for (const uint8_t* p = begin; p < end; ++p)
        text += juce::String::charToString((juce::juce_wchar) *p);
    return text;
}

// ---- byte stuffing ----

namespace
{
// The byte 0x0D eight times, for masking a whole word with one XOR. Stuffing leaves no zero byte,
// and since only a zero would turn into 0x0D, the masked bytes contain no carriage return.
constexpr uint64_t C_stuffMask8 = 0x0D0D0D0D0D0D0D0Dull;
// The fast path of the encoder finds the first zero byte from the lowest bits of a word, which is
// right only when the lowest byte comes first in memory; other machines take the byte loop.
constexpr bool C_littleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// A word's bytes read from and written to any address.
template <typename Word>
Word zload(const uint8_t* p)
{
    Word v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
template <typename Word>
void zstore(uint8_t* p, Word v)
{
    std::memcpy(p, &v, sizeof(v));
}
} // namespace

// Stuffs length bytes into out and returns the size written: one byte more than the data, plus one
// for each full group. 41 00 42 becomes 0F 4C 0F 4F: both groups hold one byte, giving code 2 XOR
// 0x0D = 0F, and the second code sits where the zero was. out must not overlap data and needs
// ZmaxEncodedSize(length) bytes.
size_t ZTolmarMessage::ZencodeBinary(const uint8_t* data, size_t length, uint8_t* out)
{
    // Group by group: a code byte, then up to 254 non-zero bytes; the code tells the group's size
    // and whether a zero byte followed it (0xF2: a full group without one). A zero byte's slot is
    // the next group's code, so until a full group every byte keeps its distance to its slot: a
    // word is masked and stored whole, and a group's code is written when its end is found.
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    size_t shift = 1; // a byte's slot less its place; one more after each full group
    size_t code = 0;  // the open group's code slot
    size_t first = 0; // the open group's first byte
    // Writes the code of the group that ends at the zero byte at data index zeroAt and opens the
    // next one. The masked zero was stored as 0x0D in the slot that now becomes code, and it is
    // overwritten when that group ends, at the latest by the line after the loop.
    const auto endGroup = [&](size_t zeroAt)
    {
        out[code] = (uint8_t) ((zeroAt - first + 1) ^ 0x0D);
        code = zeroAt + shift;
        first = zeroAt + 1;
    };
    size_t i = 0;
    while (i < length)
    {
        // A whole word while it cannot hold the open group's 254th byte.
        if (C_littleEndian && i + 8 <= length && i + 8 < first + 254)
        {
            // In the test below, adding 0x7F to a byte's low seven bits sets its high bit unless
            // they are all zero, and the OR with v covers the byte 0x80, so just true zeros are
            // marked. A zero in the third byte sets bit 23, and 23 >> 3 gives index 2. Zeros are
            // taken from the lowest up, because each endGroup starts from the one before.
            const uint64_t v = zload<uint64_t>(data + i);
            zstore(out + i + shift, v ^ C_stuffMask8);
            // The high bit of each zero byte, exactly.
            for (uint64_t zeros = ~(((v & low7) + low7) | v | low7); zeros != 0; zeros &= zeros - 1)
                endGroup(i + ((size_t) __builtin_ctzll(zeros) >> 3));
            i += 8;
            continue;
        }
        // One byte at a time near the end of the data, near a group's 254th byte, or on a
        // big-endian machine.
        const uint8_t b = data[i];
        out[i + shift] = (uint8_t) (b ^ 0x0D);
        if (b == 0)
            endGroup(i);
        else if (i + 1 - first == 254)
        {
            // 254 bytes without a zero fill a group. Its code is 0xFF XOR 0x0D = 0xF2, and as no
            // zero byte frees a slot for the next code, an extra one is inserted and shift grows
            // by one.
            out[code] = 0xF2;
            code = i + 1 + shift;
            ++shift;
            first = i + 1;
        }
        ++i;
    }
    // Closes the last group as if a zero followed the data; ZdecodeBinary removes that zero again.
    // After 254 non-zero bytes this group is empty, and the result has 256 bytes.
    out[code] = (uint8_t) ((length - first + 1) ^ 0x0D);
    return length + shift;
}

namespace
{
// n bytes of a group, unmasked, exactly: every load of a piece before its stores, so a group
// decoded where it lies (to before from) reads its bytes before they are overwritten.
void zunmaskExact(uint8_t* to, const uint8_t* from, size_t n)
{
    if (n > 16)
    {
        // Whole words first, then the rest byte by byte. to lies before from, so a word's store
        // can only reach encoded bytes that this or an earlier step has loaded.
        size_t j = 0;
        for (; j + 8 <= n; j += 8)
            zstore(to + j, zload<uint64_t>(from + j) ^ C_stuffMask8);
        for (; j < n; ++j)
            to[j] = (uint8_t) (from[j] ^ 0x0D);
    }
    else if (n >= 8)
    {
        // Two words that may overlap cover 8 to 16 bytes without a loop: for n = 11 they hold
        // bytes 0-7 and 3-10. Both are loaded before the first store, and the shared bytes get the
        // same result twice.
        const uint64_t head = zload<uint64_t>(from), tail = zload<uint64_t>(from + n - 8);
        zstore(to, head ^ C_stuffMask8);
        zstore(to + n - 8, tail ^ C_stuffMask8);
    }
    else if (n >= 4)
    {
        // The same with 4-byte words for 4 to 7 bytes; n = 5 takes bytes 0-3 and 1-4.
        const uint32_t head = zload<uint32_t>(from), tail = zload<uint32_t>(from + n - 4);
        zstore(to, head ^ (uint32_t) C_stuffMask8);
        zstore(to + n - 4, tail ^ (uint32_t) C_stuffMask8);
    }
    else if (n > 0)
    {
        // The indexes 0, n / 2 and n - 1 cover all lengths from 1 to 3: n = 1 gives 0, 0, 0, n = 2
        // gives 0, 1, 1 and n = 3 gives 0, 1, 2.
        const uint8_t first = from[0], middle = from[n / 2], last = from[n - 1];
        to[0] = (uint8_t) (first ^ 0x0D);
        to[n / 2] = (uint8_t) (middle ^ 0x0D);
        to[n - 1] = (uint8_t) (last ^ 0x0D);
    }
}
} // namespace

// Reverses ZencodeBinary: 0F 4C 0F 4F becomes 41 00 42 00 and, with the last group's zero dropped,
// 41 00 42. out needs length bytes and may be the encoded buffer itself. False means that the data
// broke off or held a bad code; outLength then still counts what was decoded before that.
bool ZTolmarMessage::ZdecodeBinary(const uint8_t* encoded, size_t length, uint8_t* out, size_t& outLength)
{
    // Apart from the encoded bytes, a group of up to 16 bytes is unmasked 16 at a time while 16 are
    // left to read: the bytes past the group land within out's room (the output never runs ahead of
    // the input) and are overwritten by what follows or lie past outLength.
    const auto outAt = reinterpret_cast<uintptr_t>(out), encodedAt = reinterpret_cast<uintptr_t>(encoded);
    // When a frame is decoded in place the ranges overlap and this is false. The 16-byte store
    // would then run over encoded bytes that have not been read yet.
    const bool apart = outAt + length <= encodedAt || encodedAt + length <= outAt;
    size_t i = 0;
    size_t o = 0;
    bool complete = true;
    while (i < length)
    {
        // Code 0x0F unmasks to 2 and so announces one data byte; 0xF2 unmasks to 255 and announces
        // 254.
        const uint8_t k = encoded[i++];
        // The group's data bytes; a code of zero wraps past any length.
        const size_t n = (size_t) (k ^ 0x0D) - 1;
        // A group reaching past the input is dropped as a whole, and this test also catches the
        // wrapped size of a zero code.
        if (n > length - i)
        {
            complete = false;
            break;
        }
        const uint8_t* from = encoded + i;
        uint8_t* to = out + o;
        if (apart && n <= 16 && length - i >= 16)
        {
            const uint64_t head = zload<uint64_t>(from), tail = zload<uint64_t>(from + 8);
            zstore(to, head ^ C_stuffMask8);
            zstore(to + 8, tail ^ C_stuffMask8);
        }
        else
        {
            zunmaskExact(to, from, n);
        }
        i += n;
        o += n;
        // A group other than a full one ends in a zero byte; a full one's is overwritten or past the end.
        out[o] = 0;
        // A full group stands for its 254 bytes alone, so the zero just written is not counted and
        // the next group overwrites it.
        o += k != 0xF2 ? 1 : 0;
    }
    // The zero after the last group comes from how the encoder closes it and is not part of the
    // data; in the example above o goes from 4 to 3.
    if (complete && o > 1)
        --o;
    outLength = o;
    return complete;
}

// ---- reading ----

ZorvanTolmarCommandID ZTolmarMessage::ZobtainValidateCommandID(const uint8_t* frame, uint32_t length)
{
    // The first and last bytes must be the start and stop bytes, so length has to be that of
    // exactly one frame; trailing bytes make it invalid.
    if (frame == nullptr || length < 1 || frame[0] != C_startByte || frame[length - 1] != C_stopByte)
        return TOLMAR_CMD_NONE;
    if (length < 3)
        return TOLMAR_CMD_NONE;
    for (uint32_t i = 1; i < length - 1; ++i)
    {
        // Gives up once the word is longer than any command, so a frame without a space is not
        // searched to its end.
        if (i - 1 > C_protocolCommandMaxSize)
            return TOLMAR_CMD_NONE;
        if (frame[i] != ' ')
            continue;
        // The start byte at index 0 is not part of the word: for Ok the space is at 3 and the
        // length is 2.
        const uint32_t wordLength = i - 1;
        // Starts at 1, so the "*" at index 0 is never recognized as a command. Comparing lengths
        // first keeps Get from matching the start of GetStr.
        for (int id = 1; id < TOLMAR_CMD_COUNT; ++id)
            if (C_protocolCommandSize[(size_t) id] == wordLength &&
                std::memcmp(frame + 1, C_protocolCommand[id], wordLength) == 0)
                return (ZorvanTolmarCommandID) id;
        return TOLMAR_CMD_NONE;
    }
    return TOLMAR_CMD_NONE;
}

// Prepares reading and leaves the position on the first segment. The frame is not copied: it must
// stay alive and unchanged while segments are read. The message's own command is replaced by the
// frame's, so an object used for building can no longer be rewound to its old command.
bool ZTolmarMessage::ZinterpretMessageBuffer(const uint8_t* frame, uint32_t length)
{
    // Cleared first, so that permission to decode in place never carries over from an earlier
    // writable frame to this read-only one.
    parseWritable = false;
    if (frame == nullptr || length == 0)
        return false;
    parseBuffer = frame;
    parsePosition = 0;
    parseSize = length;
    commandID = ZobtainValidateCommandID(frame, length);
    if (commandID == TOLMAR_CMD_NONE)
        return false;
    // Skips the start byte, the word and the space; for Ok the first segment begins at 2 + 2 = 4.
    parsePosition = C_protocolCommandSize[(size_t) commandID] + 2u;
    // An optional message ID in angle brackets may stand before the first segment. In an Ok frame
    // with "<12>/Dev/Mute:1" the '<' is at 4, the '>' at 7 and reading goes on at 8. A '/' before
    // the '>' means that a target has begun and the bracket was never closed, so the frame is
    // refused.
    if (parsePosition < parseSize && frame[parsePosition] == '<')
    {
        for (uint32_t i = parsePosition + 1;; ++i)
        {
            if (i >= parseSize || frame[i] == '/')
            {
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZTolmarMessage::ZinterpretMessageBuffer: cannot find message ID termination char");
                return false;
            }
            if (frame[i] == '>')
            {
                parsePosition = i + 1;
                break;
            }
        }
    }
    return true;
}

// Reads one segment and moves on. The results are pointers with lengths, not NUL-terminated texts;
// target lies inside the frame. False means the end of the frame or a segment that cannot be read,
// with target left null in both cases.
bool ZTolmarMessage::ZinterpretNextSegment(const uint8_t*& target, uint32_t& targetLength, const uint8_t*& value,
                                           uint32_t& valueLength)
{
    target = nullptr;
    value = nullptr;
    targetLength = 0;
    valueLength = 0;
    // Every target begins with '/', so the stop byte after the last segment, or a leftover '<',
    // ends the reading here.
    if (parseBuffer == nullptr || parsePosition >= parseSize || parseBuffer[parsePosition] != '/')
        return false;
    uint32_t i = parsePosition + 1;
    for (;; ++i)
    {
        // No ':' before the end: the position moves to the end, so further calls return false at
        // once.
        if (i >= parseSize)
        {
            parsePosition = parseSize;
            return false;
        }
        const uint8_t b = parseBuffer[i];
        if (b == ':')
            break;
        // The frame ended inside a target. The position is not moved, so another call ends the
        // same way.
        if (b == C_stopByte)
            return false;
        // A target without a value part is stepped over. The result is false, yet a further call
        // goes on with the segment behind the ';'.
        if (b == ';')
        {
            parsePosition = i + 1;
            return false;
        }
    }
    const uint8_t* segmentTarget = parseBuffer + parsePosition;
    const uint32_t segmentTargetLength = i - parsePosition;
    // zreadData starts from parsePosition, so the ':' has to be passed before it is called.
    parsePosition = i + 1;
    if (!zreadData(value, valueLength))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarMessage::ZinterpretNextSegment: Found target, but cannot find data");
        return false;
    }
    target = segmentTarget;
    targetLength = segmentTargetLength;
    // The numeric reader has already consumed the ';' as its terminator, whereas the string reader
    // stops after the NUL with the ';' still ahead.
    if (parsePosition < parseSize && parseBuffer[parsePosition] == ';')
        ++parsePosition;
    return true;
}

// Common ending of the numeric and string reads. It takes the bytes from the position up to
// terminator and continues one past it; an empty value is given as null with length 0.
bool ZTolmarMessage::ztakeValueUpTo(const uint8_t* terminator, const uint8_t*& value, uint32_t& length)
{
    // Without a terminator the rest of the frame is discarded. The result is still true, so the
    // caller gets the target with no value.
    if (terminator == nullptr)
    {
        value = nullptr;
        length = 0;
        parsePosition = parseSize;
        return true;
    }
    const uint32_t k = (uint32_t) (terminator - parseBuffer);
    value = k == parsePosition ? nullptr : parseBuffer + parsePosition;
    length = k - parsePosition;
    parsePosition = k + 1;
    return true;
}

// Either a ';' or the stop byte ends the value. Reading ahead is limited by parseSize, so a
// missing terminator leaves the pointer null.
bool ZTolmarNumericMessage::zreadData(const uint8_t*& value, uint32_t& length)
{
    const uint8_t* terminator = nullptr;
    for (uint32_t k = parsePosition; k < parseSize && terminator == nullptr; ++k)
        if (parseBuffer[k] == ';' || parseBuffer[k] == C_stopByte)
            terminator = parseBuffer + k;
    return ztakeValueUpTo(terminator, value, length);
}

// Searches for the NUL alone, so a ';' inside a string is kept as part of the value. The position
// test keeps the unsigned difference from wrapping.
bool ZTolmarStringMessage::zreadData(const uint8_t*& value, uint32_t& length)
{
    const void* nul =
        parsePosition < parseSize ? std::memchr(parseBuffer + parsePosition, 0, parseSize - parsePosition) : nullptr;
    return ztakeValueUpTo((const uint8_t*) nul, value, length);
}

// Lets the binary value be decoded inside the caller's frame, without a second buffer. The flag is
// set after the parse because the parse clears it. Decoding overwrites the encoded bytes, so such
// a frame can be read once.
bool ZTolmarBinaryMessage::ZinterpretWritableBuffer(uint8_t* frame, uint32_t length)
{
    const bool read = ZinterpretMessageBuffer(frame, length);
    parseWritable = read;
    return read;
}

bool ZTolmarBinaryMessage::zreadData(const uint8_t*& value, uint32_t& length)
{
    // The stop byte marks where the encoded value ends; without it the length below would be
    // wrong, so the segment fails.
    if (parseSize == 0 || parseBuffer[parseSize - 1] != C_stopByte)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarBinaryMessage::zreadData: Cannot find message Stop byte! Abort read");
        return false;
    }
    if (parsePosition >= parseSize || parseSize - parsePosition < 2)
        return true;
    // A binary value reaches from the position to the byte before the stop byte, so it takes up
    // the rest of the frame. With position 10 and size 20 that is 9 bytes, 10 to 18.
    const uint32_t encodedLength = parseSize - 1 - parsePosition;
    // Decoding never writes ahead of what it has read, so a writable frame takes its own value.
    uint8_t* out = nullptr;
    if (parseWritable)
    {
        // The cast is allowed because parseWritable is set only by ZinterpretWritableBuffer, which
        // was given a non-const frame.
        out = const_cast<uint8_t*>(parseBuffer) + parsePosition;
    }
    else
    {
        // The block grows when needed and is reused for later frames, so a value obtained from it
        // is valid only until the next binary value is read. The decoded size never exceeds the
        // encoded one.
        if (decodedBlock.getSize() < encodedLength)
            decodedBlock.setSize(encodedLength, false);
        out = (uint8_t*) decodedBlock.getData();
    }
    size_t decoded = 0;
    // A damaged encoding is logged but does not fail the read: the part decoded so far is returned
    // as the value. Callers that need every byte have to compare the length, as ZreadDeviceFile
    // does.
    if (!ZdecodeBinary(parseBuffer + parsePosition, encodedLength, out, decoded))
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarBinaryMessage::zdecodeBuffer: Got unexpected encoded message! message chopped");
    // Left on the stop byte, where the next call finds no '/' and ends.
    parsePosition = parseSize - 1;
    value = decoded > 0 ? out : nullptr;
    length = (uint32_t) decoded;
    return true;
}

// ---- targets ----

juce::uint64 ZTolmarMessage::ZtargetHash(const uint8_t* text, size_t length)
{
    // The same arithmetic as textHash, for bytes with a given length; the two have to stay in
    // step.
    juce::uint64 h = 0;
    for (size_t i = 0; i < length; ++i)
        h = h * 101u + text[i];
    return h;
}

juce::uint64 ZTolmarMessage::ZtargetHash(const juce::String& text)
{
    // Adds whole characters, not UTF-8 bytes. Both overloads agree for ASCII text, which all
    // system targets are, but differ for a character such as 'é', added once as 233 here and as
    // two bytes there.
    juce::uint64 h = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        h = h * 101u + (juce::uint64) p.getAndAdvance();
    return h;
}

// Resolves a received target to its ID, or to TOLMAR_TARGET_COUNT when it is not a system target.
// In that case hash still holds the text's hash, so the caller can look it up elsewhere; it is 0
// when the text is refused for its length.
ZorvanSystemTargetID ZTolmarMessage::ZdetermineTargetID(const uint8_t* text, uint32_t length, juce::int64& hash)
{
    hash = 0;
    if (text == nullptr || length == 0 || length > C_maxTargetLength)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZTolmarMessage::ZdetermineTargetID: Invalid Target Parsing");
        return TOLMAR_TARGET_COUNT;
    }
    // The text counts up to its first NUL, so padding behind it does not change the hash.
    if (const void* nul = std::memchr(text, 0, length))
        length = (uint32_t) ((const uint8_t*) nul - text);
    const juce::uint64 h = ZtargetHash(text, length);
    hash = (juce::int64) h;
    return lookUpTarget(h);
}

ZorvanSystemTargetID ZTolmarMessage::ZdetermineTargetID(const uint8_t* text, uint32_t length)
{
    juce::int64 hash = 0;
    return ZdetermineTargetID(text, length, hash);
}

// Splits a target such as "/a[0 100 250]" into the length of its name, here 2, and the numbers
// start, end and total. It is the counterpart of pieceTarget in the file transfers.
bool ZTolmarMessage::ZinterpretFileTargetInfo(const uint8_t* target, uint32_t length, uint32_t& nameLength,
                                              juce::Array<uint32_t>& numbers)
{
    // Without a bracket suffix the whole target is the name.
    nameLength = length;
    if (target == nullptr || length < 3 || target[length - 1] != ']')
        return false;
    // Tries each '[' in turn, because the name may contain one itself; the first whose text splits
    // into three tokens is taken.
    for (uint32_t i = 0; i + 3 <= length; ++i)
    {
        if (target[i] != '[')
            continue;
        // The bracket text, cut at a NUL, each byte one character.
        juce::String inside;
        for (uint32_t j = i + 1; j + 1 < length && target[j] != 0; ++j)
            inside += juce::String::charToString((juce::juce_wchar) target[j]);
        juce::StringArray tokens;
        tokens.addTokens(inside, " \n\r\t", "\"");
        if (tokens.size() != 3)
            continue;
        const uint32_t start = readSuffixNumber(tokens[0]);
        const uint32_t end = readSuffixNumber(tokens[1]);
        const uint32_t total = readSuffixNumber(tokens[2]);
        // The numbers and the name's length are set before the range is judged, so they are filled
        // even when the result is false because of a bad range.
        numbers.clearQuick();
        numbers.add(start, end, total);
        nameLength = i;
        // The piece must be non-empty, lie within the file and not exceed C_maxFilePiece. Testing
        // start < end first keeps the unsigned difference from wrapping; "[0 0 0]" is therefore
        // refused.
        return start < end && end <= total && end - start <= C_maxFilePiece;
    }
    return false;
}
