// The gates, NOT and the SR flip-flop: logic blocks without time.
#include "model/controllogic/ZCTLLogicBlocks.h"

#include "model/controllogic/ZCTLLogicSupport.h"

namespace zls = ZCTLLogicSupport;

// ================================================================ gates

namespace
{
bool foldAnd(bool folded, bool input)
{
    return folded && input;
}
bool foldOr(bool folded, bool input)
{
    return folded || input;
}
// Folded over several inputs this is true for an odd number of on inputs: on, on, on gives on.
bool foldXor(bool folded, bool input)
{
    return folded != input;
}

// The first member is the value the fold starts from and must be neutral for the operator: true
// for AND, false for OR and XOR. Starting AND from false would hold its output off for good.
const ZCTLGateOperator c_and{true, &foldAnd};
const ZCTLGateOperator c_or{false, &foldOr};
const ZCTLGateOperator c_xor{false, &foldXor};

// The gates and NOT keep all inputs under this one parameter and tell them apart by channel.
constexpr juce::uint8 C_inStateParam = 0;
constexpr juce::uint8 C_outStateParam = 1;
} // namespace

ZCTLAND____CComponent::ZCTLAND____CComponent() : ZCTLGateBlock(c_and) {}
ZCTLOR_____CComponent::ZCTLOR_____CComponent() : ZCTLGateBlock(c_or) {}
ZCTLXOR____CComponent::ZCTLXOR____CComponent() : ZCTLGateBlock(c_xor) {}

ZCTLGateBlock::~ZCTLGateBlock() = default;

void ZCTLGateBlock::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const int inputs = ZgetNumInputs();
    zls::ZbuildChannelTargets(*this, inTargets, C_inStateParam, inputs);
    outTarget = ZCTLtargetString(*this, C_outStateParam, 255);
    // The size of lastIn is also the number of inputs a pass walks through, so before this call
    // and after a cleanup the block does nothing.
    lastIn.assign((size_t) inputs, 0);
    for (int i = 0; i < inputs; ++i)
        lastIn[(size_t) i] = ZCTLseed<ZCTLLogicKind>(*this, C_inStateParam, (juce::uint8) i);
    ZsetProcessPending(true);
}

void ZCTLGateBlock::ZcleanupProcessControl()
{
    inTargets.clear();
    outTarget.clear();
    lastIn.clear();
}

void ZCTLGateBlock::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                          juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const ZCTLProcessScope scope(*this);
    ZCTLPass pass(values, valid, changed, targets, texts);
    const size_t inputs = lastIn.size();
    if (inputs == 0)
        return;
    bool allValid = true, anyChanged = false;
    bool folded = op.start;
    for (size_t i = 0; i < inputs; ++i)
    {
        const int slot = inBuf[i];
        bool input = false;
        if (!pass.Zread<ZCTLLogicKind>(slot, input))
        {
            // An unreadable input blocks the output, but the loop goes on so that the remaining
            // inputs are still remembered and reported.
            allValid = false;
            continue;
        }
        // The change flag of the slot decides whether the output is written; lastIn decides only
        // whether the input is reported. An input that arrives again with an equal value therefore
        // still renews the output.
        anyChanged = anyChanged || pass.ZisChanged(slot);
        folded = op.combine(folded, input);
        if (input != (bool) lastIn[i])
        {
            lastIn[i] = input;
            pass.ZreportText(&inTargets[i], zls::ZlogicText(input));
        }
    }
    // Needs each input readable and at least one changed. For XOR, inputs on, off, on fold to on,
    // on, off, and off is written.
    if (allValid && anyChanged)
    {
        pass.Zwrite<ZCTLLogicKind>(outBuf[0], folded);
        pass.ZreportText(&outTarget, zls::ZlogicText(folded));
    }
}

// ================================================================ NOT

void ZCTLNOT____CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const int channels = ZgetNumInputs();
    // Fills one input text and one output text per channel, which the pass later uses with the
    // same index as lastIn.
    zls::ZbuildChannelTargetPairs(*this, inTargets, C_inStateParam, outTargets, C_outStateParam, channels);
    lastIn.assign((size_t) channels, 0);
    for (int i = 0; i < channels; ++i)
        lastIn[(size_t) i] = ZCTLseed<ZCTLLogicKind>(*this, C_inStateParam, (juce::uint8) i);
    ZsetProcessPending(true);
}

void ZCTLNOT____CComponent::ZcleanupProcessControl()
{
    inTargets.clear();
    outTargets.clear();
    lastIn.clear();
}

void ZCTLNOT____CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const ZCTLProcessScope scope(*this);
    ZCTLPass pass(values, valid, changed, targets, texts);
    for (size_t i = 0; i < lastIn.size(); ++i)
    {
        const int slot = inBuf[i];
        bool input = false;
        // Channels are independent here: one without a new readable value is skipped and does not
        // hold up the others, unlike in a gate.
        if (!pass.ZisChanged(slot) || !pass.Zread<ZCTLLogicKind>(slot, input))
            continue;
        if (input != (bool) lastIn[i])
        {
            lastIn[i] = input;
            pass.ZreportText(&inTargets[i], zls::ZlogicText(input));
        }
        // Written for each changed input, even if it equals the remembered one.
        pass.Zwrite<ZCTLLogicKind>(outBuf[i], !input);
        pass.ZreportText(&outTargets[i], zls::ZlogicText(!input));
    }
}

// ================================================================ LFLIPF

namespace
{
constexpr juce::uint8 C_flipFlopStateParam = 4;
} // namespace

void ZCTLLFLIPF_CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    // Here the input number is the parameter number and the channel is fixed at 255, the reverse
    // of the gates.
    for (int k = 0; k < C_inputs; ++k)
        inTargets[k] = ZCTLtargetString(*this, (juce::uint8) k, 255);
    stateTarget = ZCTLtargetString(*this, C_flipFlopStateParam, 255);
    // Seeding the last inputs keeps one that was stored as on from counting as a fresh rise in the
    // first pass.
    for (int k = 0; k < C_inputs; ++k)
        lastIn[k] = ZCTLseed<ZCTLLogicKind>(*this, (juce::uint8) k, 255);
    {
        const juce::ScopedLock lock(stateLock);
        state = ZCTLseed<ZCTLLogicKind>(*this, C_flipFlopStateParam, 255);
    }
    ZsetProcessPending(true);
}

// The target texts are kept, so the test for an empty stateTarget in the process step does not
// stop a pass after a cleanup; such a pass starts with inputs and state off.
void ZCTLLFLIPF_CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock lock(stateLock);
    for (auto& in : lastIn)
        in = false;
    state = false;
}

void ZCTLLFLIPF_CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const ZCTLProcessScope scope(*this);
    if (stateTarget.isEmpty())
        return; // never initialised
    ZCTLPass pass(values, valid, changed, targets, texts);
    // Inputs act in index order on the same state, so later ones win. If Set, Reset and Trigger
    // all rise in one pass, the state goes on, off and on again.
    for (int k = 0; k < C_inputs; ++k)
    {
        const int slot = inBuf[k];
        bool input = false;
        // Only a difference from the remembered level goes further, which makes the block react to
        // edges: an input held on acts once.
        if (!pass.ZisChanged(slot) || !pass.Zread<ZCTLLogicKind>(slot, input) || input == lastIn[k])
            continue;
        // A falling edge leaves state and output as they are.
        if (input)
        {
            // Set, Reset, Trigger
            state = k == 0 ? true : (k == 1 ? false : !state);
            pass.ZreportText(&stateTarget, zls::ZlogicText(state));
            pass.Zwrite<ZCTLLogicKind>(outBuf[0], state);
        }
        // Has to be stored for falling edges too, or the next rise would look like a repeat and be
        // skipped.
        lastIn[k] = input;
        pass.ZreportText(&inTargets[k], zls::ZlogicText(input));
    }
}

void ZCTLLFLIPF_CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& value)
{
    if (param != C_flipFlopStateParam || !zls::ZtakesChannel(channel, C_inputs))
        return;
    const juce::ScopedLock lock(stateLock);
    // Only the integer 1 switches the state on; 0, 2 or any other number switches it off.
    state = zls::ZreadInteger(value) == 1;
    ZsetProcessPending(true);
}

bool ZCTLLFLIPF_CComponent::ZgetState() const
{
    // Copies the state under the lock that initialisation, cleanup and network updates hold while
    // they change it.
    const juce::ScopedLock lock(stateLock);
    return state;
}
