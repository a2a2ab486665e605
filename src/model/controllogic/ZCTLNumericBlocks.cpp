/*
 * Implements the number and byte-string blocks of the control logic: constants, conditions, folds,
 * selectors, range conversion, counting, and cutting or joining bytes. Initialising first cleans
 * up, then loads targets and stored settings and sets processPending. A pass reads input slots
 * through inBuf, writes results in place through outBuf and hands each new text to ZreportText
 * with its target. Kept copies of earlier values mainly decide what is worth reporting; results
 * come from the slots. A pending request lasts one pass, because every processing method ends by
 * clearing the flag. Each of these methods takes stateLock, and channel 255 addresses values a
 * block has once.
 */
#include "model/controllogic/ZCTLNumericBlocks.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

using namespace ZCTLNumeric;

namespace
{
// Narrows a loop index to the channel type used by the stored-value and target lookups. An index
// of 256 would wrap to 0, and 255 is the channel that block-wide values use here, so a table has
// to stay below 255 entries to keep its channels distinct.
juce::uint8 u8(size_t c)
{
    return (juce::uint8) c;
}

// Writes a slot in place and sets its valid and changed flags.
void put(ZCTLPass& pass, int buffer, juce::var value)
{
    *pass.values[buffer] = std::move(value);
    // The changed flag is set even when the new value equals the old one, so a reader of the slot
    // sees every write as news. The blocks therefore decide before calling whether a write is due.
    pass.valid[buffer] = pass.changed[buffer] = true;
}

// Reads the slot without looking at its valid flag; the callers test ZisValid first and skip the
// slot when it fails.
double numberAt(const ZCTLPass& pass, int buffer)
{
    return ZCTLNumericKind::Zread(*pass.values[buffer]);
}
} // namespace

// The start value is the neutral element of the operator, so the first input passes through
// unaltered: 2, 3 and 4 fold to 0+2+3+4 = 9 here and to 1*2*3*4 = 24 below. Starting the product
// at 0 would make every result 0.
const ZFoldOperator ZCTLNumeric::C_add{0.0, [](double acc, double v) { return acc + v; }};
const ZFoldOperator ZCTLNumeric::C_multiply{1.0, [](double acc, double v) { return acc * v; }};

// The parameter numbers must agree with Zupdate: 3 is the operator and 4 the constant. Parameters
// 0 to 2 are handled by the condition block itself and mean the same for both rules.
void ZNumberConditions::Zseed(const ZCTLCompilableComponent& block, Condition& condition, juce::uint8 channel)
{
    condition.op = ZstoredInteger(ZCTLreadStoredValue(block, 3, channel));
    condition.constant = ZstoredNumber(ZCTLreadStoredValue(block, 4, channel));
}

// Returns false for a parameter this rule does not have, which makes the caller leave without
// requesting a new evaluation.
bool ZNumberConditions::Zupdate(Condition& condition, juce::uint8 param, const juce::String& text)
{
    if (param == 3)
        condition.op = ZreadInteger(text);
    else if (param == 4)
        condition.constant = ZreadNumber(text);
    else
        return false;
    return true;
}

bool ZNumberConditions::Zmatches(const Condition& condition, double input)
{
    return ZcompareThousandths(condition.op, input, condition.constant);
}

// Byte strings have no operator to choose, so parameter 3 is the constant here, while the number
// rule keeps its operator under that number.
void ZBytesConditions::Zseed(const ZCTLCompilableComponent& block, Condition& condition, juce::uint8 channel)
{
    condition.constant = ZBytesKind::Zread(ZCTLreadStoredValue(block, 3, channel));
}

bool ZBytesConditions::Zupdate(Condition& condition, juce::uint8 param, const juce::String& text)
{
    if (param != 3)
        return false;
    condition.constant = ZreadHex(text);
    return true;
}

// ================= NCONST, BCONST =================

template <class Kind>
void ZCTLConstantBlock<Kind>::ZinitializeProcessControl()
{
    // The cleanup takes and releases stateLock itself, so a pass on another thread can run before
    // the lock is taken again below. It then finds empty tables, writes nothing and clears
    // processPending, which is one reason the flag is set at the end of the initialisation.
    ZcleanupProcessControl();
    const juce::ScopedLock sl(this->stateLock);
    const size_t n = (size_t) ZgetNumOutputs();
    outputTargets.resize(n);
    constants.resize(n);
    for (size_t c = 0; c < n; ++c)
    {
        outputTargets[c] = ZCTLtargetString(*this, 0, u8(c));
        constants[c] = Kind::Zread(ZCTLreadStoredValue(*this, 0, u8(c)));
    }
    // Makes the next pass write every constant, including those whose output slot is already
    // valid.
    processPending = true;
}

template <class Kind>
void ZCTLConstantBlock<Kind>::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(this->stateLock);
    // Destroys the strings whose addresses were given to ZreportText, so such an address must not
    // be used after this point. With both tables empty, a later pass loops zero times and a
    // parameter update is refused.
    outputTargets.clear();
    constants.clear();
}

template <class Kind>
void ZCTLConstantBlock<Kind>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                    juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(this->stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    for (size_t c = 0; c < constants.size(); ++c)
    {
        const int out = outBuf[c];
        // A constant is written when its slot holds nothing yet or when an update is pending.
        // Without this test each pass would mark the output as changed and keep the blocks behind
        // it working for nothing.
        if (pass.ZisValid(out) && !processPending)
            continue;
        put(pass, out, Kind::ZtoVar(constants[c]));
        pass.ZreportText(&outputTargets[c], Kind::Ztext(constants[c]));
    }
    // Cleared after the loop because the test inside reads it for each output; clearing it earlier
    // would update the first output and skip the rest.
    processPending = false;
}

// Stores the new constant and leaves the output slot alone; the next pass writes it. Channels
// outside the table are ignored, so an update that arrives after the cleanup has no effect.
template <class Kind>
void ZCTLConstantBlock<Kind>::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                            juce::String& text)
{
    const juce::ScopedLock sl(this->stateLock);
    if (param != 0 || channel >= constants.size())
        return;
    constants[channel] = Kind::ZfromText(text);
    processPending = true;
}

// The member bodies live in this source file, so other translation units can link only against the
// kinds instantiated here. A further kind needs its own line; the same goes for the other block
// templates below.
template class ZCTLConstantBlock<ZNumberKind>;
template class ZCTLConstantBlock<ZBytesKind>;

// ================= NIF, BIF =================

template <class Rule>
void ZCTLConditionBlock<Rule>::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(this->stateLock);
    inputTarget = ZCTLtargetString(*this, 0, 255);
    matchedTarget = ZCTLtargetString(*this, 1, 255);
    // The table gets one entry per output although output 0 carries the match number, so it is one
    // longer than the number of conditions that a pass evaluates.
    const size_t n = (size_t) ZgetNumOutputs();
    entries.resize(n);
    for (size_t c = 0; c < n; ++c)
    {
        entries[c].target = ZCTLtargetString(*this, 2, u8(c));
        Rule::Zseed(*this, entries[c].condition, u8(c));
    }
    processPending = true;
}

template <class Rule>
void ZCTLConditionBlock<Rule>::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(this->stateLock);
    entries.clear();
    // Resetting the copy makes the next input compare against an empty value, so a rule that
    // reports differences only starts afresh after a new initialisation.
    lastInput = Value{};
    matched = 0.0;
}

template <class Rule>
void ZCTLConditionBlock<Rule>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                     juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    using Kind = typename Rule::Kind;
    const juce::ScopedLock sl(this->stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    const int in = inBuf[0];
    Value input{};
    // An input that is not valid or does not read as this kind leaves all outputs and their flags
    // as they were; it does not count as a failed match.
    if (pass.ZisValid(in) && ZreadInput<Kind>(pass, in, input))
    {
        // Depending on the rule, the input is reported on every pass that can read it or only when
        // it differs from the last one. This is separate from the evaluation below, which goes by
        // the changed flag.
        if (Rule::C_inputReportedAlways || Kind::Zdiffer(input, lastInput))
        {
            lastInput = input;
            pass.ZreportText(&inputTarget, Kind::Ztext(lastInput));
        }
        if (pass.ZisChanged(in) || processPending)
        {
            int match = 0;
            // The empty check comes first because size() is unsigned: 0 - 1 would wrap to a huge
            // count and run past the table. With four outputs there are three conditions, whose
            // states go to outputs 1 to 3.
            const size_t conditions = entries.empty() ? 0 : entries.size() - 1;
            for (size_t c = 0; c < conditions; ++c)
            {
                Entry& entry = entries[c];
                // The first match wins, and once match is set the later conditions are not even
                // compared. If the second and third of three conditions hold, the states become 0,
                // 1, 0 and output 0 gets 2; if none holds, output 0 gets 0. The order of the
                // entries is thus their priority.
                const bool state = match == 0 && Rule::Zmatches(entry.condition, input);
                if (state)
                    match = (int) c + 1;
                entry.state = state;
                // Written for false states too, so the output of a condition that matched earlier
                // falls back when another takes over.
                put(pass, outBuf[c + 1], state);
                pass.ZreportText(&entry.target, state ? "1" : "0");
            }
            matched = (double) match;
            put(pass, outBuf[0], matched);
            pass.ZreportText(&matchedTarget, ZnumberText(matched));
        }
    }
    processPending = false;
}

// Parameters 0 and 1 exist once per block and take channel 255 or any channel in the table,
// ignoring which one. From parameter 2 on, the channel selects an entry and must lie inside the
// table.
template <class Rule>
void ZCTLConditionBlock<Rule>::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                             juce::String& text)
{
    const juce::ScopedLock sl(this->stateLock);
    const bool inTable = channel < entries.size();
    if (param <= 1)
    {
        if (channel != 255 && !inTable)
            return;
        // This changes only what the next input is compared with for reporting. The conditions are
        // still evaluated on the value in the input slot.
        if (param == 0)
            lastInput = Rule::Kind::ZfromText(text);
        else
            matched = ZreadNumber(text);
    }
    else
    {
        if (!inTable)
            return;
        if (param == 2)
            entries[channel].state = text == "1";
        else if (!Rule::Zupdate(entries[channel].condition, param, text))
            return;
    }
    // Reached only when something was stored, since each refusal above returns. The flag is what
    // lets a new operator or constant take effect while the input stands still.
    processPending = true;
}

template class ZCTLConditionBlock<ZNumberConditions>;
template class ZCTLConditionBlock<ZBytesConditions>;

// ================= NADD, NMULT =================

template <const ZFoldOperator& Op>
void ZCTLFoldBlock<Op>::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(this->stateLock);
    const size_t n = (size_t) ZgetNumInputs();
    inputTargets.resize(n);
    inputValues.resize(n);
    for (size_t c = 0; c < n; ++c)
    {
        inputTargets[c] = ZCTLtargetString(*this, 0, u8(c));
        inputValues[c] = ZstoredNumber(ZCTLreadStoredValue(*this, 0, u8(c)));
    }
    resultTarget = ZCTLtargetString(*this, 1, 255);
    // The stored result is kept in the block but not put on the output; the slot gets a value from
    // the first pass in which all inputs are valid and one has changed.
    result = ZstoredNumber(ZCTLreadStoredValue(*this, 1, 255));
    processPending = true;
}

template <const ZFoldOperator& Op>
void ZCTLFoldBlock<Op>::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(this->stateLock);
    inputTargets.clear();
    inputValues.clear();
    result = 0.0;
}

template <const ZFoldOperator& Op>
void ZCTLFoldBlock<Op>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                              juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(this->stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    double acc = Op.start;
    bool allValid = true, anyChanged = false;
    for (size_t c = 0; c < inputValues.size(); ++c)
    {
        const int in = inBuf[c];
        if (!pass.ZisValid(in))
        {
            // The loop goes on after an invalid input so that the valid ones behind it are still
            // compared and reported. The sum or product is then partial, and allValid keeps it off
            // the output: with 2, 3 and an invalid third input, NADD reaches 5 and drops it.
            allValid = false;
            continue;
        }
        anyChanged = anyChanged || pass.ZisChanged(in);
        const double v = numberAt(pass, in);
        acc = Op.combine(acc, v);
        // The kept copy serves reporting only; the fold above uses the fresh value, so a
        // difference too small for Zdiffer still enters the result.
        if (ZNumberKind::Zdiffer(v, inputValues[c]))
        {
            inputValues[c] = v;
            pass.ZreportText(&inputTargets[c], ZnumberText(v));
        }
    }
    // An input has to be marked changed for a write, so a pass that runs for processPending alone
    // leaves the output as it is.
    if (allValid && anyChanged)
    {
        put(pass, outBuf[0], acc);
        result = acc;
        pass.ZreportText(&resultTarget, ZnumberText(acc));
    }
    processPending = false;
}

template class ZCTLFoldBlock<ZCTLNumeric::C_add>;
template class ZCTLFoldBlock<ZCTLNumeric::C_multiply>;

// ================= NINSEL, BINSEL, NOUTSEL, BOUTSEL =================

namespace
{
// The selection step shared by the four selectors: s, and whether it changed (then stored and reported).
juce::uint32 selectStep(ZCTLPass& pass, int in, double& last, juce::String& target, bool& selectionChanged)
{
    selectionChanged = false;
    // 0 stands for no selection: it fails the s >= 1 test of both selectors, so nothing is
    // written. The last selection is kept, and if the same one returns it does not count as
    // changed.
    if (!pass.ZisValid(in))
        return 0;
    const double v = numberAt(pass, in);
    const juce::uint32 s = Zselection(v);
    // Both sides are converted before they are compared. A reading that moves but still converts
    // to the same selection is no change, and last then keeps the older reading.
    if (s != Zselection(last))
    {
        last = v;
        pass.ZreportText(&target, juce::String(s));
        selectionChanged = true;
    }
    return s;
}

// Stored values seed the numeric selectors only; the byte-string copies start empty.
template <class Kind>
typename Kind::Value seeded(ZCTLCompilableComponent& block, juce::uint8 channel, juce::uint8 param)
{
    // The branch not taken is discarded at compile time, so its return value need not fit the
    // other kind. Mind the argument order: this helper takes channel before param while
    // ZCTLreadStoredValue takes param before channel, and as both have the same type the compiler
    // would not notice a swap.
    if constexpr (std::is_same_v<Kind, ZNumberKind>)
        return ZstoredNumber(ZCTLreadStoredValue(block, param, channel));
    else
        return {};
}
} // namespace

template <class Kind>
void ZCTLInputSelectorBlock<Kind>::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(this->stateLock);
    selectionTarget = ZCTLtargetString(*this, 0, 255);
    selection = ZstoredNumber(ZCTLreadStoredValue(*this, 0, 255));
    // Input 0 is the selection, so the table holds one entry fewer than there are inputs. The
    // lower bound of 0 matters for a block without inputs, where -1 cast to size_t would ask for
    // an enormous table.
    const size_t n = (size_t) juce::jmax(0, ZgetNumInputs() - 1);
    inputTargets.resize(n);
    inputValues.resize(n);
    for (size_t c = 0; c < n; ++c)
    {
        inputTargets[c] = ZCTLtargetString(*this, 1, u8(c));
        inputValues[c] = seeded<Kind>(*this, u8(c), 1);
    }
    outputTarget = ZCTLtargetString(*this, 2, 255);
    outputValue = seeded<Kind>(*this, 255, 2);
    processPending = true;
}

template <class Kind>
void ZCTLInputSelectorBlock<Kind>::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(this->stateLock);
    inputTargets.clear();
    inputValues.clear();
    selection = 0.0;
    outputValue = {};
}

template <class Kind>
void ZCTLInputSelectorBlock<Kind>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                         juce::Array<juce::String*>& targets,
                                                         juce::StringArray& texts)
{
    const juce::ScopedLock sl(this->stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    bool selectionChanged = false;
    const juce::uint32 s = selectStep(pass, inBuf[0], selection, selectionTarget, selectionChanged);
    typename Kind::Value v{};
    // Runs over all inputs, selected or not, so that each change is reported and the copies are
    // current by the time one of them is needed as the fallback below.
    for (size_t c = 0; c < inputValues.size(); ++c)
    {
        const int in = inBuf[c + 1];
        if (ZreadInput<Kind>(pass, in, v) && Kind::Zdiffer(v, inputValues[c]))
        {
            inputValues[c] = v;
            pass.ZreportText(&inputTargets[c], Kind::Ztext(v));
        }
    }
    // The selection counts from 1. Because slot 0 is the selection itself, s indexes inBuf
    // directly while the copies need s - 1: s = 2 reads inBuf[2] and inputValues[1]. Zero or a
    // number beyond the table leaves the last output standing.
    if (s >= 1 && s <= inputValues.size())
    {
        const int in = inBuf[s];
        // Switching to an input passes its present value on even if that input has not moved.
        // Changes on inputs that are not selected never reach the output.
        if (pass.ZisValid(in) && (selectionChanged || pass.ZisChanged(in)))
        {
            // The input itself when it reads; the copy brought up to date above otherwise.
            typename Kind::Value y = inputValues[s - 1];
            ZreadInput<Kind>(pass, in, y);
            outputValue = y;
            put(pass, outBuf[0], Kind::ZtoVar(y));
            pass.ZreportText(&outputTarget, Kind::Ztext(y));
        }
    }
    processPending = false;
}

template class ZCTLInputSelectorBlock<ZNumberKind>;
template class ZCTLInputSelectorBlock<ZBytesKind>;

template <class Kind>
void ZCTLOutputSelectorBlock<Kind>::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(this->stateLock);
    selectionTarget = ZCTLtargetString(*this, 0, 255);
    selection = ZstoredNumber(ZCTLreadStoredValue(*this, 0, 255));
    inputTarget = ZCTLtargetString(*this, 1, 255);
    inputValue = seeded<Kind>(*this, 255, 1);
    // Here the table follows the outputs: entry c belongs to outBuf[c] with no offset, since the
    // selection and the value both arrive on inputs.
    const size_t n = (size_t) ZgetNumOutputs();
    outputTargets.resize(n);
    outputValues.resize(n);
    for (size_t c = 0; c < n; ++c)
    {
        outputTargets[c] = ZCTLtargetString(*this, 2, u8(c));
        outputValues[c] = seeded<Kind>(*this, u8(c), 2);
    }
    processPending = true;
}

template <class Kind>
void ZCTLOutputSelectorBlock<Kind>::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(this->stateLock);
    outputTargets.clear();
    outputValues.clear();
    selection = 0.0;
    inputValue = {};
}

template <class Kind>
void ZCTLOutputSelectorBlock<Kind>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                          juce::Array<juce::String*>& targets,
                                                          juce::StringArray& texts)
{
    const juce::ScopedLock sl(this->stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    bool selectionChanged = false;
    const juce::uint32 s = selectStep(pass, inBuf[0], selection, selectionTarget, selectionChanged);
    const int in = inBuf[1];
    typename Kind::Value x{};
    const bool inputValid = ZreadInput<Kind>(pass, in, x);
    if (inputValid && Kind::Zdiffer(x, inputValue))
    {
        inputValue = x;
        pass.ZreportText(&inputTarget, Kind::Ztext(x));
    }
    // One output is written per pass at most. With s = 2 the value goes to outBuf[1], and the
    // others keep their value and flags, so an output that loses the selection holds what it
    // received last. A new selection alone is enough to send the present input to the newly chosen
    // output.
    if (s >= 1 && s <= outputValues.size() && inputValid && pass.ZisValid(inBuf[0])
        && (selectionChanged || pass.ZisChanged(in)))
    {
        outputValues[s - 1] = x;
        put(pass, outBuf[s - 1], Kind::ZtoVar(x));
        pass.ZreportText(&outputTargets[s - 1], Kind::Ztext(x));
    }
    processPending = false;
}

template class ZCTLOutputSelectorBlock<ZNumberKind>;
template class ZCTLOutputSelectorBlock<ZBytesKind>;

// ================= NRCONV =================

void ZCTLNRCONV_CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    // Input c is converted to output c, so the shorter side sets the number of channels and
    // surplus slots on the other side are left alone.
    const size_t n = (size_t) juce::jmin(ZgetNumInputs(), ZgetNumOutputs());
    channels.resize(n);
    for (size_t c = 0; c < n; ++c)
    {
        Channel& ch = channels[c];
        ch.inValue = ZstoredNumber(ZCTLreadStoredValue(*this, 0, u8(c)));
        ch.inTarget = ZCTLtargetString(*this, 0, u8(c));
        ch.outValue = ZstoredNumber(ZCTLreadStoredValue(*this, 1, u8(c)));
        ch.outTarget = ZCTLtargetString(*this, 1, u8(c));
    }
    // Parameters 2 to 5 fill the four range values in the order lower input, upper input, lower
    // output, upper output. The pass and the parameter update rely on the same order.
    for (size_t p = 0; p < std::size(range); ++p)
        range[p] = ZstoredNumber(ZCTLreadStoredValue(*this, u8(2 + p), 255));
    processPending = true;
}

void ZCTLNRCONV_CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(stateLock);
    channels.clear();
    std::fill(std::begin(range), std::end(range), 0.0);
}

void ZCTLNRCONV_CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    const double inLow = range[0], inHigh = range[1], outLow = range[2], outHigh = range[3];
    for (size_t c = 0; c < channels.size(); ++c)
    {
        const int in = inBuf[c];
        if (!pass.ZisValid(in))
            continue;
        Channel& ch = channels[c];
        const double a = numberAt(pass, in);
        if (ZNumberKind::Zdiffer(a, ch.inValue))
        {
            ch.inValue = a;
            pass.ZreportText(&ch.inTarget, ZnumberText(a));
        }
        // The pending flag recomputes every valid channel, which is how a new range reaches the
        // outputs while the inputs stand still.
        if (!pass.ZisChanged(in) && !processPending)
            continue;
        // In this order, so an empty or reversed input range never divides.
        double y;
        // Values outside the input range are held at the nearer output end. For an input range of
        // 4 to 20 and an output range of 0 to 100, 8 gives 0 + 4/16 * 100 = 25. The output range
        // may run downwards: from 100 to 0 the same input gives 100 + 0.25 * -100 = 75.
        if (a <= inLow)
            y = outLow;
        else if (a >= inHigh)
            y = outHigh;
        else
            y = outLow + (a - inLow) / (inHigh - inLow) * (outHigh - outLow);
        put(pass, outBuf[c], y);
        ch.outValue = y;
        pass.ZreportText(&ch.outTarget, ZnumberText(y));
    }
    processPending = false;
}

void ZCTLNRCONV_CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& text)
{
    const juce::ScopedLock sl(stateLock);
    const bool inTable = channel < channels.size();
    // Writing either value affects the kept copies only. The next pass computes the output from
    // the input slot again, and the input copy merely decides whether that value is reported.
    if (param <= 1 && inTable)
        (param == 0 ? channels[channel].inValue : channels[channel].outValue) = ZreadNumber(text);
    else if (param >= 2 && param <= 5 && (channel == 255 || inTable))
        range[param - 2] = ZreadNumber(text);
    else
        return;
    processPending = true;
}

// ================= NSUB, NDIV =================

namespace
{
// Input 0 of NSUB and NDIV: reported when it differs; false (and a = 0) when not valid.
bool readFirst(ZCTLPass& pass, int in, double& last, juce::String& target, double& a, bool& anyChanged)
{
    // Sets both results from scratch, so it has to run before readOthers, which only adds to
    // anyChanged and continues from the accumulator. In the other order, changes seen on the later
    // inputs would be lost.
    a = 0.0;
    anyChanged = false;
    if (!pass.ZisValid(in))
        return false;
    anyChanged = pass.ZisChanged(in);
    a = numberAt(pass, in);
    if (ZNumberKind::Zdiffer(a, last))
    {
        last = a;
        pass.ZreportText(&target, ZnumberText(a));
    }
    return true;
}

// Inputs 1..N folded into acc in order, each reported when it differs from its last value.
template <class Combine>
bool readOthers(ZCTLPass& pass, const juce::int32* inBuf, std::vector<double>& last, std::vector<juce::String>& targets,
                double& acc, bool& anyChanged, Combine combine)
{
    bool allValid = true;
    for (size_t c = 0; c < last.size(); ++c)
    {
        const int in = inBuf[c + 1];
        if (!pass.ZisValid(in))
        {
            // On a false return acc covers only the valid inputs, and the caller must not use it.
            // Going on with the loop keeps the copies and reports of the remaining inputs up to
            // date.
            allValid = false;
            continue;
        }
        anyChanged = anyChanged || pass.ZisChanged(in);
        const double b = numberAt(pass, in);
        acc = combine(acc, b);
        if (ZNumberKind::Zdiffer(b, last[c]))
        {
            last[c] = b;
            pass.ZreportText(&targets[c], ZnumberText(b));
        }
    }
    return allValid;
}

// Entry c carries channel c in the stored values but sits on input slot c + 1, because slot 0
// holds the first operand, which has channel 255 under its own parameter.
void seedOthers(ZCTLCompilableComponent& block, std::vector<double>& last, std::vector<juce::String>& targets,
                juce::uint8 param)
{
    const size_t n = (size_t) juce::jmax(0, block.ZgetNumInputs() - 1);
    last.resize(n);
    targets.resize(n);
    for (size_t c = 0; c < n; ++c)
    {
        last[c] = ZstoredNumber(ZCTLreadStoredValue(block, param, u8(c)));
        targets[c] = ZCTLtargetString(block, param, u8(c));
    }
}
} // namespace

void ZCTLNSUB___CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    minuend = ZstoredNumber(ZCTLreadStoredValue(*this, 0, 255));
    minuendTarget = ZCTLtargetString(*this, 0, 255);
    seedOthers(*this, subtrahends, subtrahendTargets, 1);
    result = ZstoredNumber(ZCTLreadStoredValue(*this, 2, 255));
    resultTarget = ZCTLtargetString(*this, 2, 255);
    processPending = true;
}

void ZCTLNSUB___CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(stateLock);
    subtrahends.clear();
    subtrahendTargets.clear();
    minuend = result = 0.0;
}

void ZCTLNSUB___CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    double a = 0.0;
    bool anyChanged = false;
    bool allValid = readFirst(pass, inBuf[0], minuend, minuendTarget, a, anyChanged);
    double r = a;
    // The call stands to the left of && on purpose of evaluation order: with allValid first, an
    // invalid input 0 would skip it and the other inputs would be neither compared nor reported.
    // The fold starts at the first operand, so 10 with 3 and 2 gives 10 - 3 - 2 = 5.
    allValid = readOthers(pass, inBuf, subtrahends, subtrahendTargets, r, anyChanged,
                          [](double acc, double b) { return acc - b; })
               && allValid;
    if (allValid && anyChanged)
    {
        put(pass, outBuf[0], r);
        result = r;
        pass.ZreportText(&resultTarget, ZnumberText(r));
    }
    processPending = false;
}

void ZCTLNDIV___CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    dividend = ZstoredNumber(ZCTLreadStoredValue(*this, 0, 255));
    dividendTarget = ZCTLtargetString(*this, 0, 255);
    seedOthers(*this, divisors, divisorTargets, 1);
    // The quotient is kept as an integer, unlike the remainder and the operands, because the pass
    // writes it to its slot as a 32-bit integer.
    result = ZstoredInteger(ZCTLreadStoredValue(*this, 2, 255));
    resultTarget = ZCTLtargetString(*this, 2, 255);
    remainder = ZstoredNumber(ZCTLreadStoredValue(*this, 3, 255));
    remainderTarget = ZCTLtargetString(*this, 3, 255);
    processPending = true;
}

void ZCTLNDIV___CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(stateLock);
    divisors.clear();
    divisorTargets.clear();
    dividend = remainder = 0.0;
    result = 0;
}

void ZCTLNDIV___CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    double a = 0.0;
    bool anyChanged = false;
    bool allValid = readFirst(pass, inBuf[0], dividend, dividendTarget, a, anyChanged);
    // The divisors are multiplied into one product and the division is done once, which yields a
    // single remainder for the whole chain. Divisors 2 and 3 give p = 6, and one divisor of 0
    // makes the whole product 0.
    double p = 1.0;
    allValid = readOthers(pass, inBuf, divisors, divisorTargets, p, anyChanged,
                          [](double acc, double b) { return acc * b; })
               && allValid;
    int n = 0;
    // A zero product, or a quotient that is no 32-bit integer, writes nothing.
    if (allValid && anyChanged && p != 0.0 && ZtoInt32(a / p, n))
    {
        // Computed back from the integer quotient, so that n * p + m gives the dividend again: for
        // a = 17, p = 6 and n = 2 the remainder is 17 - 12 = 5. Both outputs are written in this
        // one branch, so quotient and remainder belong to the same division.
        const double m = a - (double) n * p;
        put(pass, outBuf[0], n);
        put(pass, outBuf[1], m);
        result = n;
        pass.ZreportText(&resultTarget, juce::String(n));
        remainder = m;
        pass.ZreportText(&remainderTarget, ZnumberText(m));
    }
    processPending = false;
}

// ================= NINC =================

void ZCTLNINC___CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    // The three inputs are Reset, Inc and Dec in this order. The seeded states are what the first
    // pass compares the inputs with when it looks for a fall.
    for (juce::uint8 i = 0; i < 3; ++i)
    {
        states[i] = ZstoredState(ZCTLreadStoredValue(*this, i, 255));
        stateTargets[i] = ZCTLtargetString(*this, i, 255);
    }
    counter = ZstoredNumber(ZCTLreadStoredValue(*this, 3, 255));
    resultTarget = ZCTLtargetString(*this, 3, 255);
    // The order of the pointers maps parameters 4 to 7 to the settings. The parameter update has
    // the same list, and the two must be changed together.
    double* settings[] = {&step, &lowerLimit, &upperLimit, &initialValue};
    for (juce::uint8 i = 0; i < 4; ++i)
        *settings[i] = ZstoredNumber(ZCTLreadStoredValue(*this, (juce::uint8) (4 + i), 255));
    processPending = true;
}

void ZCTLNINC___CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(stateLock);
    std::fill(std::begin(states), std::end(states), false);
    counter = 0.0;
    step = 1.0;
    lowerLimit = 0.0;
    upperLimit = 1.0;
    initialValue = 0.0;
}

void ZCTLNINC___CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    const int out = outBuf[0];
    auto counterAction = [&] {
        pass.ZreportText(&resultTarget, ZnumberText(counter));
        put(pass, out, counter);
    };
    // While the output slot holds no value, the counter starts from initialValue and not from the
    // stored counter. Writing the slot makes it valid, so this is not repeated as long as it stays
    // valid.
    if (!pass.ZisValid(out))
    {
        counter = initialValue;
        counterAction();
    }
    // Reset, Inc and Dec act once when their input falls from true to false.
    for (int i = 0; i < 3; ++i)
    {
        // A slot that never held a value reads false.
        const bool s = (bool) (*pass.values[inBuf[i]]);
        // A rising input is only remembered and reported; the action waits for the fall. If all
        // three fall in one pass they act in order: with an initial value of 0, a step of 1 and
        // limits of 0 and 5, the counter goes to 0, then 1, then back to 0, and the slot ends with
        // the last value.
        if (s == states[i])
            continue;
        states[i] = s;
        pass.ZreportText(&stateTargets[i], s ? "1" : "0");
        if (s)
            continue;
        // Inc looks at the upper limit only and Dec at the lower one, while Reset checks neither.
        // A step that would overshoot stops at the limit: from 4 with a step of 3 and an upper
        // limit of 5, Inc gives 5.
        if (i == 0)
            counter = initialValue;
        else if (i == 1)
            counter = counter + step > upperLimit ? upperLimit : counter + step;
        else
            counter = counter - step < lowerLimit ? lowerLimit : counter - step;
        counterAction();
    }
    processPending = false;
}

// Takes the four settings alone, for channel 255 or one of the three input channels. The counter
// itself does not move: a new initial value shows at the next reset, and new limits are applied at
// the next Inc or Dec.
void ZCTLNINC___CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& text)
{
    const juce::ScopedLock sl(stateLock);
    if ((channel != 255 && channel >= 3) || param < 4 || param > 7)
        return;
    double* settings[] = {&step, &lowerLimit, &upperLimit, &initialValue};
    *settings[param - 4] = ZreadNumber(text);
    processPending = true;
}

// ================= BEXTRA, BEXVAR =================

namespace
{
// Step 1 of the extractors: the input when valid and a byte string; whether the pieces are due.
bool takeInput(ZCTLPass& pass, int in, bool pending, juce::MemoryBlock& last, juce::String& target)
{
    // getBinaryData returns null when the slot holds something other than a byte string, so such a
    // value is treated like a missing input and the pieces stay as they are.
    const auto* bytes = pass.ZisValid(in) ? (*pass.values[in]).getBinaryData() : nullptr;
    if (bytes == nullptr)
        return false;
    // An input marked changed counts as new even when its bytes are the same. The comparison
    // covers the opposite case, such as the first pass after the copy was emptied.
    if (pass.ZisChanged(in) || *bytes != last)
    {
        last = *bytes;
        pass.ZreportText(&target, ZBytesKind::Ztext(last));
        return true;
    }
    // With an unchanged input the pieces are cut again only on request, which is how an updated
    // range or width acts on bytes already there.
    return pending;
}
} // namespace

void ZCTLBEXTRA_CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    inputTarget = ZCTLtargetString(*this, 0, 255);
    // Each output has one channel that holds its target and range. The input copy is not loaded
    // from storage but starts out empty.
    const size_t n = (size_t) ZgetNumOutputs();
    channels.resize(n);
    for (size_t c = 0; c < n; ++c)
    {
        Channel& ch = channels[c];
        ch.target = ZCTLtargetString(*this, 1, u8(c));
        ch.from = ZstoredInteger(ZCTLreadStoredValue(*this, 2, u8(c)));
        ch.to = ZstoredInteger(ZCTLreadStoredValue(*this, 3, u8(c)));
    }
    processPending = true;
}

void ZCTLBEXTRA_CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(stateLock);
    channels.clear();
    input.reset();
}

void ZCTLBEXTRA_CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    if (takeInput(pass, inBuf[0], processPending, input, inputTarget))
        for (size_t c = 0; c < channels.size(); ++c)
        {
            Channel& ch = channels[c];
            // Each piece is cut from the whole input by its own two bounds, so the channels do not
            // depend on each other and their ranges may overlap.
            ch.piece = ZextractRange(input, ch.from, ch.to);
            put(pass, outBuf[c], juce::var(ch.piece));
            pass.ZreportText(&ch.target, ZBytesKind::Ztext(ch.piece));
        }
    processPending = false;
}

void ZCTLBEXTRA_CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& text)
{
    const juce::ScopedLock sl(stateLock);
    // Only the two bounds can be set from outside, and each belongs to one output, so channel 255
    // has no block-wide meaning in this method.
    if (channel >= channels.size() || (param != 2 && param != 3))
        return;
    (param == 2 ? channels[channel].from : channels[channel].to) = ZreadInteger(text);
    processPending = true;
}

void ZCTLBEXVAR_CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    inputTarget = ZCTLtargetString(*this, 0, 255);
    const size_t n = (size_t) ZgetNumOutputs();
    channels.resize(n);
    for (size_t c = 0; c < n; ++c)
    {
        Channel& ch = channels[c];
        ch.target = ZCTLtargetString(*this, 1, u8(c));
        ch.variable = ZstoredState(ZCTLreadStoredValue(*this, 2, u8(c)));
        ch.width = ZstoredInteger(ZCTLreadStoredValue(*this, 3, u8(c)));
        // The terminator is a single byte, so only the low eight bits of the stored number count:
        // 266 becomes 10 and -1 becomes 255. The parameter update applies the same mask.
        ch.terminator = (juce::uint8) (ZstoredInteger(ZCTLreadStoredValue(*this, 4, u8(c))) & 0xFF);
    }
    processPending = true;
}

void ZCTLBEXVAR_CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(stateLock);
    channels.clear();
    input.reset();
}

void ZCTLBEXVAR_CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    if (takeInput(pass, inBuf[0], processPending, input, inputTarget))
    {
        // Starts at the front of the input on every cut and is shared by all channels, so the
        // pieces must be taken in channel order.
        size_t position = 0;
        for (size_t c = 0; c < channels.size(); ++c)
        {
            Channel& ch = channels[c];
            ch.piece = ZextractNext(input, position, ch.variable, ch.width, ch.terminator);
            put(pass, outBuf[c], juce::var(ch.piece));
            pass.ZreportText(&ch.target, ZBytesKind::Ztext(ch.piece));
            // The next channel begins right after the bytes this piece holds. Pieces of 3 and 2
            // bytes put the third channel at offset 5, and an empty piece leaves the offset where
            // it was. A new width or terminator on one channel can therefore shift every piece
            // behind it.
            position += ch.piece.getSize();
        }
    }
    processPending = false;
}

void ZCTLBEXVAR_CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& text)
{
    const juce::ScopedLock sl(stateLock);
    if (channel >= channels.size() || param < 2 || param > 4)
        return;
    // Parameters 2, 3 and 4 all arrive as integers. For the first, 1 means true and any other
    // number false.
    Channel& ch = channels[channel];
    const int value = ZreadInteger(text);
    if (param == 2)
        ch.variable = value == 1;
    else if (param == 3)
        ch.width = value;
    else
        ch.terminator = (juce::uint8) (value & 0xFF);
    processPending = true;
}

// ================= BCOMB =================

void ZCTLBCOMB__CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    const size_t n = (size_t) ZgetNumInputs();
    inputTargets.resize(n);
    // The copies start out empty, since no stored values are read for this block.
    inputs.resize(n);
    for (size_t c = 0; c < n; ++c)
        inputTargets[c] = ZCTLtargetString(*this, 0, u8(c));
    outputTarget = ZCTLtargetString(*this, 1, 255);
    processPending = true;
}

void ZCTLBCOMB__CComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(stateLock);
    inputTargets.clear();
    inputs.clear();
    combined.reset();
}

void ZCTLBCOMB__CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    bool allValid = true, anyNew = false;
    juce::MemoryBlock joined;
    for (size_t c = 0; c < inputs.size(); ++c)
    {
        const int in = inBuf[c];
        if (!pass.ZisValid(in))
        {
            // Blocks the output for this pass, but the loop continues so that the other inputs are
            // still copied and reported.
            allValid = false;
            continue;
        }
        const auto* bytes = (*pass.values[in]).getBinaryData();
        // A valid slot without a byte string adds nothing to the result and, unlike an invalid
        // one, does not hold the output back.
        if (bytes == nullptr)
            continue;
        if (pass.ZisChanged(in) || *bytes != inputs[c])
        {
            inputs[c] = *bytes;
            pass.ZreportText(&inputTargets[c], ZBytesKind::Ztext(inputs[c]));
            anyNew = true;
        }
        // Appended in input order whether the bytes are new or not, since the result is rebuilt in
        // full: 01 02 on the first input and 03 on the second give 01 02 03.
        joined.append(bytes->getData(), bytes->getSize());
    }
    if (allValid && anyNew)
    {
        // The joined bytes replace the kept result only when they are complete, so combined
        // matches what was last written to the output.
        combined = std::move(joined);
        put(pass, outBuf[0], juce::var(combined));
        pass.ZreportText(&outputTarget, ZBytesKind::Ztext(combined));
    }
    processPending = false;
}
