#pragma once
// The texts of typed attribute values as the editing screens show and accept them: one
// formatting and one parsing rule per type code (0 to 13), and the store of a typed text
// into an entry of a key or device attribute list.
#include <juce_core/juce_core.h>

class ZDeviceGenericParameterID;
class ZDSPGenericParameterID;

class ZTypedAttrText
{
public:
    ZTypedAttrText() = delete;

    // What a typed text becomes for a code.
    struct Parsed
    {
        enum Kind
        {
            nothing, // code 0, an unknown code, or a byte-string text without tokens
            bytes,   // code 1: replaces the entry's bytes
            text,    // code 12: replaces the entry's text
            number   // codes 2 to 11 and 13: the value's bytes, stored in place
        };
        Kind kind = nothing;
        juce::MemoryBlock value;
        juce::String string;
    };

    // The text an entry shows; empty for code 0, codes above 13 and a value shorter than its code.
    static juce::String Zformat(juce::uint32 code, const unsigned char* data, juce::uint32 length);
    static Parsed Zparse(juce::uint32 code, const juce::String& text);
    // Bytes of a number of the code; 0 for codes that are no number.
    static juce::uint32 ZnumberSize(juce::uint32 code);

    // Stores the text into entry index by the row's code: a number only when the entry has that
    // code; bytes and strings through the list's replace operations. True when something was stored.
    static bool ZstoreKeyAttr(ZDSPGenericParameterID& id, int index, juce::uint32 code, const juce::String& text);
    static bool ZstoreDeviceAttr(ZDeviceGenericParameterID& id, int index, juce::uint32 code,
                                 const juce::String& text);
    // The text of entry index shown by the row's code (empty when the entry is not of that code).
    static juce::String ZformatKeyAttr(const ZDSPGenericParameterID& id, int index, juce::uint32 code);
    static juce::String ZformatDeviceAttr(const ZDeviceGenericParameterID& id, int index, juce::uint32 code);
};
