#pragma once
// Root of every online mirror (device proxies, parameter proxies): one way of running a
// numbered remote command with up to ten variant values, now or on a pooled worker, an
// online flag, and change and single-letter action messages. Workers and network threads
// send the messages; listeners hear them on the message thread.
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "core/ZThreadRules.h"
#include "network/transport/ZContactProbe.h"
#include "objects/ZBaseObject.h"
#include "proxy/ZProxyTypes.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

// The values of one command, in order. Objects travel as counted references, so a worker
// keeps them alive until its command has run.
using ZProxyValues = std::vector<juce::var>;

class ZBaseProxy : public ZBaseObject, public juce::ChangeBroadcaster
{
public:
    static constexpr int C_maxCommandValues = 10;

    ZBaseProxy();
    ~ZBaseProxy() override;

    // Online flag false.
    void ZobjectInitialize() override;
    // Proxies are never cloned: logged, nothing copied.
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;

    // Called on the worker right before and after it performs a pooled command on this proxy.
    virtual void ZpreppareProxyObjectForAsyncProcessing() {}
    virtual void ZfinishProxyObjectForAsyncProcessing() {}

    // Mode 1 (direct): performs the command now and returns its result. Mode 0 (pooled): queues
    // it on the proxy processor pool, behind this proxy's earlier pooled commands, and returns
    // true once queued (the command's result is dropped). Any other mode is logged and refused.
    template <typename... Values>
    bool ZprocessRemoteCommand(int mode, ZProxyCommandType command, Values&&... values)
    {
        static_assert(sizeof...(Values) <= C_maxCommandValues, "a command takes at most ten values");
        return ZprocessRemoteCommandValues(mode, command, ZProxyValues{juce::var(std::forward<Values>(values))...});
    }
    virtual bool ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values);

    // Carries out a command; true when done. Subclasses dispatch on the code and the number
    // of values and pass what they do not handle to this, which logs it and returns false.
    virtual bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values);

    // Stores the flag; true when it changed. Sends nothing.
    virtual bool ZsetProxyOnlineStatus(bool online);
    bool ZisProxyOnline() const { return onlineFlag.load(); }

    // Sends the action's letter, "@" and the value in decimal.
    void ZsendActionMessage(ZProxyActionType type, int value);
    // Sends the action's bare letter.
    void ZsendActionMessage(ZProxyActionType type);

    // From any thread. Each action message reaches, on the message thread and in the order
    // sent, the action listeners registered when it was sent and still registered then
    // (newest first). Change messages are coalesced: one call of the change listeners for
    // every change waiting.
    void sendActionMessage(const juce::String& text);
    void ZsendChangeMessage() { changed.Zsignal(); }
    // A change message is waiting and its listeners have not been called yet.
    bool ZisChangeMessageWaiting() const noexcept { return changed.ZisWaiting(); }
    void ZprefetchChangeSignal() const noexcept { changed.Zprefetch(); }
    // Message thread.
    void addActionListener(juce::ActionListener* listener);
    void removeActionListener(juce::ActionListener* listener);

    // The device whose pooled commands share a turn of the pool's workers (a device's commands
    // never hold all of them); 0: the proxy alone.
    virtual juce::uint64 ZgetCommandGroup() const { return 0; }

    // Whom a pooled command waits on: the device's host (IPv4, first octet most significant)
    // and its family; the pool lets neither take all of its workers. 0: none (no share).
    struct ZCommandKey
    {
        juce::uint32 host = 0;
        juce::uint64 family = 0;
    };
    // Read by the pool when the command is queued (without its lock held).
    virtual ZCommandKey ZgetCommandKey() const { return {}; }
    // Whether the command is the first contact or the online check of the device: its connect
    // and each reply are waited for only a short time (ZNetworkTimes::contactWaitMs), so a
    // device that announced itself and does not answer holds a worker only that long.
    virtual bool ZisContactCommand(ZProxyCommandType) const { return false; }
    // Where and how a contact command's device is asked, off the pool's workers, whether it
    // answers before the command takes a worker; false: not asked.
    virtual bool ZgetContactProbe(ZContactProbe::ZTarget&) const { return false; }

    // Pooled commands queued or running for this proxy (the pool counts them from the queueing
    // to the end of the finish hook, or to their drop by the pool's stop). An owner deletes a
    // proxy only while this is 0.
    int ZgetCommandsInFlight() const { return commandsInFlight.load(); }

    static const juce::String C_actionText[Z_ACTION_COUNT];

private:
    friend class ZProxyProcessorPool;
    // Change messages go through the hand-off (ZsendChangeMessage), from any thread.
    using juce::ChangeBroadcaster::sendChangeMessage;
    bool zisActionListener(juce::ActionListener* listener);

    std::atomic<bool> onlineFlag{false};
    std::atomic<int> commandsInFlight{0};
    std::mutex actionLock; // guards actionListeners; never held across a callback
    std::vector<juce::ActionListener*> actionListeners;
    // Declared last: gone first, dropping the messages still waiting.
    ZThreadRules::ZCoalescedSignal changed{[this] { sendSynchronousChangeMessage(); }};
    ZThreadRules::ZMessageThreadHandoff actions;

    JUCE_DECLARE_NON_COPYABLE(ZBaseProxy)
};
