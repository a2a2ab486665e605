#pragma once
// String-to-value table of a generic protocol: device texts and the integers used for them.
#include <juce_core/juce_core.h>

// Read once from a STRING_TO_INT_TABLE element and read-only afterwards (read without locks).
class ZGenericStringToValueTable
{
public:
    ZGenericStringToValueTable() = default;
    ~ZGenericStringToValueTable() = default;

    // TABLE_ID (-1 when absent) and the ENTRY children (DSP_STR, DSP_INT). An empty text is skipped;
    // a text whose hash or an integer already held is logged and skipped.
    void ZloadXML(const juce::XmlElement* element);
    // "\n<STRING_TO_INT_TABLE TABLE_ID=..>" + one "\n<ENTRY DSP_STR DSP_INT></ENTRY>" per integer
    // + "\n</STRING_TO_INT_TABLE>"; false at the first failed write.
    bool ZupdateXML(juce::OutputStream* stream) const;

    // The integer of a device text, found by the text's hash; the empty text is never found.
    bool ZlookupValue(const juce::String& text, int& value) const;
    // The device text of an integer, or C_emptyString.
    juce::String ZlookupString(int value) const;
    // Replaces the target's contents by a copy of this table.
    void ZcopyTo(ZGenericStringToValueTable& target) const;

    juce::int32 tableID = -1;

    static const juce::String C_emptyString;

private:
    juce::HashMap<int, int> hashToValue;
    juce::HashMap<int, juce::String> valueToText;

    JUCE_DECLARE_NON_COPYABLE(ZGenericStringToValueTable)
};
