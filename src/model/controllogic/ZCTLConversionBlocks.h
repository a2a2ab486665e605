#pragma once
// The conversion blocks (logic/numeric/byte-string conversions and numeric encodings), the feedback blocks and the store blocks.
// Each class is final. The eight conversion blocks are one channel frame over a conversion rule; the
// feedback and store blocks are one template each over the value kind.
#include "model/controllogic/ZCTLBlockSupport.h"
#include "model/controllogic/ZCTLConversionCodecs.h"

#include <optional>
#include <vector>

// ---- conversion rules ----
// A rule names its input and output kinds, where the last input seen starts, its settings (seeded
// from the stored values, changed by the device's reports), what it works out once per evaluation
// and the output of one channel (none: the channel writes and reports no output).

enum class ZCTLLastInputStart
{
    Absent,   // the first valid input is always reported
    Empty,    // starts as the empty value of the kind
    Stored,   // the stored "In" value of the channel (absent: empty)
};

template <typename InKind, typename OutKind>
struct ZCTLConversionRule
{
    using In = InKind;
    using Out = OutKind;
    static constexpr ZCTLLastInputStart C_lastInputStart = ZCTLLastInputStart::Absent;
    static juce::String ZinputText(const typename In::Value& value) { return In::Ztext(value); }
};

struct ZCTLLTONRule : ZCTLConversionRule<ZCTLLogicKind, ZCTLNumericKind>
{
    static constexpr ZCTLLastInputStart C_lastInputStart = ZCTLLastInputStart::Stored;
    struct Settings
    {
        double on = 0.0;
        double off = 0.0;
        void Zseed(const ZCTLCompilableComponent& block);
        void Zset(juce::uint8 param, const juce::String& text);
    };
    using Prepared = Settings;
    static Prepared Zprepare(const Settings& settings) { return settings; }
    static std::optional<double> Zconvert(const Prepared& settings, bool input)
    {
        return input ? settings.on : settings.off;
    }
};

struct ZCTLLTOBRule : ZCTLConversionRule<ZCTLLogicKind, ZCTLBytesKind>
{
    struct Settings
    {
        juce::MemoryBlock on;
        juce::MemoryBlock off;
        void Zseed(const ZCTLCompilableComponent& block);
        void Zset(juce::uint8 param, const juce::String& text);
    };
    using Prepared = const Settings*;
    static Prepared Zprepare(const Settings& settings) { return &settings; }
    static std::optional<juce::MemoryBlock> Zconvert(Prepared settings, bool input)
    {
        return input ? settings->on : settings->off;
    }
};

struct ZCTLNTOLRule : ZCTLConversionRule<ZCTLNumericKind, ZCTLLogicKind>
{
    struct Settings
    {
        int op = 0;
        double constant = 0.0;
        void Zseed(const ZCTLCompilableComponent& block);
        void Zset(juce::uint8 param, const juce::String& text);
    };
    struct Prepared
    {
        int op;
        std::optional<juce::int64> constant;
    };
    static Prepared Zprepare(const Settings& settings)
    {
        return { settings.op, ZCTLConversionCodecs::Zthousandths(settings.constant) };
    }
    static std::optional<bool> Zconvert(const Prepared& prepared, double input)
    {
        return ZCTLConversionCodecs::Zcompare(prepared.op, ZCTLConversionCodecs::Zthousandths(input),
                                             prepared.constant);
    }
    // Fixed notation with three decimals.
    static juce::String ZinputText(double value) { return ZCTLConversionCodecs::ZfixedText(value, 3); }
};

struct ZCTLBTOLRule : ZCTLConversionRule<ZCTLBytesKind, ZCTLLogicKind>
{
    static constexpr ZCTLLastInputStart C_lastInputStart = ZCTLLastInputStart::Stored;
    struct Settings
    {
        juce::MemoryBlock constant;
        void Zseed(const ZCTLCompilableComponent& block);
        void Zset(juce::uint8 param, const juce::String& text);
    };
    using Prepared = const Settings*;
    static Prepared Zprepare(const Settings& settings) { return &settings; }
    static std::optional<bool> Zconvert(Prepared settings, const juce::MemoryBlock& input)
    {
        return input == settings->constant;
    }
};

struct ZCTLNTOBRule : ZCTLConversionRule<ZCTLNumericKind, ZCTLBytesKind>
{
    struct Settings
    {
        int dataType = 0;
        bool swap = false;
        void Zseed(const ZCTLCompilableComponent& block);
        void Zset(juce::uint8 param, const juce::String& text);
    };
    using Prepared = Settings;
    static Prepared Zprepare(const Settings& settings) { return settings; }
    static std::optional<juce::MemoryBlock> Zconvert(const Prepared& settings, double input)
    {
        return ZCTLConversionCodecs::ZencodeNumber(input, settings.dataType, settings.swap);
    }
};

struct ZCTLNTOBSRule : ZCTLConversionRule<ZCTLNumericKind, ZCTLBytesKind>
{
    struct Settings
    {
        int decimals = 0;
        int width = 0;
        bool leftJustify = false;
        void Zseed(const ZCTLCompilableComponent& block);
        void Zset(juce::uint8 param, const juce::String& text);
    };
    // The format is worked out once per evaluation and shared by the channels.
    using Prepared = ZCTLConversionCodecs::ZDecimalFormat;
    static Prepared Zprepare(const Settings& settings)
    {
        return ZCTLConversionCodecs::ZDecimalFormat::Zmake(settings.decimals, settings.width, settings.leftJustify);
    }
    static std::optional<juce::MemoryBlock> Zconvert(const Prepared& format, double input)
    {
        return ZCTLConversionCodecs::ZformatDecimal(input, format);
    }
};

struct ZCTLBTONRule : ZCTLConversionRule<ZCTLBytesKind, ZCTLNumericKind>
{
    static constexpr ZCTLLastInputStart C_lastInputStart = ZCTLLastInputStart::Empty;
    struct Settings
    {
        bool swap = false;
        int dataType = 0;
        void Zseed(const ZCTLCompilableComponent& block);
        void Zset(juce::uint8 param, const juce::String& text);
    };
    using Prepared = Settings;
    static Prepared Zprepare(const Settings& settings) { return settings; }
    // No bytes: no output.
    static std::optional<double> Zconvert(const Prepared& settings, const juce::MemoryBlock& input)
    {
        if (input.isEmpty())
            return std::nullopt;
        return ZCTLConversionCodecs::ZdecodeNumber(input.getData(), input.getSize(), settings.dataType,
                                                   settings.swap);
    }
};

struct ZCTLBSTONRule : ZCTLConversionRule<ZCTLBytesKind, ZCTLNumericKind>
{
    static constexpr ZCTLLastInputStart C_lastInputStart = ZCTLLastInputStart::Empty;
    struct Settings
    {
        int dataType = 0;
        void Zseed(const ZCTLCompilableComponent& block);
        void Zset(juce::uint8 param, const juce::String& text);
    };
    using Prepared = Settings;
    static Prepared Zprepare(const Settings& settings) { return settings; }
    static std::optional<double> Zconvert(const Prepared& settings, const juce::MemoryBlock& input)
    {
        return ZCTLConversionCodecs::ZreadDecimalText(input.getData(), input.getSize(), settings.dataType);
    }
};

// ---- the channel frame of the conversion blocks ----
// Channel i turns input i into output i. A channel runs when its input is valid and changed, or
// valid while the block is pending; it reports its input when that differs from the last one seen,
// then writes and reports its output.
template <typename Rule>
class ZCTLConversionBlock : public ZCTLCompilableComponent
{
public:
    using In = typename Rule::In;
    using Out = typename Rule::Out;

    ZCTLConversionBlock() = default;
    ~ZCTLConversionBlock() override { zrelease(); }

    Z_CTL_BLOCK_STEPS
    Z_CTL_BLOCK_NETWORK_STEP

    // Run-time state, readable by tests between evaluations.
    const typename Rule::Settings& ZgetSettings() const { return settings; }
    const std::optional<typename In::Value>& ZgetLastInput(int channel) const;

private:
    void zrelease();

    ZCTLTargets channelTargets;
    std::vector<std::optional<typename In::Value>> lastInputs;
    typename Rule::Settings settings;

    JUCE_DECLARE_NON_COPYABLE(ZCTLConversionBlock)
};

// ---- feedback blocks ----
// Carry a value from the end of one pass to the start of the next: the first half presents the
// latched (or, while the output has no value, the initial) value; the second half latches the inputs.
template <typename Kind>
class ZCTLFeedbackBlock : public ZCTLFeedbackModuleComponent
{
public:
    ZCTLFeedbackBlock() = default;
    ~ZCTLFeedbackBlock() override { zrelease(); }

    Z_CTL_BLOCK_STEPS
    Z_CTL_BLOCK_NETWORK_STEP
    void ZpostProcessControlModule(juce::var** values, bool* valid, bool* changed, int unused,
                                   juce::Array<juce::String*>& targets, juce::StringArray& texts) override;

    const typename Kind::Value& ZgetInitialValue(int channel) const { return channels.at((size_t) channel).initial; }

private:
    struct Channel
    {
        typename Kind::Value latched{};
        typename Kind::Value initial{};
        bool marked = false;
    };

    void zrelease();

    ZCTLTargets channelTargets;
    std::vector<Channel> channels;

    JUCE_DECLARE_NON_COPYABLE(ZCTLFeedbackBlock)
};

// ---- store blocks ----
// Pass each new input through and report it twice: as the input and as the value the device keeps.
template <typename Kind>
class ZCTLStoreBlock : public ZCTLCompilableComponent
{
public:
    ZCTLStoreBlock() = default;
    ~ZCTLStoreBlock() override { zrelease(); }

    Z_CTL_BLOCK_STEPS
    Z_CTL_BLOCK_NETWORK_STEP

private:
    void zrelease();

    ZCTLTargets channelTargets;
    std::vector<typename Kind::Value> lastInputs;

    JUCE_DECLARE_NON_COPYABLE(ZCTLStoreBlock)
};

extern template class ZCTLConversionBlock<ZCTLLTONRule>;
extern template class ZCTLConversionBlock<ZCTLLTOBRule>;
extern template class ZCTLConversionBlock<ZCTLNTOLRule>;
extern template class ZCTLConversionBlock<ZCTLNTOBRule>;
extern template class ZCTLConversionBlock<ZCTLNTOBSRule>;
extern template class ZCTLConversionBlock<ZCTLBTOLRule>;
extern template class ZCTLConversionBlock<ZCTLBTONRule>;
extern template class ZCTLConversionBlock<ZCTLBSTONRule>;
extern template class ZCTLFeedbackBlock<ZCTLLogicKind>;
extern template class ZCTLFeedbackBlock<ZCTLNumericKind>;
extern template class ZCTLFeedbackBlock<ZCTLBytesKind>;
extern template class ZCTLStoreBlock<ZCTLLogicKind>;
extern template class ZCTLStoreBlock<ZCTLNumericKind>;
extern template class ZCTLStoreBlock<ZCTLBytesKind>;

class ZCTLLTON___CComponent final : public ZCTLConversionBlock<ZCTLLTONRule>
{
};

class ZCTLLTOB___CComponent final : public ZCTLConversionBlock<ZCTLLTOBRule>
{
};

class ZCTLNTOL___CComponent final : public ZCTLConversionBlock<ZCTLNTOLRule>
{
};

class ZCTLNTOB___CComponent final : public ZCTLConversionBlock<ZCTLNTOBRule>
{
};

class ZCTLNTOBS__CComponent final : public ZCTLConversionBlock<ZCTLNTOBSRule>
{
};

class ZCTLBTOL___CComponent final : public ZCTLConversionBlock<ZCTLBTOLRule>
{
};

class ZCTLBTON___CComponent final : public ZCTLConversionBlock<ZCTLBTONRule>
{
};

class ZCTLBSTON__CComponent final : public ZCTLConversionBlock<ZCTLBSTONRule>
{
};

class ZCTLLFB____CComponent final : public ZCTLFeedbackBlock<ZCTLLogicKind>
{
};

class ZCTLNFB____CComponent final : public ZCTLFeedbackBlock<ZCTLNumericKind>
{
};

class ZCTLBFB____CComponent final : public ZCTLFeedbackBlock<ZCTLBytesKind>
{
};

class ZCTLLSTORE_CComponent final : public ZCTLStoreBlock<ZCTLLogicKind>
{
};

class ZCTLNSTORE_CComponent final : public ZCTLStoreBlock<ZCTLNumericKind>
{
};

class ZCTLBSTORE_CComponent final : public ZCTLStoreBlock<ZCTLBytesKind>
{
};
