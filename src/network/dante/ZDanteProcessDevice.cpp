/*
 * Keeps what is known about each Dante device and the list that owns those records. The setters
 * share one path: check the index, compare with the stored value, write only on a difference, and
 * return whether anything changed so the caller knows when to notify. The list owns records
 * through a map keyed by name hash, while a second map keyed by device ID only borrows the
 * pointers. Creating, destroying or re-identifying a device must therefore update both maps
 * together, and give allocator IDs back when they fall out of use.
 */
#include "network/dante/ZDanteProcessDevice.h"

#include "core/ZLogger.h"

namespace
{
// The highest value six MAC bytes can form, 2^48 - 1. A device ID above it came from idAllocator
// and has to be released there; one at or below it did not.
constexpr juce::int64 C_largestMacID = 0xFFFFFFFFFFFFll;

// Compares before writing, so repeating a value returns false. On a fresh record, storing 0 into a
// field that starts at 0 also counts as no change.
template <typename T>
bool zstore(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Passes 0 and 1 only. The setters put this check on the left of &&, so a bad index is never cast
// to size_t and used; -1 would become a huge array index.
bool zinterfaceOk(int interface, const char* setter)
{
    if (interface >= 0 && interface < ZDanteProcessDevice::C_interfaces)
        return true;
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteProcessDevice->") + setter + ": Invalid interface Number " +
                                  juce::String(interface));
    return false;
}

// Accepts 0 to 127. The transmit flag only chooses the wording of the log line.
bool zchannelOk(int channel, const char* setter, bool transmit)
{
    if (channel >= 0 && channel < ZDanteProcessDevice::C_maxChannels)
        return true;
    ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteProcessDevice->") + setter +
                                  (transmit ? ": Invalid Out Channel " : ": Invalid Input Channel ") +
                                  juce::String(channel));
    return false;
}
} // namespace

bool ZDanteProcessDevice::ZsetDanteDeviceClockState(int interface, ZorvanDanteClockState state)
{
    return zinterfaceOk(interface, "ZsetDanteDeviceClockState") && zstore(clockPortState[(size_t) interface], state);
}

bool ZDanteProcessDevice::ZsetDanteDevieIfTxUtil(int interface, juce::uint32 value)
{
    return zinterfaceOk(interface, "ZsetDanteDevieIfTxUtil") && zstore(ifTxUtil[(size_t) interface], value);
}

bool ZDanteProcessDevice::ZsetDanteDevieIfRxUtil(int interface, juce::uint32 value)
{
    return zinterfaceOk(interface, "ZsetDanteDevieIfRxUtil") && zstore(ifRxUtil[(size_t) interface], value);
}

bool ZDanteProcessDevice::ZsetDanteDevieIfTxError(int interface, juce::uint32 value)
{
    return zinterfaceOk(interface, "ZsetDanteDevieIfTxError") && zstore(ifTxErrors[(size_t) interface], value);
}

bool ZDanteProcessDevice::ZsetDanteDevieIfRxError(int interface, juce::uint32 value)
{
    return zinterfaceOk(interface, "ZsetDanteDevieIfRxError") && zstore(ifRxErrors[(size_t) interface], value);
}

bool ZDanteProcessDevice::ZsetDanteDevieIfFlags(int interface, juce::uint16 value)
{
    return zinterfaceOk(interface, "ZsetDanteDevieIfFlags") && zstore(ifFlags[(size_t) interface], value);
}

// Needs six readable bytes at mac. They are copied into an array first so that all six are
// compared and stored as one value. A null mac returns false without a log line.
bool ZDanteProcessDevice::ZsetDanteDeviceInterfaceMac(int interface, const juce::uint8* mac)
{
    if (!zinterfaceOk(interface, "ZsetDanteDeviceInterfaceMac") || mac == nullptr)
        return false;
    std::array<juce::uint8, 6> value{};
    std::copy(mac, mac + 6, value.begin());
    return zstore(interfaceMac[(size_t) interface], value);
}

bool ZDanteProcessDevice::ZsetDanteDeviceInterfaceIP(int interface, juce::uint32 value)
{
    return zinterfaceOk(interface, "ZsetDanteDeviceInterfaceIP") && zstore(interfaceIP[(size_t) interface], value);
}

bool ZDanteProcessDevice::ZsetDanteDeviceInterfaceSubnet(int interface, juce::uint32 value)
{
    return zinterfaceOk(interface, "ZsetDanteDeviceInterfaceSubnet") &&
           zstore(interfaceSubnet[(size_t) interface], value);
}

bool ZDanteProcessDevice::ZsetDanteDeviceInterfaceGateway(int interface, juce::uint32 value)
{
    return zinterfaceOk(interface, "ZsetDanteDeviceInterfaceGateway") &&
           zstore(interfaceGateway[(size_t) interface], value);
}

bool ZDanteProcessDevice::ZsetDanteDeviceInterfaceDNS(int interface, juce::uint32 value)
{
    return zinterfaceOk(interface, "ZsetDanteDeviceInterfaceDNS") && zstore(interfaceDNS[(size_t) interface], value);
}

bool ZDanteProcessDevice::ZsetDanteDeviceInterfaceDHCP(int interface, bool value)
{
    return zinterfaceOk(interface, "ZsetDanteDeviceInterfaceDHCP") && zstore(interfaceDHCP[(size_t) interface], value);
}

bool ZDanteProcessDevice::ZupdateTransmitChannelName(int channel, const juce::String& channelName,
                                                     const juce::String& label)
{
    if (!zchannelOk(channel, "ZupdateTransmitChannelName", true))
        return false;
    // Both stores run before their results are combined. Writing them directly into the || would
    // skip the label whenever the name had changed.
    const bool a = zstore(txChannelName[(size_t) channel], channelName);
    const bool b = zstore(txChannelLabel[(size_t) channel], label);
    return a || b;
}

bool ZDanteProcessDevice::ZupdateTransmitChannelInfo(int channel, int rate, bool enabled, bool muted)
{
    if (!zchannelOk(channel, "ZupdateTransmitChannelInfo", true))
        return false;
    const bool a = zstore(txChannelSampleRate[(size_t) channel], rate);
    const bool b = zstore(txChannelEnabled[(size_t) channel], enabled);
    const bool c = zstore(txChannelMuted[(size_t) channel], muted);
    return a || b || c;
}

bool ZDanteProcessDevice::ZupdateReceiveChannelName(int channel, const juce::String& channelName)
{
    return zchannelOk(channel, "ZupdateReceiveChannelName", false) &&
           zstore(rxChannelName[(size_t) channel], channelName);
}

bool ZDanteProcessDevice::ZupdateReceiveChannelConnectionName(int channel, const juce::String& subscription)
{
    return zchannelOk(channel, "ZupdateReceiveChannelConnectionName", false) &&
           zstore(rxChannelSubscription[(size_t) channel], subscription);
}

bool ZDanteProcessDevice::ZudpateReceiveChannelInfo(int channel, int rate, bool muted)
{
    if (!zchannelOk(channel, "ZudpateReceiveChannelInfo", false))
        return false;
    const bool a = zstore(rxChannelSampleRate[(size_t) channel], rate);
    const bool b = zstore(rxChannelMuted[(size_t) channel], muted);
    return a || b;
}

// Can be called repeatedly, since the handle is null after the first call. The channel counts keep
// their values, so code using the handles must check the vector sizes. Destroying a record does
// not call this.
void ZDanteProcessDevice::ZcloseRouting()
{
    if (routingDevice != nullptr)
        dr_device_close(routingDevice);
    routingDevice = nullptr;
    txChannels.clear();
    rxChannels.clear();
}

//==============================================================================
ZDanteProcessDeviceList::ZDanteProcessDeviceList() = default;
ZDanteProcessDeviceList::~ZDanteProcessDeviceList() = default;

// "AB" gives 65 * 101 + 66 = 6631, and an empty name gives 0. Case matters. Lookups compare only
// this hash, so two names with equal hashes count as the same device.
juce::uint64 ZDanteProcessDeviceList::ZhashName(const juce::String& name)
{
    juce::uint64 h = 0;
    for (auto p = name.getCharPointer(); !p.isEmpty();)
        h = h * 101u + (juce::uint64) p.getAndAdvance();
    return h;
}

// The bytes 00 00 00 00 01 02 give 0x0102 = 258. The result fits in 48 bits, which keeps it apart
// from the provisional IDs that start at 2^48.
juce::int64 ZDanteProcessDeviceList::ZidFromMac(const juce::uint8* mac)
{
    juce::int64 id = 0;
    for (int i = 0; i < 6; ++i)
        id = (id << 8) | mac[i];
    return id;
}

ZDanteProcessDevice* ZDanteProcessDeviceList::ZfindByName(const juce::String& name) const
{
    const auto found = devicesByName.find(ZhashName(name));
    return found != devicesByName.end() ? found->second.get() : nullptr;
}

ZDanteProcessDevice* ZDanteProcessDeviceList::ZfindByID(juce::int64 deviceID) const
{
    const auto found = devicesByID.find(deviceID);
    return found != devicesByID.end() ? found->second : nullptr;
}

ZDanteProcessDevice* ZDanteProcessDeviceList::ZcreateProcessDevice(const juce::String& name)
{
    const juce::uint64 key = ZhashName(name);
    const auto id = (juce::int64) idAllocator.ZnextID();
    if (id == 0 || devicesByName.count(key) != 0 || devicesByID.count(id) != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteProcessDeviceList->ZcreateProcessDevice: Device name " + name +
                                      " or Device ID:" + juce::String(id) + " already exists!");
        // The ID was drawn before the name was checked, so a refused creation hands it back; 0
        // means there is none to return.
        if (id != 0)
            idAllocator.ZreleaseID((juce::uint64) id);
        return nullptr;
    }
    ZLogger::Zlog(ZLOG_ERROR, "**** Creating Process Device name:" + name + " ID:" + juce::String(id));
    auto record = std::make_unique<ZDanteProcessDevice>();
    record->name = name;
    record->deviceID = id;
    auto* made = record.get();
    // Ownership moves into the name map here, which is why the raw pointer was taken beforehand.
    // Records live on the heap, so that pointer survives a rehash.
    devicesByName.emplace(key, std::move(record));
    devicesByID.emplace(id, made);
    return made;
}

void ZDanteProcessDeviceList::ZdestroyProcessDevice(const juce::String& name)
{
    const auto found = devicesByName.find(ZhashName(name));
    if (found == devicesByName.end())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteProcessDeviceList->ZdestroyProcessDevice: Device Name not found :" + name);
        return;
    }
    // The ID is read and its map entry removed first, because erasing the name entry destroys the
    // record.
    const juce::int64 id = found->second->deviceID;
    const auto byID = devicesByID.find(id);
    if (byID != devicesByID.end() && byID->second == found->second.get())
        devicesByID.erase(byID);
    if (id > C_largestMacID)
        idAllocator.ZreleaseID((juce::uint64) id);
    devicesByName.erase(found);
}

void ZDanteProcessDeviceList::ZchangeProcessDeviceID(const juce::String& name, juce::int64 newID)
{
    auto* record = ZfindByName(name);
    if (record == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteProcessDeviceList->ZchangeProcessDeviceID: Device Name not found :" + name);
        return;
    }
    const juce::int64 oldID = record->deviceID;
    record->deviceID = newID;
    const auto byID = devicesByID.find(oldID);
    // The key may already belong to another device with the same MAC. If A and then B took ID 258,
    // the key points to B, and moving A to another ID must leave B findable.
    if (byID != devicesByID.end() && byID->second == record)
        devicesByID.erase(byID);
    if (oldID > C_largestMacID)
        idAllocator.ZreleaseID((juce::uint64) oldID);
    // Two devices reporting one MAC: the later one holds the ID key; both keep their names.
    devicesByID[newID] = record;
}

void ZDanteProcessDeviceList::Zclear()
{
    devicesByID.clear();
    devicesByName.clear();
    idAllocator.Zclear();
}
