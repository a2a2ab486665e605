#include "definitions/generic/ZGenericStringToValueTable.h"

#include "definitions/ZDefinitionAttributes.h"

#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"

#include <utility>
#include <vector>

using namespace ZDefinitionWriter;

const juce::String ZGenericStringToValueTable::C_emptyString;

void ZGenericStringToValueTable::ZloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    tableID = ZDefinitionAttributes(*element).Znumber("TABLE_ID", -1);
    for (const auto* entry : element->getChildIterator())
    {
        if (!ZDefinitionText::ZtagIs(*entry, "ENTRY"))
            continue;
        const ZDefinitionAttributes a(*entry);
        const juce::String text = a.Ztext("DSP_STR");
        const int value = a.Znumber("DSP_INT", 0);
        if (text.isEmpty())
            continue;
        const int hash = text.hashCode();
        if (hashToValue.contains(hash) || valueToText.contains(value))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGenericStringToValueTable::ZloadXML: Duplicate table entry:" + text + " : " +
                                          juce::String(value));
            continue;
        }
        hashToValue.set(hash, value);
        valueToText.set(value, text);
    }
}

bool ZGenericStringToValueTable::ZupdateXML(juce::OutputStream* stream) const
{
    if (!Zwrite(stream, "\n<STRING_TO_INT_TABLE") ||
        !ZXMLAttributes::Zwrite(stream, "TABLE_ID", juce::String(tableID)) || !Zwrite(stream, ">"))
        return false;
    for (juce::HashMap<int, juce::String>::Iterator i(valueToText); i.next();)
        if (!Zwrite(stream, "\n<ENTRY") || !ZXMLAttributes::Zwrite(stream, "DSP_STR", i.getValue()) ||
            !ZXMLAttributes::Zwrite(stream, "DSP_INT", juce::String(i.getKey())) || !Zwrite(stream, "></ENTRY>"))
            return false;
    return Zwrite(stream, "\n</STRING_TO_INT_TABLE>");
}

bool ZGenericStringToValueTable::ZlookupValue(const juce::String& text, int& value) const
{
    if (text.isEmpty() || !hashToValue.contains(text.hashCode()))
        return false;
    value = hashToValue[text.hashCode()];
    return true;
}

juce::String ZGenericStringToValueTable::ZlookupString(int value) const
{
    return valueToText.contains(value) ? valueToText[value] : C_emptyString;
}

void ZGenericStringToValueTable::ZcopyTo(ZGenericStringToValueTable& target) const
{
    if (&target == this)
        return;
    target.tableID = tableID;
    // Reverse iteration order keeps the order of entries that share a slot.
    std::vector<std::pair<int, juce::String>> entries;
    for (juce::HashMap<int, juce::String>::Iterator i(valueToText); i.next();)
        entries.emplace_back(i.getKey(), i.getValue());
    target.hashToValue.clear();
    target.valueToText.clear();
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
    {
        target.hashToValue.set(e->second.hashCode(), e->first);
        target.valueToText.set(e->first, e->second);
    }
}
