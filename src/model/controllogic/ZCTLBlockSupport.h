#pragma once
// What the blocks' evaluation shares, driven by the block's definition: the pass (value slots,
// flags and report lists), target strings per block or channel, seeding from the current-value
// preset, and the acceptance and conversion of values the device reports.
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controllogic/ZCTLValueKind.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <vector>

class ZParameterDefinition;

// One evaluation's view of the driver's slots and the report lists.
class ZCTLPass
{
public:
    ZCTLPass(juce::var** values, bool* valid, bool* changed, juce::Array<juce::String*>& targets,
             juce::StringArray& texts)
        : values(values), valid(valid), changed(changed), targets(targets), texts(texts)
    {
    }

    bool ZisValid(int buffer) const { return valid != nullptr && valid[buffer]; }
    bool ZisChanged(int buffer) const { return changed != nullptr && changed[buffer]; }
    bool ZisValidAndChanged(int buffer) const { return ZisValid(buffer) && ZisChanged(buffer); }

    // The slot's value when it is valid (true), else false and out untouched.
    template <typename Kind>
    bool Zread(int buffer, typename Kind::Value& out) const
    {
        if (!ZisValid(buffer) || values == nullptr || values[buffer] == nullptr)
            return false;
        out = Kind::Zread(*values[buffer]);
        return true;
    }

    // Writes the slot in place and sets its valid and changed flags.
    template <typename Kind>
    void Zwrite(int buffer, const typename Kind::Value& value)
    {
        if (values != nullptr && values[buffer] != nullptr)
            *values[buffer] = Kind::ZtoVar(value);
        if (valid != nullptr)
            valid[buffer] = true;
        if (changed != nullptr)
            changed[buffer] = true;
    }

    // One report entry: the block-owned target and the value text.
    template <typename Kind>
    void Zreport(juce::String* target, const typename Kind::Value& value)
    {
        targets.add(target);
        texts.add(Kind::Ztext(value));
    }
    void ZreportText(juce::String* target, const juce::String& text)
    {
        targets.add(target);
        texts.add(text);
    }

    // Reads a valid input; when it differs from `last`, remembers it and reports it. True when
    // the input was valid.
    template <typename Kind>
    bool ZtakeInput(int buffer, typename Kind::Value& last, juce::String* target)
    {
        typename Kind::Value value{};
        if (!Zread<Kind>(buffer, value))
            return false;
        if (Kind::Zdiffer(value, last))
        {
            last = value;
            Zreport<Kind>(target, last);
        }
        return true;
    }

    // Writes an output, remembers it and reports it.
    template <typename Kind>
    void Zproduce(int buffer, const typename Kind::Value& value, typename Kind::Value& last, juce::String* target)
    {
        Zwrite<Kind>(buffer, value);
        last = value;
        Zreport<Kind>(target, value);
    }

    juce::var** const values;
    bool* const valid;
    bool* const changed;
    juce::Array<juce::String*>& targets;
    juce::StringArray& texts;
};

// The steps a block kind overrides: initialise, clean up and evaluate; with _CLEANED(Class) also
// a destructor that cleans up; Z_CTL_BLOCK_NETWORK_STEP adds the parameter update from the network.
#define Z_CTL_BLOCK_STEPS                                                                                              \
    void ZinitializeProcessControl() override;                                                                         \
    void ZcleanupProcessControl() override;                                                                            \
    void ZprocessControlModule(juce::var** values, bool* valid, bool* changed, int unused,                             \
                               juce::Array<juce::String*>& targets, juce::StringArray& texts) override;
#define Z_CTL_BLOCK_STEPS_CLEANED(Class)                                                                               \
    ~Class() override { Class::ZcleanupProcessControl(); }                                                             \
    Z_CTL_BLOCK_STEPS
#define Z_CTL_BLOCK_NETWORK_STEP                                                                                       \
    void ZupdateModuleParamFromNetwork(juce::uint8 channel, juce::uint8 aux, juce::uint8 param,                        \
                                       juce::String& value) override;

// Holds the state lock for one evaluation and clears the process-pending flag at its end.
class ZCTLProcessScope
{
public:
    explicit ZCTLProcessScope(ZCTLModuleComponent& block) : block(block), lock(block.stateLock) {}
    ~ZCTLProcessScope() { block.ZsetProcessPending(false); }

private:
    ZCTLModuleComponent& block;
    const juce::ScopedLock lock;

    JUCE_DECLARE_NON_COPYABLE(ZCTLProcessScope)
};

// ---- definition queries ----

// The block's definition of a parameter, or null.
ZParameterDefinition* ZCTLgetParameter(const ZCTLCompilableComponent& block, juce::uint8 param);
// The module type (MODTYPE) of a parameter: 9 run-time, 0 setting, 5 storage; 9 when unknown.
juce::uint8 ZCTLgetModuleType(const ZCTLCompilableComponent& block, juce::uint8 param);

// "/CTL/<name>/<COMP_ID>/<MODTYPE>/<channel>/<aux>/<param>" of one block value.
juce::String ZCTLtargetString(ZCTLCompilableComponent& block, juce::uint8 param, juce::uint8 channel,
                              juce::uint8 aux = 0);

// The owned target strings of a block, by parameter and channel (255: the block as a whole).
class ZCTLTargets
{
public:
    // One target (channel 255) for the parameter.
    juce::String* ZaddModule(ZCTLCompilableComponent& block, juce::uint8 param);
    // One target per channel 0 .. channels-1 for the parameter.
    void ZaddChannels(ZCTLCompilableComponent& block, juce::uint8 param, int channels);
    // Every parameter of the definition with MODTYPE 9 or 5: MODULE policy one target, CHANNEL
    // policy one per channel (channels given by the block).
    void ZbuildFromDefinition(ZCTLCompilableComponent& block, int channels);

    // The target of (param, channel); the module target for channel 255; null when not built.
    juce::String* Zget(juce::uint8 param, int channel = 255) const;
    void Zclear() { targets.clear(); }
    bool ZisEmpty() const { return targets.empty(); }

private:
    // param -> targets by channel; the module target at index 0 when built by ZaddModule.
    std::map<int, std::vector<std::unique_ptr<juce::String>>> targets;
    std::map<int, bool> moduleWide;
};

// ---- seeding from the current-value preset ----

// The stored value of (param, channel, aux) under the parameter's module type; void when absent
// (an absent value never repeats a value read before).
juce::var ZCTLreadStoredValue(const ZCTLCompilableComponent& block, juce::uint8 param, juce::uint8 channel,
                              juce::uint8 aux = 0);

template <typename Kind>
typename Kind::Value ZCTLseed(const ZCTLCompilableComponent& block, juce::uint8 param, juce::uint8 channel,
                              juce::uint8 aux = 0)
{
    return Kind::Zread(ZCTLreadStoredValue(block, param, channel, aux));
}

// ---- values the device reports ----

// Whether the block takes a reported value for (channel, aux, param): the parameter is in the
// definition, and its policy fits the channel (MODULE: 255; CHANNEL: below channels). On true,
// out holds the text converted by the parameter's value type (VT).
bool ZCTLacceptNetworkValue(const ZCTLCompilableComponent& block, juce::uint8 channel, juce::uint8 aux,
                            juce::uint8 param, const juce::String& text, int channels, juce::var& out);
