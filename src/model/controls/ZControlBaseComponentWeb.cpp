// Web panel export of every control: the control part of its object-list entry and the
// configuration rows of webserver.conf.
#include "model/controls/ZControlBaseComponent.h"

#include "core/ZXMLAttributes.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDSPRaruzoviruParameterID.h"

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
using ZControlHash = juce::HashMap<int, ZPageSet*>;

// A page set maps each page to the order it was added in (the identity words first). It is
// small while pages are added; the configuration row lists the pages in the order a table of
// C_listedSlots slots gives them.
constexpr int C_pageSetSlots = 4;
constexpr int C_listedSlots = 101;
// A page set also holds its parameter's device ID and proxy key, as four 32-bit words under
// these keys (pages are never negative): parameters whose key texts hash alike keep one
// entry each.
constexpr int C_identityKeys[4] = {-1, -2, -3, -4};

struct ZParameterKey
{
    juce::uint64 deviceID;
    juce::int64 proxyKey;

    // The hash of the text "<device ID>:<proxy key>", made without building the text.
    int zhash() const
    {
        char text[48];
        char* end = std::to_chars(text, text + 24, deviceID).ptr;
        *end++ = ':';
        end = std::to_chars(end, text + sizeof(text), proxyKey).ptr;
        juce::uint32 hash = 0;
        for (const char* p = text; p != end; ++p)
            hash = 31u * hash + (juce::uint32) (unsigned char) *p;
        return (int) hash;
    }
    int zword(int i) const
    {
        const auto bits = i < 2 ? deviceID : (juce::uint64) proxyKey;
        return (int) (juce::uint32)(i % 2 == 0 ? bits : bits >> 32);
    }
    bool zowns(const ZPageSet& pages) const
    {
        for (int i = 0; i < 4; ++i)
            if (!pages.contains(C_identityKeys[i]) || pages[C_identityKeys[i]] != zword(i))
                return false;
        return true;
    }
};

// The key a page set carries.
ZParameterKey zkeyIn(const ZPageSet& pages)
{
    const auto word = [&pages](int i) { return (juce::uint64)(juce::uint32) pages[C_identityKeys[i]]; };
    return {word(0) | word(1) << 32, (juce::int64)(word(2) | word(3) << 32)};
}

// The key is made first: making it may set the device ID (a generic parameter takes it from
// its address).
ZParameterKey zkeyOf(ZDSPParameterID& parameter)
{
    const juce::int64 proxyKey = parameter.ZgenerateProxyKey();
    return {parameter.ZgetDevicePhysicalID(), proxyKey};
}

// The slot of the parameter's entry: its key text's hash, or the next free or own slot after
// it. found tells whether the slot holds the parameter's entry.
int zfindSlot(const ZControlHash& hash, const ZParameterKey& key, bool& found)
{
    auto slot = (juce::uint32) key.zhash();
    for (;; ++slot)
    {
        ZPageSet* pages = hash[(int) slot]; // none: a null pointer
        found = pages != nullptr && key.zowns(*pages);
        if (pages == nullptr || found)
            return (int) slot;
    }
}

// Takes the page set out of its slot; entries placed after it because their slots were taken
// move back, so that every entry stays reachable from its hash.
std::unique_ptr<ZPageSet> ztake(ZControlHash& hash, int slot)
{
    std::unique_ptr<ZPageSet> taken(hash[slot]);
    hash.remove(slot);
    auto hole = (juce::uint32) slot;
    for (juce::uint32 next = hole + 1; hash.contains((int) next); ++next)
    {
        const auto home = (juce::uint32) zkeyIn(*hash[(int) next]).zhash();
        if (next - home >= next - hole)
        {
            hash.set((int) hole, hash[(int) next]);
            hash.remove((int) next);
            hole = next;
        }
    }
    return taken;
}

// The pages of a set in the order a table of C_listedSlots slots, growing as it fills, gives
// them when they are added in their order: by slot, the latest added first within a slot.
std::vector<int> zlistedOrder(const ZPageSet& pages)
{
    std::vector<std::pair<int, int>> added; // (order added, page)
    for (ZPageSet::Iterator page(pages); page.next();)
        if (page.getKey() >= 0)
            added.emplace_back(page.getValue(), page.getKey());
    std::sort(added.begin(), added.end());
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
    zput(text, ZSizableComponent::ZconvertTextForJavaScript(piece));
    text += '"';
}

// "0x" and the ID in 12 or more upper-case hex digits.
void zputDevice(ZText& text, juce::uint64 id)
{
    char digits[20];
    char* end = digits + sizeof(digits);
    char* p = end;
    do
    {
        *--p = "0123456789ABCDEF"[id & 15];
        id >>= 4;
    } while (id != 0);
    while (end - p < 12)
        *--p = '0';
    text += "0x";
    text.append(p, (size_t) (end - p));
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
// Each parameter's key entered in the control hash with the page that shows it.
void zrecordWebPages(ZControlHash& controlHash, const std::vector<ZParameterKey>& keys, int pageNumber)
{
    for (const auto& key : keys)
    {
        bool found = false;
        const int slot = zfindSlot(controlHash, key, found);
        if (found)
        {
            ZPageSet& pages = *controlHash[slot];
            if (!pages.contains(pageNumber))
                pages.set(pageNumber, pages.size());
            continue;
        }
        auto pages = std::make_unique<ZPageSet>(C_pageSetSlots);
        for (int i = 0; i < 4; ++i)
            pages->set(C_identityKeys[i], key.zword(i));
        pages->set(pageNumber, pages->size());
        controlHash.set(slot, pages.release()); // deleted by ztake or the export's ZcleanupControlHash
    }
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
                                              juce::HashMap<int, juce::HashMap<int, int>*>& controlHash,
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
    const bool raruzoviru = dynamic_cast<ZDSPRaruzoviruParameterID*>(first) != nullptr;
    const bool luaDriver =
        ZgetControlType() == Z_CONTROL_TYPE_LUA_DRIVER && dynamic_cast<ZDSPGenericParameterID*>(first) != nullptr;
    if (raruzoviru || luaDriver)
    {
        juce::StringArray targets;
        for (auto* parameter : parameterList)
        {
            if (raruzoviru)
            {
                if (auto* control = dynamic_cast<ZDSPRaruzoviruParameterID*>(parameter))
                    targets.add(zwebQuoted(control->controlString));
            }
            else if (auto* generic = dynamic_cast<ZDSPGenericParameterID*>(parameter))
            {
                // A parameter without a text key names no target: an empty one, never its
                // neighbour's.
                juce::String key;
                generic->ZreadKeyAttr(0, key);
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
                                                    juce::HashMap<int, juce::HashMap<int, int>*>& controlHash)
{
    for (auto* parameter : parameterList)
    {
        bool found = false;
        const ZParameterKey key = zkeyOf(*parameter);
        const int slot = zfindSlot(controlHash, key, found);
        if (!found)
            continue; // written for an earlier control, or on no page
        const std::unique_ptr<ZPageSet> pages = ztake(controlHash, slot);
        juce::StringArray pageList;
        for (const int page : zlistedOrder(*pages))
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
