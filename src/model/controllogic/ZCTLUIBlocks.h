#pragma once
// Control-logic blocks that put a touch-panel control into the schematic: toggle and momentary
// buttons, slider and radio buttons. The panel control writes the block's Current State or
// Current Value parameter; the block turns it into its output value, and its input is shown
// back on the control.
#include "model/controllogic/ZCTLBlockSupport.h"

#include <juce_core/juce_core.h>

// Toggle button: logic input and output; Current State (parameter 3) is the panel's state.
class ZCTLUIBTN__CComponent final : public ZCTLCompilableComponent
{
public:
    ZCTLUIBTN__CComponent() { ZsetRunRule(ZRunRule::always); }
    void ZinitializeProcessControl() override;
    void ZcleanupProcessControl() override {}
    void ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int unused,
                               juce::Array<juce::String*>& targets, juce::StringArray& texts) override;
    Z_CTL_BLOCK_NETWORK_STEP

    juce::String inStateTarget, outStateTarget, currentStateTarget;
    bool inState = false, outState = false;
    int buttonType = 0; // stored only
    bool currentState = false;
    bool inputUpdatesUIOnly = false; // "Input update UI only" (parameter 4 is 1)
};

// Slider and radio buttons: numeric input and output; Current Value (parameter 4) is the panel's
// position in tenths of a percent between the 0 % value (parameter 2) and the 100 % value (3).
class ZCTLUIRangeBlock : public ZCTLCompilableComponent
{
public:
    ZCTLUIRangeBlock() { ZsetRunRule(ZRunRule::always); }
    void ZinitializeProcessControl() override;
    void ZcleanupProcessControl() override {}
    void ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int unused,
                               juce::Array<juce::String*>& targets, juce::StringArray& texts) override;
    Z_CTL_BLOCK_NETWORK_STEP

    // The position (0..1000) of x: 0 at or below the 0 % value, 1000 at or above the 100 % value;
    // never divides by an empty range.
    int ZpositionOf(double x) const;
    // The value the current position stands for.
    double ZpanelValue() const;

    juce::String inValueTarget, outValueTarget, currentValueTarget;
    double inValue = 0.0, outValue = 0.0, zeroPercentValue = 0.0, fullScaleValue = 0.0;
    int currentValue = 0;
    bool inputUpdatesUIOnly = false;
};

class ZCTLUISLID_CComponent final : public ZCTLUIRangeBlock
{
};

class ZCTLUIRBTN_CComponent final : public ZCTLUIRangeBlock
{
};

// Momentary button: one logic output following Current State (parameter 1).
class ZCTLUIMBTN_CComponent final : public ZCTLCompilableComponent
{
public:
    void ZinitializeProcessControl() override;
    void ZcleanupProcessControl() override {}
    void ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int unused,
                               juce::Array<juce::String*>& targets, juce::StringArray& texts) override;
    Z_CTL_BLOCK_NETWORK_STEP

    juce::String outStateTarget, currentStateTarget;
    bool outState = false, currentState = false;
};
