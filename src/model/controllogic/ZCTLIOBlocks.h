#pragma once
// The I/O blocks: one device parameter each, exchanged through its run-time proxy. A new value
// on the input is converted to the parameter's range and written to the device; the device's
// value is converted back and put on the output.
#include "model/controllogic/ZCTLBlockSupport.h"
#include "model/controllogic/ZCTLIORange.h"

// How the logic and numeric blocks convert and take their ranges from a panel control.
template <typename Kind>
struct ZCTLIOConversion;

// The logic and numeric blocks: one template over the value kind.
template <typename Kind>
class ZCTLValueIOBlock : public ZCTLIOModuleComponent
{
public:
    using Value = typename Kind::Value;

    // Target (9, 255, 0, 0); the state from the stored value (void: false or 0).
    void ZinitializeProcessControl() override;
    void ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int unused,
                               juce::Array<juce::String*>& targets, juce::StringArray& texts) override;
    bool ZcheckDSPRange(ZControlBaseComponent* control) override;
    bool ZupdateDSPRange(ZControlBaseComponent* control) override;

    Value ZgetState() const
    {
        const juce::ScopedLock sl(stateLock);
        return state;
    }
    ZCTLIORange ZgetRange() const;

private:
    // Writes the state's device value while the proxy is online (the proxy drops equal values);
    // a state with no 32-bit device value is not written.
    void zsendState();

    juce::String target;
    Value state{};
};

class ZCTLLogicIOModuleComponent final : public ZCTLValueIOBlock<ZCTLLogicKind>
{
};

class ZCTLNumericIOModuleComponent final : public ZCTLValueIOBlock<ZCTLNumericKind>
{
};

// The byte-string block: every input passed on as it is; the device's bytes on the output.
class ZCTLBinaryIOModuleComponent final : public ZCTLIOModuleComponent
{
public:
    Z_CTL_BLOCK_STEPS
    bool ZcheckDSPRange(ZControlBaseComponent* control) override { return control != nullptr; }
    // Takes no range from the control.
    bool ZupdateDSPRange(ZControlBaseComponent* control) override { return control != nullptr; }

    juce::MemoryBlock ZgetState() const
    {
        const juce::ScopedLock sl(stateLock);
        return state;
    }

private:
    juce::String target;
    juce::MemoryBlock state;
};
