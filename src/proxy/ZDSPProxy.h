#pragma once
// The online mirror of one parameter of one device. Controls bound to the parameter attach to
// it, hand it the values they want written and listen to its change messages for the values
// the device reports. Writes coalesce: of a burst only the latest value is sent, by a pooled
// worker (command 100), the writes of one proxy spaced at least the write interval apart.
// Reads (command 101) and values the registry routes to it are announced by change messages.
#include "proxy/ZBaseProxy.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class ZDeviceID;
class ZDSPParameterID;

// Where the write-and-update cycle of a parameter proxy stands.
enum ZDSPProxyState : int32_t
{
    Z_DSP_PROXY_IDLE = 0,          // nothing to write, no device value being announced
    Z_DSP_PROXY_WRITE_PENDING = 1, // the value waits to be written; a worker has been started
    Z_DSP_PROXY_UI_UPDATING = 2,   // a device value was stored and its change message is on its way
    Z_DSP_PROXY_SENDING = 3        // a worker has taken the value and writes it, or the last write failed
};

// The state lock of a parameter proxy, for steps of a few instructions: one atomic exchange to
// take it, a plain store to give it back. A thread that finds it taken spins briefly, then
// yields its time slice, so a holder that lost the processor gets it back.
class ZDSPStateLock
{
public:
    void lock() noexcept
    {
        while (taken.exchange(true, std::memory_order_acquire))
            zwaitUntilFree();
    }
    bool try_lock() noexcept { return !taken.exchange(true, std::memory_order_acquire); }
    void unlock() noexcept { taken.store(false, std::memory_order_release); }

private:
    void zwaitUntilFree() noexcept;
    std::atomic<bool> taken{false};
};

class ZDSPProxy : public ZBaseProxy
{
public:
    static constexpr ZProxyCommandType C_commandWrite = 100;
    static constexpr ZProxyCommandType C_commandRead = 101;
    static constexpr int C_defaultWriteInterval = 100;
    static constexpr int C_maximumWriteInterval = 2000;
    static constexpr int C_pauseAfterWriteMs = 200;

    ZDSPProxy();
    ~ZDSPProxy() override;

    // Idle, value integer 0, no value from the network, no parameter, no device link, offline.
    void ZobjectInitialize() override;
    // Binds the proxy to its parameter (called once by the registry after creation). The base
    // resets the use count; subclasses keep their own copy of the parameter.
    virtual void ZinitializeDSPProxyObject(ZDSPParameterID* id);

    // The identity of the parameter's device, looked up and cached; null while unknown.
    virtual ZDeviceID* ZgetDeviceIDCache() = 0;
    virtual void ZclearDeviceIDCache() = 0;

    // Asks for value to be written. True when taken, merged into a pending write, equal to the
    // current value (same type and value, unless force) or dropped during a device update; false
    // only when no worker could be had.
    virtual bool ZupdateNetwork(juce::var& value, bool force);
    // Sets the write interval (100 to 2000 ms kept, anything else -1: 100 ms), then as above.
    virtual bool ZupdateNetwork(juce::var& value, bool force, int interval);
    // A value from the device side: stored and announced unless a write is pending or sending;
    // the last one reported in the pause after a write is applied when the pause ends.
    virtual bool ZupdateUIObject(juce::var& value);
    // Starts a read of the parameter on a worker (command 101).
    void ZreadProxyDSPValueFromNetwork();

    // The protocol command that would write value or read the parameter; the base has none.
    virtual void ZobtainDSPWriteCommandString(juce::var value, juce::String& text);
    virtual void ZobtainDSPReadCommandString(juce::String& text);

    // Value delivery of the registry: the step of ZupdateUIObject (without a copy of the value),
    // then on the first value from the network the value-received flag and one more change message.
    void ZsetValueFromNetwork(const juce::var& value);

    // One more holder (a control attaching, a worker running, a registry call in progress).
    void ZaddUse() { ++useCount; }
    // One holder less; when the count was 1 or less it becomes 0 and the registry is asked to
    // clean up.
    void ZreleaseUse();

    // Commands 100 and 101 without values; anything else is refused with a log line.
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    // Parameter proxies take no remote commands this way: logged, false.
    bool ZprocessRemoteCommandValues(int mode, ZProxyCommandType command, ZProxyValues values) override;
    void ZpreppareProxyObjectForAsyncProcessing() override { ZaddUse(); }
    void ZfinishProxyObjectForAsyncProcessing() override { ZreleaseUse(); }
    // Stores the flag; on a change sends a change message, and going offline clears the
    // value-received flag. True when it changed.
    bool ZsetProxyOnlineStatus(bool online) override;

    // The value under the state lock.
    juce::var ZgetDSPValue() const;
    ZDSPProxyState ZgetProxyState() const { return (ZDSPProxyState) proxyState.load(); }
    bool ZisValueReceived() const { return valueFromNetwork.load(); }
    // Online without a value from the device: asks the device for it once (again after a failed
    // read or once the proxy was offline), so that a control showing it does not wait for a
    // report the device may never send. True when a read was started.
    bool ZrequestValueIfMissing();
    int ZgetMinimumWriteInterval() const { return writeInterval.load(); }
    // The device key the registry files the proxy under.
    juce::uint64 ZgetPhysicalDeviceID() const { return deviceKey; }
    // The proxies of one device share the pool's turn.
    juce::uint64 ZgetCommandGroup() const override { return deviceKey; }
    void ZsetPhysicalDeviceID(juce::uint64 key) { deviceKey = key; }
    // The proxy's own copy of its parameter; null before binding.
    ZDSPParameterID* ZgetParameterID() const { return parameterID.get(); }

    // What a value delivery touches sits together, next to the base's online flag, so a
    // delivery reads one or two cache lines of the proxy.
    // Holders: attached controls, commands in flight, registry calls in progress.
    std::atomic<int> useCount{0};

protected:
    std::atomic<juce::int32> proxyState{Z_DSP_PROXY_IDLE};

public:
    // Guards proxyState and dspValue; never held across a sleep, an exchange or a message.
    mutable ZDSPStateLock stateLock;
    // True once a value came from the device; cleared when the proxy goes offline.
    std::atomic<bool> valueFromNetwork{false};
    juce::var dspValue;

    // Starts loading the cache lines a value delivery touches (the change broadcaster's
    // listener flag, the online flag and the state above), so that their misses overlap
    // instead of each waiting behind the atomic step before it.
    void ZprefetchDeliveryState() const noexcept
    {
        __builtin_prefetch(reinterpret_cast<const char*>(static_cast<const juce::ChangeBroadcaster*>(this)) +
                           sizeof(juce::ChangeBroadcaster) - 1);
        __builtin_prefetch(&useCount, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(&dspValue + 1) - 1, 1);
        ZprefetchChangeSignal();
    }

    // Raised whenever a use count falls to 0; the registry's upkeep then frees unused proxies.
    static std::atomic<bool> C_needDSPProxyCleanup;

protected:
    // Commands 100 and 101 on a worker.
    virtual bool zDSPWrite() = 0;
    virtual bool zDSPRead() = 0;

    // Write cycle steps 1 to 4: the proxy's write turn (writes of one proxy take turns from
    // here to the end of their exchange), the spacing pause (the whole spacing when the last
    // write's exchange ended less than it ago), the write time, then the pending value taken
    // (Sending). False when another worker already took it (the turn is then given back).
    bool zbeginWrite(juce::var& value);
    // Step 6 after a successful exchange: the turn given back (the end of the exchange is the
    // new write time), the pause, then back to Idle with a change message.
    void zfinishWrite();
    // A completed read: the value announced, online, value received, back to Idle.
    void zcompleteRead(juce::var& value);
    // Starts a worker for a command without values; false (logged by the caller) when none.
    virtual bool zstartWorker(ZProxyCommandType command);
    // Replaces the parameter copy.
    void zsetParameterCopy(std::unique_ptr<ZDSPParameterID> copy);

    std::unique_ptr<ZDSPParameterID> parameterID;
    std::atomic<ZDeviceID*> deviceIDCache{nullptr};
    std::atomic<juce::int64> lastWriteTime{0};
    std::atomic<int> writeInterval{-1};
    // A read asked by ZrequestValueIfMissing has not failed yet.
    std::atomic<bool> valueAsked{false};

    // Sending or Idle becomes Idle with a change message; a newer pending value or a device
    // update in progress is left alone.
    void zbackToIdle();

private:
    // Gives the write turn back when the calling thread holds it, stamping the write time:
    // the next write is spaced from the end of this one's exchange, so two writes never reach
    // the wire within one spacing, however long an exchange or a worker was held up.
    void zendWriteTurn();
    // ZupdateUIObject's step.
    bool zupdateFromDevice(const juce::var& value);
    // Clears the pause after a write and the value reported in it (state lock held).
    void zendPauseUnderStateLock();

    std::mutex writeTurn;
    std::atomic<std::thread::id> writeTurnOwner{};

    // Under the state lock: the pause after a successful write is running, and the last device
    // value reported in it (applied when the pause ends, unless a newer write took over).
    bool pausingAfterWrite = false;
    bool hasReportInPause = false;
    juce::var reportInPause;

    juce::uint64 deviceKey = 0;

    JUCE_DECLARE_NON_COPYABLE(ZDSPProxy)
};

// Told when a maker proxy's Tolmar value-update subscription starts or ends.
class ZDSPZorvanProxyListener
{
public:
    virtual ~ZDSPZorvanProxyListener() = default;
    virtual void ZDSPSubscriptionStateChangedHandler(juce::uint64 deviceKey, juce::String& target, bool subscribed) = 0;
};

// The proxy of a parameter of the maker's own processors (object 310001): the parameter's DSP
// type picks the processor family (ZDSPFamily) whose row writes, reads and gives the command
// texts; a DSP type no family serves is refused with a log line.
class ZDSPZorvanProxy : public ZDSPProxy
{
public:
    static constexpr juce::int32 C_objectID = 310001;

    ZDSPZorvanProxy();
    ~ZDSPZorvanProxy() override;

    // Copies a maker parameter, finds its device, and looks its value data type up in the registry.
    void ZinitializeDSPProxyObject(ZDSPParameterID* id) override;
    // The identity of the parameter's device (ZDeviceProxyFinder::ZfindMakerDevice); cached;
    // null while no manager knows the device.
    ZDeviceID* ZgetDeviceIDCache() override;
    void ZclearDeviceIDCache() override;
    void ZobtainDSPWriteCommandString(juce::var value, juce::String& text) override;
    void ZobtainDSPReadCommandString(juce::String& text) override;

    int ZgetValueDataType() const { return valueDataType; }

    // Asks the device to send its updates of the targets' values, or to stop (the Tolmar service).
    static void ZsendValueSubscription(ZDeviceID* device, juce::Array<juce::String*>& targets, bool subscribe);

    // Controls subscribed to the device's updates of this parameter; changed on the message thread.
    int subscriptionCount = 0;
    // Not owned; the registry adds itself for subscription parameters. Changed on the message thread.
    juce::Array<ZDSPZorvanProxyListener*> subscriptionListeners;

protected:
    bool zDSPWrite() override;
    bool zDSPRead() override;

private:
    // The write or read command text through the family row; operation names the caller in log lines.
    void zcommandText(bool write, const juce::var& value, juce::String& text, const char* operation);

    int valueDataType = 0;
    juce::CriticalSection sendLock;

    JUCE_DECLARE_NON_COPYABLE(ZDSPZorvanProxy)
};
