/*
 * Gives a physical device its Dante side by forwarding getters and requests to a Dante proxy, and
 * by turning that proxy's action texts into listener calls. The proxy is looked up afresh through
 * ZgetDanteProxy: a stand-alone device uses its own device proxy, any other device the auxiliary
 * one attached to it. Since a proxy or its identity may be absent, getters fall back to a default
 * and requests do nothing. Getters that take an interface number mostly pass through
 * zdanteForInterface, which also rejects numbers other than 0 and 1.
 */
#include "proxy/dante/ZPhysicalDeviceDante.h"

#include "core/ZCallLastFirst.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"

#include <type_traits>

// Getters here return the proxy's tables by pointer and its clock states by value. A state type
// that differed could convert silently, so a mismatch stops the build instead.
static_assert(std::is_same<ZNetworkAudioFacet::ZDanteStringTable, ZDanteDeviceProxy::ZDanteStringTable>::value &&
                  std::is_same<ZNetworkAudioFacet::ZDanteIntTable, ZDanteDeviceProxy::ZDanteIntTable>::value &&
                  std::is_same<ZNetworkAudioFacet::ZDanteBoolTable, ZDanteDeviceProxy::ZDanteBoolTable>::value &&
                  std::is_same<ZNetworkAudioFacet::ZDanteClockState, ZorvanDanteClockState>::value &&
                  std::is_same<ZNetworkAudioFacet::ZDanteClockServoState, ZorvanDanteClockServoState>::value,
              "the Dante side's tables and states are its Dante proxy's");

// The device is kept by reference, so this object must not outlive it. The address functions are
// optional; each one is tested before use.
ZPhysicalDeviceDante::ZPhysicalDeviceDante(ZPhysicalDevice& device, bool isStandAlone, ZBuiltInAddresses addresses)
    : owner(device), standAlone(isStandAlone), builtIn(std::move(addresses))
{
}

ZPhysicalDeviceDante::~ZPhysicalDeviceDante() = default;

// Creates the Dante side on first use and hands it to the device, which owns it from then on. One
// made here is never stand-alone and has no built-in addresses, so it answers from the auxiliary
// proxy.
ZNetworkAudioFacet& ZPhysicalDeviceDante::Zof(ZPhysicalDevice& device)
{
    if (auto* facet = device.ZgetNetworkAudio())
        return *facet;
    return device.ZsetNetworkAudio(std::make_unique<ZPhysicalDeviceDante>(device, false));
}

// Passing null detaches the current proxy, but still creates the Dante side if the device had none
// and still notifies the status listeners.
void ZPhysicalDeviceDante::ZattachDanteProxy(ZPhysicalDevice& device, ZDanteDeviceProxy* proxy)
{
    Zof(device).ZsetDanteAuxDeviceProxy(proxy);
}

ZDanteDeviceProxy* ZPhysicalDeviceDante::ZgetDanteProxy() const
{
    // The cast gives null when the device's proxy is of another class or missing. In this mode
    // auxProxy is not consulted.
    if (standAlone)
        return dynamic_cast<ZDanteDeviceProxy*>(owner.ZgetDeviceProxy());
    return auxProxy;
}

void ZPhysicalDeviceDante::ZsetDanteAuxDeviceProxy(ZDanteDeviceProxy* proxy)
{
    // The old proxy is left before the new one is stored. Setting the same proxy again therefore
    // stops and restarts listening rather than registering twice.
    if (auxProxy != nullptr)
        zstopListeningTo(owner, auxProxy);
    auxProxy = proxy;
    if (auxProxy != nullptr)
        zlistenTo(owner, auxProxy);
    // Told last, so that a listener calling the getters already gets answers from the new proxy.
    // This runs for a null proxy too.
    auto* device = &owner;
    ztellStatusListeners(owner, [device](ZPhysicalDeviceStatusListener& l) { l.ZdeviceDanteComponentAddedHandler(device); });
}

// Unlike ZsetDanteAuxDeviceProxy(nullptr), this drops the proxy without telling the status
// listeners.
void ZPhysicalDeviceDante::ZleaveDanteAuxProxy()
{
    if (auxProxy != nullptr)
        zstopListeningTo(owner, auxProxy);
    auxProxy = nullptr;
}

void ZPhysicalDeviceDante::ZaddDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener)
{
    // Null is refused because the listeners are later called by reference; a second add has no
    // effect, so a listener hears each change once.
    if (listener != nullptr)
        statusListeners.addIfNotAlreadyThere(listener);
}

void ZPhysicalDeviceDante::ZremoveDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener)
{
    // Adding keeps the entries unique, so removing the first match removes the listener
    // completely. An unknown listener changes nothing.
    statusListeners.removeFirstMatchingValue(listener);
}

// A separate list from the status listeners: its members are called only for the detail changes at
// the end of ZhandleAction. A listener that wants both kinds must join both lists.
void ZPhysicalDeviceDante::ZaddDanteDetailListener(ZPhysicalDanteDeviceStatusListener* listener)
{
    if (listener != nullptr)
        detailListeners.addIfNotAlreadyThere(listener);
}

void ZPhysicalDeviceDante::ZremoveDanteDetailListener(ZPhysicalDanteDeviceStatusListener* listener)
{
    detailListeners.removeFirstMatchingValue(listener);
}

// Accepts 0 and 1, the two interfaces the per-interface arrays are indexed by here. Anything else
// is logged and refused; number 2 on a stand-alone device logs
// "ZDanteDevice->ZgetDanteInterfaceSpeed: Invalid interface Number 2" for that getter.
bool ZPhysicalDeviceDante::zcheckInterface(const char* operation, int interfaceNumber, const char* prefix) const
{
    if (interfaceNumber == 0 || interfaceNumber == 1)
        return true;
    // An explicit prefix wins over the one chosen by the kind of device.
    const char* kind = standAlone ? "ZDanteDevice->" : "ZPhysicalDevice->";
    ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix != nullptr ? prefix : kind) + operation +
                                  ": Invalid interface Number " + juce::String(interfaceNumber));
    return false;
}

namespace
{
// Tells one listener of a channel's change of the given kind, with the value it now has.
void ztellDanteChannelChange(ZPhysicalDanteDeviceStatusListener& l, ZDanteDeviceProxy& dante, int type, int n)
{
    // Relies on the order of the action constants: every confirmed kind must have a value at or
    // above Z_ACTION_DANTE_TX_NAME_CONFIRMED and every plain kind one below it. A constant
    // inserted on the wrong side would flip this flag.
    const bool confirmed = type >= Z_ACTION_DANTE_TX_NAME_CONFIRMED;
    switch (type)
    {
    case Z_ACTION_DANTE_TX_NAME:
    case Z_ACTION_DANTE_TX_NAME_CONFIRMED:
        l.ZdeviceDanteTransmitNameChanged(confirmed, n, dante.ZgetDanteTransmitChannelName(n));
        break;
    case Z_ACTION_DANTE_TX_LABEL:
    case Z_ACTION_DANTE_TX_LABEL_CONFIRMED:
        l.ZdeviceDanteTransmitLabelChanged(confirmed, n, dante.ZgetDanteTransmitChannelLabel(n));
        break;
    // The sampling kinds have no confirmed form, so their handlers take no such flag.
    case Z_ACTION_DANTE_TX_SAMPLING:
        l.ZdeviceDanteTransmitSamplingChanged(n, dante.ZgetDanteTransmitChannelSamplingRate(n));
        break;
    case Z_ACTION_DANTE_TX_MUTE:
    case Z_ACTION_DANTE_TX_MUTE_CONFIRMED:
        l.ZdeviceDanteTransmitMuteChanged(confirmed, n, dante.ZgetDanteTransmitChannelMuteState(n));
        break;
    case Z_ACTION_DANTE_TX_ENABLE:
    case Z_ACTION_DANTE_TX_ENABLE_CONFIRMED:
        l.ZdeviceDanteTransmitEnabledChanged(confirmed, n, dante.ZgetDanteTransmitChannelEnableState(n));
        break;
    case Z_ACTION_DANTE_RX_NAME:
    case Z_ACTION_DANTE_RX_NAME_CONFIRMED:
        // Listeners read the names back through the getters; the connection text goes along.
        l.ZdeviceDanteReceiveNameChanged(confirmed, n, dante.ZgetDanteReceiveConnectionName(n));
        break;
    case Z_ACTION_DANTE_RX_SAMPLING:
        l.ZdeviceDanteReceiveSamplingChanged(n, dante.ZgetDanteReceiveChannelSamplingRate(n));
        break;
    case Z_ACTION_DANTE_RX_MUTE:
    case Z_ACTION_DANTE_RX_MUTE_CONFIRMED:
        l.ZdeviceDanteReceiveMuteChanged(confirmed, n, dante.ZgetDanteReceiveChannelMuteState(n));
        break;
    // Covers both receive connection kinds, and also any kind in the searched range that has no
    // case above. A new kind needs its own case or it is reported as a connection change.
    default:
        l.ZdeviceDanteReceiveConnectionChanged(confirmed, n, dante.ZgetDanteReceiveConnectionName(n));
        break;
    }
}
} // namespace

// Returns true when the text is a Dante action, even if nobody needed telling, and false when it
// is not one. Actions with a fixed text are compared whole first; only then is the text split into
// a letter and a number for the per-channel kinds.
bool ZPhysicalDeviceDante::ZhandleAction(const juce::String& text)
{
    ZDanteDeviceProxy* proxy = ZgetDanteProxy();
    if (proxy == nullptr)
        return true; // the proxy went meanwhile: nothing to tell
    ZDanteDeviceProxy& dante = *proxy;
    const auto& letters = ZBaseProxy::C_actionText;
    // May be null while the proxy has no identity; the branches below must allow for that.
    const ZDanteDeviceID* identity = dante.ZgetDanteIdentity();
    auto& listeners = statusListeners;

    if (text == letters[Z_ACTION_DANTE_IDENTITY_CHANGED])
    {
        // Copied before the loop, so all listeners get the same three texts even if one of them
        // causes the identity to change. Without an identity all three are empty.
        const juce::String danteName = identity != nullptr ? identity->deviceName : juce::String();
        const juce::String vendor = identity != nullptr ? identity->danteDeviceVendor : juce::String();
        const juce::String model = identity != nullptr ? identity->danteDeviceModelName : juce::String();
        ZcallLastFirst(listeners, [&](ZPhysicalDanteDeviceStatusListener& l)
                       { l.ZdeviceDanteIdentityChangedHandler(danteName, vendor, model); });
        return true;
    }
    if (text == letters[Z_ACTION_DANTE_ONLINE_CHANGED])
    {
        const bool danteOnline = dante.ZisProxyOnline();
        ZcallLastFirst(listeners, [&](ZPhysicalDanteDeviceStatusListener& l)
                       { l.ZdeviceDanteDeviceOnlineStatusChangedHandler(&owner, danteOnline); });
        // Only the two online changes also send the device's general change message, after the
        // Dante listeners have been called.
        owner.sendChangeMessage();
        return true;
    }
    // Zero without an identity, so the interface loops below do not run and never dereference the
    // null pointer. The action still counts as handled.
    const int interfaceCount = identity != nullptr ? identity->ZgetUsedInterfaceCount() : 0;
    if (text == letters[Z_ACTION_DANTE_INTERFACE_CHANGED])
    {
        // One round of calls per interface: with two in use, each listener hears (2, 0) and then
        // (2, 1), each with that interface's MAC and IP address.
        for (int i = 0; i < interfaceCount; ++i)
            ZcallLastFirst(listeners,
                           [&](ZPhysicalDanteDeviceStatusListener& l) {
                               l.ZdeviceDanteInterfaceChangedHandler(interfaceCount, i, identity->danteDeviceMac[i],
                                                                     identity->danteDeviceIP[i]);
                           });
        return true;
    }
    if (text == letters[Z_ACTION_DANTE_INTERFACE_ONLINE_CHANGED])
    {
        // No listener reads the flag; the system passes false for every interface.
        for (int i = 0; i < interfaceCount; ++i)
        {
            // Read once per interface, so all listeners get the same speed.
            const int speed = (int) dante.ZgetDanteInterfaceSpeed(i);
            ZcallLastFirst(listeners, [&](ZPhysicalDanteDeviceStatusListener& l)
                           { l.ZdeviceDanteInterfaceOnlineStatusChangedHandler(i, false, speed); });
        }
        owner.sendChangeMessage();
        return true;
    }
    if (text == letters[Z_ACTION_DANTE_NUMBER_IO_CHANGED])
    {
        const int inputs = dante.ZgetDanteNumOfInput();
        const int outputs = dante.ZgetDanteNumOfOutput();
        ZcallLastFirst(listeners, [&](ZPhysicalDanteDeviceStatusListener& l)
                       { l.ZdeviceDanteNumberIOChangedHandler(inputs, outputs); });
        return true;
    }

    juce::String letter;
    int n = 0;
    // Splits a text such as a channel action into its leading letter code and the channel number,
    // which goes to the listeners as n.
    ZUtility::ZbreakActionEventString(text, letter, n);
    const auto isDetail = [&]
    {
        // The first three must match the whole text. The interface statistics action is matched by
        // its letter code alone, so a number after it does not matter.
        return text == letters[Z_ACTION_DANTE_DETAIL_CHANGED] || text == letters[Z_ACTION_DANTE_LATENCY_CHANGED] ||
               text == letters[Z_ACTION_DANTE_CLOCKING_CHANGED] || letter == letters[Z_ACTION_DANTE_IFSTAT_CHANGED];
    };
    int type = -1;
    // The channel kinds must stay contiguous between these two constants, as the loop tries each
    // value in turn. It stops at the first match, because type is then no longer negative.
    for (int t = Z_ACTION_DANTE_TX_NAME; t <= Z_ACTION_DANTE_RX_CONNECTION_CONFIRMED && type < 0; ++t)
        if (letter == letters[t])
            type = t;
    if (type < 0)
    {
        // Tested only after the channel kinds have failed to match. False here tells the caller
        // that the text is not a Dante action.
        if (!isDetail())
            return false;
        // The handler gets no argument, so a listener cannot tell from the call which of the four
        // details changed.
        ZcallLastFirst(detailListeners,
                       [](ZPhysicalDanteDeviceStatusListener& l) { l.ZdeviceDanteDeviceDetailChangedHandler(); });
        return true;
    }

    // Each listener's call reads the value from the proxy anew, so later listeners see a change
    // made by an earlier one.
    ZcallLastFirst(listeners,
                   [&](ZPhysicalDanteDeviceStatusListener& l) { ztellDanteChannelChange(l, dante, type, n); });
    return true;
}

// A non-null result guarantees that the number is 0 or 1, which is what lets the getters below
// index the proxy's arrays directly. Null means no proxy or a bad number.
ZDanteDeviceProxy* ZPhysicalDeviceDante::zdanteForInterface(const char* operation, int interfaceNumber,
                                                       const char* prefix) const
{
    ZDanteDeviceProxy* dante = ZgetDanteProxy();
    // A stand-alone device without a Dante proxy returns before the check, so a bad number is not
    // logged. Any other device has the number checked and logged even when no proxy is attached.
    if (dante == nullptr && standAlone)
        return nullptr;
    return zcheckInterface(operation, interfaceNumber, prefix) ? dante : nullptr;
}

// Empty both without a proxy and with a proxy that has no identity yet; a caller cannot tell the
// two apart.
juce::String ZPhysicalDeviceDante::ZgetDanteDeviceName()
{
    const auto* dante = ZgetDanteProxy();
    const auto* identity = dante != nullptr ? dante->ZgetDanteIdentity() : nullptr;
    return identity != nullptr ? identity->deviceName : juce::String();
}

int ZPhysicalDeviceDante::ZgetDanteNumOfInterface()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteNumOfInterface() : 0;
}

bool ZPhysicalDeviceDante::ZgetDanteInterfaceOnline(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceOnline", interfaceNumber);
    // False can mean offline, no proxy or an invalid number.
    return dante != nullptr && dante->ZgetDanteInterfaceOnline(interfaceNumber);
}

juce::uint32 ZPhysicalDeviceDante::ZgetDanteInterfaceSpeed(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceSpeed", interfaceNumber);
    return dante != nullptr ? dante->ZgetDanteInterfaceSpeed(interfaceNumber) : 0;
}

// Chooses between three sources. With a built-in address function, an attached auxiliary proxy
// answers first and the built-in address is used only without one; otherwise the usual proxy
// lookup applies and may give null.
const unsigned char* ZPhysicalDeviceDante::ZgetDanteDeviceIp(int interfaceNumber)
{
    if (builtIn.ip)
    {
        // Reads auxProxy directly, so a device with built-in addresses does not take the answer
        // from its own device proxy here, even if it is stand-alone.
        if (ZDanteDeviceProxy* dante = auxProxy)
            return dante->ZgetDanteDeviceIp(interfaceNumber);
        // The same address for every interface number.
        return builtIn.ip();
    }
    const auto* dante = zdanteForInterface("ZgetDanteDeviceIp", interfaceNumber);
    return dante != nullptr ? dante->ZgetDanteDeviceIp(interfaceNumber) : nullptr;
}

const unsigned char* ZPhysicalDeviceDante::ZgetDanteDeviceSubnetMask(int interfaceNumber)
{
    // Tested separately from the IP function, so a device that supplies only some of the built-in
    // values still gets the others from the Dante proxy.
    if (builtIn.mask)
    {
        if (ZDanteDeviceProxy* dante = auxProxy)
            return dante->ZgetDanteDeviceSubnetMask(interfaceNumber);
        return builtIn.mask();
    }
    const auto* dante = zdanteForInterface("ZgetDanteDeviceSubnetMask", interfaceNumber);
    return dante != nullptr ? dante->ZgetDanteDeviceSubnetMask(interfaceNumber) : nullptr;
}

const unsigned char* ZPhysicalDeviceDante::ZgetDanteDeviceGateway(int interfaceNumber)
{
    // Same order of sources as the IP address: auxiliary proxy, then built-in value, then the
    // checked lookup.
    if (builtIn.gateway)
    {
        if (ZDanteDeviceProxy* dante = auxProxy)
            return dante->ZgetDanteDeviceGateway(interfaceNumber);
        return builtIn.gateway();
    }
    const auto* dante = zdanteForInterface("ZgetDanteDeviceGateway", interfaceNumber);
    return dante != nullptr ? dante->ZgetDanteDeviceGateway(interfaceNumber) : nullptr;
}

bool ZPhysicalDeviceDante::ZgetDanteDeviceDHCP(int interfaceNumber)
{
    if (builtIn.dhcp)
    {
        if (ZDanteDeviceProxy* dante = auxProxy)
            return dante->ZgetDanteDeviceDHCP(interfaceNumber);
        return builtIn.dhcp();
    }
    const auto* dante = zdanteForInterface("ZgetDanteDeviceDHCP", interfaceNumber);
    // Without a proxy, or for an invalid number, this reads as a static address.
    return dante != nullptr && dante->ZgetDanteDeviceDHCP(interfaceNumber);
}

juce::uint64 ZPhysicalDeviceDante::ZgetDanteDeviceSRate()
{
    const auto* dante = ZgetDanteProxy();
    const auto* identity = dante != nullptr ? dante->ZgetDanteIdentity() : nullptr;
    // The rate lives in the identity, not the proxy, so it is 0 until an identity exists.
    return identity != nullptr ? identity->danteDeviceSRate : 0;
}

int ZPhysicalDeviceDante::ZgetDanteNumOfInput()
{
    const auto* dante = ZgetDanteProxy();
    // Zero channels without a proxy, so a loop over the count does nothing.
    return dante != nullptr ? dante->ZgetDanteNumOfInput() : 0;
}

int ZPhysicalDeviceDante::ZgetDanteNumOfOutput()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteNumOfOutput() : 0;
}

// Hands out the proxy's own table rather than a copy, so it must not be kept beyond the proxy.
// Null means there is no proxy; ZDanteChannelLists::ZreadDevice relies on this to tell a missing
// table from a given one.
const ZPhysicalDeviceDante::ZDanteStringTable* ZPhysicalDeviceDante::ZgetDanteTransmitChannelNames()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteTransmitChannelNames() : nullptr;
}

const ZPhysicalDeviceDante::ZDanteStringTable* ZPhysicalDeviceDante::ZgetDanteTransmitChannelLabels()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteTransmitChannelLabels() : nullptr;
}

const ZPhysicalDeviceDante::ZDanteStringTable* ZPhysicalDeviceDante::ZgetDanteReceiveChannelNames()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteReceiveChannelNames() : nullptr;
}

const ZPhysicalDeviceDante::ZDanteStringTable* ZPhysicalDeviceDante::ZgetDanteReceiveConnectionNames()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteReceiveConnectionNames() : nullptr;
}

// Like the other requests, this is dropped without an error when there is no proxy. It is not
// queued, so a proxy attached later never receives it.
void ZPhysicalDeviceDante::ZconfigSetDeviceTransmitChannelLabel(unsigned int channel, const juce::String& label)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceTransmitChannelLabel(channel, label);
}

void ZPhysicalDeviceDante::ZconfigSetDeviceReceiveChannelName(unsigned int channel, const juce::String& channelName)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceReceiveChannelName(channel, channelName);
}

// The source is named by two texts, device first and channel second. Both have the same type, so
// swapping them compiles.
void ZPhysicalDeviceDante::ZconfigConnectDeviceReceiveChannel(unsigned int channel, const juce::String& sourceDevice,
                                                         const juce::String& sourceChannel)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigConnectDeviceReceiveChannel(channel, sourceDevice, sourceChannel);
}

void ZPhysicalDeviceDante::ZconfigClearDeviceReceiveChannel(unsigned int channel)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigClearDeviceReceiveChannel(channel);
}

void ZPhysicalDeviceDante::ZconfigSetDeviceTransmitChannelMute(unsigned int channel, bool mute)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceTransmitChannelMute(channel, mute);
}

void ZPhysicalDeviceDante::ZconfigDeviceEncodingFormat(juce::uint64 encoding)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceEncodingFormat(encoding);
}

// Latency and fpp travel in one request, so a caller that wants to change one must supply the
// other as well.
void ZPhysicalDeviceDante::ZconfigDeviceUnicastPerformance(juce::uint64 latency, juce::uint64 fpp)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceUnicastPerformance(latency, fpp);
}

// ---- the rest of the Dante side ----

juce::String ZPhysicalDeviceDante::ZgetDanteDeviceVendor()
{
    // The lambda must accept a null identity and supply the default itself. It returns by value,
    // so the caller holds its own text and not a reference into the identity.
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceVendor : juce::String(); });
}

juce::String ZPhysicalDeviceDante::ZgetDanteDeviceProductType()
{
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceProductType : juce::String(); });
}

juce::String ZPhysicalDeviceDante::ZgetDanteDeviceProductVersion()
{
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceProductVersion : juce::String(); });
}

juce::String ZPhysicalDeviceDante::ZgetDanteDeviceModelName()
{
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceModelName : juce::String(); });
}

juce::String ZPhysicalDeviceDante::ZgetDanteDeviceSWVersion()
{
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceSWVersion : juce::String(); });
}

juce::String ZPhysicalDeviceDante::ZgetDanteDeviceFWVersion()
{
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceFWVersion : juce::String(); });
}

juce::Array<juce::uint64> ZPhysicalDeviceDante::ZgetDanteDeviceAvailableSRate()
{
    // Returns a copy of the list, so it stays valid, but does not follow later changes of the
    // identity. Without an identity it is empty.
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceAvailableSRate : juce::Array<juce::uint64>(); });
}

juce::uint64 ZPhysicalDeviceDante::ZgetDanteDeviceEnc()
{
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceEnc : juce::uint64(0); });
}

juce::Array<juce::uint64> ZPhysicalDeviceDante::ZgetDanteDeviceAvailabeEnc()
{
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceAvailableEnc : juce::Array<juce::uint64>(); });
}

juce::uint64 ZPhysicalDeviceDante::ZgetDanteDeviceUnicastLatency()
{
    const auto* dante = ZgetDanteProxy();
    // The latency values are fields of the proxy itself, so unlike the sampling rate they need no
    // identity.
    return dante != nullptr ? dante->unicastLatency : 0;
}

juce::uint64 ZPhysicalDeviceDante::ZgetDanteDeviceLatencyFPP()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->latencyFPP : 0;
}

juce::uint64 ZPhysicalDeviceDante::ZgetDanteDeviceLatencyMin()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->latencyMin : 0;
}

juce::uint32 ZPhysicalDeviceDante::ZgetDanteDeviceCapability()
{
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr ? id->danteDeviceCapability : juce::uint32(0); });
}

ZPhysicalDeviceDante::ZDanteClockState ZPhysicalDeviceDante::ZgetDanteDeviceClockState(int interfaceNumber)
{
    // The explicit prefix makes an error read "ZPhysicalDevice->" for a stand-alone device too,
    // where the interface getters above would log "ZDanteDevice->".
    const auto* dante = zdanteForInterface("ZgetDanteDeviceClockState", interfaceNumber, "ZPhysicalDevice->");
    // The index is in range because zdanteForInterface has already refused anything but 0 and 1.
    return dante != nullptr ? dante->clockState[interfaceNumber] : 0;
}

juce::String ZPhysicalDeviceDante::ZgetDanteDeviceClockStateName(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceClockStateName", interfaceNumber, "ZPhysicalDevice->");
    return dante != nullptr ? dante->clockStateName[interfaceNumber] : juce::String();
}

ZPhysicalDeviceDante::ZDanteClockServoState ZPhysicalDeviceDante::ZgetDanteDeviceClockServoState()
{
    const auto* dante = ZgetDanteProxy();
    // The fallback is 6 here, while the interface clock state falls back to 0. Code that looks for
    // a missing proxy must not treat the two alike.
    return dante != nullptr ? dante->clockServoState : 6;
}

juce::String ZPhysicalDeviceDante::ZgetDanteDeviceClockServoStateName()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->clockServoStateName : juce::String();
}

bool ZPhysicalDeviceDante::ZgetDanteDeviceClockPreferredMaster()
{
    // False without an identity, the same as a device that is not preferred.
    return ZreadDanteIdentity([](const ZDanteDeviceID* id)
                              { return id != nullptr && id->danteDeviceClockPreferredMaster; });
}

juce::int32 ZPhysicalDeviceDante::ZgetDanteDeviceClockDrift()
{
    const auto* dante = ZgetDanteProxy();
    // A drift of 0 is also what a missing proxy gives, so it does not prove that a measurement
    // exists.
    return dante != nullptr ? dante->clockDrift : 0;
}

juce::int32 ZPhysicalDeviceDante::ZgetDanteDeviceClockMaxDrift()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->clockMaxDrift : 0;
}

juce::uint16 ZPhysicalDeviceDante::ZgetDanteDeviceClockCapabilityFlag()
{
    const auto* dante = ZgetDanteProxy();
    // The cast keeps both arms 16 bits wide; a plain 0 would widen the expression to int.
    return dante != nullptr ? dante->clockCapabilityFlag : (juce::uint16) 0;
}

const unsigned char* ZPhysicalDeviceDante::ZgetDanteDeviceDNS(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceDNS", interfaceNumber);
    // Needs the identity as well as the proxy, since the DNS address is read straight from it.
    // Either one missing gives null.
    const auto* identity = dante != nullptr ? dante->ZgetDanteIdentity() : nullptr;
    return identity != nullptr ? identity->danteDeviceDNS[interfaceNumber] : nullptr;
}

const unsigned char* ZPhysicalDeviceDante::ZgetDanteDeviceMac(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteDeviceMac", interfaceNumber);
    // Null without a proxy or for an invalid number, so callers must test it before reading bytes.
    return dante != nullptr ? dante->ZgetDanteDeviceMac(interfaceNumber) : nullptr;
}

juce::uint32 ZPhysicalDeviceDante::ZgetDanteInterfaceTxUtil(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceTxUtil", interfaceNumber);
    // Zero is also the answer without a proxy or for an invalid number, so it does not show by
    // itself that the interface is idle.
    return dante != nullptr ? dante->interfaceTxUtil[interfaceNumber] : 0;
}

juce::uint32 ZPhysicalDeviceDante::ZgetDanteInterfaceTxError(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceTxError", interfaceNumber);
    // As with utilisation, a count of 0 may just mean there was nothing to ask.
    return dante != nullptr ? dante->interfaceTxError[interfaceNumber] : 0;
}

juce::uint32 ZPhysicalDeviceDante::ZgetDanteInterfaceRxUtil(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceRxUtil", interfaceNumber);
    return dante != nullptr ? dante->interfaceRxUtil[interfaceNumber] : 0;
}

juce::uint32 ZPhysicalDeviceDante::ZgetDanteInterfaceRxError(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceRxError", interfaceNumber);
    return dante != nullptr ? dante->interfaceRxError[interfaceNumber] : 0;
}

juce::uint16 ZPhysicalDeviceDante::ZgetDanteInterfaceFlags(int interfaceNumber)
{
    const auto* dante = zdanteForInterface("ZgetDanteInterfaceFlags", interfaceNumber);
    return dante != nullptr ? dante->interfaceFlags[interfaceNumber] : (juce::uint16) 0;
}

// The address of a member of the proxy: the table shows later changes and ends with the proxy.
// When this is null, ZDanteChannelLists builds no transmit rows at all, even if names and labels
// exist.
const ZPhysicalDeviceDante::ZDanteBoolTable* ZPhysicalDeviceDante::ZgetDanteTransmitChannelMuteStates()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? &dante->transmitChannelMuteStates : nullptr;
}

const ZPhysicalDeviceDante::ZDanteBoolTable* ZPhysicalDeviceDante::ZgetDanteTransmitChannelEnableStates()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? &dante->transmitChannelEnableStates : nullptr;
}

const ZPhysicalDeviceDante::ZDanteIntTable* ZPhysicalDeviceDante::ZgetDanteTransmitChannelSamplingRates()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? &dante->transmitChannelSamplingRates : nullptr;
}

const ZPhysicalDeviceDante::ZDanteBoolTable* ZPhysicalDeviceDante::ZgetDanteReceiveChannelMuteStates()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? &dante->receiveChannelMuteStates : nullptr;
}

const ZPhysicalDeviceDante::ZDanteIntTable* ZPhysicalDeviceDante::ZgetDanteReceiveChannelSamplingRates()
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? &dante->receiveChannelSamplingRates : nullptr;
}

// The channel number goes to the proxy unchanged, in the numbering of the action texts:
// ZhandleAction passes its n to the proxy's getter in the same way.
juce::String ZPhysicalDeviceDante::ZgetDanteTransmitChannelName(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteTransmitChannelName(channel) : juce::String();
}

juce::String ZPhysicalDeviceDante::ZgetDanteTransmitChannelLabel(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteTransmitChannelLabel(channel) : juce::String();
}

bool ZPhysicalDeviceDante::ZgetDanteTransmitChannelMuteState(int channel)
{
    const auto* dante = ZgetDanteProxy();
    // Without a proxy a channel reads as muted, the same default that ZDanteChannelLists::Zdecode
    // uses for a flag beyond its list.
    return dante == nullptr || dante->ZgetDanteTransmitChannelMuteState(channel);
}

bool ZPhysicalDeviceDante::ZgetDanteTransmitChannelEnableState(int channel)
{
    const auto* dante = ZgetDanteProxy();
    // The opposite default to the mute state: without a proxy the channel is not enabled. Together
    // the two describe a silent channel.
    return dante != nullptr && dante->ZgetDanteTransmitChannelEnableState(channel);
}

juce::int32 ZPhysicalDeviceDante::ZgetDanteTransmitChannelSamplingRate(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteTransmitChannelSamplingRate(channel) : 0;
}

juce::String ZPhysicalDeviceDante::ZgetDanteReceiveChannelName(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteReceiveChannelName(channel) : juce::String();
}

juce::String ZPhysicalDeviceDante::ZgetDanteReceiveConnectionName(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteReceiveConnectionName(channel) : juce::String();
}

bool ZPhysicalDeviceDante::ZgetDanteReceiveChannelMuteState(int channel)
{
    const auto* dante = ZgetDanteProxy();
    // Muted without a proxy, as on the transmit side.
    return dante == nullptr || dante->ZgetDanteReceiveChannelMuteState(channel);
}

juce::int32 ZPhysicalDeviceDante::ZgetDanteReceiveChannelSamplingRate(int channel)
{
    const auto* dante = ZgetDanteProxy();
    return dante != nullptr ? dante->ZgetDanteReceiveChannelSamplingRate(channel) : 0;
}

void ZPhysicalDeviceDante::ZenableDanteIfstatPeriodicQuery(bool enable)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ifstatPeriodicQueryEnabled = enable;
}

// Asks the proxy to clean up but does not itself clear auxProxy or stop listening;
// ZleaveDanteAuxProxy does that.
void ZPhysicalDeviceDante::ZcleanupAndDisconnectDevice()
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZcleanupAndDisconnectDevice();
}

void ZPhysicalDeviceDante::ZsendDeviceSoftReset()
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZsendDeviceSoftReset();
}

void ZPhysicalDeviceDante::ZsendDeviceIdentify()
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZsendDeviceIdentify();
}

// Asks for a single query, independent of the periodic flag set by
// ZenableDanteIfstatPeriodicQuery.
void ZPhysicalDeviceDante::ZsendDeviceIfstatQuery()
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZsendDeviceIfstatQuery();
}

void ZPhysicalDeviceDante::ZsendDeviceIfstatClearError()
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZsendDeviceIfstatClearError();
}

void ZPhysicalDeviceDante::ZconfigDeviceClockingPerferredMaster(bool preferred)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceClockingPerferredMaster(preferred);
}

// A request separate from the preferred master one; neither method here changes or checks the
// other setting.
void ZPhysicalDeviceDante::ZconfigDeviceClockingSlaveOnly(bool slaveOnly)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceClockingSlaveOnly(slaveOnly);
}

// Sends the request only. ZgetDanteDeviceSRate keeps returning the identity's rate until that
// identity is updated.
void ZPhysicalDeviceDante::ZconfigDeviceSamplingRate(juce::uint64 rate)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceSamplingRate(rate);
}

void ZPhysicalDeviceDante::ZconfigDeviceInterfaceDynamic(int interfaceNumber)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceInterfaceDynamic(interfaceNumber);
}

// DNS comes before the gateway. All five arguments are int, so a wrong order would compile
// unnoticed.
void ZPhysicalDeviceDante::ZconfigDeviceInterfaceStatic(int interfaceNumber, int ip, int mask, int dns, int gateway)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigDeviceInterfaceStatic(interfaceNumber, ip, mask, dns, gateway);
}

void ZPhysicalDeviceDante::ZconfigSetDeviceReceiveChannelMute(unsigned int channel, bool mute)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceReceiveChannelMute(channel, mute);
}

void ZPhysicalDeviceDante::ZconfigSetDeviceTransmitChannelEnable(unsigned int channel, bool enable)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceTransmitChannelEnable(channel, enable);
}

// Passes the text on as it is; the length and character rules for typed names are in ZDanteNames.
void ZPhysicalDeviceDante::ZconfigSetDeviceName(const juce::String& newName)
{
    if (auto* dante = ZgetDanteProxy())
        dante->ZconfigSetDeviceName(newName);
}
