/*
 * Owns the Lua driver processors, one per IP address, and links them to the rest of the program.
 * Registering creates and starts a processor; unregistering stops and deletes it. Processors
 * report to the manager, which passes their events to its own listeners, while UI changes and
 * timer rounds go the other way. managerLock guards ipMap, the owner of the processors, and
 * idMapLock guards idMap, which holds plain pointers for lookups from scripts. Where both are
 * needed, managerLock is taken first; keep that order, or two threads can block each other.
 */
#include "lua/ZLuaDeviceDriverManager.h"

#include "core/ZUtility.h"
#include "lua/ZLuaSandbox.h"

juce::CriticalSection ZLuaDeviceDriverManager::C_luaSingleThreadLock;
std::atomic<bool> ZLuaDeviceDriverManager::C_debugMode{false};
std::atomic<bool> ZLuaDeviceDriverManager::C_zorvanZadudediLogMode{false};
ZSharedInstance<ZLuaDeviceDriverManager> ZLuaDeviceDriverManager::C_Singleton;

namespace
{
// Period of the service timer in milliseconds, so script timers are looked at no more than about
// 100 times a second.
constexpr int C_timerServiceMs = 10;
}

ZLuaDeviceDriverManager::ZLuaDeviceDriverManager() = default;

ZLuaDeviceDriverManager::~ZLuaDeviceDriverManager()
{
    // The timer is stopped first so that no new round starts while the processors are being
    // deleted.
    stopTimer();
    ZclearAllLuaDeviceDriverProcessing();
}

ZLuaDeviceDriverManager* ZLuaDeviceDriverManager::ZgetInstance()
{
    return C_Singleton.load();
}

void ZLuaDeviceDriverManager::ZcreateInstance()
{
    // The timer runs only while a driver is registered.
    C_Singleton.set(std::unique_ptr<ZLuaDeviceDriverManager>(new ZLuaDeviceDriverManager()));
}

void ZLuaDeviceDriverManager::ZdeleteInstance()
{
    C_Singleton.take();
}

bool ZLuaDeviceDriverManager::ZregisterLuaDeviceDriverProcessing(const juce::String& deviceIP,
                                                                 ZLuaDeviceDriverDefinition* definition,
                                                                 ZDeviceGenericParameterID* parameters,
                                                                 juce::String& error)
{
    const juce::ScopedLock sl(managerLock);
    const juce::uint32 address = ZUtility::ZconvertStringToIPAddress(deviceIP);
    // Address 0 stands for a text that gives no usable address, and it is refused with the same
    // message as an address already in use. This keeps 0 out of ipMap, which the lookups rely on.
    if (address == 0 || ipMap.count(address) != 0)
    {
        error = "Device Driver already registered for IP address : " + deviceIP;
        return false;
    }
    auto processor = std::make_unique<ZLuaDeviceDriverProcessor>(deviceIP, definition, parameters);
    // The order from here matters. The listener is added and the processor entered in both maps
    // before it starts, so that its script can be found by ID and its events reach the manager
    // from the first moment.
    processor->ZaddDataUpdatedListener(this);
    const int id = (int) processorIDs.ZnextID(processor.get());
    auto* raw = processor.get();
    ipMap[address] = std::move(processor);
    {
        const juce::ScopedLock il(idMapLock);
        idMap[id] = raw;
    }
    raw->ZstartProcessor(id);
    // Starting a running timer again would reset its countdown and put off the round the other
    // drivers are waiting for.
    if (!isTimerRunning())
        startTimer(C_timerServiceMs);
    return true;
}

bool ZLuaDeviceDriverManager::ZunregisterLuaDeviceDriverProcessing(const juce::String& deviceIP,
                                                                   ZLuaDeviceDriverDefinition*, juce::String& error)
{
    const juce::ScopedLock sl(managerLock);
    const juce::uint32 address = ZUtility::ZconvertStringToIPAddress(deviceIP);
    const auto found = address != 0 ? ipMap.find(address) : ipMap.end();
    if (found == ipMap.end())
    {
        error = "Cannot find Lua processor for IP address : " + deviceIP;
        return false;
    }
    if (found->second == nullptr)
    {
        error = "Processor is nullptr for IP address : " + deviceIP;
        return false;
    }
    // Ownership leaves the map before the processor is stopped, so the address is free again once
    // managerLock is released.
    std::unique_ptr<ZLuaDeviceDriverProcessor> processor = std::move(found->second);
    ipMap.erase(found);
    zdeleteProcessor(std::move(processor), false);
    return true;
}

void ZLuaDeviceDriverManager::zdeleteProcessor(std::unique_ptr<ZLuaDeviceDriverProcessor> processor,
                                               bool removeManagerListener)
{
    {
        // The ID is removed first, so lookups by script no longer find a processor that is
        // stopping. The ID itself is released only after the stop, so a new processor can't be
        // given it while the old one is still ending.
        const juce::ScopedLock il(idMapLock);
        idMap.erase(processor->processorID);
    }
    processor->ZstopProcessing();
    processorIDs.ZreleaseID((juce::uint32) processor->processorID);
    if (removeManagerListener)
        processor->ZremoveDataUpdatedListener(this);
    processor.reset();
}

// The map keeps ownership. The pointer is good only until the driver is unregistered, so a caller
// that uses it must hold managerLock around both the call and the use, as ZsendUIUpdate does. The
// lock is re-entrant, so taking it again here doesn't block.
ZLuaDeviceDriverProcessor* ZLuaDeviceDriverManager::ZgetDeviceDriverProcessor(const juce::String& deviceIP)
{
    const juce::ScopedLock sl(managerLock);
    const juce::uint32 address = ZUtility::ZconvertStringToIPAddress(deviceIP);
    const auto found = address != 0 ? ipMap.find(address) : ipMap.end();
    return found != ipMap.end() ? found->second.get() : nullptr;
}

void ZLuaDeviceDriverManager::ZclearAllLuaDeviceDriverProcessing()
{
    const juce::ScopedLock sl(managerLock);
    // Entries are moved out but not erased inside the loop, which keeps the iteration valid; the
    // emptied entries go in one step afterwards.
    for (auto& entry : ipMap)
        if (entry.second != nullptr)
            zdeleteProcessor(std::move(entry.second), true);
    ipMap.clear();
    {
        const juce::ScopedLock il(idMapLock);
        idMap.clear();
    }
    // The flag is static and would otherwise stay set after this manager is gone.
    C_debugMode = false;
}

bool ZLuaDeviceDriverManager::ZsendUIUpdate(const juce::String& deviceIP, const juce::String& objectName,
                                            const juce::String& value)
{
    // The manager lock keeps the processor while the change is queued for its thread (no Lua lock).
    const juce::ScopedLock sl(managerLock);
    auto* processor = ZgetDeviceDriverProcessor(deviceIP);
    if (processor == nullptr)
        return false;
    processor->ZcallUIUpdatedCallback(objectName, value);
    return true;
}

// Finds the processor for a calling script and checks that the ID really belongs to it. Only
// idMapLock is taken, so a script doesn't wait here for a driver that is being started or stopped
// under managerLock.
ZLuaDeviceDriverProcessor* ZLuaDeviceDriverManager::ZfindProcessorForScript(lua_State* state, int processorID)
{
    ZLuaDeviceDriverProcessor* processor = nullptr;
    {
        const juce::ScopedLock il(idMapLock);
        const auto found = idMap.find(processorID);
        if (found != idMap.end())
            processor = found->second;
    }
    const lua_State* own = processor != nullptr ? processor->luaState.load() : nullptr;
    if (own == nullptr)
        return nullptr;
    // The script may be calling from a coroutine, whose lua_State differs from the one the
    // processor stores. The registry gives the main thread of the same Lua state, and that is what
    // is compared. The pop leaves the script's stack as it was. An ID of another driver's
    // processor fails the comparison and gives null.
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(state, -1);
    lua_pop(state, 1);
    return main == own ? processor : nullptr;
}

// ---- listener forwarding

void ZLuaDeviceDriverManager::ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameter, juce::var& value,
                                                          bool create, ZDSPProxy*& proxy)
{
    // The listeners share the same value and proxy references, so what a newer listener sets is
    // seen, and can be replaced, by an older one called after it.
    listenerList.callNewestFirst([&](ZLuaDeviceDriverListener& listener)
                                 { listener.ZLuaDeviceDriverDataUpdated(parameter, value, create, proxy); });
}

void ZLuaDeviceDriverManager::ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameter, juce::var& value)
{
    listenerList.callNewestFirst([&](ZLuaDeviceDriverListener& listener)
                                 { listener.ZLuaDeviceDriverDataGetState(parameter, value); });
}

void ZLuaDeviceDriverManager::ZLuaDeviceDriverConsoleLogUpdated(juce::String& log)
{
    listenerList.callNewestFirst([&](ZLuaDeviceDriverListener& listener)
                                 { listener.ZLuaDeviceDriverConsoleLogUpdated(log); });
}

// ---- script timers

void ZLuaDeviceDriverManager::ZsetTimerClock(ZLuaTimerClock* clock)
{
    // Null goes back to the built-in steady clock, so timerClock is not null after this call. The
    // manager keeps only the pointer, so the caller's clock must live as long as it is in use
    // here.
    timerClock = clock != nullptr ? clock : &steadyClock;
}

void ZLuaDeviceDriverManager::ZserviceTimers()
{
    // Never waits: a busy manager (a driver starting or stopping) skips this round.
    if (!managerLock.tryEnter())
        return;
    // The time is read once per round, so the drivers are all measured against the same moment.
    const juce::int64 now = timerClock->ZnowMs();
    for (auto& entry : ipMap)
        if (entry.second != nullptr)
            entry.second->ZserviceTimer(now);
    managerLock.exit();
}

void ZLuaDeviceDriverManager::timerCallback()
{
    // With no driver left the timer rests until one is registered (checked under the lock the
    // registration starts it under; a busy manager keeps it for the next round).
    if (managerLock.tryEnter())
    {
        const bool none = ipMap.empty();
        if (none)
            stopTimer();
        managerLock.exit();
        if (none)
            return;
    }
    // With a clock that isn't driven by the timer, nothing is serviced from here; rounds then
    // happen only when ZserviceTimers is called directly.
    if (timerClock->ZisDrivenByTimer())
        ZserviceTimers();
}
