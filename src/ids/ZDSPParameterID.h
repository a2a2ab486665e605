#pragma once
// Abstract identifier of one controllable parameter of one module of one device.
#include <juce_core/juce_core.h>

class ZProtocolParameter;

// Base of every parameter identifier family. Small value object owned by its holder (widget, module,
// proxy, project entry); writes itself as one XML element of its holder's element.
// Keys are computed on first request and cached; setters never touch the caches.
class ZDSPParameterID
{
public:
    ZDSPParameterID();
    virtual ~ZDSPParameterID();

    // ---- XML ----
    // Reads the element through ZloadDSPParamXMLAttribute; false only for a null element.
    virtual bool ZloadDSPParamXML(const juce::XmlElement* element);
    // Description name from DESC_NAME (empty when absent). Never fails.
    virtual bool ZloadDSPParamXMLAttribute(const juce::XmlElement* element);
    // The tail of the element: the family's attributes, DESC_NAME when not empty, then ">".
    // A family writes "\n<TAG" before and "\n</TAG>" after calling this.
    virtual bool ZupdateDSPParamXML(juce::OutputStream* stream);
    // The family's attributes, each " NAME=\"value\"". The base writes nothing.
    virtual bool ZupdateDSPParamXMLAttribute(juce::OutputStream* stream);

    // ---- network behaviour ----
    virtual bool ZisPeriodicBroadcastFromNetwork();
    virtual bool ZneedPeriodicQueryFromNetwork();

    // ---- comparisons: false for null and for another family ----
    virtual bool ZisTheSame(ZDSPParameterID* other);
    virtual bool ZisSimilarModuleType(ZDSPParameterID* other);
    virtual bool ZisTheSameDevice(ZDSPParameterID* other);
    virtual bool ZisTheSameModulePermID(ZDSPParameterID* other);
    virtual bool ZisSimilarModuleParamType(ZDSPParameterID* other);
    virtual bool ZisTheSameChannel(ZDSPParameterID* other);
    virtual bool ZisTheSameAux(ZDSPParameterID* other);
    virtual bool ZisTheSameParamID(ZDSPParameterID* other);

    // Copies the description name from any identifier; families add their own fields.
    virtual void ZcopyFromIDObject(ZDSPParameterID* source);

    // ---- fields a family may have (base: none) ----
    virtual juce::uint64 ZgetDevicePhysicalID();
    virtual juce::uint16 ZgetDeviceProjectPermID();
    virtual juce::uint16 ZgetModulePermID();
    virtual const juce::String& ZgetModuleDefinitionName();
    virtual juce::uint8 ZgetDSPModType();
    virtual juce::uint8 ZgetDSPChannelID();
    virtual juce::uint8 ZgetDSPAuxID();
    virtual juce::uint8 ZgetDSPParamID();
    virtual void ZsetDevicePhysicalID(juce::uint64 id);
    virtual void ZsetDeviceProjectPermID(juce::uint16 id);
    virtual void ZsetModulePermID(juce::uint16 id);
    virtual void ZsetModuleDefinitionName(const juce::String& name);
    virtual void ZsetModuleDefinitionName(const char* name);
    virtual void ZsetDSPModType(juce::uint8 type);
    virtual void ZsetDSPChannelID(juce::uint8 channel);
    virtual void ZsetDSPAuxID(juce::uint8 aux);
    virtual void ZsetDSPParamID(juce::uint8 param);

    // ---- keys ----
    // Generate: the cached key when present, else computed and cached. Regenerate: always computed.
    virtual juce::int64 ZgenerateProxyKey();
    virtual juce::uint32 ZgenerateParamKey();
    virtual juce::int64 ZregenerateProxyKey();
    virtual juce::uint32 ZregenerateParamKey();

    // Whether a value may be sent to this parameter.
    virtual bool ZvalidateDataValueRange(const juce::var& value) = 0;
    // A parameter addressed by its control string alone (the web pages name it as the target):
    // that string; null for parameters addressed by module, channel and number.
    virtual const juce::String* ZgetTargetControlString() { return nullptr; }
    // Moves a parameter addressed by control string to another offset of its module, its address
    // and keys rebuilt when the offset changes; the others ignore it.
    virtual void ZsetTargetOffset(juce::uint8 offset) { juce::ignoreUnused(offset); }
    // The identifier's protocol side when a device's own protocol or driver addresses it; null
    // for the others.
    virtual ZProtocolParameter* ZgetProtocolParameter() { return nullptr; }

    void ZsetParameterDescriptionName(const juce::String& name);
    const juce::String& ZgetParameterDescriptionName() const { return descriptionName; }
    // The cached proxy key as it stands (-1 when none was computed).
    juce::int64 ZgetCachedProxyKey() const { return proxyKey; }

    // ---- reading helpers shared by the identifier classes ----
    // Decimal integer: leading blanks, one sign, digits up to the first other character; 0 without digits.
    // Wraps in 64 bits; callers cut the result to their field's width.
    static juce::int64 ZreadDecimal(const juce::String& text);
    static juce::int64 ZreadDecimal(const char* text, size_t length);
    // The attribute read by ZreadDecimal; defaultValue when the attribute is absent.
    static juce::int64 ZreadDecimalAttribute(const juce::XmlElement& element, const juce::String& name,
                                             juce::int64 defaultValue = 0);
    // "0x"/"0X" followed by hexadecimal digits, or else a decimal integer; 32 bits kept.
    static juce::uint32 ZreadHexOrDecimal(const juce::String& text);

    static const juce::String C_paramDescNameTag; // DESC_NAME

protected:
    // One write of the text's UTF-8 bytes; false for a null stream or a failed write.
    static bool zwrite(juce::OutputStream* stream, const juce::String& text);
    // Both proxy keys computed and equal. Identifiers that were never keyed are not the same.
    bool zhaveSameComputedProxyKey(const ZDSPParameterID* other) const;
    // A copy of a short name taken from decoded text, from the calling thread's own pool: a name that
    // thread saw before costs no allocation and no lock. The bytes must be valid UTF-8 (a slice of a
    // juce::String between ASCII separators is).
    static juce::String zinternName(const char* utf8, size_t length);
    // Sets target to that pooled name unless it already holds these bytes; an unchanged or pooled
    // name costs no copy of a temporary string.
    static void zsetInternedName(juce::String& target, const char* utf8, size_t length);
    // True when text's UTF-8 bytes are exactly these (no NUL among them); never reads past either end.
    static bool zsameUTF8(const juce::String& text, const char* utf8, size_t length);
    // The decimal digits of value written at text (at most 10, no terminator); their count.
    static int zwriteDecimal(char* text, juce::uint32 value);
    // True when every byte is ASCII other than NUL: such received bytes read as text unchanged.
    static bool zisPlainASCII(const char* bytes, size_t length);
    // Sets target to the bytes (valid UTF-8 without NUL) in its own buffer: no allocation when target
    // already owns one large enough, and no text shared with another string.
    static void zassignUTF8(juce::String& target, const char* utf8, size_t length);
    // A raw value shown with 1 to 3 decimals ("%.1f" of raw / 10 ...); other counts give the plain number.
    static juce::String zformatDecimals(int decimals, int raw);
    // Setter core: stores value in field when it differs; changed (and the result) tell whether it did.
    template <typename Field, typename Value>
    static bool zchangeValue(Field& field, const Value& value, bool& changed)
    {
        changed = false;
        if (value == field)
            return false;
        field = value;
        changed = true;
        return true;
    }

    juce::String descriptionName;
    juce::int64 proxyKey = -1;
};
