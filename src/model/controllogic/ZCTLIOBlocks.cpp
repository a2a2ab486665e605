/*
 * Exchanges values between a block's input and output points and a device parameter behind a
 * proxy. The logic and numeric blocks share one template, and a ZCTLIOConversion specialization
 * per kind supplies the scaling and takes the ranges from a panel control; the byte-string block
 * passes its data unscaled. A process pass first takes a changed input into the state and sends
 * it, then, if the proxy holds a value from the network, takes that into the same state and puts
 * it on the output. Without a proxy a pass does nothing.
 */
#include "model/controllogic/ZCTLIOBlocks.h"

#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"
#include "proxy/ZDSPProxy.h"

#include <cmath>
#include <limits>

namespace
{
// The definition of the control's first target when that is a maker DSP parameter with one.
const ZParameterDefinition* makerDefinitionOf(ZControlBaseComponent& control)
{
    // The list must be known to be non-empty before element 0 is read. On a null result callers
    // use the control's own limits.
    if (control.parameterList.isEmpty() || dynamic_cast<ZDSPZorvanParameterID*>(control.parameterList[0]) == nullptr)
        return nullptr;
    return control.ZgetDefinitionCache();
}

// The UI range and step of a control as raw values: its own, narrowed by the definition when
// it has one (the step then the larger of both, or the definition's when the control sets none).
struct RawRange
{
    int maximum, minimum, step;
};

RawRange rawRangeOf(ZControlBaseComponent& control, const ZParameterDefinition* definition)
{
    if (definition == nullptr)
        return {control.maxValue, control.minValue, control.stepValue};
    const int step = control.stepValue == ZControlBaseComponent::C_notSetStep
                         ? definition->stepValue
                         : juce::jmax(control.stepValue, definition->stepValue);
    // The tighter limit wins on each side: a control of 0 to 100 with step 1 and a definition of
    // 10 to 50 with step 5 give 10 to 50 with step 5.
    return {juce::jmin(definition->maxValue, control.maxValue), juce::jmax(definition->minValue, control.minValue),
            step};
}

// True for neighbouring limits such as 0 and 1, or 5 and 6. The difference is taken in 64 bits
// because two extreme ints would overflow in 32.
bool spansTwoValues(ZControlBaseComponent* control)
{
    return control != nullptr &&
           (juce::int64) control->ZgetDSPMaxValue() - (juce::int64) control->ZgetDSPMinValue() == 1;
}
} // namespace

// Logic kind: off and on stand for the two ends of the DSP range, so only a control with exactly
// two values is accepted. Its UI limits stay raw, without display conversion.
template <>
struct ZCTLIOConversion<ZCTLLogicKind>
{
    static std::optional<int> ZtoDSP(const ZCTLIORange& r, bool on) { return r.ZlogicToDSP(on); }
    static bool ZfromDSP(const ZCTLIORange& r, juce::int64 dsp) { return r.ZdspToLogic(dsp); }
    static bool Zcheck(ZControlBaseComponent* control) { return spansTwoValues(control); }

    static bool Zupdate(ZCTLIOModuleComponent& block, ZControlBaseComponent* control)
    {
        // A refused control returns before any field is written, so the block keeps its earlier
        // ranges.
        if (!spansTwoValues(control))
            return false;
        const auto* definition = makerDefinitionOf(*control);
        const auto raw = rawRangeOf(*control, definition);
        block.uiMax = raw.maximum;
        block.uiMin = raw.minimum;
        block.uiStep = raw.step;
        block.dspMax = definition != nullptr ? definition->maxValue : control->ZgetDSPMaxValue();
        block.dspMin = definition != nullptr ? definition->minValue : control->ZgetDSPMinValue();
        return true;
    }
};

// Numeric kind: accepts any control that is not null and scales linearly. The UI limits are
// converted to display numbers, since the block's points carry those rather than raw values.
template <>
struct ZCTLIOConversion<ZCTLNumericKind>
{
    static std::optional<int> ZtoDSP(const ZCTLIORange& r, double x) { return r.ZuiToDSP(x); }
    static double ZfromDSP(const ZCTLIORange& r, juce::int64 dsp) { return r.ZdspToUI(dsp); }
    static bool Zcheck(ZControlBaseComponent* control) { return control != nullptr; }

    static bool Zupdate(ZCTLIOModuleComponent& block, ZControlBaseComponent* control)
    {
        if (control == nullptr)
            return false;
        const auto* definition = makerDefinitionOf(*control);
        const auto raw = rawRangeOf(*control, definition);
        block.uiMax = control->ZconvertDisplayRawValueToDisplayDouble(raw.maximum);
        block.uiMin = control->ZconvertDisplayRawValueToDisplayDouble(raw.minimum);
        block.uiStep = control->ZconvertDisplayRawValueToDisplayDouble(raw.step);
        // A maximum that follows the dynamic channel count is the UI maximum itself, when a
        // 32-bit integer holds it.
        const double followed = std::trunc(block.uiMax);
        // The finite and range tests must stay ahead of the cast below, which is undefined for a
        // value no int holds. A UI maximum of 64.7 gives a DSP maximum of 64.
        if ((control->dynamicInputMax || control->dynamicOutputMax) && std::isfinite(followed) &&
            followed >= (double) std::numeric_limits<int>::min() && followed <= (double) std::numeric_limits<int>::max())
            block.dspMax = (int) followed;
        else
            block.dspMax = definition != nullptr ? definition->maxValue : control->ZgetDSPMaxValue();
        block.dspMin = definition != nullptr ? definition->minValue : control->ZgetDSPMinValue();
        return true;
    }
};

// Built afresh from the block's fields at each conversion, so limits set by ZupdateDSPRange count
// from the next one.
template <typename Kind>
ZCTLIORange ZCTLValueIOBlock<Kind>::ZgetRange() const
{
    ZCTLIORange r;
    r.uiMaximum = uiMax;
    r.uiMinimum = uiMin;
    r.dspMaximum = dspMax;
    r.dspMinimum = dspMin;
    return r;
}

template <typename Kind>
void ZCTLValueIOBlock<Kind>::ZinitializeProcessControl()
{
    {
        // ZgetState reads the state under this lock, so it is replaced under it too.
        const juce::ScopedLock sl(stateLock);
        target = ZCTLtargetString(*this, 0, 255);
        state = ZCTLseed<Kind>(*this, 0, 255);
    }
    ZsetProcessPending(true);
}

template <typename Kind>
void ZCTLValueIOBlock<Kind>::zsendState()
{
    // The proxy is used without a null test; ZprocessControlModule has already made sure there is
    // one.
    if (!proxy->ZisProxyOnline())
        return;
    if (const auto dsp = ZCTLIOConversion<Kind>::ZtoDSP(ZgetRange(), state))
    {
        juce::var value(*dsp);
        proxy->ZupdateNetwork(value, false);
    }
}

template <typename Kind>
void ZCTLValueIOBlock<Kind>::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    ZCTLProcessScope scope(*this);
    if (proxy == nullptr)
        return;
    ZCTLPass pass(values, valid, changed, targets, texts);
    const int in = inBuf[0];
    const int out = outBuf[0];
    Value input{};
    // An input counts only when its slot is above 0, is flagged as changed and can be read as this
    // kind.
    if (in > 0 && pass.ZisChanged(in) && pass.Zread<Kind>(in, input))
    {
        if (Kind::Zdiffer(input, state))
        {
            state = input;
            pass.Zwrite<Kind>(out, state);
            pass.template Zreport<Kind>(&target, state);
        }
        // Sent even when the input equals the state, while the output is written only on a
        // difference.
        zsendState();
    }
    // Comes after the input on purpose of order: when both arrive in one pass, the device's value
    // replaces the state the input has just set.
    if (!proxy->valueFromNetwork.load())
        return;
    // A device value with no integer reading is left alone.
    const auto dsp = ZCTLIORange::ZvarAsInteger(proxy->ZgetDSPValue());
    if (!dsp)
        return;
    const Value remembered = state;
    state = ZCTLIOConversion<Kind>::ZfromDSP(ZgetRange(), *dsp);
    // Has to be read before valid[out] is set below, or the first value could not be told from a
    // repeat.
    const bool wasValid = pass.ZisValid(out);
    if (values[out] != nullptr)
        *values[out] = Kind::ZtoVar(state);
    // The output value is refreshed each time, but it is flagged as changed only when it differs
    // or was not valid before.
    if (!wasValid || Kind::Zdiffer(state, remembered))
    {
        changed[out] = true;
        pass.template Zreport<Kind>(&target, state);
    }
    valid[out] = true;
    // Writes the converted state back, so the device ends up with a value the range produces. For
    // logic with DSP limits 0 and 1, a device value of 5 reads as on and 1 is sent.
    zsendState();
}

template <typename Kind>
bool ZCTLValueIOBlock<Kind>::ZcheckDSPRange(ZControlBaseComponent* control)
{
    return ZCTLIOConversion<Kind>::Zcheck(control);
}

template <typename Kind>
bool ZCTLValueIOBlock<Kind>::ZupdateDSPRange(ZControlBaseComponent* control)
{
    return ZCTLIOConversion<Kind>::Zupdate(*this, control);
}

// The member bodies are visible only in this source file, so both kinds are instantiated here,
// after the conversions they use. A further kind needs its own line and its own ZCTLIOConversion
// specialization.
template class ZCTLValueIOBlock<ZCTLLogicKind>;
template class ZCTLValueIOBlock<ZCTLNumericKind>;

// ---- byte-string block

void ZCTLBinaryIOModuleComponent::ZinitializeProcessControl()
{
    // Empties the state first: this block starts without bytes instead of seeding from a stored
    // value. The call releases the lock before it is taken again below.
    ZcleanupProcessControl();
    {
        const juce::ScopedLock sl(stateLock);
        target = ZCTLtargetString(*this, 0, 255);
    }
    ZsetProcessPending(true);
}

void ZCTLBinaryIOModuleComponent::ZcleanupProcessControl()
{
    const juce::ScopedLock sl(stateLock);
    state.reset();
}

void ZCTLBinaryIOModuleComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                        juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    ZCTLProcessScope scope(*this);
    if (proxy == nullptr)
        return;
    ZCTLPass pass(values, valid, changed, targets, texts);
    const int in = inBuf[0];
    const int out = outBuf[0];
    // Every byte-string input is passed on, equal to the state or not.
    if (in > 0 && pass.ZisValidAndChanged(in) && values[in] != nullptr)
        if (const auto* input = values[in]->getBinaryData())
        {
            // The bytes are copied into the state first, and the report, the output and the
            // network write all work from that copy.
            state = *input;
            pass.Zreport<ZCTLBytesKind>(&target, state);
            pass.Zwrite<ZCTLBytesKind>(out, state);
            if (proxy->ZisProxyOnline())
            {
                juce::var bytes(state);
                proxy->ZupdateNetwork(bytes, false);
            }
        }
    if (!proxy->valueFromNetwork.load())
        return;
    // The device's bytes go to the output only; they are not written back.
    const juce::var device = proxy->ZgetDSPValue();
    // The pointer refers into device, so that variable must outlive each use of bytes. A value
    // that is not binary gives null and leaves state and output alone.
    const auto* bytes = device.getBinaryData();
    if (bytes == nullptr)
        return;
    // Compared before the assignment below, which would make the two equal.
    const bool differs = state != *bytes;
    state = *bytes;
    const bool wasValid = pass.ZisValid(out);
    if (values[out] != nullptr)
        *values[out] = ZCTLBytesKind::ZtoVar(state);
    // The first valid output is flagged as changed even if its bytes equal the state.
    if (!wasValid || differs)
    {
        changed[out] = true;
        pass.Zreport<ZCTLBytesKind>(&target, state);
    }
    valid[out] = true;
}
