#pragma once
// The Lua driver host: one processor per driven device (by IPv4 address), each with the Lua lock
// of its own state, the script timers' service and the functions
// registered into every driver script.
#include "core/ZListenerList.h"
#include "core/ZOwned.h"
#include "core/ZUnique32BitID.h"
#include "proxy/ZDeviceDriverInterface.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "lua/ZLuaTimerClock.h"

#include <juce_events/juce_events.h>

#include <map>
#include <memory>

class ZDeviceGenericParameterID;
class ZLuaDeviceDriverDefinition;

class ZLuaDeviceDriverManager : public ZLuaDeviceDriverListener, public ZDeviceDriverHost, private juce::Timer
{
public:
    ZLuaDeviceDriverManager();
    ~ZLuaDeviceDriverManager() override;

    // The layer's manager (created by the layer's start-up).
    static ZLuaDeviceDriverManager* ZgetInstance();
    static void ZcreateInstance();
    static void ZdeleteInstance();

    bool ZregisterLuaDeviceDriverProcessing(const juce::String& deviceIP, ZLuaDeviceDriverDefinition* definition,
                                            ZDeviceGenericParameterID* parameters, juce::String& error);
    bool ZunregisterLuaDeviceDriverProcessing(const juce::String& deviceIP, ZLuaDeviceDriverDefinition* definition,
                                              juce::String& error);
    ZLuaDeviceDriverProcessor* ZgetDeviceDriverProcessor(const juce::String& deviceIP);
    void ZclearAllLuaDeviceDriverProcessing();

    // Calls LuaUIUpdatedCallback of the device's driver; false when no driver runs for it.
    bool ZsendUIUpdate(const juce::String& deviceIP, const juce::String& objectName, const juce::String& value);
    bool ZcallDriverUIUpdated(const juce::String& deviceIP, const juce::String& key, const juce::String& value) override
    {
        return ZsendUIUpdate(deviceIP, key, value);
    }

    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value, bool create,
                                     ZDSPProxy*& proxy) override;
    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameter, juce::var& value) override;
    void ZLuaDeviceDriverConsoleLogUpdated(juce::String& log) override;

    void ZaddListener(ZLuaDeviceDriverListener* listener) { listenerList.add(listener); }
    void ZremoveListener(ZLuaDeviceDriverListener* listener) { listenerList.remove(listener); }
    void ZaddDriverListener(ZLuaDeviceDriverListener* listener) override { ZaddListener(listener); }
    void ZremoveDriverListener(ZLuaDeviceDriverListener* listener) override { ZremoveListener(listener); }

    // ---- script timers ----
    // The clock the script timers run on (null: the steady clock). Set before registering.
    void ZsetTimerClock(ZLuaTimerClock* clock);
    ZLuaTimerClock& ZgetTimerClock() const { return *timerClock; }
    // Hands every due script timer's tick to its driver's thread; skips a round when the manager
    // is busy. On the message thread; never runs script code there.
    void ZserviceTimers();

    // The processor with the ID, when its Lua state is the calling script's (leaf lock only).
    ZLuaDeviceDriverProcessor* ZfindProcessorForScript(lua_State* state, int processorID);
    // Registers the driver functions into a state.
    static void ZregisterScriptFunctions(lua_State* state);

    // Held around every entry into the control-logic Lua blocks' shared state. Each driver's
    // state has a lock of its own (ZLuaDeviceDriverProcessor::luaLock).
    static juce::CriticalSection C_luaSingleThreadLock;
    static std::atomic<bool> C_debugMode;
    static std::atomic<bool> C_zorvanZadudediLogMode;

    // ---- the functions registered into every driver script ----
    static int ZTCPServerSetup(lua_State* L);
    static int ZTCPServerClose(lua_State* L);
    static int ZTCPServerReplyMessage(lua_State* L);
    static int ZTCPClientSetup(lua_State* L);
    static int ZTCPClientClose(lua_State* L);
    static int ZTCPClientIsConnected(lua_State* L);
    static int ZTCPClientSendMessage(lua_State* L);
    static int ZUDPServerSetup(lua_State* L);
    static int ZUDPServerClose(lua_State* L);
    static int ZUDPServerSendMessage(lua_State* L);
    static int ZUDPClientSendMessage(lua_State* L);
    static int ZURLClientSetup(lua_State* L);
    static int ZURLClientClose(lua_State* L);
    static int ZURLSendGetRequest(lua_State* L);
    static int ZURLSendBackgroundGetRequest(lua_State* L);
    static int ZURLSendRequest(lua_State* L);
    static int ZURLSendBackgroundRequest(lua_State* L);
    static int ZURLJsonGetString(lua_State* L);
    static int ZURLJsonGetInteger(lua_State* L);
    static int ZURLJsonGetDouble(lua_State* L);
    static int ZHTTPClientSetup(lua_State* L);
    static int ZHTTPClientClose(lua_State* L);
    static int ZHTTPSetPassword(lua_State* L);
    static int ZHTTPSendRequest(lua_State* L);
    static int ZHTTPSendBackgroundRequest(lua_State* L);
    static int ZUIUpdateRequest(lua_State* L);
    static int ZUIGetStatus(lua_State* L);
    static int ZStartTimer(lua_State* L);
    static int ZStopTimer(lua_State* L);
    static int ZSleep(lua_State* L);
    static int ZConsoleLog(lua_State* L);

private:
    void timerCallback() override;
    // Stops and deletes one processor (under the manager lock).
    void zdeleteProcessor(std::unique_ptr<ZLuaDeviceDriverProcessor> processor, bool removeManagerListener);

    juce::CriticalSection managerLock;
    ZUnique32BitID processorIDs;
    std::map<juce::uint32, std::unique_ptr<ZLuaDeviceDriverProcessor>> ipMap;
    // Read by the script functions under idMapLock only (a leaf: nothing is taken inside it).
    juce::CriticalSection idMapLock;
    std::map<int, ZLuaDeviceDriverProcessor*> idMap;
    ZListenerList<ZLuaDeviceDriverListener> listenerList;

    ZLuaSteadyClock steadyClock;
    ZLuaTimerClock* timerClock = &steadyClock;

    static ZSharedInstance<ZLuaDeviceDriverManager> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZLuaDeviceDriverManager)
};
