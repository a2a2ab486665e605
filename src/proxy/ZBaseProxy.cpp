/*
 * Carries out a proxy's commands and tells listeners about its actions. Depending on the mode, a
 * command is performed at once on the caller's thread or handed with its values to the processor
 * pool. Action messages go out as short texts: the listener list, guarded by actionLock, is
 * copied, then one call per listener is posted, which checks first that its listener is still
 * registered.
 */
#include "proxy/ZBaseProxy.h"

#include "core/ZLogger.h"
#include "proxy/ZProxyProcessorPool.h"

#include <algorithm>

// The action type is the index, so the order must match the enum, and case matters: 0 gives "a",
// 26 gives "A".
const juce::String ZBaseProxy::C_actionText[Z_ACTION_COUNT] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k",
                                                               "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
                                                               "w", "x", "y", "z", "A", "B", "C", "D", "E", "F", "G",
                                                               "H", "I", "J", "K", "L", "M", "N", "O", "P"};

ZBaseProxy::ZBaseProxy() = default;

ZBaseProxy::~ZBaseProxy() = default;

void ZBaseProxy::ZobjectInitialize()
{
    ZBaseObject::ZobjectInitialize();
    onlineFlag = false;
}

void ZBaseProxy::ZobjectClone(ZBaseObject*, bool)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZBaseProxy::ZobjectClone: Does NOT support object clone for Proxy!");
}

bool ZBaseProxy::ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values)
{
    if (mode == Z_PROXY_MODE_DIRECT)
        return ZperformRemoteCommand(command, values);
    if (mode != Z_PROXY_MODE_POOLED)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZBaseProxy->ZprocessRemoteCommand: Invalid proxy command mode! command operation aborted!");
        return false;
    }
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    // A null pool and a refused command both end in false. True means that ZrunCommand took the
    // command, not that the command has succeeded.
    if (pool == nullptr || !pool->ZrunCommand(this, command, std::move(values)))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZBaseProxy->ZprocessRemoteCommand: Cannot create processor. command operation "
                                  "aborted!");
        return false;
    }
    return true;
}

bool ZBaseProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    ZLogger::Zlog(ZLOG_ERROR, "ZBaseProxy->ZperformRemoteCommand: unknown command with " +
                                  juce::String((int) values.size()) + " argument :" + juce::String(command));
    return false;
}

bool ZBaseProxy::ZsetProxyOnlineStatus(bool online)
{
    // True goes to the one call that flips the flag. If two threads both set an offline proxy
    // online, both may pass the load, but just one exchange returns the old false. An unchanged
    // value skips the write.
    return onlineFlag.load() != online && onlineFlag.exchange(online) != online;
}

void ZBaseProxy::addActionListener(juce::ActionListener* listener)
{
    ZASSERT_MODEL_THREAD();
    const std::lock_guard<std::mutex> guard(actionLock);
    if (listener != nullptr && std::find(actionListeners.begin(), actionListeners.end(), listener) == actionListeners.end())
        actionListeners.push_back(listener);
}

void ZBaseProxy::removeActionListener(juce::ActionListener* listener)
{
    ZASSERT_MODEL_THREAD();
    const std::lock_guard<std::mutex> guard(actionLock);
    actionListeners.erase(std::remove(actionListeners.begin(), actionListeners.end(), listener), actionListeners.end());
}

bool ZBaseProxy::zisActionListener(juce::ActionListener* listener)
{
    const std::lock_guard<std::mutex> guard(actionLock);
    return std::find(actionListeners.begin(), actionListeners.end(), listener) != actionListeners.end();
}

void ZBaseProxy::sendActionMessage(const juce::String& text)
{
    std::vector<juce::ActionListener*> hearers;
    {
        const std::lock_guard<std::mutex> guard(actionLock);
        // Reversed, so the listener added last is posted to first. The copy lets the lock go
        // before posting.
        hearers.assign(actionListeners.rbegin(), actionListeners.rend());
    }
    // One call per listener: one that deletes the proxy drops the rest.
    for (auto* listener : hearers)
        actions.Zpost(
            [this, text, listener]
            {
                // A listener removed after posting is skipped here. The check gives up actionLock
                // before the callback runs, so the callback may itself add or remove listeners
                // without deadlock.
                if (zisActionListener(listener))
                    listener->actionListenerCallback(text);
            });
}

void ZBaseProxy::ZsendActionMessage(ZProxyActionType type, int value)
{
    jassert(type >= 0 && type < Z_ACTION_COUNT);
    // Type 2 with value 5 sends "c@5"; the overload without a value sends "c" alone.
    sendActionMessage(C_actionText[type] + "@" + juce::String(value));
}

void ZBaseProxy::ZsendActionMessage(ZProxyActionType type)
{
    jassert(type >= 0 && type < Z_ACTION_COUNT);
    sendActionMessage(C_actionText[type]);
}
