// The numeric and byte-string twins: delays, value holders and queues, one template each over
// the value kind.
#include "model/controllogic/ZCTLLogicBlocks.h"

#include "model/controllogic/ZCTLLogicSupport.h"

namespace zls = ZCTLLogicSupport;

// ================================================================ delay

namespace
{
// The input and output numbers are used once for each channel, while the delay is one value for
// the block, stored under channel 255.
constexpr juce::uint8 C_delayInParam = 0;
constexpr juce::uint8 C_delayOutParam = 1;
constexpr juce::uint8 C_delayParam = 2;
} // namespace

template <typename Kind>
ZCTLValueDelayBlock<Kind>::~ZCTLValueDelayBlock() = default;

template <typename Kind>
void ZCTLValueDelayBlock<Kind>::ZinitializeProcessControl()
{
    // Cleanup takes the lock itself and drops waiting events, so values queued under an earlier
    // setup are not sent after this one.
    this->ZcleanupProcessControl();
    const juce::ScopedLock lock(this->stateLock);
    const int count = this->ZgetNumInputs();
    zls::ZbuildChannelTargetPairs(*this, inTargets, C_delayInParam, outTargets, C_delayOutParam, count);
    channels.clear();
    channels.resize((size_t) count);
    // Where the kind's rule sets this flag, the first input is compared with the default value and
    // an equal one is not reported; otherwise the first input is reported whatever it is.
    for (auto& channel : channels)
        channel.knowsLast = ZCTLTwinRules<Kind>::C_delayKnowsLastInput;
    const juce::var stored = ZCTLreadStoredValue(*this, C_delayParam, 255);
    // A missing delay counts as 0, which makes a value due in the same pass that queues it.
    delayMs = stored.isVoid() ? 0 : (int) stored;
    this->ZsetProcessPending(true);
}

template <typename Kind>
void ZCTLValueDelayBlock<Kind>::ZcleanupProcessControl()
{
    const juce::ScopedLock lock(this->stateLock);
    inTargets.clear();
    outTargets.clear();
    channels.clear();
}

// Waiting events ask for a pass even when no input is written, because only a pass can release
// them. The inner braces end the lock before the common check is called.
template <typename Kind>
bool ZCTLValueDelayBlock<Kind>::ZneedToProcessOwn(bool* flags)
{
    {
        const juce::ScopedLock lock(this->stateLock);
        for (const auto& channel : channels)
            if (!channel.events.empty())
                return true;
    }
    return this->ZpendingOrInputWritten(flags);
}

template <typename Kind>
void ZCTLValueDelayBlock<Kind>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                      juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    // The time is read once, so all channels of a pass are judged against the same moment.
    const juce::int64 now = ZCTLClock::Znow();
    const ZCTLProcessScope scope(*this);
    ZCTLPass pass(values, valid, changed, targets, texts);
    for (size_t i = 0; i < channels.size(); ++i)
    {
        auto& channel = channels[i];
        const int in = this->inBuf[i];
        Value input{};
        // An input is used only if it is valid, has a slot and is accepted by the kind's Ztake;
        // otherwise the channel still goes on to release its due events.
        if (pass.ZisValid(in) && values[in] != nullptr && ZCTLTwinRules<Kind>::Ztake(*values[in], input))
        {
            // This decides only about the report. The NaN test is needed beside Zdiffer, which
            // counts two NaNs as equal.
            if (!channel.knowsLast || Kind::Zdiffer(input, channel.lastIn) || zls::ZisNaN(input))
            {
                channel.knowsLast = true;
                channel.lastIn = input;
                pass.ZreportText(&inTargets[i], Kind::Ztext(input));
            }
            // A value written again without a change is queued too, and a pending pass queues the
            // present input once more. The due time is fixed here, so a later change of the delay
            // does not move events that already wait. The input is moved away, so this must stay
            // its last use.
            if (pass.ZisChanged(in) || this->processPending)
                channel.events.emplace_back(now + delayMs, std::move(input));
        }
        // At most one due event a channel and evaluation, the first due in arrival order.
        for (auto it = channel.events.begin(); it != channel.events.end(); ++it)
        {
            // Skips instead of stopping, because due times need not rise along the list. An event
            // queued at 1000 with a delay of 500 is due at 1500; if the delay then drops to 100,
            // one queued at 1100 is due at 1200 and must pass it.
            if (it->first > now)
                continue;
            pass.template Zwrite<Kind>(this->outBuf[i], it->second);
            pass.ZreportText(&outTargets[i], Kind::Ztext(it->second));
            // The value has to be written and reported before this, and the loop must end after
            // it, since erasing makes the iterator unusable. Other due events wait for the next
            // pass, which ZneedToProcessOwn asks for.
            channel.events.erase(it);
            break;
        }
    }
}

template <typename Kind>
void ZCTLValueDelayBlock<Kind>::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                              juce::String& value)
{
    // The delay is the one parameter taken from the network here; other parameters leave the block
    // as it is.
    if (param != C_delayParam || !zls::ZtakesChannel(channel, this->ZgetNumInputs()))
        return;
    const juce::ScopedLock lock(this->stateLock);
    delayMs = zls::ZreadInteger(value);
    this->ZsetProcessPending(true);
}

// The member bodies are in this source file, so each kind in use needs its own instantiation line,
// here and for the templates below.
template class ZCTLValueDelayBlock<ZCTLNumericKind>;
template class ZCTLValueDelayBlock<ZCTLBytesKind>;

// ================================================================ holder

namespace
{
constexpr juce::uint8 C_enableParam = 0;
constexpr juce::uint8 C_holderInParam = 1;
constexpr juce::uint8 C_holderOutParam = 2;
constexpr juce::uint8 C_triggerModeParam = 3;
} // namespace

template <typename Kind>
ZCTLValueHolderBlock<Kind>::~ZCTLValueHolderBlock() = default;

template <typename Kind>
void ZCTLValueHolderBlock<Kind>::ZinitializeProcessControl()
{
    this->ZcleanupProcessControl();
    const juce::ScopedLock lock(this->stateLock);
    // Input 0 is the enable, so a block with 4 inputs holds 3 values: inputs 1 to 3 go to outputs
    // 0 to 2. The lower limit keeps a block without inputs from asking for a negative size.
    const int count = juce::jmax(0, this->ZgetNumInputs() - 1);
    enableTarget = ZCTLtargetString(*this, C_enableParam, 255);
    zls::ZbuildChannelTargetPairs(*this, inTargets, C_holderInParam, outTargets, C_holderOutParam, count);
    lastIn.assign((size_t) count, Value{});
    // For kinds that seed, the stored inputs become the comparison values, so a first input equal
    // to the stored one is not reported again.
    if (ZCTLTwinRules<Kind>::C_seedsLastInputs)
        for (int k = 0; k < count; ++k)
            lastIn[(size_t) k] = ZCTLseed<Kind>(*this, C_holderInParam, (juce::uint8) k);
    lastEnable = ZCTLTwinRules<Kind>::ZenableFromStored(ZCTLreadStoredValue(*this, C_enableParam, 255));
    const juce::var mode = ZCTLreadStoredValue(*this, C_triggerModeParam, 255);
    // Only a stored 1 selects level mode; a missing or different value leaves the block waiting
    // for a write to the enable.
    levelMode = !mode.isVoid() && (int) mode == 1;
    this->ZsetProcessPending(true);
}

template <typename Kind>
void ZCTLValueHolderBlock<Kind>::ZcleanupProcessControl()
{
    const juce::ScopedLock lock(this->stateLock);
    // An empty enable target is what stops ZprocessControlModule early, so it is cleared together
    // with the lists.
    enableTarget.clear();
    inTargets.clear();
    outTargets.clear();
    lastIn.clear();
}

template <typename Kind>
void ZCTLValueHolderBlock<Kind>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                       juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const ZCTLProcessScope scope(*this);
    if (enableTarget.isEmpty())
        return; // never initialised
    ZCTLPass pass(values, valid, changed, targets, texts);
    const int enableSlot = this->inBuf[0];
    bool enable = false;
    const bool enableValid = pass.template Zread<ZCTLLogicKind>(enableSlot, enable);
    if (enable != lastEnable)
    {
        lastEnable = enable;
        pass.ZreportText(&enableTarget, zls::ZlogicText(enable));
    }
    // A true enable that is not rewritten triggers nothing in the normal mode but copies the
    // inputs on each pass in level mode. Writing true again triggers again, with no false needed
    // in between.
    const bool triggered = enableValid && enable && (pass.ZisChanged(enableSlot) || levelMode);
    for (size_t k = 0; k < lastIn.size(); ++k)
    {
        // The offset of one steps over the enable; the output below uses k without it.
        const int in = this->inBuf[k + 1];
        Value input{};
        if (!pass.ZisValid(in) || values[in] == nullptr || !ZCTLTwinRules<Kind>::Ztake(*values[in], input))
            continue;
        const bool differs = Kind::Zdiffer(input, lastIn[k]) || zls::ZisNaN(input);
        if (!differs && !triggered)
            continue;
        const juce::String text = Kind::Ztext(input);
        // New input is remembered and reported even while the enable is off, but it does not reach
        // the output.
        if (differs)
        {
            lastIn[k] = input;
            pass.ZreportText(&inTargets[k], text);
        }
        // A trigger writes the output even if the input has not changed since the last pass.
        if (triggered)
        {
            pass.template Zwrite<Kind>(this->outBuf[k], input);
            pass.ZreportText(&outTargets[k], text);
        }
    }
}

template <typename Kind>
void ZCTLValueHolderBlock<Kind>::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                               juce::String& value)
{
    if (param != C_triggerModeParam || !zls::ZtakesChannel(channel, this->ZgetNumInputs()))
        return;
    const juce::ScopedLock lock(this->stateLock);
    levelMode = zls::ZisOne(value);
    this->ZsetProcessPending(true);
}

template <typename Kind>
bool ZCTLValueHolderBlock<Kind>::ZisLevelTriggered() const
{
    // The network update can change the mode under this lock, so reading it takes the lock too.
    const juce::ScopedLock lock(this->stateLock);
    return levelMode;
}

template class ZCTLValueHolderBlock<ZCTLNumericKind>;
template class ZCTLValueHolderBlock<ZCTLBytesKind>;

// ================================================================ queue

namespace
{
constexpr juce::uint8 C_queueInParam = 0;
constexpr juce::uint8 C_queueOutParam = 1;
} // namespace

template <typename Kind>
ZCTLValueQueueBlock<Kind>::~ZCTLValueQueueBlock() = default;

template <typename Kind>
void ZCTLValueQueueBlock<Kind>::ZinitializeProcessControl()
{
    this->ZcleanupProcessControl();
    const juce::ScopedLock lock(this->stateLock);
    const int count = this->ZgetNumInputs();
    zls::ZbuildChannelTargets(*this, inTargets, C_queueInParam, count);
    outTarget = ZCTLtargetString(*this, C_queueOutParam, 255);
    lastIn.assign((size_t) count, Value{});
    if (ZCTLTwinRules<Kind>::C_seedsLastInputs)
        for (int i = 0; i < count; ++i)
            lastIn[(size_t) i] = ZCTLseed<Kind>(*this, C_queueInParam, (juce::uint8) i);
    this->ZsetProcessPending(true);
}

template <typename Kind>
void ZCTLValueQueueBlock<Kind>::ZcleanupProcessControl()
{
    const juce::ScopedLock lock(this->stateLock);
    // With the inputs and the queue both empty, a pass finds nothing to take in or send out.
    inTargets.clear();
    lastIn.clear();
    queue.clear();
}

template <typename Kind>
bool ZCTLValueQueueBlock<Kind>::ZneedToProcessOwn(bool* flags)
{
    {
        const juce::ScopedLock lock(this->stateLock);
        // A pass sends at most one value, so whatever is left must ask for another pass by itself.
        if (!queue.empty())
            return true;
    }
    return this->ZpendingOrInputWritten(flags);
}

template <typename Kind>
void ZCTLValueQueueBlock<Kind>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                      juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const ZCTLProcessScope scope(*this);
    if (outTarget.isEmpty())
        return; // never initialised
    ZCTLPass pass(values, valid, changed, targets, texts);
    for (size_t i = 0; i < lastIn.size(); ++i)
    {
        const int in = this->inBuf[i];
        Value input{};
        if (!pass.ZisValid(in) || values[in] == nullptr || !ZCTLTwinRules<Kind>::Ztake(*values[in], input))
            continue;
        // Being written counts as well as being different: 5 written in two passes is queued
        // twice, while a 5 that merely stays in its slot is not queued again.
        if (!Kind::Zdiffer(input, lastIn[i]) && !zls::ZisNaN(input) && !pass.ZisChanged(in))
            continue;
        lastIn[i] = input;
        pass.ZreportText(&inTargets[i], Kind::Ztext(input));
        // The move comes last because lastIn and the report still need the value. Inputs of one
        // pass are queued in index order.
        queue.push_back(std::move(input));
    }
    if (queue.empty())
        return;
    // If 3 and 7 arrive in one pass on an empty queue, 3 goes out at once and 7 in the next pass.
    // The front is read twice, so it may be removed only afterwards.
    pass.template Zwrite<Kind>(this->outBuf[0], queue.front());
    pass.ZreportText(&outTarget, Kind::Ztext(queue.front()));
    queue.pop_front();
}

template <typename Kind>
int ZCTLValueQueueBlock<Kind>::ZgetQueuedCount() const
{
    const juce::ScopedLock lock(this->stateLock);
    return (int) queue.size();
}

template class ZCTLValueQueueBlock<ZCTLNumericKind>;
template class ZCTLValueQueueBlock<ZCTLBytesKind>;
