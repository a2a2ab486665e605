#pragma once
// The logic blocks: gates, SR flip-flop, timer, trigger queue, flicker filter, delays, value
// holders and queues. The gates are one class over an operator table; each twin pair (numeric and
// byte-string delay, holder, queue) is one template over the value kind. The timed blocks read
// ZCTLClock once per evaluation, before they take their state lock.
#include "model/controllogic/ZCTLBlockSupport.h"
#include "model/controllogic/ZCTLClock.h"

#include <deque>
#include <utility>
#include <vector>

// ---- gates: AND, OR, XOR ----

// How a gate folds its inputs: the start value and the step for one input.
struct ZCTLGateOperator
{
    bool start;
    bool (*combine)(bool folded, bool input);
};

// One logic output from 2 to 64 logic inputs; reports the inputs that changed and, when every
// input is valid and one was written, the output.
class ZCTLGateBlock : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS

protected:
    explicit ZCTLGateBlock(const ZCTLGateOperator& op) : op(op) {}
    ~ZCTLGateBlock() override;

private:
    const ZCTLGateOperator& op;
    std::vector<juce::String> inTargets; // In State of each input (stable once built)
    juce::String outTarget;              // Out State
    std::vector<char> lastIn;            // last state seen of each input
};

class ZCTLAND____CComponent final : public ZCTLGateBlock
{
public:
    ZCTLAND____CComponent();
};

class ZCTLOR_____CComponent final : public ZCTLGateBlock
{
public:
    ZCTLOR_____CComponent();
};

class ZCTLXOR____CComponent final : public ZCTLGateBlock
{
public:
    ZCTLXOR____CComponent();
};

// ---- NOT: independent inverting channels ----

class ZCTLNOT____CComponent final : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS

private:
    std::vector<juce::String> inTargets;
    std::vector<juce::String> outTargets;
    std::vector<char> lastIn;
};

// ---- LFLIPF: set / reset / toggle flip-flop whose state the device keeps ----

class ZCTLLFLIPF_CComponent final : public ZCTLCompilableComponent
{
public:
    static constexpr int C_inputs = 3; // Set, Reset, Trigger

    // Cleaning up clears the remembered input states and the state; the targets stay until the
    // next initialisation.
    Z_CTL_BLOCK_STEPS
    // Parameter 4 (State), channel 255 or below 3: the state becomes the text's integer == 1.
    Z_CTL_BLOCK_NETWORK_STEP

    bool ZgetState() const;

private:
    juce::String inTargets[C_inputs];
    juce::String stateTarget; // module type 5: kept in the device's flash
    bool lastIn[C_inputs] = {};
    bool state = false;
};

// ---- LTIMER: free-running pulse generator ----

class ZCTLLTIMER_CComponent final : public ZCTLCompilableComponent
{
public:
    ZCTLLTIMER_CComponent() { ZsetRunRule(ZRunRule::own); }
    Z_CTL_BLOCK_STEPS
    // Running, a pulse active, a deadline set or pending.
    bool ZneedToProcessOwn(bool* flags) override;
    // Channel 255 only: 0 pending only, 1 Start Timer, 2 Trigger Time.
    Z_CTL_BLOCK_NETWORK_STEP

private:
    juce::String outTarget;
    bool running = false;
    juce::int32 triggerMs = 0;
    juce::int64 deadline = 0; // 0: none
    bool pulseActive = false;
};

// ---- LTRIG: a pulse of fixed width per rising edge, queued when too close ----

class ZCTLLTRIG__CComponent final : public ZCTLCompilableComponent
{
public:
    static constexpr juce::int32 C_defaultPulseWidthMs = 200;

    ZCTLLTRIG__CComponent() { ZsetRunRule(ZRunRule::own); }
    Z_CTL_BLOCK_STEPS
    // Queued starts or ends, pending, or an input written.
    bool ZneedToProcessOwn(bool* flags) override;
    // Parameter 2 (Pulse Width), channel 255 or an input's.
    Z_CTL_BLOCK_NETWORK_STEP

    juce::int32 ZgetPulseWidth() const;

private:
    std::vector<juce::String> inTargets;
    juce::String outTarget;
    std::vector<char> lastIn;
    bool lastOut = false;
    juce::int32 pulseWidth = C_defaultPulseWidthMs;
    std::deque<juce::int64> starts;
    std::deque<juce::int64> ends;
    juce::int64 lastPulseEnd = 0; // 0: none yet
};

// ---- LFLICK: per-channel debounce ----

class ZCTLLFLICK_CComponent final : public ZCTLCompilableComponent
{
public:
    ZCTLLFLICK_CComponent() { ZsetRunRule(ZRunRule::own); }
    Z_CTL_BLOCK_STEPS
    // A channel waiting, pending, or an input written.
    bool ZneedToProcessOwn(bool* flags) override;
    // Parameter 2 (Filter Delay Time), channel 255 or a channel's.
    Z_CTL_BLOCK_NETWORK_STEP

private:
    struct Channel
    {
        bool lastIn = false;
        bool lastOut = false;
        bool candidate = false;
        juce::int64 deadline = 0; // 0: not waiting
    };

    std::vector<juce::String> inTargets;
    std::vector<juce::String> outTargets;
    std::vector<Channel> channels;
    juce::int32 delayMs = 0;
};

// ---- LDELAY: logic channels delayed, separately for on and off ----

class ZCTLLDELAY_CComponent final : public ZCTLCompilableComponent
{
public:
    ZCTLLDELAY_CComponent() { ZsetRunRule(ZRunRule::own); }
    Z_CTL_BLOCK_STEPS
    // Events queued, pending, or an input written.
    bool ZneedToProcessOwn(bool* flags) override;
    // 0 (a channel's In State) and 1 with a channel's index; 2 (On Time) and 3 (Off Time) with
    // channel 255 or a channel's.
    Z_CTL_BLOCK_NETWORK_STEP

private:
    struct Channel
    {
        bool lastIn = false;
        bool lastOut = false;
        std::deque<juce::int64> onDue;
        std::deque<juce::int64> offDue;
    };

    std::vector<juce::String> inTargets;
    std::vector<juce::String> outTargets;
    std::vector<Channel> channels;
    juce::int32 onMs = 0;
    juce::int32 offMs = 0;
};

// ---- numeric and byte-string twins ----

// How the twins of one kind differ beyond the kind itself.
template <typename Kind>
struct ZCTLTwinRules;

template <>
struct ZCTLTwinRules<ZCTLNumericKind>
{
    // Any valid slot reads as a number.
    static bool Ztake(const juce::var& slot, double& out)
    {
        out = ZCTLNumericKind::Zread(slot);
        return true;
    }
    // The holder and queue seed their last inputs from the stored values.
    static constexpr bool C_seedsLastInputs = true;
    // The delay has no last input before its first one.
    static constexpr bool C_delayKnowsLastInput = false;
    // The holder's stored enable is read as a boolean.
    static bool ZenableFromStored(const juce::var& stored) { return ZCTLLogicKind::Zread(stored); }
};

template <>
struct ZCTLTwinRules<ZCTLBytesKind>
{
    // Only a slot holding a byte string is read.
    static bool Ztake(const juce::var& slot, juce::MemoryBlock& out)
    {
        const auto* block = slot.getBinaryData();
        if (block == nullptr)
            return false;
        out = *block;
        return true;
    }
    static constexpr bool C_seedsLastInputs = false;
    // The delay's last input starts as the empty byte string.
    static constexpr bool C_delayKnowsLastInput = true;
    // The holder's stored enable is on when its integer reading is 1.
    static bool ZenableFromStored(const juce::var& stored) { return !stored.isVoid() && (int) stored == 1; }
};

// NDELAY / BDELAY: every input change becomes an event due after the delay; at most one event a
// channel is released per evaluation.
template <typename Kind>
class ZCTLValueDelayBlock : public ZCTLCompilableComponent
{
public:
    using Value = typename Kind::Value;

    Z_CTL_BLOCK_STEPS
    // Events queued, pending, or an input written.
    bool ZneedToProcessOwn(bool* flags) override;
    // Parameter 2 (Delay), channel 255 or a channel's.
    Z_CTL_BLOCK_NETWORK_STEP

protected:
    ZCTLValueDelayBlock() { this->ZsetRunRule(ZCTLModuleComponent::ZRunRule::own); }
    ~ZCTLValueDelayBlock() override;

private:
    struct Channel
    {
        bool knowsLast = false;
        Value lastIn{};
        std::deque<std::pair<juce::int64, Value>> events; // (due, value) in arrival order
    };

    std::vector<juce::String> inTargets;
    std::vector<juce::String> outTargets;
    std::vector<Channel> channels;
    juce::int32 delayMs = 0;
};

// NBUFFER / BBUFFER: input 0 enables copying the channels (inputs 1..M) to their outputs, on each
// write of true ("Rising Edge Trigger") or while true ("Level Trigger").
template <typename Kind>
class ZCTLValueHolderBlock : public ZCTLCompilableComponent
{
public:
    using Value = typename Kind::Value;

    Z_CTL_BLOCK_STEPS
    // Parameter 3 (Trigger Mode), channel 255 or an input's.
    Z_CTL_BLOCK_NETWORK_STEP

    bool ZisLevelTriggered() const;

protected:
    ZCTLValueHolderBlock() = default;
    ~ZCTLValueHolderBlock() override;

private:
    juce::String enableTarget;
    std::vector<juce::String> inTargets;
    std::vector<juce::String> outTargets;
    std::vector<Value> lastIn;
    bool lastEnable = false;
    bool levelMode = false;
};

// NQUEUE / BQUEUE: every new input value joins one first-in-first-out queue; one value leaves it
// for the output per evaluation.
template <typename Kind>
class ZCTLValueQueueBlock : public ZCTLCompilableComponent
{
public:
    using Value = typename Kind::Value;

    Z_CTL_BLOCK_STEPS
    // Values queued, pending, or an input written.
    bool ZneedToProcessOwn(bool* flags) override;

    int ZgetQueuedCount() const;

protected:
    ZCTLValueQueueBlock() { this->ZsetRunRule(ZCTLModuleComponent::ZRunRule::own); }
    ~ZCTLValueQueueBlock() override;

private:
    std::vector<juce::String> inTargets;
    juce::String outTarget;
    std::vector<Value> lastIn;
    std::deque<Value> queue;
};

class ZCTLNDELAY_CComponent final : public ZCTLValueDelayBlock<ZCTLNumericKind>
{
};

class ZCTLBDELAY_CComponent final : public ZCTLValueDelayBlock<ZCTLBytesKind>
{
};

class ZCTLNBUFFERCComponent final : public ZCTLValueHolderBlock<ZCTLNumericKind>
{
};

class ZCTLBBUFFERCComponent final : public ZCTLValueHolderBlock<ZCTLBytesKind>
{
};

class ZCTLNQUEUE_CComponent final : public ZCTLValueQueueBlock<ZCTLNumericKind>
{
};

class ZCTLBQUEUE_CComponent final : public ZCTLValueQueueBlock<ZCTLBytesKind>
{
};

extern template class ZCTLValueDelayBlock<ZCTLNumericKind>;
extern template class ZCTLValueDelayBlock<ZCTLBytesKind>;
extern template class ZCTLValueHolderBlock<ZCTLNumericKind>;
extern template class ZCTLValueHolderBlock<ZCTLBytesKind>;
extern template class ZCTLValueQueueBlock<ZCTLNumericKind>;
extern template class ZCTLValueQueueBlock<ZCTLBytesKind>;
