#include "proxy/ZDSPProxy.h"

#include "core/ZLogger.h"
#include "ids/ZDSPParameterID.h"
#include "proxy/ZProxyClock.h"
#include "proxy/ZProxyProcessorPool.h"

std::atomic<bool> ZDSPProxy::C_needDSPProxyCleanup{false};

void ZDSPStateLock::zwaitUntilFree() noexcept
{
    for (int spins = 0; taken.load(std::memory_order_relaxed); ++spins)
    {
        if (spins < 64)
        {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        else
            std::this_thread::yield();
    }
}

namespace
{
// A state change made under the state lock: the lock orders it, so a plain store does (an
// assignment to the atomic would add a full fence on every value).
void zstoreUnderStateLock(std::atomic<juce::int32>& state, ZDSPProxyState value)
{
    state.store(value, std::memory_order_release);
}

// Same variant type and equal value.
bool zsameValue(const juce::var& a, const juce::var& b)
{
    return a.hasSameTypeAs(b) && a == b;
}
} // namespace

ZDSPProxy::ZDSPProxy() = default;

ZDSPProxy::~ZDSPProxy() = default;

void ZDSPProxy::ZobjectInitialize()
{
    ZBaseProxy::ZobjectInitialize();
    {
        const std::lock_guard<ZDSPStateLock> scoped(stateLock);
        proxyState = Z_DSP_PROXY_IDLE;
        dspValue = juce::var(0);
    }
    valueFromNetwork = false;
    parameterID.reset();
    deviceIDCache = nullptr;
}

void ZDSPProxy::ZinitializeDSPProxyObject(ZDSPParameterID*)
{
    useCount = 0;
}

void ZDSPProxy::zsetParameterCopy(std::unique_ptr<ZDSPParameterID> copy)
{
    parameterID = std::move(copy);
}

void ZDSPProxy::ZreleaseUse()
{
    const int before = useCount.fetch_sub(1);
    if (before > 1)
        return;
    // A release without a matching use gives its step back: the count stays at 0, and a use
    // added meanwhile is kept.
    if (before <= 0)
        useCount.fetch_add(1);
    C_needDSPProxyCleanup = true;
}

bool ZDSPProxy::zstartWorker(ZProxyCommandType command)
{
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    return pool != nullptr && pool->ZrunCommand(this, command, {});
}

bool ZDSPProxy::ZupdateNetwork(juce::var& value, bool force)
{
    {
        const std::lock_guard<ZDSPStateLock> scoped(stateLock);
        if (!force && zsameValue(value, dspValue))
            return true;
        switch (proxyState.load())
        {
        case Z_DSP_PROXY_IDLE:
        case Z_DSP_PROXY_SENDING:
            dspValue = value;
            zstoreUnderStateLock(proxyState, Z_DSP_PROXY_WRITE_PENDING);
            break;
        case Z_DSP_PROXY_WRITE_PENDING:
            dspValue = value;
            return true;
        default:
            return true;
        }
    }
    if (!zstartWorker(C_commandWrite))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxy->ZupdateNetwork: Cannot get processor.");
        return false;
    }
    return true;
}

bool ZDSPProxy::ZupdateNetwork(juce::var& value, bool force, int interval)
{
    writeInterval = interval >= C_defaultWriteInterval && interval <= C_maximumWriteInterval ? interval : -1;
    return ZupdateNetwork(value, force);
}

bool ZDSPProxy::ZupdateUIObject(juce::var& value)
{
    return zupdateFromDevice(value);
}

bool ZDSPProxy::zupdateFromDevice(const juce::var& value)
{
    bool updating = false;
    {
        const std::lock_guard<ZDSPStateLock> scoped(stateLock);
        const auto state = proxyState.load();
        if (state == Z_DSP_PROXY_SENDING && pausingAfterWrite)
        {
            // The device's value after the write: kept for the end of the pause.
            reportInPause = value;
            hasReportInPause = true;
            return true;
        }
        if (zsameValue(value, dspValue))
            return true;
        if (state != Z_DSP_PROXY_IDLE && state != Z_DSP_PROXY_UI_UPDATING)
            return true;
        dspValue = value;
        // A change message still waiting reads the value when it runs (its listeners take
        // this lock): nothing to send, and the state stays as it is.
        if (ZisChangeMessageWaiting())
            return true;
        // Otherwise this value sends its own signal, even while another thread's signal is on
        // its way: that one's message may already have read the value before this one.
        updating = state == Z_DSP_PROXY_IDLE;
        if (updating)
            zstoreUnderStateLock(proxyState, Z_DSP_PROXY_UI_UPDATING);
    }
    ZsendChangeMessage();
    // UIUpdating back to Idle; every other state was set by someone else meanwhile and stays.
    // One atomic step does what the state lock would, without a second lock per value.
    juce::int32 expected = Z_DSP_PROXY_UI_UPDATING;
    if (updating)
        proxyState.compare_exchange_strong(expected, Z_DSP_PROXY_IDLE);
    return true;
}

bool ZDSPProxy::ZrequestValueIfMissing()
{
    if (!ZisProxyOnline() || valueFromNetwork.load() || valueAsked.exchange(true))
        return false;
    if (zstartWorker(C_commandRead))
        return true;
    valueAsked = false;
    return false;
}

void ZDSPProxy::ZreadProxyDSPValueFromNetwork()
{
    if (!zstartWorker(C_commandRead))
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxy->ZreadProxyDSPValueFromNetwork: Cannot get processor.");
}

void ZDSPProxy::ZobtainDSPWriteCommandString(juce::var, juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxy::ZobtainDSPWriteCommandString: obtain string method not defined yet!");
    text.clear();
}

void ZDSPProxy::ZobtainDSPReadCommandString(juce::String& text)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxy::ZobtainDSPReadCommandString: obtain string method not defined yet!");
    text.clear();
}

void ZDSPProxy::ZsetValueFromNetwork(const juce::var& value)
{
    zupdateFromDevice(value);
    if (!valueFromNetwork.load() && !valueFromNetwork.exchange(true))
        ZsendChangeMessage();
}

bool ZDSPProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.empty() && command == C_commandWrite)
    {
        zDSPWrite();
        zendWriteTurn(); // a failed or abandoned write gives its turn back here
        return true;
    }
    if (values.empty() && command == C_commandRead)
    {
        if (!zDSPRead())
            valueAsked = false;
        return true;
    }
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxy->ZperformRemoteCommand: DSPProxy does not support this calling method!");
    return false;
}

bool ZDSPProxy::ZprocessRemoteCommandValues(int, ZProxyCommandType, ZProxyValues)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZDSPProxy->ZprocessRemoteCommand: DSPProxy does not support this calling method!");
    return false;
}

bool ZDSPProxy::ZsetProxyOnlineStatus(bool online)
{
    if (!ZBaseProxy::ZsetProxyOnlineStatus(online))
        return false;
    if (!online)
    {
        valueFromNetwork = false;
        valueAsked = false;
    }
    ZsendChangeMessage();
    return true;
}

juce::var ZDSPProxy::ZgetDSPValue() const
{
    const std::lock_guard<ZDSPStateLock> scoped(stateLock);
    return dspValue;
}

bool ZDSPProxy::zbeginWrite(juce::var& value)
{
    writeTurn.lock();
    writeTurnOwner = std::this_thread::get_id();
    auto& clock = ZProxyClock::Zget();
    const int interval = writeInterval.load();
    const int spacing = interval <= C_defaultWriteInterval ? C_defaultWriteInterval : interval;
    if (clock.ZnowMs() - lastWriteTime.load() < spacing)
        clock.ZsleepMs(spacing);
    lastWriteTime = clock.ZnowMs();
    {
        const std::lock_guard<ZDSPStateLock> scoped(stateLock);
        if (proxyState.load() == Z_DSP_PROXY_WRITE_PENDING)
        {
            value = dspValue;
            zstoreUnderStateLock(proxyState, Z_DSP_PROXY_SENDING);
            // A device value reported in an earlier write's pause is older than this one.
            zendPauseUnderStateLock();
            return true;
        }
    }
    zendWriteTurn();
    return false;
}

void ZDSPProxy::zendWriteTurn()
{
    if (writeTurnOwner.load() != std::this_thread::get_id())
        return;
    lastWriteTime = ZProxyClock::Zget().ZnowMs();
    writeTurnOwner = std::thread::id();
    writeTurn.unlock();
}

void ZDSPProxy::zfinishWrite()
{
    zendWriteTurn();
    // The next write may start its spacing while this one pauses.
    ZProxyProcessorPool::ZreleaseProxyTurn(this);
    {
        const std::lock_guard<ZDSPStateLock> scoped(stateLock);
        zendPauseUnderStateLock();
        pausingAfterWrite = proxyState.load() == Z_DSP_PROXY_SENDING;
    }
    // Ends early when pauses are stopped (shutdown).
    ZProxyClock::Zget().ZsleepMs(C_pauseAfterWriteMs);
    zbackToIdle();
}

void ZDSPProxy::zendPauseUnderStateLock()
{
    pausingAfterWrite = false;
    hasReportInPause = false;
    reportInPause = juce::var();
}

void ZDSPProxy::zcompleteRead(juce::var& value)
{
    ZupdateUIObject(value);
    ZsetProxyOnlineStatus(true);
    if (!valueFromNetwork.exchange(true))
        ZsendChangeMessage();
    zbackToIdle();
}

void ZDSPProxy::zbackToIdle()
{
    bool announce = false;
    {
        const std::lock_guard<ZDSPStateLock> scoped(stateLock);
        const auto state = proxyState.load();
        if (state == Z_DSP_PROXY_SENDING || state == Z_DSP_PROXY_IDLE)
        {
            if (hasReportInPause)
                dspValue = reportInPause;
            zstoreUnderStateLock(proxyState, Z_DSP_PROXY_IDLE);
            announce = true;
        }
        zendPauseUnderStateLock();
    }
    if (announce)
        ZsendChangeMessage();
}
