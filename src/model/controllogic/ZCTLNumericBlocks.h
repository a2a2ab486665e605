#pragma once
// The numeric and byte-string blocks (constants, range conversion, conditions, arithmetic,
// counter, selectors, extractors, combiner), the user-interface input blocks and the Lua block.
// Twin blocks are one template over the value kind; NADD and NMULT one template over an
// operator; NIF and BIF one template over their condition rule.
#include "model/controllogic/ZCTLBlockSupport.h"
#include "model/controllogic/ZCTLNumericSupport.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace ZCTLNumeric
{
// NADD and NMULT: start value and step of the fold.
struct ZFoldOperator
{
    double start;
    double (*combine)(double, double);
};
extern const ZFoldOperator C_add;
extern const ZFoldOperator C_multiply;

// NIF: thousandths compared by an operator. Conditions are seeded from (0, c, 0, 3) and (0, c, 0, 4).
struct ZNumberConditions
{
    using Kind = ZNumberKind;
    struct Condition
    {
        int op = 0;
        double constant = 0.0;
    };
    // NIF reports its input only when it differs.
    static constexpr bool C_inputReportedAlways = false;
    static void Zseed(const ZCTLCompilableComponent& block, Condition& condition, juce::uint8 channel);
    static bool Zupdate(Condition& condition, juce::uint8 param, const juce::String& text);
    static bool Zmatches(const Condition& condition, double input);
};

// BIF: equal bytes. Constants are seeded from (0, c, 0, 3).
struct ZBytesConditions
{
    using Kind = ZBytesKind;
    struct Condition
    {
        juce::MemoryBlock constant;
    };
    // BIF reports its input on every evaluation.
    static constexpr bool C_inputReportedAlways = true;
    static void Zseed(const ZCTLCompilableComponent& block, Condition& condition, juce::uint8 channel);
    static bool Zupdate(Condition& condition, juce::uint8 param, const juce::String& text);
    static bool Zmatches(const Condition& condition, const juce::MemoryBlock& input)
    {
        return condition.constant == input;
    }
};
} // namespace ZCTLNumeric

// NCONST, BCONST: one constant per channel, rewritten after initialise and network updates.
template <class Kind>
class ZCTLConstantBlock : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLConstantBlock)
    Z_CTL_BLOCK_NETWORK_STEP

    std::vector<juce::String> outputTargets;
    std::vector<typename Kind::Value> constants;
};

// NIF, BIF: the first matching condition; output 0 its 1-based number, output c+1 condition c.
template <class Rule>
class ZCTLConditionBlock : public ZCTLCompilableComponent
{
public:
    using Value = typename Rule::Kind::Value;
    struct Entry
    {
        juce::String target;
        typename Rule::Condition condition;
        bool state = false;
    };

    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLConditionBlock)
    Z_CTL_BLOCK_NETWORK_STEP

    juce::String inputTarget, matchedTarget;
    Value lastInput{};
    double matched = 0.0;
    // One entry per output point: the N conditions, then one entry that is never evaluated.
    std::vector<Entry> entries;
};

// NADD, NMULT: all inputs folded by one operator.
template <const ZCTLNumeric::ZFoldOperator& Op>
class ZCTLFoldBlock : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLFoldBlock)

    std::vector<juce::String> inputTargets;
    std::vector<double> inputValues;
    juce::String resultTarget;
    double result = 0.0;
};

// NINSEL, BINSEL: the selected one of N data inputs to the output.
template <class Kind>
class ZCTLInputSelectorBlock : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLInputSelectorBlock)

    juce::String selectionTarget, outputTarget;
    double selection = 0.0;
    std::vector<juce::String> inputTargets;
    std::vector<typename Kind::Value> inputValues;
    typename Kind::Value outputValue{};
};

// NOUTSEL, BOUTSEL: the input to the selected one of N outputs.
template <class Kind>
class ZCTLOutputSelectorBlock : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLOutputSelectorBlock)

    juce::String selectionTarget, inputTarget;
    double selection = 0.0;
    typename Kind::Value inputValue{};
    std::vector<juce::String> outputTargets;
    std::vector<typename Kind::Value> outputValues;
};

class ZCTLNCONST_CComponent final : public ZCTLConstantBlock<ZCTLNumeric::ZNumberKind>
{
};

class ZCTLBCONST_CComponent final : public ZCTLConstantBlock<ZCTLNumeric::ZBytesKind>
{
};

class ZCTLNIF____CComponent final : public ZCTLConditionBlock<ZCTLNumeric::ZNumberConditions>
{
};

class ZCTLBIF____CComponent final : public ZCTLConditionBlock<ZCTLNumeric::ZBytesConditions>
{
};

class ZCTLNADD___CComponent final : public ZCTLFoldBlock<ZCTLNumeric::C_add>
{
};

class ZCTLNMULT__CComponent final : public ZCTLFoldBlock<ZCTLNumeric::C_multiply>
{
};

class ZCTLNINSEL_CComponent final : public ZCTLInputSelectorBlock<ZCTLNumeric::ZNumberKind>
{
};

class ZCTLBINSEL_CComponent final : public ZCTLInputSelectorBlock<ZCTLNumeric::ZBytesKind>
{
};

class ZCTLNOUTSELCComponent final : public ZCTLOutputSelectorBlock<ZCTLNumeric::ZNumberKind>
{
};

class ZCTLBOUTSELCComponent final : public ZCTLOutputSelectorBlock<ZCTLNumeric::ZBytesKind>
{
};

// NRCONV: each channel mapped linearly from the input range onto the output range.
class ZCTLNRCONV_CComponent final : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLNRCONV_CComponent)
    Z_CTL_BLOCK_NETWORK_STEP

    struct Channel
    {
        double inValue = 0.0, outValue = 0.0;
        juce::String inTarget, outTarget;
    };
    std::vector<Channel> channels;
    // Parameters 2 to 5: input low, input high, output low, output high.
    double range[4] = {};
};

// NSUB: input 0 minus the others.
class ZCTLNSUB___CComponent final : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLNSUB___CComponent)

    juce::String minuendTarget, resultTarget;
    double minuend = 0.0, result = 0.0;
    std::vector<juce::String> subtrahendTargets;
    std::vector<double> subtrahends;
};

// NDIV: integer quotient and remainder of input 0 by the product of the others.
class ZCTLNDIV___CComponent final : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLNDIV___CComponent)

    juce::String dividendTarget, resultTarget, remainderTarget;
    double dividend = 0.0, remainder = 0.0;
    int result = 0;
    std::vector<juce::String> divisorTargets;
    std::vector<double> divisors;
};

// NINC: a counter stepped by the falling edges of Inc and Dec within limits; Reset restarts it.
class ZCTLNINC___CComponent final : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLNINC___CComponent)
    Z_CTL_BLOCK_NETWORK_STEP

    juce::String stateTargets[3], resultTarget;
    bool states[3] = {}; // reset, increment, decrement
    double counter = 0.0, step = 1.0, lowerLimit = 0.0, upperLimit = 1.0, initialValue = 0.0;
};

// BEXTRA: fixed byte ranges of the input, one per channel.
class ZCTLBEXTRA_CComponent final : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLBEXTRA_CComponent)
    Z_CTL_BLOCK_NETWORK_STEP

    juce::String inputTarget;
    juce::MemoryBlock input;
    struct Channel
    {
        juce::String target;
        int from = 0, to = 0;
        juce::MemoryBlock piece;
    };
    std::vector<Channel> channels;
};

// BEXVAR: consecutive pieces of the input, of fixed width or up to a terminator byte.
class ZCTLBEXVAR_CComponent final : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLBEXVAR_CComponent)
    Z_CTL_BLOCK_NETWORK_STEP

    juce::String inputTarget;
    juce::MemoryBlock input;
    struct Channel
    {
        juce::String target;
        bool variable = false;
        int width = 0;
        juce::uint8 terminator = 0;
        juce::MemoryBlock piece;
    };
    std::vector<Channel> channels;
};

// BCOMB: the inputs joined end to end.
class ZCTLBCOMB__CComponent final : public ZCTLCompilableComponent
{
public:
    Z_CTL_BLOCK_STEPS_CLEANED(ZCTLBCOMB__CComponent)

    std::vector<juce::String> inputTargets;
    std::vector<juce::MemoryBlock> inputs;
    juce::String outputTarget;
    juce::MemoryBlock combined;
};

#include "model/controllogic/ZCTLLuaBlock.h"
#include "model/controllogic/ZCTLUIBlocks.h"
