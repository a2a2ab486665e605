#pragma once
// How the proxies meet the device drivers of the layer above (Lua drivers): the drivers' host
// registers itself here and the generic parameter proxy calls it to write a value; the
// parameter proxy registry is one of the host's listeners and hears what drivers report.
#include <juce_core/juce_core.h>

class ZDSPGenericParameterID;
class ZDSPProxy;

// What a driver host tells its listeners, on the driver's own thread.
class ZLuaDeviceDriverListener
{
public:
    virtual ~ZLuaDeviceDriverListener() = default;
    // A driver's user-interface update. With createIfMissing the registry makes the proxy when
    // there is none; the proxy handed back carries one use for the caller, which gives it back
    // with ZDSPProxy::ZreleaseUse when it lets go (null: none).
    virtual void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing,
                                             ZDSPProxy*& proxy) = 0;
    // A driver's status query: the proxy's value when it has one from the device, else the empty text.
    virtual void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameter, juce::var& value) = 0;
    virtual void ZLuaDeviceDriverConsoleLogUpdated(juce::String& text) = 0;
};

// The host of the device drivers, registered by the layer that runs them.
class ZDeviceDriverHost
{
public:
    virtual ~ZDeviceDriverHost() = default;

    // Calls the script global LuaUIUpdatedCallback(key, value) of the driver running for the
    // device at deviceIP, under the global Lua lock; a script error or a missing callback goes
    // to that driver's console log ("Unknown Error when trying to call LuaUIUpdatedCallback"
    // when there is no error text) and still counts as done. False when no driver runs for the
    // device. Called on proxy workers holding no registry or manager lock.
    virtual bool ZcallDriverUIUpdated(const juce::String& deviceIP, const juce::String& key,
                                      const juce::String& value) = 0;
    // The host's listeners (none by default). Removing waits until no call of the listener is
    // in progress on another thread, so the listener may be deleted right after.
    virtual void ZaddDriverListener(ZLuaDeviceDriverListener*) {}
    virtual void ZremoveDriverListener(ZLuaDeviceDriverListener*) {}

    // Registration; unregistering waits until no call of the host is in progress on another
    // thread (so the caller must not hold the Lua lock then).
    static void Zregister(ZDeviceDriverHost* host);
    static void Zunregister(ZDeviceDriverHost* host);
    // Calls the registered host; false when there is none or it runs no driver for the device.
    static bool ZcallUIUpdated(const juce::String& deviceIP, const juce::String& key, const juce::String& value);
    // Adds the listener to, or removes it from, every registered host (a listener about to be
    // deleted leaves them all first).
    static void ZjoinHosts(ZLuaDeviceDriverListener* listener);
    static void ZleaveHosts(ZLuaDeviceDriverListener* listener);
};
