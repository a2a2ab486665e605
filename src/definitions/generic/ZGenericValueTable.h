#pragma once
// Lookup table of a generic protocol: device values, control raw values and display texts.
#include <juce_core/juce_core.h>

// Read once from a VALUE_TABLE element and read-only afterwards (read without locks).
// Owned by its protocol description; parameter identifiers hold plain references.
class ZGenericValueTable
{
public:
    static constexpr int C_maxDecimals = 4;

    ZGenericValueTable() = default;
    ~ZGenericValueTable() = default;

    // TABLE_ID (-1 when absent), NUM_DECIMAL (at most 4) and the ENTRY children (DSP, UI, DS).
    // Duplicate device values are logged and lose their display text.
    void ZloadXML(const juce::XmlElement* element);
    // "\n<VALUE_TABLE TABLE_ID=.. [NUM_DECIMAL=..]>" + one "\n<ENTRY DSP UI DS></ENTRY>" per device value
    // + "\n</VALUE_TABLE>"; false at the first failed write.
    bool ZupdateXML(juce::OutputStream* stream) const;

    bool ZlookupUIRaw(int dspValue, int& uiRaw) const;
    bool ZlookupDSPRaw(int uiRaw, int& dspValue) const;
    // The empty text when the device value is not in the table.
    juce::String ZlookupDisplayString(int dspValue) const;
    // Searches the display-value maps from the table's decimals down to 0; nothing for negative decimals.
    bool ZlookupUIRawFromDisplayValue(double displayValue, int& uiRaw) const;

    // Replaces the target's contents by a copy of this table (number, decimals and every map).
    void ZcopyTo(ZGenericValueTable& target) const;

    // Display value times 10^k, rounded to the nearest integer (halves away from zero), limited to the int
    // range (NaN gives 0): 0.29 and 0.28 + 0.01 give the same key.
    static int ZscaleDisplayValue(double displayValue, int k);

    juce::int32 tableID = -1;
    juce::int32 numOfDecimal = 0;

private:
    juce::HashMap<int, int> dspToUI;
    juce::HashMap<int, juce::String> dspToText;
    juce::HashMap<int, int> uiToDSP;
    juce::HashMap<int, int> displayToUI[C_maxDecimals + 1];
};
