#include "definitions/generic/ZGenericValueTable.h"

#include "core/ZLogger.h"
#include "core/ZNumberText.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "definitions/ZDefinitionAttributes.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
const juce::String zaTableID("TABLE_ID"), zaNumDecimal("NUM_DECIMAL"), zaDSP("DSP"), zaUI("UI"), zaDS("DS"),
    ztEntry("ENTRY");
constexpr double zpowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};

// Decimal attribute as the definition readers read it (low 32 bits); defaultValue when absent.
int zreadInt(const juce::XmlElement& element, const juce::String& name, int defaultValue)
{
    const juce::String* text = ZXMLAttributes::Zfind(element, name);
    return text != nullptr ? ZDefinitionText::ZparseDecimal(*text) : defaultValue;
}

// The leading number of a display text as a double: sign, digits, decimal point, exponent; 0.0 otherwise.
double zleadingNumber(const juce::String& text)
{
    return ZNumberText::ZparseDouble(text);
}
} // namespace

int ZGenericValueTable::ZscaleDisplayValue(double displayValue, int k)
{
    const double scaled = std::round(displayValue * zpowers[juce::jlimit(0, C_maxDecimals, k)]);
    if (std::isnan(scaled))
        return 0;
    if (scaled >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (scaled <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) scaled;
}

void ZGenericValueTable::ZloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    tableID = zreadInt(*element, zaTableID, -1);
    numOfDecimal = juce::jmin(zreadInt(*element, zaNumDecimal, 0), (int) C_maxDecimals);

    for (const auto* entry : element->getChildIterator())
    {
        if (!entry->getTagName().equalsIgnoreCase(ztEntry))
            continue;
        const int dsp = zreadInt(*entry, zaDSP, 0);
        const int ui = zreadInt(*entry, zaUI, 0);
        juce::String text = entry->getStringAttribute(zaDS);
        if (text.isEmpty())
            text = juce::String(ui);

        if (dspToUI.contains(dsp))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGenericValueTable::ZloadXML: Duplicate table entry:" + juce::String(dsp));
        }
        else
        {
            dspToUI.set(dsp, ui);
            dspToText.set(dsp, text);
        }
        if (!uiToDSP.contains(ui))
            uiToDSP.set(ui, dsp);

        const double displayValue = zleadingNumber(text);
        for (int k = 0; k <= juce::jmin(numOfDecimal, (juce::int32) C_maxDecimals); ++k)
        {
            const int key = ZscaleDisplayValue(displayValue, k);
            if (!displayToUI[k].contains(key))
                displayToUI[k].set(key, ui);
        }
    }
}

bool ZGenericValueTable::ZupdateXML(juce::OutputStream* stream) const
{
    if (stream == nullptr)
        return false;
    if (!ZXMLUtility::ZappendText(stream, "\n<VALUE_TABLE") || !ZXMLAttributes::Zwrite(stream, "TABLE_ID", tableID) ||
        (numOfDecimal > 0 && !ZXMLAttributes::Zwrite(stream, "NUM_DECIMAL", numOfDecimal)) ||
        !ZXMLUtility::ZappendText(stream, ">"))
        return false;
    for (juce::HashMap<int, int>::Iterator i(dspToUI); i.next();)
    {
        if (!ZXMLUtility::ZappendText(stream, "\n<ENTRY") || !ZXMLAttributes::Zwrite(stream, "DSP", i.getKey()) ||
            !ZXMLAttributes::Zwrite(stream, "UI", i.getValue()) ||
            !ZXMLAttributes::Zwrite(stream, "DS", dspToText[i.getKey()]) ||
            !ZXMLUtility::ZappendText(stream, "></ENTRY>"))
            return false;
    }
    return ZXMLUtility::ZappendText(stream, "\n</VALUE_TABLE>");
}

bool ZGenericValueTable::ZlookupUIRaw(int dspValue, int& uiRaw) const
{
    if (!dspToUI.contains(dspValue))
        return false;
    uiRaw = dspToUI[dspValue];
    return true;
}

bool ZGenericValueTable::ZlookupDSPRaw(int uiRaw, int& dspValue) const
{
    if (!uiToDSP.contains(uiRaw))
        return false;
    dspValue = uiToDSP[uiRaw];
    return true;
}

juce::String ZGenericValueTable::ZlookupDisplayString(int dspValue) const
{
    return dspToText[dspValue]; // default-constructed (empty) when absent
}

bool ZGenericValueTable::ZlookupUIRawFromDisplayValue(double displayValue, int& uiRaw) const
{
    if (numOfDecimal < 0)
        return false;
    for (int k = juce::jmin(numOfDecimal, (juce::int32) C_maxDecimals); k >= 0; --k)
    {
        const int key = ZscaleDisplayValue(displayValue, k);
        if (displayToUI[k].contains(key))
        {
            uiRaw = displayToUI[k][key];
            return true;
        }
    }
    return false;
}

namespace
{
// Refills a map with the source's entries; inserted in reverse iteration order so that entries sharing a
// slot keep their order.
template <typename Value>
void zcopyMap(const juce::HashMap<int, Value>& from, juce::HashMap<int, Value>& to)
{
    std::vector<std::pair<int, Value>> entries;
    for (typename juce::HashMap<int, Value>::Iterator i(from); i.next();)
        entries.emplace_back(i.getKey(), i.getValue());
    to.clear();
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        to.set(e->first, e->second);
}
} // namespace

void ZGenericValueTable::ZcopyTo(ZGenericValueTable& target) const
{
    if (&target == this)
        return;
    target.tableID = tableID;
    target.numOfDecimal = numOfDecimal;
    zcopyMap(dspToUI, target.dspToUI);
    zcopyMap(dspToText, target.dspToText);
    zcopyMap(uiToDSP, target.uiToDSP);
    for (int k = 0; k <= C_maxDecimals; ++k)
        zcopyMap(displayToUI[k], target.displayToUI[k]);
}
