#pragma once
// One stored parameter value of a module's value set, with the display fields preset lists fill.
#include "core/ZUtility.h"
#include "ids/ZDSPParameterDescription.h"

#include <juce_core/juce_core.h>

#include <memory>

class ZOutputBuffer;

// A parameter key: module type in bits 31-24, channel 23-16, aux 15-8, parameter ID 7-0.
inline juce::uint32 ZmakeParamKey(juce::uint8 type, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter)
{
    return ((juce::uint32) type << 24) | ((juce::uint32) channel << 16) | ((juce::uint32) aux << 8) | parameter;
}

// The key as written in log lines: eight lower-case hexadecimal digits.
juce::String ZformatParamKey(juce::uint32 key);

class ZModuleValue
{
public:
    ZModuleValue() = default;
    virtual ~ZModuleValue();
    // Movable, so a value set can hold its values in one array.
    ZModuleValue(ZModuleValue&&) noexcept = default;
    ZModuleValue& operator=(ZModuleValue&&) noexcept = default;

    // Reads a DSP_V element; false when it cannot be read.
    virtual bool ZloadModuleValueXML(const juce::XmlElement* element) = 0;
    virtual bool ZloadModuleValueXMLAttribute(const juce::XmlElement* element) = 0;
    // Writes "\n<DSP_V" attributes "></DSP_V>"; false when a write failed.
    virtual bool ZupdateModuleValueXML(juce::OutputStream* stream) = 0;
    virtual bool ZupdateModuleValueXMLAttribute(juce::OutputStream* stream) = 0;
    // Copies the value type and the value.
    virtual void ZcopyFromDSPValueObject(const ZModuleValue* source);
    virtual juce::var& ZgetValue() = 0;
    virtual ZorvanValueDataType ZgetValueType() const = 0;
    // The value type follows the var.
    virtual void ZsetValue(const juce::var& newValue) = 0;
    // The key of the value's parameter address.
    virtual juce::uint32 ZgenerateParamKey() = 0;
    virtual juce::uint32 ZregenerateParamKey() = 0;
    virtual void ZclearCachedData() = 0;

    // The value type a var is stored as: int and int64 0, bool 1, double 2, text 3, anything else 4.
    static ZorvanValueDataType ZgetVarValueType(const juce::var& v);

    // The value first: with the derived class's description right after these fields, a save
    // reads one short stretch of the object.
    juce::var value;
    ZorvanValueDataType valueType = Z_VALUE_DATA_TYPE_INTEGER;

    // Attribute names of DSP_V.
    static const char* const C_elementTag;         // DSP_V
    static const char* const C_presetValueTag;     // V
    static const char* const C_presetValueTypeTag; // VT

private:
    JUCE_DECLARE_NON_COPYABLE(ZModuleValue)
};

// What a preset list shows of a value, made when a list first asks for it. The names are
// copies, so a list never points at a caller's temporary text.
struct ZModuleValueDisplay
{
    juce::String ownerName;
    juce::String moduleName;
    int channel = 0;
    int aux = 0; // -1 when the module does not use aux
    juce::String parameterName;
    juce::String text;
};

// The program's value: a parameter description (its key) and the list display fields.
// Value sets hold these by value, so no other value class derives from it; the key is not
// stored apart, so a value takes 40 bytes.
class ZZorvanModuleValue final : public ZModuleValue
{
public:
    ZZorvanModuleValue() = default;
    ~ZZorvanModuleValue() override;
    ZZorvanModuleValue(ZZorvanModuleValue&&) noexcept = default;
    ZZorvanModuleValue& operator=(ZZorvanModuleValue&&) noexcept = default;

    bool ZloadModuleValueXML(const juce::XmlElement* element) override;
    // VT (0 when missing; a type outside 0-4 is refused), V converted by that type, and the description.
    bool ZloadModuleValueXMLAttribute(const juce::XmlElement* element) override;
    bool ZupdateModuleValueXML(juce::OutputStream* stream) override;
    // VT when the type is not 0, then V.
    bool ZupdateModuleValueXMLAttribute(juce::OutputStream* stream) override;
    // The element as ZupdateModuleValueXML writes it, into the buffer (an integer formatted in place).
    bool ZwriteModuleValueTo(ZOutputBuffer& buffer);
    // Also copies the description when the source is a ZZorvanModuleValue (not the cached key).
    void ZcopyFromDSPValueObject(const ZModuleValue* source) override;
    juce::var& ZgetValue() override { return value; }
    ZorvanValueDataType ZgetValueType() const override { return valueType; }
    void ZsetValue(const juce::var& newValue) override;
    juce::uint32 ZgenerateParamKey() override { return ZparamKey(); }
    juce::uint32 ZregenerateParamKey() override { return ZparamKey(); }
    void ZclearCachedData() override;
    juce::uint32 ZparamKey() const
    {
        return ZmakeParamKey(description.moduleType, description.channel, description.aux, description.parameter);
    }

    // First, beside the value: what a save reads.
    ZDSPParameterDescription description;
    // The list display fields; null until a list fills them.
    std::unique_ptr<ZModuleValueDisplay> display;

private:
    // VT when the type is not 0, and V when the value is a number: true when V was added.
    bool zappendValue(ZXMLAttributes::ZPiece& piece) const;
    // V as a text.
    bool zwriteValueText(juce::OutputStream* stream) const;
    // The element of an integer value formatted straight into the buffer's block.
    bool zwriteIntegerElement(ZOutputBuffer& buffer) const;

    JUCE_DECLARE_NON_COPYABLE(ZZorvanModuleValue)
};

// Orders listed values: owner name, module name, display channel, display aux, parameter ID.
// Values without display fields compare equal to everything.
class ZZorvanModuleValueComparator
{
public:
    static int compareElements(ZModuleValue* a, ZModuleValue* b);
};
