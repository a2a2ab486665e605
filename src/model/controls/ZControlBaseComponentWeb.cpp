// Web panel export of every control: the control part of its object-list entry and the
// configuration rows of webserver.conf.
#include "model/controls/ZControlBaseComponent.h"

#include "core/ZXMLAttributes.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSPGenericParameterID.h"
#include "ids/ZDSPRaruzoviruParameterID.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using ZPageSet = juce::HashMap<int, int>;
using ZControlHash = juce::HashMap<int, ZPageSet*>;

constexpr int C_pageSetSlots = 101;
// A page set also holds its parameter's device ID and proxy key, as four 32-bit words under
// these keys (pages are never negative): parameters whose key texts hash alike keep one
// entry each.
constexpr int C_identityKeys[4] = {-1, -2, -3, -4};

struct ZParameterKey
{
    juce::uint64 deviceID;
    juce::int64 proxyKey;

    int zhash() const { return (juce::String(deviceID) + ":" + juce::String(proxyKey)).hashCode(); }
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
        ZPageSet* pages = hash.contains((int) slot) ? hash[(int) slot] : nullptr;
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

juce::String zlist(const juce::StringArray& items)
{
    return items.joinIntoString(", ");
}

bool zwrite(juce::OutputStream* stream, const juce::String& text)
{
    return ZBaseObject::ZwriteText(stream, text);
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
    const int index = entryCounter++;
    juce::String head;
    head << "G_objectList[" << index << "] =\n{\n"
         << "objType:" << zwebQuoted(kind) << ", objName:\"Z_" << (int) componentID << "\", \n";
    return zwrite(scriptStream, head);
}

bool ZControlBaseComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                              juce::HashMap<int, juce::HashMap<int, int>*>& controlHash,
                                              int& pageNumber, int& entryCounter)
{
    if (!ZSizableComponent::ZgenerateWebFiles(pageStream, scriptStream, controlHash, pageNumber, entryCounter))
        return false;

    std::vector<ZParameterKey> keys;
    for (auto* parameter : parameterList)
        keys.push_back(zkeyOf(*parameter));
    const int count = parameterList.size();
    zwrite(scriptStream, "numParam:" + juce::String(count) + ",\n");
    if (count > 0)
    {
        juce::StringArray devices;
        for (const auto& key : keys)
            devices.add(ZformatWebDeviceID(key.deviceID));
        zwrite(scriptStream, "device:[" + zlist(devices) + "],\n");

        auto* first = parameterList.getFirst();
        const bool raruzoviru = dynamic_cast<ZDSPRaruzoviruParameterID*>(first) != nullptr;
        const bool luaDriver =
            controlType == Z_CONTROL_TYPE_LUA_DRIVER && dynamic_cast<ZDSPGenericParameterID*>(first) != nullptr;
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
            zwrite(scriptStream, "raruzoviruControl:true,\nprotocolTarget:[" + zlist(targets) + "],\n");
        }
        else
        {
            juce::StringArray names, types, modules, channels, auxes, params;
            for (auto* parameter : parameterList)
            {
                names.add(zwebQuoted(parameter->ZgetModuleDefinitionName()));
                types.add(juce::String((int) parameter->ZgetDSPModType()));
                modules.add(juce::String((int) parameter->ZgetModulePermID()));
                channels.add(juce::String((int) parameter->ZgetDSPChannelID()));
                auxes.add(juce::String((int) parameter->ZgetDSPAuxID()));
                params.add(juce::String((int) parameter->ZgetDSPParamID()));
            }
            juce::String lines = "raruzoviruControl:false,\n";
            lines << "modName:[" << zlist(names) << "],\n"
                  << "modType:[" << zlist(types) << "],\n"
                  << "modNum:[" << zlist(modules) << "],\n"
                  << "channel:[" << zlist(channels) << "],\n"
                  << "aux:[" << zlist(auxes) << "],\n"
                  << "param:[" << zlist(params) << "],\n";
            zwrite(scriptStream, lines);
        }
    }

    const ZParameterDefinition* definition = ZgetDefinitionCache();
    if (auto* dsp = dynamic_cast<const ZDSPParameterDefinition*>(definition))
    {
        zwrite(scriptStream, "max:" + juce::String(dsp->maxValue) + ", min:" + juce::String(dsp->minValue) +
                                 ", step:" + juce::String(dsp->stepValue) + ",\n");
        if (dsp->hasValueMap)
        {
            juce::StringArray texts;
            const juce::int64 span =
                (juce::int64) std::min(dsp->maxValue, maxValue) - (juce::int64) std::max(dsp->minValue, minValue);
            if (hasDynamicNames && span >= 0)
            {
                const int shown = (int) std::min<juce::int64>(span + 1, dynamicDisplayNames.size());
                for (int i = 0; i < shown; ++i)
                    texts.add(zwebQuoted(dynamicDisplayNames[i]));
            }
            else
                for (juce::int64 raw = dsp->minValue; raw <= dsp->maxValue; ++raw)
                    texts.add(zwebQuoted(dsp->ZconvertRawValueToDisplayString((int) raw)));
            zwrite(scriptStream, "mapStr:true, str:[" + zlist(texts) + "],\n");
        }
    }
    zwrite(scriptStream, juce::String("nonControl:") + (nonControllable ? "true,\n" : "false,\n"));

    juce::String ui;
    if (definition != nullptr)
        ui << "uimax:" << std::min(definition->maxValue, maxValue)
           << ", uimin:" << std::max(definition->minValue, minValue) << ", uistep:"
           << (stepValue == C_notSetStep || stepValue < definition->stepValue ? definition->stepValue : stepValue)
           << ", unit:" << zwebQuoted(definition->unit);
    else
        ui << "uimax:" << maxValue << ", uimin:" << minValue << ", uistep:" << stepValue << ", unit:\"\"";
    ui << ", showunit:" << (showUnit ? "true" : "false")
       << ", precision:" << (definition != nullptr ? (int) definition->precision : 0);
    zwrite(scriptStream, ui);

    for (const auto& key : keys)
    {
        bool found = false;
        const int slot = zfindSlot(controlHash, key, found);
        if (found)
        {
            controlHash[slot]->set(pageNumber, pageNumber);
            continue;
        }
        auto pages = std::make_unique<ZPageSet>(C_pageSetSlots);
        for (int i = 0; i < 4; ++i)
            pages->set(C_identityKeys[i], key.zword(i));
        pages->set(pageNumber, pageNumber);
        controlHash.set(slot, pages.release());
    }
    return true;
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
        for (ZPageSet::Iterator page(*pages); page.next();)
            if (page.getKey() >= 0)
                pageList.add(juce::String(page.getKey()));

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
