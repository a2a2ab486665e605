/*
 * Turns a device's Dante counts and tables into rows that a page can show without bounds checks,
 * and tests typed names. ZreadDevice fetches the raw tables, zdanteListOf wraps each as pointer
 * and size, and Zdecode clamps the counts and fills the gaps.
 */
#include "proxy/dante/ZDanteSetupLists.h"

#include "core/ZUtility.h"

namespace
{
template <typename T>
const T* zdanteListEntry(const ZDanteChannelLists::List<T>& list, int index)
{
    // A negative index becomes a huge size_t in the cast, so this one comparison rejects both
    // ends.
    return list.data != nullptr && (size_t) index < list.size ? list.data + index : nullptr;
}

template <typename Table>
ZDanteChannelLists::List<typename Table::value_type> zdanteListOf(const Table* table)
{
    // A null table gives null data, which Zdecode takes as "not given", unlike a table that is
    // merely too short.
    if (table == nullptr)
        return {};
    return {table->data(), table->size()};
}
} // namespace

ZDanteChannelLists ZDanteChannelLists::Zdecode(int receiveCount, int transmitCount, List<juce::String> receiveNames,
                                               List<juce::String> transmitNames, List<juce::String> transmitLabels,
                                               List<bool> transmitMutes)
{
    ZDanteChannelLists lists;
    lists.receiveCount = juce::jlimit(0, C_maxRows, receiveCount);
    lists.transmitCount = juce::jlimit(0, C_maxRows, transmitCount);
    lists.haveReceive = receiveNames.data != nullptr;
    // The count decides the number of rows, not the list: a count of 3 with 2 names gives 3 rows,
    // the last one empty.
    if (lists.haveReceive)
        for (int r = 0; r < lists.receiveCount; ++r)
        {
            const juce::String* name = zdanteListEntry(receiveNames, r);
            lists.receiveNames.add(name != nullptr ? *name : juce::String());
        }
    // Transmit rows need all three tables; if one is missing, the three arrays stay empty although
    // transmitCount keeps its value.
    lists.haveTransmit = transmitNames.data != nullptr && transmitLabels.data != nullptr && transmitMutes.data != nullptr;
    if (lists.haveTransmit)
        for (int t = 0; t < lists.transmitCount; ++t)
        {
            const juce::String* name = zdanteListEntry(transmitNames, t);
            const juce::String* label = zdanteListEntry(transmitLabels, t);
            const bool* muted = zdanteListEntry(transmitMutes, t);
            lists.transmitNames.add(name != nullptr ? *name : juce::String());
            lists.transmitLabels.add(label != nullptr ? *label : juce::String());
            lists.transmitMutes.add(muted == nullptr || *muted);
        }
    return lists;
}

ZDanteChannelLists ZDanteChannelLists::ZreadDevice(ZPhysicalDevice* device)
{
    if (device == nullptr)
        return {};
    ZNetworkAudioFacet* dante = device->ZgetNetworkAudio();
    if (dante == nullptr)
    {
        // Typed null pointers let zdanteListOf deduce its element type.
        const ZNetworkAudioFacet::ZDanteStringTable* noText = nullptr;
        const ZNetworkAudioFacet::ZDanteBoolTable* noMutes = nullptr;
        return Zdecode(0, 0, zdanteListOf(noText), zdanteListOf(noText), zdanteListOf(noText), zdanteListOf(noMutes));
    }
    return Zdecode(dante->ZgetDanteNumOfInput(), dante->ZgetDanteNumOfOutput(),
                   zdanteListOf(dante->ZgetDanteReceiveChannelNames()),
                   zdanteListOf(dante->ZgetDanteTransmitChannelNames()),
                   zdanteListOf(dante->ZgetDanteTransmitChannelLabels()),
                   zdanteListOf(dante->ZgetDanteTransmitChannelMuteStates()));
}

namespace ZDanteNames
{
bool ZfitsLength(const juce::String& name)
{
    // length() counts characters, not UTF-8 bytes, so an accented letter counts as one.
    const int characters = name.length();
    return characters >= 1 && characters <= C_maxLength;
}

juce::String ZinvalidCharacters(const juce::String& name)
{
    juce::String invalid;
    // Walks by character pointer, since indexing a juce::String rescans it from the start. "Mix
    // 1_A" yields a space and an underscore.
    for (auto p = name.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (!ZUtility::C_validDanteDeviceNameChar.containsChar(c))
            invalid += juce::String::charToString(c);
    }
    return invalid;
}
} // namespace ZDanteNames
