#pragma once
// Attribute access for definition elements: the attributes of one element are read in one
// pass into a table; names are matched exactly, letter case included. Also the number
// readers shared by all definition classes (attributes are written through ZXMLAttributes).
#include <juce_core/juce_core.h>

#include <vector>

class ZDefinitionAttributes
{
public:
    // Views the element's attributes: the element must outlive this object.
    explicit ZDefinitionAttributes(const juce::XmlElement& element);
    ZDefinitionAttributes(const ZDefinitionAttributes&) = delete;
    ZDefinitionAttributes& operator=(const ZDefinitionAttributes&) = delete;

    // The value of the first attribute of that name, or null when absent.
    const juce::String* Zfind(const char* name) const;
    bool Zhas(const char* name) const { return Zfind(name) != nullptr; }
    // The text; empty when absent.
    juce::String Ztext(const char* name) const;
    // Leading decimal integer (blanks, sign, digits); dflt when absent, 0 without digits.
    int Znumber(const char* name, int dflt = 0) const;
    // True exactly for the text "TRUE".
    bool Zflag(const char* name) const;
    // Every hexadecimal digit of the text in order, others skipped; low 32 bits.
    juce::uint32 Zhex(const char* name) const;

    // The attributes in document order.
    int Zsize() const { return count; }
    const juce::String& ZnameAt(int i) const { return *attributes[i].name; }
    const juce::String& ZvalueAt(int i) const { return *attributes[i].value; }

private:
    struct Attribute
    {
        juce::uint32 hash; // keyed, of the name's bytes, compared before the name itself
        juce::uint32 length;
        const juce::String* name;
        const juce::String* value;
    };
    // An open-addressing index of the names (entry + 1; 0 is free), at least twice as large as the count.
    // Most elements have a few dozen attributes: table and index stay in place; larger ones use the heap.
    static constexpr int C_inlineAttributes = 48;
    static constexpr juce::uint32 C_inlineSlots = 128;
    const Attribute* zlookUp(juce::uint32 hash, const char* name, juce::uint32 length) const;

    Attribute inlineAttributes[C_inlineAttributes];
    juce::uint32 inlineSlots[C_inlineSlots];
    std::vector<Attribute> moreAttributes;
    std::vector<juce::uint32> moreSlots;
    Attribute* attributes = inlineAttributes;
    juce::uint32* slots = inlineSlots;
    juce::uint32 slotMask = C_inlineSlots - 1;
    int count = 0;
};

namespace ZDefinitionText
{
// Leading decimal integer of a text: optional blanks and sign, then digits; low 32 bits.
int ZparseDecimal(const juce::String& text);
juce::int64 ZparseDecimal64(const juce::String& text);
// Every hexadecimal digit in order, every other character skipped; low 32 bits.
juce::uint32 ZparseHex(const juce::String& text);
// Tokens split at blanks, line feeds, carriage returns and tabs; empty tokens dropped.
juce::StringArray ZsplitTokens(const juce::String& text);
// Tokens as the framework's tokenizer gives them (empty tokens kept, optional quote characters).
juce::StringArray ZsplitTokensKeepEmpty(const juce::String& text, const char* quoteCharacters);
// A decimal number without sign and leading zeros ("0" itself allowed) in text[start, end); -1 otherwise.
int ZparsePlainIndex(const juce::String& text, int start, int end);
// The same in bytes [start, end) of UTF-8 text.
int ZparsePlainIndex(const char* bytes, int start, int end);
// Tag comparison without regard to letter case.
bool ZtagIs(const juce::XmlElement& element, const char* tag);
// The text of a built-in resource up to its first zero byte; empty when there is none.
juce::String ZgetResourceText(const char* resourceName, bool& found);
} // namespace ZDefinitionText

namespace ZDefinitionWriter
{
// Writes the text's UTF-8 bytes; false when the write failed.
bool Zwrite(juce::OutputStream* stream, const juce::String& text);
} // namespace ZDefinitionWriter
