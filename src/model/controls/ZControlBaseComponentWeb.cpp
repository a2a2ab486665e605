// Web panel export of every control: the control part of its object-list entry and the
// configuration rows of webserver.conf.
#include "model/controls/ZControlBaseComponent.h"

#include "core/ZUtility.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZProtocolParameter.h"
#include "objects/ZWebText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ZPageSet = juce::HashMap<int, int>;

// The configuration row lists a parameter's pages in the order a table of C_listedSlots slots
// gives them, the table holding four identity entries under these keys before the pages.
constexpr int C_listedSlots = 101;
constexpr int C_identityKeys[4] = {-1, -2, -3, -4};

struct ZParameterKey
{
    juce::uint64 deviceID;
    juce::int64 proxyKey;
};

// The key is made first: making it may set the device ID (a generic parameter takes it from
// its address).
ZParameterKey zkeyOf(ZDSPParameterID& parameter)
{
    const juce::int64 proxyKey = parameter.ZgenerateProxyKey();
    return {parameter.ZgetDevicePhysicalID(), proxyKey};
}

// The pages, given in the order added, in the order a table of C_listedSlots slots, growing as
// it fills, gives them: by slot, the latest added first within a slot.
std::vector<int> zlistedOrder(const std::vector<int>& pages)
{
    std::vector<std::pair<int, int>> added; // (order added, page)
    added.reserve(pages.size());
    for (size_t i = 0; i < pages.size(); ++i)
        added.emplace_back((int) i, pages[i]);
    std::vector<int> order;
    order.reserve(added.size());
    const size_t identityKeys = sizeof(C_identityKeys) / sizeof(C_identityKeys[0]);
    if (added.size() + identityKeys <= (size_t) (C_listedSlots * 3 / 2))
    {
        // The table never grows.
        std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b)
                         { return a.second % C_listedSlots != b.second % C_listedSlots
                                      ? a.second % C_listedSlots < b.second % C_listedSlots
                                      : a.first > b.first; });
        for (const auto& entry : added)
            order.push_back(entry.second);
        return order;
    }
    ZPageSet table(C_listedSlots);
    for (const int key : C_identityKeys)
        table.set(key, 0);
    for (const auto& entry : added)
        table.set(entry.second, 0);
    for (ZPageSet::Iterator page(table); page.next();)
        if (page.getKey() >= 0)
            order.push_back(page.getKey());
    return order;
}

juce::String zlist(const juce::StringArray& items)
{
    return items.joinIntoString(", ");
}

// The entry's texts are made in one local text, written in one step.
using ZText = std::string;

void zput(ZText& text, const char* piece)
{
    text += piece;
}

void zput(ZText& text, const juce::String& piece)
{
    text.append(piece.toRawUTF8(), piece.getNumBytesAsUTF8());
}

// A whole number in decimal, as juce::String writes it.
void zputNumber(ZText& text, juce::int64 value)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    text.append(digits, (size_t) (end - digits));
}

void zputQuoted(ZText& text, const juce::String& piece)
{
    text += '"';
    ZappendTextForJavaScript(text, piece);
    text += '"';
}

// "0x" and the ID in 12 or more upper-case hex digits.
void zputDevice(ZText& text, juce::uint64 id)
{
    text += "0x";
    ZUtility::ZappendDeviceHex(text, id);
}

// "<key>:[a, b, ...],\n" with each element written by put.
template <class Put>
void zputList(ZText& text, const char* key, int count, Put&& put)
{
    zput(text, key);
    text += '[';
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            text += ", ";
        put(i);
    }
    zput(text, "],\n");
}
// Each parameter's key entered in the control map with the page that shows it.
void zrecordWebPages(ZWebControlMap& controlHash, const std::vector<ZParameterKey>& keys, int pageNumber)
{
    for (const auto& key : keys)
        controlHash.Zadd(key.deviceID, key.proxyKey, pageNumber);
}

} // namespace

juce::String ZControlBaseComponent::ZformatWebDeviceID(juce::uint64 id)
{
    char digits[24];
    std::snprintf(digits, sizeof(digits), "0x%012llX", (unsigned long long) id);
    return digits;
}

juce::String ZControlBaseComponent::zwebQuoted(const juce::String& text)
{
    return "\"" + ZconvertTextForJavaScript(text) + "\"";
}

bool ZControlBaseComponent::zwriteWebEntryHead(juce::OutputStream* scriptStream, const juce::String& kind,
                                               juce::uint16 componentID, int& entryCounter)
{
    if (scriptStream == nullptr)
        return false;
    const int index = entryCounter++;
    ZText out;
    out.reserve(96);
    zput(out, "G_objectList[");
    zputNumber(out, index);
    zput(out, "] =\n{\nobjType:");
    zputQuoted(out, kind);
    zput(out, ", objName:\"Z_");
    zputNumber(out, (int) componentID);
    zput(out, "\", \n");
    return scriptStream->write(out.data(), out.size());
}

bool ZControlBaseComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                              ZWebControlMap& controlHash,
                                              int& pageNumber, int& entryCounter)
{
    if (!ZSizableComponent::ZgenerateWebFiles(pageStream, scriptStream, controlHash, pageNumber, entryCounter))
        return false;

    if (scriptStream == nullptr)
        return false;
    ZText out;
    out.reserve(1024);
    std::vector<ZParameterKey> keys;
    keys.reserve((size_t) parameterList.size());
    for (auto* parameter : parameterList)
        keys.push_back(zkeyOf(*parameter));
    const int count = parameterList.size();
    zput(out, "numParam:");
    zputNumber(out, count);
    zput(out, ",\n");
    if (count > 0)
    {
        zputList(out, "device:", count, [&](int i) { zputDevice(out, keys[(size_t) i].deviceID); });

        zputWebTargets(out, count);
    }

    const ZParameterDefinition* definition = ZgetDefinitionCache();
    zputWebValueMap(out, definition);
    zput(out, nonControllable ? "nonControl:true,\n" : "nonControl:false,\n");

    zputWebUIRange(out, definition);
    if (!scriptStream->write(out.data(), out.size()))
        return false;

    zrecordWebPages(controlHash, keys, pageNumber);
    return true;
}

// The targets of the parameters: protocol targets for Raruzoviru and Lua-driver controls, else
// the module, channel and parameter numbers of each.
void ZControlBaseComponent::zputWebTargets(std::string& out, int count)
{
    auto* first = parameterList.getFirst();
    const bool raruzoviru = first != nullptr && first->ZgetTargetControlString() != nullptr;
    const bool luaDriver = binding->ZluaDriverObject() && first != nullptr && first->ZgetProtocolParameter() != nullptr;
    if (raruzoviru || luaDriver)
    {
        juce::StringArray targets;
        for (auto* parameter : parameterList)
        {
            if (raruzoviru)
            {
                if (const auto* target = parameter != nullptr ? parameter->ZgetTargetControlString() : nullptr)
                    targets.add(zwebQuoted(*target));
            }
            else if (auto* generic = parameter != nullptr ? parameter->ZgetProtocolParameter() : nullptr)
            {
                // A parameter without a text key names no target: an empty one, never its
                // neighbour's.
                juce::String key;
                generic->ZreadKeyText(0, key);
                targets.add(zwebQuoted(key));
            }
        }
        zput(out, "raruzoviruControl:true,\nprotocolTarget:[" + zlist(targets) + "],\n");
    }
    else
    {
        zput(out, "raruzoviruControl:false,\n");
        zputList(out, "modName:", count,
                 [&](int i) { zputQuoted(out, parameterList.getUnchecked(i)->ZgetModuleDefinitionName()); });
        zputList(out, "modType:", count,
                 [&](int i) { zputNumber(out, (int) parameterList.getUnchecked(i)->ZgetDSPModType()); });
        zputList(out, "modNum:", count,
                 [&](int i) { zputNumber(out, (int) parameterList.getUnchecked(i)->ZgetModulePermID()); });
        zputList(out, "channel:", count,
                 [&](int i) { zputNumber(out, (int) parameterList.getUnchecked(i)->ZgetDSPChannelID()); });
        zputList(out, "aux:", count,
                 [&](int i) { zputNumber(out, (int) parameterList.getUnchecked(i)->ZgetDSPAuxID()); });
        zputList(out, "param:", count,
                 [&](int i) { zputNumber(out, (int) parameterList.getUnchecked(i)->ZgetDSPParamID()); });
    }
}

// The definition's range and, when it names its values, the names shown.
void ZControlBaseComponent::zputWebValueMap(std::string& out, const ZParameterDefinition* definition)
{
    if (auto* dsp = dynamic_cast<const ZDSPParameterDefinition*>(definition))
    {
        zput(out, "max:");
        zputNumber(out, dsp->maxValue);
        zput(out, ", min:");
        zputNumber(out, dsp->minValue);
        zput(out, ", step:");
        zputNumber(out, dsp->stepValue);
        zput(out, ",\n");
        if (dsp->hasValueMap)
        {
            zput(out, "mapStr:true, str:[");
            const juce::int64 span =
                (juce::int64) std::min(dsp->maxValue, maxValue) - (juce::int64) std::max(dsp->minValue, minValue);
            bool any = false;
            const auto putText = [&](const juce::String& text)
            {
                if (any)
                    zput(out, ", ");
                any = true;
                zputQuoted(out, text);
            };
            if (hasDynamicNames && span >= 0)
            {
                const int shown = (int) std::min<juce::int64>(span + 1, dynamicDisplayNames.size());
                for (int i = 0; i < shown; ++i)
                    putText(dynamicDisplayNames[i]);
            }
            else
                for (juce::int64 raw = dsp->minValue; raw <= dsp->maxValue; ++raw)
                    putText(dsp->ZconvertRawValueToDisplayString((int) raw));
            zput(out, "],\n");
        }
    }
}

// The range, step, unit and precision the page shows.
void ZControlBaseComponent::zputWebUIRange(std::string& out, const ZParameterDefinition* definition)
{
    zput(out, "uimax:");
    if (definition != nullptr)
    {
        zputNumber(out, std::min(definition->maxValue, maxValue));
        zput(out, ", uimin:");
        zputNumber(out, std::max(definition->minValue, minValue));
        zput(out, ", uistep:");
        zputNumber(out, stepValue == C_notSetStep || stepValue < definition->stepValue ? definition->stepValue
                                                                                         : stepValue);
        zput(out, ", unit:");
        zputQuoted(out, definition->unit);
    }
    else
    {
        zputNumber(out, maxValue);
        zput(out, ", uimin:");
        zputNumber(out, minValue);
        zput(out, ", uistep:");
        zputNumber(out, stepValue);
        zput(out, ", unit:\"\"");
    }
    zput(out, showUnit ? ", showunit:true, precision:" : ", showunit:false, precision:");
    zputNumber(out, definition != nullptr ? (int) definition->precision : 0);
}

bool ZControlBaseComponent::ZgenerateWebConfigFiles(juce::OutputStream* configStream,
                                                    ZWebControlMap& controlHash)
{
    std::vector<int> pages;
    for (auto* parameter : parameterList)
    {
        const ZParameterKey key = zkeyOf(*parameter);
        if (!controlHash.Ztake(key.deviceID, key.proxyKey, pages))
            continue; // written for an earlier control, or on no page
        juce::StringArray pageList;
        for (const int page : zlistedOrder(pages))
            pageList.add(juce::String(page));

        juce::MemoryOutputStream row(256);
        row << "<DSP";
        ZXMLAttributes::Zwrite(&row, "DEV", ZformatWebDeviceID(key.deviceID));
        ZXMLAttributes::Zwrite(&row, "NAME", parameter->ZgetModuleDefinitionName());
        ZXMLAttributes::Zwrite(&row, "MT", (int) parameter->ZgetDSPModType());
        ZXMLAttributes::Zwrite(&row, "MOD", (int) parameter->ZgetModulePermID());
        ZXMLAttributes::Zwrite(&row, "CH", (int) parameter->ZgetDSPChannelID());
        ZXMLAttributes::Zwrite(&row, "AUX", (int) parameter->ZgetDSPAuxID());
        ZXMLAttributes::Zwrite(&row, "PARAM", (int) parameter->ZgetDSPParamID());
        ZXMLAttributes::Zwrite(&row, "PAGE", zlist(pageList));
        row << " ></DSP>\n";
        if (configStream != nullptr)
            configStream->write(row.getData(), row.getDataSize());
    }
    return true;
}
