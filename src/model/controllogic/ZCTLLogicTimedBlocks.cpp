// The logic blocks that keep time: timer, trigger queue, flicker filter and logic delay. Each
// evaluation reads the clock once, before it takes the state lock.
#include "model/controllogic/ZCTLLogicBlocks.h"

#include "model/controllogic/ZCTLLogicSupport.h"

#include <limits>

namespace zls = ZCTLLogicSupport;

namespace
{
// Parameters shared by the timed blocks' definitions.
constexpr juce::uint8 C_inStateParam = 0;
constexpr juce::uint8 C_outStateParam = 1;
constexpr juce::uint8 C_timeParam = 2; // Trigger Time, Pulse Width, Filter Delay Time, On Time
constexpr juce::uint8 C_offTimeParam = 3;

// Reads the block-wide value (channel 255) of the parameter. A void result, meaning nothing is
// stored, counts as 0.
int storedInteger(const ZCTLCompilableComponent& block, juce::uint8 param)
{
    const juce::var stored = ZCTLreadStoredValue(block, param, 255);
    return stored.isVoid() ? 0 : (int) stored;
}
} // namespace

// ================================================================ LTIMER

namespace
{
// The timer numbers its parameters differently from the other blocks here: the output is 0 and the
// start switch 1. Only its time sits at the shared C_timeParam.
constexpr juce::uint8 C_timerOutParam = 0;
constexpr juce::uint8 C_startTimerParam = 1;
} // namespace

void ZCTLLTIMER_CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock lock(stateLock);
    outTarget = ZCTLtargetString(*this, C_timerOutParam, 255);
    // Just the value 1 starts the timer; any other stored integer leaves it stopped.
    running = storedInteger(*this, C_startTimerParam) == 1;
    triggerMs = storedInteger(*this, C_timeParam);
    pulseActive = false;
    deadline = 0;
    // Pending makes ZneedToProcessOwn ask for an evaluation, although nothing has been written
    // yet.
    ZsetProcessPending(true);
}

void ZCTLLTIMER_CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock lock(stateLock);
    outTarget.clear();
    running = false;
    triggerMs = 0;
    pulseActive = false;
    deadline = 0;
}

bool ZCTLLTIMER_CComponent::ZneedToProcessOwn(bool*)
{
    const juce::ScopedLock lock(stateLock);
    // Deadlines are found by polling, so a running timer asks for every evaluation. A stopped one
    // still asks while a pulse or deadline is left, so that the output is switched off again.
    return running || pulseActive || deadline != 0 || processPending;
}

void ZCTLLTIMER_CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::int64 now = ZCTLClock::Znow();
    const ZCTLProcessScope scope(*this);
    if (outTarget.isEmpty())
        return; // never initialised
    ZCTLPass pass(values, valid, changed, targets, texts);
    // A pulse lasts from one evaluation to the next, whatever time lies between them. This step
    // comes before the running test, so a timer stopped in the middle of a pulse still drops its
    // output. Clearing the deadline lets the last branch below set the next one in this same
    // evaluation.
    if (pulseActive)
    {
        pulseActive = false;
        deadline = 0;
        pass.Zwrite<ZCTLLogicKind>(outBuf[0], false);
        pass.ZreportText(&outTarget, zls::ZlogicText(false));
    }
    if (!running)
    {
        deadline = 0;
        return;
    }
    // The comparison is strict. With triggerMs 100, an evaluation at 1000 sets the deadline to
    // 1100; one at 1100 does nothing, one at 1101 switches on. If the next comes at 1105, it
    // switches off and sets 1205, so the period counts from the evaluation that ended the pulse.
    if (deadline != 0 && deadline < now)
    {
        pulseActive = true;
        deadline = 0;
        pass.Zwrite<ZCTLLogicKind>(outBuf[0], true);
        pass.ZreportText(&outTarget, zls::ZlogicText(true));
    }
    else if (deadline == 0 && triggerMs > 0)
    {
        // Reached just when no deadline is set, so a new trigger time leaves a deadline already
        // running as it is and counts from the next one. A time of 0 or less sets none.
        deadline = now + triggerMs;
    }
}

void ZCTLLTIMER_CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& value)
{
    // Parameter 0, the output, passes this test too; it changes no field and only sets pending.
    if (!zls::ZtakesChannel(channel, ZgetNumInputs()) || param > C_timeParam)
        return;
    const juce::ScopedLock lock(stateLock);
    if (param == C_startTimerParam)
        running = zls::ZisOne(value);
    else if (param == C_timeParam)
        triggerMs = zls::ZreadInteger(value);
    ZsetProcessPending(true);
}

// ================================================================ LTRIG

void ZCTLLTRIG__CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock lock(stateLock);
    const int inputs = ZgetNumInputs();
    zls::ZbuildChannelTargets(*this, inTargets, C_inStateParam, inputs);
    outTarget = ZCTLtargetString(*this, C_outStateParam, 255);
    lastIn.assign((size_t) inputs, 0);
    // The last states start from the seeds, so an input that is on in both its seed and its first
    // reading is no rising edge.
    for (int i = 0; i < inputs; ++i)
        lastIn[(size_t) i] = ZCTLseed<ZCTLLogicKind>(*this, C_inStateParam, (juce::uint8) i);
    lastOut = ZCTLseed<ZCTLLogicKind>(*this, C_outStateParam, 255);
    if (currentValues != nullptr) // without stored values the pulse width keeps its start value
        pulseWidth = storedInteger(*this, C_timeParam);
    ZsetProcessPending(true);
}

void ZCTLLTRIG__CComponent::ZcleanupProcessControl()
{
    // The output target stays set, so a later evaluation passes its isEmpty test; with lastIn and
    // both queues empty it still finds nothing to do.
    const juce::ScopedLock lock(stateLock);
    inTargets.clear();
    lastIn.clear();
    starts.clear();
    ends.clear();
    lastPulseEnd = 0;
}

bool ZCTLLTRIG__CComponent::ZneedToProcessOwn(bool* flags)
{
    {
        const juce::ScopedLock lock(stateLock);
        // Queued times come due without any input being written, so the block must be evaluated
        // until both queues are empty.
        if (!starts.empty() || !ends.empty())
            return true;
    }
    return ZpendingOrInputWritten(flags);
}

void ZCTLLTRIG__CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::int64 now = ZCTLClock::Znow();
    const ZCTLProcessScope scope(*this);
    if (outTarget.isEmpty())
        return; // never initialised
    ZCTLPass pass(values, valid, changed, targets, texts);
    const juce::int64 width = pulseWidth;

    // Each rising edge queues one pulse, one width after the last queued or ended one.
    for (size_t i = 0; i < lastIn.size(); ++i)
    {
        bool input = false;
        // An unreadable input keeps its last state, so an edge across the gap is still seen later.
        // A falling edge is reported below but queues no pulse.
        if (!pass.Zread<ZCTLLogicKind>(inBuf[i], input) || input == (bool) lastIn[i])
            continue;
        lastIn[i] = input;
        pass.ZreportText(&inTargets[i], zls::ZlogicText(input));
        if (!input)
            continue;
        // With width 200, an edge at 1000 gives a pulse from 1000 to 1200. A second edge at 1050
        // starts at ends.back() + 200 = 1400 and ends at 1600. If the queue is empty and the last
        // pulse ended at 1200, an edge at 1250 also waits until 1400, while one at 1500 starts at
        // once.
        juce::int64 start = now;
        if (!ends.empty())
            start = ends.back() + width;
        else if (lastPulseEnd != 0 && now < lastPulseEnd + width)
            start = lastPulseEnd + width;
        // Start and end are queued together. A start equal to now is taken out again below, so the
        // output switches on in the evaluation that saw the edge.
        starts.push_back(start);
        ends.push_back(start + width);
    }

    // Of the starts and ends due now the latest decides; an end not later than the start it
    // follows does not switch the output off.
    bool fired = false;
    // The lowest value lets an end count when no start is due with it, which is the usual way a
    // pulse finishes.
    juce::int64 latest = std::numeric_limits<juce::int64>::min();
    zls::ZremoveDue(starts, now,
                    [&](juce::int64 t)
                    {
                        fired = true;
                        latest = t;
                    });
    bool on = true;
    // Must run after the starts, because it compares with the latest of them. If a start at 1400
    // and its end at 1600 are both first seen at 1700, latest becomes 1600 and the result is off.
    zls::ZremoveDue(ends, now,
                    [&](juce::int64 t)
                    {
                        if (t > latest)
                        {
                            latest = t;
                            on = false;
                            fired = true;
                        }
                    });
    if (!fired)
        return;
    // Keeps the planned end, not the time of this evaluation, so late polling does not stretch the
    // gap before the next pulse.
    if (!on)
        lastPulseEnd = latest;
    // The output is written and reported on a change only; a due event that confirms the present
    // state passes silently.
    if (on != lastOut)
    {
        pass.Zwrite<ZCTLLogicKind>(outBuf[0], on);
        lastOut = on;
        pass.ZreportText(&outTarget, zls::ZlogicText(on));
    }
}

void ZCTLLTRIG__CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& value)
{
    if (param != C_timeParam || !zls::ZtakesChannel(channel, ZgetNumInputs()))
        return;
    const juce::ScopedLock lock(stateLock);
    // Pulses already queued keep their times. The new width sets the length of later pulses and
    // their distance from the queued ones.
    pulseWidth = zls::ZreadInteger(value);
    ZsetProcessPending(true);
}

juce::int32 ZCTLLTRIG__CComponent::ZgetPulseWidth() const
{
    const juce::ScopedLock lock(stateLock);
    return pulseWidth;
}

// ================================================================ LFLICK

void ZCTLLFLICK_CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock lock(stateLock);
    const int count = ZgetNumInputs();
    zls::ZbuildChannelTargetPairs(*this, inTargets, C_inStateParam, outTargets, C_outStateParam, count);
    channels.assign((size_t) count, Channel{});
    for (int i = 0; i < count; ++i)
    {
        // Input and output are seeded separately. If they disagree, the first readable input that
        // differs from lastOut starts a wait.
        auto& channel = channels[(size_t) i];
        channel.lastIn = ZCTLseed<ZCTLLogicKind>(*this, C_inStateParam, (juce::uint8) i);
        channel.lastOut = ZCTLseed<ZCTLLogicKind>(*this, C_outStateParam, (juce::uint8) i);
    }
    delayMs = storedInteger(*this, C_timeParam);
    ZsetProcessPending(true);
}

void ZCTLLFLICK_CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock lock(stateLock);
    inTargets.clear();
    outTargets.clear();
    channels.clear();
    delayMs = 0;
}

bool ZCTLLFLICK_CComponent::ZneedToProcessOwn(bool* flags)
{
    {
        const juce::ScopedLock lock(stateLock);
        // A wait ends by the clock and not by a write, so a waiting channel keeps the block
        // evaluated.
        for (const auto& channel : channels)
            if (channel.deadline > 0)
                return true;
    }
    return ZpendingOrInputWritten(flags);
}

void ZCTLLFLICK_CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::int64 now = ZCTLClock::Znow();
    const ZCTLProcessScope scope(*this);
    ZCTLPass pass(values, valid, changed, targets, texts);
    for (size_t i = 0; i < channels.size(); ++i)
    {
        auto& channel = channels[i];
        bool input = false;
        if (pass.Zread<ZCTLLogicKind>(inBuf[i], input))
        {
            // The input's own state is reported at once, unfiltered; just the output waits for the
            // delay.
            if (input != channel.lastIn)
            {
                channel.lastIn = input;
                pass.ZreportText(&inTargets[i], zls::ZlogicText(input));
            }
            // With a delay of 50 and the output off, an input going on at 1000 sets the deadline
            // to 1050. If it falls back at 1020, the candidate becomes off and the deadline 1070.
            // At 1070 off is written and reported, although the output was off already.
            if (channel.deadline > 0)
            {
                // A different state while waiting starts the wait again.
                if (input != channel.candidate)
                {
                    channel.candidate = input;
                    channel.deadline = now + delayMs;
                }
            }
            else if (input != channel.lastOut)
            {
                channel.candidate = input;
                channel.deadline = now + delayMs;
            }
        }
        // Stands outside the reading above, so a wait also finishes in an evaluation that could
        // not read the input. With a delay of 0 the deadline equals now and the output follows in
        // the same evaluation.
        if (channel.deadline > 0 && channel.deadline <= now)
        {
            channel.lastOut = channel.candidate;
            pass.Zwrite<ZCTLLogicKind>(outBuf[i], channel.candidate);
            pass.ZreportText(&outTargets[i], zls::ZlogicText(channel.candidate));
            channel.deadline = 0;
        }
    }
}

void ZCTLLFLICK_CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& value)
{
    if (param != C_timeParam || !zls::ZtakesChannel(channel, ZgetNumInputs()))
        return;
    const juce::ScopedLock lock(stateLock);
    // A wait in progress keeps its deadline; the new delay is used the next time one is set.
    delayMs = zls::ZreadInteger(value);
    ZsetProcessPending(true);
}

// ================================================================ LDELAY

void ZCTLLDELAY_CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock lock(stateLock);
    const int count = ZgetNumInputs();
    zls::ZbuildChannelTargetPairs(*this, inTargets, C_inStateParam, outTargets, C_outStateParam, count);
    // Clearing first makes resize build every channel anew, with empty event queues.
    channels.clear();
    channels.resize((size_t) count);
    for (int i = 0; i < count; ++i)
        channels[(size_t) i].lastIn = ZCTLseed<ZCTLLogicKind>(*this, C_inStateParam, (juce::uint8) i);
    onMs = storedInteger(*this, C_timeParam);
    offMs = storedInteger(*this, C_offTimeParam);
    ZsetProcessPending(true);
}

void ZCTLLDELAY_CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock lock(stateLock);
    inTargets.clear();
    outTargets.clear();
    channels.clear();
    onMs = 0;
    offMs = 0;
}

bool ZCTLLDELAY_CComponent::ZneedToProcessOwn(bool* flags)
{
    {
        const juce::ScopedLock lock(stateLock);
        // Queued events come due by the clock alone, so any left in either queue keeps the block
        // evaluated.
        for (const auto& channel : channels)
            if (!channel.onDue.empty() || !channel.offDue.empty())
                return true;
    }
    return ZpendingOrInputWritten(flags);
}

void ZCTLLDELAY_CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::int64 now = ZCTLClock::Znow();
    const ZCTLProcessScope scope(*this);
    ZCTLPass pass(values, valid, changed, targets, texts);
    for (size_t i = 0; i < channels.size(); ++i)
    {
        auto& channel = channels[i];
        const int in = inBuf[i];
        const int out = outBuf[i];
        bool input = false;
        if (pass.Zread<ZCTLLogicKind>(in, input))
        {
            if (input != channel.lastIn)
            {
                channel.lastIn = input;
                pass.ZreportText(&inTargets[i], zls::ZlogicText(input));
            }
            // Asks whether the input was written, not whether its state differs: writing the same
            // state again queues another event. A pending evaluation queues the present state of
            // each readable channel.
            if (pass.ZisChanged(in) || processPending)
            {
                // The two delays are independent, so events may come due in another order than
                // they were queued. With onMs 100 and offMs 20, on at 1000 is due at 1100, while
                // off at 1010 is due at 1030.
                if (input)
                    channel.onDue.push_back(now + onMs);
                else
                    channel.offDue.push_back(now + offMs);
            }
        }
        // Every due event is applied; the latest one stands, an on event before an off one.
        bool fired = false;
        juce::int64 latest = 0;
        // Skips an event not later than one already applied. With on due at 1100 and off at 1090,
        // both seen at 1120, on stands; with off at 1110, off replaces it. At equal times on
        // stands, because its queue is handled first. The comparison is also needed within one
        // queue, where a shortened delay can put an earlier time behind a later one.
        auto apply = [&](bool state, juce::int64 t)
        {
            if (fired && t <= latest)
                return;
            if (pass.values != nullptr && pass.values[out] != nullptr)
                *pass.values[out] = ZCTLLogicKind::ZtoVar(state);
            if (pass.changed != nullptr)
                pass.changed[out] = true;
            channel.lastOut = state;
            fired = true;
            latest = t;
        };
        zls::ZremoveDue(channel.onDue, now, [&](juce::int64 t) { apply(true, t); });
        zls::ZremoveDue(channel.offDue, now, [&](juce::int64 t) { apply(false, t); });
        // However many events were due, the output is marked valid and reported once, with the
        // state that stood.
        if (fired)
        {
            if (pass.valid != nullptr)
                pass.valid[out] = true;
            pass.ZreportText(&outTargets[i], zls::ZlogicText(channel.lastOut));
        }
    }
}

void ZCTLLDELAY_CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& value)
{
    const int count = ZgetNumInputs();
    // The two state parameters belong to single channels, so for them the block-wide 255 is held
    // to the channel count like any other index. The two times accept it.
    const bool perChannel = param == C_inStateParam || param == C_outStateParam;
    if (param > C_offTimeParam || (perChannel ? (int) channel >= count : !zls::ZtakesChannel(channel, count)))
        return;
    const juce::ScopedLock lock(stateLock);
    if (param == C_inStateParam)
    {
        // The list is empty before initialisation and after cleanup, while ZgetNumInputs may still
        // allow the index. Taking over the state here keeps the next evaluation from reporting the
        // same state back.
        if ((size_t) channel < channels.size())
            channels[channel].lastIn = zls::ZisOne(value);
    }
    else if (param == C_timeParam)
        onMs = zls::ZreadInteger(value);
    else if (param == C_offTimeParam)
        offMs = zls::ZreadInteger(value);
    ZsetProcessPending(true);
}
