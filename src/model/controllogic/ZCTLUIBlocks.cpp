/*
 * Turns what a user does on a panel control into a block output, and shows the block's input back
 * on that control. Stored parameters are loaded at initialisation, network updates change them
 * later, and each process pass compares the panel's state with the last output to decide who
 * drives the output. Those three paths share the block's fields under stateLock. Each pass reports
 * its changes as pairs of target string and text in the two arrays it is given.
 */
#include "model/controllogic/ZCTLUIBlocks.h"

#include "model/controllogic/ZCTLNumericBlocks.h"

using namespace ZCTLNumeric;

namespace
{
// An input is taken when it holds a value written in this pass.
bool inputIsNew(const bool* valid, const bool* changed, int buf)
{
    // Both flags are needed: a value left from an earlier pass can still be valid, and taking it
    // again would look like fresh input.
    return valid[buf] && changed[buf];
}

void markOutput(juce::var** values, bool* valid, bool* changed, int buf, juce::var value)
{
    *values[buf] = std::move(value);
    // Both flags are set together, so a block that tests its input with inputIsNew takes this
    // value as new.
    valid[buf] = changed[buf] = true;
}

// Adds one entry to each array, so a target and its text share an index. The address of the target
// is stored, so the string must outlive the use of the arrays.
void send(juce::Array<juce::String*>& targets, juce::StringArray& texts, juce::String& target,
          const juce::String& text)
{
    targets.add(&target);
    texts.add(text);
}

const char* logicText(bool state)
{
    return state ? "1" : "0";
}
} // namespace

// ================= toggle =================

void ZCTLUIBTN__CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    inState = ZstoredState(ZCTLreadStoredValue(*this, 0, 255));
    inStateTarget = ZCTLtargetString(*this, 0, 255);
    outState = ZstoredState(ZCTLreadStoredValue(*this, 1, 255));
    outStateTarget = ZCTLtargetString(*this, 1, 255);
    buttonType = ZstoredInteger(ZCTLreadStoredValue(*this, 2, 255));
    currentState = ZstoredState(ZCTLreadStoredValue(*this, 3, 255));
    currentStateTarget = ZCTLtargetString(*this, 3, 255);
    inputUpdatesUIOnly = ZstoredInteger(ZCTLreadStoredValue(*this, 4, 255)) == 1;
    // Starting the output at the panel's state keeps the first pass from seeing a panel change;
    // without new input it then writes the output through the pending branch.
    outState = currentState;
    processPending = true;
}

void ZCTLUIBTN__CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(stateLock);
    const int in = inBuf[0], out = outBuf[0];
    const bool inputRead = inputIsNew(valid, changed, in);
    if (inputRead)
    {
        inState = (bool) *values[in];
        send(targets, texts, inStateTarget, logicText(inState));
    }
    // With the panel at 1, the last output 0 and a new input of 0, the output becomes 1 and the
    // input is only reported. In UI-only mode this branch is off, and a panel change reaches the
    // output through the pending branch when no new input arrives.
    if (currentState != outState && !inputUpdatesUIOnly)
    {
        // The panel wins over an input of the same pass.
        markOutput(values, valid, changed, out, currentState);
        outState = currentState;
        send(targets, texts, outStateTarget, logicText(outState));
    }
    else if (inputRead)
    {
        if (!inputUpdatesUIOnly)
        {
            markOutput(values, valid, changed, out, inState);
            // The output slot is written for each new input taken here, but its text is sent only
            // when the state changes.
            if (outState != inState)
            {
                outState = inState;
                send(targets, texts, outStateTarget, logicText(outState));
            }
        }
        // The panel state follows the input. Outside UI-only mode it now equals outState, so the
        // next pass does not mistake the input for a button press.
        currentState = inState;
        send(targets, texts, currentStateTarget, logicText(currentState));
    }
    else if (processPending)
    {
        markOutput(values, valid, changed, out, currentState);
        outState = currentState;
        send(targets, texts, outStateTarget, logicText(outState));
    }
    processPending = false;
}

void ZCTLUIBTN__CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& text)
{
    const juce::ScopedLock sl(stateLock);
    // The parameters are taken on channel 255 only, the channel the stored values are read with.
    if (channel != 255)
        return;
    switch (param)
    {
    case 0: inState = text == "1"; break;
    case 1: outState = text == "1"; break;
    case 2: buttonType = ZreadInteger(text); break;
    case 3: currentState = text == "1"; break;
    case 4: inputUpdatesUIOnly = text == "1"; break;
    default: return;
    }
    processPending = true;
}

// ================= slider, radio =================

void ZCTLUIRangeBlock::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    inValue = ZstoredNumber(ZCTLreadStoredValue(*this, 0, 255));
    inValueTarget = ZCTLtargetString(*this, 0, 255);
    outValue = ZstoredNumber(ZCTLreadStoredValue(*this, 1, 255));
    outValueTarget = ZCTLtargetString(*this, 1, 255);
    zeroPercentValue = ZstoredNumber(ZCTLreadStoredValue(*this, 2, 255));
    fullScaleValue = ZstoredNumber(ZCTLreadStoredValue(*this, 3, 255));
    currentValue = ZstoredInteger(ZCTLreadStoredValue(*this, 4, 255));
    currentValueTarget = ZCTLtargetString(*this, 4, 255);
    inputUpdatesUIOnly = ZstoredInteger(ZCTLreadStoredValue(*this, 5, 255)) == 1;
    // Unlike the toggle, the stored output value is kept, so the first pass writes the output only
    // if the panel, or a new input, calls for it.
    processPending = true;
}

// With 0 and 200 as the ends, 50 gives 50 / 200 * 1000 = 250, and the cast cuts off any fraction.
int ZCTLUIRangeBlock::ZpositionOf(double x) const
{
    // The negated comparison also catches a NaN, which would pass a plain x <= test and reach the
    // cast.
    if (!(x > zeroPercentValue))
        return 0;
    if (!(x < fullScaleValue))
        return 1000;
    // Here zero < x < full, so the range is not empty and the result lies in 0..1000.
    return (int) ((x - zeroPercentValue) / (fullScaleValue - zeroPercentValue) * 1000.0);
}

// The reverse of ZpositionOf: position 250 between 0 and 200 gives 50. An empty range gives the 0
// % value.
double ZCTLUIRangeBlock::ZpanelValue() const
{
    return zeroPercentValue + (double) currentValue * (fullScaleValue - zeroPercentValue) / 1000.0;
}

void ZCTLUIRangeBlock::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                             juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(stateLock);
    const int in = inBuf[0], out = outBuf[0];
    double x = 0.0;
    const bool inputRead = inputIsNew(valid, changed, in);
    if (inputRead)
    {
        inValue = (double) *values[in];
        send(targets, texts, inValueTarget, ZnumberText(inValue));
        x = inValue;
    }
    // Worked out before an input can move currentValue, so it still stands for the panel's own
    // position.
    const double m = ZpanelValue();
    if (ZNumberKind::Zdiffer(m, outValue) && !inputUpdatesUIOnly)
    {
        outValue = m;
        markOutput(values, valid, changed, out, m);
        send(targets, texts, outValueTarget, ZnumberText(outValue));
    }
    else if (inputRead)
    {
        const int p = ZpositionOf(x);
        if (!inputUpdatesUIOnly)
        {
            markOutput(values, valid, changed, out, x);
            outValue = x;
            send(targets, texts, outValueTarget, ZnumberText(outValue));
        }
        currentValue = p;
        send(targets, texts, currentValueTarget, juce::String(currentValue));
    }
    else if (processPending && ZpositionOf(outValue) != currentValue)
    {
        // Positions are compared here, not values: an output of 50.19 in a range of 0 to 200 is
        // position 250, so a panel at 250 leaves it alone. In UI-only mode this is the way a panel
        // move gets to the output.
        outValue = m;
        markOutput(values, valid, changed, out, m);
        send(targets, texts, outValueTarget, ZnumberText(outValue));
    }
    processPending = false;
}

void ZCTLUIRangeBlock::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                     juce::String& text)
{
    const juce::ScopedLock sl(stateLock);
    if (channel != 255)
        return;
    switch (param)
    {
    case 0: inValue = ZreadNumber(text); break;
    case 1: outValue = ZreadNumber(text); break;
    case 2: zeroPercentValue = ZreadNumber(text); break;
    case 3: fullScaleValue = ZreadNumber(text); break;
    case 4: currentValue = ZreadInteger(text); break;
    case 5: inputUpdatesUIOnly = text == "1"; break;
    default: return;
    }
    processPending = true;
}

// ================= momentary =================

void ZCTLUIMBTN_CComponent::ZinitializeProcessControl()
{
    ZcleanupProcessControl();
    const juce::ScopedLock sl(stateLock);
    outState = ZstoredState(ZCTLreadStoredValue(*this, 0, 255));
    outStateTarget = ZCTLtargetString(*this, 0, 255);
    currentState = ZstoredState(ZCTLreadStoredValue(*this, 1, 255));
    currentStateTarget = ZCTLtargetString(*this, 1, 255);
    processPending = true;
}

void ZCTLUIMBTN_CComponent::ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int,
                                                  juce::Array<juce::String*>& targets, juce::StringArray& texts)
{
    const juce::ScopedLock sl(stateLock);
    // Only a difference is written, so a pass with equal states leaves the output slot and its
    // flags untouched.
    if (currentState != outState)
    {
        markOutput(values, valid, changed, outBuf[0], currentState);
        outState = currentState;
        send(targets, texts, outStateTarget, logicText(outState));
    }
    processPending = false;
}

void ZCTLUIMBTN_CComponent::ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8, juce::uint8 param,
                                                          juce::String& text)
{
    const juce::ScopedLock sl(stateLock);
    // Refusing parameters above 1 here lets the next statement choose between just two fields.
    if (channel != 255 || param > 1)
        return;
    (param == 0 ? outState : currentState) = text == "1";
    processPending = true;
}
