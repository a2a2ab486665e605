/*
 * Runs the conversion, feedback and store blocks: a pass reads valid inputs from the value
 * buffers, converts or carries them to the outputs, and adds report texts for the device.
 * Initialization drops the old state, then seeds settings and last inputs from the stored values
 * and sizes the per-channel vectors; the passes loop over those vectors, so an uninitialized block
 * does nothing. Device reports change the same state under stateLock and mark the block pending,
 * which makes a conversion pass redo unchanged inputs. A feedback block needs both halves of a
 * pass in order, since the second latches what the next first half writes.
 */
#include "model/controllogic/ZCTLConversionBlocks.h"

#include "core/ZNumberText.h"
#include "core/ZUtility.h"
#include "definitions/ZParameterDefinition.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
constexpr juce::uint8 C_wholeBlock = 255;
constexpr int C_channelPolicy = 2;
constexpr juce::uint8 C_inParam = 0;
constexpr juce::uint8 C_outParam = 1;
// The first parameter after input and output: the initial value of a feedback channel and the kept
// value of a store channel. The conversion rules number their own settings from 2 as well.
constexpr juce::uint8 C_settingParam = 2;

// A number of 32 bits from a stored value: integers as they are (held to the range), doubles
// truncated when finite, texts by their leading integer, anything else 0.
int zintReading(const juce::var& value)
{
    juce::int64 wide = 0;
    if (value.isString())
        wide = ZUtility::ZreadDecimal(value.toString());
    else if (value.isDouble())
    {
        const double d = (double) value;
        // NaN must leave here, because it would fail both range comparisons below and reach a cast
        // that is undefined for it.
        if (!std::isfinite(d))
            return 0;
        // The range is checked before the cast, since casting a double too large for 64 bits is
        // undefined. So 3e9 gives 2147483647, and -2.7 gives -2.
        wide = d >= 2147483647.0 ? std::numeric_limits<juce::int32>::max()
             : d <= -2147483648.0 ? std::numeric_limits<juce::int32>::min()
                                  : (juce::int64) d;
    }
    else if (value.isInt() || value.isInt64() || value.isBool())
        wide = (juce::int64) value;
    // Limits the text and 64-bit integer cases before narrowing: 3000000000 becomes 2147483647
    // instead of wrapping to a negative number.
    return (int) juce::jlimit<juce::int64>(std::numeric_limits<juce::int32>::min(),
                                           std::numeric_limits<juce::int32>::max(), wide);
}

// The leading decimal integer of a text the device reports, held to 32 bits.
int zintText(const juce::String& text)
{
    return (int) juce::jlimit<juce::int64>(std::numeric_limits<juce::int32>::min(),
                                           std::numeric_limits<juce::int32>::max(), ZUtility::ZreadDecimal(text));
}

int zstoredInt(const ZCTLCompilableComponent& block, juce::uint8 param, juce::uint8 channel = C_wholeBlock)
{
    return zintReading(ZCTLreadStoredValue(block, param, channel));
}

// A reported value as the kind keeps it: logic exactly "1", numbers by the decimal reader, bytes
// from hexadecimal text.
template <typename Kind>
typename Kind::Value zfromReport(const juce::String& text)
{
    // No parsing for logic: "01" or "true" reads as false.
    if constexpr (std::is_same_v<Kind, ZCTLLogicKind>)
        return text == "1";
    else
        return Kind::ZfromText(text);
}

// Whether a new input differs from the last one: a NaN always differs.
template <typename Kind>
bool zdiffers(const typename Kind::Value& input, const typename Kind::Value& last)
{
    // Written as a negated equality because a comparison with NaN is false, so NaN against NaN
    // counts as different. A NaN input is therefore reported again each time its channel is
    // evaluated.
    if constexpr (std::is_same_v<Kind, ZCTLNumericKind>)
        return !(input == last);
    else
        return Kind::Zdiffer(input, last);
}

// The slot of a valid input as the kind reads it; a byte-string input that holds no byte string
// is not read.
template <typename Kind>
bool zreadInput(const ZCTLPass& pass, int buffer, typename Kind::Value& out)
{
    // The validity check comes first, so the buffer number is used as an index only after the pass
    // has accepted it. On failure the caller's value is left untouched.
    if (!pass.ZisValid(buffer) || pass.values == nullptr || pass.values[buffer] == nullptr)
        return false;
    const juce::var& slot = *pass.values[buffer];
    if constexpr (std::is_same_v<Kind, ZCTLBytesKind>)
        if (!slot.isBinaryData())
            return false;
    out = Kind::Zread(slot);
    return true;
}

// Whether the block takes a reported value: a parameter of its definition, a channel below the
// channel count, or for a block setting also the whole block (255).
bool zacceptsReport(const ZCTLCompilableComponent& block, juce::uint8 channel, juce::uint8 param, int channels)
{
    const auto* parameter = ZCTLgetParameter(block, param);
    if (parameter == nullptr)
        return false;
    // With 4 channels, channel 3 passes here for a defined parameter of either sort, while channel
    // 4 falls through and is refused below.
    if ((int) channel < channels)
        return true;
    // Callers that index a per-channel vector must still check the size, because 255 can be
    // accepted here.
    return channel == C_wholeBlock && parameter->duplicatePolicy != C_channelPolicy;
}

int zchannelCount(const ZCTLCompilableComponent& block)
{
    // A negative input count becomes 0, which gives empty vectors and loops that do not run.
    return juce::jlimit(0, ZCTLCompilableComponent::C_maxPoints, block.ZgetNumInputs());
}
} // namespace

// ---- rules ----

void ZCTLLTONRule::Settings::Zseed(const ZCTLCompilableComponent& block)
{
    on = ZCTLseed<ZCTLNumericKind>(block, 2, C_wholeBlock);
    off = ZCTLseed<ZCTLNumericKind>(block, 3, C_wholeBlock);
}

// The parameter numbers must stay the same as in Zseed, or a device report would change a
// different setting from the one seeded. Other numbers are ignored. The same holds for the rules
// below.
void ZCTLLTONRule::Settings::Zset(juce::uint8 param, const juce::String& text)
{
    if (param == 2)
        on = ZCTLNumericKind::ZfromText(text);
    else if (param == 3)
        off = ZCTLNumericKind::ZfromText(text);
}

void ZCTLLTOBRule::Settings::Zseed(const ZCTLCompilableComponent& block)
{
    on = ZCTLseed<ZCTLBytesKind>(block, 2, C_wholeBlock);
    off = ZCTLseed<ZCTLBytesKind>(block, 3, C_wholeBlock);
}

void ZCTLLTOBRule::Settings::Zset(juce::uint8 param, const juce::String& text)
{
    if (param == 2)
        on = ZCTLBytesKind::ZfromText(text);
    else if (param == 3)
        off = ZCTLBytesKind::ZfromText(text);
}

void ZCTLNTOLRule::Settings::Zseed(const ZCTLCompilableComponent& block)
{
    // Read as a 32-bit integer, so a stored double such as 2.9 selects operation 2.
    op = zstoredInt(block, 2);
    constant = ZCTLseed<ZCTLNumericKind>(block, 3, C_wholeBlock);
}

void ZCTLNTOLRule::Settings::Zset(juce::uint8 param, const juce::String& text)
{
    if (param == 2)
        op = zintText(text);
    else if (param == 3)
        constant = ZCTLNumericKind::ZfromText(text);
}

void ZCTLBTOLRule::Settings::Zseed(const ZCTLCompilableComponent& block)
{
    constant = ZCTLseed<ZCTLBytesKind>(block, 2, C_wholeBlock);
}

void ZCTLBTOLRule::Settings::Zset(juce::uint8 param, const juce::String& text)
{
    if (param == 2)
        constant = ZCTLBytesKind::ZfromText(text);
}

void ZCTLNTOBRule::Settings::Zseed(const ZCTLCompilableComponent& block)
{
    dataType = zstoredInt(block, 2);
    swap = zstoredInt(block, 3) == 1;
}

void ZCTLNTOBRule::Settings::Zset(juce::uint8 param, const juce::String& text)
{
    // The data type is kept as reported, without a range check here; it goes to the codec
    // unchanged at conversion.
    if (param == 2)
        dataType = zintText(text);
    else if (param == 3)
        swap = text == "1";
}

void ZCTLNTOBSRule::Settings::Zseed(const ZCTLCompilableComponent& block)
{
    decimals = zstoredInt(block, 2);
    width = zstoredInt(block, 3);
    leftJustify = ZCTLseed<ZCTLLogicKind>(block, 4, C_wholeBlock);
}

void ZCTLNTOBSRule::Settings::Zset(juce::uint8 param, const juce::String& text)
{
    // Neither number is limited beyond 32 bits here. Both go to ZDecimalFormat::Zmake once per
    // evaluation, so a report takes effect at the next one.
    if (param == 2)
        decimals = zintText(text);
    else if (param == 3)
        width = zintText(text);
    else if (param == 4)
        leftJustify = zintText(text) == 1;
}

void ZCTLBTONRule::Settings::Zseed(const ZCTLCompilableComponent& block)
{
    // The order is the reverse of the numeric-to-bytes rule: here parameter 2 is the swap and 3
    // the data type.
    swap = zstoredInt(block, 2) == 1;
    dataType = zstoredInt(block, 3);
}

void ZCTLBTONRule::Settings::Zset(juce::uint8 param, const juce::String& text)
{
    if (param == 2)
        swap = text == "1";
    else if (param == 3)
        dataType = zintText(text);
}

void ZCTLBSTONRule::Settings::Zseed(const ZCTLCompilableComponent& block)
{
    dataType = zstoredInt(block, 2);
}

void ZCTLBSTONRule::Settings::Zset(juce::uint8 param, const juce::String& text)
{
    if (param == 2)
        dataType = zintText(text);
}

// ---- conversion frame ----

template <typename Rule>
void ZCTLConversionBlock<Rule>::zrelease()
{
    // Shared by the destructor and the cleanup step. The destructor calls this non-virtual method
    // directly, so it does not depend on virtual dispatch during destruction.
    const juce::ScopedLock lock(stateLock);
    channelTargets.Zclear();
    lastInputs.clear();
    settings = {};
}

template <typename Rule>
void ZCTLConversionBlock<Rule>::ZcleanupProcessControl()
{
    zrelease();
}

template <typename Rule>
void ZCTLConversionBlock<Rule>::ZinitializeProcessControl()
{
    // Runs before the lock below is taken and empties the targets, so a second initialization does
    // not add the channels on top of the old ones.
    ZcleanupProcessControl();
    const int channels = zchannelCount(*this);
    {
        const juce::ScopedLock lock(stateLock);
        channelTargets.ZaddChannels(*this, C_inParam, channels);
        channelTargets.ZaddChannels(*this, C_outParam, channels);
        // Rules that start as Absent keep nullopt, so their first valid input is reported even
        // when it equals the default value. With an Empty start, a first input of no bytes is not
        // reported.
        lastInputs.assign((size_t) channels, std::nullopt);
        for (int channel = 0; channel < channels; ++channel)
        {
            if constexpr (Rule::C_lastInputStart == ZCTLLastInputStart::Stored)
                lastInputs[(size_t) channel] = ZCTLseed<In>(*this, C_inParam, (juce::uint8) channel);
            else if constexpr (Rule::C_lastInputStart == ZCTLLastInputStart::Empty)
                lastInputs[(size_t) channel] = typename In::Value{};
        }
        settings.Zseed(*this);
    }
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

template <typename Rule>
void ZCTLConversionBlock<Rule>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                      juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    ZCTLProcessScope scope(*this);
    ZCTLPass pass(values, valid, changed, targets, texts);
    // Copied once, so the channels of this pass agree on whether they must run.
    const bool pending = processPending;
    // Some rules return a pointer to settings instead of a copy, which spares copying the byte
    // strings. The result must not outlive this call.
    const auto prepared = Rule::Zprepare(settings);
    for (size_t channel = 0; channel < lastInputs.size(); ++channel)
    {
        const int in = inBuf[channel];
        // A pending block also converts unchanged inputs, so a new setting reaches the output
        // without waiting for an input to move.
        if (!pass.ZisValid(in) || !(pending || pass.ZisChanged(in)))
            continue;
        typename In::Value input{};
        if (!zreadInput<In>(pass, in, input))
            continue;
        auto& last = lastInputs[channel];
        // Only the input report depends on this test; the conversion below runs either way. If the
        // setting for true goes from 5 to 8 while the input stays true, the input is not reported
        // again but 8 is written.
        if (!last.has_value() || zdiffers<In>(input, *last))
        {
            last = input;
            pass.ZreportText(channelTargets.Zget(C_inParam, (int) channel), Rule::ZinputText(input));
        }
        const auto output = Rule::Zconvert(prepared, input);
        // The input has already been stored and reported by now; only the output buffer and its
        // report are left alone.
        if (!output.has_value())
            continue;
        pass.template Zwrite<Out>(outBuf[channel], *output);
        pass.template Zreport<Out>(channelTargets.Zget(C_outParam, (int) channel), *output);
    }
}

template <typename Rule>
void ZCTLConversionBlock<Rule>::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                              juce::String& text)
{
    const juce::ScopedLock lock(stateLock);
    if (!zacceptsReport(*this, channel, param, zchannelCount(*this)))
        return;
    // Storing the reported input as the last one keeps the block from reporting the same value
    // back. After a report of "1", a true input still drives the output but adds no input text.
    if (param == C_inParam)
    {
        // The index needs its own check: a whole-block report may carry 255, and the vector is
        // empty before initialization and after cleanup.
        if ((size_t) channel < lastInputs.size())
            lastInputs[channel] = zfromReport<In>(text);
    }
    else if (param != C_outParam)
    {
        // An output report falls past both branches: it stores nothing, yet still marks the block
        // pending.
        settings.Zset(param, text);
    }
    ZsetProcessPending(true);
}

template <typename Rule>
const std::optional<typename ZCTLConversionBlock<Rule>::In::Value>&
ZCTLConversionBlock<Rule>::ZgetLastInput(int channel) const
{
    // A channel outside the vector throws std::out_of_range; a negative one does too, since it
    // turns into a huge index. The reference lasts until the next cleanup or initialization.
    return lastInputs.at((size_t) channel);
}

// ---- feedback ----

template <typename Kind>
void ZCTLFeedbackBlock<Kind>::zrelease()
{
    const juce::ScopedLock lock(stateLock);
    channelTargets.Zclear();
    channels.clear();
}

template <typename Kind>
void ZCTLFeedbackBlock<Kind>::ZcleanupProcessControl()
{
    zrelease();
}

template <typename Kind>
void ZCTLFeedbackBlock<Kind>::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const int count = zchannelCount(*this);
    {
        const juce::ScopedLock lock(stateLock);
        // Only inputs get report targets, because a feedback block never reports its output.
        channelTargets.ZaddChannels(*this, C_inParam, count);
        channels.assign((size_t) count, Channel{});
        for (int channel = 0; channel < count; ++channel)
        {
            auto& state = channels[(size_t) channel];
            // The stored input serves only as the value to compare with. As marked starts false,
            // it is not presented until the second half of a pass has latched an input.
            state.latched = ZCTLseed<Kind>(*this, C_inParam, (juce::uint8) channel);
            if constexpr (std::is_same_v<Kind, ZCTLLogicKind>)
                state.initial = zstoredInt(*this, C_settingParam, (juce::uint8) channel) == 1;
            else
                state.initial = ZCTLseed<Kind>(*this, C_settingParam, (juce::uint8) channel);
            state.marked = false;
        }
    }
    ZCTLFeedbackModuleComponent::ZinitializeProcessControl();
}

template <typename Kind>
void ZCTLFeedbackBlock<Kind>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                    juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    ZCTLProcessScope scope(*this);
    ZCTLPass pass(values, valid, changed, targets, texts);
    for (size_t channel = 0; channel < channels.size(); ++channel)
    {
        auto& state = channels[channel];
        const int out = outBuf[channel];
        // Traced with initial value 5: the first pass finds no valid output and writes 5. Its
        // second half latches a changed input of 7, the next pass writes 7 and clears the mark,
        // and later passes leave the output alone until another input is latched.
        if (state.marked)
        {
            pass.template Zwrite<Kind>(out, state.latched);
            state.marked = false;
        }
        else if (!pass.ZisValid(out))
        {
            pass.template Zwrite<Kind>(out, state.initial);
        }
    }
}

template <typename Kind>
void ZCTLFeedbackBlock<Kind>::ZpostProcessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                        juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock lock(stateLock);
    ZCTLPass pass(values, valid, changed, targets, texts);
    for (size_t channel = 0; channel < channels.size(); ++channel)
    {
        const int in = inBuf[channel];
        if (!pass.ZisValidAndChanged(in))
            continue;
        typename Kind::Value input{};
        if (!zreadInput<Kind>(pass, in, input))
            continue;
        auto& state = channels[channel];
        if (zdiffers<Kind>(input, state.latched))
        {
            state.latched = input;
            pass.template Zreport<Kind>(channelTargets.Zget(C_inParam, (int) channel), input);
        }
        // Set even when the value equals the latched one. With a stored input of 5 and an initial
        // value of 0 on the output, an arriving 5 adds no report but must still replace the 0 in
        // the next pass.
        state.marked = true;
    }
}

template <typename Kind>
void ZCTLFeedbackBlock<Kind>::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                            juce::String& text)
{
    const juce::ScopedLock lock(stateLock);
    // Only the initial value is taken from the device, and only for a channel below the count.
    // Reports of the input leave the latched value as it is.
    if (param != C_settingParam || (int) channel >= zchannelCount(*this)
        || !zacceptsReport(*this, channel, param, zchannelCount(*this)))
        return;
    if ((size_t) channel < channels.size())
    {
        if constexpr (std::is_same_v<Kind, ZCTLLogicKind>)
            channels[channel].initial = zintText(text) == 1;
        else
            channels[channel].initial = Kind::ZfromText(text);
    }
    // A new initial value shows only while the channel has no mark and its output is not valid; it
    // does not replace a value already presented.
    ZsetProcessPending(true);
}

// ---- store ----

template <typename Kind>
void ZCTLStoreBlock<Kind>::zrelease()
{
    const juce::ScopedLock lock(stateLock);
    channelTargets.Zclear();
    lastInputs.clear();
}

template <typename Kind>
void ZCTLStoreBlock<Kind>::ZcleanupProcessControl()
{
    zrelease();
}

template <typename Kind>
void ZCTLStoreBlock<Kind>::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const int count = zchannelCount(*this);
    {
        const juce::ScopedLock lock(stateLock);
        channelTargets.ZaddChannels(*this, C_inParam, count);
        channelTargets.ZaddChannels(*this, C_settingParam, count);
        lastInputs.assign((size_t) count, typename Kind::Value{});
        // Seeding from the stored input means that a first input equal to it counts as already
        // seen.
        for (int channel = 0; channel < count; ++channel)
            lastInputs[(size_t) channel] = ZCTLseed<Kind>(*this, C_inParam, (juce::uint8) channel);
    }
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

template <typename Kind>
void ZCTLStoreBlock<Kind>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                 juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    ZCTLProcessScope scope(*this);
    ZCTLPass pass(values, valid, changed, targets, texts);
    for (size_t channel = 0; channel < lastInputs.size(); ++channel)
    {
        const int in = inBuf[channel];
        if (!pass.ZisValidAndChanged(in))
            continue;
        typename Kind::Value input{};
        // Unlike the conversion frame, an equal input ends the channel here: it is neither
        // reported nor written to the output. Pending does not change that.
        if (!zreadInput<Kind>(pass, in, input) || !zdiffers<Kind>(input, lastInputs[channel]))
            continue;
        lastInputs[channel] = input;
        // Formatted once, so the input and the kept value are reported with identical text.
        const auto text = Kind::Ztext(input);
        pass.ZreportText(channelTargets.Zget(C_inParam, (int) channel), text);
        pass.ZreportText(channelTargets.Zget(C_settingParam, (int) channel), text);
        pass.template Zwrite<Kind>(outBuf[channel], input);
    }
}

template <typename Kind>
void ZCTLStoreBlock<Kind>::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                         juce::String&)
{
    const juce::ScopedLock lock(stateLock);
    // The reported text is not read, and the last inputs stay as the passes left them. An accepted
    // report only marks the block pending.
    if (param != C_settingParam || (int) channel >= zchannelCount(*this))
        return;
    ZsetProcessPending(true);
}

// The template members are defined in this source file, and the header declares these
// instantiations extern. A new rule or kind needs a line in both places, or the classes built on
// it fail to link.
template class ZCTLConversionBlock<ZCTLLTONRule>;
template class ZCTLConversionBlock<ZCTLLTOBRule>;
template class ZCTLConversionBlock<ZCTLNTOLRule>;
template class ZCTLConversionBlock<ZCTLNTOBRule>;
template class ZCTLConversionBlock<ZCTLNTOBSRule>;
template class ZCTLConversionBlock<ZCTLBTOLRule>;
template class ZCTLConversionBlock<ZCTLBTONRule>;
template class ZCTLConversionBlock<ZCTLBSTONRule>;
template class ZCTLFeedbackBlock<ZCTLLogicKind>;
template class ZCTLFeedbackBlock<ZCTLNumericKind>;
template class ZCTLFeedbackBlock<ZCTLBytesKind>;
template class ZCTLStoreBlock<ZCTLLogicKind>;
template class ZCTLStoreBlock<ZCTLNumericKind>;
template class ZCTLStoreBlock<ZCTLBytesKind>;
