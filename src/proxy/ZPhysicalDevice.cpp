/*
 * Ties one device to its proxy: construction registers it as a listener, and the proxy's action
 * letters then arrive in actionListenerCallback. General letters are tried first, and those left
 * over go to the network-audio facet, then to the base class. The online and ready flags kept here
 * let a repeated letter pass without telling the listeners again. Detaching clears the proxy
 * pointer, after which the getters fall back to fixed values or the last flag.
 */
#include "proxy/ZPhysicalDevice.h"

#include "core/ZLogger.h"
#include "core/ZCallLastFirst.h"

const juce::String ZPhysicalDevice::C_deviceDefaultImageName{"device_default_png"};
const juce::String ZPhysicalDevice::C_3rdPartyVendorName{"Unknown"};

ZPhysicalDevice::ZPhysicalDevice(ZDeviceProxy* proxy) : deviceProxy(proxy)
{
    if (deviceProxy != nullptr)
    {
        zattach(deviceProxy);
        // Seeds the flag, so a later online letter that brings the same state calls no listener.
        online = deviceProxy.load()->ZisProxyOnline();
    }
}

ZPhysicalDevice::~ZPhysicalDevice()
{
    // Revoked first, so that status calls still waiting for the message thread do not reach a
    // device being destroyed.
    toMessageThread.Zrevoke();
    // Comes before the detaching, so a listener can still query the device and its proxy from this
    // handler.
    ZcallLastFirst(statusListeners, [this](ZPhysicalDeviceStatusListener& l) { l.ZdeviceDestroyedHandler(this); });
    ZdetachFromProxies();
}

// The proxy must not be null; the callers check. Both registrations are undone together in
// zdetach.
void ZPhysicalDevice::zattach(ZDeviceProxy* proxy)
{
    proxy->addChangeListener(this);
    proxy->addActionListener(this);
}

void ZPhysicalDevice::zdetach(ZDeviceProxy* proxy)
{
    proxy->removeChangeListener(this);
    proxy->removeActionListener(this);
}

void ZPhysicalDevice::ZobjectInitialize()
{
    ZNamedComponent::ZobjectInitialize();
    if (deviceProxy != nullptr)
    {
        // The reader may be handed a null identity, which gives an empty name.
        ZsetName(deviceProxy.load()->ZreadDeviceIdentity(
            [](const ZDeviceID* identity) { return identity != nullptr ? identity->deviceName : juce::String(); }));
    }
}

void ZPhysicalDevice::ZobjectClone(ZBaseObject*, bool)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZPhysicalDevice::ZobjectClone: Does NOT support object clone for Physical Device!");
}

void ZPhysicalDevice::ZdetachFromProxies()
{
    // A second call, such as the destructor's after the registry's, finds the pointer null and
    // skips this step.
    if (deviceProxy != nullptr)
        zdetach(deviceProxy);
    // From here letters are ignored, and ZisDeviceOnline answers with the last copied flag.
    deviceProxy = nullptr;
    if (auto* audio = ZgetNetworkAudio())
        audio->ZleaveDanteAuxProxy();
}

ZNetworkAudioFacet& ZPhysicalDevice::ZsetNetworkAudio(std::unique_ptr<ZNetworkAudioFacet> side)
{
    jassert(networkAudio == nullptr && side != nullptr);
    networkAudio = std::move(side);
    // Published only once the unique_ptr owns the facet, so a reader on another thread sees either
    // null or a complete object.
    networkAudioSide = networkAudio.get();
    return *networkAudio;
}

// Friendship is not inherited, so classes derived from the facet reach the device's private
// methods through these three static functions.
void ZNetworkAudioFacet::zlistenTo(ZPhysicalDevice& owner, ZDeviceProxy* proxy)
{
    owner.zattach(proxy);
}

void ZNetworkAudioFacet::zstopListeningTo(ZPhysicalDevice& owner, ZDeviceProxy* proxy)
{
    owner.zdetach(proxy);
}

void ZNetworkAudioFacet::ztellStatusListeners(ZPhysicalDevice& owner,
                                              std::function<void(ZPhysicalDeviceStatusListener&)> call)
{
    owner.zcallStatusListeners(std::move(call));
}

void ZPhysicalDevice::zcallStatusListeners(std::function<void(ZPhysicalDeviceStatusListener&)> call)
{
    // The call is moved into the lambda because it may run after this method has returned. The
    // list is walked at that time, so it is the listeners registered then that are told.
    toMessageThread.Zrun([this, call = std::move(call)] { ZcallLastFirst(statusListeners, call); });
}

void ZPhysicalDevice::zcallStatusListenersLastFirst(const std::function<void(ZPhysicalDeviceStatusListener&)>& call)
{
    ZcallLastFirst(statusListeners, call);
}

bool ZPhysicalDevice::ZisDeviceOnline() const
{
    return deviceProxy != nullptr ? deviceProxy.load()->ZisProxyOnline() : online;
}

void ZPhysicalDevice::ZaddStatusListener(ZPhysicalDeviceStatusListener* listener)
{
    if (listener != nullptr)
        statusListeners.addIfNotAlreadyThere(listener);
}

void ZPhysicalDevice::ZremoveStatusListener(ZPhysicalDeviceStatusListener* listener)
{
    statusListeners.removeFirstMatchingValue(listener);
}

void ZPhysicalDevice::actionListenerCallback(const juce::String& text)
{
    // Without a device proxy every letter is dropped, the facet's included.
    if (deviceProxy == nullptr || zhandleGeneralAction(text))
        return;
    ZNetworkAudioFacet* audio = ZgetNetworkAudio();
    if (audio == nullptr || !audio->ZhasDanteProxy())
        return;
    // The base class sees a letter only when a Dante proxy is present and the facet did not take
    // it.
    if (!audio->ZhandleAction(text))
        ZNamedComponent::actionListenerCallback(text);
}

// Returns true when the letter is dealt with here, which keeps it from the facet, even if nothing
// had changed.
bool ZPhysicalDevice::zhandleGeneralAction(const juce::String& text)
{
    const auto& letters = ZBaseProxy::C_actionText;
    if (text == letters[Z_ACTION_DEVICE_ID_CHANGED] || text == letters[Z_ACTION_FIRMWARE_UPGRADE_CHANGED] ||
        text == letters[Z_ACTION_IDENTITY_DETAIL_CHANGED])
    {
        sendChangeMessage();
    }
    else if (text == letters[Z_ACTION_READY_STATUS_CHANGED])
    {
        const ZorvanDeviceReadyStatus status = deviceProxy.load()->ZgetReadyStatus();
        if (status != readyStatus)
        {
            // Stored before the listeners are called, so one that asks ZgetReadyStatus in its
            // handler gets the new value.
            readyStatus = status;
            ZcallLastFirst(statusListeners, [this, status](ZPhysicalDeviceStatusListener& l)
                           { l.ZdeviceReadyStatusChangedHandler(this, status); });
        }
    }
    else if (text == letters[Z_ACTION_ONLINE_STATUS_CHANGED] || text == letters[Z_ACTION_VA232_ONLINE_CHANGED])
    {
        const bool nowOnline = deviceProxy.load()->ZisProxyOnline();
        // If the flag is true and two letters arrive while the proxy is offline, the first sets it
        // to false and tells the listeners; the second finds them equal and does nothing.
        if (nowOnline != online)
        {
            online = nowOnline;
            ZcallLastFirst(statusListeners, [this, nowOnline](ZPhysicalDeviceStatusListener& l)
                           { l.ZdeviceOnlineStatusChangedHandler(this, nowOnline); });
        }
    }
    else if (text == letters[Z_ACTION_DEVICE_NAME_CHANGED])
    {
        const juce::String newName = deviceProxy.load()->ZreadDeviceIdentity(
            [](const ZDeviceID* identity) { return identity != nullptr ? identity->deviceName : juce::String(); });
        if (newName != name)
            ZsetName(newName);
        // Sent even when the name is already the same.
        sendChangeMessage();
    }
    else if (text == letters[Z_ACTION_STATUS_FLAG_CHANGED])
    {
        ZcallLastFirst(statusListeners,
                       [this](ZPhysicalDeviceStatusListener& l) { l.ZdeviceStatusFlagChangedHandler(this); });
    }
    else if (text == letters[Z_ACTION_LOCAL_STATUS_FLAG_CHANGED])
    {
        ZcallLastFirst(statusListeners,
                       [this](ZPhysicalDeviceStatusListener& l) { l.ZdeviceLocalStatusFlagChangedHandler(this); });
    }
    else if (text == letters[Z_ACTION_TCP_TEST_FINISHED] || text == letters[Z_ACTION_UDP_TEST_FINISHED])
    {
        ZcallLastFirst(statusListeners,
                       [this](ZPhysicalDeviceStatusListener& l) { l.ZdeviceNetworkTestResultChangedHandler(this); });
    }
    else if (text != letters[Z_ACTION_CONFIGURATION_CHANGED])
    {
        // The configuration letter skips this branch and counts as handled without any action;
        // other unknown letters are passed on.
        return false;
    }
    return true;
}

int ZPhysicalDevice::ZgetNetworkViewGUIObjectID()
{
    return deviceProxy != nullptr ? deviceProxy.load()->ZgetNetworkViewGUIObjectID() : 410000;
}

juce::String ZPhysicalDevice::ZgetDeviceVendor()
{
    // Does not ask the proxy, so a device class with a known maker has to override it.
    return C_3rdPartyVendorName;
}

juce::String ZPhysicalDevice::ZgetDeviceImageName()
{
    return deviceProxy != nullptr ? deviceProxy.load()->ZgetDeviceImageName() : C_deviceDefaultImageName;
}

juce::String ZPhysicalDevice::ZgetDeviceSerialNumber()
{
    return deviceProxy != nullptr ? deviceProxy.load()->ZgetDeviceSerialNumber() : juce::String();
}

juce::String ZPhysicalDevice::ZgetDeviceVersionString()
{
    return deviceProxy != nullptr ? deviceProxy.load()->ZgetDeviceVersionString() : juce::String();
}

juce::String ZPhysicalDevice::ZgetDeviceFullVersionString()
{
    return deviceProxy != nullptr ? deviceProxy.load()->ZgetDeviceFullVersionString() : juce::String();
}

int ZPhysicalDevice::ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior behavior)
{
    // Without a proxy the count is 0 for any type and behavior.
    return deviceProxy != nullptr ? deviceProxy.load()->ZgetNumIOPoints(type, behavior) : 0;
}
