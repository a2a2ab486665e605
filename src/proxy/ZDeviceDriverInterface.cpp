/*
 * Passes calls from the proxies to the registered driver hosts through one shared list, which
 * ZDeviceDriverHost's static methods add to, remove from and walk.
 */
#include "proxy/ZDeviceDriverInterface.h"

#include "core/ZListenerList.h"

namespace
{
ZListenerList<ZDeviceDriverHost> zhostList;

ZListenerList<ZDeviceDriverHost>& zhosts()
{
    return zhostList;
}
} // namespace

void ZDeviceDriverHost::Zregister(ZDeviceDriverHost* host)
{
    zhosts().add(host);
}

void ZDeviceDriverHost::Zunregister(ZDeviceDriverHost* host)
{
    zhosts().remove(host);
}

bool ZDeviceDriverHost::ZcallUIUpdated(const juce::String& deviceIP, const juce::String& key, const juce::String& value)
{
    bool called = false;
    zhosts().callNewestFirst(
        [&](ZDeviceDriverHost& host)
        {
            // The walk goes on after a success, so the flag keeps older hosts from being called as
            // well. With hosts A then B registered, B is asked first, and A only if B returns
            // false.
            if (!called)
                called = host.ZcallDriverUIUpdated(deviceIP, key, value);
        });
    return called;
}

void ZDeviceDriverHost::ZjoinHosts(ZLuaDeviceDriverListener* listener)
{
    zhosts().callNewestFirst([&](ZDeviceDriverHost& host) { host.ZaddDriverListener(listener); });
}

void ZDeviceDriverHost::ZleaveHosts(ZLuaDeviceDriverListener* listener)
{
    zhosts().callNewestFirst([&](ZDeviceDriverHost& host) { host.ZremoveDriverListener(listener); });
}
